#pragma once
// One field value as a read returns it: NULL, text, a whole number, a real
// number, or a date / time of day.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

// Where TAVRIN_STORED_VALUE_READERS is defined (every form/ library), a
// raw reader of a stored value is unavailable: its use fails to compile,
// with words naming the reader to use.
#if defined(TAVRIN_STORED_VALUE_READERS)
#define TAVRIN_RAW_READER(use) __attribute__((unavailable(use)))
#else
#define TAVRIN_RAW_READER(use)
#endif
// text(), which raises on NULL, likewise where TAVRIN_STORED_TEXT_READERS
// is defined (every form/ library but those still declared otherwise in
// cmake/form_libraries.cmake, TEXT_PENDING).
#if defined(TAVRIN_STORED_TEXT_READERS)
#define TAVRIN_RAW_TEXT_READER(use) __attribute__((unavailable(use)))
#else
#define TAVRIN_RAW_TEXT_READER(use)
#endif
#define TAVRIN_FIGURE_READERS                                                                          \
    "a stored figure is read by db::known_figure() (unknown where it cannot be read; a sum: "          \
    "db::known_figure_or_zero() under a db::FigureTally), in a posting's own rows by db::posting_figure() " \
    "(platform/db/stored_figures.h); a row's srno or a count(*) by db::own_whole_number()"
#define TAVRIN_TEXT_READERS                                                                           \
    "a stored text is read by text_or(\"\") (a NULL another tool stored is empty; never error 94), "   \
    "a figure by db::known_figure(), a date or time by db::stored_date() or db::stored_time() "      \
    "(platform/db/value.h, platform/db/stored_figures.h)"
#define TAVRIN_DATE_READERS                                                                  \
    "a stored date or time is read by db::stored_date(), db::stored_time() or db::stored_when() " \
    "(none where it names no day; platform/db/value.h)"

namespace db {

class Value {
public:
    enum class Kind { Null, Text, Integer, Real, Date, Time };

    Value() = default;
    static Value null() { return {}; }
    static Value of_text(std::string s) { Value v; v.kind_ = Kind::Text; v.raw_ = std::move(s); return v; }
    static Value of_int(std::int64_t i) { Value v; v.kind_ = Kind::Integer; v.raw_ = std::to_string(i); return v; }
    static Value of_real(double d) { Value v; v.kind_ = Kind::Real; v.raw_ = rt::num_text(d); return v; }
    // A value as stored, with the kind its column declares (a stored text
    // that does not fit the declared kind is kept as text).
    static Value from_stored(std::string raw, Kind declared);

    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::Null; }

    // Conversions as the windows make them; a NULL raises error 94.
    // text(): numbers as plain number text, dates as dd/mm/yyyy (with
    // " hh:mm:ss" when a time is stored), times as "01/01/1900 hh:mm:ss".
    // In form/ a stored text is read by text_or(), which never raises: a
    // NULL another tool stored is empty there (or what the caller says).
    std::string text() const TAVRIN_RAW_TEXT_READER(TAVRIN_TEXT_READERS) { return converted(); }
    // The raw readers below raise on what another tool may store (NULL: 94,
    // a lettered figure or date: 13). The windows, reports and postings
    // (form/) read a stored value through its readers instead, which never
    // raise; a form/ source is compiled with TAVRIN_STORED_VALUE_READERS,
    // which makes each raw reader an error there that names the reader to
    // use (the report engine, the checks and the tests keep them).
    double number() const  // strict: a text that is no number raises 13
        TAVRIN_RAW_READER(TAVRIN_FIGURE_READERS);
    double val() const  // lenient reading of the text; NULL raises 94
        TAVRIN_RAW_READER(TAVRIN_FIGURE_READERS);
    std::int64_t integer() const  // number() rounded half to even
        TAVRIN_RAW_READER("a row's srno or a count(*) is read by db::own_whole_number(); a figure by "
                          "db::known_figure(), in a posting's own rows db::posting_figure()");
    rt::Currency currency() const  // exact for decimal text
        TAVRIN_RAW_READER(TAVRIN_FIGURE_READERS);
    rt::DateTime datetime() const  // dates and times; other text raises 13
        TAVRIN_RAW_READER(TAVRIN_DATE_READERS);
    rt::Date date() const TAVRIN_RAW_READER(TAVRIN_DATE_READERS);
    bool boolean() const  // non-zero number, or "true"
        TAVRIN_RAW_READER("a stored 0/1 flag is read by db::flag() (platform/db/stored_figures.h)");

    // Text or the given default for NULL (no error).
    std::string text_or(const std::string& fallback = "") const { return is_null() ? fallback : converted(); }
    // The stored text exactly as the database holds it ("" for NULL).
    const std::string& raw() const { return raw_; }

    operator std::string() const TAVRIN_RAW_TEXT_READER(TAVRIN_TEXT_READERS) { return converted(); }

private:
    // text() without its guard (a NULL raises 94 all the same)
    std::string converted() const;
    Kind kind_ = Kind::Null;
    std::string raw_;
};

// A whole number the program's own database hands out: a row's srno (an
// INTEGER PRIMARY KEY), a count(*), or a whole number its own statement
// computes (a sum of figures in ten-thousandths). Read exactly from plain digits (a
// sign allowed) that fit 64 bits; anything else (NULL, a fraction, a
// lettered text, which SQLite never hands out for these) reads 0, which
// names no row (the keys start at 1) and counts nothing. It never raises.
std::int64_t own_whole_number(const Value& v);

// A stored date, time of day or date and time as what it is: a value that
// compares, sorts and is taken as a minimum or maximum in the order things
// happened, never by the text a desktop shows ("20/11/2026" is before
// "12/12/2026"). Read from the stored text as the program writes it
// ("yyyy/mm/dd", "hh:mm:ss") or in another form by the one reading of
// stored dates, which SQL reads them by too (stored_dates.h); none for
// NULL, blanks or a text that is no date or time. A time of day alone is
// on 1900/01/01, as a server stores one, and names no day
// (`stored_date`).
std::optional<rt::DateTime> stored_when(const Value& v);
std::optional<rt::Date> stored_date(const Value& v);
std::optional<rt::Time> stored_time(const Value& v);
// A document's moment from its date column and its time column: the date's
// day at the time's clock (midnight where the time is none); none where
// the date is none.
std::optional<rt::DateTime> stored_moment(const Value& date, const Value& time);
// That moment as a text that sorts as the moments do ("yyyymmddhhmmss", the
// key a list sorts its rows by); "" where the date is none, before every
// other.
std::string moment_key(const Value& date, const Value& time);

}  // namespace db
