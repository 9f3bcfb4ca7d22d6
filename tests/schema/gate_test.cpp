// The one gate of where the set-up commands, a restore and the start may
// write the shop, driven through every command in every place the shop's
// folder may be in, with and without a data source: each row says the exit
// status and what changed on the disk (every file and folder of the test's
// own compared before and after).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "form/common/connection_and_errors.h"
#include "platform/db/database.h"
#include "platform/db/disk.h"
#include "platform/db/shop.h"
#include "platform/db/shop_gate.h"
#include "support/children.h"
#include "support/fixture.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// Environment variables set for a test, put back after it.
class GateEnv {
public:
    void set(const char* name, const std::optional<std::string>& value) {
        if (!kept_.count(name)) {
            const char* old = std::getenv(name);
            kept_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~GateEnv() {
        for (const auto& [name, value] : kept_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> kept_;
};

// Every file and folder under `top`: its name under it (a folder's with a
// "/") and what it holds.
std::map<std::string, std::string> gate_snapshot(const fs::path& top) {
    std::map<std::string, std::string> seen;
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), top).string();
        if (it->is_directory()) {
            seen[name + "/"] = "";
        } else {
            std::ifstream in(it->path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            seen[name] = text.str();
        }
    }
    return seen;
}

// What changed between two snapshots: "+name" made, "-name" gone, "~name"
// changed, in name order, apart by blanks.
std::string gate_changes(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after) {
    std::string out;
    const auto add = [&out](char how, const std::string& name) { out += (out.empty() ? "" : " ") + (how + name); };
    for (const auto& [name, text] : after) {
        const auto was = before.find(name);
        if (was == before.end()) add('+', name);
        else if (was->second != text) add('~', name);
    }
    for (const auto& [name, text] : before)
        if (!after.count(name)) add('-', name);
    return out;
}

// Where the shop's folder is.
enum class ShopPlace {
    Mounted,       // on its disk, mounted at M (the program saw it there where a data source names it)
    AwaySeen,      // its disk unplugged, M remembered
    AwayInFstab,   // its disk unplugged, M named in /etc/fstab, never seen
    RootMissing,   // its disk unplugged, never seen (mounted by hand): TAVRIN_ROOT=M/tavrin not there
    RootEmpty,     // TAVRIN_ROOT=E an empty folder, no mount point
    DataEmpty,     // TAVRIN_ROOT=E, its data folder an empty folder, no mount point
};

enum class GateCommand { SetUp, IfMissing, NewShop, Restore, RestoreNewDisk, ForgetDisk, Start };

struct GateRow {
    ShopPlace place;
    bool source;  // a data source names the shop's file
    GateCommand command;
    int status;
    const char* after;  // what changed (gate_changes), "" for nothing
};

// M is the disk's mount point, E a plain folder; the shop's file is
// <root>/data/tavrin.db. odbc.ini and the memory of the disks lie beside
// them, the temporary folder is tmp/ (empty), the disk's files while it is
// away in M.away/ (the mount table the program reads stands in for the
// disk, as a test cannot count on mounting one).
const char* const kMadeUnderM = "+M/tavrin/ +M/tavrin/data/ +M/tavrin/data/tavrin.db";
const GateRow kRows[] = {
    // the disk mounted: the shop is there
    {ShopPlace::Mounted, false, GateCommand::SetUp, 1, ""},
    {ShopPlace::Mounted, false, GateCommand::IfMissing, 0, "+.tavrin-disk-memory +odbc.ini"},
    {ShopPlace::Mounted, false, GateCommand::NewShop, 1, ""},
    {ShopPlace::Mounted, false, GateCommand::Restore, 0,
     "+.tavrin-disk-memory ~M/tavrin/data/tavrin.db +M/tavrin/data/tavrin.db.before-restore"},
    {ShopPlace::Mounted, false, GateCommand::RestoreNewDisk, 0,
     "+.tavrin-disk-memory ~M/tavrin/data/tavrin.db +M/tavrin/data/tavrin.db.before-restore"},
    {ShopPlace::Mounted, false, GateCommand::ForgetDisk, 1, ""},
    {ShopPlace::Mounted, false, GateCommand::Start, 1, ""},
    {ShopPlace::Mounted, true, GateCommand::SetUp, 1, ""},
    {ShopPlace::Mounted, true, GateCommand::IfMissing, 0, ""},
    {ShopPlace::Mounted, true, GateCommand::NewShop, 1, ""},
    {ShopPlace::Mounted, true, GateCommand::Restore, 0,
     "~M/tavrin/data/tavrin.db +M/tavrin/data/tavrin.db.before-restore"},
    {ShopPlace::Mounted, true, GateCommand::RestoreNewDisk, 0,
     "~M/tavrin/data/tavrin.db +M/tavrin/data/tavrin.db.before-restore"},
    {ShopPlace::Mounted, true, GateCommand::ForgetDisk, 1, ""},
    {ShopPlace::Mounted, true, GateCommand::Start, 0, ""},
    // the disk away, remembered: only a move on purpose goes there, and
    // forgetting it is the way to say it is gone
    {ShopPlace::AwaySeen, false, GateCommand::SetUp, 2, ""},
    {ShopPlace::AwaySeen, false, GateCommand::IfMissing, 2, ""},
    {ShopPlace::AwaySeen, false, GateCommand::NewShop, 2, ""},
    {ShopPlace::AwaySeen, false, GateCommand::Restore, 2, ""},
    {ShopPlace::AwaySeen, false, GateCommand::RestoreNewDisk, 0, "~.tavrin-disk-memory +M/tavrin/ +M/tavrin/data/ +M/tavrin/data/tavrin.db"},
    {ShopPlace::AwaySeen, false, GateCommand::ForgetDisk, 0, "~.tavrin-disk-memory"},
    {ShopPlace::AwaySeen, false, GateCommand::Start, 1, ""},
    {ShopPlace::AwaySeen, true, GateCommand::SetUp, 2, ""},
    {ShopPlace::AwaySeen, true, GateCommand::IfMissing, 2, ""},
    {ShopPlace::AwaySeen, true, GateCommand::NewShop, 2, ""},
    {ShopPlace::AwaySeen, true, GateCommand::Restore, 2, ""},
    {ShopPlace::AwaySeen, true, GateCommand::RestoreNewDisk, 0, "~.tavrin-disk-memory +M/tavrin/ +M/tavrin/data/ +M/tavrin/data/tavrin.db"},
    {ShopPlace::AwaySeen, true, GateCommand::ForgetDisk, 0, "~.tavrin-disk-memory"},
    {ShopPlace::AwaySeen, true, GateCommand::Start, 1, ""},
    // the disk away, never seen, /etc/fstab names it: nothing, not even on
    // purpose
    {ShopPlace::AwayInFstab, false, GateCommand::SetUp, 2, ""},
    {ShopPlace::AwayInFstab, false, GateCommand::IfMissing, 2, ""},
    {ShopPlace::AwayInFstab, false, GateCommand::NewShop, 2, ""},
    {ShopPlace::AwayInFstab, false, GateCommand::Restore, 2, ""},
    {ShopPlace::AwayInFstab, false, GateCommand::RestoreNewDisk, 2, ""},
    {ShopPlace::AwayInFstab, false, GateCommand::ForgetDisk, 1, ""},
    {ShopPlace::AwayInFstab, false, GateCommand::Start, 1, ""},
    {ShopPlace::AwayInFstab, true, GateCommand::SetUp, 2, ""},
    {ShopPlace::AwayInFstab, true, GateCommand::IfMissing, 2, ""},
    {ShopPlace::AwayInFstab, true, GateCommand::NewShop, 2, ""},
    {ShopPlace::AwayInFstab, true, GateCommand::Restore, 2, ""},
    {ShopPlace::AwayInFstab, true, GateCommand::RestoreNewDisk, 2, ""},
    {ShopPlace::AwayInFstab, true, GateCommand::ForgetDisk, 1, ""},
    {ShopPlace::AwayInFstab, true, GateCommand::Start, 1, ""},
    // the disk away, never seen: TAVRIN_ROOT is not there, and is made only
    // on purpose
    {ShopPlace::RootMissing, false, GateCommand::SetUp, 2, ""},
    {ShopPlace::RootMissing, false, GateCommand::IfMissing, 2, ""},
    {ShopPlace::RootMissing, false, GateCommand::NewShop, 2, ""},
    {ShopPlace::RootMissing, false, GateCommand::Restore, 2, ""},
    {ShopPlace::RootMissing, false, GateCommand::RestoreNewDisk, 0, kMadeUnderM},
    {ShopPlace::RootMissing, false, GateCommand::ForgetDisk, 1, ""},
    {ShopPlace::RootMissing, false, GateCommand::Start, 1, ""},
    {ShopPlace::RootMissing, true, GateCommand::SetUp, 2, ""},
    {ShopPlace::RootMissing, true, GateCommand::IfMissing, 2, ""},
    {ShopPlace::RootMissing, true, GateCommand::NewShop, 2, ""},
    {ShopPlace::RootMissing, true, GateCommand::Restore, 2, ""},
    {ShopPlace::RootMissing, true, GateCommand::RestoreNewDisk, 0, kMadeUnderM},
    {ShopPlace::RootMissing, true, GateCommand::ForgetDisk, 1, ""},
    {ShopPlace::RootMissing, true, GateCommand::Start, 1, ""},
    // TAVRIN_ROOT an empty folder (as the README has a shop make it on a
    // new disk): a first shop makes its data folder there; once a data
    // source names the file, it is a missing shop
    {ShopPlace::RootEmpty, false, GateCommand::SetUp, 0, "+E/data/ +E/data/tavrin.db +odbc.ini"},
    {ShopPlace::RootEmpty, false, GateCommand::IfMissing, 0, "+E/data/ +E/data/tavrin.db +odbc.ini"},
    {ShopPlace::RootEmpty, false, GateCommand::NewShop, 0, "+E/data/ +E/data/tavrin.db +odbc.ini"},
    {ShopPlace::RootEmpty, false, GateCommand::Restore, 0, "+E/data/ +E/data/tavrin.db"},
    {ShopPlace::RootEmpty, false, GateCommand::RestoreNewDisk, 0, "+E/data/ +E/data/tavrin.db"},
    {ShopPlace::RootEmpty, false, GateCommand::ForgetDisk, 1, ""},
    {ShopPlace::RootEmpty, false, GateCommand::Start, 1, ""},
    {ShopPlace::RootEmpty, true, GateCommand::SetUp, 2, ""},
    {ShopPlace::RootEmpty, true, GateCommand::IfMissing, 2, ""},
    {ShopPlace::RootEmpty, true, GateCommand::NewShop, 2, ""},
    {ShopPlace::RootEmpty, true, GateCommand::Restore, 2, ""},
    {ShopPlace::RootEmpty, true, GateCommand::RestoreNewDisk, 0, "+E/data/ +E/data/tavrin.db"},
    {ShopPlace::RootEmpty, true, GateCommand::ForgetDisk, 1, ""},
    {ShopPlace::RootEmpty, true, GateCommand::Start, 1, ""},
    // the data folder an empty folder: a new shop goes there; a restore
    // cannot tell it from the mount point of a disk not mounted
    {ShopPlace::DataEmpty, false, GateCommand::SetUp, 0, "+E/data/tavrin.db +odbc.ini"},
    {ShopPlace::DataEmpty, false, GateCommand::IfMissing, 0, "+E/data/tavrin.db +odbc.ini"},
    {ShopPlace::DataEmpty, false, GateCommand::NewShop, 0, "+E/data/tavrin.db +odbc.ini"},
    {ShopPlace::DataEmpty, false, GateCommand::Restore, 2, ""},
    {ShopPlace::DataEmpty, false, GateCommand::RestoreNewDisk, 0, "+E/data/tavrin.db"},
    {ShopPlace::DataEmpty, false, GateCommand::ForgetDisk, 1, ""},
    {ShopPlace::DataEmpty, false, GateCommand::Start, 1, ""},
    {ShopPlace::DataEmpty, true, GateCommand::SetUp, 2, ""},
    {ShopPlace::DataEmpty, true, GateCommand::IfMissing, 2, ""},
    {ShopPlace::DataEmpty, true, GateCommand::NewShop, 0, "+E/data/tavrin.db"},
    {ShopPlace::DataEmpty, true, GateCommand::Restore, 2, ""},
    {ShopPlace::DataEmpty, true, GateCommand::RestoreNewDisk, 0, "+E/data/tavrin.db"},
    {ShopPlace::DataEmpty, true, GateCommand::ForgetDisk, 1, ""},
    {ShopPlace::DataEmpty, true, GateCommand::Start, 1, ""},
};

const char* place_name(ShopPlace p) {
    switch (p) {
    case ShopPlace::Mounted: return "the disk mounted";
    case ShopPlace::AwaySeen: return "the disk away, remembered";
    case ShopPlace::AwayInFstab: return "the disk away, named in fstab";
    case ShopPlace::RootMissing: return "TAVRIN_ROOT not there";
    case ShopPlace::RootEmpty: return "TAVRIN_ROOT an empty folder";
    case ShopPlace::DataEmpty: return "the data folder an empty folder";
    }
    return "";
}

const char* command_name(GateCommand c) {
    switch (c) {
    case GateCommand::SetUp: return "set-up";
    case GateCommand::IfMissing: return "--if-missing";
    case GateCommand::NewShop: return "--new-shop";
    case GateCommand::Restore: return "--restore";
    case GateCommand::RestoreNewDisk: return "--restore --new-disk";
    case GateCommand::ForgetDisk: return "--forget-disk";
    case GateCommand::Start: return "the start";
    }
    return "";
}

// One place made anew in its own folder, the command run there.
class GatePlace {
public:
    GatePlace(ShopPlace place, bool source, const std::string& shop, const std::string& backup)  {
        env_.set("HOME", dir_.file("home"));
        env_.set("ODBCINI", dir_.file("odbc.ini"));
        env_.set("TMPDIR", dir_.file("tmp"));
        env_.set("TAVRIN_SCHEMA_DIR", std::string(TAVRIN_SOURCE_DIR "/schema"));
        env_.set("TAVRIN_ADMIN_PASSWORD", std::string("counter-42"));
        fs::create_directories(dir_.file("home"));
        fs::create_directories(dir_.file("tmp"));
        backup_ = dir_.file("backup.dat");
        fs::copy_file(backup, backup_);
        { std::ofstream(dir_.file("fstab")) << "# the PC's disks\n/dev/sda1 / ext4 defaults 0 1\n"; }
        db::set_fstab_file(dir_.file("fstab"));
        const bool on_disk = place == ShopPlace::Mounted || place == ShopPlace::AwaySeen || place == ShopPlace::AwayInFstab ||
                             place == ShopPlace::RootMissing;
        if (on_disk) {
            mount_ = dir_.file("M");
            root_ = mount_ + "/tavrin";
            if (place == ShopPlace::AwayInFstab)
                std::ofstream(dir_.file("fstab"), std::ios::app) << "/dev/sdb1 " << mount_ << " ext4 defaults 0 2\n";
            fs::create_directories(mount_);
            mounted(true);
            if (place != ShopPlace::RootMissing) {
                fs::create_directories(root_ + "/data");
                fs::copy_file(shop, root_ + "/data/tavrin.db");
            }
            // the shop used on its disk here: remembered (unless fstab names it)
            if (place == ShopPlace::AwaySeen || (place == ShopPlace::Mounted && source)) db::use_folder(root_ + "/data");
            if (place != ShopPlace::Mounted) {
                // unplugged: what it holds aside, its mount point an empty folder
                fs::rename(mount_, mount_ + ".away");
                fs::create_directory(mount_);
                mounted(false);
            }
        } else {
            mounted(false);
            mount_ = dir_.file("E");
            root_ = mount_;
            fs::create_directories(place == ShopPlace::DataEmpty ? root_ + "/data" : root_);
        }
        env_.set("TAVRIN_ROOT", root_);
        if (source) db::register_dsn(dir_.file("odbc.ini"), "tavrin", root_ + "/data/tavrin.db");
    }
    ~GatePlace() {
        db::set_mount_facts(std::nullopt);
        db::set_fstab_file(std::nullopt);
    }

    // The command's exit status, what it said kept.
    int run(GateCommand c) {
        std::ostringstream out, err;
        int status = 0;
        switch (c) {
        case GateCommand::SetUp: status = db::setup_command({}, out, err); break;
        case GateCommand::IfMissing: status = db::setup_command({"--if-missing"}, out, err); break;
        case GateCommand::NewShop: status = db::setup_command({"--new-shop"}, out, err); break;
        case GateCommand::Restore: status = db::setup_command({"--restore", backup_}, out, err); break;
        case GateCommand::RestoreNewDisk: status = db::setup_command({"--restore", backup_, "--new-disk"}, out, err); break;
        case GateCommand::ForgetDisk: status = db::setup_command({"--forget-disk", mount_}, out, err); break;
        case GateCommand::Start:
            // what the start asks before it makes anything (app/main.cpp)
            if (!db::source_definition("tavrin").defined()) {
                err << no_shop_yet_message();
                status = 1;
            } else if (const std::string said = missing_or_away_shop_words(); !said.empty()) {
                err << said;
                status = 1;
            } else if (const std::string refused = db::start_refusal(source_database_file()); !refused.empty()) {
                err << refused;
                status = 1;
            }
            break;
        }
        said_ = out.str() + err.str();
        return status;
    }
    const std::string& said() const { return said_; }
    std::map<std::string, std::string> snapshot() const { return gate_snapshot(dir_.path()); }
    const std::string& mount() const { return mount_; }

private:
    // The PC's mount table: its own disk at /, and the shop's disk at M
    // while it is mounted (the test's folder taken as on the PC's own disk,
    // whatever it is on); the disks the test's fstab names.
    void mounted(bool disk) {
        db::set_mount_facts(std::nullopt);
        db::MountFacts facts = db::mount_facts();
        facts.mounted = {"/"};
        if (disk) facts.mounted.push_back(fs::weakly_canonical(mount_).string());
        db::set_mount_facts(facts);
    }

    TempDir dir_;
    GateEnv env_;
    std::string mount_, root_, backup_, said_;
};

}  // namespace

// Every command in every place, with and without a data source. Where a
// command refuses, nothing of the test's folder changed and its words name
// the way out; a folder under a disk that is away, or a TAVRIN_ROOT that is
// not there, is made only by --new-disk.
TEST(ShopGate, EveryCommandInEveryPlaceWritesOnlyWhereTheGateLetsIt) {
    TempDir dir;
    GateEnv env;
    env.set("TAVRIN_SCHEMA_DIR", std::string(TAVRIN_SOURCE_DIR "/schema"));
    const std::string shop = dir.file("shop.db"), backup = dir.file("backup.dat");
    db::create_shop(shop, "counter-42");
    db::copy_database(shop, backup);
    for (const GateRow& row : kRows) {
        SCOPED_TRACE(std::string(place_name(row.place)) + (row.source ? ", a data source" : ", no data source") +
                     ": " + command_name(row.command));
        GatePlace place(row.place, row.source, shop, backup);
        const auto before = place.snapshot();
        EXPECT_EQ(place.run(row.command), row.status) << place.said();
        EXPECT_EQ(gate_changes(before, place.snapshot()), row.after) << place.said();
        // a refusal where the disk may be gone for good names a way out
        // that keeps the shop: a folder truly new made on purpose, a new
        // shop in the home, or the disk forgotten
        // (a set-up with a data source whose file is not there says a
        // missing shop: the disk or folder made reachable again)
        const bool missing_shop =
            row.source && (row.command == GateCommand::SetUp || row.command == GateCommand::IfMissing);
        if (row.status == 2 && row.place != ShopPlace::AwayInFstab && !missing_shop) {
            EXPECT_TRUE(place.said().find("--new-disk") != std::string::npos ||
                        place.said().find("--new-shop") != std::string::npos ||
                        place.said().find("--forget-disk") != std::string::npos)
                << place.said();
        }
    }
}

// The start copies the report templates into $TAVRIN_ROOT/Report: a
// TAVRIN_ROOT that is not there (the shop's database elsewhere) may be a
// disk that is not mounted, and the start is refused before anything is
// made; the program's own folder in the home, or a root that is there, has
// its Report folder made.
TEST(ShopGate, TheStartMakesNoTemplateFolderUnderATavrinRootThatIsNotThere) {
    TempDir dir;
    GateEnv env;
    env.set("HOME", dir.file("home"));
    env.set("ODBCINI", dir.file("odbc.ini"));
    fs::create_directories(dir.file("home"));
    fs::create_directories(dir.file("shop/data"));
    fs::create_directories(dir.file("root"));
    const std::string file = dir.file("shop/data/tavrin.db");
    { std::ofstream(file) << ""; }
    struct Case {
        std::optional<std::string> root;
        std::string refused;  // the folder named, "" where the start goes on
    };
    const Case cases[] = {
        {std::nullopt, ""},
        {dir.file("root"), ""},
        {dir.file("gone/tavrin"), dir.file("gone")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root.value_or("TAVRIN_ROOT not set"));
        env.set("TAVRIN_ROOT", c.root);
        const std::string said = db::start_refusal(file);
        if (c.refused.empty()) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(said, "The shop's folder " + db::report_dir() + " is not made: the folder " + c.refused +
                                " on its path is not there (a disk not mounted, or a folder moved or deleted). Make "
                                "that disk or folder reachable again, then start the program again. Nothing was "
                                "opened or written there.");
        }
    }
    EXPECT_EQ(gate_snapshot(dir.path()).count("gone/"), 0u);
    EXPECT_EQ(gate_snapshot(dir.path()).count("home/.local/"), 0u);
}
