// The day end window: the day shown and its buttons, the seventeen figures,
// the balance stock value and the print on the POS printer.
#include "form/core/frmmen.h"
#include "form/domain/posting.h"
#include "form/reports/frmday_end.h"
#include "form/reports/frmhouly.h"
#include "form/reports/period_figures.h"
#include "platform/devices/printers.h"
#include "platform/report/engine.h"
#include "reports_support.h"

using namespace testing_support;
using reports_test::ReportsTest;

namespace {

class DayEnd : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        set_shop("Corner Shop");
        set_pos_printer("POS-80");
        log_in();
    }
    // Every figure label, top to bottom.
    std::vector<std::string> figures() {
        auto& f = frmday_end();
        std::vector<std::string> out;
        for (ui::Label* l : {&f.labs, &f.labsr, &f.labp, &f.labpr, &f.labns, &f.labnsr, &f.labnp, &f.labnpr,
                             &f.labnsq, &f.labnsrq, &f.labnpq, &f.labnprq, &f.labta, &f.labdg, &f.labas, &f.labap,
                             &f.labbsv})
            out.push_back(l->Caption());
        return out;
    }
};

TEST_F(DayEnd, TheDayButtonsStepThroughTheDaysAndOfferTheNextDayOnlyBeforeTheDayOfOpening) {
    add_print_rights("Admin", 1);
    auto& f = frmday_end();
    f.Show();
    EXPECT_EQ(f.labdatename.Caption(), "Day End Report for : 10/12/2026 Thursday");
    EXPECT_EQ(f.labday_name.Caption(), "Thursday");
    EXPECT_FALSE(f.cmdreviweday.Enabled());
    click(f.cmdlastday);
    EXPECT_EQ(f.labdatename.Caption(), "Day End Report for : 09/12/2026 Wednesday");
    EXPECT_TRUE(f.cmdreviweday.Enabled());
    EXPECT_EQ(f.dtdate.Text(), "10/12/2026");  // the picker keeps the date last picked
    click(f.cmdreviweday);
    EXPECT_EQ(f.labdatename.Caption(), "Day End Report for : 10/12/2026 Thursday");
    EXPECT_FALSE(f.cmdreviweday.Enabled());
    pick_date(f.dtdate, rt::DateTime{{2026, 12, 25}, {}});
    EXPECT_EQ(f.labdatename.Caption(), "Day End Report for : 25/12/2026 Friday");
    EXPECT_FALSE(f.cmdreviweday.Enabled());
    click(f.cmdlastday);
    click(f.cmdtoday);
    EXPECT_EQ(f.labdatename.Caption(), "Day End Report for : 10/12/2026 Thursday");
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

// On a desktop that shows a date as "dd.mm.yyyy", a form the reading of
// dates does not take back, the day after is offered as on any other: the
// window keeps the day it was opened on and never reads it back from its
// label (the button kept the state it had).
TEST_F(DayEnd, TheNextDayIsOfferedWhateverFormTheDesktopShowsDatesIn) {
    struct DottedDates {
        DottedDates() { rt::set_short_date_format("dd.mm.yyyy"); }
        ~DottedDates() { rt::set_short_date_format("dd/mm/yyyy"); }
    } dates;
    add_print_rights("Admin", 1);
    auto& f = shown(frmday_end());
    EXPECT_EQ(f.labdate.Caption(), "10.12.2026");
    EXPECT_FALSE(f.cmdreviweday.Enabled());
    click(f.cmdlastday);
    EXPECT_TRUE(f.cmdreviweday.Enabled());
    click(f.cmdreviweday);
    EXPECT_FALSE(f.cmdreviweday.Enabled());
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

// The name bar at the top shows the shop's name; a shop whose name was never
// set shows no bar (it was an empty black strip).
TEST_F(DayEnd, TheNameBarShowsOnlyWhenTheShopHasAName) {
    add_print_rights("Admin", 1);
    for (const char* name : {"Corner Shop", "", "   "}) {
        name_shop(name);
        auto& f = frmday_end();
        f.Show();
        EXPECT_EQ(f.labname.Caption(), name);
        EXPECT_EQ(f.labname.Visible(), std::string(name) == "Corner Shop") << "'" << name << "'";
        click(f.cmdexit);
    }
}

TEST_F(DayEnd, PreviousDayFromTheFirstOfJanuaryShowsTheLastDayOfTheYearBefore) {
    add_print_rights("Admin", 1);
    rt::set_clock(rt::DateTime{{2027, 1, 1}, {9, 0, 0}});
    auto& f = frmday_end();
    f.Show();
    click(f.cmdlastday);
    EXPECT_EQ(f.labdatename.Caption(), "Day End Report for : 31/12/2026 Thursday");
}

TEST_F(DayEnd, DocumentTotalsCountOncePerDocumentAndLineQuantitiesAllAdd) {
    add_print_rights("Admin", 1);
    const std::string d = "2026/12/10";
    // a 3-line invoice: net, tax and discount repeated on every line
    sale("00001", d, "09:00:00", "2", "1234.50", "10", "10.50");
    sale("00001", d, "09:00:00", "3", "1234.50", "10", "10.50");
    sale("00001", d, "09:00:00", "0.5", "1234.50", "10", "10.50");
    // a second invoice of the same amount counts too
    sale("00002", d, "11:00:00", "6.5", "1234.50", "", "10.50");
    sale("00009", "2026/12/09", "11:00:00", "1", "50");  // another day
    sales_return("00001", d, "12:00:00", "1.5", "99.75");
    sales_return("00001", d, "12:00:00", "1.5", "99.75");
    purchase("00001", d, "08:00:00", "10", "500.25");
    purchase("00001", d, "08:00:00", "2.5", "500.25");
    purchase_return("00001", d, "15:00:00", "1", "3", "20.10");
    purchase_return("00001", d, "15:00:00", "2", "3", "20.10");
    auto& f = shown(frmday_end());
    EXPECT_EQ(figures(), (std::vector<std::string>{
                             "2,469.00  ", "99.75  ", "500.25  ", "20.10  ",  // amounts
                             "2  ", "1  ", "1  ", "1  ",                      // documents
                             "12  ", "3  ", "12.5  ", "3  ",                  // quantities
                             "10.00  ", "21.00  ",                            // tax, discount
                             "2,369.25  ", "480.15  ",                        // actual figures
                             ".00  "}));                                      // no stock, no snapshot
    for (ui::Label* l : {&f.labno1, &f.labno2, &f.labno3, &f.labno4}) EXPECT_EQ(l->Caption(), "");
    click(f.cmdlastday);
    EXPECT_EQ(figures(), (std::vector<std::string>{"50.00  ", ".00  ", ".00  ", ".00  ", "1  ", "0  ", "0  ", "0  ",
                                                   "1  ", "0  ", "0  ", "0  ", ".00  ", ".00  ", "50.00  ", ".00  ",
                                                   ".00  "}));
    click(f.cmdlastday);
    EXPECT_EQ(f.labs.Caption(), ".00  ");
    EXPECT_EQ(f.labns.Caption(), "0  ");
    EXPECT_EQ(f.labas.Caption(), ".00  ");
}

TEST_F(DayEnd, TheBalanceStockValueIsTheDaysSnapshotElseTheLiveValue) {
    add_print_rights("Admin", 1);
    stock("101", "12.5", "11.75");  // 146.875
    stock("102", "5", "82.50");     // 412.5: 559.375, not rounded at each addition
    snapshot("2026/12/08", "1000");
    auto& f = shown(frmday_end());
    EXPECT_EQ(f.labbsv.Caption(), "559.38  ");  // today: the live value
    EXPECT_EQ(period::balance_stock_value({2026, 12, 10}).value_or(rt::Currency()).text(), "559.375");
    EXPECT_EQ(period::balance_stock_value({2026, 12, 10}), period::balance_stock_value({2026, 12, 9}));
    click(f.cmdlastday);
    EXPECT_EQ(f.labbsv.Caption(), "559.38  ");  // no snapshot that day
    click(f.cmdlastday);
    EXPECT_EQ(f.labbsv.Caption(), "1,000.00  ");  // the snapshot as stored
}

// The balance stock value counts each item's units at the item's cost
// price, the cost of its latest purchase, not at the costs of the batches
// the units are in: 40 teas bought at 3.00 and 10 more at 4.00 are worth
// 200.00 there, 40.00 more than their batches hold (the README says so).
TEST_F(DayEnd, TheBalanceStockValueCountsTheStockAtTheItemsLatestCost) {
    add_print_rights("Admin", 1);
    database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Acme')");
    stock("101", "0", "3");
    const auto buy = [](const char* number, const char* qty, const char* cost) {
        posting::post_purchase(database::conn(), {number, "00001", std::nullopt, {2026, 12, 10}, {9, 0, 0}, "Admin", {}},
                               {{"101", "", rt::Currency::parse(qty), rt::Currency::parse(cost),
                                 rt::Currency::parse("5"), ""}});
    };
    buy("00001", "40", "3");
    buy("00002", "10", "4");
    EXPECT_EQ(value("SELECT sum(pur_qty * pur_cost) FROM stock_replas WHERE item_code = '101'"), "160");
    auto& f = shown(frmday_end());
    EXPECT_EQ(f.labbsv.Caption(), "200.00  ");
}

TEST_F(DayEnd, AFailingRefreshLeavesNoFigureOfThePreviousDay) {
    add_print_rights("Admin", 1);
    sale("00001", "2026/12/09", "09:00:00", "1", "75");
    auto& f = shown(frmday_end());
    click(f.cmdlastday);
    EXPECT_EQ(f.labs.Caption(), "75.00  ");
    database::conn().exec("ALTER TABLE purchase RENAME TO purchase_gone");
    answers({ui::Ok});
    click(f.cmdreviweday);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Show Error");
    EXPECT_EQ(f.labdatename.Caption(), "Day End Report for : 10/12/2026 Thursday");
    for (const std::string& s : figures()) EXPECT_EQ(s, "");
}

TEST_F(DayEnd, TheHourlyButtonShowsTodaysGridWhateverDayIsShown) {
    add_print_rights("Admin", 1);
    sale("00001", "2026/12/10", "09:15:00", "2", "40");
    auto& f = frmday_end();
    f.Show();
    click(f.cmdlastday);
    std::string shown;
    when_modal("frmhouly", [&](ui::Form&) {
        shown = frmhouly().cell("labs8a").Caption();
        click(frmhouly().cmdexit);
    });
    click(f.cmdhourly);
    EXPECT_EQ(shown, "40.00");
    EXPECT_EQ(f.labdatename.Caption(), "Day End Report for : 09/12/2026 Wednesday");
}

// Print rights: only "1" allows; "2", NULL or no row disable Print, and no
// row says so once.
TEST_F(DayEnd, PrintFollowsTheDayEndPrintRight) {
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
        if (c.rows) {
            add_print_rights("Admin", 1, "rde", "2 - No");
            add_print_rights("Admin", 2, "rde", c.value);
            add_print_rights("Other", 3, "rde", "1 - Yes");
        }
        auto& f = frmday_end();
        EXPECT_EQ(f.cmdprint.Enabled(), c.enabled);
        EXPECT_EQ(box_texts(), c.rows ? std::vector<std::string>{} : std::vector<std::string>{"no data"});
        f.Unload();
        settle();
    }
}

TEST_F(DayEnd, APressOfPrintWithTheRightTakenAwayMeanwhilePrintsNothing) {
    add_print_rights("Admin", 1);
    auto& f = frmday_end();
    f.Show();
    add_print_rights("Admin", 2, "rde", "2 - No");
    f.cmdprint.setValue(true);
    EXPECT_TRUE(f.crday.report_file.empty());
    EXPECT_TRUE(report::printed_jobs().empty());
    EXPECT_EQ(box_texts(), std::vector<std::string>{"No Permission"});
    // given back meanwhile: the same button prints
    add_print_rights("Admin", 3, "rde", "1 - Yes");
    ui::clear_shown_boxes();
    f.cmdprint.setValue(true);
    EXPECT_EQ(report::printed_jobs().size(), 1u);
}
TEST_F(DayEnd, PrintPassesTheFiguresAsShownAndTheShopAsTypedToThePosPrinter) {
    database::conn().exec("UPDATE Setting_detals SET Name = ?", "Joe's Corner");
    ui::reset_forms();
    log_in();
    add_print_rights("Admin", 1);
    sale("00001", "2026/12/09", "09:00:00", "12", "1234.5");
    auto& f = frmday_end();
    f.Show();
    click(f.cmdlastday);
    click(f.cmdprint);
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    EXPECT_EQ(report::printed_jobs()[0].printer, "POS-80");
    EXPECT_EQ(report::printed_jobs()[0].report_file, "D:\\tavrin\\Report\\Day_report.rpt");
    EXPECT_NE(report::printed_jobs()[0].text.find("1,234.50"), std::string::npos) << report::printed_jobs()[0].text;
    EXPECT_EQ(f.crday.destination, report::Destination::Printer);
    EXPECT_EQ(f.crday.report_file, "D:\\tavrin\\Report\\Day_report.rpt");
    EXPECT_EQ(f.crday.formulas.items(),
              (std::vector<std::string>{"com_name='Joe''s Corner'", "com_add='Main Street 1'", "con_cite='Town'",
                                        "com_tel='0123 456'", "se='1,234.50  '", "ser='.00  '", "pur='.00  '",
                                        "purr='.00  '", "ns='1  '", "nsr='0  '", "np='0  '", "npr='0  '",
                                        "qs='12  '", "qsr='0  '", "qp='0  '", "qpr='0  '", "ta='.00  '",
                                        "dg='.00  '", "AS='1,234.50  '", "AP='.00  '", "BSV='.00  '",
                                        "FNAME='09/12/2026'"}));
    EXPECT_EQ(f.crday.printer_device, "POS-80");
    EXPECT_EQ(f.crday.printer_driver, "pos driver");
    EXPECT_EQ(f.crday.printer_port, "usb://pos");
    const std::string text = report::to_text(f.crday.build());
    EXPECT_NE(text.find("Joe's Corner"), std::string::npos) << text;
    EXPECT_NE(text.find("1,234.50"), std::string::npos) << text;
    EXPECT_NE(text.find("09/12/2026"), std::string::npos) << text;

    // without its POS printer it prints on no other printer and says which
    // printer is missing, in plain words
    devices::set_installed_printers(std::vector<devices::Printer>{{"Other", "other driver", "file:/dev/null"}});
    report::clear_printed_jobs();
    answers({ui::Ok});
    click(f.cmdprint);
    EXPECT_TRUE(report::printed_jobs().empty());
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               "The day end was not printed: the POS printer POS-80 is not installed"}));
}
}  // namespace

// Two invoices stored before the database checked its figures, with a
// discount of 1.2e19 and an infinite net: the day end opens with the
// figures it can add (no "integer overflow") and the rest of the day whole;
// each figure that left a stored one out says it is incomplete, the others
// do not.
TEST_F(DayEnd, FiguresNoSumCanUseAddNothingAndTheDayStillOpens) {
    add_print_rights("Admin", 1);
    const std::string d = "2026/12/10";
    sale("00001", d, "09:00:00", "2", "100", "5", "1");
    sale("00002", d, "10:00:00", "1", "10");
    sale("00003", d, "11:00:00", "1", "10");
    write_unchecked("UPDATE sale_invoice SET less_discount = 12345678901234567890, net_sale_amount = 1e20 "
                    "WHERE sales_invoice = '00002';"
                    "UPDATE sale_invoice SET less_discount = 12345678901234567890, net_sale_amount = 9e999, "
                    "sale_qty = 'abc' WHERE sales_invoice = '00003';"
                    "INSERT INTO total_cost ([date], total_balan_volus) VALUES ('2026/12/10', 'abc')");
    purchase("00001", d, "08:00:00", "10", "500.25");
    auto& f = shown(frmday_end());
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    EXPECT_EQ(f.labs.Caption(), "100.00 (incomplete)  ");
    EXPECT_EQ(f.labns.Caption(), "3  ");
    EXPECT_EQ(f.labnsq.Caption(), "3 (incomplete)  ");
    EXPECT_EQ(f.labdg.Caption(), "1.00 (incomplete)  ");
    EXPECT_EQ(f.labta.Caption(), "5.00  ");
    EXPECT_EQ(f.labas.Caption(), "100.00 (incomplete)  ");
    EXPECT_EQ(f.labp.Caption(), "500.25  ");
    EXPECT_EQ(f.labap.Caption(), "500.25  ");
    EXPECT_EQ(f.labbsv.Caption(), ".00 (incomplete)  ");  // the day's snapshot is no figure
}

// A day's figures of ten digits marked "(incomplete)" on a 1366-pixel
// screen: each drawn whole on its line in the figures' own type, none
// broken onto the row under it.
TEST_F(DayEnd, MarkedTenDigitFiguresAreDrawnWholeOnTheirLines) {
    marked_day("2026/12/10");
    auto& f = shown(frmday_end());
    EXPECT_EQ(f.labs.Caption(), "1,000,000,160.99 (incomplete)  ");
    EXPECT_EQ(f.labas.Caption(), "1,000,000,160.99 (incomplete)  ");
    EXPECT_EQ(f.labap.Caption(), "-100.01 (incomplete)  ");
    for (ui::Label* l : {&f.labs, &f.labsr, &f.labp, &f.labpr, &f.labns, &f.labnsr, &f.labnp, &f.labnpr, &f.labnsq,
                         &f.labnsrq, &f.labnpq, &f.labnprq, &f.labta, &f.labdg, &f.labas, &f.labap, &f.labbsv}) {
        SCOPED_TRACE(l->Name());
        EXPECT_EQ(drawn_whole_on_one_line(*l), "");
        EXPECT_TRUE(drawn_in_own_font(*l));
    }
}
