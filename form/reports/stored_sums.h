#pragma once
// Sums of stored figures as the report walks take them in SQL, read by the
// one rule of stored figures (db::figure) that every list and report reads
// a single figure by.
//
// SQL adds what it reads exactly as the rule reads it: a whole number, or a
// number of at most four decimals within its bound. Any other stored value
// (a text another tool wrote, "1,250.00" or "1,375.00 "; a real of five
// decimals; "abc"; an infinity; 1e20) SQL hands over as it is stored, and
// the program reads it by the rule: a text in a whole number form counts
// as the number the shop wrote; an empty column (NULL) is a figure nobody
// stored; what cannot be read is left out, and the sum says so. So a
// report that sums in SQL counts exactly what a report that reads row by
// row counts.
//
//   SELECT sum(units_of(c)) AS s, group_concat(left_of(c)) AS s_left ...
//   const Sum s = read_sum(rs.field("s"), rs.field("s_left"));
#include <optional>
#include <string>

#include "platform/db/number_bounds.h"
#include "platform/db/value.h"
#include "platform/rt/number.h"

namespace stored_sums {

// SQL over a column: its figure in ten-thousandths where SQL reads it as
// the rule of stored figures reads it (db::figure_units_sql), NULL
// otherwise.
std::string units_of(const std::string& column, db::Figure kind = db::Figure::Money);

// SQL over a column: NULL where units_of() reads it, otherwise what the
// program reads (db::figure_left_sql): the stored value, or for an empty
// column (NULL) the mark of a figure nobody stored, which a sum leaves out.
std::string left_of(const std::string& column, db::Figure kind = db::Figure::Money);

// A sum read back: what SQL added (`units`, a sum of units_of(), NULL for
// none) and each value group_concat() gathered of left_of() (NULL for
// none), read by the rule of stored figures. `incomplete` when one of them
// is no figure or the sum cannot hold it: `value` is then the part that
// could be read.
struct Sum {
    rt::Currency value;
    bool incomplete = false;
    // The sum, or nothing when it left a figure out.
    std::optional<rt::Currency> whole() const {
        return incomplete ? std::nullopt : std::optional<rt::Currency>(value);
    }
};
Sum read_sum(const db::Value& units, const db::Value& left);

// The same sum in one column, for a statement that reads one value a sum
// (a list's row): SQL over the rows' `units` and `left` (units_of() and
// left_of(), or expressions choosing among them row by row) giving what SQL
// added (0 for none) and, where it left values out, a comma and them as
// group_concat() gathers them ("125000", "125000,x312C...").
std::string one_column_sum(const std::string& units, const std::string& left);
// That column read back as read_sum() reads its two.
Sum read_one_column_sum(const std::string& stored);

}  // namespace stored_sums
