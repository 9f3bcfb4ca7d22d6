// The customer history: its listings, the returns against each invoice, the
// customer search from its code box, and the reprint of an invoice.
#include <cstdlib>

#include "form/core/frmmen.h"
#include "form/masters/frmCustomer_Search.h"
#include "form/masters/frmcustmer_histry.h"
#include "form/common/invoice_reprint.h"
#include "form/settings/frmsetting.h"
#include "masters_support.h"
#include "platform/rt/number_rule.h"

using namespace testing_support;

namespace {

// A test writes its rows straight into the tables with line() and return_line(), then calls open()
// and reads the list back with column(). The rows go in before open(), because the listing is
// drawn from them as the window comes up.
class HistoryTest : public masters_test::MastersTest {
protected:
    void SetUp() override {
        MastersTest::SetUp();
        // The fixed clock gives the window its default range: with today at 12 December 2026 it
        // runs from 1 to 12 December. The dates in the tests are chosen as inside or before that
        // month.
        rt::set_clock(rt::DateTime{{2026, 12, 12}, {10, 30, 0}});
        rights("Admin", "3 - Save");
        print_right("1 - Yes");
        // These two lines are the invoice footer, which the reprint test expects back as
        // fgr1='Thanks' and fgr2=''.
        database::conn().exec("INSERT INTO setting_genaral (line1, line2) VALUES ('Thanks', '')");
        // Cash comes first and Ann second. The F1 test depends on this order, as it picks Ann by
        // double-clicking row 2 of the search.
        for (auto [code, name] : {std::pair{"00001", "Cash"}, {"00042", "Ann"}})
            database::conn().exec(
                "INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack) "
                "VALUES ('1', ?, ?, '', '', '', 0)",
                code, name);
        login();
    }
    // The old row is deleted first, so a test can call this again with the window open and leave a
    // single row for the rule to be read from.
    void print_right(const std::string& se) {
        database::conn().exec("DELETE FROM pre_print");
        database::conn().exec("INSERT INTO pre_print (srno, se, username) VALUES (1, ?, 'Admin')", se);
    }
    // One invoice line.
    // A row as a sale posts it: a layout with a tax part stores a tax (10 on
    // top), one with a discount part a discount (5).
    void line(const std::string& number, const std::string& customer, const std::string& date,
              const std::string& time = "09:00:00", const std::string& report = "1",
              const std::string& wfrom = "sales1_print") {
        const int n = std::atoi(report.c_str());
        // The layout number less one is read as bits: bit 2 is the tax part, bit 1 the discount
        // part. Layout 16 gives 15, so both are set: gross 110, less 5, net 105. Layouts 1, 5 and
        // 17 set neither, so gross and net stay 100. A number outside 1 to 32, such as 33, or a
        // text atoi turns into 0, has neither part.
        const bool tax = n >= 1 && n <= 32 && (n - 1) & 2, discount = n >= 1 && n <= 32 && (n - 1) & 1;
        const int gross = tax ? 110 : 100, less = discount ? 5 : 0;
        database::conn().exec(
            "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, amount, gross_sell, tex_amount, "
            "less_discount, net_sale_amount, report, wfrom, [date], [time]) "
            "VALUES (?, ?, '00101', 1, 100, ?, ?, ?, ?, ?, ?, ?, ?)",
            number, customer, gross, tax ? 10 : 0, less, gross - less, report, wfrom, date, time);
    }
    // A return of several lines is made by repeated calls with the same number and the same net,
    // as the net belongs to the whole return and not to its line.
    void return_line(const std::string& number, const std::string& invoice, const std::string& net) {
        database::conn().exec("INSERT INTO seles_return (seles_return_code, Sold_code, item_code, net_amount, [date]) "
                    "VALUES (?, ?, '00101', ?, '2026/12/12')",
                    number, invoice, net);
    }
    class frmcustmer_histry& open(const std::string& code) {
        auto& h = frmcustmer_histry();
        // The code is set before Show, so the window comes up with that customer already listed.
        // An empty code leaves the box alone and opens the window with no customer chosen.
        if (!code.empty()) h.txtcustam_code.setText(code);
        h.Show();
        settle();
        return h;
    }
    // Rows count from 1. Column 0 is the row's own text, the date here, and higher numbers are its
    // subitems.
    static std::vector<std::string> column(ui::ListView& lv, int sub) {
        std::vector<std::string> out;
        for (int i = 1; i <= lv.Count(); ++i) out.push_back(sub == 0 ? lv.Item(i).Text() : lv.Item(i).SubItem(sub));
        return out;
    }
};

TEST_F(HistoryTest, DateRangeListingOneRowPerInvoiceWithItsReturns) {
    line("00040", "00042", "2026/11/30");  // before the month
    for (int i = 0; i < 3; ++i) line("00041", "00042", "2026/12/01", "09:15:00");
    line("00043", "00042", "2026/12/12", "08:05:09");
    line("00044", "00001", "2026/12/12");  // another customer
    // Returns against 00041: 00007 of three lines counted once, then 00008.
    for (int i = 0; i < 3; ++i) return_line("00007", "00041", "100.40");
    return_line("00008", "00041", "50.30");
    auto& h = open("00042");
    EXPECT_EQ(h.dtdate_form.date(), (rt::Date{2026, 12, 1}));
    EXPECT_EQ(h.dtdate_to.date(), (rt::Date{2026, 12, 12}));
    EXPECT_EQ(h.labCustomer.Text(), "Ann");
    EXPECT_EQ(column(h.lvcustmer, 2), (std::vector<std::string>{"00041", "00043"}));
    EXPECT_EQ(column(h.lvcustmer, 0), (std::vector<std::string>{"01/12/2026", "12/12/2026"}));
    EXPECT_EQ(h.lvcustmer.Item(2).SubItem(1), " 08:05:09");
    EXPECT_EQ(h.lvcustmer.Item(1).SubItem(6), "100.00  ");
    EXPECT_EQ(h.lvcustmer.Item(1).SubItem(8), "00008");
    EXPECT_EQ(h.lvcustmer.Item(1).SubItem(9), "150.70  ");
    // An invoice without returns shows an empty cell, not a zero.
    EXPECT_EQ(h.lvcustmer.Item(2).SubItem(9), "");
    EXPECT_TRUE(h.lvcustmer.Item(2).Selected());

    // Enter lists every date, without the trailing blanks.
    key(h.txtcustam_code, ui::vbKeyReturn);
    EXPECT_EQ(column(h.lvcustmer, 2), (std::vector<std::string>{"00040", "00041", "00043"}));
    EXPECT_EQ(h.lvcustmer.Item(2).SubItem(9), "150.70");
    EXPECT_TRUE(h.lvcustmer.Item(3).Selected());
}

// Every money column shows two decimals, whatever the stored figure looks
// like; a figure that is no number leaves its cell empty.
TEST_F(HistoryTest, MoneyColumnsShowTwoDecimals) {
    // Written directly because line() stores fixed whole figures. These have one decimal, none, a
    // zero and a thousand, so padding, the bare ".00" and the grouping mark are all covered.
    database::conn().exec("INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, gross_sell, tex_amount, "
                "less_discount, net_sale_amount, report, wfrom, [date], [time]) "
                "VALUES ('00050', '00042', '00101', 1, 127.2, 10.5, 0, 1382, '1', 'sales1_print', '2026/12/05', "
                "'09:00:00')");
    return_line("00009", "00050", "51.5");
    // on a point desktop, and with the marks of a comma desktop
    const std::pair<char, std::vector<std::string>> desktops[] = {
        {'.', {"127.20  ", "10.50  ", ".00  ", "1,382.00  ", "51.50  "}},
        {',', {"127,20  ", "10,50  ", ",00  ", "1.382,00  ", "51,50  "}}};
    for (const auto& [mark, shown] : desktops) {
        // Given the decimal mark alone, the call is expected to set the grouping mark to match:
        // 1382 reads "1.382,00" under a comma. The window is unloaded after each pass so that the
        // next one draws its list afresh.
        rt::set_desktop_decimal_mark(mark);
        auto& h = open("00042");
        ASSERT_EQ(h.lvcustmer.Count(), 1);
        const ui::ListItem r = h.lvcustmer.Item(1);
        EXPECT_EQ((std::vector<std::string>{r.SubItem(3), r.SubItem(4), r.SubItem(5), r.SubItem(6), r.SubItem(9)}),
                  shown);
        h.Unload();
        settle();
    }
    rt::set_desktop_decimal_mark('.');
}

// A shop's name longer than the title's room is drawn whole on its one
// line, never broken onto a second line that the list would cover.
TEST_F(HistoryTest, ALongShopNameIsShownWholeOverTheList) {
    ui::set_screen_size(1366, 768);
    const std::string name = "The Corner Shop And General Stores Of Main Streets";  // 50 characters
    name_shop(name);
    auto& h = open("00042");
    EXPECT_EQ(h.labhname.Caption(), name);
    EXPECT_TRUE(h.labhname.OneLine());
    EXPECT_EQ(drawn_whole_on_one_line(h.labhname), "");
}

TEST_F(HistoryTest, AnUnknownCodeSaysSo) {
    auto& h = open("00999");
    EXPECT_EQ(last_box_text(), "Not Invaild Customer Code");
    EXPECT_EQ(boxes().back().title, "Message");
    EXPECT_EQ(boxes().back().style, ui::OkOnly + ui::Exclamation);
    EXPECT_EQ(h.lvcustmer.Count(), 0);
    // Letters are dropped from the code box; Enter with nothing does nothing.
    h.txtcustam_code.setText("");
    type(h.txtcustam_code, "a");
    EXPECT_EQ(h.txtcustam_code.Text(), "");
    key(h.txtcustam_code, ui::vbKeyReturn);
    // The one box is still the message about 00999, so Enter on the empty code box raised no
    // second one.
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(HistoryTest, F1PicksACustomerThroughTheSearch) {
    line("00050", "00042", "2026/10/01");
    auto& h = open("");
    EXPECT_EQ(h.txtcustam_code.ListCount(), 2);
    // The handler has to be in place before F1 is pressed, because the modal search runs inside
    // that key call.
    when_modal("frmCustomer_Search", [](ui::Form&) {
        EXPECT_EQ(frmCustomer_Search().labchack.Caption(), "1");
        dbl_click_item(frmCustomer_Search().lvcustem, 2);
    });
    focus(h.txtcustam_code);
    key(h.txtcustam_code, ui::vbKeyF1);
    EXPECT_EQ(h.txtcustam_code.Text(), "00042");
    // The pick fills in the code, but the October invoice lies before the default range. Enter
    // then lists all dates and brings it up.
    EXPECT_EQ(h.lvcustmer.Count(), 0);
    key(h.txtcustam_code, ui::vbKeyReturn);
    EXPECT_EQ(column(h.lvcustmer, 2), (std::vector<std::string>{"00050"}));
}

TEST_F(HistoryTest, PickingANameListsThatCustomer) {
    line("00060", "00042", "2026/12/05");
    auto& h = open("00001");
    pick(h.labCustomer, "Ann");
    EXPECT_EQ(h.txtcustam_code.Text(), "00042");
    EXPECT_EQ(column(h.lvcustmer, 2), (std::vector<std::string>{"00060"}));
}

TEST_F(HistoryTest, ReprintChoosesTheTemplateByLayoutAndWhereItWasPaid) {
    frmsetting();
    struct Case {
        const char* layout;
        const char* wfrom;
        const char* file;
    };
    // Layouts above 16 take an "a" and count again from 1, so 32 is a16 and 17 is a1. The money
    // sources add an "m" before that. Layout 16 from sales1_print has a file name without a
    // number.
    for (const Case& c : {Case{"16", "sales1_print", "D:\\tavrin\\Report\\seles.rpt"},
                          Case{"32", "sales2_save", "D:\\tavrin\\Report\\selesa16.rpt"},
                          Case{"17", "sales1_money_print", "D:\\tavrin\\Report\\selesma1.rpt"},
                          Case{"5", "sales2_money_save", "D:\\tavrin\\Report\\selesm5.rpt"}}) {
        // The same invoice number is used in each case, so the earlier row must go or the list
        // would hold more than one line for it.
        database::conn().exec("DELETE FROM sale_invoice");
        line("00042", "00042", "2026/12/12", "09:00:00", c.layout, c.wfrom);
        auto& h = open("00042");
        click_item(h.lvcustmer, 1);
        EXPECT_EQ(h.labch.Caption(), c.layout);
        EXPECT_EQ(h.crsele.report_file, c.file) << c.layout << " " << c.wfrom;
        EXPECT_EQ(h.crsele.selection_formula, "{sale_invoice.sales_invoice} =\"00042\"");
        EXPECT_EQ(h.crsele.destination, report::Destination::Window);
        EXPECT_TRUE(h.crsele.window_maximized);
        ASSERT_NE(h.crsele.preview_window(), nullptr);
        h.Unload();
        settle();
    }
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

TEST_F(HistoryTest, ReprintFormulasCarryTheShopAndFooter) {
    database::conn().exec("DELETE FROM Setting_detals");
    database::conn().exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) "
                "VALUES ('2', 'Ann''s Store', 'Road 1', 'Kandy', '081 1', '', '', '')");
    // The shop row was changed directly in the table, so the shop held in memory has to be read
    // again before current_shop() is used.
    shop::reread_shop();  // as the settings' save does
    report::ReportEngine engine;
    line("00042", "00042", "2026/12/12");
    masters::sel_prport(engine, *shop::current_shop(), "1", "00042");
    // The apostrophe is doubled inside the quoted formula, as it is in the SQL above. The empty
    // fax, email and web give no formula, while the empty second footer line still does.
    EXPECT_EQ(engine.formulas.items(),
              (std::vector<std::string>{"com_name='Ann''s Store'", "com_add='Road 1'", "con_cite='Kandy'",
                                        "com_tel='081 1'", "fgr1='Thanks'", "fgr2=''"}));
    EXPECT_EQ(engine.report_file, "D:\\tavrin\\Report\\seles1.rpt");
}

TEST_F(HistoryTest, NoPrintRightOrNoLayoutPreviewsNothing) {
    // Layout 33 is past the last one, 32, so there is no template to choose: the click shows one
    // box and opens no preview.
    line("00042", "00042", "2026/12/12", "09:00:00", "33");
    auto& h = open("00042");
    h.crsele.report_file = "D:\\tavrin\\Report\\seles1.rpt";  // a previous run
    answers({ui::Ok});
    click_item(h.lvcustmer, 1);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(h.crsele.preview_window(), nullptr);
    EXPECT_EQ(h.crsele.report_file, "");  // the previous run's template is gone
    // The right is withdrawn while the window is open and must count at the next click. The layout
    // is made valid at the same time, so the missing right alone stops the preview, and it does so
    // without a second box.
    print_right("2 - No");
    database::conn().exec("UPDATE sale_invoice SET report = '1'");
    click_item(h.lvcustmer, 1);
    EXPECT_EQ(h.crsele.preview_window(), nullptr);
    EXPECT_EQ(boxes().size(), 1u);
}

}  // namespace
