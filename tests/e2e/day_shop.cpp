#include "e2e/day_shop.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "form/core/FRMLOGIN.h"
#include "form/common/connection_and_errors.h"
#include "form/core/frmFRIST.h"
#include "form/core/frmmen.h"
#include "form/settings/frmman_backup.h"
#include "platform/db/shop.h"
#include "platform/devices/printers.h"
#include "platform/report/template.h"
#include "platform/rt/number_rule.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace e2e {

void ShopDay::SetUp() {
    UiTest::SetUp();
    // The shop as tavrin-setup makes it: the schema, Admin with a password
    // kept only as a hash, Admin's first rights save.
    for (const char* extra : {"", "-wal", "-shm"}) fs::remove(db_file_ + extra);
    // The -wal and -shm files go together with the database, because SQLite would otherwise find
    // an old log beside the new file.
    db::create_shop(db_file_, admin_password_);
    // What the machine has: two printers, the port of the cash drawer, two
    // folders for backups.
    devices::set_installed_printers(std::vector<devices::Printer>{{"POS-80", "Generic", "usb://pos"},
                                                                  {"Office-A4", "Generic", "ipp://office/a4"}});
    drawer_ = dir_.file("lpt1");
    // Opening the stream creates the file empty, so the drawer reads as no bytes until something
    // is written to it.
    std::ofstream(drawer_).flush();
    setenv("TAVRIN_LPT1", drawer_.c_str(), 1);
    bak1_ = dir_.file("backup-a");
    bak2_ = dir_.file("backup-b");
    fs::create_directories(bak1_);
    fs::create_directories(bak2_);
    ui::set_screen_size(1366, 768);
    at(7, 55);
}

void ShopDay::TearDown() {
    rt::set_desktop_decimal_mark('.');  // the next case's desktop as tests have it
    unsetenv("TAVRIN_LPT1");
    devices::set_installed_printers(std::nullopt);
    ui::set_screen_size(0, 0);
    UiTest::TearDown();
}

void ShopDay::at(int hour, int minute, int second) {
    rt::set_clock(rt::DateTime{{2026, 12, 12}, {hour, minute, second}});
}

// The ASSERT macros return from this function only; the calling test runs on unless it checks for
// a fatal failure itself.
void ShopDay::start_program(const std::string& user, const std::string& password) {
    // exit_program accepts this flag as proof of an ending, so one left from an earlier run must
    // not remain.
    ui::reset_program_ended();
    // main(): the desktop's marks, the shipped templates for a shop that
    // has none, the connection, the splash.
    rt::follow_desktop_decimal_mark();
    report::install_templates(TAVRIN_SOURCE_DIR "/report");
    db_connect();
    frmFRIST().Show();
    settle();
    // the splash counts to thirty and hands over to the login
    for (int i = 0; i < 10 && frmFRIST_loaded(); ++i) tick(frmFRIST(), "Timer1");
    // The loop gives up after ten ticks, so a splash that stays loaded fails here instead of
    // hanging the test.
    ASSERT_FALSE(frmFRIST_loaded()) << "the splash did not hand over";
    ASSERT_TRUE(FRMLOGIN_loaded());
    auto& login = FRMLOGIN();
    ASSERT_TRUE(login.Visible());
    if (login.cmbusername.Text() != user) pick(login.cmbusername, user);
    type(login.txtpassword, password);
    enter(login);
    ASSERT_FALSE(FRMLOGIN_loaded()) << "the login was refused: " << last_box_text();
    ASSERT_TRUE(frmmen_loaded());
    ASSERT_TRUE(frmmen().Visible());
    ASSERT_EQ(frmmen().labusername.Caption(), user);
}

void ShopDay::exit_program(bool backup) {
    bool ended = false;
    try {
        // The script is set up before the click, as the window is answered while the click is
        // still running.
        when_modal("frmman_backup", [backup](ui::Form&) {
            auto& b = frmman_backup();
            if (!backup) {
                click(b.cmdno);
                return;
            }
            click(b.cmdyae);
            // the count runs to 100; the copy is made at 80, the end at 100
            for (int i = 0; i < 20; ++i) tick(b, "t1");
        });
        click(frmmen().cmdexit);
    } catch (const ui::ProgramEnded&) {
        ended = true;
    }
    // Either the exception or the flag counts as an ending. EXPECT lets the clean-up below run
    // even when neither came.
    EXPECT_TRUE(ended || ui::program_ended()) << "Exit did not end the program";
    expect_scripts_used();
    ui::reset_forms();
    database::conn().close();
}

// Queues the script first, then clicks; the last check makes the case fail if the window never
// opened to use it.
void ShopDay::from_menu(ui::Control& entry, const std::string& window, std::function<void(ui::Form&)> script) {
    when_modal(window, std::move(script));
    click(entry);
    expect_scripts_used();
}

// Tables are sorted by name and rows by rowid, so equal days give equal text. It reads through its
// own read-only connection, not the program's.
std::string ShopDay::day_record() const {
    std::string out;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db_file_.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(h);
        return "the database could not be opened\n";
    }
    // A statement that cannot be prepared gives no rows; finalizing the null statement does
    // nothing.
    auto rows = [h](const std::string& sql, const std::function<void(sqlite3_stmt*)>& each) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) each(st);
        sqlite3_finalize(st);
    };
    std::vector<std::string> tables;
    rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
         [&](sqlite3_stmt* st) { tables.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))); });
    for (const std::string& t : tables) {
        out += "table " + t + "\n";
        // The quotes keep a table name valid in SQL when it contains a space or is a keyword.
        rows("SELECT * FROM \"" + t + "\" ORDER BY rowid", [&](sqlite3_stmt* st) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const std::string column = sqlite3_column_name(st, c);
                // The type must be read before the text, since sqlite3_column_text may convert the
                // value and leave the type undefined.
                const int type = sqlite3_column_type(st, c);
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                std::string lower = column;
                for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
                // Matches in any letter case, so both "PassWord" and "pass_word" are masked.
                const bool salted = lower.find("pass") != std::string::npos && lower.find("word") != std::string::npos;
                out += (c ? " | " : "  ") + column + "=";
                // NULL is tested first, so a missing password still shows. The prefix keeps types
                // apart: the number 5 gives "i:5", the text 5 gives "t:5", and empty text "t:".
                if (type == SQLITE_NULL) out += "NULL";
                else if (salted) out += "(hash)";
                else out += std::string(type == SQLITE_INTEGER ? "i:" : type == SQLITE_FLOAT ? "r:" : type == SQLITE_TEXT ? "t:" : "b:") +
                            (text ? text : "");
            }
            out += "\n";
        });
    }
    sqlite3_close(h);
    for (const auto& [control, shown] : day_.shown) out += "shown " + control + " = " + shown + "\n";
    for (const report::PrintJob& job : report::printed_jobs()) {
        out += "printed " + job.report_file + " on \"" + job.printer + "\" where " + job.selection_formula + "\n";
        for (const std::string& f : job.formulas) out += "  formula " + f + "\n";
        out += job.text + "\n";
    }
    // the test's own folder is another one each run
    for (std::size_t at = 0; (at = out.find(dir_.path(), at)) != std::string::npos;)
        out.replace(at, dir_.path().size(), "<folder>");
    return out;
}

// Gives the bytes as decimal numbers with commas: bytes 7 and 200 become "7,200". Unsigned char
// keeps 200 from turning into -56.
std::string ShopDay::drawer_bytes() const {
    std::ifstream in(drawer_, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string out;
    for (unsigned char c : b) {
        if (!out.empty()) out += ',';
        out += std::to_string(c);
    }
    return out;
}

std::vector<std::string> ShopDay::files(const std::string& folder) const {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
    // The directory iterator promises no order, so the names are sorted before a test compares
    // them.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace e2e
