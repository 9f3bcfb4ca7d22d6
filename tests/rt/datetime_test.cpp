/*
 * Checks dates and times against literal values: formatting by pattern, calendar arithmetic,
 * reading of text, and the clock. Most cases are independent tables or single calls. The short
 * date format and the clock, however, are settings that outlive a call, so the tests that change
 * them put them back at their end. The expectations on short dates count on dd/mm/yyyy being in
 * force when their test starts.
 */
#include <gtest/gtest.h>

#include "platform/rt/datetime.h"
#include "platform/rt/error.h"

using rt::Date;
using rt::DateTime;
using rt::Time;

TEST(Dates, Formats) {
    // Month 3 and minute 7 differ so that the result shows which one mm gave: 03 in yyyy/mm/dd,
    // but 07 in hh:mm:ss and hhmmss, where it follows the hours.
    DateTime dt{{2026, 3, 5}, {9, 7, 3}};
    struct Case { const char* pattern; const char* want; } cases[] = {
        {"yyyy/mm/dd", "2026/03/05"}, {"dd/mm/yyyy", "05/03/2026"}, {"yyyymmdd", "20260305"},
        {"hh:mm:ss", "09:07:03"},     {"hhmmss", "090703"},         {"dddd", "Thursday"},
        {"mmmm yyyy", "March 2026"},  {"d-m-yyyy h:n:s", "5-3-2026 9:7:3"}, {"DD/mm/yyyy", "05/03/2026"},
    };
    for (auto& c : cases) EXPECT_EQ(rt::format_date(dt, c.pattern), c.want) << c.pattern;
    EXPECT_EQ(rt::format_time({23, 59, 0}), "23:59:00");
    // the ends of each field, padded and unpadded
    struct Edge { DateTime dt; const char* pattern; const char* want; } edges[] = {
        {{{2000, 12, 31}, {0, 0, 0}}, "yy mm dd hh:nn:ss", "00 12 31 00:00:00"},
        {{{2009, 1, 1}, {23, 59, 59}}, "yy/m/d h:mm:s", "09/1/1 23:59:59"},
        {{{1999, 10, 10}, {10, 10, 10}}, "d/m/yy h:n:s", "10/10/99 10:10:10"},
    };
    for (auto& e : edges) EXPECT_EQ(rt::format_date(e.dt, e.pattern), e.want) << e.pattern;
}

TEST(Dates, Arithmetic) {
    // A day the target month lacks becomes that month's last day, not a day of the month after: 31
    // January gives 28 February, or 29 in a leap year.
    EXPECT_EQ(Date({2026, 1, 31}).add_months(1), Date({2026, 2, 28}));
    EXPECT_EQ(Date({2024, 1, 31}).add_months(1), Date({2024, 2, 29}));
    EXPECT_EQ(Date({2026, 12, 15}).add_months(1), Date({2027, 1, 15}));
    EXPECT_EQ(Date({2026, 1, 15}).add_months(-1), Date({2025, 12, 15}));
    EXPECT_EQ(Date({2026, 2, 10}).last_of_month(), Date({2026, 2, 28}));
    EXPECT_EQ(Date({2026, 2, 10}).first_of_month(), Date({2026, 2, 1}));
    EXPECT_EQ(Date({2026, 12, 31}).add_days(1), Date({2027, 1, 1}));
    EXPECT_EQ(Date({2026, 1, 1}).add_days(-1), Date({2025, 12, 31}));
    // Saturday as 7 fits a week counted from Sunday as 1; the ISO count would give 6.
    EXPECT_EQ(Date({2026, 12, 12}).weekday(), 7);  // Saturday
    EXPECT_EQ(Date({1899, 12, 30}).serial(), 0);
    EXPECT_EQ(Date::strict(2024, 2, 29), Date({2024, 2, 29}));
    for (auto [y, m, d] : {std::tuple{2026, 2, 29}, {2026, 13, 1}, {2026, 4, 31}, {2026, 1, 0}}) {
        try {
            Date::strict(y, m, d);
            // Reached only if strict returns without throwing; otherwise an accepted bad date
            // would pass unnoticed.
            ADD_FAILURE() << y << "/" << m << "/" << d;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, 380);
        }
    }
}

TEST(Dates, ParsingWhatTheDatabaseAndUsersWrite) {
    EXPECT_EQ(rt::parse_datetime("2026/03/05")->date, Date({2026, 3, 5}));
    // Day first when the year comes last: 5 March, not 3 May.
    EXPECT_EQ(rt::parse_datetime("05/03/2026")->date, Date({2026, 3, 5}));
    EXPECT_EQ(rt::parse_datetime("2026-03-05 10:20:30")->time, Time({10, 20, 30}));
    auto t = rt::parse_datetime("6:00:00");
    // Stops the test here on an empty result, since the next lines dereference it.
    ASSERT_TRUE(t);
    EXPECT_EQ(t->date, Date({1900, 1, 1}));
    EXPECT_EQ(t->time, Time({6, 0, 0}));
    EXPECT_FALSE(rt::parse_datetime("2026/02/30"));
    EXPECT_FALSE(rt::parse_datetime("hello"));
    EXPECT_FALSE(rt::parse_datetime(""));
    EXPECT_FALSE(rt::parse_datetime("2026/03/05 10:30 XM"));
    // blanks around, a 'T' before the time and a fraction of a second
    EXPECT_EQ(rt::parse_datetime(" 2026-03-05T10:20:30.250 "), (DateTime{{2026, 3, 5}, {10, 20, 30}}));
    // The date part follows the short date format; dd/mm/yyyy takes ten characters and a blank, so
    // the time starts at 11.
    EXPECT_EQ(rt::date_time_text({{1900, 1, 1}, {9, 5, 7}}).substr(11), "09:05:07");
}

TEST(Dates, TimesOfDayWithAndWithoutAmPm) {
    // With AM or PM the hour must be 1 to 12: 12:00 AM is 0:00, 12:15 PM stays 12:15, and 13:00 PM
    // is none.
    struct Case { const char* text; std::optional<Time> want; } cases[] = {
        {"10:30 PM", Time{22, 30, 0}}, {"10:30PM", Time{22, 30, 0}},  {"10:30:15 pm", Time{22, 30, 15}},
        {"10:30 AM", Time{10, 30, 0}}, {"12:00 AM", Time{0, 0, 0}},   {"12:15 PM", Time{12, 15, 0}},
        {"12:15 am", Time{0, 15, 0}},  {"22:30", Time{22, 30, 0}},    {"6:05:09", Time{6, 5, 9}},
        {" 7:00 ", Time{7, 0, 0}},     {"13:00 PM", std::nullopt},    {"0:30 AM", std::nullopt},
        {"10:30 XM", std::nullopt},    {"24:00", std::nullopt},       {"10:60", std::nullopt},
        {"10", std::nullopt},          {"", std::nullopt},            {"10:30 PM later", std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(rt::parse_time(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(rt::parse_datetime("2026/03/05 10:30 PM")->time, Time({22, 30, 0}));
}

TEST(Dates, ShortDateFollowsTheSetFormat) {
    const Date d{2026, 3, 5};
    EXPECT_EQ(rt::short_date(d), "05/03/2026");
    rt::set_short_date_format("d/m/yyyy");
    EXPECT_EQ(rt::short_date(d), "5/3/2026");
    EXPECT_EQ(rt::date_time_text({d, {9, 5, 7}}), "5/3/2026 09:05:07");
    rt::set_short_date_format("yyyy-mm-dd");
    EXPECT_EQ(rt::short_date(d), "2026-03-05");
    // Later tests in the same process would otherwise see yyyy-mm-dd.
    rt::set_short_date_format("dd/mm/yyyy");
    EXPECT_EQ(rt::short_date(d), "05/03/2026");
}

TEST(Clock, CanBeFixedAndMoved) {
    // One second before the year's end, so a step of 1 carries through every field.
    rt::set_clock(DateTime{{2026, 12, 31}, {23, 59, 59}});
    EXPECT_EQ(rt::today(), Date({2026, 12, 31}));
    rt::advance_clock(1);
    EXPECT_EQ(rt::now(), (DateTime{{2027, 1, 1}, {0, 0, 0}}));
    rt::set_clock(std::nullopt);
    EXPECT_GE(rt::today().year, 2024);
}
