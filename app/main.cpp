// The program: starts Qt, installs the error reporter, opens the data source
// and shows the first window.
//
//   tavrin                              run the program
//   tavrin --screenshot <window> <png>  render a window offscreen to a PNG
//   tavrin --until-login                start as usual, print "login <peak kB>"
//                                       and end when the login window shows
//                                       (the benchmarks time the start by it)
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "form/core/Module1.h"
#include "form/core/frmFRIST.h"
#include "platform/report/template.h"
#include "platform/ui/screenshot.h"
#include "platform/rt/sanitizers.h"
#include "platform/ui/ui.h"

namespace {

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

// Ends the program once the login window is on the screen, saying so and
// how much memory it took at most ("login <kB>").

class EndAtLogin : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && !done_ && o->isWidgetType() && o->objectName() == "FRMLOGIN") {
            done_ = true;
            std::printf("login %ld\n", peak_kb());
            std::fflush(stdout);
            QTimer::singleShot(0, [] { QApplication::exit(0); });
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tavrin");
    install_error_reporter();
    // the shipped report and receipt templates, for a shop that has none yet
    report::install_templates(TAVRIN_SOURCE_DIR "/report");
    db_connect();
    if (argc >= 2 && std::strcmp(argv[1], "--screenshot") == 0) {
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
    EndAtLogin end_at_login;
    if (argc == 2 && std::strcmp(argv[1], "--until-login") == 0) app.installEventFilter(&end_at_login);
    show_first_window();
    return app.exec();
}
