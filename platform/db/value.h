#pragma once
// One field value as a read returns it: NULL, text, a whole number, a real
// number, or a date / time of day.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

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
    std::string text() const;
    double number() const;          // strict: a text that is no number raises 13
    double val() const;             // lenient reading of the text; NULL raises 94
    std::int64_t integer() const;   // number() rounded half to even
    rt::Currency currency() const;  // exact for decimal text
    rt::DateTime datetime() const;  // dates and times; other text raises 13
    rt::Date date() const { return datetime().date; }
    bool boolean() const;           // non-zero number, or "true"

    // Text or the given default for NULL (no error).
    std::string text_or(const std::string& fallback = "") const { return is_null() ? fallback : text(); }
    // The stored text exactly as the database holds it ("" for NULL).
    const std::string& raw() const { return raw_; }

    operator std::string() const { return text(); }

private:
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
