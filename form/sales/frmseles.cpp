#include "form/sales/frmseles.h"
#include "platform/ui/number_box.h"

#include <algorithm>
#include <exception>

#include "form/domain/rights.h"
#include "form/domain/session.h"
#include "form/domain/stock_item.h"
#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/common/permission.h"
#include "form/common/save_refused.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/menu.h"
#include "form/domain/till.h"
#include "form/domain/doc_number.h"
#include "form/domain/document_figures.h"
#include "form/domain/held_sale.h"
#include "form/domain/master_rows.h"
#include "form/sales/frmmoney.h"
#include "form/sales/sale_cart.h"
#include "form/sales/sale_counter.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/error.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"

TAVRIN_FORM_DEFINE(frmseles)

namespace {

using sale_window::user_name;

constexpr SaleWindowDesign kDesign{
    .item_search_check = "4",
    .captions = {.customer = " Customer",
                 .item = "  Item Name",
                 .total = "Total Sale Amt",
                 .tax = "Tax Amt",
                 .gross = "Gross Sale Amt",
                 .net = "Net Sale Amt"},
    .lines = {.last_cost_column = "last_cost",
              .no_discount = "0.00",
              .non_item_cost = "0",
              .reenter_style = ui::YesNo + ui::Exclamation,
              .name_trimmed = true,
              .rate_as_read = true,
              .non_item_amount_pattern = true,
              .quantity_cleared_last = false,
              .non_item_padded = true},
    .layout = {.height = 11020, .code_gap = 50, .date_gap = 30, .name_column_less = 2000, .totals_gap_whole = true},
};

}  // namespace

frmseles::frmseles() : SaleWindow("frmseles", kDesign) {
    for (ui::CommandButton* b : {&cmdsell, &cmdtemparly}) b->Move(0, 0, 1458, 755);
    cmdexit.Move(0, 0, 1695, 755);
    cmdtra.Move(0, 0, 1215, 375);
    cmdtra.setVisible(false);
    // the cost figures stand centred on their boxes
    lablast_cost2.Move(0, 0, 1500, 600);
    labavg_cost2.Move(0, 0, 1500, 600);
    lablast_cost2.ZOrder(1);
    labavg_cost2.ZOrder(1);
    lablast_cost.Move(0, 0, 1500, 405);
    labavg_cost.Move(0, 0, 1500, 405);
    labsaved.Place(0, 0, 3000, 375, ui::look::Caption.in(ui::RGB(128, 0, 0)));
    labsaved.setVisible(false);
    labbackup.Place(0, 0, 6000, 435, ui::look::Caption.on(ui::vbBlack).in(ui::RGB(255, 255, 0)).right());
    labbackup.setVisible(false);
    labnew_c.Place(0, 0, 615, 255, ui::Look{}.on(ui::vbRed));
    labnew_c.setVisible(false);
    lvcode.Move(0, 0, 1935, 2000);
    lvcustomer.Move(0, 0, 4000, 2000);
    lvcode.AddColumn("code", 1800);
    lvcustomer.AddColumn("code", 3800);
    lvcode.setVisible(false);
    lvcustomer.setVisible(false);
    lablab.setVisible(false);
    // a cover over the window while the second sale window's item search
    // is open: shown only then
    labheld.setLook(ui::look::Heading.centred().on(ui::RGB(255, 255, 192)));
    labheld.setVisible(false);
    txtcc.Move(0, 0, 150, 195);
    txtcc.setTabStop(false);
    txtcc.setVisible(false);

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

    cmdsell.setToolTipText("New Sale");
    cmdtemparly.setToolTipText("Hold Sale");

    labavg_cost.on_MouseMove([this](int, int, float, float) { labavg_cost.setToolTipText(labavg_cost.Caption()); });
    lablast_cost.on_MouseMove(
        [this](int, int, float, float) { lablast_cost.setToolTipText(lablast_cost.Caption()); });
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
    // the windows opened from here take the buttons off while they are up
    auto opens = [](ui::CommandButton& button, auto open) {
        button.on_Click([&button, open] {
            button.setEnabled(false);
            open();
            button.setEnabled(true);
        });
    };
    opens(cmdcustomer_history, [this] { open_customer_history(); });
    opens(cmdsales_invoice_history, [] { show_menu_window("frmseles_invoice_histry", "Sales Invoice History"); });
    opens(cmdsales_return_history, [] { show_menu_window("frmseles_rtn_histry", "Sales Return History"); });
    cmditem_seach.on_Click(this, &frmseles::cmditem_seach_Click);
    cmdsell.on_Click(this, &frmseles::cmdsell_Click);
    cmdtra.on_Click(this, &frmseles::cmdtra_Click);
    labtime1.on_Click(this, &frmseles::labtime1_Click);

    cmdsave.on_Click([this] { save(false); });
    cmdsave_print.on_Click([this] { save(true); });
    cmdtemparly.on_Click(this, &frmseles::cmdtemparly_Click);
}

// ---- opening ---------------------------------------------------------------

void frmseles::Form_Load() {
    show_shop_and_date();
    read_rights();
    read_receipt_lines();
    propose_number();
    if (!show_first_customer(true)) {
        ui::msgbox("Please Frist Create Customer", ui::OkOnly, "Customer Message");
        // the customer window as the main menu would open it for this user
        if (permitted(rights::may_open(session::current(), "nc"))) {
            show_menu_window("frmcustem", "New Customer");
            show_first_customer(true);  // the customer just made, when one was
        }
    }
    read_tax_setting();
    paint();
    txtcc.setBackColor(BackColor());
    paint_entry_boxes();
    lablast_cost2.setBackColor(txtitem.BackColor());
    labavg_cost2.setBackColor(txtitem.BackColor());
    auto& pictures = button_pictures();
    cmdsell.setPicture(pictures.ListImages("new_sales"));
    cmdtemparly.setPicture(pictures.ListImages("tempory_save"));
    make_cash_window_ahead();
}

// The saves and Hold Sale by the rights read now; a held sale keeps them off.
void frmseles::read_rights() {
    const sale_posting::SaleRights r = sale_posting::sale_rights(session::current());
    may_save_ = r.save;
    may_print_ = r.print;
    cmdsave.setEnabled(may_save_ && !held_);
    cmdsave_print.setEnabled(may_print_ && !held_);
    cmdtemparly.setEnabled(may_save_ && !held_);
}

// A right granted or taken away while the window is open counts from its
// next activation (a press reads it again all the same); the number shown is
// the one a save takes now, also after another till saved.
void frmseles::Form_Activated() {
    read_rights();
    refresh_number();
}

// No start number in the settings and no invoice yet: nothing to count
// from ("no data"); the window opens all the same and cannot save.
void frmseles::propose_number() {
    try {
        labseles_invoice.setCaption(sale_posting::next_invoice_number());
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
    const auto held = held_sale::held_sale(database::conn(), session::current().till(), user_name());
    if (!held) return;
    // held in C form; a line's amount is its quantity x rate, as the sale
    // computes it
    std::vector<CartLine> lines;
    for (const held_sale::HeldLine& l : held->sale.lines) {
        const auto qty = db::figure(l.qty), rate = db::figure(l.rate);
        const auto amount = qty && rate ? document_figures::line_amount(*qty, *rate) : std::nullopt;
        if (!amount) {  // a held row no reader can use (a hand edit): said, and left held
            ui::msgbox("The held sale cannot be brought back: its line of item " + l.code +
                           " holds a quantity or rate that is no figure. It stays held.",
                       ui::OkOnly + ui::Exclamation, "Message");
            return;
        }
        lines.push_back({l.code, l.name, *qty, *rate, *amount, l.avg, l.last});
    }
    held_rows_ = held->rows;
    cmbcode.setText(held->sale.customer);
    cmbcustomer.setText(held->sale.name);
    LABADDRESS.setCaption(held->sale.address);
    // shown with the desktop's marks
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const held_sale::HeldLine& l = held->sale.lines[i];
        add_cart_line(lines[i], {l.name, rt::as_shown(l.qty), rt::as_shown(l.rate), rt::as_shown(l.amount),
                                 rt::as_shown(l.avg), rt::as_shown(l.last)});
    }
    lablass_discount.setText(rt::as_shown(held->sale.discount));
    show_totals();
    cart_final_formatting(*this);
    rebuild_con_qty();
}

// The cart brought back from a held sale is given up: its rows go. False
// (shown) when they could not be deleted; the cart then stays.
bool frmseles::discard_held_rows() {
    if (held_rows_.empty()) return true;
    try {
        held_sale::cancel_held(database::conn(), session::current().till(), held_rows_);
    } catch (const rt::Error& e) {
        show_error(e);
        return false;
    }
    held_rows_.clear();
    return true;
}

void frmseles::rebuild_con_qty() { show_cart_quantity(); }

// ---- item lookup -----------------------------------------------------------

void frmseles::txtitemcode_KeyPress(int& key) {
    lvcode.setVisible(false);
    lvcustomer.setVisible(false);
    SaleWindow::txtitemcode_KeyPress(key);
}

void frmseles::item_search_missing() {
    cmdtra_Click();
    labitem_chack.setCaption("");
}

void frmseles::txtitemcode_GotFocus() {
    if (lvseles.Count() == 0) {
        show_net(std::nullopt);
        lablass_discount.setText("");
    }
    SaleWindow::txtitemcode_GotFocus();
}

bool frmseles::before_lookup(const std::string&) {
    labitem_chack.setCaption("");
    return true;
}

void frmseles::lookup_stock_item(const std::string& code) {
    const auto sell_rate = show_stock_item(code);
    if (!sell_rate) {
        ui::msgbox("Incorrect Item Code", ui::OkOnly + ui::Exclamation, "Message");
        clear_entry_row();
        txtitemcode.SetFocus();
        return;
    }
    if (!show_sale_rate(code, *sell_rate)) return;
    show_stock_and_costs(code);
}

// ---- cart and totals -------------------------------------------------------

void frmseles::txtsell_qty_KeyPress(int& key) {
    if (txtsell_qty.Text().empty() || txtitemcode.Text().empty()) {
        txtitemcode.setBackColor(ui::vbRed);
        return;
    }
    if (!figure_key(key, true)) return;
    if (!stock_item::is_stock_code(txtitemcode.Text())) {  // a non-inventory item takes its rate first
        txtsell_rate.SetFocus();
        cart_final_formatting(*this);
        return;
    }
    enter_stock_line();
    if (lvseles.Count() > 0) {
        ui::ListItem last = lvseles.Item(lvseles.Count());
        lvseles.setSelectedItem(last);
        last.EnsureVisible();
    }
    cart_final_formatting(*this);
}

void frmseles::labnet_sale_amount_Change() {
    if (rt::as_c(labnet_sale_amount.Caption()) == ".00 ") labnet_sale_amount.setCaption("");
}

void frmseles::lablass_discount_LostFocus() {
    const std::string d = lablass_discount.Text();
    if (d.empty() || lvseles.Count() == 0 || rt::trim(labgross_sale_amount.Caption()).empty()) return;
    if (ui::refused(lablass_discount)) return;  // a refused entry is left as it shows, red, for the save to name
    const auto figures = cart_figures(*this);  // the gross the discount is taken from
    if (!figures) return;
    const auto discount = lablass_discount.Number();
    if (!discount) {  // "." alone is no figure: no discount, and the box says so
        lablass_discount.setText("");
        show_totals();
        return;
    }
    if (!discount_within_sale(*discount, figures->gross)) {
        lablass_discount.setText("");
        show_totals();  // the emptied box takes nothing off
        return;
    }
    show_totals();  // the net as the sale computes it
    lablass_discount.setText(total_text(*discount));
}

// ---- customer --------------------------------------------------------------

void frmseles::cmbcode_Click() {
    if (!show_code_customer()) {
        ui::msgbox("Invalid Customer Code", ui::OkOnly, "Message");
        cmbcode.setText("");
    }
}

void frmseles::cmbcode_KeyUp(int& key, int) {
    if (key == ui::vbKeyReturn) return;  // Enter took the code already
    lvcode.setVisible(true);
    lvcode.Clear();
    for (const master_rows::Party& c : master_rows::customers(database::conn(), {.code = rt::trim(cmbcode.Text())}))
        lvcode.Add(c.code);
    lvcode.setVisible(lvcode.Count() > 0);
}

// Enter takes the first code listed; with none listed, the code typed shows
// its customer, or no customer beside a code of none.
void frmseles::cmbcode_KeyPress(int& key) {
    if (key != 13) return;
    ui::ListItem chosen = lvcode.SelectedItem();
    if (!chosen) {
        show_code_customer();
        return;
    }
    cmbcode.setText(chosen.Text());
    lvcode.setVisible(false);
    txtitemcode.SetFocus();
}

void frmseles::cmbcode_LostFocus() {
    if (show_code_customer()) {
        lvcode.setVisible(false);
        return;
    }
    if (!lvcode.Visible()) return;
    ui::ListItem chosen = lvcode.SelectedItem();
    // the list closes with the box unless the cashier is clicking into it
    if (ActiveControl() != &lvcode) lvcode.setVisible(false);
    if (!chosen) return;
    cmbcode.setText(chosen.Text());
    show_code_customer();
    txtitemcode.SetFocus();
}

void frmseles::cmbcustomer_KeyUp(int& key, int) {
    if (key == ui::vbKeyReturn) return;
    lvcustomer.setVisible(true);
    lvcustomer.Clear();
    for (const master_rows::Party& c :
         master_rows::customers(database::conn(), {.name = rt::trim(cmbcustomer.Text())}))
        lvcustomer.Add(c.name);
}

// Enter takes the first name listed; with none listed, the name typed is
// taken as it is, and a name of no customer is refused in words.
void frmseles::cmbcustomer_KeyPress(int& key) {
    if (key != 13) return;
    ui::ListItem chosen = lvcustomer.SelectedItem();
    if (!chosen) {
        take_customer_name(true);
        return;
    }
    cmbcustomer.setText(chosen.Text());
    lvcustomer.setVisible(false);
    txtitemcode.SetFocus();
}

void frmseles::cmbcustomer_LostFocus() {
    if (take_customer_name(false) || ActiveControl() != &lvcustomer) lvcustomer.setVisible(false);
    if (txtitemcode.Enabled()) txtitemcode.SetFocus();
    else cmdexit.SetFocus();
}

void frmseles::lvcode_ItemClick(ui::ListItem item) {
    cmbcode.setText(item.Text());
    lvcode.setVisible(false);
    txtitemcode.SetFocus();
}

// The name clicked brings its code, as a name typed does.
void frmseles::lvcustomer_ItemClick(ui::ListItem item) {
    cmbcustomer.setText(item.Text());
    lvcustomer.setVisible(false);
    take_customer_name(false);
    txtitemcode.SetFocus();
}

// ---- commands --------------------------------------------------------------

void frmseles::cmdcancel_Click() {
    if (!discard_held_rows()) return;
    clear_cart();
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
    if (!stock_item::is_stock_code(code)) return;
    const auto stock = master_rows::stock_by_code(database::conn(), code);
    if (!stock) return;
    const auto in_hand = db::known_figure(stock->qty);
    if (!in_hand) {  // a stored stock figure no reader can use: said, never taken as 0
        ui::msgbox("Stock Qty After This Sale is unknown: the stock in hand of " + code + " cannot be read",
                   ui::OkOnly, "Message");
        return;
    }
    const CartLine* sold = cart_line(line);
    if (!sold) return;  // a row changed or put in behind the window shows no line
    const rt::Currency left = *in_hand - sold->qty;
    ui::msgbox("Stock Qty After This Sale = " + rt::shown_text(left), ui::OkOnly, "Message");
}

// ---- layout ----------------------------------------------------------------

// Save And Print, then New Sale and Hold Sale, then the three histories,
// leftwards from Save.
void frmseles::place_buttons(double b) {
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
}

// The cost figures stand centred on their boxes.
void frmseles::place_cost_boxes(float top) {
    const float half = img1.Width() / 2;
    lablast_cost2.Move(img1.Left(), top, half, lablast_cost2.Height());
    labavg_cost2.Move(lablast_cost2.Left() + half, top, half, labavg_cost2.Height());
    lablast_cost.Move(lablast_cost2.Left(), lablast_cost2.Top() + lablast_cost2.Height() / 2 - lablast_cost.Height() / 2,
                      half, lablast_cost.Height());
    labavg_cost.Move(labavg_cost2.Left(), labavg_cost2.Top() + labavg_cost2.Height() / 2 - labavg_cost.Height() / 2,
                     half, labavg_cost.Height());
}

// "Saved as" between the number and the date; the backup's line in the
// right of the title band; the type-ahead lists under the customer
// boxes, "New" over the code.
void frmseles::place_own(float row1) {
    const float name_part = labname.Width() * 2 / 5;  // the shop's name keeps the left
    labbackup.Move(labname.Left() + name_part, labname.Top() + 30, std::max(0.0f, labname.Width() - name_part - 100),
                   labname.Height() - 60);
    labsaved.Move(labseles_invoice.Left() + labseles_invoice.Width() + 200, row1,
                  std::max(0.0f, labdate1.Left() - 200 - (labseles_invoice.Left() + labseles_invoice.Width() + 200)),
                  labsaved.Height());
    lvcode.Move(cmbcode.Left(), cmbcode.Top() + cmbcode.Height());
    labnew_c.Move(cmbcode.Left(), cmbcode.Top() - labnew_c.Height());
    lvcustomer.Move(cmbcustomer.Left(), lvcode.Top());
}

// ---- receipt layout, saves and hold ------------------------------------------

// the print right is checked where the print happens
std::optional<rt::Error> frmseles::report_all() { return print_counter_receipt(true); }

// Hands the sale to the cash-tender window, which writes it when the cash
// covers the net (code "1" from Save, "2" from Save And Print).
void frmseles::hand_to_cash_window(bool print, const std::string& number) {
    class frmmoney* money = cash_window(CashSale::From::SaleWindow, print, number);
    if (!money) return;
    lablab.setCaption("1");
    money->Show(ui::vbModal);
}

void frmseles::save(bool print) {
    // the number the cashier saw when pressing, whatever the clock showed since
    const std::string shown = number_at_press_.take();
    ui::CommandButton& button = print ? cmdsave_print : cmdsave;
    // A sale that was not written (the posting refused it, the database
    // busy, an error on the way; or left in the cash window) leaves the
    // cashier where he goes on: the focus where he pressed Save, so the same
    // key tries again. (A box that refused its entry keeps the focus the
    // refusal gave it.)
    struct Done {
        frmseles& f;
        ui::CommandButton& pressed;
        ui::Control* was_in;
        int errors_before = std::uncaught_exceptions();
        bool not_written = false;
        ~Done() {
            if (f.IsUnloaded()) return;
            f.cmdsave.setEnabled(f.may_save_ && !f.held_);
            f.cmdsave_print.setEnabled(f.may_print_ && !f.held_);
            if ((not_written || std::uncaught_exceptions() > errors_before) && !f.held_)
                f.back_where_pressed(was_in, pressed);
        }
    } done{*this, button, ActiveControl()};
    button.setEnabled(false);

    if (lvseles.Count() == 0) {
        labcon_qty.setCaption("0");
        return;
    }
    // what an earlier sale's save said does not speak for this one
    show_saved_as(*this, "");
    // the rights as they are now, also when the button is pressed from code
    const sale_posting::SaleRights r = sale_posting::sale_rights(session::current());
    if (!permitted(r.save && (!print || r.print))) return;
    if (labseles_invoice.Caption().empty()) propose_number();
    if (labseles_invoice.Caption().empty()) return;
    if (!show_customer_to_save()) return;  // nothing is written; the cart stays
    if (!sale_figures_ok(*this)) return;  // nothing is written

    const rt::DateTime when{sale_date_, rt::now().time};
    if (shop::current_shop()->sales_through_cash_window) {
        if (!cash_window_can_settle()) return;  // a net its Cash box cannot take
        hand_to_cash_window(print, shown.empty() ? labseles_invoice.Caption() : shown);
        if (IsUnloaded()) return;
        done.not_written = lvseles.Count() > 0;
        if (lvseles.Count() == 0) {
            labcon_qty.setCaption("0");
            if (!print) backup_after_save(when);
            // the next sale starts at the item code, its totals empty, as
            // after a save without the cash window
            if (txtitemcode.Visible() && txtitemcode.Enabled()) txtitemcode.SetFocus();
        }
        return;
    }

    tex_z();
    const std::string number = shown.empty() ? labseles_invoice.Caption() : shown;
    sale_posting::SaleDocument d =
        sale_from_window(*this, print ? "sales1_print" : "sales1_save", number, when.date, when.time, user_name());
    d.held_rows = held_rows_;
    const auto written = write_sale(d);
    if (!written) {
        done.not_written = true;
        return;
    }
    const std::string saved = *written;
    held_rows_.clear();
    // the receipt and the window name the invoice as it was saved
    labseles_invoice.setCaption(saved);
    show_saved_as(*this, doc_number::saved_as(doc_number::Kind::SalesInvoice, number, saved));
    clear_cart();
    labcon_qty.setCaption("0");
    // the drawer and the receipt, then one word on what was not done, after
    // the word on a number shown that another till took
    std::vector<NotDone> not_done;
    if (print) {
        if (auto e = OpenCash_Drawer()) not_done.push_back({"the cash drawer was not opened", *e});
        if (auto e = report_all()) not_done.push_back({"the receipt was not printed", *e});
    }
    show_number_taken(doc_number::Kind::SalesInvoice, number, saved);
    show_not_done(doc_number::document_name(doc_number::Kind::SalesInvoice, saved), not_done);
    std::string next;
    try {
        next = next_after_save(doc_number::Kind::SalesInvoice);
    } catch (const rt::Error& e) {
        show_error(e);
    }
    if (!next.empty()) labseles_invoice.setCaption(next);
    if (print) {
        // the closing steps follow only a number counted on from this invoice
        if (next == doc_number::document_successor(saved)) {
            backup_after_save(when);
            reset_customer(*this);
            txtitemcode.SetFocus();
        }
    } else {
        if (backup_after_save(when)) reset_customer(*this);
        txtitemcode.SetFocus();
    }
}

// The per-invoice backup after a save (when the option is on). Every save
// whose backup missed a folder says so in the title band, naming each such
// folder and why, until a backup reaches every folder; a sale of which no
// copy was made anywhere is said in a box as well. The sale is saved either
// way.
bool frmseles::backup_after_save(const rt::DateTime& when) {
    const InvoiceBackupRun run = invoice_backup_if_on(labseles_invoice.Caption(), when, user_name());
    const std::string line = run.on ? run.trouble : "";
    labbackup.setCaption(line);
    labbackup.setToolTipText(line);
    labbackup.setVisible(!line.empty());
    if (run.on && !run.no_copy.empty()) ui::msgbox(run.no_copy, ui::OkOnly + ui::Exclamation, "Backup");
    return run.on;
}

// Puts the sale aside: every line with the header and totals as shown, in
// one go; the window then takes no more items until it is closed. It is
// held under the customer Save would store it under, or not at all.
void frmseles::cmdtemparly_Click() {
    if (lvseles.Count() == 0) return;
    if (!permitted(sale_posting::sale_rights(session::current()).save)) return;
    if (!show_customer_to_save()) return;  // nothing is held; the cart stays
    if (!sale_figures_ok(*this)) return;
    // held in C form: the cart shows its figures with the desktop's marks
    held_sale::HeldSale sale{labseles_invoice.Caption(), cmbcode.Text(), cmbcustomer.Text(), LABADDRESS.Caption(),
                  discount_text(*this), {}};
    // the lines' values, exactly: the cart draws them to the cent
    for (const CartLine& l : cart())
        sale.lines.push_back({l.code, l.name, l.qty.text(), l.rate.text(), l.amount.text(), l.avg, l.last});
    try {
        // a cart brought back and held again takes the place of its rows
        held_sale::hold_sale(database::conn(), sale, session::current().till(), user_name(), held_rows_);
    } catch (const rt::Error& e) {
        show_error(e);
        return;
    }
    held_rows_.clear();
    held_ = true;
    clear_cart();
    // the held sale's totals go with its lines: an empty cart shows none
    labtotal_sale_amount.setCaption("");
    labtax_amount.setCaption("");
    labgross_sale_amount.setCaption("");
    show_net(std::nullopt);
    lablass_discount.setText("");
    labcon_qty.setCaption("0");
    clear_entry_row();
    cmdtemparly.setEnabled(false);
    cmdsave.setEnabled(false);
    cmdsave_print.setEnabled(false);
    cmditem_seach.setEnabled(false);
    cmdexit.SetFocus();
    txtitemcode.setEnabled(false);
    // the window takes no more items: say so where the lines were
    labheld.setCaption("This sale is held. Close the window with Exit: the held sale comes back the next time "
                       "the sale window is opened.");
    labheld.Move(lvseles.Left() + lvseles.Width() / 6, lvseles.Top() + lvseles.Height() / 3, lvseles.Width() * 2 / 3,
                 1400);
    labheld.setVisible(true);
    labheld.ZOrder(0);
}
