#include "form/reports/stored_sums.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace stored_sums {

std::string units_of(const std::string& column, db::Figure kind) { return db::figure_units_sql(column, kind); }

std::string left_of(const std::string& column, db::Figure kind) { return db::figure_left_sql(column, kind); }

namespace {

// What SQL added (a whole number of ten-thousandths; nothing for none).
rt::Currency added(std::string_view units) {
    std::int64_t raw = 0;
    if (!units.empty()) std::from_chars(units.data(), units.data() + units.size(), raw);
    return rt::Currency::from_raw(raw);
}

// The values group_concat() gathered of left_of(), each read by the rule of
// stored figures and added to `s`; an empty column (NULL) is a figure
// nobody stored, which the sum leaves out.
void read_left(Sum& s, std::string_view gathered) {
    db::FigureTally tally;
    std::size_t from = 0;
    while (from <= gathered.size()) {
        std::size_t to = gathered.find(',', from);
        if (to == std::string_view::npos) to = gathered.size();
        if (const auto f = db::figure_of_left(gathered.substr(from, to - from)))
            s.value = db::checked_plus(s.value, *f);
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
