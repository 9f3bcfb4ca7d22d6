// What a set-up command leaves beside the shop or in the temporary folder:
// nothing of its own once it is done, and nothing a killed one left.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/db/database.h"
#include "platform/db/shop.h"
#include "support/children.h"
#include "support/fixture.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// A shop of its own, its data source, the temporary folder in it.
class Leftovers : public ::testing::Test {
protected:
    TempDir dir_;
    std::string file_ = dir_.file("data/tavrin.db");
    std::ostringstream out_, err_;
    void SetUp() override {
        for (const char* name : {"TAVRIN_ROOT", "ODBCINI", "TMPDIR", "TAVRIN_SCHEMA_DIR"})
            if (const char* v = std::getenv(name)) kept_.emplace_back(name, v);
            else kept_.emplace_back(name, std::nullopt);
        setenv("TAVRIN_ROOT", dir_.path().c_str(), 1);
        setenv("ODBCINI", dir_.file("odbc.ini").c_str(), 1);
        setenv("TMPDIR", dir_.file("tmp").c_str(), 1);
        setenv("TAVRIN_SCHEMA_DIR", TAVRIN_SOURCE_DIR "/schema", 1);
        fs::create_directories(dir_.file("tmp"));
        setenv("TAVRIN_ADMIN_PASSWORD", "counter-42", 1);
        ASSERT_EQ(db::setup_command({}, out_, err_), 0) << err_.str();
        unsetenv("TAVRIN_ADMIN_PASSWORD");
    }
    void TearDown() override {
        for (const auto& [name, value] : kept_)
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
    }
    int run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return db::setup_command(args, out_, err_);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// The process id of a process that has ended.
pid_t ended_process() {
    testing_support::Children children;
    const pid_t child = children.fork();
    if (child == 0) _exit(0);
    children.wait(child);
    return child;
}

}  // namespace

// --check reads the shop through connections that may only read, for
// which SQLite makes the log and its index beside a shop in write-ahead-log
// mode: a sound shop and a damaged one alike are left as they were found,
// and a program that has the shop open keeps its own.
TEST_F(Leftovers, CheckLeavesNoLogOrIndexBesideTheShop) {
    const auto beside = [&] {
        std::string names;
        for (const auto& e : fs::directory_iterator(dir_.file("data"))) names += e.path().filename().string() + " ";
        return names;
    };
    EXPECT_EQ(run({"--check"}), 0) << err_.str();
    EXPECT_EQ(beside(), "tavrin.db ");
    {
        // a page in the middle overwritten: damaged, said so
        std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(3 * 4096);
        const std::string zeros(20 * 4096, '\0');
        f.write(zeros.data(), std::streamsize(zeros.size()));
    }
    EXPECT_EQ(run({"--check"}), 2);
    EXPECT_NE(err_.str().find("is damaged"), std::string::npos) << err_.str();
    EXPECT_EQ(beside(), "tavrin.db ");
}

// A restore killed while it checks the backup, for a shop whose folder is
// still to be made, leaves a whole copy of the shop in its work folder in
// the temporary folder: the next restore removes it; one of a process
// still running stays.
TEST_F(Leftovers, ARestoreRemovesTheWorkFolderAKilledOneLeftInTheTemporaryFolder) {
    const std::string backup = dir_.file("backup.dat");
    db::copy_database(file_, backup);
    const std::string dead = dir_.file("tmp/.restore." + std::to_string(ended_process()) + ".aB3dE9");
    const std::string live = dir_.file("tmp/.restore." + std::to_string(::getpid()) + ".xY7wQ2");
    const std::string other = dir_.file("tmp/.restore.notes");
    for (const std::string& folder : {dead, live, other}) {
        fs::create_directories(folder);
        db::copy_database(file_, folder + "/tavrin.db");
    }
    EXPECT_EQ(run({"--restore", backup}), 0) << err_.str();
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live + "/tavrin.db"));
    EXPECT_TRUE(fs::exists(other + "/tavrin.db"));  // no process named: not this program's to judge there
}
