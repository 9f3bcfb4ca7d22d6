#pragma once
// What the purchasing tests share: a shop with numbers, cost letters A to J
// (0 to 9), suppliers, items, stock and batches, a logged-in clerk with
// rights, and stand-ins for the windows the purchasing windows open.
#include <string>
#include <vector>

#include "support/ui_harness.h"

namespace purchasing_test {

using Strings = std::vector<std::string>;

class PurchasingTest : public testing_support::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const std::string& sql) { database::conn().execute(sql); }
    // One rights save of the clerk for the purchase windows.
    void rights(const std::string& pur, const std::string& print, const std::string& purr = "3 - Save",
                const std::string& pr = "1 - Yes");
    void numbers(const std::string& purchase_start, const std::string& return_start = "00001");
    void letters();  // A..J for 0..9
    void supplier(const std::string& code, const std::string& name, const std::string& address = "",
                  const std::string& city = "");
    // An item with its stock row (codes above 100) and no batch.
    void item(const std::string& code, const std::string& name, const std::string& qty = "0",
              const std::string& cost = "0", const std::string& sell = "0");
    void batch(const std::string& purchase, const std::string& code, const std::string& qty,
               const std::string& cost);
    // A stored purchase line (date yyyy/mm/dd).
    void purchase_row(const std::string& number, const std::string& supplier, const std::string& code,
                      const std::string& qty, const std::string& cost, const std::string& total,
                      const std::string& total_qty, const std::string& date = "2026/12/05",
                      const std::string& time = "09:15:00");
    // The main window as after a log-in of `user`.
    void login(const std::string& user = "Clerk");
    std::string user_ = "Clerk";
};

}  // namespace purchasing_test
