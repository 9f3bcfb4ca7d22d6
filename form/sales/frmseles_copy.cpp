#include "form/sales/frmseles_copy.h"
#include "platform/ui/number_box.h"

#include <exception>

#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/common/permission.h"
#include "form/common/save_refused.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/menu.h"
#include "form/domain/rights.h"
#include "form/domain/doc_number.h"
#include "form/domain/master_rows.h"
#include "form/sales/frmmoney.h"
#include "form/sales/frmseles.h"
#include "form/sales/sale_cart.h"
#include "form/sales/sale_counter.h"
#include "platform/rt/shown.h"
#include "platform/rt/error.h"

TAVRIN_FORM_DEFINE(frmseles_copy)

namespace {

using sale_window::address_line;
using sale_window::user_name;

constexpr SaleWindowDesign kCopyDesign{
    .item_search_check = "9",
    .captions = {.customer = "Customer",
                 .item = " Item Name",
                 .total = "Total Sale Amount",
                 .tax = "Tax Amount",
                 .gross = "Gross Sale Amount",
                 .net = "Net Sale Amount"},
    .lines = {.last_cost_column = "last",
              .no_discount = "0.00 ",
              .non_item_cost = "",
              .reenter_style = ui::YesNo,
              .name_trimmed = false,
              .rate_as_read = false,
              .non_item_amount_pattern = false,
              .quantity_cleared_last = true,
              .non_item_padded = false},
    .layout = {.height = 10520, .code_gap = 100, .date_gap = 0, .name_column_less = 1600, .totals_gap_whole = false},
};

}  // namespace

frmseles_copy::frmseles_copy() : SaleWindow("frmseles_copy", kCopyDesign) {
    cmdcc.Move(0, 0, 1215, 375);
    cmdcc.setVisible(false);
    cmdcc.setTabStop(false);

    // tab order
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &txtitemcode, &txtsell_qty, &cmbcode, &cmbcustomer, &txtsell_rate, &lvseles, &cmdsave, &cmditem_seach,
             &cmdsave_print, &cmdcancel, &cmdcustomer_history, &cmdsales_invoice_history, &cmdsales_return_history,
             &cmdexit, &lablass_discount})
        c->setTabIndex(tab++);

    labsih_qty1.on_Click([this] { tex_z(); });
    cmbcode.on_Click(this, &frmseles_copy::find_customer);
    cmbcode.on_LostFocus(this, &frmseles_copy::find_customer);
    // Enter in the customer boxes: the code's customer shown, or the code
    // of the customer named
    cmbcode.on_KeyPress([this](int& key) {
        if (key == 13) find_customer();
    });
    cmbcustomer.on_KeyPress([this](int& key) {
        if (key == 13) take_customer_name(true);
    });
    cmbcustomer.on_LostFocus([this] { take_customer_name(false); });
    cmdexit.on_Click(this, &frmseles_copy::cmdexit_Click);
    cmdcancel.on_Click(this, &frmseles_copy::cmdcancel_Click);
    cmditem_seach.on_Click(this, &frmseles_copy::cmditem_seach_Click);
    cmdcc.on_Click(this, &frmseles_copy::cmdcc_Click);
    cmdcustomer_history.on_Click([this] { open_customer_history(); });
    cmdsales_invoice_history.on_Click(
        [] { show_menu_window("frmseles_invoice_histry", "Sales Invoice History"); });
    cmdsales_return_history.on_Click([] { show_menu_window("frmseles_rtn_histry", "Sales Return History"); });
    cmdsave.on_Click([this] { save(false); });
    cmdsave_print.on_Click([this] { save(true); });
}

// ---- opening ---------------------------------------------------------------

void frmseles_copy::Form_Load() {
    show_shop_and_date();
    tt_Timer();
    paint_entry_boxes();
    read_rights(true);
    read_receipt_lines();
    // a proposal only: the sale window writes its pending number over it
    try {
        labseles_invoice.setCaption(sale_posting::next_invoice_number());
    } catch (const rt::Error&) {
        labseles_invoice.setCaption("");
    }
    show_first_customer(false);
    read_tax_setting();
    paint();
    make_cash_window_ahead();
}

// The saves follow the sale window's rights; a missing row says "no data"
// and allows neither.
void frmseles_copy::read_rights(bool say_missing) {
    const sale_posting::SaleRights r = sale_posting::sale_rights(session::current());
    may_save_ = r.save;
    may_print_ = r.print;
    cmdsave.setEnabled(may_save_);
    cmdsave_print.setEnabled(may_print_);
    if (say_missing && (!rights::newest(session::current(), "pre_dis", "se") ||
                        !rights::newest(session::current(), "pre_print", "se")))
        show_error(rt::Error(rt::ErrNoCurrentRecord, "no data"));
}

// A right granted or taken away while the window is open counts from its
// next activation; the number shown is the one a save takes now.
void frmseles_copy::Form_Activated() {
    read_rights(false);
    refresh_number();
}

// ---- item entry --------------------------------------------------------------

void frmseles_copy::item_search_missing() {
    cmdcc_Click();
}

void frmseles_copy::lookup_stock_item(const std::string& code) {
    const auto sell = show_stock_item(code);
    if (!sell) {
        ui::msgbox("Incorrect No", ui::OkOnly + ui::Exclamation, "Message");
        txtitemcode.setText("");
        return;
    }
    // the same rate, to the cent, as the sale window sells the item at
    if (!show_sale_rate(code, *sell)) return;
    show_stock_and_costs(code);
}

bool frmseles_copy::before_lookup(const std::string& code) {
    // an item of the waiting cart is sold there, not here
    if (rt::is_numeric(code) && rt::cdbl(code) >= 100 && frmseles().cart_has(code)) {
        ui::msgbox("Not Used This item", ui::OkOnly + ui::Exclamation, "Message");
        txtitemcode.SetFocus();
        return false;
    }
    // no line carries the costs of the item looked up before
    show_line_costs("0.00", "0.00");
    return true;
}

void frmseles_copy::txtsell_qty_GotFocus() {
    if (txtitemcode.Text().empty()) {
        txtsell_qty.setText("");
        return;
    }
    SaleWindow::txtsell_qty_GotFocus();
}

void frmseles_copy::find_customer() {
    if (show_code_customer()) return;
    ui::msgbox("Invalid Customer Code", ui::OkOnly, "Message");
    cmbcode.setText("");
}

// ---- cart and totals -------------------------------------------------------

void frmseles_copy::txtsell_qty_KeyPress(int& key) {
    if (!figure_key(key, true)) return;
    if (txtitemcode.Text().empty()) {
        txtitemcode.setBackColor(ui::vbRed);
        return;
    }
    if (txtsell_rate.Enabled()) {  // a non-inventory item takes its rate first
        txtsell_rate.SetFocus();
        cart_final_formatting(*this);
        return;
    }
    enter_stock_line();
    cart_final_formatting(*this);
}

// The discount is an amount; the net follows it at once.
void frmseles_copy::lablass_discount_LostFocus() {
    if (ui::refused(lablass_discount)) return;  // a refused entry is left as it shows, red, for the save to name
    const rt::Currency discount = lablass_discount.Number().value_or(rt::Currency());
    const auto figures = cart_figures(*this, discount);  // as the sale computes them
    if (!figures) return;  // a cart the entry rules let through never gets here
    const rt::Currency gross = figures->gross;
    if (!discount_within_sale(discount, gross)) {
        lablass_discount.setText("");
        show_net(gross);  // the emptied box takes nothing off
        return;
    }
    show_net(figures->net);
    if (!labgross_sale_amount.Caption().empty()) labgross_sale_amount.setCaption(total_text(gross));
    lablass_discount.setText(discount == rt::Currency() ? std::string() : total_text(discount));
}

void frmseles_copy::labnet_sale_amount_Change() {
    if (rt::as_c(labnet_sale_amount.Caption()) == ".00") labnet_sale_amount.setCaption(rt::as_shown("0.00"));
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
    main_window().setEnabled(true);
    Unload();
}

void frmseles_copy::cmdcancel_Click() {
    clear_cart();
    labcon_qty.setCaption("0");
    txtitemcode.SetFocus();
    lablass_discount.setText("");
    show_net(std::nullopt);
}

void frmseles_copy::cmditem_seach_Click() {
    auto& sale = frmseles();
    sale.txtcc.Move(0, 0, sale.Width(), sale.Height());
    sale.txtcc.setVisible(true);
    dim_alpha();
    set_alpha(*this, win_alpha);
    open_item_search();
}

void frmseles_copy::cmdcc_Click() {
    auto& sale = frmseles();
    sale.txtcc.setHeight(0);
    sale.txtcc.setWidth(0);
    sale.txtcc.setVisible(false);
    undim_main();
    set_alpha(*this, win_alpha);
}

// ---- layout ----------------------------------------------------------------

// Save And Print left of Save, the three histories further left.
void frmseles_copy::place_buttons(double g) {
    const float row = cmdexit.Top();
    cmdsave_print.Move(float(cmdsave.Left() - cmdsave_print.Width() - g), row);
    cmdsales_return_history.Move(
        float(cmdsave_print.Left() - 3 * cmdsales_return_history.Width() - 14 * g - 200), row);
    cmdsales_invoice_history.Move(
        float(cmdsales_return_history.Left() - cmdsales_invoice_history.Width() - g), row);
    cmdcustomer_history.Move(float(cmdsales_invoice_history.Left() - cmdcustomer_history.Width() - g), row);
}

// ---- receipt and saves ---------------------------------------------------------

// 17 to 32 print with selesa1 to selesa16, as the invoice reprint does.
std::optional<rt::Error> frmseles_copy::report_all1() { return print_counter_receipt(false); }

// The cash-tender window writes the cart when the cash covers the net
// (code "3" from Save, "4" from Save And Print).
void frmseles_copy::hand_to_cash_window(bool print, const std::string& number) {
    class frmmoney* money = cash_window(CashSale::From::SecondSaleWindow, print, number);
    if (!money) return;
    money->Show(ui::vbModal);
}

void frmseles_copy::save(bool print) {
    // the number the cashier saw when pressing, whatever the clock showed since
    const std::string shown = number_at_press_.take();
    ui::CommandButton& button = print ? cmdsave_print : cmdsave;
    // the rights as they are now: the window may have been open for long
    const sale_posting::SaleRights r = sale_posting::sale_rights(session::current());
    if (!permitted(r.save && (!print || r.print))) return;
    // a sale the posting did not write (or an error on the way) leaves the
    // focus where Save was pressed
    struct Done {
        frmseles_copy& f;
        ui::CommandButton& b;
        ui::Control* was_in;
        int errors_before = std::uncaught_exceptions();
        bool not_written = false;
        ~Done() {
            if (f.IsUnloaded()) return;
            b.setEnabled(true);
            if (not_written || std::uncaught_exceptions() > errors_before) f.back_where_pressed(was_in, b);
        }
    } done{*this, button, ActiveControl()};
    button.setEnabled(false);

    if (lvseles.Count() == 0) {
        labcon_qty.setCaption("0");
        if (print) close_window();
        return;
    }
    if (!show_customer_to_save()) return;  // nothing is written; the cart stays
    if (!sale_figures_ok(*this)) return;
    tex_z();

    if (shop::current_shop()->sales_through_cash_window) {
        if (!cash_window_can_settle()) return;  // a net its Cash box cannot take
        hand_to_cash_window(print, shown.empty() ? labseles_invoice.Caption() : shown);
        // written there: the sale window already holds the next number
        if (!IsUnloaded() && lvseles.Count() == 0) {
            labcon_qty.setCaption("0");
            main_window().setEnabled(true);
            Unload();
        }
        return;
    }

    const std::string number = shown;
    sale_posting::SaleDocument d = sale_from_window(*this, print ? "sales2_print" : "sales2_save", number, sale_date_,
                                                    rt::now().time, user_name());
    d.used_up_batch_costs_nothing = true;
    const auto written = write_sale(d);
    if (!written) {
        done.not_written = true;
        return;
    }
    const std::string saved = *written;
    // the receipt names the invoice as saved; the sale window, where the
    // cashier goes back to, says so when it is not the number shown here
    labseles_invoice.setCaption(saved);
    if (frmseles_loaded())
        show_saved_as(frmseles(), doc_number::saved_as(doc_number::Kind::SalesInvoice, number, saved));
    clear_cart();
    labcon_qty.setCaption("0");
    std::vector<NotDone> not_done;
    if (print) {
        if (auto e = OpenCash_Drawer()) not_done.push_back({"the cash drawer was not opened", *e});
        if (auto e = report_all1()) not_done.push_back({"the receipt was not printed", *e});
    }
    show_number_taken(doc_number::Kind::SalesInvoice, number, saved);
    show_not_done(doc_number::document_name(doc_number::Kind::SalesInvoice, saved), not_done);
    try {
        show_next_after_save(labseles_invoice, doc_number::Kind::SalesInvoice);
    } catch (const rt::Error& e) {
        show_error(e);
    }
    close_window();
}
