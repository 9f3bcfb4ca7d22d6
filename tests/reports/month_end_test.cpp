// The month-end window: the month and range listings, the day rows and the
// period's totals, the navigation, and the preview of Report_Month.
#include "form/reports/frmmonth.h"
#include "form/reports/period_figures.h"
#include "platform/db/number_bounds.h"
#include "platform/report/engine.h"
#include "platform/report/template.h"
#include "reports_support.h"

#include <cstdio>
#include <cstdlib>

using namespace testing_support;
using reports_test::ReportsTest;

namespace {

class MonthEnd : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        open_corner_shop();
    }
    // The row of a day (dd/mm/yyyy), as its nineteen cells.
    std::vector<std::string> row(const std::string& day) {
        auto& lv = frmmonth().lvmonth;
        ui::ListItem it = lv.FindItem(day);
        if (!it) return {};
        std::vector<std::string> out{it.Text()};
        for (int c = 1; c <= 18; ++c) out.push_back(it.SubItem(c));
        return out;
    }
    std::vector<std::string> totals() {
        auto& f = frmmonth();
        std::vector<std::string> out;
        for (ui::Label* l : {&f.labs, &f.labsr, &f.labp, &f.labpr, &f.labns, &f.labnsr, &f.labnp, &f.labnpr, &f.labqs,
                             &f.labqsr, &f.labqp, &f.labqpr, &f.labta, &f.labdg, &f.labas, &f.labap, &f.labscv})
            out.push_back(l->Caption());
        return out;
    }
    // Every cell of the list drawn whole (none cut short with an ellipsis),
    // every total in the list's own type, whole on its line, under its
    // column; the list as wide as its columns, so that its last scrolls
    // into view.
    void expect_whole_under_columns() {
        auto& f = frmmonth();
        EXPECT_EQ(cut_cells(f.lvmonth), std::vector<std::string>{});
        int column = 2;
        for (ui::Label* l : {&f.labtotal, &f.labs, &f.labsr, &f.labp, &f.labpr, &f.labns, &f.labnsr, &f.labnp,
                             &f.labnpr, &f.labqs, &f.labqsr, &f.labqp, &f.labqpr, &f.labta, &f.labdg, &f.labas, &f.labap,
                             &f.labscv}) {
            SCOPED_TRACE(l->Name());
            EXPECT_TRUE(drawn_in_own_font(*l)) << l->Caption();
            EXPECT_EQ(drawn_whole_on_one_line(*l), "");
            EXPECT_EQ(f.fra.Left() + l->Left(), f.lvmonth.Left() + f.lvmonth.ColumnLeft(column));
            ++column;
        }
        EXPECT_GE(f.lvmonth.Width(), f.lvmonth.ColumnLeft(19) + f.lvmonth.ColumnWidth(19));
    }
    void list_month(const std::string& year, const std::string& month) {
        auto& f = shown(frmmonth());
        pick(f.cmbyear, year);
        pick(f.cmbmonth, month);
        click(f.cmdsetm);
    }
};

TEST_F(MonthEnd, OpeningListsTheCurrentMonthWithItsHeaderAndTheRangeFromTheFirst) {
    auto& f = frmmonth();
    f.Show();
    EXPECT_EQ(f.lvmonth.Count(), 31);
    EXPECT_EQ(f.lvmonth.Item(1).Text(), "01/12/2026");
    EXPECT_EQ(f.lvmonth.Item(31).SubItem(1), "31/12/2026");
    EXPECT_EQ(f.labcha.Caption(), "1");
    EXPECT_EQ(f.labyears.Caption(), "2026");
    EXPECT_EQ(f.labmonths.Caption(), "December");
    EXPECT_FALSE(f.labtos.Visible());
    EXPECT_EQ(f.cmbyear.Text(), "2026");
    EXPECT_EQ(f.cmbmonth.Text(), "December");
    EXPECT_EQ(f.dtfdate.Text(), "01/12/2026");
    EXPECT_EQ(f.dtldate.Text(), "10/12/2026");
    EXPECT_TRUE(f.cmdprint.Enabled());
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

TEST_F(MonthEnd, AMonthListsItsCalendarDays) {
    struct Case {
        const char* year;
        const char* month;
        int days;
    };
    auto& f = frmmonth();
    for (const Case& c : {Case{"2024", "February", 29}, Case{"2023", "February", 28}, Case{"2026", "April", 30},
                          Case{"2026", "March", 31}}) {
        list_month(c.year, c.month);
        EXPECT_EQ(f.lvmonth.Count(), c.days) << c.year << " " << c.month;
    }
}

// The month after December is January of the next year, the month before
// January December of the year before.
TEST_F(MonthEnd, MonthAndYearButtonsStepAndMoveTheYearAtItsEnds) {
    rt::set_clock(rt::DateTime{{2026, 3, 10}, {10, 0, 0}});
    auto& f = frmmonth();
    f.Show();
    pick(f.cmbmonth, "July");
    EXPECT_EQ(f.labmonths.Caption(), "March");  // nothing listed yet
    click(f.cmdsetm);
    EXPECT_EQ(f.labmonths.Caption(), "July");
    EXPECT_EQ(f.lvmonth.Item(1).Text(), "01/07/2026");
    click(f.cmdnm);  // steps from the month the buttons last reached
    EXPECT_EQ(f.labmonths.Caption(), "April");
    EXPECT_EQ(f.cmbmonth.Text(), "April");
    EXPECT_EQ(f.lvmonth.Count(), 30);
    for (int i = 0; i < 8; ++i) click(f.cmdnm);
    EXPECT_EQ(f.labmonths.Caption(), "December");
    click(f.cmdnm);
    EXPECT_EQ(f.labmonths.Caption(), "January");
    EXPECT_EQ(f.labyears.Caption(), "2027");
    EXPECT_EQ(f.lvmonth.Item(1).Text(), "01/01/2027");
    click(f.cmdpm);
    EXPECT_EQ(f.lvmonth.Item(1).Text(), "01/12/2026");
    EXPECT_EQ(f.labyears.Caption(), "2026");
    click(f.cmdny);
    EXPECT_EQ(f.lvmonth.Item(1).Text(), "01/12/2027");
    EXPECT_EQ(f.labyears.Caption(), "2027");
    // the ends of the year list: the year buttons and the month buttons
    // across the turn of the year do nothing there
    pick(f.cmbyear, "3000");
    click(f.cmdsetm);
    click(f.cmdny);
    EXPECT_EQ(f.cmbyear.Text(), "3000");
    EXPECT_EQ(f.labyears.Caption(), "3000");
    click(f.cmdnm);
    EXPECT_EQ(f.cmbyear.Text(), "3000");
    EXPECT_EQ(f.lvmonth.Item(1).Text(), "01/12/3000");
    pick(f.cmbyear, "2000");
    click(f.cmdsetm);
    click(f.cmdpy);
    EXPECT_EQ(f.cmbyear.Text(), "2000");
    EXPECT_EQ(f.lvmonth.Item(1).Text(), "01/12/2000");
    for (int i = 0; i < 11; ++i) click(f.cmdpm);
    EXPECT_EQ(f.lvmonth.Item(1).Text(), "01/01/2000");
    click(f.cmdpm);
    EXPECT_EQ(f.lvmonth.Item(1).Text(), "01/01/2000");
    EXPECT_EQ(f.cmbmonth.Text(), "January");
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

TEST_F(MonthEnd, ADayRowTakesDocumentTotalsOnceAndTheTotalsRowAddsTheDays) {
    const std::string d = "2026/12/03";
    for (const char* q : {"1", "2", "0.5"}) sale("00001", d, "09:00:00", q, "150", "10", "5");
    sales_return("00001", d, "10:00:00", "1.5", "100");
    sales_return("00001", d, "10:00:00", "1.5", "100");
    sales_return("00002", "2026/12/04", "10:00:00", "1", "50");  // more returns than sales
    purchase("00001", d, "08:00:00", "4", "1250");
    purchase_return("00001", d, "15:00:00", "1", "1", "12.5");
    snapshot("2026/12/03", "5000");
    snapshot("2026/12/05", "6200.5");
    auto& f = frmmonth();
    EXPECT_EQ(row("01/12/2026"), (std::vector<std::string>{"01/12/2026", "01/12/2026", ".00", ".00", ".00", ".00", "0",
                                                           "0", "0", "0", "0", "0", "0", "0", ".00", ".00", ".00",
                                                           ".00", ".00"}));
    EXPECT_EQ(row("03/12/2026"),
              (std::vector<std::string>{"03/12/2026", "03/12/2026", "150.00", "100.00", "1,250.00", "12.50", "1", "1",
                                        "1", "1", "3.5", "3", "4", "1", "10.00", "5.00", "50.00", "1,237.50",
                                        "5,000.00"}));
    EXPECT_EQ(row("04/12/2026")[16], "-50.00");
    EXPECT_EQ(row("04/12/2026")[18], "5,000.00");  // carried forward
    EXPECT_EQ(row("05/12/2026")[18], "6,200.50");
    EXPECT_EQ(totals(), (std::vector<std::string>{"150.00 ", "150.00 ", "1,250.00 ", "12.50 ", "1", "2", "1", "1",
                                                  "3.5", "4", "4", "1", "10.00 ", "5.00 ", ".00 ", "1,237.50 ",
                                                  "6,200.50    "}));
    EXPECT_EQ(f.labcha.Caption(), "1");
}

// Totals of ten-digit figures under the list's columns, on a 1366-pixel
// screen: each drawn whole on one line, not broken onto a second, cut one.
TEST_F(MonthEnd, TotalsOfTenDigitFiguresAreDrawnWholeOnOneLine) {
    const std::string d = "2026/12/03";
    sale("00001", d, "09:00:00", "123456789.5", "1234567890.12", "123456789.01", "98765432.10");
    sales_return("00001", d, "10:00:00", "12345678.5", "234567890.12");
    purchase("00001", d, "08:00:00", "123456789.5", "1234567890.12");
    purchase_return("00001", d, "15:00:00", "12345678.5", "123456789.5", "234567890.12");
    snapshot(d, "1234567890.12");
    auto& f = shown(frmmonth());
    EXPECT_EQ(f.labs.Caption(), "1,234,567,890.12 ");
    EXPECT_EQ(f.labas.Caption(), "1,000,000,000.00 ");
    EXPECT_EQ(f.labscv.Caption(), "1,234,567,890.12    ");
    for (ui::Label* l : {&f.labs, &f.labsr, &f.labp, &f.labpr, &f.labns, &f.labnsr, &f.labnp, &f.labnpr, &f.labqs,
                         &f.labqsr, &f.labqp, &f.labqpr, &f.labta, &f.labdg, &f.labas, &f.labap, &f.labscv})
        EXPECT_EQ(drawn_whole_on_one_line(*l), "") << l->Name();
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

// Nine- and ten-digit figures in the list and in its totals: every cell
// drawn whole (none cut short with an ellipsis), every total in the list's
// own font, not a smaller one, standing under its column.
TEST_F(MonthEnd, NineAndTenDigitFiguresAreWholeInTheListAndItsTotals) {
    const std::string d = "2026/12/03";
    sale("00001", d, "09:00:00", "123456789.5", "1234567890.12", "123456789.01", "98765432.10");
    sale("00002", "2026/12/04", "09:00:00", "1", "987654321");
    sales_return("00001", d, "10:00:00", "12345678.5", "234567890.12");
    purchase("00001", d, "08:00:00", "1234567.5", "1234567890.12");
    purchase_return("00001", d, "15:00:00", "12345678.5", "123456789.5", "234567890.12");
    snapshot(d, "9876543210.12");
    auto& f = shown(frmmonth());
    ASSERT_EQ(row("04/12/2026")[2], "987,654,321.00");
    EXPECT_EQ(f.labs.Caption(), "2,222,222,211.12 ");
    expect_whole_under_columns();
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

TEST_F(MonthEnd, ARangeListsItsDaysAndAnEmptyRangeShowsZeroTotals) {
    sale("00001", "2026/11/30", "09:00:00", "1", "20");
    sale("00002", "2026/12/01", "09:00:00", "1", "30");
    auto& f = frmmonth();
    f.Show();
    pick_date(f.dtfdate, rt::DateTime{{2026, 11, 29}, {}});
    pick_date(f.dtldate, rt::DateTime{{2026, 12, 2}, {}});
    click(f.cmdSet);
    EXPECT_EQ(f.lvmonth.Count(), 4);
    EXPECT_EQ(f.labcha.Caption(), "2");
    EXPECT_EQ(f.labs.Caption(), "50.00 ");
    EXPECT_TRUE(f.labtos.Visible());
    EXPECT_EQ(f.labyears.Caption(), "29/11/2026");
    EXPECT_EQ(f.labmonths.Caption(), "02/12/2026");
    EXPECT_FALSE(f.pg.Visible());
    pick_date(f.dtfdate, rt::DateTime{{2026, 12, 5}, {}});
    click(f.cmdSet);
    EXPECT_EQ(f.lvmonth.Count(), 0);
    EXPECT_EQ(totals(), (std::vector<std::string>{".00 ", ".00 ", ".00 ", ".00 ", "0", "0", "0", "0", "0", "0", "0",
                                                  "0", ".00 ", ".00 ", ".00 ", ".00 ", ".00    "}));
    click(f.cmdsetm);
    EXPECT_FALSE(f.labtos.Visible());
    EXPECT_EQ(f.labcha.Caption(), "1");
    // a range the wrong way round is said, not only shown empty
    EXPECT_EQ(box_texts(), std::vector<std::string>{
                               "From 05/12/2026 is after To 02/12/2026: no day lies between them; set From on or "
                               "before To"});
}

TEST_F(MonthEnd, AFailingQueryIsReported) {
    auto& f = shown(frmmonth());
    database::conn().exec("ALTER TABLE seles_return RENAME TO seles_return_gone");
    answers({ui::Ok});
    click(f.cmdsetm);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Show Error");
}

TEST_F(MonthEnd, TheSidewaysScrollBarFollowsTheWindowWidth) {
    auto& f = frmmonth();
    f.Show();
    // 1366 pixels: 20490 twips wide, so the list, its columns wide enough
    // for ten-digit figures, slides by two steps of 5600 twips, the last
    // bringing its last column into view
    EXPECT_TRUE(f.hs.Visible());
    EXPECT_EQ(f.hs.Max(), 2);
    const float left = f.lvmonth.Left();
    for (int step : {1, 2}) {
        f.hs.setValue(step);
        EXPECT_EQ(f.lvmonth.Left(), left - 5600 * step);
        EXPECT_EQ(f.fra.Left(), -5600 * step);
    }
    EXPECT_LE(f.lvmonth.Left() + f.lvmonth.ColumnLeft(19) + f.lvmonth.ColumnWidth(19), f.Width());
    mouse_move(f.lvmonth, 100, 100);
    EXPECT_EQ(f.hs.Value(), 0);
    EXPECT_EQ(f.lvmonth.Left(), left);
    mouse_move(f.lvmonth, 16000, 100);
    EXPECT_EQ(f.hs.Value(), 2);
    // on wider screens the list slides by fewer steps, always far enough
    // to bring its last column into view, and the mouse past the last step
    // does nothing
    f.Unload();
    settle();
    for (auto [pixels, steps] : {std::pair{1800, 1}, {1920, 1}}) {
        SCOPED_TRACE(pixels);
        ui::set_screen_size(pixels, 1080);
        log_in();
        auto& g = frmmonth();
        g.Show();
        ASSERT_TRUE(g.hs.Visible()) << g.lvmonth.Width() << " in " << g.Width();
        EXPECT_EQ(g.hs.Max(), steps) << g.lvmonth.Width() << " in " << g.Width();
        g.hs.setValue(g.hs.Max());
        EXPECT_LE(g.lvmonth.Left() + g.lvmonth.ColumnLeft(19) + g.lvmonth.ColumnWidth(19), g.Width());
        g.hs.setValue(0);
        mouse_move(g.lvmonth, 16000, 100);
        EXPECT_EQ(g.hs.Value(), 0);
        g.Unload();
        settle();
    }
}

// Print rights: only "1" allows; "2", NULL or no row disable Print, and no
// row says so once.
TEST_F(MonthEnd, PrintFollowsTheMonthEndPrintRight) {
    struct Case {
        const char* value;
        bool rows;
        bool enabled;
    };
    for (const Case& c : {Case{"1 - Yes", true, true}, Case{"2 - No", true, false}, Case{"NULL", true, false},
                          Case{"", false, false}}) {
        SCOPED_TRACE(c.value);
        database::conn().exec("DELETE FROM pre_print");
        ui::clear_shown_boxes();
        if (c.rows) add_print_rights("Admin", 2, "rme", c.value);
        auto& f = frmmonth();
        EXPECT_EQ(f.cmdprint.Enabled(), c.enabled);
        EXPECT_EQ(box_texts(), c.rows ? std::vector<std::string>{} : std::vector<std::string>{"no data"});
        f.Unload();
        settle();
    }
}

TEST_F(MonthEnd, PrintCopiesTheListAsPlainFiguresPreviewsAndEmptiesTheTable) {
    database::conn().exec("UPDATE Setting_detals SET Name = ?", "Joe's Corner");
    ui::reset_forms();
    log_in();
    rt::set_clock(rt::DateTime{{2024, 3, 10}, {10, 0, 0}});
    sale("00001", "2024/03/02", "09:00:00", "1", "12.50");
    purchase("00001", "2024/03/02", "09:00:00", "1", "1250");
    snapshot("2024/03/01", "700");
    auto& f = frmmonth();
    f.Show();
    // what the table holds while the report reads it
    database::conn().exec("CREATE TEMP TABLE seen (srno, d, sales, purchase, invoices, scv)");
    database::conn().exec(
        "CREATE TEMP TRIGGER watch BEFORE DELETE ON Report_Month BEGIN INSERT INTO seen VALUES (old.srno, "
        "old.[date], old.Sales, old.Purchase, old.Invoice, old.SIH_Cost_Value); END");
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(f.crmonth.report_file, "D:\\tavrin\\Report\\month_report.rpt");
    // the paper's totals are the window's
    EXPECT_EQ(f.crmonth.formulas.items(),
              (std::vector<std::string>{"fname='Joe''s Corner'", "range='2024   March'", "fscvt='700.00    '",
                                        "t_sales='12.50 '", "t_sale_rtn='.00 '", "t_purchase='1,250.00 '",
                                        "t_pur_rtn='.00 '", "t_invoice='1'", "t_sel_rtn='0'", "t_pur_inv='1'",
                                        "t_pur_rtn_inv='0'", "t_sel_qty='1'", "t_sel_rtn_qty='0'", "t_pur_qty='1'",
                                        "t_pur_rtn_qty='0'", "t_tax='.00 '", "t_disc='.00 '",
                                        "t_actual_sales='12.50 '", "t_actual_pur='1,250.00 '"}));
    EXPECT_EQ(f.crmonth.destination, report::Destination::Window);
    EXPECT_TRUE(f.crmonth.window_maximized);
    EXPECT_EQ(count("Report_Month"), 0);
    EXPECT_EQ(value("select count(*) from seen"), "31");
    EXPECT_EQ(column("select srno || '|' || d || '|' || sales || '|' || purchase || '|' || invoices || '|' || scv "
                     "from seen where srno <= 3 order by srno"),
              (std::vector<std::string>{"1|2024/03/01|0|0|0|700", "2|2024/03/02|12.5|1250|1|700",
                                        "3|2024/03/03|0|0|0|700"}));
    // a run that fails leaves the table empty too
    std::remove((std::string(std::getenv("TAVRIN_ROOT")) + "/Report/month_report.tpl").c_str());
    answers({ui::Ok});
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(count("Report_Month"), 0);
    report::install_templates(TAVRIN_SOURCE_DIR "/report");
    ui::clear_shown_boxes();
    // the range view
    pick_date(f.dtfdate, rt::DateTime{{2024, 3, 1}, {}});
    pick_date(f.dtldate, rt::DateTime{{2024, 3, 31}, {}});
    click(f.cmdSet);
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(f.crmonth.formulas.items()[1], "range='01/03/2024 TO  31/03/2024'");
    EXPECT_EQ(count("Report_Month"), 0);
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

}  // namespace

// A day with an invoice whose net cannot be read shows what the month end
// could read of it, marked, as the day end does ("Sales 100.00
// (incomplete)"), never 0 or an empty cell; the totals add that part and
// say they are incomplete, on screen and on paper.
TEST_F(MonthEnd, ADayWithAnUnreadableFigureKeepsTheKnownPartMarked) {
    const std::string d = "2026/12/03";
    sale("00001", d, "09:00:00", "2", "100");
    sale("00002", d, "10:00:00", "1", "10");
    sale("00003", "2026/12/04", "10:00:00", "1", "40");
    write_unchecked("UPDATE sale_invoice SET net_sale_amount = 'abc', sale_qty = 'abc' WHERE sales_invoice = '00002'");
    auto& f = shown(frmmonth());
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    const auto day = row("03/12/2026");
    ASSERT_EQ(day.size(), 19u);
    EXPECT_EQ(day[2], "100.00 (incomplete)");
    EXPECT_EQ(day[10], "2 (incomplete)");
    EXPECT_EQ(day[16], "100.00 (incomplete)");
    EXPECT_EQ(row("04/12/2026")[2], "40.00");
    EXPECT_EQ(f.labs.Caption(), "140.00 (incomplete) ");
    EXPECT_EQ(f.labqs.Caption(), "3 (incomplete)");
    EXPECT_EQ(f.labas.Caption(), "140.00 (incomplete) ");
    EXPECT_EQ(f.labsr.Caption(), ".00 ");
    report::clear_printed_jobs();
    click(f.cmdprint);
    close_previews();
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    const std::string paper = report::printed_jobs()[0].text;
    EXPECT_NE(paper.find("100.00 (incomplete)"), std::string::npos) << paper;
    EXPECT_NE(paper.find("140.00 (incomplete)"), std::string::npos) << paper;
}

// A day's stock-value snapshot stored without its value (NULL, as another
// tool may leave it) is unknown: its day and the days it carries to show
// the stock value marked, the stock value under the list too, until a
// snapshot that holds one; never a plain .00. The day end says the same.
TEST_F(MonthEnd, AnEmptySnapshotValueIsUnknownUntilTheNextSnapshot) {
    snapshot("2026/12/02", "250.00");
    write_unchecked("INSERT INTO total_cost ([date], total_balan_volus) VALUES ('2026/12/03', NULL)");
    auto& f = shown(frmmonth());
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    EXPECT_EQ(row("02/12/2026")[18], "250.00");
    EXPECT_EQ(row("03/12/2026")[18], ".00 (incomplete)");
    EXPECT_EQ(row("04/12/2026")[18], ".00 (incomplete)");
    EXPECT_EQ(f.labscv.Caption(), ".00 (incomplete)    ");
    snapshot("2026/12/31", "75.00");
    click(f.cmdsetm);
    EXPECT_EQ(row("30/12/2026")[18], ".00 (incomplete)");
    EXPECT_EQ(f.labscv.Caption(), "75.00    ");
    EXPECT_EQ(period::balance_stock_value(rt::Date{2026, 12, 2}), rt::Currency::parse("250"));
    db::FigureTally tally;
    EXPECT_EQ(period::balance_stock_value(rt::Date{2026, 12, 3}), rt::Currency());
    EXPECT_TRUE(tally.incomplete());
}

// On a German desktop the print writes every figure as the window does,
// the ones it marks "(incomplete)" too: a day's sales of more than a
// thousand million beside an unreadable invoice, its quantity, and an
// actual purchase below nothing.
TEST_F(MonthEnd, OnACommaDesktopThePrintWritesTheMarkedFiguresInTheDesktopsForm) {
    struct CommaDesktop {
        CommaDesktop() { rt::set_desktop_decimal_mark(','); }
        ~CommaDesktop() { rt::set_desktop_decimal_mark('.'); }
    } desktop;
    const std::string d = "2026/12/03";
    sale("00001", d, "09:00:00", "1.5", "1000000160.99");
    sale("00002", d, "10:00:00", "1", "10");
    purchase("00001", d, "08:00:00", "1", "1");
    purchase_return("00001", d, "11:00:00", "1", "1", "100.01");
    write_unchecked("UPDATE sale_invoice SET net_sale_amount = 'abc', sale_qty = 'abc' WHERE sales_invoice = '00002';"
                    "UPDATE purchase SET Total_amount = 'abc' WHERE purchse_code = '00001'");
    auto& f = shown(frmmonth());
    const auto day = row("03/12/2026");
    ASSERT_EQ(day.size(), 19u);
    EXPECT_EQ(day[2], "1.000.000.160,99 (incomplete)");
    EXPECT_EQ(day[10], "1,5 (incomplete)");
    EXPECT_EQ(day[17], "-100,01 (incomplete)");
    report::clear_printed_jobs();
    click(f.cmdprint);
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    const std::string paper = report::printed_jobs()[0].text;
    const auto times = [&](const std::string& part) {
        int n = 0;
        for (auto at = paper.find(part); at != std::string::npos; at = paper.find(part, at + 1)) ++n;
        return n;
    };
    // each on the day's line and in the totals; the sales as the actual sales too
    EXPECT_EQ(times("1.000.000.160,99 (incomplete)"), 4) << paper;
    EXPECT_EQ(times("1,5 (incomplete)"), 2) << paper;
    EXPECT_EQ(times("-100,01 (incomplete)"), 2) << paper;
    for (const char* c_form : {"160.99", "1.5 ", "100.01"})
        EXPECT_EQ(paper.find(c_form), std::string::npos) << c_form << "\n" << paper;
}

// A day's figures of ten digits marked "(incomplete)": the list's cells and
// totals whole, in the list's own type, each total under its column; a
// month without such a figure gives the columns their widths again.
TEST_F(MonthEnd, MarkedTenDigitFiguresAreWholeInTheListAndItsTotals) {
    auto& f = shown(frmmonth());
    list_month("2026", "November");
    std::vector<float> widths;
    for (int c = 1; c <= 19; ++c) widths.push_back(f.lvmonth.ColumnWidth(c));
    marked_day("2026/12/03");
    list_month("2026", "December");
    EXPECT_EQ(row("03/12/2026")[2], "1,000,000,160.99 (incomplete)");
    EXPECT_EQ(row("03/12/2026")[17], "-100.01 (incomplete)");
    EXPECT_EQ(f.labs.Caption(), "1,000,000,160.99 (incomplete) ");
    expect_whole_under_columns();
    list_month("2026", "November");
    for (int c = 1; c <= 19; ++c) EXPECT_EQ(f.lvmonth.ColumnWidth(c), widths[std::size_t(c - 1)]) << c;
}

// The print writes the days and figures the list computed, never its cells
// read back: on a desktop that shows a date as "dd.mm.yyyy", which no
// reading of dates takes back (the print said "Type mismatch" and printed
// nothing), and a decimal comma, a day's sales of four decimals beside an
// unreadable invoice (shown rounded, grouped and marked) go to the table as
// the figure the list added, and to paper as the list shows them.
TEST_F(MonthEnd, ThePrintWritesTheDaysAndFiguresTheListComputed) {
    const DesktopFormats desktop(',', "dd.mm.yyyy");
    sale("00001", "2026/12/03", "09:00:00", "1", "1234.5678");
    sale("00002", "2026/12/03", "10:00:00", "1", "10");
    write_unchecked("UPDATE sale_invoice SET net_sale_amount = 'abc' WHERE sales_invoice = '00002'");
    database::conn().exec("CREATE TEMP TABLE seen (d, sales, invoices, actual)");
    database::conn().exec(
        "CREATE TEMP TRIGGER watch BEFORE DELETE ON Report_Month BEGIN INSERT INTO seen VALUES (old.[date], "
        "old.Sales, old.Invoice, old.Actual_Sales); END");
    auto& f = shown(frmmonth());
    ASSERT_EQ(row("03.12.2026").size(), 19u);
    EXPECT_EQ(row("03.12.2026")[2], "1.234,57 (incomplete)");
    report::clear_printed_jobs();
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    EXPECT_EQ(value("SELECT count(*) FROM seen"), "31");
    EXPECT_EQ(column("SELECT d || '|' || sales || '|' || invoices || '|' || actual FROM seen WHERE d = '2026/12/03'"),
              std::vector<std::string>{"2026/12/03|1234.5678 (incomplete)|2|1234.5678 (incomplete)"});
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    const std::string paper = report::printed_jobs()[0].text;
    EXPECT_NE(paper.find("03/12/2026   1.234,57 (incomplete)"), std::string::npos) << paper;
}
