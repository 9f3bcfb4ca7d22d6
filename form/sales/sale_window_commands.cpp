// The sale windows' commands: the customer history, the clock and the
// number shown, the write of a sale, the receipt and its layout, the cash
// drawer, the cash-tender window opened for the sale, and the focus after
// a save that left the sale in the cart.
#include "form/sales/sale_window.h"

#include "form/domain/doc_number.h"
#include "form/domain/session.h"
#include "form/domain/shop.h"
#include "form/common/connection_and_errors.h"
#include "form/common/menu.h"
#include "form/common/save_refused.h"
#include "form/common/shop_print.h"
#include "form/common/masters_common.h"
#include "form/sales/frmmoney.h"
#include "form/sales/sale_counter.h"
#include "platform/devices/cash_drawer.h"
#include "platform/report/receipt.h"
#include "platform/rt/error.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"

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
    ui::focus_first({was_in, &pressed});
}

void SaleWindow::make_cash_window_ahead() {
    if (!ui::form_registered("frmmoney") || !shop::current_shop()->sales_through_cash_window) return;
    ui::post_idle(frmmoney_make_ahead);
}
