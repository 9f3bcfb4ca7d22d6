// Restoring a backup with scripts/restore-backup.
#include <QProcess>

#include <filesystem>

#include "backup_fixture.h"
#include "platform/server/backup.h"

namespace fs = std::filesystem;
using server_tests::BackupTest;
using Names = std::vector<std::string>;

class RestoreTest : public BackupTest {
protected:
    // Runs the restore script on a backup; returns its exit code.
    int restore(const std::string& backup) {
        QProcess p;
        p.start(QString(TAVRIN_SOURCE_DIR) + "/scripts/restore-backup", {QString::fromStdString(backup)});
        if (!p.waitForFinished(60000)) return -1;
        output_ = p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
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
