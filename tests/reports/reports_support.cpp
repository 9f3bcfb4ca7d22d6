/*
 * Puts each test on the same ground and gives it rows to report on. SetUp fixes the screen,
 * printers and clock, connects the database and installs the report templates; TearDown clears the
 * forms, screen size and printer list so they do not reach the next test. The document helpers
 * insert straight into the tables through the connection SetUp opens, so they work only after it.
 * Nothing is calculated on the way: a column without an argument gets a fixed value.
 */
#include "reports_support.h"

#include "form/core/frmmen.h"
#include "platform/devices/printers.h"
#include "platform/report/template.h"

namespace reports_test {

void ReportsTest::SetUp() {
    UiTest::SetUp();
    ui::reset_forms();
    ui::set_screen_size(1366, 768);
    // An empty list means a machine with no printers, whereas the nullopt in TearDown holds no
    // list at all. A test that prints to a device calls set_pos_printer afterwards.
    devices::set_installed_printers(std::vector<devices::Printer>{});
    connect();
    ui::clear_modal_scripts();
    ui::modal_log().clear();
    rt::set_clock(rt::DateTime{{2026, 12, 10}, {10, 30, 0}});
    report::install_templates(TAVRIN_SOURCE_DIR "/report");
}

void ReportsTest::TearDown() {
    ui::reset_forms();
    ui::set_screen_size(0, 0);
    devices::set_installed_printers(std::nullopt);
    UiTest::TearDown();
}

void ReportsTest::log_in(const std::string& user) {
    frmmen().Show();
    testing_support::start_session(user);
    testing_support::settle();
    // Boxes shown during the login are dropped, so a later check of the box texts sees only what
    // the test itself caused.
    ui::clear_shown_boxes();
}

void ReportsTest::open_corner_shop() {
    set_shop("Corner Shop");
    set_pos_printer("POS-80");
    log_in();
    add_print_rights("Admin", 1);
}

void ReportsTest::set_shop(const std::string& name, const std::string& add1, const std::string& add2,
                           const std::string& tel) {
    database::conn().exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) "
                "VALUES ('1', ?, ?, ?, ?, '', '', '')",
                name, add1, add2, tel);
}

void ReportsTest::set_pos_printer(const std::string& device) {
    // This replaces the whole printer list. The wanted device comes second, so code that simply
    // took the first printer would pick "Other".
    devices::set_installed_printers(std::vector<devices::Printer>{{"Other", "other driver", "file:/dev/null"},
                                                                  {device, "pos driver", "usb://pos"}});
    database::conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES (?, ?, ?)", device, device, device);
}

void ReportsTest::add_print_rights(const std::string& user, int srno, const std::string& column,
                                   const std::string& value) {
    static const char* columns[] = {"se",  "sr",   "pur", "pr",  "rde", "rme", "ri",  "rc",
                                    "rs",  "rsel", "rse", "rpur", "rpr", "rroi", "rit", "rgp"};
    std::string cols = "srno, username", marks = "?, ?";
    db::Params p{db::param(srno), db::param(user)};
    // Column names cannot be bound, so they come from the fixed list while the values go in as
    // parameters. With column "rde" and value "2 - No", rde gets that value and the other fifteen
    // "1 - Yes"; a column that matches none leaves them all "1 - Yes".
    for (const char* c : columns) {
        cols += std::string(", ") + c;
        marks += ", ?";
        if (column == c) p.push_back(value == "NULL" ? db::Param(nullptr) : db::param(value));
        else p.push_back(db::param("1 - Yes"));
    }
    database::conn().execute("INSERT INTO pre_print (" + cols + ") VALUES (" + marks + ")", p);
}

void ReportsTest::sale(const std::string& no, const std::string& date, const std::string& time,
                       const std::string& qty, const std::string& net, const std::string& tax,
                       const std::string& discount, const std::string& item, const std::string& rate,
                       const std::string& customer) {
    // The values are bound in the order of the column list, not of the arguments. Calling this
    // again with the same number adds another line to that invoice. The amount column is always 0,
    // so a line's value has to come from its quantity and rate.
    database::conn().exec(
        "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, less_discount, "
        "tex_amount, gross_sell, total_qty, net_sale_amount, sih, avg_cost, last_cost, report, wfrom, [date], "
        "[time], user_name) VALUES (?, ?, ?, ?, ?, 0, ?, ?, 0, 0, ?, 0, 0, 0, '1', 'seles', ?, ?, 'Admin')",
        no, customer, item, qty, rate, discount, tax, net, date, time);
}

void ReportsTest::sales_return(const std::string& no, const std::string& date, const std::string& time,
                               const std::string& qty, const std::string& net, const std::string& sold,
                               const std::string& customer) {
    // The item is fixed at 101, and net fills both net_amount and Total_amount.
    database::conn().exec(
        "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, ret_rate, "
        "Adjustment, net_amount, Total_amount, total_qty, sih, avg12, last12, [date], [time], [user]) "
        "VALUES (?, '101', ?, ?, ?, 0, 0, ?, ?, 0, 0, 0, 0, ?, ?, 'Admin')",
        no, sold, qty, customer, net, net, date, time);
}

void ReportsTest::purchase(const std::string& no, const std::string& date, const std::string& time,
                           const std::string& qty, const std::string& total, const std::string& supplier) {
    database::conn().exec(
        "INSERT INTO purchase (purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost, sell_cost, "
        "Total_amount, total_qty, sih, avg, [date], [time], [user]) "
        "VALUES (?, ?, '101', '', ?, 0, 0, ?, 0, 0, 0, ?, ?, 'Admin')",
        no, supplier, qty, total, date, time);
}

void ReportsTest::purchase_return(const std::string& no, const std::string& date, const std::string& time,
                                  const std::string& qty, const std::string& total_qty, const std::string& net,
                                  const std::string& purchase) {
    database::conn().exec(
        "INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, returnmoney, "
        "suppli_code, Rtn_rate, total_amount, total_qty, net_amount, sih, avg, [last], [date], [time], [user]) "
        "VALUES (?, '101', ?, ?, 0, '001', 0, ?, ?, ?, 0, 0, 0, ?, ?, 'Admin')",
        no, purchase, qty, net, total_qty, net, date, time);
}

void ReportsTest::marked_day(const std::string& d) {
    // The rows go in with valid figures, and write_unchecked then puts text in their place. The
    // purchase update has no WHERE, so it spoils every purchase in the table: add one that must
    // keep its total after this call. The return of 100.01 is then the only readable purchase
    // figure, hence -100.01.
    sale("00001", d, "09:00:00", "1", "1000000000");
    sale("00002", d, "09:30:00", "1", "160.99");
    sale("00003", d, "10:00:00", "1", "10");
    purchase("00001", d, "08:00:00", "1", "1");
    purchase_return("00001", d, "12:00:00", "1", "1", "100.01");
    write_unchecked("UPDATE sale_invoice SET net_sale_amount = 'abc' WHERE sales_invoice = '00003';"
                    "UPDATE purchase SET Total_amount = 'abc'");
}

void ReportsTest::snapshot(const std::string& date, const std::string& value) {
    // Only total_balan_volus takes the value; the time is fixed, so two snapshots of one date
    // share it.
    database::conn().exec(
        "INSERT INTO total_cost ([date], [time], total_qty, tatal_cost1, total_sel_cost, total_balan_volus) "
        "VALUES (?, '09:00:00', 1, 1, 1, ?)",
        date, value);
}

void ReportsTest::stock(const std::string& code, const std::string& qty, const std::string& cost) {
    // The item needs a row in both tables under the same code, and calling this twice with one
    // code inserts both again.
    database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, lock) VALUES (?, 'Item', '0')", code);
    database::conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
                "VALUES (?, 'Item', ?, '0', 0, ?)",
                code, qty, cost);
}

}  // namespace reports_test
