// The server operations and the folder helpers.
#include <sqlite3.h>

#include <filesystem>

#include "backup_fixture.h"
#include "platform/server/files.h"
#include "platform/server/server.h"

namespace fs = std::filesystem;
using server_tests::BackupTest;

namespace {

std::int32_t error_number(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number;
    }
    return 0;
}

}  // namespace

TEST(Stamps, DigitsWithoutLeadingZeros) {
    struct Case { rt::DateTime when; const char* dashed; const char* digits; };
    const Case cases[] = {
        {{{2024, 3, 5}, {9, 7, 2}}, "2024-3-5-9-7-2", "202435972"},
        {{{2026, 12, 31}, {23, 59, 59}}, "2026-12-31-23-59-59", "20261231235959"},
        {{{2025, 1, 1}, {0, 0, 0}}, "2025-1-1-0-0-0", "202511000"},
    };
    for (const auto& c : cases) {
        auto s = server::stamps(c.when);
        EXPECT_EQ(s.dashed, c.dashed);
        EXPECT_EQ(s.digits, c.digits);
    }
}

TEST(Folders, NewFolderNamesCannotLeaveTheFolder) {
    testing_support::TempDir dir;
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
        }
    }
    EXPECT_FALSE(fs::exists(dir.path() + "/../up"));
    EXPECT_EQ(error_number([&] { server::make_folder(dir.file("missing"), "x"); }), 76);
}

TEST(Folders, UniquePathNeverReusesAName) {
    testing_support::TempDir dir;
    EXPECT_EQ(server::unique_path(dir.path(), "7", ".dat"), dir.file("7.dat"));
    BackupTest::touch(dir.file("7.dat"));
    BackupTest::touch(dir.file("7_2.dat"));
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
    server::full_backup(conn(), file);
    EXPECT_TRUE(server::opens_as_database(file));
    EXPECT_EQ(probe_rows(file), (std::vector<std::string>{"apple", "O'Brien", "pear"}));
    // An odd character in the folder name is just a character.
    fs::create_directory(dir_.file("it's #1 ?"));
    std::string odd = dir_.file("it's #1 ?/x.dat");
    server::full_backup(conn(), odd);
    EXPECT_TRUE(server::opens_as_database(odd));
}

TEST_F(BackupTest, FullBackupRefusesAnExistingFileAndAMissingFolder) {
    std::string file = bak1_ + "/taken.dat";
    touch(file, "keep me");
    EXPECT_EQ(error_number([&] { server::full_backup(conn(), file); }), 58);
    EXPECT_EQ(read(file), "keep me");
    EXPECT_EQ(error_number([&] { server::full_backup(conn(), dir_.file("nowhere/x.dat")); }), 76);
    EXPECT_FALSE(exists(dir_.file("nowhere")));
    EXPECT_FALSE(server::opens_as_database(file));
}

TEST_F(BackupTest, StoppedServerKeepsWritersOutAndStartReopens) {
    server::stop_server(conn());
    EXPECT_TRUE(server::server_stopped());
    EXPECT_FALSE(conn().is_open());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db_file_.c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO backup_probe VALUES ('late')", nullptr, nullptr, nullptr),
              SQLITE_BUSY);
    sqlite3_close(other);

    server::copy_data_files(bak1_);
    EXPECT_EQ(names(bak1_), (std::vector<std::string>{"tavrin_Data.MDF", "tavrin_Log.LDF"}));
    EXPECT_EQ(probe_rows(bak1_ + "/tavrin_Data.MDF").size(), 3u);
    EXPECT_EQ(error_number([&] { server::copy_data_files(bak1_); }), 58);

    server::start_server(conn());
    EXPECT_FALSE(server::server_stopped());
    ASSERT_TRUE(conn().is_open());
    conn().exec("INSERT INTO backup_probe VALUES ('after')");
    EXPECT_EQ(count("backup_probe"), 4);
    EXPECT_EQ(error_number([&] { server::copy_data_files(bak2_); }), 70);
}

TEST_F(BackupTest, TheDataFilesAreThoseOfTheOpenConnection) {
    // The connection knows its file even when the configured root points elsewhere.
    testing_support::TempDir elsewhere;
    setenv("TAVRIN_ROOT", elsewhere.path().c_str(), 1);
    EXPECT_EQ(fs::canonical(server::database_path(conn())), fs::canonical(db_file_));
    server::stop_server(conn());
    server::copy_data_files(bak1_);
    server::start_server(conn());
    setenv("TAVRIN_ROOT", dir_.path().c_str(), 1);
    EXPECT_EQ(probe_rows(bak1_ + "/tavrin_Data.MDF").size(), 3u);
}
