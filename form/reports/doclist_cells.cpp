// The cell writer of the document lists: a stored value as its cell shows
// it (a date, a time of day, a figure, a stored text or number).
#include "form/reports/doclist_walk.h"

#include "form/common/shown_time.h"

#include "platform/db/number_bounds.h"
#include "platform/rt/datetime.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"
#include "platform/rt/shown.h"

namespace doclist {

namespace {

// A stored date as the reading of stored dates reads it; a text it does
// not read (no day to any filter) as stored.
std::string date_text(const db::Value& v) {
    if (v.kind() == db::Value::Kind::Date) return v.text_or();
    return v.raw();
}

// A stored time of day as "hh:mm:ss" (digits, in range).
bool plain_time(const std::string& t) {
    auto digits = [&](std::size_t i, char most) {
        return t[i] >= '0' && t[i] <= most && t[i + 1] >= '0' && t[i + 1] <= '9';
    };
    return t.size() == 8 && t[2] == ':' && t[5] == ':' && digits(0, '2') && (t[0] < '2' || t[1] <= '3') &&
           digits(3, '5') && digits(6, '5');
}

// A stored time of day as the lists show it (shown_time): the usual
// stored form, read on every row of a long list, is put without reading it
// into a time first; any other by the one reading of stored times, and a
// text it does not read as stored.
std::string time_text(const db::Value& v) {
    if (v.kind() == db::Value::Kind::Time && plain_time(v.raw())) return shown_time::clock_cell(v.raw());
    return shown_time::cell(v);
}

std::string cell(const db::Value& v, Show show) {
    switch (show) {
    case Show::Date: return date_text(v);
    case Show::Time: return time_text(v);
    case Show::Money:
    case Show::Number: {
        // a figure no list can use (a row stored before the database checked
        // its figures, or by another tool) is an empty cell, as every window
        // shows one, and leaves the totals incomplete; the print says
        // "unknown" for it (print_list)
        std::string out;
        put_figure(out, db::known_figure(v), show);
        return out;
    }
    case Show::Same:
    case Show::Stored:
    case Show::Figure: break;
    }
    // a stored number with the desktop's marks; a stored text as it is
    if (v.kind() == db::Value::Kind::Real) return rt::as_shown(v.text_or());
    return v.text_or();
}


}  // namespace

// A figure's cell shows the figure its totals count, whatever it is stored
// as: a number ("1250.5", with the desktop's marks), a real of more than
// four decimals (as the figure it reads as, 110.12345 as 110.1234), a text
// another tool wrote ("1,250.00 " as 1250, never in the marks of the
// desktop it was written on).
void put_figure(std::string& out, const std::optional<rt::Currency>& figure, Show show) {
    if (!figure) out.clear();
    else if (show == Show::Money) out = rt::shown_number(*figure, "#,###.00");
    else out = rt::shown_text(*figure);
}

// The same into `out`: a stored text or number shown as it is (most cells
// of a long list) copied without a string of its own.
void put_cell(std::string& out, const db::Value& v, Show show) {
    const auto kind = v.kind();
    if (v.is_null()) {
        out.clear();  // an empty column is an empty cell
        return;
    }
    if (show == Show::Figure) {
        put_figure(out, db::known_figure(v), show);
        return;
    }
    if (show == Show::Same || show == Show::Stored) {
        if (kind == db::Value::Kind::Text || kind == db::Value::Kind::Integer) {
            out.assign(v.raw());
            return;
        }
        if (kind == db::Value::Kind::Real) {  // as cell() shows it
            rt::put_shown(out, v.raw());
            return;
        }
    }
    out = cell(v, show);
}

}  // namespace doclist
