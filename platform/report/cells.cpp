// A value as a printed page shows it: figures with the desktop's marks, a
// total marked as leaving something out, dates and times in the field's
// pattern.
#include "platform/report/cells.h"

#include <algorithm>

#include "platform/db/number_bounds.h"
#include "platform/rt/number.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"

namespace report::layout {

// The known part of a figure as a window showed it in a cell it marked
// ("705.00 (incomplete)", handed over in C form), or nothing for any other
// value.
std::optional<std::string> known_part_of(const db::Value& x) {
    const std::string& raw = x.raw();
    if (x.kind() != db::Value::Kind::Text || raw.size() <= kIncomplete.size() || !raw.ends_with(kIncomplete))
        return std::nullopt;
    std::string part = raw.substr(0, raw.size() - kIncomplete.size());
    if (!db::figure(part)) return std::nullopt;
    return part;
}

// What a sum counts of a cell: its figure; of a cell a window showed as the
// known part of a figure, that part, the sum then marked as incomplete too;
// of anything else nothing, marked.
rt::Currency known_part(const db::Value& x) {
    if (const auto part = known_part_of(x)) {
        db::note_unusable_figure();
        return *db::figure(*part);
    }
    return db::known_figure_or_zero(x);
}

// A figure as a window shows it, with the desktop's marks and blanks
// around it, maybe marked " (incomplete)"; nothing for any other text.
std::optional<ShownFigure> shown_figure(const std::string& text) {
    std::string t = rt::trim(text);
    std::string mark;
    if (t.size() > kIncomplete.size() && t.ends_with(kIncomplete)) {
        t = rt::trim(t.substr(0, t.size() - kIncomplete.size()));
        mark = kIncomplete;
    }
    if (t.empty()) return std::nullopt;
    const auto f = db::figure(rt::as_c(t));
    if (!f) return std::nullopt;
    return ShownFigure{*f, mark};
}

bool numeric_format(const std::string& f) {
    return !f.empty() && std::all_of(f.begin(), f.end(), [](char c) { return c == '#' || c == '0' || c == ',' || c == '.'; });
}

// A value as the page shows it: every figure with the desktop's marks
// (platform/rt/shown.h), whatever the template's format; texts, dates and
// times as they are.
std::string show(const Cell& c, const std::string& format) {
    // an unknown figure says so where a figure stands; an empty field of no
    // figure's format (a name, a condition) stays empty
    if (c.unknown) return c.kind == Cell::Kind::Money || numeric_format(format) ? kUnknown : "";
    if (c.kind == Cell::Kind::Money) {
        const std::string shown = numeric_format(format) ? rt::shown_number(c.money, format) : rt::shown_text(c.money);
        return c.incomplete ? shown + kIncomplete : shown;
    }
    if (c.kind == Cell::Kind::Value && c.value.is_null()) return "";
    // the known part of a figure a window marked: shown as a figure is, the
    // mark after it
    if (c.kind == Cell::Kind::Value)
        if (const auto part = known_part_of(c.value)) {
            if (!numeric_format(format)) return rt::as_shown(*part) + kIncomplete;
            return rt::shown_number(*db::figure(*part), format) + kIncomplete;
        }
    std::string text = c.kind == Cell::Kind::Text ? c.text : c.value.raw();
    if (format.empty()) {
        if (c.kind == Cell::Kind::Value) {
            if (c.value.kind() == db::Value::Kind::Time) return rt::format_time(c.value.datetime().time);
            if (c.value.kind() == db::Value::Kind::Real) return rt::as_shown(c.value.text());
            return c.value.text();
        }
        return text;
    }
    if (numeric_format(format)) {
        if (text.empty()) return "";
        // a figure a window passed as it shows it (its total, with the
        // desktop's marks, "1.250,50 (incomplete)" on a German desktop):
        // placed in the field's format, its mark after it
        if (c.kind == Cell::Kind::Text)
            if (const auto shown = shown_figure(text)) return rt::shown_number(shown->figure, format) + shown->mark;
        if (c.kind == Cell::Kind::Value && c.value.kind() != db::Value::Kind::Text) {
            // a figure no report can use (a row stored before the database
            // checked its figures) shows as stored
            if (c.value.kind() == db::Value::Kind::Date || c.value.kind() == db::Value::Kind::Time)
                return rt::shown_number(c.value.currency(), format);
            const auto f = db::known_figure(c.value);
            return f ? rt::shown_number(*f, format) : text;
        }
        if (!rt::is_numeric(text)) return text;
        const auto f = db::figure(text);
        return f ? rt::shown_number(*f, format) : text;
    }
    // a stored value by the one reading of stored dates and times (a text
    // it does not read, "1:05 PM", "31/02/2026", as stored, as the lists
    // show it); a formula's text as the run time reads a date
    const std::optional<rt::DateTime> dt =
        c.kind == Cell::Kind::Value ? db::stored_when(c.value) : rt::parse_datetime(text);
    return dt ? rt::format_date(*dt, format) : text;
}

}  // namespace report::layout
