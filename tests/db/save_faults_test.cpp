// Saves that cannot go into the shop's file: the file replaced or deleted
// under the running program, a disk that refuses writes, a file this user
// may not write said at the open; and the state of the connection's
// transactions after such faults.
#include "support/fixture.h"

#include <sqlite3.h>

#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/rt/error.h"
#include "platform/ui/program.h"
#include "failing_driver.h"
#include "support/children.h"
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

// A shop's file this user may not even read is said at the open with whose
// it is and what to do, as one it may not write is (below), under the
// number of a database that does not open: another user's file (0600, a
// copy made with sudo) to be given to this user, this user's own to be
// made readable; the same open succeeds once that is done. Run as root, the
// open is made with another user's rights, as below.
TEST_F(Data, AShopFileThisUserMayNotReadIsSaidWithItsOwnerAndTheFixAtTheOpen) {
    database::conn().close();
    const bool root = geteuid() == 0;
    const uid_t user = root ? 65534 : geteuid();
    const passwd* pw = getpwuid(user);
    const std::string name = pw ? pw->pw_name : "uid " + std::to_string(user);
    constexpr fs::perms enter = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(dir_.path(), enter);
    if (root) {
        for (const std::string& path : {std::string(std::getenv("ODBCINI")), dir_.file("data"), db_file_})
            ASSERT_EQ(chown(path.c_str(), user, user), 0) << path;
    }
    const auto open_as_user = [&] {
        if (root) {
            EXPECT_EQ(setresuid(user, user, 0), 0);
        }
        const std::string said = fault_words([] { database::conn().open("DSN=tavrin"); });
        database::conn().close();
        if (root) {
            EXPECT_EQ(setresuid(0, 0, 0), 0);
        }
        return said;
    };
    struct Case {
        const char* what;
        uid_t owner;
        std::string said;
    };
    const std::string start = std::to_string(rt::ErrProviderFailure) + " The shop's database " + db_file_ +
                              " cannot be read by user \"" + name + "\": ";
    const Case cases[] = {
        {"another user's file, 0600", 0,
         "the file belongs to user \"root\". Give it to user \"" + name + "\" (sudo chown " + name + " " + db_file_ +
             "), or run the program as \"root\", then start the program again."},
        {"this user's own file, no read right", user,
         "the file is not readable. Make it readable (chmod u+rw " + db_file_ + "), then start the program again."},
    };
    ASSERT_EQ(open_as_user(), "none");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owner != user && !root) continue;
        if (root) {
            ASSERT_EQ(chown(db_file_.c_str(), c.owner, c.owner), 0);
        }
        fs::permissions(db_file_, c.owner == user ? fs::perms::owner_write : fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(open_as_user(), start + c.said);
        if (root) {
            ASSERT_EQ(chown(db_file_.c_str(), user, user), 0);
        }
        fs::permissions(db_file_, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(open_as_user(), "none");
    }
}

// A shop's file this user may not write is said at the open, before any
// window reads it: the file, why (the file or its log another user's, the
// file read-only, a folder where its log cannot be made, a disk refusing
// writes) and what to do, under the number of a read-only database; the
// same open succeeds once the cause is gone (the program started again).
// Modes do not stop root: run as root, the open is made with another
// user's rights (65534), over a shop and an odbc.ini made its own (unixODBC
// reads no data source from a user's odbc.ini that user may not write),
// whose group stays root's: what it may read or enter is so for group and
// others alike.
TEST_F(Data, AShopFileThisUserMayNotWriteIsSaidWithItsCauseAtTheOpen) {
    database::conn().close();
    const bool root = geteuid() == 0;
    const uid_t user = root ? 65534 : geteuid();
    const passwd* pw = getpwuid(user);
    const std::string name = pw ? pw->pw_name : "uid " + std::to_string(user);
    const std::string data = dir_.file("data");
    const auto own = [&](const std::string& path, uid_t to) {
        if (root) {
            ASSERT_EQ(chown(path.c_str(), to, to), 0) << path;
        }
    };
    constexpr fs::perms read = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr fs::perms enter = read | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(dir_.path(), fs::perms::owner_all | enter);
    own(std::getenv("ODBCINI"), user);
    own(data, user);
    own(db_file_, user);
    const auto open_as_user = [&] {
        if (root) {
            EXPECT_EQ(setresuid(user, user, 0), 0);
        }
        const std::string said = fault_words([] { database::conn().open("DSN=tavrin"); });
        database::conn().close();
        if (root) {
            EXPECT_EQ(setresuid(0, 0, 0), 0);
        }
        return said;
    };
    std::optional<RefusingDisk> disk;
    struct Case {
        const char* what;
        bool root_only;  // another user's files: only root makes them
        std::function<void()> make, undo;
        std::vector<std::string> said;
    };
    const auto mode = [](const std::string& path, fs::perms p) { fs::permissions(path, p); };
    const Case cases[] = {
        {"another user's file, which that user may read", true,
         [&] {
             own(db_file_, 0);
             mode(db_file_, read | fs::perms::owner_write);
         },
         [&] { own(db_file_, user); },
         {" by user \"" + name + "\": the file belongs to user \"root\". Give it to user \"" + name + "\" (sudo chown " +
          name + " " + db_file_ + "), or run the program as \"root\", then start the program again."}},
        // (the open makes the log and its index with the file's mode: they
        // are named, and made writable, with it)
        {"a read-only file", false, [&] { mode(db_file_, read); },
         [&] {
             for (const char* side : {"", "-wal", "-shm"})
                 if (fs::exists(db_file_ + side))
                     fs::permissions(db_file_ + side, fs::perms::owner_write, fs::perm_options::add);
         },
         {" by user \"" + name + "\": the file", " read-only. Make ", " writable (chmod u+w " + db_file_,
          "), then start the program again."}},
        {"a folder the user may not write", false,
         [&] {
             own(data, 0);
             mode(data, fs::perms::owner_all | enter);
             if (!root) fs::permissions(data, fs::perms::owner_write, fs::perm_options::remove);
         },
         [&] {
             own(data, user);
             mode(data, fs::perms::owner_all);
         },
         {" by user \"" + name + "\": its folder " + data +
              " may not be written by that user, and the database makes its log there. Give that user the right to "
              "write it",
          "then start the program again."}},
        {"its log and index another user's (a program started as root, killed)", true,
         [&] {
             testing_support::Children children;
             const pid_t child = children.fork();
             if (child == 0) {
                 sqlite3* h = nullptr;
                 sqlite3_open(db_file_.c_str(), &h);
                 sqlite3_exec(h, "PRAGMA wal_autocheckpoint = 0; INSERT INTO schema_probe(name) VALUES ('x')",
                              nullptr, nullptr, nullptr);
                 _exit(0);  // without closing: its log and index stay
             }
             children.wait(child);
             own(db_file_ + "-wal", 0);
             own(db_file_ + "-shm", 0);
         },
         [&] {
             own(db_file_ + "-wal", user);
             own(db_file_ + "-shm", user);
         },
         {" by user \"" + name + "\": its log " + db_file_ + "-wal, its log's index " + db_file_ +
          "-shm belong to user \"root\". Give them to user \"" + name + "\" (sudo chown " + name + " " + db_file_ +
          "-wal " + db_file_ + "-shm), or run the program as \"root\""}},
        {"a disk that is read-only", false,
         [&] {
             disk.emplace(data);
             disk->refuse(RefusingDisk::How::ReadOnly);
         },
         [&] { disk.reset(); },
         {": the disk it is on refuses to write it. Start the program again once the disk takes writes"}},
        {"a disk failing its writes", false,
         [&] {
             disk.emplace(data);
             disk->refuse(RefusingDisk::How::Failing);
         },
         [&] { disk.reset(); },
         {": the disk it is on refuses to write it. Start the program again once the disk takes writes"}},
    };
    const std::string start = std::to_string(rt::ErrDbReadOnly) + " The shop's database " + db_file_ + " cannot be written";
    ASSERT_EQ(open_as_user(), "none");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.root_only && !root) continue;
        c.make();
        const std::string said = open_as_user();
        EXPECT_EQ(said.rfind(start, 0), 0u) << said;
        for (const std::string& piece : c.said) EXPECT_NE(said.find(piece), std::string::npos) << piece << " in " << said;
        c.undo();
        EXPECT_EQ(open_as_user(), "none");
    }
}

// A shop's file on a disk mounted read-only (a mount of its own, in a child
// with a mount table of its own) is said with the disk as the cause. Where
// no mount can be made here the case is skipped.
TEST_F(Data, AShopFileOnADiskMountedReadOnlyIsSaidAtTheOpen) {
    database::conn().close();
    const std::string disk = dir_.file("disk"), file = disk + "/tavrin.db";
    fs::create_directory(disk);
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    testing_support::Children children;
    const pid_t child = children.fork();
    if (child == 0) {
        close(answer[0]);
        std::string said = "-";
        std::error_code ec;
        if (unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            mount("tavrin-test", disk.c_str(), "tmpfs", 0, nullptr) == 0 && fs::copy_file(db_file_, file, ec) &&
            mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0) {
            db::Connection c;
            said = fault_words([&] { c.open("Driver=SQLite3;Database=" + file); });
        }
        (void)!write(answer[1], said.data(), said.size());
        _exit(0);
    }
    ASSERT_GT(child, 0);
    close(answer[1]);
    std::string said;
    char buf[512];
    for (ssize_t n; (n = read(answer[0], buf, sizeof buf)) > 0;) said.append(buf, std::size_t(n));
    close(answer[0]);
    children.wait(child);
    if (said == "-") GTEST_SKIP() << "no read-only mount can be made here";
    EXPECT_EQ(said, std::to_string(rt::ErrDbReadOnly) + " The shop's database " + file +
                        " cannot be written: its disk is mounted read-only. Mount that disk for writing, then start "
                        "the program again.");
}
