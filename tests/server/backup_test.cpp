// The backup services on a real temporary data source.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "backup_fixture.h"
#include "platform/server/backup.h"
#include "platform/server/files.h"
#include "platform/server/server.h"
#include "support/full_disk.h"
#include "support/stand_in_disk.h"

namespace fs = std::filesystem;
using server_tests::BackupTest;
using Names = std::vector<std::string>;

namespace {

const rt::DateTime kTick{{2026, 12, 12}, {12, 0, 3}};

server::AutoBackup auto_args(const std::string& folder, const std::string& kept) {
    return {.folder = folder, .kept = kept, .backup_time = "12:00:00", .username = "Admin", .tick = kTick,
            .folder2 = ""};
}

// Runs `f` with another user's rights when the test runs as root (whom no
// folder's mode keeps out), else as it is.
template <class F>
auto other_user_if_root(F f) {
    const bool root = geteuid() == 0;
    if (root && setresuid(65534, 65534, 0) != 0) ADD_FAILURE() << "cannot take another user's rights";
    auto result = f();
    if (root && setresuid(0, 0, 0) != 0) ADD_FAILURE() << "cannot take root's rights back";
    return result;
}

}  // namespace

class AutoBackupTest : public BackupTest {
protected:
    // Counter rows 1..n as earlier automatic backups left them, with files.
    void earlier_backups(int n) {
        for (int i = 1; i <= n; ++i) {
            database::conn().exec("INSERT INTO backup_coun (bbb, date) VALUES ('12:00:00', '2026/12/01')");
            touch(bak1_ + "/" + std::to_string(i) + ".dat");
        }
    }
    std::string log_row(int srno) {
        return value("SELECT backup_w || '|' || backup_u || '|' || date || '|' || time || '|' || path || '|' "
                     "|| file_name || '|' || username FROM backup_d WHERE srno = " + std::to_string(srno));
    }
};

TEST_F(AutoBackupTest, MakesTheNumberedFileLogsItAndDeletesBeyondTheKeptCount) {
    earlier_backups(12);
    touch(bak1_ + "/8_2.dat");       // a second backup once numbered 8
    touch(bak1_ + "/x8.dat");        // not a name the program gives
    touch(bak1_ + "/8.dat.txt");
    auto out = server::auto_backup(database::conn(), auto_args(bak1_, "5"));

    ASSERT_TRUE(out.ok()) << (out.errors.empty() ? "" : out.errors[0].description);
    EXPECT_EQ(out.made, bak1_ + "/13.dat");
    EXPECT_EQ(probe_rows(out.made), (Names{"apple", "O'Brien", "pear"}));
    EXPECT_EQ(value("SELECT max(srno) FROM backup_coun"), "13");
    EXPECT_EQ(value("SELECT bbb || ' ' || date FROM backup_coun WHERE srno = 13"), "12:00:03 2026/12/12");
    EXPECT_EQ(count("backup_d"), 1);
    EXPECT_EQ(log_row(1), " Auto |12:00:00|2026/12/12|10:30:00|" + bak1_ + "|13|Admin");
    EXPECT_EQ(out.deleted, (Names{bak1_ + "/8.dat", bak1_ + "/8_2.dat"}));
    EXPECT_EQ(names(bak1_), (Names{"1.dat", "10.dat", "11.dat", "12.dat", "13.dat", "2.dat", "3.dat", "4.dat",
                                   "5.dat", "6.dat", "7.dat", "8.dat.txt", "9.dat", "x8.dat"}));
}

TEST_F(AutoBackupTest, KeptCountDecidesWhichFileGoes) {
    struct Case { const char* kept; Names deleted; };
    const Case cases[] = {
        {"0", {}}, {"", {}}, {"10", {}}, {"3", {"1.dat"}}, {"1", {"3.dat"}}, {"2 ", {"2.dat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("kept '") + c.kept + "'");
        database::conn().exec("DELETE FROM backup_coun");
        database::conn().exec("DELETE FROM sqlite_sequence WHERE name = 'backup_coun'");
        fs::remove_all(bak1_);
        fs::create_directory(bak1_);
        earlier_backups(3);
        auto out = server::auto_backup(database::conn(), auto_args(bak1_, c.kept));
        ASSERT_TRUE(out.ok());
        EXPECT_EQ(out.made, bak1_ + "/4.dat");
        Names deleted;
        for (auto& f : out.deleted) deleted.push_back(fs::path(f).filename().string());
        EXPECT_EQ(deleted, c.deleted);
        EXPECT_EQ(names(bak1_).size(), 4 - c.deleted.size());
    }
}

TEST_F(AutoBackupTest, ATakenNameGetsASuffixAndTheOldFileStays) {
    touch(bak1_ + "/1.dat", "from another database");
    auto out = server::auto_backup(database::conn(), auto_args(bak1_, "0"));
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.made, bak1_ + "/1_2.dat");
    EXPECT_EQ(read(bak1_ + "/1.dat"), "from another database");
    EXPECT_EQ(value("SELECT file_name FROM backup_d"), "1_2");
}

TEST_F(AutoBackupTest, AMissingFolderFailsWithoutWritingOrDeleting) {
    earlier_backups(3);
    auto out = server::auto_backup(database::conn(), auto_args(dir_.file("gone"), "1"));
    EXPECT_FALSE(out.done);
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0].number, rt::ErrPathNotFound);
    EXPECT_EQ(count("backup_coun"), 3);
    EXPECT_EQ(count("backup_d"), 0);
    EXPECT_TRUE(out.deleted.empty());
    EXPECT_EQ(names(bak1_).size(), 3u);
}

class InvoiceBackupTest : public BackupTest {
protected:
    server::InvoiceBackup args(const std::string& pending, const std::string& kept) {
        return {.folder1 = bak1_, .folder2 = bak2_, .kept = kept, .pending_number = pending,
                .username = "Admin", .when = {{2026, 12, 12}, {9, 5, 1}}};
    }
};

TEST_F(InvoiceBackupTest, BacksUpCopiesLogsAndDeletesTheOlderNumber) {
    for (auto n : {"00116", "00117", "116"}) touch(bak1_ + "/" + n + ".dat");
    touch(bak2_ + "/00116.dat");
    auto out = server::invoice_backup(database::conn(), args("00126", "10"));
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.made, bak1_ + "/00126.dat");
    EXPECT_EQ(out.copies, (Names{bak2_ + "/00126.dat"}));
    EXPECT_EQ(probe_rows(bak2_ + "/00126.dat").size(), 3u);
    EXPECT_EQ(out.deleted, (Names{bak1_ + "/00116.dat"}));
    EXPECT_EQ(names(bak1_), (Names{"00117.dat", "00126.dat", "116.dat"}));
    EXPECT_EQ(names(bak2_), (Names{"00116.dat", "00126.dat"}));  // copies stay
    EXPECT_EQ(value("SELECT backup_w || '|' || backup_u || '|' || date || '|' || time || '|' || path || '|' "
                    "|| file_name || '|' || username FROM backup_d"),
              " sell | Auto |2026/12/12|09:05:01|" + bak1_ + "|125|Admin");
}

TEST_F(InvoiceBackupTest, TheOlderNameHasTheWidthOfThePendingNumber) {
    struct Case { const char* pending; const char* kept; const char* deleted; };
    const Case cases[] = {
        {"01005", "10", "00995.dat"}, {"00105", "10", "00095.dat"}, {"00126", "0", ""},
        {"00126", "", ""}, {"00005", "10", ""}, {"1005", "5", "1000.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pending) + " kept '" + c.kept + "'");
        for (auto n : {"00995", "00095", "0095", "995", "1000"}) touch(bak1_ + "/" + n + ".dat");
        auto out = server::invoice_backup(database::conn(), args(c.pending, c.kept));
        ASSERT_TRUE(out.ok());
        EXPECT_TRUE(exists(out.made));  // never the file just made
        Names deleted;
        for (auto& f : out.deleted) deleted.push_back(fs::path(f).filename().string());
        EXPECT_EQ(deleted, *c.deleted ? Names{c.deleted} : Names{});
    }
}

TEST_F(InvoiceBackupTest, AFailedBackupDeletesNothingAndLogsNothing) {
    touch(bak1_ + "/00116.dat");
    database::conn().begin();  // a backup cannot run inside an open transaction
    auto out = server::invoice_backup(database::conn(), args("00126", "10"));
    database::conn().rollback();
    EXPECT_FALSE(out.done);
    EXPECT_FALSE(out.errors.empty());
    EXPECT_EQ(names(bak1_), (Names{"00116.dat"}));
    EXPECT_TRUE(names(bak2_).empty());
    EXPECT_EQ(count("backup_d"), 0);

    auto bad = server::invoice_backup(database::conn(), args("../00126", "10"));
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(bad.errors[0].number, 52);
}

TEST_F(InvoiceBackupTest, ARepeatedNumberGetsASuffixInBothFolders) {
    ASSERT_TRUE(server::invoice_backup(database::conn(), args("00126", "10")).ok());
    auto again = server::invoice_backup(database::conn(), args("00126", "10"));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.made, bak1_ + "/00126_2.dat");
    EXPECT_EQ(again.copies, (Names{bak2_ + "/00126_2.dat"}));
}

// A first folder that cannot take the sale's backup (gone, read-only) or is
// not set: the second folder still receives it, made there directly and
// logged under that folder; nothing is deleted anywhere. A folder not set
// is passed over without an error.
TEST_F(InvoiceBackupTest, TheSecondFolderReceivesTheBackupWhenTheFirstCannot) {
    const std::string read_only = dir_.file("read-only");
    fs::create_directory(read_only);
    fs::permissions(read_only, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(bak2_, fs::perms::all);  // writable by the other user too
    struct Case {
        const char* what;
        std::string folder1;
        bool error;
    };
    const Case cases[] = {
        {"first folder gone", dir_.file("gone"), true},
        {"first folder read-only", read_only, true},
        {"first folder not set", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        database::conn().exec("DELETE FROM backup_d");
        for (const auto& n : names(bak2_)) fs::remove(bak2_ + "/" + n);
        touch(bak2_ + "/00116.dat");
        auto a = args("00126", "10");
        a.folder1 = c.folder1;
        const server::Outcome out = other_user_if_root([&] { return server::invoice_backup(database::conn(), a); });
        EXPECT_FALSE(out.done);
        EXPECT_EQ(out.copies, (Names{bak2_ + "/00126.dat"}));
        EXPECT_EQ(probe_rows(bak2_ + "/00126.dat").size(), 3u);
        EXPECT_EQ(names(bak2_), (Names{"00116.dat", "00126.dat"}));
        EXPECT_TRUE(names(read_only).empty());
        EXPECT_TRUE(out.deleted.empty());
        EXPECT_EQ(out.errors.size(), c.error ? 1u : 0u);
        EXPECT_EQ(column("SELECT path || '|' || file_name FROM backup_d"), (Names{bak2_ + "|125"}));
    }

    // the second folder not set: the backup in the first is all there is
    auto a = args("00127", "10");
    a.folder2 = "";
    auto out = server::invoice_backup(database::conn(), a);
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(out.made, bak1_ + "/00127.dat");
    EXPECT_TRUE(out.copies.empty());
}

// Each folder that took no backup of the sale is named with the system's
// reason of its failure there, which the sale window says in words: a
// folder gone or a file in its place, another user's folder (real, as
// another user when the test runs as root), a full disk (the engine's own
// "disk full" while it writes the copy), and a full or read-only disk met by
// the copy itself (made to fail, as no test can fill or lock a disk).
TEST_F(InvoiceBackupTest, EachFolderThatTookNoBackupIsNamedWithWhy) {
    const std::string others = dir_.file("others");
    fs::create_directory(others);
    fs::permissions(others, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    touch(dir_.file("a-file"));
    fs::permissions(bak1_, fs::perms::all);  // writable by the other user too
    fs::permissions(bak2_, fs::perms::all);
    using Failed = std::vector<std::pair<std::string, std::string>>;  // folder, why
    struct Case {
        const char* what;
        std::string folder1;
        std::function<void()> before;
        Failed failed;
        const char* made_in;  // the folder that holds the backup, "" for none
        bool other_user = false;
    };
    testing_support::FullDisk disk;
    const Case cases[] = {
        {"first folder gone", dir_.file("gone"), [] {}, {{dir_.file("gone"), "is not there"}}, "bak2"},
        {"a file where the first folder is", dir_.file("a-file"), [] {}, {{dir_.file("a-file"), "is not there"}},
         "bak2"},
        {"the first folder another user's", others, [] {},
         {{others, "may not be written by this user"}}, "bak2", true},
        {"the first disk full under the copy", bak1_, [&] { server::fail_writes_in(bak1_, ENOSPC); },
         {{bak1_, "is full"}}, "bak2"},
        {"the second disk read-only", bak1_, [&] { server::fail_writes_in(bak2_, EROFS); },
         {{bak2_, "is read-only"}}, "bak1"},
        {"both failing", bak1_, [&] {
             server::fail_writes_in(bak1_, ENOSPC);
             server::fail_writes_in(bak2_, EACCES);
         },
         {{bak1_, "is full"}, {bak2_, "may not be written by this user"}}, ""},
        {"the disk full while the engine writes", bak1_, [&] { disk.fill(); },
         {{bak1_, "is full"}, {bak2_, "is full"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& folder : {bak1_, bak2_})
            for (const auto& n : names(folder)) fs::remove(folder + "/" + n);
        c.before();
        auto a = args("00126", "10");
        a.folder1 = c.folder1;
        const server::Outcome out =
            c.other_user ? other_user_if_root([&] { return server::invoice_backup(database::conn(), a); })
                         : server::invoice_backup(database::conn(), a);
        disk.make_room();
        server::fail_writes_in(bak1_, 0);
        server::fail_writes_in(bak2_, 0);
        Failed failed;
        for (const auto& f : out.failed) failed.push_back({f.folder, server::folder_fault_words(f.os_error)});
        EXPECT_EQ(failed, c.failed);
        for (const std::string folder : {"bak1", "bak2"})
            EXPECT_EQ(names(folder == "bak1" ? bak1_ : bak2_),
                      folder == c.made_in ? Names{"00126.dat"} : Names{})
                << folder;
    }
}

// What keeps a backup out of a folder, in the words the sale window uses.
TEST_F(BackupTest, FolderTroubleSaysWhatKeepsTheBackupOut) {
    const std::string read_only = dir_.file("read-only");
    fs::create_directory(read_only);
    fs::permissions(read_only, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
    touch(dir_.file("a-file"));
    struct Case {
        const char* what;
        std::string folder;
        std::uintmax_t needed;
        const char* trouble;
        bool other_user = false;  // the folder is another user's
    };
    const Case cases[] = {
        {"nothing given", "", 0, "is not set"},
        {"blanks", "  ", 0, "is not set"},
        {"gone", dir_.file("gone"), 0, "is not there"},
        {"a file", dir_.file("a-file"), 0, "is not there"},
        {"read-only", read_only, 0, "cannot be written", true},
        {"more needed than the disk holds", bak1_, UINTMAX_MAX / 2, "is full"},
        {"room enough", bak1_, 4096, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto trouble = [&] { return server::folder_trouble(c.folder, c.needed); };
        EXPECT_EQ(c.other_user ? other_user_if_root(trouble) : trouble(), c.trouble);
    }
}

class ManualBackupTest : public BackupTest {
protected:
    server::ManualBackup args(const std::string& stamp) {
        return {.folder1 = bak1_, .folder2 = bak2_, .stamp = stamp, .username = "Admin",
                .when = {{2026, 12, 12}, {10, 31, 7}}};
    }
};

TEST_F(ManualBackupTest, OnlineBackupGoesIntoBothFoldersAndNeverOverwrites) {
    auto out = server::online_backup(database::conn(), args("202612121030"));
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.made, bak1_ + "/202612121030.dat");
    EXPECT_EQ(out.copies, (Names{bak2_ + "/202612121030.dat"}));
    EXPECT_EQ(probe_rows(out.copies[0]), (Names{"apple", "O'Brien", "pear"}));
    EXPECT_EQ(value("SELECT backup_w || '|' || backup_u || '|' || date || '|' || time || '|' || path || '|' "
                    "|| file_name FROM backup_d"),
              " Backup | Backup2 |2026/12/12|10:31:07|" + bak1_ + "|tavrin_Data.MDF");

    auto again = server::online_backup(database::conn(), args("202612121030"));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.made, bak1_ + "/202612121030_2.dat");
    EXPECT_EQ(again.copies, (Names{bak2_ + "/202612121030_2.dat"}));
}

// A first folder that is not there: the failure is named, and the backup
// is made in the second folder directly, logged there.
TEST_F(ManualBackupTest, OnlineBackupIntoAMissingFirstFolderGoesIntoTheSecond) {
    auto a = args("202612121030");
    a.folder1 = dir_.file("gone");
    auto out = server::online_backup(database::conn(), a);
    EXPECT_FALSE(out.done);
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0].number, rt::ErrPathNotFound);
    ASSERT_EQ(out.failed.size(), 1u);
    EXPECT_EQ(out.failed[0].folder, a.folder1);
    EXPECT_EQ(out.failed[0].os_error, ENOENT);
    EXPECT_EQ(out.copies, (Names{bak2_ + "/202612121030.dat"}));
    EXPECT_EQ(value("SELECT path FROM backup_d"), bak2_);
    EXPECT_FALSE(std::filesystem::exists(a.folder1));
}

TEST_F(ManualBackupTest, OfflineBackupCopiesTheDataFilesAndTheConnectionWorksAfterwards) {
    database::conn().exec("INSERT INTO backup_probe VALUES ('just written')");
    auto out = server::offline_backup(database::conn(), args("2026-12-12-10-30-0"));
    ASSERT_TRUE(out.ok()) << (out.errors.empty() ? "" : out.errors[0].description);
    EXPECT_FALSE(server::server_stopped());
    ASSERT_TRUE(database::conn().is_open());
    for (const auto& dir : {bak1_ + "/2026-12-12-10-30-0", bak2_ + "/2026-12-12-10-30-0"}) {
        SCOPED_TRACE(dir);
        EXPECT_EQ(names(dir), (Names{"tavrin_Data.MDF", "tavrin_Log.LDF"}));
        EXPECT_EQ(probe_rows(dir + "/tavrin_Data.MDF"), (Names{"apple", "O'Brien", "pear", "just written"}));
    }
    EXPECT_EQ(out.made, bak1_ + "/2026-12-12-10-30-0");
    EXPECT_EQ(value("SELECT backup_w || '|' || backup_u || '|' || path || '|' || file_name FROM backup_d"),
              " Backup | Backup1 |" + bak1_ + "|tavrin_Data.MDF");
    database::conn().exec("INSERT INTO backup_probe VALUES ('after')");
    EXPECT_EQ(count("backup_probe"), 5);

    // The same stamp again (both folders the same, too): new folders beside.
    auto a = args("2026-12-12-10-30-0");
    a.folder2 = bak1_;
    auto again = server::offline_backup(database::conn(), a);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.made, bak1_ + "/2026-12-12-10-30-0_2");
    EXPECT_EQ(again.copies, (Names{bak1_ + "/2026-12-12-10-30-0_3"}));
}

TEST_F(ManualBackupTest, OfflineBackupGoesOnPastAFailedFolderAndStartsTheServer) {
    struct Case { bool first_missing; bool done; std::size_t copies; long long rows; };
    const Case cases[] = {{false, true, 0, 1}, {true, false, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_missing ? "first folder missing" : "second folder missing");
        database::conn().exec("DELETE FROM backup_d");
        auto a = args(c.first_missing ? "a" : "b");
        (c.first_missing ? a.folder1 : a.folder2) = dir_.file("gone");
        auto out = server::offline_backup(database::conn(), a);
        EXPECT_EQ(out.done, c.done);
        EXPECT_EQ(out.copies.size(), c.copies);
        ASSERT_EQ(out.errors.size(), 1u);
        EXPECT_EQ(out.errors[0].number, rt::ErrPathNotFound);
        ASSERT_TRUE(database::conn().is_open());
        // the copy that exists is logged, in whichever folder it is
        EXPECT_EQ(count("backup_d"), c.rows);
        EXPECT_EQ(value("SELECT path FROM backup_d"), c.first_missing ? a.folder2 : a.folder1);
    }
}

TEST_F(BackupTest, ExitBackupCopiesIntoTheDigitsFolderAndLogs) {
    auto out = server::exit_backup(
        database::conn(),
        {.folder = bak1_, .stamp = "202612121030", .username = "Admin", .when = {{2026, 12, 12}, {18, 2, 9}}, .folder2 = ""});
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(names(bak1_ + "/202612121030"), (Names{"tavrin_Data.MDF", "tavrin_Log.LDF"}));
    EXPECT_EQ(probe_rows(bak1_ + "/202612121030/tavrin_Data.MDF").size(), 3u);
    ASSERT_TRUE(database::conn().is_open());
    EXPECT_EQ(value("SELECT backup_w || '|' || backup_u || '|' || date || '|' || time || '|' || path || '|' "
                    "|| file_name || '|' || username FROM backup_d"),
              " End | backup |2026/12/12|18:02:09|" + bak1_ + "|tavrin_Data.MDF|Admin");
}

// Every backup is the owner's only: files 0600, offline folders 0700; and
// nothing but finished backups carries a backup's name (the work in
// progress is a hidden name that is gone when the backup is done).
TEST_F(BackupTest, BackupsAreOwnerOnlyAndLeaveNoWorkFiles) {
    const rt::DateTime when{{2026, 12, 12}, {10, 30, 0}};
    auto online = server::online_backup(database::conn(), {bak1_, bak2_, "202612121030", "Admin", when});
    auto offline = server::offline_backup(database::conn(), {bak1_, bak2_, "2026-12-12-10-30-0", "Admin", when});
    auto invoice = server::invoice_backup(database::conn(), {bak1_, bak2_, "0", "00126", "Admin", when});
    ASSERT_TRUE(online.ok());
    ASSERT_TRUE(offline.ok());
    ASSERT_TRUE(invoice.ok());
    auto mode = [](const std::string& p) { return fs::status(p).permissions() & fs::perms::all; };
    for (const std::string& f : {online.made, online.copies.at(0), invoice.made, invoice.copies.at(0),
                                 offline.made + "/tavrin_Data.MDF", offline.made + "/tavrin_Log.LDF",
                                 offline.copies.at(0) + "/tavrin_Data.MDF"})
        EXPECT_EQ(mode(f), fs::perms::owner_read | fs::perms::owner_write) << f;
    for (const std::string& d : {offline.made, offline.copies.at(0)}) EXPECT_EQ(mode(d), fs::perms::owner_all) << d;
    EXPECT_EQ(names(bak1_), (Names{"00126.dat", "2026-12-12-10-30-0", "202612121030.dat"}));
    EXPECT_EQ(names(bak2_), (Names{"00126.dat", "2026-12-12-10-30-0", "202612121030.dat"}));
}

// A backup that fails midway leaves nothing: no file that looks like a
// backup, no journal, no half folder.
TEST_F(BackupTest, AFailedBackupLeavesNothingBehind) {
    database::conn().begin();  // a full copy cannot be taken inside an open transaction
    database::conn().exec("INSERT INTO backup_probe VALUES ('pending')");
    EXPECT_THROW(server::full_backup(database::conn(), bak1_ + "/1.dat"), rt::Error);
    database::conn().rollback();
    EXPECT_TRUE(names(bak1_).empty());

    // the name is taken while the copy is made: nothing is replaced, the
    // work file goes
    const std::string temp = server::temp_path_for(bak1_ + "/2.dat");
    EXPECT_EQ(fs::path(temp).filename().string(), ".2.dat.part");
    touch(bak1_ + "/2.dat", "someone else's");
    touch(temp, "half");
    EXPECT_THROW(server::publish(temp, bak1_ + "/2.dat"), rt::Error);
    EXPECT_EQ(read(bak1_ + "/2.dat"), "someone else's");
    server::remove_unfinished(temp);
    EXPECT_EQ(names(bak1_), (Names{"2.dat"}));

    // an offline copy whose folder cannot be finished leaves no folder
    fs::create_directory(bak2_ + "/2026-12-12-10-30-0");
    touch(bak2_ + "/2026-12-12-10-30-0/x");
    auto out = server::exit_backup(
        database::conn(),
        {.folder = bak2_, .stamp = "2026-12-12-10-30-0", .username = "Admin", .when = {{2026, 12, 12}, {18, 2, 9}}, .folder2 = ""});
    ASSERT_TRUE(out.ok());  // a free name is taken instead
    EXPECT_EQ(names(bak2_), (Names{"2026-12-12-10-30-0", "2026-12-12-10-30-0_2"}));
}

// Every backup (per invoice, automatic, BACKUP 1 and 2, at exit) into a
// first folder whose disk is away (its mount point an empty folder of the
// PC's disk, the disk seen there before) or that is read-only: nothing is
// written under the mount point, the folder is a failed one with why, and
// the copy goes into the second folder where the backup has one; said in
// the per-invoice backup's words, a disk away with both ways out (mount
// it, or choose another folder or forget a disk gone for good).
TEST_F(ManualBackupTest, EveryBackupPassesOverAFirstFolderItCannotWriteAndCopiesIntoTheSecond) {
    testing_support::StandInDisk usb(dir_.file("usb"));
    const std::string away = usb.mount_point();
    const auto ways = [](const std::string& mount) {
        const std::string disk = fs::weakly_canonical(mount).string();
        return ". Mount the disk at " + disk + " (plug it in), or, where that disk is gone for good, choose another "
               "folder (Settings, Backup) or have the program forget it (tavrin-setup --forget-disk " + disk + ")";
    };
    EXPECT_TRUE(server::online_backup(database::conn(), {away, "", "1", "Admin", {}}).done);  // seen on its disk
    usb.unmount();
    const rt::DateTime when{{2026, 12, 12}, {10, 31, 7}};
    struct Case {
        const char* what;
        std::function<server::Outcome(const std::string& folder1)> run;
        bool has_second;
    };
    const Case cases[] = {
        {"per invoice",
         [&](const std::string& f) { return server::invoice_backup(database::conn(), {f, bak2_, "0", "00126", "Admin", when}); },
         true},
        {"BACKUP 2", [&](const std::string& f) { return server::online_backup(database::conn(), {f, bak2_, "20261212103107", "Admin", when}); }, true},
        {"BACKUP 1", [&](const std::string& f) { return server::offline_backup(database::conn(), {f, bak2_, "2026-12-12-10-31-07", "Admin", when}); }, true},
        {"at exit", [&](const std::string& f) { return server::exit_backup(database::conn(), {f, "20261212103107", "Admin", when, bak2_}); }, true},
        {"automatic", [&](const std::string& f) { return server::auto_backup(database::conn(), auto_args(f, "0")); }, false},
    };
    const std::string read_only = bak1_;
    for (const bool disk_away : {true, false}) {
        const std::string folder1 = disk_away ? away : read_only;
        const std::string why = disk_away ? "is on a disk that is not mounted" : "is read-only";
        if (!disk_away) server::fail_writes_in(read_only, EROFS);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (disk_away ? ", the disk away" : ", read-only"));
            for (const auto& n : names(bak2_)) fs::remove_all(bak2_ + "/" + n);
            database::conn().exec("DELETE FROM backup_d");
            const server::Outcome out = c.run(folder1);
            EXPECT_FALSE(out.done);
            EXPECT_TRUE(fs::is_empty(folder1));
            ASSERT_FALSE(out.failed.empty());
            EXPECT_EQ(out.failed[0].folder, folder1);
            EXPECT_EQ(server::folder_fault_words(out.failed[0].os_error), why);
            EXPECT_EQ(out.copies.size(), c.has_second ? 1u : 0u);
            EXPECT_EQ(names(bak2_).size(), c.has_second ? 1u : 0u);
            EXPECT_EQ(count("backup_d"), c.has_second ? 1 : 0);
            EXPECT_EQ(server::missed_words(folder1, out.done, c.has_second ? bak2_ : "", !out.copies.empty(), out, 0),
                      "Backup folder 1 " + folder1 + " " + why + ": " +
                          (c.has_second ? "backed up in folder 2 only" : "no copy was made") +
                          (disk_away ? ways(away) : ""));
        }
        server::fail_writes_in(read_only, 0);
    }
    EXPECT_TRUE(database::conn().is_open());
    // with the second away too: no copy anywhere, both named
    testing_support::StandInDisk usb2(dir_.file("usb2"));
    EXPECT_TRUE(server::online_backup(database::conn(), {usb2.mount_point(), "", "2", "Admin", {}}).done);
    usb2.unmount();
    const server::Outcome none = server::invoice_backup(database::conn(), {away, usb2.mount_point(), "0", "00127", "Admin", when});
    EXPECT_TRUE(fs::is_empty(away));
    EXPECT_TRUE(fs::is_empty(usb2.mount_point()));
    EXPECT_EQ(server::missed_words(away, none.done, usb2.mount_point(), !none.copies.empty(), none, 0),
              "Backup folder 1 " + away + " is on a disk that is not mounted, folder 2 " + usb2.mount_point() +
                  " is on a disk that is not mounted: no copy was made" + ways(away) + ways(usb2.mount_point()));
}
