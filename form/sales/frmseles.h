#pragma once
// The sale window: the counter's cart. An item code is looked up as it
// leaves the code box, Enter in the quantity (or, for a non-inventory item,
// the rate) box puts the line into the cart `lvseles`, the totals follow
// every change, the customer is chosen by code or name, and the sale is
// saved, saved and printed, or held. It also publishes what the cash-tender
// window and the second sale window read and write (`labseles_invoice`,
// `lvseles`, the totals labels, `tex_z`).
#include <cstdint>
#include <vector>

#include "form/sales/sale_window.h"

class frmseles final : public SaleWindow {
public:
    frmseles();

    // "Saved as invoice 00007" after a save that took another number
    ui::Label labsaved{this, "labsaved"};
    // in the title band: a per-invoice backup that did not reach a backup
    // folder (said after every such save, until one reaches every folder)
    ui::Label labbackup{this, "labbackup"};
    ui::Label labnew_c{this, "labnew_c", "New"};
    // the boxes behind the cost figures
    ui::Label lablast_cost2{this, "lablast_cost2"};
    ui::Label labavg_cost2{this, "labavg_cost2"};
    ui::CommandButton cmdtemparly{this, "cmdtemparly"};
    ui::CommandButton cmdsell{this, "cmdsell"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};

    // type-ahead lists under the customer boxes
    ui::ListView lvcode{this, "lvcode"};
    ui::ListView lvcustomer{this, "lvcustomer"};

    ui::Label lablab{this, "lablab"};
    // over the empty list once the sale is held: what to do next
    ui::Label labheld{this, "labheld"};
    ui::TextBox txtcc{this, "txtcc"};

    // Prints the receipt of the invoice in labseles_invoice with the layout
    // in labrepor_cc1 on the POS printer.
    std::optional<rt::Error> report_all();  // the error when the receipt was not printed

    // The held-sale rows the cart was brought back from (deleted with the
    // sale's save, a new hold or a cancel); forget them once they are gone.
    const std::vector<std::int64_t>& held_rows() const { return held_rows_; }
    void forget_held_rows() { held_rows_.clear(); }

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Activated() override;

    // opening
    void read_rights();
    void restore_held_sale();
    bool discard_held_rows();
    void propose_number();

    // item lookup
    void txtitemcode_KeyPress(int& key_ascii) override;
    void txtitemcode_GotFocus() override;
    bool before_lookup(const std::string& code) override;
    void lookup_stock_item(const std::string& code) override;
    void item_search_missing() override;

    // cart and totals
    void txtsell_qty_KeyPress(int& key_ascii) override;
    void lablass_discount_LostFocus() override;
    void labnet_sale_amount_Change() override;
    void rebuild_con_qty();

    // customer
    void cmbcode_Click();
    void cmbcode_KeyUp(int& key_code, int shift);
    void cmbcode_KeyPress(int& key_ascii);
    void cmbcode_LostFocus();
    void cmbcustomer_KeyUp(int& key_code, int shift);
    void cmbcustomer_KeyPress(int& key_ascii);
    void cmbcustomer_LostFocus();
    void lvcode_ItemClick(ui::ListItem item);
    void lvcustomer_ItemClick(ui::ListItem item);

    // commands
    void cmdcancel_Click();
    void cmdexit_Click();
    void cmditem_seach_Click();
    void cmdsell_Click();
    void cmdtra_Click();
    void labtime1_Click();

    // saves and hold
    void save(bool print);
    void hand_to_cash_window(bool print, const std::string& number);
    bool backup_after_save(const rt::DateTime& when);
    void cmdtemparly_Click();

    // layout
    void place_buttons(double gap) override;
    void place_cost_boxes(float top) override;
    void place_own(float row1) override;

    bool held_restored_ = false;
    bool held_ = false;       // the sale was put aside: no more saves
    std::vector<std::int64_t> held_rows_;
};
TAVRIN_FORM(frmseles)
