#include "form/common/connection_and_errors.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "form/common/save_refused.h"
#include "form/domain/shop.h"
#include "platform/db/damage.h"
#include "platform/db/database.h"
#include "platform/db/disk.h"
#include "platform/report/template.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"
#include "platform/ui/ui.h"

namespace {
std::string g_dsn = "tavrin";
std::int32_t g_connect_failure = 0;
std::string g_connect_failure_words;
}  // namespace

void set_dsn_override(const std::string& name) { g_dsn = name.empty() ? "tavrin" : name; }

std::int16_t db_open(std::string& name, db::Connection& connection) {
    connection.open("DSN=" + name);
    return connection.state() == 1 ? -1 : 0;
}

std::int16_t db_connect() {
    g_connect_failure = 0;
    g_connect_failure_words.clear();
    try {
        database::dsn_name = g_dsn;
        const std::int16_t opened = db_open(database::dsn_name, database::conn());
        shop::forget_shop();  // read from the database now open, at its first use
        // the shop's log is copied into its file between customers, not
        // inside a save
        database::conn().set_after_write([] { ui::post_idle([] { database::conn().checkpoint(); }); });
        return opened;
    } catch (const rt::Error& e) {
        g_connect_failure = e.number;
        g_connect_failure_words = e.description;
        return 0;
    } catch (...) {
        g_connect_failure = rt::ErrProviderFailure;
        return 0;
    }
}

std::int32_t db_connect_failure() { return g_connect_failure; }

std::string db_connect_failure_words() { return g_connect_failure_words; }

std::string source_database_file() { return db::sqlite_source_file(g_dsn); }

std::string missing_or_away_shop_words() {
    const std::string file = source_database_file();
    if (file.empty()) return "";  // a server's, or no file named: the open says
    const std::optional<rt::Error> unopenable = db::unopenable_database(file);
    std::error_code ec;
    if (unopenable && !std::filesystem::exists(file, ec)) return "Not Connection Database\n" + unopenable->description;
    // the folders the start writes into (the database's, where the till's
    // lock and the log go; the report templates'), each on its own disk
    const std::string folders[] = {std::filesystem::path(db::real_database_file(file)).parent_path().string(),
                                   db::report_dir()};
    for (const std::string& folder : folders)
        if (const std::optional<db::DiskAway> away = db::use_folder(folder))
            return "Not Connection Database\n" + db::disk_away_words(*away, "The shop's folder " + folder) +
                   ": nothing was opened or written there. " + db::disk_away_fix(*away) +
                   ", then start the program again.";
    return "";
}

void end_on_missing_database() {
    // no shop for this user yet: nothing is made, the way to make one said
    const db::SourceDefinition source = db::source_definition(g_dsn);
    if (!source.defined()) {
        ui::msgbox(no_shop_yet_message(), ui::OkOnly + ui::Exclamation, "tavrin");
        ui::end_program(1);
        return;
    }
    if (const std::string said = missing_or_away_shop_words(); !said.empty()) {
        ui::msgbox(said, ui::OkOnly, "Message");
        ui::end_program(1);
    }
}

void say_disk_memory_trouble() {
    if (const std::string trouble = db::disk_memory_trouble(); !trouble.empty())
        ui::msgbox(trouble + ".", ui::OkOnly + ui::Exclamation, "tavrin");
}

std::string no_shop_yet_message() {
    return "No shop is set up for this user yet: no data source \"" + g_dsn + "\" is registered (" +
           db::user_odbc_ini() + ", " + db::system_odbc_ini() +
           "). tavrin-setup makes the shop (README, \"Installing it on the shop's PC\"); then start the program.";
}

void end_on_damaged_database(std::string why) {
    const std::string file = source_database_file();
    if (const std::string seen = db::database_damage(file); !seen.empty()) why = seen;
    ui::msgbox(db::damaged_database_message(file, why), ui::OkOnly + ui::Critical, "Message");
    ui::end_program(1);
}

void bring_database_up_to_date(const std::function<void()>& before_box) {
    // Asked through the program's own connection, as every window opens it:
    // a data source the PC defines (/etc/odbc.ini) is checked like the
    // user's own. One that does not open is left to the open's own message.
    db_connect();
    if (!database::conn().is_open()) return;
    try {
        const std::optional<db::ConnectedDatabase> open = db::connected_database(database::conn());
        if (!open || open->file.empty()) return;  // the shop's own server keeps its own schema
        // the schema this program ships, readable, or no work at all
        const int newest = db::newest_schema_version();
        db::remove_interrupted_copies(std::filesystem::path(open->file).parent_path().string());
        if (open->version == newest) return;
        // the file itself is brought up (or refused); the connection opens it again after
        database::conn().close();
        const db::SchemaUpgrade done = db::upgrade_database(open->file);
        if (!done.changed()) return;
        if (before_box) before_box();
        ui::msgbox(db::upgraded_message(done), ui::OkOnly + ui::Information, "Message");
    } catch (const rt::Error& e) {
        database::conn().close();
        if (before_box) before_box();
        if (db::says_damaged(e.description)) end_on_damaged_database(e.description);
        ui::msgbox(e.description, ui::OkOnly + ui::Critical, "Message");
        ui::end_program(1);
    }
}

void show_error(const rt::Error& e) {
    // nothing more can be done on a damaged file: the shop is told how to
    // put a backup back, and the program ends
    if (db::says_damaged(e.description)) end_on_damaged_database(e.description);
    if (auto* refused = dynamic_cast<const refusal::SaveRefused*>(&e)) {
        const RefusalBox box = refusal_box(refused->kind);
        ui::msgbox(refused->description, box.style, box.title);
        return;
    }
    switch (e.number) {
    case 68:
        ui::msgbox("Not In Use CD Rom", ui::OkOnly, "message");
        break;
    case 3021:
        ui::msgbox("no data", ui::OkOnly, "message");
        break;
    case rt::ErrProviderFailure:
        // the program's words, then the data layer's own reason (which
        // file, why); the program ends
        ui::msgbox(e.description.empty() ? std::string("Not Data base Connect")
                                         : "Not Data base Connect\n" + e.description,
                   ui::OkOnly, "Message");
        ui::end_program();
    case rt::ErrTextTooLong:
        ui::msgbox("too much letter ", ui::OkOnly, "Message");
        break;
    case rt::ErrDbBusy:
    case rt::ErrDbReadOnly:
        // the database's state in plain words; the window goes on
        ui::msgbox(rt::standard_description(e.number), ui::OkOnly + ui::Exclamation, "Message");
        break;
    case rt::ErrDbBadNumber:
        // a figure the database refused, in plain words naming its field
    case rt::ErrDbDiskFull:
        // a save that found the disk full: the data layer names the file
        // and its disk, nothing saved, room to be made
    case db::ErrDbNotWritten:
    case db::ErrDbFileReplaced:
        // a save the disk refused, or one into a file that is not the
        // shop's any more: said naming the file, nothing saved; the window
        // goes on with its content
        ui::msgbox(e.description, ui::OkOnly + ui::Exclamation, "Message");
        break;
    default:
        ui::msgbox("Error: " + std::to_string(e.number) + e.description,
                   ui::OkOnly + ui::Exclamation, "Show Error");
    }
}

void show_error() {
    try {
        throw;
    } catch (const rt::Error& e) {
        show_error(e);
    } catch (const ui::ProgramEnded&) {
        throw;
    } catch (const std::exception& e) {
        show_error(rt::Error(5, e.what(), "tavrin"));
    }
}

void install_error_reporter() {
    ui::set_error_reporter([](const rt::Error& e) { show_error(e); });
}

// ---- small window helpers ----

void enable_main() { ui::form_by_name("frmmen").setEnabled(true); }

void sel_text(ui::TextBox& box) {
    std::string t = box.Text();
    int chars = 0;
    for (unsigned char c : t)
        if ((c & 0xC0) != 0x80) ++chars;
    box.setSelStart(0);
    box.setSelLength(chars);
}

RefusalBox refusal_box(refusal::RefusalKind kind) {
    switch (kind) {
    case refusal::RefusalKind::Invalid:
        return {"Message", ui::OkOnly};
    case refusal::RefusalKind::BatchShort:
        return {"Limite For Puchase Qty", ui::OkOnly + ui::Exclamation};
    case refusal::RefusalKind::ReturnedAlready:
        return {"massege", ui::OkOnly + ui::Information};
    case refusal::RefusalKind::Missing:
    case refusal::RefusalKind::Changed:
    case refusal::RefusalKind::StockShort:
    case refusal::RefusalKind::CashShort:
        break;
    }
    return {"Message", ui::OkOnly + ui::Exclamation};
}

void show_saved_as(ui::Form& window, const std::string& line) {
    if (auto* label = dynamic_cast<ui::Label*>(window.control("labsaved"))) {
        label->setCaption(line);
        label->setVisible(!line.empty());
    }
}

void show_number_taken(doc_number::Kind kind, const std::string& shown, const std::string& saved) {
    if (shown == saved) return;
    // the start the shop set, where the number shown was below it
    std::optional<std::string> start;
    try {
        if (!shown.empty()) start = doc_number::start_above(database::conn(), kind, shown);
    } catch (const rt::Error&) {
    }
    const std::string line = doc_number::number_taken(kind, shown, saved, start);
    if (!line.empty()) ui::msgbox(line, ui::OkOnly + ui::Exclamation, "Saved");
}

std::string failure_reason(const rt::Error& e) {
    if (e.number == report::ErrNoPrinter) return "no printer is set (Settings, Tax and Printer Set)";
    return e.description.empty() ? rt::standard_description(e.number) : e.description;
}

void show_not_done(const std::string& document, const std::vector<NotDone>& not_done) {
    if (not_done.empty()) return;
    std::string text = document + " is saved";
    for (std::size_t i = 0; i < not_done.size(); ++i)
        text += "; " + not_done[i].what + ": " + failure_reason(not_done[i].error);
    ui::msgbox(text, ui::OkOnly + ui::Exclamation, "Message");
}

void show_not_printed(const std::string& document, const std::optional<rt::Error>& failure) {
    if (failure) show_not_done(document, {{"the receipt was not printed", *failure}});
}

bool cash_drawer_set(const shop::Shop& shop) { return shop.cash_printer.find_first_not_of(' ') != std::string::npos; }

void goto_setting() {
    ui::msgbox("Goto Setting", ui::OkOnly, "Message");
    ui::form_by_name("frmsetting").Show(ui::vbModal);
}
