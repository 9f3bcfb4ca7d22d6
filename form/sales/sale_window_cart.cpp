// The sale windows' cart and totals: the lines kept as values beside the
// cart (listed_lines), a stock line added or taken up or down, a
// non-inventory line, what the cash window's Cash box can take, the
// discount and the totals shown.
#include "form/sales/sale_window.h"

#include "form/domain/document_figures.h"
#include "form/domain/shop.h"
#include "form/common/connection_and_errors.h"
#include "form/common/masters_common.h"
#include "form/sales/sale_cart.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"
#include "platform/ui/number_box.h"

std::vector<CartLine> SaleWindow::cart() { return cart_.values(); }

// Codes are compared exactly as they stand, letter case and blanks included. A found line is known
// by its row, so a search that matches nothing gives false.
bool SaleWindow::cart_has(const std::string& code) {
    return bool(cart_.find([&](const CartLine& l) { return l.code == code; }).row);
}

const CartLine* SaleWindow::cart_line(const ui::ListItem& row) { return cart_.line_of(row); }

bool SaleWindow::cart_in_step() { return cart_.in_step(); }

void SaleWindow::clear_cart() { cart_.clear(); }

// The code goes in front of the cells, so it is column 0 and the name, quantity, rate and amount
// follow as columns 1 to 4. The redraws in draw_cart_figures and reenter_stock_line count on these
// numbers, so a cell put in between would shift them.
void SaleWindow::add_cart_line(const CartLine& line, const std::vector<std::string>& cells) {
    listed_lines::Cells row{line.code};
    row.insert(row.end(), cells.begin(), cells.end());
    cart_.add(line, std::move(row));
}

void SaleWindow::draw_cart_figures() {
    // a line drawn so with the same marks, and not changed since, is left
    // as it is
    const std::string marks = rt::desktop_decimal_mark() + rt::desktop_group_mark();
    // The two marks together are the key of a drawing: when the desktop's decimal or group mark
    // changes, the key differs and the lines are drawn again.
    cart_.draw_each(marks, [&](const listed_lines::Lines<CartLine>::Shown& shown) {
        const CartLine& line = cart_[shown];
        std::vector<std::pair<int, std::string>> cells;
        for (const auto& [col, v] : {std::pair<int, rt::Currency>{3, line.rate}, {4, line.amount}}) {
            std::string text = rt::shown_number(v, "#,###.00");
            // Only a cell whose text differs is collected, so a row that already shows both
            // figures is not touched.
            if (shown.row.SubItem(col) != text) cells.emplace_back(col, std::move(text));
        }
        if (!cells.empty()) cart_.redraw(shown, cells);
    });
}

std::optional<document_figures::LineSums> SaleWindow::cart_sums() {
    // the lines summed in the cart's order; while the cart stays in order
    // and only takes lines at its end, the sum of the lines before goes on
    auto carried_on = [&]() -> bool {
        // The kept sum counts only while it covers the first lines of the cart as they still are.
        // Another edits() figure, fewer lines than were summed, or rows out of order each make it
        // useless.
        if (!cart_sums_ || cart_sums_->edits != cart_.edits() || cart_sums_->lines > cart_.size() || !cart_.in_order())
            return false;
        for (std::size_t at = cart_sums_->lines; at < cart_.size(); ++at) {
            const CartLine& l = cart_.kept(at);
            // A sum that passed the largest amount is kept as none, and later lines do not revive
            // it. The count of lines still moves on, so the next call gives none without adding
            // again.
            if (cart_sums_->sums && !cart_sums_->sums->add(l.qty, l.rate)) cart_sums_->sums.reset();
        }
        cart_sums_->lines = cart_.size();
        return true;
    };
    if (carried_on()) return cart_sums_->sums;
    const auto shown = cart_.rows();
    std::optional<document_figures::LineSums> sums = document_figures::LineSums{};
    for (const auto& s : shown.lines)
        if (!sums->add(cart_[s].qty, cart_[s].rate)) {
            sums.reset();
            break;
        }
    // The kept sum is continued by position through kept(at), which matches the listed rows only
    // while the cart is in order. Otherwise it is dropped, and the next call sums from the rows
    // again.
    if (cart_.in_order()) cart_sums_ = CartSums{cart_.edits(), shown.lines.size(), sums};
    else cart_sums_.reset();
    return sums;
}

void SaleWindow::show_cart_quantity() {
    rt::Currency q;
    if (const auto sums = cart_sums()) {
        q = sums->qty;  // every line's quantity, summed without passing any bound
    } else {
        // There is no sum when an amount is past its bound, yet the quantity must still be shown,
        // so it is added up by itself.
        for (const CartLine& line : cart()) q += line.qty;
    }
    labcon_qty.setCaption(rt::shown_text(q));
}

// Enter in the quantity of a stock item: a new line, or the item's line
// taken up or down.
void SaleWindow::enter_stock_line() {
    // One stock code keeps to one line here: a code already in the cart goes to the question about
    // entering it again, and only a new one adds a row.
    const std::string code = txtitemcode.Text();
    const auto found = cart_.find([&](const CartLine& l) { return l.code == code; });
    if (found.row) reenter_stock_line(found);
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
    // No known stock counts as zero and so ends in the same refusal.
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
    // An unreadable rate leaves the amount empty too. The check below tests the amount first, so
    // the rate is read only when there is one.
    const auto amount = rate ? document_figures::line_amount(qty, *rate) : std::nullopt;  // to the cent
    if (!amount || !cart_takes(*this, *amount) ||
        !cash_window_takes({txtitemcode.Text(), qty.text(), rate->text(), "", ""})) {
        (rate ? txtitemcode : txtsell_rate).setBackColor(ui::vbRed);  // the line is not added
        return;
    }
    // The line keeps the figures as numbers, while the row below shows the quantity as it was
    // typed. Totals and saves work from the numbers, not from the cells.
    const CartLine line{txtitemcode.Text(), line_name(), qty, *rate, *amount, line_costs_.avg, line_costs_.last};
    add_cart_line(line, {line.name, qty_text, design_.lines.rate_as_read ? rt::shown_text(*rate) : txtsell_rate.Text(),
                         rt::shown_text(*amount), rt::as_shown(line.avg), rt::as_shown(line.last)});
    show_totals();
    show_cart_quantity();
    clear_entry_row();
    txtitemcode.SetFocus();
}

void SaleWindow::reenter_stock_line(const listed_lines::Lines<CartLine>::Shown& asked) {
    lvseles.setSelectedItem(asked.row);
    // The code is copied before the question, because the line is looked up by it again
    // afterwards.
    const std::string code = cart_[asked].code;
    if (ui::msgbox("Do You Want To Re Enter", design_.lines.reenter_style, "Message") != ui::Yes) return;
    // the line as it is after the question (its row may have moved meanwhile)
    const auto line = cart_.find([&](const CartLine& l) { return l.code == code; });
    // The line may have left the cart while the question stood open; then nothing is changed.
    if (!line.row) return;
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
    CartLine kept = cart_[line];
    const rt::Currency qty = *entered;
    const rt::Currency old_qty = kept.qty;
    // What the line already holds counts against the stock. With 10 in hand and 4 in the cart, 6
    // more pass (10 - 4 = 6), while 7 are refused.
    if (in_hand - old_qty < qty) {
        ui::msgbox("Minimum Stock Qty ='" + LABSIH_QTY.Caption() + "'", ui::OkOnly + ui::Exclamation, "Message");
        ask_quantity_again();
        return;
    }
    const rt::Currency new_qty = old_qty + qty;
    const auto rate = txtsell_rate.Number();
    const auto amount = rate ? document_figures::line_amount(new_qty, *rate) : std::nullopt;  // to the cent
    // Each quantity entered may fit by itself while their sum does not, so the new total is put
    // through the signed quantity rule again.
    const bool fits_quantity =
        rt::read_number(new_qty.text(), rt::number_rule(rt::NumberKind::SignedQuantity)).has_value();
    if (!amount || !fits_quantity || !cart_takes(*this, *amount, kept.amount) ||
        !cash_window_takes({kept.code, new_qty.text(), rate->text(), "", ""}, &line)) {
        (rate ? txtitemcode : txtsell_rate).setBackColor(ui::vbRed);  // the line stays as it was
        return;
    }
    kept.qty = new_qty;
    kept.amount = *amount;
    // A line taken down to zero or below leaves the cart: 4 in the cart and -4 entered removes it.
    // Otherwise only the quantity and amount cells are redrawn.
    if (new_qty <= rt::Currency()) cart_.remove(line);
    else cart_.change(line, kept, {{2, rt::shown_text(new_qty)}, {4, rt::shown_text(*amount)}});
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

// Neither the stock nor the cart is searched for the code, so the same non-inventory code entered
// twice makes two lines.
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
    // A rate of zero adds nothing and says nothing; the entry row stays as typed.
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
    // Both cost fields take the design's fixed text, since no costs are looked up for such an
    // item.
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

// The net is worked out as it would be with the line in, before the cart is touched. It takes the
// shown discount, or zero when that box holds no number, and the tax rule in force.
bool SaleWindow::cash_window_takes(const sale_posting::SaleLine& line,
                                   const listed_lines::Lines<CartLine>::Shown* replaced) {
    if (!shop::current_shop()->sales_through_cash_window) return true;
    const auto discount = lablass_discount.Number();
    const shop::TaxRule rule = shop::tax_rule(*shop::current_shop());
    std::optional<sale_posting::SaleFigures> f;
    // The kept sum still contains the old figures of a line being replaced, so here all lines are
    // listed again with the new one standing in its place. Lines are matched by position, because
    // a code may occur more than once.
    if (replaced) {
        std::vector<sale_posting::SaleLine> lines;
        for (const auto& shown : cart_.rows().lines)
            lines.push_back(shown.at == replaced->at ? line : sale_line(cart_[shown]));
        f = sale_posting::sale_figures(lines, discount.value_or(rt::Currency()), rule);
    } else {
        // the cart's lines as summed already, then the new line after them
        auto sums = cart_sums();
        const auto qty = document_figures::listed_figure(line.qty), rate = document_figures::listed_figure(line.rate);
        if (sums && qty && rate && sums->add(*qty, *rate))
            f = sale_posting::sale_totals(sums->amount, sums->qty, discount.value_or(rt::Currency()), rule);
    }
    if (!f || f->net <= cash_box_max()) return true;  // a figure past any amount is the cart's own refusal
    ui::msgbox("This line would take the sale's net to " + figure_words(f->net) + ", more than the cash window takes (" +
                   figure_words(cash_box_max()) + "): the line is not added",
               ui::OkOnly + ui::Exclamation, "Message");
    return false;
}

bool SaleWindow::cash_window_can_settle() {
    if (!shop::current_shop()->sales_through_cash_window) return true;
    // The totals are computed and shown afresh, so the net checked is the one on the screen. When
    // there are none, this check does not hold the sale back.
    const auto totals = show_totals();
    if (!totals || totals->figures.net <= cash_box_max()) return true;
    ui::msgbox("The sale's net of " + figure_words(totals->figures.net) + " is more than the cash window takes (" +
                   figure_words(cash_box_max()) + "): nothing was saved",
               ui::OkOnly + ui::Exclamation, "Message");
    return false;
}

void SaleWindow::lablass_discount_GotFocus() {
    // The design's text for no discount is emptied so that typing starts clean; any other figure
    // is selected, to be typed over.
    if (rt::as_c(lablass_discount.Text()) == design_.lines.no_discount) lablass_discount.setText("");
    else sel_text(lablass_discount);
}

void SaleWindow::lablass_discount_KeyPress(int& key) {
    // Only Enter goes past this line. Other keys are filtered by figure_key, with no minus allowed
    // in a discount.
    if (!figure_key(key, false)) return;
    if (cmdsave_print.Enabled()) cmdsave_print.SetFocus();
    else cmdexit.SetFocus();
}

void SaleWindow::labtax_amount_Change() {
    const std::string t = rt::as_c(labtax_amount.Caption());
    // A zero tax shows as an empty label. The empty caption matches neither text, so a further
    // change event raised by this line would stop here.
    if (t == ".00 " || t == "0.00 ") labtax_amount.setCaption("");
}

void SaleWindow::show_net(std::optional<rt::Currency> net) {
    // The value is kept before the caption is set, so a handler run by the caption's change
    // already finds the new net.
    shown_net_ = net;
    labnet_sale_amount.setCaption(net ? total_text(*net) : std::string());
}

std::optional<CartTotals> SaleWindow::show_totals() {
    auto totals = cart_totals(*this);
    // When no totals can be computed, the rule of the last totals shown stays in force for
    // shown_tax().
    if (totals) shown_tax_ = totals->rule;
    return totals;
}
