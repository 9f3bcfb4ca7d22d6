// Creating a new shop: the database with its first user "Admin", and the
// set-up command that also registers the data source.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/disk.h"
#include "platform/db/password.h"
#include "platform/db/reset_password.h"
#include "platform/db/shop.h"
#include "platform/rt/error.h"
#include "schema/setup_command.h"
#include "support/fixture.h"
#include "support/stand_in_disk.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

TEST(CreateShop, MakesAdminWithAVerifiableHashAndFullRights) {
    TempDir dir;
    const std::string file = dir.file("data/tavrin.db");
    db::create_shop(file, "s3cret pass", kSchema);

    EXPECT_EQ(read_value(file, "SELECT count(*) FROM setting_username"), "1");
    EXPECT_EQ(read_value(file, "SELECT username FROM setting_username"), "Admin");
    const std::string stored = read_value(file, "SELECT password FROM setting_username");
    EXPECT_TRUE(db::is_password_hash(stored));
    EXPECT_EQ(stored.find("s3cret"), std::string::npos) << "never in clear text";
    EXPECT_TRUE(db::verify_password(stored, "s3cret pass"));
    EXPECT_FALSE(db::verify_password(stored, "S3cret pass"));
    EXPECT_EQ(read_value(file, "SELECT password1 FROM setting_username"), stored);

    // Admin's first rights save: every window, save where a window saves.
    EXPECT_EQ(read_value(file, "SELECT Srno || '|' || se || '|' || sett || '|' || rgp || '|' || back || '|' || "
                               "username FROM pre_dis"),
              "1|3 - Save|3 - Save|2 - Display|2 - Display|Admin");
    EXPECT_EQ(read_value(file, "SELECT srno || '|' || se || '|' || rgp FROM pre_print WHERE username = 'admin'"),
              "1|1 - Yes |1 - Yes");
    EXPECT_EQ(read_value(file, "SELECT srno || ri || rc || rs FROM pre_edit"), "11 - Yes1 - Yes1 - Yes");
    EXPECT_EQ(read_value(file, "SELECT count(*) FROM pre_dis WHERE [date] LIKE '____/__/__'"), "1");

    // The start numbers the windows count from, so a new shop sells at once:
    // documents from 00001, stock items from 00101, parties from 00001.
    EXPECT_EQ(read_value(file, "SELECT count(*) FROM setting_numer"), "1");
    EXPECT_EQ(read_value(file, "SELECT [Sales Invoice] || '|' || [Sales Return] || '|' || [Purcheses Supply] || '|' || "
                               "[Purcheses Return] || '|' || [Inventry Item] || '|' || [Customer Code] || '|' || "
                               "[Supplyer Code] FROM setting_numer"),
              "00001|00001|00001|00001|00101|00001|00001");

    // Nothing else: the shop enters its own details and cost-code letters.
    for (const char* table : {"Setting_detals", "setting_Charcter", "new_item1", "sale_invoice"})
        EXPECT_EQ(read_value(file, std::string("SELECT count(*) FROM ") + table), "0") << table;
    EXPECT_GE(db::schema_version(file), 7);
}

TEST(CreateShop, RefusesAnExistingFileAndAnEmptyPassword) {
    TempDir dir;
    const std::string file = dir.file("data/tavrin.db");
    db::create_shop(file, "first", kSchema);
    const std::string before = read_value(file, "SELECT password FROM setting_username");
    try {
        db::create_shop(file, "second", kSchema);
        FAIL() << "an existing database must be refused";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 58);
    }
    EXPECT_EQ(read_value(file, "SELECT password FROM setting_username"), before);
    EXPECT_TRUE(db::verify_password(before, "first"));

    const std::string other = dir.file("other/tavrin.db");
    try {
        db::create_shop(other, "", kSchema);
        FAIL() << "an empty password must be refused";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::ErrInvalidProcedureCall);
    }
    EXPECT_FALSE(fs::exists(other));
}

TEST_F(SetupCommand, CreatesTheDatabaseRegistersTheSourceAndKeepsTheGivenPasswordQuiet) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    EXPECT_EQ(run({}), 0) << err_.str();
    ASSERT_TRUE(fs::exists(db_file()));
    EXPECT_TRUE(db::verify_password(read_value(db_file(), "SELECT password FROM setting_username"), "counter-42"));
    EXPECT_EQ(out_.str().find("counter-42"), std::string::npos) << out_.str();

    std::string ini = read_file(dir_.file("odbc.ini"));
    EXPECT_NE(ini.find("[tavrin]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Driver=SQLite3"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Database=" + db_file()), std::string::npos) << ini;
}

TEST_F(SetupCommand, PrintsAGeneratedPasswordOnce) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::nullopt);
    ASSERT_EQ(run({}), 0) << err_.str();
    const std::string said = out_.str();
    const std::string marker = "the password of Admin is ";
    auto at = said.find(marker);
    ASSERT_NE(at, std::string::npos) << said;
    std::string password = said.substr(at + marker.size());
    password = password.substr(0, password.find(' '));
    EXPECT_GE(password.size(), 12u);
    EXPECT_TRUE(db::verify_password(read_value(db_file(), "SELECT password FROM setting_username"), password));

    // A second run without the flag refuses and changes nothing; with
    // --if-missing it is content, and neither run shows a password again.
    const std::string stored = read_value(db_file(), "SELECT password FROM setting_username");
    EXPECT_EQ(run({}), 1);
    EXPECT_NE(err_.str().find("already exists"), std::string::npos) << err_.str();
    EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("database exists"), std::string::npos) << out_.str();
    EXPECT_EQ(out_.str().find(password), std::string::npos);
    EXPECT_EQ(read_value(db_file(), "SELECT password FROM setting_username"), stored);
    EXPECT_EQ(read_value(db_file(), "SELECT count(*) FROM setting_username"), "1");
}

TEST_F(SetupCommand, BringsAnOlderDatabaseUpToDateAndRejectsUnknownArguments) {
    // A database from before the newest schema files: --if-missing applies
    // the files it has not had, leaving its rows in place.
    TempDir old_schema;
    for (auto& e : fs::directory_iterator(kSchema)) {
        auto name = e.path().filename().string();
        if (name.rfind("001_", 0) == 0 || name.rfind("002_", 0) == 0)
            fs::copy_file(e.path(), old_schema.file(name));
    }
    db::create_database(db_file(), old_schema.path());
    db::exec_file_sql(db_file(), "INSERT INTO in_out (username, in_out) VALUES ('Admin', 'in')");
    ASSERT_EQ(db::schema_version(db_file()), 2);

    EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
    const int newest = db::newest_schema_version(kSchema);
    EXPECT_EQ(db::schema_version(db_file()), newest);
    EXPECT_NE(out_.str().find("The shop's database was brought from version 2 to " + std::to_string(newest)),
              std::string::npos)
        << out_.str();
    EXPECT_EQ(read_value(db_file(), "SELECT count(*) FROM in_out"), "1");
    EXPECT_EQ(read_value(db_file(), "SELECT count(*) FROM sale_invoice"), "0");
    // the database as it was, whole, kept beside it
    EXPECT_EQ(db::schema_version(db_file() + ".version-2"), 2);
    EXPECT_EQ(read_value(db_file() + ".version-2", "SELECT count(*) FROM in_out"), "1");
    // said once: the next run finds it up to date
    EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
    EXPECT_EQ(out_.str().find("brought"), std::string::npos) << out_.str();
    EXPECT_FALSE(fs::exists(db_file() + ".version-2.2"));

    EXPECT_EQ(run({"--force"}), 2);
    EXPECT_NE(err_.str().find("usage"), std::string::npos);
}

namespace {

// A lost password is set anew from the command line: typed twice (or from
// TAVRIN_ADMIN_PASSWORD), stored as the windows store it, for an existing
// user of the existing database only.
TEST_F(SetupCommand, ResetPasswordSetsANewHashForAnExistingUser) {
    {
        ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("first-one"));
        ASSERT_EQ(run({}), 0) << err_.str();
    }
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::nullopt);
    auto stored = [&] { return read_value(db_file(), "SELECT password FROM setting_username"); };
    auto asked = [](std::vector<std::optional<std::string>> answers) {
        auto left = std::make_shared<std::vector<std::optional<std::string>>>(std::move(answers));
        return [left](const std::string&) {
            auto a = left->front();
            left->erase(left->begin());
            return a;
        };
    };
    std::ostringstream out, err;

    // typed twice the same: the new password verifies, the old one not;
    // the user name is found whatever its case
    EXPECT_EQ(db::reset_password_command("admin", out, err, asked({"new pass 1", "new pass 1"})), 0) << err.str();
    EXPECT_TRUE(db::verify_password(stored(), "new pass 1"));
    EXPECT_FALSE(db::verify_password(stored(), "first-one"));
    EXPECT_EQ(read_value(db_file(), "SELECT password1 = password FROM setting_username"), "1");
    EXPECT_EQ(out.str().find("new pass 1"), std::string::npos);

    // refusals change nothing
    const std::string kept = stored();
    struct Case {
        const char* what;
        const char* user;
        std::vector<std::optional<std::string>> typed;
        std::size_t asked;  // how many times a password was asked for
    };
    const Case cases[] = {
        {"two different passwords", "Admin", {"abc", "abd"}, 2},
        {"an empty password", "Admin", {"", ""}, 2},
        {"no terminal", "Admin", {std::nullopt}, 1},
        // said before any password is asked
        {"a user the shop does not have", "Nobody", {"abc", "abc"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        err.str("");
        std::size_t prompts = 0;
        auto answers = asked(c.typed);
        EXPECT_EQ(db::reset_password_command(c.user, out, err,
                                             [&](const std::string& p) {
                                                 ++prompts;
                                                 return answers(p);
                                             }),
                  1);
        EXPECT_EQ(prompts, c.asked);
        EXPECT_FALSE(err.str().empty());
        EXPECT_EQ(stored(), kept);
    }

    // from the environment, through the command line
    ScopedEnv given("TAVRIN_ADMIN_PASSWORD", std::string("from-env"));
    EXPECT_EQ(run({"--reset-password", "Admin"}), 0) << err_.str();
    EXPECT_TRUE(db::verify_password(stored(), "from-env"));
    EXPECT_EQ(run({"--reset-password"}), 2);

    // no database: nothing is made
    fs::remove(db_file());
    EXPECT_EQ(run({"--reset-password", "Admin"}), 2);
    EXPECT_FALSE(fs::exists(db_file()));
}

}  // namespace

namespace {
unsigned mode_of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}
}  // namespace

TEST_F(SetupCommand, RegistersAFastOwnerOnlyDataSourceAndOwnerOnlyData) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    // the user's other data sources are kept as they were
    const std::string other = "[accounts]\nDriver=PostgreSQL\nDatabase=books\n";
    { std::ofstream(dir_.file("odbc.ini")) << other; }
    ::chmod(dir_.file("odbc.ini").c_str(), 0640);
    ASSERT_EQ(run({}), 0) << err_.str();
    std::string ini = read_file(dir_.file("odbc.ini"));
    EXPECT_EQ(ini.rfind(other, 0), 0u) << ini;
    for (const char* line : {"StepAPI=1", "Timeout=2000", "LongNames=0", "NoCreat=1", "Driver=SQLite3", "SyncPragma=FULL"})
        EXPECT_NE(ini.find(std::string("\n") + line + "\n"), std::string::npos) << line << " in\n" << ini;
    {
        // the program's connection syncs each commit to the disk (FULL)
        db::Connection c;
        c.open("DSN=tavrin");
        EXPECT_EQ(c.scalar("PRAGMA synchronous").text(), "2");
        EXPECT_EQ(c.scalar("PRAGMA journal_mode").text(), "wal");
    }
    EXPECT_EQ(mode_of(dir_.file("odbc.ini")), 0640u) << "an existing file keeps its permissions";
    EXPECT_EQ(mode_of(dir_.file("data")), 0700u);
    EXPECT_EQ(mode_of(db_file()), 0600u);
    // no temporary file is left beside it
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // (the disk the shop's folder is on, remembered beside the odbc.ini
    // where it is not the PC's root file system: the test's folder may be)
    std::erase(names, ".tavrin-disk-memory");
    EXPECT_EQ(names, (std::vector<std::string>{"data", "odbc.ini"}));

    // a new odbc.ini is its owner's alone
    TempDir fresh;
    db::register_dsn(fresh.file("odbc.ini"), "tavrin", db_file());
    EXPECT_EQ(mode_of(fresh.file("odbc.ini")), 0600u);
}

// --if-missing on an existing shop: a lost data source is registered again;
// an existing section only gets StepAPI=1 and SyncPragma=FULL, every other
// line as it was; a section of another driver (a shop's own server) is left
// alone.
TEST_F(SetupCommand, IfMissingRepairsTheDataSourceAndTouchesNothingElse) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    ASSERT_EQ(run({}), 0) << err_.str();
    const std::string ini_file = dir_.file("odbc.ini");

    fs::remove(ini_file);
    EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("registered again"), std::string::npos) << out_.str();
    {
        db::Connection c;
        c.open("DSN=tavrin");
        EXPECT_EQ(c.scalar("SELECT username FROM setting_username").text(), "Admin");
    }

    const std::string before_ours =
        "[other]\nDriver=SQLite3\nDatabase=/elsewhere.db\n\n"
        "[tavrin]\n; the shop's own settings\nDescription=my shop\nDriver = SQLite3\nDatabase=" + db_file() +
        "\nTimeout=9000\n";
    const std::string after_ours = "\n[later]\nDriver=SQLite3\nDatabase=/later.db\n";
    { std::ofstream(ini_file) << before_ours << after_ours; }
    EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
    EXPECT_EQ(read_file(ini_file), before_ours + "StepAPI=1\nSyncPragma=FULL\n" + after_ours);
    EXPECT_NE(out_.str().find("StepAPI=1, SyncPragma=FULL"), std::string::npos) << out_.str();
    // a second run finds nothing to do
    out_.str("");
    EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
    EXPECT_EQ(read_file(ini_file), before_ours + "StepAPI=1\nSyncPragma=FULL\n" + after_ours);
    EXPECT_EQ(out_.str().find("SyncPragma"), std::string::npos) << out_.str();

    // a shop registered before commits were synced: its value is replaced
    // where it stands, and the program's connection then syncs each commit
    for (const char* old_sync : {"SyncPragma=NORMAL", "syncpragma = off", "SyncPragma=FULL"}) {
        { std::ofstream(ini_file) << "[tavrin]\nDriver=SQLite3\nStepAPI=0\n" << old_sync << "\nDatabase=" << db_file() << "\n"; }
        EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
        EXPECT_EQ(read_file(ini_file),
                  "[tavrin]\nDriver=SQLite3\nStepAPI=1\nSyncPragma=FULL\nDatabase=" + db_file() + "\n") << old_sync;
        db::Connection c;
        c.open("DSN=tavrin");
        EXPECT_EQ(c.scalar("PRAGMA synchronous").text(), "2") << old_sync;
    }

    const std::string server = "[tavrin]\nDriver=FreeTDS\nServer=shop-server\nDatabase=tavrin\n";
    { std::ofstream(ini_file) << server; }
    EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
    EXPECT_EQ(read_file(ini_file), server);
}

// A shop whose data source names its file outside the program's root (no
// data/tavrin.db): the set-up the run command makes at every start keeps to
// that file (brought up to date, the source left as it is, nothing made in
// the data folder), a plain set-up says it exists, a new password goes into
// it; the file gone from where the source says, nothing is made in its
// place; a server's source is left to the server.
TEST_F(SetupCommand, SetUpAndNewPasswordsKeepToTheFileTheDataSourceOpens) {
    {
        ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
        ASSERT_EQ(run({}), 0) << err_.str();
    }
    fs::create_directories(dir_.file("shop/real"));
    const std::string real = dir_.file("shop/real/shop.db");
    fs::rename(db_file(), real);
    const std::string ini = dir_.file("odbc.ini");
    db::register_dsn(ini, "tavrin", real);
    const std::string ini_before = read_file(ini);

    EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("database exists: " + real), std::string::npos) << out_.str();
    EXPECT_FALSE(fs::exists(db_file()));
    EXPECT_EQ(read_file(ini), ini_before);
    EXPECT_EQ(run({}), 1);
    EXPECT_NE(err_.str().find("a database already exists at " + real), std::string::npos) << err_.str();
    {
        ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("new-pass-7"));
        EXPECT_EQ(run({"--reset-password", "Admin"}), 0) << err_.str();
    }
    EXPECT_NE(out_.str().find("changed in " + real), std::string::npos) << out_.str();
    EXPECT_TRUE(db::verify_password(read_value(real, "SELECT password FROM setting_username"), "new-pass-7"));
    EXPECT_FALSE(fs::exists(db_file()));
    {
        // a source only the PC's odbc.ini defines: no section of the user's
        // is added over it
        testing_support::TempDir pc;
        ScopedEnv sys("ODBCSYSINI", pc.path());
        db::register_dsn(pc.file("odbc.ini"), "tavrin", real);
        fs::remove(ini);
        EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
        EXPECT_NE(out_.str().find("database exists: " + real), std::string::npos) << out_.str();
        EXPECT_FALSE(fs::exists(ini));
        EXPECT_FALSE(fs::exists(db_file()));
    }
    { std::ofstream(ini) << ini_before; }

    // the file gone from where the source says (a disk not mounted)
    fs::rename(real, dir_.file("shop/away.db"));
    EXPECT_EQ(run({"--if-missing"}), 2);
    EXPECT_NE(err_.str().find("The shop's database " + real + " cannot be opened: it is not there."), std::string::npos)
        << err_.str();
    EXPECT_EQ(run({}), 2);
    EXPECT_FALSE(fs::exists(real));
    EXPECT_FALSE(fs::exists(db_file()));
    EXPECT_EQ(read_file(ini), ini_before);

    // a server's source
    const std::string server = "[tavrin]\nDriver=FreeTDS\nServer=shop-server\nDatabase=tavrin\n";
    { std::ofstream(ini, std::ios::trunc) << server; }
    EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("a database server's: the shop's database is the server's; nothing was done"),
              std::string::npos)
        << out_.str();
    EXPECT_EQ(run({}), 1);
    EXPECT_FALSE(fs::exists(db_file()));
    EXPECT_EQ(read_file(ini), server);
}

// A data source naming a file that is not there: every command that works
// on the shop's file says so with the way back and ends with status 2,
// making nothing at that path. With the disk's folder gone, a restore too
// is refused (it would put the shop on the system disk under the path of
// the disk unplugged); with the folder there and the file not, putting a
// backup back there is the way back, and the other commands still refuse.
// That folder empty, it cannot be told from the empty mount point of a
// disk not mounted: the restore says so and on which disk the copy would
// land, and puts it there once asked by name (--new-disk).
TEST_F(SetupCommand, EveryCommandOnAFileThatIsNotThereEndsWithStatus2AndMakesNothing) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    ASSERT_EQ(run({}), 0) << err_.str();
    const std::string backup = dir_.file("backup.dat");
    db::copy_database(db_file(), backup);
    fs::remove(db_file());
    const std::string disk = dir_.file("disk"), file = disk + "/shop.db";
    db::register_dsn(dir_.file("odbc.ini"), "tavrin", file);
    const std::string ini = read_file(dir_.file("odbc.ini"));
    // the folder there: the file is what is missing, and a restore there the
    // way back; the folder gone: that folder is named, a disk or folder
    // away, and nothing advises what would make it anew
    const std::string gone_file = "The shop's database " + file + " cannot be opened: it is not there. " +
                                  db::missing_database_fix();
    const std::string gone_folder = "The shop's database " + file + " cannot be opened: the folder " + disk +
                                    " on its path is not there (a disk not mounted, or a folder moved or deleted). "
                                    "Make that disk or folder reachable again, then run tavrin-setup again.";
    const std::string new_shop = " To start a new, empty shop in " + dir_.file("data") + " instead: tavrin-setup --new-shop";
    struct Case {
        std::vector<std::string> args;
        std::string folder_gone, folder_there;
    };
    const Case cases[] = {
        {{}, gone_folder + " Nothing was created." + new_shop, gone_file + " Nothing was created." + new_shop},
        {{"--if-missing"}, gone_folder + " Nothing was created." + new_shop, gone_file + " Nothing was created." + new_shop},
        {{"--check"}, gone_folder + " Nothing was checked.", gone_file + " Nothing was checked."},
        {{"--reset-password", "Admin"}, gone_folder + " Nothing was changed.", gone_file + " Nothing was changed."},
        {{"--restore", backup},
         "the shop's database " + file + " is not restored: the folder " + disk +
             " on its path is not there (a disk not mounted, or a folder moved or deleted). Make that disk or folder "
             "reachable again, then run tavrin-setup again. (A shop moved to another disk on purpose: tavrin-setup "
             "--restore " + backup + " --new-disk.) Nothing was replaced.",
         ""},
    };
    for (const bool folder_there : {false, true}) {
        if (folder_there) fs::create_directories(disk);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(folder_there ? "the folder there: " : "the folder gone: ") +
                         (c.args.empty() ? "set-up" : c.args[0]));
            if (folder_there && c.args.size() == 2 && c.args[0] == "--restore") continue;
            EXPECT_EQ(run(c.args), 2) << out_.str() << err_.str();
            EXPECT_EQ(err_.str(), "tavrin-setup: " + (folder_there ? c.folder_there : c.folder_gone) + "\n");
            EXPECT_EQ(fs::exists(disk), folder_there);
            if (folder_there) {
                EXPECT_TRUE(fs::is_empty(disk));
            }
            EXPECT_TRUE(fs::is_empty(dir_.file("data")));
            EXPECT_EQ(read_file(dir_.file("odbc.ini")), ini);
        }
    }
    const std::string mount = db::mount_point_of(disk);
    const std::string on_disk =
        mount == "/" ? std::string("on the disk mounted at /, this PC's own disk") : "on the disk mounted at " + mount;
    EXPECT_EQ(run({"--restore", backup}), 2);
    EXPECT_EQ(err_.str(), "tavrin-setup: the folder " + disk + " of the shop's database " + file + " is empty, " +
                              on_disk + ": it may be the mount point of the shop's disk, not mounted now, which would "
                              "hide a shop restored there once it is mounted. Mount the shop's disk (plug it in), "
                              "then run tavrin-setup again. To put the shop in that folder " + on_disk +
                              " on purpose: tavrin-setup --restore " + backup + " --new-disk. Nothing was replaced.\n");
    EXPECT_TRUE(fs::is_empty(disk));
    ASSERT_EQ(run({"--restore", backup, "--new-disk"}), 0) << err_.str();
    EXPECT_EQ(out_.str().rfind("tavrin-setup: restoring into " + file + ", " + on_disk + "\n", 0), 0u) << out_.str();
    EXPECT_NE(out_.str().find("restored " + backup + " into " + file), std::string::npos) << out_.str();
    EXPECT_EQ(run({"--check"}), 0) << err_.str();
    // a folder that is not empty (the shop's till locks, a kept copy) is
    // the shop's own: the file lost there is put back without the word
    fs::remove(file);
    { std::ofstream(disk + "/till-t1.lock"); }
    ASSERT_EQ(run({"--restore", backup}), 0) << err_.str();
    EXPECT_EQ(out_.str().rfind("tavrin-setup: restoring into " + file + ", " + on_disk + "\n", 0), 0u) << out_.str();
}

// Another user's shop file that the shop's user may not read (0600, root's:
// a restore run with sudo): --check, --if-missing and --reset-password say
// whose file it is and the sudo chown that mends it, as the program says it
// at its start, end with status 1 (not a missing file's 2) and change
// nothing; the shop's user's own file without its read right names the
// chmod. Modes do not stop root: run as root, the commands run with another
// user's rights (65534), the shop made that user's.
TEST_F(SetupCommand, AShopFileThisUserMayNotReadIsSaidWithWhoseItIsAndTheFix) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    ASSERT_EQ(run({}), 0) << err_.str();
    const bool root = geteuid() == 0;
    const uid_t user = root ? 65534 : geteuid();
    const passwd* pw_entry = getpwuid(user);
    const std::string name = pw_entry ? pw_entry->pw_name : "uid " + std::to_string(user);
    if (root) {
        for (const auto& e : fs::recursive_directory_iterator(dir_.path()))
            ASSERT_EQ(lchown(e.path().c_str(), user, user), 0) << e.path();
        ASSERT_EQ(chown(dir_.path().c_str(), user, user), 0);
    }
    struct Case {
        const char* what;
        uid_t owner;
        fs::perms mode;
        std::string fix;
    };
    const Case cases[] = {
        {"another user's file, 0600", 0, fs::perms::owner_read | fs::perms::owner_write,
         "the file belongs to user \"root\". Give it to user \"" + name + "\" (sudo chown " + name + " " + db_file() +
             "), or run the program as \"root\", then run tavrin-setup again."},
        {"this user's own file, no read right", user, fs::perms::owner_write,
         "the file is not readable. Make it readable (chmod u+rw " + db_file() + "), then run tavrin-setup again."},
    };
    const std::vector<std::vector<std::string>> commands = {{"--check"}, {"--if-missing"}, {"--reset-password", "Admin"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owner != user && !root) continue;
        if (root) {
            ASSERT_EQ(chown(db_file().c_str(), c.owner, c.owner), 0);
        }
        fs::permissions(db_file(), c.mode);
        const std::string before = read_file(db_file());
        std::vector<std::pair<int, std::string>> said;
        if (root) {
            ASSERT_EQ(setresuid(user, user, 0), 0);
        }
        for (const auto& args : commands) {
            const int status = run(args);
            said.emplace_back(status, out_.str() + err_.str());
        }
        if (root) {
            ASSERT_EQ(setresuid(0, 0, 0), 0);
        }
        for (std::size_t i = 0; i < said.size(); ++i) {
            SCOPED_TRACE(commands[i][0]);
            EXPECT_EQ(said[i].first, 1);
            EXPECT_EQ(said[i].second, "tavrin-setup: The shop's database " + db_file() + " cannot be read by user \"" +
                                          name + "\": " + c.fix +
                                          (i == 0 ? " Nothing was checked.\n" : " Nothing was changed.\n"));
        }
        fs::permissions(db_file(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(read_file(db_file()), before);
        if (root) {
            ASSERT_EQ(chown(db_file().c_str(), user, user), 0);
        }
    }
}

// Whether a data source is SQLite's is told by the library its driver entry
// loads, not by the entry's name: an entry "ShopDB" of the PC's
// odbcinst.ini, or a link of another name given as the Driver itself, that
// loads SQLite's library is the shop's file to every command (and the
// program opens it); an entry "SQLite Server" that loads another library is
// a database server's.
TEST_F(SetupCommand, ADataSourceIsSQLitesByTheLibraryItsDriverLoads) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    ASSERT_EQ(run({}), 0) << err_.str();
    const std::string backup = dir_.file("backup.dat");
    db::copy_database(db_file(), backup);
    // SQLite's library, as a connection of the source set-up registered
    // loads it, and a link to it named otherwise
    std::string library;
    {
        db::Connection program;
        program.open("DSN=tavrin");
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line) && library.empty();)
            if (const auto at = line.find('/'); at != std::string::npos &&
                                                fs::path(line.substr(at)).filename().string().find("sqlite3odbc") !=
                                                    std::string::npos)
                library = line.substr(at);
    }
    ASSERT_FALSE(library.empty());
    const std::string shop_driver = dir_.file("shopdb.so");
    fs::create_symlink(library, shop_driver);
    TempDir pc;
    ScopedEnv sys("ODBCSYSINI", pc.path());
    { std::ofstream(pc.file("odbcinst.ini")) << "[ShopDB]\nDriver=" << shop_driver
                                             << "\n\n[SQLite Server]\nDriver=/opt/shop/lib/libtdsodbc.so\n"; }
    const std::string ini = dir_.file("odbc.ini");
    std::string registered = read_file(ini);
    const auto with_driver = [&](const std::string& driver) {
        std::string text = registered;
        text.replace(text.find("Driver=SQLite3"), std::string("Driver=SQLite3").size(), "Driver=" + driver);
        std::ofstream(ini, std::ios::trunc) << text;
    };

    for (const std::string& driver : {std::string("ShopDB"), shop_driver}) {
        SCOPED_TRACE(driver);
        with_driver(driver);
        EXPECT_EQ(run({"--check"}), 0) << err_.str();
        EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
        EXPECT_NE(out_.str().find("database exists: " + db_file()), std::string::npos) << out_.str();
        {
            ScopedEnv given("TAVRIN_ADMIN_PASSWORD", "pass of " + driver);
            EXPECT_EQ(run({"--reset-password", "Admin"}), 0) << err_.str();
        }
        EXPECT_TRUE(db::verify_password(read_value(db_file(), "SELECT password FROM setting_username"), "pass of " + driver));
        EXPECT_EQ(run({"--restore", backup}), 0) << err_.str();
        EXPECT_NE(out_.str().find("restored " + backup + " into " + db_file()), std::string::npos) << out_.str();
    }
    // (the driver manager reads the PC's odbcinst.ini once per process: the
    // program's open is tried with the library named in odbc.ini itself)
    with_driver(shop_driver);
    {
        db::Connection program;
        program.open("DSN=tavrin");
        const std::optional<db::ConnectedDatabase> open = db::connected_database(program);
        ASSERT_TRUE(open);
        EXPECT_EQ(open->file, db_file());
    }

    with_driver("SQLite Server");
    const std::string before = read_file(db_file());
    EXPECT_EQ(run({"--check"}), 2);
    EXPECT_NE(err_.str().find("names the driver \"SQLite Server\", a database server's"), std::string::npos)
        << err_.str();
    EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("a database server's: the shop's database is the server's; nothing was done"),
              std::string::npos)
        << out_.str();
    EXPECT_EQ(run({"--reset-password", "Admin"}), 1);
    EXPECT_EQ(run({"--restore", backup}), 1);
    EXPECT_EQ(read_file(db_file()), before);
}

// With HOME pointing elsewhere than the account's home (sudo without -H, a
// container), the program reads the odbc.ini the set-up command wrote.
TEST_F(SetupCommand, TheProgramFindsTheDataSourceWithHomeSetElsewhere) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    ScopedEnv home("HOME", dir_.file("home"));
    ScopedEnv no_ini("ODBCINI", std::nullopt);
    fs::create_directories(dir_.file("home"));
    ASSERT_EQ(run({}), 0) << err_.str();
    EXPECT_TRUE(fs::exists(dir_.file("home/.odbc.ini")));
    db::Connection c;
    c.open("DSN=tavrin");
    EXPECT_EQ(c.scalar("SELECT file FROM pragma_database_list WHERE name = 'main'").text(), db_file());
}

// The set-up command's --check and --restore work on the file the program
// opens: the one its data source names, here outside the program's root
// through a link (and no data/tavrin.db at all). The check checks that file;
// the restore is refused while a program has it open, then goes into the
// file the link leads to, the replaced database kept beside that file and
// the link kept a link, nothing made in the data folder. A source the PC's
// odbc.ini defines is followed alike; one whose file cannot be told (a
// server's driver, no Database line) is refused in words, nothing touched.
TEST_F(SetupCommand, CheckAndRestoreWorkOnTheFileTheDataSourceOpens) {
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    ASSERT_EQ(run({}), 0) << err_.str();
    const std::string backup = dir_.file("backup.dat");
    db::copy_database(db_file(), backup);
    fs::create_directories(dir_.file("shop/real"));
    const std::string real = dir_.file("shop/real/shop.db"), link = dir_.file("shop/link.db");
    fs::rename(db_file(), real);
    fs::create_symlink("real/shop.db", link);
    const std::string ini = dir_.file("odbc.ini");
    db::register_dsn(ini, "tavrin", link);
    // what the shop stored since the backup, and a row the check finds
    db::exec_file_sql(real, "INSERT INTO new_custem1 (custem_code, newcustem) VALUES ('00001', 'Walk-in');"
                            "INSERT INTO stock1 (Item_code, Qty) VALUES ('00101', -4)");
    const std::string negative = "stock1\tsrno 1\tItem_code 00101\tQty\t-4\tnegative stock\n";

    EXPECT_EQ(run({"--check"}), 1) << err_.str();
    EXPECT_NE(out_.str().find(negative), std::string::npos) << out_.str();
    {
        db::Connection program;
        program.open("DSN=tavrin");
        EXPECT_EQ(run({"--restore", backup}), 2) << out_.str();
        EXPECT_NE(err_.str().find("the database is in use"), std::string::npos) << err_.str();
    }
    EXPECT_EQ(read_value(real, "SELECT count(*) FROM new_custem1"), "1");
    ASSERT_EQ(run({"--restore", backup}), 0) << err_.str();
    EXPECT_NE(out_.str().find("restored " + backup + " into " + real + " (the file " + link + " leads to)"),
              std::string::npos)
        << out_.str();
    EXPECT_EQ(fs::read_symlink(link), fs::path("real/shop.db"));
    EXPECT_EQ(read_value(real, "SELECT count(*) FROM new_custem1"), "0");
    EXPECT_EQ(read_value(real + ".before-restore", "SELECT count(*) FROM new_custem1"), "1");
    EXPECT_TRUE(fs::is_empty(dir_.file("data")));
    EXPECT_EQ(run({"--check"}), 0) << out_.str() << err_.str();

    // the PC's odbc.ini, the user's defining no such source
    testing_support::TempDir pc;
    ScopedEnv sys("ODBCSYSINI", pc.path());
    const std::string pc_file = pc.file("shop.db");
    db::copy_database(real + ".before-restore", pc_file);
    db::register_dsn(pc.file("odbc.ini"), "tavrin", pc_file);
    { std::ofstream(ini, std::ios::trunc) << "[other]\nDriver=SQLite3\nDatabase=" << real << "\n"; }
    EXPECT_EQ(run({"--check"}), 1) << err_.str();
    EXPECT_NE(out_.str().find(negative), std::string::npos) << out_.str();
    ASSERT_EQ(run({"--restore", backup}), 0) << err_.str();
    EXPECT_EQ(read_value(pc_file, "SELECT count(*) FROM new_custem1"), "0");
    EXPECT_EQ(read_value(pc_file + ".before-restore", "SELECT count(*) FROM new_custem1"), "1");
    EXPECT_TRUE(fs::is_empty(dir_.file("data")));

    struct Case {
        const char* what;
        std::string section, said;
    };
    const Case cases[] = {
        {"a server's driver", "[tavrin]\nDriver=FreeTDS\nServer=shop-server\nDatabase=tavrin\n",
         "names the driver \"FreeTDS\", a database server's"},
        {"no Database line", "[tavrin]\nDriver=SQLite3\nTimeout=2000\n", "has no Database line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        { std::ofstream(ini, std::ios::trunc) << c.section; }
        const std::string pc_before = read_file(pc_file);
        const std::string told = "the file the data source \"tavrin\" opens cannot be told: its section in " + ini;
        EXPECT_EQ(run({"--check"}), 2);
        EXPECT_EQ(err_.str().rfind("tavrin-setup: " + told + " " + c.said, 0), 0u) << err_.str();
        EXPECT_NE(err_.str().find("; nothing was checked\n"), std::string::npos) << err_.str();
        EXPECT_EQ(run({"--restore", backup}), 1);
        EXPECT_EQ(err_.str().rfind("tavrin-setup: " + told + " " + c.said, 0), 0u) << err_.str();
        EXPECT_NE(err_.str().find("; nothing was replaced\n"), std::string::npos) << err_.str();
        EXPECT_TRUE(fs::is_empty(dir_.file("data")));
        EXPECT_EQ(read_file(pc_file), pc_before);
    }
}

namespace {

// Every set-up command that works on the shop's database refuses, with the
// same plain words and a failing status, to work with a schema folder it
// cannot read (never a run-time library's abort), and changes nothing: the
// database, older than the schema, is left as it was, no copy is made, no
// backup put back. Modes do not stop root: run as root, the shop is given to
// another user (65534), whose rights ask.
TEST_F(SetupCommand, EveryCommandRefusesASchemaFolderItCannotReadAndChangesNothing) {
    TempDir old_schema;
    for (auto& e : fs::directory_iterator(kSchema)) {
        auto name = e.path().filename().string();
        if (name.rfind("001_", 0) == 0 || name.rfind("002_", 0) == 0) fs::copy_file(e.path(), old_schema.file(name));
    }
    db::create_database(db_file(), old_schema.path());
    const std::string backup = dir_.file("backup.dat");
    db::copy_database(db_file(), backup);
    const std::string before = read_file(db_file());
    const bool root = geteuid() == 0;
    struct Case {
        const char* what;
        fs::perms folder, newest_file;
        bool as_other_user;
        std::string said;
    };
    const std::string schema = dir_.file("schema");
    const Case cases[] = {
        {"not there", fs::perms::none, fs::perms::none, false, "The program's schema folder " + schema + " is not there"},
        {"a folder the user may not read", fs::perms::none, fs::perms::owner_read, true,
         "The program's schema folder " + schema + " cannot be read by this user"},
        {"its newest file the user may not read", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec,
         fs::perms::none, true, "cannot be read by this user"},
    };
    ScopedEnv schema_env("TAVRIN_SCHEMA_DIR", schema);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.as_other_user && !root) continue;
        std::error_code ec;
        fs::remove_all(schema, ec);
        if (std::string(c.what) != "not there") {
            fs::copy(kSchema, schema);
            fs::permissions(schema, c.folder);
            fs::permissions(schema + "/" + fs::path(db::schema_files(kSchema).back().path).filename().string(),
                            c.newest_file);
        }
        const bool switch_user = c.as_other_user && root;
        if (switch_user) {
            // the shop the other user's own; the schema folder root's
            for (const auto& e : fs::recursive_directory_iterator(dir_.path())) {
                if (e.path().string().rfind(schema, 0) == 0) continue;
                ASSERT_EQ(lchown(e.path().c_str(), 65534, 65534), 0);
            }
            ASSERT_EQ(chown(dir_.path().c_str(), 65534, 65534), 0);
            ASSERT_EQ(setresuid(65534, 65534, 0), 0);
        }
        const std::vector<std::vector<std::string>> commands = {{"--check"}, {"--if-missing"}, {"--restore", backup}};
        std::vector<std::pair<int, std::string>> said;
        for (const auto& args : commands) {
            const int status = run(args);
            said.emplace_back(status, out_.str() + err_.str());
        }
        if (switch_user) {
            ASSERT_EQ(setresuid(0, 0, 0), 0);
        }
        for (std::size_t i = 0; i < said.size(); ++i) {
            SCOPED_TRACE(commands[i][0]);
            EXPECT_NE(said[i].first, 0);
            EXPECT_EQ(said[i].second.rfind("tavrin-setup: ", 0), 0u) << said[i].second;
            EXPECT_NE(said[i].second.find(c.said), std::string::npos) << said[i].second;
            EXPECT_NE(said[i].second.find("cannot tell whether the shop's database is up to date"), std::string::npos)
                << said[i].second;
        }
        EXPECT_EQ(read_file(db_file()), before);
        EXPECT_EQ(db::schema_version(db_file()), 2);
        for (const auto& e : fs::directory_iterator(fs::path(db_file()).parent_path()))
            EXPECT_EQ(e.path().filename().string().rfind("tavrin.db.", 0), std::string::npos) << e.path();
        fs::permissions(schema, fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // a file without a schema version: the check says the program refuses it
    ScopedEnv back("TAVRIN_SCHEMA_DIR", kSchema);
    db::exec_file_sql(db_file(), "PRAGMA user_version = 0");
    EXPECT_EQ(run({"--check"}), 2);
    EXPECT_NE(err_.str().find("has no schema version: it is not a shop database, and the program refuses to work on it"),
              std::string::npos)
        << err_.str();
}

}  // namespace

// Set-up on a shop of another user (run as root, the commands take the
// rights of user 65534, the shop made that user's; root's files and
// folders stand for a sudo tavrin-setup): a file it may read but not
// write, alone or in root's folder, is said as the program says it, with
// the sudo chown (1), never "attempt to write a readonly database"; a
// restore does not replace a file of root's it cannot read; and a shop
// under a folder this user may not enter is said naming that folder, by
// every command, none aborting.
TEST_F(SetupCommand, AShopOfAnotherUserIsSaidWithWhoseItIsAndTheFixByEveryCommand) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to stand for another user";
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    // the program's schema folder where that user may read it, wherever
    // the checkout lies (a clone in a folder only root may enter)
    fs::copy(kSchema, dir_.file("schema"), fs::copy_options::recursive);
    ScopedEnv schema("TAVRIN_SCHEMA_DIR", dir_.file("schema"));
    ASSERT_EQ(run({}), 0) << err_.str();
    const std::string backup = dir_.file("backup.dat");
    db::copy_database(db_file(), backup);
    const uid_t user = 65534;
    const passwd* entry = getpwuid(user);
    const std::string name = entry ? entry->pw_name : "uid 65534";
    for (const auto& e : fs::recursive_directory_iterator(dir_.path()))
        ASSERT_EQ(lchown(e.path().c_str(), user, user), 0) << e.path();
    ASSERT_EQ(chown(dir_.path().c_str(), user, user), 0);
    for (const char* side : {"-wal", "-shm"}) fs::remove(db_file() + side);
    ASSERT_EQ(chown(db_file().c_str(), 0, 0), 0);
    fs::permissions(db_file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::others_read);
    const auto as_user = [&](const std::vector<std::string>& args) {
        EXPECT_EQ(setresuid(user, user, 0), 0);
        const int status = run(args);
        EXPECT_EQ(setresuid(0, 0, 0), 0);
        return status;
    };
    const std::string not_written = "The shop's database " + db_file() + " cannot be written by user \"" + name +
                                    "\": the file belongs to user \"root\". Give it to user \"" + name +
                                    "\" (sudo chown " + name + " " + db_file() +
                                    "), or run the program as \"root\", then run tavrin-setup again.";
    const std::string before = read_file(db_file());
    for (const bool roots_folder : {false, true}) {
        SCOPED_TRACE(roots_folder ? "the data folder root's too" : "the file alone root's");
        if (roots_folder) {
            ASSERT_EQ(chown(dir_.file("data").c_str(), 0, 0), 0);
            fs::permissions(dir_.file("data"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                   fs::perms::others_read | fs::perms::others_exec);
        }
        EXPECT_EQ(as_user({"--reset-password", "Admin"}), 1);
        EXPECT_EQ(err_.str(), "tavrin-setup: " + not_written + " Nothing was changed.\n");
        EXPECT_EQ(as_user({"--if-missing"}), 1);
        EXPECT_EQ(err_.str(), "tavrin-setup: " + not_written + " Nothing was changed.\n");
        // (a check that can read it checks it; one that cannot says why)
        const int checked = as_user({"--check"});
        EXPECT_TRUE(checked == 0 || (checked == 1 && err_.str() == "tavrin-setup: " + not_written +
                                                                      " Nothing was checked.\n"))
            << checked << err_.str();
        EXPECT_EQ(as_user({"--restore", backup}), 1);
        EXPECT_EQ(err_.str(), "tavrin-setup: " + not_written + " Nothing was replaced.\n");
    }
    ASSERT_EQ(chown(dir_.file("data").c_str(), user, user), 0);
    fs::permissions(db_file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(as_user({"--restore", backup}), 1);
    EXPECT_NE(err_.str().find("cannot be read by user \"" + name + "\": the file belongs to user \"root\""),
              std::string::npos)
        << err_.str();
    EXPECT_EQ(read_file(db_file()), before);

    // the shop under a folder of root's that no other user may enter
    const std::string locked = dir_.file("locked");
    fs::create_directory(locked);
    fs::rename(dir_.file("data"), locked + "/data");
    db::register_dsn(dir_.file("odbc.ini"), "tavrin", locked + "/data/tavrin.db");
    ASSERT_EQ(chown(dir_.file("odbc.ini").c_str(), user, user), 0);
    fs::permissions(locked, fs::perms::owner_all);
    const std::string reached = " by user \"" + name + "\": the folder " + locked +
                                " on its path belongs to user \"root\", who lets no other user enter it.";
    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {"--if-missing"}, {"--check"}, {"--reset-password", "Admin"}, {"--restore", backup}}) {
        SCOPED_TRACE(args.empty() ? "set-up" : args[0]);
        EXPECT_EQ(as_user(args), 1);
        EXPECT_NE(err_.str().find("The shop's database " + locked + "/data/tavrin.db cannot be reached" + reached),
                  std::string::npos)
            << err_.str();
    }
    fs::remove(dir_.file("odbc.ini"));
    ScopedEnv root("TAVRIN_ROOT", locked + "/new");
    EXPECT_EQ(as_user({}), 1);
    EXPECT_EQ(err_.str().rfind("tavrin-setup: The shop's folder " + locked + "/new/data cannot be reached" + reached, 0),
              0u)
        << err_.str();
    EXPECT_FALSE(fs::exists(locked + "/new"));
}

// A first set-up in a shop folder of root's that the shop's user may enter
// but not write (made with sudo), or with its data folder root's too: said
// naming the folder, its owner and the fix, status 1, nothing made (run as
// root, set-up takes the rights of user 65534).
TEST_F(SetupCommand, AFirstSetUpInAFolderOfAnotherUserSaysWhoseItIsAndTheFix) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to stand for another user";
    ScopedEnv pw("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
    fs::copy(kSchema, dir_.file("schema"), fs::copy_options::recursive);
    ScopedEnv schema("TAVRIN_SCHEMA_DIR", dir_.file("schema"));
    const uid_t user = 65534;
    const passwd* entry = getpwuid(user);
    const std::string name = entry ? entry->pw_name : "uid 65534";
    for (const auto& e : fs::recursive_directory_iterator(dir_.path()))
        ASSERT_EQ(lchown(e.path().c_str(), user, user), 0) << e.path();
    ASSERT_EQ(chown(dir_.path().c_str(), user, user), 0);
    const std::string shop = dir_.file("shop");
    ScopedEnv root("TAVRIN_ROOT", shop);
    const auto roots = [](const std::string& folder) {
        fs::create_directory(folder);
        ASSERT_EQ(chown(folder.c_str(), 0, 0), 0);
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    };
    for (const std::string& folder : {shop, shop + "/data"}) {
        SCOPED_TRACE(folder);
        roots(folder);
        EXPECT_EQ(setresuid(user, user, 0), 0);
        const int status = run({});
        EXPECT_EQ(setresuid(0, 0, 0), 0);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err_.str(), "tavrin-setup: The shop's database " + shop + "/data/tavrin.db cannot be made by user \"" +
                                  name + "\": the folder " + folder + " on its path belongs to user \"root\", who "
                                  "lets no other user write in it. Give it to user \"" + name + "\" (sudo chown " +
                                  name + " " + folder + "), then run tavrin-setup again. Nothing was created.\n");
        EXPECT_FALSE(fs::exists(dir_.file("odbc.ini")));
        EXPECT_FALSE(fs::exists(shop + "/data/tavrin.db"));
    }
}

// An older shop on a disk with no room left: the upgrade's first write
// fails in the engine's words ("disk I/O error"), and the open for the
// program's start finds its log cannot be made. Both say the disk is full,
// naming it, as a save does, and nothing in the shop is changed. The disk
// is a small tmpfs the test mounts (root only).
TEST_F(SetupCommand, AnUpgradeOnAFullDiskSaysTheDiskIsFull) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a disk of its own";
    const std::string disk = dir_.file("small");
    fs::create_directory(disk);
    if (mount("tavrin-test", disk.c_str(), "tmpfs", 0, "size=2m") != 0) GTEST_SKIP() << "no tmpfs to mount here";
    struct Unmount {
        std::string at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    TempDir old_schema;
    for (auto& e : fs::directory_iterator(kSchema)) {
        const auto name = e.path().filename().string();
        if (name.rfind("001_", 0) == 0 || name.rfind("002_", 0) == 0) fs::copy_file(e.path(), old_schema.file(name));
    }
    const std::string file = disk + "/data/tavrin.db";
    ScopedEnv root("TAVRIN_ROOT", disk);
    db::create_database(file, old_schema.path());
    db::register_dsn(dir_.file("odbc.ini"), "tavrin", file);
    {
        // the rest of the disk taken
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    const std::string before = read_file(file);
    EXPECT_EQ(run({"--if-missing"}), 1);
    EXPECT_EQ(err_.str(), "tavrin-setup: The shop's database " + file + " could not be brought up to date: its disk "
                          "(mounted at " + disk + ") is full. Nothing in it was changed; make room on that disk, then "
                          "start the program again (or run tavrin-setup --if-missing).\n");
    try {
        db::Connection c;
        c.open("DSN=tavrin");
        ADD_FAILURE() << "a shop whose log cannot be made opened";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::ErrDbDiskFull);
        EXPECT_EQ(e.description, "The shop's database " + file + " cannot be written: its disk (mounted at " + disk +
                                     ") is full. Make room on that disk, then start the program again.");
    }
    EXPECT_EQ(read_file(file), before);
    fs::remove(disk + "/filler");
    EXPECT_EQ(run({"--if-missing"}), 0) << err_.str();
    EXPECT_EQ(db::schema_version(file), db::newest_schema_version(kSchema));
}
