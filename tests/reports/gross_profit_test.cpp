// The gross profit report: the figures of each invoice, the four views and
// the view flag, the live search, the print right and the preview.
#include "form/reports/frmGross_Frofit_Report.h"
#include "form/reports/gross_profit.h"
#include "platform/report/engine.h"
#include "platform/report/template.h"
#include "reports_support.h"
#include "platform/ui/number_box.h"

using namespace testing_support;
using reports_test::ReportsTest;

namespace {

class GrossProfit : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        open_corner_shop();
        customer("001", "Walk-in");
        customer("002", "Joe's Cafe");
    }
    void customer(const std::string& code, const std::string& name, const std::string& address = "1 Road") {
        database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem, address, cite, telephone, chack) "
                    "VALUES (?, ?, ?, '', '', '0')",
                    code, name, address);
    }
    // One invoice line with the invoice's totals.
    void line(const std::string& no, const std::string& date, const std::string& total, const std::string& discount,
              const std::string& customer = "001") {
        database::conn().exec(
            "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, less_discount, "
            "tex_amount, gross_sell, net_sale_amount, [date], [time], report, wfrom) "
            "VALUES (?, ?, '101', 1, 0, ?, ?, 5, ?, ?, ?, '10:00:00', '1', 'sales1_print')",
            no, customer, total, discount, total, total, date);
    }
    void cost(const std::string& no, const std::string& value) {
        database::conn().exec("INSERT INTO cost_total (sales_no, totoa_pur, pur_qty, pur_cost) VALUES (?, ?, 0, 0)", no,
                              value);
    }
    void returned_cost(const std::string& no, const std::string& value) {
        database::conn().exec("INSERT INTO sales_rtn_cost (sel_no, sel_rtn_no, total_qty, total_cost, item_code) "
                    "VALUES (?, '1', 1, ?, '101')",
                    no, value);
    }
    std::vector<std::string> row(int i) {
        ui::ListItem it = frmGross_Frofit_Report().lvgross.Item(i);
        std::vector<std::string> out{it.Text()};
        for (int c = 1; c <= 11; ++c) out.push_back(it.SubItem(c));
        return out;
    }
    std::vector<std::string> invoices() {
        std::vector<std::string> out;
        auto& lv = frmGross_Frofit_Report().lvgross;
        for (int i = 1; i <= lv.Count(); ++i) out.push_back(lv.Item(i).Text());
        return out;
    }
    std::vector<std::string> totals() {
        auto& f = shown(frmGross_Frofit_Report());
        std::vector<std::string> out;
        for (ui::Label* l : {&f.labTotalAmount, &f.labTaxAmount, &f.labGrossAmount, &f.labDiscount, &f.labNetAmount,
                             &f.labSalesReturnAmt, &f.labTotalCost, &f.labGrossFrofit})
            out.push_back(l->Caption());
        return out;
    }
};

// Each invoice below carries a tax of 5 inside its net: it earns what was
// paid less that tax, less its returns' share, less its net cost.
TEST_F(GrossProfit, EachInvoiceEarnsWhatWasPaidLessItsTaxAndReturnsLessItsNetCost) {
    const std::string d = "2026/12/05";
    for (int i = 0; i < 3; ++i) line("00001", d, "1000", "50");
    cost("00001", "700");
    line("00002", d, "500.50", "0.50", "002");
    line("00002", d, "500.50", "0.50", "002");
    // two returns against 00002, two lines each: every return counts once
    sales_return("00001", d, "11:00:00", "1", "100", "00002");
    sales_return("00001", d, "11:00:00", "1", "100", "00002");
    sales_return("00002", d, "12:00:00", "1", "50", "00002");
    sales_return("00002", d, "12:00:00", "1", "50", "00002");
    returned_cost("00002", "10.5");
    returned_cost("00002", "3.5");
    cost("00002", "400");
    // 00003 and 00004 written interleaved
    line("00003", d, "10", "0");
    line("00004", d, "2000", "0");
    line("00003", d, "10", "0");
    cost("00004", "3234.50");
    auto& f = shown(frmGross_Frofit_Report());
    EXPECT_EQ(f.labcha.Caption(), "2");
    EXPECT_EQ(invoices(), (std::vector<std::string>{"00001", "00002", "00003", "00004"}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"00001", "Walk-in", "05/12/2026", "1000", "5", "1000", "50", "1000",
                                                "0", "700", "295", "0"}));
    // 150 refunded of 500.50 paid: 148.50 of its 495.50 earned
    EXPECT_EQ(row(2), (std::vector<std::string>{"00002", "Joe's Cafe", "05/12/2026", "500.5", "5", "500.5", "0.5",
                                                "500.5", "148.5", "400", "-39", "14"}));
    EXPECT_EQ(row(3)[9], "0");  // no cost row
    EXPECT_EQ(row(4)[10], "-1239.5");
    EXPECT_EQ(totals(), (std::vector<std::string>{"3,510.50", "20.00", "3,510.50", "50.50", "3,510.50", "148.50",
                                                  "4,334.50", "-978.50"}));
    // the same figures without a window
    const auto rows = profit::invoices(profit::Select::DateRange, "2026/12/01", "2026/12/31");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].gross_profit()->text(), "-39");
}

// Totals of ten-digit figures under the list's columns, on a 1366-pixel
// screen: each drawn whole on one line, not broken onto a second, cut one.
TEST_F(GrossProfit, TotalsOfTenDigitFiguresAreDrawnWholeOnOneLine) {
    const std::string d = "2026/12/05";
    line("00001", d, "1234567890.12", "123456789.01");
    line("00002", d, "1234567890.12", "0");
    cost("00001", "1234567890.12");
    sales_return("00001", d, "11:00:00", "1", "1234567890.12", "00002");
    auto& f = shown(frmGross_Frofit_Report());
    EXPECT_EQ(totals(), (std::vector<std::string>{"2,469,135,780.24", "10.00", "2,469,135,780.24", "123,456,789.01",
                                                  "2,469,135,780.24", "1,234,567,885.12", "1,234,567,890.12",
                                                  "-5.00"}));
    for (ui::Label* l : {&f.labTotalAmount, &f.labTaxAmount, &f.labGrossAmount, &f.labDiscount, &f.labNetAmount,
                         &f.labSalesReturnAmt, &f.labTotalCost, &f.labGrossFrofit})
        EXPECT_EQ(drawn_whole_on_one_line(*l), "") << l->Name();
}

// Returns carry their share of the tax; they count without it, as the sales
// do, in the rows, the totals and the print. Soap 3 @ 25 and Rice 1 @ 120
// at 10 % on top, discount 5 (209.50 paid, 19.50 of it tax); Soap 1 and
// Rice 1 come back (26.86 and 128.92 with the tax, 141.28 of the 190.00
// earned). With the tax in the prices (5 of 100) a refund of 50 takes back
// 47.50.
TEST_F(GrossProfit, ReturnsCountWithoutTheirTaxAsTheSalesDo) {
    const std::string d = "2026/12/05";
    for (const char* item : {"101", "102"})
        database::conn().exec("INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, "
                    "less_discount, tex_amount, gross_sell, net_sale_amount, [date], [time], report, wfrom) "
                    "VALUES ('00001', '001', ?, 1, 0, 195, 5, 19.5, 214.5, 209.5, ?, '10:00:00', '1', 'sales1_print')",
                    item, d);
    cost("00001", "110");
    sales_return("00001", d, "11:00:00", "1", "26.86", "00001");
    sales_return("00002", d, "11:30:00", "1", "128.92", "00001");
    returned_cost("00001", "90");
    line("00002", d, "100", "0");
    sales_return("00003", d, "12:00:00", "1", "50", "00002");
    auto& f = shown(frmGross_Frofit_Report());
    EXPECT_EQ(row(1), (std::vector<std::string>{"00001", "Walk-in", "05/12/2026", "195", "19.5", "214.5", "5", "209.5",
                                                "141.28", "110", "28.72", "90"}));
    EXPECT_EQ(row(2)[8], "47.5");
    EXPECT_EQ(row(2)[10], "47.5");
    EXPECT_EQ(f.labSalesReturnAmt.Caption(), "188.78");
    EXPECT_EQ(f.labGrossFrofit.Caption(), "76.22");
    report::clear_printed_jobs();
    click(f.cmdprint);
    close_previews();
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    const std::string text = report::printed_jobs()[0].text;
    EXPECT_NE(text.find("141.28"), std::string::npos) << text;
    EXPECT_NE(text.find("28.72"), std::string::npos) << text;
    EXPECT_EQ(text.find("155.78"), std::string::npos) << text;
}

// An invoice whose customer row is gone is listed with an empty name and its
// figures; the listing goes on, and the totals and the print are those of
// the list shown.
TEST_F(GrossProfit, AnEmptyListingShowsZeroTotalsAndAMissingCustomerIsListedWithoutAName) {
    auto& f = shown(frmGross_Frofit_Report());
    EXPECT_EQ(f.lvgross.Count(), 0);
    EXPECT_EQ(totals(), std::vector<std::string>(8, ".00"));
    EXPECT_FALSE(f.pg1.Visible());
    line("00001", "2026/12/02", "10", "0");
    line("00002", "2026/12/02", "20", "0", "999");
    line("00003", "2026/12/02", "30", "0");
    click(f.cmdset_date);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(invoices(), (std::vector<std::string>{"00001", "00002", "00003"}));
    EXPECT_EQ(row(2)[1], "");
    EXPECT_EQ(row(2)[3], "20");
    EXPECT_EQ(row(2)[10], "15");  // 20 paid, 5 of it tax
    EXPECT_EQ(f.labTotalAmount.Caption(), "60.00");
    EXPECT_EQ(f.labGrossFrofit.Caption(), "45.00");
    ASSERT_TRUE(f.cmdprint.Enabled());
    database::conn().exec("CREATE TEMP TABLE seen (inv, cust, total)");
    database::conn().exec(
        "CREATE TEMP TRIGGER watch BEFORE DELETE ON Report_Gross_frofit BEGIN INSERT INTO seen VALUES "
        "(old.Invoice, old.Customer, old.Total_Amount); END");
    click(f.cmdprint);
    close_previews();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(f.cr2.report_file, "D:\\tavrin\\Report\\Gofit_report.rpt");
    EXPECT_EQ(column("SELECT inv || '|' || cust || '|' || total FROM seen ORDER BY rowid"),
              (std::vector<std::string>{"00001|Walk-in|10", "00002||20", "00003|Walk-in|30"}));
}

// An invoice another tool left without a date, of a customer whose name
// it left empty (both NULL), is listed in the number range with an empty
// date and name, and prints so: no error, no date of its own.
TEST_F(GrossProfit, AnInvoiceWithoutADateOrACustomersNameIsListedAndPrintedWithEmptyCells) {
    customer("003", "");
    database::conn().exec("UPDATE new_custem1 SET newcustem = NULL WHERE custem_code = '003'");
    line("00001", "2026/12/02", "10", "0");
    line("00002", "2026/12/02", "20", "0", "003");
    write_unchecked("UPDATE sale_invoice SET [date] = NULL WHERE sales_invoice = '00002'");
    database::conn().exec("CREATE TEMP TABLE seen (inv, cust, d)");
    database::conn().exec(
        "CREATE TEMP TRIGGER watch BEFORE DELETE ON Report_Gross_frofit BEGIN INSERT INTO seen VALUES "
        "(old.Invoice, old.Customer, old.[Date]); END");
    auto& f = shown(frmGross_Frofit_Report());
    click(f.cmdSet);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(invoices(), (std::vector<std::string>{"00001", "00002"}));
    EXPECT_EQ(row(2)[1], "");
    EXPECT_EQ(row(2)[2], "");
    EXPECT_EQ(row(2)[3], "20");
    click(f.cmdprint);
    close_previews();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("SELECT inv || '|' || coalesce(cust, 'NULL') || '|' || d FROM seen ORDER BY rowid"),
              (std::vector<std::string>{"00001|Walk-in|2026/12/02", "00002||"}));
}

// An invoice sold for 110 whose net, tax, cost or returned cost an older
// tool left empty (NULL) made no loss of its cost ("Net 0 ... Gross Frofit
// -50"): its profit is unknown, an empty cell, and every total that left
// the figure out says so, on screen and on paper. An invoice without a
// cost row booked no cost (a sale of no stock): its profit is known.
TEST_F(GrossProfit, AnEmptyFigureLeavesTheProfitUnknownNeverALoss) {
    const std::string d = "2026/12/02";
    struct Case {
        const char* name;
        const char* damage;
        std::vector<std::string> totals;  // Total .. Gross Frofit
    };
    const Case cases[] = {
        {"net", "UPDATE sale_invoice SET net_sale_amount = NULL WHERE sales_invoice = '00002'",
         {"220.00", "10.00", "220.00", ".00", "110.00 (incomplete)", ".00", "100.00", "55.00 (incomplete)"}},
        {"tax", "UPDATE sale_invoice SET tex_amount = NULL WHERE sales_invoice = '00002'",
         {"220.00", "5.00 (incomplete)", "220.00", ".00", "220.00", ".00", "100.00", "55.00 (incomplete)"}},
        {"cost", "UPDATE cost_total SET totoa_pur = NULL WHERE sales_no = '00002'",
         {"220.00", "10.00", "220.00", ".00", "220.00", ".00", "50.00 (incomplete)", "55.00 (incomplete)"}},
        {"returned cost", "UPDATE sales_rtn_cost SET total_cost = NULL",
         {"220.00", "10.00", "220.00", ".00", "220.00", ".00", "100.00", "55.00 (incomplete)"}},
        {"no cost row", "DELETE FROM cost_total WHERE sales_no = '00002'",
         {"220.00", "10.00", "220.00", ".00", "220.00", ".00", "50.00", "160.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_unchecked("DELETE FROM sale_invoice; DELETE FROM cost_total; DELETE FROM sales_rtn_cost");
        line("00001", d, "110", "0");
        line("00002", d, "110", "0");
        cost("00001", "50");
        cost("00002", "50");
        if (std::string(c.name) == "returned cost") returned_cost("00002", "20");
        write_unchecked(c.damage);
        auto& f = shown(frmGross_Frofit_Report());
        click(f.cmdset_date);
        ASSERT_EQ(f.lvgross.Count(), 2);
        EXPECT_EQ(row(1)[10], "55");
        EXPECT_EQ(row(2)[10], std::string(c.name) == "no cost row" ? "105" : "");
        EXPECT_EQ(totals(), c.totals);
        report::clear_printed_jobs();
        click(f.cmdprint);
        close_previews();
        ASSERT_EQ(report::printed_jobs().size(), 1u);
        const std::string paper = report::printed_jobs()[0].text;
        EXPECT_NE(paper.find(c.totals[7]), std::string::npos) << paper;
        f.Unload();
        settle();
    }
}

// The print writes the invoices and figures the list computed, never its
// cells read back: on a desktop that shows a date as "dd.mm.yyyy", which no
// reading of dates takes back (the print said "Type mismatch" and printed
// nothing), and a decimal comma, an invoice of four decimals goes to the
// table as the list computed it, and an unknown cost and profit as
// "unknown".
TEST_F(GrossProfit, ThePrintWritesTheInvoicesAndFiguresTheListComputed) {
    const DesktopFormats desktop(',', "dd.mm.yyyy");
    line("00001", "2026/12/03", "1234.5678", "0");
    cost("00001", "1000");
    line("00002", "2026/12/04", "10", "0");
    cost("00002", "1");
    write_unchecked("UPDATE cost_total SET totoa_pur = NULL WHERE sales_no = '00002'");
    database::conn().exec("CREATE TEMP TABLE seen (inv, d, net, cost, profit)");
    database::conn().exec(
        "CREATE TEMP TRIGGER watch BEFORE DELETE ON Report_Gross_frofit BEGIN INSERT INTO seen VALUES "
        "(old.Invoice, old.[Date], old.Net_Amoun, old.Total_Cost, old.Gross_Frofit); END");
    auto& f = shown(frmGross_Frofit_Report());
    ASSERT_EQ(f.lvgross.Count(), 2);
    EXPECT_EQ(row(1)[2], "03.12.2026");
    EXPECT_EQ(row(1)[7], "1234,5678");
    report::clear_printed_jobs();
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    EXPECT_EQ(column("SELECT inv || '|' || d || '|' || net || '|' || cost || '|' || profit FROM seen ORDER BY rowid"),
              (std::vector<std::string>{"00001|2026/12/03|1234.5678|1000|229.5678",
                                        "00002|2026/12/04|10|unknown|unknown"}));
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    const std::string paper = report::printed_jobs()[0].text;
    EXPECT_NE(paper.find("03/12/2026"), std::string::npos) << paper;
    EXPECT_NE(paper.find("229,57"), std::string::npos) << paper;
}

TEST_F(GrossProfit, LoadingTakesTheMonthToTodayAndListsEachNumberOnceInTheRangeLists) {
    line("00007", "2026/11/30", "10", "0");
    line("00007", "2026/11/30", "10", "0");
    line("00003", "2026/12/01", "20", "0");
    line("00009", "2026/12/10", "30", "0");
    line("00005", "2026/12/11", "40", "0");  // after today
    auto& f = shown(frmGross_Frofit_Report());
    EXPECT_EQ(f.dtfrange.Text(), "01/12/2026");
    EXPECT_EQ(f.dtlrange.Text(), "10/12/2026");
    EXPECT_EQ(f.labcha.Caption(), "2");
    EXPECT_EQ(invoices(), (std::vector<std::string>{"00003", "00009"}));
    std::vector<std::string> listed;
    for (int i = 0; i < f.labfrange.ListCount(); ++i) listed.push_back(f.labfrange.List(i));
    EXPECT_EQ(listed, (std::vector<std::string>{"00007", "00003", "00009", "00005"}));
    EXPECT_EQ(f.lablrange.ListCount(), 4);
    EXPECT_EQ(f.labfrange.Text(), "00007");
    EXPECT_EQ(f.lablrange.Text(), "00005");
    EXPECT_TRUE(f.cmdprint.Enabled());
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

TEST_F(GrossProfit, TheViewFlagFollowsTheListingsAndPrintFollowsIt) {
    for (const char* no : {"00011", "00012", "00120", "00200"}) line(no, "2026/12/03", "10", "0", "002");
    auto& f = shown(frmGross_Frofit_Report());
    f.Show();
    pick(f.labfrange, "00012");
    EXPECT_EQ(f.labcha.Caption(), "");
    EXPECT_FALSE(f.cmdprint.Enabled());
    pick(f.lablrange, "00120");
    click(f.cmdSet);
    EXPECT_EQ(f.labcha.Caption(), "1");
    EXPECT_TRUE(f.cmdprint.Enabled());
    EXPECT_EQ(invoices(), (std::vector<std::string>{"00012", "00120"}));
    pick_date(f.dtlrange, rt::DateTime{{2026, 12, 2}, {}});
    EXPECT_EQ(f.labcha.Caption(), "");
    EXPECT_FALSE(f.cmdprint.Enabled());
    click(f.cmdset_date);
    EXPECT_EQ(f.labcha.Caption(), "2");
    EXPECT_EQ(invoices(), std::vector<std::string>{});
    click(f.cmdset_cus);  // no customer picked: nothing
    EXPECT_EQ(f.labcha.Caption(), "2");
    f.labcustam.setCaption("002");
    f.txtCustomer.setCaption("Joe's Cafe");  // what the customer search writes
    EXPECT_EQ(f.labcha.Caption(), "");
    click(f.cmdset_cus);
    EXPECT_EQ(f.labcha.Caption(), "3");
    EXPECT_EQ(f.lvgross.Count(), 4);
    // the live search: digits only; a letter is refused visibly, alone:
    // Backspace takes the refused keys back, and a digit after one goes in
    type(f.txtcode, "1a'");
    EXPECT_EQ(f.txtcode.Text(), "1");
    EXPECT_TRUE(ui::refused(f.txtcode));
    key(f.txtcode, ui::vbKeyBack);
    EXPECT_FALSE(ui::refused(f.txtcode));
    EXPECT_EQ(f.txtcode.Text(), "1");
    type(f.txtcode, "x2");
    EXPECT_EQ(f.txtcode.Text(), "12");
    EXPECT_FALSE(ui::refused(f.txtcode));
    EXPECT_EQ(f.txtCustomer.Caption(), "");
    EXPECT_EQ(f.labcha.Caption(), "4");
    EXPECT_EQ(invoices(), (std::vector<std::string>{"00012", "00120"}));
    key(f.txtcode, ui::vbKeyBack);
    EXPECT_EQ(invoices(), (std::vector<std::string>{"00011", "00012", "00120"}));
    key(f.txtcode, ui::vbKeyBack);
    EXPECT_EQ(f.lvgross.Count(), 4);  // an empty box lists every invoice
    EXPECT_TRUE(f.cmdprint.Enabled());
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

TEST_F(GrossProfit, SearchTextIsTakenLiterally) {
    line("0_1", "2026/12/03", "10", "0");
    line("001", "2026/12/03", "10", "0");
    EXPECT_EQ(profit::invoices(profit::Select::Number, "_").size(), 1u);
    EXPECT_EQ(profit::invoices(profit::Select::Number, "'").size(), 0u);
    EXPECT_EQ(profit::invoices(profit::Select::Customer, "x' OR 'a'='a").size(), 0u);
}

// Print rights: "1" lets Print follow the view; "2" or no row keep it off
// whatever the view, and no row says so once.
TEST_F(GrossProfit, PrintFollowsTheGrossProfitPrintRight) {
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
        if (c.rows) add_print_rights("Admin", 2, "rgp", c.value);
        auto& f = shown(frmGross_Frofit_Report());
        EXPECT_EQ(f.cmdprint.Enabled(), c.enabled);
        click(f.cmdset_date);
        EXPECT_EQ(f.cmdprint.Enabled(), c.enabled);
        EXPECT_EQ(box_texts(), c.rows ? std::vector<std::string>{} : std::vector<std::string>{"no data"});
        f.Unload();
        settle();
    }
}

TEST_F(GrossProfit, EachViewPreviewsOnItsTemplateWithPlainFiguresAndEmptiesTheTable) {
    database::conn().exec("UPDATE Setting_detals SET Name = ?", "Joe's Corner");
    ui::reset_forms();
    log_in();
    line("00001", "2026/12/03", "12.50", "0", "002");
    line("00002", "2026/12/04", "1250", "0", "002");
    cost("00002", "2484.50");
    database::conn().exec("CREATE TEMP TABLE seen (srno, inv, cust, d, total, profit)");
    database::conn().exec(
        "CREATE TEMP TRIGGER watch BEFORE DELETE ON Report_Gross_frofit BEGIN INSERT INTO seen VALUES "
        "(old.srno, old.Invoice, old.Customer, old.[Date], old.Total_Amount, old.Gross_Frofit); END");
    auto& f = shown(frmGross_Frofit_Report());
    f.Show();
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(f.cr2.report_file, "D:\\tavrin\\Report\\Gofit_report.rpt");
    // the paper's totals are the window's
    EXPECT_EQ(f.cr2.formulas.items(),
              (std::vector<std::string>{"fname='Joe''s Corner'", "frange='01/12/2026   To   10/12/2026'",
                                        "t_total='1,262.50'", "t_tax='10.00'", "t_gross='1,262.50'",
                                        "t_discount='.00'", "t_net='1,262.50'", "t_returns='.00'",
                                        "t_cost='2,484.50'", "t_profit='-1,232.00'"}));
    EXPECT_EQ(f.cr2.destination, report::Destination::Window);
    EXPECT_TRUE(f.cr2.window_maximized);
    EXPECT_EQ(column("SELECT srno || '|' || inv || '|' || cust || '|' || d || '|' || total || '|' || profit "
                     "FROM seen ORDER BY srno"),
              (std::vector<std::string>{"1|00001|Joe's Cafe|2026/12/03|12.5|7.5",
                                        "2|00002|Joe's Cafe|2026/12/04|1250|-1239.5"}));
    EXPECT_EQ(count("Report_Gross_frofit"), 0);
    click(f.cmdSet);
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(f.cr2.report_file, "D:\\tavrin\\Report\\Gofit_report.rpt");
    EXPECT_EQ(f.cr2.formulas.items()[1], "frange='00001   To   00002'");
    f.labcustam.setCaption("002");
    f.txtCustomer.setCaption("Joe's Cafe");
    click(f.cmdset_cus);
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(f.cr2.report_file, "D:\\tavrin\\Report\\Gofit_report_date.rpt");
    EXPECT_EQ(f.cr2.formulas.items()[1], "frange='Joe''s Cafe'");
    type(f.txtcode, "2");
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(f.cr2.report_file, "D:\\tavrin\\Report\\Gofit_report_inv.rpt");
    EXPECT_EQ(f.cr2.formulas.items()[1], "frange='2'");
    const std::string text = report::to_text(f.cr2.build());
    EXPECT_NE(text.find("Joe's Corner"), std::string::npos) << text;
    // a view flag emptied by a new selection runs no report
    f.cr2.report_file.clear();
    database::conn().exec("DELETE FROM seen");
    f.labcha.setCaption("");
    EXPECT_FALSE(f.cmdprint.Enabled());
    f.cmdprint.setEnabled(true);  // pressed all the same: the rows go in and out, no report runs
    click(f.cmdprint);
    close_previews();
    EXPECT_TRUE(f.cr2.report_file.empty());
    EXPECT_EQ(value("SELECT count(*) FROM seen"), "1");
    EXPECT_EQ(count("Report_Gross_frofit"), 0);
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

TEST_F(GrossProfit, TheCustomerSearchEmptiesTheSearchBoxAndIsAskedForCustomers) {
    line("00001", "2026/12/03", "10", "0", "002");
    auto& f = shown(frmGross_Frofit_Report());
    f.Show();
    type(f.txtcode, "1");
    if (!ui::form_registered("frmCustomer_Search")) {
        click(f.cmdcustem);
        EXPECT_EQ(box_texts(), std::vector<std::string>{"Customer Search is not built yet"});
        EXPECT_EQ(f.txtcode.Text(), "");
        return;
    }
    std::string caller;
    when_modal("frmCustomer_Search", [&](ui::Form& d) {
        if (auto* l = dynamic_cast<ui::Label*>(d.control("labchack"))) caller = l->Caption();
        f.labcustam.setCaption("002");
        f.txtCustomer.setCaption("Joe's Cafe");
        f.cmdtra.setValue(true);
        d.Unload();
    });
    click(f.cmdcustem);
    EXPECT_EQ(caller, "2");
    EXPECT_EQ(f.txtcode.Text(), "");
    EXPECT_EQ(f.labcha.Caption(), "");
    click(f.cmdset_cus);
    EXPECT_EQ(f.labcha.Caption(), "3");
}

}  // namespace

// On a 1280-pixel screen, where the figures' columns leave the invoice and
// customer columns less than their share, every column still fits the
// list and the last total, marked "(incomplete)", stays in the window.
TEST_F(GrossProfit, OnANarrowScreenEveryColumnAndTotalStaysInsideTheWindow) {
    frmmen().setWindowState(ui::vbNormal);
    frmmen().Move(0, 0, 1280 * 15, 1024 * 15);
    line("00001", "2026/12/05", "1000000000", "0");
    line("00002", "2026/12/05", "110", "0");
    cost("00001", "1");
    cost("00002", "50");
    write_unchecked("UPDATE sale_invoice SET net_sale_amount = NULL WHERE sales_invoice = '00002'");
    auto& f = shown(frmGross_Frofit_Report());
    ASSERT_EQ(f.Width(), 1280 * 15);
    float columns = 0;
    for (int c = 1; c <= 12; ++c) columns += f.lvgross.ColumnWidth(c);
    EXPECT_LE(columns, f.lvgross.Width());
    EXPECT_GE(f.lvgross.ColumnWidth(2), f.lvgross.CellWidth("Customer"));
    EXPECT_GE(f.lvgross.ColumnWidth(1), f.lvgross.CellWidth("00000000"));
    EXPECT_TRUE(f.labGrossFrofit.Caption().ends_with("(incomplete)")) << f.labGrossFrofit.Caption();
    EXPECT_LE(f.labGrossFrofit.Left() + f.labGrossFrofit.Width(), f.lvgross.Left() + f.lvgross.Width());
}

// Totals of ten digits marked "(incomplete)" on a 1366-pixel screen: each
// drawn whole in the totals' own type, the figure on its line and the mark
// under it; every total in one size. On paper the totals line keeps its
// columns apart.
TEST_F(GrossProfit, MarkedTotalsAreDrawnWholeInOneSizeOnScreenAndApartOnPaper) {
    const std::string d = "2026/12/05";
    line("00001", d, "1000000000", "0");
    line("00002", d, "160.99", "0");
    line("00003", d, "10", "1");
    cost("00001", "1");
    write_unchecked("UPDATE sale_invoice SET amount = 'abc', gross_sell = 'abc', less_discount = 'abc', "
                    "net_sale_amount = 'abc' WHERE sales_invoice = '00003'");
    auto& f = shown(frmGross_Frofit_Report());
    EXPECT_EQ(totals(), (std::vector<std::string>{"1,000,000,160.99 (incomplete)", "15.00",
                                                  "1,000,000,160.99 (incomplete)", ".00 (incomplete)",
                                                  "1,000,000,160.99 (incomplete)", ".00", "1.00",
                                                  "1,000,000,149.99 (incomplete)"}));
    const std::string mark = " (incomplete)";
    for (ui::Label* l : {&f.labTotalAmount, &f.labTaxAmount, &f.labGrossAmount, &f.labDiscount, &f.labNetAmount,
                         &f.labSalesReturnAmt, &f.labTotalCost, &f.labGrossFrofit}) {
        SCOPED_TRACE(l->Name());
        EXPECT_FLOAT_EQ(l->ShownFontSize(), f.labTaxAmount.ShownFontSize());
        const std::string caption = l->Caption();
        if (caption.ends_with(mark)) {
            EXPECT_EQ(drawn_whole_in_lines(*l, 2), "");
            // the figure whole on the first line
            EXPECT_LE(l->CaptionWidth(caption.substr(0, caption.size() - mark.size())), l->Width());
        } else {
            EXPECT_EQ(drawn_whole_on_one_line(*l), "");
            EXPECT_TRUE(drawn_in_own_font(*l));
        }
    }
    report::clear_printed_jobs();
    click(f.cmdprint);
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    const std::string paper = report::printed_jobs()[0].text;
    const auto at = paper.find("Invoices:");
    ASSERT_NE(at, std::string::npos) << paper;
    // the line's fields, split where two blanks or more stand between them
    std::vector<std::string> fields;
    const std::string line = paper.substr(at, paper.find('\n', at) - at);
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t gap = line.find("  ", i);
        fields.push_back(line.substr(i, gap == std::string::npos ? std::string::npos : gap - i));
        if (gap == std::string::npos) break;
        i = line.find_first_not_of(' ', gap);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"Invoices: 3", "1,000,000,160.99 (incomplete)", "15.00",
                                                "1,000,000,160.99 (incomplete)", ".00 (incomplete)",
                                                "1,000,000,160.99 (incomplete)", ".00", "1.00",
                                                "1,000,000,149.99 (incomplete)"}))
        << paper;
}
