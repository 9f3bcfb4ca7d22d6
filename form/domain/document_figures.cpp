#include "form/domain/document_figures.h"

#include "platform/rt/error.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"

rt::Currency cents(rt::Currency v) { return rt::Currency::parse(rt::format_number(v, "0.00")); }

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
    const auto line = rt::checked_amount(q, rate);
    const auto sum = line ? rt::checked_sum(amount, cents(*line)) : std::nullopt;
    const auto all = rt::checked_sum(qty, q);
    if (!sum || !all) return false;
    amount = *sum;
    qty = *all;
    return true;
}

SaveRefused net_differs(const std::string& document, const std::string& shown, rt::Currency net,
                        const std::string& figure) {
    const std::string was = rt::as_shown(rt::trim(shown));
    return SaveRefused(RefusalKind::Changed, "The " + figure + " amount shown (" + (was.empty() ? std::string("none") : was) +
                           ") is not this " + document + "'s " + figure + " by its lines and the settings in force (" +
                           rt::shown_number(net, "#,##0.00") + "): nothing was saved; check the figures and save again.");
}
