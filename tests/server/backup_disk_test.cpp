// Backups into a folder on the disk of the shop's database. The fixture
// stands the shop's data folder for a disk of its own
// (server::set_stand_in_file_systems); a folder inside it is on the
// database's disk, the other folders of the test's scratch folder are not.
#include <cerrno>
#include <filesystem>
#include <functional>

#include "backup_fixture.h"
#include "platform/server/backup.h"
#include "platform/server/backup_disk.h"
#include "platform/server/files.h"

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
// asked.
std::string said(const BackupKind& k, const std::string& f1, const std::string& f2, const server::Outcome& out) {
    return server::missed_words(f1, out.done, k.both || !out.done ? f2 : "", !out.copies.empty(), out, 0);
}

}  // namespace

// Every kind of backup whose copy lands on the database's disk says so, in
// either folder, beside a folder it missed too; on other disks nothing is
// said. The copy is made and logged all the same.
TEST_F(BackupTest, EveryBackupIntoAFolderOnTheDatabasesDiskSaysSo) {
    const std::string beside = dir_.file("data/backups"), gone = dir_.file("gone");
    fs::create_directories(beside);
    const std::string same_disk = " on the same disk as the shop's database", on_disk = "," + same_disk;
    struct Case {
        std::string folder1, folder2;
        std::string both, first_only;  // said where the second takes a copy too, and where it does not
    };
    const Case cases[] = {
        {beside, bak2_, "Backed up in folders 1 and 2, folder 1" + same_disk, "Backed up in folder 1" + on_disk},
        {bak1_, beside, "Backed up in folders 1 and 2, folder 2" + same_disk, ""},
        {beside, beside, "Backed up in folders 1 and 2, both" + same_disk, "Backed up in folder 1" + on_disk},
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
        EXPECT_EQ(said(k, usb, bak2_, out),
                  "Backup folder 1 " + usb + " is on a disk that is not mounted: backed up in folder 2 only" + on_disk);

        database::conn().exec("DELETE FROM backup_d");
        out = k.run(usb, "");
        EXPECT_EQ(names(usb), before);
        EXPECT_FALSE(out.done);
        EXPECT_TRUE(out.copies.empty());
        EXPECT_EQ(count("backup_d"), 0);
        EXPECT_EQ(said(k, usb, "", out), "Backup folder 1 " + usb + " is on a disk that is not mounted: no copy was made");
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
    EXPECT_FALSE(exists(server::backup_disks_file()));  // a look remembers nothing
    EXPECT_EQ(server::place_of_backup_folder(folder + "/", database), DiskPlace::OwnDisk);
    EXPECT_TRUE(exists(server::backup_disks_file()));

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
