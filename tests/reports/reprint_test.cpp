// Transactions Copy: the four document lists, the print rights of their
// buttons and the reprints on the POS printer.
#include <cstdlib>
#include <fstream>

#include "form/reports/frmothe_report.h"
#include "reports_support.h"
#include "platform/devices/printers.h"
#include "platform/report/engine.h"

using namespace testing_support;
using reports_test::ReportsTest;

namespace {

// The tests share one pattern: store documents, show the window, pick a number, click a button,
// then compare crsele, which holds what the button set up, with report::printed_jobs(), which
// holds what reached a printer. The rows must be stored before the window is shown, since its
// lists are expected to be filled by then.
class Reprint : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        open_corner_shop();
        database::conn().exec(
            "INSERT INTO new_custem1 (custem_code, newcustem, address) VALUES ('001', 'Walk-in', '')");
        database::conn().exec(
            "INSERT INTO new_custem1 (custem_code, newcustem, address) VALUES ('002', 'Joe', '1 Road')");
        // Two rows on purpose: the footer test expects 'Thank you' and an empty second line, so a
        // reading that took the 'Old' row would show at once.
        database::conn().exec("INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('NO', 'Old', 'Old')");
        database::conn().exec("INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('NO', 'Thank you', '')");
        // the sales-return templates belong to the sales-return window; a
        // plain one stands in where that window is not part of the program
        const std::string folder = std::string(std::getenv("TAVRIN_ROOT")) + "/Report/";
        // A template is written only where none can be opened, so a real one is left as it is.
        // Nothing here removes a file written this way, and later tests find it in place.
        for (const char* name : {"seles_Retun.tpl", "seles_Retun_add.tpl"})
            if (!std::ifstream(folder + name)) std::ofstream(folder + name) << "source seles_return\n[detail]\nleft: {seles_return_code}\n";
    }
    // Rows as a sale posts them: a layout with a tax part stores a tax (0.5
    // on top), one with a discount part a discount (0.5).
    void invoice(const std::string& no, const std::string& layout, const std::string& wfrom) {
        const int n = std::atoi(layout.c_str());
        // The layout number less one is read as bits: 2 is the tax part, 1 the discount part.
        // Layout 5 gives 4, neither; 7 gives 6, tax only; 16 gives 15, both. Numbers outside 1 to
        // 32, such as 33, get neither.
        const bool tax = n >= 1 && n <= 32 && (n - 1) & 2, discount = n >= 1 && n <= 32 && (n - 1) & 1;
        // For layout 16 gross is 5.5 and the discount 0.5, so the net stored below is 5; for
        // layout 5 gross and net are both 5.
        const double gross = tax ? 5.5 : 5, less = discount ? 0.5 : 0;
        // Two equal lines make one invoice, so a list that took a number per row instead of per
        // document would show it twice.
        for (int i = 0; i < 2; ++i)
            database::conn().exec(
                "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, tex_amount, "
                "gross_sell, less_discount, net_sale_amount, [date], [time], report, wfrom) "
                "VALUES (?, '001', '101', 1, 5, 5, ?, ?, ?, ?, '2026/12/01', '10:00:00', ?, ?)",
                no, tax ? 0.5 : 0.0, gross, less, gross - less, layout, wfrom);
    }
    // Copies the entries in list order, so that a comparison checks order and duplicates as well
    // as content.
    std::vector<std::string> listed(ui::ComboBox& c) {
        std::vector<std::string> out;
        for (int i = 0; i < c.ListCount(); ++i) out.push_back(c.List(i));
        return out;
    }
};

TEST_F(Reprint, EachListHoldsEveryNumberOnceHighestFirstAndSelected) {
    // The numbers go in as 2, 10, 1, neither rising nor falling, so the expected order cannot come
    // from the order of the rows.
    invoice("00002", "1", "sales1_print");
    invoice("00010", "1", "sales1_print");
    invoice("00001", "1", "sales1_print");
    sales_return("00001", "2026/12/01", "10:00:00", "1", "5");
    sales_return("00001", "2026/12/01", "10:00:00", "1", "5");
    sales_return("00003", "2026/12/01", "10:00:00", "1", "5");
    purchase("00004", "2026/12/01", "10:00:00", "1", "5");
    auto& f = shown(frmothe_report());
    EXPECT_EQ(listed(f.cmbsale), (std::vector<std::string>{"00010", "00002", "00001"}));
    EXPECT_EQ(f.cmbsale.Text(), "00010");
    EXPECT_EQ(listed(f.cmbsales_rtn), (std::vector<std::string>{"00003", "00001"}));
    EXPECT_EQ(f.cmbsales_rtn.Text(), "00003");
    EXPECT_EQ(listed(f.cmbpurchase), std::vector<std::string>{"00004"});
    // No purchase return is stored: its list and its text stay empty, and the missing documents
    // raise no box when the window loads.
    EXPECT_EQ(listed(f.cmbpurchase_rtn), std::vector<std::string>{});
    EXPECT_EQ(f.cmbpurchase_rtn.Text(), "");
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

TEST_F(Reprint, EachButtonFollowsItsPrintRightAndNoRowDisablesAll) {
    struct Case {
        const char* column;
        // A pointer to member, because the window is shown anew for each case and the button has
        // to be looked up in it every time.
        ui::CommandButton frmothe_report::*button;
    };
    for (const Case& c : {Case{"se", &frmothe_report::cmdsales}, Case{"sr", &frmothe_report::cmdsales_rtn},
                          Case{"pur", &frmothe_report::cmdpurchase}, Case{"pr", &frmothe_report::cmdpurchse_rtn}}) {
        SCOPED_TRACE(c.column);
        add_print_rights("Admin", 5, c.column, "2 - NO");
        auto& f = shown(frmothe_report());
        // Refusing one right must disable that button alone; the other three prove that each
        // column is read for its own button.
        for (auto* b : {&f.cmdsales, &f.cmdsales_rtn, &f.cmdpurchase, &f.cmdpurchse_rtn})
            EXPECT_EQ(b->Enabled(), b != &(f.*c.button)) << b->Name();
        // The window is unloaded and the added row deleted before the next pass, so that the next
        // window reads its rights afresh and only its own column is refused.
        f.Unload();
        settle();
        database::conn().exec("DELETE FROM pre_print WHERE srno = 5");
    }
    // Without any row all four buttons are off, and the user is told once, not once per button.
    database::conn().exec("DELETE FROM pre_print");
    auto& f = shown(frmothe_report());
    for (auto* b : {&f.cmdsales, &f.cmdsales_rtn, &f.cmdpurchase, &f.cmdpurchse_rtn}) EXPECT_FALSE(b->Enabled());
    EXPECT_EQ(box_texts(), std::vector<std::string>{"no data"});
}

TEST_F(Reprint, AnInvoicePrintsOnTheReceiptOfItsLayoutAndWayOfSaving) {
    struct Case {
        const char* layout;
        const char* wfrom;
        const char* file;  // "" when the layout names none
    };
    // Up to 16 the number goes into the file name, except that 16 saved without money is plain
    // seles.rpt; 17 starts again as a1. The money form is chosen by the exact spelling of wfrom,
    // so "sales1_Money_print" gets the ordinary receipt. The layout is compared as text too: "05"
    // names no template although it reads as 5, and 33 is past the last one.
    const Case cases[] = {
        {"5", "sales1_print", "seles5.rpt"},          {"5", "sales1_money_print", "selesm5.rpt"},
        {"16", "sales2_save", "seles.rpt"},           {"16", "sales2_money_save", "selesm16.rpt"},
        {"17", "sales1_print", "selesa1.rpt"},        {"17", "sales1_money_print", "selesma1.rpt"},
        {"5", "sales1_Money_print", "seles5.rpt"},    {"33", "sales1_print", ""},
        {"05", "sales1_print", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.wfrom);
        // Earlier invoices stay in the table, so each case needs a number of its own. The prefix
        // gives five digits for up to nine cases; a tenth would become 000010.
        const std::string no = "0000" + std::to_string(++n);
        invoice(no, c.layout, c.wfrom);
        auto& f = shown(frmothe_report());
        pick(f.cmbsale, no);
        // Cleared for each case, so the job count below belongs to this click alone.
        report::clear_printed_jobs();
        if (*c.file) {
            click(f.cmdsales);
            EXPECT_TRUE(boxes().empty());
            EXPECT_EQ(f.crsele.report_file, std::string("D:\\tavrin\\Report\\") + c.file);
            ASSERT_EQ(report::printed_jobs().size(), 1u);
            EXPECT_EQ(report::printed_jobs()[0].report_file, f.crsele.report_file);
            EXPECT_EQ(report::printed_jobs()[0].printer, "POS-80");
        } else {
            // The answer has to be waiting before the click, because the box comes up while the
            // click is handled.
            answers({ui::Ok});  // no template for the layout
            click(f.cmdsales);
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(f.crsele.report_file, "");
            // Only the start of the text is compared, so the wording after the error number may
            // change freely.
            EXPECT_EQ(boxes()[0].text.rfind("Error: 20525", 0), 0u) << boxes()[0].text;
            EXPECT_TRUE(report::printed_jobs().empty());
        }
        // Both outcomes meet here: the caption shows the stored layout even when it has no
        // template, and the button is usable again after a failed print.
        EXPECT_EQ(f.labch.Caption(), c.layout);
        EXPECT_TRUE(f.cmdsales.Enabled());
        f.Unload();
        settle();
        ui::clear_shown_boxes();
    }
}

// A copy of an invoice whose tax another tool left empty (NULL) carries the
// Tax line, "unknown", on the layout with its tax part (it once took the
// stored layout without it, as though no tax had been charged).
TEST_F(Reprint, ACopyOfAnInvoiceWithAnEmptyTaxCarriesItsLineAsUnknown) {
    invoice("00001", "5", "sales1_print");  // no tax, no discount
    // The row still says layout 5; only the amounts change. Gross and net stand 0.5 above the
    // amount of 5 while the tax itself is empty.
    database::conn().exec("UPDATE sale_invoice SET tex_amount = NULL, gross_sell = 5.5, net_sale_amount = 5.5");
    auto& f = shown(frmothe_report());
    pick(f.cmbsale, "00001");
    report::clear_printed_jobs();
    click(f.cmdsales);
    EXPECT_TRUE(boxes().empty());
    // Layout 5 less one is 4; with the tax bit it is 6, which is layout 7.
    EXPECT_EQ(f.crsele.report_file, "D:\\tavrin\\Report\\seles7.rpt");
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    const std::string& paper = report::printed_jobs()[0].text;
    const auto tax = paper.find("Tax");
    ASSERT_NE(tax, std::string::npos) << paper;
    // The search is kept to the rest of the Tax line, so an "unknown" elsewhere on the receipt
    // does not count. If that line is the last one, the length runs past the end and substr cuts
    // it off.
    EXPECT_NE(paper.substr(tax, paper.find('\n', tax) - tax).find("unknown"), std::string::npos) << paper;
}

// A copy goes to the POS printer or nowhere: with that printer removed it
// does not fall back to the other installed printer (the first listed), and
// the box names the printer that is missing.
TEST_F(Reprint, ACopyWithoutItsPosPrinterPrintsNowhereAndSaysWhich) {
    invoice("00001", "5", "sales1_print");
    devices::set_installed_printers(std::vector<devices::Printer>{{"Other", "other driver", "file:/dev/null"}});
    auto& f = shown(frmothe_report());
    pick(f.cmbsale, "00001");
    report::clear_printed_jobs();
    ui::clear_shown_boxes();
    click(f.cmdsales);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"The copy was not printed: the POS printer POS-80 is not installed"});
    EXPECT_TRUE(report::printed_jobs().empty());
    EXPECT_TRUE(f.cmdsales.Enabled());
}

TEST_F(Reprint, AnInvoiceCarriesTheFooterLinesAndAPurchaseNextCarriesNone) {
    database::conn().exec("UPDATE Setting_detals SET Name = ?", "Joe's Corner");
    // The forms are reset and the login repeated after the name changes, so that the copy is made
    // with the new shop name and not one taken up earlier.
    ui::reset_forms();
    log_in();
    invoice("00001", "5", "sales1_print");
    purchase("00004", "2026/12/01", "10:00:00", "1", "5");
    auto& f = shown(frmothe_report());
    // Nothing is picked first: the window selects the highest number by itself, here the only
    // invoice.
    click(f.cmdsales);
    EXPECT_EQ(f.crsele.destination, report::Destination::Printer);
    EXPECT_EQ(f.crsele.selection_formula, "{sale_invoice.sales_invoice} ='00001'");
    // Inside a formula the apostrophe of the name is doubled, or it would end the quoted text; the
    // built report below must show it single again. An empty footer line is still passed on, as
    // ''.
    EXPECT_EQ(f.crsele.formulas.items(),
              (std::vector<std::string>{"com_name='Joe''s Corner'", "com_add='Main Street 1'", "con_cite='Town'",
                                        "com_tel='0123 456'", "fgr1='Thank you'", "fgr2=''"}));
    EXPECT_EQ(f.crsele.printer_device, "POS-80");
    EXPECT_EQ(f.crsele.printer_port, "usb://pos");
    const std::string text = report::to_text(f.crsele.build());
    EXPECT_NE(text.find("Joe's Corner"), std::string::npos) << text;
    click(f.cmdpurchase);
    EXPECT_EQ(f.crsele.report_file, "D:\\tavrin\\Report\\purchase.rpt");
    EXPECT_EQ(f.crsele.selection_formula, "{purchase.purchse_code} ='00004'");
    // The same crsele serves both buttons. The invoice left six formulas in it, so four here means
    // that the two footer lines were dropped and only the shop's own lines remain.
    EXPECT_EQ(f.crsele.formulas.items().size(), 4u);
    EXPECT_EQ(f.crsele.printer_device, "POS-80");
    EXPECT_TRUE(f.cmdpurchase.Enabled());
    EXPECT_TRUE(boxes().empty());
    ASSERT_EQ(report::printed_jobs().size(), 2u);  // the invoice, then the purchase, on the POS printer
    EXPECT_NE(report::printed_jobs()[0].text.find("Joe's Corner"), std::string::npos) << report::printed_jobs()[0].text;
    EXPECT_EQ(report::printed_jobs()[1].report_file, "D:\\tavrin\\Report\\purchase.rpt");
    EXPECT_EQ(report::printed_jobs()[1].printer, "POS-80");
}

TEST_F(Reprint, AReturnPrintsByItsCustomersAddressAndAnUnknownNumberSaysNoData) {
    sales_return("00001", "2026/12/01", "10:00:00", "1", "5", "00001", "001");  // empty address
    sales_return("00002", "2026/12/01", "10:00:00", "1", "5", "00001", "002");
    database::conn().exec(
        "INSERT INTO puchase_return (puchase_return_code, itemcode, rtn_qty, net_amount, total_qty, [date], "
        "[time]) VALUES ('00007', '101', 1, 1, 1, '2026/12/01', '10:00:00')");
    auto& f = shown(frmothe_report());
    pick(f.cmbsales_rtn, "00001");
    answers({ui::Ok});
    click(f.cmdsales_rtn);
    // Customer 001 has an empty address and gets the _add form; customer 002 below, with '1 Road',
    // gets the plain one.
    EXPECT_EQ(f.crsele.report_file, "D:\\tavrin\\Report\\seles_Retun_add.rpt");
    EXPECT_EQ(f.crsele.selection_formula, "{seles_return.seles_return_code} ='00001'");
    pick(f.cmbsales_rtn, "00002");
    answers({ui::Ok});
    click(f.cmdsales_rtn);
    EXPECT_EQ(f.crsele.report_file, "D:\\tavrin\\Report\\seles_Retun.rpt");
    EXPECT_TRUE(f.cmdsales_rtn.Enabled());
    answers({ui::Ok});
    click(f.cmdpurchse_rtn);
    EXPECT_EQ(f.crsele.report_file, "D:\\tavrin\\Report\\purchase_rtn.rpt");
    // The two blanks before the equals sign belong to the expected text, since the formula is
    // compared exactly.
    EXPECT_EQ(f.crsele.selection_formula, "{puchase_return.puchase_return_code}  ='00007'");
    // no invoice at all: the empty number is no invoice
    ui::clear_shown_boxes();
    click(f.cmdsales);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "no data");
    EXPECT_EQ(boxes()[0].title, "message");
    EXPECT_TRUE(f.cmdsales.Enabled());
}

// A sales return whose customer is no longer in the master reprints as an
// invoice of that customer does: on the POS printer, with the customer's
// code and no name, on the form without an address.
TEST_F(Reprint, AReturnWhoseCustomerIsGoneReprintsLikeAnInvoiceOfTheSameCustomer) {
    // Code 009 is not among the customers stored in SetUp, so neither document finds a name or an
    // address.
    sale("00001", "2026/12/01", "10:00:00", "1", "5", "0", "0", "101", "5", "009");
    sales_return("00005", "2026/12/01", "10:00:00", "1", "5", "00001", "009");
    auto& f = shown(frmothe_report());
    report::clear_printed_jobs();
    ui::clear_shown_boxes();
    pick(f.cmbsale, "00001");
    click(f.cmdsales);
    pick(f.cmbsales_rtn, "00005");
    click(f.cmdsales_rtn);
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    EXPECT_EQ(f.crsele.report_file, "D:\\tavrin\\Report\\seles_Retun_add.rpt");
    EXPECT_TRUE(f.cmdsales_rtn.Enabled());
    ASSERT_EQ(report::printed_jobs().size(), 2u);
    // The character at index 8 tells the two texts apart: a colon means the invoice, printed
    // first, a blank the return, printed second. The line break at the end of each proves that no
    // name follows the code.
    for (const char* line : {"Customer: 009\n", "Customer 009\n"}) {
        const auto& job = report::printed_jobs()[line[8] == ':' ? 0 : 1];
        EXPECT_EQ(job.printer, "POS-80");
        EXPECT_NE(job.text.find(line), std::string::npos) << job.text;
    }
    EXPECT_NE(report::printed_jobs()[1].text.find("Sales Return"), std::string::npos);
}

}  // namespace
