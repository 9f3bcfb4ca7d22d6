#pragma once
// The backup windows' tests: a shop database with a few rows, two empty
// backup folders and a main window that carries what the backup windows use
// of it (user, shop name, pictures, the automatic-backup timer and labels).
// The main window's `timbackup` runs the automatic backup's tick.
#include <filesystem>
#include <string>
#include <vector>

#include "form/core/frmmen.h"
#include "support/ui_harness.h"

namespace backup_tests {

class BackupUi : public testing_support::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    class frmmen& main() { return frmmen(); }
    // One complete row of the backup options, as the Backup tab saves it.
    struct Options {
        std::string backup1, backup2;
        std::string ens_ask = "2 - No", sell_inv = "2 - No", file_qty = "0";
        std::string datapath;
        std::string auto_bak = "1 - Yes", auto_time = "12:00:00", auto_file = "0";
    };
    void save_options(const Options& o);
    Options options() const {
        Options o;
        o.backup1 = bak1_;
        o.backup2 = bak2_;
        return o;
    }

    // The rows of the probe table in a database file, read directly.
    static std::vector<std::string> probe_rows(const std::string& file);
    // Names in a folder, sorted.
    static std::vector<std::string> names(const std::string& folder);
    static bool exists(const std::string& p) { return std::filesystem::exists(p); }
    // A file with some text (a stand-in for an older backup).
    static void touch(const std::string& p);

    // One backup_d row as text: "backup_w|backup_u|date|time|path|file_name|username".
    std::vector<std::string> log_rows();

    std::string bak1_, bak2_;
    const std::vector<std::string> probe_{"apple", "O'Brien", "pear"};
};

}  // namespace backup_tests
