// The non-inventory items report: the day's sales of items 1 to 100, the
// day buttons, and the preview.
#include <sstream>

#include "form/reports/frmday_end.h"
#include "form/reports/frmnonitem_report.h"
#include "reports_support.h"

using namespace testing_support;
using reports_test::ReportsTest;

namespace {

// Each test starts on Thursday 10/12/2026 with a shop, a POS printer, Admin logged in and every
// print right granted; a test that needs other settings changes the tables afterwards.
class NonItemReport : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        set_shop("Corner Shop", "1 Main St", "Town", "0123");
        set_pos_printer("POS-80");
        log_in();
        add_print_rights("Admin", 1);
    }
    // Both prices are stored as 0, so an amount in the report can only come from the rate and
    // quantity of the sale line.
    void non_item(const std::string& code, const std::string& name) {
        database::conn().exec("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES (?, ?, 0, 0)",
                              code, name);
    }
    // Gives each row as code|name|amount in list order. Rows and sub-items count from 1, with
    // Text() as the first column.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        auto& lv = frmnonitem_report().lvnon;
        for (int i = 1; i <= lv.Count(); ++i)
            out.push_back(lv.Item(i).Text() + "|" + lv.Item(i).SubItem(1) + "|" + lv.Item(i).SubItem(2));
        return out;
    }
};

// Item 100 is the last code that counts and 101 the first that does not. The arguments after the
// time are quantity, net, tax, discount, item and rate; the net stays 0 because the report
// multiplies rate by quantity.
TEST_F(NonItemReport, EachNonInventoryItemIsListedOnceWithRateTimesQuantity) {
    non_item("5", "Carrier bag");
    non_item("12", "Gift wrap");
    non_item("99", "Delivery");
    non_item("100", "Phone top-up");
    const std::string d = "2026/12/10";
    sale("00001", d, "09:00:00", "1", "0", "0", "0", "5", "25.00");
    sale("00001", d, "09:00:00", "1", "0", "0", "0", "101", "40.00");  // a stock item
    sale("00002", d, "10:00:00", "2", "0", "0", "0", "5", "25.00");
    sale("00003", d, "11:00:00", "1", "0", "0", "0", "5", "25.00");
    sale("00003", d, "11:00:00", "1", "0", "0", "0", "12", "12.50");
    sale("00004", d, "12:00:00", "1.5", "0", "0", "0", "99", "25");
    sale("00004", d, "12:00:00", "1", "0", "0", "0", "100", "10");
    sale("00004", d, "12:00:00", "1", "0", "0", "0", "005", "3");    // listed under its stored text
    sale("00004", d, "12:00:00", "1", "0", "0", "0", "77", "2.25");  // its non_item row was deleted
    sale("00005", "2026/12/09", "12:00:00", "1", "0", "0", "0", "5", "25");
    sales_return("00001", d, "13:00:00", "1", "25");  // returns do not reduce the amounts
    auto& f = frmnonitem_report();
    // The codes sort as text, so 100 and 12 come before 5, and 005 is a nameless row of its own
    // because no non_item row has that exact code. Item 5 is 1 x 25 + 2 x 25 + 1 x 25 = 100.00,
    // and item 99 is 1.5 x 25 = 37.50.
    EXPECT_EQ(rows(), (std::vector<std::string>{"005||3.00", "100|Phone top-up|10.00", "12|Gift wrap|12.50",
                                                "5|Carrier bag|100.00", "77||2.25", "99|Delivery|37.50"}));
    EXPECT_EQ(f.labtotal.Caption(), "165.25");
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

// The clock stands on the 10th and the only sale is on the 9th, so the list is empty until the day
// moves back. cmdreviweday is enabled on the 9th, but not on the 10th or the later 20th.
TEST_F(NonItemReport, TheDayButtonsFollowTheDayEndsRule) {
    sale("00001", "2026/12/09", "09:00:00", "1", "0", "0", "0", "5", "25");
    auto& f = frmnonitem_report();
    f.Show();
    EXPECT_EQ(f.labdatename.Caption(), "Non Inventry Items Report for : 10/12/2026 Thursday");
    EXPECT_FALSE(f.cmdreviweday.Enabled());
    EXPECT_EQ(f.lvnon.Count(), 0);
    EXPECT_EQ(f.labtotal.Caption(), ".00");
    click(f.cmdlastday);
    EXPECT_TRUE(f.cmdreviweday.Enabled());
    EXPECT_EQ(rows(), std::vector<std::string>{"5||25.00"});
    // cmdlastday changes the day reported but leaves the picker on the 10th.
    EXPECT_EQ(f.dtdate.Text(), "10/12/2026");
    click(f.cmdreviweday);
    EXPECT_FALSE(f.cmdreviweday.Enabled());
    pick_date(f.dtdate, rt::DateTime{{2026, 12, 20}, {}});
    EXPECT_EQ(f.labdatename.Caption(), "Non Inventry Items Report for : 20/12/2026 Sunday");
    EXPECT_FALSE(f.cmdreviweday.Enabled());
    click(f.cmdtoday);
    EXPECT_EQ(f.labdatename.Caption(), "Non Inventry Items Report for : 10/12/2026 Thursday");
}

// The day end is moved back a day first. Had the report followed it to the 9th, the list would be
// empty; 2 x 25 = 50.00 shows that it opened on the 10th.
TEST_F(NonItemReport, TheDayEndOpensItOnToday) {
    sale("00001", "2026/12/10", "09:00:00", "2", "0", "0", "0", "5", "25");
    auto& d = frmday_end();
    d.Show();
    click(d.cmdlastday);
    std::vector<std::string> shown;
    // The script is set before the click because the window is modal: the rows must be read and
    // the form closed while the click is still running.
    when_modal("frmnonitem_report", [&](ui::Form&) {
        shown = rows();
        click(frmnonitem_report().cmdexit);
    });
    click(d.cmdnonitem);
    EXPECT_EQ(shown, std::vector<std::string>{"5||50.00"});
}

TEST_F(NonItemReport, PrintPreviewsTheWorkingDayWithTheShopAsTyped) {
    // Bound as a parameter, the apostrophe needs no doubling here. SetUp has already logged in
    // under the old name, so the forms are reset and the login repeated.
    database::conn().exec("UPDATE Setting_detals SET Name = ?", "Joe's Corner");
    ui::reset_forms();
    log_in();
    database::conn().exec(
        "INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES ('5', 'Carrier bag', 0, 0)");
    sale("00001", "2026/12/10", "09:00:00", "2", "0", "0", "0", "5", "25");
    sale("00001", "2026/12/10", "09:00:00", "1", "0", "0", "0", "101", "40");
    auto& f = frmnonitem_report();
    f.Show();
    click(f.cmdprint);
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    EXPECT_EQ(f.crnon.report_file, "D:\\tavrin\\Report\\non_item.rpt");
    EXPECT_EQ(f.crnon.selection_formula, "{sale_invoice.date}  =date(2026,12,10)");
    // Inside a formula the text stands between single quotes, so the apostrophe in the name is
    // doubled; the built page below shows it once.
    EXPECT_EQ(f.crnon.formulas.items(),
              (std::vector<std::string>{"cname='Joe''s Corner'", "cadd='1 Main St'", "ccite='Town'", "ctelephon='0123'",
                                        "fordate='10/12/2026  Thursday'"}));
    EXPECT_EQ(f.crnon.destination, report::Destination::Window);
    EXPECT_TRUE(f.crnon.window_maximized);
    const std::string text = report::to_text(f.crnon.build());
    EXPECT_NE(text.find("Joe's Corner"), std::string::npos) << text;
    EXPECT_NE(text.find("Carrier bag"), std::string::npos) << text;
    EXPECT_NE(text.find("50.00"), std::string::npos) << text;
    // This looks for the digits anywhere on the page, so no shop detail, date or number printed in
    // this test may contain 101.
    EXPECT_EQ(text.find("101"), std::string::npos) << text;
}

TEST_F(NonItemReport, PrintNeedsTheDayEndPrintRight) {
    database::conn().exec("DELETE FROM pre_print");
    // The other columns stay "1 - Yes", so it is rde that disables the button.
    add_print_rights("Admin", 2, "rde", "2 - No");
    EXPECT_FALSE(frmnonitem_report().cmdprint.Enabled());
    // Unloading makes the next call load the form again and read the rights anew, this time from
    // an empty table. That load gives the single "no data" box; the refused right gave none.
    frmnonitem_report().Unload();
    settle();
    database::conn().exec("DELETE FROM pre_print");
    EXPECT_FALSE(frmnonitem_report().cmdprint.Enabled());
    EXPECT_EQ(box_texts(), std::vector<std::string>{"no data"});
}

}  // namespace

// A line whose rate is no figure leaves its item's amount and the day's
// total marked "(incomplete)"; on a 1366-pixel screen the total of ten
// digits and its mark are drawn whole on one line in the total's type, and
// the list's cells whole.
TEST_F(NonItemReport, AMarkedTotalIsDrawnWholeOnItsLine) {
    non_item("5", "Carrier bag");
    non_item("7", "Gift wrap");
    const std::string d = "2026/12/10";
    sale("00001", d, "09:00:00", "1", "0", "0", "0", "5", "9999999999.99");
    sale("00002", d, "10:00:00", "1", "0", "0", "0", "7", "1");
    write_unchecked("UPDATE sale_invoice SET sale_rate = 'abc' WHERE sales_invoice = '00002'");
    auto& f = shown(frmnonitem_report());
    EXPECT_EQ(rows(), (std::vector<std::string>{"5|Carrier bag|9,999,999,999.99", "7|Gift wrap|.00 (incomplete)"}));
    EXPECT_EQ(f.labtotal.Caption(), "9,999,999,999.99 (incomplete)");
    EXPECT_EQ(drawn_whole_on_one_line(f.labtotal), "");
    EXPECT_TRUE(drawn_in_own_font(f.labtotal));
    EXPECT_EQ(cut_cells(f.lvnon), std::vector<std::string>{});
}

// A rate or quantity another tool left empty (NULL) is unknown, never 0:
// the item's amount and the day's total say "(incomplete)" on screen; on
// paper the line's amount says "unknown" and the item's and the day's
// totals "(incomplete)". The other item's line and total are whole.
TEST_F(NonItemReport, AnEmptyRateOrQuantityIsUnknownOnScreenAndOnPaper) {
    non_item("5", "Carrier bag");
    non_item("7", "Gift wrap");
    const std::string d = "2026/12/10";
    sale("00001", d, "09:00:00", "2", "0", "0", "0", "5", "25");
    sale("00002", d, "10:00:00", "3", "0", "0", "0", "7", "1.50");
    sale("00003", d, "11:00:00", "1", "0", "0", "0", "7", "1.50");
    // One column is emptied per pass. With it known, item 7 would be 3 x 1.50 + 1 x 1.50 = 6.00
    // and the day 56.00; without it, 4.50 and 54.50 remain.
    for (const char* column : {"sale_rate", "sale_qty"}) {
        SCOPED_TRACE(column);
        database::conn().exec(std::string("UPDATE sale_invoice SET ") + column + " = NULL WHERE sales_invoice = '00003'");
        auto& f = shown(frmnonitem_report());
        EXPECT_EQ(rows(), (std::vector<std::string>{"5|Carrier bag|50.00", "7|Gift wrap|4.50 (incomplete)"}));
        EXPECT_EQ(f.labtotal.Caption(), "54.50 (incomplete)");
        click(f.cmdprint);
        close_previews();
        const std::string text = report::to_text(f.crnon.build());
        std::vector<std::string> unknown, incomplete;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("unknown") != std::string::npos) unknown.push_back(line);
            if (line.find("(incomplete)") != std::string::npos) incomplete.push_back(line);
        }
        ASSERT_EQ(unknown.size(), 1u) << text;
        EXPECT_NE(unknown[0].find("00003"), std::string::npos) << text;
        ASSERT_EQ(incomplete.size(), 2u) << text;
        EXPECT_NE(incomplete[0].find("Item quantity"), std::string::npos) << text;  // the gift wrap's
        // This text is also part of "54.50 (incomplete)", so it is the check for "Item quantity"
        // that tells the item's line from the day's.
        EXPECT_NE(incomplete[0].find("4.50 (incomplete)"), std::string::npos) << text;
        EXPECT_NE(incomplete[1].find("54.50 (incomplete)"), std::string::npos) << text;
        EXPECT_NE(text.find("50.00"), std::string::npos) << text;
        f.Unload();
        settle();
        // Both columns are put back so that the second pass has only the quantity missing.
        database::conn().exec("UPDATE sale_invoice SET sale_rate = 1.5, sale_qty = 1 WHERE sales_invoice = '00003'");
    }
}
