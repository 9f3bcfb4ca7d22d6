/*
 * Gives each backup test a fresh shop database and two empty folders, then ways to read back what
 * a backup left. The rows SetUp puts in backup_probe are the yardstick: a copy is good when
 * probe_rows returns them from the copied file. names and log_rows show the other traces, on disk
 * and in backup_d.
 */
#include "backup_support.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>

#include "form/core/auto_backup.h"
#include "platform/devices/printers.h"

namespace fs = std::filesystem;

namespace backup_tests {

void BackupUi::SetUp() {
    UiTest::SetUp();
    devices::set_installed_printers(std::vector<devices::Printer>{});
    connect();
    database::conn().exec("CREATE TABLE backup_probe (name TEXT)");
    // Bound as a parameter, so the apostrophe in O'Brien needs no escaping.
    for (auto& n : probe_) database::conn().exec("INSERT INTO backup_probe VALUES (?)", n);
    bak1_ = dir_.file("bak1");
    bak2_ = dir_.file("bak2");
    fs::create_directories(bak1_);
    fs::create_directories(bak2_);
    // the main window as after a login (its load reads the shop and loads
    // the settings window, whose load needs an item)
    database::conn().exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) "
                "VALUES ('1', 'Corner Shop', '', '', '', '', '', '')");
    database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock, Sell_rate) "
                "VALUES ('101', 'Tea', 0, 0, 1, 'no', 2)");
    testing_support::start_session("Admin");
    main().timbackup.on_Timer([] { timbackup_tick(); });
    testing_support::settle();
    // Tests count the boxes shown, so those from startup are dropped once it has settled.
    ui::clear_shown_boxes();
}

void BackupUi::TearDown() {
    devices::set_installed_printers(std::nullopt);
    UiTest::TearDown();
}

// Adds a row and leaves earlier ones; tests that save twice expect the later folders to be in
// force.
void BackupUi::save_options(const Options& o) {
    database::conn().exec("INSERT INTO setting_backup (Backup1, backup2, ens_ask, sell_inv, file_qty, datapath, "
                "Auto_bak, auto_time, Auto_file) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                o.backup1, o.backup2, o.ens_ask, o.sell_inv, o.file_qty, o.datapath, o.auto_bak, o.auto_time,
                o.auto_file);
}

std::vector<std::string> BackupUi::probe_rows(const std::string& file) {
    std::vector<std::string> rows;
    sqlite3* h = nullptr;
    // immutable=1 makes SQLite skip locks and side files, so reading a copy adds nothing to the
    // folder that names lists.
    const std::string uri = "file:" + file + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT name FROM backup_probe ORDER BY rowid", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    // Needed even after a failed open, which usually still allocates a handle.
    sqlite3_close(h);
    return rows;
}

std::vector<std::string> BackupUi::names(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // With ec a missing folder gives an empty list instead of throwing, the same result as an
    // empty folder.
    for (auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

void BackupUi::touch(const std::string& p) { std::ofstream(p) << "old backup"; }

std::vector<std::string> BackupUi::log_rows() {
    // In SQL a NULL in any joined column makes the whole text NULL.
    return column("select backup_w || '|' || backup_u || '|' || date || '|' || time || '|' || path || '|' || "
                  "file_name || '|' || username from backup_d order by srno");
}

}  // namespace backup_tests
