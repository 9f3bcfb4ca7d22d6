// A folder on a disk that is away: a mount point /etc/fstab names, or one a
// folder of the shop was seen on, with nothing mounted on it now. Told from
// what the code reads of the system (the mount table, /etc/fstab), which
// the tests stand in for, and from the mount points it remembers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/db/disk.h"
#include "support/fixture.h"
#include "support/stand_in_disk.h"

namespace fs = std::filesystem;
using testing_support::StandInDisk;
using testing_support::TempDir;

namespace {

// A folder of its own for the remembered disks (beside the odbc.ini).
class DiskAwayTest : public ::testing::Test {
protected:
    TempDir dir_;
    std::string old_ini_ = std::getenv("ODBCINI") ? std::getenv("ODBCINI") : "";
    void SetUp() override { setenv("ODBCINI", dir_.file("odbc.ini").c_str(), 1); }
    void TearDown() override {
        if (old_ini_.empty()) unsetenv("ODBCINI");
        else setenv("ODBCINI", old_ini_.c_str(), 1);
    }
    std::string away_at(const std::string& folder) {
        const auto away = db::disk_away(folder);
        return away ? away->mount_point : "";
    }
};

}  // namespace

// A disk mounted by hand leaves no trace once it is away: the program tells
// it by the mount point it saw a folder on. A folder used while its disk is
// mounted has that disk remembered; unmounted, the folder, the mount point
// itself and a folder under it not there are all away, nothing else is;
// mounted again, they are not.
TEST_F(DiskAwayTest, AFolderSeenOnAMountedDiskIsAwayOnceItsMountPointIsEmpty) {
    StandInDisk usb(dir_.file("media/usb"));
    fs::create_directories(usb.mount_point() + "/backups");
    // before any use nothing tells that disk
    usb.unmount();
    EXPECT_EQ(away_at(usb.mount_point() + "/backups"), "");
    usb.mount();
    EXPECT_FALSE(db::use_folder(usb.mount_point() + "/backups"));
    EXPECT_EQ(db::disks_file(), dir_.file(".tavrin-disks"));
    usb.unmount();
    for (const std::string& folder : {usb.mount_point() + "/backups", usb.mount_point(),
                                     usb.mount_point() + "/backups/not-there", usb.mount_point() + "/"}) {
        SCOPED_TRACE(folder);
        const auto away = db::use_folder(folder);
        ASSERT_TRUE(away);
        EXPECT_EQ(away->mount_point, fs::weakly_canonical(usb.mount_point()).string());
        EXPECT_FALSE(away->configured);
        EXPECT_EQ(db::disk_away_words(*away), folder + " is on a disk that is not mounted: nothing is mounted at " +
                                                  away->mount_point + ", where that disk belongs");
        EXPECT_EQ(db::disk_away_fix(*away), "Mount that disk at " + away->mount_point + " (plug it in)");
    }
    EXPECT_EQ(away_at(dir_.file("media")), "");
    EXPECT_EQ(away_at(dir_.file("media/usb2")), "");
    usb.mount();
    EXPECT_EQ(away_at(usb.mount_point() + "/backups"), "");
}

// A disk /etc/fstab names is away whenever nothing is mounted at its mount
// point, remembered or not; of two disks away, one inside the other, the
// outer one is named (it is mounted first). Forgetting the disks above a
// folder (a shop moved on purpose) forgets a remembered one, never one of
// /etc/fstab.
TEST_F(DiskAwayTest, FstabNamesADiskTheOuterDiskIsNamedAndAMoveForgetsTheRemembered) {
    StandInDisk shop(dir_.file("srv/shop"), true);
    StandInDisk inner(dir_.file("srv/shop/photos"));
    EXPECT_FALSE(db::use_folder(inner.mount_point()));
    shop.unmount();
    const auto away = db::disk_away(shop.mount_point() + "/photos/x");
    ASSERT_TRUE(away);
    EXPECT_EQ(away->mount_point, fs::weakly_canonical(shop.mount_point()).string());
    EXPECT_TRUE(away->configured);
    EXPECT_NE(db::disk_away_words(*away).find(", where that disk belongs (as /etc/fstab says)"), std::string::npos);

    StandInDisk usb(dir_.file("media/usb"));
    EXPECT_FALSE(db::use_folder(usb.mount_point()));
    usb.unmount();
    EXPECT_NE(away_at(usb.mount_point()), "");
    db::forget_disks_above(usb.mount_point());
    EXPECT_EQ(away_at(usb.mount_point()), "");
    db::forget_disks_above(shop.mount_point());
    EXPECT_NE(away_at(shop.mount_point()), "");
}
