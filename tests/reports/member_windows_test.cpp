// The sales-return, purchase and purchase-return list windows: load and
// print right, the preview gate, printing through their report tables, what
// sets each member apart, the range dialog from each, layout.
#include "doclist_support.h"
#include "form/common/Misc.h"
#include "form/core/frmmen.h"
#include "form/domain/shop.h"
#include "form/reports/frmpuchase_report.h"
#include "form/reports/frmpur_rtn_report.h"
#include "form/reports/frmsales_return_report.h"
#include "form/reports/frmseles_invoice_report.h"
#include "form/reports/frmseles_invo_range.h"
#include "platform/db/database.h"
#include "platform/db/number_bounds.h"
#include "platform/report/engine.h"
#include "platform/report/preview.h"
#include "platform/rt/number_rule.h"
#include "probe.h"

using namespace testing_support;
using doclist_test::DocListTest;
using doclist_test::Line;

namespace {

// A member window seen through its controls' names.
struct Member {
    const char* name;
    const doclist::Spec& (*spec)();
    const char* list;
    const char* range_button;
    const char* pattern;
    const char* party;
    const char* flag;
    const char* preview;  // the double-click's selection formula for number "N1"
    float column_sum;     // the column widths add up to the list's width less this
};

const Member kMembers[] = {
    {"sales_returns", &doclist::sales_returns, "lvseles_return", "cmbseles_renge", "txtseles_retun", "txtcustem",
     "labch", "{seles_return.seles_return_code}  =\"N1\"", 250},
    {"purchases", &doclist::purchases, "lvpuchase_report", "cmdpur_supply_renge", "txtpur_sopply", "txtsupplier",
     "labcc", "{purchase.purchse_code} =\"N1\"", 300},
    {"purchase_returns", &doclist::purchase_returns, "lvpur_rtn", "cmdpur_rtn_renge", "txtpur_rtn_inv",
     "txtsupplier", "labcc", "{puchase_return.puchase_return_code} =\"N1\"", 250},
};

template <class T>
T& ctl(ui::Form& f, const char* name) {
    auto* c = dynamic_cast<T*>(f.control(name));
    if (!c) throw std::runtime_error(std::string("no control ") + name);
    return *c;
}

class MemberWindow : public DocListTest, public ::testing::WithParamInterface<Member> {
protected:
    void SetUp() override {
        DocListTest::SetUp();
        open_main();
        add_party(s(), "P1", "Ann's Supplies");
    }
    const doclist::Spec& s() { return GetParam().spec(); }
    ui::Form& open() {
        ui::Form& f = ui::form_by_name(s().window);
        f.Show();
        settle();
        return ui::form_by_name(s().window);
    }
    ui::ListView& lv(ui::Form& f) { return ctl<ui::ListView>(f, GetParam().list); }
    report::ReportEngine& cr(ui::Form& f, int n) {
        if (auto* w = dynamic_cast<class frmsales_return_report*>(&f)) return n == 1 ? w->cr1 : w->cr2;
        if (auto* w = dynamic_cast<class frmpuchase_report*>(&f)) return n == 1 ? w->cr1 : w->cr2;
        auto& w = dynamic_cast<class frmpur_rtn_report&>(f);
        return n == 1 ? w.cr1 : w.cr2;
    }
    // A document with a linked one: the returns name an invoice or purchase
    // "K1"; a purchase has a return against it.
    void doc_with_link(const std::string& number, const std::string& amount, const std::string& date) {
        const std::string t = s().table;
        add(s(), Line{.number = number, .party = "P1", .date = date, .amount = amount, .qty = "3", .link = "K1"});
        if (t == "seles_return") {
            if (count("sale_invoice") == 0)
                add(doclist::invoices(), Line{.number = "K1", .party = "P1", .date = "2024/02/01", .amount = "500"});
        } else if (t == "purchase") {
            add(doclist::purchase_returns(),
                Line{.number = "R-" + number, .party = "P1", .date = "2024/03/05", .amount = "7", .link = number});
        } else if (count("purchase") == 0) {
            add(doclist::purchases(), Line{.number = "K1", .party = "P1", .date = "2024/02/01", .amount = "500"});
        }
    }
};

}  // namespace

// Load: every document, mode "1", range labels, today's dates; the print
// right decides Print and the double-click preview; no row fails closed.
TEST_P(MemberWindow, LoadRightsAndPreview) {
    print_right("Admin", s().print_right, "1 - Yes");
    doc_with_link("N1", "100", "2024/03/20");
    doc_with_link("N2", "50", "2024/03/21");
    ui::Form& f = open();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(lv(f).Count(), 2);
    EXPECT_EQ(ctl<ui::Label>(f, "labcha").Caption(), "1");
    EXPECT_EQ(ctl<ui::Label>(f, "labfrange").Caption(), "N1");
    EXPECT_EQ(ctl<ui::Label>(f, "lablrange").Caption(), "N2");
    EXPECT_EQ(ctl<ui::Label>(f, GetParam().flag).Caption(), "");
    EXPECT_EQ(ctl<ui::Label>(f, "labname").Caption(), "Joe's Corner");
    EXPECT_EQ(ctl<ui::DTPicker>(f, "dtfrange").date(), rt::today());
    EXPECT_TRUE(ctl<ui::CommandButton>(f, "cmdprint").Enabled());
    EXPECT_TRUE(ctl<ui::CommandButton>(f, GetParam().range_button).Enabled());
    dbl_click_item(lv(f), 1);
    EXPECT_EQ(cr(f, 1).report_file, std::string("D:\\tavrin\\Report\\") + s().one_doc_template);
    EXPECT_EQ(cr(f, 1).selection_formula, GetParam().preview);
    EXPECT_NE(cr(f, 1).preview_window(), nullptr);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    close_previews();
    click(ctl<ui::CommandButton>(f, "cmdexit"));

    for (const char* refused : {"2 - No", ""}) {
        database::conn().exec("DELETE FROM pre_print");
        if (*refused) print_right("Admin", s().print_right, refused);
        ui::clear_shown_boxes();
        ui::Form& g = open();
        EXPECT_FALSE(ctl<ui::CommandButton>(g, "cmdprint").Enabled()) << refused;
        EXPECT_EQ(box_texts(), *refused ? std::vector<std::string>{} : std::vector<std::string>{"no data"});
        EXPECT_EQ(lv(g).Count(), 2);
        dbl_click_item(lv(g), 1);
        ctl<ui::CommandButton>(g, "cmdprint").setValue(true);
        EXPECT_EQ(cr(g, 1).preview_window(), nullptr);
        EXPECT_EQ(cr(g, 2).preview_window(), nullptr);
        EXPECT_EQ(count(s().print_table), 0);
        click(ctl<ui::CommandButton>(g, "cmdexit"));
    }
}

// Printing: the report table receives the list (dates converted where the
// member converts them), the template and second formula follow the mode,
// the table is empty afterwards.
TEST_P(MemberWindow, PrintsThroughTheReportTable) {
    print_right("Admin", s().print_right, "1 - Yes");
    doc_with_link("N1", "1234.5", "2024/03/20");
    doc_with_link("N2", "50", "2024/03/21");
    capture(s().print_table);
    ui::Form& f = open();
    click(ctl<ui::CommandButton>(f, "cmdprint"));
    close_previews();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    auto& c2 = cr(f, 2);
    EXPECT_EQ(c2.report_file, std::string("D:\\tavrin\\Report\\") + s().templates[0]);
    EXPECT_EQ(c2.formulas.items().at(0), "fname='Joe''s Corner'");
    EXPECT_EQ(c2.formulas.items().at(1), "frange='N1   To   N2'");
    EXPECT_EQ(count(s().print_table), 0);
    EXPECT_EQ(seen(s().print_table, s().print_srno), (std::vector<std::string>{"1", "2"}));
    const std::string t = s().table;
    if (t == "seles_return") {
        EXPECT_EQ(seen("report_seles_Rtn", "Date"), (std::vector<std::string>{"2024/03/20", "2024/03/21"}));
        EXPECT_EQ(seen("report_seles_Rtn", "Sales_Inv_Date"), (std::vector<std::string>{"2024/02/01", "2024/02/01"}));
        EXPECT_EQ(seen("report_seles_Rtn", "Sales_Inv_Amt"), (std::vector<std::string>{"500", "500"}));
    } else if (t == "purchase") {
        EXPECT_EQ(seen("report_pur_supplier", "Date"), (std::vector<std::string>{"2024/03/20", "2024/03/21"}));
        EXPECT_EQ(seen("report_pur_supplier", "Pur_Return_Date"),
                  (std::vector<std::string>{"05/03/2024", "05/03/2024"}));
        EXPECT_EQ(seen("report_pur_supplier", "Pur_Return"), (std::vector<std::string>{"R-N1", "R-N2"}));
    } else {
        EXPECT_EQ(seen("Report_pur_ren", "date"), (std::vector<std::string>{"2024/03/20", "2024/03/21"}));
        EXPECT_EQ(seen("Report_pur_ren", "Pur_sub_date"), (std::vector<std::string>{"2024/02/01", "2024/02/01"}));
        // the refund column receives the list's "Net Amt", as the figure
        // the list computed, not its shown text
        EXPECT_EQ(seen("Report_pur_ren", "Total_refund_Amt"), (std::vector<std::string>{"1234.5", "50"}));
    }
    auto* pv = dynamic_cast<report::PreviewWindow*>(c2.preview_window());
    ASSERT_NE(pv, nullptr);
    const std::string text = report::to_text(pv->document());
    EXPECT_NE(text.find("Joe's Corner"), std::string::npos) << text;
    EXPECT_NE(text.find("N1   To   N2"), std::string::npos) << text;
    // dates print as the list shows them
    EXPECT_NE(text.find("21/03/2024"), std::string::npos) << text;
    EXPECT_EQ(text.find("2024/03/21"), std::string::npos) << text;

    // by mode: date, pattern, party
    const bool all_frange = t == "puchase_return";
    ctl<ui::TextBox>(f, GetParam().party).setText("P1");
    focus(ctl<ui::TextBox>(f, GetParam().party));
    click(ctl<ui::CommandButton>(f, "cmdprint"));
    close_previews();
    EXPECT_EQ(c2.report_file, std::string("D:\\tavrin\\Report\\") + s().templates[3]);
    EXPECT_EQ(c2.formulas.items().at(1),
              std::string(all_frange ? "frange" : t == "purchase" ? "fsupply" : "fcus") + "='Ann''s Supplies'");
    pick_date(ctl<ui::DTPicker>(f, "dtdate_change"), rt::DateTime{{2024, 3, 21}, {}});
    click(ctl<ui::CommandButton>(f, "cmdprint"));
    close_previews();
    EXPECT_EQ(c2.report_file, std::string("D:\\tavrin\\Report\\") + s().templates[1]);
    EXPECT_EQ(c2.formulas.items().at(1),
              std::string(all_frange ? "frange" : "fdate") + "='21/03/2024   To   21/03/2024'");
    type(ctl<ui::TextBox>(f, GetParam().pattern), "2");
    click(ctl<ui::CommandButton>(f, "cmdprint"));
    close_previews();
    EXPECT_EQ(c2.report_file, std::string("D:\\tavrin\\Report\\") + s().templates[2]);
    EXPECT_EQ(c2.formulas.items().at(1), std::string(all_frange ? "frange" : "finv") + "='2'");
    EXPECT_EQ(count(s().print_table), 0);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// The range dialog from the member: its caption, the picked range listed
// once, the flag back to "0", no other member window loaded.
TEST_P(MemberWindow, RangeDialogListsThePickedRange) {
    print_right("Admin", s().print_right, "1 - Yes");
    for (const char* n : {"N1", "N2", "N3"}) doc_with_link(n, "10", "2024/03/20");
    ui::Form& f = open();
    int lists = 0;
    ctl<ui::Label>(f, "labcha").on_Change([&] { ++lists; });
    when_modal("frmseles_invo_range", [&](ui::Form&) {
        auto& d = frmseles_invo_range();
        EXPECT_EQ(d.Caption(), s().range_caption);
        EXPECT_EQ(d.cmbitem_from.Text(), "N1");
        EXPECT_EQ(d.cmbitem_to.Text(), "N3");
        pick(d.cmbitem_from, "N2");
        click(d.cmdsave);
    });
    click(ctl<ui::CommandButton>(f, GetParam().range_button));
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(lv(f).Count(), 2);
    EXPECT_EQ(lv(f).Item(1).Text(), "N2");
    EXPECT_EQ(ctl<ui::Label>(f, GetParam().flag).Caption(), "0");
    EXPECT_EQ(win_alpha, 255);
    for (const doclist::Spec* m : doclist::members()) {
        if (m == &s()) continue;
        for (ui::Form* w : ui::loaded_forms()) {
            EXPECT_NE(w->Name(), m->window);
        }
    }
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// The layout: list W - 400, the columns together a fixed amount less.
TEST_P(MemberWindow, LayoutFollowsTheMainWindow) {
    print_right("Admin", s().print_right, "1 - Yes");
    ui::Form& f = open();
    const float W = f.Width();
    EXPECT_EQ(W, frmmen().Width());
    ui::ListView& l = lv(f);
    EXPECT_FLOAT_EQ(l.Width(), W - 400);
    float cols = 0;
    for (int c = 1; c <= l.ColumnCount(); ++c) cols += l.ColumnWidth(c);
    EXPECT_NEAR(cols, l.Width() - GetParam().column_sum, 0.01);
    EXPECT_NEAR(ctl<ui::Label>(f, "lablrange").Left() + ctl<ui::Label>(f, "lablrange").Width(), W - 200, 1.0f);
    auto& exit = ctl<ui::CommandButton>(f, "cmdexit");
    EXPECT_EQ(exit.Left(), W - exit.Width() - 200);
    EXPECT_EQ(ctl<ui::CommandButton>(f, "cmdprint").Left(), exit.Left() - 1458 - 50);
    const float B = ctl<ui::CommandButton>(f, "cmbnext_y").Left() -
                    (ctl<ui::CommandButton>(f, "cmbpreview_m").Left() + 730);
    auto& range = ctl<ui::CommandButton>(f, GetParam().range_button);
    EXPECT_EQ(range.Left() - (ctl<ui::CommandButton>(f, "cmbpriew_y").Left() + 730), 4 * B);
}

INSTANTIATE_TEST_SUITE_P(Members, MemberWindow, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what sets each member apart ------------------------------------------------

namespace {
class Members : public DocListTest {
protected:
    void SetUp() override {
        DocListTest::SetUp();
        open_main();
        for (const char* r : {"rse", "rpur", "rpr"}) print_right("Admin", r, "1 - Yes");
    }
};
}  // namespace

// Two returns against one invoice both show it, and its amount and quantity
// count once in the totals; on an empty table sales_rutn keeps the list and
// disables the range button.
TEST_F(Members, SalesReturns) {
    add_customer("C1", "Ann");
    add(doclist::invoices(), Line{.number = "I1", .party = "C1", .amount = "1,250.00 ", .qty = "2.5"});
    add(doclist::invoices(), Line{.number = "I1", .party = "C1", .amount = "1,250.00 ", .qty = "2.5"});
    add(doclist::sales_returns(), Line{.number = "R1", .party = "C1", .amount = "1,250.00 ", .link = " I1 "});
    add(doclist::sales_returns(), Line{.number = "R2", .party = "C1", .amount = "10", .link = "I1"});
    auto& f = frmsales_return_report();
    f.Show();
    EXPECT_EQ(f.lvseles_return.Count(), 2);
    EXPECT_EQ(f.lvseles_return.Item(1).SubItem(8), "I1");  // Sold_code trimmed by sales_rutn
    EXPECT_EQ(f.lvseles_return.Item(2).SubItem(8), "I1");
    EXPECT_EQ(f.labseles_inv_amount.Caption(), "1,250.00");
    EXPECT_EQ(f.labseles_inv_qty.Caption(), "2.5");
    EXPECT_EQ(f.labtotal_return_amount.Caption(), "1,260.00");  // a stored "1,250.00 " adds 1250
    // the other lists do not trim: " I1 " finds no invoice
    f.txtseles_retun.setText("R");
    EXPECT_EQ(f.lvseles_return.Item(1).SubItem(8), "");
    EXPECT_EQ(f.lvseles_return.Item(2).SubItem(8), "I1");
    EXPECT_EQ(f.labseles_inv_amount.Caption(), "1,250.00");
    click(f.cmdexit);

    database::conn().exec("DELETE FROM seles_return");
    auto& g = frmsales_return_report();
    g.Show();
    g.lvseles_return.Add("kept");
    g.labcha.setCaption("3");
    g.sales_rutn();
    EXPECT_EQ(g.labcha.Caption(), "1");
    EXPECT_EQ(g.lvseles_return.Count(), 1);
    EXPECT_FALSE(g.cmbseles_renge.Enabled());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// A missing supplier: an empty name in seles_pue, "no data" in the date
// list; the year buttons keep the to-date, a failed year forward goes to
// show_error and the button works again; an empty list leaves the quantity
// total empty.
TEST_F(Members, Purchases) {
    add_supplier("S1", "Sam");
    add(doclist::purchases(), Line{.number = "P1", .party = "S1", .date = "2024/02/29", .qty = "2.5"});
    add(doclist::purchases(), Line{.number = "P2", .party = "GONE", .date = "2024/02/29", .qty = "2.5"});
    rt::set_clock(rt::DateTime{{2024, 3, 20}, {9, 0, 0}});
    auto& f = frmpuchase_report();
    f.Show();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    ASSERT_EQ(f.lvpuchase_report.Count(), 2);
    EXPECT_EQ(f.lvpuchase_report.Item(2).SubItem(1), "");
    EXPECT_EQ(f.labpuchase_qty.Caption(), "5");
    f.dtfrange.setValue(rt::Date{2024, 2, 1});
    f.dtlrange.setValue(rt::Date{2024, 2, 29});
    click(f.cmbset);
    // a missing supplier stops no list: its name is empty, the totals written
    EXPECT_EQ(box_texts(), std::vector<std::string>{});

    // the year buttons leave the to-date
    database::conn().exec("DELETE FROM purchase WHERE purchse_code = 'P2'");
    ui::clear_shown_boxes();
    click(f.cmbnext_y);
    EXPECT_EQ(f.dtfrange.date(), (rt::Date{2023, 2, 1}));
    EXPECT_EQ(f.dtlrange.date(), (rt::Date{2024, 2, 29}));
    EXPECT_EQ(f.lvpuchase_report.Count(), 1);
    f.dtfrange.setValue(rt::Date{2024, 2, 29});
    click(f.cmbpriew_y);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Show Error");
    EXPECT_EQ(boxes()[0].text.rfind("Error: 380", 0), 0u) << boxes()[0].text;
    EXPECT_TRUE(f.cmbpriew_y.Enabled());
    EXPECT_EQ(f.dtfrange.date(), (rt::Date{2024, 2, 29}));
    ui::clear_shown_boxes();
    click(f.cmbnext_y);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Invail Date"});
    EXPECT_TRUE(f.cmbnext_y.Enabled());

    // nothing listed: the quantity total is empty, the amounts .00
    type(f.txtpur_sopply, "none");
    EXPECT_EQ(f.lvpuchase_report.Count(), 0);
    EXPECT_EQ(f.labpuchase_qty.Caption(), "");
    EXPECT_EQ(f.labpuchase_amount.Caption(), ".00");
    EXPECT_EQ(f.labpuchase_rtn_qty.Caption(), "0");
}

// The adjustment total reads "#.00" after the one-date list only; rtn_home
// on an empty table empties the list and disables the range button.
TEST_F(Members, PurchaseReturns) {
    add_supplier("S1", "Sam");
    add(doclist::purchase_returns(),
        Line{.number = "PR1", .party = " S1 ", .date = "2024/03/20", .amount = "10", .extra = "1,234.50"});
    auto& f = frmpur_rtn_report();
    f.Show();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(f.lvpur_rtn.Item(1).SubItem(1), "Sam");  // rtn_home trims the supplier code
    EXPECT_EQ(f.labAdjustment.Caption(), "1,234.50");
    pick_date(f.dtdate_change, rt::DateTime{{2024, 3, 20}, {}});
    EXPECT_EQ(box_texts(), std::vector<std::string>{});  // untrimmed: listed without a name
    database::conn().exec("UPDATE puchase_return SET suppli_code = 'S1'");
    ui::clear_shown_boxes();
    pick_date(f.dtdate_change, rt::DateTime{{2024, 3, 20}, {}});
    EXPECT_EQ(f.labAdjustment.Caption(), "1234.50");
    click(f.cmbset);
    EXPECT_EQ(f.labAdjustment.Caption(), "1,234.50");
    EXPECT_TRUE(boxes().empty()) << last_box_text();

    database::conn().exec("DELETE FROM puchase_return");
    f.rtn_home();
    EXPECT_EQ(f.labcha.Caption(), "1");
    EXPECT_EQ(f.lvpur_rtn.Count(), 0);
    EXPECT_FALSE(f.cmdpur_rtn_renge.Enabled());
    EXPECT_EQ(f.labAdjustment.Caption(), "1,234.50");
    EXPECT_EQ(f.labfrange.Caption(), "PR1");
}

// Purchase 00009 (150.00, 10 units) sent back in two returns of two lines
// each (30.00 and 45.00), purchase 00010 in one whose amount is no figure.
// The purchase list shows each purchase's first return beside what all its
// returns sent back, each return once; the purchase-return list counts each
// purchase once. The paper says the same: the unknown sum "unknown", never
// 0.00, and only the totals that left it out marked.
TEST_F(Members, APurchaseSentBackTwiceCountsEachReturnOnceOnScreenAndOnPaper) {
    add_supplier("S1", "Sam");
    for (int i = 0; i < 2; ++i)
        add(doclist::purchases(),
            Line{.number = "00009", .party = "S1", .date = "2024/03/18", .amount = "150", .qty = "10"});
    add(doclist::purchases(), Line{.number = "00010", .party = "S1", .date = "2024/03/18", .amount = "40", .qty = "4"});
    for (int i = 0; i < 2; ++i) {
        add(doclist::purchase_returns(),
            Line{.number = "R1", .party = "S1", .date = "2024/03/19", .amount = "30", .qty = "2", .link = "00009"});
        add(doclist::purchase_returns(),
            Line{.number = "R2", .party = "S1", .date = "2024/03/20", .amount = "45", .qty = "3", .link = "00009"});
    }
    add(doclist::purchase_returns(),
        Line{.number = "R3", .party = "S1", .date = "2024/03/20", .amount = "5", .qty = "1", .link = "00010"});
    write_unchecked("UPDATE puchase_return SET total_amount = 'x' WHERE puchase_return_code = 'R3'");
    auto paper = doclist_test::printed_by;
    auto line = doclist_test::printed_line;

    auto& f = frmpuchase_report();
    f.Show();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    ASSERT_EQ(f.lvpuchase_report.Count(), 2);
    const ui::ListItem p9 = f.lvpuchase_report.Item(1), p10 = f.lvpuchase_report.Item(2);
    EXPECT_EQ((std::vector<std::string>{p9.SubItem(6), p9.SubItem(7), p9.SubItem(8), p9.SubItem(9)}),
              (std::vector<std::string>{"R1", rt::short_date({2024, 3, 19}), "75.00", "5"}));
    EXPECT_EQ(p10.SubItem(6), "R3");
    EXPECT_EQ(p10.SubItem(8), "");
    EXPECT_EQ(f.labpuchase_rtn_amount.Caption(), "75.00 (incomplete)");
    EXPECT_EQ(f.labpuchase_rtn_qty.Caption(), "6");
    EXPECT_EQ(f.labpuchase_amount.Caption(), "190.00");
    EXPECT_EQ(f.labpuchase_qty.Caption(), "14");
    const std::string bought = paper(f.cmdprint);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_TRUE(line(bought, "1     00009 ").ends_with(" 75.00           5")) << bought;
    EXPECT_TRUE(line(bought, "2     00010 ").ends_with(" unknown           1")) << bought;
    const std::string bought_totals = line(bought, "Purchases:");
    EXPECT_NE(bought_totals.find(" 190.00 "), std::string::npos) << bought;
    EXPECT_TRUE(bought_totals.ends_with(" 75.00 (incomplete)           6")) << bought;
    click(f.cmdexit);

    auto& g = frmpur_rtn_report();
    g.Show();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    ASSERT_EQ(g.lvpur_rtn.Count(), 3);
    for (int i : {1, 2}) {
        EXPECT_EQ(g.lvpur_rtn.Item(i).SubItem(8), "00009");
        EXPECT_EQ(g.lvpur_rtn.Item(i).SubItem(10), "150.00");
    }
    EXPECT_EQ(g.labpur_amount.Caption(), "190.00");
    EXPECT_EQ(g.labpur_qty.Caption(), "14");
    EXPECT_EQ(g.labretun_amoun.Caption(), "75.00 (incomplete)");
    EXPECT_EQ(g.labnet_amount.Caption(), "80.00");
    const std::string sent = paper(g.cmdprint);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    const std::string sent_totals = line(sent, "Returns:");
    EXPECT_TRUE(sent_totals.ends_with(" 190.00        14")) << sent;
    EXPECT_NE(sent_totals.find(" 80.00 "), std::string::npos) << sent;
    EXPECT_EQ(sent_totals.find("(incomplete)"), std::string::npos) << sent;
}

// A purchase return whose amounts are no figures (an older tool's row,
// which `tavrin-setup --check` names), and one whose purchase's amount is
// none: their cells are empty, as the purchase list leaves a sum it could
// not know, and the paper says "unknown"; the totals that left them out say
// so on screen and on paper, the others not.
TEST_F(Members, APurchaseReturnsFigureThatIsNoneIsAnEmptyCellAndUnknownOnPaper) {
    add_supplier("S1", "Sam");
    add(doclist::purchases(), Line{.number = "00009", .party = "S1", .amount = "150", .qty = "10"});
    add(doclist::purchases(), Line{.number = "00010", .party = "S1", .amount = "40", .qty = "4"});
    add(doclist::purchase_returns(), Line{.number = "R1", .party = "S1", .amount = "30", .qty = "2", .link = "00009"});
    add(doclist::purchase_returns(), Line{.number = "R2", .party = "S1", .amount = "5", .qty = "1", .link = "00009"});
    add(doclist::purchase_returns(), Line{.number = "R3", .party = "S1", .amount = "8", .qty = "1", .link = "00010"});
    write_unchecked("UPDATE puchase_return SET net_amount = 'abc', total_amount = 'abc' "
                    "WHERE puchase_return_code = 'R2';"
                    "UPDATE purchase SET Total_amount = 'abc' WHERE purchse_code = '00010'");
    auto& g = frmpur_rtn_report();
    g.Show();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    ASSERT_EQ(g.lvpur_rtn.Count(), 3);
    auto cells = [&](int row) {
        const ui::ListItem i = g.lvpur_rtn.Item(row);
        return std::vector<std::string>{i.SubItem(4), i.SubItem(6), i.SubItem(8), i.SubItem(10), i.SubItem(11)};
    };
    // Total Ref Amt, Net Amt, Pur Sup, Pur Amt, Pur Qty
    EXPECT_EQ(cells(1), (std::vector<std::string>{"30.00", "30.00", "00009", "150.00", "10"}));
    EXPECT_EQ(cells(2), (std::vector<std::string>{"", "", "00009", "150.00", "10"}));
    EXPECT_EQ(cells(3), (std::vector<std::string>{"8.00", "8.00", "00010", "", "4"}));
    EXPECT_EQ(g.labretun_amoun.Caption(), "38.00 (incomplete)");
    EXPECT_EQ(g.labnet_amount.Caption(), "38.00 (incomplete)");
    EXPECT_EQ(g.labpur_amount.Caption(), "150.00 (incomplete)");
    EXPECT_EQ(g.labpur_qty.Caption(), "14");

    const std::string sent = doclist_test::printed_by(g.cmdprint);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(sent.find("abc"), std::string::npos) << sent;
    using doclist_test::printed_line;
    EXPECT_NE(printed_line(sent, "1     R1 ").find(" 30.00         2 00009 "), std::string::npos) << sent;
    EXPECT_NE(printed_line(sent, "2     R2 ").find(" unknown         1 00009 "), std::string::npos) << sent;
    EXPECT_TRUE(printed_line(sent, "2     R2 ").ends_with(" 150.00        10")) << sent;
    EXPECT_NE(printed_line(sent, "3     R3 ").find(" 8.00         1 00010 "), std::string::npos) << sent;
    EXPECT_TRUE(printed_line(sent, "3     R3 ").ends_with(" unknown         4")) << sent;
    const std::string totals = printed_line(sent, "Returns:");
    EXPECT_NE(totals.find(" 38.00 (incomplete)         4 "), std::string::npos) << sent;
    EXPECT_TRUE(totals.ends_with(" 150.00 (incomplete)        14")) << sent;
}

// A document whose amount an older tool stored as '1,000.00 ', beside one
// of 40: the invoice and the purchase list show it as 1000 on a point and
// on a comma desktop, and their paper prints that row and the totals as the
// window shows them, never the text read in the comma desktop's marks (1).
TEST_F(Members, AnAmountStoredAsAGroupedTextIsPrintedAsTheWindowShowsIt) {
    print_right("Admin", "rsel", "1 - Yes");
    struct Case {
        const char* window;
        const doclist::Spec& (*spec)();
        const char* field;
        int col;           // its list column
        const char* total;  // its total's label
        const char* totals_line;
    };
    const Case cases[] = {
        {"frmseles_invoice_report", &doclist::invoices, "amount", 5, "labtotal_amount", "Invoices:"},
        {"frmseles_invoice_report", &doclist::invoices, "less_discount", 8, "labDiscount", "Invoices:"},
        {"frmpuchase_report", &doclist::purchases, "Total_amount", 4, "labpuchase_amount", "Purchases:"},
    };
    add_customer("P1", "Ann");
    add_supplier("P1", "Sam");
    for (const auto* s : {&doclist::invoices(), &doclist::purchases()}) {
        add(*s, Line{.number = "00001", .party = "P1", .amount = "5"});
        add(*s, Line{.number = "00002", .party = "P1", .amount = "40"});
    }
    struct Desktop {
        ~Desktop() { rt::set_desktop_decimal_mark('.'); }
    } point_again;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.field);
        const doclist::Spec& s = c.spec();
        write_unchecked(std::string("DROP TRIGGER IF EXISTS ") + s.table + "_numbers_update; UPDATE " + s.table +
                        " SET " + c.field + " = '1,000.00 ' WHERE " + s.number + " = '00001';" + "UPDATE " +
                        s.table + " SET " + c.field + " = 40 WHERE " + s.number + " = '00002'");
        for (char mark : {'.', ','}) {
            SCOPED_TRACE(mark);
            rt::set_desktop_decimal_mark(mark);
            auto& f = dynamic_cast<doclist::ListWindow&>(ui::form_by_name(c.window));
            f.Show();
            settle();
            EXPECT_TRUE(boxes().empty()) << last_box_text();
            ASSERT_EQ(f.list_view.Count(), 2);
            EXPECT_EQ(f.list_view.Item(1).SubItem(c.col), "1000");
            const std::string total = ctl<ui::Label>(f, c.total).Caption();
            EXPECT_EQ(total, mark == '.' ? "1,040.00" : "1.040,00");
            const std::string paper = doclist_test::printed_by(f.cmdprint);
            EXPECT_TRUE(boxes().empty()) << last_box_text();
            const std::string thousand = mark == '.' ? " 1,000.00 " : " 1.000,00 ";
            EXPECT_NE((doclist_test::printed_line(paper, "1     00001 ") + " ").find(thousand), std::string::npos)
                << paper;
            EXPECT_NE((doclist_test::printed_line(paper, c.totals_line) + " ").find(" " + total + " "),
                      std::string::npos)
                << paper;
            f.Unload();
            settle();
        }
    }
}

// A purchase whose quantity an older tool left empty (NULL): the
// purchase-return list opens over its return without a word, the cell is
// empty and the paper says "unknown", the quantity total says it left it
// out, on screen and on paper, and tavrin-setup --check names the column.
TEST_F(Members, APurchaseWithAnEmptyQuantityIsUnknownInThePurchaseReturnList) {
    add_supplier("S1", "Sam");
    add(doclist::purchases(), Line{.number = "00009", .party = "S1", .amount = "150", .qty = "10"});
    add(doclist::purchases(), Line{.number = "00010", .party = "S1", .amount = "40", .qty = "4"});
    add(doclist::purchase_returns(), Line{.number = "R1", .party = "S1", .amount = "30", .qty = "2", .link = "00009"});
    add(doclist::purchase_returns(), Line{.number = "R2", .party = "S1", .amount = "8", .qty = "1", .link = "00010"});
    write_unchecked("UPDATE purchase SET total_qty = NULL WHERE purchse_code = '00009'");
    auto& g = frmpur_rtn_report();
    g.Show();
    settle();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    ASSERT_EQ(g.lvpur_rtn.Count(), 2);
    EXPECT_EQ(g.lvpur_rtn.Item(1).SubItem(8), "00009");
    EXPECT_EQ(g.lvpur_rtn.Item(1).SubItem(10), "150.00");
    EXPECT_EQ(g.lvpur_rtn.Item(1).SubItem(11), "");
    EXPECT_EQ(g.lvpur_rtn.Item(2).SubItem(11), "4");
    EXPECT_EQ(g.labpur_amount.Caption(), "190.00");
    EXPECT_EQ(g.labpur_qty.Caption(), "4 (incomplete)");
    EXPECT_EQ(g.labretun_amoun.Caption(), "38.00");
    const std::string sent = doclist_test::printed_by(g.cmdprint);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    using doclist_test::printed_line;
    const std::string r1 = printed_line(sent, "1     R1 ");
    EXPECT_NE(r1.find(" 150.00 "), std::string::npos) << sent;
    EXPECT_TRUE(r1.ends_with(" unknown")) << sent;
    const std::string totals = printed_line(sent, "Returns:");
    EXPECT_NE(totals.find(" 190.00 "), std::string::npos) << sent;
    EXPECT_TRUE(totals.ends_with(" 4 (incomplete)")) << sent;
    g.Unload();
    settle();

    std::string listed;  // what it says of the documents' figures
    for (const db::UnusableRow& r : db::stored_unusable(db::shop_database_file()))
        if ((r.table == "purchase" || r.table == "puchase_return") && r.why != "no such item")
            listed += r.table + " " + r.key + " " + r.column + " " + r.value + " " + r.why + "\n";
    EXPECT_EQ(listed, "purchase purchse_code 00009 total_qty NULL empty (NULL): the lists and reports show it unknown\n");
}

// The party searches hand their pick to the window: its party list runs.
TEST_F(Members, PartySearchesPickIntoTheWindows) {
    add_customer("C1", "Ann");
    add_supplier("S1", "Sam");
    add_supplier("S2", "Sue");
    add(doclist::sales_returns(), Line{.number = "R1", .party = "C1"});
    add(doclist::purchases(), Line{.number = "P1", .party = "S1"});
    add(doclist::purchases(), Line{.number = "P2", .party = "S2"});
    add(doclist::purchase_returns(), Line{.number = "PR1", .party = "S2"});
    auto pick_code = [](const char* list, const char* code) {
        return [list, code](ui::Form& s) {
            auto& lv = dynamic_cast<ui::ListView&>(*s.control(list));
            for (int i = 1; i <= lv.Count(); ++i)
                if (lv.Item(i).Text().find(code) != std::string::npos) return dbl_click_item(lv, i);
            ADD_FAILURE() << code << " not offered";
        };
    };
    struct Case {
        const char* window;
        const char* button;
        const char* search;
        const char* list;
        const char* code;
        const char* box;
        int rows;
    } cases[] = {
        {"frmsales_return_report", "cmdcus_search", "frmCustomer_Search", "lvcustem", "C1", "txtcustem", 1},
        {"frmpuchase_report", "cmdsupplier", "frmsupply_search", "lvSupplier", "S2", "txtsupplier", 1},
        {"frmpur_rtn_report", "cmdsupplier", "frmsupply_search", "lvSupplier", "S2", "txtsupplier", 1},
    };
    for (const Case& c : cases) {
        ui::Form& f = ui::form_by_name(c.window);
        f.Show();
        when_modal(c.search, pick_code(c.list, c.code));
        click(*f.control(c.button));
        EXPECT_EQ(dynamic_cast<ui::TextBox&>(*f.control(c.box)).Text(), c.code) << c.window;
        EXPECT_EQ(dynamic_cast<ui::Label&>(*f.control("labcha")).Caption(), "4") << c.window;
        EXPECT_EQ(win_alpha, 255);
    }
    EXPECT_EQ(frmpuchase_report().lvpuchase_report.Count(), 1);
    EXPECT_EQ(frmpuchase_report().lvpuchase_report.Item(1).Text(), "P2");
    when_modal("frmsuppl_histry", [](ui::Form& h) { h.Unload(); });
    ui::modal_log().clear();
    click(frmpuchase_report().cmdsupply_histyory);
    EXPECT_EQ(ui::modal_log(), std::vector<std::string>{"frmsuppl_histry"});
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// Gaps computed by division round halves to even; four gaps are four times
// the rounded gap (4B = 1300 for 324.6).
TEST_F(Members, ButtonGaps) {
    EXPECT_EQ(doclist::gap(27.5), 28);
    const float B = doclist::gap(324.6);
    EXPECT_EQ(B, 325);
    auto& p = frmdoclist_probe();
    p.cmdprint.Move(10000, 500, 1458, 755);
    p.cmdrange.Move(0, 0, 1458, 755);
    doclist::place_leftwards(p.cmdprint, {{&p.cmdrange, 4 * B}}, 500);
    EXPECT_EQ(p.cmdprint.Left() - (p.cmdrange.Left() + p.cmdrange.Width()), 1300);
}

// Each month and year button of the four lists steps as its picture says:
// the button with the picture of the previous month (year) goes back, the
// one with the next month's (year's) goes forward.
TEST_F(Members, StepButtonsShowTheWayTheyStep) {
    struct Step {
        const char* button;
        const char* picture;
        rt::Date from;
    };
    const Step steps[] = {
        {"cmbnext_m", "previewmont", {2024, 5, 20}},
        {"cmbpreview_m", "nextmontb", {2024, 7, 20}},
        {"cmbnext_y", "previewyear", {2023, 6, 15}},
        {"cmbpriew_y", "nextyearb", {2025, 6, 15}},
    };
    auto& pictures = frmmen().imlist;
    for (const char* window : {doclist::invoices().window, doclist::sales_returns().window,
                               doclist::purchases().window, doclist::purchase_returns().window}) {
        // today two years on: a step forward stays on or before today (To)
        rt::set_clock(rt::DateTime{{2026, 6, 20}, {9, 0, 0}});
        ui::Form& f = ui::form_by_name(window);
        f.Show();
        settle();
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(window) + " " + s.button);
            auto& b = ctl<ui::CommandButton>(f, s.button);
            ASSERT_FALSE(b.picture().empty());
            EXPECT_TRUE(*b.picture().image() == *pictures.ListImages(s.picture).image());
            ctl<ui::DTPicker>(f, "dtfrange").setValue(rt::Date{2024, 6, 15});
            click(b);
            EXPECT_EQ(ctl<ui::DTPicker>(f, "dtfrange").date(), s.from);
        }
        click(ctl<ui::CommandButton>(f, "cmdexit"));
    }
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// The four lists open while the shop is renamed at another till: the
// heading shows the new name at the clock's next tick, and the print names
// it whatever the heading shows. A long name stands whole in the heading
// on a 1366 x 768 screen, on one line.
TEST_F(Members, TheHeadingAndThePrintFollowTheShopInForce) {
    print_right("Admin", "rsel", "1 - Yes");
    ui::set_screen_size(1366, 768);
    const std::string renamed = "The Corner Shop And General Stores Of Main Street Townsv";  // 56 characters
    ASSERT_EQ(renamed.size(), 56u);
    for (const doclist::Spec* s : {&doclist::invoices(), &doclist::sales_returns(), &doclist::purchases(),
                                   &doclist::purchase_returns()}) {
        SCOPED_TRACE(s->window);
        const std::string party = std::string("P") + s->window;
        add_party(*s, party, "Ann");
        add(*s, Line{.number = "N1", .party = party});
        database::conn().exec("UPDATE Setting_detals SET Name = 'Joe''s Corner'");
        shop::reread_shop();
        ui::Form& f = ui::form_by_name(s->window);
        f.Show();
        settle();
        auto& heading = ctl<ui::Label>(f, "labname");
        ASSERT_EQ(heading.Caption(), "Joe's Corner");
        // saved elsewhere: nothing here read the shop since
        database::conn().exec("UPDATE Setting_detals SET Name = ?", renamed);
        ui::Timer* clock = nullptr;
        for (ui::Control* c : f.controls())
            if (auto* t = dynamic_cast<ui::Timer*>(c)) clock = t;
        ASSERT_NE(clock, nullptr);
        tick(f, clock->Name());
        EXPECT_EQ(heading.Caption(), renamed);
        EXPECT_EQ(drawn_whole_on_one_line(heading), "");
        // the print takes the shop in force, not what the heading shows
        database::conn().exec("UPDATE Setting_detals SET Name = 'Ann''s Store'");
        click(ctl<ui::CommandButton>(f, "cmdprint"));
        close_previews();
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        ASSERT_FALSE(report::printed_jobs().empty());
        const report::PrintJob& job = report::printed_jobs().back();
        EXPECT_EQ(job.formulas.at(0), "fname='Ann''s Store'");
        EXPECT_NE(job.text.find("Ann's Store"), std::string::npos) << job.text;
        EXPECT_EQ(heading.Caption(), "Ann's Store");  // and the heading follows at the end of the press
        click(ctl<ui::CommandButton>(f, "cmdexit"));
    }
}

// Totals of ten digits that left out a document's figure no reader can use,
// on a 1366-pixel screen, in the four lists: each total is drawn whole, a
// marked one with its mark under its figure, all in one size, and in the
// size the same totals take unmarked (the mark costs no type).
TEST_F(Members, MarkedTenDigitTotalsAreDrawnWholeInTheSizeOfTheirFigures) {
    ui::set_screen_size(1366, 768);
    print_right("Admin", "rsel", "1 - Yes");
    struct Case {
        const doclist::Spec& (*spec)();
        const char* number_column;
        const char* figures;  // the document's figure columns
    };
    const Case cases[] = {
        {&doclist::invoices, "sales_invoice", "amount = ?, gross_sell = ?, net_sale_amount = ?"},
        {&doclist::sales_returns, "seles_return_code", "net_amount = ?, Total_amount = ?"},
        {&doclist::purchases, "purchse_code", "Total_amount = ?"},
        {&doclist::purchase_returns, "puchase_return_code", "total_amount = ?, net_amount = ?"},
    };
    for (const Case& c : cases) {
        const doclist::Spec& s = c.spec();
        SCOPED_TRACE(s.window);
        add_party(s, "P1", "Ann");
        add(s, Line{.number = "N1", .party = "P1", .amount = "1000000000"});
        add(s, Line{.number = "N2", .party = "P1", .amount = "160.99"});
        add(s, Line{.number = "N3", .party = "P1", .amount = "1"});
        // the third document's figures as written: a text no reader can
        // use, then 0; the totals' size each time
        std::vector<float> sizes;
        for (const std::string stored : {"abc", "0"}) {
            std::string set = c.figures;
            for (std::size_t at; (at = set.find('?')) != std::string::npos;) set.replace(at, 1, "'" + stored + "'");
            write_unchecked("UPDATE " + std::string(s.table) + " SET " + set + " WHERE " + c.number_column +
                            " = 'N3'");
            auto& f = dynamic_cast<doclist::ListWindow&>(ui::form_by_name(s.window));
            f.Show();
            settle();
            bool marked = false;
            for (const auto& l : f.figures) {
                SCOPED_TRACE(l->Name() + " " + l->Caption() + " " + stored);
                marked = marked || l->Caption().ends_with(" (incomplete)");
                EXPECT_EQ(drawn_whole_in_lines(*l, 2), "");
                EXPECT_FLOAT_EQ(l->ShownFontSize(), f.figures.front()->ShownFontSize());
            }
            EXPECT_EQ(marked, stored == "abc");
            sizes.push_back(f.figures.front()->ShownFontSize());
            f.Unload();
            settle();
        }
        EXPECT_FLOAT_EQ(sizes[0], sizes[1]);
    }
}
