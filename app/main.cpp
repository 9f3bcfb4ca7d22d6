// The program: starts Qt, installs the error reporter, opens the data source
// and shows the first window.
//
//   tavrin                              run the program
//   tavrin --screenshot <window> <png>  render a window offscreen to a PNG
//   tavrin --until-login                start as usual, print "login <peak kB>
//                                       <splash's wait ms>" and end when the
//                                       login window shows
//                                       (the benchmarks time the start by it)
//
// The data source is opened by the splash's load, which runs while the
// splash's timer already counts towards the login (the open reads the whole
// schema); a shop whose source cannot open gets its message from there.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "form/common/connection_and_errors.h"
#include "form/common/permission.h"
#include "form/core/frmFRIST.h"
#include "form/domain/till.h"
#include "platform/db/database.h"
#include "platform/db/disk_memory.h"
#include "platform/db/shop_gate.h"
#include "platform/ui/msgbox.h"
#include "platform/report/template.h"
#include "platform/ui/screenshot.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/sanitizers.h"
#include "platform/ui/ui.h"

namespace {

// The shipped report and receipt templates, for a shop that has none yet.
void install_shipped_templates() {
    const std::string shipped = db::shipped_dir() + "/report";
    std::error_code ec;
    if (std::filesystem::is_directory(shipped, ec))
        report::install_templates(shipped);
    else
        std::fprintf(stderr, "tavrin: no shipped templates in %s; the shop's own in %s are used\n",
                     shipped.c_str(), db::report_dir().c_str());
}

// The first window of the program.
void show_first_window() { frmFRIST().Show(); }

// The peak resident memory of the program so far, in kB (0 when unknown).
long peak_kb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    std::fclose(f);
    return kb;
}

// The splash opens the login window on the fourth tick of its timer.
constexpr int kSplashTicks = 4;

// Ends the program once the login window is on the screen, saying so, how
// much memory it took at most and how long the splash window waited on its
// timer ("login <kB> <ms>"): from just before the splash is made (its timer
// starts with it) to the start of the tick that opens the login, at most
// the four ticks' intervals. What the splash's making and load take while
// its timer runs is part of that wait; a tick that comes late is not.
class EndAtLogin : public QObject {
public:
    // Called right before the splash is made.
    void splash_starts() { started_ = last_tick_ = clock::now(); }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (done_) return false;
        if (e->type() == QEvent::Timer && splash_shown_) {
            last_tick_ = clock::now();
        } else if (e->type() == QEvent::Show && o->isWidgetType()) {
            if (o->objectName() == "frmFRIST" && !splash_shown_) {
                splash_shown_ = true;
                ticks_ms_ = kSplashTicks * frmFRIST().Timer1.Interval();
            } else if (o->objectName() == "FRMLOGIN") {
                done_ = true;
                const double waited =
                    splash_shown_
                        ? std::min(std::chrono::duration<double, std::milli>(last_tick_ - started_).count(),
                                   double(ticks_ms_))
                        : 0.0;
                // in C form whatever the desktop's locale: the bench reads it
                char ms[64];
                const auto end = std::to_chars(ms, ms + sizeof ms - 1, waited, std::chars_format::fixed, 3).ptr;
                *end = '\0';
                std::printf("login %ld %s\n", peak_kb(), ms);
                std::fflush(stdout);
                QTimer::singleShot(0, [] { QApplication::exit(0); });
            }
        }
        return false;
    }

private:
    using clock = std::chrono::steady_clock;
    bool done_ = false;
    bool splash_shown_ = false;
    int ticks_ms_ = 0;
    clock::time_point started_, last_tick_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tavrin");
    // the desktop's decimal mark and grouping (the toolkit set the locale
    // from the desktop): every figure is shown and read with them
    rt::follow_desktop_decimal_mark();
    install_error_reporter();
    follow_other_tills();
    if (argc >= 2 && std::strcmp(argv[1], "--screenshot") == 0) {
        // nothing is written where the start would write nothing either
        if (const std::string said = missing_or_away_shop_words(); !said.empty()) {
            std::fprintf(stderr, "tavrin: %s\n", said.c_str());
            return 1;
        }
        if (const std::string file = source_database_file(); !file.empty())
            if (const std::string said = db::start_refusal(file); !said.empty()) {
                std::fprintf(stderr, "tavrin: %s\n", said.c_str());
                return 1;
            }
        if (const std::string trouble = db::disk_memory_trouble(); !trouble.empty())
            std::fprintf(stderr, "tavrin: %s.\n", trouble.c_str());
        install_shipped_templates();
        db_connect();  // the windows rendered show the shop's data
        if (argc != 4) {
            std::fprintf(stderr, "usage: tavrin --screenshot <window> <out.png>\n");
            return 2;
        }
        std::string error;
        if (!ui::screenshot(argv[2], argv[3], error)) {
            std::fprintf(stderr, "tavrin: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    // a second program of this till would share its held sales and parked
    // purchases: it is refused, and so is a till whose lock cannot be had.
    // The till is held until the program ends, however it ends, by a lock
    // beside the database file the data source names: every program on that
    // file shares it, whichever account runs it.
    // No data source yet (the program started before tavrin-setup), a
    // database not where the data source says (its disk unplugged), or a
    // folder of the shop on a disk that is away, is said before anything is
    // made: no template copied, no till's lock taken beside the database.
    end_on_missing_database();
    // the folders the start writes into asked of the one gate of the shop's
    // folders (a TAVRIN_ROOT that is not there, for the templates, may be a
    // disk that is not mounted): nothing is made where it refuses
    if (const std::string file = source_database_file(); !file.empty())
        if (const std::string said = db::start_refusal(file); !said.empty()) {
            ui::msgbox(said, ui::OkOnly, "Message");
            return 1;
        }
    // a memory of the disks that cannot be kept is said, and the shop opens
    say_disk_memory_trouble();
    install_shipped_templates();
    const std::string till = till::till_name();
    till::TillClaim claim(till::till_lock_folder(source_database_file(), db::data_dir()), till);
    if (!claim.held()) {
        ui::msgbox(claim.taken() ? till::till_taken_message(till, claim.file(), claim.holder()) : claim.refusal(),
                   ui::OkOnly + ui::Critical, "tavrin");
        return 1;
    }
    EndAtLogin end_at_login;
    if (argc == 2 && std::strcmp(argv[1], "--until-login") == 0) app.installEventFilter(&end_at_login);
    end_at_login.splash_starts();
    show_first_window();
    return app.exec();
}
