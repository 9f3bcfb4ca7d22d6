#include "form/purchasing/purchase_lines.h"

#include "form/common/masters_common.h"
#include "form/common/windows.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"

namespace purchasing {

std::string formatted(const std::string& text, const char* pattern) { return masters::format_text(text, pattern); }

NewLineCheck check_new_line(std::optional<rt::Currency> qty, std::optional<rt::Currency> cost,
                            std::optional<rt::Currency> sell) {
    NewLineCheck c;
    if (!cost || *cost == rt::Currency()) {
        c.fault = LineFault::Cost;
        return c;
    }
    if (!sell) {
        c.fault = LineFault::Sell;
        return c;
    }
    const auto amount = qty ? rt::checked_amount(*qty, *cost) : std::nullopt;
    if (!amount) {
        c.fault = LineFault::Qty;
        return c;
    }
    c.amount = *amount;
    c.cost_shown = rt::shown_number(*cost, "#.00");
    c.sell_shown = rt::shown_number(*sell, "#.00");
    // compared as shown, as the line will hold them: to the cent
    const auto cents = [](rt::Currency v) { return rt::Currency::parse(rt::format_number(v, "0.00")); };
    if (cents(*sell) < cents(*cost)) c.fault = LineFault::SellBelowCost;
    else if (*qty < rt::Currency(1)) c.fault = LineFault::QtyUnderOne;
    return c;
}

std::optional<LineFigures> merged_line(rt::Currency qty, rt::Currency amount, std::optional<rt::Currency> added_qty,
                                       std::optional<rt::Currency> cost) {
    const auto new_qty = added_qty ? rt::checked_sum(qty, *added_qty) : std::nullopt;
    const auto added = added_qty && cost ? rt::checked_amount(*added_qty, *cost) : std::nullopt;
    const auto new_amount = added ? rt::checked_sum(*added, amount) : std::nullopt;
    if (!new_qty || !new_amount || *new_qty > rt::number_rule(rt::NumberKind::Quantity).max) return std::nullopt;
    return LineFigures{*new_qty, *new_amount};
}

bool line_holds(const std::string& qty, const std::string& cost, const std::string& sell) {
    const auto q = rt::read_number(rt::as_c(rt::trim(qty)), rt::number_rule(rt::NumberKind::Quantity));
    const auto c = rt::read_number(rt::as_c(rt::trim(cost)), rt::number_rule(rt::NumberKind::Money));
    const auto s = rt::read_number(rt::as_c(rt::trim(sell)), rt::number_rule(rt::NumberKind::Money));
    return q && c && s && *c != rt::Currency() && rt::checked_amount(*q, *c);
}

}  // namespace purchasing
