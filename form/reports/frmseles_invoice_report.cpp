#include "form/reports/frmseles_invoice_report.h"

#include "form/core/Module1.h"
#include "form/core/frmmen.h"

TAVRIN_FORM_DEFINE(frmseles_invoice_report)

namespace {
const doclist::Spec& spec() { return doclist::invoices(); }

// Widths of the date row, left to right.
constexpr float kDateRowWidths[] = {975, 1215, 975, 1575, 855, 1575, 495, 1575, 615, 1335, 1335, 495, 1335};
constexpr float kWide = 1458, kNarrow = 730, kButtonHeight = 755;
constexpr float kFilterWidth = 2055;
}  // namespace

frmseles_invoice_report::frmseles_invoice_report() : Form("frmseles_invoice_report") {
    setCaption("Sales Invoice Report");
    setTitleBar(false);
    Move(0, 0, 19200, 11000);

    labname.Move(200, 200, 9135, 615);
    labname.setAlignment(ui::vbCenter);
    labname.setFontSize(18);
    labname.setFontBold(true);
    labsels_invoice_report.Move(9800, 200, 9135, 615);
    labsels_invoice_report.setAlignment(ui::vbCenter);
    labsels_invoice_report.setFontSize(18);
    imgsales.Move(9800, 200, 1725, 1005);
    imgsales1.Move(17835, 0, 1365, 975);
    imgsales.setStretch(true);
    imgsales1.setStretch(true);

    ui::Control* row[] = {&labdate1, &labdate, &labtime1, &labtime, &labrange, &dtfrange, &labto,
                          &dtlrange, &cmbset, &labrenge_item, &labfrange, &labto_i, &lablrange};
    for (std::size_t i = 0; i < std::size(row); ++i) row[i]->Move(200, 1015, kDateRowWidths[i], 375);
    for (ui::Label* l : {&labtime, &labto, &labfrange, &labto_i, &lablrange}) l->setAlignment(ui::vbCenter);

    lvseles_invoice_renge.setFontSize(8.25f);
    lvseles_invoice_renge.setGridLines(true);
    lvseles_invoice_renge.setFullRowSelect(true);
    for (const doclist::Column& c : spec().columns) lvseles_invoice_renge.AddColumn(c.header, 1000, c.align);

    labtotal.setAlignment(ui::vbCenter);
    for (ui::Label* l : {&labtotal_amount, &labtex_amount, &labgross_amount, &labDiscount, &labnet_inv_amount,
                         &labseles_retun_amount, &labseles_retun_qty}) {
        l->setFontSize(8.25f);
        l->setFontBold(true);
        l->setAlignment(ui::vbRightJustify);
    }
    labseles_retun_qty.setAlignment(ui::vbCenter);

    for (ui::Label* l : {&labseles_invoice, &labdate_change, &labcustem}) {
        l->setAlignment(ui::vbCenter);
        l->Move(200, 8000, kFilterWidth, 375);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtseles_invoice, &dtdate_change, &txtcustem})
        c->Move(200, 8400, kFilterWidth, 495);

    for (ui::CommandButton* b : {&cmdcus_search, &cmdthismonth, &cmdthisyear, &cmbseles_renge,
                                 &cmdCustomers_history, &cmdprint, &cmdexit})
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
    cmbseles_renge.setToolTipText("Invoice Range");
    cmdCustomers_history.setToolTipText("Customer History");
    cmdprint.setToolTipText("Print");
    cmdexit.setToolTipText("Exit");

    cmdtra.setVisible(false);
    labre.setVisible(false);
    dtcha.setVisible(false);
    labcc.Move(6000, 3000, 495, 375);
    labcc.setBackStyleOpaque(false);
    labcc.ZOrder(1);

    // tab order
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &cmbset, &dtfrange, &dtlrange, &cmbpriew_y, &cmbnext_y, &cmbpreview_m, &cmbnext_m, &cmdprint, &cmdexit,
             &cmdCustomers_history, &cmbseles_renge, &lvseles_invoice_renge, &txtseles_invoice, &dtdate_change,
             &txtcustem, &cmdcus_search, &dtcha, &cmdtra, &cmdthisyear, &cmdthismonth})
        c->setTabIndex(tab++);

    // commands
    cmbnext_m.on_Click([this] { doclist::month_button(spec(), family(), cmbnext_m, -1); });
    cmbpreview_m.on_Click([this] { doclist::month_button(spec(), family(), cmbpreview_m, +1); });
    cmbnext_y.on_Click([this] { doclist::year_button(spec(), family(), cmbnext_y, -1); });
    cmbpriew_y.on_Click([this] { doclist::year_button(spec(), family(), cmbpriew_y, +1); });
    cmdthismonth.on_Click([this] { doclist::this_month_button(spec(), family()); });
    cmdthisyear.on_Click([this] { doclist::this_year_button(spec(), family()); });
    cmbset.on_Click([this] { seles_date(); });
    dtdate_change.on_Change([this] { doclist::one_date_changed(spec(), family()); });
    txtseles_invoice.on_Change([this] { sel_short(); });
    txtcustem.on_KeyPress(this, &frmseles_invoice_report::txtcustem_KeyPress);
    txtcustem.on_GotFocus(this, &frmseles_invoice_report::txtcustem_GotFocus);
    cmdcus_search.on_Click(this, &frmseles_invoice_report::cmdcus_search_Click);
    cmdCustomers_history.on_Click(this, &frmseles_invoice_report::cmdCustomers_history_Click);
    cmbseles_renge.on_Click([this] { doclist::range_command(spec(), family()); });
    lablrange.on_Change([this] { doclist::last_range_changed(spec(), family()); });
    cmdtra.on_Click([this] { doclist::restore(*this); });
    tt1.on_Timer([this] { labtime.setCaption(rt::format_time(rt::now().time)); });
    cmdexit.on_Click([this] { Unload(); });
    cmdprint.on_Click([this] { doclist::print_list(spec(), family()); });
    lvseles_invoice_renge.on_DblClick([this] { doclist::preview_document(spec(), family(), print_right_); });
}

doclist::Window frmseles_invoice_report::family() {
    return doclist::Window{
        .form = this,
        .list = &lvseles_invoice_renge,
        .mode = &labre,
        .first = &labfrange,
        .last = &lablrange,
        .flag = &labcc,
        .range_button = &cmbseles_renge,
        .totals = {&labtotal_amount, &labtex_amount, &labgross_amount, &labDiscount, &labnet_inv_amount,
                   &labseles_retun_amount, &labseles_retun_qty},
        .from = &dtfrange,
        .to = &dtlrange,
        .one_date = &dtdate_change,
        .cha = &dtcha,
        .pattern = &txtseles_invoice,
        .party = &txtcustem,
        .to_range = &labto_i,
        .to_dates = &labto,
        .shop = &labname,
        .print = &cmdprint,
        .cr1 = &cr1,
        .cr2 = &cr2,
    };
}

void frmseles_invoice_report::list(doclist::List l) { doclist::show_list(spec(), family(), l); }

void frmseles_invoice_report::layout() {
    auto& m = frmmen();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();

    // title row
    labname.Move(Left() + 200, Top() + 200, W / 2 - 300, labname.Height());
    labsels_invoice_report.Move(Left() + W - labname.Width() - 200, labname.Top(), labname.Width(),
                                labsels_invoice_report.Height());
    imgsales.Move(labsels_invoice_report.Left(), labsels_invoice_report.Top());
    imgsales1.Move(W - imgsales1.Width(), 0);

    // date row: the two row gaps share the free width
    ui::Control* const row[13] = {&labdate1, &labdate, &labtime1, &labtime, &labrange, &dtfrange, &labto,
                                  &dtlrange, &cmbset, &labrenge_item, &labfrange, &labto_i, &lablrange};
    doclist::place_date_row(row, labname.Left(), labname.Top() + labname.Height() + 200, W);

    // button row, right part
    cmdexit.Move(W - cmdexit.Width() - 200, H - cmdexit.Height() - 200);
    cmdprint.Move(cmdexit.Left() - cmdprint.Width() - 50, cmdexit.Top());
    cmdcus_search.Move(labname.Left(), cmdexit.Top());

    // filter row, first part
    txtseles_invoice.Move(labname.Left(), cmdcus_search.Top() - txtseles_invoice.Height() - 100);
    dtdate_change.Move(txtseles_invoice.Left() + txtseles_invoice.Width() + 50, txtseles_invoice.Top());
    labseles_invoice.Move(txtseles_invoice.Left(), txtseles_invoice.Top() - labseles_invoice.Height() - 20);

    // button row, the rest, right to left
    const float B = doclist::gap(
        (cmdprint.Left() - (cmdcus_search.Left() + cmdcus_search.Width()) - 6 * cmdCustomers_history.Width()) / 14);
    doclist::place_leftwards(cmdprint,
                             {{&cmdCustomers_history, 4 * B}, {&cmbseles_renge, B}, {&cmbpriew_y, 4 * B},
                              {&cmdthisyear, 100}, {&cmbnext_y, 100}, {&cmbpreview_m, B}, {&cmdthismonth, 100},
                              {&cmbnext_m, 100}},
                             cmdexit.Top());

    labdate_change.Move(dtdate_change.Left(), labseles_invoice.Top());

    // the list and its columns
    auto& lv = lvseles_invoice_renge;
    lv.setWidth(W - 400);
    const float U = lv.Width() / 14;
    doclist::set_column_widths(lv, U, {{0, 0}, {1, -50}, {2, -450}, {1, -50}, {1, 70}, {1, 50}, {1, 50},
                                       {1, 50}, {1, 0}, {1, 50}, {1, 0}, {1, 0}, {1, 0}, {1, 0}});

    labtotal.Move(labname.Left(), labseles_invoice.Top() - labtotal_amount.Height() - 50, 5 * U - 470,
                  labtotal.Height());
    const float list_top = labdate1.Top() + labdate1.Height() + 200;
    lv.Move(labname.Left(), list_top, lv.Width(), std::max(0.0f, labtotal.Top() - list_top - 50));

    // totals row, under their columns
    ui::Label* figures[] = {&labtotal_amount, &labtex_amount, &labgross_amount, &labDiscount, &labnet_inv_amount};
    const float fig_widths[] = {U + 50, U + 50, U + 50, U, U + 50};
    float left = labtotal.Left() + labtotal.Width();
    for (std::size_t i = 0; i < std::size(figures); ++i) {
        figures[i]->Move(left, labtotal.Top(), fig_widths[i], figures[i]->Height());
        left += fig_widths[i];
    }
    labseles_retun_amount.Move(lv.ColumnLeft(13) + 100, labtotal.Top(), U, labseles_retun_amount.Height());
    labseles_retun_qty.Move(labseles_retun_amount.Left() + labseles_retun_amount.Width(), labtotal.Top(), U,
                            labseles_retun_qty.Height());

    labcustem.Move(labdate_change.Left() + labdate_change.Width() + 50, labseles_invoice.Top());
    txtcustem.Move(labcustem.Left(), txtseles_invoice.Top());
}

void frmseles_invoice_report::Form_Load() {
    layout();
    auto& m = frmmen();

    // print right: fails closed
    print_right_ = doclist::print_allowed(spec(), m.labusername.Caption());
    cmdprint.setEnabled(print_right_);

    db_connect();

    // start values
    const rt::DateTime now = rt::now();
    labname.setCaption(m.labname.Caption());
    labdate.setCaption(rt::short_date(now.date));
    labtime.setCaption(rt::format_time(now.time));
    dtfrange.setValue(now.date);
    dtlrange.setValue(now.date);
    dtdate_change.setValue(now.date);

    // colours
    setBackColor(ui::RGB(253, 245, 117));
    labsels_invoice_report.setBackColor(ui::RGB(0, 255, 255));
    labname.setBackColor(ui::vbBlack);
    labname.setForeColor(ui::vbWhite);
    for (ui::Label* l : {&labdate1, &labtime1, &labrange, &labto, &labrenge_item, &labto_i, &labseles_invoice,
                         &labdate_change, &labcustem})
        l->setBackColor(ui::RGB(244, 184, 244));
    cmbnext_m.setBackColor(ui::RGB(251, 175, 203));
    cmbpreview_m.setBackColor(ui::RGB(251, 175, 203));
    cmbnext_y.setBackColor(ui::RGB(215, 175, 203));
    cmbpriew_y.setBackColor(ui::RGB(215, 175, 203));
    cmdexit.setBackColor(ui::RGB(255, 155, 197));
    for (ui::Label* l : {&labtotal, &labtex_amount, &labtotal_amount, &labgross_amount, &labnet_inv_amount,
                         &labDiscount, &labseles_retun_amount, &labseles_retun_qty})
        l->setBackColor(ui::RGB(255, 204, 153));
    labdate1.setBackColor(ui::RGB(251, 204, 10));
    labtime1.setBackColor(ui::RGB(251, 204, 10));
    labdate.setBackColor(ui::RGB(254, 255, 134));
    labtime.setBackColor(ui::RGB(254, 255, 134));

    // pictures
    const struct { ui::CommandButton* b; const char* key; } pictures[] = {
        {&cmdexit, "exitb"},         {&cmdprint, "printb"},           {&cmdcus_search, "customer_searchb"},
        {&cmdCustomers_history, "customerb"}, {&cmbnext_m, "previewmont"}, {&cmbpreview_m, "nextmontb"},
        {&cmbnext_y, "previewyear"},   {&cmbpriew_y, "nextyearb"},    {&cmbseles_renge, "salesinvrangeb"},
        {&cmdthismonth, "thismonth"}, {&cmdthisyear, "thisyear"}};
    for (const auto& p : pictures) p.b->setPicture(m.imlist.ListImages(p.key));
    imgsales.setPicture(ui::draw_picture({"Sales", ui::Glyph::Document, ui::RGB(0, 128, 128), ui::vbWhite, ui::RGB(0, 255, 255)},
                                         115, 67));
    imgsales1.setPicture(ui::draw_picture({"Invoices", ui::Glyph::Money, ui::RGB(128, 64, 0), ui::vbWhite, ui::RGB(253, 245, 117)},
                                          91, 65));

    // the first list: every invoice
    sel_inv();
}

void frmseles_invoice_report::txtcustem_KeyPress(int& key_ascii) {
    if (key_ascii == 13) seles_cut();
}

void frmseles_invoice_report::txtcustem_GotFocus() {
    if (!txtcustem.Text().empty()) seles_cut();
}

void frmseles_invoice_report::cmdcus_search_Click() {
    doclist::open_window(family(), "frmCustomer_Search", "labchack", "3", true, "Customer Search");
}

void frmseles_invoice_report::cmdCustomers_history_Click() {
    doclist::open_window(family(), "frmcustmer_histry", "", "", false, "Customer History");
}
