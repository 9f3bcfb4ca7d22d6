/*
 * Reads values into exact currency, rounds them on whole ten-thousandths and formats them for
 * lists.
 */
#include "form/reports/amounts.h"

namespace amounts {

rt::Currency lenient(const db::Value& v) {
    if (v.is_null() || v.raw().empty()) return {};
    if (rt::is_numeric(v.raw())) return v.currency();
    return rt::Currency::from_double(rt::val(v.raw()));
}

rt::Currency lenient(const std::string& text) {
    if (text.empty()) return {};
    if (rt::is_numeric(text)) return rt::Currency::parse(text);
    return rt::Currency::from_double(rt::val(text));
}

rt::Currency cents(rt::Currency v) {
    std::int64_t raw = v.raw();
    const bool neg = raw < 0;
    if (neg) raw = -raw;
    // The sign is taken off first because integer division cuts toward zero: 1.2350 is raw 12350,
    // gives 12400, so 1.24, and -1.2350 gives -1.24.
    raw = (raw + 50) / 100 * 100;
    return rt::Currency::from_raw(neg ? -raw : raw);
}

std::string money_cell(const db::Value& v) {
    if (v.is_null() || !rt::is_numeric(v.raw())) return "";
    return rt::format_number(cents(v.currency()), "#,###.00");
}

}  // namespace amounts
