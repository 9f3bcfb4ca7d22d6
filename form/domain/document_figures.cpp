/*
 * Computes document figures in fixed-point money, giving an empty result or false for what cannot
 * be held or read. Each line's amount comes from line_amount, which LineSums::add calls before
 * adding up. Shown text is parsed by listed_figure, and net_differs words a refusal.
 */
#include "form/domain/document_figures.h"

#include <cstdint>

#include "platform/rt/error.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/rounding.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"

namespace document_figures {

std::optional<rt::Currency> line_amount(rt::Currency qty, rt::Currency rate) {
    // the exact product (ten-thousandths squared) below half a cent past the
    // largest amount rounds to at most that amount
    const __int128 exact = __int128(qty.raw()) * rate.raw();
    // 50 is half a cent in ten-thousandths; 10000 brings it to the product's scale, where 2.00 x
    // 3.00 is 20000 x 30000.
    const __int128 limit = (__int128(rt::max_amount.raw()) + 50) * 10000;
    // Exactly half a cent over is refused too, since it would round away from zero past the
    // maximum.
    if (exact >= limit || exact <= -limit) return std::nullopt;
    return rt::line_cents(qty, rate);
}

std::optional<rt::Currency> listed_figure(const std::string& text) {
    const std::string t = rt::trim(text);
    if (t.empty()) return rt::Currency();
    if (!rt::is_numeric(t)) return std::nullopt;
    try {
        return rt::Currency::parse(t);
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

bool LineSums::add(rt::Currency q, rt::Currency rate) {
    const auto line = line_amount(q, rate);
    // Both sums are computed before either field changes, so an overflowing quantity cannot leave
    // its amount counted.
    const auto sum = line ? rt::checked_sum(amount, *line) : std::nullopt;
    const auto all = rt::checked_sum(qty, q);
    if (!sum || !all) return false;
    amount = *sum;
    qty = *all;
    return true;
}

// Only builds the refusal; comparing and throwing are the caller's part.
refusal::SaveRefused net_differs(const std::string& document, const std::string& shown, rt::Currency net,
                                 const std::string& figure) {
    const std::string was = rt::as_shown(rt::trim(shown));
    return refusal::SaveRefused(refusal::RefusalKind::Changed,
                                "The " + figure + " amount shown (" + (was.empty() ? std::string("none") : was) +
                                    ") is not this " + document + "'s " + figure +
                                    " by its lines and the settings in force (" + rt::shown_number(net, "#,##0.00") +
                                    "): nothing was saved; check the figures and save again.");
}

}  // namespace document_figures
