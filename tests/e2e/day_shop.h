#pragma once
// A shop's day driven through the real program: a new shop made as
// tavrin-setup makes it (Admin with a password, Admin's first rights), its
// own data source, two installed printers, a cash-drawer port and two backup
// folders; the program started from its splash and login and ended through
// its main window's Exit; every window reached from the main window's menu
// and driven by its control names.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/report/engine.h"
#include "support/ui_harness.h"

namespace e2e {

// What the day did, kept as it went, for the checks at the end.
struct DayRecord {
    // Stock each stock item should hold, by item code.
    std::map<std::string, double> stock;
    // Every document made, by kind ("invoice", "sales return", "purchase",
    // "purchase return"), in the order made.
    std::map<std::string, std::vector<std::string>> documents;
    // The net amount each invoice showed when it was saved, by number.
    std::map<std::string, std::string> invoice_net;
    // What the report windows showed, by "window.control".
    std::map<std::string, std::string> shown;
    // The print jobs of the day, in order (receipts, documents, reports).
    std::vector<report::PrintJob> jobs;
    // The manual backup file and the exit-time backup's data file.
    std::string manual_backup, exit_backup;
};

class ShopDay : public testing_support::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program's start as main() does it (templates, connection, the
    // splash), the splash's count to the login, the login of `user`. The
    // main window is shown when it returns; the boxes its load raises are
    // OK-only and recorded.
    void start_program(const std::string& user, const std::string& password);
    // The main window's Exit; with the exit-time backup asked, `backup`
    // answers it (Yes: the copy is made and the program ends at 100).
    // Returns with the program ended and every window gone.
    void exit_program(bool backup);
    // A menu entry of the main window clicked, the window it opens driven by
    // `script` (which must close it).
    void from_menu(ui::Control& entry, const std::string& window, std::function<void(ui::Form&)> script);

    // The clock of the day: 12/12/2026 at hh:mm.
    void at(int hour, int minute, int second = 0);

    // What the day left, as text: every stored row of every table (each
    // value with its storage class), what the windows showed and every print
    // job's text. Columns that differ from run to run whatever the locale
    // (salted password hashes) are left out, and the test's folder is
    // written "<folder>".
    std::string day_record() const;

    std::string drawer_bytes() const;
    std::vector<std::string> files(const std::string& folder) const;

    std::string bak1_, bak2_, drawer_;
    const std::string admin_password_ = "Morning-7";
    DayRecord day_;
};

}  // namespace e2e
