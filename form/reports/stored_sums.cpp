#include "form/reports/stored_sums.h"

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

}  // namespace

Sum read_sum(const db::Value& units, const db::Value& left) {
    Sum s;
    if (!units.is_null() && !units.raw().empty()) s.value = rt::Currency::from_raw(std::stoll(units.raw()));
    if (left.is_null()) return s;
    db::FigureTally tally;
    const std::string& gathered = left.raw();
    std::size_t from = 0;
    while (from <= gathered.size()) {
        std::size_t to = gathered.find(',', from);
        if (to == std::string::npos) to = gathered.size();
        if (const auto text = stored_text(std::string_view(gathered).substr(from, to - from)))
            s.value = db::checked_plus(s.value, db::figure_or_zero(*text));
        else
            db::note_unusable_figure();
        from = to + 1;
    }
    s.incomplete = tally.incomplete();
    return s;
}

}  // namespace stored_sums
