/*
 * Fills a shop's tables by plain SQL for the sales-return tests, without going through the posting
 * code. SetUp() connects and writes the settings; a test then adds the rows it needs and calls
 * login() to open the session. The helpers do not keep each other's tables in step: sold() lowers
 * no stock and bought() raises none, so a test has to pass figures that agree. rights() files its
 * rows under user_, which login() replaces, so the order of the two decides whose rights they are.
 */
#include "return_support.h"

#include "form/core/frmmen.h"
#include "platform/devices/printers.h"
#include "platform/report/template.h"

namespace returns_test {

using namespace testing_support;

void ReturnsTest::SetUp() {
    UiTest::SetUp();
    // The one printer carries the name that the setting_print row below uses for its three
    // columns.
    devices::set_installed_printers(std::vector<devices::Printer>{{"POS-58", "Generic", "usb://pos"}});
    connect();
    report::install_templates(TAVRIN_SOURCE_DIR "/report");
    // The doubled quote is SQL's escape: the stored name is Joe's Shop, the same that login()
    // passes to name_shop().
    exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) VALUES "
         "('1', 'Joe''s Shop', '1 Main St', 'Town', '0123', '', '', '')");
    exec("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-58', 'POS-58', 'POS-58')");
    exec("INSERT INTO setting_Charcter ([0],[1],[2],[3],[4],[5],[6],[7],[8],[9],[date],[time]) "
         "VALUES ('A','B','C','D','E','F','G','H','I','J','2026/01/01','09:00:00')");
}

// The printer list is set outside the fixture, so it is taken back here rather than carried into
// the next test.
void ReturnsTest::TearDown() {
    UiTest::TearDown();
    devices::set_installed_printers(std::nullopt);
}

// Both rows share one number, the count of pre_dis plus one: 1 on the first call, 2 on the next.
void ReturnsTest::rights(const std::string& display, const std::string& print) {
    const long long srno = std::stoll(value("select count(*) from pre_dis")) + 1;
    database::conn().exec("INSERT INTO pre_dis (Srno, username, sr) VALUES (?, ?, ?)", srno, user_, display);
    database::conn().exec("INSERT INTO pre_print (srno, username, sr) VALUES (?, ?, ?)", srno, user_, print);
}

void ReturnsTest::numbers(const std::string& return_start) {
    database::conn().exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], "
                "[Purcheses Return], [Inventry Item], [Customer Code], [Supplyer Code]) "
                "VALUES ('00001', ?, '00001', '00001', '00101', '00001', '00001')",
                return_start);
}

void ReturnsTest::customer(const std::string& code, const std::string& name, const std::string& address) {
    database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem, address, cite) VALUES (?, ?, ?, '')", code,
                          name, address);
}

// The stock row depends on the code's numeric value: 101 gets one, 100 does not and its `qty` is
// ignored. A code that does not start with a number makes std::stod throw after the item row is
// already in.
void ReturnsTest::item(const std::string& code, const std::string& name, const std::string& qty) {
    database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, Cost_rate, Sell_rate) VALUES (?, ?, 0, 0)", code,
                          name);
    if (std::stod(code) > 100)
        database::conn().exec(
            "INSERT INTO stock1 (Item_code, new_item, Qty, sell_price, cost_price) VALUES (?, ?, ?, 0, 0)", code, name,
            qty);
}

// Call it once per line, repeating the invoice's totals. An amount of 1000 with tax 100 and
// discount 50 stores gross 1100 and net 1050. The sums use Currency, so no binary fraction reaches
// the stored text.
void ReturnsTest::sold(const std::string& invoice, const std::string& customer, const std::string& code,
                       const std::string& qty, const std::string& rate, const std::string& amount,
                       const std::string& discount, const std::string& tax) {
    database::conn().exec(
        "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, less_discount, "
        "tex_amount, gross_sell, net_sale_amount, report, wfrom, [date], [time]) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', 'sales1_print', '2026/12/01', '10:00:00')",
        invoice, customer, code, qty, rate, amount, discount, tax,
        // tax on top of the total, the discount taken off: what was paid
        (rt::Currency::parse(amount) + rt::Currency::parse(tax)).text(),
        (rt::Currency::parse(amount) + rt::Currency::parse(tax) - rt::Currency::parse(discount)).text());
}

// The purchase row keeps the full `qty` and the batch only `left`: 10 bought with 6 left means 4
// already drawn. `cost` also serves as the selling price in both rows.
void ReturnsTest::bought(const std::string& purchase, const std::string& code, const std::string& qty,
                         const std::string& cost, const std::string& left) {
    database::conn().exec("INSERT INTO purchase (purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost, "
                "sell_cost, Total_amount, total_qty, sih, avg, [date], [time], [user]) "
                "VALUES (?, '00001', ?, 'X', ?, ?, ?, 0, ?, 0, 0, '2026/11/01', '09:00:00', 'Clerk')",
                purchase, code, qty, cost, cost, qty);
    database::conn().exec("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                "VALUES (?, ?, ?, ?, ?)",
                purchase, code, left, cost, cost);
}

// Records the return only; the batch keeps its quantity. The purchase number goes into pur_supply,
// hence the swapped arguments.
void ReturnsTest::returned_to_supplier(const std::string& purchase, const std::string& code,
                                       const std::string& qty) {
    database::conn().exec("INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty) "
                "VALUES ('00001', ?, ?, ?)",
                code, purchase, qty);
}

// "none" means there is no such row, which keeps a deleted batch apart from one drawn down to 0.
std::string ReturnsTest::batch(const std::string& purchase, const std::string& code) {
    auto rs = database::conn().read("select pur_qty from stock_replas where puchase_code = ? and item_code = ?",
                                    purchase, code);
    return rs.eof() ? "none" : rs.field("pur_qty").text();
}

// Boxes are cleared last, after settle(), so that a test sees only those its own steps raise.
void ReturnsTest::login(const std::string& user) {
    user_ = user;
    frmmen();
    testing_support::start_session(user);
    name_shop("Joe's Shop");
    settle();
    ui::clear_shown_boxes();
}

}  // namespace returns_test
