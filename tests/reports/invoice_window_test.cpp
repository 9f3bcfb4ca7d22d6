// The sales invoice list window: load, print right, date commands, filters,
// the number range through the dialog, printing and the one-invoice
// preview, layout; the customer search and history by name.
#include <filesystem>

#include "doclist_support.h"
#include "form/common/date_range.h"
#include "form/common/Misc.h"
#include "form/core/frmmen.h"
#include "form/reports/frmseles_invo_range.h"
#include "form/reports/frmseles_invoice_report.h"
#include "platform/report/document.h"
#include "platform/report/engine.h"
#include "platform/report/preview.h"
#include "platform/rt/number_rule.h"

using namespace testing_support;
using doclist_test::DocListTest;
using doclist_test::Line;

namespace {

class InvoiceList : public DocListTest {
protected:
    void SetUp() override {
        DocListTest::SetUp();
        open_main();
        add_customer("C1", "Ann's Shop");
        add_customer("C2", "Bob");
    }
    void invoice(const std::string& number, const std::string& customer, const std::string& date,
                 const std::string& amount, int lines = 1) {
        for (int i = 0; i < lines; ++i)
            add(doclist::invoices(), Line{.number = number, .party = customer, .date = date, .amount = amount});
    }
    class frmseles_invoice_report& open() {
        frmseles_invoice_report().Show();
        settle();
        return frmseles_invoice_report();
    }
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        auto& lv = frmseles_invoice_report().lvseles_invoice_renge;
        for (int i = 1; i <= lv.Count(); ++i) out.push_back(lv.Item(i).SubItem(1));
        return out;
    }
    std::string printed(report::ReportEngine& e) { return report::to_text(e.build()); }
};

}  // namespace

TEST_F(InvoiceList, LoadListsEveryInvoiceWithTotals) {
    print_right("Admin", "rsel", "1 - Yes");
    rt::set_clock(rt::DateTime{{2024, 3, 20}, {9, 5, 0}});
    invoice("00001", "C1", "2024/03/18", "1,250.00", 3);
    invoice("00002", "C2", "2024/03/19", "50.5");
    add(doclist::sales_returns(), Line{.number = "R1", .party = "C1", .amount = "20", .qty = "2.5", .link = "00001"});
    auto& f = open();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(listed(), (std::vector<std::string>{"00001", "00002"}));
    ui::ListItem row = f.lvseles_invoice_renge.Item(1);
    EXPECT_EQ(row.Text(), "00001");
    EXPECT_EQ(row.SubItem(2), "Ann's Shop");
    EXPECT_EQ(row.SubItem(3), "18/03/2024");
    EXPECT_EQ(row.SubItem(4), " 10:15:00");
    EXPECT_EQ(row.SubItem(5), "1250");
    EXPECT_EQ(row.SubItem(10), "R1");
    EXPECT_EQ(row.SubItem(11), "20/03/2024");
    EXPECT_EQ(row.SubItem(12), "20.00");  // formatted by the all-invoices list
    EXPECT_EQ(row.SubItem(13), "2.5");
    EXPECT_EQ(f.labre.Caption(), "1");
    EXPECT_EQ(f.labfrange.Caption(), "00001");
    EXPECT_EQ(f.lablrange.Caption(), "00002");
    EXPECT_EQ(f.labcc.Caption(), "");
    EXPECT_EQ(f.labtotal_amount.Caption(), "1,300.50");
    EXPECT_EQ(f.labseles_retun_amount.Caption(), "20.00");
    EXPECT_EQ(f.labseles_retun_qty.Caption(), "2.5");
    EXPECT_EQ(f.labname.Caption(), "Joe's Corner");
    EXPECT_EQ(f.labdate.Caption(), "20/03/2024");
    EXPECT_EQ(f.labtime.Caption(), "09:05:00");
    EXPECT_EQ(f.dtfrange.date(), (rt::Date{2024, 3, 20}));
    EXPECT_EQ(f.dtlrange.date(), (rt::Date{2024, 3, 20}));
    EXPECT_EQ(f.dtdate_change.date(), (rt::Date{2024, 3, 20}));
    EXPECT_TRUE(f.cmdprint.Enabled());
    EXPECT_EQ(f.ActiveControl(), &f.cmbset);
    EXPECT_EQ(f.BackColor(), ui::RGB(253, 245, 117));
    // the clock
    rt::advance_clock(61);
    tick(f, "tt1");
    EXPECT_EQ(f.labtime.Caption(), "09:06:01");
}

// Ten-digit totals under the list on a 1366-pixel screen: the totals are
// drawn in one size, each whole on its line, the widest setting the size
// for the small ones too; the list's totals with the desktop's marks.
TEST_F(InvoiceList, TotalsAreDrawnWholeInOneSize) {
    ui::set_screen_size(1366, 768);
    rt::set_clock(rt::DateTime{{2024, 3, 20}, {9, 5, 0}});
    invoice("00001", "C1", "2024/03/18", "1234567890.12");
    add(doclist::invoices(), Line{.number = "00002", .party = "C2", .date = "2024/03/19", .amount = "5",
                                  .extra = "1"});
    add(doclist::sales_returns(), Line{.number = "R1", .party = "C1", .amount = "20", .qty = "2", .link = "00001"});
    for (char mark : {'.', ','}) {
        rt::set_desktop_decimal_mark(mark);
        auto& f = open();
        ui::Label* totals[] = {&f.labtotal_amount, &f.labtex_amount,        &f.labgross_amount,
                               &f.labDiscount,     &f.labnet_inv_amount,    &f.labseles_retun_amount,
                               &f.labseles_retun_qty};
        EXPECT_EQ(f.labtotal_amount.Caption(), mark == '.' ? "1,234,567,895.12" : "1.234.567.895,12");
        EXPECT_EQ(f.labtex_amount.Caption(), mark == '.' ? "1.00" : "1,00");
        for (ui::Label* l : totals) {
            EXPECT_EQ(drawn_whole_on_one_line(*l), "") << l->Name();
            EXPECT_FLOAT_EQ(l->ShownFontSize(), f.labtotal_amount.ShownFontSize()) << l->Name() << " " << l->Caption();
        }
        // the ten-digit total needed a smaller type than the labels' own
        EXPECT_LT(f.labtotal_amount.ShownFontSize(), float(f.labtex_amount.FontSize()));
        f.Unload();
        settle();
    }
    rt::set_desktop_decimal_mark('.');
}

// The print right fails closed: no row or an unreadable value says "no
// data" once and leaves Print off; the list is loaded all the same.
TEST_F(InvoiceList, PrintRightByTheNewestRow) {
    invoice("00001", "C1", "2026/12/12", "10");
    struct Case {
        const char* value;  // nullptr: no row
        bool enabled;
        bool no_data;
    } cases[] = {
        {"1 - Yes", true, false}, {"3", true, false},  {"2 - No", false, false},
        {nullptr, false, true},   {"", false, true},   {"NULL", false, true}, {"Yes", false, true},
    };
    for (const Case& c : cases) {
        database::conn().exec("DELETE FROM pre_print");
        if (c.value) print_right("Admin", "rsel", c.value);
        ui::clear_shown_boxes();
        auto& f = open();
        EXPECT_EQ(f.cmdprint.Enabled(), c.enabled) << (c.value ? c.value : "no row");
        EXPECT_EQ(box_texts(), c.no_data ? std::vector<std::string>{"no data"} : std::vector<std::string>{})
            << (c.value ? c.value : "no row");
        EXPECT_EQ(f.lvseles_invoice_renge.Count(), 1);
        click(f.cmdexit);
        EXPECT_FALSE(frmseles_invoice_report_loaded());
    }
    // the newest row decides
    database::conn().exec("DELETE FROM pre_print");
    print_right("Admin", "rsel", "1 - Yes");
    print_right("Admin", "rsel", "2 - No");
    EXPECT_FALSE(open().cmdprint.Enabled());
}

// ---- dates ----------------------------------------------------------------

TEST(DocListDates, StepsAndClamps) {
    using doclist::month_step;
    struct Case {
        rt::Date from, today;
        int dir;
        rt::Date expect;
    } months[] = {
        {{2024, 1, 15}, {2024, 3, 20}, -1, {2023, 12, 15}},
        {{2023, 12, 10}, {2024, 3, 20}, +1, {2024, 1, 10}},
        {{2024, 3, 5}, {2024, 3, 31}, -1, {2024, 2, 29}},
        {{2023, 3, 5}, {2024, 3, 31}, -1, {2023, 2, 28}},
        {{2024, 2, 20}, {2024, 5, 5}, +1, {2024, 3, 5}},
    };
    for (const Case& c : months) EXPECT_EQ(month_step(c.from, c.today, c.dir), c.expect);
    EXPECT_EQ(doclist::year_step({2024, 2, 29}, -1), std::nullopt);
    EXPECT_EQ(doclist::year_step({2024, 2, 29}, +4), std::nullopt);  // any direction is one year
    EXPECT_EQ(doclist::year_step({2024, 3, 1}, +1), (rt::Date{2025, 3, 1}));
}

// This Month and This Year set both dates; a step stops at the end; a range
// the wrong way round is put in words.
TEST(DateRange, BothDatesAStepThatStopsAndWordsForABackwardRange) {
    using date_range::Range;
    EXPECT_EQ(date_range::this_month({2026, 12, 14}), (Range{{2026, 12, 1}, {2026, 12, 14}}));
    EXPECT_EQ(date_range::this_month({2024, 3, 1}), (Range{{2024, 3, 1}, {2024, 3, 1}}));
    EXPECT_EQ(date_range::this_year({2026, 12, 14}), (Range{{2026, 1, 1}, {2026, 12, 14}}));
    struct Step { rt::Date start, end, kept; } steps[] = {
        {{2027, 1, 14}, {2026, 12, 14}, {2026, 12, 14}},
        {{2026, 12, 14}, {2026, 12, 14}, {2026, 12, 14}},
        {{2026, 11, 14}, {2026, 12, 14}, {2026, 11, 14}},
    };
    for (const Step& s : steps) EXPECT_EQ(date_range::not_after(s.start, s.end), s.kept);
    EXPECT_EQ(date_range::backwards_words({2028, 12, 14}, {2026, 12, 14}),
              "From 14/12/2028 is after To 14/12/2026: no day lies between them; set From on or before To");
    EXPECT_EQ(date_range::backwards_words({2026, 12, 14}, {2026, 12, 14}), "");
}

// The year stepped forward twice, then This Month: both dates in this month
// and its invoices listed (it gave 14/12/2028 to 14/12/2026, listed nothing
// and said nothing); Next Month in this month stops at today; a range set
// the wrong way round is said.
TEST_F(InvoiceList, ThisMonthSetsBothDatesAndNoStepLeavesFromAfterTo) {
    print_right("Admin", "rsel", "1 - Yes");
    invoice("00001", "C1", "2026/11/20", "10");
    invoice("00002", "C1", "2026/12/02", "20");
    invoice("00003", "C1", "2026/12/14", "30");
    rt::set_clock(rt::DateTime{{2026, 12, 14}, {9, 0, 0}});
    auto& f = open();
    click(f.cmbpriew_y);
    click(f.cmbpriew_y);
    EXPECT_EQ(f.dtfrange.date(), (rt::Date{2026, 12, 14}));  // a year forward stops at To, today
    f.dtfrange.setValue(rt::Date{2028, 12, 14});
    click(f.cmdthismonth);
    EXPECT_EQ(f.dtfrange.date(), (rt::Date{2026, 12, 1}));
    EXPECT_EQ(f.dtlrange.date(), (rt::Date{2026, 12, 14}));
    EXPECT_EQ(listed(), (std::vector<std::string>{"00002", "00003"}));
    click(f.cmbpreview_m);  // a month forward from this month
    EXPECT_EQ(f.dtfrange.date(), (rt::Date{2026, 12, 14}));
    EXPECT_EQ(f.dtlrange.date(), (rt::Date{2026, 12, 14}));
    EXPECT_EQ(listed(), (std::vector<std::string>{"00003"}));
    click(f.cmdthisyear);
    EXPECT_EQ(f.dtfrange.date(), (rt::Date{2026, 1, 1}));
    EXPECT_EQ(listed(), (std::vector<std::string>{"00001", "00002", "00003"}));
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    f.dtfrange.setValue(rt::Date{2026, 12, 15});
    click(f.cmbset);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               "From 15/12/2026 is after To 14/12/2026: no day lies between them; set From on or "
                               "before To"}));
    EXPECT_EQ(boxes().back().title, "Message");
    EXPECT_TRUE(listed().empty());
}

TEST_F(InvoiceList, MonthAndYearButtonsMoveTheRange) {
    print_right("Admin", "rsel", "1 - Yes");
    invoice("00001", "C1", "2023/12/15", "10");
    invoice("00002", "C1", "2024/02/29", "20");
    invoice("00003", "C1", "2024/03/31", "30");
    rt::set_clock(rt::DateTime{{2024, 3, 20}, {9, 0, 0}});
    auto& f = open();
    f.dtfrange.setValue(rt::Date{2024, 1, 15});
    click(f.cmbnext_m);
    EXPECT_EQ(f.dtfrange.date(), (rt::Date{2023, 12, 15}));
    EXPECT_EQ(f.dtlrange.date(), (rt::Date{2024, 3, 20}));
    EXPECT_EQ(f.labre.Caption(), "2");
    EXPECT_EQ(listed(), (std::vector<std::string>{"00001", "00002"}));
    EXPECT_TRUE(f.cmbnext_m.Enabled());

    rt::set_clock(rt::DateTime{{2024, 3, 31}, {9, 0, 0}});
    f.dtfrange.setValue(rt::Date{2024, 3, 10});
    click(f.cmbnext_m);
    EXPECT_EQ(f.dtfrange.date(), (rt::Date{2024, 2, 29}));
    EXPECT_EQ(listed(), (std::vector<std::string>{"00002", "00003"}));

    // a year from 29/02/2024 does not exist: the message, the list stays,
    // the to-date is today, the button works again
    rt::set_clock(rt::DateTime{{2024, 4, 2}, {9, 0, 0}});
    for (ui::CommandButton* b : {&f.cmbpriew_y, &f.cmbnext_y}) {
        ui::clear_shown_boxes();
        click(*b);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, "Invail Date");
        EXPECT_EQ(boxes()[0].title, "Message");
        EXPECT_EQ(boxes()[0].icon(), ui::Exclamation);
        EXPECT_EQ(f.dtfrange.date(), (rt::Date{2024, 2, 29}));
        EXPECT_EQ(f.dtlrange.date(), (rt::Date{2024, 4, 2}));
        EXPECT_TRUE(b->Enabled());
    }
    EXPECT_EQ(listed(), (std::vector<std::string>{"00002", "00003"}));

    // this month and this year: from their first day to today
    f.dtfrange.setValue(rt::Date{2024, 1, 31});
    click(f.cmdthismonth);
    EXPECT_EQ(f.dtfrange.date(), (rt::Date{2024, 4, 1}));
    EXPECT_EQ(f.dtlrange.date(), (rt::Date{2024, 4, 2}));
    EXPECT_TRUE(listed().empty());
    f.dtfrange.setValue(rt::Date{2023, 12, 1});
    click(f.cmdthisyear);
    EXPECT_EQ(f.dtfrange.date(), (rt::Date{2024, 1, 1}));
    EXPECT_EQ(listed(), (std::vector<std::string>{"00002", "00003"}));
    f.dtfrange.setValue(rt::Date{2023, 12, 1});
    f.dtlrange.setValue(rt::Date{2023, 12, 31});
    click(f.cmbset);
    EXPECT_EQ(listed(), (std::vector<std::string>{"00001"}));
    EXPECT_EQ(f.labseles_retun_qty.Caption(), "0");
    EXPECT_TRUE(boxes().size() == 1u);  // only the last "Invail Date"
}

TEST_F(InvoiceList, FiltersByDateNumberAndCustomer) {
    print_right("Admin", "rsel", "1 - Yes");
    invoice("00012", "C1", "2024/03/18", "10", 2);
    invoice("00120", "C2", "2024/03/19", "20");
    invoice("00200", "C1", "2024/03/19", "1,000", 1);
    auto& f = open();
    pick_date(f.dtdate_change, rt::DateTime{{2024, 3, 19}, {}});
    EXPECT_EQ(listed(), (std::vector<std::string>{"00120", "00200"}));
    EXPECT_EQ(f.labre.Caption(), "2");
    EXPECT_EQ(f.dtfrange.date(), (rt::Date{2024, 3, 19}));
    EXPECT_EQ(f.dtlrange.date(), (rt::Date{2024, 3, 19}));

    type(f.txtseles_invoice, "12");
    EXPECT_EQ(listed(), (std::vector<std::string>{"00012", "00120"}));
    EXPECT_EQ(f.labre.Caption(), "3");
    f.txtseles_invoice.setText("2");
    EXPECT_EQ(f.labgross_amount.Caption(), "1030.00");  // the pattern list's gross has no separators
    f.txtseles_invoice.setText("");
    EXPECT_EQ(listed().size(), 3u);

    type(f.txtcustem, "C1");  // typing alone lists nothing
    EXPECT_EQ(f.labre.Caption(), "3");
    enter(f);
    EXPECT_EQ(listed(), (std::vector<std::string>{"00012", "00200"}));
    EXPECT_EQ(f.labre.Caption(), "4");
    EXPECT_EQ(f.labtotal_amount.Caption(), "1,010.00");
    focus(f.txtseles_invoice);
    f.txtcustem.setText("C2");
    focus(f.txtcustem);  // getting the focus with a code lists it
    EXPECT_EQ(listed(), (std::vector<std::string>{"00120"}));
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// ---- number range ---------------------------------------------------------

TEST_F(InvoiceList, RangeDialogListsThePickedRangeOnce) {
    print_right("Admin", "rsel", "1 - Yes");
    for (const char* n : {"00003", "00001", "00002", "00001", "00004"}) invoice(n, "C1", "2024/03/18", "10");
    auto& f = open();
    int lists = 0;
    f.labre.on_Change([&] { ++lists; });
    std::vector<std::string> from_items;
    when_modal("frmseles_invo_range", [&](ui::Form&) {
        auto& d = frmseles_invo_range();
        EXPECT_EQ(d.Caption(), "Enter Sales Invoice Range");
        EXPECT_EQ(d.Label1.Caption(), "Sales Inv # From");
        EXPECT_EQ(d.Label2.Caption(), "Sales Inv # To");
        for (int i = 0; i < d.cmbitem_from.ListCount(); ++i) from_items.push_back(d.cmbitem_from.List(i));
        EXPECT_EQ(d.cmbitem_from.Text(), "00003");  // the caller's range
        EXPECT_EQ(d.cmbitem_to.Text(), "00004");
        EXPECT_EQ(frmmen().tpicha.Width(), frmmen().Width());  // dimmed meanwhile
        EXPECT_EQ(f.labcc.Caption(), "1");
        pick(d.cmbitem_from, "00001");
        pick(d.cmbitem_to, "00002");
        click(d.cmdsave);
    });
    click(f.cmbseles_renge);
    EXPECT_EQ(from_items, (std::vector<std::string>{"00003", "00001", "00002", "00004"}));
    EXPECT_FALSE(frmseles_invo_range_loaded());
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(listed(), (std::vector<std::string>{"00001", "00002"}));
    EXPECT_EQ(f.labre.Caption(), "1");
    EXPECT_EQ(f.labfrange.Caption(), "00001");
    EXPECT_EQ(f.lablrange.Caption(), "00002");
    EXPECT_EQ(f.labcc.Caption(), "0");
    EXPECT_EQ(win_alpha, 255);
    EXPECT_EQ(f.Opacity(), 255);
    // no member window was loaded by the dialog
    for (const doclist::Spec* m : doclist::members()) {
        if (m == &doclist::invoices()) continue;
        for (ui::Form* w : ui::loaded_forms()) {
            EXPECT_NE(w->Name(), m->window);
        }
    }
    // a print now names the picked range
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(f.cr2.formulas.items().at(1), "frange='00001   To   00002'");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// Closed other than by OK: undimmed, flag "0", nothing written.
TEST_F(InvoiceList, RangeDialogClosedOtherwiseCancels) {
    print_right("Admin", "rsel", "1 - Yes");
    invoice("00001", "C1", "2024/03/18", "10");
    invoice("00002", "C1", "2024/03/18", "10");
    auto& f = open();
    int lists = 0;
    f.labre.on_Change([&] { ++lists; });
    when_modal("frmseles_invo_range", [](ui::Form& d) { d.Unload(); });
    click(f.cmbseles_renge);
    EXPECT_FALSE(frmseles_invo_range_loaded());
    EXPECT_EQ(f.labcc.Caption(), "0");
    EXPECT_EQ(f.labfrange.Caption(), "00001");
    EXPECT_EQ(f.lablrange.Caption(), "00002");
    EXPECT_EQ(lists, 0);
    EXPECT_EQ(win_alpha, 255);
    EXPECT_EQ(frmmen().tpicha.Width(), 0);
    // a later write of the range label lists nothing
    f.lablrange.setCaption("00001");
    EXPECT_EQ(lists, 0);
}

// The dialog for each caller code: captions, the caller's table's numbers.
TEST_F(InvoiceList, RangeDialogPerCaller) {
    add(doclist::sales_returns(), Line{.number = "R2", .party = "C1"});
    add(doclist::sales_returns(), Line{.number = "R1", .party = "C1"});
    add(doclist::purchases(), Line{.number = "P1", .party = "S"});
    add(doclist::purchase_returns(), Line{.number = "PR1", .party = "S"});
    struct Case {
        const char* code;
        const char* caption;
        const char* from;
        const char* to;
        std::vector<std::string> items;
    } cases[] = {
        {"2", "Enter Sales Return Range", "Sales Rtn # From", "Sales Rtn # To", {"R2", "R1"}},
        {"3", "Enter Pur Supply Range", "Pur Supply # From", "Pur Supply # To", {"P1"}},
        {"4", "Enter Purcheses Return Range", "Pur Rtn # From", "Pur Rtn # To", {"PR1"}},
        {"9", "Enter Sales Invoice Range", " Sales Inv # From", " Sales Inv # To", {}},
    };
    for (const Case& c : cases) {
        frmseles_invo_range().labchack.setCaption(c.code);
        when_modal("frmseles_invo_range", [&](ui::Form&) {
            auto& d = frmseles_invo_range();
            EXPECT_EQ(d.Caption(), c.caption);
            EXPECT_EQ(d.Label1.Caption(), c.from);
            EXPECT_EQ(d.Label2.Caption(), c.to);
            std::vector<std::string> items;
            for (int i = 0; i < d.cmbitem_to.ListCount(); ++i) items.push_back(d.cmbitem_to.List(i));
            EXPECT_EQ(items, c.items) << c.code;
            EXPECT_EQ(d.cmbitem_to.Text(), "");
            click(d.cmdsave);
        });
        frmseles_invo_range().Show(ui::vbModal);
        EXPECT_FALSE(frmseles_invo_range_loaded());
    }
    EXPECT_FALSE(frmseles_invoice_report_loaded());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// ---- printing -------------------------------------------------------------

TEST_F(InvoiceList, PrintCopiesTheListAndEmptiesTheTable) {
    print_right("Admin", "rsel", "1 - Yes");
    invoice("00001", "C1", "2024/03/18", "1,250.00", 2);
    invoice("00002", "C2", "2024/03/19", "20");
    invoice("00003", "C1", "2024/03/20", "30");
    auto& f = open();
    click(f.cmdprint);
    close_previews();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(f.cr2.report_file, "D:\\tavrin\\Report\\seles_invoice_inv.rpt");
    EXPECT_EQ(f.cr2.formulas.items().at(0), "fname='Joe''s Corner'");
    EXPECT_EQ(f.cr2.formulas.items().at(1), "frange='00001   To   00003'");
    EXPECT_TRUE(f.cr2.window_maximized);
    EXPECT_EQ(f.cr2.destination, report::Destination::Window);
    ASSERT_NE(f.cr2.preview_window(), nullptr);
    EXPECT_EQ(count("report_seles_invoice"), 0);
    // what the preview showed was read from the filled table
    auto* pv = dynamic_cast<report::PreviewWindow*>(f.cr2.preview_window());
    ASSERT_NE(pv, nullptr);
    const std::string text = report::to_text(pv->document());
    EXPECT_NE(text.find("Joe's Corner"), std::string::npos) << text;
    EXPECT_NE(text.find("Invoices 00001   To   00003"), std::string::npos) << text;
    for (const std::string& line : {"1     00001       Ann's Shop" + std::string(27, ' ') + "18/03/2024",
                                   std::string("2     00002"), std::string("3     00003")})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_NE(text.find("Invoices: 3"), std::string::npos) << text;
    EXPECT_NE(text.find("1,300.00"), std::string::npos) << text;

    // the template and its formula follow the mode
    struct Mode {
        std::function<void()> list;
        const char* file;
        const char* formula;
    } modes[] = {
        {[&] { pick_date(f.dtdate_change, rt::DateTime{{2024, 3, 19}, {}}); }, "seles_invoice_date.rpt",
         "fdate='19/03/2024   To   19/03/2024'"},
        {[&] { type(f.txtseles_invoice, "0'"); }, "seles_invoice_inv1.rpt", "finv='0'''"},
        {[&] { f.txtcustem.setText("C1"); focus(f.txtcustem); }, "seles_invoice_cus.rpt", "fcus='Ann''s Shop'"},
        {[&] { f.txtcustem.setText("NONE"); key(f.txtcustem, ui::vbKeyReturn); }, "seles_invoice_cus.rpt", "fcus=''"},
    };
    for (const Mode& m : modes) {
        m.list();
        click(f.cmdprint);
        close_previews();
        EXPECT_TRUE(boxes().empty()) << m.file << last_box_text();
        EXPECT_EQ(f.cr2.report_file, std::string("D:\\tavrin\\Report\\") + m.file);
        EXPECT_EQ(f.cr2.formulas.items().at(1), m.formula);
        EXPECT_EQ(count("report_seles_invoice"), 0);
    }
}

// A run that fails leaves the table empty too, and the next print shows
// only its own rows.
TEST_F(InvoiceList, FailedPrintLeavesTheTableEmpty) {
    print_right("Admin", "rsel", "1 - Yes");
    invoice("00001", "C1", "2024/03/18", "10");
    auto& f = open();
    const std::string tpl = dir_.file("Report/seles_invoice_inv.tpl");
    std::filesystem::rename(tpl, tpl + ".away");
    click(f.cmdprint);
    close_previews();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Show Error");
    EXPECT_EQ(count("report_seles_invoice"), 0);
    std::filesystem::rename(tpl + ".away", tpl);
    ui::clear_shown_boxes();
    click(f.cmdprint);
    close_previews();
    auto* pv = dynamic_cast<report::PreviewWindow*>(f.cr2.preview_window());
    ASSERT_NE(pv, nullptr);
    EXPECT_NE(report::to_text(pv->document()).find("Invoices: 1"), std::string::npos);
}

TEST_F(InvoiceList, DoubleClickPreviewsOneInvoice) {
    print_right("Admin", "rsel", "1 - Yes");
    invoice("00001", "C1", "2024/03/18", "10");
    invoice("00002", "C2", "2024/03/19", "20");
    auto& f = open();
    dbl_click_item(f.lvseles_invoice_renge, 2);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(f.cr1.report_file, "D:\\tavrin\\Report\\sel_cost.rpt");
    EXPECT_EQ(f.cr1.selection_formula, "{sale_invoice.sales_invoice}  =\"00002\"");
    ASSERT_NE(f.cr1.preview_window(), nullptr);
    const std::string text = report::to_text(f.cr1.build());
    EXPECT_NE(text.find("Invoice: 00002"), std::string::npos) << text;
    EXPECT_EQ(text.find("00001"), std::string::npos) << text;
}

// An invoice another tool left without its number is listed, but cannot be
// picked out by it: its double-click says so and previews nothing.
TEST_F(InvoiceList, DoubleClickOnADocumentWithoutANumberSaysSo) {
    print_right("Admin", "rsel", "1 - Yes");
    invoice("00001", "C1", "2024/03/18", "10");
    invoice("00002", "C2", "2024/03/19", "20");
    write_unchecked("UPDATE sale_invoice SET sales_invoice = NULL WHERE sales_invoice = '00002'");
    auto& f = open();
    ASSERT_EQ(f.lvseles_invoice_renge.Count(), 2);
    ASSERT_EQ(f.lvseles_invoice_renge.Item(2).Text(), "");
    dbl_click_item(f.lvseles_invoice_renge, 2);
    EXPECT_EQ(last_box_text(),
              "This document has no number, so it cannot be shown on its own (tavrin-setup --check lists it)");
    EXPECT_EQ(f.cr1.preview_window(), nullptr);
}

// "2 - No": no print and no preview, also when the handlers are run from
// code; an empty list's double-click does nothing.
TEST_F(InvoiceList, NoPrintRightNoPreview) {
    print_right("Admin", "rsel", "2 - No");
    invoice("00001", "C1", "2024/03/18", "10");
    auto& f = open();
    EXPECT_FALSE(f.cmdprint.Enabled());
    dbl_click_item(f.lvseles_invoice_renge, 1);
    f.cmdprint.setValue(true);
    EXPECT_EQ(f.cr1.preview_window(), nullptr);
    EXPECT_EQ(f.cr2.preview_window(), nullptr);
    EXPECT_EQ(f.cr1.report_file, "");
    // the double-click and the press from code, each refused in words
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"No Permission", "No Permission"}));
    ui::clear_shown_boxes();

    database::conn().exec("DELETE FROM pre_print");
    print_right("Admin", "rsel", "1 - Yes");
    click(f.cmdexit);
    auto& g = open();
    type(g.txtseles_invoice, "none");
    EXPECT_EQ(g.lvseles_invoice_renge.Count(), 0);
    dbl_click(g.lvseles_invoice_renge);
    EXPECT_EQ(g.cr1.preview_window(), nullptr);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// ---- layout ---------------------------------------------------------------

TEST_F(InvoiceList, LayoutFollowsTheMainWindow) {
    print_right("Admin", "rsel", "1 - Yes");
    auto& m = frmmen();
    auto& f = open();
    const float W = f.Width();
    EXPECT_EQ(W, m.Width());
    EXPECT_NEAR(f.Height(), m.Height() - 500, 15);
    auto& lv = f.lvseles_invoice_renge;
    EXPECT_FLOAT_EQ(lv.Width(), W - 400);
    float cols = 0;
    for (int c = 1; c <= 14; ++c) cols += lv.ColumnWidth(c);
    EXPECT_NEAR(cols, lv.Width() - 280, 0.01);
    EXPECT_EQ(lv.ColumnWidth(1), 0);
    // the date row ends 200 from the right edge (one twip more or less)
    EXPECT_NEAR(f.lablrange.Left() + f.lablrange.Width(), W - 200 + m.Left(), 1.0f);
    // the button row: 100 inside the month and year groups, B between them
    const float B = f.cmbnext_y.Left() - (f.cmbpreview_m.Left() + f.cmbpreview_m.Width());
    EXPECT_EQ(f.cmdthismonth.Left() - (f.cmbnext_m.Left() + f.cmbnext_m.Width()), 100);
    EXPECT_EQ(f.cmbpriew_y.Left() - (f.cmdthisyear.Left() + f.cmdthisyear.Width()), 100);
    EXPECT_EQ(f.cmbseles_renge.Left() - (f.cmbpriew_y.Left() + f.cmbpriew_y.Width()), 4 * B);
    EXPECT_EQ(f.cmdCustomers_history.Left() - (f.cmbseles_renge.Left() + f.cmbseles_renge.Width()), B);
    EXPECT_EQ(f.cmdprint.Left() - (f.cmdCustomers_history.Left() + f.cmdCustomers_history.Width()), 4 * B);
    EXPECT_EQ(f.labtotal.Width(), 5 * lv.Width() / 14 - 470);
    EXPECT_EQ(f.labtotal_amount.Left(), f.labtotal.Left() + f.labtotal.Width());
    EXPECT_EQ(f.lvseles_invoice_renge.Top(), f.labdate1.Top() + f.labdate1.Height() + 200);
}

// ---- the customer search and history --------------------------------------

TEST_F(InvoiceList, CustomerSearchPicksIntoTheCustomerBox) {
    print_right("Admin", "rsel", "1 - Yes");
    invoice("00001", "C1", "2024/03/18", "10");
    invoice("00002", "C2", "2024/03/18", "10");
    auto& f = open();
    when_modal("frmCustomer_Search", [&](ui::Form& s) {
        EXPECT_EQ(win_alpha, 100);
        auto& lv = dynamic_cast<ui::ListView&>(*s.control("lvcustem"));
        int row = 0;
        for (int i = 1; i <= lv.Count(); ++i)
            if (lv.Item(i).Text().find("C2") != std::string::npos) row = i;
        ASSERT_NE(row, 0);
        dbl_click_item(lv, row);
    });
    click(f.cmdcus_search);
    EXPECT_EQ(win_alpha, 255);
    EXPECT_EQ(f.txtcustem.Text(), "C2");
    EXPECT_EQ(listed(), (std::vector<std::string>{"00002"}));
    EXPECT_EQ(f.labre.Caption(), "4");
    when_modal("frmcustmer_histry", [](ui::Form& h) { h.Unload(); });
    ui::modal_log().clear();
    click(f.cmdCustomers_history);
    EXPECT_EQ(ui::modal_log(), std::vector<std::string>{"frmcustmer_histry"});
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// An invoice stored before the database checked its figures, with a net of
// 1.2e19: the list opens with every invoice, that row as stored, and the totals
// saying it is incomplete (it said "Error: 6Overflow" twice and stayed shut).
TEST_F(InvoiceList, AnInvoiceWithAFigureNoListCanUseIsListedAndTheTotalsSaySo) {
    print_right("Admin", "rsel", "1 - Yes");
    rt::set_clock(rt::DateTime{{2024, 3, 20}, {9, 5, 0}});
    invoice("00001", "C1", "2024/03/18", "1,250.00");
    invoice("00002", "C2", "2024/03/19", "50");
    invoice("00003", "C2", "2024/03/19", "0.5");
    write_unchecked("UPDATE sale_invoice SET amount = 12345678901234567890, net_sale_amount = 1e20 "
                    "WHERE sales_invoice = '00002'");
    auto& f = open();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(listed(), (std::vector<std::string>{"00001", "00002", "00003"}));
    EXPECT_EQ(f.lvseles_invoice_renge.Item(1).SubItem(5), "1250");
    EXPECT_EQ(f.lvseles_invoice_renge.Item(3).SubItem(5), "0.5");
    EXPECT_EQ(f.labtotal_amount.Caption(), "1,250.50 (incomplete)");
    EXPECT_EQ(f.labnet_inv_amount.Caption(), "1,250.50 (incomplete)");
    // the totals that left nothing out say nothing
    EXPECT_EQ(f.labgross_amount.Caption(), "1,300.50");
    EXPECT_EQ(f.labseles_retun_amount.Caption(), ".00");
}

// A return sum the list cannot know (its return's net is no figure) is an
// empty cell on screen and "unknown" on paper, never 0.00, and the printed
// return total says it left it out as the window's does; the invoices' own
// totals say nothing of it, on screen or on paper.
TEST_F(InvoiceList, AnUnknownReturnSumIsNoZeroOnPaper) {
    print_right("Admin", "rsel", "1 - Yes");
    invoice("00001", "C1", "2024/03/18", "100");
    invoice("00002", "C2", "2024/03/19", "50");
    invoice("00003", "C2", "2024/03/19", "20");
    add(doclist::sales_returns(), Line{.number = "R1", .party = "C1", .amount = "10", .link = "00001"});
    add(doclist::sales_returns(), Line{.number = "R2", .party = "C2", .amount = "5", .link = "00003"});
    write_unchecked("UPDATE seles_return SET net_amount = 'x' WHERE seles_return_code = 'R1'");
    auto& f = open();
    EXPECT_EQ(f.lvseles_invoice_renge.Item(1).SubItem(10), "R1");
    EXPECT_EQ(f.lvseles_invoice_renge.Item(1).SubItem(12), "");
    EXPECT_EQ(f.lvseles_invoice_renge.Item(3).SubItem(12), "5.00");
    EXPECT_EQ(f.labseles_retun_amount.Caption(), "5.00 (incomplete)");
    EXPECT_EQ(f.labnet_inv_amount.Caption(), "170.00");
    report::clear_printed_jobs();
    click(f.cmdprint);
    close_previews();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    const std::string paper = report::printed_jobs()[0].text;
    auto line = [&](const std::string& part) { return doclist_test::printed_line(paper, part); };
    EXPECT_TRUE(line("1     00001 ").ends_with(" unknown")) << paper;
    EXPECT_TRUE(line("2     00002 ").ends_with(" 0.00")) << paper;  // no return
    EXPECT_TRUE(line("3     00003 ").ends_with(" 5.00")) << paper;
    const std::string totals = line("Invoices:");
    EXPECT_TRUE(totals.ends_with(" 5.00 (incomplete)")) << paper;
    EXPECT_EQ(totals.find("170.00 (incomplete)"), std::string::npos) << paper;
    EXPECT_NE(totals.find("170.00"), std::string::npos) << paper;
}

// A list longer than the window fills at once (2,501 invoices): the window
// loads with its first rows and fills the rest when the program is idle;
// whatever reads the list before that reads it whole, totals and range
// labels included.
TEST_F(InvoiceList, ALongListLoadsWithItsFirstRowsAndReadsWholeWhenAsked) {
    print_right("Admin", "rsel", "1 - Yes");
    rt::set_clock(rt::DateTime{{2024, 3, 20}, {9, 5, 0}});
    database::conn().exec(
        "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, tex_amount, "
        "gross_sell, less_discount, net_sale_amount, total_qty, avg_cost, last_cost, [date], [time]) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2501) "
        "SELECT printf('%05d', i), CASE i % 2 WHEN 1 THEN 'C1' ELSE 'C2' END, '00101', 1, 10, i, 0, i, 0, "
        "i, 1, 5, 5, '2024/03/18', '10:15:00' FROM n");
    add(doclist::sales_returns(), Line{.number = "R1", .party = "C2", .amount = "20", .qty = "2", .link = "02500"});
    const struct {
        const char* asks;
        std::function<void(class frmseles_invoice_report&)> ask;
    } cases[] = {
        {"the count", [](auto& f) { EXPECT_EQ(f.lvseles_invoice_renge.Count(), 2501); }},
        {"a row", [](auto& f) { EXPECT_EQ(f.lvseles_invoice_renge.Item(2500).Text(), "02500"); }},
        {"the event loop", [](auto& f) { shown(f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asks);
        auto& f = frmseles_invoice_report();  // loaded, not shown yet
        EXPECT_TRUE(f.lvseles_invoice_renge.filling());
        EXPECT_EQ(f.labfrange.Caption(), "00001");
        c.ask(f);
        EXPECT_FALSE(f.lvseles_invoice_renge.filling());
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        EXPECT_EQ(f.lvseles_invoice_renge.Count(), 2501);
        EXPECT_EQ(f.lablrange.Caption(), "02501");
        EXPECT_EQ(f.labtotal_amount.Caption(), "3,128,751.00");
        EXPECT_EQ(f.labseles_retun_amount.Caption(), "20.00");
        EXPECT_EQ(f.labseles_retun_qty.Caption(), "2");
        ui::ListItem row = f.lvseles_invoice_renge.Item(2500);
        EXPECT_EQ(row.SubItem(2), "Bob");
        EXPECT_EQ(row.SubItem(5), "2500");
        EXPECT_EQ(row.SubItem(10), "R1");
        EXPECT_EQ(f.lvseles_invoice_renge.Item(2501).SubItem(2), "Ann's Shop");
        f.Unload();
        settle();
    }
    // a list asked for while the long one fills (Set pressed by the code,
    // the window not shown yet): the long one ends first, then the new list
    // replaces it
    auto& f = frmseles_invoice_report();
    f.dtfrange.setValue(rt::Date{2024, 3, 1});
    f.dtlrange.setValue(rt::Date{2024, 3, 17});
    f.cmbset.setValue(true);
    settle();
    EXPECT_EQ(f.lvseles_invoice_renge.Count(), 0);
    EXPECT_EQ(f.labre.Caption(), "2");
    EXPECT_EQ(f.lablrange.Caption(), "02501");
}
