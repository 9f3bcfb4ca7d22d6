#include "form/purchasing/frmpuchase_return.h"

#include "form/core/Misc.h"
#include "form/core/Module1.h"
#include "form/core/save_refused.h"
#include "form/core/frmmen.h"
#include "form/core/rights.h"
#include "form/masters/doc_number.h"
#include "form/purchasing/posting.h"
#include "form/purchasing/purchase_history.h"
#include "form/purchasing/windows.h"

TAVRIN_FORM_DEFINE(frmpuchase_return)

namespace {

constexpr int kEntryColour = ui::RGB(175, 248, 135);

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A shown figure as an exact number: "" is 0, "1,250.00 " is 1250; a text
// that is no number is read leniently ("12abc" is 12).
rt::Currency amount(const std::string& shown) {
    if (trim(shown).empty()) return rt::Currency();
    if (rt::is_numeric(shown)) return rt::Currency::parse(shown);
    return rt::Currency::from_double(rt::val(shown));
}

std::string money(rt::Currency v) { return rt::format_number(v, "#,###.00"); }

// A right that exists and begins with a digit other than 2.
bool allows(const std::optional<db::Value>& v) {
    if (!v || v->is_null()) return false;
    const std::string t = v->text();
    return !t.empty() && t[0] >= '0' && t[0] <= '9' && t[0] != '2';
}

}  // namespace

frmpuchase_return::frmpuchase_return() : Form("frmpuchase_return") {
    setCaption("Purchase Return");
    Move(0, 0, 15360, 11000);
    labname.setHeight(495);
    labname.setAlignment(ui::vbCenter);
    labname.setFontSize(16);
    labname.setFontBold(true);
    labname.setBackColor(ui::RGB(0, 64, 64));
    labname.setForeColor(ui::vbWhite);
    img1.setStretch(true);
    img1.setPicture(
        ui::draw_picture({"Purchase Return", ui::Glyph::Return, ui::RGB(0, 128, 128), ui::vbWhite, ui::RGB(255, 204, 0)},
                         200, 90));
    for (ui::Label* l : {&labpuchase_return1, &labpuchase_return, &labdate1, &labdate, &labtime1, &labtime, &labcode1,
                         &labcode, &labsupplier1, &labsupplier, &labaddress1, &LABADDRESS})
        l->setHeight(375);
    for (ui::Label* l : {&labpuchase_return1, &labcode1, &labsupplier1, &labaddress1}) l->setWidth(2055);
    labpuchase_return.setWidth(1815);
    labpuchase_return.setAlignment(ui::vbCenter);
    labpuchase_return.setFontBold(true);
    labsaved.setHeight(375);
    labsaved.setFontBold(true);
    labsaved.setForeColor(ui::RGB(128, 0, 0));
    labsaved.setVisible(false);
    for (ui::Label* l : {&labdate, &labtime}) {
        l->setWidth(1695);
        l->setAlignment(ui::vbCenter);
    }
    labdate1.setWidth(1215);
    labtime1.setWidth(1215);
    labccc.Move(-2000, 0, 1000, 375);
    labccc.setVisible(false);
    labcc.setVisible(false);

    for (ui::Control* c : std::initializer_list<ui::Control*>{&labitem_code, &labitem, &labpur_supply, &LABRTN_QTY,
                                                              &LABRTN_RATE, &LABSHI_QTY1, &LABAVG_QTY1, &lablast_cost1})
        c->setHeight(480);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtitemcode, &txtitem, &TXTPUR_SUPPY, &TXTRTN_QTY,
                                                              &TXTRTN_RATE, &LABSIH_QTY})
        c->setHeight(600);
    for (ui::TextBox* t : {&txtitemcode, &TXTPUR_SUPPY, &TXTRTN_QTY}) {
        t->setFontSize(12);
        t->setAlignment(ui::vbCenter);
    }
    txtitemcode.setMaxLength(9);
    TXTRTN_QTY.setNumberKind(rt::NumberKind::Quantity);
    labreturn.setNumberKind(rt::NumberKind::Money);
    for (ui::Label* l : {&TXTRTN_RATE, &LABSIH_QTY, &LABAVG_QTY, &lablast_COSE}) {
        l->setAlignment(ui::vbCenter);
        l->setFontBold(true);
    }
    LABAVG_QTY2.setHeight(600);
    lablast_COSE2.setHeight(600);
    LABAVG_QTY.setHeight(375);
    lablast_COSE.setHeight(375);
    LABAVG_QTY.setBackStyleOpaque(false);
    lablast_COSE.setBackStyleOpaque(false);

    for (ui::Label* l : {&lavtotal_return_amount1, &lavtotal_return_amount, &labtotal_return_qty1,
                         &labtotal_return_qty, &labreturn1, &labnet_amount1, &labnet_amount})
        l->setHeight(375);
    for (ui::Label* l : {&lavtotal_return_amount, &labnet_amount, &labtotal_return_qty}) {
        l->setAlignment(ui::vbRightJustify);
        l->setFontBold(true);
    }
    labreturn2.setHeight(615);
    labreturn2.setLocked(true);
    labreturn2.setTabStop(false);
    labreturn.setHeight(345);
    labreturn.setAlignment(ui::vbRightJustify);

    lvpuchase_return.setFullRowSelect(true);
    lvpuchase_return.setGridLines(true);
    const std::pair<const char*, int> columns[] = {
        {"Item Code", ui::lvwColumnLeft}, {" Item Name", ui::lvwColumnLeft}, {"Pur Supply", ui::lvwColumnLeft},
        {"Rtn Qty", ui::lvwColumnCenter}, {"Rtn Rate", ui::lvwColumnRight},  {"Amount", ui::lvwColumnRight},
        {"avg", ui::lvwColumnLeft},       {"last", ui::lvwColumnLeft}};
    for (auto [header, align] : columns) lvpuchase_return.AddColumn(header, 1000, align);
    lvpur.AddColumn("Last Pur Inv", 1000);
    lvpur.setFullRowSelect(true);
    lvpur.setVisible(false);

    for (ui::CommandButton* b : {&cmditem_seach, &cmdsuplier_history, &cmdpuchase_history, &cmdpuchase_rtn_history,
                                 &cmdsave_print, &cmdsave, &cmdcancel, &cmdexit})
        b->Move(0, 0, 1458, 755);
    for (ui::CommandButton* b : {&cmdsave, &cmdsave_print}) b->setBackColor(ui::RGB(0, 192, 192));
    for (ui::CommandButton* b : {&cmdsuplier_history, &cmdpuchase_history, &cmdpuchase_rtn_history})
        b->setBackColor(ui::RGB(255, 192, 128));
    cmdcancel.setBackColor(ui::RGB(255, 128, 255));
    cmdexit.setBackColor(ui::RGB(255, 0, 0));
    cmdsave.setToolTipText("Save");
    cmdsave_print.setToolTipText("Save And Print");
    cmdcancel.setToolTipText("Cancel");
    cmdexit.setToolTipText("Exit");
    cmditem_seach.setToolTipText("Item Search");
    cmdsuplier_history.setToolTipText("Supplier History");
    cmdpuchase_history.setToolTipText("Purchase History");
    cmdpuchase_rtn_history.setToolTipText("Purchase Return History");
    cmdtra.Move(0, 0, 255, 255);
    cmdtra.setVisible(false);
    // both saves start disabled; the load opens them by the rights
    cmdsave.setEnabled(false);
    cmdsave_print.setEnabled(false);

    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &txtitemcode, &TXTPUR_SUPPY, &TXTRTN_QTY, &cmdpuchase_rtn_history, &cmdpuchase_history,
             &cmdsuplier_history, &cmdexit, &cmdcancel, &cmdsave, &lvpuchase_return, &cmditem_seach, &lvpur,
             &labreturn, &labreturn2, &cmdsave_print, &cmdtra})
        c->setTabIndex(tab++);

    txtitemcode.on_Change(this, &frmpuchase_return::txtitemcode_Change);
    txtitemcode.on_GotFocus(this, &frmpuchase_return::txtitemcode_GotFocus);
    txtitemcode.on_KeyDown(this, &frmpuchase_return::txtitemcode_KeyDown);
    txtitemcode.on_KeyPress(this, &frmpuchase_return::txtitemcode_KeyPress);
    txtitemcode.on_LostFocus(this, &frmpuchase_return::txtitemcode_LostFocus);
    TXTPUR_SUPPY.on_Change(this, &frmpuchase_return::TXTPUR_SUPPY_Change);
    TXTPUR_SUPPY.on_GotFocus([this] { sel_text(TXTPUR_SUPPY); });
    TXTPUR_SUPPY.on_KeyPress(this, &frmpuchase_return::TXTPUR_SUPPY_KeyPress);
    lvpur.on_Click(this, &frmpuchase_return::lvpur_Click);
    lvpur.on_DblClick(this, &frmpuchase_return::lvpur_DblClick);
    TXTRTN_QTY.on_Change([this] { TXTRTN_QTY.setBackColor(kEntryColour); });
    TXTRTN_QTY.on_GotFocus(this, &frmpuchase_return::TXTRTN_QTY_GotFocus);
    TXTRTN_QTY.on_KeyPress(this, &frmpuchase_return::TXTRTN_QTY_KeyPress);
    TXTRTN_QTY.on_LostFocus([this] { labcode.setCaption(" " + labccc.Caption()); });
    labcode.on_Change(this, &frmpuchase_return::labcode_Change);
    lavtotal_return_amount.on_Change(this, &frmpuchase_return::lavtotal_return_amount_Change);
    labnet_amount.on_Change([this] {
        if (labnet_amount.Caption() == ".00 ") labnet_amount.setCaption("");
    });
    labreturn.on_GotFocus([this] {
        if (labreturn.Text() == "0.00") labreturn.setText("");
        else sel_text(labreturn);
    });
    labreturn.on_KeyPress(this, &frmpuchase_return::labreturn_KeyPress);
    labreturn.on_LostFocus(this, &frmpuchase_return::labreturn_LostFocus);

    cmdsave.on_Click(this, &frmpuchase_return::cmdsave_Click);
    cmdsave_print.on_Click(this, &frmpuchase_return::cmdsave_print_Click);
    cmdcancel.on_Click(this, &frmpuchase_return::cmdcancel_Click);
    cmdexit.on_Click([this] { Unload(); });
    cmditem_seach.on_Click(this, &frmpuchase_return::cmditem_seach_Click);
    cmdsuplier_history.on_Click([this] { purchasing_windows::open_supplier_history(labcode.Caption()); });
    cmdpuchase_history.on_Click([] {
        if (ui::Form* f = purchasing_windows::built("frmpuchasse_histry", "Purchase History")) f->Show(ui::vbModal);
    });
    cmdpuchase_rtn_history.on_Click([] {
        if (ui::Form* f = purchasing_windows::built("frmpurchase_return_histry", "Purchase Return History"))
            f->Show(ui::vbModal);
    });
    cmdtra.on_Click(this, &frmpuchase_return::cmdtra_Click);
    Timer1.on_Timer([this] { labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss")); });
}

// ---- opening ---------------------------------------------------------------------------

void frmpuchase_return::Form_Load() {
    layout();
    db_connect();
    auto& m = frmmen();
    show_shop_name(labname);

    // Rights: save needs `purr` other than "2"; save and print also `pr`
    // other than "2". A missing rights row allows neither, after "no data".
    const std::string user = m.labusername.Caption();
    const auto shown = rights::newest("pre_dis", "purr", user);
    const auto print = rights::newest("pre_print", "pr", user);
    const bool rows = shown && print;
    cmdsave.setEnabled(rows && allows(shown));
    cmdsave_print.setEnabled(rows && allows(shown) && allows(print));
    if (!rows) show_error(rt::Error(rt::ErrNoCurrentRecord, "No current record"));

    // Without a number to propose the window cannot book a return: it says
    // so and closes.
    try {
        labpuchase_return.setCaption(docno::next_number(conn(), docno::Kind::PurchaseReturn));
    } catch (const rt::Error& e) {
        show_error(e);
        Unload();
        return;
    }
    {
        auto rs = conn().read("select supplier_code from supplier1 ORDER BY srno");
        if (!rs.eof()) {
            const std::string code = rs.field("supplier_code").text_or("");
            rs.close();
            labcode.setCaption(code);
        }
    }
    labdate.setCaption(rt::short_date(rt::today()));
    labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss"));
    labreturn.setText("");
    adjustment_open(false);  // no total yet

    setBackColor(ui::RGB(160, 240, 240));
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &labcode1, &labpuchase_return1, &labaddress1, &labsupplier1, &labtotal_return_qty1,
             &lavtotal_return_amount1, &labreturn1, &LABAVG_QTY1, &lablast_cost1, &labnet_amount1})
        c->setBackColor(ui::RGB(255, 204, 0));
    labdate1.setBackColor(ui::RGB(251, 204, 10));
    labtime1.setBackColor(ui::RGB(251, 204, 10));
    labdate.setBackColor(ui::RGB(254, 255, 134));
    labtime.setBackColor(ui::RGB(254, 255, 134));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labitem_code, &labitem, &LABRTN_QTY, &LABRTN_RATE,
                                                              &labpur_supply, &LABSHI_QTY1})
        c->setBackColor(ui::RGB(43, 158, 103));
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &labcode, &labpuchase_return, &labsupplier, &LABADDRESS, &labtotal_return_qty, &lavtotal_return_amount,
             &LABAVG_QTY2, &lablast_COSE2, &labnet_amount, &txtitem, &LABSIH_QTY, &TXTRTN_RATE})
        c->setBackColor(ui::RGB(245, 239, 151));
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&txtitemcode, &TXTPUR_SUPPY, &TXTRTN_QTY, &labreturn2, &labreturn})
        c->setBackColor(kEntryColour);

    const std::pair<ui::CommandButton*, const char*> pictures[] = {
        {&cmdexit, "exitb"},          {&cmdsave, "saveb"},          {&cmdcancel, "cancelb"},
        {&cmdsave_print, "saveprintb"}, {&cmditem_seach, "Item_searchb"}, {&cmdsuplier_history, "supplierb"},
        {&cmdpuchase_history, "purchaseb"}, {&cmdpuchase_rtn_history, "purchasertnb"}};
    for (auto [b, key] : pictures) b->setPicture(m.imlist.ListImages(key));
}

// Placement from the main window; positions inside the window start at 200.
void frmpuchase_return::layout() {
    auto& m = frmmen();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    if (W < 15500)
        for (ui::Control* c : std::initializer_list<ui::Control*>{&labitem_code, &labitem, &labpur_supply,
                                                                  &LABRTN_QTY, &LABRTN_RATE, &LABSHI_QTY1,
                                                                  &lablast_cost1, &LABAVG_QTY1})
            c->setFontSize(12);
    auto right = [](const ui::Control& c) { return c.Left() + c.Width(); };
    auto bottom = [](const ui::Control& c) { return c.Top() + c.Height(); };

    img1.setWidth(cmdexit.Width() + cmdcancel.Width() + 100);
    img1.setLeft(W - img1.Width() - 200);
    labname.Move(200, 200, img1.Left() - 300 - 200, labname.Height());
    img1.setTop(labname.Top());
    img1.setHeight(1400);

    const float bottom_top = H - cmditem_seach.Height() - 200;
    cmditem_seach.Move(labname.Left(), bottom_top);
    cmdexit.Move(W - cmdexit.Width() - 200, bottom_top);
    cmdcancel.Move(img1.Left(), bottom_top);
    cmdsave.Move(cmdcancel.Left() - 100 - cmdsave.Width(), bottom_top);
    cmdsave_print.Move(cmdsave.Left() - 200 - cmdsave_print.Width(), bottom_top);
    const float g = float(rt::round_even((cmdsave.Left() - right(cmditem_seach) - 6.0 * cmdsave.Width()) / 25.0));
    cmdsuplier_history.Move(right(cmditem_seach) + 7 * g, bottom_top);
    cmdpuchase_history.Move(right(cmdsuplier_history) + g, bottom_top);
    cmdpuchase_rtn_history.Move(right(cmdpuchase_history) + g, bottom_top);

    // header rows
    const float row1 = bottom(labname) + 100;
    labpuchase_return1.Move(labname.Left(), row1);
    labpuchase_return.Move(right(labpuchase_return1) + 50, row1);
    labtime.Move(right(labname) - labtime.Width(), row1);
    labtime1.Move(labtime.Left() - 50 - labtime1.Width(), row1);
    labdate.Move(labtime1.Left() - 200 - labdate.Width(), row1);
    labdate1.Move(labdate.Left() - 50 - labdate1.Width(), row1);
    labsaved.Move(right(labpuchase_return) + 200, row1,
                  std::max(0.0f, labdate1.Left() - 200 - right(labpuchase_return) - 200), labsaved.Height());
    const float row2 = row1 + labsupplier1.Height() + 100;
    labcode1.Move(labname.Left(), row2, labpuchase_return1.Width(), labcode1.Height());
    labcode.Move(labpuchase_return.Left(), row2, labpuchase_return.Width(), labcode.Height());
    labsupplier1.Move(right(labcode) + 100, row2, labpuchase_return1.Width(), labsupplier1.Height());
    labsupplier.Move(right(labsupplier1) + 50, row2, right(labname) - right(labsupplier1) - 50,
                     labsupplier.Height());
    const float row3 = row2 + labsupplier.Height() + 100;
    labaddress1.Move(labname.Left(), row3, labpuchase_return1.Width(), labaddress1.Height());
    LABADDRESS.Move(labpuchase_return.Left(), row3, right(labname) - labpuchase_return.Left(), LABADDRESS.Height());

    // entry row
    const float u = labname.Width() / 8;
    const float entry_top = cmditem_seach.Top() - txtitemcode.Height() - 100;
    float left = labname.Left();
    const std::pair<ui::Control*, ui::Control*> entry[] = {{&txtitemcode, &labitem_code}, {&txtitem, &labitem},
                                                           {&TXTPUR_SUPPY, &labpur_supply}, {&TXTRTN_QTY, &LABRTN_QTY},
                                                           {&TXTRTN_RATE, &LABRTN_RATE}, {&LABSIH_QTY, &LABSHI_QTY1}};
    for (auto [box, caption] : entry) {
        const float w = box == &txtitem ? 3 * u : u;
        box->Move(left, entry_top, w, box->Height());
        caption->Move(left, entry_top - caption->Height(), w, caption->Height());
        left += w;
    }
    lvpuchase_return.Move(labname.Left(), bottom(labaddress1) + 100, labname.Width(),
                          std::max(0.0f, labitem_code.Top() - (bottom(labaddress1) + 100) - 200));
    lvpur.Move(TXTPUR_SUPPY.Left(), std::max(0.0f, TXTPUR_SUPPY.Top() - 2055), u, 2055);

    // cost boxes
    const float half = img1.Width() / 2;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&LABAVG_QTY1, &LABAVG_QTY2, &LABAVG_QTY})
        c->Move(W - 200 - half, c->Top(), half, c->Height());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lablast_cost1, &lablast_COSE2, &lablast_COSE})
        c->Move(img1.Left(), c->Top(), half, c->Height());
    LABAVG_QTY1.setTop(labitem.Top());
    lablast_cost1.setTop(labitem.Top());
    LABAVG_QTY2.setTop(txtitem.Top());
    lablast_COSE2.setTop(txtitem.Top());
    LABAVG_QTY.setTop(LABAVG_QTY2.Top() + LABAVG_QTY2.Height() / 2 - LABAVG_QTY.Height() / 2);
    lablast_COSE.setTop(LABAVG_QTY.Top());

    // totals column under the picture
    ui::Control* column[] = {&lavtotal_return_amount1, &lavtotal_return_amount, &labtotal_return_qty1,
                             &labtotal_return_qty, &labreturn1, &labreturn2, &labnet_amount1, &labnet_amount};
    float heights = 0;
    for (ui::Control* c : column) heights += c->Height();
    const float v = std::max(0.0f, float(rt::round_even((lablast_cost1.Top() - bottom(img1) - heights) / 5.0)));
    float top = bottom(img1);
    for (int i = 0; i < 8; ++i) {
        if (i % 2 == 0) top += v;
        column[i]->Move(img1.Left(), top, img1.Width(), column[i]->Height());
        top += column[i]->Height();
    }
    labreturn.Move(labreturn2.Left() + 30, labreturn2.Top() + 240, labreturn2.Width() - 60, labreturn.Height());
    labreturn.ZOrder(0);

    const float w = lvpuchase_return.Width();
    const float widths[] = {w / 8, w * 3 / 8, w / 8, w / 8 - 30, w / 8, w / 8, 0, 0};
    for (int c = 1; c <= 8; ++c) lvpuchase_return.setColumnWidth(c, widths[c - 1]);
    lvpur.setColumnWidth(1, lvpur.Width() - 100);
}

bool frmpuchase_return::save_right() const {
    return allows(rights::newest("pre_dis", "purr", frmmen().labusername.Caption()));
}

bool frmpuchase_return::print_right() const {
    return allows(rights::newest("pre_print", "pr", frmmen().labusername.Caption()));
}

// ---- line entry ------------------------------------------------------------------------------

void frmpuchase_return::txtitemcode_Change() {
    txtitemcode.setBackColor(kEntryColour);
    for (ui::Label* l : {&txtitem, &TXTRTN_RATE, &LABSIH_QTY, &lablast_COSE, &LABAVG_QTY}) l->setCaption("");
}

void frmpuchase_return::txtitemcode_GotFocus() {
    if (!labcc.Caption().empty()) {  // the item search's pick is arriving: keep it
        labcc.setCaption("");
        return;
    }
    lvpur.setVisible(false);
    txtitemcode.setText("");
    TXTPUR_SUPPY.setText("");
    TXTRTN_QTY.setText("");
    for (ui::Label* l : {&txtitem, &TXTRTN_RATE, &LABSIH_QTY, &lablast_COSE, &LABAVG_QTY}) l->setCaption("");
}

void frmpuchase_return::open_item_search() {
    ui::Form* search = purchasing_windows::built("frmitem_search", "Item Search");
    if (!search) return;
    dim_main();
    set_alpha(*this, win_alpha);
    labcc.setCaption("1");
    purchasing_windows::set_caption(*search, "labcheck", "3");
    search->Show(ui::vbModal);
}

void frmpuchase_return::txtitemcode_KeyDown(int& key_code, int) {
    if (key_code == ui::vbKeyF1) open_item_search();
}

void frmpuchase_return::cmditem_seach_Click() { open_item_search(); }

void frmpuchase_return::txtitemcode_KeyPress(int& key_ascii) {
    const int k = key_ascii;
    if (k == ui::vbKeyReturn) {
        key_ascii = 0;
        if (!txtitemcode.Text().empty()) TXTPUR_SUPPY.SetFocus();
        else if (cmdsave.Enabled() && cmdsave_print.Enabled()) cmdsave_print.SetFocus();
        else if (cmdsave.Enabled()) cmdsave.SetFocus();
        else cmdexit.SetFocus();
        return;
    }
    if ((k >= '0' && k <= '9') || k == 8 || k == 9 || k == '.') return;
    key_ascii = 0;
}

// The quantity and rate of a purchase's batch of the item.
void frmpuchase_return::show_batch(const std::string& code, const std::string& purchase) {
    auto b = conn().read("select pur_qty from stock_replas where item_code = ? and puchase_code = ? ORDER BY srno", code,
                         purchase);
    TXTRTN_QTY.setText(b.field("pur_qty").text_or(""));  // no batch: "no data"
}

void frmpuchase_return::txtitemcode_LostFocus() {
    labcc.setCaption("");
    const std::string code = txtitemcode.Text();
    if (code.empty()) return;
    lvpur.setVisible(true);
    {
        auto item = conn().read("select New_item from new_item where Item_code = ? ORDER BY srno", code);
        if (item.eof()) {
            item.close();
            lvpur.Clear();
            lvpur.setVisible(false);
            ui::msgbox("Not Valid", ui::OkOnly + ui::Exclamation, "Item Code");
            txtitemcode.SetFocus();
            return;
        }
        txtitem.setCaption(" " + item.field("New_item").text_or(""));
    }
    auto bought = conn().read("select purchse_code, pur_cost from purchase where item_code = ? ORDER BY srno DESC",
                              code);
    if (bought.eof()) {
        bought.close();
        lvpur.Clear();
        lvpur.setVisible(false);
        ui::msgbox("Not Valid Purchase No", ui::OkOnly + ui::Information, "Massege");
        txtitemcode.SetFocus();
        txtitemcode.setText("");
        return;
    }
    TXTPUR_SUPPY.setText(bought.field("purchse_code").text_or(""));
    const std::string cost = bought.field("pur_cost").text_or("");
    TXTRTN_RATE.setCaption(cost);
    lablast_COSE.setCaption(cost);
    show_batch(code, TXTPUR_SUPPY.Text());
    const auto sih = purchasing::stock_in_hand(code);
    if (!sih) rt::raise(rt::ErrNoCurrentRecord, "Item " + code + " has no stock row", "tavrin");
    LABSIH_QTY.setCaption(sih->text());
    lvpur.Clear();
    for (; !bought.eof() && lvpur.Count() < 5; bought.move_next()) lvpur.Add(bought.field("purchse_code").text_or(""));
    bought.close();
    TXTPUR_SUPPY.SetFocus();
    // Average cost over the batches that still hold stock, summed exactly;
    // with no units left it stays empty.
    const auto average = purchasing::batch_totals(code).average();
    LABAVG_QTY.setCaption(average ? rt::format_number(*average, "#.00") : "");
}

void frmpuchase_return::TXTPUR_SUPPY_Change() {
    auto rs = conn().read("select suplier_code from purchase where item_code = ? AND purchse_code = ? ORDER BY srno",
                          txtitemcode.Text(), TXTPUR_SUPPY.Text());
    if (rs.eof()) return;
    const std::string supplier = rs.field("suplier_code").text_or("");
    rs.close();
    labcode.setCaption(" " + supplier);
    TXTPUR_SUPPY.setBackColor(kEntryColour);
}

void frmpuchase_return::TXTPUR_SUPPY_KeyPress(int& key_ascii) {
    if (txtitem.Caption().empty()) return;
    const int k = key_ascii;
    if (k == ui::vbKeyReturn) {
        key_ascii = 0;
        TXTRTN_QTY.SetFocus();
        return;
    }
    lvpur.setVisible(true);
    lvpur.Clear();
    {
        auto rs = conn().read("select purchse_code from purchase where item_code = ? ORDER BY srno DESC",
                              txtitemcode.Text());
        for (; !rs.eof() && lvpur.Count() < 100; rs.move_next()) lvpur.Add(rs.field("purchse_code").text_or(""));
    }
    lvpur.setColumnWidth(1, lvpur.Width() - 400);
    if ((k >= '0' && k <= '9') || k == 8 || k == 9 || k == '.') return;
    key_ascii = 0;
}

void frmpuchase_return::lvpur_Click() {
    ui::ListItem picked = lvpur.SelectedItem();
    if (lvpur.Count() == 0 || !picked) return;
    const std::string code = txtitemcode.Text();
    auto rs = conn().read("select purchse_code, pur_cost from purchase where item_code = ? and purchse_code = ? "
                          "ORDER BY srno",
                          code, picked.Text());
    if (rs.eof()) rt::raise(rt::ErrNoCurrentRecord, "No such purchase of item " + code, "tavrin");
    const std::string number = rs.field("purchse_code").text_or("");
    const std::string cost = rs.field("pur_cost").text_or("");
    rs.close();
    TXTPUR_SUPPY.setText(number);
    TXTRTN_RATE.setCaption(cost);
    show_batch(code, TXTPUR_SUPPY.Text());
    TXTPUR_SUPPY.SetFocus();
}

void frmpuchase_return::lvpur_DblClick() {
    ui::ListItem picked = lvpur.SelectedItem();
    if (lvpur.Count() == 0 || !picked) return;
    TXTPUR_SUPPY.setText(picked.Text());
    TXTRTN_QTY.SetFocus();
}

void frmpuchase_return::TXTRTN_QTY_GotFocus() {
    const std::string number = TXTPUR_SUPPY.Text();
    if (!number.empty()) {
        auto rs = conn().read("select purchse_code, pur_cost from purchase where item_code = ? AND purchse_code = ? "
                              "ORDER BY srno",
                              txtitemcode.Text(), number);
        if (rs.eof()) {
            rs.close();
            ui::msgbox("Not Valid", ui::OkOnly + ui::Exclamation, "Message");
            txtitemcode.setText("");
        } else if (rs.field("purchse_code").text_or("") == number) {
            TXTRTN_RATE.setCaption(rs.field("pur_cost").text_or(""));
            rs.close();
            show_batch(txtitemcode.Text(), number);
        }
    }
    sel_text(TXTRTN_QTY);
    lvpur.setVisible(false);
    if (rt::is_numeric(TXTRTN_QTY.Text())) batch_limit = rt::Currency::parse(TXTRTN_QTY.Text());
}

void frmpuchase_return::TXTRTN_QTY_KeyPress(int& key_ascii) {
    const int k = key_ascii;
    if (k == ui::vbKeyReturn) {
        key_ascii = 0;
        add_line();
        return;
    }
    if ((k >= '0' && k <= '9') || k == 8 || k == 9 || k == '.') return;
    key_ascii = 0;
}

// Enter in the quantity box: the checks, then the line and the totals.
void frmpuchase_return::add_line() {
    const std::string code = txtitemcode.Text();
    if (code.empty()) {
        txtitemcode.setBackColor(ui::vbRed);
        return;
    }
    if (ui::ListItem same = lvpuchase_return.FindItem(code, ui::lvwWhole)) {
        same.setSelected(true);
        ui::msgbox("Before Enter", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    const std::string qty_text = TXTRTN_QTY.Text();
    const auto qty_n = TXTRTN_QTY.Number();
    if (!qty_n || *qty_n == rt::Currency()) {
        ui::msgbox("Not Valid", ui::OkOnly + ui::Exclamation, "message");
        return;
    }
    const rt::Currency qty = *qty_n;
    if (qty > batch_limit) {
        TXTRTN_QTY.setBackColor(ui::vbRed);
        ui::msgbox("Puchased Qty ='" + batch_limit.text() + "'", ui::OkOnly + ui::Exclamation, "Limite For Puchase Qty");
        return;
    }
    if (amount(LABSIH_QTY.Caption()) < qty) {
        ui::msgbox("SIH Qty Over", ui::OkOnly + ui::Exclamation, "Message");
        TXTRTN_QTY.setBackColor(ui::vbRed);
        return;
    }
    if (lvpuchase_return.Count() == 0) {
        labccc.setCaption(labcode.Caption());
    } else if (labcode.Caption() != labccc.Caption()) {
        ui::msgbox("Custem IS Different", ui::OkOnly + ui::Exclamation, "Custem Message");
        return;
    }
    const rt::Currency rate = amount(TXTRTN_RATE.Caption());
    // a line amount or a total past what a return holds adds no line
    const auto line_amount = rt::checked_amount(qty, rate);
    const auto total = line_amount ? rt::checked_sum(amount(lavtotal_return_amount.Caption()), *line_amount)
                                   : std::nullopt;
    if (!total) {
        TXTRTN_QTY.setBackColor(ui::vbRed);
        return;
    }
    ui::ListItem line = lvpuchase_return.Add(code);
    line.setSubItem(1, txtitem.Caption());
    line.setSubItem(2, TXTPUR_SUPPY.Text());
    line.setSubItem(3, qty_text);
    line.setSubItem(4, TXTRTN_RATE.Caption());
    line.setSubItem(5, money(*line_amount));
    line.setSubItem(6, LABAVG_QTY.Caption());
    line.setSubItem(7, lablast_COSE.Caption());

    labtotal_return_qty.setCaption((amount(labtotal_return_qty.Caption()) + qty).text());
    lavtotal_return_amount.setCaption(money(*total) + " ");

    txtitem.setCaption("");
    txtitemcode.setText("");
    TXTPUR_SUPPY.setText("");
    TXTRTN_QTY.setText("");
    for (ui::Label* l : {&TXTRTN_RATE, &LABSIH_QTY, &LABAVG_QTY, &lablast_COSE}) l->setCaption("");
    txtitemcode.SetFocus();
    lvpur.setVisible(false);
}

// ---- totals and adjustment ---------------------------------------------------------------------

void frmpuchase_return::labcode_Change() {
    auto rs = conn().read("select supplier_name, address from supplier where supplier_code = ? ORDER BY srno",
                          trim(labcode.Caption()));
    if (rs.eof()) {
        labsupplier.setCaption("");
        LABADDRESS.setCaption("");
        return;
    }
    labsupplier.setCaption(" " + rs.field("supplier_name").text_or(""));
    LABADDRESS.setCaption(" " + rs.field("address").text_or(""));
}

void frmpuchase_return::lavtotal_return_amount_Change() {
    if (const auto a = labreturn.Number()) labreturn.setText(rt::format_number(*a, "#.00") + " ");
    const std::string total = lavtotal_return_amount.Caption();
    const rt::Currency adjustment = amount(labreturn.Text());
    const bool blank = trim(total).empty();
    const rt::Currency net = (blank ? rt::Currency() : rt::Currency::parse(total)) - adjustment;
    adjustment_open(!blank);
    labnet_amount.setCaption(money(net) + " ");
    if (blank) return;
    const std::string shown = money(rt::Currency::parse(total)) + " ";
    if (shown != total) lavtotal_return_amount.setCaption(shown);  // runs this rule once more, which stops here
}

// Without a total there is nothing to take an adjustment off: the box takes
// no typing and no Tab stop, but keeps the colour of its frame.
void frmpuchase_return::adjustment_open(bool open) {
    labreturn.setLocked(!open);
    labreturn.setTabStop(open);
}

void frmpuchase_return::labreturn_KeyPress(int& key_ascii) {
    if (key_ascii != ui::vbKeyReturn) return;
    key_ascii = 0;
    if (cmdsave_print.Enabled()) cmdsave_print.SetFocus();
    else cmdexit.SetFocus();
}

// The adjustment read through its box (an empty box is none taken off), or
// none when the box holds no figure or one of the whole total or more.
std::optional<rt::Currency> frmpuchase_return::adjustment_within(rt::Currency total) {
    if (trim(labreturn.Text()).empty()) return rt::Currency();
    const auto a = labreturn.Number();
    if (!a || *a >= total) return std::nullopt;
    return a;
}

void frmpuchase_return::labreturn_LostFocus() {
    if (trim(lavtotal_return_amount.Caption()).empty()) return;  // nothing to adjust yet
    const rt::Currency total = rt::Currency::parse(lavtotal_return_amount.Caption());  // blank: type mismatch
    if (const auto adjustment = adjustment_within(total)) {
        labnet_amount.setCaption(money(total - *adjustment) + " ");
        const std::string shown = money(*adjustment) + " ";
        labreturn.setText(shown == ".00 " ? "" : shown);
        return;
    }
    refuse_adjustment(total);
}

void frmpuchase_return::refuse_adjustment(rt::Currency total) {
    ui::msgbox("Adjustment Amount Not Vailed", ui::OkOnly, "Message");
    labreturn.setText("");
    labnet_amount.setCaption(money(total) + " ");  // the emptied box takes nothing off
}

// ---- saving -----------------------------------------------------------------------------------

void frmpuchase_return::cmdsave_Click() {
    if (!cmdsave.Enabled() || !save_right()) return;
    save(false);
}

void frmpuchase_return::cmdsave_print_Click() {
    if (!cmdsave_print.Enabled() || !save_right() || !print_right()) return;
    save(true);
}

void frmpuchase_return::save(bool print) {
    if (lvpuchase_return.Count() == 0) return;
    lvpuchase_return.Item(1).setSelected(true);

    purchasing::ReturnHeader h;
    h.number = labpuchase_return.Caption();
    h.supplier = trim(labcode.Caption());
    h.total_amount = amount(lavtotal_return_amount.Caption());
    // the adjustment is read again: one that is no figure, or takes the whole
    // return, is refused and nothing is written
    const auto adjustment = adjustment_within(h.total_amount);
    if (!adjustment) {
        refuse_adjustment(h.total_amount);
        return;
    }
    h.adjustment = *adjustment;
    h.total_qty = amount(labtotal_return_qty.Caption());
    h.net_amount = amount(labnet_amount.Caption());
    const auto day = rt::parse_datetime(labdate.Caption());
    h.date = day ? day->date : rt::today();
    const auto clock = rt::parse_time(labtime.Caption());
    h.time = clock ? *clock : rt::now().time;
    h.user = frmmen().labusername.Caption();
    std::vector<purchasing::ReturnLine> lines;
    for (int i = 1; i <= lvpuchase_return.Count(); ++i) {
        ui::ListItem row = lvpuchase_return.Item(i);
        lines.push_back({row.Text(), row.SubItem(2), rt::Currency::parse(row.SubItem(3)), amount(row.SubItem(4)),
                         row.SubItem(6), row.SubItem(7)});
    }
    // whole or not at all; the lines stay on failure
    const std::string saved = purchasing::post_purchase_return(h, lines);
    // the printed return and the window name the number it was saved under
    labpuchase_return.setCaption(saved);
    show_saved_as(*this, docno::saved_as(docno::Kind::PurchaseReturn, h.number, saved));

    lvpuchase_return.Clear();
    std::optional<rt::Error> print_failure;
    if (print) {
        try {
            print_return();
        } catch (const rt::Error& e) {
            print_failure = e;
        }
    }
    // The number moves on whatever the printer did, so no number is used twice.
    if (const auto newest = docno::newest_code(conn(), docno::Kind::PurchaseReturn))
        labpuchase_return.setCaption(docno::document_successor(*newest));
    labcode.setCaption("");
    labreturn.setText("");
    labnet_amount.setCaption("");
    labtotal_return_qty.setCaption("");
    lavtotal_return_amount.setCaption("");
    if (print_failure) show_error(*print_failure);
}

void frmpuchase_return::print_return() {
    crsele.destination = report::Destination::Printer;
    crsele.report_file = trim(LABADDRESS.Caption()).empty() ? "D:\\tavrin\\Report\\purchase_rtn1.rpt"
                                                            : "D:\\tavrin\\Report\\purchase_rtn.rpt";
    crsele.selection_formula =
        purchase_history::selection(purchase_history::Document::PurchaseReturn, labpuchase_return.Caption());
    purchasing_windows::shop_formulas(crsele);
    report::choose_pos_printer(crsele, purchasing_windows::pos_printer());
    crsele.run_report();
}

// ---- commands ----------------------------------------------------------------------------------

void frmpuchase_return::cmdcancel_Click() {
    lvpuchase_return.Clear();
    labcode.setCaption("");
    labtotal_return_qty.setCaption("");
    labreturn.setText("");
    labnet_amount.setCaption("");
    lavtotal_return_amount.setCaption("");
    txtitemcode.SetFocus();
}

void frmpuchase_return::cmdtra_Click() {
    undim_main();
    set_alpha(*this, win_alpha);
}
