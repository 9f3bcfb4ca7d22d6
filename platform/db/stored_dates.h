#pragma once
// A stored date or time read one way, in C++ and in SQL alike.
//
// The program writes a date "yyyy/mm/dd" and a time "hh:mm:ss". Another
// tool (an import, the sqlite3 command line) may have written one in
// another form; it is read as the day and time it names when it is one of
// these forms, and is no date or time at all otherwise:
//   - a day "yyyy/mm/dd" or "yyyy-mm-dd", year first, or "dd/mm/yyyy" or
//     "dd-mm-yyyy", day first as the program shows dates; a day and a month
//     of one digit or two ("5/12/2026", "2026/1/5"), a year of four;
//   - a time of day after the day, apart from it by blanks or a "T":
//     "h:mm" or "h:mm:ss" on the 24-hour clock, the hour of one digit or
//     two, fractions of a second after the seconds dropped;
//   - a time of day alone, for a time column;
//   - blanks around it; a "T" anywhere reads as a blank.
// A day that is not in the calendar (31/02/2026, 2026-13-05) and a form
// not listed ("05.12.2026", "Dec 5", "1:05 PM") are none.
//
// The SQL reading uses only SQLite's own functions, so that what another
// tool writes into the shop's tables never needs a function of the
// program. A filter over a stored date keeps the program's own rows on
// their index: a row in the program's own form is compared as text through
// an index of such rows, a row in another form by the reading, through an
// index of those rows alone (the schema keeps both, by `own_day_sql`).
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/rt/datetime.h"

namespace db {

// ---- the reading in C++ --------------------------------------------------------

// What a stored text names: a day and a time of day on it (midnight where it
// names none), a time of day alone (no day), or nothing (both none).
struct StoredWhen {
    std::optional<rt::Date> day;
    std::optional<rt::Time> time;
};
StoredWhen read_stored(std::string_view text);

// ---- the same reading in SQL ---------------------------------------------------
// `column` is an SQL expression naming a stored value ("x.[date]"); in a
// statement over several tables, name it with its table.

// The program's own form of a day, "yyyy/mm/dd", naming a day that is in
// the calendar: the condition of the index of the program's own rows (and,
// negated, of the index of the others); a statement that says it is served
// by that index and never evaluates it.
std::string own_day_sql(const std::string& column);
// The day a stored value names, as "yyyy/mm/dd"; NULL where it names none.
std::string day_sql(const std::string& column);
// The time of day a stored value names, as "hh:mm:ss" (a day alone:
// "00:00:00"); NULL where it names none.
std::string time_sql(const std::string& column);
// The day of a row that a condition below chose (cheap for the program's
// own form, which it is; the reading for another).
std::string day_key_sql(const std::string& column);
// The time of day of any row, as time_sql, cheap for the program's own
// form "hh:mm:ss".
std::string time_key_sql(const std::string& column);

// A condition on a stored day, compared with a day given as a parameter.
enum class DayIs { On, Before, From, Through };
// Takes the day twice (`day_params`): the program's own rows compared as
// text on their index, the others by their reading on theirs.
std::string day_is(const std::string& column, DayIs how);
Params day_params(const rt::Date& day);
// From the first day through the last, both held: `between_params`.
std::string day_between(const std::string& column);
Params between_params(const rt::Date& first, const rt::Date& last);

// The day conditions of one table's dates for a statement over many of its
// rows, made for each statement: where the table holds no date in another
// form than the program's (asked of the database, through the index of
// those rows), they name the program's own rows alone, on their index, and
// a row's text as its day, which is then its day; else those and the
// others, as `day_is` and `day_between` name them. So a shop whose dates
// are all the program's reads them as fast as text; one another tool
// wrote into reads every row by the day it names. Each condition takes
// its parameters from the same object.
class DayTerms {
public:
    DayTerms(Connection& c, const std::string& table, const std::string& column = "[date]");
    bool others() const { return others_; }  // a date in another form is there
    std::string is(const std::string& column, DayIs how) const;
    Params day(const rt::Date& day) const;
    std::string between(const std::string& column) const;
    Params days(const rt::Date& first, const rt::Date& last) const;
    std::string key(const std::string& column) const;  // as day_key_sql

private:
    bool others_ = true;
};

}  // namespace db
