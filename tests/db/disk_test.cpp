// A folder on a disk that is away: a mount point /etc/fstab names, or one a
// folder of the shop was seen on, with nothing mounted on it now. Told from
// what the code reads of the system (the mount table, /etc/fstab), which
// the tests stand in for, and from the mount points it remembers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/db/disk.h"
#include "platform/db/disk_memory.h"
#include "support/children.h"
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
    EXPECT_EQ(db::disks_file(), dir_.file(".tavrin-disk-memory"));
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
        // remembered only: it may be gone for good, and the way out that
        // keeps the shop is named with the memory
        EXPECT_EQ(db::disk_away_fix(*away), "Mount that disk at " + away->mount_point +
                                                " (plug it in), or, where no disk belongs there any more, have the "
                                                "program forget it (" + db::disks_file() +
                                                " remembers it): tavrin-setup --forget-disk " + away->mount_point);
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
    EXPECT_EQ(db::disk_away_fix(*away), "Mount that disk at " + away->mount_point + " (plug it in)");

    StandInDisk usb(dir_.file("media/usb"));
    EXPECT_FALSE(db::use_folder(usb.mount_point()));
    usb.unmount();
    EXPECT_NE(away_at(usb.mount_point()), "");
    db::forget_disks_above(usb.mount_point());
    EXPECT_EQ(away_at(usb.mount_point()), "");
    db::forget_disks_above(shop.mount_point());
    EXPECT_NE(away_at(shop.mount_point()), "");
}

namespace {
std::string read_text(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// A disk /etc/fstab names is told by fstab alone: remembered, it would
// lock the shop out once the home folder is on a PC where that line is
// gone. Its folders used, nothing of it is kept, and a memory of it from
// before (an older version's file, taken over) is dropped at the next use
// of any folder.
TEST_F(DiskAwayTest, AMountPointFstabNamesIsNotRemembered) {
    StandInDisk home(dir_.file("home"), true);
    { std::ofstream(db::older_disks_file()) << fs::weakly_canonical(home.mount_point()).string() << "\n"; }
    StandInDisk usb(dir_.file("media/usb"));
    EXPECT_FALSE(db::use_folder(home.mount_point() + "/anna/shop"));
    EXPECT_FALSE(db::use_folder(usb.mount_point()));
    EXPECT_EQ(db::remembered_disks(), std::vector<std::string>{fs::weakly_canonical(usb.mount_point()).string()});
}

// A line of an older version's memory as the folder it names, whatever
// ends it (an editor's carriage return, a "/", a blank): the disk is away
// at its mount point.
TEST_F(DiskAwayTest, ARememberedLineIsReadAsTheFolderItNames) {
    StandInDisk usb(dir_.file("media/usb"));
    usb.unmount();
    const std::string mount = fs::weakly_canonical(usb.mount_point()).string();
    for (const std::string& line : {mount + "\r", mount + "/", mount + "/\r", mount + " ", mount + "//"}) {
        SCOPED_TRACE(line);
        fs::remove(db::disk_memory_file());  // (taken over at each first read)
        { std::ofstream(db::older_disks_file()) << "/srv/other\n" << line << "\n"; }
        EXPECT_EQ(away_at(usb.mount_point() + "/shop/data"), mount);
        EXPECT_EQ(db::remembered_disks(), (std::vector<std::string>{"/srv/other", mount}));
    }
}

// A disk gone for good is forgotten by name (its mount point as remembered,
// or with a "/" after it): a folder under it is no longer away. One not
// remembered is not.
TEST_F(DiskAwayTest, ADiskForgottenIsNoLongerAway) {
    StandInDisk usb(dir_.file("media/usb")), other(dir_.file("media/other"));
    EXPECT_FALSE(db::use_folder(usb.mount_point() + "/shop"));
    EXPECT_FALSE(db::use_folder(other.mount_point()));
    usb.unmount();
    other.unmount();
    const std::string mount = fs::weakly_canonical(usb.mount_point()).string();
    ASSERT_EQ(away_at(usb.mount_point() + "/shop"), mount);
    EXPECT_TRUE(db::forget_disk(mount + "/").disk);
    EXPECT_EQ(away_at(usb.mount_point() + "/shop"), "");
    EXPECT_NE(away_at(other.mount_point()), "");
    EXPECT_FALSE(db::forget_disk(mount).any());
    EXPECT_FALSE(db::forget_disk(dir_.file("media")).any());
}

// Programs that each use a folder of a disk of their own at the same moment
// keep every one of those disks in the memory: each adds to what the others
// wrote, none writes over it.
TEST_F(DiskAwayTest, ProgramsAddingDisksAtOnceKeepThemAll) {
    constexpr int kPrograms = 8;
    std::vector<std::unique_ptr<StandInDisk>> disks;
    std::vector<std::string> mounts;
    for (int i = 0; i < kPrograms; ++i) {
        disks.push_back(std::make_unique<StandInDisk>(dir_.file("media/usb" + std::to_string(i))));
        mounts.push_back(fs::weakly_canonical(disks.back()->mount_point()).string());
    }
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::remove(db::disks_file());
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
                (void)!read(go[0], &c, 1);  // all at once, when the pipe closes
                _exit(db::use_folder(mounts[std::size_t(i)] + "/backups") ? 1 : 0);
            }
            started.push_back(child);
        }
        close(go[0]);
        close(go[1]);
        for (const pid_t child : started) {
            const int status = children.wait(child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::vector<std::string> kept = db::remembered_disks();
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, mounts) << read_text(db::disks_file());
    }
}

namespace {

std::string canonical(const std::string& path) { return fs::weakly_canonical(path).string(); }

void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

// The two files of an older version are taken over by the first read:
// every disk and backup folder they remembered is in the one memory, which
// is whole (a first and an end line), so the file a message names as
// remembering a disk is there. They are kept for an older version run
// again on this home: a disk or a backup folder's disk learnt later is
// written into them too (else that version would restore under the empty
// mount point of a disk it never heard of), a disk forgotten stays there;
// changed after, they are not read over the memory.
TEST_F(DiskAwayTest, TheOlderFilesAreTakenOverWholeAndKeptUpWithWhatIsLearnt) {
    const std::string disks = "/media/old\n/srv/b/\r\n";
    const std::string backups = "2049 1 /media/old/backups\n77 0 /srv/plain folder\nnot a line\n";
    write_text(db::older_disks_file(), disks);
    write_text(db::older_backup_disks_file(), backups);
    const db::DiskMemory before = db::disk_memory();
    EXPECT_EQ(before.disks, (std::vector<std::string>{"/media/old", "/srv/b"}));
    ASSERT_EQ(before.backup_folders.size(), 2u);
    EXPECT_EQ(before.backup_folders[1], (db::BackupFolderSeen{"/srv/plain folder", 77, false, ""}));
    const std::string text = read_text(db::disk_memory_file());
    EXPECT_EQ(text.rfind("tavrin disk memory 1\n", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 4), "end\n") << text;
    EXPECT_EQ(db::disk_memory_trouble(), "");

    StandInDisk usb(dir_.file("media/usb"));
    EXPECT_FALSE(db::use_folder(usb.mount_point()));
    const db::DiskMemory after = db::disk_memory();
    EXPECT_EQ(after.disks, (std::vector<std::string>{"/media/old", "/srv/b", canonical(usb.mount_point())}));
    EXPECT_EQ(after.backup_folders, before.backup_folders);
    EXPECT_EQ(read_text(db::older_disks_file()), disks + canonical(usb.mount_point()) + "\n");
    EXPECT_EQ(read_text(db::older_backup_disks_file()), backups);
    // a backup folder seen on another disk now has its line replaced, a new
    // one added, the others kept as they were
    db::change_disk_memory([](db::DiskMemory& m) {
        m.backup_folders[0] = {"/media/old/backups", 2050, true, "/media/old"};
        m.backup_folders.push_back({"/media/usb2/bak", 2051, true, "/media/usb2"});
    });
    EXPECT_EQ(read_text(db::older_backup_disks_file()),
              "77 0 /srv/plain folder\nnot a line\n2050 1 /media/old/backups\n2051 1 /media/usb2/bak\n");
    // forgotten here, a disk stays in the older files: that version goes on
    // refusing it
    EXPECT_TRUE(db::forget_disk("/media/old").any());
    EXPECT_EQ(read_text(db::older_disks_file()), disks + canonical(usb.mount_point()) + "\n");
    // an older file changed again is not read over the memory
    write_text(db::older_disks_file(), "/media/stale\n");
    EXPECT_EQ(db::disk_memory().disks, (std::vector<std::string>{"/srv/b", canonical(usb.mount_point())}));
}

// A memory that is not whole (cut by a power cut, to nothing or within a
// line; a line not understood) is never read as "no disk": it is set
// aside, what could be read of it is kept (a disk named before the cut is
// still away), and set-up and the start say so, naming both files, until
// the set-aside file is removed.
TEST_F(DiskAwayTest, ADamagedMemoryIsSetAsideAndSaidNeverReadAsNoDisk) {
    StandInDisk usb(dir_.file("media/usb"));
    const std::string mount = canonical(usb.mount_point());
    usb.unmount();
    struct Case {
        const char* what;
        std::string text;
        bool still_away;  // the disk read from what is left
    };
    const Case cases[] = {
        {"cut to nothing", "", false},
        {"no end line", "tavrin disk memory 1\ndisk\t" + mount + "\n", true},
        {"cut within a line", "tavrin disk memory 1\ndisk\t" + mount + "\ndisk\t/me", true},
        {"a line not understood", "tavrin disk memory 1\ndisk\t" + mount + "\nbackup\tx\t1\t\t/b\nend\n", true},
        {"no first line", "disk\t" + mount + "\nend\n", true},
        {"bytes of nothing", std::string(64, '\0'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir_.path()))
            if (e.path().filename().string().rfind(".tavrin-disk-memory", 0) == 0) fs::remove(e.path());
        write_text(db::disk_memory_file(), c.text);
        EXPECT_EQ(away_at(usb.mount_point()), c.still_away ? mount : "");
        const std::string aside = db::disk_memory_file() + ".damaged";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(read_text(aside), c.text);
        EXPECT_EQ(db::disk_memory_trouble(),
                  "The program's memory of the disks the shop's folders are on, " + db::disk_memory_file() +
                      ", was damaged (a power cut, a disk fault or an edit): it is set aside as " + aside +
                      ", and what could be read of it is kept. Mount the disks of the shop and of its backup folders "
                      "(plug them in): the program remembers each disk again as it uses it. Then remove " + aside);
        // the memory is whole again, with what was read
        EXPECT_EQ(read_text(db::disk_memory_file()).rfind("tavrin disk memory 1\n", 0), 0u);
        EXPECT_EQ(db::remembered_disks(), c.still_away ? std::vector<std::string>{mount} : std::vector<std::string>{});
        fs::remove(aside);
        EXPECT_EQ(db::disk_memory_trouble(), "");
    }
}

// A memory that cannot be read or kept (a folder in its place) is said
// with its file and the fix, and the shop goes on: a folder is used, and
// nothing is written over what is there.
TEST_F(DiskAwayTest, AMemoryThatCannotBeKeptIsSaidWithItsFileAndFix) {
    fs::create_directories(db::disk_memory_file() + "/inside");
    StandInDisk usb(dir_.file("media/usb"));
    EXPECT_FALSE(db::use_folder(usb.mount_point()));
    EXPECT_TRUE(fs::exists(db::disk_memory_file() + "/inside"));
    const std::string file = db::disk_memory_file();
    EXPECT_EQ(db::disk_memory_trouble(),
              "The program cannot keep its memory of the disks the shop's folders are on, " + file +
                  ": it is a folder, where the program keeps a file. Move that folder out of the way (mv " + file +
                  " " + file + ".folder): the program makes the file. Until then a disk that is not mounted may be "
                  "taken for an empty folder of this PC's own disk; the shop goes on");
    fs::remove_all(file);
    EXPECT_FALSE(db::use_folder(usb.mount_point()));
    EXPECT_EQ(db::remembered_disks(), std::vector<std::string>{canonical(usb.mount_point())});
}

// A writer killed anywhere (before, at or after its rename) leaves the
// memory it found or the one it wrote, whole: never an empty or a cut
// one, never a disk forgotten. One child stops itself right at the
// rename; others are killed at random moments while they write.
TEST_F(DiskAwayTest, AWriterKilledAtTheRenameLeavesTheMemoryWhole) {
    StandInDisk kept(dir_.file("media/kept"));
    EXPECT_FALSE(db::use_folder(kept.mount_point()));
    const std::string mount = canonical(kept.mount_point());
    testing_support::Children children;
    {
        const pid_t child = children.fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            db::before_disk_memory_rename([] { ::kill(::getpid(), SIGKILL); });
            db::change_disk_memory([](db::DiskMemory& m) { m.disks.push_back("/media/new"); });
            _exit(0);
        }
        const int status = children.wait(child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(db::remembered_disks(), std::vector<std::string>{mount});
        EXPECT_EQ(db::disk_memory_trouble(), "");
        // what it left is gone at the next write
        const std::string left = db::disk_memory_file() + ".new-" + std::to_string(child);
        EXPECT_TRUE(fs::exists(left));
        db::change_disk_memory([](db::DiskMemory& m) { m.disks.push_back("/media/next"); });
        EXPECT_FALSE(fs::exists(left));
        db::change_disk_memory([](db::DiskMemory& m) { m.disks.pop_back(); });
    }
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = children.fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int n = 0;; ++n)
                db::change_disk_memory([n](db::DiskMemory& m) {
                    m.backup_folders = {{"/media/b" + std::to_string(n % 7), 1, true, ""}};
                });
        }
        ::usleep(useconds_t(2000 + 1500 * round));
        ::kill(child, SIGKILL);
        children.wait(child);
        const std::string text = read_text(db::disk_memory_file());
        EXPECT_EQ(text.rfind("tavrin disk memory 1\n", 0), 0u) << text;
        EXPECT_EQ(db::remembered_disks(), std::vector<std::string>{mount});
        EXPECT_EQ(db::disk_memory_trouble(), "");
    }
}
