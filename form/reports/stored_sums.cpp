#include "form/reports/stored_sums.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace stored_sums {

std::string units_of(const std::string& column, db::Figure kind) {
    return "(CASE WHEN " + db::usable_sql(column, kind) + " THEN CAST(round(" + column + " * 10000) AS INTEGER) END)";
}

// 'x' and the value's text in hexadecimal: never a comma, so a
// group_concat() of them splits back at its commas, and never empty, so an
// empty text stored is one too.
std::string left_of(const std::string& column, db::Figure kind) {
    return "(CASE WHEN " + db::usable_sql(column, kind) + " THEN NULL ELSE 'x' || hex(CAST(" + column +
           " AS TEXT)) END)";
}

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One value left_of() wrote, as it is stored; nothing for anything else.
std::optional<std::string> stored_text(std::string_view piece) {
    if (piece.empty() || piece[0] != 'x' || piece.size() % 2 == 0) return std::nullopt;
    std::string out;
    out.reserve(piece.size() / 2);
    for (std::size_t i = 1; i < piece.size(); i += 2) {
        const int hi = hex_digit(piece[i]), lo = hex_digit(piece[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(char(hi * 16 + lo));
    }
    return out;
}

// What SQL added (a whole number of ten-thousandths; nothing for none).
rt::Currency added(std::string_view units) {
    std::int64_t raw = 0;
    if (!units.empty()) std::from_chars(units.data(), units.data() + units.size(), raw);
    return rt::Currency::from_raw(raw);
}

// The values group_concat() gathered of left_of(), each read by the rule of
// stored figures and added to `s`.
void read_left(Sum& s, std::string_view gathered) {
    db::FigureTally tally;
    std::size_t from = 0;
    while (from <= gathered.size()) {
        std::size_t to = gathered.find(',', from);
        if (to == std::string_view::npos) to = gathered.size();
        if (const auto text = stored_text(gathered.substr(from, to - from)))
            s.value = db::checked_plus(s.value, db::figure_or_zero(*text));
        else
            db::note_unusable_figure();
        from = to + 1;
    }
    s.incomplete = tally.incomplete();
}

}  // namespace

Sum read_sum(const db::Value& units, const db::Value& left) {
    Sum s;
    if (!units.is_null()) s.value = added(units.raw());
    if (!left.is_null()) read_left(s, left.raw());
    return s;
}

std::string one_column_sum(const std::string& units, const std::string& left) {
    const std::string sum = "coalesce(sum(" + units + "), 0)", gathered = "group_concat(" + left + ")";
    return "CASE WHEN " + gathered + " IS NULL THEN " + sum + " ELSE " + sum + " || ',' || " + gathered + " END";
}

Sum read_one_column_sum(const std::string& stored) {
    Sum s;
    const std::size_t comma = stored.find(',');
    s.value = added(std::string_view(stored).substr(0, comma));
    if (comma != std::string::npos) read_left(s, std::string_view(stored).substr(comma + 1));
    return s;
}

}  // namespace stored_sums
