/*
 * Fills a test database with shop, item, supplier and purchase rows and brings up the main window
 * for a user. SetUp has to run first, because it opens the connection the other helpers insert
 * through. Those helpers only insert, so calling one twice adds a second row instead of replacing
 * the first. The user_ field links rights() and login(): rights are stored for whichever name it
 * holds at that moment.
 */
#include "purchasing_support.h"

#include "form/core/frmmen.h"
#include "platform/devices/printers.h"
#include "platform/report/template.h"

namespace purchasing_test {

using namespace testing_support;

void PurchasingTest::SetUp() {
    UiTest::SetUp();
    // The name has to match the setting_print row below, so that the configured printer is also an
    // installed one.
    devices::set_installed_printers(std::vector<devices::Printer>{{"POS-58", "Generic", "usb://pos"}});
    connect();
    report::install_templates(TAVRIN_SOURCE_DIR "/report");
    exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) VALUES "
         "('1', 'Corner Shop', '1 Main St', 'Town', '0123', '', '', '')");
    exec("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-58', 'POS-58', 'POS-58')");
}

void PurchasingTest::TearDown() {
    UiTest::TearDown();
    // Drops the list given in SetUp so it does not carry over into the next test of the same
    // process.
    devices::set_installed_printers(std::nullopt);
}

void PurchasingTest::rights(const std::string& pur, const std::string& print, const std::string& purr,
                            const std::string& pr) {
    // Both tables share one serial, the row count of pre_dis plus one: 1 on an empty table, 2 on
    // the second call.
    const long long srno = std::stoll(value("select count(*) from pre_dis")) + 1;
    database::conn().exec("INSERT INTO pre_dis (Srno, username, pur, purr) VALUES (?, ?, ?, ?)", srno, user_, pur,
                          purr);
    database::conn().exec("INSERT INTO pre_print (srno, username, pur, pr) VALUES (?, ?, ?, ?)", srno, user_, print,
                          pr);
}

void PurchasingTest::numbers(const std::string& purchase_start, const std::string& return_start) {
    database::conn().exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], "
                "[Purcheses Return], [Inventry Item], [Customer Code], [Supplyer Code]) "
                "VALUES ('00001', '00001', ?, ?, '00101', '00001', '00001')",
                purchase_start, return_start);
}

void PurchasingTest::letters() {
    exec("INSERT INTO setting_Charcter ([0],[1],[2],[3],[4],[5],[6],[7],[8],[9],[date],[time]) "
         "VALUES ('A','B','C','D','E','F','G','H','I','J','2026/01/01','09:00:00')");
}

void PurchasingTest::supplier(const std::string& code, const std::string& name, const std::string& address,
                              const std::string& city) {
    database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name, address, cite) VALUES (?, ?, ?, ?)",
                          code, name, address, city);
}

void PurchasingTest::item(const std::string& code, const std::string& name, const std::string& qty,
                          const std::string& cost, const std::string& sell) {
    database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, Cost_rate, Sell_rate) VALUES (?, ?, ?, ?)", code,
                          name, cost, sell);
    // Codes compare as numbers: "101" gets a stock row, "100" only its new_item1 row. A code that
    // does not start with a number makes std::stod throw after the first insert.
    if (std::stod(code) > 100)
        database::conn().exec(
            "INSERT INTO stock1 (Item_code, new_item, Qty, sell_price, cost_price) VALUES (?, ?, ?, ?, ?)", code, name,
            qty, sell, cost);
}

void PurchasingTest::batch(const std::string& purchase, const std::string& code, const std::string& qty,
                           const std::string& cost) {
    // The cost is bound twice, as purchase cost and as selling cost.
    database::conn().exec("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                "VALUES (?, ?, ?, ?, ?)",
                purchase, code, qty, cost, cost);
}

void PurchasingTest::purchase_row(const std::string& number, const std::string& supplier, const std::string& code,
                                  const std::string& qty, const std::string& cost, const std::string& total,
                                  const std::string& total_qty, const std::string& date, const std::string& time) {
    // Totals are stored as passed, not worked out from qty and cost, so the caller keeps them in
    // step. The user is 'Clerk' whatever user_ holds.
    database::conn().exec("INSERT INTO purchase (purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost, "
                "sell_cost, Total_amount, total_qty, sih, avg, [date], [time], [user]) "
                "VALUES (?, ?, ?, 'X', ?, ?, ?, ?, ?, 0, 0, ?, ?, 'Clerk')",
                number, supplier, code, qty, cost, cost, total, total_qty, date, time);
}

void PurchasingTest::login(const std::string& user) {
    // Rights stored before this call stay with the earlier name.
    user_ = user;
    frmmen();
    testing_support::start_session(user);
    name_shop("Corner Shop");
    settle();
    ui::clear_shown_boxes();
}

}  // namespace purchasing_test
