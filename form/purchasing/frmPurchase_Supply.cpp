#include "form/purchasing/frmPurchase_Supply.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "form/core/Misc.h"
#include "form/core/Module1.h"
#include "form/core/save_refused.h"
#include "form/core/frmmen.h"
#include "form/core/rights.h"
#include "form/core/till.h"
#include "form/masters/doc_number.h"
#include "form/purchasing/posting.h"
#include "form/purchasing/windows.h"
#include "form/sales/cost_code.h"
#include "platform/rt/number.h"
#include "platform/rt/number_rule.h"

TAVRIN_FORM_DEFINE(frmPurchase_Supply)

namespace {

using purchasing_windows::kEntryBox;
using purchasing_windows::kEntryColour;
using purchasing_windows::trim;

// A shown amount or quantity ("1,250.00 ", "2.5", "") as an exact number;
// an empty text is 0, a text that is no number raises 13.
rt::Currency figure(const std::string& shown) {
    if (trim(shown).empty()) return rt::Currency();
    return rt::Currency::parse(shown);
}

// A quantity read leniently ("2.5", "3 units" is 3), exactly where it can.
rt::Currency lenient(const std::string& shown) {
    if (rt::is_numeric(shown)) return rt::Currency::parse(shown);
    return rt::Currency::from_double(rt::val(shown));
}

// A number text formatted with a pattern; a text that is no number stays.
std::string formatted(const std::string& text, const char* pattern) {
    if (!rt::is_numeric(text)) return text;
    return rt::format_number(rt::Currency::parse(text), pattern);
}

std::string money(rt::Currency v) { return rt::format_number(v, "#,###.00"); }

bool starts_with_digit(const std::optional<db::Value>& v, char digit) {
    if (!v || v->is_null()) return false;
    const std::string t = v->text();
    return !t.empty() && t[0] == digit;
}

// The print right: a first character that is a digit other than 2.
bool print_right(const std::optional<db::Value>& v) {
    if (!v || v->is_null()) return false;
    const std::string t = v->text();
    return !t.empty() && t[0] >= '0' && t[0] <= '9' && t[0] != '2';
}

}  // namespace

frmPurchase_Supply::frmPurchase_Supply() : Form("frmPurchase_Supply") {
    setCaption("Purchase Supply");
    Move(0, 0, 15360, 11000);

    // design sizes the layout reads
    img1.Move(12000, 200, 2895, 1215);
    labname.Move(200, 200, 11000, 495);
    purchasing_windows::dress_title(labname, img1, "Goods Received", ui::Glyph::None, 193, 81);
    labpuchase_supplier1.Move(200, 800, 2055, 375);
    labpuchase_supplier.Place(2300, 800, 1815, 375, ui::look::Caption.centred());
    labsaved.Move(4200, 800, 1750, 375);
    purchasing_windows::dress_saved(labsaved);
    labdate1.Move(6000, 800, 1215, 375);
    labdate.Place(7300, 800, 1695, 375, ui::Look{}.centred());
    labtime1.Move(9100, 800, 1695, 375);
    labtime.Place(10850, 800, 1695, 375, ui::Look{}.centred());

    labcode.Move(200, 1280, 2055, 375);
    cmbcode.Move(2300, 1280, 1815, 450);
    labsupplier.Move(4250, 1280, 1335, 375);
    cmbsupplier.Move(6120, 1280, 5000, 450);
    LABADDRESS.Move(200, 1760, 2055, 375);
    cmbaddress.Move(2640, 1760, 8500, 375);
    labnew_c.Place(4150, 1280, 500, 375, ui::Look{}.on(ui::vbRed));
    labnew_c.setVisible(false);
    labse.setVisible(false);
    for (ui::ListView* lv : {&lvcode, &lvSupplier}) {
        lv->Move(0, 0, 1815, 2055);
        lv->AddColumn("code", 1500);
        lv->setVisible(false);
        lv->setFullRowSelect(true);
    }

    labitem_code.Move(200, 8000, 1600, 480);
    txtitemcode.Place(200, 8500, 1600, 600, kEntryBox);
    txtitemcode.setMaxLength(9);
    labitem.Move(1800, 8000, 2700, 480);
    txtitem.Move(1800, 8500, 2700, 600);
    labpurchase_qty.Move(4500, 8000, 1400, 480);
    txtpurchese_qty.Place(4500, 8500, 1400, 600, kEntryBox);
    txtpurchese_qty.setMaxLength(6);
    // signed: a negative quantity entered again for a listed item takes it
    // off the line
    txtpurchese_qty.setNumberKind(rt::NumberKind::SignedQuantity);
    labpuchese_cost.Move(5900, 8000, 2500, 480);
    txtpurchese_cost.Place(5900, 8500, 2500, 600, kEntryBox.right());
    labsell_cost.Move(8400, 8000, 2800, 480);
    txtsell_rate.Place(8400, 8500, 2800, 600, kEntryBox.right());
    for (ui::TextBox* t : {&txtpurchese_cost, &txtsell_rate}) t->setNumberKind(rt::NumberKind::Money);
    labsih_qty1.Move(13500, 8000, 1447, 480);
    labsih_qty2.Move(13500, 8480, 1447, 585);
    LABSIH_QTY.Place(13500, 8585, 1447, 375, ui::look::Caption.centred());
    labavrg_cost1.Move(12000, 8000, 1447, 480);
    labavrg_cost2.Move(12000, 8480, 1447, 585);
    labavrg_cost.Place(12000, 8585, 1447, 375, ui::look::Caption.centred());
    for (ui::Label* l : {&LABSIH_QTY, &labavrg_cost}) l->setBackStyleOpaque(false);

    lvpuchase.Move(200, 2300, 11000, 5500);
    lvpuchase.setToolTipText("Click On The Report");
    lvpuchase.setFullRowSelect(true);
    lvpuchase.setGridLines(true);
    const std::tuple<const char*, int, int> columns[] = {
        {"Item Code", 1600, ui::lvwColumnLeft}, {" Item Name", 2000, ui::lvwColumnLeft},
        {"Cost Code", 2000, ui::lvwColumnRight}, {"Pur Qty", 1400, ui::lvwColumnCenter},
        {"Pur Cost", 2500, ui::lvwColumnRight},  {"Amount", 2500, ui::lvwColumnRight},
        {"avg", 0, ui::lvwColumnLeft},           {"sell cost", 0, ui::lvwColumnLeft}};
    for (auto [header, width, align] : columns) lvpuchase.AddColumn(header, width, align);

    labtotal_puchase1.Move(12000, 2400, 2895, 375);
    labtotal_puchase.Place(12000, 2760, 2895, 375, ui::look::Figure);
    labtotal_puchase_qty1.Move(12000, 4000, 2895, 375);
    labtotal_puchase_qty.Place(12000, 4375, 2895, 375, ui::look::Caption);
    labcc.Move(840, 6840, 375, 375);
    labcc.setBackStyleOpaque(false);
    for (ui::Label* l : {&labty, &labtt, &labtem}) l->setVisible(false);
    Label1.Move(2760, 7080, 6255, 15);

    static const char* const history_tips[] = {"Supplier History", "Purchase History", "Purchase Return History"};
    purchasing_windows::dress_buttons({&cmditem_seach, {&cmdsuplier_history, &cmdpuchase_history, &cmdpuchase_rtn_history},
                                       history_tips, &cmdsave_print, &cmdsave, &cmdcancel, &cmdexit},
                                      9500);
    cmdTemporary_save.Move(0, 9500, 1458, 755);
    cmdTemporary_save.setBackColor(ui::RGB(0, 192, 192));
    cmdTemporary_save.setToolTipText("Temporary Save");
    cmdtra.setVisible(false);

    // tab order of the controls that take the focus
    const std::pair<ui::Control*, int> order[] = {
        {&txtitemcode, 0},        {&txtpurchese_qty, 1},     {&txtpurchese_cost, 2},   {&txtsell_rate, 3},
        {&cmdexit, 4},            {&cmbcode, 5},             {&cmdsave_print, 7},      {&cmdsave, 8},
        {&cmbsupplier, 14},       {&lvpuchase, 16},          {&cmditem_seach, 22},     {&cmdcancel, 23},
        {&cmdsuplier_history, 24}, {&cmdpuchase_history, 25}, {&cmdpuchase_rtn_history, 26},
        {&cmdTemporary_save, 44}, {&lvcode, 45},             {&lvSupplier, 46},        {&cmdtra, 47}};
    for (auto [c, i] : order) c->setTabIndex(i);


    txtitemcode.on_Change(this, &frmPurchase_Supply::txtitemcode_Change);
    txtitemcode.on_GotFocus(this, &frmPurchase_Supply::txtitemcode_GotFocus);
    txtitemcode.on_KeyDown(this, &frmPurchase_Supply::txtitemcode_KeyDown);
    txtitemcode.on_KeyPress(this, &frmPurchase_Supply::txtitemcode_KeyPress);
    txtitemcode.on_LostFocus(this, &frmPurchase_Supply::txtitemcode_LostFocus);
    txtpurchese_qty.on_Change(this, &frmPurchase_Supply::txtpurchese_qty_Change);
    txtpurchese_qty.on_GotFocus(this, &frmPurchase_Supply::txtpurchese_qty_GotFocus);
    txtpurchese_qty.on_KeyPress(this, &frmPurchase_Supply::txtpurchese_qty_KeyPress);
    txtpurchese_qty.on_LostFocus(this, &frmPurchase_Supply::txtpurchese_qty_LostFocus);
    txtpurchese_cost.on_GotFocus(this, &frmPurchase_Supply::txtpurchese_cost_GotFocus);
    txtpurchese_cost.on_KeyPress(this, &frmPurchase_Supply::txtpurchese_cost_KeyPress);
    txtpurchese_cost.on_LostFocus(this, &frmPurchase_Supply::txtpurchese_cost_LostFocus);
    txtsell_rate.on_GotFocus(this, &frmPurchase_Supply::txtsell_rate_GotFocus);
    txtsell_rate.on_KeyPress(this, &frmPurchase_Supply::txtsell_rate_KeyPress);
    txtsell_rate.on_LostFocus(this, &frmPurchase_Supply::txtsell_rate_LostFocus);
    labavrg_cost.on_MouseMove([this](int, int, float, float) { labavrg_cost.setToolTipText(labavrg_cost.Caption()); });

    cmdsave.on_Click(this, &frmPurchase_Supply::cmdsave_Click);
    cmdsave_print.on_Click(this, &frmPurchase_Supply::cmdsave_print_Click);
    cmdTemporary_save.on_Click(this, &frmPurchase_Supply::cmdTemporary_save_Click);
    cmdcancel.on_Click(this, &frmPurchase_Supply::cmdcancel_Click);
    cmdexit.on_Click(this, &frmPurchase_Supply::cmdexit_Click);
    cmditem_seach.on_Click(this, &frmPurchase_Supply::cmditem_seach_Click);
    cmdsuplier_history.on_Click(this, &frmPurchase_Supply::cmdsuplier_history_Click);
    cmdpuchase_history.on_Click(this, &frmPurchase_Supply::cmdpuchase_history_Click);
    cmdpuchase_rtn_history.on_Click(this, &frmPurchase_Supply::cmdpuchase_rtn_history_Click);
    cmdtra.on_Click(this, &frmPurchase_Supply::cmdtra_Click);
    tt.on_Timer(this, &frmPurchase_Supply::tt_Timer);
}

// ---- opening ----------------------------------------------------------------------

void frmPurchase_Supply::Form_Load() {
    db_connect();
    apply_rights();

    setBackColor(ui::RGB(160, 240, 240));
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &labcode, &labsupplier, &LABADDRESS, &labtotal_puchase1, &labtotal_puchase_qty1, &labsih_qty1,
             &labavrg_cost1, &labdate1, &labtime1, &labpuchase_supplier1})
        c->setBackColor(ui::RGB(255, 204, 0));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmbaddress, &labtotal_puchase_qty, &labtotal_puchase,
                                                              &labsih_qty2, &labavrg_cost2, &labpuchase_supplier,
                                                              &labdate, &labtime, &txtitem})
        c->setBackColor(ui::RGB(245, 239, 151));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labitem_code, &labitem, &labpurchase_qty,
                                                              &labpuchese_cost, &labsell_cost})
        c->setBackColor(ui::RGB(43, 158, 103));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmbcode, &cmbsupplier, &txtitemcode, &txtpurchese_qty,
                                                              &txtpurchese_cost, &txtsell_rate})
        c->setBackColor(kEntryColour);

    auto& m = frmmen();
    show_shop_name(labname);
    labdate.setCaption(rt::short_date(rt::today()));

    {
        auto rs = conn().read("select supplier_code, supplier_name from supplier ORDER BY srno");
        for (; !rs.eof(); rs.move_next()) {
            cmbcode.AddItem(rs.field("supplier_code").text_or(""));
            cmbsupplier.AddItem(rs.field("supplier_name").text_or(""));
        }
    }
    labse.setCaption("0");
    // Without a number to propose (no start number, no purchase yet) the
    // window cannot book a purchase: it says so and closes.
    try {
        labpuchase_supplier.setCaption(docno::next_number(conn(), docno::Kind::Purchase));
    } catch (const rt::Error& e) {
        show_error(e);
        Unload();
        return;
    }

    // The parked purchase comes back when the window is first shown
    // (Form_Activate), never in a hidden load.

    const std::pair<ui::CommandButton*, const char*> pictures[] = {
        {&cmdexit, "exitb"},          {&cmdsave, "saveb"},
        {&cmdcancel, "cancelb"},      {&cmdsave_print, "saveprintb"},
        {&cmditem_seach, "Item_searchb"}, {&cmdsuplier_history, "supplierb"},
        {&cmdpuchase_history, "purchaseb"}, {&cmdpuchase_rtn_history, "purchasertnb"},
        {&cmdTemporary_save, "temparysaveb"}};  // "Hold"; the sale windows hold with "Hold Sale"
    for (auto [b, key] : pictures) b->setPicture(m.imlist.ListImages(key));
}

// The user's rights: `pur` of pre_dis "3 - Save" saves and parks; `pur` of
// pre_print other than "2 - No" prints as well. A missing row allows
// nothing (after the usual "no data").
void frmPurchase_Supply::apply_rights() {
    const std::string user = frmmen().labusername.Caption();
    const auto shown = rights::newest("pre_dis", "pur", user);
    const auto print = rights::newest("pre_print", "pur", user);
    const bool save = starts_with_digit(shown, '3');
    cmdsave.setEnabled(save);
    cmdTemporary_save.setEnabled(save);
    cmdsave_print.setEnabled(save && print_right(print));
    if (!shown || !print) show_error(rt::Error(rt::ErrNoCurrentRecord, "No current record"));
}

bool frmPurchase_Supply::may_save() const {
    return starts_with_digit(rights::newest("pre_dis", "pur", frmmen().labusername.Caption()), '3');
}

bool frmPurchase_Supply::may_print() const {
    return print_right(rights::newest("pre_print", "pur", frmmen().labusername.Caption()));
}

void frmPurchase_Supply::Form_Activate() {
    if (shown_before_) return;
    shown_before_ = true;
    const std::string till = till_name(), user = frmmen().labusername.Caption();
    purchasing::claim_unowned_parked(conn(), till, user);
    auto parked = purchasing::read_parked(conn(), till);
    const bool any = !parked.eof();
    parked.close();
    if (any) bring_back_parked();
    else first_supplier();
}

void frmPurchase_Supply::bring_back_parked() {
    // only this till's parked purchase; its rows stay in the
    // table until the purchase is saved, parked again or cancelled
    auto rs = purchasing::read_parked(conn(), till_name());
    if (rs.eof()) return;
    parked_rows_.clear();
    labpuchase_supplier.setCaption(rs.field("purchse_code").text_or(""));
    cmbcode.setText(rs.field("suplier_code").text_or(""));
    cmbsupplier.setText(rs.field("supplier_name").text_or(""));
    cmbaddress.setCaption(" " + rs.field("supplier_add").text_or(""));
    lvpuchase.Clear();
    for (; !rs.eof(); rs.move_next()) {
        const std::string qty = rs.field("pur_qty").text_or("");
        const rt::Currency cost = figure(rs.field("pur_cost").text_or(""));
        parked_rows_.push_back(rs.field("srno").integer());
        ui::ListItem line = lvpuchase.Add(rs.field("item_code").text_or(""));
        line.setSubItem(1, rs.field("item_name").text_or(""));
        line.setSubItem(2, rs.field("cost_code").text_or(""));
        line.setSubItem(3, qty);
        line.setSubItem(4, money(cost));
        line.setSubItem(5, money(lenient(qty) * cost));
        line.setSubItem(6, rs.field("avg").text_or(""));
        line.setSubItem(7, rs.field("sell_cost").text_or(""));
    }
    rs.close();
    show_totals();
    lvcode.setVisible(false);
    txtitemcode.setTabIndex(0);
}

// The first supplier into the supplier boxes; with no supplier at all the
// user is asked to create one.
void frmPurchase_Supply::first_supplier() {
    auto rs = conn().read("select * from supplier ORDER BY srno");
    if (rs.eof()) {
        rs.close();
        ui::msgbox("Please Frist Create  Supplier", ui::OkOnly, "Message");
        if (ui::Form* f = purchasing_windows::built("frmSupplier", "New Supplier")) f->Show(ui::vbModal);
        return;
    }
    suppliers_.show(rs);
}

// ---- item entry ----------------------------------------------------------------------

ui::ListItem frmPurchase_Supply::line_of(const std::string& code) const {
    for (int i = 1; i <= lvpuchase.Count(); ++i)
        if (lvpuchase.Item(i).Text() == code) return lvpuchase.Item(i);
    return {};
}

void frmPurchase_Supply::txtitemcode_Change() {
    labavrg_cost.setCaption("");
    LABSIH_QTY.setCaption("");
    if (lvpuchase.Count() == 0) labtotal_puchase.setCaption("");
}

void frmPurchase_Supply::txtitemcode_GotFocus() {
    if (!labcc.Caption().empty()) {
        labcc.setCaption("");
        return;
    }
    lvcode.setVisible(false);
    lvSupplier.setVisible(false);
    txtitem.setCaption("");
    txtitemcode.setText("");
    txtpurchese_qty.setText("");
    txtpurchese_cost.setText("");
    txtsell_rate.setText("");
}

void frmPurchase_Supply::txtitemcode_KeyDown(int& key_code, int) {
    if (key_code != ui::vbKeyF1) return;
    txtitemcode.setText("");
    purchasing_windows::open_item_search(*this, nullptr, "2");
}

void frmPurchase_Supply::txtitemcode_KeyPress(int& key_ascii) {
    const int k = key_ascii;
    if (k == ui::vbKeyReturn) {
        key_ascii = 0;
        if (!txtitemcode.Text().empty()) {
            txtsell_rate.SetFocus();
            if (txtitemcode.Text().empty()) return;  // the code was refused; its box has the focus
            txtpurchese_cost.SetFocus();
            txtpurchese_qty.SetFocus();
        } else if (lvpuchase.Count() > 0 && cmdsave.Enabled()) {
            if (cmdsave_print.Enabled()) cmdsave_print.SetFocus();
            else cmdsave.SetFocus();
        } else {
            cmdexit.SetFocus();
        }
        return;
    }
    if ((k >= '0' && k <= '9') || k == 8 || k == 9 || k == '.') return;
    key_ascii = 0;
}

void frmPurchase_Supply::txtitemcode_LostFocus() {
    const std::string code = txtitemcode.Text();
    if (code.empty()) return;
    auto item = conn().read("select * from new_item where Item_code=? ORDER BY srno", code);
    if (item.eof()) {
        item.close();
        ui::msgbox("Invalid Item Code", ui::OkOnly + ui::Exclamation, "Item Code");
        txtitemcode.setText("");
        txtitemcode.SetFocus();
        return;
    }
    txtitem.setCaption(" " + item.field("New_item").text_or(""));
    if (ui::ListItem line = line_of(code)) {
        line.setSelected(true);
        txtpurchese_cost.setText(line.SubItem(4));
        txtsell_rate.setText(line.SubItem(7));
    } else {
        txtpurchese_cost.setText(item.field("Cost_rate").text_or(""));
        txtsell_rate.setText(item.field("Sell_rate").text_or(""));
    }
    item.close();
    // An item without a stock row (the non-inventory codes) simply shows no
    // stock in hand.
    const auto sih = purchasing::stock_in_hand(code);
    LABSIH_QTY.setCaption(sih ? sih->text() : "");
    const auto average = purchasing::batch_totals(code).average();
    labavrg_cost.setCaption(average ? rt::format_number(*average, "#.00") : "0.00");
}

void frmPurchase_Supply::txtpurchese_qty_Change() { txtpurchese_qty.setBackColor(kEntryColour); }

void frmPurchase_Supply::txtpurchese_qty_GotFocus() {
    txtpurchese_qty.setText("1");
    sel_text(txtpurchese_qty);
}

void frmPurchase_Supply::txtpurchese_qty_KeyPress(int& key_ascii) {
    const int k = key_ascii;
    if (k == ui::vbKeyReturn) {
        key_ascii = 0;
        txtpurchese_cost.SetFocus();
        return;
    }
    if ((k >= '0' && k <= '9') || k == 8 || k == 9 || k == '-' || k == '.') return;
    key_ascii = 0;
}

void frmPurchase_Supply::txtpurchese_qty_LostFocus() {
    if (!txtitemcode.Text().empty() && txtpurchese_qty.Text().empty()) {
        ui::msgbox("Purchase Qty Invaild", ui::OkOnly, "message");
        txtpurchese_qty.SetFocus();
    }
}

void frmPurchase_Supply::txtpurchese_cost_GotFocus() {
    if (txtpurchese_cost.Text() == "0.00") txtpurchese_cost.setText("");
    else sel_text(txtpurchese_cost);
}

// Cost and sell rate: figures only while the item has no line yet; the
// price of a listed item cannot be typed over.
static bool price_key(int& key_ascii, bool listed) {
    const int k = key_ascii;
    if (k == ui::vbKeyReturn) return true;
    if (!listed && ((k >= '0' && k <= '9') || k == 8 || k == 9 || k == '.')) return false;
    key_ascii = 0;
    return false;
}

void frmPurchase_Supply::txtpurchese_cost_KeyPress(int& key_ascii) {
    if (price_key(key_ascii, bool(line_of(txtitemcode.Text())))) {
        key_ascii = 0;
        txtsell_rate.SetFocus();
    }
}

void frmPurchase_Supply::txtpurchese_cost_LostFocus() {
    if (txtpurchese_cost.Text().empty()) txtpurchese_cost.setText("0.00");
    else txtpurchese_cost.setText(formatted(txtpurchese_cost.Text(), "###,###.00"));
}

void frmPurchase_Supply::txtsell_rate_GotFocus() {
    if (txtsell_rate.Text() == "0.00") txtsell_rate.setText("");
    else sel_text(txtsell_rate);
}

void frmPurchase_Supply::txtsell_rate_KeyPress(int& key_ascii) {
    if (txtitemcode.Text().empty()) {
        if (key_ascii == ui::vbKeyReturn) key_ascii = 0;  // every key, and Enter does nothing
        return;
    }
    if (price_key(key_ascii, bool(line_of(txtitemcode.Text())))) {
        key_ascii = 0;
        enter_line();
    }
}

void frmPurchase_Supply::txtsell_rate_LostFocus() {
    const std::string t = txtsell_rate.Text();
    if (!t.empty() && t != "0.00") txtsell_rate.setText(formatted(t, "###,###.00"));
}

// Enter in the sell rate: a new line, or the quantity added to the item's
// line after "Do You Want Double Enter".
void frmPurchase_Supply::enter_line() {
    const std::string code = txtitemcode.Text();
    const std::string letters = kept_letters_.code_or(txtpurchese_cost.Text(), "");
    if (ui::ListItem line = line_of(code)) {
        if (ui::msgbox("Do You Want Double Enter", ui::YesNo + ui::Exclamation, "Massege") == ui::Yes) {
            line.setSelected(true);
            const rt::Currency q0 = figure(line.SubItem(3)), a0 = figure(line.SubItem(5));
            const auto qty = txtpurchese_qty.Number();
            const auto cost = txtpurchese_cost.Number();
            // a figure that is none, or a sum or amount past what a line
            // holds, adds nothing to the line
            const auto new_qty = qty ? rt::checked_sum(q0, *qty) : std::nullopt;
            const auto added = qty && cost ? rt::checked_amount(*qty, *cost) : std::nullopt;
            const auto amount = added ? rt::checked_sum(*added, a0) : std::nullopt;
            if (!new_qty || !amount || *new_qty > rt::number_rule(rt::NumberKind::Quantity).max) {
                txtpurchese_qty.setBackColor(ui::vbRed);
                return;
            }
            if (*new_qty > rt::Currency()) {
                line.setSubItem(3, new_qty->text());
                line.setSubItem(5, money(*amount));
                ui::ListItem last = lvpuchase.Item(lvpuchase.Count());
                last.setSelected(true);
                last.EnsureVisible();
            } else {
                lvpuchase.Remove(line.Index());
            }
            show_totals();
            clear_entry();
            // the emptied code box blanks the total of an empty list; the
            // list was emptied by this merge, so its total of .00 stands
            if (lvpuchase.Count() == 0) show_totals();
            return;
        }
        clear_entry();
        return;
    }
    // The figures are read through the number rule: an empty, lettered or
    // zero cost is asked for (the box turns red), never stored as 0.
    const auto cost_n = txtpurchese_cost.Number();
    if (!cost_n || *cost_n == rt::Currency()) {
        txtpurchese_cost.setBackColor(ui::vbRed);
        txtpurchese_cost.SetFocus();
        return;
    }
    if (!txtsell_rate.Number()) {
        txtsell_rate.setBackColor(ui::vbRed);
        return;
    }
    const auto qty_n = txtpurchese_qty.Number();
    const auto amount = qty_n ? rt::checked_amount(*qty_n, *cost_n) : std::nullopt;
    if (!qty_n || !amount) {
        // a quantity x cost that cannot be computed adds no line; the box
        // turns red after taking the focus, whose "1" would clear the colour
        txtpurchese_qty.SetFocus();
        txtpurchese_qty.setBackColor(ui::vbRed);
        return;
    }
    txtpurchese_cost.setText(formatted(txtpurchese_cost.Text(), "#.00"));
    txtsell_rate.setText(formatted(txtsell_rate.Text(), "#.00"));
    if (rt::val(txtsell_rate.Text()) < rt::val(txtpurchese_cost.Text())) {
        txtpurchese_cost.setBackColor(ui::vbRed);
        txtsell_rate.setBackColor(ui::vbRed);
        return;
    }
    const rt::Currency qty = *qty_n;
    if (qty < rt::Currency(1)) {
        txtpurchese_qty.setBackColor(ui::vbRed);
        txtpurchese_qty.SetFocus();
        return;
    }
    const rt::Currency cost = *cost_n;
    ui::ListItem line = lvpuchase.Add(code);
    line.setSubItem(1, txtitem.Caption());
    line.setSubItem(2, letters);
    line.setSubItem(3, txtpurchese_qty.Text());
    line.setSubItem(4, money(cost));
    line.setSubItem(5, money(*amount));
    line.setSubItem(6, labavrg_cost.Caption());
    line.setSubItem(7, txtsell_rate.Text());
    txtpurchese_cost.setBackColor(kEntryColour);
    txtsell_rate.setBackColor(kEntryColour);
    ui::ListItem last = lvpuchase.Item(lvpuchase.Count());
    last.setSelected(true);
    last.EnsureVisible();
    show_totals();
    clear_entry();
}

// Both totals, summed exactly over the lines.
void frmPurchase_Supply::show_totals() {
    rt::Currency qty, amount;
    for (int i = 1; i <= lvpuchase.Count(); ++i) {
        qty += lenient(lvpuchase.Item(i).SubItem(3));
        amount += figure(lvpuchase.Item(i).SubItem(5));
    }
    labtotal_puchase_qty.setCaption(qty.text());
    labtotal_puchase.setCaption(money(amount) + " ");
}

void frmPurchase_Supply::clear_entry() {
    txtitemcode.setText("");
    txtpurchese_qty.setText("");
    txtpurchese_cost.setText("");
    txtsell_rate.setText("");
    txtitem.setCaption("");
    txtitemcode.SetFocus();
}

void frmPurchase_Supply::tt_Timer() { labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss")); }

// ---- saving ------------------------------------------------------------------------------

void frmPurchase_Supply::cmdsave_Click() {
    if (!cmdsave.Enabled() || !may_save()) return;
    save(false);
}

void frmPurchase_Supply::cmdsave_print_Click() {
    if (!cmdsave_print.Enabled() || !may_save() || !may_print()) return;
    save(true);
}

void frmPurchase_Supply::save(bool print) {
    if (lvpuchase.Count() == 0) {
        txtitemcode.SetFocus();
        return;
    }
    lvpuchase.Item(1).setSelected(true);
    if (trim(cmbcode.Text()).empty()) {
        cmbcode.setBackColor(ui::vbRed);
        return;
    }

    purchasing::PurchaseHeader h;
    h.number = labpuchase_supplier.Caption();
    h.supplier = cmbcode.Text();
    h.total_amount = figure(labtotal_puchase.Caption());
    h.total_qty = figure(labtotal_puchase_qty.Caption());
    const auto stamp = purchasing_windows::stamp(labdate, labtime);
    h.date = stamp.date;
    h.time = stamp.time;
    h.user = stamp.user;
    h.parked_rows = parked_rows_;
    // Every line's figures are read again through the number rule: a line
    // whose quantity, cost or sell rate is none (or a cost of 0) is selected,
    // the list turns red and nothing is written.
    for (int i = 1; i <= lvpuchase.Count(); ++i) {
        ui::ListItem row = lvpuchase.Item(i);
        const auto q = rt::read_number(trim(row.SubItem(3)), rt::number_rule(rt::NumberKind::Quantity));
        const auto c = rt::read_number(trim(row.SubItem(4)), rt::number_rule(rt::NumberKind::Money));
        const auto sell = rt::read_number(trim(row.SubItem(7)), rt::number_rule(rt::NumberKind::Money));
        if (q && c && sell && *c != rt::Currency() && rt::checked_amount(*q, *c)) continue;
        row.setSelected(true);
        row.EnsureVisible();
        lvpuchase.setBackColor(ui::vbRed);
        return;
    }
    std::vector<purchasing::PurchaseLine> lines;
    for (int i = 1; i <= lvpuchase.Count(); ++i) {
        ui::ListItem row = lvpuchase.Item(i);
        lines.push_back({row.Text(), row.SubItem(2), lenient(row.SubItem(3)), figure(row.SubItem(4)),
                         figure(row.SubItem(7)), row.SubItem(6)});
    }
    // whole or not at all; the lines stay on failure
    const std::string saved = purchasing::post_purchase(h, lines);
    parked_rows_.clear();
    // the printed purchase and the window name the number it was saved under
    labpuchase_supplier.setCaption(saved);
    show_saved_as(*this, docno::saved_as(docno::Kind::Purchase, h.number, saved));

    lvpuchase.Clear();
    labtotal_puchase_qty.setCaption("");
    labtotal_puchase.setCaption("");
    const auto print_failure = print ? purchasing_windows::print_caught([this] { print_purchase(); }) : std::nullopt;
    propose_after_save();
    first_supplier();
    txtitemcode.SetFocus();
    if (print_failure) show_error(*print_failure);
}

void frmPurchase_Supply::print_purchase() {
    purchasing_windows::print_on_pos(crsele, cmbaddress.Caption(), "D:\\tavrin\\Report\\purchase.rpt",
                                     "D:\\tavrin\\Report\\purchase_a.rpt",
                                     "{purchase.purchse_code} =" + report::quote(labpuchase_supplier.Caption(), '"'));
}

void frmPurchase_Supply::propose_after_save() {
    const auto newest = docno::newest_code(conn(), docno::Kind::Purchase);
    if (newest) labpuchase_supplier.setCaption(docno::document_successor(*newest));
}

// ---- parking -----------------------------------------------------------------------------

void frmPurchase_Supply::cmdTemporary_save_Click() {
    if (!cmdTemporary_save.Enabled() || !may_save()) return;
    if (lvpuchase.Count() == 0) return;
    lvpuchase.Item(1).setSelected(true);
    {
        // one parked purchase per till; the one on screen is parked anew
        purchasing::claim_unowned_parked(conn(), till_name(), frmmen().labusername.Caption());
        auto rs = purchasing::read_parked(conn(), till_name());
        for (; !rs.eof(); rs.move_next()) {
            if (rs.field("purchse_code").text_or("").empty()) continue;
            bool on_screen = false;
            for (std::int64_t r : parked_rows_) on_screen = on_screen || r == rs.field("srno").integer();
            if (on_screen) continue;
            cmdTemporary_save.setEnabled(false);
            return;
        }
    }
    if (trim(cmbcode.Text()).empty()) {
        cmbcode.setBackColor(ui::vbRed);
        return;
    }
    std::vector<purchasing::ParkedLine> lines;
    for (int i = 1; i <= lvpuchase.Count(); ++i) {
        ui::ListItem row = lvpuchase.Item(i);
        lines.push_back({row.Text(), row.SubItem(1), row.SubItem(2), row.SubItem(3), row.SubItem(4), row.SubItem(7),
                         row.SubItem(6)});
    }
    purchasing::park_purchase(conn(),
                              {labpuchase_supplier.Caption(), cmbcode.Text(), cmbsupplier.Text(), cmbaddress.Caption(),
                               frmmen().labusername.Caption(), till_name()},
                              lines, parked_rows_);
    parked_rows_.clear();
    lvpuchase.Clear();
    cmdTemporary_save.setEnabled(false);
    cmdsave.setEnabled(false);
    cmdsave_print.setEnabled(false);
}

// ---- commands ----------------------------------------------------------------------------

// The lines on screen brought back from a parked purchase are given up: its
// rows go. False (shown) when they could not be deleted; the lines then stay.
bool frmPurchase_Supply::discard_parked_rows() {
    if (parked_rows_.empty()) return true;
    try {
        db::Transaction tx(conn());
        purchasing::delete_parked(conn(), parked_rows_);
        tx.commit();
    } catch (const rt::Error& e) {
        show_error(e);
        return false;
    }
    parked_rows_.clear();
    return true;
}

void frmPurchase_Supply::cmdcancel_Click() {
    if (!discard_parked_rows()) return;
    lvpuchase.Clear();
    txtitemcode.SetFocus();
    labtotal_puchase.setCaption("");
    labtotal_puchase_qty.setCaption("");
}

void frmPurchase_Supply::cmdexit_Click() {
    if (lvpuchase.Count() > 0 &&
        ui::msgbox("Do You Want To Exit? ", ui::YesNo + ui::Exclamation, "Exit") != ui::Yes)
        return;
    if (!discard_parked_rows()) return;
    enable_main();
    Unload();
}

void frmPurchase_Supply::cmditem_seach_Click() { purchasing_windows::open_item_search(*this, &labcc, "2"); }

void frmPurchase_Supply::cmdsuplier_history_Click() {
    purchasing_windows::open_supplier_history(cmbcode.Text());
}

void frmPurchase_Supply::cmdpuchase_history_Click() {
    if (ui::Form* f = purchasing_windows::built("frmpuchasse_histry", "Purchase History")) f->Show(ui::vbModal);
}

void frmPurchase_Supply::cmdpuchase_rtn_history_Click() {
    if (ui::Form* f = purchasing_windows::built("frmpurchase_return_histry", "Purchase Return History"))
        f->Show(ui::vbModal);
}

void frmPurchase_Supply::cmdtra_Click() {
    undim_main();
    set_alpha(*this, win_alpha);
}

// ---- layout --------------------------------------------------------------------------------

void frmPurchase_Supply::Form_Resize() {
    auto& m = frmmen();
    // 1. the main window's place, 500 twips lower
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    auto right = [](const ui::Control& c) { return c.Left() + c.Width(); };
    auto bottom = [](const ui::Control& c) { return c.Top() + c.Height(); };

    // 2. title and left edge (inside the window, whatever its position)
    labname.setLeft(200);
    labname.setTop(200);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labcode, &LABADDRESS, &lvpuchase, &labitem_code,
                                                              &txtitemcode, &cmditem_seach})
        c->setLeft(labname.Left());
    // 3. banner
    img1.setLeft(W - (img1.Width() + 200));
    img1.setTop(labname.Top());
    labname.setWidth(W - (img1.Width() + 500));
    // 4. right-hand column
    labtotal_puchase.setWidth(img1.Width());
    labtotal_puchase.setLeft(img1.Left());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labtotal_puchase1, &labtotal_puchase_qty,
                                                              &labtotal_puchase_qty1}) {
        c->setWidth(labtotal_puchase.Width());
        c->setLeft(img1.Left());
    }
    labavrg_cost1.setWidth(img1.Width() / 2);
    labavrg_cost1.setLeft(img1.Left());
    labavrg_cost2.setWidth(labavrg_cost1.Width());
    labavrg_cost2.setLeft(img1.Left());
    labavrg_cost.setWidth(labavrg_cost2.Width());
    labavrg_cost.setLeft(labavrg_cost2.Left());
    labsih_qty1.setWidth(labavrg_cost1.Width());
    labsih_qty1.setLeft(right(labavrg_cost1));
    labsih_qty2.setWidth(labavrg_cost1.Width());
    labsih_qty2.setLeft(labsih_qty1.Left());
    LABSIH_QTY.setWidth(labsih_qty2.Width());
    LABSIH_QTY.setLeft(labsih_qty2.Left());
    cmdexit.setWidth(img1.Width() / 2);
    cmdexit.setLeft(W - (cmdexit.Width() + 200));
    cmdcancel.setWidth(cmdexit.Width());
    cmdcancel.setLeft(img1.Left());
    // 5. bottom row height
    cmditem_seach.setTop(H - cmditem_seach.Height() - 100);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdsuplier_history, &cmdpuchase_history,
                                                              &cmdpuchase_rtn_history, &cmdsave_print, &cmdsave,
                                                              &cmdTemporary_save, &cmdcancel, &cmdexit})
        c->setTop(cmditem_seach.Top());
    // 6.
    lvpuchase.setWidth(labname.Width());
    // 7. item entry row
    txtitemcode.setTop(cmditem_seach.Top() - txtitemcode.Height() - 100);
    labitem_code.setTop(txtitemcode.Top() - labitem_code.Height() - 20);
    txtitemcode.setWidth(1600);
    labitem_code.setWidth(txtitemcode.Width());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtitem, &txtpurchese_qty, &txtpurchese_cost,
                                                              &txtsell_rate})
        c->setTop(txtitemcode.Top());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labitem, &labpurchase_qty, &labpuchese_cost,
                                                              &labsell_cost})
        c->setTop(labitem_code.Top());
    txtitem.setWidth(labname.Width() - 8300);
    txtitem.setLeft(right(txtitemcode));
    labitem.setWidth(txtitem.Width());
    labitem.setLeft(right(labitem_code));
    labpurchase_qty.setWidth(1400);
    labpurchase_qty.setLeft(right(labitem));
    txtpurchese_qty.setWidth(labpurchase_qty.Width());
    txtpurchese_qty.setLeft(right(txtitem));
    labpuchese_cost.setWidth(2500);
    labpuchese_cost.setLeft(right(labpurchase_qty));
    txtpurchese_cost.setWidth(labpuchese_cost.Width());
    txtpurchese_cost.setLeft(right(txtpurchese_qty));
    labsell_cost.setWidth(2800);
    labsell_cost.setLeft(right(labpuchese_cost));
    txtsell_rate.setWidth(labsell_cost.Width());
    txtsell_rate.setLeft(right(txtpurchese_cost));
    // 8. header rows
    cmbaddress.setWidth(right(labname) - cmbaddress.Left());
    cmbsupplier.setWidth(cmbaddress.Width() - (cmbsupplier.Left() - cmbaddress.Left()));
    purchasing_windows::place_number_row({&labpuchase_supplier1, &labpuchase_supplier, &labsaved, &labdate1, &labdate,
                                          &labtime1, &labtime},
                                         labname, bottom(labname) + 100, 300);
    labcode.setWidth(labpuchase_supplier1.Width());
    LABADDRESS.setWidth(labpuchase_supplier1.Width());
    labcode.setTop(bottom(labpuchase_supplier1) + 100);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmbcode, &labsupplier, &cmbsupplier})
        c->setTop(labcode.Top());
    cmbcode.setWidth(labpuchase_supplier.Width());
    cmbcode.setLeft(labpuchase_supplier.Left());
    cmbaddress.setLeft(cmbcode.Left());
    LABADDRESS.setLeft(labname.Left());
    LABADDRESS.setTop(bottom(labcode) + 100);
    cmbaddress.setTop(LABADDRESS.Top());
    labsupplier.setLeft(right(cmbcode) + 100);
    cmbsupplier.setLeft(right(labsupplier) + 50);
    // 9. lines list
    lvpuchase.setTop(bottom(LABADDRESS) + 100);
    lvpuchase.setHeight(std::max(0.0f, labitem_code.Top() - lvpuchase.Top() - 100));
    // 10. bottom row: the gap between the buttons, whole twips
    cmdsave.setLeft(right(lvpuchase) - cmdsave.Width());
    const double g = rt::round_even((cmdsave.Left() - right(cmditem_seach) - 6.0 * cmdsave.Width()) / 25.0);
    const float gap = float(g);
    cmdsave_print.setLeft(cmdsave.Left() - cmdsave_print.Width() - gap);
    cmdsuplier_history.setLeft(right(cmditem_seach) + 7 * gap);
    cmdpuchase_history.setLeft(right(cmdsuplier_history) + gap);
    cmdpuchase_rtn_history.setLeft(right(cmdpuchase_history) + gap);
    cmdTemporary_save.setLeft(cmdsave_print.Left() - 2 * cmdTemporary_save.Width() - 8 * gap);
    // 11. item figures and quantity total
    labavrg_cost1.setTop(labitem_code.Top());
    labsih_qty1.setTop(labavrg_cost1.Top());
    labavrg_cost2.setTop(bottom(labavrg_cost1));
    labsih_qty2.setTop(bottom(labsih_qty1));
    labavrg_cost.setTop(labavrg_cost2.Height() / 2 - labavrg_cost.Height() / 2 + labavrg_cost2.Top());
    LABSIH_QTY.setTop(labavrg_cost.Top());
    labtotal_puchase_qty.setTop(lvpuchase.Top() + lvpuchase.Height() / 2);
    labtotal_puchase_qty1.setTop(labtotal_puchase_qty.Top() - labtotal_puchase_qty1.Height());
    // 12. columns; "avg" and "sell cost" stay hidden
    const float widths[] = {1600, labname.Width() - 10300, 2000, 1400, 2500, 2500, 0, 0};
    for (int c = 1; c <= 8; ++c) lvpuchase.setColumnWidth(c, widths[c - 1]);
    // 14. type-ahead lists under their boxes
    lvcode.Move(cmbcode.Left(), bottom(cmbcode), cmbcode.Width(), lvcode.Height());
    lvcode.setColumnWidth(1, lvcode.Width() - 250);
    lvSupplier.Move(cmbsupplier.Left(), bottom(cmbsupplier), cmbsupplier.Width(), lvSupplier.Height());
    lvSupplier.setColumnWidth(1, lvSupplier.Width() - 250);
    // 15. narrow window: narrower buttons from the next pass on
    if (W < 15500) {
        cmditem_seach.setWidth(1455);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdsuplier_history, &cmdpuchase_history,
                                                                  &cmdpuchase_rtn_history, &cmdTemporary_save,
                                                                  &cmdsave_print, &cmdsave})
            c->setWidth(cmditem_seach.Width());
        cmdexit.setWidth(img1.Width() / 2 - 50);
        cmdcancel.setWidth(cmdexit.Width());
    }
}
