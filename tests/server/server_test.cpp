// The server operations and the folder helpers.
#include <sqlite3.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "backup_fixture.h"
#include "platform/server/files.h"
#include "platform/server/server.h"

namespace fs = std::filesystem;
using server_tests::BackupTest;

namespace {

// Exercises the stamps, the folder helpers and the stop, copy and start of the server on temporary
// folders and a live database. Failures are compared by number: the helper here runs a call and
// gives the number of the rt::Error it threw, or 0 when it returned, so a table of cases can hold
// good and bad input in one column. An exception of another type passes through and fails the
// test. The tests on BackupTest share its open connection, and a data file copy works only between
// stop_server and start_server.
std::int32_t error_number(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number;
    }
    return 0;
}

}  // namespace

// Two digits a part: 10:01:15 and 10:11:05 of one day differ.
TEST(Stamps, TwoDigitsAPart) {
    struct Case { rt::DateTime when; const char* dashed; const char* digits; };
    // Without the leading zeros the last two rows would run together: 10, 1, 15 and 10, 11, 5 both
    // read 10115.
    const Case cases[] = {
        {{{2024, 3, 5}, {9, 7, 2}}, "2024-03-05-09-07-02", "20240305090702"},
        {{{2026, 12, 31}, {23, 59, 59}}, "2026-12-31-23-59-59", "20261231235959"},
        {{{2025, 1, 1}, {0, 0, 0}}, "2025-01-01-00-00-00", "20250101000000"},
        {{{2026, 12, 12}, {10, 1, 15}}, "2026-12-12-10-01-15", "20261212100115"},
        {{{2026, 12, 12}, {10, 11, 5}}, "2026-12-12-10-11-05", "20261212101105"},
    };
    for (const auto& c : cases) {
        auto s = server::stamps(c.when);
        EXPECT_EQ(s.dashed, c.dashed);
        EXPECT_EQ(s.digits, c.digits);
    }
}

TEST(Folders, NewFolderNamesCannotLeaveTheFolder) {
    testing_support::TempDir dir;
    // The folder exists before the cases run, so the row for it meets a name in use and gets 75
    // instead of 52.
    fs::create_directory(dir.file("taken"));
    struct Case { const char* name; std::int32_t error; };
    const Case cases[] = {
        {"daily", 0}, {"my backups", 0}, {"a..b", 0},
        {"", 52}, {".", 52}, {"..", 52}, {"../up", 52}, {"a/b", 52}, {"/etc", 52},
        {"a\\b", 52}, {"..\\up", 52}, {"taken", 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string made;
        EXPECT_EQ(error_number([&] { made = server::make_folder(dir.path(), c.name); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(made, dir.file(c.name));
            EXPECT_TRUE(fs::is_directory(made));
            // owner-only, as the data folder
            EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
        }
    }
    // An error number alone would not show that nothing was made, so the place "../up" points to
    // is looked at as well.
    EXPECT_FALSE(fs::exists(dir.path() + "/../up"));
    EXPECT_EQ(error_number([&] { server::make_folder(dir.file("missing"), "x"); }), 76);
}

// Only the program's own hidden leftovers go, and only once nobody has
// written them for a while; a folder of an offline copy goes only when it
// holds nothing but the data files.
TEST(Folders, LeftoversOfAKilledBackupAreRemoved) {
    testing_support::TempDir dir;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // The time is set after the write, since writing would bring it back to now; an entry that is
    // not aged keeps the present time.
    auto make = [&](const std::string& name, bool aged) {
        std::ofstream(dir.file(name)) << "x";
        if (aged) fs::last_write_time(dir.file(name), old);
    };
    struct Case { const char* name; bool aged; bool removed; };
    const Case cases[] = {
        {".12.dat.part", true, true},
        {".12.dat.part-journal", true, true},
        {".12.dat.part_3-wal", true, true},
        {".auto.dat.part-shm", true, true},
        {".13.dat.part", false, false},       // in the making
        {"12.dat", true, false},              // a backup
        {".12.dat.partial", true, false},
        {".12.dat.part_x", true, false},
        {".profile", true, false},
        {"notes.part", true, false},
    };
    for (const Case& c : cases) make(c.name, c.aged);
    fs::create_directory(dir.file(".2026-12-12-10-30-00.part"));
    make(std::string(".2026-12-12-10-30-00.part/") + server::kDataFileName, true);
    // Making the data file inside changed the folder's own time, so the folder is aged last.
    fs::last_write_time(dir.file(".2026-12-12-10-30-00.part"), old);
    fs::create_directory(dir.file(".2026-12-12-11-00-00.part"));
    make(".2026-12-12-11-00-00.part/mine.txt", true);
    fs::last_write_time(dir.file(".2026-12-12-11-00-00.part"), old);

    const auto removed = server::remove_leftovers(dir.path());
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir.file(c.name)), !c.removed) << c.name;
    EXPECT_FALSE(fs::exists(dir.file(".2026-12-12-10-30-00.part")));
    EXPECT_TRUE(fs::exists(dir.file(".2026-12-12-11-00-00.part/mine.txt")));
    // Four files and one folder: the folder counts once, without a further entry for the data file
    // in it.
    EXPECT_EQ(removed.size(), 5u);
}

// Files made while the guard lives are owner-only, whatever the mask was.
TEST(Folders, OwnerOnlyWhileTheGuardLives) {
    testing_support::TempDir dir;
    // With the mask at 0 a new file would be open to group and others, so an owner-only result can
    // come from the guard alone. The old mask is put back before the checks, as it belongs to the
    // whole process.
    const mode_t mask = ::umask(0);
    {
        server::OwnerOnlyFiles guard;
        std::ofstream(dir.file("inside")) << "x";
    }
    std::ofstream(dir.file("outside")) << "x";
    ::umask(mask);
    const auto others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(dir.file("inside")).permissions() & others, fs::perms::none);
    EXPECT_NE(fs::status(dir.file("outside")).permissions() & others, fs::perms::none);
}

TEST(Folders, UniquePathNeverReusesAName) {
    testing_support::TempDir dir;
    EXPECT_EQ(server::unique_path(dir.path(), "7", ".dat"), dir.file("7.dat"));
    BackupTest::touch(dir.file("7.dat"));
    BackupTest::touch(dir.file("7_2.dat"));
    // 7.dat and 7_2.dat are taken, so the count goes on to 3; the slash at the end of the folder
    // is not doubled in the result.
    EXPECT_EQ(server::unique_path(dir.path() + "/", "7", ".dat"), dir.file("7_3.dat"));
}

TEST(Folders, DriveListShowsMountedFileSystems) {
    auto list = server::drives();
    ASSERT_FALSE(list.empty());
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](auto& d) { return d.root == "/"; }));
    EXPECT_FALSE(server::server_name().empty());
}

TEST_F(BackupTest, FullBackupOpensWithTheSameRows) {
    std::string file = bak1_ + "/full.dat";
    server::full_backup(database::conn(), file);
    EXPECT_TRUE(server::opens_as_database(file));
    EXPECT_EQ(probe_rows(file), (std::vector<std::string>{"apple", "O'Brien", "pear"}));
    // An odd character in the folder name is just a character.
    fs::create_directory(dir_.file("it's #1 ?"));
    // A quote would end an SQL string early, and ? and # end the path in an SQLite URI name, so
    // this path works only if the name is passed on as it is.
    std::string odd = dir_.file("it's #1 ?/x.dat");
    server::full_backup(database::conn(), odd);
    EXPECT_TRUE(server::opens_as_database(odd));
}

TEST_F(BackupTest, FullBackupRefusesAnExistingFileAndAMissingFolder) {
    std::string file = bak1_ + "/taken.dat";
    touch(file, "keep me");
    EXPECT_EQ(error_number([&] { server::full_backup(database::conn(), file); }), 58);
    EXPECT_EQ(read(file), "keep me");
    EXPECT_EQ(error_number([&] { server::full_backup(database::conn(), dir_.file("nowhere/x.dat")); }), 76);
    EXPECT_FALSE(exists(dir_.file("nowhere")));
    EXPECT_FALSE(server::opens_as_database(file));
}

TEST_F(BackupTest, StoppedServerKeepsWritersOutAndStartReopens) {
    server::stop_server(database::conn());
    EXPECT_TRUE(server::server_stopped());
    EXPECT_FALSE(database::conn().is_open());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db_file_.c_str(), &other), SQLITE_OK);
    // The program's own connection is closed by now, yet the lock remains. This handle has no busy
    // timeout, so SQLite answers at once instead of waiting.
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO backup_probe VALUES ('late')", nullptr, nullptr, nullptr),
              SQLITE_BUSY);
    sqlite3_close(other);

    server::copy_data_files(bak1_);
    EXPECT_EQ(names(bak1_), (std::vector<std::string>{"tavrin_Data.MDF", "tavrin_Log.LDF"}));
    EXPECT_EQ(probe_rows(bak1_ + "/tavrin_Data.MDF").size(), 3u);
    EXPECT_EQ(error_number([&] { server::copy_data_files(bak1_); }), 58);

    server::start_server(database::conn());
    EXPECT_FALSE(server::server_stopped());
    ASSERT_TRUE(database::conn().is_open());
    database::conn().exec("INSERT INTO backup_probe VALUES ('after')");
    // Three rows from before the stop and the one just added; the refused 'late' left nothing.
    EXPECT_EQ(count("backup_probe"), 4);
    EXPECT_EQ(error_number([&] { server::copy_data_files(bak2_); }), 70);
}

TEST_F(BackupTest, TheDataFilesAreThoseOfTheOpenConnection) {
    // The connection knows its file even when the configured root points elsewhere.
    testing_support::TempDir elsewhere;
    setenv("TAVRIN_ROOT", elsewhere.path().c_str(), 1);
    // Both sides are made canonical, since one file can be reached by differently spelled paths.
    EXPECT_EQ(fs::canonical(server::database_path(database::conn())), fs::canonical(db_file_));
    server::stop_server(database::conn());
    server::copy_data_files(bak1_);
    server::start_server(database::conn());
    // The environment outlives the test, so the variable is pointed back at the fixture's folder.
    setenv("TAVRIN_ROOT", dir_.path().c_str(), 1);
    EXPECT_EQ(probe_rows(bak1_ + "/tavrin_Data.MDF").size(), 3u);
}
