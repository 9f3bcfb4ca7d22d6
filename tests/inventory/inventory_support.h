/*
 * Gives each test a connected shop and leaves the items to the test. The writers insert straight
 * into the tables through the shared database::conn(), past the checks of the windows. A test
 * writes its rows first, then calls login, then shows the window, which reads both the rows and
 * the rights.
 */
#pragma once
// What the tests of the inventory window share: a shop with its details and
// a POS printer, the log-in with the print and edit rights, and writers of
// items, purchases and cost batches.
#include <string>
#include <vector>

#include "form/core/frmmen.h"
#include "form/common/connection_and_errors.h"
#include "platform/devices/printers.h"
#include "platform/report/template.h"
#include "support/ui_harness.h"

namespace inventory_test {

using namespace testing_support;

class Inventory : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui::reset_forms();
        ui::set_screen_size(1366, 768);
        // The name must match the POS-80 stored in setting_print below; output goes to /dev/null,
        // so no paper is needed.
        devices::set_installed_printers(std::vector<devices::Printer>{{"POS-80", "driver", "file:/dev/null"}});
        connect();
        report::install_templates(TAVRIN_SOURCE_DIR "/report");
        database::conn().exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) "
                    "VALUES ('1', 'Joe''s Corner', 'Main Street 1', 'Town', '0123', '', '', '')");
        database::conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-80', 'POS-80', 'POS-80')");
    }
    // The forms, screen size and printer list outlive a test object, so they are put back before
    // the base class tears down.
    void TearDown() override {
        ui::reset_forms();
        ui::set_screen_size(0, 0);
        devices::set_installed_printers(std::nullopt);
        UiTest::TearDown();
    }
    // An empty argument stores no row at all, which differs from a stored "2 - No".
    void login(const std::string& print = "1 - Yes", const std::string& edit = "1 - Yes") {
        if (!print.empty())
            database::conn().exec("INSERT INTO pre_print (srno, username, ri) VALUES (1, 'Admin', ?)", print);
        if (!edit.empty())
            database::conn().exec("INSERT INTO pre_edit (srno, username, ri) VALUES (1, 'Admin', ?)", edit);
        frmmen().Show();
        testing_support::start_session("Admin");
        settle();
    }
    // An item; codes above 100 are stock items with a stock row.
    void item(const std::string& code, const std::string& name, const std::string& qty = "10",
              const std::string& sell = "12.5", const std::string& rol = "5", const std::string& lock = "0") {
        database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, Sell_rate, ROL_Qty, lock, Cost_rate) "
                    "VALUES (?, ?, ?, ?, ?, 0)",
                    code, name, sell, rol, lock);
        // stoi drops leading zeros: "00101" is 101 and gets a stock row, "5" gets none. It throws
        // on a code that doesn't start with a number.
        if (std::stoi(code) > 100)
            database::conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
                        "VALUES (?, ?, ?, ?, ?, 0)",
                        code, name, qty, lock, sell);
    }
    void purchase(const std::string& no, const std::string& code, const std::string& cost, const std::string& date) {
        database::conn().exec(
            "INSERT INTO purchase (purchse_code, suplier_code, item_code, pur_cost, pur_qty, Total_amount, "
            "[date], [time]) VALUES (?, '0001', ?, ?, 1, 0, ?, '10:00:00')",
            no, code, cost, date);
    }
    // Averages are weighted by qty: 10 at cost 5 and 30 at cost 7 list as 260 / 40 = 6.50.
    void batch(const std::string& code, const std::string& qty, const std::string& cost, const std::string& sell) {
        database::conn().exec("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                    "VALUES ('1', ?, ?, ?, ?)",
                    code, qty, cost, sell);
    }
    // List rows count from 1, so the loop includes Count().
    std::vector<std::string> codes(ui::ListView& lv) {
        std::vector<std::string> out;
        for (int i = 1; i <= lv.Count(); ++i) out.push_back(lv.Item(i).Text());
        return out;
    }
};

}  // namespace inventory_test
