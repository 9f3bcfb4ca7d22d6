#include "form/sales/frmseles_copy.h"

#include <algorithm>

#include "form/core/Misc.h"
#include "form/core/Module1.h"
#include "form/core/save_refused.h"
#include "form/core/frmmen.h"
#include "form/core/frmmen_pictures.h"
#include "form/core/menu.h"
#include "form/core/rights.h"
#include "form/masters/doc_number.h"
#include "form/sales/cost_code.h"
#include "form/sales/frmmoney.h"
#include "form/sales/frmseles.h"
#include "form/sales/sale_cart.h"
#include "form/sales/sale_posting.h"
#include "platform/devices/cash_drawer.h"
#include "platform/report/receipt.h"
#include "platform/rt/error.h"

TAVRIN_FORM_DEFINE(frmseles_copy)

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

std::string address_line(const db::Recordset& rs) {
    return " " + rs.field("address").text_or("") + "   " + rs.field("cite").text_or("");
}

std::string user_name() { return frmmen().labusername.Caption(); }

}  // namespace

frmseles_copy::frmseles_copy() : Form("frmseles_copy") {
    setTitleBar(false);
    Move(0, 0, 15360, 10520);

    img1.Move(12145, 200, 3015, 1695);
    img1.setStretch(true);
    img1.setPicture(emblem_picture(201, 113));
    labname.Move(200, 200, 9000, 495);
    labname.setFontSize(18);
    labname.setFontBold(true);
    labname.setBackColor(ui::vbBlack);
    labname.setForeColor(ui::vbWhite);
    for (ui::CommandButton* b : {&cmditem_seach, &cmdsave, &cmdsave_print, &cmdsales_return_history,
                                 &cmdsales_invoice_history, &cmdcustomer_history, &cmdcancel, &cmdexit})
        b->Move(0, 0, 1458, 755);
    cmdcc.Move(0, 0, 1215, 375);
    cmdcc.setVisible(false);
    cmdcc.setTabStop(false);
    txtitemcode.Move(0, 0, 1600, 600);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtitem, &txtsell_qty, &txtsell_rate, &LABSIH_QTY})
        c->Move(0, 0, 1200, 600);
    for (ui::Label* l : {&labitem_code, &labitem, &labsale_qty, &labsale_rate, &labsih_qty1, &lablast_cost1,
                         &labavg_cost1})
        l->Move(0, 0, 1200, 480);
    lablast_cost.Move(0, 0, 1500, 600);
    labavg_cost.Move(0, 0, 1500, 600);
    for (ui::Label* l : {&labtotal_sale_amount1, &labtax_amount1, &labgross_sale_amount1, &lablass_discount1,
                         &labnet_sale_amount1})
        l->Move(0, 0, 3015, 375);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labtotal_sale_amount, &labtax_amount,
                                                              &labgross_sale_amount, &lablass_discount,
                                                              &labnet_sale_amount})
        c->Move(0, 0, 3015, 735);
    labseles_invoice1.Move(0, 0, 1935, 375);
    labseles_invoice.Move(0, 0, 1695, 375);
    labtime.Move(0, 0, 1695, 375);
    labdate.Move(0, 0, 1695, 375);
    labtime1.Move(0, 0, 1215, 375);
    labdate1.Move(0, 0, 1215, 375);
    labcode.Move(0, 0, 1935, 375);
    labCustomer.Move(0, 0, 1455, 375);
    cmbcode.Move(0, 0, 1935, 375);
    cmbcustomer.Move(0, 0, 4000, 375);
    labaddress1.Move(0, 0, 1935, 375);
    LABADDRESS.Move(0, 0, 6000, 375);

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

    lvseles.setGridLines(true);
    lvseles.setFullRowSelect(true);
    lvseles.AddColumn("Item Code", 1600);
    lvseles.AddColumn(" Item Name", 3000);
    lvseles.AddColumn("Sale Qty", 1300, ui::lvwColumnRight);
    lvseles.AddColumn("Sale Rate", 1300, ui::lvwColumnRight);
    lvseles.AddColumn("Amount", 1300, ui::lvwColumnRight);
    lvseles.AddColumn("avg", 0);
    lvseles.AddColumn("last", 0);

    for (ui::Control* c : std::initializer_list<ui::Control*>{&labline1, &labline2, &labrepot_cc, &labrepor_cc1,
                                                              &labtax, &labtax_v, &labft, &labfl, &lablast12,
                                                              &labavg12, &labcon_qty, &labitem_chack})
        c->setVisible(false);

    // tab order
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &txtitemcode, &txtsell_qty, &cmbcode, &cmbcustomer, &txtsell_rate, &lvseles, &cmdsave, &cmditem_seach,
             &cmdsave_print, &cmdcancel, &cmdcustomer_history, &cmdsales_invoice_history, &cmdsales_return_history,
             &cmdexit, &lablass_discount})
        c->setTabIndex(tab++);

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

    // what the number boxes hold (a re-entered quantity may take a line down)
    txtsell_qty.setNumberKind(rt::NumberKind::SignedQuantity);
    txtsell_rate.setNumberKind(rt::NumberKind::Money);
    lablass_discount.setNumberKind(rt::NumberKind::Money);
    txtitemcode.on_KeyPress(this, &frmseles_copy::txtitemcode_KeyPress);
    txtitemcode.on_KeyDown(this, &frmseles_copy::txtitemcode_KeyDown);
    txtitemcode.on_GotFocus(this, &frmseles_copy::txtitemcode_GotFocus);
    txtitemcode.on_Change(this, &frmseles_copy::txtitemcode_Change);
    txtitemcode.on_LostFocus(this, &frmseles_copy::txtitemcode_LostFocus);
    labavg_cost.on_Change(this, &frmseles_copy::labavg_cost_Change);
    txtsell_qty.on_GotFocus(this, &frmseles_copy::txtsell_qty_GotFocus);
    txtsell_qty.on_KeyPress(this, &frmseles_copy::txtsell_qty_KeyPress);
    txtsell_rate.on_GotFocus(this, &frmseles_copy::txtsell_rate_GotFocus);
    txtsell_rate.on_KeyPress(this, &frmseles_copy::txtsell_rate_KeyPress);
    labsih_qty1.on_Click([this] { tex_z(); });
    cmbcode.on_Change(this, &frmseles_copy::cmbcode_Change);
    cmbcode.on_Click(this, &frmseles_copy::find_customer);
    cmbcode.on_LostFocus(this, &frmseles_copy::find_customer);
    lablass_discount.on_GotFocus(this, &frmseles_copy::lablass_discount_GotFocus);
    lablass_discount.on_KeyPress(this, &frmseles_copy::lablass_discount_KeyPress);
    lablass_discount.on_LostFocus(this, &frmseles_copy::lablass_discount_LostFocus);
    labtax_amount.on_Change(this, &frmseles_copy::labtax_amount_Change);
    labnet_sale_amount.on_Change(this, &frmseles_copy::labnet_sale_amount_Change);

    cmdexit.on_Click(this, &frmseles_copy::cmdexit_Click);
    cmdcancel.on_Click(this, &frmseles_copy::cmdcancel_Click);
    cmditem_seach.on_Click(this, &frmseles_copy::cmditem_seach_Click);
    cmdcc.on_Click(this, &frmseles_copy::cmdcc_Click);
    cmdcustomer_history.on_Click(this, &frmseles_copy::cmdcustomer_history_Click);
    cmdsales_invoice_history.on_Click(this, &frmseles_copy::cmdsales_invoice_history_Click);
    cmdsales_return_history.on_Click(this, &frmseles_copy::cmdsales_return_history_Click);
    tt.on_Timer(this, &frmseles_copy::tt_Timer);

    cmdsave.on_GotFocus(this, &frmseles_copy::layout_number);
    cmdsave_print.on_GotFocus(this, &frmseles_copy::layout_number);
    cmdsave.on_Click([this] { save(false); });
    cmdsave_print.on_Click([this] { save(true); });
}

// ---- opening ---------------------------------------------------------------

void frmseles_copy::Form_Load() {
    labname.setCaption(frmmen().labname.Caption());
    sale_date_ = rt::today();
    labdate.setCaption(rt::short_date(sale_date_));
    tt_Timer();
    txtitemcode.setBackColor(kEntryColour);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtsell_qty, &lablass_discount, &cmbcustomer,
                                                              &cmbcode, &txtsell_rate})
        c->setBackColor(txtitemcode.BackColor());
    read_rights();

    {
        auto rs = conn().read("select line1, line2 from setting_genaral ORDER BY srno DESC");
        labline1.setCaption(rs.eof() ? "" : rs.field("line1").text_or(""));
        labline2.setCaption(rs.eof() ? "" : rs.field("line2").text_or(""));
    }
    const bool l1 = !labline1.Caption().empty(), l2 = !labline2.Caption().empty();
    labrepot_cc.setCaption(l1 && l2 ? "4" : l1 ? "3" : l2 ? "2" : "1");

    // a proposal only: the sale window writes its pending number over it
    try {
        labseles_invoice.setCaption(next_invoice_number());
    } catch (const rt::Error&) {
        labseles_invoice.setCaption("");
    }

    {
        auto rs = conn().read("select custem_code, newcustem, address, cite from new_custem ORDER BY srno");
        if (!rs.eof()) {
            cmbcode.setText(rs.field("custem_code").text_or(""));
            cmbcustomer.setText(rs.field("newcustem").text_or(""));
            LABADDRESS.setCaption(address_line(rs));
            for (; !rs.eof(); rs.move_next()) cmbcode.AddItem(rs.field("custem_code").text_or(""));
        }
    }
    {
        auto rs = conn().read("select total_tax, tax_vaile from setting_tax ORDER BY srno DESC");
        labtax.setCaption(rs.eof() ? "" : rs.field("total_tax").text_or(""));
        labtax_v.setCaption(rs.eof() ? "" : rs.field("tax_vaile").text_or(""));
    }

    setBackColor(ui::RGB(160, 240, 239));
    for (ui::Label* l : {&labseles_invoice1, &labdate1, &labtime1, &labcode, &labCustomer, &labaddress1,
                         &labtotal_sale_amount1, &labtax_amount1, &labgross_sale_amount1, &lablass_discount1,
                         &labnet_sale_amount1, &lablast_cost1, &labavg_cost1})
        l->setBackColor(kCaptionColour);
    labdate.setBackColor(kClockColour);
    labtime.setBackColor(kClockColour);
    labnet_sale_amount.setBackColor(kNetColour);
    for (ui::Label* l : {&labitem_code, &labitem, &labsale_qty, &labsale_rate, &labsih_qty1}) {
        l->setBackColor(kEntryCaptionColour);
        l->setForeColor(ui::vbWhite);
    }
    for (ui::Label* l : {&txtitem, &LABSIH_QTY, &LABADDRESS, &labseles_invoice, &labtotal_sale_amount,
                         &labtax_amount, &labgross_sale_amount, &lablast_cost, &labavg_cost})
        l->setBackColor(kShowColour);

    auto& pictures = frmmen().imlist;
    cmdexit.setPicture(pictures.ListImages("exitb"));
    cmdsave.setPicture(pictures.ListImages("saveb"));
    cmdcancel.setPicture(pictures.ListImages("cancelb"));
    cmdsave_print.setPicture(pictures.ListImages("saveprintb"));
    cmditem_seach.setPicture(pictures.ListImages("Item_searchb"));
    cmdcustomer_history.setPicture(pictures.ListImages("customerb"));
    cmdsales_invoice_history.setPicture(pictures.ListImages("salesinvb"));
    cmdsales_return_history.setPicture(pictures.ListImages("salesrtnb"));
}

// The saves follow the sale window's rights; a missing row says "no data"
// and allows neither.
void frmseles_copy::read_rights() {
    const std::string user = user_name();
    const SaleRights r = sale_rights(user);
    may_save_ = r.save;
    may_print_ = r.print;
    cmdsave.setEnabled(may_save_);
    cmdsave_print.setEnabled(may_print_);
    if (!rights::newest("pre_dis", "se", user) || !rights::newest("pre_print", "se", user))
        show_error(rt::Error(rt::ErrNoCurrentRecord, "no data"));
}

// ---- item entry --------------------------------------------------------------

void frmseles_copy::txtitemcode_KeyPress(int& key) {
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

void frmseles_copy::txtitemcode_KeyDown(int& key, int) {
    if (key != ui::vbKeyF1) return;
    txtitemcode.setText("");
    dim_main();
    set_alpha(*this, win_alpha);
    open_item_search();
}

void frmseles_copy::open_item_search() {
    labitem_chack.setCaption("1");
    if (!ui::form_registered("frmitem_search")) {
        cmdcc_Click();
        show_menu_window("frmitem_search", "Item Search");
        return;
    }
    ui::Form& search = ui::form_by_name("frmitem_search");
    if (auto* check = dynamic_cast<ui::Label*>(search.control("labcheck"))) check->setCaption("9");
    search.Show(ui::vbModal);
}

void frmseles_copy::txtitemcode_GotFocus() {
    if (lvseles.Count() == 0) {
        labtotal_sale_amount.setCaption("");
        labtax_amount.setCaption("");
        labgross_sale_amount.setCaption("");
    }
    if (labitem_chack.Caption().empty()) clear_entry_row();
}

void frmseles_copy::clear_entry_row() {
    txtitemcode.setText("");
    txtitem.setCaption("");
    txtsell_qty.setText("");
    txtsell_rate.setText("");
    LABSIH_QTY.setCaption("");
    lablast_cost.setCaption("");
    labavg_cost.setCaption("");
}

void frmseles_copy::txtitemcode_Change() {
    txtsell_rate.setText("");
    LABSIH_QTY.setCaption("");
    lablast_cost.setCaption("");
    labavg_cost.setCaption("");
    txtitemcode.setBackColor(txtsell_qty.BackColor());
}

void frmseles_copy::txtitemcode_LostFocus() {
    const std::string code = txtitemcode.Text();
    if (code.empty()) return;
    // an item of the waiting cart is sold there, not here
    if (rt::is_numeric(code) && rt::cdbl(code) >= 100 && frmseles().lvseles.FindItem(code, ui::lvwWhole)) {
        ui::msgbox("Not Used This item", ui::OkOnly + ui::Exclamation, "Message");
        txtitemcode.SetFocus();
        return;
    }
    // no line carries the costs of the item looked up before
    lablast12.setCaption("0.00");
    labavg12.setCaption("0.00");
    if (is_stock_code(code)) lookup_stock_item(code);
    else lookup_non_item(code);
}

void frmseles_copy::lookup_stock_item(const std::string& code) {
    txtsell_rate.setBackColor(LABSIH_QTY.BackColor());
    auto item = conn().read("select New_item, Sell_rate from new_item where Item_code=?", code);
    if (item.eof()) {
        item.close();
        ui::msgbox("Incorrect No", ui::OkOnly + ui::Exclamation, "Message");
        txtitemcode.setText("");
        return;
    }
    txtitem.setCaption(" " + item.field("New_item").text_or(""));
    const std::string sell = item.field("Sell_rate").text_or("");
    item.close();
    if (labtax_v.Caption() == "1") {
        txtsell_rate.setText(sell);
    } else {
        const rt::Currency s = rt::Currency::from_double(rt::val(sell));
        const rt::Currency t = rt::Currency::from_double(rt::val(labtax.Caption()));
        txtsell_rate.setText((s + t * s / rt::Currency(100)).text());
    }
    txtsell_rate.setEnabled(false);

    auto stock = conn().read("select Qty from stock where Item_code=?", code);
    if (stock.eof()) rt::raise(rt::ErrNoCurrentRecord);
    LABSIH_QTY.setCaption(stock.field("Qty").text());
    stock.close();

    auto last = conn().read("select cost_code, pur_cost from purchase where item_code=? ORDER BY srno DESC", code);
    if (last.eof()) return;
    lablast_cost.setCaption(last.field("cost_code").text_or(""));
    lablast12.setCaption(last.field("pur_cost").text_or("0"));
    last.close();

    rt::Currency amount, qty;
    auto batches = conn().read("select pur_qty, pur_cost from stock_replas1 where item_code=? ORDER BY srno", code);
    for (; !batches.eof(); batches.move_next()) {
        const rt::Currency q = batches.field("pur_qty").currency();
        amount += batches.field("pur_cost").currency() * q;
        qty += q;
    }
    if (qty == rt::Currency()) {  // no batch, or nothing left in them
        labavg_cost.setCaption("0.00");
        labavg12.setCaption("0.00");
        return;
    }
    const rt::Currency avg = amount / qty;
    labavg_cost.setCaption(avg.text());
    labavg12.setCaption(rt::format_number(avg, "#.00"));
}

void frmseles_copy::lookup_non_item(const std::string& code) {
    txtsell_rate.setBackColor(lablass_discount.BackColor());
    txtsell_rate.setEnabled(true);
    const std::string n = rt::num_text(rt::val(code));
    txtitemcode.setText(n);
    auto rs = conn().read("select item, sell_price from non_item where item_code=?", n);
    if (rs.eof()) {
        rs.close();
        ui::msgbox("Incorrect Item Code", ui::OkOnly + ui::Exclamation, "Message");
        txtitemcode.SetFocus();
        return;
    }
    txtitem.setCaption(rs.field("item").text_or(""));
    txtsell_rate.setText(rs.field("sell_price").text_or(""));
    rs.close();
    txtsell_qty.SetFocus();
}

// The average cost shown in the shop's cost code.
void frmseles_copy::labavg_cost_Change() {
    if (in_avg_change_) return;
    in_avg_change_ = true;
    try {
        const std::string written = labavg_cost.Caption();
        labavg_cost.setCaption(kept_letters_.code_or(
            rt::is_numeric(written) ? rt::format_number(rt::cdbl(written), "#,###.00") : written, "-"));
    } catch (...) {
        in_avg_change_ = false;
        throw;
    }
    in_avg_change_ = false;
}

void frmseles_copy::txtsell_qty_GotFocus() {
    if (txtitemcode.Text().empty()) {
        txtsell_qty.setText("");
        return;
    }
    txtsell_qty.setText("1");
    sel_text(txtsell_qty);
}

void frmseles_copy::txtsell_rate_GotFocus() { sel_text(txtsell_rate); }

void frmseles_copy::cmbcode_Change() { cmbcode.setBackColor(kCodeChanged); }

void frmseles_copy::find_customer() {
    auto rs = conn().read("select newcustem, address, cite from new_custem where custem_code=? ORDER BY srno",
                          cmbcode.Text());
    if (rs.eof()) {
        rs.close();
        ui::msgbox("Invalid Customer Code", ui::OkOnly, "Message");
        cmbcode.setText("");
        return;
    }
    cmbcustomer.setText(rs.field("newcustem").text_or(""));
    LABADDRESS.setCaption(address_line(rs));
}

// ---- cart and totals -------------------------------------------------------

void frmseles_copy::txtsell_qty_KeyPress(int& key) {
    if (is_digit_key(key) || key == 8 || key == 9 || key == '.' || key == '-') return;
    if (key != 13) {
        key = 0;
        return;
    }
    key = 0;
    if (txtitemcode.Text().empty()) {
        txtitemcode.setBackColor(ui::vbRed);
        return;
    }
    if (txtsell_rate.Enabled()) {  // a non-inventory item takes its rate first
        txtsell_rate.SetFocus();
        cart_final_formatting(*this);
        return;
    }
    ui::ListItem found = lvseles.FindItem(txtitemcode.Text(), ui::lvwWhole);
    if (found) reenter_stock_line(found);
    else add_stock_line();
    cart_final_formatting(*this);
}

void frmseles_copy::add_stock_line() {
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
    if (shown_amount(LABSIH_QTY.Caption()) < qty) {
        ui::msgbox("Minimum Stock Qty ='" + LABSIH_QTY.Caption() + "'", ui::OkOnly + ui::Exclamation, "Message");
        txtsell_qty.SetFocus();
        txtsell_qty.setText("");
        return;
    }
    const auto rate = txtsell_rate.Number();
    const auto amount = rate ? rt::checked_amount(qty, *rate) : std::nullopt;
    if (!amount || !cart_takes(*this, *amount)) {
        (rate ? txtitemcode : txtsell_rate).setBackColor(ui::vbRed);  // the line is not added
        return;
    }
    ui::ListItem line = lvseles.Add(txtitemcode.Text());
    line.setSubItem(1, txtitem.Caption());
    line.setSubItem(2, qty_text);
    line.setSubItem(3, txtsell_rate.Text());
    line.setSubItem(4, amount->text());
    line.setSubItem(5, labavg12.Caption());
    line.setSubItem(6, lablast12.Caption());
    labcon_qty.setCaption((shown_amount(labcon_qty.Caption()) + qty).text());
    cart_totals(*this);
    clear_entry_row();
    txtitemcode.SetFocus();
}

void frmseles_copy::reenter_stock_line(ui::ListItem line) {
    lvseles.setSelectedItem(line);
    if (ui::msgbox("Do You Want To Re Enter", ui::YesNo, "Message") != ui::Yes) return;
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
    const rt::Currency old_qty = shown_amount(line.SubItem(2));
    if (shown_amount(LABSIH_QTY.Caption()) - old_qty < qty) {
        ui::msgbox("Minimum Stock Qty ='" + LABSIH_QTY.Caption() + "'", ui::OkOnly + ui::Exclamation, "Message");
        txtsell_qty.SetFocus();
        txtsell_qty.setText("");
        return;
    }
    const rt::Currency new_qty = old_qty + qty;
    const auto rate = txtsell_rate.Number();
    const auto amount = rate ? rt::checked_amount(new_qty, *rate) : std::nullopt;
    const bool fits_quantity = rt::read_number(new_qty.text(), rt::number_rule(rt::NumberKind::SignedQuantity)).has_value();
    if (!amount || !fits_quantity || !cart_takes(*this, *amount, shown_amount(line.SubItem(4)))) {
        (rate ? txtitemcode : txtsell_rate).setBackColor(ui::vbRed);  // the line stays as it was
        return;
    }
    line.setSubItem(2, new_qty.text());
    line.setSubItem(4, amount->text());
    rt::Currency con = shown_amount(labcon_qty.Caption()) + qty;
    if (new_qty <= rt::Currency()) {
        con -= new_qty;
        lvseles.Remove(line.Index());
    }
    labcon_qty.setCaption(con.text());
    cart_totals(*this);
    clear_entry_row();
    txtitemcode.SetFocus();
}

void frmseles_copy::txtsell_rate_KeyPress(int& key) {
    if (is_digit_key(key) || key == 8 || key == 9 || key == '.') return;
    if (key != 13) {
        key = 0;
        return;
    }
    key = 0;
    add_non_item_line();
}

void frmseles_copy::add_non_item_line() {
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
    line.setSubItem(1, txtitem.Caption());
    line.setSubItem(2, qty_text);
    line.setSubItem(3, rate_text);
    line.setSubItem(4, amount->text());
    line.setSubItem(5, "");
    line.setSubItem(6, "");
    cart_totals(*this);
    labcon_qty.setCaption((shown_amount(labcon_qty.Caption()) + qty).text());
    clear_entry_row();
    txtitemcode.SetFocus();
    cart_final_formatting(*this);
}

void frmseles_copy::lablass_discount_GotFocus() {
    if (lablass_discount.Text() == "0.00 ") lablass_discount.setText("");
    else sel_text(lablass_discount);
}

void frmseles_copy::lablass_discount_KeyPress(int& key) {
    if (is_digit_key(key) || key == 8 || key == 9 || key == '.') return;
    if (key == 13) {
        if (cmdsave_print.Enabled()) cmdsave_print.SetFocus();
        else cmdexit.SetFocus();
    }
    key = 0;
}

// The discount is an amount; the net follows it at once.
void frmseles_copy::lablass_discount_LostFocus() {
    const rt::Currency discount = lablass_discount.Number().value_or(rt::Currency());
    const rt::Currency gross = shown_amount(labgross_sale_amount.Caption());
    if (!discount_within_sale(discount, gross)) {
        lablass_discount.setText("");
        labnet_sale_amount.setCaption(total_text(gross));  // the emptied box takes nothing off
        return;
    }
    labnet_sale_amount.setCaption(total_text(gross - discount));
    if (!labgross_sale_amount.Caption().empty()) labgross_sale_amount.setCaption(total_text(gross));
    lablass_discount.setText(discount == rt::Currency() ? std::string() : total_text(discount));
}

void frmseles_copy::labtax_amount_Change() {
    const std::string t = labtax_amount.Caption();
    if (t == ".00 " || t == "0.00 ") labtax_amount.setCaption("");
}

void frmseles_copy::labnet_sale_amount_Change() {
    if (labnet_sale_amount.Caption() == ".00") labnet_sale_amount.setCaption("0.00");
}

void frmseles_copy::tex_z() {
    const std::string tax = labtax_amount.Caption();
    labft.setCaption(tax.empty() ? "0.00" : trim(tax));
    const std::string discount = lablass_discount.Text();
    labfl.setCaption(discount.empty() ? "0.00" : trim(discount));
}

// ---- commands --------------------------------------------------------------

void frmseles_copy::cmdexit_Click() {
    if (lvseles.Count() > 0 &&
        ui::msgbox("Do You Want To Exit? ", ui::YesNo + ui::Exclamation, "Exit") != ui::Yes)
        return;
    close_window();
}

// The number goes back to the sale window, and the window closes.
void frmseles_copy::close_window() {
    frmseles().labseles_invoice.setCaption(labseles_invoice.Caption());
    frmmen().setEnabled(true);
    Unload();
}

void frmseles_copy::cmdcancel_Click() {
    lvseles.Clear();
    labcon_qty.setCaption("0");
    txtitemcode.SetFocus();
    lablass_discount.setText("");
    labnet_sale_amount.setCaption("");
}

void frmseles_copy::cmditem_seach_Click() {
    auto& sale = frmseles();
    sale.txtcc.Move(0, 0, sale.Width(), sale.Height());
    dim_alpha();
    set_alpha(*this, win_alpha);
    open_item_search();
}

void frmseles_copy::cmdcc_Click() {
    auto& sale = frmseles();
    sale.txtcc.setHeight(0);
    sale.txtcc.setWidth(0);
    undim_main();
    set_alpha(*this, win_alpha);
}

void frmseles_copy::cmdcustomer_history_Click() {
    if (!ui::form_registered("frmcustmer_histry")) {
        show_menu_window("frmcustmer_histry", "Customer History");
        return;
    }
    ui::Form& history = ui::form_by_name("frmcustmer_histry");
    ui::Control* box = history.control("txtcustam_code");
    if (auto* text = dynamic_cast<ui::TextBox*>(box)) text->setText(cmbcode.Text());
    else if (auto* combo = dynamic_cast<ui::ComboBox*>(box)) combo->setText(cmbcode.Text());
    history.Show(ui::vbModal);
}

void frmseles_copy::cmdsales_invoice_history_Click() {
    show_menu_window("frmseles_invoice_histry", "Sales Invoice History");
}

void frmseles_copy::cmdsales_return_history_Click() {
    show_menu_window("frmseles_rtn_histry", "Sales Return History");
}

void frmseles_copy::tt_Timer() { labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss")); }

// ---- layout ----------------------------------------------------------------

void frmseles_copy::Form_Resize() {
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
    const float row = cmditem_seach.Top();
    cmdexit.setWidth(img1.Width() / 2 - 50);
    cmdexit.Move(float(W - cmdexit.Width() - 200), row);
    cmdcancel.setWidth(img1.Width() / 2 - 50);
    cmdcancel.Move(img1.Left(), row);
    cmdsave.Move(cmdcancel.Left() - cmdsave.Width() - 200, row);
    const double g = whole((cmdsave.Left() - (cmditem_seach.Left() + cmditem_seach.Width()) -
                            6.0 * cmdsave_print.Width()) / 25.0);
    cmdsave_print.Move(float(cmdsave.Left() - cmdsave_print.Width() - g), row);
    cmdsales_return_history.Move(
        float(cmdsave_print.Left() - 3 * cmdsales_return_history.Width() - 14 * g - 200), row);
    cmdsales_invoice_history.Move(
        float(cmdsales_return_history.Left() - cmdsales_invoice_history.Width() - g), row);
    cmdcustomer_history.Move(float(cmdsales_invoice_history.Left() - cmdcustomer_history.Width() - g), row);

    const double u = whole((cmdcancel.Left() - 200 - cmditem_seach.Left()) / 7.0);
    txtitemcode.Move(cmditem_seach.Left(), row - txtitemcode.Height() - 50, 1600, txtitemcode.Height());
    const float top = txtitemcode.Top();
    const float h = txtitemcode.Height();
    txtitem.Move(txtitemcode.Left() + txtitemcode.Width(), top, float(std::max(0.0, 4 * u - 1600)), h);
    txtsell_qty.Move(txtitem.Left() + txtitem.Width() - 15, top, float(u), h);
    txtsell_rate.Move(txtsell_qty.Left() + txtsell_qty.Width() - 15, top, float(u), h);
    LABSIH_QTY.Move(txtsell_rate.Left() + txtsell_rate.Width() - 15, top, float(u), h);
    const std::pair<ui::Label*, ui::Control*> captions[] = {{&labitem_code, &txtitemcode},
                                                             {&labitem, &txtitem},
                                                             {&labsale_qty, &txtsell_qty},
                                                             {&labsale_rate, &txtsell_rate},
                                                             {&labsih_qty1, &LABSIH_QTY}};
    for (const auto& [label, box] : captions)
        label->Move(box->Left(), box->Top() - label->Height(), box->Width(), label->Height());

    const float half = img1.Width() / 2;
    lablast_cost.Move(img1.Left(), top, half, lablast_cost.Height());
    labavg_cost.Move(img1.Left() + half, top, half, labavg_cost.Height());
    lablast_cost1.Move(lablast_cost.Left(), top - lablast_cost1.Height(), half, lablast_cost1.Height());
    labavg_cost1.Move(labavg_cost.Left(), top - labavg_cost1.Height(), half, labavg_cost1.Height());

    const double e = (lablast_cost1.Top() - (img1.Top() + img1.Height()) -
                      5.0 * labtotal_sale_amount1.Height() - 5.0 * labtotal_sale_amount.Height()) / 6.0;
    const std::pair<ui::Control*, ui::Control*> pairs[] = {{&labtotal_sale_amount1, &labtotal_sale_amount},
                                                           {&labtax_amount1, &labtax_amount},
                                                           {&labgross_sale_amount1, &labgross_sale_amount},
                                                           {&lablass_discount1, &lablass_discount},
                                                           {&labnet_sale_amount1, &labnet_sale_amount}};
    float y = img1.Top() + img1.Height();
    for (const auto& [caption, figure] : pairs) {
        caption->Move(img1.Left(), float(y + e), img1.Width(), caption->Height());
        figure->Move(img1.Left(), caption->Top() + caption->Height(), img1.Width(), figure->Height());
        y = figure->Top() + figure->Height();
    }

    labname.setWidth(std::max(0.0f, img1.Left() - 200 - labname.Left()));
    const float row1 = labname.Top() + labname.Height() + 100;
    labseles_invoice1.Move(labname.Left(), row1);
    labseles_invoice.Move(labseles_invoice1.Left() + labseles_invoice1.Width() + 30, row1);
    labtime.Move(img1.Left() - labtime.Width() - 200, row1);
    labtime1.Move(labtime.Left() - labtime1.Width() - 30, row1);
    labdate.Move(labtime1.Left() - labdate.Width() - 200, row1);
    labdate1.Move(labdate.Left() - labdate1.Width(), row1);

    const float row2 = labseles_invoice1.Top() + labseles_invoice1.Height() + 100;
    labcode.Move(labname.Left(), row2);
    cmbcode.Move(labcode.Left() + labcode.Width() + 100, row2);
    labCustomer.Move(cmbcode.Left() + cmbcode.Width() + 300, row2);
    const float name_left = labCustomer.Left() + labCustomer.Width() + 100;
    cmbcustomer.Move(name_left, row2, std::max(0.0f, img1.Left() - 200 - name_left), cmbcustomer.Height());
    const float row3 = labcode.Top() + labcode.Height() + 100;
    labaddress1.Move(labname.Left(), row3);
    LABADDRESS.Move(cmbcode.Left(), row3, std::max(0.0f, img1.Left() - 200 - cmbcode.Left()), LABADDRESS.Height());

    const float list_top = labaddress1.Top() + labaddress1.Height() + 100;
    const float L = std::max(0.0f, img1.Left() - 200 - labname.Left());
    lvseles.Move(labname.Left(), list_top, L, std::max(0.0f, labitem_code.Top() - 100 - list_top));
    lvseles.setColumnWidth(1, 1600);
    lvseles.setColumnWidth(2, std::max(0.0f, 4 * L / 7 - 1600));
    for (int col : {3, 4, 5}) lvseles.setColumnWidth(col, L / 7);
    lvseles.setColumnWidth(6, 0);
    lvseles.setColumnWidth(7, 0);
}

// ---- receipt layout and saves -----------------------------------------------

void frmseles_copy::layout_number() {
    const auto n = report::receipt_layout_number(
        {LABADDRESS.Caption(), labrepot_cc.Caption(), labtax_amount.Caption(), lablass_discount.Text()});
    if (!n) {
        ui::msgbox("Not In Report", ui::OkOnly, "message");
        return;
    }
    labrepor_cc1.setCaption(std::to_string(*n));
}

void frmseles_copy::OpenCash_Drawer() { devices::OpenCash_Drawer(devices::OnFailure::Ignore); }

// 17 to 32 print with selesa1 to selesa16, as the invoice reprint does.
void frmseles_copy::report_all1() {
    try {
        print_receipt(crsele, labrepor_cc1.Caption(), labseles_invoice.Caption(), report::ReceiptFamily::Counter);
    } catch (const rt::Error& e) {
        show_error(e);
    }
}

// The cash-tender window writes the cart when the cash covers the net
// (code "3" from Save, "4" from Save And Print).
void frmseles_copy::hand_to_cash_window(bool print) {
    if (!ui::form_registered("frmmoney")) {
        show_menu_window("frmmoney", "Cash Tender");
        return;
    }
    auto& money = frmmoney();  // its load reads the sale window; this window's figures go over them
    money.labto_item.setCaption(std::to_string(lvseles.Count()));
    std::string net = labnet_sale_amount.Caption();  // shown as the tender window shows a net: no trailing pad
    while (!net.empty() && net.back() == ' ') net.pop_back();
    money.labNet.setCaption(net);
    money.labrepor_cc1.setCaption(labrepor_cc1.Caption());
    money.labseles_invoice.setCaption(labseles_invoice.Caption());
    money.labcheck.setCaption(print ? "4" : "3");
    money.labsave.setCaption(print ? "2" : "1");
    money.labseles_no.setCaption(labseles_invoice.Caption());
    money.labto_qty.setCaption(labcon_qty.Caption());
    money.cmdsave.setCaption(print ? "Save And Print" : "Save");
    money.Show(ui::vbModal);
}

void frmseles_copy::save(bool print) {
    ui::CommandButton& button = print ? cmdsave_print : cmdsave;
    if (!(print ? may_print_ : may_save_)) return;  // the rights read at opening
    button.setEnabled(false);
    struct Done {
        frmseles_copy& f;
        ui::CommandButton& b;
        ~Done() {
            if (!f.IsUnloaded()) b.setEnabled(true);
        }
    } done{*this, button};

    if (lvseles.Count() == 0) {
        labcon_qty.setCaption("0");
        if (print) close_window();
        return;
    }
    if (!customer_exists(cmbcode.Text())) {
        cmbcode.setBackColor(ui::vbRed);  // nothing is written; the cart stays
        return;
    }
    if (!sale_figures_ok(*this)) return;
    tex_z();

    if (sales_through_cash_window()) {
        hand_to_cash_window(print);
        // written there: the sale window already holds the next number
        if (!IsUnloaded() && lvseles.Count() == 0) {
            labcon_qty.setCaption("0");
            frmmen().setEnabled(true);
            Unload();
        }
        return;
    }

    const std::string number = labseles_invoice.Caption();
    SaleDocument d = sale_from_window(*this, print ? "sales2_print" : "sales2_save", number, sale_date_,
                                      rt::now().time, user_name());
    d.used_up_batch_costs_nothing = true;
    std::string saved;
    try {
        db::Transaction t(conn());
        saved = post_sale(conn(), d).number;
        t.commit();
    } catch (const rt::Error& e) {
        show_error(e);  // nothing is written; the cart stays as it was
        return;
    }
    // the receipt names the invoice as saved; the sale window, where the
    // cashier goes back to, says so when it is not the number shown here
    labseles_invoice.setCaption(saved);
    if (frmseles_loaded()) show_saved_as(frmseles(), docno::saved_as(docno::Kind::SalesInvoice, number, saved));
    lvseles.Clear();
    labcon_qty.setCaption("0");
    if (print) {
        OpenCash_Drawer();
        report_all1();
    }
    try {
        labseles_invoice.setCaption(next_invoice_number());
    } catch (const rt::Error& e) {
        show_error(e);
    }
    close_window();
}
