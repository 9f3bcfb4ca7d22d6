#include "form/sales/sale_window.h"

#include <algorithm>
#include <tuple>

#include "form/domain/doc_number.h"
#include "form/domain/document_figures.h"
#include "form/domain/master_rows.h"
#include "form/domain/session.h"
#include "form/domain/stock_item.h"
#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/common/frmmen_pictures.h"
#include "form/common/menu.h"
#include "form/common/report_layout.h"
#include "form/common/save_refused.h"
#include "form/common/masters_common.h"
#include "form/sales/frmmoney.h"
#include "form/sales/sale_cart.h"
#include "form/sales/sale_counter.h"
#include "platform/db/number_bounds.h"
#include "platform/devices/cash_drawer.h"
#include "platform/report/receipt.h"
#include "platform/rt/error.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"
#include "platform/ui/figures.h"
#include "platform/ui/number_box.h"

namespace {

constexpr int kCaptionColour = report_layout::kAmber;
constexpr int kEntryColour = ui::RGB(175, 248, 135);
constexpr int kShowColour = ui::RGB(245, 239, 151);
constexpr int kClockColour = report_layout::kPaleYellow;
constexpr int kNetColour = ui::RGB(249, 153, 60);
constexpr int kEntryCaptionColour = ui::RGB(43, 158, 103);
constexpr int kCodeChanged = ui::RGB(198, 255, 255);

// the entry row's boxes and the cost figures
constexpr ui::Look kEntry = ui::look::Caption.sized(14);
// the figures of the totals column; the discount, a box, in a size that
// shows the largest discount it takes (999,999,999.99) whole in the column
constexpr ui::Look kTotal = ui::look::Figure.sized(20);
constexpr float kDiscountSize = 15.75f;
// what the quantity and rate boxes (and their cart columns) take from the
// name's width
constexpr float kWiderQty = 150, kWiderRate = 225, kWider = kWiderQty + kWiderRate;

bool is_digit_key(int k) { return k >= '0' && k <= '9'; }

// The picture buttons both windows have: tip and picture.
const report_layout::PictureButton<SaleWindow> buttons[] = {
    {&SaleWindow::cmditem_seach, "Item Search", "Item_searchb"},
    {&SaleWindow::cmdsave, "Save", "saveb"},
    {&SaleWindow::cmdsave_print, "Save And Print", "saveprintb"},
    {&SaleWindow::cmdsales_return_history, "Sales Return History", "salesrtnb"},
    {&SaleWindow::cmdsales_invoice_history, "Sales Invoice History", "salesinvb"},
    {&SaleWindow::cmdcustomer_history, "Customer History", "customerb"},
    {&SaleWindow::cmdcancel, "Cancel", "cancelb"},
    {&SaleWindow::cmdexit, "Exit", "exitb"},
};

// The cart's columns: heading, width, alignment (the last cost's heading is the window's).
const std::tuple<const char*, float, int> cart_columns[] = {
    {"Item Code", 1600, ui::lvwColumnLeft}, {" Item Name", 3000, ui::lvwColumnLeft},
    {"Sale Qty", 1300, ui::lvwColumnRight}, {"Sale Rate", 1300, ui::lvwColumnRight},
    {"Amount", 1300, ui::lvwColumnRight},   {"avg", 0, ui::lvwColumnLeft}};

}  // namespace

std::string sale_window::user_name() { return session::current().user(); }

std::string sale_window::address_line(const master_rows::Party& customer) {
    return ' ' + customer.address + "   " + customer.city;
}

using sale_window::address_line;

SaleWindow::SaleWindow(const char* name, const SaleWindowDesign& design) : Form(name), design_(design) {
    setTitleBar(false);
    Move(0, 0, 15360, design.layout.height);
    labCustomer.setCaption(design.captions.customer);
    labitem.setCaption(design.captions.item);
    labtotal_sale_amount1.setCaption(design.captions.total);
    labtax_amount1.setCaption(design.captions.tax);
    labgross_sale_amount1.setCaption(design.captions.gross);
    labnet_sale_amount1.setCaption(design.captions.net);

    // design sizes the layout reads
    img1.Move(12145, 200, 3015, 1695);
    img1.setStretch(true);
    img1.setPicture(emblem_picture(201, 113));
    labname.Place(200, 200, 9000, 495, ui::look::Title.sized(18));
    report_layout::size_buttons(*this, buttons);
    txtitemcode.Place(0, 0, 1600, 600, kEntry);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtitem, &txtsell_qty, &txtsell_rate, &LABSIH_QTY})
        c->Place(0, 0, 1200, 600, kEntry);
    for (ui::Label* l : {&labitem_code, &labitem, &labsale_qty, &labsale_rate, &labsih_qty1, &lablast_cost1,
                         &labavg_cost1})
        l->Move(0, 0, 1200, 480);
    lablast_cost.Place(0, 0, 1500, 600, kEntry.centred());
    labavg_cost.Place(0, 0, 1500, 600, kEntry.centred());
    for (ui::Label* l : {&labtotal_sale_amount1, &labtax_amount1, &labgross_sale_amount1, &lablass_discount1,
                         &labnet_sale_amount1})
        l->Move(0, 0, 3015, 375);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labtotal_sale_amount, &labtax_amount,
                                                              &labgross_sale_amount, &lablass_discount,
                                                              &labnet_sale_amount})
        c->Place(0, 0, 3015, 735, kTotal);
    lablass_discount.setLook(kTotal.sized(kDiscountSize));
    // a total wider than its box is drawn smaller, never broken over two
    // lines, where the box showed only its last digits
    for (ui::Label* l : {&labtotal_sale_amount, &labtax_amount, &labgross_sale_amount, &labnet_sale_amount})
        l->setOneLine(true);
    labseles_invoice1.Place(0, 0, 1935, 375, ui::look::Caption);
    labseles_invoice.Place(0, 0, 1695, 375, ui::look::Caption);
    labtime.Place(0, 0, 1695, 375, ui::look::Caption);
    labdate.Place(0, 0, 1695, 375, ui::look::Caption);
    labtime1.Place(0, 0, 1215, 375, ui::look::Caption);
    labdate1.Place(0, 0, 1215, 375, ui::look::Caption);
    labcode.Place(0, 0, 1935, 375, ui::look::Caption);
    labCustomer.Place(0, 0, 1455, 375, ui::look::Caption);
    cmbcode.Move(0, 0, 1935, 375);
    cmbcustomer.Move(0, 0, 4000, 375);
    labaddress1.Place(0, 0, 1935, 375, ui::look::Caption);
    LABADDRESS.Place(0, 0, 6000, 375, ui::look::Caption);

    // the cart
    report_layout::dress_list(lvseles, false);
    for (const auto& [heading, width, align] : cart_columns) lvseles.AddColumn(heading, width, align);
    lvseles.AddColumn(design.lines.last_cost_column, 0);
    lvseles.setKeepsCellImages(true);  // a line at a time: the unchanged rows are copied

    for (ui::Control* c : std::initializer_list<ui::Control*>{&labavg12, &lablast12, &labcon_qty, &labline1,
                                                              &labline2, &labrepot_cc, &labtax, &labtax_v,
                                                              &labrepor_cc1, &labft, &labfl, &labitem_chack})
        c->setVisible(false);

    // button looks
    for (ui::CommandButton* b : {&cmdsave, &cmdsave_print}) b->setBackColor(ui::RGB(0, 192, 192));
    cmdcancel.setBackColor(ui::RGB(255, 128, 255));
    cmdexit.setBackColor(ui::RGB(255, 0, 0));
    for (ui::CommandButton* b : {&cmdcustomer_history, &cmdsales_invoice_history, &cmdsales_return_history})
        b->setBackColor(ui::RGB(255, 192, 128));

    // what the number boxes hold (a re-entered quantity may take a line down)
    txtsell_qty.setNumberKind(rt::NumberKind::SignedQuantity);
    txtsell_rate.setNumberKind(rt::NumberKind::Money);
    lablass_discount.setNumberKind(rt::NumberKind::Money);
    ui::setFigureName(txtsell_qty, "Sale Qty");
    ui::setFigureName(txtsell_rate, "Sale Rate");
    ui::setFigureName(lablass_discount, "Discount");
    ui::show_figures(txtitemcode);  // the item codes are digits

    // handlers both windows take alike; the virtual ones each window may vary
    txtitemcode.on_KeyPress(this, &SaleWindow::txtitemcode_KeyPress);
    txtitemcode.on_KeyDown(this, &SaleWindow::txtitemcode_KeyDown);
    txtitemcode.on_GotFocus(this, &SaleWindow::txtitemcode_GotFocus);
    txtitemcode.on_Change(this, &SaleWindow::txtitemcode_Change);
    txtitemcode.on_LostFocus(this, &SaleWindow::txtitemcode_LostFocus);
    txtsell_qty.on_GotFocus(this, &SaleWindow::txtsell_qty_GotFocus);
    txtsell_qty.on_KeyPress(this, &SaleWindow::txtsell_qty_KeyPress);
    txtsell_rate.on_GotFocus(this, &SaleWindow::txtsell_rate_GotFocus);
    txtsell_rate.on_KeyPress(this, &SaleWindow::txtsell_rate_KeyPress);
    lablass_discount.on_GotFocus(this, &SaleWindow::lablass_discount_GotFocus);
    lablass_discount.on_KeyPress(this, &SaleWindow::lablass_discount_KeyPress);
    lablass_discount.on_LostFocus(this, &SaleWindow::lablass_discount_LostFocus);
    labnet_sale_amount.on_Change(this, &SaleWindow::labnet_sale_amount_Change);
    labtax_amount.on_Change(this, &SaleWindow::labtax_amount_Change);
    labavg_cost.on_Change(this, &SaleWindow::labavg_cost_Change);
    cmbcode.on_Change(this, &SaleWindow::cmbcode_Change);
    tt.on_Timer(this, &SaleWindow::tt_Timer);
    cmdsave.on_GotFocus(this, &SaleWindow::layout_number);
    cmdsave_print.on_GotFocus(this, &SaleWindow::layout_number);
}

// ---- opening ---------------------------------------------------------------

// The shop's name, and the day the sale is written on.
void SaleWindow::show_shop_and_date() {
    show_shop_name(labname);
    sale_date_ = rt::today();
    labdate.setCaption(rt::short_date(sale_date_));
}

void SaleWindow::read_receipt_lines() {
    const auto shop = shop::current_shop();
    labline1.setCaption(shop->footer1);
    labline2.setCaption(shop->footer2);
    const bool l1 = !labline1.Caption().empty(), l2 = !labline2.Caption().empty();
    labrepot_cc.setCaption(l1 && l2 ? "4" : l1 ? "3" : l2 ? "2" : "1");
}

void SaleWindow::read_tax_setting() {
    const auto shop = shop::current_shop();
    labtax.setCaption(rt::as_shown(shop->tax_total));
    labtax_v.setCaption(shop->tax_mode);
}

bool SaleWindow::show_first_customer(bool names) {
    const auto customers = master_rows::customers(database::conn());
    if (customers.empty()) return false;
    cmbcode.setText(customers.front().code);
    cmbcustomer.setText(customers.front().name);
    LABADDRESS.setCaption(address_line(customers.front()));
    for (const master_rows::Party& c : customers) {
        cmbcode.AddItem(c.code);
        if (names) cmbcustomer.AddItem(c.name);
    }
    return true;
}

void SaleWindow::paint_entry_boxes() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtitemcode, &txtsell_qty, &lablass_discount,
                                                              &cmbcustomer, &cmbcode, &txtsell_rate})
        c->setBackColor(kEntryColour);
}

// The window's colours and the shared buttons' pictures.
void SaleWindow::paint() {
    setBackColor(ui::RGB(160, 240, 239));
    for (ui::Label* l : {&labseles_invoice1, &labdate1, &labtime1, &labcode, &labCustomer, &labaddress1,
                         &labtotal_sale_amount1, &labtax_amount1, &labgross_sale_amount1, &lablass_discount1,
                         &labnet_sale_amount1, &lablast_cost1, &labavg_cost1})
        l->setBackColor(kCaptionColour);
    for (ui::Label* l : {&txtitem, &LABSIH_QTY, &LABADDRESS, &labseles_invoice, &labtotal_sale_amount,
                         &labtax_amount, &labgross_sale_amount, &labavg_cost, &lablast_cost})
        l->setBackColor(kShowColour);
    labdate.setBackColor(kClockColour);
    labtime.setBackColor(kClockColour);
    labnet_sale_amount.setBackColor(kNetColour);
    for (ui::Label* l : {&labitem_code, &labitem, &labsih_qty1, &labsale_rate, &labsale_qty})
        l->setLook(ui::Look{}.on(kEntryCaptionColour).in(ui::vbWhite));

    report_layout::dress_buttons(*this, buttons);
}

// ---- item entry --------------------------------------------------------------

bool SaleWindow::figure_key(int& key, bool minus) {
    if (is_digit_key(key) || key == 8 || key == 9 || key == '.' || (minus && key == '-')) return false;
    const bool enter = key == 13;
    key = 0;
    return enter;
}

void SaleWindow::txtitemcode_KeyPress(int& key) {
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

// F1 opens the item search over a dimmed main window.
void SaleWindow::txtitemcode_KeyDown(int& key, int) {
    if (key != ui::vbKeyF1) return;
    dim_main();
    set_alpha(*this, win_alpha);
    txtitemcode.setText("");
    open_item_search();
}

void SaleWindow::open_item_search() {
    labitem_chack.setCaption("1");
    if (!ui::form_registered("frmitem_search")) {
        item_search_missing();
        show_menu_window("frmitem_search", "Item Search");
        return;
    }
    ui::Form& search = ui::form_by_name("frmitem_search");
    if (auto* check = dynamic_cast<ui::Label*>(search.control("labcheck")))
        check->setCaption(design_.item_search_check);
    search.Show(ui::vbModal);
}

void SaleWindow::txtitemcode_GotFocus() {
    if (lvseles.Count() == 0) {
        labtotal_sale_amount.setCaption("");
        labtax_amount.setCaption("");
        labgross_sale_amount.setCaption("");
    }
    if (labitem_chack.Caption().empty()) clear_entry_row();
}

void SaleWindow::clear_entry_row() {
    txtitemcode.setText("");
    txtitem.setCaption("");
    txtsell_qty.setText("");
    txtsell_rate.setText("");
    LABSIH_QTY.setCaption("");
    stock_in_hand_.reset();
    lablast_cost.setCaption("");
    labavg_cost.setCaption("");
}

void SaleWindow::txtitemcode_Change() {
    txtsell_rate.setText("");
    LABSIH_QTY.setCaption("");
    stock_in_hand_.reset();
    lablast_cost.setCaption("");
    labavg_cost.setCaption("");
    txtitemcode.setBackColor(txtsell_qty.BackColor());
}

std::optional<std::string> SaleWindow::show_stock_item(const std::string& code) {
    txtsell_rate.setBackColor(LABSIH_QTY.BackColor());
    const auto item = master_rows::item_by_code(database::conn(), code);
    if (!item) return std::nullopt;
    txtitem.setCaption(' ' + item->name);
    return item->sell_rate.text_or("");
}

bool SaleWindow::show_sale_rate(const std::string& stored) {
    // the stored rate read as every reader reads it; one that cannot be
    // used is never sold at 0
    const auto rate = sale_rate(stored, shop::tax_rule(*shop::current_shop()));
    if (!rate) return false;
    txtsell_rate.setText(rt::shown_number(*rate, "#,###.00"));
    txtsell_rate.setEnabled(false);
    return true;
}

// The stock in hand, the last purchase's cost and the average cost of the
// batches of a stock item.
bool SaleWindow::show_stock_and_costs(const std::string& code) {
    sale_posting::StockCosts s;
    try {
        s = sale_posting::stock_costs(code);
    } catch (const refusal::SaveRefused& unreadable) {
        show_error(unreadable);
        clear_entry_row();
        txtitemcode.SetFocus();
        return false;
    }
    LABSIH_QTY.setCaption(rt::as_shown(s.qty));
    stock_in_hand_ = db::figure(s.qty);  // read so by stock_costs: "" (no stock row) is 0
    if (!s.purchased) {  // no purchase yet: no cost to show or to carry into the line
        lablast12.setCaption(rt::as_shown("0.00"));
        labavg12.setCaption(rt::as_shown("0.00"));
        return true;
    }
    lablast_cost.setCaption(cost_code_shown(s.last_letters));  // the stored code with the desktop's marks
    lablast12.setCaption(rt::as_shown(s.last_cost));
    // no batch, or nothing left in them: 0.00
    labavg_cost.setCaption(s.avg ? rt::shown_text(*s.avg) : rt::as_shown("0.00"));
    labavg12.setCaption(s.avg ? rt::shown_number(*s.avg, "#.00") : rt::as_shown("0.00"));
    return true;
}

// A code leaving its box is looked up: a stock item, or a non-inventory one.
void SaleWindow::txtitemcode_LostFocus() {
    const std::string code = txtitemcode.Text();
    if (code.empty() || !before_lookup(code)) return;
    if (stock_item::is_stock_code(code)) lookup_stock_item(code);
    else lookup_non_item(code);
}

// A non-inventory item: its name and price, the rate open for another.
void SaleWindow::lookup_non_item(const std::string& code) {
    const bool padded = design_.lines.non_item_padded;
    txtsell_rate.setBackColor(lablass_discount.BackColor());
    txtsell_rate.setEnabled(true);
    const std::string n = rt::num_text(rt::val(code));
    txtitemcode.setText(n);
    const auto item = master_rows::non_item_by_code(database::conn(), n);
    if (!item) {
        ui::msgbox("Incorrect Item Code", ui::OkOnly + ui::Exclamation, "Message");
        if (padded) clear_entry_row();
        txtitemcode.SetFocus();
        return;
    }
    std::string caption = padded ? " " : "";
    caption += item->name;
    txtitem.setCaption(caption);
    // the item's price drawn as money, as a stock item's rate is; a stored
    // price that is no figure as it is stored
    const db::Value& price = item->sell_price;
    const auto figure = price.is_null() ? std::nullopt : db::figure(price);
    txtsell_rate.setText(figure ? rt::shown_number(*figure, "#,###.00") : rt::as_shown(price.text_or("")));
    txtsell_qty.SetFocus();
}

void SaleWindow::txtsell_qty_GotFocus() {
    if (txtitemcode.Text().empty()) return;
    txtsell_qty.setText("1");
    sel_text(txtsell_qty);
}

void SaleWindow::txtsell_rate_GotFocus() { sel_text(txtsell_rate); }

void SaleWindow::txtsell_rate_KeyPress(int& key) {
    if (figure_key(key, false)) add_non_item_line();
}

// The average cost shown in the shop's cost code ("-" while the shop has
// no letters).
void SaleWindow::labavg_cost_Change() {
    if (in_avg_change_) return;
    in_avg_change_ = true;
    try {
        const std::string written = rt::as_c(labavg_cost.Caption());
        if (kept_letters_.lacks_letters_for(written)) labavg_cost.setCaption("-");
        labavg_cost.setCaption(kept_letters_.code_or(
            rt::is_numeric(written) ? rt::shown_number(rt::cdbl(written), "#,###.00") : rt::as_shown(written), "-"));
    } catch (...) {
        in_avg_change_ = false;
        throw;
    }
    in_avg_change_ = false;
}

// ---- cart and totals -------------------------------------------------------

const std::vector<CartLine>& SaleWindow::cart() {
    if (lvseles.Count() == 0) cart_.clear();  // emptied behind the window
    return cart_;
}

void SaleWindow::clear_cart() {
    lvseles.Clear();
    cart_.clear();
}

void SaleWindow::add_cart_line(const CartLine& line, const std::vector<std::string>& cells) {
    cart();  // a cart emptied behind the window starts again empty
    // the line goes in whole: its cells given one by one would each have
    // the cart measure its first row again
    lvseles.Add(line.code, cells);
    cart_.push_back(line);
}

void SaleWindow::show_cart_quantity() {
    rt::Currency q;
    for (const CartLine& line : cart()) q += line.qty;
    labcon_qty.setCaption(rt::shown_text(q));
}

// Enter in the quantity of a stock item: a new line, or the item's line
// taken up or down.
void SaleWindow::enter_stock_line() {
    ui::ListItem found = lvseles.FindItem(txtitemcode.Text(), ui::lvwWhole);
    if (found) reenter_stock_line(found);
    else add_stock_line();
}

void SaleWindow::add_stock_line() {
    if (ui::refused_entry({&txtsell_qty, &txtsell_rate})) return;  // a box showing a refused entry adds no line
    const std::string qty_text = txtsell_qty.Text();
    const auto entered = txtsell_qty.Number();
    if (!entered || !(*entered > rt::Currency())) {
        txtitemcode.setBackColor(ui::vbRed);  // a new line needs a quantity above 0
        return;
    }
    const rt::Currency in_hand = stock_in_hand_.value_or(rt::Currency());
    if (in_hand == rt::Currency()) {
        ui::msgbox("Stock Ziro", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    const rt::Currency qty = *entered;
    if (in_hand < qty) {
        ui::msgbox("Minimum Stock Qty ='" + LABSIH_QTY.Caption() + "'", ui::OkOnly + ui::Exclamation, "Message");
        ask_quantity_again();
        return;
    }
    const auto rate = txtsell_rate.Number();
    const auto amount = rate ? document_figures::line_amount(qty, *rate) : std::nullopt;  // to the cent
    if (!amount || !cart_takes(*this, *amount) ||
        !cash_window_takes({txtitemcode.Text(), qty.text(), rate->text(), "", ""})) {
        (rate ? txtitemcode : txtsell_rate).setBackColor(ui::vbRed);  // the line is not added
        return;
    }
    const CartLine line{txtitemcode.Text(), line_name(), qty, *rate, *amount, rt::as_c(labavg12.Caption()),
                        rt::as_c(lablast12.Caption())};
    add_cart_line(line, {line.name, qty_text, design_.lines.rate_as_read ? rt::shown_text(*rate) : txtsell_rate.Text(),
                         rt::shown_text(*amount), labavg12.Caption(), lablast12.Caption()});
    show_totals();
    show_cart_quantity();
    clear_entry_row();
    txtitemcode.SetFocus();
}

void SaleWindow::reenter_stock_line(ui::ListItem line) {
    lvseles.setSelectedItem(line);
    if (ui::msgbox("Do You Want To Re Enter", design_.lines.reenter_style, "Message") != ui::Yes) return;
    const auto entered = txtsell_qty.Number();
    if (!entered) {
        txtitemcode.setBackColor(ui::vbRed);
        return;
    }
    const rt::Currency in_hand = stock_in_hand_.value_or(rt::Currency());
    if (in_hand == rt::Currency()) {
        ui::msgbox("Stock Ziro", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    const std::size_t at = std::size_t(line.Index() - 1);
    if (at >= cart().size()) return;  // a row put in behind the window holds no values
    CartLine& kept = cart_[at];
    const rt::Currency qty = *entered;
    const rt::Currency old_qty = kept.qty;
    if (in_hand - old_qty < qty) {
        ui::msgbox("Minimum Stock Qty ='" + LABSIH_QTY.Caption() + "'", ui::OkOnly + ui::Exclamation, "Message");
        ask_quantity_again();
        return;
    }
    const rt::Currency new_qty = old_qty + qty;
    const auto rate = txtsell_rate.Number();
    const auto amount = rate ? document_figures::line_amount(new_qty, *rate) : std::nullopt;  // to the cent
    const bool fits_quantity =
        rt::read_number(new_qty.text(), rt::number_rule(rt::NumberKind::SignedQuantity)).has_value();
    if (!amount || !fits_quantity || !cart_takes(*this, *amount, kept.amount) ||
        !cash_window_takes({line.Text(), new_qty.text(), rate->text(), "", ""}, line.Index())) {
        (rate ? txtitemcode : txtsell_rate).setBackColor(ui::vbRed);  // the line stays as it was
        return;
    }
    kept.qty = new_qty;
    kept.amount = *amount;
    line.setSubItem(2, rt::shown_text(new_qty));
    line.setSubItem(4, rt::shown_text(*amount));
    if (new_qty <= rt::Currency()) {
        cart_.erase(cart_.begin() + std::ptrdiff_t(at));
        lvseles.Remove(line.Index());
    }
    show_cart_quantity();
    show_totals();
    clear_entry_row();
    txtitemcode.SetFocus();
}

// After "Minimum Stock Qty" the cashier types the quantity again.
void SaleWindow::ask_quantity_again() {
    if (design_.lines.quantity_cleared_last) {
        txtsell_qty.SetFocus();
        txtsell_qty.setText("");
    } else {
        txtsell_qty.setText("");
        txtsell_qty.SetFocus();
    }
}

std::string SaleWindow::line_name() const {
    return design_.lines.name_trimmed ? rt::trim(txtitem.Caption()) : txtitem.Caption();
}

void SaleWindow::add_non_item_line() {
    if (ui::refused_entry({&txtsell_qty, &txtsell_rate})) return;  // a box showing a refused entry adds no line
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
    const auto amount = document_figures::line_amount(qty, rate);  // to the cent
    if (!amount || !cart_takes(*this, *amount) ||
        !cash_window_takes({txtitemcode.Text(), qty.text(), rate.text(), "", ""})) {
        txtitemcode.setBackColor(ui::vbRed);  // the line is not added
        return;
    }
    const CartLine line{txtitemcode.Text(), line_name(), qty, rate, *amount, design_.lines.non_item_cost,
                        design_.lines.non_item_cost};
    add_cart_line(line, {line.name, qty_text, design_.lines.rate_as_read ? rt::shown_text(rate) : rate_text,
                         design_.lines.non_item_amount_pattern ? rt::shown_number(*amount, "#.00")
                                                               : rt::shown_text(*amount),
                         design_.lines.non_item_cost, design_.lines.non_item_cost});
    show_totals();
    show_cart_quantity();
    clear_entry_row();
    txtitemcode.SetFocus();
    cart_final_formatting(*this);
}

namespace {

// What the cash-tender window's Cash box takes.
rt::Currency cash_box_max() { return rt::number_rule(rt::NumberKind::Money).max; }

std::string figure_words(rt::Currency v) { return rt::trim(total_text(v)); }

}  // namespace

bool SaleWindow::cash_window_takes(const sale_posting::SaleLine& line, int row) {
    if (!shop::current_shop()->sales_through_cash_window) return true;
    std::vector<sale_posting::SaleLine> lines = sale_lines(cart());
    if (row > 0 && std::size_t(row) <= lines.size()) lines[std::size_t(row - 1)] = line;
    else lines.push_back(line);
    const auto discount = lablass_discount.Number();
    const auto f =
        sale_posting::sale_figures(lines, discount.value_or(rt::Currency()), shop::tax_rule(*shop::current_shop()));
    if (!f || f->net <= cash_box_max()) return true;  // a figure past any amount is the cart's own refusal
    ui::msgbox("This line would take the sale's net to " + figure_words(f->net) + ", more than the cash window takes (" +
                   figure_words(cash_box_max()) + "): the line is not added",
               ui::OkOnly + ui::Exclamation, "Message");
    return false;
}

bool SaleWindow::cash_window_can_settle() {
    if (!shop::current_shop()->sales_through_cash_window) return true;
    const auto totals = show_totals();
    if (!totals || totals->figures.net <= cash_box_max()) return true;
    ui::msgbox("The sale's net of " + figure_words(totals->figures.net) + " is more than the cash window takes (" +
                   figure_words(cash_box_max()) + "): nothing was saved",
               ui::OkOnly + ui::Exclamation, "Message");
    return false;
}

void SaleWindow::lablass_discount_GotFocus() {
    if (rt::as_c(lablass_discount.Text()) == design_.lines.no_discount) lablass_discount.setText("");
    else sel_text(lablass_discount);
}

void SaleWindow::lablass_discount_KeyPress(int& key) {
    if (!figure_key(key, false)) return;
    if (cmdsave_print.Enabled()) cmdsave_print.SetFocus();
    else cmdexit.SetFocus();
}

void SaleWindow::labtax_amount_Change() {
    const std::string t = rt::as_c(labtax_amount.Caption());
    if (t == ".00 " || t == "0.00 ") labtax_amount.setCaption("");
}

void SaleWindow::cmbcode_Change() { cmbcode.setBackColor(kCodeChanged); }

// ---- commands --------------------------------------------------------------

// The customer history, opened on the customer's code.
void SaleWindow::open_customer_history() {
    if (ui::form_registered("frmcustmer_histry"))
        masters::set_shown_text(ui::form_by_name("frmcustmer_histry"), "txtcustam_code", cmbcode.Text());
    show_menu_window("frmcustmer_histry", "Customer History");
}

// The clock, and the shop asked after: a name saved at another till heads
// the window within a tick, whether or not the cashier is busy; so does the
// next free number when another till took the one shown.
void SaleWindow::tt_Timer() {
    labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss"));
    ask_for_the_shop();
    if (other_saves_.since_last_ask(database::conn())) refresh_number();
}

void SaleWindow::refresh_number() {
    show_next_free(labseles_invoice, doc_number::Kind::SalesInvoice, number_at_press_);
}

// ---- receipt layout and the cash-tender window -------------------------------

std::optional<CartTotals> SaleWindow::show_totals() {
    auto totals = cart_totals(*this);
    if (totals) shown_tax_ = totals->rule;
    return totals;
}

std::optional<std::string> SaleWindow::write_sale(const sale_posting::SaleDocument& d) {
    sale_posting::SaleCost saved;
    try {
        db::Transaction t(database::conn());
        saved = sale_posting::post_sale(database::conn(), d);
        t.commit();
    } catch (const rt::Error& e) {
        // figures that changed under the window: the shop is read again
        if (auto* r = dynamic_cast<const refusal::SaveRefused*>(&e); r && r->kind == refusal::RefusalKind::Changed)
            shop::reread_shop();
        show_error(e);  // nothing is written
        show_totals();  // the figures by the shop in force, as a save again computes them
        return std::nullopt;
    }
    // the receipt is printed with the layout of the figures stored
    labrepor_cc1.setCaption(saved.layout);
    return saved.number;
}

void SaleWindow::layout_number() {
    const auto n = report::receipt_layout_number(
        {LABADDRESS.Caption(), labrepot_cc.Caption(), labtax_amount.Caption(), lablass_discount.Text()});
    if (!n) {
        ui::msgbox("Not In Report", ui::OkOnly, "message");
        return;
    }
    labrepor_cc1.setCaption(std::to_string(*n));
}

void SaleWindow::tex_z() {
    const std::string tax = labtax_amount.Caption();
    labft.setCaption(tax.empty() ? rt::as_shown("0.00") : rt::trim(tax));
    const std::string discount = lablass_discount.Text();
    labfl.setCaption(discount.empty() ? rt::as_shown("0.00") : rt::trim(discount));
}

std::optional<rt::Error> SaleWindow::print_counter_receipt(bool check_right) {
    try {
        if (check_right && !sale_posting::sale_rights(session::current()).print) return std::nullopt;
        print_receipt(crsele, *shop::current_shop(), labrepor_cc1.Caption(), labseles_invoice.Caption(),
                      report::ReceiptFamily::Counter);
    } catch (const rt::Error& e) {
        return e;
    }
    return std::nullopt;
}

std::optional<rt::Error> SaleWindow::OpenCash_Drawer() {
    try {
        if (!cash_drawer_set(*shop::current_shop())) return std::nullopt;  // no drawer: nothing sent, nothing said
    } catch (const rt::Error&) {
        return std::nullopt;  // settings that cannot be read name no drawer
    }
    return devices::kick_cash_drawer();
}

class frmmoney* SaleWindow::cash_window(CashSale::From from, bool print, const std::string& number) {
    if (!ui::form_registered("frmmoney")) {
        show_menu_window("frmmoney", "Cash Tender");
        return nullptr;
    }
    auto& money = frmmoney();
    money.labrepor_cc1.setCaption(labrepor_cc1.Caption());
    // the number this window's press saw, not the one its clock may have put
    // up since: the cash window's clock moves it on once another till took it
    money.labseles_invoice.setCaption(number);
    money.labseles_no.setCaption(number);
    money.cmdsave.setCaption(print ? "Save And Print" : "Save");
    money.tender({from, print});  // shows the sale's figures
    return &money;
}

void SaleWindow::back_where_pressed(ui::Control* was_in, ui::CommandButton& pressed) {
    if (IsUnloaded() || !Visible() || lvseles.Count() == 0) return;
    for (ui::Control* c : {was_in, static_cast<ui::Control*>(&pressed)}) {
        if (!c || !c->focusable() || !c->usable()) continue;
        try {
            c->SetFocus();
            return;
        } catch (const rt::Error&) {
        }
    }
}

void SaleWindow::make_cash_window_ahead() {
    if (!ui::form_registered("frmmoney") || !shop::current_shop()->sales_through_cash_window) return;
    ui::post_idle(frmmoney_make_ahead);
}

// ---- layout ----------------------------------------------------------------

// The window fills the main window but its status band; the totals column
// and the cost boxes stand under the emblem on the right, the button row at
// the foot, the entry row over it and the cart between the header and it.
void SaleWindow::Form_Resize() {
    ui::Form& main = main_window();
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
    place_buttons(whole((cmdsave.Left() - (cmditem_seach.Left() + cmditem_seach.Width()) -
                         6.0 * cmdsave_print.Width()) / 25.0));

    const double a = whole((cmdcancel.Left() - 200 - cmditem_seach.Left()) / 7.0);
    txtitemcode.Move(cmditem_seach.Left(), cmditem_seach.Top() - txtitemcode.Height() - 50, 1600,
                     txtitemcode.Height());
    const float top = txtitemcode.Top();
    const float h = txtitemcode.Height();
    // the quantity and rate boxes wide enough for the largest figure each
    // takes, taken from the name; the cart's columns follow
    txtitem.Move(txtitemcode.Left() + txtitemcode.Width(), top, float(std::max(0.0, 4 * a - 1600 - kWider)), h);
    txtsell_qty.Move(txtitem.Left() + txtitem.Width() - 15, top, float(a + kWiderQty), h);
    txtsell_rate.Move(txtsell_qty.Left() + txtsell_qty.Width() - 15, top, float(a + kWiderRate), h);
    LABSIH_QTY.Move(txtsell_rate.Left() + txtsell_rate.Width() - 15, top, float(a), h);
    const std::pair<ui::Label*, ui::Control*> captions[] = {{&labitem_code, &txtitemcode},
                                                             {&labitem, &txtitem},
                                                             {&labsale_qty, &txtsell_qty},
                                                             {&labsale_rate, &txtsell_rate},
                                                             {&labsih_qty1, &LABSIH_QTY}};
    for (const auto& [label, box] : captions)
        label->Move(box->Left(), box->Top() - label->Height(), box->Width(), label->Height());

    const float half = img1.Width() / 2;
    lablast_cost1.Move(img1.Left(), top - lablast_cost1.Height(), half, lablast_cost1.Height());
    labavg_cost1.Move(img1.Left() + half, top - labavg_cost1.Height(), half, labavg_cost1.Height());
    place_cost_boxes(top);

    double g = (lablast_cost1.Top() - (img1.Top() + img1.Height()) -
                (5.0 * labtotal_sale_amount.Height() + 5.0 * labtotal_sale_amount1.Height())) / 6.0;
    if (design_.layout.totals_gap_whole) g = whole(g);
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
    labseles_invoice.Move(labseles_invoice1.Left() + labseles_invoice1.Width() + 30, row1);
    labtime.Move(img1.Left() - labtime.Width() - 200, row1);
    labtime1.Move(labtime.Left() - labtime1.Width() - 30, row1);
    labdate.Move(labtime1.Left() - labdate.Width() - 200, row1);
    labdate1.Move(labdate.Left() - labdate1.Width() - design_.layout.date_gap, row1);

    const float row2 = labseles_invoice1.Top() + labseles_invoice1.Height() + 100;
    labcode.Move(labname.Left(), row2);
    cmbcode.Move(labcode.Left() + labcode.Width() + design_.layout.code_gap, row2);
    labCustomer.Move(cmbcode.Left() + cmbcode.Width() + 300, row2);
    const float name_left = labCustomer.Left() + labCustomer.Width() + design_.layout.code_gap;
    cmbcustomer.Move(name_left, row2, std::max(0.0f, img1.Left() - 200 - name_left), cmbcustomer.Height());
    const float row3 = labcode.Top() + labcode.Height() + 100;
    labaddress1.Move(labname.Left(), row3);
    LABADDRESS.Move(cmbcode.Left(), row3, std::max(0.0f, img1.Left() - 200 - cmbcode.Left()), LABADDRESS.Height());

    const float list_top = labaddress1.Top() + labaddress1.Height() + 100;
    const float L = std::max(0.0f, img1.Left() - 200 - labname.Left());
    lvseles.Move(labname.Left(), list_top, L, std::max(0.0f, labitem_code.Top() - 100 - list_top));
    lvseles.setColumnWidth(1, 1600);
    lvseles.setColumnWidth(2, std::max(0.0f, L / 7 * 4 - design_.layout.name_column_less - kWider));
    lvseles.setColumnWidth(3, L / 7 + kWiderQty);
    lvseles.setColumnWidth(4, L / 7 + kWiderRate);
    lvseles.setColumnWidth(5, L / 7);
    lvseles.setColumnWidth(6, 0);
    lvseles.setColumnWidth(7, 0);
    place_own(row1);
}

// Both cost figures fill their boxes under their captions.
void SaleWindow::place_cost_boxes(float top) {
    const float half = img1.Width() / 2;
    lablast_cost.Move(img1.Left(), top, half, lablast_cost.Height());
    labavg_cost.Move(img1.Left() + half, top, half, labavg_cost.Height());
}

void SaleWindow::place_own(float) {}
