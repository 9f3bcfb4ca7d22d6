/*
 * Builds the shop that the master window tests run against and tears it down again. SetUp fixes
 * the screen size, templates and printer list and opens the database; tests then insert rights,
 * start numbers and items before login shows the main window and starts the session. The helpers
 * share the one connection from database::conn(), so none of them may run before SetUp has
 * connected.
 */
#include "masters_support.h"

#include "form/core/frmmen.h"
#include "platform/devices/printers.h"
#include "platform/report/template.h"

namespace masters_test {

void MastersTest::SetUp() {
    UiTest::SetUp();
    ui::set_screen_size(1366, 768);
    report::install_templates(TAVRIN_SOURCE_DIR "/report");
    connect();
    devices::set_installed_printers(std::vector<devices::Printer>{{"POS", "driver", "file:/dev/null"}});
    database::conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES ('POS', 'POS', 'POS')");
    database::conn().exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) "
                "VALUES ('1', 'Corner Shop', 'Main Street 1', 'Town', '0123 456', '', '', '')");
}

void MastersTest::TearDown() {
    // The screen size and printer list are set outside the fixture object, so both are reset
    // before the base class tears down.
    ui::set_screen_size(0, 0);
    devices::set_installed_printers(std::nullopt);
    UiTest::TearDown();
}

void MastersTest::rights(const std::string& user, const std::string& level, int srno) {
    std::string cols = "Srno, username", marks = "?, ?";
    // Columns, marks and parameters grow in step, because the marks are bound by position. The
    // names are joined into the text since SQL cannot bind a column name.
    db::Params p{db::param(srno), db::param(user)};
    for (const char* c : {"se", "sr", "pur", "purr", "ni", "nc", "ns", "rde", "rme", "ri", "rc", "rs", "rsel", "rsr",
                          "rpur", "rpr", "rroi", "rit", "rgp", "sett", "back"}) {
        cols += std::string(", ") + c;
        marks += ", ?";
        p.push_back(db::param(level));
    }
    database::conn().execute("INSERT INTO pre_dis (" + cols + ") VALUES (" + marks + ")", p);
}

void MastersTest::starts(const std::string& item, const std::string& party, const std::string& doc) {
    database::conn().exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], "
                "[Purcheses Return], [Inventry Item], [Customer Code], [Supplyer Code]) VALUES (?, ?, ?, ?, ?, ?, ?)",
                doc, doc, doc, doc, item, party, party);
}

void MastersTest::login(const std::string& user) {
    frmmen().Show();
    testing_support::start_session(user);
    testing_support::settle();
}

void MastersTest::add_item(const std::string& code, const std::string& name) {
    database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock, Sell_rate) "
                "VALUES (?, ?, 1, 2, 3, '0', 4)",
                code, name);
    // The stock row starts at quantity 0; a test that needs stock raises Qty itself.
    database::conn().exec(
        "INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) VALUES (?, ?, 0, '0', 4, 3)",
        code, name);
}

std::vector<std::string> MastersTest::box_list() {
    std::vector<std::string> out;
    for (auto& b : ui::shown_boxes()) out.push_back(b.text + "|" + b.title);
    return out;
}

}  // namespace masters_test
