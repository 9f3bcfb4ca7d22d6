// Restoring a backup ("tavrin-setup --restore", which scripts/restore-backup
// calls).
#include <sqlite3.h>

#include <filesystem>
#include <sstream>

#include "backup_fixture.h"
#include "platform/db/restore.h"
#include "platform/server/backup.h"

namespace fs = std::filesystem;
using server_tests::BackupTest;
using Names = std::vector<std::string>;

class RestoreTest : public BackupTest {
protected:
    // Restores a backup as the set-up command does; returns its exit status.
    // (This test program's own open connection counts as a program that has
    // the database open.)
    int restore(const std::string& backup) {
        std::ostringstream out, err;
        const int status = db::restore_command(backup, out, err, std::string(TAVRIN_SOURCE_DIR) + "/schema");
        output_ = out.str() + err.str();
        return status;
    }
    std::string output_;
};

TEST_F(RestoreTest, BothKindsOfBackupRestoreIntoAWorkingDatabase) {
    const rt::DateTime when{{2026, 12, 12}, {10, 30, 0}};
    auto online = server::online_backup(conn(), {bak1_, bak2_, "202612121030", "Admin", when});
    conn().exec("INSERT INTO backup_probe VALUES ('in the offline backup')");
    auto offline = server::offline_backup(conn(), {bak1_, bak2_, "2026-12-12-10-30-0", "Admin", when});
    ASSERT_TRUE(online.ok());
    ASSERT_TRUE(offline.ok());

    struct Case { std::string backup; Names rows; };
    const Case cases[] = {
        {online.made, {"apple", "O'Brien", "pear"}},
        {offline.made, {"apple", "O'Brien", "pear", "in the offline backup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backup);
        conn().exec("INSERT INTO backup_probe VALUES ('after the backups')");
        // Refused while the program has the database open.
        EXPECT_EQ(restore(c.backup), 2) << output_;
        EXPECT_EQ(value("SELECT count(*) FROM backup_probe WHERE name = 'after the backups'") != "0", true);

        conn().close();
        ASSERT_EQ(restore(c.backup), 0) << output_;
        connect();
        EXPECT_EQ(column("SELECT name FROM backup_probe ORDER BY rowid"), c.rows);
        conn().exec("INSERT INTO backup_probe VALUES ('writable')");
    }
    EXPECT_TRUE(exists(db_file_ + ".before-restore"));
    EXPECT_TRUE(exists(db_file_ + ".before-restore.2"));
    EXPECT_EQ(restore(dir_.file("no such backup")), 1);
}

// Only a shop database is restored: an SQLite file of something else, or a
// shop database that lacks tables, is refused and nothing is replaced.
TEST_F(RestoreTest, AnyOtherSqliteFileIsRefused) {
    conn().close();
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
