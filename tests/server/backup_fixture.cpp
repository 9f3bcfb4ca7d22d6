/*
 * Gives each backup test two empty destination folders and a small table of known rows, then reads
 * finished copies back to compare with them. Setup runs the base fixture's first, since everything
 * after it needs the connection; teardown undoes a stopped server before the base takes over.
 */
#include "backup_fixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/server/server.h"

namespace fs = std::filesystem;

namespace server_tests {

void BackupTest::SetUp() {
    DbTest::SetUp();
    connect();
    // The backup tables as the backups write them (the schema may have them).
    database::conn().exec("CREATE TABLE IF NOT EXISTS backup_coun (srno INTEGER PRIMARY KEY AUTOINCREMENT, "
                "bbb TEXT, date TEXT)");
    database::conn().exec("CREATE TABLE IF NOT EXISTS backup_d (srno INTEGER PRIMARY KEY AUTOINCREMENT, "
                "backup_w TEXT, backup_u TEXT, date TEXT, time TEXT, path TEXT, file_name TEXT, "
                "username TEXT)");
    // Without IF NOT EXISTS, SQLite refuses this when the table is already there, so each test
    // needs a database without it.
    database::conn().exec("CREATE TABLE backup_probe (name TEXT)");
    for (const char* n : {"apple", "O'Brien", "pear"}) database::conn().exec("INSERT INTO backup_probe VALUES (?)", n);
    bak1_ = dir_.file("bak1");
    bak2_ = dir_.file("bak2");
    fs::create_directories(bak1_);
    fs::create_directories(bak2_);
}

void BackupTest::TearDown() {
    if (server::server_stopped()) server::start_server(database::conn());
    DbTest::TearDown();
}

// Returns the names in insertion order: apple, O'Brien, pear for a full copy. A file that does not
// open or lacks the table gives an empty list, not an error.
std::vector<std::string> BackupTest::probe_rows(const std::string& file) {
    std::vector<std::string> rows;
    sqlite3* h = nullptr;
    // immutable: reading leaves no side files in the backup folder
    std::string uri = "file:" + file + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT name FROM backup_probe ORDER BY rowid", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    // SQLite can hand back a handle even when opening failed, so the close stands outside the
    // check.
    sqlite3_close(h);
    return rows;
}

void BackupTest::touch(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string BackupTest::read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> BackupTest::names(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    // Directory iteration has no set order; sorting lets two listings be compared with ==.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace server_tests
