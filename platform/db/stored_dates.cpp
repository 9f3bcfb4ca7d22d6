// The one reading of a stored date and time (stored_dates.h), written
// twice from the same steps: in C++, and as SQL of SQLite's own functions.
// Both take the same steps over the same table of forms, so that they read
// every text alike; tests/db holds them to it over a table of texts.
//
// The steps:
//   1. blanks around taken off; every "-" read as "/", every "T" as a blank;
//      a blank put after it (so that the day always ends at a blank);
//   2. the day: the first form of `kDays` the text starts with, followed by
//      that blank, gives it as "yyyy-mm-dd" (each part padded to its width)
//      and the rest of the text after it; no form: no day;
//   3. the time: the rest (or, without a day, the whole text) without the
//      blanks around it, its hour padded to two digits; none where empty;
//   4. a time is "hh:mm", "hh:mm:ss" or "hh:mm:ss." and digits, before
//      "24:"; the day is in the calendar, from the year 100 on, and read
//      only with a time that is one or no time at all.
#include "platform/db/stored_dates.h"

#include <array>
#include <cstddef>

namespace db {

namespace {

// The forms a day is read in, after step 1: "y" a digit of the year, "m"
// of the month, "d" of the day.
constexpr std::array<std::string_view, 8> kDays = {
    "yyyy/mm/dd", "yyyy/m/dd", "yyyy/mm/d", "yyyy/m/d", "dd/mm/yyyy", "d/mm/yyyy", "dd/m/yyyy", "d/m/yyyy",
};

// Where the part `letter` lies in a form (1-based, as SQL counts) and how
// many digits it has.
struct Part {
    std::size_t at = 0, width = 0;
};
Part part(std::string_view form, char letter) {
    const std::size_t first = form.find(letter);
    return {first + 1, form.find_last_of(letter) - first + 1};
}

bool numeral(char c) { return c >= '0' && c <= '9'; }

// ---- C++ ----

// The text of a time of day after step 3 (its hour padded), read by step 4.
std::optional<rt::Time> time_of(const std::string& t) {
    auto two = [&](std::size_t at, char top) { return t[at] >= '0' && t[at] <= top && numeral(t[at + 1]); };
    if (t.size() < 5 || t >= "24:" || !two(0, '2') || t[2] != ':' || !two(3, '5')) return std::nullopt;
    if (t.size() > 5) {
        if (t.size() < 8 || t[5] != ':' || !two(6, '5')) return std::nullopt;
        if (t.size() > 8) {
            if (t.size() < 10 || t[8] != '.') return std::nullopt;
            for (std::size_t i = 9; i < t.size(); ++i)
                if (!numeral(t[i])) return std::nullopt;
        }
    }
    const auto n = [&](std::size_t at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); };
    return rt::Time{n(0), n(3), t.size() > 5 ? n(6) : 0};
}

std::string without_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// ---- SQL ----

// A form as a GLOB pattern of the text after step 1.
std::string glob_of(std::string_view form) {
    std::string g;
    for (char c : form) g += c == '/' ? std::string("/") : std::string("[0-9]");
    return g + " *";
}

// A part of the day of text `n` in a form, padded to `width` digits.
std::string part_sql(std::string_view form, char letter, std::size_t width) {
    const Part p = part(form, letter);
    const std::string s = "substr(n, " + std::to_string(p.at) + ", " + std::to_string(p.width) + ")";
    return p.width < width ? "'0' || " + s : s;
}

// The reading's steps over `column`, as one query of one row whose columns
// are `i` (step 2: the day as "yyyy-mm-dd" and the rest after it, NULL
// without a day), `d` (the day), `t` (the time's text) and `tt` (its hour
// padded), for the SELECT `what` over them. Each step is a query of its
// own that SQLite may not fold into the next ("OFFSET 0"): folded, each
// step's expression is copied wherever the next names it, and a statement
// with the reading took 20 ms to compile instead of half a millisecond.
std::string steps(const std::string& column, const std::string& what) {
    const std::string apart = " LIMIT -1 OFFSET 0)";
    std::string day = "CASE";
    for (std::string_view form : kDays)
        day += " WHEN n GLOB '" + glob_of(form) + "' THEN " + part_sql(form, 'y', 4) + " || '-' || " +
               part_sql(form, 'm', 2) + " || '-' || " + part_sql(form, 'd', 2) + " || substr(n, " +
               std::to_string(form.size() + 1) + ")";
    day += " END";
    return "(SELECT " + what +
           " FROM (SELECT i, substr(i, 1, 10) AS d, t, CASE WHEN t GLOB '[0-9]:*' THEN '0' || t ELSE t END AS tt "
           "FROM (SELECT i, trim(CASE WHEN i IS NULL THEN n ELSE substr(i, 11) END) AS t "
           "FROM (SELECT n, " + day + " AS i "
           "FROM (SELECT replace(replace(trim(" + column + "), '-', '/'), 'T', ' ') || ' ' AS n" + apart + apart +
           apart + apart + ")";
}

// Step 4 over the columns of `steps`.
const std::string kTimeIsOne =
    "(tt < '24:' AND (tt GLOB '[0-2][0-9]:[0-5][0-9]' OR tt GLOB '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]' OR "
    "(tt GLOB '[0-2][0-9]:[0-5][0-9]:[0-5][0-9].[0-9]*' AND substr(tt, 10) NOT GLOB '*[^0-9]*')))";
const std::string kDayIsOne = "(i IS NOT NULL AND (t = '' OR " + kTimeIsOne +
                              ") AND d >= '0100-01-01' AND date(d, '+0 days') = d)";
const std::string kTimeText = "substr(tt, 1, 5) || CASE WHEN length(tt) > 5 THEN substr(tt, 6, 3) ELSE ':00' END";

const std::string kOwnDayShape = "GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]'";
const std::string kOwnTimeShape = "GLOB '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'";

}  // namespace

StoredWhen read_stored(std::string_view text) {
    std::string n = without_blanks(text);
    for (char& c : n) {
        if (c == '-') c = '/';
        if (c == 'T') c = ' ';
    }
    n += ' ';
    StoredWhen out;
    std::string rest = n;
    bool dated = false;
    for (std::string_view form : kDays) {
        if (n.size() <= form.size() || n[form.size()] != ' ') continue;
        bool fits = true;
        for (std::size_t i = 0; i < form.size() && fits; ++i)
            fits = form[i] == '/' ? n[i] == '/' : numeral(n[i]);
        if (!fits) continue;
        const auto number = [&](char letter) {
            const Part p = part(form, letter);
            int v = 0;
            for (std::size_t i = 0; i < p.width; ++i) v = v * 10 + (n[p.at - 1 + i] - '0');
            return v;
        };
        out.day = rt::Date{number('y'), number('m'), number('d')};
        rest = n.substr(form.size());
        dated = true;
        break;
    }
    std::string t = without_blanks(rest);
    if (t.size() > 1 && numeral(t[0]) && t[1] == ':') t.insert(t.begin(), '0');
    const std::optional<rt::Time> time = t.empty() ? std::nullopt : time_of(t);
    if (!dated) {
        out.time = time;
        return out;
    }
    if ((!t.empty() && !time) || !out.day->valid()) return {};
    out.time = time.value_or(rt::Time{});
    return out;
}

// (The year from 100 on is said as "not 00..": a term "column >= text"
// here would be compared by SQLite with a statement's own "[date] >= ?",
// whose value it would then take to decide the plan, compiling the
// statement anew for every other day asked.)
std::string own_day_sql(const std::string& c) {
    return "(" + c + " " + kOwnDayShape + " AND " + c + " NOT GLOB '00*' AND date(replace(" + c +
           ", '/', '-'), '+0 days') = replace(" + c + ", '/', '-'))";
}

std::string day_sql(const std::string& c) {
    return steps(c, "CASE WHEN " + kDayIsOne + " THEN replace(d, '-', '/') END");
}

std::string time_sql(const std::string& c) {
    return steps(c, "CASE WHEN i IS NULL THEN CASE WHEN t <> '' AND " + kTimeIsOne + " THEN " + kTimeText +
                        " END WHEN " + kDayIsOne + " THEN CASE WHEN t = '' THEN '00:00:00' ELSE " + kTimeText +
                        " END END");
}

std::string day_key_sql(const std::string& c) {
    return "CASE WHEN " + c + " " + kOwnDayShape + " THEN " + c + " ELSE " + day_sql(c) + " END";
}

std::string time_key_sql(const std::string& c) {
    return "CASE WHEN " + c + " " + kOwnTimeShape + " AND " + c + " < '24:' THEN " + c + " ELSE " + time_sql(c) +
           " END";
}

namespace {
const char* op_of(DayIs how) {
    switch (how) {
    case DayIs::On: return " = ?";
    case DayIs::Before: return " < ?";
    case DayIs::From: return " >= ?";
    case DayIs::Through: return " <= ?";
    }
    return " = ?";
}

// The rows in another form first, the program's own last: a row of the
// first part is remembered to be counted once, those of the last are only
// looked up among the few remembered. The other form's part names a text
// (from '' to before every blob: a number is no day), a range of the index
// of those rows that SQLite takes for a small part of the table, as it is:
// named as a range open at one end it took it for a quarter, and read a
// month's invoices in the order of their numbers through all of them
// rather than sort that month's.
std::string either(const std::string& c, const std::string& other, const std::string& own) {
    return "((NOT " + own_day_sql(c) + " AND " + c + " >= '' AND " + c + " < x'' AND " + day_sql(c) + other +
           ") OR (" + c + own + " AND " + own_day_sql(c) + "))";
}
}  // namespace

std::string day_is(const std::string& c, DayIs how) { return either(c, op_of(how), op_of(how)); }

Params day_params(const rt::Date& day) { return params(day, day); }

std::string day_between(const std::string& c) {
    return either(c, " BETWEEN ? AND ?", " >= ? AND " + c + " <= ?");
}

Params between_params(const rt::Date& first, const rt::Date& last) { return params(first, last, first, last); }

DayTerms::DayTerms(Connection& c, const std::string& table, const std::string& column) {
    others_ = !c.read_first("SELECT 1 FROM " + table + " WHERE NOT " + own_day_sql(column) + " AND " + column +
                            " >= '' AND " + column + " < x''")
                   .eof();
}

std::string DayTerms::is(const std::string& c, DayIs how) const {
    return others_ ? day_is(c, how) : "(" + c + op_of(how) + " AND " + own_day_sql(c) + ")";
}

Params DayTerms::day(const rt::Date& d) const { return others_ ? day_params(d) : params(d); }

std::string DayTerms::between(const std::string& c) const {
    return others_ ? day_between(c) : "(" + c + " >= ? AND " + c + " <= ? AND " + own_day_sql(c) + ")";
}

Params DayTerms::days(const rt::Date& first, const rt::Date& last) const {
    return others_ ? between_params(first, last) : params(first, last);
}

std::string DayTerms::key(const std::string& c) const { return others_ ? day_key_sql(c) : c; }

}  // namespace db
