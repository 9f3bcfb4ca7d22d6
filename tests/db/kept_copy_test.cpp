// The copies kept of the shop's database (before an upgrade, before a
// restore) are whole or not there, whenever their writing is stopped; what
// an interrupted copy or restore left is removed later, unless its process
// still runs.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/db/database.h"
#include "support/children.h"
#include "support/fixture.h"

namespace fs = std::filesystem;
using testing_support::Children;
using testing_support::TempDir;

namespace {

// The first column of the first row of `sql` on `file`, "" when it cannot be
// read ("" too for a file that is not a sound database).
std::string read_value(const std::string& file, const std::string& sql) {
    sqlite3* h = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            if (const auto* t = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(t);
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return out;
}

// The names in a folder but the copy's own and the log and index of the
// database copied (which its reader's kill leaves).
std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    for (const char* own : {"tavrin.db.version-11", "tavrin.db-wal", "tavrin.db-shm"}) names.erase(own);
    return names;
}

// A process that has ended, and one that runs until it is killed.
pid_t ended_process() {
    const pid_t p = fork();
    if (p == 0) _exit(0);
    waitpid(p, nullptr, 0);
    return p;
}

// A copy killed at any moment of its writing leaves either the whole copy
// under its name or nothing there: what it left under a name of its own is
// removed afterwards, and the folder holds what it held before.
TEST(KeptCopy, IsWholeOrAbsentWheneverItsWritingIsKilled) {
    TempDir dir;
    const std::string from = dir.file("tavrin.db");
    {
        // some 24 MB, a copy of which takes a while
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(from.c_str(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h,
                               "PRAGMA journal_mode = WAL; PRAGMA user_version = 11; CREATE TABLE t (b BLOB);"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                               "INSERT INTO t SELECT randomblob(4000) FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
    }
    const std::set<std::string> before = names_in(dir.path());
    const std::string to = dir.file("tavrin.db.version-11");
    int caught_writing = 0, whole = 0;
    // killed when its file under its own name holds that many bytes (0: as
    // soon as it is there), or not killed at all (-1)
    for (const long at_bytes : {0L, 1L << 20, 12L << 20, 22L << 20, -1L}) {
        SCOPED_TRACE(at_bytes);
        Children children;
        const pid_t copying = children.fork();
        if (copying == 0) {
            db::copy_database(from, to);
            _exit(0);
        }
        ASSERT_GT(copying, 0);
        const std::string partial = to + ".partial-" + std::to_string(copying);
        if (at_bytes >= 0) {
            for (int waited = 0; waited < 600000; ++waited) {
                std::error_code ec;
                const auto size = fs::file_size(partial, ec);
                if ((!ec && long(size) >= at_bytes) || waitpid(copying, nullptr, WNOHANG) == copying) break;
                usleep(50);
            }
            kill(copying, SIGKILL);
        }
        children.wait(copying);
        if (fs::exists(to)) {
            ++whole;
            EXPECT_EQ(read_value(to, "PRAGMA quick_check"), "ok");
            EXPECT_EQ(read_value(to, "SELECT count(*) FROM t"), "6000");
            EXPECT_EQ(read_value(to, "PRAGMA user_version"), "11");
            EXPECT_FALSE(fs::exists(to + "-wal"));
        }
        if (names_in(dir.path()) != before) ++caught_writing;
        db::remove_interrupted_copies(dir.path());
        EXPECT_EQ(names_in(dir.path()), before);
        std::error_code ec;
        fs::remove(to, ec);
    }
    // the kills came during a copy, and the copy let alone is whole
    EXPECT_GT(caught_writing, 0);
    EXPECT_GT(whole, 0);
}

// What is removed: a copy's file under its temporary name and its log, a
// restore's work folder, when the process that wrote it has ended (or, for
// an older program's work folder, names none); what a running process
// writes, and every other file, stays.
TEST(KeptCopy, WhatAnInterruptedCopyOrRestoreLeftIsRemovedUnlessItsProcessRuns) {
    TempDir dir;
    const std::string ended = std::to_string(ended_process());
    Children children;  // the running one is killed at the end, however the test ends
    const pid_t running = children.fork();
    if (running == 0) {
        pause();
        _exit(0);
    }
    ASSERT_GT(running, 0);
    const std::string runs = std::to_string(running);
    struct Left {
        std::string name;
        bool folder;
        bool removed;
    };
    const Left left[] = {
        {"tavrin.db.version-11.partial-" + ended, false, true},
        {"tavrin.db.version-11.partial-" + ended + "-journal", false, true},
        {"tavrin.db.before-restore.partial-" + ended, false, true},
        {"tavrin.db.before-restore.2.partial-" + ended + "-wal", false, true},
        {".restore." + ended + ".a1B2c3", true, true},
        {".restore.Xy12ab", true, true},
        {"tavrin.db.version-12.partial-" + runs, false, false},
        {".restore." + runs + ".a1B2c3", true, false},
        {"tavrin.db", false, false},
        {"tavrin.db-wal", false, false},
        {"tavrin.db.version-10", false, false},
        {"tavrin.db.before-restore", false, false},
        {"till-t1.lock", false, false},
        {"notes.partial-x1", false, false},
        {"notes.partial-12x", false, false},
        {"notes.partial-", false, false},
        {".restore.notes", false, false},  // a file: no restore's work folder
    };
    for (const Left& l : left) {
        if (l.folder) {
            fs::create_directory(dir.file(l.name));
            std::ofstream(dir.file(l.name + "/tavrin.db")) << "a whole database";
        } else {
            std::ofstream(dir.file(l.name)) << "x";
        }
    }
    db::remove_interrupted_copies(dir.path());
    for (const Left& l : left) EXPECT_EQ(fs::exists(dir.file(l.name)), !l.removed) << l.name;
    children.end_all();
}

}  // namespace

// A database named through a link (the shop's file on a disk of its own) is
// copied before its upgrade beside the file the link leads to, where the
// engine keeps its log: nothing is made beside the link, which stays a link.
TEST(KeptCopy, BeforeAnUpgradeThroughALinkIsBesideTheFileItLeadsTo) {
    TempDir dir;
    fs::create_directories(dir.file("schema"));
    fs::create_directories(dir.file("data"));
    fs::create_directories(dir.file("disk"));
    std::ofstream(dir.file("schema/1_first.sql")) << "CREATE TABLE first (x INTEGER);\n";
    const std::string real = dir.file("disk/shop.db"), link = dir.file("data/tavrin.db");
    db::create_database(real, dir.file("schema"));
    std::ofstream(dir.file("schema/2_second.sql")) << "CREATE TABLE second (x INTEGER);\n";
    fs::create_symlink("../disk/shop.db", link);

    const db::SchemaUpgrade done = db::upgrade_database(link, dir.file("schema"));
    EXPECT_EQ(done.to, 2);
    EXPECT_EQ(done.copy, real + ".version-1");
    EXPECT_EQ(read_value(real + ".version-1", "PRAGMA user_version"), "1");
    EXPECT_EQ(read_value(real, "PRAGMA user_version"), "2");
    EXPECT_TRUE(fs::is_symlink(link));
    std::set<std::string> beside_link;
    for (const auto& e : fs::directory_iterator(dir.file("data"))) beside_link.insert(e.path().filename().string());
    EXPECT_EQ(beside_link, std::set<std::string>{"tavrin.db"});
}
