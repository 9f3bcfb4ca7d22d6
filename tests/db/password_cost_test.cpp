// The cost at which the program hashes a password when nothing lowers it,
// read from a shop that the set-up program itself made. A test program of a
// build with the sanitizers hashes at libsodium's lowest cost
// (tests/support/main.cpp), so a set-up run inside it would show that cost:
// the child here is the program as it was built, and hashes at its own.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/db/password.h"
#include "support/children.h"
#include "support/fixture.h"

extern char** environ;

namespace {

// The stored hash of a user's password, read straight from the shop's file
// ("" when there is none).
std::string stored_password_hash(const std::string& file, const std::string& user) {
    sqlite3* h = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT password FROM setting_username WHERE username = ?", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, user.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                if (const auto* t = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(t);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return out;
}

// The set-up program built beside the test programs run with `args`, with
// this process's environment but for the variables in `set` ("NAME=value")
// and those named in `unset`; what it printed goes to `log`. Its exit
// status, -1 when it did not end by itself.
int run_setup_program(const std::vector<std::string>& args, const std::vector<std::string>& set,
                      const std::vector<std::string>& unset, const std::string& log) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& s : set) replaced = replaced || s.substr(0, s.find('=')) == name;
        for (const std::string& u : unset) replaced = replaced || u == name;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());
    const std::string program = std::string(TAVRIN_BINARY_DIR) + "/tavrin-setup";
    std::vector<char*> argv{const_cast<char*>(program.c_str())}, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // everything the child needs is made before the fork: between the fork
    // and the exec it only opens its log and starts the program
    testing_support::Children children;
    const pid_t child = children.fork();
    if (child == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        ::execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (child < 0) return -1;
    const int status = children.wait(child);
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string text_of(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

// libsodium's interactive cost (64 MiB, two passes): a login answers at
// once, yet a stolen table is slow to attack. A program whose default cost
// was lowered stores a hash this fails on.
TEST(PasswordCost, TheSetUpProgramHashesAdminsPasswordAtTheProgramsOwnCost) {
    testing_support::TempDir dir;
    const std::string log = dir.file("setup.out");
    const int status = run_setup_program({"--if-missing"},
                                         {"TAVRIN_ROOT=" + dir.path(), "HOME=" + dir.path(),
                                          "ODBCINI=" + dir.file("odbc.ini"), "TAVRIN_ADMIN_PASSWORD=counter-42"},
                                         {"TAVRIN_SCHEMA_DIR"}, log);
    ASSERT_EQ(status, 0) << text_of(log);
    const std::string hash = stored_password_hash(dir.file("data/tavrin.db"), "Admin");
    EXPECT_TRUE(hash.starts_with("$argon2id$v=19$m=65536,t=2,p=1$"))
        << "Admin's password was hashed at " << hash.substr(0, hash.find('$', std::strlen("$argon2id$v=19$m=")))
        << ", not m=65536,t=2,p=1";
    EXPECT_TRUE(db::verify_password(hash, "counter-42")) << hash;
}
