#include "form/reports/frmpuchase_report.h"

#include "form/core/Module1.h"
#include "form/core/frmmen.h"

TAVRIN_FORM_DEFINE(frmpuchase_report)

namespace {
const doclist::Spec& spec() { return doclist::purchases(); }
constexpr float kDateRowWidths[] = {975, 1215, 975, 1575, 855, 1575, 495, 1575, 615, 1335, 1335, 495, 1335};
constexpr float kWide = 1458, kNarrow = 730, kButtonHeight = 755, kFilterWidth = 1695;
}  // namespace

frmpuchase_report::frmpuchase_report() : Form("frmpuchase_report") {
    setCaption("");
    setTitleBar(false);
    Move(0, 0, 19200, 11000);
    labname.Move(200, 200, 9135, 615);
    labname.setAlignment(ui::vbCenter);
    labname.setFontSize(18);
    labname.setFontBold(true);
    labpuchase_report.Move(9800, 200, 5655, 615);
    labpuchase_report.setAlignment(ui::vbCenter);
    labpuchase_report.setFontSize(18);
    imgpur.Move(9800, 200, 1290, 915);
    imgpur1.Move(17635, 0, 1365, 975);
    imgpur.setStretch(true);
    imgpur1.setStretch(true);

    ui::Control* const row[13] = {&labdate1, &labdate, &labtime1, &labtime, &labrange, &dtfrange, &labto,
                                  &dtlrange, &cmbset, &labrenge_item, &labfrange, &labto_i, &lablrange};
    for (int i = 0; i < 13; ++i) row[i]->Move(200, 1015, kDateRowWidths[i], 375);
    for (ui::Label* l : {&labdate, &labtime, &labto, &labfrange, &labto_i, &lablrange}) l->setAlignment(ui::vbCenter);

    lvpuchase_report.setFontSize(9.75f);
    lvpuchase_report.setGridLines(true);
    lvpuchase_report.setFullRowSelect(true);
    for (const doclist::Column& c : spec().columns) lvpuchase_report.AddColumn(c.header, 1000, c.align);

    labtotal.setAlignment(ui::vbCenter);
    for (ui::Label* l : {&labpuchase_amount, &labpuchase_qty, &labpuchase_rtn_amount, &labpuchase_rtn_qty}) {
        l->setFontSize(11.25f);
        l->setFontBold(true);
        l->setAlignment(ui::vbRightJustify);
        l->setHeight(375);
    }
    labpuchase_qty.setAlignment(ui::vbCenter);
    labpuchase_rtn_qty.setAlignment(ui::vbCenter);

    for (ui::Label* l : {&labpur_supply, &labdate_change, &labsupplier}) {
        l->setAlignment(ui::vbCenter);
        l->Move(200, 8000, kFilterWidth, 375);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtpur_sopply, &dtdate_change, &txtsupplier})
        c->Move(200, 8400, kFilterWidth, 495);
    for (ui::CommandButton* b : {&cmdsupplier, &cmdthismonth, &cmdthisyear, &cmdpur_supply_renge,
                                 &cmdsupply_histyory, &cmdprint, &cmdexit})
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
    cmdpur_supply_renge.setToolTipText("Purchase Range");
    cmdsupply_histyory.setToolTipText("Supplier History");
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
    cmbset.on_Click([this] { purchase_set(); });
    dtdate_change.on_Change([this] { doclist::one_date_changed(spec(), family()); });
    txtpur_sopply.on_Change([this] { puchase_inv(); });
    txtsupplier.on_KeyPress([this](int& key) {
        if (key == 13) purcha_supply();
    });
    txtsupplier.on_GotFocus([this] {
        if (!txtsupplier.Text().empty()) purcha_supply();
    });
    cmdsupplier.on_Click(
        [this] { doclist::open_window(family(), "frmsupply_search", "labcha", "3", true, "Supplier Search"); });
    cmdsupply_histyory.on_Click(
        [this] { doclist::open_window(family(), "frmsuppl_histry", "", "", false, "Supplier History"); });
    cmdpur_supply_renge.on_Click([this] { doclist::range_command(spec(), family()); });
    lablrange.on_Change([this] { doclist::last_range_changed(spec(), family()); });
    cmdtra.on_Click([this] { doclist::restore(*this); });
    tt1.on_Timer([this] { labtime.setCaption(rt::format_time(rt::now().time)); });
    cmdexit.on_Click([this] { Unload(); });
    cmdprint.on_Click([this] { doclist::print_list(spec(), family()); });
    lvpuchase_report.on_DblClick([this] { doclist::preview_document(spec(), family(), print_right_); });
}

doclist::Window frmpuchase_report::family() {
    return doclist::Window{
        .form = this,
        .list = &lvpuchase_report,
        .mode = &labcha,
        .first = &labfrange,
        .last = &lablrange,
        .flag = &labcc,
        .range_button = &cmdpur_supply_renge,
        .totals = {&labpuchase_amount, &labpuchase_qty, &labpuchase_rtn_amount, &labpuchase_rtn_qty},
        .from = &dtfrange,
        .to = &dtlrange,
        .one_date = &dtdate_change,
        .cha = &dtcha,
        .pattern = &txtpur_sopply,
        .party = &txtsupplier,
        .to_range = &labto_i,
        .to_dates = &labto,
        .shop = &labname,
        .print = &cmdprint,
        .cr1 = &cr1,
        .cr2 = &cr2,
    };
}

void frmpuchase_report::list(doclist::List l) { doclist::show_list(spec(), family(), l); }

void frmpuchase_report::layout() {
    auto& m = frmmen();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();

    labname.Move(Left() + 200, Top() + 200, W / 2, labname.Height());
    labpuchase_report.Move(Left() + W - labname.Width() - 200, labname.Top(), labname.Width(),
                           labpuchase_report.Height());
    imgpur.Move(labpuchase_report.Left(), labpuchase_report.Top());
    imgpur1.Move(W - imgpur1.Width() - 200, 0);

    ui::Control* const row[13] = {&labdate1, &labdate, &labtime1, &labtime, &labrange, &dtfrange, &labto,
                                  &dtlrange, &cmbset, &labrenge_item, &labfrange, &labto_i, &lablrange};
    doclist::place_date_row(row, labname.Left(), labname.Top() + labname.Height() + 200, W);

    cmdexit.Move(W - cmdexit.Width() - 200, H - cmdexit.Height() - 200);
    cmdprint.Move(cmdexit.Left() - cmdprint.Width() - 50, cmdexit.Top());
    cmdsupplier.Move(labname.Left(), cmdexit.Top());
    txtpur_sopply.Move(labname.Left(), cmdsupplier.Top() - txtpur_sopply.Height() - 100);
    dtdate_change.Move(txtpur_sopply.Left() + txtpur_sopply.Width() + 50, txtpur_sopply.Top());
    labpur_supply.Move(txtpur_sopply.Left(), txtpur_sopply.Top() - labpur_supply.Height() - 20);

    const float B = doclist::gap(
        (cmdprint.Left() - (cmdsupplier.Left() + cmdsupplier.Width()) - 6 * cmdsupply_histyory.Width()) / 16);
    doclist::place_leftwards(cmdprint,
                             {{&cmdsupply_histyory, 4 * B}, {&cmdpur_supply_renge, B}, {&cmbpriew_y, 4 * B},
                              {&cmdthisyear, 100}, {&cmbnext_y, 100}, {&cmbpreview_m, B}, {&cmdthismonth, 100},
                              {&cmbnext_m, 100}},
                             cmdexit.Top());
    labdate_change.Move(dtdate_change.Left(), labpur_supply.Top());

    auto& lv = lvpuchase_report;
    lv.setWidth(W - 400);
    const float c = lv.Width() / 12;
    doclist::set_column_widths(lv, c, {{1, 0}, {3, -750}, {1, 0}, {1, 100}, {1, 350}, {1, 0}, {1, 0}, {1, 0},
                                       {1, 0}, {1, 0}});
    labtotal.Move(labname.Left(), labpur_supply.Top() - labpuchase_amount.Height() - 50, 6 * c - 750,
                  labtotal.Height());
    const float list_top = labdate1.Top() + labdate1.Height() + 200;
    lv.Move(labname.Left(), list_top, lv.Width(), std::max(0.0f, labtotal.Top() - list_top));
    labpuchase_amount.Move(labtotal.Left() + labtotal.Width(), labtotal.Top(), c + 350, labpuchase_amount.Height());
    labpuchase_qty.Move(labpuchase_amount.Left() + labpuchase_amount.Width(), labtotal.Top(), c,
                        labpuchase_qty.Height());
    labpuchase_rtn_amount.Move(lv.ColumnLeft(8) + 100, labtotal.Top(), c, labpuchase_rtn_amount.Height());
    labpuchase_rtn_qty.Move(labpuchase_rtn_amount.Left() + labpuchase_rtn_amount.Width(), labtotal.Top(), c,
                            labpuchase_rtn_qty.Height());
    labsupplier.Move(labdate_change.Left() + labdate_change.Width() + 50, labpur_supply.Top());
    txtsupplier.Move(labsupplier.Left(), txtpur_sopply.Top());
}

void frmpuchase_report::Form_Load() {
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
    for (ui::Label* l : {&labrange, &labto, &labrenge_item, &labto_i, &labpur_supply, &labsupplier, &labdate_change})
        l->setBackColor(ui::RGB(244, 184, 244));
    cmbnext_m.setBackColor(ui::RGB(251, 175, 203));
    cmbpreview_m.setBackColor(ui::RGB(251, 175, 203));
    cmbnext_y.setBackColor(ui::RGB(215, 175, 203));
    cmbpriew_y.setBackColor(ui::RGB(215, 175, 203));
    cmdexit.setBackColor(ui::RGB(255, 155, 197));
    for (ui::Label* l : {&labtotal, &labpuchase_amount, &labpuchase_qty, &labpuchase_rtn_amount, &labpuchase_rtn_qty})
        l->setBackColor(ui::RGB(255, 204, 153));

    const struct { ui::CommandButton* b; const char* key; } pictures[] = {
        {&cmdexit, "exitb"},          {&cmdprint, "printb"},          {&cmdsupplier, "supplier_searchb"},
        {&cmdsupply_histyory, "supplierb"}, {&cmbnext_m, "previewmont"}, {&cmbpreview_m, "nextmontb"},
        {&cmbnext_y, "previewyear"},    {&cmbpriew_y, "nextyearb"},   {&cmdpur_supply_renge, "pursupplyrangeb"},
        {&cmdthismonth, "thismonth"}, {&cmdthisyear, "thisyear"}};
    for (const auto& p : pictures) p.b->setPicture(m.imlist.ListImages(p.key));
    imgpur.setPicture(
        ui::draw_picture({"Supply", ui::Glyph::Box, ui::RGB(0, 80, 128), ui::vbWhite, ui::RGB(0, 255, 255)}, 86, 61));
    imgpur1.setPicture(
        ui::draw_picture({"Purchases", ui::Glyph::Supplier, ui::RGB(128, 64, 0), ui::vbWhite, ui::RGB(253, 245, 117)},
                         91, 65));

    seles_pue();
}
