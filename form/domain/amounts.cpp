/*
 * Turns stored values and text into money figures and carries doubt along with them: a missing or
 * overflowing figure marks a Total incomplete instead of stopping the sum.
 */
#include "form/domain/amounts.h"

#include "platform/db/number_bounds.h"
#include "platform/rt/error.h"
#include "platform/rt/rounding.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"

namespace amounts {

rt::Currency lenient(const db::Value& v) { return db::known_figure_or_zero(v); }

rt::Currency lenient(const std::string& text) { return db::figure_or_zero(text); }

std::string money_cell(const db::Value& v) {
    if (v.is_null() || rt::trim(v.raw()).empty()) return "";
    const auto f = db::known_figure(v);
    // An unreadable value shows as empty, like null or blank; a readable one is rounded before it
    // is formatted.
    return f ? rt::format_number(rt::document_cents(*f), "#,###.00") : "";
}

std::string marked(const std::string& shown, bool incomplete) {
    db::FigureTally tally;
    if (incomplete) tally.note();
    return tally.total(shown);
}

void Total::add(const std::optional<rt::Currency>& figure) {
    if (!figure) {
        incomplete = true;
        return;
    }
    try {
        // An overflow throws before the assignment, so the sum keeps its last good value.
        sum = sum + *figure;
    } catch (const rt::Error& e) {
        if (e.number != rt::ErrOverflow) throw;
        incomplete = true;
    }
}

// A missing factor or an overflow gives no figure, which Total::add then records as incomplete.
std::optional<rt::Currency> product(const std::optional<rt::Currency>& a, const std::optional<rt::Currency>& b) {
    if (!a || !b) return std::nullopt;
    try {
        return *a * *b;
    } catch (const rt::Error& e) {
        if (e.number != rt::ErrOverflow) throw;
        return std::nullopt;
    }
}

}  // namespace amounts
