#include "form/reports/frmsales_return_report.h"

#include "form/core/Module1.h"
#include "form/core/frmmen.h"

TAVRIN_FORM_DEFINE(frmsales_return_report)

namespace {
const doclist::Spec& spec() { return doclist::sales_returns(); }
constexpr float kDateRowWidths[] = {975, 1215, 975, 1575, 855, 1575, 495, 1575, 615, 1335, 1335, 495, 1335};
constexpr float kWide = 1458, kNarrow = 730, kButtonHeight = 755, kFilterWidth = 1695;
}  // namespace

frmsales_return_report::frmsales_return_report() : Form("frmsales_return_report") {
    setCaption("");
    setTitleBar(false);
    Move(0, 0, 19200, 11000);
    labname.Move(200, 200, 9135, 615);
    labname.setAlignment(ui::vbCenter);
    labname.setFontSize(18);
    labname.setFontBold(true);
    labsales_return.Move(9800, 200, 5655, 615);
    labsales_return.setAlignment(ui::vbCenter);
    labsales_return.setFontSize(18);
    imgsalesrtn.Move(9800, 0, 2115, 1050);
    imgsalesrtn1.Move(17835, 0, 1365, 975);
    imgsalesrtn.setStretch(true);
    imgsalesrtn1.setStretch(true);

    ui::Control* const row[13] = {&labdate1, &labdate, &labtime1, &labtime, &labrange, &dtfrange, &labto,
                                  &dtlrange, &cmbset, &labrenge_item, &labfrange, &labto_i, &lablrange};
    for (int i = 0; i < 13; ++i) row[i]->Move(200, 1015, kDateRowWidths[i], 375);
    for (ui::Label* l : {&labdate, &labtime, &labto, &labfrange, &labto_i, &lablrange}) l->setAlignment(ui::vbCenter);

    lvseles_return.setFontSize(9);
    lvseles_return.setGridLines(true);
    lvseles_return.setFullRowSelect(true);
    for (const doclist::Column& c : spec().columns) lvseles_return.AddColumn(c.header, 1000, c.align);

    labtotal.setAlignment(ui::vbCenter);
    for (ui::Label* l : {&labtotal_return_amount, &labAdjustment, &labnet_amount, &labsales_return_qty,
                         &labseles_inv_amount, &labseles_inv_qty}) {
        l->setFontSize(11.25f);
        l->setFontBold(true);
        l->setAlignment(ui::vbRightJustify);
        l->setHeight(375);
    }
    labsales_return_qty.setAlignment(ui::vbCenter);
    labseles_inv_qty.setAlignment(ui::vbCenter);

    for (ui::Label* l : {&labseles_return, &labdate_change, &labcustem}) {
        l->setAlignment(ui::vbCenter);
        l->Move(200, 8000, kFilterWidth, 375);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtseles_retun, &dtdate_change, &txtcustem})
        c->Move(200, 8400, kFilterWidth, 495);
    for (ui::CommandButton* b : {&cmdcus_search, &cmdthismonth, &cmdthisyear, &cmbseles_renge, &cmdprint, &cmdexit})
        b->Move(200, 9000, kWide, kButtonHeight);
    for (ui::CommandButton* b : {&cmbnext_m, &cmbpreview_m, &cmbnext_y, &cmbpriew_y})
        b->Move(200, 9000, kNarrow, kButtonHeight);
    cmdcus_search.setToolTipText("Customer Search");
    cmbnext_m.setToolTipText("Month Back");
    cmdthismonth.setToolTipText("This Month");
    cmbpreview_m.setToolTipText("Month Forward");
    cmbnext_y.setToolTipText("Year Back");
    cmdthisyear.setToolTipText("This Year");
    cmbpriew_y.setToolTipText("Year Forward");
    cmbseles_renge.setToolTipText("Return Range");
    cmdprint.setToolTipText("Print");
    cmdexit.setToolTipText("Exit");
    cmdprint.setBackColor(ui::RGB(0, 192, 192));

    // the mode label and the range flag lie under the list
    labcha.Move(11040, 7440, 495, 495);
    labch.Move(10080, 6600, 615, 495);
    labcha.ZOrder(1);
    labch.ZOrder(1);
    dtcha.setVisible(false);
    cmdtra.setVisible(false);

    cmbnext_m.on_Click([this] { doclist::month_button(spec(), family(), cmbnext_m, -1); });
    cmbpreview_m.on_Click([this] { doclist::month_button(spec(), family(), cmbpreview_m, +1); });
    cmbnext_y.on_Click([this] { doclist::year_button(spec(), family(), cmbnext_y, -1); });
    cmbpriew_y.on_Click([this] { doclist::year_button(spec(), family(), cmbpriew_y, +1); });
    cmdthismonth.on_Click([this] { doclist::this_month_button(spec(), family()); });
    cmdthisyear.on_Click([this] { doclist::this_year_button(spec(), family()); });
    cmbset.on_Click([this] { sales_retun_date(); });
    dtdate_change.on_Change([this] { doclist::one_date_changed(spec(), family()); });
    txtseles_retun.on_Change([this] { sales_rtn_in(); });
    txtcustem.on_KeyPress([this](int& key) {
        if (key == 13) sel_ret_cus();
    });
    txtcustem.on_GotFocus([this] {
        if (!txtcustem.Text().empty()) sel_ret_cus();
    });
    cmdcus_search.on_Click(
        [this] { doclist::open_window(family(), "frmCustomer_Search", "labchack", "4", true, "Customer Search"); });
    cmbseles_renge.on_Click([this] { doclist::range_command(spec(), family()); });
    lablrange.on_Change([this] { doclist::last_range_changed(spec(), family()); });
    cmdtra.on_Click([this] { doclist::restore(*this); });
    tt.on_Timer([this] { labtime.setCaption(rt::format_time(rt::now().time)); });
    cmdexit.on_Click([this] { Unload(); });
    cmdprint.on_Click([this] { doclist::print_list(spec(), family()); });
    lvseles_return.on_DblClick([this] { doclist::preview_document(spec(), family(), print_right_); });
}

doclist::Window frmsales_return_report::family() {
    return doclist::Window{
        .form = this,
        .list = &lvseles_return,
        .mode = &labcha,
        .first = &labfrange,
        .last = &lablrange,
        .flag = &labch,
        .range_button = &cmbseles_renge,
        .totals = {&labtotal_return_amount, &labAdjustment, &labnet_amount, &labsales_return_qty,
                   &labseles_inv_amount, &labseles_inv_qty},
        .from = &dtfrange,
        .to = &dtlrange,
        .one_date = &dtdate_change,
        .cha = &dtcha,
        .pattern = &txtseles_retun,
        .party = &txtcustem,
        .to_range = &labto_i,
        .to_dates = &labto,
        .shop = &labname,
        .print = &cmdprint,
        .cr1 = &cr1,
        .cr2 = &cr2,
    };
}

void frmsales_return_report::list(doclist::List l) { doclist::show_list(spec(), family(), l); }

void frmsales_return_report::layout() {
    auto& m = frmmen();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();

    labname.Move(Left() + 200, Top() + 200, W / 2 - 300, labname.Height());
    labsales_return.Move(Left() + W - labname.Width() - 200, labname.Top(), labname.Width(), labsales_return.Height());
    imgsalesrtn.Move(labsales_return.Left(), 0);
    imgsalesrtn1.Move(W - imgsalesrtn1.Width(), 0);

    ui::Control* const row[13] = {&labdate1, &labdate, &labtime1, &labtime, &labrange, &dtfrange, &labto,
                                  &dtlrange, &cmbset, &labrenge_item, &labfrange, &labto_i, &lablrange};
    doclist::place_date_row(row, labname.Left(), labname.Top() + labname.Height() + 200, W);

    cmdexit.Move(W - cmdexit.Width() - 200, H - cmdexit.Height() - 200);
    cmdprint.Move(cmdexit.Left() - cmdprint.Width() - 50, cmdexit.Top());
    cmdcus_search.Move(labname.Left(), cmdexit.Top());
    txtseles_retun.Move(labname.Left(), cmdcus_search.Top() - txtseles_retun.Height() - 100);
    dtdate_change.Move(txtseles_retun.Left() + txtseles_retun.Width() + 50, txtseles_retun.Top());
    labseles_return.Move(txtseles_retun.Left(), txtseles_retun.Top() - labseles_return.Height() - 20);

    const float B = doclist::gap(
        (cmdprint.Left() - (cmdcus_search.Left() + cmdcus_search.Width()) - 5 * cmbseles_renge.Width()) / 10);
    doclist::place_leftwards(cmdprint,
                             {{&cmbseles_renge, B}, {&cmbpriew_y, 4 * B}, {&cmdthisyear, 100}, {&cmbnext_y, 100},
                              {&cmbpreview_m, B}, {&cmdthismonth, 100}, {&cmbnext_m, 100}},
                             cmdprint.Top());
    labdate_change.Move(dtdate_change.Left(), labseles_return.Top());

    auto& lv = lvseles_return;
    lv.setWidth(W - 400);
    const float U = lv.Width() / 13;
    doclist::set_column_widths(lv, U, {{1, 0}, {2, -550}, {1, 0}, {1, 100}, {1, 150}, {1, 0}, {1, 0}, {1, 100},
                                       {1, 0}, {1, 0}, {1, 0}, {1, -50}});
    labtotal.Move(labname.Left(), labseles_return.Top() - labtotal_return_amount.Height() - 50, 5 * U - 450,
                  labtotal.Height());
    const float list_top = labdate1.Top() + labdate1.Height() + 200;
    lv.Move(labname.Left(), list_top, lv.Width(), std::max(0.0f, labtotal.Top() - list_top));
    float left = labtotal.Left() + labtotal.Width();
    const std::pair<ui::Label*, float> figures[] = {
        {&labtotal_return_amount, U + 150}, {&labAdjustment, U}, {&labnet_amount, U}, {&labsales_return_qty, U + 100}};
    for (const auto& [l, w] : figures) {
        l->Move(left, labtotal.Top(), w, l->Height());
        left += w;
    }
    labseles_inv_amount.Move(lv.ColumnLeft(11) + 100, labtotal.Top(), U, labseles_inv_amount.Height());
    labseles_inv_qty.Move(labseles_inv_amount.Left() + labseles_inv_amount.Width(), labtotal.Top(), U,
                          labseles_inv_qty.Height());
    labcustem.Move(labdate_change.Left() + labdate_change.Width() + 50, labseles_return.Top());
    txtcustem.Move(labcustem.Left(), txtseles_retun.Top());
}

void frmsales_return_report::Form_Load() {
    layout();
    auto& m = frmmen();
    db_connect();
    print_right_ = doclist::print_allowed(spec(), m.labusername.Caption());
    cmdprint.setEnabled(print_right_);

    const rt::DateTime now = rt::now();
    labname.setCaption(m.labname.Caption());
    labdate.setCaption(rt::short_date(now.date));
    labtime.setCaption(rt::format_time(now.time));
    dtfrange.setValue(now.date);
    dtlrange.setValue(now.date);
    dtdate_change.setValue(now.date);

    setBackColor(ui::RGB(253, 245, 117));
    labname.setBackColor(ui::vbBlack);
    labname.setForeColor(ui::vbWhite);
    for (ui::Label* l : {&labseles_return, &labrange, &labto, &labrenge_item, &labto_i, &labsales_return,
                         &labdate_change, &labcustem})
        l->setBackColor(ui::RGB(244, 184, 244));
    labdate1.setBackColor(ui::RGB(251, 204, 10));
    labtime1.setBackColor(ui::RGB(251, 204, 10));
    labdate.setBackColor(ui::RGB(254, 255, 134));
    labtime.setBackColor(ui::RGB(254, 255, 134));
    cmbnext_m.setBackColor(ui::RGB(251, 175, 203));
    cmbpreview_m.setBackColor(ui::RGB(251, 175, 203));
    cmbnext_y.setBackColor(ui::RGB(215, 175, 203));
    cmbpriew_y.setBackColor(ui::RGB(215, 175, 203));
    cmdexit.setBackColor(ui::RGB(255, 155, 197));
    for (ui::Label* l : {&labtotal, &labtotal_return_amount, &labAdjustment, &labnet_amount, &labsales_return_qty,
                         &labseles_inv_amount, &labseles_inv_qty})
        l->setBackColor(ui::RGB(255, 204, 153));

    const struct { ui::CommandButton* b; const char* key; } pictures[] = {
        {&cmdexit, "exitb"},          {&cmdprint, "printb"},         {&cmdcus_search, "customer_searchb"},
        {&cmbnext_m, "previewmont"},    {&cmbpreview_m, "nextmontb"}, {&cmbnext_y, "previewyear"},
        {&cmbpriew_y, "nextyearb"}, {&cmbseles_renge, "salesrtnrangeb"}, {&cmdthismonth, "thismonth"},
        {&cmdthisyear, "thisyear"}};
    for (const auto& p : pictures) p.b->setPicture(m.imlist.ListImages(p.key));
    imgsalesrtn.setPicture(
        ui::draw_picture({"Returns", ui::Glyph::Return, ui::RGB(128, 0, 64), ui::vbWhite, ui::RGB(244, 184, 244)}, 141, 70));
    imgsalesrtn1.setPicture(
        ui::draw_picture({"Sales", ui::Glyph::Document, ui::RGB(0, 96, 96), ui::vbWhite, ui::RGB(0, 255, 255)}, 91, 65));

    sales_rutn();
}
