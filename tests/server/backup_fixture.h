#pragma once
// A shop database with a few rows and two empty backup folders.
#include <filesystem>
#include <string>

#include "support/fixture.h"

namespace server_tests {

class BackupTest : public testing_support::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Rows of the probe table in a database file, read directly.
    static std::vector<std::string> probe_rows(const std::string& file);
    // Writes a file with some text (a stand-in for an older backup).
    static void touch(const std::string& path, const std::string& text = "old backup");
    static std::string read(const std::string& path);
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }
    // File names in a folder, sorted.
    static std::vector<std::string> names(const std::string& folder);

protected:
    std::string bak1_, bak2_;
};

}  // namespace server_tests
