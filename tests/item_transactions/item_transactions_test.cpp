// The item transaction window: the merged movement list, the brought-forward
// line, the hidden totals, header-click totals, the print right and its
// stale-list rule, the hand-offs and the two reports.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "form/common/Misc.h"
#include "form/core/frmmen.h"
#include "form/reports/frmitem_trance_report.h"
#include "form/domain/item_movements.h"
#include "platform/devices/printers.h"
#include "platform/report/engine.h"
#include "platform/report/template.h"
#include "platform/rt/number_rule.h"
#include "platform/ui/screenshot.h"
#include "support/ui_harness.h"

using namespace testing_support;

namespace {

rt::Date D(int y, int m, int d) { return {y, m, d}; }

class ItemTrans : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui::reset_forms();
        ui::set_screen_size(1366, 768);
        devices::set_installed_printers(std::vector<devices::Printer>{{"POS-80", "driver", "file:/dev/null"}});
        connect();
        report::install_templates(TAVRIN_SOURCE_DIR "/report");
        database::conn().exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) "
                    "VALUES ('1', 'Joe''s Corner', 'Main Street 1', 'Town', '0123', '', '', '')");
        database::conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-80', 'POS-80', 'POS-80')");
        database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, lock) VALUES ('00101', 'Soap', '0')");
        database::conn().exec(
            "INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) VALUES ('00101', 'Soap', 0, "
            "'0', 0, 0)");
        rt::set_clock(rt::DateTime{D(2024, 3, 31), {10, 30, 0}});
    }
    void TearDown() override {
        ui::reset_forms();
        ui::set_screen_size(0, 0);
        devices::set_installed_printers(std::nullopt);
        UiTest::TearDown();
    }
    void login(const std::string& rit = "1 - Yes") {
        if (!rit.empty())
            database::conn().exec("INSERT INTO pre_print (srno, username, rit) VALUES (1, 'Admin', ?)", rit);
        frmmen().Show();
        testing_support::start_session("Admin");
        settle();
    }
    void purchase(const std::string& no, const std::string& date, const std::string& time, const std::string& cost,
                  const std::string& qty, const std::string& sih, const std::string& avg, const std::string& item = "00101") {
        database::conn().exec(
            "INSERT INTO purchase (purchse_code, suplier_code, item_code, pur_cost, pur_qty, Total_amount, sih, "
            "avg, [date], [time]) VALUES (?, '0001', ?, ?, ?, 0, ?, ?, ?, ?)",
            no, item, cost, qty, sih, avg, date, time);
    }
    void pur_return(const std::string& no, const std::string& date, const std::string& time, const std::string& rate,
                    const std::string& qty, const std::string& sih, const std::string& avg) {
        database::conn().exec(
            "INSERT INTO puchase_return (puchase_return_code, itemcode, Rtn_rate, rtn_qty, total_qty, net_amount, "
            "sih, avg, [date], [time]) VALUES (?, '00101', ?, ?, ?, 0, ?, ?, ?, ?)",
            no, rate, qty, qty, sih, avg, date, time);
    }
    void sale(const std::string& no, const std::string& date, const std::string& time, const std::string& rate,
              const std::string& qty, const std::string& sih, const std::string& avg) {
        database::conn().exec(
            "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_rate, sale_qty, net_sale_amount, sih, "
            "avg_cost, [date], [time]) VALUES (?, '00001', '00101', ?, ?, 0, ?, ?, ?, ?)",
            no, rate, qty, sih, avg, date, time);
    }
    void sale_return(const std::string& no, const std::string& date, const std::string& time, const std::string& rate,
                     const std::string& qty, const std::string& sih, const std::string& avg) {
        database::conn().exec(
            "INSERT INTO seles_return (seles_return_code, item_code, ret_rate, rtn_qty, net_amount, sih, avg12, "
            "[date], [time]) VALUES (?, '00101', ?, ?, 0, ?, ?, ?, ?)",
            no, rate, qty, sih, avg, date, time);
    }
    // A typical month: one of each kind, out of table order in time.
    void month() {
        sale("00042", "2024/03/10", "18:00:00", "1250", "2", "10", "6.5");
        purchase("00007", "2024/03/02", "09:00:00", "0.5", "1.50", "8", "6");
        sale_return("00003", "2024/03/10", "17:59:59", "1,250.00", "1", "9", "6.5");
        pur_return("00002", "2024/03/31", "14:05:09", "7", "1.50", "11", "6.5");
    }
    // The window shown, the soap's code typed and Enter: its movements listed.
    class frmitem_trance_report& soap_listed() {
        auto& f = frmitem_trance_report();
        f.Show();
        settle();
        type(f.txtcode, "00101");
        enter(f);
        return f;
    }
    static std::vector<std::string> cells(ui::ListView& lv, int i) {
        std::vector<std::string> out{lv.Item(i).Text()};
        for (int s = 1; s < 18; ++s) out.push_back(lv.Item(i).SubItem(s));
        return out;
    }
};

TEST_F(ItemTrans, OpeningRange) {
    struct Case {
        rt::Date today, start;
    } cases[] = {{D(2024, 3, 31), D(2024, 2, 29)}, {D(2023, 3, 31), D(2023, 2, 28)}, {D(2024, 5, 31), D(2024, 4, 30)},
                 {D(2024, 1, 15), D(2023, 12, 15)}, {D(2024, 3, 1), D(2024, 2, 1)}};
    login();
    for (const auto& c : cases) {
        rt::set_clock(rt::DateTime{c.today, {9, 0, 0}});
        auto& f = frmitem_trance_report();
        EXPECT_EQ(f.dtfrange.date(), c.start);
        EXPECT_EQ(f.dtlrange.date(), c.today);
        f.Unload();
        settle();
    }
}

TEST_F(ItemTrans, TheFourKindsMergeInTimeOrderWithTheirOwnCells) {
    month();
    const auto m = item_movements::item_movements("00101", D(2024, 3, 1), D(2024, 3, 31));
    ASSERT_EQ(m.lines.size(), 4u);
    using L = std::vector<std::string>;
    auto line = [&](int i) { return L(m.lines[i].begin(), m.lines[i].end()); };
    EXPECT_EQ(line(0), (L{"02/03/2024", "09:00:00", "", "", "00007", "", "", "", "20240302090000", ".50", "", "", "",
                          "1.5", "", "8", "6.00", "48.00"}));
    EXPECT_EQ(line(1)[3], "00003");  // 17:59:59 before the sale at 18:00
    EXPECT_EQ(line(1)[7], "1,250.00");
    EXPECT_EQ(line(1)[6], "");
    EXPECT_EQ(line(2)[2], "00042");
    EXPECT_EQ(line(2)[6], "1,250.00");
    EXPECT_EQ(line(2)[17], "65.00");
    EXPECT_EQ(line(3)[5], "00002");  // the last day is in the range
    EXPECT_EQ(line(3)[10], "7.00");
    EXPECT_EQ(m.sell_rate, "1,250.00");
    EXPECT_EQ(m.sales_rtn_rate, "1,250.00");
    EXPECT_EQ(m.pur_rate, ".50");
    EXPECT_EQ(m.sell_qty, "2");
    EXPECT_EQ(m.pur_qty, "1.5");
    EXPECT_EQ(m.pur_rtn_qty, "1.5");
    EXPECT_EQ(m.bal_sih, "38");
    EXPECT_EQ(m.avg_cost, "25.50");
    EXPECT_EQ(m.stock_value, "243.00");  // 48 + 58.5 + 65 + 71.5, exact
    EXPECT_EQ(m.bf_date, "");

    // nothing listed: money totals ".00", quantity totals empty
    const auto none = item_movements::item_movements("00999", D(2024, 3, 1), D(2024, 3, 31));
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.stock_value, ".00");
    EXPECT_EQ(none.sell_rate, ".00");
    EXPECT_EQ(none.sell_qty, "");
}

TEST_F(ItemTrans, EqualKeysKeepTableOrderAndBroughtForwardComesFromOneRow) {
    sale("00001", "2024/03/05", "10:00:00", "5", "1", "4", "3");
    purchase("00001", "2024/03/05", "10:00:00", "3", "4", "0", "3");
    const auto m = item_movements::item_movements("00101", D(2024, 3, 1), D(2024, 3, 31));
    ASSERT_EQ(m.lines.size(), 2u);
    EXPECT_EQ(m.lines[0][item_movements::PurSup], "00001");
    EXPECT_EQ(m.lines[1][item_movements::SalesInv], "00001");

    // before the range: each table's latest row before the first day, by
    // its day and time, is its candidate (not the purchase 00004, the newest
    // row but dated before the others), and the later of those wins
    purchase("00002", "2024/02/20", "08:00:00", "3", "1", "7", "2.75");
    purchase("00003", "2024/02/27", "08:00:00", "3", "1", "8", "2.80");
    purchase("00004", "2024/02/10", "08:00:00", "3", "1", "9", "2.90");  // newest srno, earlier date
    sale("00002", "2024/02/25", "23:00:00", "5", "1", "6", "2.5");
    auto bf = item_movements::item_movements("00101", D(2024, 3, 1), D(2024, 3, 31));
    EXPECT_EQ(bf.bf_sih + "|" + bf.bf_date + "|" + bf.bf_avg, "8|27/02/2024|2.8");
    // a range that starts after its end lists nothing; the brought-forward is
    // the last before its first day (the purchase and the sale of 5 March at
    // one moment: the table read first, the purchase, brings it)
    bf = item_movements::item_movements("00101", D(2024, 3, 6), D(2024, 3, 1));
    EXPECT_TRUE(bf.lines.empty());
    EXPECT_EQ(bf.bf_sih + "|" + bf.bf_date + "|" + bf.bf_avg, "0|05/03/2024|3");
}

TEST(ItemTotals, HeaderClickTotals) {
    EXPECT_EQ(item_movements::money_total({"1,250.50", "99.99"}), "1,350.49");
    // a cell that is no figure counts nothing and marks the total
    EXPECT_EQ(item_movements::money_total({"", ".50", "12abc"}), ".50 (incomplete)");
    EXPECT_EQ(item_movements::quantity_total({"2", "12,50"}), "2 (incomplete)");
    // as does a column that showed a stored figure it could not read empty
    EXPECT_EQ(item_movements::money_total({"1.00", ""}, true), "1.00 (incomplete)");
    EXPECT_EQ(item_movements::money_total({"-1,234.00"}), "-1,234.00");
    EXPECT_EQ(item_movements::money_total({}), ".00");
    EXPECT_EQ(item_movements::quantity_total({"1.50", "1.50"}), "3");
    EXPECT_EQ(item_movements::quantity_total({"2.5", "", "-1"}), "1.5");
    EXPECT_EQ(item_movements::quantity_total({}), "0");
}

TEST_F(ItemTrans, WindowListsTotalsAndHeaderClicks) {
    month();
    login();
    auto& f = frmitem_trance_report();
    f.Show();
    settle();
    type(f.txtcode, "00101");
    enter(f);  // the focus moves to Exit and the list is built
    EXPECT_EQ(f.ActiveControl(), &f.cmdexit);
    ASSERT_EQ(f.lvtitm_trancection.Count(), 4);
    EXPECT_EQ(f.lvtitm_trancection.Item(1).SubItem(4), "00007");
    EXPECT_EQ(f.labstc.Caption(), "243.00");
    EXPECT_EQ(f.labsq.Caption(), "2");
    EXPECT_EQ(f.lvtitm_trancection.ColumnWidth(9), 0);

    click_column(f.lvtitm_trancection, 7);  // "Sell Rate"
    EXPECT_EQ(f.labtotal_c.Caption(), "Sell Rate");
    EXPECT_EQ(f.labtotal_value.Caption(), "1,250.00");
    const auto before = cells(f.lvtitm_trancection, 3);
    click_column(f.lvtitm_trancection, 14);  // "Pur Sup Qty"
    EXPECT_EQ(f.labtotal_c.Caption(), "Pur Sup Qty");
    EXPECT_EQ(f.labtotal_value.Caption(), "1.5");
    click_column(f.lvtitm_trancection, 1);  // "Date": not totalled
    click_column(f.lvtitm_trancection, 9);  // the hidden key
    click_column(f.lvtitm_trancection, 16);  // "Bal SIH Qty"
    EXPECT_EQ(f.labtotal_c.Caption(), "Pur Sup Qty");
    EXPECT_EQ(cells(f.lvtitm_trancection, 3), before);
}

// Rates and costs of nine and ten digits, quantities of seven digits and
// stock values of ten: every cell drawn whole, none cut short with an
// ellipsis.
TEST_F(ItemTrans, NineAndTenDigitFiguresAreShownWhole) {
    purchase("00007", "2024/03/02", "09:00:00", "987654321.5", "1234567.5", "10", "987654321.5");
    sale_return("00003", "2024/03/10", "17:59:59", "999,999,999.99", "1", "9", "999999999.99");
    sale("00042", "2024/03/10", "18:00:00", "1234567890.12", "9999999.999", "9999999.999", "999.99");
    pur_return("00002", "2024/03/31", "14:05:09", "999999999.99", "1.50", "11", "6.5");
    login();
    auto& f = soap_listed();
    ASSERT_EQ(f.lvtitm_trancection.Count(), 4);
    EXPECT_EQ(f.lvtitm_trancection.Item(3).SubItem(6), "1,234,567,890.12");
    EXPECT_EQ(f.lvtitm_trancection.Item(2).SubItem(17), "8,999,999,999.91");
    EXPECT_EQ(cut_cells(f.lvtitm_trancection), std::vector<std::string>{});
    EXPECT_EQ(f.lvtitm_trancection.ColumnWidth(9), 0);  // the key stays hidden
}

// A column's total of ten digits that left out a rate it could not read:
// on a 1366-pixel screen it is drawn whole on its line, mark and all, in
// its own type.
TEST_F(ItemTrans, AMarkedTenDigitTotalIsDrawnWholeOnItsLine) {
    sale("00042", "2024/03/10", "18:00:00", "1000000000", "1", "9", "6.5");
    sale("00043", "2024/03/11", "09:00:00", "160.99", "1", "8", "6.5");
    sale("00044", "2024/03/12", "09:00:00", "1", "1", "7", "6.5");
    write_unchecked("UPDATE sale_invoice SET sale_rate = 'abc' WHERE sales_invoice = '00044'");
    login();
    auto& f = soap_listed();
    click_column(f.lvtitm_trancection, 7);  // "Sell Rate"
    EXPECT_EQ(f.labtotal_value.Caption(), "1,000,000,160.99 (incomplete)");
    EXPECT_EQ(drawn_whole_on_one_line(f.labtotal_value), "");
    EXPECT_TRUE(drawn_in_own_font(f.labtotal_value));
    EXPECT_LE(f.labtotal_value.Left() + f.labtotal_value.Width(), f.Width());
}

// On paper a total the window marked as leaving out a figure it could not
// read prints whole, its mark beside it ("1,000,160.99 (incomplete)", a
// quantity's "2 (incomplete)"), never broken inside the mark or cut, on a
// point desktop and a comma desktop: its column grows, and its heading
// ("Sell Q", as wide as its column) still ends where the total ends.
TEST_F(ItemTrans, AMarkedTotalPrintsWholeUnderItsHeading) {
    sale("00042", "2024/03/10", "18:00:00", "1000000", "1", "9", "6.5");
    sale("00043", "2024/03/11", "09:00:00", "160.99", "1", "8", "6.5");
    sale("00044", "2024/03/12", "09:00:00", "1", "1", "7", "6.5");
    write_unchecked("UPDATE sale_invoice SET sale_rate = 'abc' WHERE sales_invoice = '00044'");
    write_unchecked("UPDATE sale_invoice SET sale_qty = 'x' WHERE sales_invoice = '00043'");
    login();
    const struct {
        char mark;
        const char* rate_total;
    } desktops[] = {{'.', "1,000,160.99 (incomplete)"}, {',', "1.000.160,99 (incomplete)"}};
    for (const auto& d : desktops) {
        SCOPED_TRACE(std::string("decimal mark ") + d.mark);
        rt::set_desktop_decimal_mark(d.mark);
        auto& f = soap_listed();
        report::clear_printed_jobs();
        click(f.cmdprint);
        close_previews();
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        ASSERT_EQ(report::printed_jobs().size(), 1u);
        const std::string text = report::printed_jobs().back().text;
        std::string heading, totals;
        for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
            end = std::min(text.find('\n', at), text.size());
            const std::string line = text.substr(at, end - at);
            if (line.starts_with("Date ")) heading = line;
            if (line.starts_with("Totals")) totals = line;
            EXPECT_EQ(line.find("(incomplet "), std::string::npos) << line;
            EXPECT_EQ(line.find("(in\u2026"), std::string::npos) << line;
            if (!line.starts_with("Totals")) {
                EXPECT_EQ(line.find("incomplete"), std::string::npos) << line;
            }
        }
        const auto ends = [](const std::string& line, const std::string& part) {
            const std::size_t at = line.find(part);
            return at == std::string::npos ? std::string::npos : at + part.size();
        };
        ASSERT_NE(ends(totals, d.rate_total), std::string::npos) << totals;
        ASSERT_NE(ends(totals, " 2 (incomplete)"), std::string::npos) << totals;
        EXPECT_EQ(ends(heading, "Sell Rate"), ends(totals, d.rate_total)) << heading << "\n" << totals;
        EXPECT_EQ(ends(heading, "Sell Q"), ends(totals, " 2 (incomplete)")) << heading << "\n" << totals;
        EXPECT_EQ(ends(heading, "PRtn Rate") - 3, totals.find(d.mark == '.' ? ".00   2" : ",00   2")) << heading << "\n"
                                                                                            << totals;
        f.Unload();
        settle();
    }
    rt::set_desktop_decimal_mark('.');
}

TEST_F(ItemTrans, PrintRightAndTheStaleList) {
    month();
    login("1 - Yes");
    auto& f = frmitem_trance_report();
    f.Show();
    settle();
    EXPECT_TRUE(f.cmdprint.Enabled());  // before any list
    EXPECT_TRUE(f.cmdprint_last.Enabled());
    pick_date(f.dtfrange, rt::DateTime{D(2024, 3, 5), {}});
    EXPECT_FALSE(f.cmdprint.Enabled());
    EXPECT_TRUE(f.cmdprint_last.Enabled());
    type(f.txtcode, "00101");
    click(f.cmdSet);
    EXPECT_TRUE(f.cmdprint.Enabled());
    EXPECT_EQ(f.lvtitm_trancection.Count(), 3);

    struct Case {
        std::string rit;
        bool no_data;
    } refused[] = {{"2 - No", false}, {"2 - NO", false}, {"", true}, {"x", false}};
    for (const auto& c : refused) {
        frmitem_trance_report().Unload();  // f the first time round, then g of the last round
        settle();
        database::conn().exec("DELETE FROM pre_print");
        if (!c.rit.empty())
            database::conn().exec("INSERT INTO pre_print (srno, username, rit) VALUES (1, 'Admin', ?)", c.rit);
        boxes().clear();
        auto& g = frmitem_trance_report();
        g.Show();
        settle();
        EXPECT_EQ(box_texts(), c.no_data ? std::vector<std::string>{"no data"} : std::vector<std::string>{}) << c.rit;
        type(g.txtcode, "00101");
        click(g.cmdSet);
        EXPECT_FALSE(g.cmdprint.Enabled()) << c.rit;
        EXPECT_FALSE(g.cmdprint_last.Enabled()) << c.rit;
        g.cmdprint.setValue(true);  // pressed from code: nothing
        EXPECT_EQ(count("Report_item_trn"), 0);
    }
}

TEST_F(ItemTrans, SetWithAnEmptyCodeTurnsTheBoxRed) {
    login();
    auto& f = frmitem_trance_report();
    f.Show();
    settle();
    click(f.cmdSet);
    EXPECT_EQ(f.txtcode.BackColor(), 255);
    EXPECT_TRUE(boxes().empty());
    type(f.txtcode, "1");
    EXPECT_EQ(f.txtcode.BackColor(), ui::RGB(128, 255, 128));
}

TEST_F(ItemTrans, ItemSearchDimsAndTheRestoreUndims) {
    login();
    auto& f = frmitem_trance_report();
    f.Show();
    settle();
    // the item search opens under caller code "8" over the dimmed report;
    // its Exit presses the report's restore button, which undims it
    bool shown = false;
    when_modal("frmitem_search", [&](ui::Form& search) {
        shown = true;
        auto* code = dynamic_cast<ui::Label*>(search.control("labcheck"));
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->Caption(), "8");
        EXPECT_EQ(win_alpha, 100);
        EXPECT_EQ(frmitem_trance_report().Opacity(), 100);
        click(*static_cast<ui::CommandButton*>(search.control("cmdexit")));
    });
    click(f.cmditem_seach);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(box_texts().empty());
    EXPECT_EQ(win_alpha, 255);
    EXPECT_EQ(f.Opacity(), 255);
}

TEST_F(ItemTrans, PrintFillsTheTableAndEmptiesItAfterwards) {
    month();
    sale("00043", "2024/03/11", "14:05:09", "10", "1", "8", "6.5");
    database::conn().exec("UPDATE sale_invoice SET sales_invoice = 'O''Brien' WHERE sales_invoice = '00043'");
    database::conn().execute("CREATE TABLE seen (srno, d, t, inv, rate, sih)");
    database::conn().execute("CREATE TRIGGER copy BEFORE DELETE ON Report_item_trn BEGIN INSERT INTO seen VALUES "
                   "(OLD.srno, OLD.[Date], OLD.[time], OLD.Sales_Inv, OLD.Sell_Rate, OLD.Bal_SIH_Qty); END");
    login();
    auto& f = frmitem_trance_report();
    f.Show();
    settle();
    type(f.txtcode, "00101");
    click(f.cmdSet);
    click(f.cmdprint);
    close_previews();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    const auto rows = column("select srno || '|' || d || '|' || t || '|' || ifnull(inv, '') || '|' || ifnull(rate, '') || '|' || sih "
                             "from seen");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "1|2024/03/02|09:00:00|||8");
    EXPECT_EQ(rows[2], "3|2024/03/10|18:00:00|00042|1250|10");
    EXPECT_EQ(rows[3], "4|2024/03/11|14:05:09|O'Brien|10|8");
    EXPECT_EQ(count("Report_item_trn"), 0);
    EXPECT_EQ(f.cr2.formulas[0], "fname='Joe''s Corner'");
    EXPECT_EQ(f.cr2.formulas[1], "frange='29/02/2024   To   31/03/2024'");
    EXPECT_EQ(f.cr2.formulas[12], "stv='" + f.labstc.Caption() + "'");

    // a failed run still leaves the table empty
    std::filesystem::remove(std::string(std::getenv("TAVRIN_ROOT")) + "/Report/Item_trnstion.tpl");
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(count("Report_item_trn"), 0);

    // stock details: nothing for an empty code, else the item's batches
    f.txtcode.setText("");
    click(f.cmdprint_last);
    EXPECT_EQ(f.cr1.report_file, "");
    f.txtcode.setText("00101");
    click(f.cmdprint_last);
    EXPECT_EQ(f.cr1.report_file, "D:\\tavrin\\Report\\Stock_detels.rpt");
    EXPECT_EQ(f.cr1.selection_formula, "{stock_replas1.item_code} ='00101'");
    EXPECT_EQ(boxes().size(), 1u) << last_box_text();
}

// A figure another tool left empty (NULL) on a line is unknown, never 0
// (an empty average cost made a stock value of .00): its cell is empty, and
// so is the stock value it makes; each total over them says
// "(incomplete)", and the paper says "unknown" in those cells. The other
// totals are whole.
TEST_F(ItemTrans, AnEmptyFigureOnALineIsUnknownOnScreenAndOnPaper) {
    using T = class frmitem_trance_report;
    using Labels = std::vector<ui::Label T::*>;
    struct Case {
        const char* column;
        std::vector<int> empty_cells;
        Labels incomplete;
    };
    const Case cases[] = {
        {"sale_rate", {6}, {&T::labsr}},
        {"avg_cost", {16, 17}, {&T::labac, &T::labstc}},
        {"sih", {15, 17}, {&T::labbac, &T::labstc}},
        {"sale_qty", {11}, {&T::labsq}},
    };
    const Labels totals = {&T::labsr, &T::labsq, &T::labbac, &T::labac, &T::labstc, &T::labpr};
    month();
    login();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        database::conn().exec(std::string("UPDATE sale_invoice SET ") + c.column + " = NULL");
        auto& f = soap_listed();
        ASSERT_EQ(f.lvtitm_trancection.Count(), 4);
        const auto row = cells(f.lvtitm_trancection, 3);
        ASSERT_EQ(row[2], "00042");
        for (int cell : c.empty_cells) EXPECT_EQ(row[std::size_t(cell)], "") << cell;
        for (auto label : totals) {
            const bool marked = (f.*label).Caption().ends_with(" (incomplete)");
            EXPECT_EQ(marked, std::count(c.incomplete.begin(), c.incomplete.end(), label) == 1)
                << (f.*label).Caption();
        }
        report::clear_printed_jobs();
        click(f.cmdprint);
        close_previews();
        ASSERT_EQ(report::printed_jobs().size(), 1u) << last_box_text();
        const std::string& paper = report::printed_jobs()[0].text;
        const auto at = paper.find("00042");
        ASSERT_NE(at, std::string::npos) << paper;
        const std::string line = paper.substr(at, paper.find('\n', at) - at);
        std::size_t unknown = 0;
        for (auto p = line.find("unknown"); p != std::string::npos; p = line.find("unknown", p + 1)) ++unknown;
        EXPECT_EQ(unknown, c.empty_cells.size()) << line;
        EXPECT_NE(paper.find("(incomplete)"), std::string::npos) << paper;
        f.Unload();
        settle();
        database::conn().exec("DELETE FROM sale_invoice");
        sale("00042", "2024/03/10", "18:00:00", "1250", "2", "10", "6.5");  // as month() sold it
    }
}

TEST_F(ItemTrans, TheMainWindowOpensIt) {
    login();
    when_modal("frmitem_trance_report", [](ui::Form&) {
        EXPECT_EQ(frmitem_trance_report().labname.Caption(), "Joe's Corner");
        click(frmitem_trance_report().cmdexit);
    });
    database::conn().exec("INSERT INTO pre_dis (Srno, username, rit) VALUES (1, 'Admin', '2 - Display')");
    click(frmmen().cmditem_transactions);
    EXPECT_FALSE(frmitem_trance_report_loaded());
}

// A picture for docs/screens/, made only when TAVRIN_SCREENS_DIR names a folder.
TEST_F(ItemTrans, Screens) {
    const char* d = std::getenv("TAVRIN_SCREENS_DIR");
    if (!d || !*d) GTEST_SKIP() << "TAVRIN_SCREENS_DIR not set";
    purchase("00005", "2024/02/20", "08:00:00", "6", "10", "4", "5.5");
    month();
    login();
    auto& f = frmitem_trance_report();
    f.Show();
    settle();
    type(f.txtcode, "00101");
    click(f.cmdSet);
    click_column(f.lvtitm_trancection, 7);
    std::string error;
    EXPECT_TRUE(ui::screenshot("frmitem_trance_report", std::string(d) + "/frmitem_trance_report.png", error)) << error;
}

}  // namespace

// A movement's time another tool stored is printed as the list shows it,
// by the one reading of stored times: one the reading does not read as
// stored ("1:05 PM" went to paper as 13:05:00, the list showing it as
// stored), one in another form as the time it names.
TEST_F(ItemTrans, ATimeIsPrintedAsTheListShowsIt) {
    const struct {
        const char* stored;
        const char* shown;  // the list's cell, the report table's value and the paper's
    } cases[] = {{"1:05 PM", "1:05 PM"}, {"7:5", "7:5"}, {"7:05", "07:05:00"}};
    int day = 0;
    for (const auto& c : cases) {
        const std::string number = "0004" + std::to_string(++day);
        sale(number, "2024/03/1" + std::to_string(day), "09:00:00", "10", "1", "8", "6.5");
        write_unchecked("UPDATE sale_invoice SET [time] = '" + std::string(c.stored) + "' WHERE sales_invoice = '" +
                        number + "'");
    }
    database::conn().execute("CREATE TABLE seen (t)");
    database::conn().execute("CREATE TRIGGER copy BEFORE DELETE ON Report_item_trn BEGIN INSERT INTO seen VALUES "
                             "(OLD.[time]); END");
    login();
    auto& f = soap_listed();
    ASSERT_EQ(f.lvtitm_trancection.Count(), int(std::size(cases)));
    report::clear_printed_jobs();
    click(f.cmdprint);
    close_previews();
    ASSERT_EQ(report::printed_jobs().size(), 1u) << last_box_text();
    const std::string& paper = report::printed_jobs()[0].text;
    const std::vector<std::string> printed = column("SELECT t FROM seen");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(f.lvtitm_trancection.Item(int(i) + 1).SubItem(1), cases[i].shown);
        EXPECT_EQ(printed.at(i), cases[i].shown);
        EXPECT_NE(paper.find(std::string("1") + std::to_string(i + 1) + "/03/2024  " + cases[i].shown),
                  std::string::npos)
            << paper;
    }
}
