#pragma once
// The set-up command's tests: a shop of a test's own (its TAVRIN_ROOT, data
// source and schema folder), the command run as the shop runs it, and the
// helpers they read the shop's files by.
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/db/shop.h"
#include "support/fixture.h"

namespace setup_tests {

inline const std::string kSchema = std::string(TAVRIN_SOURCE_DIR "/schema");

// First column of the first row, read straight from the file ("" when none).
inline std::string read_value(const std::string& file, const std::string& sql) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        auto* t = sqlite3_column_text(st, 0);
        out = t ? reinterpret_cast<const char*>(t) : "NULL";
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Sets an environment variable for the scope of a test and puts the old
// value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace setup_tests

using setup_tests::kSchema;
using setup_tests::read_file;
using setup_tests::read_value;
using setup_tests::ScopedEnv;

class SetupCommand : public ::testing::Test {
protected:
    testing_support::TempDir dir_;
    ScopedEnv root_{"TAVRIN_ROOT", dir_.path()};
    ScopedEnv ini_{"ODBCINI", dir_.file("odbc.ini")};
    ScopedEnv schema_{"TAVRIN_SCHEMA_DIR", kSchema};
    std::ostringstream out_, err_;

    std::string db_file() const { return dir_.file("data/tavrin.db"); }
    int run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        return db::setup_command(args, out_, err_);
    }
};
