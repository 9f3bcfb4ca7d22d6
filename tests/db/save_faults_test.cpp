// Saves that cannot go into the shop's file: the file replaced or deleted
// under the running program, a disk that refuses writes; and the state of
// the connection's transactions after such faults.
#include "support/fixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/rt/error.h"
#include "platform/ui/program.h"
#include "failing_driver.h"
#include "support/refusing_disk.h"
#include "data_suite.h"

namespace fs = std::filesystem;
using testing_support::RefusingDisk;


namespace {

std::string fault_words(const std::function<void()>& run) {
    try {
        run();
    } catch (const rt::Error& e) {
        return std::to_string(e.number) + " " + e.description;
    }
    return "none";
}

// A save of two rows, as a posting writes a document.
void save(const std::string& name) {
    db::Transaction t(database::conn());
    database::conn().exec("INSERT INTO schema_probe(name) VALUES (?)", name);
    database::conn().exec("INSERT INTO schema_probe(name, amount) VALUES (?, 1)", name);
    t.commit();
}

const std::string kReplaced = std::to_string(db::ErrDbFileReplaced) +
                              " The shop's database file was replaced while the program was open: nothing was saved. "
                              "Close the program and start it again.";

std::vector<std::string> box_texts_of(const std::vector<ui::ShownBox>& boxes) {
    std::vector<std::string> texts;
    for (const ui::ShownBox& b : boxes) texts.push_back(b.text);
    return texts;
}

}  // namespace

// The shop's file replaced under the running program (a copy renamed over
// it, the file deleted, its log deleted): from then on every save and every
// write of its own is refused in words and writes nothing, reads go on; the
// program started again on the file at the path has every save it reported
// done, and saves there.
TEST_F(Data, ASaveIntoAFileThatIsNotTheShopsAnyMoreIsRefused) {
    const std::string kept = dir_.file("kept.db");
    struct Case {
        const char* what;
        std::function<void()> replace, put_back;
    };
    const Case cases[] = {
        {"a copy renamed over it",
         [&] {
             db::copy_database(db_file_, kept);
             fs::rename(kept, db_file_);
         },
         [] {}},
        {"the file deleted",
         [&] {
             db::copy_database(db_file_, kept);
             fs::remove(db_file_);
         },
         [&] { fs::rename(kept, db_file_); }},
        {"its log deleted", [&] { fs::remove(db_file_ + "-wal"); }, [] {}},
    };
    std::vector<std::string> stored;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        connect();
        save("before");
        stored.insert(stored.end(), {"before", "before"});
        c.replace();
        EXPECT_EQ(fault_words([] { save("refused"); }), kReplaced);
        EXPECT_FALSE(database::conn().in_transaction());
        EXPECT_EQ(fault_words([] { database::conn().exec("INSERT INTO schema_probe(name) VALUES (?)", "alone"); }),
                  kReplaced);
        EXPECT_EQ(fault_words([] { save("refused again"); }), kReplaced);
        EXPECT_EQ(value("SELECT count(*) FROM schema_probe WHERE name LIKE 'refused%'"), "0");
        database::conn().close();
        c.put_back();
        connect();
        EXPECT_EQ(column("SELECT name FROM schema_probe ORDER BY srno"), stored);
        save("after");
        stored.insert(stored.end(), {"after", "after"});
        database::conn().close();
    }
    connect();
    EXPECT_EQ(column("SELECT name FROM schema_probe ORDER BY srno"), stored);
}

// A data source that names the shop's file through a link (the shop's
// folder kept elsewhere): the link pointed at another file between the open
// and a save (a copy put in its place, as "ln -sfn" does) refuses the save
// and a write of its own in words, as the file replaced does, and neither
// file takes it; the program started again works on the file the link names.
TEST_F(Data, ALinkPointedAtAnotherFileBetweenTheOpenAndASaveRefusesIt) {
    const std::string link = dir_.file("shop.db"), copy = dir_.file("copy.db");
    fs::create_symlink(db_file_, link);
    db::register_dsn(dir_.file("odbc.ini"), "tavrin", link);
    connect();
    save("before");
    db::copy_database(db_file_, copy);
    fs::create_symlink(copy, link + ".new");
    fs::rename(link + ".new", link);
    EXPECT_EQ(fault_words([] { save("refused"); }), kReplaced);
    EXPECT_EQ(fault_words([] { database::conn().exec("INSERT INTO schema_probe(name) VALUES (?)", "refused alone"); }),
              kReplaced);
    database::conn().close();
    // (read with the engine itself, each file by its own name)
    const auto names_in = [](const std::string& file) {
        sqlite3* h = nullptr;
        std::string names;
        if (sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            sqlite3_exec(
                h, "SELECT name FROM schema_probe ORDER BY srno",
                [](void* to, int, char** v, char**) {
                    *static_cast<std::string*>(to) += std::string(v[0] ? v[0] : "NULL") + " ";
                    return 0;
                },
                &names, nullptr);
        sqlite3_close(h);
        return names;
    };
    EXPECT_EQ(names_in(db_file_), "before before ");
    EXPECT_EQ(names_in(copy), "before before ");
    connect();
    save("after");
    database::conn().close();
    EXPECT_EQ(names_in(copy), "before before after after ");
}

// The disk stops taking writes at a save (a file system remounted
// read-only, a disk failing its writes): the save is refused in words
// naming the file, nothing of it is stored, reads go on; once the disk
// takes writes again the same save stores it once, on the same connection.
TEST_F(Data, AWriteTheDiskRefusesIsSaidAndTheSameSaveStoresItOnceAfter) {
    connect();
    RefusingDisk disk(dir_.file("data"));
    const std::string refused = std::to_string(db::ErrDbNotWritten) + " The shop's database " + db_file_ +
                                " could not be written: the disk refused to write it. Nothing was saved; save again "
                                "once the disk can be written.";
    for (const RefusingDisk::How how : {RefusingDisk::How::ReadOnly, RefusingDisk::How::Failing}) {
        SCOPED_TRACE(how == RefusingDisk::How::ReadOnly ? "read-only" : "failing");
        database::conn().exec("DELETE FROM schema_probe");
        disk.refuse(how);
        EXPECT_EQ(fault_words([] { save("first"); }), refused);
        EXPECT_FALSE(database::conn().in_transaction());
        EXPECT_EQ(fault_words([] { database::conn().exec("INSERT INTO schema_probe(name) VALUES (?)", "alone"); }),
                  refused);
        EXPECT_EQ(value("SELECT count(*) FROM schema_probe"), "0");
        disk.take_writes();
        EXPECT_EQ(fault_words([] { save("first"); }), "none");
        EXPECT_EQ(committed_value("SELECT group_concat(name) FROM schema_probe"), "first,first");
    }
}

// Where the connection cannot be made sure of after a fault (here the
// engine holds a transaction nobody began) it is opened again; on a disk
// that turned read-only that open fails. The save is refused in the same
// words as any write the disk refuses, and the program goes on (not "Not
// Data base Connect"): each later use opens the connection again, and once
// the disk takes writes the same save is stored.
TEST_F(Data, AConnectionThatCannotBeOpenedAgainOnAReadOnlyDiskOpensOnceItTakesWrites) {
    connect();
    RefusingDisk disk(dir_.file("data"));
    const std::string refused = std::to_string(db::ErrDbNotWritten) + " The shop's database " + db_file_ +
                                " could not be written: the file or its disk may only be read. Nothing was saved; "
                                "save again once the disk can be written.";
    database::conn().execute("BEGIN");
    disk.refuse(RefusingDisk::How::ReadOnly);
    // (the save's first statement fails on that transaction; the rollback
    // finds the connection unsure, and cannot open it again)
    EXPECT_NE(fault_words([] { save("refused"); }), "none");
    EXPECT_FALSE(database::conn().is_open());
    EXPECT_FALSE(database::conn().in_transaction());
    EXPECT_EQ(fault_words([this] { value("SELECT count(*) FROM schema_probe"); }), refused);
    EXPECT_EQ(fault_words([] { save("refused"); }), refused);
    ui::clear_shown_boxes();
    show_error(rt::Error(db::ErrDbNotWritten, refused.substr(refused.find(' ') + 1)));
    EXPECT_EQ(box_texts_of(boxes()), std::vector<std::string>{refused.substr(refused.find(' ') + 1)});
    EXPECT_FALSE(ui::program_ended());
    disk.take_writes();
    EXPECT_EQ(fault_words([] { save("stored"); }), "none");
    EXPECT_EQ(value("PRAGMA synchronous"), "2");  // every open's settings made again
    EXPECT_EQ(committed_value("SELECT group_concat(name) FROM schema_probe"), "stored,stored");
}

// A transaction whose connection was lost under it (a statement failed,
// and the connection could neither be made sure of nor opened again) is
// over: nothing more of it runs, and its commit raises rather than return
// as though it had stored the save. The reason names the database; the
// error reporter says "Not Data base Connect" with it, and the program ends.
// A later use outside a transaction opens the connection again.
TEST_F(Data, ACommitAfterTheConnectionWasLostRaises) {
    connect();
    std::string lost;
    {
        db::Transaction t(database::conn());
        database::conn().exec("INSERT INTO schema_probe(name) VALUES (?)", "first");
        {
            testing_support::FailingDriver driver;
            lost = fault_words(
                [] { database::conn().exec("INSERT INTO schema_probe(name) VALUES (?)", std::string(30, 'x')); });
        }
        EXPECT_EQ(lost.rfind(std::to_string(rt::ErrProviderFailure) +
                                 " The connection to the shop's database was lost and could not be made again: "
                                 "The shop's database " + db_file_,
                             0),
                  0u)
            << lost;
        EXPECT_FALSE(database::conn().is_open());
        EXPECT_TRUE(database::conn().in_transaction());
        EXPECT_EQ(fault_words([] { database::conn().exec("INSERT INTO schema_probe(name) VALUES (?)", "more"); }), lost);
        EXPECT_EQ(fault_words([&t] { t.commit(); }), lost);
    }
    EXPECT_FALSE(database::conn().in_transaction());
    ui::clear_shown_boxes();
    EXPECT_THROW(show_error(rt::Error(rt::ErrProviderFailure, lost.substr(lost.find(' ') + 1))), ui::ProgramEnded);
    EXPECT_EQ(box_texts_of(boxes()), std::vector<std::string>{"Not Data base Connect\n" + lost.substr(lost.find(' ') + 1)});
    EXPECT_TRUE(ui::program_ended());
    ui::reset_program_ended();
    EXPECT_EQ(fault_words([] { save("again"); }), "none");
    EXPECT_EQ(column("SELECT name FROM schema_probe ORDER BY srno"), (std::vector<std::string>{"again", "again"}));
}

// A statement inside a transaction that fails at any step dooms the whole
// save: one that cannot be compiled, as one whose run fails or a read that
// fails at a row. The rest of the save runs, its commit raises and stores
// nothing; the next save is whole.
TEST_F(Data, AStatementThatFailsAtAnyStepDoomsItsTransaction) {
    connect();
    struct Case {
        const char* step;
        std::function<void()> fail;
        std::string fault;
    };
    const Case cases[] = {
        {"compiling", [] { database::conn().exec("INSERT INTO no_such_table(name) VALUES (?)", "x"); },
         std::to_string(rt::ErrDbCommand) + " [SQLite]no such table: no_such_table (1)"},
        {"running", [] { database::conn().exec("INSERT INTO schema_probe(name) VALUES (?)", std::string(30, 'x')); },
         std::to_string(rt::ErrTextTooLong) + " The value is too long: name"},
        {"a row of a read",
         [] {
             // (without values the driver steps through the rows as they are read)
             db::Recordset rs =
                 database::conn().read("SELECT abs(x) FROM (SELECT 1 AS x UNION ALL SELECT -9223372036854775807 - 1)");
             rs.move_next();
         },
         std::to_string(rt::ErrDbCommand) + " [SQLite]integer overflow (1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        {
            db::Transaction t(database::conn());
            database::conn().exec("INSERT INTO schema_probe(name) VALUES (?)", "before");
            EXPECT_EQ(fault_words(c.fail), c.fault);
            database::conn().exec("INSERT INTO schema_probe(name) VALUES (?)", "after");
            EXPECT_EQ(fault_words([&t] { t.commit(); }).rfind(std::to_string(rt::ErrTransactionAborted) + " Nothing was saved: ", 0), 0u);
        }
        EXPECT_FALSE(database::conn().in_transaction());
        EXPECT_EQ(value("SELECT count(*) FROM schema_probe"), "0");
    }
    save("whole");
    EXPECT_EQ(committed_value("SELECT group_concat(name) FROM schema_probe"), "whole,whole");
}
