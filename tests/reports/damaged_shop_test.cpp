// A shop that years of hand edits, imports and deletions have left damaged:
// a lettered cost, a net of 1e308, a lock flag reading 'No', a customer row
// gone, an item without its stock row, a lettered stock. Each kind of damage
// alone and all of them at once, then every window that reads them is
// opened: it opens, no message starts with "Error:", the damaged row is
// shown, totals say "(incomplete)" exactly where something was left out,
// and the printed totals are those shown.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "form/domain/stock_snapshot.h"
#include "form/reports/frmCustomers_Report.h"
#include "form/reports/frmGross_Frofit_Report.h"
#include "form/reports/frmmonth.h"
#include "form/reports/frmpuchase_report.h"
#include "form/reports/frmseles_invoice_report.h"
#include "form/stock/frmitem_inventry.h"
#include "platform/rt/text.h"
#include "form/stock/frmitem_histery.h"
#include "form/reports/frmitem_trance_report.h"
#include "form/purchasing/frmsuppl_histry.h"
#include "form/purchasing/frmpuchasse_histry.h"
#include "form/sales/frmseles.h"
#include "platform/report/engine.h"
#include "doclist_support.h"
#include "reports_support.h"

using namespace testing_support;
using reports_test::ReportsTest;

namespace {

using Names = std::set<std::string>;

// Every window that reads the shop's documents, items or parties.
const char* const kWindows[] = {
    "frmGross_Frofit_Report", "frmCustomers_Report",  "frmsupply_report",  "frmmonth",
    "frmday_end",             "frmhouly",             "frmseles_invoice_report", "frmsales_return_report",
    "frmpuchase_report",      "frmpur_rtn_report",    "frmitem_inventry",  "frmreoder_item",
    "frmnonitem_report",      "frmpuchasse_histry",   "frmpurchase_return_histry",
    "frmseles_invoice_histry", "frmseles_rtn_histry",
};

// The windows whose print carries the totals of the list.
const Names kPrintsTotals = {"frmGross_Frofit_Report",  "frmmonth",          "frmday_end",
                             "frmnonitem_report",       "frmseles_invoice_report", "frmsales_return_report",
                             "frmpuchase_report",       "frmpur_rtn_report"};

struct Damage {
    std::string name;
    std::string sql;  // as a hand edit or an old shop left the rows
    Names incomplete;  // the windows whose totals left something out
    // a window and a text it shows of the damaged row
    std::vector<std::pair<std::string, std::string>> shows;
};

std::vector<Damage> damages() {
    std::vector<Damage> out = {
        {"sound", "", {}, {{"frmseles_invoice_report", "Ben"}}},
        {"lettered_cost", "UPDATE cost_total SET totoa_pur = 'abc' WHERE sales_no = '00001'",
         {"frmGross_Frofit_Report"}, {{"frmGross_Frofit_Report", "00001"}}},
        {"huge_net", "UPDATE sale_invoice SET net_sale_amount = 1e308 WHERE sales_invoice = '00001'",
         {"frmGross_Frofit_Report", "frmCustomers_Report", "frmmonth", "frmday_end", "frmhouly",
          "frmseles_invoice_report", "frmsales_return_report"},
         {{"frmGross_Frofit_Report", "00001"}, {"frmCustomers_Report", "Ann"}, {"frmseles_invoice_report", "00001"}}},
        {"lettered_lock", "UPDATE new_item1 SET lock = 'No' WHERE Item_code = '00101'", {"frmitem_inventry"},
         {{"frmitem_inventry", "No"}}},
        {"customer_gone", "DELETE FROM new_custem1 WHERE custem_code = '00002'", {},
         {{"frmseles_invoice_report", "00002"}, {"frmGross_Frofit_Report", "00002"}}},
        {"stock_row_gone", "DELETE FROM stock1 WHERE Item_code = '00102'", {"frmitem_inventry", "frmreoder_item"},
         {{"frmitem_inventry", "00102"}, {"frmreoder_item", "00102"}}},
        // the log-in's snapshot stores the day's stock value empty, unknown
        // (the month end's day), and the live value leaves the item out
        // (the day end's)
        {"lettered_stock", "UPDATE stock1 SET Qty = 'abc' WHERE Item_code = '00101'",
         {"frmitem_inventry", "frmreoder_item", "frmday_end", "frmmonth"},
         {{"frmitem_inventry", "abc"}, {"frmreoder_item", "abc"}}},
        // a decimal comma is no figure (stored before any trigger read it):
        // counted by no reader, where the reorder list once counted 1250
        {"comma_reorder_qty",
         "DROP TRIGGER new_item1_numbers_update; UPDATE new_item1 SET Ro_Qty = '12,50' WHERE Item_code = '00101'",
         {"frmreoder_item"}, {{"frmreoder_item", "12,50"}}},
        {"lettered_purchase", "UPDATE purchase SET Total_amount = 'abc', pur_qty = 'x' WHERE purchse_code = '00001'",
         {"frmpuchase_report", "frmsupply_report", "frmday_end", "frmmonth", "frmhouly", "frmpur_rtn_report",
          "frmreoder_item"},
         {{"frmpuchase_report", "00001"}, {"frmpuchasse_histry", "00001"}}},
    };
    // amounts an older tool left empty (NULL): unknown, never 0, in every
    // report and in the lists' return columns
    out.push_back({"empty_amounts",
                   "UPDATE seles_return SET net_amount = NULL, Total_amount = NULL;"
                   "UPDATE puchase_return SET total_amount = NULL, net_amount = NULL;"
                   "UPDATE sale_invoice SET net_sale_amount = NULL WHERE sales_invoice = '00002';"
                   "UPDATE purchase SET Total_amount = NULL",
                   {"frmGross_Frofit_Report", "frmCustomers_Report", "frmsupply_report", "frmmonth", "frmday_end",
                    "frmhouly", "frmseles_invoice_report", "frmsales_return_report", "frmpuchase_report",
                    "frmpur_rtn_report"},
                   {{"frmseles_invoice_report", "00002"}, {"frmGross_Frofit_Report", "00002"}}});
    // a purchase's cost and an item's reorder quantity left empty (NULL):
    // the inventory's stock value and the reorder list's amounts are
    // unknown, never 0, and the reorder list's rate too
    out.push_back({"empty_costs",
                   "UPDATE purchase SET pur_cost = NULL;"
                   "UPDATE new_item1 SET Ro_Qty = NULL WHERE Item_code = '00102'",
                   {"frmitem_inventry", "frmreoder_item"},
                   {{"frmreoder_item", "00102"}, {"frmitem_inventry", "00101"}}});
    // an invoice's tax and discount left empty: what was charged is unknown
    out.push_back({"empty_tax_and_discount",
                   "UPDATE sale_invoice SET tex_amount = NULL, less_discount = NULL WHERE sales_invoice = '00002'",
                   {"frmGross_Frofit_Report", "frmmonth", "frmday_end", "frmhouly", "frmseles_invoice_report"},
                   {{"frmseles_invoice_report", "00002"}}});
    Damage all{"combined", "", {}, {}};
    for (const Damage& d : out) {
        if (d.sql.empty()) continue;
        all.sql += d.sql + ";";
        all.incomplete.insert(d.incomplete.begin(), d.incomplete.end());
        all.shows.insert(all.shows.end(), d.shows.begin(), d.shows.end());
    }
    out.push_back(all);
    // a supplier gone empties no list (the reorder list once said "no data"):
    // alone, as it takes the suppliers' report's rows with it
    out.push_back({"supplier_gone", "DELETE FROM supplier1", {},
                   {{"frmreoder_item", "00101"}, {"frmpuchasse_histry", "00001"}}});
    return out;
}

class DamagedShop : public ReportsTest, public ::testing::WithParamInterface<Damage> {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        open_corner_shop();
        shop();
    }

    // Two customers, a supplier, two stock items below their reorder level;
    // invoice 00002 (Ben's) written between the lines of invoice 00001
    // (Ann's); a purchase, a sales return and a purchase return; all today.
    void shop() {
        const std::string d = "2026/12/10";
        database::conn().exec(
            "INSERT INTO new_custem1 (custem_code, newcustem, address, cite, telephone, chack) VALUES "
            "('00001', 'Ann', 'A Road', 'Town', '1', '0'), ('00002', 'Ben', 'B Road', 'Town', '2', '0')");
        database::conn().exec(
            "INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack) VALUES "
            "('00001', 'Fresh Foods', 'C Road', 'Town', '3', '0')");
        for (const char* code : {"00101", "00102"}) {
            database::conn().exec(
                "INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, Sell_rate, lock) "
                "VALUES (?, ?, 10, 4, 6, 9, '0')",
                code, std::string(code) == "00101" ? "Soap" : "Rice");
            database::conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
                        "VALUES (?, 'Item', 5, '0', 9, 6)",
                        code);
        }
        sale("00001", d, "09:00:00", "1", "100", "0", "0", "00101", "9", "00001");
        sale("00002", d, "09:10:00", "2", "40", "0", "0", "00101", "9", "00002");
        sale("00001", d, "09:00:00", "3", "100", "0", "0", "00102", "9", "00001");
        database::conn().exec("INSERT INTO cost_total (sales_no, totoa_pur, pur_qty, pur_cost) VALUES "
                    "('00001', 60, 0, 0), ('00002', 20, 0, 0)");
        database::conn().exec(
            "INSERT INTO purchase (purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost, "
            "sell_cost, Total_amount, total_qty, sih, avg, [date], [time], [user]) VALUES "
            "('00001', '00001', '00101', '', 10, 6, 9, 60, 10, 0, 0, ?, '08:00:00', 'Admin')",
            d);
        sales_return("00001", d, "11:00:00", "1", "10", "00001", "00001");
        purchase_return("00001", d, "12:00:00", "1", "1", "5");
    }

    static bool errors(const std::vector<std::string>& boxes) {
        return std::any_of(boxes.begin(), boxes.end(), [](const std::string& b) { return b.rfind("Error", 0) == 0; });
    }
};

}  // namespace

TEST_P(DamagedShop, EveryWindowOpensShowsTheRowAndSaysWhatItLeftOut) {
    const Damage& damage = GetParam();
    if (!damage.sql.empty()) write_unchecked(damage.sql);
    // the login's stock check
    stock_snapshot::stock_snapshot();
    EXPECT_FALSE(errors(box_texts())) << testing::PrintToString(box_texts());
    for (const char* name : kWindows) {
        SCOPED_TRACE(name);
        ui::clear_shown_boxes();
        report::clear_printed_jobs();
        ui::Form& f = ui::form_by_name(name);
        f.Show();
        settle();
        const auto shown = shown_texts(f);
        if (std::getenv("DAMAGED_SHOP_DUMP"))
            for (const auto& t : shown)
                if (!t.empty()) std::printf("%s| %s\n", name, t.c_str());
        EXPECT_FALSE(errors(box_texts())) << testing::PrintToString(box_texts());
        EXPECT_EQ(any_holds(shown, "(incomplete)"), damage.incomplete.count(name) == 1);
        for (const auto& [window, text] : damage.shows)
            if (window == name) {
                EXPECT_TRUE(any_holds(shown, text)) << text;
            }
        if (auto* print = dynamic_cast<ui::CommandButton*>(f.control("cmdprint")); print && print->Enabled()) {
            click(*print);
            EXPECT_FALSE(errors(box_texts())) << testing::PrintToString(box_texts());
            // what the paper says of its totals is what the window says (a
            // print without totals says nothing of them)
            for (const auto& job : report::printed_jobs()) {
                const bool marked = job.text.find("(incomplete)") != std::string::npos;
                if (kPrintsTotals.count(name)) {
                    EXPECT_EQ(marked, any_holds(shown, "(incomplete)")) << job.text;
                } else if (marked) {
                    EXPECT_TRUE(any_holds(shown, "(incomplete)")) << job.text;
                }
            }
        }
        f.Unload();
        settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedShop, ::testing::ValuesIn(damages()),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
class DamagedFigures : public DamagedShop {
protected:
    std::string printed(ui::CommandButton& print) {
        report::clear_printed_jobs();
        click(print);
        close_previews();
        return report::printed_jobs().empty() ? std::string() : report::printed_jobs().back().text;
    }
};
}  // namespace

// A lettered cost is no 0 (it showed a 100 % profit on the invoice and
// called the totals complete): the invoice is listed with its cost and
// profit empty, and Total Cost and Gross Frofit, on screen and on paper,
// are those of the other invoice, marked incomplete; the other totals are
// whole.
TEST_F(DamagedFigures, ALetteredCostLeavesTheProfitUnknownAndTheTotalsIncomplete) {
    write_unchecked("UPDATE cost_total SET totoa_pur = 'abc' WHERE sales_no = '00001'");
    auto& f = shown(frmGross_Frofit_Report());
    EXPECT_FALSE(errors(box_texts())) << last_box_text();
    ASSERT_EQ(f.lvgross.Count(), 2);
    EXPECT_EQ(f.lvgross.Item(1).SubItem(9), "");
    EXPECT_EQ(f.lvgross.Item(1).SubItem(10), "");
    EXPECT_EQ(f.lvgross.Item(2).SubItem(9), "20");
    EXPECT_EQ(f.labTotalCost.Caption(), "20.00 (incomplete)");
    // the other invoice was paid 40 with no tax in it and cost 20
    EXPECT_EQ(f.labGrossFrofit.Caption(), "20.00 (incomplete)");
    EXPECT_EQ(f.labNetAmount.Caption(), "140.00");
    const std::string paper = printed(f.cmdprint);
    const auto cost_at = paper.find("20.00 (incomplete)");
    ASSERT_NE(cost_at, std::string::npos) << paper;
    EXPECT_NE(paper.find("20.00 (incomplete)", cost_at + 1), std::string::npos) << paper;  // cost and profit
}

// A net of 1e308 stops neither the customers report nor the gross profit
// ("Error: 6Overflow" and blank totals): the invoice's customer is listed
// with a turnover that says it left the invoice out. An invoice whose lines
// lie among another invoice's is counted once (Ann's 100, not 200).
TEST_F(DamagedFigures, AHugeNetLeavesTheCustomersTurnoverIncompleteAndAnInvoiceCountsOnce) {
    auto& c = shown(frmCustomers_Report());
    ASSERT_EQ(c.lvcustam.Count(), 2);
    EXPECT_EQ(c.lvcustam.Item(1).SubItem(5), "100.00");
    EXPECT_EQ(c.lvcustam.Item(2).SubItem(5), "40.00");
    c.Unload();
    write_unchecked("UPDATE sale_invoice SET net_sale_amount = 1e308 WHERE sales_invoice = '00001'");
    auto& f = shown(frmCustomers_Report());
    EXPECT_FALSE(errors(box_texts())) << last_box_text();
    ASSERT_EQ(f.lvcustam.Count(), 2);
    EXPECT_EQ(f.lvcustam.Item(1).SubItem(5), ".00 (incomplete)");
    EXPECT_EQ(f.lvcustam.Item(2).SubItem(5), "40.00");
    auto& g = shown(frmGross_Frofit_Report());
    EXPECT_FALSE(errors(box_texts())) << last_box_text();
    EXPECT_EQ(g.lvgross.Count(), 2);
    EXPECT_EQ(g.labNetAmount.Caption(), "40.00 (incomplete)");
    EXPECT_EQ(g.labTotalCost.Caption(), "80.00");
}

// A lock flag reading 'No' stops no inventory list ("Error: 13Type
// mismatch"): the item is listed with its flag as stored, counted neither
// active nor locked, and both counts say so.
TEST_F(DamagedFigures, ALetteredLockIsShownAndBothCountsSayTheyAreIncomplete) {
    write_unchecked("UPDATE new_item1 SET lock = 'No' WHERE Item_code = '00101'");
    auto& f = shown(frmitem_inventry());
    EXPECT_FALSE(errors(box_texts())) << last_box_text();
    ASSERT_EQ(f.lvitem_i.Count(), 2);
    EXPECT_EQ(f.lvitem_i.Item(1).SubItem(9), "No");
    EXPECT_EQ(f.labtotal_item.Caption(), "2");
    EXPECT_EQ(f.labactive_item.Caption(), "1 (incomplete)");
    EXPECT_EQ(f.lablocked_item.Caption(), "0 (incomplete)");
}

// The sale counter's lookup of an item whose stock cannot be read (lettered,
// written with a decimal comma, its stock row gone) says so in plain words
// (never "Error: 13Type mismatch" or "There Is A Fault"), and no line is
// entered.
TEST_F(DamagedFigures, TheSaleLookupSaysTheStockCannotBeRead) {
    struct Case {
        const char* damage;
        const char* code;
        const char* said;
    };
    const Case cases[] = {
        {"UPDATE stock1 SET Qty = 'abc' WHERE Item_code = '00101'", "00101",
         "The stock figure of item 00101 cannot be read"},
        {"DROP TRIGGER stock1_numbers_update; UPDATE stock1 SET Qty = '12,50' WHERE Item_code = '00101'", "00101",
         "The stock figure of item 00101 cannot be read"},
        {"DELETE FROM stock1 WHERE Item_code = '00102'", "00102",
         "Item 00102 has no stock row: its stock cannot be read"},
        // left empty (NULL): unknown, never a stock of 0
        {"UPDATE stock1 SET Qty = NULL WHERE Item_code = '00101'", "00101",
         "The stock figure of item 00101 cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        write_unchecked(c.damage);
        auto& f = shown(frmseles());
        ui::clear_shown_boxes();
        type(f.txtitemcode, c.code);
        enter(f);
        EXPECT_EQ(box_texts(), std::vector<std::string>{c.said});
        EXPECT_EQ(f.txtitemcode.Text(), "");
        EXPECT_EQ(f.lvseles.Count(), 0);
        f.Unload();
        settle();
    }
}

// The purchase and supplier histories and the item movements list a row
// whose figures cannot be read with those cells empty and go on (the
// supplier history and the movements once stopped with error 13; a lettered
// return counted as 0); a total over such a cell says "(incomplete)".
TEST_F(DamagedFigures, TheHistoriesShowAnUnreadableFigureEmptyAndGoOn) {
    write_unchecked("UPDATE purchase SET Total_amount = 'abc' WHERE purchse_code = '00001';"
                    "UPDATE puchase_return SET net_amount = 'abc' WHERE puchase_return_code = '00001';"
                    "UPDATE sale_invoice SET sale_rate = 'x' WHERE sales_invoice = '00002'");
    auto& p = shown(frmpuchasse_histry());
    EXPECT_FALSE(errors(box_texts())) << last_box_text();
    ASSERT_EQ(p.lvpuchase_histry.Count(), 1);
    EXPECT_EQ(rt::trim(p.lvpuchase_histry.Item(1).SubItem(4)), "");
    EXPECT_EQ(rt::trim(p.lvpuchase_histry.Item(1).SubItem(6)), "");
    p.Unload();

    auto& s = shown(frmsuppl_histry());
    type(s.txtsuppl_code, "00001");
    enter(s);
    EXPECT_FALSE(errors(box_texts())) << last_box_text();
    ASSERT_EQ(s.lvSupplier.Count(), 1);
    EXPECT_EQ(rt::trim(s.lvSupplier.Item(1).SubItem(3)), "");
    EXPECT_EQ(s.lvSupplier.Item(1).SubItem(4), "00001");
    EXPECT_EQ(rt::trim(s.lvSupplier.Item(1).SubItem(5)), "");
    s.Unload();

    auto& m = shown(frmitem_trance_report());
    type(m.txtcode, "00101");
    click(m.cmdSet);
    EXPECT_FALSE(errors(box_texts())) << last_box_text();
    EXPECT_EQ(m.lvtitm_trancection.Count(), 3);  // the purchase and the two sales
    EXPECT_EQ(m.labsr.Caption(), "9.00 (incomplete)");
    EXPECT_EQ(m.labpr.Caption(), "6.00");
    m.Unload();

    auto& h = shown(frmitem_histery());
    type(h.txtitem_code, "00101");
    enter(h);
    EXPECT_FALSE(errors(box_texts())) << last_box_text();
    EXPECT_EQ(h.lvitem.Count(), 3);
}

// The paper's totals are the window's, to the cent: a return of -0.005
// shows and prints as -0.01, but the total counts it as it is (133.445,
// shown 133.45), on screen and on paper alike, never a second sum of the
// printed rows (133.44). A figure of five decimals shows as the figure its
// total counts (110.12345 as 110.1234, half to even), never as stored.
TEST_F(DamagedFigures, ThePapersTotalsAreTheWindowsToTheCent) {
    write_unchecked("UPDATE puchase_return SET total_amount = -0.005, net_amount = -0.005;"
                    "INSERT INTO purchase (purchse_code, suplier_code, item_code, pur_qty, pur_cost, sell_cost, "
                    "Total_amount, total_qty, [date], [time]) VALUES "
                    "('00002', '00001', '00101', 1, 6, 9, 6, 1, '2026/12/10', '08:30:00');"
                    "INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, returnmoney, "
                    "suppli_code, total_amount, total_qty, net_amount, [date], [time]) VALUES "
                    "('00002', '00101', '00002', 1, 0, '00001', 133.45, 1, 133.45, '2026/12/10', '12:30:00');"
                    "UPDATE sale_invoice SET net_sale_amount = 110.12345 WHERE sales_invoice = '00002'");
    auto& p = shown(frmpuchase_report());
    p.lvpuchase_report.finish_fill();
    ASSERT_EQ(p.lvpuchase_report.Count(), 2);
    EXPECT_EQ(p.lvpuchase_report.Item(1).SubItem(8), "-.01");
    EXPECT_EQ(p.labpuchase_rtn_amount.Caption(), "133.45");
    const std::string purchases = printed(p.cmdprint);
    EXPECT_NE(purchases.find(" -0.01 "), std::string::npos) << purchases;
    EXPECT_NE(doclist_test::printed_line(purchases, "Purchases:").find(" 133.45 "), std::string::npos) << purchases;
    EXPECT_EQ(purchases.find("133.44"), std::string::npos) << purchases;
    p.Unload();
    settle();

    auto& s = shown(frmseles_invoice_report());
    s.lvseles_invoice_renge.finish_fill();
    ASSERT_EQ(s.lvseles_invoice_renge.Count(), 2);
    EXPECT_EQ(s.lvseles_invoice_renge.Item(2).SubItem(9), "110.1234");
    EXPECT_EQ(s.labnet_inv_amount.Caption(), "210.12");
    EXPECT_NE(doclist_test::printed_line(printed(s.cmdprint), "Invoices:").find(" 210.12"), std::string::npos);
}
