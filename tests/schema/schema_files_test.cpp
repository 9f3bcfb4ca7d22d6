// The schema folder's numbered files, as building, upgrading and restoring a
// database list them, and a folder the program cannot use said in plain
// words with the fix.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/rt/error.h"
#include "support/fixture.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

void write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Only a name that starts with its number (above 0) and ends in ".sql" is a
// schema file, and the files go in the order of their numbers, not of their
// names.
TEST(SchemaFiles, AreTheNumberedSqlFilesInNumberOrder) {
    TempDir dir;
    for (const char* name : {"001_base.sql", "2_two.sql", "10_ten.sql", "README.md", "x12_lettered.sql",
                             "000_zero.sql", "12_kept.sql.bak", "003_text.txt", "_4_under.sql"})
        write(dir.file(name), "SELECT 1;\n");
    std::vector<std::pair<int, std::string>> listed;
    for (const db::SchemaFile& f : db::schema_files(dir.path()))
        listed.emplace_back(f.number, fs::path(f.path).filename().string());
    EXPECT_EQ(listed, (std::vector<std::pair<int, std::string>>{{1, "001_base.sql"}, {2, "2_two.sql"}, {10, "10_ten.sql"}}));
    EXPECT_EQ(db::newest_schema_version(dir.path()), 10);
    EXPECT_EQ(db::schema_text(db::schema_files(dir.path()).front()), "SELECT 1;\n");
}

// A folder the program cannot use is refused, whoever asks (the newest
// version, the list, a new database), in words that name the folder or the
// file and the fix; never a run-time library's words. Modes do not stop
// root: run as root, the cases of files the user may not read are asked
// with another user's rights (65534).
TEST(SchemaFiles, AFolderTheProgramCannotUseIsRefusedInPlainWords) {
    struct Case {
        const char* what;
        std::function<void(const std::string& schema)> make;
        bool as_other_user;
        std::vector<std::string> said;  // with "<schema>" for the folder
    };
    const auto base = [](const std::string& schema) {
        fs::create_directory(schema);
        write(schema + "/001_base.sql", "CREATE TABLE a (x INTEGER);\n");
        write(schema + "/002_more.sql", "CREATE TABLE b (x INTEGER);\n");
    };
    const std::string reinstall = "Install the program again.";
    const std::string give = "Give the shop's user read access to the folder and its files (sudo chmod -R a+rX <schema>)";
    const Case cases[] = {
        {"not there", [](const std::string&) {}, false, {"The program's schema folder <schema> is not there", reinstall}},
        {"a file in its place", [](const std::string& s) { write(s, "x"); }, false,
         {"The program's schema folder <schema> is not a folder", reinstall}},
        {"no schema file in it",
         [](const std::string& s) {
             fs::create_directory(s);
             write(s + "/README.md", "x");
         },
         false, {"The program's schema folder <schema> holds no schema files", reinstall}},
        {"two files of one number",
         [&](const std::string& s) {
             base(s);
             write(s + "/2_again.sql", "CREATE TABLE c (x INTEGER);\n");
         },
         false, {"holds two schema files numbered 2 (002_more.sql, 2_again.sql)", reinstall}},
        {"a file that is a link leading nowhere",
         [&](const std::string& s) {
             base(s);
             fs::create_symlink(s + "/gone.sql", s + "/003_linked.sql");
         },
         false, {"The schema file <schema>/003_linked.sql is a link that leads nowhere", give}},
        {"a folder the user may not read",
         [&](const std::string& s) {
             base(s);
             fs::permissions(s, fs::perms::none);
         },
         true, {"The program's schema folder <schema> cannot be read by this user", give}},
        {"a file the user may not read",
         [&](const std::string& s) {
             base(s);
             fs::permissions(s + "/002_more.sql", fs::perms::none);
         },
         true, {"The schema file <schema>/002_more.sql cannot be read by this user", give}},
    };
    const bool root = geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.as_other_user && !root) continue;  // the user's own files it may always make readable
        TempDir dir;
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        const std::string schema = dir.file("schema");
        c.make(schema);
        const auto words = [&schema](std::string text) {
            for (std::size_t at; (at = text.find("<schema>")) != std::string::npos;) text.replace(at, 8, schema);
            return text;
        };
        std::vector<std::string> refused;
        const auto ask = [&](const std::function<void()>& f) {
            try {
                f();
                refused.push_back("(not refused)");
            } catch (const rt::Error& e) {
                refused.push_back(e.description);
            } catch (const std::exception& e) {
                refused.push_back(std::string("(raw) ") + e.what());
            }
        };
        if (c.as_other_user) {
            ASSERT_EQ(setresuid(65534, 65534, 0), 0);
        }
        ask([&] { db::newest_schema_version(schema); });
        ask([&] { db::schema_files(schema); });
        ask([&] { db::create_database(dir.file("data/new.db"), schema); });
        if (c.as_other_user) {
            ASSERT_EQ(setresuid(0, 0, 0), 0);
        }
        for (const std::string& said : refused) {
            for (const std::string& piece : c.said)
                EXPECT_NE(said.find(words(piece)), std::string::npos) << words(piece) << " in " << said;
            EXPECT_NE(said.find("cannot tell whether the shop's database is up to date"), std::string::npos) << said;
        }
        EXPECT_FALSE(fs::exists(dir.file("data/new.db")));
        std::error_code ec;
        fs::permissions(schema, fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

}  // namespace
