// A shop whose database is older than the program (built by the schema files
// up to 010, as shops were before the tills came), or newer: the start and
// the restore bring an older one up to date before anything reads it, and a
// sale then saves on it; a newer one is refused in plain words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "form/common/connection_and_errors.h"
#include "form/core/FRMLOGIN.h"
#include "form/core/frmFRIST.h"
#include "form/domain/posting.h"
#include "form/domain/sale_posting.h"
#include "platform/db/database.h"
#include "platform/db/restore.h"
#include "platform/db/shop.h"
#include "support/fixture.h"
#include "support/ui_harness.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

const fs::path kSchema = fs::path(TAVRIN_SOURCE_DIR) / "schema";

// The shipped schema files numbered up to `last` (all of them: 0) copied
// into `to`.
void copy_schema(const std::string& to, int last = 0) {
    for (const auto& e : fs::directory_iterator(kSchema)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() != ".sql") continue;
        if (last == 0 || std::atoi(name.c_str()) <= last) fs::copy_file(e.path(), fs::path(to) / name);
    }
}

class OlderShop : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        database::conn().close();  // the splash opens it
        newest_ = db::newest_schema_version(kSchema.string());
        // what the program ships is what the source holds
        ASSERT_EQ(db::newest_schema_version(), newest_);
        ASSERT_GT(newest_, 10);
    }
    void TearDown() override {
        unsetenv("TAVRIN_SCHEMA_DIR");
        UiTest::TearDown();
    }

    // A shop at version 10 in `file` (Admin, the start numbers, a customer).
    static void make_version_10(const std::string& file) {
        TempDir old;
        copy_schema(old.path(), 10);
        std::error_code ec;
        for (const char* end : {"", "-wal", "-shm"}) fs::remove(file + end, ec);
        db::create_shop(file, "counter-1", old.path());
        db::exec_file_sql(file, "INSERT INTO new_custem1 (custem_code, newcustem) VALUES ('00001', 'Walk-in')");
        ASSERT_EQ(db::schema_version(file), 10);
    }

    // Receives five bags of rice and sells one, as the purchase and sale
    // windows post them; the invoice's number.
    static std::string sell_one() {
        if (!database::conn().is_open()) db_connect();
        database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Mills')");
        database::conn().exec(
            "INSERT INTO new_item1 (Item_code, New_item, Cost_rate, Sell_rate) VALUES ('00101', 'Rice', 0, 0)");
        database::conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
                    "VALUES ('00101', 'Rice', '0', '0', 0, 0)");
        posting::PurchaseHeader p;
        p.number = "00001";
        p.supplier = "00001";
        p.date = {2026, 12, 12};
        p.time = {10, 0, 0};
        p.user = "Admin";
        posting::post_purchase(database::conn(), p,
                                  {{"00101", "FA", rt::Currency::parse("5"), rt::Currency::parse("50"),
                                    rt::Currency::parse("80"), ""}});
        sale_posting::SaleDocument d;
        d.number = "00001";
        d.customer = "00001";
        d.lines.push_back({"00101", "1", "80", "", ""});
        d.discount = "0";
        d.layout = "16";
        d.tag = "sales1_save";
        d.user = "Admin";
        d.date = {2026, 12, 12};
        d.time = {10, 1, 0};
        db::Transaction t(database::conn());
        const std::string saved = sale_posting::post_sale(database::conn(), d).number;
        t.commit();
        return saved;
    }

    // The splash as the program starts it: true when it went on to the login.
    bool start() {
        ui::reset_forms();
        database::conn().close();
        const bool ended = core_ends([] { frmFRIST().Show(); });
        if (ended) return false;
        for (int i = 0; i < 4; ++i) tick(frmFRIST(), "Timer1");
        return FRMLOGIN_loaded();
    }
    template <class F>
    static bool core_ends(F&& f) {
        try {
            f();
        } catch (const ui::ProgramEnded&) {
            return true;
        }
        return ui::program_ended();
    }

    std::vector<std::string> copies() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(fs::path(db_file_).parent_path()))
            if (e.path().filename().string().rfind("tavrin.db.version-", 0) == 0) found.push_back(e.path().string());
        return found;
    }

    int newest_ = 0;
};

TEST_F(OlderShop, IsBroughtUpToDateAtTheStartSayingSoOnceAndASaleSaves) {
    make_version_10(db_file_);
    // what an upgrade killed while it copied left: removed at this start
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string partial = db_file_ + ".version-10.partial-" + std::to_string(gone);
    std::ofstream(partial) << "half a database";
    ASSERT_TRUE(start());
    EXPECT_FALSE(fs::exists(partial));
    const std::string said = "The shop's database was brought from version 10 to " + std::to_string(newest_);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text.substr(0, said.size()), said) << boxes()[0].text;
    EXPECT_NE(boxes()[0].text.find(db_file_ + ".version-10"), std::string::npos) << boxes()[0].text;
    EXPECT_EQ(db::schema_version(db_file_), newest_);
    // the database as it was, whole, beside it
    EXPECT_EQ(copies(), std::vector<std::string>{db_file_ + ".version-10"});
    EXPECT_EQ(db::schema_version(db_file_ + ".version-10"), 10);
    EXPECT_FALSE(fs::exists(db_file_ + ".version-10-wal"));

    EXPECT_EQ(sell_one(), "00001");
    EXPECT_EQ(value("SELECT count(*) FROM sale_invoice WHERE sales_invoice = '00001'"), "1");
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '00101'"), "4");

    // the next start finds it up to date and says nothing
    ui::clear_shown_boxes();
    ASSERT_TRUE(start());
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(copies().size(), 1u);
}

// A database the program cannot bring up (a schema file that fails): the
// start says so plainly and ends with a failing status; the upgrade is one
// transaction, so not even the files before the failing one stay applied,
// and no copy is left.
TEST_F(OlderShop, AnUpgradeThatFailsEndsTheStartPlainlyAndChangesNothing) {
    make_version_10(db_file_);
    TempDir schema;
    copy_schema(schema.path());
    const std::string bad = std::to_string(newest_ + 1) + "_bad.sql";
    std::ofstream(schema.file(bad)) << "CREATE TABLE new_item1 (x INTEGER);\n";
    setenv("TAVRIN_SCHEMA_DIR", schema.path().c_str(), 1);

    EXPECT_FALSE(start());
    EXPECT_EQ(ui::program_end_status(), 1);
    EXPECT_FALSE(FRMLOGIN_loaded());
    EXPECT_FALSE(database::conn().is_open());
    ASSERT_EQ(boxes().size(), 1u);
    const std::string text = boxes()[0].text;
    for (const std::string& piece : {"could not be brought from version 10 to " + std::to_string(newest_ + 1), bad,
                                     std::string("Nothing in it was changed")})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
    EXPECT_EQ(db::schema_version(db_file_), 10);
    EXPECT_THROW(db::exec_file_sql(db_file_, "SELECT * FROM save_turn"), rt::Error);  // 011's table
    EXPECT_TRUE(copies().empty());
}

// A schema folder the program cannot read, or a file of it: it cannot tell
// what its shop's database lacks, so the start says so in plain words,
// naming the folder and the fix, and ends with a failing status before the
// login, the older database left as it was, no copy made. Modes do not stop
// root: run as root, the shop is given to another user (65534) whose rights
// start the program, the schema folder stays root's.
TEST_F(OlderShop, AnUnreadableSchemaFolderEndsTheStartBeforeTheLoginAndChangesNothing) {
    make_version_10(db_file_);
    const std::string before = [&] {
        std::ifstream in(db_file_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const bool root = geteuid() == 0;
    struct Case {
        const char* what;
        bool made;
        fs::perms folder, newest_file;
        bool as_other_user;
        const char* said;
        std::string fix;
    };
    TempDir place;
    const std::string schema = place.file("schema");
    const std::string give = "Give the shop's user read access to the folder and its files (sudo chmod -R a+rX " + schema;
    const auto all = fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec;
    const Case cases[] = {
        {"not there", false, fs::perms::none, fs::perms::none, false, "is not there", "Install the program again."},
        {"a folder the user may not read", true, fs::perms::none, fs::perms::owner_read, true,
         "cannot be read by this user", give},
        {"its newest file the user may not read", true, all, fs::perms::none, true, "cannot be read by this user",
         give},
    };
    fs::permissions(place.path(), all);
    setenv("TAVRIN_SCHEMA_DIR", schema.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.as_other_user && !root) continue;
        ui::clear_shown_boxes();
        ui::reset_program_ended();
        std::error_code ec;
        fs::remove_all(schema, ec);
        if (c.made) {
            fs::create_directory(schema);
            copy_schema(schema);
            fs::permissions(schema, c.folder);
            fs::permissions(schema + "/" + fs::path(db::schema_files(kSchema.string()).back().path).filename().string(),
                            c.newest_file);
        }
        const bool switch_user = c.as_other_user && root;
        if (switch_user) {
            // the shop, its data source and its folder the other user's own
            for (const auto& e : fs::recursive_directory_iterator(dir_.path())) {
                ASSERT_EQ(lchown(e.path().c_str(), 65534, 65534), 0);
            }
            ASSERT_EQ(chown(dir_.path().c_str(), 65534, 65534), 0);
            ASSERT_EQ(chown(std::getenv("ODBCINI"), 65534, 65534), 0);
            ASSERT_EQ(setresuid(65534, 65534, 0), 0);
        }
        const bool went_on = start();
        if (switch_user) {
            ASSERT_EQ(setresuid(0, 0, 0), 0);
        }
        EXPECT_FALSE(went_on);
        EXPECT_EQ(ui::program_end_status(), 1);
        EXPECT_FALSE(FRMLOGIN_loaded());
        EXPECT_FALSE(database::conn().is_open());
        ASSERT_EQ(boxes().size(), 1u);
        const std::string text = boxes()[0].text;
        for (const std::string& piece : {schema, std::string(c.said), c.fix,
                                        std::string("cannot tell whether the shop's database is up to date")})
            EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
        EXPECT_EQ(db::schema_version(db_file_), 10);
        EXPECT_TRUE(copies().empty());
        fs::permissions(schema, fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // the shop as it was, byte for byte (its log copied in by no one)
    std::ifstream in(db_file_, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

// An older program on a newer shop: refused in plain words before any window
// reads it, the database left as it is.
TEST_F(OlderShop, ANewerShopIsRefusedPlainlyAndLeftAsItIs) {
    db::exec_file_sql(db_file_, "PRAGMA user_version = " + std::to_string(newest_ + 2));
    EXPECT_FALSE(start());
    EXPECT_EQ(ui::program_end_status(), 1);
    EXPECT_FALSE(FRMLOGIN_loaded());
    ASSERT_EQ(boxes().size(), 1u);
    const std::string text = boxes()[0].text;
    for (const std::string& piece : {std::string("made by a newer tavrin program"),
                                    "version " + std::to_string(newest_ + 2),
                                    "up to " + std::to_string(newest_), std::string("Install the newer program")})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
    EXPECT_EQ(db::schema_version(db_file_), newest_ + 2);
    EXPECT_TRUE(copies().empty());

    // the set-up command refuses it alike
    std::ostringstream out, err;
    EXPECT_EQ(db::setup_command({"--if-missing"}, out, err), 1);
    EXPECT_NE(err.str().find("made by a newer tavrin program"), std::string::npos) << err.str();
    EXPECT_EQ(db::check_command(out, err), 2);
    EXPECT_EQ(db::schema_version(db_file_), newest_ + 2);
}

// A backup taken at version 10 is put back as a database of this program:
// the restore brings its copy up to date before it replaces anything, says
// from which version, and a sale saves on it at once. --check names a
// database older than the program.
TEST_F(OlderShop, ARestoredVersion10BackupIsBroughtUpToDateAndASaleSaves) {
    const std::string backup = dir_.file("2025010112000.dat");
    make_version_10(backup);
    {
        // the shop as it stands now names a database older than the program
        make_version_10(db_file_);
        std::ostringstream out, err;
        EXPECT_EQ(db::check_command(out, err), 1);
        EXPECT_NE(err.str().find("version 10, older than this program's " + std::to_string(newest_)),
                  std::string::npos)
            << err.str();
        EXPECT_EQ(db::schema_version(db_file_), 10);  // the check changes nothing
    }
    std::ostringstream out, err;
    ASSERT_EQ(db::restore_command(backup, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("brought the backup from version 10 to " + std::to_string(newest_)), std::string::npos)
        << out.str();
    EXPECT_EQ(db::schema_version(db_file_), newest_);
    EXPECT_EQ(db::schema_version(backup), 10);  // the backup itself is left as it is
    EXPECT_TRUE(copies().empty());

    EXPECT_EQ(sell_one(), "00001");
    EXPECT_EQ(value("SELECT newcustem FROM new_custem1"), "Walk-in");
    EXPECT_EQ(value("SELECT count(*) FROM sale_invoice"), "1");
    std::ostringstream out2, err2;
    database::conn().close();
    EXPECT_EQ(db::check_command(out2, err2), 0) << err2.str();
}

}  // namespace
