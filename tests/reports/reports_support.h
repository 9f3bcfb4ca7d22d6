#pragma once
// What the tests of the period and profit reports share: a connected shop
// database on Thursday 10/12/2026, a logged-in user, and helpers that write
// documents straight into the tables the sale, purchase and return windows
// fill (one row per line, the document's totals on every line).
#include <string>
#include <vector>

#include "support/ui_harness.h"

namespace reports_test {

class ReportsTest : public testing_support::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main window loaded with the user logged in.
    void log_in(const std::string& user = "Admin");
    // The usual shop of these tests: "Corner Shop" with a POS printer, and
    // Admin logged in with every print right.
    void open_corner_shop();
    void set_shop(const std::string& name, const std::string& add1 = "Main Street 1",
                  const std::string& add2 = "Town", const std::string& tel = "0123 456");
    void set_pos_printer(const std::string& device);
    // One print-rights save: every column "1 - Yes", `column` set to `value`
    // ("NULL" for a NULL).
    void add_print_rights(const std::string& user, int srno, const std::string& column = "",
                          const std::string& value = "");

    // One invoice line.
    void sale(const std::string& no, const std::string& date, const std::string& time, const std::string& qty,
              const std::string& net, const std::string& tax = "0", const std::string& discount = "0",
              const std::string& item = "101", const std::string& rate = "0", const std::string& customer = "001");
    void sales_return(const std::string& no, const std::string& date, const std::string& time,
                      const std::string& qty, const std::string& net, const std::string& sold = "",
                      const std::string& customer = "001");
    void purchase(const std::string& no, const std::string& date, const std::string& time, const std::string& qty,
                  const std::string& total, const std::string& supplier = "001");
    void purchase_return(const std::string& no, const std::string& date, const std::string& time,
                         const std::string& qty, const std::string& total_qty, const std::string& net,
                         const std::string& purchase = "00001");
    void snapshot(const std::string& date, const std::string& value);
    // A day of ten-digit figures marked "(incomplete)": sales of
    // 1,000,000,160.99 beside an invoice whose net is no figure, and actual
    // purchases of -100.01 beside a purchase whose total is none.
    void marked_day(const std::string& date);
    void stock(const std::string& code, const std::string& qty, const std::string& cost);
};

}  // namespace reports_test
