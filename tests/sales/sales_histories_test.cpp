// The sales histories: the invoice history and the sales-return history,
// their listings and filters, and the reprint of a clicked document.
#include <QLabel>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "form/core/frmmen.h"
#include "form/common/invoice_reprint.h"
#include "form/returns/frmseles_invoice_histry.h"
#include "form/returns/frmseles_rtn_histry.h"
#include "form/returns/frmsell_return.h"
#include "platform/report/engine.h"
#include "platform/ui/number_box.h"
#include "return_support.h"

using namespace testing_support;
using namespace returns_test;

namespace {

// Checks the two history windows and the reprint functions against rows written straight into the
// database, without making a sale through the sale window. The fixture fixes the clock, three
// customers, the receipt's footer lines and the user's print rights. Its helpers then post
// invoices and returns whose figures fit a receipt layout. Sale and return rows go in before the
// window that lists them is opened, and the tests read the list, the report engine's state and the
// message boxes shown. A window that must start afresh within a test is unloaded first, because
// its date range is set from the clock as it loads.
class Histories : public ReturnsTest {
protected:
    void SetUp() override {
        ReturnsTest::SetUp();
        // With the clock on 10 December 2026 the histories open on a range from 1 December, so
        // rows the tests date in November fall outside it unless the range is moved.
        rt::set_clock(rt::DateTime{{2026, 12, 10}, {9, 0, 0}});
        customer("001", "Walk-in");
        customer("002", "Joe", "1 Road");
        customer("003", "Ann", "");
        // Two settings rows on purpose: the reprints are expected to carry 'Thanks' and an empty
        // second line, which shows that the later row is in force and the 'Old' one is passed
        // over.
        database::conn().exec("INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('NO', 'Old', 'Old')");
        database::conn().exec("INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('NO', 'Thanks', '')");
        print_rights("1 - Yes", "1 - Yes");
        login();
    }
    // Adds a row of rights for the test's user instead of changing the one there. The number is
    // the row count plus one, so a later call outranks the row from SetUp as long as no row in
    // between was deleted.
    void print_rights(const std::string& se, const std::string& sr) {
        const long long srno = std::stoll(value("select count(*) from pre_print")) + 1;
        database::conn().exec("INSERT INTO pre_print (srno, username, se, sr) VALUES (?, ?, ?, ?)", srno, user_, se,
                              sr);
    }
    // Rows as a sale posts them: a layout with a tax part stores a tax (125
    // on top), one with a discount part a discount (50).
    void invoice(const std::string& no, const std::string& customer, const std::string& date, int lines = 1,
                 const std::string& layout = "1", const std::string& wfrom = "sales1_print") {
        const int n = std::atoi(layout.c_str());
        // The layout number less one is read as bits: bit 0 is the discount part, bit 1 the tax
        // part. Layout 16 gives 15, so both are on; 17 gives 16, so neither is. The range test
        // matters for text that is no number: atoi gives 0, and 0 - 1 has every bit set, which
        // would turn both on.
        const bool tax = n >= 1 && n <= 32 && (n - 1) & 2, discount = n >= 1 && n <= 32 && (n - 1) & 1;
        // With both parts on, gross is 1250 + 125 = 1375 and the stored net is 1375 - 50 = 1325.
        const int gross = tax ? 1375 : 1250, less = discount ? 50 : 0;
        // Each row repeats the totals of the whole invoice, and total_qty is the number of rows,
        // so a listing that added up the rows would count the invoice several times.
        for (int i = 0; i < lines; ++i)
            database::conn().exec(
                "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, "
                "tex_amount, gross_sell, less_discount, net_sale_amount, total_qty, report, wfrom, [date], "
                "[time]) VALUES (?, ?, '101', 1, 1250, 1250, ?, ?, ?, ?, ?, ?, ?, ?, '10:05:00')",
                no, customer, tax ? 125 : 0, gross, less, gross - less, lines, layout, wfrom, date);
    }
    // The invoice's stored tax and discount made those of a layout's parts.
    void figures_of_layout(const std::string& no, const std::string& layout) {
        // The same bits as in invoice(), but without the range test: the layout must be from 1 to
        // 32. The net amount stays as invoice() stored it.
        const int n = std::atoi(layout.c_str());
        const bool tax = (n - 1) & 2, discount = (n - 1) & 1;
        database::conn().exec(
            "UPDATE sale_invoice SET tex_amount = ?, gross_sell = ?, less_discount = ? WHERE sales_invoice = ?",
            tax ? 125 : 0, tax ? 1375 : 1250, discount ? 50 : 0, no);
    }
    // Like invoice(), repeats the return's whole net amount and quantity on each of its rows. The
    // invoice named in `sold` need not exist, which the tests use for returns that point at
    // nothing.
    void sales_return(const std::string& no, const std::string& customer, const std::string& sold,
                      const std::string& net, const std::string& date = "2026/12/05", int lines = 1) {
        for (int i = 0; i < lines; ++i)
            database::conn().exec(
                "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, "
                "net_amount, total_qty, [date], [time]) VALUES (?, '101', ?, 1, ?, ?, ?, ?, '11:00:00')",
                no, sold, customer, net, lines, date);
    }
    // Column 0 is the row's own text and higher numbers are its sub-items. The list counts its
    // rows from 1.
    Strings texts(ui::ListView& lv, int column = 0) {
        Strings out;
        for (int i = 1; i <= lv.Count(); ++i)
            out.push_back(column == 0 ? lv.Item(i).Text() : lv.Item(i).SubItem(column));
        return out;
    }
};

// ---- the title band ------------------------------------------------------------------------------

// Each history shows its picture once, at the image list's own size, so
// that the lettering reads on a 1366 x 768 screen.
TEST_F(Histories, TheTitleBandShowsItsPictureOnceAtItsOwnSize) {
    struct Case {
        const char* name;
        // The window and its pictures are reached through functions, so building the table touches
        // no form and each case takes its own when its turn comes.
        std::function<ui::Form&()> open;
        ui::Image& (*first)();
        ui::Image& (*second)();
    };
    const Case cases[] = {
        {"invoices", []() -> ui::Form& { return frmseles_invoice_histry(); },
         []() -> ui::Image& { return frmseles_invoice_histry().img1; },
         []() -> ui::Image& { return frmseles_invoice_histry().img2; }},
        {"returns", []() -> ui::Form& { return frmseles_rtn_histry(); },
         []() -> ui::Image& { return frmseles_rtn_histry().img1; },
         []() -> ui::Image& { return frmseles_rtn_histry().img2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Form& f = c.open();
        f.Show();
        settle();
        const ui::Image& shown = c.first();
        // Qt calls a widget visible only when its parents are shown too, so the form has to be
        // shown before this is asked.
        ASSERT_TRUE(shown.widget()->isVisible());
        EXPECT_FALSE(c.second().widget()->isVisible());
        EXPECT_FALSE(shown.Stretch());
        EXPECT_EQ(shown.widget()->width(), frmmen().imlist.ImageWidth());
        EXPECT_EQ(shown.widget()->height(), frmmen().imlist.ImageHeight());
        f.Unload();
        settle();
    }
}

// A shop name of 50 characters stands whole in the title band of each
// history on a 1366 x 768 screen: on one line, or wrapped onto lines the
// band has room for.
TEST_F(Histories, ALongShopNameIsShownWholeInTheTitleBand) {
    // Set before either window opens, so that both are laid out for this screen.
    ui::set_screen_size(1366, 768);
    const std::string name = "The Corner Shop And General Stores Of Main Street";
    name_shop(name + "s");  // 50 characters
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and the braced list could not be looped over.
    for (auto open : {+[]() -> ui::Form& { return frmseles_invoice_histry(); },
                      +[]() -> ui::Form& { return frmseles_rtn_histry(); }}) {
        ui::Form& f = open();
        f.Show();
        settle();
        SCOPED_TRACE(f.Name());
        auto* shop = dynamic_cast<ui::Label*>(f.control("labhname"));  // the shop's name
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->Caption(), name + "s");
        auto* l = static_cast<QLabel*>(shop->widget());
        if (l->wordWrap()) {
            const QRect room = l->contentsRect();
            // Measures the text wrapped to the label's own width; a height above the room would
            // mean that lines are cut off.
            EXPECT_LE(QFontMetrics(l->font()).boundingRect(room, Qt::TextWordWrap, l->text()).height(), room.height());
        } else {
            EXPECT_TRUE(shop->OneLine());  // drawn whole, in a smaller font where it is wider
        }
        f.Unload();
        settle();
    }
}

// ---- the reprint ---------------------------------------------------------------------------------

TEST_F(Histories, ReprintTemplateByLayoutAndNoPreviewOutsideOneToThirtyTwo) {
    invoice("00042", "002", "2026/12/05");
    report::ReportEngine e;
    // Layout, counter template, cash-window template. Layouts 17 to 32 are numbered from 1 again
    // after the "a": 17 gives selesa1 and 32 gives selesa16. Below that the number is kept, except
    // that layout 16 at the counter is the plain seles.rpt.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"16", "seles.rpt", "selesm16.rpt"}, {"17", "selesa1.rpt", "selesma1.rpt"},
        {"32", "selesa16.rpt", "selesma16.rpt"}, {"1", "seles1.rpt", "selesm1.rpt"}};
    for (auto [layout, counter, cash] : cases) {
        figures_of_layout("00042", layout);  // a reprint shows the tax and discount stored
        masters::sel_prport(e, *shop::current_shop(), layout, "00042");
        EXPECT_EQ(e.report_file, std::string("D:\\tavrin\\Report\\") + counter);
        masters::mon_report(e, *shop::current_shop(), layout, "00042");
        EXPECT_EQ(e.report_file, std::string("D:\\tavrin\\Report\\") + cash);
    }
    EXPECT_EQ(e.selection_formula, "{sale_invoice.sales_invoice} =\"00042\"");
    // The apostrophe in the shop's name is doubled, since each value stands in single quotes
    // inside its formula.
    EXPECT_EQ(e.formulas.items(), (Strings{"com_name='Joe''s Shop'", "com_add='1 Main St'", "con_cite='Town'",
                                           "com_tel='0123'", "fgr1='Thanks'", "fgr2=''"}));
    EXPECT_TRUE(e.window_maximized);
    EXPECT_EQ(e.destination, report::Destination::Window);
    EXPECT_EQ(e.printer_device, "");
    // "07" and " 7" would pass for 7 if the layout were turned into a number first; they must be
    // refused as they are written.
    for (const char* bad : {"07", " 7", "33", ""}) {
        // A good reprint first, so that the engine holds a template name. The empty name checked
        // below then shows that a refused reprint leaves no earlier template behind to be printed
        // by mistake.
        masters::sel_prport(e, *shop::current_shop(), "16", "00042");
        EXPECT_THROW(masters::sel_prport(e, *shop::current_shop(), bad, "00042"), rt::Error) << bad;
        EXPECT_THROW(masters::mon_report(e, *shop::current_shop(), bad, "00042"), rt::Error) << bad;
        EXPECT_EQ(e.report_file, "") << bad;
    }
}

// A reprint of an invoice whose tax or discount another tool left empty
// (NULL) carries that line, which says "unknown" (it once took the layout
// without the line, as though nothing had been charged); the lines of the
// figures it knows stay as they are.
TEST_F(Histories, AReprintCarriesAnEmptyTaxOrDiscountAsUnknown) {
    struct Case {
        const char* emptied;
        int gross;                  // 1375: the tax on top; 1250: in the prices
        const char* file;           // the layout with the empty figure's part on
        Strings lines;              // the receipt's lines of tax and discount
    };
    // The goods amount is 1250, so a gross of 1375 tells that tax came on top even when its figure
    // is missing, while 1250 means that it was in the prices. The empty figure switches its part
    // on: from layout 17, tax adds 2 and gives selesa3, discount adds 1 and gives selesa2.
    const Case cases[] = {
        {"tex_amount", 1375, "selesa3.rpt", {"Tax unknown", "Gross 1,375.00"}},
        {"tex_amount", 1250, "selesa3.rpt", {"Tax included unknown"}},
        {"less_discount", 1250, "selesa2.rpt", {"Discount unknown"}},
    };
    invoice("00042", "002", "2026/12/05", 1, "17");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.emptied) + " " + std::to_string(c.gross));
        // The emptied column is set twice in this one statement. SQLite keeps the rightmost
        // assignment, so it ends as NULL while the other figure goes back to 0 and nothing carries
        // over from the case before.
        exec("UPDATE sale_invoice SET tex_amount = 0, less_discount = 0, gross_sell = " + std::to_string(c.gross) +
             ", " + c.emptied + " = NULL");
        report::ReportEngine e;
        report::clear_printed_jobs();
        masters::sel_prport(e, *shop::current_shop(), "17", "00042");
        EXPECT_EQ(e.report_file, std::string("D:\\tavrin\\Report\\") + c.file);
        ASSERT_EQ(report::printed_jobs().size(), 1u);
        Strings lines;
        std::istringstream text(report::printed_jobs()[0].text);
        for (std::string line; std::getline(text, line);) {
            std::string words;  // the line's words, one blank apart
            std::istringstream in(line);
            // Reading word by word drops the blanks that line up the receipt's columns, so the
            // expected lines do not depend on its width.
            for (std::string w; in >> w;) words += (words.empty() ? "" : " ") + w;
            for (const char* head : {"Tax", "Gross", "Discount"})
                if (words.rfind(head, 0) == 0) lines.push_back(words);
        }
        EXPECT_EQ(lines, c.lines) << report::printed_jobs()[0].text;
        close_previews();
    }
}

// ---- invoice history ------------------------------------------------------------------------------

TEST_F(Histories, InvoiceRangeStartsOnTheFirstOrOnTheFirstOfTheMonthBefore) {
    EXPECT_EQ(frmseles_invoice_histry().dtdate.date(), (rt::Date{2026, 12, 1}));
    // Unloading makes the next use load the window anew and work out its range from the changed
    // clock.
    frmseles_invoice_histry().Unload();
    // On the first of a month a range starting that day would hold one day only, so it reaches
    // back: 1 March gives 1 February to 1 March.
    rt::set_clock(rt::DateTime{{2026, 3, 1}, {9, 0, 0}});
    EXPECT_EQ(frmseles_invoice_histry().dtdate.date(), (rt::Date{2026, 2, 1}));
    EXPECT_EQ(frmseles_invoice_histry().dtdate_to.date(), (rt::Date{2026, 3, 1}));
}

TEST_F(Histories, OneRowPerInvoiceWithItsReturnsSummedExactly) {
    invoice("00041", "001", "2026/11/30");  // before the range
    invoice("00042", "002", "2026/12/05", 3);
    invoice("00043", "003", "2026/12/06");
    invoice("00044", "003", "2026/12/07");
    // Three rows of one return, each repeating 100.40. The return must count once: 100.40 + 50.40
    // = 150.80, where adding up the rows would give 351.60.
    sales_return("00001", "002", "00042", "100.40", "2026/12/05", 3);
    sales_return("00002", "002", "00042", "50.40");
    sales_return("00003", "003", "00043", "0.50");
    sales_return("00004", "003", "00043", "0.50");
    auto& f = frmseles_invoice_histry();
    EXPECT_EQ(texts(f.lvseles), (Strings{"00042", "00043", "00044"}));
    // Invoice 00044 has no return and shows ".00", not an empty cell.
    EXPECT_EQ(texts(f.lvseles, 9), (Strings{"150.80", "1.00", ".00"}));
    EXPECT_EQ(f.lvseles.Item(1).SubItem(1), "Joe");
    EXPECT_EQ(f.lvseles.Item(1).SubItem(4), "1,250.00");
    EXPECT_EQ(f.lvseles.Item(1).SubItem(3), " 10:05:00");
    EXPECT_TRUE(f.lvseles.Item(3).Selected());
}

// A time is shown by the one reading of stored times: one in another form
// it reads as the time it names, a text it does not read whole as stored
// (a day with "25:00" after it showed " 25:00", as if a time), in the
// histories of invoices and of returns alike.
TEST_F(Histories, ATimeIsShownByTheOneReadingAndOneItCannotReadWholeAsStored) {
    // A time that was read is shown with a blank before it and with its seconds, so "7:05" becomes
    // " 07:05:00". A missing blank in the expected text marks a value shown just as stored.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"2026/12/05 25:00", "2026/12/05 25:00"}, {"1:05 PM", "1:05 PM"}, {"7:5", "7:5"}, {"7:05", " 07:05:00"},
    };
    for (const auto& c : cases) {
        // Both tables are emptied so that each case's invoice and return stand alone in the first
        // row of their lists.
        database::conn().exec("DELETE FROM sale_invoice");
        database::conn().exec("DELETE FROM seles_return");
        invoice("00042", "002", "2026/12/05");
        sales_return("00001", "002", "00042", "10");
        write_unchecked(std::string("UPDATE sale_invoice SET [time] = '") + c.stored + "'; UPDATE seles_return SET [time] = '" +
                        c.stored + "'");
        auto& invoices = frmseles_invoice_histry();
        ASSERT_EQ(invoices.lvseles.Count(), 1) << c.stored;
        EXPECT_EQ(invoices.lvseles.Item(1).SubItem(3), c.shown) << c.stored;
        invoices.Unload();
        auto& returns = frmseles_rtn_histry();
        ASSERT_EQ(returns.lvseles_rtn.Count(), 1) << c.stored;
        EXPECT_EQ(returns.lvseles_rtn.Item(1).SubItem(3), c.shown) << c.stored;
        returns.Unload();
    }
}

TEST_F(Histories, InvoiceNumberAndCustomerFilters) {
    invoice("00012", "002", "2026/12/02");
    invoice("00120", "003", "2026/12/03");
    invoice("00013", "002", "2026/12/04");
    invoice("00112", "003", "2026/11/04");  // outside the range
    auto& f = frmseles_invoice_histry();
    f.Show();
    type(f.txtinvoice, "1a");  // the letter is refused, visibly, alone
    EXPECT_EQ(f.txtinvoice.Text(), "1");
    EXPECT_TRUE(ui::refused(f.txtinvoice));
    type(f.txtinvoice, "2");  // the key after it goes in
    EXPECT_EQ(f.txtinvoice.Text(), "12");
    EXPECT_FALSE(ui::refused(f.txtinvoice));
    // The number filter finds the digits anywhere in the number: "12" is in 00012 and in 00120.
    // 00112 has them too but lies before the range.
    EXPECT_EQ(texts(f.lvseles), (Strings{"00012", "00120"}));
    // The percent sign is a wildcard in SQL's LIKE patterns; here it is refused like a letter and
    // the filter stays as it was.
    type(f.txtinvoice, "%");
    EXPECT_EQ(f.txtinvoice.Text(), "12");
    EXPECT_TRUE(ui::refused(f.txtinvoice));
    pick(f.txtcustam_code, "003");
    EXPECT_EQ(texts(f.lvseles), (Strings{"00120"}));
    EXPECT_EQ(f.labcustem.Text(), "Ann");
    pick(f.labcustem, "Joe");
    EXPECT_EQ(f.txtcustam_code.Text(), "002");
    // 00013 does not contain the "12" still typed in the number box, so choosing a customer
    // replaces the number filter instead of narrowing it.
    EXPECT_EQ(texts(f.lvseles), (Strings{"00012", "00013"}));
    f.labcustem.setText("Nobody");
    focus(f.labcustem);
    enter(f);
    EXPECT_EQ(box_texts(), (Strings{"Invaild Customer"}));
    EXPECT_EQ(boxes().back().title, "Message");
    EXPECT_EQ(texts(f.lvseles), (Strings{"00012", "00013"}));
    // A new start date lists the whole range again, without the customer filter. 00112 comes last
    // although it has the earliest date, because it was posted last.
    pick_date(f.dtdate, rt::DateTime{{2026, 11, 1}, {0, 0, 0}});
    EXPECT_EQ(texts(f.lvseles), (Strings{"00012", "00120", "00013", "00112"}));  // srno order
}

TEST_F(Histories, InvoiceClickPreviewsOnTheRightFamilyWhenThePrintRightAllows) {
    // Both invoices have layout 16 and differ only in the window that saved them. That tag picks
    // the template family on a click: selesm16 for the cash window, seles.rpt for the counter.
    invoice("00042", "002", "2026/12/05", 1, "16", "sales1_money_print");
    invoice("00043", "002", "2026/12/05", 1, "16", "sales1_print");
    auto& f = frmseles_invoice_histry();
    f.Show();
    click_item(f.lvseles, 1);
    EXPECT_EQ(f.crsele.report_file, "D:\\tavrin\\Report\\selesm16.rpt");
    EXPECT_EQ(f.crsele.selection_formula, "{sale_invoice.sales_invoice} =\"00042\"");
    EXPECT_EQ(f.labch.Caption(), "16");
    close_previews();
    click_item(f.lvseles, 2);
    EXPECT_EQ(f.crsele.report_file, "D:\\tavrin\\Report\\seles.rpt");
    EXPECT_TRUE(boxes().empty());
    close_previews();

    print_rights("2 - No", "1 - Yes");
    // Emptied by hand, so that a name found here after the click could only come from that click.
    f.crsele.report_file = "";
    click_item(f.lvseles, 1);
    EXPECT_EQ(f.crsele.report_file, "");
    exec("DELETE FROM pre_print");
    click_item(f.lvseles, 1);
    // The boxes add up over the test, so a single "no data" also shows that the click refused by
    // "2 - No" before it stayed silent.
    EXPECT_EQ(box_texts(), (Strings{"no data"}));
    EXPECT_EQ(f.crsele.report_file, "");
}

// ---- sales-return history -------------------------------------------------------------------------

TEST_F(Histories, OneRowPerReturnWithTheInvoiceItNames) {
    invoice("00042", "002", "2026/12/05", 2);
    sales_return("00034", "002", "00042", "476", "2026/12/06", 3);
    // Names an invoice that was never posted; the return must still be listed.
    sales_return("00035", "003", "00099", "5", "2026/12/07");
    sales_return("00030", "003", "00042", "5", "2026/11/07");  // outside the range
    auto& f = frmseles_rtn_histry();
    EXPECT_EQ(f.dtdate.date(), (rt::Date{2026, 12, 1}));
    EXPECT_EQ(texts(f.lvseles_rtn), (Strings{"00034", "00035"}));
    ui::ListItem row = f.lvseles_rtn.Item(1);
    EXPECT_EQ(row.SubItem(1), "Joe");
    EXPECT_EQ(row.SubItem(4), "476.00");
    EXPECT_EQ(row.SubItem(5), "3");
    EXPECT_EQ(row.SubItem(6), "00042");
    // Stored as 2026/12/05 and shown with the day first. The cells from 6 on describe the invoice
    // the return names, the ones before them the return itself, hence quantity 3 in cell 5 and 2
    // in cell 9.
    EXPECT_EQ(row.SubItem(7), "05/12/2026");
    EXPECT_EQ(row.SubItem(8), "1,250.00");
    EXPECT_EQ(row.SubItem(9), "2");
    EXPECT_EQ(f.lvseles_rtn.Item(2).SubItem(6), "");  // no such invoice: the cells stay empty
}

TEST_F(Histories, ReturnClickPreviewsTheReturnByItsCustomersAddress) {
    // Customer 003 has an empty address and 002 has one. The template ending in "_add" is the one
    // for a customer without an address, whatever its name suggests.
    sales_return("00034", "003", "00042", "5");
    sales_return("00035", "002", "00042", "5");
    auto& f = frmseles_rtn_histry();
    f.Show();
    click_item(f.lvseles_rtn, 1);
    EXPECT_EQ(f.cr2.report_file, "D:\\tavrin\\Report\\seles_Retun_add.rpt");
    EXPECT_EQ(f.cr2.selection_formula, "{seles_return.seles_return_code} =\"00034\"");
    EXPECT_EQ(f.cr2.formulas.items(), (Strings{"com_name='Joe''s Shop'", "com_add='1 Main St'", "con_cite='Town'",
                                               "com_tel='0123'", "fgr1='Thanks'", "fgr2=''"}));
    EXPECT_EQ(f.cr2.destination, report::Destination::Window);
    EXPECT_TRUE(f.cr2.window_maximized);
    close_previews();
    click_item(f.lvseles_rtn, 2);
    EXPECT_EQ(f.cr2.report_file, "D:\\tavrin\\Report\\seles_Retun.rpt");
    EXPECT_TRUE(boxes().empty());
    close_previews();
    // Returns follow the second right, sr, and invoices the first, se; here se stays at yes, so
    // only sr can stop the preview.
    print_rights("1 - Yes", "2 - No");
    f.cr2.report_file = "";
    click_item(f.lvseles_rtn, 1);
    EXPECT_EQ(f.cr2.report_file, "");
    EXPECT_TRUE(boxes().empty());
}

// A return whose customer row is gone prints all the same, its customer
// unknown (the template without an address; once "no data" and nothing).
TEST_F(Histories, AReturnWhoseCustomerIsGoneReprintsWithTheCustomerUnknown) {
    sales_return("00034", "002", "00042", "5");
    // Customer 002 had an address, so the "_add" template expected below can only come from the
    // missing row.
    database::conn().exec("DELETE FROM new_custem1 WHERE custem_code = '002'");
    auto& f = frmseles_rtn_histry();
    f.Show();
    report::clear_printed_jobs();
    click_item(f.lvseles_rtn, 1);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(f.cr2.report_file, "D:\\tavrin\\Report\\seles_Retun_add.rpt");
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    EXPECT_NE(report::printed_jobs()[0].text.find("00034"), std::string::npos) << report::printed_jobs()[0].text;
}

TEST_F(Histories, ReturnNumberAndCustomerFilters) {
    sales_return("00012", "002", "x", "1", "2026/12/02");
    sales_return("00120", "003", "x", "1", "2026/12/03");
    sales_return("00013", "002", "x", "1", "2026/12/04");
    auto& f = frmseles_rtn_histry();
    f.Show();
    focus(f.txtseles_rtn);
    type(f.txtseles_rtn, "1x");
    EXPECT_EQ(f.txtseles_rtn.Text(), "1");
    key(f.txtseles_rtn, ui::vbKeyBack);  // the refused key taken back
    type(f.txtseles_rtn, "2");
    enter(f);
    // Backspace after a refused key takes away only the refusal. Had it deleted the "1", the box
    // would hold "2" here.
    EXPECT_EQ(f.txtseles_rtn.Text(), "12");
    EXPECT_EQ(texts(f.lvseles_rtn), (Strings{"00012", "00120"}));
    f.labcustem.setText("Nobody");
    focus(f.labcustem);
    enter(f);
    EXPECT_EQ(box_texts(), (Strings{"Invaild Customer Name"}));
    EXPECT_EQ(boxes().back().title, "message");
    pick(f.labcustem, "Joe");
    EXPECT_EQ(texts(f.lvseles_rtn), (Strings{"00012", "00013"}));
    pick_date(f.dtdate_to, rt::DateTime{{2026, 12, 31}, {0, 0, 0}});
    // As in the invoice history, a new date drops the customer filter and lists every return in
    // the range.
    EXPECT_EQ(texts(f.lvseles_rtn), (Strings{"00012", "00120", "00013"}));
}

TEST_F(Histories, TheSalesReturnWindowsButtonsOpenTheHistories) {
    database::conn().exec("INSERT INTO pre_dis (Srno, username, sr) VALUES (1, 'Clerk', '3 - Save')");
    numbers("00001");
    auto& f = frmsell_return();
    f.Show();
    settle();
    // Registered before the click, because a modal window holds the click until it is closed; the
    // handler unloads it so that the test can go on.
    when_modal("frmseles_invoice_histry", [](ui::Form& h) { h.Unload(); });
    click(f.cmdseles_history);
    when_modal("frmseles_rtn_histry", [](ui::Form& h) { h.Unload(); });
    click(f.cmdSeles_rtn_history);
    EXPECT_EQ(ui::modal_log(), (Strings{"frmseles_invoice_histry", "frmseles_rtn_histry"}));
    // Both buttons must be usable again once their modal windows are closed.
    EXPECT_TRUE(f.cmdseles_history.Enabled());
    EXPECT_TRUE(f.cmdSeles_rtn_history.Enabled());
}

}  // namespace
