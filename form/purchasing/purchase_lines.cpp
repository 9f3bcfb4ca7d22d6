/*
 * Decides whether a goods-received line may be added, merged or saved, and turns lines into list
 * cells and parked texts. A new line passes check_new_line; an item entered again goes through
 * other_cost or typed_over, which refuse a differing price, and through merged_line for its new
 * figures. Parked texts come back through from_parked, and line_holds checks a line once more for
 * the save. The functions keep no state, and amounts all come from document_figures::line_amount,
 * so the list and the save agree to the cent.
 */
#include "form/purchasing/purchase_lines.h"

#include "form/common/masters_common.h"
#include "form/common/windows.h"
#include "form/domain/document_figures.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/rounding.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"

namespace purchasing {

std::string formatted(const std::string& text, const char* pattern) { return masters::format_text(text, pattern); }

NewLineCheck check_new_line(std::optional<rt::Currency> qty, std::optional<rt::Currency> cost,
                            std::optional<rt::Currency> sell) {
    // Checks run in a fixed order and the first three return at once, so a line with neither cost
    // nor sell rate reports Cost. The last two faults leave the amount and shown prices filled in.
    NewLineCheck c;
    if (!cost || *cost == rt::Currency()) {
        c.fault = LineFault::Cost;
        return c;
    }
    if (!sell) {
        c.fault = LineFault::Sell;
        return c;
    }
    // A missing quantity and an amount too large both end up as no amount and share one fault.
    // Past this point the quantity is known to be present, which the later `*qty` relies on.
    const auto amount = qty ? document_figures::line_amount(*qty, *cost) : std::nullopt;
    if (!amount) {
        c.fault = LineFault::Qty;
        return c;
    }
    c.amount = *amount;
    c.cost_shown = rt::shown_number(*cost, "#.00");
    c.sell_shown = rt::shown_number(*sell, "#.00");
    // compared as shown, as the line will hold them: to the cent
    if (rt::document_cents(*sell) < rt::document_cents(*cost)) c.fault = LineFault::SellBelowCost;
    else if (*qty < rt::Currency(1)) c.fault = LineFault::QtyUnderOne;
    return c;
}

std::optional<LineFigures> merged_line(rt::Currency qty, std::optional<rt::Currency> added_qty,
                                       std::optional<rt::Currency> cost) {
    // 5 in the line and 3 added at a cost of 10.00 give 8 and 80.00. Adding -5 instead gives a
    // quantity of 0 with a result, not nothing, so the caller must tell removal from refusal.
    const auto new_qty = added_qty ? rt::checked_sum(qty, *added_qty) : std::nullopt;
    // the line's amount from its quantity now, rounded once, as the save
    // computes it: never the two amounts' sum, each rounded on its own
    const auto new_amount = new_qty && cost ? document_figures::line_amount(*new_qty, *cost) : std::nullopt;
    if (!new_qty || !new_amount || *new_qty > rt::number_rule(rt::NumberKind::Quantity).max) return std::nullopt;
    return LineFigures{*new_qty, *new_amount};
}

namespace {

// A parked or shown figure's text (C form) read exactly by its kind's rule.
std::optional<rt::Currency> read_as(const std::string& c_text, rt::NumberKind kind) {
    return rt::read_number(rt::trim(c_text), rt::number_rule(kind));
}

// The original text is kept just when it gives no value, so a line can be shown and parked again
// without losing what was there.
LineFigure parked_figure(const std::string& text, rt::NumberKind kind) {
    LineFigure f{read_as(text, kind), ""};
    if (!f.value) f.parked = text;
    return f;
}

std::string shown_money(const LineFigure& f) {
    return f.value ? rt::shown_number(*f.value, "#,###.00") : rt::as_shown(f.parked);
}

}  // namespace

// The order of the cells is the order of the list's columns; changing it here moves figures under
// the wrong headings.
std::vector<std::string> drawn(const ReceivedLine& line) {
    return {line.name,
            line.letters,
            line.qty.value ? rt::shown_text(*line.qty.value) : rt::as_shown(line.qty.parked),
            shown_money(line.cost),
            line.amount ? rt::shown_number(*line.amount, "#,###.00") : std::string(),
            rt::as_shown(line.avg),
            shown_money(line.sell)};
}

ReceivedLine from_parked(const std::string& code, const std::string& name, const std::string& letters,
                         const std::string& qty, const std::string& cost, const std::string& sell,
                         const std::string& avg) {
    // The values follow the member order of ReceivedLine, so a member added or moved there must be
    // matched here. The quantity is read by the signed rule, so a parked negative one stays a
    // figure and is left for line_holds to refuse.
    ReceivedLine l{code, name, letters, parked_figure(qty, rt::NumberKind::SignedQuantity),
                   parked_figure(cost, rt::NumberKind::Money), parked_figure(sell, rt::NumberKind::Money),
                   std::nullopt, avg};
    if (l.qty.value && l.cost.value) l.amount = document_figures::line_amount(*l.qty.value, *l.cost.value);
    return l;
}

std::string parked_qty(const LineFigure& qty) { return qty.value ? qty.value->text() : qty.parked; }

// Parking uses format_number for the C form that from_parked reads, where the list uses
// shown_number with the desktop's marks; swapping them would break the round trip on desktops with
// other marks.
std::string parked_money(const LineFigure& money) {
    return money.value ? rt::format_number(*money.value, "#,###.00") : money.parked;
}

std::optional<std::string> other_cost(const ReceivedLine& line, std::optional<rt::Currency> cost) {
    // The comparison is to the cent, so 130.001 against 130.00 counts as the same cost. A line
    // without a readable cost has nothing to compare with and refuses nothing here.
    if (!cost || !line.cost.value || rt::document_cents(*cost) == rt::document_cents(*line.cost.value))
        return std::nullopt;
    return line.code + " is already on the list at " + shown_money(line.cost) + "; its line keeps that cost, so " +
           rt::shown_number(*cost, "#,###.00") + " is not added to it: nothing was added";
}

std::optional<std::string> typed_over(const ReceivedLine& line, const std::string& cost_typed,
                                      const std::string& sell_typed) {
    const rt::NumberRule& money = rt::number_rule(rt::NumberKind::Money);
    // An empty text and one that does not read as money both give nothing, and so never count as a
    // different price.
    const auto typed = [&money](const std::string& text) -> std::optional<rt::Currency> {
        if (rt::trim(text).empty()) return std::nullopt;
        return rt::read_typed(rt::trim(text), money).value;
    };
    // The cost goes first, so when both prices differ the user is told about the cost alone.
    if (auto refused = other_cost(line, typed(cost_typed))) return refused;
    const auto sell = typed(sell_typed);
    if (!sell || !line.sell.value || rt::document_cents(*sell) == rt::document_cents(*line.sell.value))
        return std::nullopt;
    return line.code + " is already on the list with the sell rate " + shown_money(line.sell) +
           "; its line keeps that sell rate, so " + rt::shown_number(*sell, "#,###.00") +
           " is not taken: nothing was added";
}

bool line_holds(const ReceivedLine& line) {
    // The last term asks whether line_amount gives a result, not whether it is above zero, so a
    // quantity of 0 passes. The sell rate need only be a figure; it is not compared with the cost
    // here.
    const auto& q = line.qty.value;
    const auto& c = line.cost.value;
    return q && c && line.sell.value && *q >= rt::Currency() && *c != rt::Currency() &&
           document_figures::line_amount(*q, *c);
}

bool line_holds(const std::string& qty, const std::string& cost, const std::string& sell) {
    ReceivedLine l;
    // The shown texts are turned into C form first, since read_as expects that. A text that fails
    // to read leaves its value unset, and the other overload then answers false.
    l.qty.value = read_as(rt::as_c(qty), rt::NumberKind::Quantity);
    l.cost.value = read_as(rt::as_c(cost), rt::NumberKind::Money);
    l.sell.value = read_as(rt::as_c(sell), rt::NumberKind::Money);
    return line_holds(l);
}

}  // namespace purchasing
