#include "form/sales/frmseles.h"

#include <algorithm>

#include "form/core/Misc.h"
#include "form/core/Module1.h"
#include "form/core/save_refused.h"
#include "form/core/frmmen.h"
#include "form/core/frmmen_pictures.h"
#include "form/core/menu.h"
#include "form/core/till.h"
#include "form/masters/doc_number.h"
#include "form/sales/cost_code.h"
#include "form/sales/sale_cart.h"
#include "form/sales/sale_posting.h"
#include "form/settings/frmsetting.h"
#include "platform/devices/cash_drawer.h"
#include "platform/report/receipt.h"
#include "platform/rt/error.h"

TAVRIN_FORM_DEFINE(frmseles)

namespace {

constexpr int kCaptionColour = ui::RGB(251, 204, 10);
constexpr int kEntryColour = ui::RGB(175, 248, 135);
constexpr int kShowColour = ui::RGB(245, 239, 151);
constexpr int kClockColour = ui::RGB(254, 255, 134);
constexpr int kNetColour = ui::RGB(249, 153, 60);
constexpr int kEntryCaptionColour = ui::RGB(43, 158, 103);
constexpr int kCodeChanged = ui::RGB(198, 255, 255);

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool is_digit_key(int k) { return k >= '0' && k <= '9'; }

rt::Currency shown(const std::string& text) { return shown_amount(text); }

std::string address_line(const db::Recordset& rs) {
    return " " + rs.field("address").text_or("") + "   " + rs.field("cite").text_or("");
}

// A LIKE pattern that finds the typed text literally.
std::string contains(const std::string& typed) {
    std::string p = "%";
    for (char c : trim(typed)) {
        if (c == '%' || c == '_' || c == '\\') p += '\\';
        p += c;
    }
    return p + "%";
}

std::string user_name() { return frmmen().labusername.Caption(); }

}  // namespace

frmseles::frmseles() : Form("frmseles") {
    setTitleBar(false);
    Move(0, 0, 15360, 11020);

    // design sizes the layout reads
    img1.Move(12145, 200, 3015, 1695);
    img1.setStretch(true);
    img1.setPicture(emblem_picture(201, 113));
    labname.Move(200, 200, 9000, 495);
    labname.setFontSize(18);
    labname.setFontBold(true);
    labname.setBackColor(ui::vbBlack);
    labname.setForeColor(ui::vbWhite);
    for (ui::CommandButton* b : {&cmditem_seach, &cmdsave, &cmdsave_print, &cmdsell, &cmdtemparly,
                                 &cmdsales_return_history, &cmdsales_invoice_history, &cmdcustomer_history,
                                 &cmdcancel})
        b->Move(0, 0, 1458, 755);
    cmdexit.Move(0, 0, 1695, 755);
    cmdtra.Move(0, 0, 1215, 375);
    cmdtra.setVisible(false);
    txtitemcode.Move(0, 0, 1600, 600);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtitem, &txtsell_qty, &txtsell_rate, &LABSIH_QTY})
        c->Move(0, 0, 1200, 600);
    for (ui::Label* l : {&labitem_code, &labitem, &labsale_qty, &labsale_rate, &labsih_qty1, &lablast_cost1,
                         &labavg_cost1})
        l->Move(0, 0, 1200, 480);
    lablast_cost2.Move(0, 0, 1500, 600);
    labavg_cost2.Move(0, 0, 1500, 600);
    lablast_cost.Move(0, 0, 1500, 405);
    labavg_cost.Move(0, 0, 1500, 405);
    for (ui::Label* l : {&labtotal_sale_amount1, &labtax_amount1, &labgross_sale_amount1, &lablass_discount1,
                         &labnet_sale_amount1})
        l->Move(0, 0, 3015, 375);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labtotal_sale_amount, &labtax_amount,
                                                              &labgross_sale_amount, &lablass_discount,
                                                              &labnet_sale_amount})
        c->Move(0, 0, 3015, 735);
    labseles_invoice1.Move(0, 0, 1935, 375);
    labseles_invoice.Move(0, 0, 1695, 375);
    labsaved.Move(0, 0, 3000, 375);
    labsaved.setFontBold(true);
    labsaved.setForeColor(ui::RGB(128, 0, 0));
    labsaved.setVisible(false);
    labtime.Move(0, 0, 1695, 375);
    labdate.Move(0, 0, 1695, 375);
    labtime1.Move(0, 0, 1215, 375);
    labdate1.Move(0, 0, 1215, 375);
    labcode.Move(0, 0, 1935, 375);
    labCustomer.Move(0, 0, 1455, 375);
    cmbcode.Move(0, 0, 1935, 375);
    cmbcustomer.Move(0, 0, 4000, 375);
    labnew_c.Move(0, 0, 615, 255);
    labnew_c.setVisible(false);
    labnew_c.setBackColor(ui::vbRed);
    labaddress1.Move(0, 0, 1935, 375);
    LABADDRESS.Move(0, 0, 6000, 375);
    lvcode.Move(0, 0, 1935, 2000);
    lvcustomer.Move(0, 0, 4000, 2000);
    lvcode.AddColumn("code", 1800);
    lvcustomer.AddColumn("code", 3800);
    lvcode.setVisible(false);
    lvcustomer.setVisible(false);

    // fonts of the figures
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labtotal_sale_amount, &labtax_amount,
                                                              &labgross_sale_amount, &lablass_discount,
                                                              &labnet_sale_amount}) {
        c->setFontSize(20);
        c->setFontBold(true);
    }
    for (ui::Label* l : {&labtotal_sale_amount, &labtax_amount, &labgross_sale_amount, &labnet_sale_amount})
        l->setAlignment(ui::vbRightJustify);
    lablass_discount.setAlignment(ui::vbRightJustify);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtitemcode, &txtitem, &txtsell_qty, &txtsell_rate,
                                                              &LABSIH_QTY, &labavg_cost, &lablast_cost}) {
        c->setFontSize(14);
        c->setFontBold(true);
    }
    labavg_cost.setAlignment(ui::vbCenter);
    lablast_cost.setAlignment(ui::vbCenter);
    for (ui::Label* l : {&labseles_invoice, &labdate, &labtime, &LABADDRESS, &labseles_invoice1, &labdate1,
                         &labtime1, &labcode, &labCustomer, &labaddress1})
        l->setFontBold(true);

    // the cart
    lvseles.setGridLines(true);
    lvseles.setFullRowSelect(true);
    lvseles.AddColumn("Item Code", 1600);
    lvseles.AddColumn(" Item Name", 3000);
    lvseles.AddColumn("Sale Qty", 1300, ui::lvwColumnRight);
    lvseles.AddColumn("Sale Rate", 1300, ui::lvwColumnRight);
    lvseles.AddColumn("Amount", 1300, ui::lvwColumnRight);
    lvseles.AddColumn("avg", 0);
    lvseles.AddColumn("last_cost", 0);

    // hidden members
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &labavg12, &lablast12, &labcon_qty, &labline1, &labline2, &labrepot_cc, &labtax, &labtax_v,
             &labrepor_cc1, &labft, &labfl, &labitem_chack, &lablab})
        c->setVisible(false);
    txtcc.Move(0, 0, 150, 195);
    txtcc.setTabStop(false);

    // tab order
    txtitemcode.setTabIndex(0);
    txtsell_qty.setTabIndex(1);
    cmdexit.setTabIndex(2);
    cmdsales_return_history.setTabIndex(5);
    cmdsales_invoice_history.setTabIndex(6);
    cmdcustomer_history.setTabIndex(7);
    cmdcancel.setTabIndex(8);
    cmdsave_print.setTabIndex(9);
    cmditem_seach.setTabIndex(10);
    cmdsave.setTabIndex(11);
    txtsell_rate.setTabIndex(12);
    cmbcode.setTabIndex(13);
    lvseles.setTabIndex(14);
    cmbcustomer.setTabIndex(15);
    cmdsell.setTabIndex(46);
    lablass_discount.setTabIndex(48);
    cmdtra.setTabIndex(55);
    cmdtemparly.setTabIndex(59);
    txtcc.setTabIndex(60);
    lvcode.setTabIndex(61);
    lvcustomer.setTabIndex(62);

    // button looks and tips
    for (ui::CommandButton* b : {&cmdsave, &cmdsave_print}) b->setBackColor(ui::RGB(0, 192, 192));
    cmdcancel.setBackColor(ui::RGB(255, 128, 255));
    cmdexit.setBackColor(ui::RGB(255, 0, 0));
    for (ui::CommandButton* b : {&cmdcustomer_history, &cmdsales_invoice_history, &cmdsales_return_history})
        b->setBackColor(ui::RGB(255, 192, 128));
    cmdsave.setToolTipText("Save");
    cmdsave_print.setToolTipText("Save And Print");
    cmdcancel.setToolTipText("Cancel");
    cmdexit.setToolTipText("Exit");
    cmditem_seach.setToolTipText("Item Search");
    cmdcustomer_history.setToolTipText("Customer History");
    cmdsales_invoice_history.setToolTipText("Sales Invoice History");
    cmdsales_return_history.setToolTipText("Sales Return History");
    cmdsell.setToolTipText("New Sale");
    cmdtemparly.setToolTipText("Hold Sale");

    // what the number boxes hold (a re-entered quantity may take a line down)
    txtsell_qty.setNumberKind(rt::NumberKind::SignedQuantity);
    txtsell_rate.setNumberKind(rt::NumberKind::Money);
    lablass_discount.setNumberKind(rt::NumberKind::Money);

    // handlers
    txtitemcode.on_KeyPress(this, &frmseles::txtitemcode_KeyPress);
    txtitemcode.on_KeyDown(this, &frmseles::txtitemcode_KeyDown);
    txtitemcode.on_GotFocus(this, &frmseles::txtitemcode_GotFocus);
    txtitemcode.on_Change(this, &frmseles::txtitemcode_Change);
    txtitemcode.on_LostFocus(this, &frmseles::txtitemcode_LostFocus);
    txtsell_qty.on_GotFocus(this, &frmseles::txtsell_qty_GotFocus);
    txtsell_qty.on_KeyPress(this, &frmseles::txtsell_qty_KeyPress);
    txtsell_rate.on_GotFocus(this, &frmseles::txtsell_rate_GotFocus);
    txtsell_rate.on_KeyPress(this, &frmseles::txtsell_rate_KeyPress);
    lablass_discount.on_GotFocus(this, &frmseles::lablass_discount_GotFocus);
    lablass_discount.on_KeyPress(this, &frmseles::lablass_discount_KeyPress);
    lablass_discount.on_LostFocus(this, &frmseles::lablass_discount_LostFocus);
    labnet_sale_amount.on_Change(this, &frmseles::labnet_sale_amount_Change);
    labtax_amount.on_Change(this, &frmseles::labtax_amount_Change);
    labavg_cost.on_Change(this, &frmseles::labavg_cost_Change);
    labavg_cost.on_MouseMove([this](int, int, float, float) { labavg_cost.setToolTipText(labavg_cost.Caption()); });
    lablast_cost.on_MouseMove(
        [this](int, int, float, float) { lablast_cost.setToolTipText(lablast_cost.Caption()); });

    cmbcode.on_Change(this, &frmseles::cmbcode_Change);
    cmbcode.on_Click(this, &frmseles::cmbcode_Click);
    cmbcode.on_KeyUp(this, &frmseles::cmbcode_KeyUp);
    cmbcode.on_KeyPress(this, &frmseles::cmbcode_KeyPress);
    cmbcode.on_LostFocus(this, &frmseles::cmbcode_LostFocus);
    cmbcustomer.on_KeyUp(this, &frmseles::cmbcustomer_KeyUp);
    cmbcustomer.on_KeyPress(this, &frmseles::cmbcustomer_KeyPress);
    cmbcustomer.on_LostFocus(this, &frmseles::cmbcustomer_LostFocus);
    lvcode.on_ItemClick(this, &frmseles::lvcode_ItemClick);
    lvcustomer.on_ItemClick(this, &frmseles::lvcustomer_ItemClick);

    cmdcancel.on_Click(this, &frmseles::cmdcancel_Click);
    cmdexit.on_Click(this, &frmseles::cmdexit_Click);
    cmdcustomer_history.on_Click(this, &frmseles::cmdcustomer_history_Click);
    cmdsales_invoice_history.on_Click(this, &frmseles::cmdsales_invoice_history_Click);
    cmdsales_return_history.on_Click(this, &frmseles::cmdsales_return_history_Click);
    cmditem_seach.on_Click(this, &frmseles::cmditem_seach_Click);
    cmdsell.on_Click(this, &frmseles::cmdsell_Click);
    cmdtra.on_Click(this, &frmseles::cmdtra_Click);
    labtime1.on_Click(this, &frmseles::labtime1_Click);
    tt.on_Timer(this, &frmseles::tt_Timer);

    cmdsave.on_GotFocus(this, &frmseles::cmdsave_GotFocus);
    cmdsave_print.on_GotFocus(this, &frmseles::cmdsave_print_GotFocus);
    cmdsave.on_Click(this, &frmseles::cmdsave_Click);
    cmdsave_print.on_Click(this, &frmseles::cmdsave_print_Click);
    cmdtemparly.on_Click(this, &frmseles::cmdtemparly_Click);
}

// ---- opening ---------------------------------------------------------------

void frmseles::Form_Load() {
    labname.setCaption(frmmen().labname.Caption());
    sale_date_ = rt::today();
    labdate.setCaption(rt::short_date(sale_date_));
    read_rights();

    {
        // footer lines of the receipt
        auto rs = conn().read("select line1, line2 from setting_genaral ORDER BY srno DESC");
        labline1.setCaption(rs.eof() ? "" : rs.field("line1").text_or(""));
        labline2.setCaption(rs.eof() ? "" : rs.field("line2").text_or(""));
    }
    const bool l1 = !labline1.Caption().empty(), l2 = !labline2.Caption().empty();
    labrepot_cc.setCaption(l1 && l2 ? "4" : l1 ? "3" : l2 ? "2" : "1");

    propose_number();

    {
        auto rs = conn().read("select custem_code, newcustem, address, cite from new_custem ORDER BY srno");
        if (rs.eof()) {
            rs.close();
            ui::msgbox("Please Frist Create Customer", ui::OkOnly, "Customer Message");
            show_menu_window("frmcustem", "New Customer");
        } else {
            cmbcode.setText(rs.field("custem_code").text_or(""));
            cmbcustomer.setText(rs.field("newcustem").text_or(""));
            LABADDRESS.setCaption(address_line(rs));
            for (; !rs.eof(); rs.move_next()) {
                cmbcode.AddItem(rs.field("custem_code").text_or(""));
                cmbcustomer.AddItem(rs.field("newcustem").text_or(""));
            }
        }
    }

    {
        auto rs = conn().read("select total_tax, tax_vaile from setting_tax ORDER BY srno DESC");
        labtax.setCaption(rs.eof() ? "" : rs.field("total_tax").text_or(""));
        labtax_v.setCaption(rs.eof() ? "" : rs.field("tax_vaile").text_or(""));
    }

    setBackColor(ui::RGB(160, 240, 239));
    txtcc.setBackColor(BackColor());
    for (ui::Label* l : {&labseles_invoice1, &labdate1, &labtime1, &labcode, &labCustomer, &labaddress1,
                         &labtotal_sale_amount1, &labtax_amount1, &labgross_sale_amount1, &lablass_discount1,
                         &labnet_sale_amount1, &lablast_cost1, &labavg_cost1})
        l->setBackColor(kCaptionColour);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtitemcode, &txtsell_qty, &lablass_discount,
                                                              &cmbcustomer, &cmbcode, &txtsell_rate})
        c->setBackColor(kEntryColour);
    for (ui::Label* l : {&txtitem, &LABSIH_QTY, &lablast_cost2, &labavg_cost2, &LABADDRESS, &labseles_invoice,
                         &labtotal_sale_amount, &labtax_amount, &labgross_sale_amount, &labavg_cost, &lablast_cost})
        l->setBackColor(kShowColour);
    labdate.setBackColor(kClockColour);
    labtime.setBackColor(kClockColour);
    labnet_sale_amount.setBackColor(kNetColour);
    for (ui::Label* l : {&labitem_code, &labitem, &labsih_qty1, &labsale_rate, &labsale_qty}) {
        l->setBackColor(kEntryCaptionColour);
        l->setForeColor(ui::vbWhite);
    }

    auto& pictures = frmmen().imlist;
    cmdexit.setPicture(pictures.ListImages("exitb"));
    cmdsave.setPicture(pictures.ListImages("saveb"));
    cmdcancel.setPicture(pictures.ListImages("cancelb"));
    cmdsave_print.setPicture(pictures.ListImages("saveprintb"));
    cmditem_seach.setPicture(pictures.ListImages("Item_searchb"));
    cmdcustomer_history.setPicture(pictures.ListImages("customerb"));
    cmdsales_invoice_history.setPicture(pictures.ListImages("salesinvb"));
    cmdsales_return_history.setPicture(pictures.ListImages("salesrtnb"));
    cmdsell.setPicture(pictures.ListImages("new_sales"));
    cmdtemparly.setPicture(pictures.ListImages("tempory_save"));
}

void frmseles::read_rights() {
    const SaleRights r = sale_rights(user_name());
    may_save_ = r.save;
    may_print_ = r.print;
    cmdsave.setEnabled(may_save_);
    cmdsave_print.setEnabled(may_print_);
    cmdtemparly.setEnabled(may_save_);
}

// No start number in the settings and no invoice yet: nothing to count
// from ("no data"); the window opens all the same and cannot save.
void frmseles::propose_number() {
    try {
        labseles_invoice.setCaption(next_invoice_number());
    } catch (const rt::Error& e) {
        labseles_invoice.setCaption("");
        show_error(e);
    }
}

// The held sale comes back only when the window is shown, never in a load
// that another window causes while the sale window is closed.
void frmseles::Form_Activate() {
    if (held_restored_) return;
    held_restored_ = true;
    restore_held_sale();
}

// Only this till's held sale comes back; its rows stay in the
// table until the sale is saved, held again or cancelled.
void frmseles::restore_held_sale() {
    const std::string till = till_name(), user = user_name();
    claim_unowned_held(conn(), till, user);
    auto rs = read_held(conn(), till);
    if (rs.eof()) return;
    for (; !rs.eof(); rs.move_next()) {
        held_rows_.push_back(rs.field("srno").integer());
        cmbcode.setText(rs.field("code").text_or(""));
        cmbcustomer.setText(rs.field("custem").text_or(""));
        LABADDRESS.setCaption(rs.field("addere").text_or(""));
        ui::ListItem line = lvseles.Add(rs.field("Item_code").text_or(""));
        line.setSubItem(1, rs.field("item_name").text_or(""));
        line.setSubItem(2, rs.field("seles_qty").text_or(""));
        line.setSubItem(3, rs.field("seles_rate").text_or(""));
        line.setSubItem(4, rs.field("amount").text_or(""));
        line.setSubItem(5, rs.field("avrg").text_or(""));
        line.setSubItem(6, rs.field("last_cost").text_or(""));
        lablass_discount.setText(rs.field("discoun").text_or(""));
    }
    rs.close();
    totals();
    final_formatting();
    rebuild_con_qty();
}

// The cart brought back from a held sale is given up: its rows go. False
// (shown) when they could not be deleted; the cart then stays.
bool frmseles::discard_held_rows() {
    if (held_rows_.empty()) return true;
    try {
        db::Transaction t(conn());
        delete_held(conn(), held_rows_);
        t.commit();
    } catch (const rt::Error& e) {
        show_error(e);
        return false;
    }
    held_rows_.clear();
    return true;
}

void frmseles::rebuild_con_qty() {
    rt::Currency q;
    for (int i = 1; i <= lvseles.Count(); ++i) {
        ui::ListItem line = lvseles.Item(i);
        q += shown(line.SubItem(2));
    }
    labcon_qty.setCaption(q.text());
}

// ---- item lookup -----------------------------------------------------------

void frmseles::txtitemcode_KeyPress(int& key) {
    lvcode.setVisible(false);
    lvcustomer.setVisible(false);
    if (is_digit_key(key) || key == 8 || key == 9) return;
    if (key == 13) {
        key = 0;
        if (!txtitemcode.Text().empty()) txtsell_qty.SetFocus();
        else if (cmdsave_print.Enabled()) cmdsave_print.SetFocus();
        else cmdexit.SetFocus();
        return;
    }
    key = 0;
}

void frmseles::txtitemcode_KeyDown(int& key, int) {
    if (key != ui::vbKeyF1) return;
    dim_main();
    set_alpha(*this, win_alpha);
    txtitemcode.setText("");
    open_item_search();
}

void frmseles::open_item_search() {
    labitem_chack.setCaption("1");
    if (!ui::form_registered("frmitem_search")) {
        cmdtra_Click();
        labitem_chack.setCaption("");
        show_menu_window("frmitem_search", "Item Search");
        return;
    }
    ui::Form& search = ui::form_by_name("frmitem_search");
    if (auto* check = dynamic_cast<ui::Label*>(search.control("labcheck"))) check->setCaption("4");
    search.Show(ui::vbModal);
}

void frmseles::txtitemcode_GotFocus() {
    if (lvseles.Count() == 0) {
        labtotal_sale_amount.setCaption("");
        labtax_amount.setCaption("");
        labgross_sale_amount.setCaption("");
        labnet_sale_amount.setCaption("");
        lablass_discount.setText("");
    }
    if (labitem_chack.Caption().empty()) clear_entry_row();
}

void frmseles::clear_entry_row() {
    txtitemcode.setText("");
    txtitem.setCaption("");
    txtsell_qty.setText("");
    txtsell_rate.setText("");
    LABSIH_QTY.setCaption("");
    lablast_cost.setCaption("");
    labavg_cost.setCaption("");
}

void frmseles::txtitemcode_Change() {
    txtsell_rate.setText("");
    LABSIH_QTY.setCaption("");
    lablast_cost.setCaption("");
    labavg_cost.setCaption("");
    txtitemcode.setBackColor(txtsell_qty.BackColor());
}

void frmseles::txtitemcode_LostFocus() {
    const std::string code = txtitemcode.Text();
    if (code.empty()) return;
    labitem_chack.setCaption("");
    if (is_stock_code(code)) lookup_stock_item(code);
    else lookup_non_item(code);
}

void frmseles::lookup_stock_item(const std::string& code) {
    txtsell_rate.setBackColor(LABSIH_QTY.BackColor());
    {
        auto item = conn().read("select New_item, Sell_rate from new_item where Item_code=?", code);
        if (item.eof()) {
            item.close();
            ui::msgbox("Incorrect Item Code", ui::OkOnly + ui::Exclamation, "Message");
            clear_entry_row();
            txtitemcode.SetFocus();
            return;
        }
        try {
            txtitem.setCaption(" " + item.field("New_item").text_or(""));
            const rt::Currency sell = rt::Currency::parse(item.field("Sell_rate").text_or("0"));
            if (labtax_v.Caption() == "1") {
                txtsell_rate.setText(rt::format_number(sell, "#,###.00"));
            } else {
                const double rate = rt::val(labtax.Caption());
                txtsell_rate.setText(rt::format_number(sell + sell * (rate / 100.0), "#,###.00"));
            }
            txtsell_rate.setEnabled(false);
            item.close();

            auto stock = conn().read("select Qty from stock where Item_code=?", code);
            if (stock.eof()) rt::raise(rt::ErrNoCurrentRecord);
            LABSIH_QTY.setCaption(stock.field("Qty").text());
            stock.close();

            auto last = conn().read("select cost_code, pur_cost from purchase where item_code=? ORDER BY srno DESC",
                                    code);
            if (last.eof()) {
                // no purchase yet: no cost to show or to carry into the line
                lablast12.setCaption("0.00");
                labavg12.setCaption("0.00");
                return;
            }
            lablast_cost.setCaption(last.field("cost_code").text_or(""));
            lablast12.setCaption(last.field("pur_cost").text_or("0"));
            last.close();

            rt::Currency amount, qty;
            auto batches = conn().read("select pur_qty, pur_cost from stock_replas1 where item_code=? ORDER BY srno",
                                       code);
            for (; !batches.eof(); batches.move_next()) {
                const rt::Currency q = batches.field("pur_qty").currency();
                amount += batches.field("pur_cost").currency() * q;
                qty += q;
            }
            if (qty == rt::Currency()) {
                labavg_cost.setCaption("0.00");
                labavg12.setCaption("0.00");
                return;
            }
            const rt::Currency avg = amount / qty;
            labavg_cost.setCaption(avg.text());
            labavg12.setCaption(rt::format_number(avg, "#.00"));
        } catch (const rt::Error&) {
            ui::msgbox("There Is A Fault , Try Again", ui::OkOnly + ui::Exclamation, "massege");
            txtitemcode.setText("");
        }
    }
}

void frmseles::lookup_non_item(const std::string& code) {
    txtsell_rate.setBackColor(lablass_discount.BackColor());
    txtsell_rate.setEnabled(true);
    const std::string n = rt::num_text(rt::val(code));
    txtitemcode.setText(n);
    auto rs = conn().read("select item, sell_price from non_item where item_code=?", n);
    if (rs.eof()) {
        rs.close();
        ui::msgbox("Incorrect Item Code", ui::OkOnly + ui::Exclamation, "Message");
        clear_entry_row();
        txtitemcode.SetFocus();
        return;
    }
    txtitem.setCaption(" " + rs.field("item").text_or(""));
    txtsell_rate.setText(rs.field("sell_price").text_or(""));
    rs.close();
    txtsell_qty.SetFocus();
}

// ---- cart and totals -------------------------------------------------------

void frmseles::txtsell_qty_GotFocus() {
    if (txtitemcode.Text().empty()) return;
    txtsell_qty.setText("1");
    sel_text(txtsell_qty);
}

void frmseles::txtsell_qty_KeyPress(int& key) {
    if (txtsell_qty.Text().empty() || txtitemcode.Text().empty()) {
        txtitemcode.setBackColor(ui::vbRed);
        return;
    }
    if (is_digit_key(key) || key == 8 || key == 9 || key == '.' || key == '-') return;
    if (key != 13) {
        key = 0;
        return;
    }
    key = 0;
    const std::string code = txtitemcode.Text();
    if (!(rt::val(code) > 100)) {
        txtsell_rate.SetFocus();
        final_formatting();
        return;
    }
    ui::ListItem found = lvseles.FindItem(code, ui::lvwWhole);
    if (found) reenter_stock_line(found);
    else add_stock_line();
    if (lvseles.Count() > 0) {
        ui::ListItem last = lvseles.Item(lvseles.Count());
        lvseles.setSelectedItem(last);
        last.EnsureVisible();
    }
    final_formatting();
}

void frmseles::add_stock_line() {
    const std::string qty_text = txtsell_qty.Text();
    const auto entered = txtsell_qty.Number();
    if (!entered || !(*entered > rt::Currency())) {
        txtitemcode.setBackColor(ui::vbRed);  // a new line needs a quantity above 0
        return;
    }
    if (rt::cdbl(LABSIH_QTY.Caption()) == 0) {
        ui::msgbox("Stock Ziro", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    const rt::Currency qty = *entered;
    if (shown(LABSIH_QTY.Caption()) < qty) {
        ui::msgbox("Minimum Stock Qty ='" + LABSIH_QTY.Caption() + "'", ui::OkOnly + ui::Exclamation, "Message");
        txtsell_qty.setText("");
        txtsell_qty.SetFocus();
        return;
    }
    const auto rate = txtsell_rate.Number();
    const auto amount = rate ? rt::checked_amount(qty, *rate) : std::nullopt;
    if (!amount || !cart_takes(*this, *amount)) {
        (rate ? txtitemcode : txtsell_rate).setBackColor(ui::vbRed);  // the line is not added
        return;
    }
    ui::ListItem line = lvseles.Add(txtitemcode.Text());
    line.setSubItem(1, trim(txtitem.Caption()));
    line.setSubItem(2, qty_text);
    line.setSubItem(3, rate->text());
    line.setSubItem(4, amount->text());
    line.setSubItem(5, labavg12.Caption());
    line.setSubItem(6, lablast12.Caption());
    totals();
    labcon_qty.setCaption((shown(labcon_qty.Caption()) + qty).text());
    clear_entry_row();
    txtitemcode.SetFocus();
}

void frmseles::reenter_stock_line(ui::ListItem line) {
    lvseles.setSelectedItem(line);
    if (ui::msgbox("Do You Want To Re Enter", ui::YesNo + ui::Exclamation, "Message") != ui::Yes) return;
    const auto entered = txtsell_qty.Number();
    if (!entered) {
        txtitemcode.setBackColor(ui::vbRed);
        return;
    }
    if (rt::cdbl(LABSIH_QTY.Caption()) == 0) {
        ui::msgbox("Stock Ziro", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    const rt::Currency qty = *entered;
    const rt::Currency old_qty = shown(line.SubItem(2));
    if (shown(LABSIH_QTY.Caption()) - old_qty < qty) {
        ui::msgbox("Minimum Stock Qty ='" + LABSIH_QTY.Caption() + "'", ui::OkOnly + ui::Exclamation, "Message");
        txtsell_qty.setText("");
        txtsell_qty.SetFocus();
        return;
    }
    const rt::Currency new_qty = old_qty + qty;
    const auto rate = txtsell_rate.Number();
    const auto amount = rate ? rt::checked_amount(new_qty, *rate) : std::nullopt;
    const bool fits_quantity = rt::read_number(new_qty.text(), rt::number_rule(rt::NumberKind::SignedQuantity)).has_value();
    if (!amount || !fits_quantity || !cart_takes(*this, *amount, shown(line.SubItem(4)))) {
        (rate ? txtitemcode : txtsell_rate).setBackColor(ui::vbRed);  // the line stays as it was
        return;
    }
    line.setSubItem(2, new_qty.text());
    line.setSubItem(4, amount->text());
    rt::Currency con = shown(labcon_qty.Caption()) + qty;
    if (new_qty <= rt::Currency()) {
        con -= new_qty;
        lvseles.Remove(line.Index());
    }
    labcon_qty.setCaption(con.text());
    totals();
    clear_entry_row();
    txtitemcode.SetFocus();
}

void frmseles::txtsell_rate_GotFocus() { sel_text(txtsell_rate); }

void frmseles::txtsell_rate_KeyPress(int& key) {
    if (is_digit_key(key) || key == 8 || key == 9 || key == '.') return;
    if (key != 13) {
        key = 0;
        return;
    }
    key = 0;
    add_non_item_line();
}

void frmseles::add_non_item_line() {
    const std::string rate_text = txtsell_rate.Text();
    if (txtitemcode.Text().empty() || rate_text.empty()) return;
    const auto entered_rate = txtsell_rate.Number();
    if (!entered_rate) {
        txtsell_rate.setBackColor(ui::vbRed);
        return;
    }
    const rt::Currency rate = *entered_rate;
    if (rate == rt::Currency()) return;
    const std::string qty_text = txtsell_qty.Text();
    const auto entered = txtsell_qty.Number();
    if (!entered || !(*entered > rt::Currency())) {
        txtitemcode.setBackColor(ui::vbRed);  // a new line needs a quantity above 0
        return;
    }
    const rt::Currency qty = *entered;
    const auto amount = rt::checked_amount(rate, qty);
    if (!amount || !cart_takes(*this, *amount)) {
        txtitemcode.setBackColor(ui::vbRed);  // the line is not added
        return;
    }
    ui::ListItem line = lvseles.Add(txtitemcode.Text());
    line.setSubItem(1, trim(txtitem.Caption()));
    line.setSubItem(2, qty_text);
    line.setSubItem(3, rate.text());
    line.setSubItem(4, rt::format_number(*amount, "#.00"));
    line.setSubItem(5, "0");
    line.setSubItem(6, "0");
    totals();
    labcon_qty.setCaption((shown(labcon_qty.Caption()) + qty).text());
    clear_entry_row();
    txtitemcode.SetFocus();
    final_formatting();
}

void frmseles::totals() { cart_totals(*this); }

void frmseles::final_formatting() { cart_final_formatting(*this); }

void frmseles::labnet_sale_amount_Change() {
    if (labnet_sale_amount.Caption() == ".00 ") labnet_sale_amount.setCaption("");
}

void frmseles::labtax_amount_Change() {
    const std::string t = labtax_amount.Caption();
    if (t == ".00 " || t == "0.00 ") labtax_amount.setCaption("");
}

void frmseles::labavg_cost_Change() {
    if (in_avg_change_) return;
    in_avg_change_ = true;
    const std::string written = labavg_cost.Caption();
    try {
        const std::string formatted = rt::is_numeric(written)
                                          ? rt::format_number(rt::cdbl(written), "#,###.00")
                                          : written;
        labavg_cost.setCaption(formatted);
        labavg_cost.setCaption(kept_letters_.code_or(formatted, "-"));
    } catch (...) {
        in_avg_change_ = false;
        throw;
    }
    in_avg_change_ = false;
}

void frmseles::lablass_discount_GotFocus() {
    if (lablass_discount.Text() == "0.00") lablass_discount.setText("");
    else sel_text(lablass_discount);
}

void frmseles::lablass_discount_KeyPress(int& key) {
    if (is_digit_key(key) || key == 8 || key == 9 || key == '.') return;
    if (key == 13) {
        if (cmdsave_print.Enabled()) cmdsave_print.SetFocus();
        else cmdexit.SetFocus();
    }
    key = 0;
}

void frmseles::lablass_discount_LostFocus() {
    const std::string d = lablass_discount.Text();
    const std::string g = labgross_sale_amount.Caption();
    if (d.empty() || lvseles.Count() == 0 || !rt::is_numeric(g)) return;
    const auto discount = lablass_discount.Number();
    if (!discount) return;  // "." alone: no discount yet (the save asks again)
    const rt::Currency gross = rt::Currency::parse(g);
    if (!discount_within_sale(*discount, gross)) {
        lablass_discount.setText("");
        labnet_sale_amount.setCaption(total_text(gross));  // the emptied box takes nothing off
        return;
    }
    labnet_sale_amount.setCaption(total_text(gross - *discount));
    lablass_discount.setText(total_text(*discount));
}

// ---- customer --------------------------------------------------------------

void frmseles::cmbcode_Change() { cmbcode.setBackColor(kCodeChanged); }

// Looks a customer up by code or name and shows it; false when none.
bool frmseles::show_customer(const std::string& column, const std::string& value, bool set_code, bool set_name) {
    auto rs = conn().read("select custem_code, newcustem, address, cite from new_custem where " + column +
                              "=? ORDER BY srno",
                          value);
    if (rs.eof()) return false;
    const std::string code = rs.field("custem_code").text_or("");
    const std::string name = rs.field("newcustem").text_or("");
    const std::string address = address_line(rs);
    rs.close();
    if (set_code) cmbcode.setText(code);
    if (set_name) cmbcustomer.setText(name);
    LABADDRESS.setCaption(address);
    return true;
}

void frmseles::cmbcode_Click() {
    const std::string code = cmbcode.Text();
    if (!show_customer("custem_code", code, false, true)) {
        ui::msgbox("Invalid Customer Code", ui::OkOnly, "Message");
        cmbcode.setText("");
    }
}

void frmseles::cmbcode_KeyUp(int& key, int) {
    if (key == ui::vbKeyReturn) return;  // Enter took the code already
    lvcode.setVisible(true);
    lvcode.Clear();
    auto rs = conn().read("SELECT custem_code FROM new_custem WHERE custem_code LIKE ? ESCAPE '\\' ORDER BY srno",
                          contains(cmbcode.Text()));
    for (; !rs.eof(); rs.move_next()) lvcode.Add(rs.field("custem_code").text_or(""));
    lvcode.setVisible(lvcode.Count() > 0);
}

void frmseles::cmbcode_KeyPress(int& key) {
    if (key != 13) return;
    ui::ListItem chosen = lvcode.SelectedItem();
    if (!chosen) return;  // nothing listed: nothing to take
    cmbcode.setText(chosen.Text());
    lvcode.setVisible(false);
    txtitemcode.SetFocus();
}

void frmseles::cmbcode_LostFocus() {
    if (show_customer("custem_code", cmbcode.Text(), false, true)) {
        lvcode.setVisible(false);
        return;
    }
    if (!lvcode.Visible()) return;
    ui::ListItem chosen = lvcode.SelectedItem();
    // the list closes with the box unless the cashier is clicking into it
    if (ActiveControl() != &lvcode) lvcode.setVisible(false);
    if (!chosen) return;
    cmbcode.setText(chosen.Text());
    show_customer("custem_code", chosen.Text(), false, true);
    txtitemcode.SetFocus();
}

void frmseles::cmbcustomer_KeyUp(int& key, int) {
    if (key == ui::vbKeyReturn) return;
    lvcustomer.setVisible(true);
    lvcustomer.Clear();
    auto rs = conn().read("SELECT newcustem FROM new_custem WHERE newcustem LIKE ? ESCAPE '\\' ORDER BY srno",
                          contains(cmbcustomer.Text()));
    for (; !rs.eof(); rs.move_next()) lvcustomer.Add(rs.field("newcustem").text_or(""));
}

void frmseles::cmbcustomer_KeyPress(int& key) {
    if (key != 13) return;
    ui::ListItem chosen = lvcustomer.SelectedItem();
    if (!chosen) return;
    cmbcustomer.setText(chosen.Text());
    lvcustomer.setVisible(false);
    txtitemcode.SetFocus();
}

void frmseles::cmbcustomer_LostFocus() {
    if (show_customer("newcustem", cmbcustomer.Text(), true, false) || ActiveControl() != &lvcustomer)
        lvcustomer.setVisible(false);
    if (txtitemcode.Enabled()) txtitemcode.SetFocus();
    else cmdexit.SetFocus();
}

void frmseles::lvcode_ItemClick(ui::ListItem item) {
    cmbcode.setText(item.Text());
    lvcode.setVisible(false);
    txtitemcode.SetFocus();
}

void frmseles::lvcustomer_ItemClick(ui::ListItem item) {
    cmbcustomer.setText(item.Text());
    lvcustomer.setVisible(false);
    txtitemcode.SetFocus();
}

// ---- commands --------------------------------------------------------------

void frmseles::cmdcancel_Click() {
    if (!discard_held_rows()) return;
    lvseles.Clear();
    labcon_qty.setCaption("0");
    if (txtitemcode.Enabled()) txtitemcode.SetFocus();
    else cmdexit.SetFocus();
}

void frmseles::cmdexit_Click() {
    if (lvseles.Count() == 0) {
        if (discard_held_rows()) Unload();
        return;
    }
    if (ui::msgbox("Do You Want To Exit? ", ui::YesNo + ui::Exclamation, "Exit") == ui::Yes && discard_held_rows())
        Unload();
}

void frmseles::cmdcustomer_history_Click() {
    cmdcustomer_history.setEnabled(false);
    if (ui::form_registered("frmcustmer_histry")) {
        ui::Form& history = ui::form_by_name("frmcustmer_histry");
        ui::Control* box = history.control("txtcustam_code");
        if (auto* text = dynamic_cast<ui::TextBox*>(box)) text->setText(cmbcode.Text());
        else if (auto* combo = dynamic_cast<ui::ComboBox*>(box)) combo->setText(cmbcode.Text());
        history.Show(ui::vbModal);
    } else {
        show_menu_window("frmcustmer_histry", "Customer History");
    }
    cmdcustomer_history.setEnabled(true);
}

void frmseles::cmdsales_invoice_history_Click() {
    cmdsales_invoice_history.setEnabled(false);
    show_menu_window("frmseles_invoice_histry", "Sales Invoice History");
    cmdsales_invoice_history.setEnabled(true);
}

void frmseles::cmdsales_return_history_Click() {
    cmdsales_return_history.setEnabled(false);
    show_menu_window("frmseles_rtn_histry", "Sales Return History");
    cmdsales_return_history.setEnabled(true);
}

void frmseles::cmditem_seach_Click() {
    dim_main();
    set_alpha(*this, win_alpha);
    open_item_search();
}

void frmseles::cmdsell_Click() {
    if (lvseles.Count() == 0) return;
    if (!ui::form_registered("frmseles_copy")) {
        show_menu_window("frmseles_copy", "Second Sale Window");
        return;
    }
    ui::Form& second = ui::form_by_name("frmseles_copy");
    if (auto* number = dynamic_cast<ui::Label*>(second.control("labseles_invoice")))
        number->setCaption(labseles_invoice.Caption());
    second.Show(ui::vbModal);
}

void frmseles::cmdtra_Click() {
    undim_main();
    set_alpha(*this, win_alpha);
}

// The stock left of the selected line's item once the line is sold, told
// in a message; the date label keeps the sale's date.
void frmseles::labtime1_Click() {
    ui::ListItem line = lvseles.SelectedItem();
    if (!line) return;
    const std::string code = line.Text();
    if (!is_stock_code(code)) return;
    auto rs = conn().read("select Qty from stock where Item_code=?", code);
    if (rs.eof()) return;
    const rt::Currency left = rs.field("Qty").currency() - shown(line.SubItem(2));
    rs.close();
    ui::msgbox("Stock Qty After This Sale = " + left.text(), ui::OkOnly, "Message");
}

void frmseles::tt_Timer() { labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss")); }

// ---- layout ----------------------------------------------------------------

void frmseles::Form_Resize() {
    auto& main = frmmen();
    if (Left() != main.Left() || Top() != main.Top() || Width() != main.Width() ||
        Height() != main.Height() - 500) {
        Move(main.Left(), main.Top(), main.Width(), main.Height() - 500);
    }
    const double W = Width(), H = Height();
    auto whole = [](double v) { return double(rt::to_int64(v)); };

    labname.setLeft(200);
    labname.setTop(200);
    img1.setLeft(float(W - img1.Width() - 200));
    img1.setTop(labname.Top());

    cmditem_seach.Move(labname.Left(), float(H - cmditem_seach.Height() - 100));
    cmdexit.setWidth(img1.Width() / 2 - 50);
    cmdexit.Move(float(W - cmdexit.Width() - 200), cmditem_seach.Top());
    cmdcancel.setWidth(img1.Width() / 2 - 50);
    cmdcancel.Move(img1.Left(), cmdexit.Top());
    cmdsave.Move(cmdcancel.Left() - cmdsave.Width() - 200, cmdexit.Top());

    const double b = whole((cmdsave.Left() - (cmditem_seach.Left() + cmditem_seach.Width()) -
                            6.0 * cmdsell.Width()) / 25.0);
    struct Step {
        ui::CommandButton* button;
        ui::CommandButton* right_of;
        double gap;
    };
    const Step row[] = {{&cmdsave_print, &cmdsave, b},          {&cmdsell, &cmdsave_print, 7 * b},
                        {&cmdtemparly, &cmdsell, b},            {&cmdsales_return_history, &cmdtemparly, 7 * b},
                        {&cmdsales_invoice_history, &cmdsales_return_history, b},
                        {&cmdcustomer_history, &cmdsales_invoice_history, b}};
    for (const Step& s : row)
        s.button->Move(float(s.right_of->Left() - s.button->Width() - s.gap), cmdexit.Top());

    const double a = whole((cmdcancel.Left() - 200 - cmditem_seach.Left()) / 7.0);
    txtitemcode.Move(cmditem_seach.Left(), cmditem_seach.Top() - txtitemcode.Height() - 50, 1600,
                     txtitemcode.Height());
    const float top = txtitemcode.Top();
    const float h = txtitemcode.Height();
    txtitem.Move(txtitemcode.Left() + txtitemcode.Width(), top, float(std::max(0.0, 4 * a - 1600)), h);
    txtsell_qty.Move(txtitem.Left() + txtitem.Width() - 15, top, float(a), h);
    txtsell_rate.Move(txtsell_qty.Left() + txtsell_qty.Width() - 15, top, float(a), h);
    LABSIH_QTY.Move(txtsell_rate.Left() + txtsell_rate.Width() - 15, top, float(a), h);
    const std::pair<ui::Label*, ui::Control*> captions[] = {{&labitem_code, &txtitemcode},
                                                             {&labsale_qty, &txtsell_qty},
                                                             {&labsale_rate, &txtsell_rate},
                                                             {&labsih_qty1, &LABSIH_QTY},
                                                             {&labitem, &txtitem}};
    for (const auto& [label, box] : captions)
        label->Move(box->Left(), box->Top() - label->Height(), box->Width(), label->Height());
    labitem.setTop(labitem_code.Top());

    const float half = img1.Width() / 2;
    lablast_cost2.Move(img1.Left(), top, half, lablast_cost2.Height());
    lablast_cost1.Move(img1.Left(), top - lablast_cost1.Height(), half, lablast_cost1.Height());
    labavg_cost2.Move(lablast_cost2.Left() + half, top, half, labavg_cost2.Height());
    labavg_cost1.Move(labavg_cost2.Left(), top - labavg_cost1.Height(), half, labavg_cost1.Height());
    lablast_cost.Move(lablast_cost2.Left(), lablast_cost2.Top() + lablast_cost2.Height() / 2 - lablast_cost.Height() / 2,
                      half, lablast_cost.Height());
    labavg_cost.Move(labavg_cost2.Left(), labavg_cost2.Top() + labavg_cost2.Height() / 2 - labavg_cost.Height() / 2,
                     half, labavg_cost.Height());

    const double g = whole((lablast_cost1.Top() - (img1.Top() + img1.Height()) -
                            (5.0 * labtotal_sale_amount.Height() + 5.0 * labtotal_sale_amount1.Height())) / 6.0);
    const std::pair<ui::Control*, ui::Control*> pairs[] = {{&labtotal_sale_amount1, &labtotal_sale_amount},
                                                           {&labtax_amount1, &labtax_amount},
                                                           {&labgross_sale_amount1, &labgross_sale_amount},
                                                           {&lablass_discount1, &lablass_discount},
                                                           {&labnet_sale_amount1, &labnet_sale_amount}};
    float y = img1.Top() + img1.Height();
    for (const auto& [caption, figure] : pairs) {
        caption->Move(img1.Left(), float(y + g), img1.Width(), caption->Height());
        figure->Move(img1.Left(), caption->Top() + caption->Height(), img1.Width(), figure->Height());
        y = figure->Top() + figure->Height();
    }

    labname.setWidth(std::max(0.0f, img1.Left() - 200 - labname.Left()));
    const float row1 = labname.Top() + labname.Height() + 100;
    labseles_invoice1.Move(labname.Left(), row1);
    labtime.Move(img1.Left() - labtime.Width() - 200, row1);
    labseles_invoice.Move(labseles_invoice1.Left() + labseles_invoice1.Width() + 30, row1);
    labtime1.Move(labtime.Left() - labtime1.Width() - 30, row1);
    labdate.Move(labtime1.Left() - labdate.Width() - 200, row1);
    labdate1.Move(labdate.Left() - labdate1.Width() - 30, row1);
    labsaved.Move(labseles_invoice.Left() + labseles_invoice.Width() + 200, row1,
                  std::max(0.0f, labdate1.Left() - 200 - (labseles_invoice.Left() + labseles_invoice.Width() + 200)),
                  labsaved.Height());

    const float row2 = labseles_invoice1.Top() + labseles_invoice1.Height() + 100;
    labcode.Move(labname.Left(), row2);
    cmbcode.Move(labcode.Left() + labcode.Width() + 50, row2);
    lvcode.Move(cmbcode.Left(), cmbcode.Top() + cmbcode.Height());
    labnew_c.Move(cmbcode.Left(), cmbcode.Top() - labnew_c.Height());
    labCustomer.Move(cmbcode.Left() + cmbcode.Width() + 300, row2);
    cmbcustomer.Move(labCustomer.Left() + labCustomer.Width() + 50, row2,
                     std::max(0.0f, img1.Left() - 200 - (labCustomer.Left() + labCustomer.Width() + 50)),
                     cmbcustomer.Height());
    lvcustomer.Move(cmbcustomer.Left(), lvcode.Top());
    const float row3 = labcode.Top() + labcode.Height() + 100;
    labaddress1.Move(labname.Left(), row3);
    LABADDRESS.Move(cmbcode.Left(), row3, std::max(0.0f, img1.Left() - 200 - cmbcode.Left()), LABADDRESS.Height());

    const float list_top = labaddress1.Top() + labaddress1.Height() + 100;
    const float list_width = std::max(0.0f, img1.Left() - 200 - labname.Left());
    lvseles.Move(labname.Left(), list_top, list_width, std::max(0.0f, labitem_code.Top() - 100 - list_top));
    const float L = list_width;
    lvseles.setColumnWidth(1, 1600);
    lvseles.setColumnWidth(2, std::max(0.0f, L / 7 - 2000 + L / 7 * 3));
    for (int col : {3, 4, 5}) lvseles.setColumnWidth(col, L / 7);
    lvseles.setColumnWidth(6, 0);
    lvseles.setColumnWidth(7, 0);
}

// ---- receipt layout, saves and hold ------------------------------------------

void frmseles::layout_number() {
    const auto n = report::receipt_layout_number(
        {LABADDRESS.Caption(), labrepot_cc.Caption(), labtax_amount.Caption(), lablass_discount.Text()});
    if (!n) {
        ui::msgbox("Not In Report", ui::OkOnly, "message");
        return;
    }
    labrepor_cc1.setCaption(std::to_string(*n));
}

void frmseles::cmdsave_GotFocus() { layout_number(); }
void frmseles::cmdsave_print_GotFocus() { layout_number(); }

void frmseles::tex_z() {
    const std::string tax = labtax_amount.Caption();
    labft.setCaption(tax.empty() ? "0.00" : trim(tax));
    const std::string discount = lablass_discount.Text();
    labfl.setCaption(discount.empty() ? "0.00" : trim(discount));
}

void frmseles::OpenCash_Drawer() { devices::OpenCash_Drawer(devices::OnFailure::Ignore); }

void frmseles::report_all() {
    try {
        if (!sale_rights(user_name()).print) return;  // the print right is checked where the print happens
        print_receipt(crsele, labrepor_cc1.Caption(), labseles_invoice.Caption(), report::ReceiptFamily::Counter);
    } catch (const rt::Error& e) {
        show_error(e);
    }
}

void frmseles::cmdsave_Click() { save(false); }
void frmseles::cmdsave_print_Click() { save(true); }

// Hands the sale to the cash-tender window, which writes it when the cash
// covers the net (code "1" from Save, "2" from Save And Print).
void frmseles::hand_to_cash_window(bool print) {
    if (!ui::form_registered("frmmoney")) {
        show_menu_window("frmmoney", "Cash Tender");
        return;
    }
    ui::Form& money = ui::form_by_name("frmmoney");  // its load reads this window
    auto label = [&money](const char* name) -> ui::Label& {
        auto* l = dynamic_cast<ui::Label*>(money.control(name));
        if (!l) rt::raise(424, std::string("Object required: frmmoney.") + name, "tavrin");
        return *l;
    };
    label("labrepor_cc1").setCaption(labrepor_cc1.Caption());
    label("labseles_invoice").setCaption(labseles_invoice.Caption());
    label("labcheck").setCaption(print ? "2" : "1");
    label("labsave").setCaption(print ? "2" : "1");
    label("labseles_no").setCaption(labseles_invoice.Caption());
    label("labto_qty").setCaption(labcon_qty.Caption());
    if (auto* save = dynamic_cast<ui::CommandButton*>(money.control("cmdsave")))
        save->setCaption(print ? "Save And Print" : "Save");
    lablab.setCaption("1");
    money.Show(ui::vbModal);
}

void frmseles::save(bool print) {
    ui::CommandButton& button = print ? cmdsave_print : cmdsave;
    button.setEnabled(false);
    struct Done {
        frmseles& f;
        ~Done() {
            if (f.IsUnloaded()) return;
            f.cmdsave.setEnabled(f.may_save_ && !f.held_);
            f.cmdsave_print.setEnabled(f.may_print_ && !f.held_);
        }
    } done{*this};

    if (lvseles.Count() == 0) {
        labcon_qty.setCaption("0");
        return;
    }
    // the rights as they are now, also when the button is pressed from code
    const SaleRights r = sale_rights(user_name());
    may_save_ = r.save;
    may_print_ = r.print;
    if (!r.save || (print && !r.print)) return;
    if (labseles_invoice.Caption().empty()) propose_number();
    if (labseles_invoice.Caption().empty()) return;
    if (!customer_exists(cmbcode.Text())) {
        cmbcode.setBackColor(ui::vbRed);
        return;
    }
    if (!sale_figures_ok(*this)) return;  // nothing is written

    const rt::DateTime when{sale_date_, rt::now().time};
    if (sales_through_cash_window()) {
        hand_to_cash_window(print);
        if (IsUnloaded()) return;
        if (lvseles.Count() == 0) {
            labcon_qty.setCaption("0");
            if (!print) invoice_backup_if_on(labseles_invoice.Caption(), when);
        }
        return;
    }

    tex_z();
    const std::string number = labseles_invoice.Caption();
    SaleDocument d =
        sale_from_window(*this, print ? "sales1_print" : "sales1_save", number, when.date, when.time, user_name());
    d.held_rows = held_rows_;
    std::string saved;
    try {
        db::Transaction t(conn());
        saved = post_sale(conn(), d).number;
        t.commit();
    } catch (const rt::Error& e) {
        show_error(e);  // nothing is written; the cart stays as it was
        return;
    }
    held_rows_.clear();
    // the receipt and the window name the invoice as it was saved
    labseles_invoice.setCaption(saved);
    show_saved_as(*this, docno::saved_as(docno::Kind::SalesInvoice, number, saved));
    lvseles.Clear();
    labcon_qty.setCaption("0");
    if (print) {
        OpenCash_Drawer();
        report_all();
    }
    std::string next;
    try {
        next = next_invoice_number();
    } catch (const rt::Error& e) {
        show_error(e);
    }
    if (!next.empty()) labseles_invoice.setCaption(next);
    if (print) {
        // the closing steps follow only a number counted on from this invoice
        if (next == docno::document_successor(saved)) {
            invoice_backup_if_on(labseles_invoice.Caption(), when);
            reset_customer(*this);
            txtitemcode.SetFocus();
        }
    } else {
        if (invoice_backup_if_on(labseles_invoice.Caption(), when)) reset_customer(*this);
        txtitemcode.SetFocus();
    }
}

// Puts the sale aside: every line with the header and totals as shown, in
// one go; the window then takes no more items until it is closed.
void frmseles::cmdtemparly_Click() {
    if (lvseles.Count() == 0) return;
    const SaleRights r = sale_rights(user_name());
    if (!r.save) return;
    if (!sale_figures_ok(*this)) return;
    try {
        db::Transaction t(conn());
        delete_held(conn(), held_rows_);  // a cart brought back and held again
        auto insert = conn().prepare(
            "INSERT INTO tempry_save_sales (seles_inv, code, custem, addere, item_code, item_name, seles_qty, "
            "seles_rate, amount, avrg, last_cost, tota_sele_amt, tex, gorss, discoun, net_amount, till, user_name) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        const std::string till = till_name(), user = user_name();
        for (int i = 1; i <= lvseles.Count(); ++i) {
            ui::ListItem line = lvseles.Item(i);
            insert.run(labseles_invoice.Caption(), cmbcode.Text(), cmbcustomer.Text(), LABADDRESS.Caption(),
                       line.Text(), line.SubItem(1), line.SubItem(2), line.SubItem(3), line.SubItem(4),
                       line.SubItem(5), line.SubItem(6), labtotal_sale_amount.Caption(), labtax.Caption(),
                       labgross_sale_amount.Caption(), lablass_discount.Text(), labnet_sale_amount.Caption(), till,
                       user);
        }
        t.commit();
    } catch (const rt::Error& e) {
        show_error(e);
        return;
    }
    held_rows_.clear();
    held_ = true;
    lvseles.Clear();
    clear_entry_row();
    cmdtemparly.setEnabled(false);
    cmdsave.setEnabled(false);
    cmdsave_print.setEnabled(false);
    cmditem_seach.setEnabled(false);
    cmdexit.SetFocus();
    txtitemcode.setEnabled(false);
}
