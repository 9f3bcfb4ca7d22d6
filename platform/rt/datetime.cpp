/*
 * Turns calendar dates and times of day into day numbers and text and back, and supplies the
 * current moment. Day arithmetic goes through a signed count of days from kEpoch, while month
 * arithmetic works on the fields. Text output ends in put_date, which appends to its caller's
 * string; parse_datetime does the reading and leaves the time part to parse_time. The fixed clock
 * and the short-date pattern are shared by the whole process and stay as last set.
 */
#include "platform/rt/datetime.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/rt/error.h"

namespace rt {

namespace {
using namespace std::chrono;
// Day 0, also the value of a default Date: 1900-01-01 is day 2 and 1899-12-29 is day -1.
const sys_days kEpoch = sys_days{year{1899} / December / 30};
// Empty means the system clock; once set, time stands still until set_clock or advance_clock
// changes it.
std::optional<DateTime> g_clock;
std::string g_short_date = "dd/mm/yyyy";
}  // namespace

int days_in_month(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    // Century years are leap only when divisible by 400: February has 29 days in 2000 but 28 in
    // 1900.
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return d[m - 1];
}

bool Date::valid() const {
    // Years below 100 are refused, so parse_datetime gives nothing for "1/2/24" rather than
    // picking a century.
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= days_in_month(year, month);
}

std::int64_t Date::serial() const {
    sys_days d = sys_days{std::chrono::year{year} / std::chrono::month(unsigned(month)) /
                          std::chrono::day(unsigned(day))};
    return (d - kEpoch).count();
}

Date Date::from_serial(std::int64_t n) {
    // No range check here: one day past 9999-12-31 gives year 10000, which valid() refuses.
    year_month_day ymd{kEpoch + days{n}};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

int Date::weekday() const {
    std::chrono::weekday w{sys_days{std::chrono::year{year} / std::chrono::month(unsigned(month)) /
                                    std::chrono::day(unsigned(day))}};
    // c_encoding() counts from Sunday = 0, hence the added one; day 0, a Saturday, gives 7.
    return int(w.c_encoding()) + 1;
}

Date Date::add_months(int n) const {
    // Months are counted from year 0, so year ends need no special case: 2024-01-31 plus 1 gives
    // 24289, which splits into year 2024 and month 2, and day 31 drops to 29. The total must not
    // go negative, or the remainder would give a month below 1.
    int total = year * 12 + (month - 1) + n;
    int y = total / 12, m = total % 12 + 1;
    int d = day;
    int dim = days_in_month(y, m);
    if (d > dim) d = dim;
    return {y, m, d};
}

Date Date::last_of_month() const { return {year, month, days_in_month(year, month)}; }

Date Date::strict(int y, int m, int d) {
    Date r{y, m, d};
    if (!r.valid()) raise(ErrInvalidPropertyValue);
    return r;
}

std::string weekday_name(int w) {
    static const char* n[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                              "Thursday", "Friday", "Saturday"};
    // Out of range gives an empty string, on which the substr(0, 3) in put_date is still valid and
    // writes nothing.
    return (w >= 1 && w <= 7) ? n[w - 1] : "";
}

std::string month_name(int m) {
    static const char* n[] = {"January", "February", "March", "April", "May", "June", "July",
                              "August", "September", "October", "November", "December"};
    return (m >= 1 && m <= 12) ? n[m - 1] : "";
}

namespace {
// A number as "%d" writes it, at the end of `out`; with `two`, at least two
// digits as "%02d" (a list of every document writes a date on every row:
// no printf).
void put_number(std::string& out, int v, bool two) {
    if (v >= 0 && v <= 99) {
        if (two || v >= 10) out.push_back(char('0' + v / 10));
        out.push_back(char('0' + v % 10));
        return;
    }
    char b[16];
    std::snprintf(b, sizeof b, two ? "%02d" : "%d", v);
    out += b;
}

void put_date(std::string& out, const DateTime& dt, std::string_view p) {
    // Set by an hour field and cleared by the next one- or two-letter "m" field, whatever stands
    // between them: in "hh:mm dd/mm" the first "mm" is the minute and the second the month.
    bool after_hour = false;
    std::size_t i = 0;
    // Length of the run of one letter in either case (0x20 is the ASCII case bit). It starts on
    // the letter itself, so it is at least 1 and the loop below always advances.
    auto run = [&](char c) { std::size_t n = 0; while (i + n < p.size() && (p[i + n] == c || p[i + n] == (c ^ 0x20))) ++n; return n; };
    while (i < p.size()) {
        char c = p[i];
        char lc = char(c | 0x20);
        if (lc == 'y') {
            std::size_t n = run(c);
            // Three or more letters write the whole year without padding; one or two write its
            // last two digits, 2005 as "05".
            if (n >= 3) out += std::to_string(dt.date.year);
            else put_number(out, dt.date.year % 100, true);
            i += n;
        } else if (lc == 'm') {
            std::size_t n = run(c);
            if (after_hour && n <= 2) {
                put_number(out, dt.time.minute, n == 2);
                after_hour = false;
            } else if (n >= 4) out += month_name(dt.date.month);
            else if (n == 3) out += month_name(dt.date.month).substr(0, 3);
            else put_number(out, dt.date.month, n == 2);
            i += n;
        } else if (lc == 'd') {
            std::size_t n = run(c);
            if (n >= 4) out += weekday_name(dt.date.weekday());
            else if (n == 3) out += weekday_name(dt.date.weekday()).substr(0, 3);
            else put_number(out, dt.date.day, n == 2);
            i += n;
        } else if (lc == 'h') {
            std::size_t n = run(c);
            put_number(out, dt.time.hour, n >= 2);
            after_hour = true;
            i += n;
        } else if (lc == 'n') {
            std::size_t n = run(c);
            put_number(out, dt.time.minute, n >= 2);
            i += n;
        } else if (lc == 's') {
            std::size_t n = run(c);
            put_number(out, dt.time.second, n >= 2);
            i += n;
        } else {
            // Patterns have no escape: y, m, d, h, n and s in either case are always fields and
            // cannot be copied as text.
            out.push_back(c);
            ++i;
        }
    }
}
}  // namespace

std::string format_date(const DateTime& dt, std::string_view p) {
    std::string out;
    out.reserve(p.size() + 4);
    put_date(out, dt, p);
    return out;
}

std::string format_date(const Date& d, std::string_view p) { return format_date(DateTime{d, {}}, p); }
// The empty date is the default one, so a date field in a time pattern writes parts of 1899-12-30.
std::string format_time(const Time& t, std::string_view p) { return format_date(DateTime{{}, t}, p); }

std::optional<Time> parse_time(std::string_view s) {
    // h:mm[:ss], then blanks and AM / PM (any case) or nothing
    std::size_t i = 0;
    // Takes at most two digits and moves the shared index; a third digit stays behind and fails
    // the check that follows, so "123:00" is refused.
    auto number = [&](int& out) {
        std::size_t start = i;
        out = 0;
        while (i < s.size() && i - start < 2 && s[i] >= '0' && s[i] <= '9') out = out * 10 + (s[i++] - '0');
        return i > start;
    };
    while (i < s.size() && s[i] == ' ') ++i;
    int h = 0, m = 0, sec = 0;
    // The order matters: the bounds test must come before s[i++], which also steps over the colon.
    if (!number(h) || i >= s.size() || s[i++] != ':' || !number(m)) return std::nullopt;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (!number(sec)) return std::nullopt;
    }
    while (i < s.size() && s[i] == ' ') ++i;
    std::string_view rest = s.substr(i);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    const bool am_pm = rest.size() == 2 && (rest[1] == 'M' || rest[1] == 'm');
    const char half = am_pm ? char(std::toupper(static_cast<unsigned char>(rest[0]))) : 0;
    if (half == 'A' || half == 'P') {
        // With AM or PM the hour must be 1 to 12: "12:30 AM" becomes 0:30, "12:30 PM" stays 12:30,
        // "1:05 PM" becomes 13:05, and "13:00 PM" is refused.
        if (h < 1 || h > 12) return std::nullopt;
        if (half == 'A') h = h == 12 ? 0 : h;
        else h = h == 12 ? 12 : h + 12;
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    if (h > 23 || m > 59 || sec > 59) return std::nullopt;
    return Time{h, m, sec};
}

std::optional<DateTime> parse_datetime(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int a = 0, b = 0, c = 0;
    std::size_t used = 0;
    DateTime dt;
    // three numbers between runs of '/' and '-' (a long list reads a date
    // on every row: no scanf, no copies)
    auto number = [&s](std::size_t& i, int& out) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        const std::size_t from = i;
        long long v = 0;
        // Capping after each digit keeps v from overflowing however long the digits run; a capped
        // field then fails Date::valid().
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = std::min<long long>(v * 10 + (s[i] - '0'), INT_MAX);
        out = int(negative ? -v : v);
        return i > from;
    };
    auto separators = [&s](std::size_t& i) {
        const std::size_t from = i;
        while (i < s.size() && (s[i] == '/' || s[i] == '-')) ++i;
        return i > from;
    };
    // Each step starts where the last one stopped, leaving `used` just after the third number.
    // Text that breaks off earlier, such as "14:30" at its colon, falls through to the bare-time
    // reading below.
    if (number(used, a) && separators(used) && number(used, b) && separators(used) && number(used, c)) {
        // the first field decides: four digits is a year
        std::size_t first_len = s.find_first_of("/-");
        // "2024-03-05" and "05/03/2024" both give 5 March 2024.
        if (first_len == 4) dt.date = {a, b, c};
        else dt.date = {c, b, a};
        // Text shaped like a date but naming no real day, such as "31/02/2024", ends here and is
        // not tried as a time.
        if (!dt.date.valid()) return std::nullopt;
        std::string_view rest = s.substr(used);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == 'T')) rest.remove_prefix(1);
        if (!rest.empty()) {
            auto dot = rest.find('.');  // fractions of a second
            if (dot != std::string_view::npos) rest = rest.substr(0, dot);
            auto t = parse_time(rest);
            if (!t) return std::nullopt;
            dt.time = *t;
        }
        return dt;
    }
    if (auto t = parse_time(s)) {
        dt.date = {1900, 1, 1};
        dt.time = *t;
        return dt;
    }
    return std::nullopt;
}

// The reference is to the shared string itself, so a later set_short_date_format shows through it;
// copy it to keep the old pattern.
const std::string& short_date_format() { return g_short_date; }
void set_short_date_format(const std::string& f) { g_short_date = f; }
std::string short_date(const Date& d) { return format_date(d, g_short_date); }
std::string date_time_text(const DateTime& dt) {
    std::string out;
    out.reserve(g_short_date.size() + 12);
    put_date(out, DateTime{dt.date, {}}, g_short_date);
    out.push_back(' ');
    put_date(out, DateTime{{}, dt.time}, "hh:mm:ss");
    return out;
}

DateTime now() {
    if (g_clock) return *g_clock;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0: March 2024 arrives as 124 and 2.
    return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, {tm.tm_hour, tm.tm_min, tm.tm_sec}};
}

// Take date and time from a single now() when they must agree, since midnight can fall between two
// calls.
Date today() { return now().date; }

void set_clock(std::optional<DateTime> fixed) { g_clock = fixed; }

void advance_clock(int seconds) {
    if (!g_clock) return;
    std::int64_t total = g_clock->date.serial() * 86400 + g_clock->time.seconds() + seconds;
    std::int64_t days = total / 86400, rem = total % 86400;
    // Division truncates toward zero, so a negative total needs a borrowed day: one second before
    // day 0 becomes day -1 with 86399 seconds, 23:59:59 on 1899-12-29.
    if (rem < 0) { rem += 86400; --days; }
    g_clock = DateTime{Date::from_serial(days), {int(rem / 3600), int(rem / 60 % 60), int(rem % 60)}};
}

}  // namespace rt
