#include "platform/db/value.h"

#include <charconv>

#include "platform/db/stored_dates.h"
#include "platform/rt/error.h"

namespace db {

namespace {
bool digit(char c) { return c >= '0' && c <= '9'; }

// A stored date or time as one moment (a time of day alone on 1900/01/01,
// as a server stores one); none where the reading of stored dates reads
// neither.
std::optional<rt::DateTime> when_of(std::string_view raw) {
    const StoredWhen w = read_stored(raw);
    if (w.day) return rt::DateTime{*w.day, w.time.value_or(rt::Time{})};
    if (w.time) return rt::DateTime{{1900, 1, 1}, *w.time};
    return std::nullopt;
}

// A number as the database writes it ("-12", "1250.5", "100.0"), put as
// rt::num_text(rt::cdbl(text)) puts it, without going through a double: a
// whole number stays as it is, a decimal of at most 15 significant digits
// (which a double holds exactly) loses its trailing zeros. Returns false,
// leaving the text alone, for anything else (exponents, separators, blanks,
// leading zeros, longer numbers, numbers under 0.0001): those take the
// general way.
bool plain_number(std::string& s, bool& whole) {
    const std::size_t n = s.size();
    std::size_t i = n > 0 && s[0] == '-' ? 1 : 0;
    const std::size_t int_begin = i;
    while (i < n && digit(s[i])) ++i;
    const std::size_t int_len = i - int_begin;
    if (int_len == 0 || int_len > 15 || (int_len > 1 && s[int_begin] == '0')) return false;
    if (i == n) {
        whole = true;
        return true;
    }
    if (s[i] != '.') return false;
    const std::size_t point = i++;
    while (i < n && digit(s[i])) ++i;
    if (i != n || i == point + 1) return false;
    std::size_t end = n;
    while (end > point + 1 && s[end - 1] == '0') --end;
    const std::size_t frac_len = end - point - 1;
    const bool zero_whole = int_len == 1 && s[int_begin] == '0';
    if (zero_whole) {
        if (frac_len == 0) {
            s = "0";
        } else {
            std::size_t zeros = 0;
            while (s[point + 1 + zeros] == '0') ++zeros;
            if (zeros > 3 || frac_len - zeros > 15) return false;
            s.resize(end);
        }
    } else {
        if (int_len + frac_len > 15) return false;
        s.resize(frac_len == 0 ? point : end);
    }
    whole = false;
    return true;
}
}  // namespace

Value Value::from_stored(std::string raw, Kind declared) {
    Value v;
    v.raw_ = std::move(raw);
    v.kind_ = Kind::Text;
    switch (declared) {
    case Kind::Integer:
    case Kind::Real:
        if (bool whole = false; plain_number(v.raw_, whole)) {
            v.kind_ = whole ? Kind::Integer : Kind::Real;
        } else if (rt::is_numeric(v.raw_) && v.raw_.find(',') == std::string::npos) {
            bool whole = v.raw_.find_first_of(".eE") == std::string::npos;
            v.kind_ = whole ? Kind::Integer : Kind::Real;
            if (!whole) v.raw_ = rt::num_text(rt::cdbl(v.raw_));
        }
        break;
    case Kind::Date:
    case Kind::Time:
        if (when_of(v.raw_)) v.kind_ = declared;
        break;
    default:
        break;
    }
    return v;
}

std::string Value::converted() const {
    switch (kind_) {
    case Kind::Null: rt::raise(rt::ErrInvalidUseOfNull);
    case Kind::Date: {
        // the stored form "yyyy/mm/dd" of a year of four digits, in the
        // usual short form, put without reading it into a date first: a
        // long list shows a date on every row
        if (raw_.size() == 10 && raw_[4] == '/' && raw_[7] == '/' && raw_[0] != '0' && digit(raw_[0]) &&
            digit(raw_[1]) && digit(raw_[2]) && digit(raw_[3]) && digit(raw_[5]) && digit(raw_[6]) &&
            digit(raw_[8]) && digit(raw_[9]) && rt::short_date_format() == "dd/mm/yyyy")
            return std::string{raw_[8], raw_[9], '/', raw_[5], raw_[6], '/', raw_[0], raw_[1], raw_[2], raw_[3]};
        auto dt = *when_of(raw_);
        if (dt.time == rt::Time{}) return rt::short_date(dt.date);
        return rt::date_time_text(dt);
    }
    case Kind::Time: return rt::date_time_text(*when_of(raw_));
    default: return raw_;
    }
}

double Value::number() const {
    switch (kind_) {
    case Kind::Null: rt::raise(rt::ErrInvalidUseOfNull);
    case Kind::Date:
    case Kind::Time: {
        auto dt = *when_of(raw_);
        return double(dt.date.serial()) + dt.time.seconds() / 86400.0;
    }
    default: return rt::cdbl(raw_);
    }
}

double Value::val() const {
    if (kind_ == Kind::Null) rt::raise(rt::ErrInvalidUseOfNull);
    return rt::val(raw_);
}

std::int64_t Value::integer() const {
    // a whole number (a count, a flag, a key; stored as such, or the text of
    // a computed column) read without a double: plain digits that a double
    // holds exactly
    if ((kind_ == Kind::Integer || kind_ == Kind::Text) && !raw_.empty() && raw_.size() <= 15) {
        std::int64_t n = 0;
        const char* const end = raw_.data() + raw_.size();
        const char* const begin = raw_[0] == '-' ? raw_.data() + 1 : raw_.data();
        if (begin != end && *begin >= '0' && *begin <= '9' && std::from_chars(begin, end, n).ptr == end)
            return raw_[0] == '-' ? -n : n;
    }
    return rt::to_int64(number());
}

rt::Currency Value::currency() const {
    if (kind_ == Kind::Null) rt::raise(rt::ErrInvalidUseOfNull);
    if (kind_ == Kind::Date || kind_ == Kind::Time) return rt::Currency::from_double(number());
    return rt::Currency::parse(raw_);
}

rt::DateTime Value::datetime() const {
    if (kind_ == Kind::Null) rt::raise(rt::ErrInvalidUseOfNull);
    // a stored date or time by the reading of stored dates; other text (a
    // cell as a desktop shows it) as the run time reads a date
    auto dt = kind_ == Kind::Date || kind_ == Kind::Time ? when_of(raw_) : rt::parse_datetime(raw_);
    if (!dt) rt::raise(rt::ErrTypeMismatch);
    return *dt;
}

rt::Date Value::date() const { return datetime().date; }

bool Value::boolean() const {
    if (kind_ == Kind::Null) rt::raise(rt::ErrInvalidUseOfNull);
    if (raw_ == "true" || raw_ == "True" || raw_ == "TRUE") return true;
    if (raw_ == "false" || raw_ == "False" || raw_ == "FALSE") return false;
    return number() != 0;
}

std::int64_t own_whole_number(const Value& v) {
    const std::string& t = v.raw();
    if (v.is_null() || t.empty()) return 0;
    std::int64_t n = 0;
    const char* const end = t.data() + t.size();
    const char* const begin = t[0] == '-' ? t.data() + 1 : t.data();
    if (begin == end || *begin < '0' || *begin > '9') return 0;
    const auto [at, fault] = std::from_chars(begin, end, n);
    if (fault != std::errc() || at != end) return 0;
    return t[0] == '-' ? -n : n;
}

std::optional<rt::DateTime> stored_when(const Value& v) {
    if (v.is_null()) return std::nullopt;
    return when_of(v.raw());
}

std::optional<rt::Date> stored_date(const Value& v) {
    if (v.is_null()) return std::nullopt;
    return read_stored(v.raw()).day;
}

std::optional<rt::Time> stored_time(const Value& v) {
    if (v.is_null()) return std::nullopt;
    return read_stored(v.raw()).time;
}

std::optional<rt::DateTime> stored_moment(const Value& date, const Value& time) {
    const auto day = stored_date(date);
    if (!day) return std::nullopt;
    return rt::DateTime{*day, stored_time(time).value_or(rt::Time{})};
}

std::string moment_key(const Value& date, const Value& time) {
    const auto at = stored_moment(date, time);
    if (!at) return "";
    return rt::format_date(at->date, "yyyymmdd") + rt::format_time(at->time, "hhmmss");
}

}  // namespace db
