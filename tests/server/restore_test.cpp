// Restoring a backup ("tavrin-setup --restore", which scripts/restore-backup
// calls).
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "backup_fixture.h"
#include "platform/db/restore.h"
#include "platform/rt/error.h"
#include "platform/server/backup.h"

namespace fs = std::filesystem;
using server_tests::BackupTest;
using Names = std::vector<std::string>;

class RestoreTest : public BackupTest {
protected:
    // Restores a backup as the set-up command does; returns its exit status.
    // (This test program's own open connection counts as a program that has
    // the database open.)
    int restore(const std::string& backup, const std::string& schema = std::string(TAVRIN_SOURCE_DIR "/schema")) {
        std::ostringstream out, err;
        const int status = db::restore_command(backup, out, err, schema);
        output_ = out.str() + err.str();
        return status;
    }
    std::string output_;
};

TEST_F(RestoreTest, BothKindsOfBackupRestoreIntoAWorkingDatabase) {
    const rt::DateTime when{{2026, 12, 12}, {10, 30, 0}};
    auto online = server::online_backup(database::conn(), {bak1_, bak2_, "202612121030", "Admin", when});
    database::conn().exec("INSERT INTO backup_probe VALUES ('in the offline backup')");
    auto offline = server::offline_backup(database::conn(), {bak1_, bak2_, "2026-12-12-10-30-0", "Admin", when});
    ASSERT_TRUE(online.ok());
    ASSERT_TRUE(offline.ok());

    struct Case { std::string backup; Names rows; };
    const Case cases[] = {
        {online.made, {"apple", "O'Brien", "pear"}},
        {offline.made, {"apple", "O'Brien", "pear", "in the offline backup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backup);
        database::conn().exec("INSERT INTO backup_probe VALUES ('after the backups')");
        // Refused while the program has the database open.
        EXPECT_EQ(restore(c.backup), 2) << output_;
        EXPECT_EQ(value("SELECT count(*) FROM backup_probe WHERE name = 'after the backups'") != "0", true);

        database::conn().close();
        ASSERT_EQ(restore(c.backup), 0) << output_;
        connect();
        EXPECT_EQ(column("SELECT name FROM backup_probe ORDER BY rowid"), c.rows);
        database::conn().exec("INSERT INTO backup_probe VALUES ('writable')");
    }
    EXPECT_TRUE(exists(db_file_ + ".before-restore"));
    EXPECT_TRUE(exists(db_file_ + ".before-restore.2"));
    EXPECT_EQ(restore(dir_.file("no such backup")), 1);
}

// Only a shop database is restored: an SQLite file of something else, or a
// shop database that lacks tables, is refused and nothing is replaced.
TEST_F(RestoreTest, AnyOtherSqliteFileIsRefused) {
    database::conn().close();
    const std::string before = read(db_file_);
    struct Case {
        const char* what;
        std::string sql;
    };
    const Case cases[] = {
        {"no schema version", "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('x');"},
        {"a version but no tables of the shop", "CREATE TABLE notes (t TEXT); PRAGMA user_version = 3;"},
        {"a newer program's", "CREATE TABLE notes (t TEXT); PRAGMA user_version = 999;"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir_.file("other" + std::to_string(++n) + ".dat");
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
        EXPECT_EQ(restore(file), 1) << output_;
        EXPECT_NE(output_.find("shop database"), std::string::npos) << output_;
        EXPECT_FALSE(exists(db_file_ + ".before-restore"));
        EXPECT_EQ(read(db_file_), before);
    }
    // a shop database missing one of its tables
    const std::string partial = dir_.file("partial.dat");
    fs::copy_file(db_file_, partial);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(partial.c_str(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "DROP TABLE pre_dis", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
    EXPECT_EQ(restore(partial), 1) << output_;
    EXPECT_NE(output_.find("pre_dis"), std::string::npos) << output_;
    EXPECT_FALSE(exists(db_file_ + ".before-restore"));
}

// The database a restore replaces is kept as one whole file, what its log
// still held written in (a shop going back by renaming it loses nothing),
// and no log of it is left to be taken as the restored file's. A backup the
// program cannot bring up to its schema refuses the restore: nothing is
// replaced.
TEST_F(RestoreTest, TheReplacedDatabaseIsKeptWholeAndABackupThatCannotBeBroughtUpReplacesNothing) {
    database::conn().close();
    const std::string backup = dir_.file("backup.dat");
    db::copy_database(db_file_, backup);
    // a program that ended with rows in the database's log alone
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* h = nullptr;
        sqlite3_open(db_file_.c_str(), &h);
        sqlite3_exec(h, "PRAGMA wal_autocheckpoint = 0; INSERT INTO backup_probe VALUES ('only in the log')", nullptr,
                     nullptr, nullptr);
        _exit(0);  // without closing: the log is not copied in
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_GT(fs::file_size(db_file_ + "-wal"), 0u);
    const std::string file_before = read(db_file_), log_before = read(db_file_ + "-wal");
    const auto in_log = Names{"apple", "O'Brien", "pear", "only in the log"};

    // a schema file this program would apply that fails: refused, nothing
    // replaced, nothing kept
    testing_support::TempDir schema;
    for (const auto& e : fs::directory_iterator(std::string(TAVRIN_SOURCE_DIR "/schema")))
        if (e.path().extension() == ".sql") fs::copy_file(e.path(), schema.file(e.path().filename().string()));
    const std::string bad = std::to_string(db::newest_schema_version(schema.path()) + 1) + "_bad.sql";
    std::ofstream(schema.file(bad)) << "CREATE TABLE new_item1 (x INTEGER);\n";
    EXPECT_EQ(restore(backup, schema.path()), 1) << output_;
    for (const std::string& piece : {std::string("could not be brought"), bad, std::string("nothing was replaced")})
        EXPECT_NE(output_.find(piece), std::string::npos) << piece << " in " << output_;
    EXPECT_FALSE(exists(db_file_ + ".before-restore"));
    EXPECT_EQ(read(db_file_), file_before);
    EXPECT_EQ(read(db_file_ + "-wal"), log_before);

    ASSERT_EQ(restore(backup), 0) << output_;
    const std::string kept = db_file_ + ".before-restore";
    EXPECT_NE(output_.find("kept the replaced database as " + kept), std::string::npos) << output_;
    EXPECT_FALSE(exists(kept + "-wal"));
    EXPECT_FALSE(exists(db_file_ + "-wal") && fs::file_size(db_file_ + "-wal") > 0);
    // the copy alone, with no log beside it, holds the rows of the log
    EXPECT_EQ(probe_rows(kept), in_log);
    EXPECT_EQ(probe_rows(db_file_), (Names{"apple", "O'Brien", "pear"}));
}

// A program started while a restore runs (after the restore saw no program
// with the shop open) whose cashier saves as the restore replaces the file:
// the save waits for the restore and is then refused in words (the file it
// opened was replaced), or is refused as busy; it is neither in the kept
// copy nor in the restored file, and the program started again saves into
// the restored file.
TEST_F(RestoreTest, ASavePressedDuringARestoreIsRefusedInWordsAndStoredNowhere) {
    database::conn().close();
    const std::string backup = dir_.file("backup.dat");
    db::copy_database(db_file_, backup);
    std::string said = "not pressed";
    std::thread cashier;
    std::ostringstream out, err;
    const int status =
        db::restore_command(backup, out, err, std::string(TAVRIN_SOURCE_DIR "/schema"), [this, &said, &cashier] {
            connect();
            cashier = std::thread([&said] {
                try {
                    db::Transaction t(database::conn());
                    database::conn().exec("INSERT INTO backup_probe VALUES ('pressed during the restore')");
                    t.commit();
                    said = "saved";
                } catch (const rt::Error& e) {
                    said = e.description;
                }
            });
        });
    ASSERT_TRUE(cashier.joinable());
    cashier.join();
    ASSERT_EQ(status, 0) << out.str() << err.str();
    EXPECT_TRUE(said.rfind("The shop's database file was replaced while the program was open: nothing was saved.", 0) ==
                    0 ||
                said == "The database is busy, try again")
        << said;
    database::conn().close();
    const Names before{"apple", "O'Brien", "pear"};
    EXPECT_EQ(probe_rows(db_file_ + ".before-restore"), before);
    EXPECT_EQ(probe_rows(db_file_), before);
    connect();
    database::conn().exec("INSERT INTO backup_probe VALUES ('after')");
    EXPECT_EQ(column("SELECT name FROM backup_probe ORDER BY rowid"), (Names{"apple", "O'Brien", "pear", "after"}));
}

// The usual reason for a restore: a database SQLite cannot read any more.
// It is kept beside the restored one as it was, byte for byte.
TEST_F(RestoreTest, ADamagedDatabaseIsKeptAsItWas) {
    database::conn().close();
    const std::string backup = dir_.file("backup.dat");
    db::copy_database(db_file_, backup);
    std::fstream(db_file_, std::ios::in | std::ios::out | std::ios::binary).write("overwritten by a fault!", 23);
    const std::string damaged = read(db_file_);
    ASSERT_EQ(restore(backup), 0) << output_;
    EXPECT_NE(output_.find("cannot be read as a database, as it was: " + db_file_ + ".before-restore"),
              std::string::npos)
        << output_;
    EXPECT_EQ(read(db_file_ + ".before-restore"), damaged);
    EXPECT_EQ(probe_rows(db_file_), (Names{"apple", "O'Brien", "pear"}));
}

// What a killed restore or copy left beside the database (its work folder
// holding a whole database, a kept copy under its temporary name) is removed
// by the next restore, whose kept copy then takes its plain name; every line
// the restore prints carries the set-up command's prefix.
TEST_F(RestoreTest, WhatAKilledRestoreLeftIsRemovedAndEveryLineSaysWhoSaysIt) {
    database::conn().close();
    const std::string backup = dir_.file("backup.dat");
    db::copy_database(db_file_, backup);
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const fs::path data = fs::path(db_file_).parent_path();
    const fs::path work = data / ".restore.Ab12Cd";
    fs::create_directory(work);
    fs::copy_file(db_file_, work / "tavrin.db");
    const std::string partial = db_file_ + ".before-restore.partial-" + std::to_string(gone);
    std::ofstream(partial) << "half a database";

    ASSERT_EQ(restore(backup), 0) << output_;
    EXPECT_FALSE(exists(work.string()));
    EXPECT_FALSE(exists(partial));
    EXPECT_TRUE(exists(db_file_ + ".before-restore"));
    EXPECT_FALSE(exists(db_file_ + ".before-restore.2"));
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().rfind(".restore.", 0), std::string::npos) << e.path();
    std::istringstream lines(output_);
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n)
        EXPECT_EQ(line.rfind("tavrin-setup: ", 0), 0u) << line;
    EXPECT_GE(n, 2);  // the kept copy and the restore
}

// A shop whose data/tavrin.db is a link to its file on a disk of its own
// choosing: the restore is refused while the program has it open, as for a
// plain file, and touches nothing; with the program closed it goes into the
// file the link leads to, the link stays a link to it, and the replaced
// database is kept beside that file, nothing of the restore beside the link.
// A link whose file's folder is not there (a disk not mounted) replaces
// nothing, with the status of a database that is not there.
TEST_F(RestoreTest, ThroughALinkTheFileItLeadsToIsRestoredAndTheLinkStaysALink) {
    database::conn().close();
    const std::string backup = dir_.file("backup.dat");
    db::copy_database(db_file_, backup);
    fs::create_directory(dir_.file("disk"));
    const std::string real = dir_.file("disk/shop.db");
    fs::rename(db_file_, real);
    fs::create_symlink("../disk/shop.db", db_file_);
    const std::string data = fs::path(db_file_).parent_path().string();

    connect();
    database::conn().exec("INSERT INTO backup_probe VALUES ('after the backup')");
    EXPECT_EQ(restore(backup), 2) << output_;
    EXPECT_NE(output_.find("the database is in use"), std::string::npos) << output_;
    EXPECT_TRUE(fs::is_symlink(db_file_));
    EXPECT_EQ(value("SELECT count(*) FROM backup_probe"), "4");
    database::conn().close();
    EXPECT_EQ(names(dir_.file("disk")), (Names{"shop.db"}));

    ASSERT_EQ(restore(backup), 0) << output_;
    EXPECT_NE(output_.find("into " + real + " (the file " + db_file_ + " leads to)"), std::string::npos) << output_;
    ASSERT_TRUE(fs::is_symlink(db_file_));
    EXPECT_EQ(fs::read_symlink(db_file_), fs::path("../disk/shop.db"));
    EXPECT_EQ(names(data), (Names{"tavrin.db"}));
    EXPECT_EQ(names(dir_.file("disk")), (Names{"shop.db", "shop.db.before-restore"}));
    EXPECT_EQ(probe_rows(real), (Names{"apple", "O'Brien", "pear"}));
    EXPECT_EQ(probe_rows(real + ".before-restore"), (Names{"apple", "O'Brien", "pear", "after the backup"}));
    // the program started again works on the restored file through the link
    connect();
    database::conn().exec("INSERT INTO backup_probe VALUES ('after the restore')");
    database::conn().close();
    EXPECT_EQ(probe_rows(real), (Names{"apple", "O'Brien", "pear", "after the restore"}));

    fs::remove(db_file_);
    fs::create_symlink(dir_.file("unmounted/shop.db"), db_file_);
    EXPECT_EQ(restore(backup), 2) << output_;
    EXPECT_NE(output_.find("whose folder " + dir_.file("unmounted") + " is not there"), std::string::npos) << output_;
    EXPECT_EQ(fs::read_symlink(db_file_), fs::path(dir_.file("unmounted/shop.db")));
    EXPECT_EQ(names(data), (Names{"tavrin.db"}));
}
