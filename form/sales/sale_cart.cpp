#include "form/sales/sale_cart.h"

#include "form/domain/document_figures.h"
#include "form/domain/shop.h"
#include "form/sales/sale_counter.h"
#include "form/sales/sale_window.h"

#include "platform/db/number_bounds.h"
#include "platform/rt/error.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/rounding.h"
#include "platform/rt/shown.h"
#include "platform/ui/control_as.h"
#include "platform/ui/ui.h"
#include "platform/rt/text.h"
#include "platform/ui/number_box.h"

namespace {

// The discount box's figure (a money box; none when it holds none).
std::optional<rt::Currency> discount_of(ui::TextBox& box) {
    if (box.IsNumber()) return box.Number();
    return rt::read_typed(box.Text(), rt::number_rule(rt::NumberKind::Money)).value;
}

}  // namespace


sale_posting::SaleLine sale_line(const CartLine& line) {
    return {line.code, line.qty.text(), line.rate.text(), line.avg, line.last};
}

std::vector<sale_posting::SaleLine> sale_lines(const std::vector<CartLine>& lines) {
    std::vector<sale_posting::SaleLine> out;
    out.reserve(lines.size());
    for (const CartLine& line : lines) out.push_back(sale_line(line));
    return out;
}

std::optional<rt::Currency> sale_rate(const std::string& stored, const shop::TaxRule& tax) {
    const auto sell = db::figure(stored);
    if (!sell) return std::nullopt;
    if (tax.on_top) return rt::document_cents(*sell);
    // s x (100 + t) / 100 in ten-thousandths, rounded once
    const __int128 hundred = __int128(rt::Currency(100).raw());
    const __int128 with_tax = __int128(sell->raw()) * (__int128(tax.rate.raw()) + hundred);
    if ((with_tax < 0 ? -with_tax : with_tax) / hundred > __int128(rt::max_amount.raw())) return std::nullopt;
    const rt::Currency rate = rt::document_cents_of(with_tax, hundred);
    if (rt::max_amount < rate || rate < -rt::max_amount) return std::nullopt;
    return rate;
}

std::string discount_text(ui::Form& window) {
    auto& box = ui::control_as<ui::TextBox>(window, "lablass_discount");
    if (rt::trim(box.Text()).empty()) return "";
    if (const auto d = discount_of(box)) return rt::format_number(*d, "0.00");
    return rt::as_c(box.Text());
}

std::string total_text(rt::Currency v) { return rt::shown_number(v, "#,###.00") + " "; }

namespace {

// The figures of the cart's lines (summed as sale_figures sums them) with
// `discount` by `rule`.
std::optional<sale_posting::SaleFigures> figures_of(SaleWindow& w, rt::Currency discount, const shop::TaxRule& rule) {
    const auto sums = w.cart_sums();
    if (!sums) return std::nullopt;
    return sale_posting::sale_totals(sums->amount, sums->qty, discount, rule);
}

}  // namespace

std::optional<sale_posting::SaleFigures> cart_figures(SaleWindow& w, rt::Currency discount) {
    return figures_of(w, discount, shop::tax_rule(*shop::current_shop()));
}

std::optional<CartTotals> cart_totals(SaleWindow& w) {
    // the figures the posting computes, from the lines and the shop's tax
    // rule in force (another till may have saved a new rate)
    const rt::Currency discount = discount_of(ui::control_as<ui::TextBox>(w, "lablass_discount")).value_or(rt::Currency());
    const shop::TaxRule rule = shop::tax_rule(*shop::current_shop());
    const auto f = figures_of(w, discount, rule);
    if (!f) return std::nullopt;  // a cart the entry rules let through never gets here
    ui::control_as<ui::Label>(w, "labtotal_sale_amount").setCaption(total_text(f->total));
    ui::control_as<ui::Label>(w, "labtax_amount").setCaption(total_text(f->tax));
    ui::control_as<ui::Label>(w, "labgross_sale_amount").setCaption(total_text(f->gross));
    w.show_net(f->net);
    return CartTotals{rule, *f};
}

bool cart_takes(SaleWindow& w, rt::Currency amount, rt::Currency replaced) {
    const shop::TaxRule rule = shop::tax_rule(*shop::current_shop());  // refused first when it is no rule
    const auto f = cart_figures(w);
    const auto total = f ? rt::checked_sum(f->total, amount - replaced) : std::nullopt;
    return total && sale_posting::sale_totals(*total, f->qty, rt::Currency(), rule);
}

bool discount_within_sale(rt::Currency discount, rt::Currency gross) {
    if (discount <= gross) return true;
    ui::msgbox("Discount Amount Not Vailed", ui::OkOnly, "Message");
    return false;
}

bool sale_figures_ok(SaleWindow& w) {
    if (ui::refused_entry(w)) return false;  // a box shows a refused entry
    if (!w.cart_in_step()) return false;     // a row that shows no line of the cart: it is marked
    auto& box = ui::control_as<ui::TextBox>(w, "lablass_discount");
    const auto discount = discount_of(box);
    if (!discount && !rt::trim(box.Text()).empty()) {
        ui::msgbox("Discount Amount Not Vailed", ui::OkOnly, "Message");
        return false;
    }
    const auto f = cart_figures(w);
    if (!f) {
        ui::msgbox("The sale is too large to be saved", ui::OkOnly, "Message");
        return false;
    }
    return discount_within_sale(discount.value_or(rt::Currency()), f->gross);
}

void cart_final_formatting(SaleWindow& w) {
    // the amount labels are written as shown amounts from their figures
    // wherever they are shown (total_text), never read back; the lines from
    // their values: a cell shows the figure to the cent, the line keeps it
    // whole
    w.draw_cart_figures();
}
