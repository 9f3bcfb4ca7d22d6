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

#include "form/sales/cost_code.h"
#include "platform/report/engine.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"
#include "platform/ui/ui.h"

class frmseles final : public ui::Form {
public:
    frmseles();

    // header
    ui::Label labname{this, "labname"};
    ui::Image img1{this, "img1"};
    ui::Label labseles_invoice1{this, "labseles_invoice1", " Sales Invoice #"};
    ui::Label labseles_invoice{this, "labseles_invoice"};
    // "Saved as invoice 00007" after a save that took another number
    ui::Label labsaved{this, "labsaved"};
    ui::Label labdate1{this, "labdate1", "Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", "Time"};
    ui::Label labtime{this, "labtime"};

    // customer
    ui::Label labcode{this, "labcode", " Code "};
    ui::ComboBox cmbcode{this, "cmbcode"};
    ui::Label labCustomer{this, "labCustomer", " Customer"};
    ui::ComboBox cmbcustomer{this, "cmbcustomer"};
    ui::Label labaddress1{this, "labaddress1", " Address"};
    ui::Label LABADDRESS{this, "LABADDRESS"};
    ui::Label labnew_c{this, "labnew_c", "New"};

    // the cart
    ui::ListView lvseles{this, "lvseles"};

    // item entry row
    ui::Label labitem_code{this, "labitem_code", "Item Code"};
    ui::TextBox txtitemcode{this, "txtitemcode"};
    ui::Label labitem{this, "labitem", "  Item Name"};
    ui::Label txtitem{this, "txtitem"};
    ui::Label labsale_qty{this, "labsale_qty", "Sale Qty"};
    ui::TextBox txtsell_qty{this, "txtsell_qty"};
    ui::Label labsale_rate{this, "labsale_rate", "Sale Rate"};
    ui::TextBox txtsell_rate{this, "txtsell_rate"};
    ui::Label labsih_qty1{this, "labsih_qty1", "SIH Qty"};
    ui::Label LABSIH_QTY{this, "LABSIH_QTY"};

    // cost boxes (cost-code letters)
    ui::Label lablast_cost1{this, "lablast_cost1", "Last Cost"};
    ui::Label lablast_cost2{this, "lablast_cost2"};
    ui::Label labavg_cost1{this, "labavg_cost1", "Avrg Cost"};
    ui::Label labavg_cost2{this, "labavg_cost2"};
    ui::Label lablast_cost{this, "lablast_cost"};
    ui::Label labavg_cost{this, "labavg_cost"};

    // totals column
    ui::Label labtotal_sale_amount1{this, "labtotal_sale_amount1", "Total Sale Amt"};
    ui::Label labtotal_sale_amount{this, "labtotal_sale_amount"};
    ui::Label labtax_amount1{this, "labtax_amount1", "Tax Amt"};
    ui::Label labtax_amount{this, "labtax_amount"};
    ui::Label labgross_sale_amount1{this, "labgross_sale_amount1", "Gross Sale Amt"};
    ui::Label labgross_sale_amount{this, "labgross_sale_amount"};
    ui::Label lablass_discount1{this, "lablass_discount1", "Less : Discount"};
    ui::TextBox lablass_discount{this, "lablass_discount"};
    ui::Label labnet_sale_amount1{this, "labnet_sale_amount1", "Net Sale Amt"};
    ui::Label labnet_sale_amount{this, "labnet_sale_amount"};

    // buttons
    ui::CommandButton cmditem_seach{this, "cmditem_seach"};
    ui::CommandButton cmdcustomer_history{this, "cmdcustomer_history"};
    ui::CommandButton cmdsales_invoice_history{this, "cmdsales_invoice_history"};
    ui::CommandButton cmdsales_return_history{this, "cmdsales_return_history"};
    ui::CommandButton cmdtemparly{this, "cmdtemparly"};
    ui::CommandButton cmdsell{this, "cmdsell"};
    ui::CommandButton cmdsave_print{this, "cmdsave_print"};
    ui::CommandButton cmdsave{this, "cmdsave"};
    ui::CommandButton cmdcancel{this, "cmdcancel"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};

    // type-ahead lists under the customer boxes
    ui::ListView lvcode{this, "lvcode"};
    ui::ListView lvcustomer{this, "lvcustomer"};

    // hidden members
    ui::Label labavg12{this, "labavg12"};
    ui::Label lablast12{this, "lablast12"};
    // the quantity of every cart line, stock and non-inventory alike: the
    // invoice's stored total_qty, printed on its receipt
    ui::Label labcon_qty{this, "labcon_qty"};
    ui::Label labline1{this, "labline1"};
    ui::Label labline2{this, "labline2"};
    ui::Label labrepot_cc{this, "labrepot_cc"};
    ui::Label labtax{this, "labtax"};
    ui::Label labtax_v{this, "labtax_v"};
    ui::Label labrepor_cc1{this, "labrepor_cc1"};
    ui::Label labft{this, "labft"};
    ui::Label labfl{this, "labfl"};
    ui::Label labitem_chack{this, "labitem_chack"};
    ui::Label lablab{this, "lablab"};
    ui::TextBox txtcc{this, "txtcc"};
    ui::Timer tt{this, "tt", 1000, true};

    // the receipt printer's engine
    report::ReportEngine crsele;

    // Public procedures.
    // labft := the tax label trimmed ("0.00" when empty); labfl := the
    // discount trimmed ("0.00" when empty).
    void tex_z();
    // The drawer pulse; a failure is ignored.
    void OpenCash_Drawer();
    // Prints the receipt of the invoice in labseles_invoice with the layout
    // in labrepor_cc1 on the POS printer.
    void report_all();

    // The date the window opened with (the saves write it).
    const rt::Date& sale_date() const { return sale_date_; }
    // The held-sale rows the cart was brought back from (deleted with the
    // sale's save, a new hold or a cancel); forget them once they are gone.
    const std::vector<std::int64_t>& held_rows() const { return held_rows_; }
    void forget_held_rows() { held_rows_.clear(); }

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;

    // opening
    void read_rights();
    void restore_held_sale();
    bool discard_held_rows();
    void propose_number();

    // item lookup
    void txtitemcode_KeyPress(int& key_ascii);
    void txtitemcode_KeyDown(int& key_code, int shift);
    void txtitemcode_GotFocus();
    void txtitemcode_Change();
    void txtitemcode_LostFocus();
    void lookup_stock_item(const std::string& code);
    void lookup_non_item(const std::string& code);
    void open_item_search();
    void clear_entry_row();

    // cart and totals
    void txtsell_qty_GotFocus();
    void txtsell_qty_KeyPress(int& key_ascii);
    void txtsell_rate_GotFocus();
    void txtsell_rate_KeyPress(int& key_ascii);
    void add_stock_line();
    void reenter_stock_line(ui::ListItem line);
    void add_non_item_line();
    void totals();
    void final_formatting();
    void lablass_discount_GotFocus();
    void lablass_discount_KeyPress(int& key_ascii);
    void lablass_discount_LostFocus();
    void labnet_sale_amount_Change();
    void labtax_amount_Change();
    void labavg_cost_Change();
    void rebuild_con_qty();

    // customer
    void cmbcode_Change();
    void cmbcode_Click();
    void cmbcode_KeyUp(int& key_code, int shift);
    void cmbcode_KeyPress(int& key_ascii);
    void cmbcode_LostFocus();
    void cmbcustomer_KeyUp(int& key_code, int shift);
    void cmbcustomer_KeyPress(int& key_ascii);
    void cmbcustomer_LostFocus();
    void lvcode_ItemClick(ui::ListItem item);
    void lvcustomer_ItemClick(ui::ListItem item);
    bool show_customer(const std::string& column, const std::string& value, bool set_code, bool set_name);

    // commands
    void cmdcancel_Click();
    void cmdexit_Click();
    void cmdcustomer_history_Click();
    void cmdsales_invoice_history_Click();
    void cmdsales_return_history_Click();
    void cmditem_seach_Click();
    void cmdsell_Click();
    void cmdtra_Click();
    void labtime1_Click();
    void tt_Timer();

    // saves and hold
    void cmdsave_GotFocus();
    void cmdsave_print_GotFocus();
    void cmdsave_Click();
    void cmdsave_print_Click();
    void cmdtemparly_Click();
    void layout_number();
    void save(bool print);
    void hand_to_cash_window(bool print);

    bool may_save_ = false;   // pre_dis.se begins with "3" (and pre_print read)
    bool may_print_ = false;  // also pre_print.se begins with "1"
    bool held_restored_ = false;
    bool held_ = false;       // the sale was put aside: no more saves
    std::vector<std::int64_t> held_rows_;
    bool in_avg_change_ = false;
    KeptCostLetters kept_letters_;  // the cost letters, kept between lookups
    rt::Date sale_date_;
};
TAVRIN_FORM(frmseles)
