// The one reading of a stored date and time, in C++ and in SQL: the same
// day and time for every text, whatever form another tool wrote it in; a
// day condition holding each row on its day through the indexes the
// schema keeps.
#include "support/fixture.h"

#include <cstdio>

#include "platform/db/connection.h"
#include "platform/db/stored_dates.h"
#include "platform/db/value.h"
#include "data_suite.h"

namespace {

struct Stored {
    const char* text;
    const char* day;   // "yyyy/mm/dd", "" for none
    const char* time;  // "hh:mm:ss", "" for none
};

// Every form read, and texts neither reading reads.
const Stored kStored[] = {
    // the program's own
    {"2026/12/05", "2026/12/05", "00:00:00"},
    {"2026/12/31", "2026/12/31", "00:00:00"},
    // another tool's: year first with dashes, day first, one digit or two,
    // a time after the day (with or without seconds, a T, fractions), blanks
    {"2026-12-05", "2026/12/05", "00:00:00"},
    {"5/12/2026", "2026/12/05", "00:00:00"},
    {"05/12/2026", "2026/12/05", "00:00:00"},
    {"5-1-2027", "2027/01/05", "00:00:00"},
    {"2026/1/5", "2026/01/05", "00:00:00"},
    {"2026-12-05 12:00:00", "2026/12/05", "12:00:00"},
    {"05/12/2026 13:00", "2026/12/05", "13:00:00"},
    {"2026/12/05 14:00:00", "2026/12/05", "14:00:00"},
    {"2026-12-05T09:05", "2026/12/05", "09:05:00"},
    {"2026-12-05 9:05:07.250", "2026/12/05", "09:05:07"},
    {"  31/12/2026   23:59:59 ", "2026/12/31", "23:59:59"},
    {"29/02/2028", "2028/02/29", "00:00:00"},
    {"0100/01/01", "0100/01/01", "00:00:00"},
    // a time of day alone: a time, no day
    {"23:59:59", "", "23:59:59"},
    {"9:05", "", "09:05:00"},
    {" 13:00:00.5 ", "", "13:00:00"},
    // neither
    {"2026-13-05", "", ""},
    {"31/02/2026", "", ""},
    {"2026/02/29", "", ""},
    {"2026/12/00", "", ""},
    {"0099/12/31", "", ""},
    {"05.12.2026", "", ""},
    {"Dec 5", "", ""},
    {"26/12/05", "", ""},
    {"2026/12/5x", "", ""},
    {"2026/12/05 24:00", "", ""},
    {"2026/12/05 12:5", "", ""},
    {"2026/12/05 12:00:00.", "", ""},
    {"2026/12/05 1:05 PM", "", ""},
    {"1:05 PM", "", ""},
    {"24:00:00", "", ""},
    {"", "", ""},
    {"   ", "", ""},
    {"20261205", "", ""},
};

std::string shown(const std::optional<rt::Date>& d) {
    if (!d) return "";
    char s[16];
    std::snprintf(s, sizeof s, "%04d/%02d/%02d", d->year, d->month, d->day);
    return s;
}
std::string shown(const std::optional<rt::Time>& t) { return t ? rt::format_time(*t) : ""; }

}  // namespace

// Each text read as a day and a time by the C++ reading and by the SQL one,
// stored in a date column and a time column as another tool stores it, and
// both give what it names (or none).
TEST_F(Data, StoredDateIsReadAlikeInCppAndInSql) {
    connect();
    for (const Stored& s : kStored)
        database::conn().exec("INSERT INTO sale_invoice (sales_invoice, [date], [time]) VALUES (?, ?, ?)", s.text,
                              s.text, s.text);
    auto rs = database::conn().read("SELECT [date], [time], " + db::day_sql("[date]") + " AS day, " +
                                    db::time_sql("[time]") + " AS clock, " + db::time_key_sql("[time]") +
                                    " AS clock_key FROM sale_invoice ORDER BY srno");
    for (const Stored& s : kStored) {
        SCOPED_TRACE(std::string("\"") + s.text + "\"");
        ASSERT_FALSE(rs.eof());
        const db::Value date = rs.field("date"), time = rs.field("time");
        EXPECT_EQ(shown(db::stored_date(date)), s.day);
        EXPECT_EQ(shown(db::stored_time(time)), s.time);
        EXPECT_EQ(rs.field("day").text_or(""), s.day);
        EXPECT_EQ(rs.field("clock").text_or(""), s.time);
        EXPECT_EQ(rs.field("clock_key").text_or(""), s.time);
        // a value the reading reads is a date (or time) to every window
        EXPECT_EQ(date.kind() == db::Value::Kind::Date, *s.day || *s.time);
        rs.move_next();
    }
}

// A day condition holds a row on the day its date names, in the program's
// own form or another, and never one whose date names no day; a range
// holds it from its first day through its last.
TEST_F(Data, DayConditionsHoldEachRowOnTheDayItNames) {
    connect();
    for (const Stored& s : kStored)
        database::conn().exec("INSERT INTO sale_invoice (sales_invoice, [date]) VALUES (?, ?)", s.text, s.text);
    const rt::Date first{2026, 12, 1}, last{2026, 12, 31};
    auto held = [&](const std::string& condition, const db::Params& p) {
        std::vector<std::string> out;
        for (auto rs = database::conn().query("SELECT sales_invoice FROM sale_invoice x WHERE " + condition +
                                                  " ORDER BY srno",
                                              p);
             !rs.eof(); rs.move_next())
            out.push_back(rs.field("sales_invoice").text_or(""));
        return out;
    };
    std::vector<std::string> december, fifth, before_fifth, from_fifth, through_fifth;
    for (const Stored& s : kStored) {
        const std::string day = s.day;
        if (day.empty()) continue;
        if (day >= "2026/12/01" && day <= "2026/12/31") december.push_back(s.text);
        if (day == "2026/12/05") fifth.push_back(s.text);
        (day < "2026/12/05" ? before_fifth : from_fifth).push_back(s.text);
        if (day <= "2026/12/05") through_fifth.push_back(s.text);
    }
    EXPECT_EQ(held(db::day_between("x.[date]"), db::between_params(first, last)), december);
    EXPECT_EQ(held(db::day_is("x.[date]", db::DayIs::On), db::day_params({2026, 12, 5})), fifth);
    EXPECT_EQ(fifth.size(), 9u);
    EXPECT_EQ(held(db::day_is("x.[date]", db::DayIs::Before), db::day_params({2026, 12, 5})), before_fifth);
    EXPECT_EQ(held(db::day_is("x.[date]", db::DayIs::From), db::day_params({2026, 12, 5})), from_fifth);
    EXPECT_EQ(held(db::day_is("x.[date]", db::DayIs::Through), db::day_params({2026, 12, 5})), through_fifth);
    // the day of each row held, for grouping by day
    auto days = database::conn().query("SELECT DISTINCT " + db::day_key_sql("x.[date]") +
                                           " AS day FROM sale_invoice x WHERE " + db::day_is("x.[date]", db::DayIs::On),
                                       db::day_params({2026, 12, 5}));
    ASSERT_FALSE(days.eof());
    EXPECT_EQ(days.field("day").text(), "2026/12/05");
    days.move_next();
    EXPECT_TRUE(days.eof());
}

// Every day condition of a document table, of an item's lines, of the
// stock-value snapshots and of the log-in log reads the program's own rows
// through their index and the others through theirs: none reads the whole
// table. A statement's terms of a table none of whose dates is in another
// form read the program's own index alone, and its rows' text as their day.
TEST_F(Data, DayConditionsSearchTheIndexesOfTheirRows) {
    connect();
    auto plan = [](const std::string& sql, const db::Params& p) {
        std::string said;
        for (auto rs = database::conn().query("EXPLAIN QUERY PLAN " + sql, p); !rs.eof(); rs.move_next())
            said += rs.field("detail").text() + "; ";
        return said;
    };
    struct Table {
        const char *name, *item;
    };
    for (const Table& t : {Table{"sale_invoice", "item"}, Table{"purchase", "item_code"},
                           Table{"seles_return", "item_code"}, Table{"puchase_return", "itemcode"},
                           Table{"total_cost", nullptr}, Table{"in_out", nullptr}}) {
        for (int item = 0; item < (t.item ? 2 : 1); ++item) {
            const std::string of_item = item ? std::string("x.") + t.item + " = ? AND " : std::string();
            db::Params p = item ? db::params("00101") : db::Params{};
            const db::Params range = db::between_params({2026, 12, 1}, {2026, 12, 31});
            p.insert(p.end(), range.begin(), range.end());
            const std::string said =
                plan(std::string("SELECT count(*) FROM ") + t.name + " x WHERE " + of_item + db::day_between("x.[date]"), p);
            SCOPED_TRACE(said);
            EXPECT_NE(said.find("_own_day"), std::string::npos);
            EXPECT_NE(said.find("_other_day"), std::string::npos);
            EXPECT_EQ(said.find("SCAN x"), std::string::npos);  // (the reading scans its one row)
        }
    }
    database::conn().exec("INSERT INTO sale_invoice (sales_invoice, [date]) VALUES ('1', '2026/12/05')");
    const db::DayTerms own(database::conn(), "sale_invoice");
    EXPECT_FALSE(own.others());
    EXPECT_EQ(own.key("x.[date]"), "x.[date]");
    const std::string said = plan("SELECT count(*) FROM sale_invoice x WHERE " + own.between("x.[date]"),
                                  own.days({2026, 12, 1}, {2026, 12, 31}));
    EXPECT_NE(said.find("SEARCH x USING COVERING INDEX sale_invoice_own_day"), std::string::npos) << said;
    EXPECT_EQ(said.find("_other_day"), std::string::npos) << said;
    database::conn().exec("INSERT INTO sale_invoice (sales_invoice, [date]) VALUES ('2', '5/12/2026')");
    const db::DayTerms both(database::conn(), "sale_invoice");
    EXPECT_TRUE(both.others());
    EXPECT_EQ(database::conn()
                  .query("SELECT count(*) FROM sale_invoice x WHERE " + both.is("x.[date]", db::DayIs::On),
                         both.day({2026, 12, 5}))
                  .field(std::size_t(0))
                  .text(),
              "2");
}
