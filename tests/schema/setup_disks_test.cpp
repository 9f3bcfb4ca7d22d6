// The set-up commands where the shop's disk is away, its folder not there,
// or a new shop goes on another disk: what each makes, refuses and says.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/database.h"
#include "platform/db/disk.h"
#include "platform/db/shop.h"
#include "platform/rt/error.h"
#include "schema/setup_command.h"
#include "support/fixture.h"
#include "support/stand_in_disk.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

// A shop whose disk is away (its mount point left an empty folder of the
// PC's own disk): no set-up command makes or writes anything there, each
// names the disk, and the file's status is a missing file's (2). Mounted
// again, the shop is as it was. The disk is told by /etc/fstab, or, for one
// mounted by hand, by the disk the shop's folder was seen on at set-up.
TEST_F(SetupCommand, NoCommandWritesUnderTheMountPointOfADiskThatIsAway) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    const std::string backup = dir_.file("backup.dat");
    for (const bool in_fstab : {false, true}) {
        SCOPED_TRACE(in_fstab ? "a disk /etc/fstab names" : "a disk mounted by hand");
        const std::string mnt = dir_.file(in_fstab ? "fstab-disk" : "usb");
        testing_support::StandInDisk disk(mnt, in_fstab);
        const std::string mount_point = fs::weakly_canonical(mnt).string();
        ScopedEnv root("TAVRIN_ROOT", mnt + "/shop");
        const std::string file = mnt + "/shop/data/tavrin.db";
        fs::create_directory(mnt + "/shop");  // the shop's folder made on its disk first
        fs::remove(dir_.file("odbc.ini"));
        ASSERT_EQ(run({}), 0) << err_.str();
        db::copy_database(file, backup + (in_fstab ? "2" : ""));
        const std::string ini = read_file(dir_.file("odbc.ini"));
        disk.unmount();
        const std::vector<std::vector<std::string>> commands = {
            {}, {"--if-missing"}, {"--check"}, {"--reset-password", "Admin"}, {"--restore", backup}};
        for (const auto& args : commands) {
            SCOPED_TRACE(args.empty() ? "set-up" : args[0]);
            EXPECT_EQ(run(args), 2) << out_.str() << err_.str();
            EXPECT_NE(err_.str().find("is on a disk that is not mounted: nothing is mounted at " + mount_point +
                                      ", where that disk belongs"),
                      std::string::npos)
                << err_.str();
            // a disk only remembered may be gone for good: the way out that
            // keeps the shop is named with it
            const std::string fix = "Mount that disk at " + mount_point + " (plug it in)" +
                                    (in_fstab ? std::string()
                                              : ", or, where no disk belongs there any more, have the program forget "
                                                "it (" + db::disks_file() +
                                                    " remembers it): tavrin-setup --forget-disk " + mount_point);
            EXPECT_NE(err_.str().find(fix + ", then run tavrin-setup again"), std::string::npos) << err_.str();
            // no new shop offered where a disk is away
            EXPECT_EQ(err_.str().find("--new-shop"), std::string::npos) << err_.str();
            EXPECT_TRUE(fs::is_empty(mnt));
            EXPECT_EQ(read_file(dir_.file("odbc.ini")), ini);
        }
        disk.mount();
        EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
        EXPECT_EQ(run({"--check"}), 0) << err_.str();
    }
}

// A shop whose file is at the top of a disk: a restore while that disk is
// away is refused (the program's own message for a missing file points at
// a restore) and says how a shop moved to another disk on purpose is put
// back; with --new-disk it is, into the folder as it now is.
TEST_F(SetupCommand, ARestoreOntoADiskThatIsAwayIsRefusedUnlessTheShopMovesOnPurpose) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    ASSERT_EQ(run({}), 0) << err_.str();
    const std::string backup = dir_.file("backup.dat");
    db::copy_database(db_file(), backup);
    testing_support::StandInDisk disk(dir_.file("top"));
    const std::string mount_point = fs::weakly_canonical(disk.mount_point()).string();
    const std::string file = disk.mount_point() + "/tavrin.db";
    fs::rename(db_file(), file);
    db::register_dsn(dir_.file("odbc.ini"), "tavrin", file);
    ASSERT_EQ(run({"--if-missing"}), 0) << err_.str();  // the shop used on its disk
    disk.unmount();
    EXPECT_EQ(run({"--restore", backup}), 2);
    EXPECT_EQ(err_.str(), "tavrin-setup: the folder " + mount_point + " of the shop's database " + file +
                              " is on a disk that is not mounted: nothing is mounted at " + mount_point +
                              ", where that disk belongs; nothing was replaced. Mount that disk at " + mount_point +
                              " (plug it in), or, where no disk belongs there any more, have the program forget it (" +
                              db::disks_file() + " remembers it): tavrin-setup --forget-disk " + mount_point +
                              ", then run tavrin-setup again. If the shop moves to another disk on "
                              "purpose: tavrin-setup --restore " + backup + " --new-disk\n");
    EXPECT_TRUE(fs::is_empty(disk.mount_point()));
    // the program's own words at its start name the disk
    const std::optional<rt::Error> said = db::unopenable_database(file);
    ASSERT_TRUE(said);
    EXPECT_EQ(said->description, "The shop's database " + file + " cannot be opened: it is on a disk that is not "
                                 "mounted: nothing is mounted at " + mount_point + ", where that disk belongs. Mount "
                                 "that disk at " + mount_point + " (plug it in), or, where no disk belongs there any "
                                 "more, have the program forget it (" + db::disks_file() +
                                 " remembers it): tavrin-setup --forget-disk " + mount_point +
                                 ", then start the program again.");

    EXPECT_EQ(run({"--restore", backup, "--new-disk"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("restored " + backup + " into " + mount_point + "/tavrin.db"), std::string::npos);
    EXPECT_EQ(run({"--check"}), 0) << err_.str();
    EXPECT_EQ(run({"--restore", backup, "--new-disk", "x"}), 2);
}

// A shop on a disk of its own, in a folder there, the disk away: a move to
// another disk whose backup is refused (no backup, not a database, not a
// shop's, a newer program's) ends with status 1 and leaves the memory of
// the disks and the empty mount point as they were, so the shop is still
// said to be on a disk that is not mounted. A sound backup still moves it.
TEST_F(SetupCommand, ARefusedMoveToAnotherDiskChangesNothing) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    ASSERT_EQ(run({}), 0) << err_.str();
    const std::string backup = dir_.file("backup.dat");
    db::copy_database(db_file(), backup);
    testing_support::StandInDisk disk(dir_.file("usb"));
    const std::string file = disk.mount_point() + "/data/tavrin.db";
    fs::create_directories(disk.mount_point() + "/data");
    fs::rename(db_file(), file);
    db::register_dsn(dir_.file("odbc.ini"), "tavrin", file);
    ASSERT_EQ(run({"--if-missing"}), 0) << err_.str();  // the shop used on its disk: remembered
    disk.unmount();
    const std::string memory = read_file(db::disks_file());
    ASSERT_NE(memory.find(fs::weakly_canonical(disk.mount_point()).string()), std::string::npos) << memory;
    { std::ofstream(dir_.file("junk.dat")) << "no database at all"; }
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(dir_.file("notes.dat").c_str(), &h), SQLITE_OK);
        sqlite3_exec(h, "CREATE TABLE notes (t TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        db::copy_database(backup, dir_.file("newer.dat"));
        ASSERT_EQ(sqlite3_open(dir_.file("newer.dat").c_str(), &h), SQLITE_OK);
        sqlite3_exec(h, "PRAGMA user_version = 999", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    const std::pair<std::string, std::string> cases[] = {
        {dir_.file("gone.dat"), "no such backup"},
        {dir_.file("junk.dat"), "does not open as a sound database"},
        {dir_.file("notes.dat"), "is not a shop database"},
        {dir_.file("newer.dat"), "of a newer tavrin program"},
    };
    for (const auto& [refused, said] : cases) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(run({"--restore", refused, "--new-disk"}), 1);
        EXPECT_NE(err_.str().find(said), std::string::npos) << err_.str();
        EXPECT_EQ(out_.str(), "");
        EXPECT_EQ(read_file(db::disks_file()), memory);
        EXPECT_TRUE(fs::is_empty(disk.mount_point()));
        EXPECT_EQ(run({"--check"}), 2);
        EXPECT_NE(err_.str().find("is on a disk that is not mounted"), std::string::npos) << err_.str();
    }
    ASSERT_EQ(run({"--restore", backup, "--new-disk"}), 0) << err_.str();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(read_file(db::disks_file()).find(fs::weakly_canonical(disk.mount_point()).string()),
              std::string::npos);
    EXPECT_EQ(run({"--check"}), 0) << err_.str();
}

// A disk the program does not know (mounted by hand, its memory lost) that
// is away: its mount point is an empty folder, and the shop's folder under
// it is not there. No command makes that folder: each names it with the
// disk or folder to make reachable again and ends with status 2, and
// nothing advises a restore or a new shop that would make it; the disk
// mounted again, the shop is as it was. A move to another disk asked for
// by name makes it.
TEST_F(SetupCommand, NoCommandMakesTheMissingFolderOfTheShopsFile) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    const std::string backup = dir_.file("backup.dat");
    struct Layout {
        const char* what;
        std::string root;     // TAVRIN_ROOT under the mount point
        std::string missing;  // the first folder not there once it is away
    };
    const std::string mnt = dir_.file("mnt");
    for (const Layout& l : {Layout{"the shop's folder on the disk", mnt + "/tavrin", mnt + "/tavrin"},
                            Layout{"the disk the shop's folder", mnt, mnt + "/data"}}) {
        SCOPED_TRACE(l.what);
        testing_support::StandInDisk disk(mnt);
        ScopedEnv root("TAVRIN_ROOT", l.root);
        const std::string file = l.root + "/data/tavrin.db";
        fs::create_directories(l.root);  // the shop's folder made on its disk first
        fs::remove(dir_.file("odbc.ini"));
        ASSERT_EQ(run({}), 0) << err_.str();
        fs::remove(backup);
        db::copy_database(file, backup);
        fs::remove(db::disks_file());  // nothing tells the disk
        const std::string ini = read_file(dir_.file("odbc.ini"));
        disk.unmount();
        const std::string folder = "the folder " + l.missing +
                                   " on its path is not there (a disk not mounted, or a folder moved or deleted). Make "
                                   "that disk or folder reachable again, then run tavrin-setup again.";
        const std::string opened = "The shop's database " + file + " cannot be opened: " + folder;
        struct Case {
            std::vector<std::string> args;
            std::string said;
        };
        const Case cases[] = {
            {{}, opened + " Nothing was created."},
            {{"--if-missing"}, opened + " Nothing was created."},
            {{"--check"}, opened + " Nothing was checked."},
            {{"--reset-password", "Admin"}, opened + " Nothing was changed."},
            {{"--restore", backup},
             "the shop's database " + file + " is not restored: " + folder +
                 " (A shop moved to another disk on purpose: tavrin-setup --restore " + backup +
                 " --new-disk.) Nothing was replaced."},
            {{"--new-shop"}, "The new shop " + file + " is not made: " + folder +
                                 " (A folder that is truly new, on purpose: tavrin-setup --new-shop --new-disk.) "
                                 "Nothing was created."},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.args.empty() ? "set-up" : c.args[0]);
            EXPECT_EQ(run(c.args), 2) << out_.str() << err_.str();
            EXPECT_EQ(err_.str(), "tavrin-setup: " + c.said + "\n");
            EXPECT_TRUE(fs::is_empty(mnt));
            EXPECT_EQ(read_file(dir_.file("odbc.ini")), ini);
        }
        // the program's start says it the same way, with no restore advised
        const std::optional<rt::Error> said = db::unopenable_database(file);
        ASSERT_TRUE(said);
        EXPECT_EQ(said->description, "The shop's database " + file + " cannot be opened: the folder " + l.missing +
                                         " on its path is not there (a disk not mounted, or a folder moved or "
                                         "deleted). Make that disk or folder reachable again, then start the "
                                         "program again.");
        disk.mount();
        EXPECT_FALSE(fs::exists(mnt + ".hidden"));
        EXPECT_EQ(run({"--check"}), 0) << err_.str();
        disk.unmount();
        EXPECT_EQ(run({"--restore", backup, "--new-disk"}), 0) << err_.str();
        EXPECT_NE(out_.str().find("restored " + backup + " into " + fs::weakly_canonical(file).string()),
                  std::string::npos)
            << out_.str();
        EXPECT_EQ(run({"--check"}), 0) << err_.str();
        fs::remove_all(mnt);
        fs::create_directory(mnt);
        disk.mount();
    }
}

// A disk remembered above a sound shop with nothing mounted there now (the
// home folder taken to a PC where it is no disk of its own): every command
// refuses with status 2 (--check too) and names the memory and the command
// that forgets a disk gone for good; forgotten, the shop is used as it is,
// nothing else changed. A disk /etc/fstab names is not moved onto by a
// restore that says the shop moved: that disk would hide it.
TEST_F(SetupCommand, ADiskRememberedAboveASoundShopIsForgottenBySetUp) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    ASSERT_EQ(run({}), 0) << err_.str();
    const std::string backup = dir_.file("backup.dat");
    db::copy_database(db_file(), backup);
    const std::string above = fs::weakly_canonical(dir_.path()).string();
    db::change_disk_memory([&](db::DiskMemory& m) { m.disks = {"/srv/kept", above}; });
    const std::string before = read_file(db_file());
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--if-missing"}, {"--check"}, {"--reset-password", "Admin"}, {"--restore", backup}}) {
        SCOPED_TRACE(args[0]);
        EXPECT_EQ(run(args), 2) << out_.str() << err_.str();
        EXPECT_NE(err_.str().find("nothing is mounted at " + above + ", where that disk belongs"), std::string::npos)
            << err_.str();
        EXPECT_NE(err_.str().find("have the program forget it (" + db::disks_file() +
                                  " remembers it): tavrin-setup --forget-disk " + above + ", then run tavrin-setup again"),
                  std::string::npos)
            << err_.str();
    }
    EXPECT_EQ(read_file(db_file()), before);
    EXPECT_EQ(run({"--forget-disk", above + "/"}), 0) << err_.str();
    EXPECT_EQ(out_.str(), "tavrin-setup: forgot the disk at " + above + "/ (" + db::disks_file() +
                              "): a folder under it that is there is used as a folder of this PC's own disk\n");
    EXPECT_EQ(db::remembered_disks(), std::vector<std::string>{"/srv/kept"});
    EXPECT_EQ(run({"--check"}), 0) << err_.str();
    EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
    EXPECT_EQ(run({"--forget-disk", above}), 1);
    EXPECT_EQ(err_.str().rfind("tavrin-setup: no disk at " + above + " is remembered (", 0), 0u) << err_.str();

    testing_support::StandInDisk disk(dir_.file("fstab-disk"), true);
    const std::string mount_point = fs::weakly_canonical(disk.mount_point()).string();
    const std::string file = disk.mount_point() + "/shop/tavrin.db";
    fs::create_directories(disk.mount_point() + "/shop");
    fs::rename(db_file(), file);
    db::register_dsn(dir_.file("odbc.ini"), "tavrin", file);
    ASSERT_EQ(run({"--if-missing"}), 0) << err_.str();
    disk.unmount();
    EXPECT_EQ(run({"--restore", backup, "--new-disk"}), 2);
    EXPECT_EQ(err_.str(), "tavrin-setup: the folder " + mount_point + "/shop of the shop's database " + file +
                              " is under " + mount_point + ", the mount point of a disk /etc/fstab names, and "
                              "nothing is mounted there now: a shop restored there would be hidden by that disk once "
                              "it is mounted. Mount that disk at " + mount_point + " (plug it in), or, where it is gone for "
                              "good, take its line out of /etc/fstab (or put a # before it) first, then run "
                              "tavrin-setup again. Nothing was replaced.\n");
    EXPECT_TRUE(fs::is_empty(disk.mount_point()));
    EXPECT_EQ(run({"--forget-disk", mount_point}), 1);
    EXPECT_NE(err_.str().find("/etc/fstab names that disk"), std::string::npos) << err_.str();
}

// Once the data source names a file, that file is the shop: a file that is
// not there is refused by set-up and --if-missing (2), nothing made; a new,
// empty shop over it is the command --new-shop, which makes it in the data
// folder and turns the data source to it, and refuses where the source's
// file is there.
TEST_F(SetupCommand, ANewShopOverARegisteredOneIsACommandOfItsOwn) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    ASSERT_EQ(run({}), 0) << err_.str();
    const std::string kept = dir_.file("kept.db");
    fs::rename(db_file(), kept);
    EXPECT_EQ(run({"--if-missing"}), 2);
    EXPECT_EQ(run({}), 2);
    EXPECT_FALSE(fs::exists(db_file()));
    EXPECT_EQ(run({"--if-missing", "--new-shop"}), 2);
    EXPECT_EQ(run({"--new-shop"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("created the shop database " + db_file()), std::string::npos) << out_.str();
    EXPECT_EQ(db::shop_database_file(), db_file());
    EXPECT_EQ(run({"--new-shop"}), 1);
    EXPECT_NE(err_.str().find("names " + db_file() + ", which is there"), std::string::npos) << err_.str();

    // a source naming a file elsewhere: the new shop takes the data folder
    fs::remove(db_file());
    db::register_dsn(dir_.file("odbc.ini"), "tavrin", dir_.file("elsewhere/shop.db"));
    EXPECT_EQ(run({"--new-shop"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("(it named " + dir_.file("elsewhere/shop.db") + " before)"), std::string::npos)
        << out_.str();
    EXPECT_EQ(db::shop_database_file(), db_file());
    EXPECT_FALSE(fs::exists(dir_.file("elsewhere")));
}

// A shop made on another disk as the README says (its folder made there,
// set-up with TAVRIN_ROOT naming it; the usual data folder under the home
// never made), that disk then gone for good: --new-shop makes a new shop
// in the usual folder, making the program's own folders in the home
// (~/.local/share/tavrin/data) where they are missing, and the data source
// names it. A folder outside the home's own is still a disk that may be
// away.
TEST_F(SetupCommand, ANewShopAfterItsDiskIsLostGoesIntoTheUsualFolderInTheHome) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    const std::string home = dir_.file("home/anna");
    fs::create_directories(home);
    ScopedEnv home_env("HOME", home);
    testing_support::StandInDisk disk(dir_.file("shopdisk"));
    fs::create_directories(disk.mount_point() + "/tavrin/data");
    {
        ScopedEnv root("TAVRIN_ROOT", disk.mount_point() + "/tavrin");
        ASSERT_EQ(run({}), 0) << err_.str();
    }
    disk.unmount();
    fs::remove(db::disks_file());  // gone for good, and nothing remembers it either
    ScopedEnv no_root("TAVRIN_ROOT", std::nullopt);
    EXPECT_FALSE(fs::exists(home + "/.local"));
    EXPECT_EQ(run({"--if-missing"}), 2);
    EXPECT_NE(err_.str().find("To start a new, empty shop in " + home + "/.local/share/tavrin/data instead: "
                              "tavrin-setup --new-shop"),
              std::string::npos)
        << err_.str();
    ASSERT_EQ(run({"--new-shop"}), 0) << err_.str();
    const std::string file = home + "/.local/share/tavrin/data/tavrin.db";
    EXPECT_NE(out_.str().find("created the shop database " + file), std::string::npos) << out_.str();
    EXPECT_EQ(db::shop_database_file(), file);
    EXPECT_EQ(fs::status(home + "/.local/share/tavrin/data").permissions(), fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(disk.mount_point()));
    EXPECT_EQ(run({"--check"}), 0) << err_.str();

    // the shop's file named under a folder outside the home's own that is
    // not there: a disk away, never made
    db::register_dsn(dir_.file("odbc.ini"), "tavrin", dir_.file("gone/tavrin/data/tavrin.db"));
    fs::remove_all(home + "/.local");
    ScopedEnv elsewhere("TAVRIN_ROOT", dir_.file("other-disk/tavrin"));
    EXPECT_EQ(run({"--new-shop"}), 2);
    EXPECT_FALSE(fs::exists(dir_.file("other-disk")));
    EXPECT_FALSE(fs::exists(home + "/.local"));
}

// The program's memory of the disks that cannot be kept (a folder in its
// place) is said by every set-up command with its file and the fix, after
// its own words; the command goes on (the shop is set up, checked), and
// --check counts it as a fault (status 1).
TEST_F(SetupCommand, AMemoryOfTheDisksThatCannotBeKeptIsSaidAndTheCommandGoesOn) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    fs::create_directories(db::disks_file());
    const std::string said = "tavrin-setup: The program cannot keep its memory of the disks the shop's folders are "
                             "on, " + db::disks_file() + ": it is a folder";
    EXPECT_EQ(run({}), 0) << err_.str();
    EXPECT_TRUE(fs::exists(db_file()));
    EXPECT_EQ(err_.str().rfind(said, 0), 0u) << err_.str();
    EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
    EXPECT_EQ(err_.str().rfind(said, 0), 0u) << err_.str();
    EXPECT_EQ(run({"--check"}), 1);
    EXPECT_EQ(err_.str().rfind(said, 0), 0u) << err_.str();
    EXPECT_NE(out_.str().find("every stored figure is within bounds"), std::string::npos);
    fs::remove_all(db::disks_file());
    EXPECT_EQ(run({"--check"}), 0) << err_.str();
    EXPECT_EQ(err_.str(), "");
}

// A memory of the disks that is there but cannot be written (its home disk
// full, the file marked unchangeable) is found by --check, which tries to
// keep it as it is: said with the fix, status 1, the memory as it was.
// The home is a small tmpfs the test mounts, the mark set by the test
// (root only).
TEST_F(SetupCommand, CheckSaysAMemoryOfTheDisksThatCannotBeWritten) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a disk of its own";
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    ASSERT_EQ(run({}), 0) << err_.str();
    const std::string home = dir_.file("home");
    fs::create_directory(home);
    if (mount("tavrin-test", home.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "no tmpfs to mount here";
    struct Unmount {
        std::string at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{home};
    fs::copy_file(dir_.file("odbc.ini"), home + "/odbc.ini");
    ScopedEnv ini("ODBCINI", home + "/odbc.ini");
    ASSERT_TRUE(db::change_disk_memory([](db::DiskMemory& m) { m.disks = {"/media/usb"}; }));
    const std::string file = db::disks_file(), memory = read_file(file);
    const std::string cannot = "tavrin-setup: The program cannot keep its memory of the disks the shop's folders are "
                               "on, " + file + ": it cannot be written: ";
    // the flag the system keeps a file from being changed by
    const auto mark = [](const std::string& path, bool on) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) ::close(fd);
        return done;
    };
    struct Case {
        const char* what;
        std::function<bool()> fault, mend;
        std::string said;
    };
    const Case cases[] = {
        {"its home disk full",
         [&] {
             std::ofstream filler(home + "/filler", std::ios::binary);
             const std::string block(4096, 'x');
             while (filler.write(block.data(), block.size())) {
             }
             return true;
         },
         [&] { return fs::remove(home + "/filler"); },
         cannot + "its disk (mounted at " + home + ") is full. Make room on that disk"},
        {"marked unchangeable", [&] { return mark(file, true); }, [&] { return mark(file, false); },
         cannot + file + " is marked unchangeable (lsattr " + file + " shows an i or an a). Let it be changed (sudo "
                  "chattr -i -a " + file + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.fault()) {
            ADD_FAILURE() << "the fault could not be made here";
            continue;
        }
        EXPECT_EQ(run({"--check"}), 1);
        EXPECT_NE(err_.str().find(c.said + ". Until then a disk that is not mounted may be taken for an empty "
                                           "folder of this PC's own disk; the shop goes on.\n"),
                  std::string::npos)
            << err_.str();
        EXPECT_NE(out_.str().find("every stored figure is within bounds"), std::string::npos);
        ASSERT_TRUE(c.mend());
        EXPECT_EQ(read_file(file), memory);
        EXPECT_EQ(run({"--check"}), 0) << err_.str();
        EXPECT_EQ(err_.str(), "");
        EXPECT_EQ(read_file(file), memory);
    }
}

