// What the period reports hold of documents another tool stored oddly, and
// what they say they leave out: a return stored without its number is a
// return in every report, alike; a document of the day whose time no form
// reads is in no hour of the hourly report, which says how many; a document
// whose date no form reads (or that has none) is in no day, and the day
// end, the hourly report and the month end say how many, the prints too.
#include "form/reports/frmGross_Frofit_Report.h"
#include "form/reports/frmday_end.h"
#include "form/reports/frmhouly.h"
#include "form/reports/frmmonth.h"
#include "form/reports/frmnonitem_report.h"
#include "form/reports/period_figures.h"
#include "platform/report/engine.h"
#include "reports_support.h"

using namespace testing_support;
using reports_test::ReportsTest;

namespace {

class LeftOut : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        open_corner_shop();
    }

    // The text of the last print, each run of blanks and line ends one
    // blank (a long line goes on over the next on paper).
    static std::string printed() {
        if (report::printed_jobs().empty()) return "(nothing printed)";
        std::string out;
        for (char c : report::printed_jobs().back().text) {
            const bool blank = c == ' ' || c == '\n';
            if (!blank) out += c;
            else if (!out.empty() && out.back() != ' ') out += ' ';
        }
        return out;
    }

    // The hourly report's row of `prefix`, slot by slot.
    static std::vector<std::string> hourly_row(const std::string& prefix) {
        std::vector<std::string> out;
        for (int s = 0; s < period::kSlots; ++s)
            out.push_back(frmhouly().cell(frmhouly::cell_name(prefix, s)).Caption());
        return out;
    }
};

const std::string kDay = "2026/12/10";

}  // namespace

// Two sales returns stored without a number, of two invoices, on one day,
// beside a numbered one; two supplier returns without a number, of two
// purchases. Each is a return of its own in the day end, the hourly
// report, the month end and the gross profit alike (the day end and the
// month end counted the two as one, 10.00, where the gross profit gave
// back 17.00).
TEST_F(LeftOut, EachReturnWithoutANumberIsAReturnInEveryPeriodReport) {
    sale("00001", kDay, "09:00:00", "1", "100");
    sale("00002", kDay, "09:10:00", "1", "100");
    sales_return("NONE", kDay, "11:00:00", "1", "10", "00001");
    sales_return("NONE", kDay, "11:00:00", "1", "10", "00001");  // a second line of the same return
    sales_return("NONE", kDay, "11:30:00", "1", "7", "00002");
    sales_return("R3", kDay, "11:40:00", "1", "3", "00001");
    purchase("00001", kDay, "08:00:00", "5", "50");
    purchase("00002", kDay, "08:10:00", "5", "50");
    purchase_return("NONE", kDay, "12:00:00", "1", "1", "4");
    database::conn().exec("UPDATE puchase_return SET pur_supply = '00002' WHERE srno = (SELECT max(srno) FROM "
                          "puchase_return)");
    purchase_return("NONE", kDay, "12:00:00", "1", "1", "6");
    database::conn().exec("UPDATE seles_return SET seles_return_code = NULL WHERE seles_return_code = 'NONE'");
    database::conn().exec("UPDATE puchase_return SET puchase_return_code = NULL");

    auto& day = shown(frmday_end());
    EXPECT_EQ(day.labsr.Caption(), "20.00  ");
    EXPECT_EQ(day.labnsr.Caption(), "3  ");
    EXPECT_EQ(day.labnsrq.Caption(), "4  ");
    EXPECT_EQ(day.labpr.Caption(), "10.00  ");
    EXPECT_EQ(day.labnpr.Caption(), "2  ");
    EXPECT_EQ(day.labas.Caption(), "180.00  ");
    day.Unload();

    shown(frmhouly());
    EXPECT_EQ(frmhouly().cell("labsr10a").Caption(), "20.00");
    EXPECT_EQ(frmhouly().cell("labnsr10a").Caption(), "3");
    EXPECT_EQ(frmhouly().cell("labnpr12p").Caption(), "2");
    EXPECT_EQ(frmhouly().cell("labpr12p").Caption(), "10.00");
    frmhouly().Unload();

    auto& month = shown(frmmonth());
    const ui::ListItem row = month.lvmonth.FindItem("10/12/2026");
    ASSERT_TRUE(row);
    EXPECT_EQ(row.SubItem(3), "20.00");
    EXPECT_EQ(row.SubItem(7), "3");
    EXPECT_EQ(row.SubItem(9), "2");
    EXPECT_EQ(month.labsr.Caption(), "20.00 ");
    EXPECT_EQ(month.labnpr.Caption(), "2");
    month.Unload();

    auto& profit = shown(frmGross_Frofit_Report());
    EXPECT_EQ(profit.labSalesReturnAmt.Caption(), "20.00");
    profit.Unload();
}

// A sale of the day at each time no form reads beside one at 09:00: the
// hourly report puts none of them in an hour (it put them all in the first,
// 24 ~ 6, as if sold at midnight) and says how many it left out; the day
// end counts every sale of the day.
TEST_F(LeftOut, TheHourlyReportPutsNoSaleInAnHourItCannotRead) {
    sale("00001", kDay, "09:00:00", "2", "100");
    // each odd time on its own invoice, a figure of its own, so that one
    // placed in an hour shows which
    const char* odd[] = {"25:00", "7:5", "1:05 PM", "", "NULL"};
    int net = 1;
    for (int i = 0; i < 5; ++i, net *= 2) {
        const std::string no = "0000" + std::to_string(i + 2);
        sale(no, kDay, odd[i], "1", std::to_string(net));
        if (std::string(odd[i]) == "NULL")
            database::conn().exec("UPDATE sale_invoice SET [time] = NULL WHERE sales_invoice = ?", no);
    }
    sales_return("R1", kDay, "24:00:00", "1", "5", "00001");

    shown(frmhouly());
    EXPECT_EQ(hourly_row("labs"),
              (std::vector<std::string>{".00", ".00", "100.00", ".00", ".00", ".00", ".00", ".00", ".00"}));
    EXPECT_EQ(hourly_row("labns"), (std::vector<std::string>{"", "", "1", "", "", "", "", "", ""}));
    EXPECT_EQ(hourly_row("labsr"),
              (std::vector<std::string>{".00", ".00", ".00", ".00", ".00", ".00", ".00", ".00", ".00"}));
    EXPECT_EQ(frmhouly().lableft_out.Caption(),
              "Hours (incomplete): 6 documents of this day have no time a form reads and are in no hour "
              "(tavrin-setup --check names them)");
    frmhouly().Unload();

    auto& day = shown(frmday_end());
    EXPECT_EQ(day.labs.Caption(), "131.00  ");
    EXPECT_EQ(day.labns.Caption(), "6  ");
    EXPECT_EQ(day.lableft_out.Caption(), "");
    day.Unload();

    // one alone is said in the singular; a day without any says nothing
    database::conn().exec("DELETE FROM sale_invoice WHERE sales_invoice <> '00002'");
    database::conn().exec("DELETE FROM seles_return");
    shown(frmhouly());
    EXPECT_EQ(frmhouly().lableft_out.Caption(),
              "Hours (incomplete): 1 document of this day has no time a form reads and is in no hour "
              "(tavrin-setup --check names it)");
    database::conn().exec("UPDATE sale_invoice SET [time] = '10:00:00'");
    click(frmhouly().cmdtoday);
    EXPECT_EQ(frmhouly().lableft_out.Caption(), "");
    EXPECT_EQ(frmhouly().cell("labs10a").Caption(), "1.00");
}

// Sales of 300.00 in December, one dated on no day of the calendar, one in
// a form no reading takes, one without a date, a supplier return without
// one: the day end, the hourly report and the month end hold the 200.00
// they can place, and each says on screen, and the day end and the month
// end on paper, that four documents are in no day (the month end said
// 200.00 and nothing more); the gross profit of a date range and the
// non-inventory items of a day say it of the three invoices.
TEST_F(LeftOut, EveryPeriodReportSaysHowManyDocumentsAreInNoDay) {
    sale("00001", kDay, "09:00:00", "1", "150");
    sale("00002", "2026/12/11", "09:00:00", "1", "50");
    sale("00003", "31/02/2026", "09:00:00", "1", "60");
    sale("00003", "31/02/2026", "09:00:00", "1", "60");  // a second line: one document
    sale("00004", "05.12.2026", "09:00:00", "1", "30");
    sale("00005", kDay, "09:00:00", "1", "10");
    purchase_return("R1", kDay, "12:00:00", "1", "1", "4");
    database::conn().exec("UPDATE sale_invoice SET [date] = NULL WHERE sales_invoice = '00005'");
    database::conn().exec("UPDATE puchase_return SET [date] = NULL");
    const std::string said = "Left out: 4 documents with no date a form reads (tavrin-setup --check names them)";

    auto& day = shown(frmday_end());
    EXPECT_EQ(day.labs.Caption(), "150.00  ");
    EXPECT_EQ(day.lableft_out.Caption(), said);
    report::clear_printed_jobs();
    click(day.cmdprint);
    EXPECT_NE(printed().find(said), std::string::npos) << printed();
    day.Unload();

    shown(frmhouly());
    EXPECT_EQ(frmhouly().lableft_out.Caption(), said);
    frmhouly().Unload();

    auto& month = shown(frmmonth());
    EXPECT_EQ(month.labs.Caption(), "200.00 ");
    EXPECT_EQ(month.lableft_out.Caption(), said);
    report::clear_printed_jobs();
    click(month.cmdprint);
    close_previews();
    EXPECT_NE(printed().find(said), std::string::npos) << printed();
    EXPECT_NE(printed().find("200.00"), std::string::npos) << printed();
    month.Unload();

    const std::string invoices =
        "Left out: 3 invoices with no date a form reads (tavrin-setup --check names them)";
    auto& profit = shown(frmGross_Frofit_Report());  // the month to today
    EXPECT_EQ(profit.labNetAmount.Caption(), "150.00");
    EXPECT_EQ(profit.lableft_out.Caption(), invoices);
    report::clear_printed_jobs();
    click(profit.cmdprint);
    close_previews();
    EXPECT_NE(printed().find(invoices), std::string::npos) << printed();
    click(profit.cmdSet);  // the range of numbers lists them, dates or none
    EXPECT_EQ(profit.lvgross.Count(), 5);
    EXPECT_EQ(profit.lableft_out.Caption(), "");
    profit.Unload();

    auto& nonitem = shown(frmnonitem_report());
    EXPECT_EQ(nonitem.lableft_out.Caption(), invoices);
    report::clear_printed_jobs();
    click(nonitem.cmdprint);
    close_previews();
    EXPECT_NE(printed().find(invoices), std::string::npos) << printed();
    nonitem.Unload();

    // each counted where it is: a document whose date is mended is in its
    // day and no longer said; with none left, nothing is said or printed
    database::conn().exec("UPDATE sale_invoice SET [date] = '2026-12-05' WHERE sales_invoice = '00004'");
    EXPECT_EQ(period::in_no_day().sales, 2);
    EXPECT_EQ(period::in_no_day().purchase_returns, 1);
    database::conn().exec("UPDATE sale_invoice SET [date] = ? WHERE [date] IS NULL OR [date] = '31/02/2026'", kDay);
    database::conn().exec("UPDATE puchase_return SET [date] = ?", kDay);
    EXPECT_EQ(period::in_no_day().all(), 0);
    auto& again = shown(frmmonth());
    EXPECT_EQ(again.lableft_out.Caption(), "");
    report::clear_printed_jobs();
    click(again.cmdprint);
    close_previews();
    EXPECT_EQ(printed().find("Left out"), std::string::npos) << printed();
}
