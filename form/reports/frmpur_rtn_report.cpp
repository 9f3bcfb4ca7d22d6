#include "form/reports/frmpur_rtn_report.h"

#include "form/core/Module1.h"
#include "form/core/frmmen.h"

TAVRIN_FORM_DEFINE(frmpur_rtn_report)

namespace {
const doclist::Spec& spec() { return doclist::purchase_returns(); }
constexpr float kDateRowWidths[] = {975, 1215, 975, 1575, 855, 1575, 495, 1575, 615, 1335, 1335, 495, 1335};
constexpr float kWide = 1458, kNarrow = 730, kButtonHeight = 755, kFilterWidth = 1695;
}  // namespace

frmpur_rtn_report::frmpur_rtn_report() : Form("frmpur_rtn_report") {
    setCaption("");
    setTitleBar(false);
    Move(0, 0, 19200, 11000);
    labname.Move(200, 200, 9135, 615);
    labname.setAlignment(ui::vbCenter);
    labname.setFontSize(18);
    labname.setFontBold(true);
    labpurchas_rtn_report.Move(9800, 200, 5655, 615);
    labpurchas_rtn_report.setAlignment(ui::vbCenter);
    labpurchas_rtn_report.setFontSize(18);
    imgpurrtn.Move(9800, 0, 1665, 1065);
    imgpurrtn1.Move(17635, 0, 1365, 975);
    imgpurrtn.setStretch(true);
    imgpurrtn1.setStretch(true);

    ui::Control* const row[13] = {&labdate1, &labdate, &labtime1, &labtime, &labrange, &dtfrange, &labto,
                                  &dtlrange, &cmbset, &labrenge_item, &labfrange, &labto_i, &lablrange};
    for (int i = 0; i < 13; ++i) row[i]->Move(200, 1015, kDateRowWidths[i], 375);
    for (ui::Label* l : {&labdate, &labtime, &labto, &labfrange, &labto_i, &lablrange}) l->setAlignment(ui::vbCenter);

    lvpur_rtn.setFontSize(9.75f);
    lvpur_rtn.setGridLines(true);
    lvpur_rtn.setFullRowSelect(true);
    for (const doclist::Column& c : spec().columns) lvpur_rtn.AddColumn(c.header, 1000, c.align);

    labtotal.setAlignment(ui::vbCenter);
    for (ui::Label* l : {&labretun_amoun, &labAdjustment, &labnet_amount, &labrutan_qty, &labpur_amount, &labpur_qty}) {
        l->setFontSize(9.75f);
        l->setFontBold(true);
        l->setAlignment(ui::vbRightJustify);
        l->Move(200, 7500, 1335, 375);
    }
    labrutan_qty.setAlignment(ui::vbCenter);
    labpur_qty.setAlignment(ui::vbCenter);

    for (ui::Label* l : {&labpur_rtn_inv, &labdate_change, &labsupplier}) {
        l->setAlignment(ui::vbCenter);
        l->Move(200, 8000, kFilterWidth, 375);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtpur_rtn_inv, &dtdate_change, &txtsupplier})
        c->Move(200, 8400, kFilterWidth, 495);
    for (ui::CommandButton* b : {&cmdsupplier, &cmdthismonth, &cmdthisyear, &cmdpur_rtn_renge, &cmdprint, &cmdexit})
        b->Move(200, 9000, kWide, kButtonHeight);
    for (ui::CommandButton* b : {&cmbnext_m, &cmbpreview_m, &cmbnext_y, &cmbpriew_y})
        b->Move(200, 9000, kNarrow, kButtonHeight);
    cmdsupplier.setToolTipText("Supplier Search");
    cmbnext_m.setToolTipText("Month Back");
    cmdthismonth.setToolTipText("This Month");
    cmbpreview_m.setToolTipText("Month Forward");
    cmbnext_y.setToolTipText("Year Back");
    cmdthisyear.setToolTipText("This Year");
    cmbpriew_y.setToolTipText("Year Forward");
    cmdpur_rtn_renge.setToolTipText("Return Range");
    cmdprint.setBackColor(ui::RGB(0, 192, 192));
    cmdprint.setToolTipText("Print");
    cmdexit.setToolTipText("Exit");

    labcha.setVisible(false);
    labcc.setVisible(false);
    dtcha.setVisible(false);
    cmdtra.setVisible(false);

    cmbnext_m.on_Click([this] { doclist::month_button(spec(), family(), cmbnext_m, -1); });
    cmbpreview_m.on_Click([this] { doclist::month_button(spec(), family(), cmbpreview_m, +1); });
    cmbnext_y.on_Click([this] { doclist::year_button(spec(), family(), cmbnext_y, -1); });
    cmbpriew_y.on_Click([this] { doclist::year_button(spec(), family(), cmbpriew_y, +1); });
    cmdthismonth.on_Click([this] { doclist::this_month_button(spec(), family()); });
    cmdthisyear.on_Click([this] { doclist::this_year_button(spec(), family()); });
    cmbset.on_Click([this] { rtn_date_set(); });
    dtdate_change.on_Change([this] { doclist::one_date_changed(spec(), family()); });
    txtpur_rtn_inv.on_Change([this] { rtn_inv(); });
    txtsupplier.on_KeyPress([this](int& key) {
        if (key == 13) sel_ret_supp();
    });
    txtsupplier.on_GotFocus([this] {
        if (!txtsupplier.Text().empty()) sel_ret_supp();
    });
    cmdsupplier.on_Click(
        [this] { doclist::open_window(family(), "frmsupply_search", "labcha", "4", true, "Supplier Search"); });
    cmdpur_rtn_renge.on_Click([this] { doclist::range_command(spec(), family()); });
    lablrange.on_Change([this] { doclist::last_range_changed(spec(), family()); });
    cmdtra.on_Click([this] { doclist::restore(*this); });
    tt.on_Timer([this] { labtime.setCaption(rt::format_time(rt::now().time)); });
    cmdexit.on_Click([this] { Unload(); });
    cmdprint.on_Click([this] { doclist::print_list(spec(), family()); });
    lvpur_rtn.on_DblClick([this] { doclist::preview_document(spec(), family(), print_right_); });
}

doclist::Window frmpur_rtn_report::family() {
    return doclist::Window{
        .form = this,
        .list = &lvpur_rtn,
        .mode = &labcha,
        .first = &labfrange,
        .last = &lablrange,
        .flag = &labcc,
        .range_button = &cmdpur_rtn_renge,
        .totals = {&labretun_amoun, &labAdjustment, &labnet_amount, &labrutan_qty, &labpur_amount, &labpur_qty},
        .from = &dtfrange,
        .to = &dtlrange,
        .one_date = &dtdate_change,
        .cha = &dtcha,
        .pattern = &txtpur_rtn_inv,
        .party = &txtsupplier,
        .to_range = &labto_i,
        .to_dates = &labto,
        .shop = &labname,
        .print = &cmdprint,
        .cr1 = &cr1,
        .cr2 = &cr2,
    };
}

void frmpur_rtn_report::list(doclist::List l) { doclist::show_list(spec(), family(), l); }

void frmpur_rtn_report::layout() {
    auto& m = frmmen();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();

    labname.Move(Left() + 200, Top() + 200, W / 2, labname.Height());
    labpurchas_rtn_report.Move(Left() + W - labname.Width() - 200, labname.Top(), labname.Width(),
                           labpurchas_rtn_report.Height());
    imgpurrtn.Move(labpurchas_rtn_report.Left(), 0);
    imgpurrtn1.Move(W - imgpurrtn1.Width() - 200, 0);

    ui::Control* const row[13] = {&labdate1, &labdate, &labtime1, &labtime, &labrange, &dtfrange, &labto,
                                  &dtlrange, &cmbset, &labrenge_item, &labfrange, &labto_i, &lablrange};
    doclist::place_date_row(row, labname.Left(), labname.Top() + labname.Height() + 200, W);

    cmdexit.Move(W - cmdexit.Width() - 200, H - cmdexit.Height() - 200);
    cmdprint.Move(cmdexit.Left() - cmdprint.Width() - 50, cmdexit.Top());
    cmdsupplier.Move(labname.Left(), cmdexit.Top());
    txtpur_rtn_inv.Move(labname.Left(), cmdsupplier.Top() - txtpur_rtn_inv.Height() - 100);
    dtdate_change.Move(txtpur_rtn_inv.Left() + txtpur_rtn_inv.Width() + 50, txtpur_rtn_inv.Top());
    labpur_rtn_inv.Move(txtpur_rtn_inv.Left(), txtpur_rtn_inv.Top() - labpur_rtn_inv.Height() - 20);

    const float B = doclist::gap(
        (cmdprint.Left() - (cmdsupplier.Left() + cmdsupplier.Width()) - 5 * cmdpur_rtn_renge.Width()) / 10);
    doclist::place_leftwards(cmdprint,
                             {{&cmdpur_rtn_renge, B}, {&cmbpriew_y, 4 * B}, {&cmdthisyear, 100}, {&cmbnext_y, 100},
                              {&cmbpreview_m, B}, {&cmdthismonth, 100}, {&cmbnext_m, 100}},
                             cmdprint.Top());
    labdate_change.Move(dtdate_change.Left(), labpur_rtn_inv.Top());

    auto& lv = lvpur_rtn;
    lv.setWidth(W - 400);
    const float C = lv.Width() / 13;
    doclist::set_column_widths(lv, C, {{1, -300}, {2, -550}, {1, 0}, {1, 200}, {1, 220}, {1, 100}, {1, 0},
                                       {1, 180}, {1, -150}, {1, 200}, {1, 150}, {1, -300}});
    const float list_top = labdate1.Top() + labdate1.Height() + 200;
    labtotal.Move(labname.Left(), labpur_rtn_inv.Top() - labretun_amoun.Height() - 50, 5 * C - 650,
                  labtotal.Height());
    lv.Move(labname.Left(), list_top, lv.Width(), std::max(0.0f, labtotal.Top() - list_top));
    float left = labtotal.Left() + labtotal.Width();
    const std::pair<ui::Label*, float> figures[] = {
        {&labretun_amoun, C + 220}, {&labAdjustment, C + 100}, {&labnet_amount, C}, {&labrutan_qty, C + 180}};
    for (const auto& [l, w] : figures) {
        l->Move(left, labtotal.Top(), w, l->Height());
        left += w;
    }
    labpur_amount.Move(lv.ColumnLeft(11) + 100, labtotal.Top(), C + 150, labpur_amount.Height());
    labpur_qty.Move(labpur_amount.Left() + labpur_amount.Width(), labtotal.Top(), C - 300, labpur_qty.Height());
    labsupplier.Move(labdate_change.Left() + labdate_change.Width() + 50, labpur_rtn_inv.Top());
    txtsupplier.Move(labsupplier.Left(), txtpur_rtn_inv.Top());
}

void frmpur_rtn_report::Form_Load() {
    layout();
    auto& m = frmmen();
    db_connect();
    const rt::DateTime now = rt::now();
    labname.setCaption(m.labname.Caption());
    labdate.setCaption(rt::short_date(now.date));
    labtime.setCaption(rt::format_time(now.time));
    dtfrange.setValue(now.date);
    dtlrange.setValue(now.date);
    dtdate_change.setValue(now.date);

    print_right_ = doclist::print_allowed(spec(), m.labusername.Caption());
    cmdprint.setEnabled(print_right_);

    setBackColor(ui::RGB(253, 245, 117));
    labname.setBackColor(ui::vbBlack);
    labname.setForeColor(ui::vbWhite);
    labdate1.setBackColor(ui::RGB(251, 204, 10));
    labtime1.setBackColor(ui::RGB(251, 204, 10));
    labdate.setBackColor(ui::RGB(254, 255, 134));
    labtime.setBackColor(ui::RGB(254, 255, 134));
    labpurchas_rtn_report.setBackColor(ui::RGB(0, 255, 255));
    cmbnext_m.setBackColor(ui::RGB(251, 175, 203));
    cmbpreview_m.setBackColor(ui::RGB(251, 175, 203));
    cmbnext_y.setBackColor(ui::RGB(215, 175, 203));
    cmbpriew_y.setBackColor(ui::RGB(215, 175, 203));
    cmdexit.setBackColor(ui::RGB(255, 155, 197));
    for (ui::Label* l : {&labtotal, &labretun_amoun, &labrutan_qty, &labAdjustment, &labpur_amount, &labpur_qty,
                         &labnet_amount})
        l->setBackColor(ui::RGB(255, 204, 153));

    const struct { ui::CommandButton* b; const char* key; } pictures[] = {
        {&cmdexit, "exitb"},          {&cmdprint, "printb"},          {&cmdsupplier, "supplier_searchb"},
        {&cmbnext_m, "previewmont"},    {&cmbpreview_m, "nextmontb"}, {&cmbnext_y, "previewyear"},
        {&cmbpriew_y, "nextyearb"}, {&cmdpur_rtn_renge, "purrtnrangeb"},
        {&cmdthismonth, "thismonth"}, {&cmdthisyear, "thisyear"}};
    for (const auto& p : pictures) p.b->setPicture(m.imlist.ListImages(p.key));
    imgpurrtn.setPicture(
        ui::draw_picture({"Returns", ui::Glyph::Return, ui::RGB(0, 80, 128), ui::vbWhite, ui::RGB(0, 255, 255)}, 111, 71));
    imgpurrtn1.setPicture(
        ui::draw_picture({"Supplier", ui::Glyph::Supplier, ui::RGB(128, 64, 0), ui::vbWhite, ui::RGB(253, 245, 117)},
                         91, 65));

    rtn_home();
}
