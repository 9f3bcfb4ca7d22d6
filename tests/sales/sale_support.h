#pragma once
// A shop ready to sell: settings, rights, customers, items, stock and cost
// batches, and the main window as after a login.
#include <string>
#include <vector>

#include "support/ui_harness.h"

class frmseles;

namespace sale_test {

class SaleTest : public testing_support::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rights of a user over sales (one save of the rights editor).
    void rights(const std::string& user, const std::string& se_display, const std::string& se_print,
                int srno = 1);
    void start_number(const std::string& start);
    // The general options, the tax and the cost letters, each stored as the
    // settings window saves it (the program reads its shop again).
    void general(const std::string& sele_money, const std::string& line1 = "", const std::string& line2 = "");
    void tax(const std::string& mode, const std::string& rate);
    void letters();  // A to J for 0 to 9
    void customer(const std::string& code, const std::string& name, const std::string& address = "",
                  const std::string& city = "");
    void stock_item(const std::string& code, const std::string& name, const std::string& sell,
                    const std::string& qty);
    void non_item(const std::string& code, const std::string& name, const std::string& price);
    void purchase_line(const std::string& code, const std::string& cost_code, const std::string& cost);
    void batch(const std::string& code, const std::string& qty, const std::string& cost);
    void invoice_row(const std::string& number);
    // A shop with everything above filled in the usual way.
    void usual_shop();
    // The main window as after the login of `user`.
    void login(const std::string& user = "Admin");
    // Opens the sale window (shown, its opening run) for the test to drive.
    class ::frmseles& open_sale();
    // Looks an item up and enters a quantity with Enter.
    void sell(const std::string& code, const std::string& qty);
    std::vector<std::string> cart_codes();
    std::string cart(int row, int col);
};

}  // namespace sale_test
