#pragma once
// Dates and times as the windows write, read and compare them.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct Date {
    int year = 1899, month = 12, day = 30;
    auto operator<=>(const Date&) const = default;

    bool valid() const;
    std::int64_t serial() const;             // days since 1899-12-30
    static Date from_serial(std::int64_t);
    int weekday() const;                     // 1 = Sunday ... 7 = Saturday
    Date add_days(std::int64_t n) const { return from_serial(serial() + n); }
    // Months added with the day clamped to the end of the target month
    // (31 Jan + 1 month = 28/29 Feb).
    Date add_months(int n) const;
    Date first_of_month() const { return {year, month, 1}; }
    Date last_of_month() const;
    // A date from year, month and day that must exist: error 380 otherwise.
    static Date strict(int year, int month, int day);
};

int days_in_month(int year, int month);

struct Time {
    int hour = 0, minute = 0, second = 0;
    auto operator<=>(const Time&) const = default;
    int seconds() const { return hour * 3600 + minute * 60 + second; }
};

struct DateTime {
    Date date;
    Time time;
    auto operator<=>(const DateTime&) const = default;
};

// Patterns: "yyyy/mm/dd", "dd/mm/yyyy", "yyyymmdd", "hh:mm:ss", "hhmmss",
// "dddd" (weekday name), "mmmm" (month name), "mmm", "yyyy", "mm", "dd",
// "d", "m", "h", "n"/"nn" (minutes), "s"/"ss"; "hh" is 00..23. A "mm" right
// after an hour is the minute. Other characters are copied.
std::string format_date(const DateTime& dt, std::string_view pattern);
std::string format_date(const Date& d, std::string_view pattern);
std::string format_time(const Time& t, std::string_view pattern = "hh:mm:ss");

std::string weekday_name(int weekday);  // 1 = "Sunday"
std::string month_name(int month);      // 1 = "January"

// Reading back: "yyyy/mm/dd", "yyyy-mm-dd", "dd/mm/yyyy" (the short date),
// optionally followed by a time "h:mm[:ss]"; a bare time "h:mm[:ss]" gives
// the date 1900-01-01 as a server stores a time of day.
std::optional<DateTime> parse_datetime(std::string_view text);
std::optional<Time> parse_time(std::string_view text);

// The system short-date format and the text of a date in it.
const std::string& short_date_format();            // default "dd/mm/yyyy"
void set_short_date_format(const std::string& f);  // tests
std::string short_date(const Date& d);
// Date-time text as the run time shows a date-time value: the short date,
// a blank and "hh:mm:ss" (the time starts at the eleventh character).
std::string date_time_text(const DateTime& dt);

// The clock: "now" and "today" come from here; tests set it.
DateTime now();
Date today();
void set_clock(std::optional<DateTime> fixed);  // nullopt: the real clock
void advance_clock(int seconds);                // moves a fixed clock

}  // namespace rt
