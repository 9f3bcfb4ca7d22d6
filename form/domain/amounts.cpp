#include "form/domain/amounts.h"

#include "platform/db/number_bounds.h"

namespace amounts {

namespace {

// The leading number of a text that is no number ('abc' reads 0, '12abc'
// 12), always noted as left out: the text is no figure, so a total that
// used it is incomplete. One that cannot be held reads 0.
rt::Currency leading_number(const std::string& text) {
    db::note_unusable_figure();
    const double d = rt::val(text);
    if (d > -1e13 && d < 1e13) return rt::Currency::from_double(d);
    return {};
}

}  // namespace

rt::Currency lenient(const db::Value& v) {
    if (v.is_null() || v.raw().empty()) return {};
    if (v.kind() == db::Value::Kind::Date || v.kind() == db::Value::Kind::Time) return v.currency();
    if (rt::is_numeric(v.raw())) return db::figure_or_zero(v);
    return leading_number(v.raw());
}

rt::Currency lenient(const std::string& text) {
    if (text.empty()) return {};
    if (rt::is_numeric(text)) return db::figure_or_zero(text);
    return leading_number(text);
}

rt::Currency cents(rt::Currency v) {
    std::int64_t raw = v.raw();
    const bool neg = raw < 0;
    if (neg) raw = -raw;
    raw = (raw + 50) / 100 * 100;
    return rt::Currency::from_raw(neg ? -raw : raw);
}

std::string money_cell(const db::Value& v) {
    if (v.is_null() || !rt::is_numeric(v.raw())) return "";
    return rt::format_number(cents(v.currency()), "#,###.00");
}

std::string marked(const std::string& shown, bool incomplete) {
    db::FigureTally tally;
    if (incomplete) tally.note();
    return tally.total(shown);
}

db::Param print_figure(const std::string& shown) {
    if (shown.empty()) return db::param(std::string(kUnknownFigure));
    return db::param(rt::Currency::parse(shown).text());
}

}  // namespace amounts
