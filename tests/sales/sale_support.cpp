/*
 * Writes a small shop into the test database row by row, then drives the sale window through its
 * own boxes as a cashier would. Each helper inserts into the tables through the shared connection,
 * and usual_shop strings them together into one known stock, price list and set of settings. A
 * test fills the shop first, then calls login, open_sale and sell in that order; the last two and
 * the cart readers all work on the one window that frmseles() returns.
 */
#include "sale_support.h"

#include "form/domain/shop.h"
#include "form/core/frmmen.h"
#include "form/sales/frmseles.h"
#include "platform/devices/printers.h"
#include "platform/report/template.h"

using namespace testing_support;

namespace sale_test {

// The printer list is set to an empty one, so a test that prints installs its own printer after
// this has run. The connection comes last, and the row helpers need it.
void SaleTest::SetUp() {
    UiTest::SetUp();
    devices::set_installed_printers(std::vector<devices::Printer>{});
    report::install_templates(TAVRIN_SOURCE_DIR "/report");
    connect();
}

void SaleTest::TearDown() {
    UiTest::TearDown();
    devices::set_installed_printers(std::nullopt);
}

// An empty print value writes no pre_print row at all, which differs from a stored "2 - No". Saves
// add rows and replace none, so a later save for the same user takes a higher srno.
void SaleTest::rights(const std::string& user, const std::string& se, const std::string& print, int srno) {
    database::conn().exec("INSERT INTO pre_dis (Srno, se, username) VALUES (?, ?, ?)", srno, se, user);
    if (!print.empty())
        database::conn().exec("INSERT INTO pre_print (srno, se, username) VALUES (?, ?, ?)", srno, print, user);
}

void SaleTest::start_number(const std::string& start) {
    database::conn().exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], "
                "[Purcheses Return], [Inventry Item], [Customer Code], [Supplyer Code]) "
                "VALUES (?, '00001', '00001', '00001', '00101', '00001', '00001')",
                start);
}

void SaleTest::general(const std::string& sele_money, const std::string& line1, const std::string& line2) {
    database::conn().exec("INSERT INTO setting_genaral (sele_money, line1, line2) VALUES (?, ?, ?)", sele_money, line1,
                          line2);
    // The shop is held in memory, so without this the new row would go unnoticed. A second call
    // adds a row, and the later one is in force: a test may call general("YES") after usual_shop
    // has stored "NO".
    shop::reread_shop();
}

// Mode "1" puts the tax on top of the prices: with rate "10", a total of 40.59 bears 4.06 and
// comes to 44.65 gross.
void SaleTest::tax(const std::string& mode, const std::string& rate) {
    database::conn().exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES (?, '', '', '', ?)",
                          mode, rate);
    shop::reread_shop();
}

void SaleTest::letters() {
    database::conn().execute("INSERT INTO setting_Charcter ([0],[1],[2],[3],[4],[5],[6],[7],[8],[9],[date],[time]) "
                   "VALUES ('A','B','C','D','E','F','G','H','I','J','2026/01/01','09:00:00')");
    shop::reread_shop();
}

void SaleTest::customer(const std::string& code, const std::string& name, const std::string& address,
                        const std::string& city) {
    database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem, address, cite) VALUES (?, ?, ?, ?)", code,
                          name, address, city);
}

// Writes the item twice under one code, as master row and as stock row, with the same selling
// price in both; only the stock row carries the quantity.
void SaleTest::stock_item(const std::string& code, const std::string& name, const std::string& sell,
                          const std::string& qty) {
    database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock, Sell_rate) "
                "VALUES (?, ?, 0, 0, 0, '0', ?)",
                code, name, sell);
    database::conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
                "VALUES (?, ?, ?, '0', ?, 0)",
                code, name, qty, sell);
}

void SaleTest::non_item(const std::string& code, const std::string& name, const std::string& price) {
    database::conn().exec("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES (?, ?, 0, ?)", code,
                          name, price);
    // and its item-master row, as the settings tab writes both
    database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock, Sell_rate) "
                "VALUES (?, ?, 0, 0, 0, '0', ?)",
                code, name, price);
}

// The cost code is stored as given and not worked out from the cost, so the caller keeps the two
// in step with letters().
void SaleTest::purchase_line(const std::string& code, const std::string& cost_code, const std::string& cost) {
    database::conn().exec("INSERT INTO purchase (purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost) "
                "VALUES ('00001', '00001', ?, ?, 1, ?)",
                code, cost_code, cost);
}

// Leaves stock1 alone: a batch does not raise the quantity on hand.
void SaleTest::batch(const std::string& code, const std::string& qty, const std::string& cost) {
    database::conn().exec("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                "VALUES ('00001', ?, ?, ?, 0)",
                code, qty, cost);
}

void SaleTest::invoice_row(const std::string& number) {
    database::conn().exec(
        "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty) VALUES (?, '00001', '45', 1)", number);
}

// Tests count on these figures: selling 1.234 of item 101 and 1.5 of 00120 must leave 3.766 and
// 18.5. Code 00120 is both a customer and an item.
void SaleTest::usual_shop() {
    rights("Admin", "3 - Save", "1 - Yes");
    start_number("00001");
    general("NO");
    tax("1", "10");
    letters();
    customer("00001", "Cash Customer", "", "");
    customer("00120", "Alice", "12 Main St", "Town");
    customer("01245", "Bob", "4 Hill Rd", "Village");
    non_item("45", "Carrier Bag", "5");
    non_item("100", "Gift Wrap", "20");
    stock_item("101", "Soap", "100", "5");
    stock_item("00120", "Tea", "10", "20");
}

void SaleTest::login(const std::string& user) {
    frmmen();
    testing_support::start_session(user);
    settle();
    // Drops any box shown during login, so that a test comparing box_texts() sees only what its
    // own steps raised.
    ui::clear_shown_boxes();
}

class ::frmseles& SaleTest::open_sale() {
    frmseles().Show();  // the main window shows it modally; the test drives it step by step
    settle();
    return frmseles();
}

// Needs the sale window open. It does not check that the line was taken, so a test that depends on
// it looks at the cart.
void SaleTest::sell(const std::string& code, const std::string& qty) {
    auto& f = frmseles();
    type(f.txtitemcode, code);
    enter(f);  // to the quantity box: the lookup runs, the box proposes 1, selected
    type(f.txtsell_qty, qty);
    enter(f);
}

std::vector<std::string> SaleTest::cart_codes() {
    std::vector<std::string> out;
    for (int i = 1; i <= frmseles().lvseles.Count(); ++i) out.push_back(frmseles().lvseles.Item(i).Text());
    return out;
}

// Rows count from 1; column 0 is the row's own text, the item code, and higher columns are its
// subitems.
std::string SaleTest::cart(int row, int col) {
    auto item = frmseles().lvseles.Item(row);
    return col == 0 ? item.Text() : item.SubItem(col);
}

}  // namespace sale_test
