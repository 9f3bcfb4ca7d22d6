#include "support/fixture.h"

#include <sqlite3.h>

#include <chrono>

#include "platform/db/connection.h"

using testing_support::DbTest;

class Data : public DbTest {};

TEST_F(Data, ConnectOpensOnceAndLaterCallsReturnZero) {
    EXPECT_EQ(db_connect(), -1);
    EXPECT_EQ(dsn_name, "tavrin");
    EXPECT_EQ(db_connect(), 0);
    EXPECT_EQ(conn().state(), 1);
    EXPECT_EQ(value("select 1+1"), "2");
}

TEST_F(Data, ValuesTravelAsParametersAndComeBackAsTyped) {
    connect();
    const std::string tricky = "O'Brien; drop";
    conn().exec("insert into schema_probe(name, amount) values(?, ?)", tricky, 12.5);
    auto rs = conn().read("select * from schema_probe where name = ?", tricky);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["NAME"].text(), tricky);
    EXPECT_EQ(rs["amount"].number(), 12.5);
    EXPECT_EQ(rs["amount"].text(), "12.5");
    rs.move_next();
    EXPECT_TRUE(rs.eof());
    try {
        rs["name"];
        FAIL() << "no current row must raise";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 3021);
    }
}

TEST_F(Data, TooLongTextIsItsOwnErrorAndWritesNothing) {
    connect();
    try {
        conn().exec("insert into schema_probe(name) values(?)", std::string(21, 'x'));
        FAIL() << "expected an error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::ErrTextTooLong) << e.description;
    }
    EXPECT_EQ(count("schema_probe"), 0);
}

TEST_F(Data, NullsAreNullAndConvertingThemIsError94) {
    connect();
    conn().exec("insert into schema_probe(name) values(NULL)");
    auto rs = conn().read("select name, amount from schema_probe");
    EXPECT_TRUE(rs["name"].is_null());
    EXPECT_EQ(rs["name"].text_or("-"), "-");
    try { rs["amount"].number(); FAIL(); } catch (const rt::Error& e) { EXPECT_EQ(e.number, 94); }
}

TEST_F(Data, DatesAndTimesReadBackAsTheWindowsShowThem) {
    connect();
    conn().exec("insert into schema_probe([date],[time]) values('2026/03/05','09:05:07')");
    auto rs = conn().read("select [date], [time] from schema_probe");
    EXPECT_EQ(rs["date"].text(), "05/03/2026");
    EXPECT_EQ(rs["time"].text(), "01/01/1900 09:05:07");
    EXPECT_EQ(rs["time"].text().substr(11), "09:05:07");
    EXPECT_EQ(rs["date"].date(), (rt::Date{2026, 3, 5}));
}

TEST_F(Data, TransactionRollsBackEverythingOnFailure) {
    connect();
    try {
        db::Transaction t(conn());
        conn().exec("insert into schema_probe(name) values('a')");
        conn().exec("insert into schema_probe(name) values(?)", std::string(30, 'y'));
        t.commit();
    } catch (const rt::Error&) {
    }
    EXPECT_EQ(count("schema_probe"), 0);
    {
        db::Transaction t(conn());
        conn().exec("insert into schema_probe(name) values('b')");
        t.commit();
    }
    EXPECT_EQ(count("schema_probe"), 1);
}

TEST_F(Data, PreparedStatementRunsManyTimes) {
    connect();
    auto st = conn().prepare("insert into schema_probe(name, amount) values(?, ?)");
    for (int i = 0; i < 5; ++i) st.run("n" + std::to_string(i), i);
    EXPECT_EQ(value("select sum(amount) from schema_probe"), "10");
}

TEST_F(Data, MissingDataSourceGivesZeroAndNoMessage) {
    set_dsn_override("no_such_source");
    EXPECT_EQ(db_connect(), 0);
    EXPECT_TRUE(boxes().empty());
    set_dsn_override("tavrin");
}

TEST(Quote, DoublesApostrophes) {
    EXPECT_EQ(db::quote("it's"), "'it''s'");
}

// The database's own failures arrive under the data layer's numbers with
// plain words, never as the driver's codes (5, 8, 13, 19 ... are the run
// time's numbers that windows act on); a locked database answers within
// about two seconds.
TEST_F(Data, DatabaseFailuresSpeakPlainlyUnderTheirOwnNumbers) {
    connect();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db_file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO schema_probe(name) VALUES ('held')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    try {
        conn().exec("insert into schema_probe(name) values(?)", "mine");
        FAIL() << "a locked database must refuse the write";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::ErrDbBusy);
        EXPECT_EQ(e.description, "The database is busy, try again");
    }
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(waited, 1.0);
    EXPECT_LT(waited, 4.0);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    struct Case {
        const char* sql;
        std::int32_t number;
    };
    conn().exec("CREATE TABLE rule_probe (n INTEGER CHECK (n > 0), u TEXT UNIQUE)");
    conn().exec("INSERT INTO rule_probe VALUES (1, 'a')");
    const Case cases[] = {
        {"INSERT INTO rule_probe VALUES (-1, 'b')", rt::ErrDbRule},
        {"INSERT INTO rule_probe VALUES (2, 'a')", rt::ErrDbRule},
        {"SELECT no_such_column FROM rule_probe", rt::ErrDbCommand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            conn().execute(c.sql);
            FAIL() << "expected an error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, c.number) << e.description;
        }
    }
    EXPECT_EQ(value("select count(*) from schema_probe"), "0");

    // the error reporter says it in plain words, and the window goes on
    ui::clear_shown_boxes();
    show_error(rt::Error(rt::ErrDbBusy, rt::standard_description(rt::ErrDbBusy)));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The database is busy, try again");
    EXPECT_FALSE(ui::program_ended());
}
