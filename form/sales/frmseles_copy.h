#pragma once
// The second sale window: while the sale window keeps one customer's cart,
// the cashier serves the next customer here under the sale window's pending
// invoice number. Its own cart, customer, totals, two saves and receipt;
// it hands the number (or, after a save, the next one) back to the sale
// window when it closes. The cash-tender window reads and writes it by the
// same control names as the sale window.
#include "form/sales/sale_window.h"

class frmseles_copy final : public SaleWindow {
public:
    frmseles_copy();

    ui::CommandButton cmdcc{this, "cmdcc", "Command1"};

    // Prints the receipt of the invoice in labseles_invoice with the layout
    // in labrepor_cc1 on the POS printer.
    std::optional<rt::Error> report_all1();  // the error when the receipt was not printed

private:
    void Form_Load() override;
    void Form_Activated() override;
    // The saves by the rights read now; `say_missing`: a missing row says
    // "no data" (at the load).
    void read_rights(bool say_missing);

    // item entry, the customer, the cart's figures
    void item_search_missing() override;
    bool before_lookup(const std::string& code) override;
    void lookup_stock_item(const std::string& code) override;
    void txtsell_qty_GotFocus() override;
    void find_customer();
    void txtsell_qty_KeyPress(int& key_ascii) override;
    void lablass_discount_LostFocus() override;
    void labnet_sale_amount_Change() override;

    // commands
    void cmdexit_Click();
    void close_window();
    void cmdcancel_Click();
    void cmditem_seach_Click();
    void cmdcc_Click();

    // saves
    void save(bool print);
    void hand_to_cash_window(bool print, const std::string& number);

    // layout
    void place_buttons(double gap) override;
};
TAVRIN_FORM(frmseles_copy)
