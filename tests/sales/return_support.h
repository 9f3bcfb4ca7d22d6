#pragma once
// What the sales-return tests share: a shop with numbers, cost letters A to J
// (0 to 9), customers, items with stock, invoices, purchases with their cost
// batches, and a logged-in clerk with rights over returns.
#include <string>
#include <vector>

#include "support/ui_harness.h"

namespace returns_test {

using Strings = std::vector<std::string>;

class ReturnsTest : public testing_support::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const std::string& sql) { database::conn().execute(sql); }
    // One rights save of the clerk: `sr` of the display and print rows.
    void rights(const std::string& display, const std::string& print);
    void numbers(const std::string& return_start);
    void customer(const std::string& code, const std::string& name, const std::string& address = "");
    // An item (with its stock row above code 100).
    void item(const std::string& code, const std::string& name, const std::string& qty = "0");
    // One invoice line: `amount` is the invoice's total before discount and
    // tax (added on top); its gross and net follow from them.
    void sold(const std::string& invoice, const std::string& customer, const std::string& code,
              const std::string& qty, const std::string& rate, const std::string& amount,
              const std::string& discount = "0", const std::string& tax = "0");
    // A purchase line of an item and its cost batch still holding `left`.
    void bought(const std::string& purchase, const std::string& code, const std::string& qty,
                const std::string& cost, const std::string& left);
    void returned_to_supplier(const std::string& purchase, const std::string& code, const std::string& qty);
    std::string batch(const std::string& purchase, const std::string& code);
    void login(const std::string& user = "Clerk");
    std::string user_ = "Clerk";
};

}  // namespace returns_test
