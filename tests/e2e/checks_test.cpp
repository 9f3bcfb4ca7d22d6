// The shop checks proved on a small shop written by the program's own
// posting routines: the clean shop passes every check, and each spoiled
// figure (the faults a broken posting would leave) is reported with the item
// or document and the figure.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <functional>

#include "e2e/shop_checks.h"
#include "form/core/frmmen.h"
#include "form/domain/posting.h"
#include "form/reports/frmGross_Frofit_Report.h"
#include "form/reports/frmday_end.h"
#include "form/reports/frmhouly.h"
#include "form/reports/frmmonth.h"
#include "form/domain/sales_return.h"
#include "platform/db/number_bounds.h"
#include "platform/db/sqlite_dialect.h"
#include "form/sales/sale_counter.h"
#include "platform/devices/printers.h"
#include "platform/report/engine.h"
#include "platform/report/template.h"
#include "support/ui_harness.h"

using namespace testing_support;
using rt::Currency;

namespace {

Currency cur(const char* s) { return Currency::parse(s); }

class ShopChecks : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        connect();
        rt::set_clock(rt::DateTime{{2026, 12, 10}, {18, 0, 0}});
        report::install_templates(TAVRIN_SOURCE_DIR "/report");
    }
    void TearDown() override {
        ui::reset_forms();
        devices::set_installed_printers(std::nullopt);
        UiTest::TearDown();
    }

    void exec(const std::string& sql) { database::conn().execute(sql); }

    // An item as the item window saves it: its master row and, for a stock
    // item, a stock row holding nothing; a non-inventory item (code 1 to
    // 100) as the settings save it, in the non-inventory list as well.
    void item(const std::string& code, const std::string& name) {
        database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, Cost_rate, Sell_rate) VALUES (?, ?, 0, 0)",
                              code, name);
        if (rt::val(code) > 100)
            database::conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
                        "VALUES (?, ?, '0', '0', 0, 0)",
                        code, name);
        else
            database::conn().exec("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES (?, ?, 0, 0)",
                                  code, name);
    }

    void purchase(const std::string& number, const std::string& supplier, const rt::Time& at,
                  std::vector<posting::PurchaseLine> lines) {
        posting::PurchaseHeader h;
        h.number = number;
        h.supplier = supplier;
        h.date = day_;
        h.time = at;
        h.user = "Admin";
        posting::post_purchase(h, lines);
    }

    // A sale as the counter posts it; lines {code, qty, rate}; the tax rate
    // (percent) added on top.
    void sale(const std::string& number, const rt::Time& at, std::vector<std::array<std::string, 3>> lines,
              const char* tax_rate = "0", const char* discount = "0") {
        sale_posting::SaleDocument d;
        d.number = number;
        d.customer = "00001";
        for (auto& [code, q, rate] : lines) d.lines.push_back({code, q, rate, "", ""});
        d.discount = discount;
        d.layout = "16";
        d.tag = "sales1_save";
        d.user = "Admin";
        d.date = day_;
        d.time = at;
        // the tax in force is the shop's, read by the posting
        if (!(sale_posting::tax_in_force(database::conn()).rate == cur(tax_rate) &&
              sale_posting::tax_in_force(database::conn()).on_top))
            database::conn().exec(
                "INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES ('1', '', '', '', ?)",
                tax_rate);
        db::Transaction tx(database::conn());
        sale_posting::post_sale(database::conn(), d);
        tx.commit();
    }

    void sales_return(const std::string& number, const rt::Time& at, std::vector<sales_return::Line> lines,
                      const char* adjustment = "0") {
        sales_return::Header h;
        h.number = number;
        h.customer = "00001";
        h.adjustment = cur(adjustment);
        h.date = day_;
        h.time = at;
        h.user = "Admin";
        sales_return::post(database::conn(), h, lines);
    }

    void purchase_return(const std::string& number, const std::string& supplier, const rt::Time& at,
                         std::vector<posting::ReturnLine> lines) {
        posting::ReturnHeader h;
        h.number = number;
        h.supplier = supplier;
        h.date = day_;
        h.time = at;
        h.user = "Admin";
        posting::post_purchase_return(h, lines);
    }

    // The small shop: two suppliers, rice bought twice, oil once; a sale
    // that empties the first rice batch and takes from the second, a sale of
    // oil, a customer return of rice, oil sent back to its supplier.
    //   rice 00101: +10 @50 (P 00001), +5 @60 (P 00002), -12, +2  -> 5
    //   oil  00102: +8 @100 (P 00002), -3, -1, -2 back            -> 2
    void small_shop() {
        database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem) VALUES ('00001', 'Walk-in')");
        database::conn().exec(
            "INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Acme'), ('00002', 'Bolt')");
        item("00101", "Rice 5kg");
        item("00102", "Oil 1l");
        item("5", "Carrier bag");
        purchase("00001", "00001", {9, 0, 0}, {{"00101", "FA", cur("10"), cur("50"), cur("80"), ""}});
        purchase("00002", "00002", {9, 30, 0},
                 {{"00101", "GA", cur("5"), cur("60"), cur("80"), ""}, {"00102", "BAA", cur("8"), cur("100"), cur("150"), ""}});
        // 10 x 50 + 2 x 60 + 3 x 100 = 920
        sale("00001", {10, 0, 0}, {{"00101", "12", "80"}, {"00102", "3", "150"}, {"5", "1", "20"}}, "0", "10");
        sale("00002", {11, 0, 0}, {{"00102", "1", "150"}}, "10");  // tax 15
        // back into the second rice batch (3 held of 5): 2 x 60; refunded 158.88, the
        // two bags' share of the rice line's 953.29 paid (960 less its share of the discount)
        sales_return("00001", {12, 0, 0}, {{"00101", "00001", cur("2"), cur("80"), "", ""}});
        purchase_return("00001", "00002", {13, 0, 0}, {{"00102", "00002", cur("2"), cur("100"), "", ""}});
    }

    std::string problems() { return shop_checks::join(shop_checks::check_database(db_file_)); }

    // A copy of the shop as it stands with `sql` run on it.
    std::string spoiled_copy(const std::string& sql) {
        const std::string file = dir_.file("case" + std::to_string(++copies_) + ".db");
        exec("VACUUM INTO " + db::sqlite::quote(file));
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        return file;
    }
    int copies_ = 0;

    rt::Date day_{2026, 12, 10};
};

// The message holding `needle`, or "" (with the whole list in the failure).
::testing::AssertionResult names(const shop_checks::Problems& p, const std::string& needle) {
    for (const std::string& s : p)
        if (s.find(needle) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no message holds \"" << needle << "\"; messages:\n" << shop_checks::join(p);
}

TEST_F(ShopChecks, AShopWrittenByThePostingRoutinesPassesEveryStoredCheck) {
    EXPECT_EQ(problems(), "");  // an empty shop too
    small_shop();
    EXPECT_EQ(problems(), "");
    // what the replay agrees with, as stored
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '00101'"), "5");
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '00102'"), "2");
    EXPECT_EQ(value("SELECT totoa_pur FROM cost_total WHERE sales_no = '00001'"), "920");
    // two of the twelve rice sold for 620 (10 x 50 + 2 x 60): back into the
    // second batch, drawn last, giving back what they cost there, 2 x 60
    EXPECT_EQ(value("SELECT total_cost FROM sales_rtn_cost"), "120");
    EXPECT_EQ(column("SELECT pur_qty FROM stock_replas ORDER BY srno"),
              (std::vector<std::string>{"0", "5", "2"}));
}

// The proof a broken posting is caught: a real sale is posted, then exactly
// what a posting that skipped one step would have left is put back (in a
// copy of the shop, one per case).
TEST_F(ShopChecks, ASaleWhosePostingSkippedAStepIsReportedByItemAndFigure) {
    small_shop();
    sale("00003", {14, 0, 0}, {{"00101", "4", "80"}});  // rice from the second batch: 5 -> 1
    EXPECT_EQ(problems(), "");
    struct Case {
        const char* skipped;
        const char* undo;
        std::vector<std::string> messages;
    } cases[] = {
        {"stock not lowered", "UPDATE stock1 SET Qty = 5 WHERE Item_code = '00101'",
         {"item 00101: stock 5 in stock1, 1 implied by documents (received 15, sold 16, returned 2 by customers, 0 "
          "to suppliers)"}},
        {"batch not consumed", "UPDATE stock_replas SET pur_qty = 5 WHERE srno = 2",
         {"item 00101: cost batch of purchase 00002 (stock_replas srno 2) holds 5, 1 implied by documents"}},
        {"cost row not written", "DELETE FROM cost_total WHERE sales_no = '00003'",
         {"invoice 00003: no cost row in cost_total"}},
        {"cost of the batches not added", "UPDATE cost_total SET totoa_pur = 0 WHERE sales_no = '00003'",
         {"invoice 00003: cost 0 in cost_total, 240 implied by the cost batches its lines took, oldest first"}},
        {"invoice line not written", "DELETE FROM sale_invoice WHERE sales_invoice = '00003'",
         {"item 00101: stock 1 in stock1, 5 implied by documents (received 15, sold 12,",
          "cost_total row srno 3: invoice 00003 does not exist"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skipped);
        const auto p = shop_checks::check_database(spoiled_copy(c.undo));
        for (const std::string& m : c.messages) EXPECT_TRUE(names(p, m));
    }
}

TEST_F(ShopChecks, SpoiledDocumentsAreReportedByDocumentAndFigure) {
    small_shop();
    struct Case {
        const char* spoil;
        std::vector<std::string> messages;
    } cases[] = {
        {"UPDATE sale_invoice SET sales_invoice = '00004' WHERE sales_invoice = '00002'",
         {"invoice 00004: number follows 00001 (gap of 2)"}},
        {"INSERT INTO sale_invoice (sales_invoice, item, sale_qty, sale_rate, amount, net_sale_amount, gross_sell, "
         "total_qty, [date], [time]) VALUES ('00001', '5', 1, 20, 20, 20, 20, 0, '2026/12/10', '15:00:00')",
         {"invoice 00001: number used twice", "invoice 00001: number follows 00002 (out of order or repeated)"}},
        {"UPDATE sale_invoice SET net_sale_amount = 1421 WHERE srno = 2",
         {"invoice 00001: net_sale_amount 1421 on row srno 2, 1420 on its first row"}},
        {"UPDATE sale_invoice SET [date] = '2026/12/11' WHERE srno = 3",
         {"invoice 00001: date 2026/12/11 on row srno 3, 2026/12/10 on its first row"}},
        {"UPDATE purchase SET suplier_code = '00003' WHERE srno = 3",
         {"purchase 00002: suplier_code 00003 on row srno 3, 00002 on its first row"}},
        {"UPDATE sale_invoice SET amount = 1250, gross_sell = 1250, net_sale_amount = 1240 WHERE sales_invoice = '00001'",
         {"invoice 00001: total amount 1250 stored, 1430 implied (sum of quantity x rate over its lines)"}},
        {"UPDATE sale_invoice SET net_sale_amount = 166 WHERE sales_invoice = '00002'",
         {"invoice 00002: net amount 166 stored, 165 implied (gross - discount)"}},
        {"UPDATE sale_invoice SET gross_sell = 160, net_sale_amount = 160 WHERE sales_invoice = '00002'",
         {"invoice 00002: gross amount 160 stored, 165 (total + tax) or 150 (rates with tax) implied"}},
        {"UPDATE sale_invoice SET total_qty = 17 WHERE sales_invoice = '00001'",
         {"invoice 00001: total quantity 17 stored, 16 implied (sum of its lines' quantities)"}},
        {"UPDATE seles_return SET Total_amount = 150, net_amount = 150",
         {"sales return 00001: total amount 150 stored, 158.88 implied"}},
        {"UPDATE purchase SET total_qty = 12 WHERE purchse_code = '00002'",
         {"purchase 00002: total quantity 12 stored, 13 implied"}},
        {"UPDATE puchase_return SET net_amount = 190",
         {"purchase return 00001: net amount 190 stored, 200 implied (total - adjustment)"}},
        {"UPDATE sales_rtn_cost SET total_cost = 100",
         {"sales return 00001 item 00101: cost in sales_rtn_cost 100 stored, 120 implied"}},
        {"UPDATE cost_total SET pur_qty = 14 WHERE sales_no = '00001'",
         {"invoice 00001: costed quantity 14 in cost_total, 15 sold of stock items"}},
        {"UPDATE stock_replas SET pur_qty = 3 WHERE srno = 3",
         {"item 00102: cost batch of purchase 00002 (stock_replas srno 3) holds 3, 2 implied by documents, oldest "
          "batch first (bought 8, taken by sales 4, put back by sales returns 0, 2 to the supplier)"}},
        {"UPDATE stock1 SET Qty = 3 WHERE Item_code = '00102'",
         {"item 00102: stock 3 in stock1, 2 implied by documents (received 8, sold 4, returned 0 by customers, 2 to "
          "suppliers)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spoil);
        const auto p = shop_checks::check_database(spoiled_copy(c.spoil));
        for (const std::string& m : c.messages) EXPECT_TRUE(names(p, m));
    }
}

// A return of a sale that emptied both batches puts its units back where
// they were drawn, the last drawn first, each batch up to what its purchase
// brought in less what went back; the replay follows it.
TEST_F(ShopChecks, AReturnIntoEmptiedBatchesIsReplayed) {
    database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem) VALUES ('00001', 'Walk-in')");
    database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Acme')");
    item("00101", "Rice 5kg");
    purchase("00001", "00001", {9, 0, 0}, {{"00101", "FA", cur("4"), cur("50.40"), cur("80"), ""}});
    purchase("00002", "00001", {9, 10, 0}, {{"00101", "GA", cur("3"), cur("60"), cur("80"), ""}});
    purchase_return("00001", "00001", {9, 20, 0}, {{"00101", "00001", cur("1"), cur("50.40"), "", ""}});
    sale("00001", {10, 0, 0}, {{"00101", "6", "80"}});
    sales_return("00001", {11, 0, 0}, {{"00101", "00001", cur("5"), cur("80"), "", ""}});
    EXPECT_EQ(column("SELECT pur_qty FROM stock_replas ORDER BY srno"), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(problems(), "");
}

// A sale stored before sales recorded their draws (its draw rows removed, as
// an older version left it), or whose rows say little, returned by the
// posting: the replay follows the record the invoice keeps (its draw rows,
// rebuilt at its first return), checks that it is what the history drew
// where that adds up to the cost row, and that the books, the room of each
// purchase and the batches' total hold where a line comes back by the cost
// row's share; one figure changed by hand is named.
TEST_F(ShopChecks, AnOlderSaleReturnedIsReplayedFromWhatItsRowsSay) {
    database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem) VALUES ('00001', 'Walk-in')");
    database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Acme')");
    item("00101", "Soap");
    item("00102", "Rice");
    const auto buy = [&](const char* number, const rt::Time& at, const char* code, const char* qty, const char* cost) {
        purchase(number, "00001", at, {{code, "", cur(qty), cur(cost), cur("25"), ""}});
    };
    // a return of invoice `invoice`: {item, quantity} a line
    const auto back = [&](const char* number, const rt::Time& at, std::vector<std::array<const char*, 2>> lines,
                          const char* invoice = "00001") {
        std::vector<sales_return::Line> rows;
        for (const auto& [code, qty] : lines) rows.push_back({code, invoice, cur(qty), cur("25"), "", ""});
        sales_return(number, at, rows);
    };
    // soap 4 @ 10 and 6 @ 12, rice 5 @ 80; soap 5 (4 @ 10 + 1 @ 12) and rice
    // 1 sold: cost 132.00, soap's line stored an average of 11.20
    const auto soap_and_rice = [&] {
        buy("00001", {8, 0, 0}, "00101", "4", "10");
        buy("00002", {8, 10, 0}, "00101", "6", "12");
        buy("00003", {8, 20, 0}, "00102", "5", "80");
        sale("00001", {9, 0, 0}, {{"00101", "5", "25"}, {"00102", "1", "25"}});
    };
    // soap 4 @ 10 and 6 @ 12, rice 5 @ 80; a soap sold and brought back
    // before the older sale 00002 of soap 5 and rice 1, as an older version
    // left them: the sale without its draw rows, the unit in a batch of the
    // return's own rather than home, so that 00002 drew 3 @ 10 and 2 @ 12
    // of soap (134.00 with rice's 80.00), which its history cannot tell;
    // 00002's draw rows, averages and rice's last cost are gone; later
    // deliveries of both
    const auto weighed_older_sale = [&] {
        buy("00001", {8, 0, 0}, "00101", "4", "10");
        buy("00002", {8, 10, 0}, "00101", "6", "12");
        buy("00003", {8, 20, 0}, "00102", "5", "80");
        sale("00001", {8, 30, 0}, {{"00101", "1", "25"}});
        back("00001", {8, 40, 0}, {{"00101", "1"}});
        exec("DELETE FROM sale_draw WHERE sales_invoice = '00001'");
        exec("UPDATE stock_replas SET pur_qty = pur_qty - 1 WHERE srno = 1");
        exec("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
             "VALUES ('Rtn 00001', '00101', 1, 10, 25)");
        sale("00002", {9, 0, 0}, {{"00101", "5", "25"}, {"00102", "1", "25"}});
        exec("DELETE FROM sale_draw WHERE sales_invoice = '00002'");
        exec("UPDATE sale_invoice SET avg_cost = NULL");
        exec("UPDATE sale_invoice SET last_cost = NULL WHERE item = '00102'");
        buy("00004", {9, 30, 0}, "00101", "1", "14");
        buy("00005", {9, 40, 0}, "00102", "1", "100");
    };
    struct Case {
        const char* name;
        std::function<void()> trade;
        std::vector<std::string> given_back;  // each return line's cost
        std::vector<std::string> batches;     // purchase, units @ unit cost
        const char* spoil;                    // a figure changed by hand
        const char* named;                    // and what the replay says of it
    } cases[] = {
        // 52.00 for 5: the batches with room, the newest first, hold
        // exactly that (1 @ 12, 4 @ 10), so the units go home, and one of
        // them can go back to its supplier
        {"an older sale over two batches goes home",
         [&] {
             buy("00001", {8, 0, 0}, "00101", "4", "10");
             buy("00002", {8, 10, 0}, "00101", "6", "12");
             sale("00001", {9, 0, 0}, {{"00101", "5", "25"}});
             exec("DELETE FROM sale_draw");
             back("00001", {10, 0, 0}, {{"00101", "5"}});
             purchase_return("00001", "00001", {11, 0, 0}, {{"00101", "00001", cur("1"), cur("10"), "", ""}});
         },
         {"52"},
         {"00001 3 @ 10", "00002 6 @ 12"},
         "UPDATE stock_replas SET pur_qty = 2 WHERE srno = 1",
         "item 00101: cost batch of purchase 00001 (stock_replas srno 1) holds 2, 3 implied by documents"},
        // an older sale whose history does not add up to its cost row (the
        // soap an older version took back before it sits in a batch of its
        // own, where the history, not told, puts it home): its record is
        // rebuilt by weight. Soap's line lost its average: weighed by the
        // last cost it stored, 5 x 12.00, never by the 14.00 a later
        // delivery made its cost price; rice's lost both: weighed by its
        // batches' average cost (4 @ 80 and 1 @ 100 a later delivery
        // brought), 84.00, never by its cost price 100.00: 55.83 and 78.17
        // of the 134.00, which no batches with room hold, so into the
        // return's own batches
        {"lines weighed by the last cost they stored, else their batches",
         [&] {
             weighed_older_sale();
             back("00002", {10, 0, 0}, {{"00102", "1"}, {"00101", "5"}}, "00002");
         },
         {"10", "78.17", "55.83"},
         {"00001 0 @ 10", "00002 4 @ 12", "00003 4 @ 80", "Rtn 00001 1 @ 10", "00004 1 @ 14", "00005 1 @ 100",
          "Rtn 00002 1 @ 78.17", "Rtn 00002 5 @ 11.166"},
         "UPDATE sales_rtn_cost SET total_cost = 55.84 WHERE item_code = '00101' AND sel_rtn_no = '00002'",
         "sales return 00002 item 00101: cost in sales_rtn_cost 55.84 stored, 55.83 implied"},
        // the same sale by weight back in parts, rice first: each part
        // follows the record its first return kept (soap 5 @ 11.166), so
        // the parts give back 78.17, 22.33 and 33.50 as the whole did
        {"a record rebuilt by weight, back in parts",
         [&] {
             weighed_older_sale();
             back("00002", {10, 0, 0}, {{"00102", "1"}, {"00101", "2"}}, "00002");
             back("00003", {10, 30, 0}, {{"00101", "3"}}, "00002");
         },
         {"10", "78.17", "22.33", "33.5"},
         {"00001 0 @ 10", "00002 4 @ 12", "00003 4 @ 80", "Rtn 00001 1 @ 10", "00004 1 @ 14", "00005 1 @ 100",
          "Rtn 00002 1 @ 78.17", "Rtn 00002 2 @ 11.166", "Rtn 00003 3 @ 11.166"},
         "UPDATE sales_rtn_cost SET total_cost = 33.51 WHERE sel_rtn_no = '00003'",
         "sales return 00003 item 00101: cost in sales_rtn_cost 33.51 stored, 33.5 implied"},
        // a soap sold and brought back home before an older sale of 5 is
        // one more step of its history: the older sale drew P1's 4 (the 2
        // back among them) and 1 of P2's, 52.00, and after a newer sale
        // emptied P2 its units go home there, so P1's 4 can go back to
        // their supplier
        {"a customer's return before an older sale is one step of its history",
         [&] {
             buy("00001", {8, 0, 0}, "00101", "4", "10");
             buy("00002", {8, 10, 0}, "00101", "6", "12");
             sale("00001", {8, 30, 0}, {{"00101", "2", "25"}});
             back("00001", {8, 40, 0}, {{"00101", "2"}});
             sale("00002", {9, 0, 0}, {{"00101", "5", "25"}});
             exec("DELETE FROM sale_draw WHERE sales_invoice = '00002'");
             sale("00003", {9, 30, 0}, {{"00101", "5", "25"}});
             back("00002", {10, 0, 0}, {{"00101", "5"}}, "00002");
             purchase_return("00001", "00001", {11, 0, 0}, {{"00101", "00001", cur("4"), cur("10"), "", ""}});
         },
         {"20", "52"},
         {"00001 0 @ 10", "00002 1 @ 12"},
         "UPDATE sale_draw SET batch = 2 WHERE sales_invoice = '00002' AND batch = 1",
         "invoice 00002 line 1: draw rows (sale_draw) 4 @ 10 from batch 2, 1 @ 12 from batch 2, its history says "
         "4 @ 10 from batch 1, 1 @ 12 from batch 2"},
        // a sale stored before the draw record back in parts: its record
        // rebuilt from its deliveries (1 @ 10, then 1 @ 12) at the first
        // part, so each unit goes home and back to its own supplier
        {"an older sale back in parts goes home and back to its suppliers",
         [&] {
             buy("00001", {8, 0, 0}, "00101", "1", "10");
             buy("00002", {8, 10, 0}, "00101", "3", "12");
             sale("00001", {9, 0, 0}, {{"00101", "2", "25"}});
             exec("DELETE FROM sale_draw");
             back("00001", {10, 0, 0}, {{"00101", "1"}});
             back("00002", {10, 30, 0}, {{"00101", "1"}});
             purchase_return("00001", "00001", {11, 0, 0},
                             {{"00101", "00001", cur("1"), cur("10"), "", ""},
                              {"00101", "00002", cur("1"), cur("12"), "", ""}});
         },
         {"12", "10"},
         {"00001 0 @ 10", "00002 2 @ 12"},
         "UPDATE stock_replas SET pur_qty = 3 WHERE srno = 2",
         "item 00101: cost batch of purchase 00002 (stock_replas srno 2) holds 3, 2 implied by documents"},
        // rice's draw record changed by hand from 80.00 to 200.00: the
        // records add up to 252.00 for a sale that cost 132.00, so neither
        // is believed, and the lines share the 132.00 by their averages
        // (5 x 11.20 and 1 x 80.00), rice first on one return
        {"a draw record worth more than the cost row",
         [&] {
             soap_and_rice();
             exec("UPDATE sale_draw SET unit_cost = 200 WHERE item_code = '00102'");
             back("00001", {10, 0, 0}, {{"00102", "1"}, {"00101", "5"}});
         },
         {"77.65", "54.35"},
         {"00001 0 @ 10", "00002 5 @ 12", "00003 4 @ 80", "Rtn 00001 1 @ 77.65", "Rtn 00001 5 @ 10.87"},
         "UPDATE stock_replas SET pur_cost = 10.88 WHERE pur_cost = 10.87",
         "the books: bought 512 - sent back 0 - cost of sales 132 + given back 132 = 512, the batches are worth "
         "512.05"},
        // lines that stored no cost, weighed by their items' batches (soap's
        // empty, so its cost price, 5 x 10.00) against rice's 1 x 80.00:
        // rice gives back 80.00; a delivery of soap at 20.00 then weighs
        // soap's line at 100.00, but the earlier return counts: the soap
        // shares what the 130.00 has left, 50.00, and goes home
        {"an earlier return counts when the weights have moved",
         [&] {
             buy("00001", {8, 0, 0}, "00101", "5", "10");
             buy("00002", {8, 10, 0}, "00102", "2", "80");
             sale("00001", {9, 0, 0}, {{"00101", "5", "25"}, {"00102", "1", "25"}});
             exec("DELETE FROM sale_draw");
             exec("UPDATE sale_invoice SET avg_cost = NULL, last_cost = NULL");
             back("00001", {10, 0, 0}, {{"00102", "1"}});
             buy("00003", {10, 30, 0}, "00101", "5", "20");
             back("00002", {11, 0, 0}, {{"00101", "5"}});
         },
         {"80", "50"},
         {"00001 5 @ 10", "00002 2 @ 80", "00003 5 @ 20"},
         "UPDATE sales_rtn_cost SET total_cost = 72.22 WHERE sel_rtn_no = '00002'",
         "sales return 00002 item 00101: cost in sales_rtn_cost 72.22 stored, 50 implied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // each case in a shop of its own making
        for (const char* table : {"stock_replas", "purchase", "puchase_return", "sale_invoice", "cost_total",
                                  "sale_draw", "seles_return", "sales_rtn_cost", "doc_number"})
            exec(std::string("DELETE FROM ") + table);
        exec("DELETE FROM sqlite_sequence WHERE name = 'stock_replas'");  // the batches' srno from 1, as named
        exec("UPDATE stock1 SET Qty = 0");
        c.trade();
        EXPECT_EQ(column("SELECT total_cost FROM sales_rtn_cost ORDER BY srno"), c.given_back);
        EXPECT_EQ(column("SELECT puchase_code || ' ' || pur_qty || ' @ ' || pur_cost FROM stock_replas ORDER BY srno"),
                  c.batches);
        EXPECT_EQ(problems(), "");
        exec(c.spoil);  // the shop is made again for the next case
        EXPECT_TRUE(names(shop_checks::check_database(db_file_), c.named));
    }
}

// An older sale whose history runs across a month end or a year end (a
// later month's day smaller than an earlier month's, a later time on an
// earlier day: P1 2 @ 10, P2 5 @ 12, the sale of 5 costing 56.00), its draw
// rows removed as an older version left it, then a delivery P3 and a newer
// sale of 3 that empties P2; the older sale back whole or as 2 then 3, and
// P1's 2 units sent back to their supplier. After every step the replay
// (the documents, the stock and batches, the books, each purchase's room,
// the record its history adds up to) and tavrin-setup --check find
// nothing; whole or in parts, the batches end alike: P1's units home and
// gone back, the other 3 in P2.
TEST_F(ShopChecks, AnOlderSaleAcrossAMonthOrAYearEndGoesHomeWholeOrInParts) {
    database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem) VALUES ('00001', 'Walk-in')");
    database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Acme')");
    item("00101", "Soap");
    const auto listed = [&] {
        std::string out;
        for (const auto& r : db::stored_unusable(db_file_))
            out += r.table + " " + r.key + " " + r.column + " " + r.value + " " + r.why + "\n";
        return out;
    };
    const struct {
        const char* name;
        rt::Date p1, p2, sale;
    } ends[] = {{"a month end", {2026, 11, 20}, {2026, 12, 5}, {2026, 12, 12}},
                {"a year end", {2025, 12, 20}, {2025, 12, 28}, {2026, 1, 5}}};
    for (const auto& across : ends) {
        std::vector<std::string> end_whole;
        for (const bool parts : {false, true}) {
            SCOPED_TRACE(std::string(across.name) + (parts ? ", as 2 then 3" : ", whole"));
            for (const char* table : {"stock_replas", "purchase", "puchase_return", "sale_invoice", "cost_total",
                                      "sale_draw", "seles_return", "sales_rtn_cost", "doc_number"})
                exec(std::string("DELETE FROM ") + table);
            exec("DELETE FROM sqlite_sequence WHERE name = 'stock_replas'");
            exec("UPDATE stock1 SET Qty = 0");
            int n = 0;
            const auto step = [&](const std::function<void()>& trade) {
                SCOPED_TRACE("step " + std::to_string(++n));
                trade();
                EXPECT_EQ(problems(), "");
                EXPECT_EQ(listed(), "");
            };
            const auto buy = [&](const char* number, const rt::Time& at, const char* qty, const char* cost) {
                step([&] { purchase(number, "00001", at, {{"00101", "", cur(qty), cur(cost), cur("25"), ""}}); });
            };
            const auto back = [&](const char* number, const rt::Time& at, const char* qty) {
                step([&] { sales_return(number, at, {{"00101", "00001", cur(qty), cur("25"), "", ""}}); });
            };
            day_ = across.p1;
            buy("00001", {18, 0, 0}, "2", "10");
            day_ = across.p2;
            buy("00002", {8, 0, 0}, "5", "12");
            day_ = across.sale;
            step([&] { sale("00001", {9, 0, 0}, {{"00101", "5", "25"}}); });
            step([&] { exec("DELETE FROM sale_draw"); });
            buy("00003", {9, 30, 0}, "5", "12");
            step([&] { sale("00002", {10, 0, 0}, {{"00101", "3", "25"}}); });
            if (parts) {
                back("00001", {11, 0, 0}, "2");
                back("00002", {11, 30, 0}, "3");
                EXPECT_EQ(column("SELECT total_cost FROM sales_rtn_cost ORDER BY srno"),
                          (std::vector<std::string>{"24", "32"}));
            } else {
                back("00001", {11, 0, 0}, "5");
                EXPECT_EQ(column("SELECT total_cost FROM sales_rtn_cost ORDER BY srno"), (std::vector<std::string>{"56"}));
            }
            step([&] {
                purchase_return("00001", "00001", {12, 0, 0}, {{"00101", "00001", cur("2"), cur("10"), "", ""}});
            });
            const auto end = column(
                "SELECT puchase_code || ' ' || pur_qty || ' @ ' || pur_cost FROM stock_replas ORDER BY srno");
            EXPECT_EQ(end, (std::vector<std::string>{"00001 0 @ 10", "00002 3 @ 12", "00003 4 @ 12"}));
            if (parts) EXPECT_EQ(end, end_whole);
            else end_whole = end;
        }
    }
    day_ = {2026, 12, 10};
}

// tavrin-setup --check finds nothing in a shop the postings wrote, however
// its sales returns fall among the batches: into the batch holding stock,
// over it into emptied ones, into batches a purchase return made smaller,
// when no batch holds stock, twice against one invoice, in parts of a unit,
// into two batches of one purchase (the item on two of its lines).
TEST_F(ShopChecks, SetupsCheckFindsNothingAfterSalesAndBothKindsOfReturns) {
    database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem) VALUES ('00001', 'Walk-in')");
    database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Acme')");
    for (const char* code : {"00101", "00102", "00103", "00104", "00105", "00106"}) item(code, "Item");
    item("5", "Carrier bag");
    purchase("00001", "00001", {8, 0, 0},
             {{"00101", "", cur("10"), cur("5"), cur("8"), ""}, {"00102", "", cur("4"), cur("5"), cur("8"), ""},
              {"00103", "", cur("6"), cur("5"), cur("8"), ""}, {"00104", "", cur("3"), cur("5"), cur("8"), ""},
              {"00105", "", cur("2.5"), cur("5"), cur("8"), ""}, {"5", "", cur("20"), cur("0.1"), cur("0.2"), ""},
              {"00106", "", cur("3"), cur("5"), cur("8"), ""}, {"00106", "", cur("4"), cur("6"), cur("8"), ""}});
    purchase("00002", "00001", {8, 30, 0},
             {{"00101", "", cur("5"), cur("6"), cur("8"), ""}, {"00102", "", cur("3"), cur("6"), cur("8"), ""},
              {"00103", "", cur("6"), cur("6"), cur("8"), ""}});
    purchase_return("00001", "00001", {8, 45, 0},
                    {{"00102", "00001", cur("1"), cur("5"), "", ""}, {"00103", "00002", cur("2"), cur("6"), "", ""}});
    sale("00001", {9, 0, 0},
         {{"00101", "12", "8"}, {"00102", "6", "8"}, {"00103", "9", "8"}, {"00104", "3", "8"}, {"00105", "2.5", "8"},
          {"5", "3", "0.2"}, {"00106", "7", "8"}});
    purchase("00003", "00001", {9, 30, 0}, {{"00104", "", cur("2"), cur("7"), cur("8"), ""}});
    sale("00002", {10, 0, 0}, {{"00101", "2", "8"}, {"00104", "1", "8"}});
    sales_return("00001", {11, 0, 0},
                 {{"00101", "00001", cur("7"), cur("8"), "", ""}, {"00102", "00001", cur("5"), cur("8"), "", ""},
                  {"00103", "00001", cur("4"), cur("8"), "", ""}, {"00104", "00001", cur("3"), cur("8"), "", ""},
                  {"00105", "00001", cur("1.5"), cur("8"), "", ""}, {"5", "00001", cur("1"), cur("0.2"), "", ""},
                  {"00106", "00001", cur("7"), cur("8"), "", ""}});
    purchase_return("00002", "00001", {11, 30, 0}, {{"00101", "00001", cur("3"), cur("5"), "", ""}});
    sales_return("00002", {12, 0, 0},
                 {{"00101", "00001", cur("5"), cur("8"), "", ""}, {"00101", "00002", cur("2"), cur("8"), "", ""},
                  {"00104", "00002", cur("1"), cur("8"), "", ""}, {"00105", "00001", cur("1"), cur("8"), "", ""}});
    sale("00003", {13, 0, 0}, {{"00101", "4", "8"}, {"00103", "5", "8"}});
    sales_return("00003", {14, 0, 0}, {{"00103", "00003", cur("5"), cur("8"), "", ""}});
    std::string listed;
    for (const auto& r : db::stored_unusable(db_file_))
        listed += r.table + " " + r.key + " " + r.column + " " + r.value + " " + r.why + "\n";
    EXPECT_EQ(listed, "");
    EXPECT_EQ(problems(), "");
}

// The counter sells a non-inventory item from the non-inventory list: a shop
// whose bag lost its item-master row (older data, a repair) still sells it,
// and tavrin-setup --check names the one row that lacks its partner, not the
// sales; a sale line whose item is in neither list is named as before.
TEST_F(ShopChecks, ABagSoldFromTheNonInventoryListAloneIsNamedOnceByTheCheck) {
    small_shop();  // the bag, 5, sold on invoice 00001
    exec("DELETE FROM new_item1 WHERE Item_code = '5'");
    sale("00003", {14, 0, 0}, {{"5", "2", "20"}});
    const auto listed = [](const std::string& file) {
        std::string out;
        for (const auto& r : db::stored_unusable(file))
            out += r.table + " " + r.key + " " + r.column + " " + r.value + " " + r.why + "\n";
        return out;
    };
    EXPECT_EQ(listed(db_file_), "non_item item_code 5 item_code 5 no item-master row: it cannot be received\n");
    EXPECT_EQ(problems(), "");
    EXPECT_EQ(listed(spoiled_copy("DELETE FROM non_item WHERE item_code = '5'")),
              "sale_invoice sales_invoice 00001 item 5 no such item\n"
              "sale_invoice sales_invoice 00003 item 5 no such item\n");
}

// The period figures and the gross profit as the real windows show them for
// the small shop agree with the sums from the rows; one figure off is named.
// What a window shows, kept by "window.control" as the shop day keeps it.
void keep(shop_checks::Shown& shown, ui::Form& f, std::initializer_list<const char*> controls) {
    for (const char* c : controls)
        shown[f.Name() + "." + c] = dynamic_cast<ui::Label&>(*f.control(c)).Caption();
}

TEST_F(ShopChecks, TheReportWindowsFiguresAgreeWithTheRowsAndAFigureOffIsNamed) {
    small_shop();
    frmmen().Show();
    testing_support::start_session("Admin");
    settle();
    ui::clear_shown_boxes();
    shop_checks::Shown shown;

    auto& d = frmday_end();
    d.Show();
    keep(shown, d, {"labs", "labsr", "labp", "labpr", "labns", "labnsr", "labnp", "labnpr", "labnsq", "labnsrq",
                    "labnpq", "labnprq", "labta", "labdg", "labas", "labap"});
    shop_checks::PeriodShown day = shop_checks::day_end_shown(shown, "2026/12/10");
    EXPECT_EQ(day.sales, "1,585.00  ");  // 1420 + 165
    EXPECT_EQ(day.q_purchase_returns, "2  ");
    EXPECT_EQ(shop_checks::join(shop_checks::check_day_end(db_file_, day)), "");
    day.sales = "1,586.00";
    day.n_sales = "3";
    const auto p = shop_checks::check_day_end(db_file_, day);
    EXPECT_TRUE(names(p, "day 2026/12/10: sales shown 1,586.00, 1585 from the rows (net amount once per invoice)"));
    EXPECT_TRUE(names(p, "day 2026/12/10: invoices shown 3, 2 from the rows"));
    EXPECT_EQ(p.size(), 2u);

    auto& h = frmhouly();
    h.Show();
    for (const char* slot : {"8a", "10a", "12p"})
        for (const char* row : {"labs", "labsr", "labp", "labpr", "labns", "labnsr", "labnp", "labnpr", "labnsq",
                                "labnsrq", "labnpq", "labnprq", "labta", "labdg", "labas", "labap"})
            shown[std::string("frmhouly.") + row + slot] = h.cell(std::string(row) + slot).Caption();
    EXPECT_EQ(shown["frmhouly.labp8a"], "1600.00");
    EXPECT_EQ(shown["frmhouly.labs10a"], "1585.00");
    for (const char* slot : {"8a", "10a", "12p"}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(shop_checks::join(shop_checks::check_hourly(db_file_, shop_checks::hourly_shown(shown, "2026/12/10", slot))),
                  "");
    }
    shown["frmhouly.labsr12p"] = "150.00";
    EXPECT_TRUE(names(shop_checks::check_hourly(db_file_, shop_checks::hourly_shown(shown, "2026/12/10", "12p")),
                      "day 2026/12/10 from 12:00:00 to 14:00:00: sales returns shown 150.00, 158.88 from the rows"));
    EXPECT_EQ(shop_checks::check_hourly(db_file_, shop_checks::hourly_shown(shown, "2026/12/10", "10a")).size(), 0u)
        << "the other slots keep their own figures";

    auto& m = frmmonth();
    m.Show();
    keep(shown, m, {"labs", "labsr", "labp", "labpr", "labns", "labnsr", "labnp", "labnpr", "labqs", "labqsr", "labqp",
                    "labqpr", "labta", "labdg", "labas", "labap"});
    shop_checks::PeriodShown month = shop_checks::month_end_shown(shown, "2026/12/01", "2026/12/31");
    EXPECT_EQ(month.purchases, "1,600.00 ");
    EXPECT_EQ(shop_checks::join(shop_checks::check_month_end(db_file_, month)), "");
    month.q_purchases = "12";
    EXPECT_TRUE(names(shop_checks::check_month_end(db_file_, month),
                      "period 2026/12/01 to 2026/12/31: quantity purchased shown 12, 23 from the rows"));

    auto& g = testing_support::shown(frmGross_Frofit_Report());
    keep(shown, g, {"labTotalAmount", "labTaxAmount", "labGrossAmount", "labDiscount", "labNetAmount",
                    "labSalesReturnAmt", "labTotalCost", "labGrossFrofit"});
    shop_checks::GrossProfitShown gp = shop_checks::gross_profit_shown(shown);
    // (1420 - 0 - 158.88) - (920 - 120) + (165 - 15 - 0) - (100 - 0) = 511.12: the two rice
    // bags come back at what was paid for them, 953.29 for twelve after the discount's share,
    // and take back the 2 x 60 they cost, the last drawn of the 620 the line cost
    EXPECT_EQ(gp.gross_profit, "511.12");
    EXPECT_EQ(shop_checks::join(shop_checks::check_gross_profit(db_file_, gp)), "");
    gp.cost = "1,120.00";
    gp.gross_profit = "410.00";
    const auto q = shop_checks::check_gross_profit(db_file_, gp);
    EXPECT_TRUE(names(q, "gross profit of 2 invoices: cost shown 1,120.00, 1020 from the rows"));
    EXPECT_TRUE(names(q, "gross profit of 2 invoices: gross profit shown 410.00, 511.12 from the rows"));
    gp.invoices = {"00002"};
    gp.cost = "100.00";
    gp.gross_profit = "50.00";
    gp.total = gp.tax = gp.gross = gp.discount = gp.net = gp.returns = "";
    EXPECT_EQ(shop_checks::join(shop_checks::check_gross_profit(db_file_, gp)), "");
}

TEST_F(ShopChecks, ABackupMustHoldTheSameRowsAsTheLiveDatabase) {
    small_shop();
    exec("INSERT INTO in_out (username, in_out) VALUES ('Admin', 'in')");
    const std::string copy = dir_.file("copy.dat");
    exec("VACUUM INTO " + db::sqlite::quote(copy));
    EXPECT_EQ(shop_checks::join(shop_checks::check_backup(db_file_, copy)), "");
    // the backup's own log row and the log-out at exit come after the copy
    exec("INSERT INTO backup_d (backup_w) VALUES (' Backup ')");
    exec("INSERT INTO in_out (username, in_out) VALUES ('Admin', 'out')");
    EXPECT_EQ(shop_checks::join(shop_checks::check_backup(db_file_, copy)), "");
    exec("UPDATE stock1 SET Qty = 4 WHERE Item_code = '00101'");
    exec("UPDATE in_out SET in_out = 'gone' WHERE srno = 1");
    exec("INSERT INTO new_custem1 (custem_code, newcustem) VALUES ('00002', 'Late customer')");
    const auto p = shop_checks::check_backup(db_file_, copy);
    EXPECT_TRUE(names(p, "backup table new_custem1: 1 rows in the backup, 2 in the live database"));
    EXPECT_TRUE(names(p, "backup table stock1: content hash"));
    EXPECT_TRUE(names(p, "row 1 column Qty: 5 in the backup, 4 live"));
    EXPECT_TRUE(names(p, "backup table in_out: the backup's 1 rows are not the first rows of the live table"));
    EXPECT_EQ(p.size(), 3u) << shop_checks::join(p);
    std::filesystem::resize_file(copy, 100);
    EXPECT_TRUE(names(shop_checks::check_backup(db_file_, copy), "does not open as a database"));
    EXPECT_TRUE(names(shop_checks::check_backup(db_file_, dir_.file("none.dat")), "does not open as a database"));
}

TEST_F(ShopChecks, APrintedReceiptMustHoldItsLinesAndTotals) {
    small_shop();
    devices::set_installed_printers(std::vector<devices::Printer>{{"POS-80", "Generic", "usb://pos"}});
    report::ReportEngine engine;
    shop::Shop shop = *shop::current_shop();
    shop.pos_printer = "POS-80";  // a receipt goes to the chosen POS printer or nowhere
    print_receipt(engine, shop, "16", "00001", report::ReceiptFamily::Counter);
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    report::PrintJob job = report::printed_jobs()[0];
    EXPECT_EQ(shop_checks::join(shop_checks::check_receipt(db_file_, job, "00001")), "") << job.text;
    // the receipt of another invoice, a line missing, a total wrong
    EXPECT_TRUE(names(shop_checks::check_receipt(db_file_, job, "00002"), "receipt of invoice 00002: the print job "
                                                                          "selects"));
    report::PrintJob spoiled = job;
    const auto at = spoiled.text.find("12 x 80.00");
    ASSERT_NE(at, std::string::npos) << job.text;
    spoiled.text.replace(at, 10, "11 x 80.00");
    EXPECT_TRUE(names(shop_checks::check_receipt(db_file_, spoiled, "00001"),
                      "receipt of invoice 00001: the line of item 00101 (12 x 80.00 = 960.00) is not printed"));
    spoiled = job;
    const auto net = spoiled.text.find("1,420.00");
    ASSERT_NE(net, std::string::npos);
    spoiled.text.replace(net, 8, "1,430.00");
    EXPECT_TRUE(names(shop_checks::check_receipt(db_file_, spoiled, "00001"),
                      "receipt of invoice 00001: net amount 1,420.00 is not printed"));
    spoiled = job;
    spoiled.text += "Cash      1,500.00\n";
    EXPECT_TRUE(names(shop_checks::check_receipt(db_file_, spoiled, "00001"),
                      "receipt of invoice 00001: 'Cash      1,500.00' printed, the invoice has no cash record"));

    // paid through the cash-tender window: cash and balance printed from its cash record
    exec("INSERT INTO seles_money (seles_invoice, cash, balance, total_item, total_qty) VALUES ('00002', 200, 35, 1, 1)");
    print_receipt(engine, shop, "16", "00002", report::ReceiptFamily::CashTender);
    ASSERT_EQ(report::printed_jobs().size(), 2u);
    job = report::printed_jobs()[1];
    ASSERT_NE(job.text.find("Balance"), std::string::npos) << job.text;
    EXPECT_EQ(shop_checks::join(shop_checks::check_receipt(db_file_, job, "00002")), "") << job.text;
    exec("UPDATE seles_money SET balance = 45");
    const auto p = shop_checks::check_receipt(db_file_, job, "00002");
    EXPECT_TRUE(names(p, "invoice 00002: balance 45 in seles_money, 35 implied (cash 200 - net 165)"));
    EXPECT_TRUE(names(p, "receipt of invoice 00002: balance printed as 'Balance"));
}

}  // namespace
