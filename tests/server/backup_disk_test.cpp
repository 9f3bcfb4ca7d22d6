// Backups into a folder on the disk of the shop's database. The fixture
// stands the shop's data folder for a disk of its own
// (server::set_stand_in_file_systems); a folder inside it is on the
// database's disk, the other folders of the test's scratch folder are not.
#include <cerrno>
#include <filesystem>
#include <algorithm>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "backup_fixture.h"
#include "platform/db/disk.h"
#include "platform/db/disk_memory.h"
#include "platform/server/backup.h"
#include "platform/server/backup_disk.h"
#include "platform/server/files.h"
#include "support/children.h"

namespace fs = std::filesystem;
using server_tests::BackupTest;

namespace {

const rt::DateTime kDiskWhen{{2026, 12, 12}, {10, 31, 7}};

// One kind of backup run with its two folders; `both`: the second folder
// takes a copy beside the first (else only where the first cannot).
struct BackupKind {
    const char* what;
    std::function<server::Outcome(const std::string& folder1, const std::string& folder2)> run;
    bool both;
};

std::vector<BackupKind> every_backup_kind() {
    auto& c = database::conn();
    return {
        {"per invoice",
         [&c](const std::string& f1, const std::string& f2) {
             return server::invoice_backup(c, {f1, f2, "0", "00126", "Admin", kDiskWhen});
         },
         true},
        {"BACKUP 2",
         [&c](const std::string& f1, const std::string& f2) {
             return server::online_backup(c, {f1, f2, "20261212103107", "Admin", kDiskWhen});
         },
         true},
        {"BACKUP 1",
         [&c](const std::string& f1, const std::string& f2) {
             return server::offline_backup(c, {f1, f2, "2026-12-12-10-31-07", "Admin", kDiskWhen});
         },
         true},
        {"at exit",
         [&c](const std::string& f1, const std::string& f2) {
             return server::exit_backup(c, {f1, "20261212103107", "Admin", kDiskWhen, f2});
         },
         false},
        {"automatic",
         [&c](const std::string& f1, const std::string& f2) {
             return server::auto_backup(c, {.folder = f1, .kept = "0", .backup_time = "12:00:00",
                                            .username = "Admin", .tick = kDiskWhen, .folder2 = f2});
         },
         false},
    };
}

// What a window says of the outcome, the second folder named where it was
// asked (beside the first, or where the first did not take it or took it
// on the database's disk).
std::string said(const BackupKind& k, const std::string& f1, const std::string& f2, const server::Outcome& out) {
    const bool asked2 = k.both || !out.done || !out.copies.empty();
    return server::missed_words(f1, out.done, asked2 ? f2 : "", !out.copies.empty(), out, 0);
}

}  // namespace

// Every kind of backup whose copy lands on the database's disk says so, in
// either folder, beside a folder it missed too; on other disks nothing is
// said. The copy is made and logged all the same. Where the first folder
// is on the database's disk, the exit and automatic backups go into the
// second as well, as the others always do.
TEST_F(BackupTest, EveryBackupIntoAFolderOnTheDatabasesDiskSaysSo) {
    const std::string beside = dir_.file("data/backups"), gone = dir_.file("gone");
    fs::create_directories(beside);
    const std::string same_disk = " on the same disk as the shop's database", on_disk = "," + same_disk;
    struct Case {
        std::string folder1, folder2;
        std::string both, first_only;  // said where the second takes a copy too, and where it does not
    };
    const Case cases[] = {
        {beside, bak2_, "Backed up in folders 1 and 2, folder 1" + same_disk,
         "Backed up in folders 1 and 2, folder 1" + same_disk},
        {bak1_, beside, "Backed up in folders 1 and 2, folder 2" + same_disk, ""},
        {beside, beside, "Backed up in folders 1 and 2, both" + same_disk, "Backed up in folders 1 and 2, both" + same_disk},
        {gone, beside, "Backup folder 1 " + gone + " is not there: backed up in folder 2 only" + on_disk,
         "Backup folder 1 " + gone + " is not there: backed up in folder 2 only" + on_disk},
        {beside, "", "Backed up in folder 1" + on_disk, "Backed up in folder 1" + on_disk},
        {bak1_, bak2_, "", ""},
    };
    for (const BackupKind& k : every_backup_kind()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.what) + ": " + c.folder1 + " and " + c.folder2);
            const long long logged = count("backup_d");
            const server::Outcome out = k.run(c.folder1, c.folder2);
            EXPECT_TRUE(out.done || !out.copies.empty());
            EXPECT_EQ(count("backup_d"), logged + 1);
            EXPECT_EQ(said(k, c.folder1, c.folder2, out), k.both ? c.both : c.first_only);
        }
    }
}

// A folder that earlier backups found on a disk of its own and that is on
// the database's disk now is the empty mount point of a disk that is away:
// every kind of backup passes over it as over a disk that is not mounted
// (nothing written there, the copy in the second folder), and with no
// second folder nothing is made or logged.
TEST_F(BackupTest, AFolderThatLeftItsDiskForTheDatabasesIsAFailedBackup) {
    const std::string on_disk = ", on the same disk as the shop's database";
    int n = 0;
    for (const BackupKind& k : every_backup_kind()) {
        SCOPED_TRACE(k.what);
        const std::string usb = dir_.file("usb" + std::to_string(++n));
        fs::create_directories(usb);
        server::set_stand_in_file_systems({dir_.file("data"), usb});
        ASSERT_TRUE(k.run(usb, "").done);  // its disk seen by a backup
        const auto before = names(usb);
        // unplugged: its mount point is a folder on the database's disk
        server::set_stand_in_file_systems({dir_.path()});
        for (const auto& f : names(bak2_)) fs::remove_all(bak2_ + "/" + f);
        database::conn().exec("DELETE FROM backup_d");

        server::Outcome out = k.run(usb, bak2_);
        EXPECT_FALSE(out.done);
        EXPECT_EQ(names(usb), before);
        ASSERT_FALSE(out.failed.empty());
        EXPECT_EQ(out.failed[0].folder, usb);
        EXPECT_EQ(out.failed[0].os_error, ENOMEDIUM);
        EXPECT_EQ(names(bak2_).size(), 1u);
        EXPECT_EQ(value("SELECT path FROM backup_d"), bak2_);
        // the disk it was seen on named with both ways out
        const std::string seen_on = db::mount_point_of(usb) == "/" ? db::real_path(usb) : db::mount_point_of(usb);
        const std::string ways = ". Mount the disk at " + seen_on + " (plug it in), or, where that disk is gone for "
                                 "good, choose another folder (Settings, Backup) or have the program forget it "
                                 "(tavrin-setup --forget-disk " + seen_on + ")";
        EXPECT_EQ(said(k, usb, bak2_, out),
                  "Backup folder 1 " + usb + " is on a disk that is not mounted: backed up in folder 2 only" + on_disk +
                      ways);

        database::conn().exec("DELETE FROM backup_d");
        out = k.run(usb, "");
        EXPECT_EQ(names(usb), before);
        EXPECT_FALSE(out.done);
        EXPECT_TRUE(out.copies.empty());
        EXPECT_EQ(count("backup_d"), 0);
        EXPECT_EQ(said(k, usb, "", out),
                  "Backup folder 1 " + usb + " is on a disk that is not mounted: no copy was made" + ways);
    }
}

// Which disk a backup folder was on is remembered by each look that may
// remember; a folder that left its disk stays refused however often it is
// asked, and a database moved onto the folder's own disk is not a disk away.
TEST_F(BackupTest, TheDiskOfABackupFolderIsRememberedAndADatabaseMovedOntoItIsNoDiskAway) {
    using server::DiskPlace;
    const std::string data = dir_.file("data"), usb = dir_.file("usb"), folder = usb + "/bak";
    fs::create_directories(folder);
    const std::string database = data + "/tavrin.db";
    server::set_stand_in_file_systems({data, usb});
    EXPECT_EQ(server::look_at_backup_folder(folder, database), DiskPlace::OwnDisk);
    EXPECT_TRUE(db::disk_memory().backup_folders.empty());  // a look remembers nothing
    EXPECT_EQ(server::place_of_backup_folder(folder + "/", database), DiskPlace::OwnDisk);
    ASSERT_EQ(db::disk_memory().backup_folders.size(), 1u);
    EXPECT_EQ(db::disk_memory().backup_folders[0].folder, db::real_path(folder));
    EXPECT_TRUE(db::disk_memory().backup_folders[0].apart);

    server::set_stand_in_file_systems({dir_.path()});  // the disk away
    EXPECT_EQ(server::look_at_backup_folder(folder, database), DiskPlace::DiskLeft);
    EXPECT_EQ(server::place_of_backup_folder(folder, database), DiskPlace::DiskLeft);
    EXPECT_EQ(server::place_of_backup_folder(folder, database), DiskPlace::DiskLeft);

    server::set_stand_in_file_systems({data, usb});  // back, and the shop moved onto it
    EXPECT_EQ(server::place_of_backup_folder(folder, usb + "/tavrin.db"), DiskPlace::DatabaseDisk);

    // a folder never used: on the database's disk, said, not refused
    const std::string plain = dir_.file("plain");
    fs::create_directories(plain);
    server::set_stand_in_file_systems({});
    EXPECT_EQ(server::place_of_backup_folder(plain, database), DiskPlace::DatabaseDisk);
    EXPECT_EQ(server::place_of_backup_folder(dir_.file("not-there"), database), DiskPlace::Unknown);
}

// A backup folder whose disk is given up for good: refused while the disk
// is remembered, with both ways out; `--forget-disk` forgets the disk and
// every backup folder seen on it, saying which, and the next backup goes
// into that folder (on the PC's own disk now, said so where that is the
// database's). Every kind of backup alike.
TEST_F(BackupTest, AFolderOfADiskGivenUpTakesTheNextBackupOnceTheDiskIsForgotten) {
    int n = 0;
    for (const BackupKind& k : every_backup_kind()) {
        SCOPED_TRACE(k.what);
        const std::string usb = dir_.file("usb" + std::to_string(++n));
        fs::create_directories(usb);
        server::set_stand_in_file_systems({dir_.file("data"), usb});
        {
            // its disk mounted by hand and seen by a backup
            db::set_mount_facts(db::MountFacts{{"/", db::real_path(usb)}, {}});
            ASSERT_TRUE(k.run(usb, "").done);
        }
        const auto before = names(usb);
        db::set_mount_facts(db::MountFacts{{"/"}, {}});  // given up, its mount point left empty
        server::set_stand_in_file_systems({dir_.file("data")});
        server::Outcome out = k.run(usb, "");
        EXPECT_FALSE(out.done);
        EXPECT_EQ(names(usb), before);
        const std::string mount = db::real_path(usb);
        EXPECT_EQ(said(k, usb, "", out),
                  "Backup folder 1 " + usb + " is on a disk that is not mounted: no copy was made. Mount the disk at " +
                      mount + " (plug it in), or, where that disk is gone for good, choose another folder (Settings, "
                      "Backup) or have the program forget it (tavrin-setup --forget-disk " + mount + ")");

        const db::ForgottenDisk forgotten = db::forget_disk(mount);
        EXPECT_TRUE(forgotten.disk);
        EXPECT_EQ(forgotten.backup_folders, std::vector<std::string>{mount});
        out = k.run(usb, "");
        EXPECT_TRUE(out.done) << (out.errors.empty() ? "" : out.errors[0].description);
        EXPECT_EQ(names(usb).size(), before.size() + 1);
        db::set_mount_facts(std::nullopt);
    }
}

// Programs that each back up into a folder of their own at the same
// moment keep every folder in the memory, beside the disks remembered.
TEST_F(BackupTest, ProgramsRememberingBackupFoldersAtOnceKeepThemAll) {
    constexpr int kPrograms = 6;
    std::vector<std::string> folders;
    for (int i = 0; i < kPrograms; ++i) {
        folders.push_back(dir_.file("usb" + std::to_string(i)));
        fs::create_directories(folders.back());
    }
    const std::string database = dir_.file("data/tavrin.db");
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    testing_support::Children children;
    std::vector<pid_t> started;
    for (int i = 0; i < kPrograms; ++i) {
        const pid_t child = children.fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(go[1]);
            char c;
            (void)!::read(go[0], &c, 1);  // all at once, when the pipe closes
            _exit(server::place_of_backup_folder(folders[std::size_t(i)], database) == server::DiskPlace::OwnDisk ? 0
                                                                                                                  : 1);
        }
        started.push_back(child);
    }
    close(go[0]);
    close(go[1]);
    for (const pid_t child : started) {
        const int status = children.wait(child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::string> kept;
    for (const auto& b : db::disk_memory().backup_folders) kept.push_back(b.folder);
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected;
    for (const auto& f : folders) expected.push_back(db::real_path(f));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}
