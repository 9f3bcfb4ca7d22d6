// A shop database damaged on the disk is seen before a window reads it.
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "platform/db/damage.h"
#include "support/fixture.h"

namespace fs = std::filesystem;
using testing_support::DbTest;

namespace {

// Damages a shop's database file in several ways and checks that the damage is reported in the
// expected words, while a sound or absent file gives an empty answer. The fixture first folds the
// log into the file, so the bytes harmed are the whole database. Each case then starts from a
// sound copy. A separate test needs no file and checks how error texts are told apart and what the
// message to the user holds.
class Damage : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // a shop database of several pages, its log copied in
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db_file_.c_str(), &h), SQLITE_OK);
        // Must come before the log is removed below, or rows still only in the log would be lost
        // with it.
        sqlite3_exec(h, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        fs::remove(db_file_ + "-wal");
        // Over 32768 bytes, so a file cut in half or short of its last page still keeps several
        // whole pages.
        ASSERT_GT(fs::file_size(db_file_), 8u * 4096);
    }
    void overwrite(std::uintmax_t at, const std::string& bytes) {
        // Opening for both in and out keeps the rest of the file; out alone would empty it.
        std::fstream f(db_file_, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(at));
        f.write(bytes.data(), std::streamsize(bytes.size()));
    }
};

TEST_F(Damage, EachWayAFileIsDamagedIsSeenAndASoundOneIsNot) {
    EXPECT_EQ(db::database_damage(db_file_), "");
    EXPECT_EQ(db::database_damage(dir_.file("no such file")), "");  // the open says so

    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* said;  // a piece of what is said, "" for nothing
    };
    const std::string sound = dir_.file("sound.db");
    fs::copy_file(db_file_, sound);
    const auto size = fs::file_size(db_file_);
    // The schema case writes bytes 100 to 3999: past SQLite's 100-byte header and inside the first
    // 4096-byte page, so the header stays whole.
    const Case cases[] = {
        {"first bytes overwritten", [&] { overwrite(0, "not a shop at all, sorry"); }, "first bytes were overwritten"},
        {"page size overwritten", [&] { overwrite(16, std::string(2, '\x03')); }, "header was overwritten"},
        {"cut in half", [&] { fs::resize_file(db_file_, size / 2); }, "cut short"},
        {"cut to a few bytes", [&] { fs::resize_file(db_file_, 40); }, "cut short"},
        {"emptied", [&] { fs::resize_file(db_file_, 0); }, "empty"},
        {"schema page overwritten", [&] { overwrite(100, std::string(3900, '\x7f')); }, "a damaged page"},
        {"its last page cut", [&] { fs::resize_file(db_file_, size - 4096); }, "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(sound, db_file_, fs::copy_options::overwrite_existing);
        // A log left beside the restored file could be read as part of it.
        fs::remove(db_file_ + "-wal");
        c.damage();
        const std::string said = db::database_damage(db_file_);
        if (*c.said) {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
    fs::remove(db_file_ + "-wal");
}

TEST(DamagedDatabase, SQLitesWordsForDamageAreKnownAndTheMessageSaysTheWayBack) {
    EXPECT_TRUE(db::says_damaged("[SQLite]file is not a database (26)"));
    EXPECT_TRUE(db::says_damaged("[SQLite]database disk image is malformed (11)"));
    EXPECT_TRUE(db::says_damaged("File is not a database: /x/tavrin.db"));
    // Ordinary failures must not send the user to restore a backup.
    EXPECT_FALSE(db::says_damaged("[SQLite]no such table: stock (1)"));
    EXPECT_FALSE(db::says_damaged("The database is busy, try again"));
    const std::string m = db::damaged_database_message("/shop/data/tavrin.db", "the file is cut short");
    for (const char* piece : {"damaged: the file is cut short", "/shop/data/tavrin.db", "tavrin-setup --restore BACKUP"})
        EXPECT_NE(m.find(piece), std::string::npos) << piece << " in " << m;
}

}  // namespace
