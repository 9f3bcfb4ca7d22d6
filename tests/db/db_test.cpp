#include "support/fixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/number_bounds.h"
#include "platform/db/password.h"
#include "platform/db/sqlite_dialect.h"
#include "platform/db/value.h"
#include "platform/rt/number.h"
#include "platform/ui/program.h"
#include "support/full_disk.h"
#include "data_suite.h"

using testing_support::DbTest;


TEST_F(Data, ConnectOpensOnceAndLaterCallsReturnZero) {
    EXPECT_EQ(db_connect(), -1);
    EXPECT_EQ(database::dsn_name, "tavrin");
    EXPECT_EQ(db_connect(), 0);
    EXPECT_EQ(database::conn().state(), 1);
    EXPECT_EQ(value("select 1+1"), "2");
}

TEST_F(Data, ValuesTravelAsParametersAndComeBackAsTyped) {
    connect();
    const std::string tricky = "O'Brien; drop";
    database::conn().exec("insert into schema_probe(name, amount) values(?, ?)", tricky, 12.5);
    auto rs = database::conn().read("select * from schema_probe where name = ?", tricky);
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
        database::conn().exec("insert into schema_probe(name) values(?)", std::string(21, 'x'));
        FAIL() << "expected an error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::ErrTextTooLong) << e.description;
    }
    EXPECT_EQ(count("schema_probe"), 0);
}

TEST_F(Data, NullsAreNullAndConvertingThemIsError94) {
    connect();
    database::conn().exec("insert into schema_probe(name) values(NULL)");
    auto rs = database::conn().read("select name, amount from schema_probe");
    EXPECT_TRUE(rs["name"].is_null());
    EXPECT_EQ(rs["name"].text_or("-"), "-");
    try { rs["amount"].number(); FAIL(); } catch (const rt::Error& e) { EXPECT_EQ(e.number, 94); }
}

TEST_F(Data, DatesAndTimesReadBackAsTheWindowsShowThem) {
    connect();
    database::conn().exec("insert into schema_probe([date],[time]) values('2026/03/05','09:05:07')");
    auto rs = database::conn().read("select [date], [time] from schema_probe");
    EXPECT_EQ(rs["date"].text(), "05/03/2026");
    EXPECT_EQ(rs["time"].text(), "01/01/1900 09:05:07");
    EXPECT_EQ(rs["time"].text().substr(11), "09:05:07");
    EXPECT_EQ(rs["date"].date(), (rt::Date{2026, 3, 5}));
}

TEST_F(Data, TransactionRollsBackEverythingOnFailure) {
    connect();
    try {
        db::Transaction t(database::conn());
        database::conn().exec("insert into schema_probe(name) values('a')");
        database::conn().exec("insert into schema_probe(name) values(?)", std::string(30, 'y'));
        t.commit();
    } catch (const rt::Error&) {
    }
    EXPECT_EQ(count("schema_probe"), 0);
    {
        db::Transaction t(database::conn());
        database::conn().exec("insert into schema_probe(name) values('b')");
        t.commit();
    }
    EXPECT_EQ(count("schema_probe"), 1);
}

// A part of a save that gives up (its own transaction left without commit,
// or a statement of it refused) takes the whole save with it: the outer
// commit rolls everything back and says what failed, in a message that does
// not end the program.
TEST_F(Data, AnAbandonedNestedTransactionRollsTheWholeSaveBack) {
    connect();
    struct Case { const char* name; std::function<void()> inner; const char* says; } cases[] = {
        {"left without commit",
         [] {
             db::Transaction part(database::conn());
             database::conn().exec("insert into schema_probe(name) values('inner')");
         },
         "a part of the save was not completed"},
        {"statement refused",
         [] {
             db::Transaction part(database::conn());
             try {
                 database::conn().exec("insert into schema_probe(name) values(?)", std::string(30, 'z'));
             } catch (const rt::Error&) {
             }
             part.commit();
         },
         "The value is too long: name"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::reset_program_ended();
        ui::clear_shown_boxes();
        ui::script_answers({ui::Ok});
        ui::run_handler([&] {
            db::Transaction save(database::conn());
            database::conn().exec("insert into schema_probe(name) values('outer')");
            c.inner();
            database::conn().exec("insert into schema_probe(name) values('after')");
            save.commit();
        });
        EXPECT_EQ(count("schema_probe"), 0);
        EXPECT_FALSE(ui::program_ended());
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_NE(boxes()[0].text.find("Nothing was saved"), std::string::npos) << boxes()[0].text;
        EXPECT_NE(boxes()[0].text.find(c.says), std::string::npos) << boxes()[0].text;
        EXPECT_NE(boxes()[0].text.find(std::to_string(rt::ErrTransactionAborted)), std::string::npos);
        EXPECT_FALSE(database::conn().in_transaction());
    }
    // the connection goes on working, and the next save is whole
    {
        db::Transaction save(database::conn());
        database::conn().exec("insert into schema_probe(name) values('next')");
        {
            db::Transaction part(database::conn());
            database::conn().exec("insert into schema_probe(name) values('part')");
            part.commit();
        }
        save.commit();
    }
    EXPECT_EQ(count("schema_probe"), 2);
}

// Dates, times and money are bound as the database compares them, so no
// window writes a date or an amount into SQL by hand.
TEST_F(Data, DatesTimesAndMoneyBindAsParameters) {
    connect();
    database::conn().exec("insert into schema_probe(name, [date], [time], amount) values(?, ?, ?, ?)", "a",
                          rt::Date{2026, 3, 5}, rt::Time{9, 5, 7}, rt::Currency::parse("1250.0001"));
    database::conn().exec("insert into schema_probe(name, [date], [time], amount) values(?, ?, ?, ?)", "b",
                          rt::Date{2026, 11, 20}, rt::Time{21, 0, 0}, rt::Currency::parse("-0.5"));
    EXPECT_EQ(column("select [date] from schema_probe order by srno"),
              (std::vector<std::string>{"2026/03/05", "2026/11/20"}));
    EXPECT_EQ(column("select [time] from schema_probe order by srno"),
              (std::vector<std::string>{"09:05:07", "21:00:00"}));
    auto rs = database::conn().read("select name from schema_probe where [date] >= ? and [date] < ? and [time] < ?",
                                    rt::Date{2026, 3, 5}, rt::Date{2026, 4, 1}, rt::Time{10, 0, 0});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["name"].text(), "a");
    EXPECT_EQ(
        database::conn().scalar("select amount from schema_probe where amount > ?", rt::Currency(1000)).currency(),
        rt::Currency::parse("1250.0001"));
    EXPECT_EQ(database::conn().scalar("select sum(amount) from schema_probe").currency(),
              rt::Currency::parse("1249.5001"));
}

// The newest row of a large table is read without fetching the whole
// result: the rows after the one read are not even computed. Every row of
// the probe but the newest fails when it is computed, so a read that
// fetched its whole result before giving the first row would fail.
TEST_F(Data, TheNewestRowOfALargeTableIsReadWithoutComputingTheRest) {
    db::exec_file_sql(db_file_,
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                      "INSERT INTO schema_probe(name, amount, [date], [time]) "
                      "SELECT 'row ' || i, i * 1.25, '2026/03/05', '09:05:07' FROM n;"
                      "CREATE VIEW probe_trap AS SELECT srno, name, json(CASE WHEN srno = "
                      "(SELECT max(srno) FROM schema_probe) THEN '0' ELSE 'row ' || srno END) AS trap "
                      "FROM schema_probe;");
    connect();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto rs = database::conn().query("select * from probe_trap ORDER BY srno DESC");
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs["name"].text(), "row 20000");
        EXPECT_THROW(rs.move_next(), rt::Error);  // the next row is computed only now
    }
}

TEST_F(Data, PreparedStatementRunsManyTimes) {
    connect();
    auto st = database::conn().prepare("insert into schema_probe(name, amount) values(?, ?)");
    for (int i = 0; i < 5; ++i) st.run(std::string(1, 'n').append(std::to_string(i)), i);
    EXPECT_EQ(value("select sum(amount) from schema_probe"), "10");
}

// A write stays compiled on the connection between runs, as a read does
// (its triggers compiled into it once): the same text run again is the same
// statement, run again. It writes as before: committed at once outside a
// transaction, rolled back with one, its changed rows counted, its refusal
// its own error.
TEST_F(Data, AWriteStaysCompiledBetweenRunsAndWritesAsBefore) {
    connect();
    struct Case {
        const char* sql;
        std::function<db::Params(int)> values;
        std::int64_t rows;   // rows changed by each run
        const char* after;   // the names, as another connection reads them after three runs
        const char* key;     // a piece of its text (two halves) no other statement here holds
    } cases[] = {
        {"insert into schema_probe(name, amount) values(?, ?)", [](int i) { return db::params(std::string(1, 'n').append(std::to_string(i)), i); },
         1, "n0,n1,n2,x1,x2", "'amount) ' || 'values(?, ?)'"},
        {"  UPDATE schema_probe SET amount = amount + ? WHERE name LIKE 'x%'", [](int i) { return db::params(i); }, 2,
         "x1,x2", "'amount ' || '+ ?'"},
        {"delete from schema_probe where name = ?", [](int i) { return db::params(std::string(1, 'x').append(std::to_string(i))); }, 1, "x3",
         "'where name ' || '= ?'"},
    };
    const std::string names = "select group_concat(name) from (select name from schema_probe ORDER BY name)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        database::conn().exec("delete from schema_probe");
        database::conn().exec(
            "insert into schema_probe(name, amount) values('x1', 1), ('x2', 2), ('x0', 0), ('x3', 3)");
        if (std::string(c.sql).find("delete") != 0)
            database::conn().exec("delete from schema_probe where amount in (0, 3)");
        for (int i = 0; i < 3; ++i) {
            database::conn().execute(c.sql, c.values(i));
            EXPECT_EQ(database::conn().rows_affected(), c.rows) << "run " << i;
        }
        EXPECT_EQ(committed_value(names), c.after);
        // one statement of the connection, run three times
        EXPECT_EQ(value("select group_concat(run) from sqlite_stmt where instr(sql, " + std::string(c.key) + ") > 0"), "3");
        // in a transaction rolled back, nothing is kept
        {
            db::Transaction t(database::conn());
            database::conn().execute(c.sql, c.values(3));
        }
        EXPECT_EQ(committed_value(names), c.after);
    }
    // a trigger's refusal is the statement's error, and a read still reads
    database::conn().exec("CREATE TRIGGER probe_refusal BEFORE INSERT ON schema_probe WHEN NEW.amount = 7 "
                "BEGIN SELECT RAISE(ABORT, 'seven refused'); END");
    for (int run = 0; run < 2; ++run) {
        try {
            database::conn().exec("insert into schema_probe(name, amount) values(?, ?)", "seven", 7);
            ADD_FAILURE() << "expected an error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.description, "The row breaks a rule of its table");
        }
    }
    EXPECT_EQ(value("select count(*) from schema_probe where name = 'seven'"), "0");
}

// The shop's write-ahead log is copied into the database file when the
// program goes idle (its event loop runs), not inside the commits: the file
// keeps its size through many saves, takes the rows at the idle time, and
// the log then starts again from its beginning instead of growing.
TEST_F(Data, TheLogIsCopiedIntoTheFileWhenTheProgramGoesIdle) {
    connect();
    namespace fs = std::filesystem;
    auto save = [&](int rows) {
        db::Transaction t(database::conn());
        auto st = database::conn().prepare("insert into schema_probe(name, amount) values(?, ?)");
        for (int i = 0; i < rows; ++i) st.run(std::string(20, 'x'), i);
        t.commit();
    };
    auto idle = [] {
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    };
    idle();
    const auto file = fs::file_size(db_file_);
    const std::string log = db_file_ + "-wal";
    // 3,000 rows in 20 saves, then 600 saves of a row: past the thousand
    // pages at which SQLite would copy the log inside a commit
    for (int i = 0; i < 20; ++i) save(150);
    for (int i = 0; i < 600; ++i) database::conn().exec("insert into schema_probe(name, amount) values('one', 1)");
    EXPECT_EQ(fs::file_size(db_file_), file) << "copied inside a commit";
    const auto grown_log = fs::file_size(log);
    EXPECT_GT(grown_log, 1000u * (4096 + 24));
    idle();
    EXPECT_GT(fs::file_size(db_file_), file + 50 * 1024) << "not copied when idle";
    // twice as many saves, each followed by idle time: the log is used
    // again from its start, never past what the saves without idle time took
    for (int i = 0; i < 40; ++i) {
        save(150);
        idle();
    }
    EXPECT_LE(fs::file_size(log), grown_log) << "the log grew, though copied after every save";
    EXPECT_EQ(value("select count(*) from schema_probe"), "9600");
}

// A copy never waits for another connection and never fails a save: a read
// another program holds open keeps the newer pages in the log (the copy
// says it is not whole) while this connection goes on saving; once the read
// ends the next copy is whole. A copy asked for inside a transaction waits
// for its commit.
TEST_F(Data, ACheckpointNeitherWaitsForNorStopsAnotherConnection) {
    connect();
    int asked = 0;
    database::conn().set_after_write([&] { ++asked; });
    database::conn().exec("insert into schema_probe(name, amount) values('a', 1)");
    EXPECT_EQ(asked, 1);
    database::conn().exec("insert into schema_probe(name, amount) values('b', 2)");
    EXPECT_EQ(asked, 1) << "asked again before the copy";
    EXPECT_TRUE(database::conn().checkpoint());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db_file_.c_str(), &other), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "select name from schema_probe", -1, &read, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);  // its snapshot: two rows
    {
        db::Transaction t(database::conn());
        database::conn().exec("insert into schema_probe(name, amount) values('c', 3)");
        EXPECT_FALSE(database::conn().checkpoint()) << "copied inside a transaction";
        t.commit();
    }
    EXPECT_EQ(asked, 2) << "the commit did not ask again";
    EXPECT_FALSE(database::conn().checkpoint()) << "the other connection's snapshot was copied over";
    database::conn().exec("insert into schema_probe(name, amount) values('d', 4)");
    EXPECT_EQ(value("select count(*) from schema_probe"), "4");
    int seen = 1;
    while (sqlite3_step(read) == SQLITE_ROW) ++seen;
    EXPECT_EQ(seen, 2);
    sqlite3_finalize(read);
    sqlite3_close(other);
    EXPECT_TRUE(database::conn().checkpoint());
}

TEST_F(Data, MissingDataSourceGivesZeroAndNoMessage) {
    set_dsn_override("no_such_source");
    EXPECT_EQ(db_connect(), 0);
    EXPECT_TRUE(boxes().empty());
    set_dsn_override("tavrin");
}

// What the quoting writes is what the database reads back: a text as a
// literal, a name as a table's name.
TEST(Quote, TextsAndNamesReadBackAsWritten) {
    EXPECT_EQ(db::sqlite::quote("it's"), "'it''s'");
    EXPECT_EQ(db::sqlite::quote_name("say \"hi\""), "\"say \"\"hi\"\"\"");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> mem(raw, sqlite3_close);
    const auto one = [&](const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string got = "<refused>";
        if (sqlite3_prepare_v2(mem.get(), sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            got = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return got;
    };
    for (const std::string text : {"plain", "it's", "''", "'", "say \"hi\"", "a'; DROP TABLE t; --", "caf\xc3\xa9 \t\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(one("SELECT " + db::sqlite::quote(text)), text);
        ASSERT_EQ(sqlite3_exec(mem.get(), ("CREATE TABLE " + db::sqlite::quote_name(text) + " (x)").c_str(), nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(one("SELECT name FROM sqlite_master WHERE name = " + db::sqlite::quote(text)), text);
        EXPECT_EQ(one("SELECT count(*) FROM main." + db::sqlite::quote_name(text)), "0");
    }
    EXPECT_EQ(one("SELECT " + db::sqlite::quote("")), "");
}

// The database's own failures arrive under the data layer's numbers with
// plain words, never as the driver's codes (5, 8, 13, 19 ... are the run
// time's numbers that windows act on); a database another connection keeps
// locked refuses the write as busy (after the data source's wait, which is
// not timed here: a loaded machine stretches it).
TEST_F(Data, DatabaseFailuresSpeakPlainlyUnderTheirOwnNumbers) {
    connect();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db_file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO schema_probe(name) VALUES ('held')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    try {
        database::conn().exec("insert into schema_probe(name) values(?)", "mine");
        FAIL() << "a locked database must refuse the write";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::ErrDbBusy);
        EXPECT_EQ(e.description, "The database is busy, try again");
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    struct Case {
        const char* sql;
        std::int32_t number;
    };
    database::conn().exec("CREATE TABLE rule_probe (n INTEGER CHECK (n > 0), u TEXT UNIQUE)");
    database::conn().exec("INSERT INTO rule_probe VALUES (1, 'a')");
    const Case cases[] = {
        {"INSERT INTO rule_probe VALUES (-1, 'b')", rt::ErrDbRule},
        {"INSERT INTO rule_probe VALUES (2, 'a')", rt::ErrDbRule},
        {"SELECT no_such_column FROM rule_probe", rt::ErrDbCommand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            database::conn().execute(c.sql);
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

// A list left half-read does not keep this program from saving once another
// till has committed: before the save the list takes the rest of its rows
// (as they were when it began) and lets its statement go. Before, the save
// failed "The database is busy, try again" at once, for as long as the list
// stayed open.
TEST_F(Data, ASaveAfterAHalfReadListSucceedsOnceAnotherTillCommitted) {
    connect();
    for (int i = 1; i <= 5; ++i)
        database::conn().exec("insert into schema_probe(name, amount) values(?, ?)",
                              std::string(1, 'n').append(std::to_string(i)), i);
    db::Connection other;
    other.open("DSN=tavrin");
    struct Case {
        const char* what;
        std::function<db::Recordset()> open;
        std::function<void()> save;
    };
    auto prepared = database::conn().prepare("select name from schema_probe where amount > ? ORDER BY srno");
    const Case cases[] = {
        {"a read", [] { return database::conn().query("select name from schema_probe ORDER BY srno"); },
         [] {
             db::Transaction t(database::conn());
             database::conn().exec("insert into schema_probe(name) values(?)", "mine");
             t.commit();
         }},
        {"a read with a value",
         [] { return database::conn().read("select name from schema_probe where amount > ? ORDER BY srno", 0); },
         [] { database::conn().exec("insert into schema_probe(name) values(?)", "mine"); }},
        {"a long read",
         [] { return database::conn().read_long("select name from schema_probe where amount > ? ORDER BY srno", 0); },
         [] {
             db::Transaction t(database::conn());
             database::conn().execute("delete from schema_probe where name = 'mine'");
             t.commit();
         }},
        {"a prepared read", [&] { return prepared.query(db::params(0)); },
         [] { database::conn().execute("insert into schema_probe(name) values('mine')"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::Recordset list = c.open();
        ASSERT_FALSE(list.eof());
        EXPECT_EQ(list["name"].text(), "n1");
        list.move_next();
        other.exec("insert into schema_probe(name) values(?)", "theirs");  // another till commits
        EXPECT_NO_THROW(c.save());
        // the list goes on with its rows as they were when it began
        std::vector<std::string> rest;
        for (; !list.eof(); list.move_next()) rest.push_back(list["name"].text());
        EXPECT_EQ(rest, (std::vector<std::string>{"n2", "n3", "n4", "n5"}));
    }
    EXPECT_EQ(value("select count(*) from schema_probe where name = 'theirs'"), "4");
}

// A long read under way holds the rows as they were when it began, and so
// does every read the connection makes beside it: a list that reads its
// parties' names after its documents began sees no party its documents do
// not see, whatever another till commits in between.
TEST_F(Data, ReadsBesideAHalfReadLongListSeeWhatTheListSees) {
    connect();
    for (int i = 1; i <= 3; ++i)
        database::conn().exec("insert into schema_probe(name, amount) values(?, ?)",
                              std::string(1, 'n').append(std::to_string(i)), i);
    db::Connection other;
    other.open("DSN=tavrin");
    db::Recordset list = database::conn().query_long("select name from schema_probe ORDER BY srno");
    ASSERT_FALSE(list.eof());
    other.exec("insert into schema_probe(name, amount) values(?, ?)", "theirs", 4);  // another till commits
    EXPECT_EQ(value("select count(*) from schema_probe"), "3");
    std::vector<std::string> names;
    for (; !list.eof(); list.move_next()) names.push_back(list["name"].text());
    EXPECT_EQ(names, (std::vector<std::string>{"n1", "n2", "n3"}));
    EXPECT_EQ(value("select count(*) from schema_probe"), "4");  // the list ended, the next read is new
}

// A read of its first row alone gives that row (or none), with or without
// values of its own, and stays compiled on the connection: the same text
// run again is the same statement, run again, with its rows as they are now.
TEST_F(Data, AFirstRowReadGivesItsFirstRowAndStaysCompiled) {
    connect();
    struct Case {
        const char* sql;
        db::Params values;
        const char* first;  // its first name at each of three runs ("" for none)
        const char* key;    // a piece of its text (two halves) no other statement here holds
    } cases[] = {
        {"select name from schema_probe ORDER BY srno DESC", {}, "n3|n4|n5", "'ORDER BY srno ' || 'DESC'"},
        {"select name from schema_probe where amount < ? ORDER BY amount", db::params(2), "n1|n1|n1",
         "'amount < ' || '? ORDER'"},
        {"select name from schema_probe where name = 'none'", {}, "||", "'name = ' || '''none'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        database::conn().exec("delete from schema_probe");
        std::string got;
        for (int run = 0; run < 3; ++run) {
            for (int i = run == 0 ? 1 : 3 + run; i <= 3 + run; ++i)
                database::conn().exec("insert into schema_probe(name, amount) values(?, ?)",
                                      std::string(1, 'n').append(std::to_string(i)), i);
            auto rs = database::conn().query_first(c.sql, c.values);
            got += std::string(run ? "|" : "") + (rs.eof() ? "" : rs.field(std::size_t(0)).text());
            if (!rs.eof()) {
                rs.move_next();
                EXPECT_TRUE(rs.eof()) << "a second row";
            }
        }
        EXPECT_EQ(got, c.first);
        EXPECT_EQ(value("select group_concat(run) from sqlite_stmt where instr(sql, " + std::string(c.key) + ") > 0"), "3");
    }
}

// Statements are kept prepared between runs: a read run again gives its
// whole result from the first row however much of the last run was read,
// two reads of the same text open at once each walk their own rows, and a
// value longer than a column's buffer comes back whole.
TEST_F(Data, AReadRunAgainStartsAfreshWhateverWasReadOfItBefore) {
    connect();
    for (int i = 1; i <= 6; ++i)
        database::conn().exec("insert into schema_probe(name, amount) values(?, ?)",
                              std::string(1, 'n').append(std::to_string(i)), i);
    const std::string plain = "select name from schema_probe ORDER BY srno";
    const std::string with_param = "select name from schema_probe where amount > ? ORDER BY srno";
    auto names = [](db::Recordset rs, int at_most) {
        std::string got;
        for (int n = 0; !rs.eof() && n < at_most; rs.move_next(), ++n) got += rs.field(std::size_t(0)).text();
        return got;
    };
    struct Step {
        bool param;
        int read;           // rows read of the run, then it is closed
        const char* first;  // what those rows are
    };
    const Step steps[] = {
        {false, 2, "n1n2"}, {false, 99, "n1n2n3n4n5n6"}, {false, 1, "n1"}, {false, 1, "n1"},
        {false, 99, "n1n2n3n4n5n6"}, {true, 2, "n1n2"}, {true, 99, "n1n2n3n4n5n6"}, {true, 1, "n1"},
        {true, 99, "n1n2n3n4n5n6"},
    };
    for (const Step& s : steps) {
        const std::string got =
            s.param ? names(database::conn().read(with_param, 0), s.read) : names(database::conn().read(plain), s.read);
        EXPECT_EQ(got, s.first) << (s.param ? "with a parameter, " : "without, ") << s.read << " rows read";
    }
    // the same read twice at once, the inner one in the outer's loop
    std::string pairs;
    for (auto outer = database::conn().read(with_param, 4); !outer.eof(); outer.move_next())
        for (auto inner = database::conn().read(with_param, 4); !inner.eof(); inner.move_next())
            pairs += outer["name"].text() + inner["NAME"].text() + " ";
    EXPECT_EQ(pairs, "n5n5 n5n6 n6n5 n6n6 ");
    // long texts, empty and NULL, after the same statement read short ones
    database::conn().exec("CREATE TABLE long_probe (t TEXT)");
    const std::string long_text = std::string(300, 'a') + std::string(5000, 'b') + "end";
    for (const std::string& t : {std::string("short"), long_text, std::string()})
        database::conn().exec("INSERT INTO long_probe VALUES (?)", t);
    database::conn().exec("INSERT INTO long_probe VALUES (NULL)");
    auto rs = database::conn().read("select t, length(t) from long_probe ORDER BY rowid");
    std::vector<std::string> texts;
    for (; !rs.eof(); rs.move_next()) texts.push_back(rs["t"].is_null() ? "NULL" : rs["[T]"].text());
    EXPECT_EQ(texts, (std::vector<std::string>{"short", long_text, "", "NULL"}));
    // a closed and reopened connection prepares its statements again
    database::conn().close();
    connect();
    EXPECT_EQ(names(database::conn().read(with_param, 5), 99), "n6");
    EXPECT_EQ(names(database::conn().read(plain), 99), "n1n2n3n4n5n6");
}

// A long read finds a column's position once, by name ignoring case and
// brackets; an unknown name is error 3265.
TEST_F(Data, AColumnIsFoundByNameOnceAndReadByPosition) {
    connect();
    database::conn().exec("insert into schema_probe(name, amount) values('x', 2)");
    auto rs = database::conn().read("select amount, name from schema_probe");
    EXPECT_EQ(rs.column("NAME"), 1u);
    EXPECT_EQ(rs.column("[Amount]"), 0u);
    EXPECT_EQ(rs.field(rs.column("name")).text(), "x");
    try {
        rs.column("nam");
        FAIL() << "an unknown column must raise";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 3265);
    }
}

// A long read writes its values into the statement's text: the rows are
// those the same read with bound values finds, whatever the values hold
// and wherever a '?' stands in quotes or brackets.
TEST_F(Data, ALongReadFindsWhatTheSameReadWithBoundValuesFinds) {
    connect();
    const std::string names[] = {"O'Brien", "it''s", "a?b", "-- not a comment", "plain", "", "x\\y"};
    int i = 0;
    for (const std::string& n : names)
        database::conn().exec("insert into schema_probe(name, amount) values(?, ?)", n, 1.5 * i++);
    database::conn().exec("insert into schema_probe(name, amount) values(NULL, 3)");
    struct Case {
        const char* sql;
        db::Params p;
    };
    const Case cases[] = {
        {"select name, amount from schema_probe where name = ? ORDER BY srno", db::params("O'Brien")},
        {"select name from schema_probe where name = ? ORDER BY srno", db::params("it''s")},
        {"select name, '?' AS q, [amount] from schema_probe where name = ? or name = '?' ORDER BY srno",
         db::params("a?b")},
        {"select name from schema_probe where name <> ? ORDER BY srno", db::params("plain")},
        {"select name from schema_probe where amount >= ? and amount < ? ORDER BY srno", db::params(3.0, std::int64_t(6))},
        {"select count(*) from schema_probe where name IS ? or amount = ?", db::params(nullptr, 7.5)},
        {"select name from schema_probe where name LIKE ? ESCAPE '\\' ORDER BY srno", db::params("%\\\\%")},
        {"select name from schema_probe where name = ? ORDER BY srno", db::params(std::string("pl\0ain", 6))},
        {"select ? || name from schema_probe where name = ''", db::params("-- ")},
        // a negative value after a minus is no comment ("10 --5")
        {"select name from schema_probe where amount > 1 -? ORDER BY srno", db::params(std::int64_t(-2))},
        {"select name from schema_probe where amount > 1-? ORDER BY srno", db::params(-2.0)},
        {"select name from schema_probe where amount >-? ORDER BY srno", db::params(-4.0)},
    };
    auto rows = [](db::Recordset rs) {
        std::string got;
        for (; !rs.eof(); rs.move_next()) {
            for (std::size_t c = 0; c < rs.column_count(); ++c)
                got += (rs.field(c).is_null() ? std::string("NULL") : rs.field(c).text()) + "|";
            got += "\n";
        }
        return got;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const std::string bound = rows(database::conn().query(c.sql, c.p));
        EXPECT_EQ(rows(database::conn().query_long(c.sql, c.p)), bound) << c.sql;
        EXPECT_EQ(rows(database::conn().query_long(c.sql, c.p)), bound) << "again: " << c.sql;
    }
    // the same rows as bound values give, and not nothing
    EXPECT_EQ(rows(database::conn().read_long("select name from schema_probe where name = ?", "O'Brien")),
              "O'Brien|\n");
    EXPECT_EQ(rows(database::conn().read_long("select count(*) from schema_probe where amount >= ?", 3.0)), "6|\n");
}

// A sum SQL takes reads each stored value as the program reads it one by
// one (db::known_figure of the value the connection gives): what SQL adds
// itself is that figure to the ten-thousandth, and what it leaves (a real
// of five decimals, a real past 1e11 whose double SQL would round
// otherwise, a text another tool wrote) the program reads from the stored
// text to the same figure; an empty column is unknown, never 0.
TEST_F(Data, ASumInSqlReadsEachStoredFigureAsTheProgramReadsIt) {
    connect();
    const char* stored[] = {
        "12", "-12", "1250.5", "0.1 + 0.2", "-0.005", "1.23465", "1.23455", "-2.00035", "110.12345",
        "99999999999.9999", "123456789012.3456", "9999999999999.99", "9999999999999", "1e-5", "0.00015",
        "'1,250.00 '", "' 40'", "''", "'abc'", "'12,50'", "NULL",
    };
    for (const char* value : stored) {
        SCOPED_TRACE(value);
        database::conn().exec("DELETE FROM schema_probe");
        database::conn().exec(std::string("INSERT INTO schema_probe (amount) VALUES (") + value + ")");
        auto rs = database::conn().read("SELECT amount, " + db::figure_units_sql("amount") + " AS units, " +
                                        db::figure_left_sql("amount") + " AS left FROM schema_probe");
        const auto read = db::known_figure(rs.field("amount"));
        const db::Value& units = rs.field("units");
        const db::Value& left = rs.field("left");
        // each value either added by SQL or left, never both
        ASSERT_NE(units.is_null(), left.is_null());
        if (!units.is_null()) {
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(std::stoll(units.raw()), read->raw());
        } else {
            EXPECT_EQ(db::figure_of_left(left.raw()), read);
        }
    }
    // the common stored forms SQL adds itself
    for (const char* value : {"12", "1250.5", "-0.005", "0.1 + 0.2", "99999999.9999", "-9999999999999"}) {
        database::conn().exec("DELETE FROM schema_probe");
        database::conn().exec(std::string("INSERT INTO schema_probe (amount) VALUES (") + value + ")");
        EXPECT_FALSE(database::conn().scalar("SELECT " + db::figure_units_sql("amount") + " FROM schema_probe").is_null())
            << value;
    }
}

// A stored date shows as the general reading shows it (the date read, then
// put in the short form in force), also when it is written the common way
// and shown in the usual form without being read into a date: every day of
// a leap and a common year, years of three and four digits, other spellings
// and a time beside the date, in the usual and another short form.
TEST(StoredDate, ShowsAsTheGeneralReadingShows) {
    std::vector<std::string> cases = {"0100/01/01", "999/12/31", "1000/01/01", "9999/12/31", "2026/1/5",
                                      "2026-12-11", "11/12/2026", " 2026/12/11", "2026/12/11 10:30:00",
                                      "2026/12/11 00:00:00", "2026/02/29", "2024/02/29", "2026/13/01"};
    for (int year : {2024, 2026})
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= rt::days_in_month(year, month); ++day)
                cases.push_back(rt::format_date(rt::Date{year, month, day}, "yyyy/mm/dd"));
    const std::string usual = rt::short_date_format();
    for (const std::string& form : {usual, std::string("mm/dd/yyyy")}) {
        rt::set_short_date_format(form);
        for (const std::string& raw : cases) {
            SCOPED_TRACE(form + " " + raw);
            const db::Value v = db::Value::from_stored(raw, db::Value::Kind::Date);
            const auto dt = rt::parse_datetime(raw);
            if (!dt) {
                EXPECT_EQ(v.kind(), db::Value::Kind::Text);
                EXPECT_EQ(v.text(), raw);
                continue;
            }
            EXPECT_EQ(v.text(), dt->time == rt::Time{} ? rt::short_date(dt->date) : rt::date_time_text(*dt));
        }
    }
    rt::set_short_date_format(usual);
}

// A stored date and time compare as the moments they are, never as the
// short date a desktop shows them in: days of later months that are smaller
// than days of earlier ones, a month end, a year end, and a later time on
// an earlier day, in the usual short form and another; a date another tool
// wrote in the short form or with dashes reads as the same day; NULL,
// blanks and a text that is no date are none, an unreadable time midnight.
TEST(StoredDate, ComparesAsTheMomentItIsNotAsItIsShown) {
    using V = db::Value;
    const auto date = [](const char* raw) { return V::from_stored(raw, V::Kind::Date); };
    const auto time = [](const char* raw) { return V::from_stored(raw, V::Kind::Time); };
    // in the order they happened
    const std::pair<const char*, const char*> moments[] = {
        {"2025/12/20", "18:00:00"}, {"2025/12/28", "08:00:00"}, {"2026/01/05", "09:00:00"},
        {"2026/11/20", "18:00:00"}, {"2026/12/05", "08:00:00"}, {"2026/12/12", "09:00:00"},
        {"2026/12/12", "09:00:01"},
    };
    const std::string usual = rt::short_date_format();
    for (const std::string& form : {usual, std::string("mm/dd/yyyy")}) {
        rt::set_short_date_format(form);
        for (std::size_t i = 0; i + 1 < std::size(moments); ++i) {
            SCOPED_TRACE(form + " " + moments[i].first + " " + moments[i].second);
            const auto a = db::stored_moment(date(moments[i].first), time(moments[i].second));
            const auto b = db::stored_moment(date(moments[i + 1].first), time(moments[i + 1].second));
            ASSERT_TRUE(a && b);
            EXPECT_LT(*a, *b);
            EXPECT_LT(db::moment_key(date(moments[i].first), time(moments[i].second)),
                      db::moment_key(date(moments[i + 1].first), time(moments[i + 1].second)));
        }
    }
    rt::set_short_date_format("dd/mm/yyyy");
    EXPECT_GT(date("2026/11/20").text(), date("2026/12/12").text()) << "the shown text sorts otherwise";
    rt::set_short_date_format(usual);
    EXPECT_EQ(db::stored_date(date("2026-11-20")), (rt::Date{2026, 11, 20}));
    EXPECT_EQ(db::stored_date(V::of_text("20/11/2026")), (rt::Date{2026, 11, 20}));
    EXPECT_EQ(db::stored_time(time("18:05:09")), (rt::Time{18, 5, 9}));
    for (const V& none : {V::null(), V::of_text(""), V::of_text("  "), V::of_text("soon"), date("2026/13/01")})
        EXPECT_FALSE(db::stored_date(none)) << none.raw();
    EXPECT_FALSE(db::stored_moment(V::null(), time("09:00:00")));
    EXPECT_EQ(db::moment_key(V::null(), time("09:00:00")), "");
    EXPECT_EQ(db::stored_moment(date("2026/11/20"), V::of_text("late")),
              (rt::DateTime{{2026, 11, 20}, {0, 0, 0}}));
    EXPECT_EQ(db::moment_key(date("2026/11/20"), time("18:00:00")), "20261120180000");
}

// Closing the connection ends what is still open on it, and nothing that
// outlives the close touches a statement the close freed: a read at its
// end keeps its columns, an open read says it was ended when it is used, a
// prepared statement prepares itself again on the next open. (In a build
// without the sanitizer a freed statement used again corrupts the heap.)
TEST_F(Data, WhatIsOpenAcrossACloseIsEndedNotFreedTwice) {
    connect();
    for (int i = 0; i < 5; ++i) {
        std::string name = "n";
        name += std::to_string(i);
        database::conn().exec("insert into schema_probe(name, amount) values(?, ?)", name, i);
    }
    auto prepared = database::conn().prepare("insert into schema_probe(name, amount) values(?, ?)");
    prepared.run("p1", 10);
    auto whole = database::conn().read("select name from schema_probe where amount = ?", 1);
    whole.move_next();
    ASSERT_TRUE(whole.eof());
    // (a write now would take the open reads' rows into memory: none comes)
    auto open = database::conn().read("select name, amount from schema_probe ORDER BY srno");
    auto open_long = database::conn().read_long("select name from schema_probe where amount >= ? ORDER BY srno", 0);
    ASSERT_EQ(open["name"].text(), "n0");

    database::conn().close();
    EXPECT_EQ(whole.column_count(), 1u);
    EXPECT_FALSE(open.eof()) << "an ended read does not pass for one read to its end";
    for (auto* rs : {&open, &open_long}) {
        try {
            rs->move_next();
            FAIL() << "an ended read must raise";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, 3704);
            EXPECT_NE(e.description.find("closed"), std::string::npos) << e.description;
        }
        EXPECT_THROW((*rs)["name"], rt::Error);
    }
    try {
        prepared.run("p2", 11);
        FAIL() << "a statement on a closed connection must raise";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 3709);
    }

    connect();
    prepared.run("p3", 12);
    EXPECT_EQ(value("select count(*) from schema_probe where name in ('p1', 'p3')"), "2");
    // the ended reads are closed and dropped after the new open: nothing of
    // theirs reaches the new connection's statements
    open.close();
    { auto gone = std::move(open_long); }
    { auto gone = std::move(whole); }
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(value("select count(*) from schema_probe"), "7");
    auto again = database::conn().read("select name, amount from schema_probe ORDER BY srno");
    EXPECT_EQ(again["name"].text(), "n0");
}

// Each commit is synced to the disk (synchronous = FULL) whatever the data
// source's section says: one written by hand without SyncPragma, or one
// asking for less.
TEST_F(Data, EveryCommitIsSyncedWhateverTheDataSourceSays) {
    connect();
    database::conn().close();
    const std::string ini = std::getenv("ODBCINI");
    const std::string db_file = db::dsn_database(ini, "tavrin");
    ASSERT_FALSE(db_file.empty());
    for (const char* sync_line : {"", "SyncPragma=NORMAL\n", "SyncPragma=OFF\n"}) {
        {
            std::ofstream out(ini, std::ios::trunc);
            out << "[tavrin]\nDriver=SQLite3\nDatabase=" << db_file << "\nStepAPI=1\n" << sync_line;
        }
        db::Connection c;
        c.open("DSN=tavrin");
        EXPECT_EQ(c.scalar("PRAGMA synchronous").text(), "2") << "with '" << sync_line << "'";
    }
}

// The file a data source names is found where the driver manager finds the
// source: the user's odbc.ini first, else the PC's (ODBCSYSINI here).
TEST_F(Data, TheSourcesFileIsFoundInTheUsersOrThePCsOdbcIni) {
    const std::string user_ini = dir_.file("user.ini"), sys = dir_.file("sys");
    std::filesystem::create_directories(sys);
    const char* sys_was = std::getenv("ODBCSYSINI");
    const std::optional<std::string> kept_sys = sys_was ? std::optional<std::string>(sys_was) : std::nullopt;
    const std::string kept_user = std::getenv("ODBCINI");
    setenv("ODBCINI", user_ini.c_str(), 1);
    setenv("ODBCSYSINI", sys.c_str(), 1);
    struct Case {
        const char* what;
        const char* user;
        const char* pc;
        const char* file;
    };
    const Case cases[] = {
        {"only the PC's", "", "[shop]\nDriver=SQLite3\nDatabase=/srv/pc.db\n", "/srv/pc.db"},
        {"the user's first", "[shop]\nDriver=SQLite3\nDatabase=/home/u.db\n",
         "[shop]\nDriver=SQLite3\nDatabase=/srv/pc.db\n", "/home/u.db"},
        {"another driver", "[shop]\nDriver=Shop Server\nDatabase=shop\n", "", ""},
        {"neither", "[other]\nDriver=SQLite3\nDatabase=/x.db\n", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(user_ini, std::ios::trunc) << c.user;
        std::ofstream(sys + "/odbc.ini", std::ios::trunc) << c.pc;
        EXPECT_EQ(db::sqlite_source_file("shop"), c.file);
    }
    setenv("ODBCINI", kept_user.c_str(), 1);
    if (kept_sys) setenv("ODBCSYSINI", kept_sys->c_str(), 1); else unsetenv("ODBCSYSINI");
}

// The engine's temporary files this process holds open: deleted as they are
// made, they are seen only among its open files ("etilqs_..." on Linux).
int open_temporary_files() {
    int n = 0;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code gone;
        const auto target = std::filesystem::read_symlink(fd.path(), gone);
        if (!gone && target.filename().string().find("etilqs_") != std::string::npos) ++n;
    }
    return n;
}

// The engine keeps its temporary files (a save's statement journal, a
// sort's scratch) in memory at every open of the program's connection: the
// pragma reads MEMORY (2), and a save whose statement journals a few
// hundred kilobytes of pages (a write of many rows inside a transaction)
// opens no file for them.
TEST_F(Data, TheEnginesTemporaryFilesStayInMemoryAtEveryOpen) {
    for (int open = 0; open < 2; ++open) {
        connect();
        EXPECT_EQ(database::conn().scalar("PRAGMA temp_store").text(), "2") << "open " << open;
        database::conn().close();
    }
    connect();
    database::conn().exec(
        "INSERT INTO schema_probe (name, amount) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
        "FROM n WHERE i < 20000) SELECT 'row ' || i, i FROM n");
    const int before = open_temporary_files();
    db::Transaction t(database::conn());
    database::conn().exec("UPDATE schema_probe SET name = upper(name), amount = amount + ? WHERE srno > ?", 1, 0);
    EXPECT_EQ(open_temporary_files(), before);
    t.commit();
    EXPECT_EQ(database::conn().scalar("SELECT count(*) FROM schema_probe WHERE amount > 1").integer(), 20000);
}

// The data version stays while only this connection writes, moves once
// another connection committed, asked again and again (a compiled
// statement kept between asks), and is none on a closed connection.
TEST_F(Data, TheDataVersionMovesOnlyForAnotherConnectionsCommit) {
    connect();
    const auto first = database::conn().data_version();
    ASSERT_TRUE(first.has_value());
    database::conn().exec("insert into schema_probe(name, amount) values('own', 1)");
    for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(database::conn().data_version(), first);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db_file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "insert into schema_probe(name, amount) values('other', 2)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    const auto moved = database::conn().data_version();
    ASSERT_TRUE(moved.has_value());
    EXPECT_NE(moved, first);
    EXPECT_EQ(database::conn().data_version(), moved);
    {
        db::Transaction t(database::conn());  // asked inside a transaction of its own too
        EXPECT_EQ(database::conn().data_version(), moved);
        t.commit();
    }
    sqlite3_close(other);
    database::conn().close();
    EXPECT_FALSE(database::conn().data_version().has_value());
}

// ---- a fault inside a transaction --------------------------------------------

namespace {
std::string fault_of(const std::function<void()>& run) {
    try {
        run();
    } catch (const rt::Error& e) {
        return std::to_string(e.number) + " " + e.description;
    }
    return "none";
}
}  // namespace

// The disk fills during a save: the save is refused in plain words, under
// the data layer's number of a full disk, naming the shop's file and its
// disk, and stores nothing, and with room again every save is whole as before: what
// it writes is seen by no other connection until its commit, the commit
// returns, a save that fails half way leaves nothing. The engine ends a
// transaction by itself on a full disk (at a commit; at a row written with
// no rule of its table); the connection must not go on as though it were
// still open, or each statement after it would be stored on its own.
TEST_F(Data, AfterAFullDiskEverySaveIsWholeAgain) {
    connect();
    testing_support::FullDisk disk;
    database::conn().exec("CREATE TABLE plain (x TEXT)");
    const std::string big(6000, 'b');  // a row on pages of its own
    const std::string full = std::to_string(rt::ErrDbDiskFull) + " " + testing_support::full_disk_words(db_file_);
    // what another connection sees stored
    const auto rows = [this] {
        return committed_value("SELECT group_concat(CASE WHEN length(x) > 100 THEN 'big' ELSE x END, ',') FROM plain");
    };
    struct Case {
        const char* where;
        std::function<void()> fill, make_room;
        std::string statement_fault, commit_fault;  // what the save's big row and its commit raise
    };
    const Case cases[] = {
        {"at a statement",
         // (the pragma answers with a row: it runs when its row is read)
         [&] { value("PRAGMA max_page_count = " + value("PRAGMA page_count")); },
         [&] { value("PRAGMA max_page_count = 1000000"); }, full,
         // the full disk's own words say that nothing was saved, once
         std::to_string(rt::ErrTransactionAborted) + " " + full.substr(full.find(' ') + 1)},
        {"at the commit", [&] { disk.fill(); }, [&] { disk.make_room(); }, "none", full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        database::conn().exec("DELETE FROM plain");
        c.fill();
        {
            db::Transaction save(database::conn());
            database::conn().exec("INSERT INTO plain VALUES (?)", "first");
            EXPECT_EQ(testing_support::with_disk_named(
                          fault_of([&] { database::conn().exec("INSERT INTO plain VALUES (?)", big); }), db_file_),
                      c.statement_fault);
            database::conn().exec("INSERT INTO plain VALUES (?)", "last");
            EXPECT_EQ(rows(), "NULL");
            EXPECT_EQ(testing_support::with_disk_named(fault_of([&] { save.commit(); }), db_file_), c.commit_fault);
        }
        EXPECT_FALSE(database::conn().in_transaction());
        EXPECT_EQ(rows(), "NULL");
        c.make_room();
        {
            db::Transaction save(database::conn());
            database::conn().exec("INSERT INTO plain VALUES (?)", "one");
            database::conn().exec("INSERT INTO plain VALUES (?)", big);
            EXPECT_EQ(rows(), "NULL");
            EXPECT_EQ(fault_of([&] { save.commit(); }), "none");
        }
        EXPECT_EQ(value("SELECT count(*) FROM plain"), "2");
        EXPECT_EQ(fault_of([&] {
                      db::Transaction save(database::conn());
                      database::conn().exec("INSERT INTO plain VALUES (?)", "half");
                      database::conn().exec("INSERT INTO schema_probe(name) VALUES (?)", std::string(30, 'x'));
                      save.commit();
                  }),
                  std::to_string(rt::ErrTextTooLong) + " The value is too long: name");
        EXPECT_EQ(rows(), "one,big");
        database::conn().exec("INSERT INTO plain VALUES (?)", "alone");  // and a write of its own is stored at once
        EXPECT_EQ(value("SELECT count(*) FROM plain"), "3");
    }
}

// A save after a full disk that is killed before its commit (a crash, a
// power cut) leaves nothing of itself.
TEST_F(Data, ASaveAfterAFullDiskKilledBeforeItsCommitLeavesNothing) {
    connect();
    testing_support::FullDisk disk;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // a program of its own on the shop
        db::Connection c;
        c.open("DSN=tavrin");
        disk.fill();
        try {
            db::Transaction t(c);
            c.exec("INSERT INTO schema_probe(name) VALUES (?)", "refused");
            t.commit();
            _exit(3);
        } catch (const rt::Error& e) {
            if (e.number != rt::ErrDbDiskFull) _exit(4);
        }
        disk.make_room();
        db::Transaction t(c);
        for (const char* name : {"half 1", "half 2", "half 3"}) c.exec("INSERT INTO schema_probe(name) VALUES (?)", name);
        if (write(ready[1], "w", 1) != 1) _exit(5);
        for (;;) pause();
    }
    close(ready[1]);
    char got = 0;
    const bool written = read(ready[0], &got, 1) == 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(written) << "the child ended " << status;
    EXPECT_EQ(committed_value("SELECT count(*) FROM schema_probe"), "0");
}

// Where the connection cannot be made sure of in place (here the engine
// holds a transaction that neither this layer nor the driver began), it is
// opened again: the save refused meanwhile leaves nothing, a prepared
// statement prepares itself again, every open's settings are made, and the
// next save is whole.
TEST_F(Data, AConnectionThatCannotBeMadeSureOfIsOpenedAgain) {
    connect();
    db::Statement add = database::conn().prepare("insert into schema_probe(name) values(?)");
    add.run("before");
    database::conn().execute("BEGIN");
    EXPECT_NE(fault_of([&] {
                  db::Transaction save(database::conn());
                  add.run("refused");
                  save.commit();
              }),
              "none");
    EXPECT_FALSE(database::conn().in_transaction());
    ASSERT_TRUE(database::conn().is_open());
    EXPECT_EQ(value("PRAGMA synchronous"), "2");
    {
        db::Transaction save(database::conn());
        add.run("after");
        database::conn().exec("insert into schema_probe(name) values(?)", "after too");
        EXPECT_EQ(committed_value("select count(*) from schema_probe"), "1");
        save.commit();
    }
    EXPECT_EQ(column("select name from schema_probe order by srno"),
              (std::vector<std::string>{"before", "after", "after too"}));
}

// The program hashes at libsodium's interactive cost; the Debug tree's tests
// at its lowest (tests/support/main.cpp). A hash names its own cost, so each
// verifies whichever cost is in force, and a wrong password fails under both.
// (The cost the program keeps when nothing lowers it is read from a shop
// tavrin-setup made: password_cost_test.cpp; installed: tests/install.)
TEST(Password, TheProgramsCostIsInteractiveAndAHashOfEitherCostVerifies) {
    struct Restore {
        db::PasswordCost was = db::password_cost();
        ~Restore() { db::set_password_cost(was); }
    } restore;
    db::set_password_cost(db::PasswordCost::Interactive);
    const std::string dear = db::hash_password("secret1234");
    EXPECT_EQ(dear.rfind("$argon2id$v=19$m=65536,t=2,p=1$", 0), 0u) << dear;
    db::set_password_cost(db::PasswordCost::Lowest);
    const std::string cheap = db::hash_password("secret1234");
    EXPECT_EQ(cheap.rfind("$argon2id$v=19$m=8,t=1,p=1$", 0), 0u) << cheap;
    for (db::PasswordCost in_force : {db::PasswordCost::Interactive, db::PasswordCost::Lowest}) {
        db::set_password_cost(in_force);
        for (const std::string& stored : {dear, cheap}) {
            EXPECT_TRUE(db::verify_password(stored, "secret1234")) << stored;
            EXPECT_FALSE(db::verify_password(stored, "secret1235")) << stored;
        }
    }
}
