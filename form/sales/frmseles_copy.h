#pragma once
// The second sale window: while the sale window keeps one customer's cart,
// the cashier serves the next customer here under the sale window's pending
// invoice number. Its own cart, customer, totals, two saves and receipt;
// it hands the number (or, after a save, the next one) back to the sale
// window when it closes. The cash-tender window reads and writes it by the
// same control names as the sale window.
#include "form/sales/cost_code.h"
#include "platform/report/engine.h"
#include "platform/rt/datetime.h"
#include "platform/ui/ui.h"

class frmseles_copy final : public ui::Form {
public:
    frmseles_copy();

    // header
    ui::Label labname{this, "labname"};
    ui::Image img1{this, "img1"};
    ui::Label labseles_invoice1{this, "labseles_invoice1", " Sales Invoice #"};
    ui::Label labseles_invoice{this, "labseles_invoice"};
    ui::Label labdate1{this, "labdate1", "Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", "Time"};
    ui::Label labtime{this, "labtime"};

    // customer
    ui::Label labcode{this, "labcode", " Code "};
    ui::ComboBox cmbcode{this, "cmbcode"};
    ui::Label labCustomer{this, "labCustomer", "Customer"};
    ui::ComboBox cmbcustomer{this, "cmbcustomer"};
    ui::Label labaddress1{this, "labaddress1", " Address"};
    ui::Label LABADDRESS{this, "LABADDRESS"};

    // the cart
    ui::ListView lvseles{this, "lvseles"};

    // item entry row
    ui::Label labitem_code{this, "labitem_code", "Item Code"};
    ui::TextBox txtitemcode{this, "txtitemcode"};
    ui::Label labitem{this, "labitem", " Item Name"};
    ui::Label txtitem{this, "txtitem"};
    ui::Label labsale_qty{this, "labsale_qty", "Sale Qty"};
    ui::TextBox txtsell_qty{this, "txtsell_qty"};
    ui::Label labsale_rate{this, "labsale_rate", "Sale Rate"};
    ui::TextBox txtsell_rate{this, "txtsell_rate"};
    ui::Label labsih_qty1{this, "labsih_qty1", "SIH Qty"};
    ui::Label LABSIH_QTY{this, "LABSIH_QTY"};
    ui::Label lablast_cost1{this, "lablast_cost1", "Last Cost"};
    ui::Label labavg_cost1{this, "labavg_cost1", "Avrg Cost"};
    ui::Label lablast_cost{this, "lablast_cost"};
    ui::Label labavg_cost{this, "labavg_cost"};

    // totals column
    ui::Label labtotal_sale_amount1{this, "labtotal_sale_amount1", "Total Sale Amount"};
    ui::Label labtotal_sale_amount{this, "labtotal_sale_amount"};
    ui::Label labtax_amount1{this, "labtax_amount1", "Tax Amount"};
    ui::Label labtax_amount{this, "labtax_amount"};
    ui::Label labgross_sale_amount1{this, "labgross_sale_amount1", "Gross Sale Amount"};
    ui::Label labgross_sale_amount{this, "labgross_sale_amount"};
    ui::Label lablass_discount1{this, "lablass_discount1", "Less : Discount"};
    ui::TextBox lablass_discount{this, "lablass_discount"};
    ui::Label labnet_sale_amount1{this, "labnet_sale_amount1", "Net Sale Amount"};
    ui::Label labnet_sale_amount{this, "labnet_sale_amount"};

    // buttons
    ui::CommandButton cmdsave{this, "cmdsave"};
    ui::CommandButton cmdsave_print{this, "cmdsave_print"};
    ui::CommandButton cmdcancel{this, "cmdcancel"};
    ui::CommandButton cmditem_seach{this, "cmditem_seach"};
    ui::CommandButton cmdcustomer_history{this, "cmdcustomer_history"};
    ui::CommandButton cmdsales_invoice_history{this, "cmdsales_invoice_history"};
    ui::CommandButton cmdsales_return_history{this, "cmdsales_return_history"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::CommandButton cmdcc{this, "cmdcc", "Command1"};

    // hidden members
    ui::Label labline1{this, "labline1"};
    ui::Label labline2{this, "labline2"};
    ui::Label labrepot_cc{this, "labrepot_cc"};
    ui::Label labrepor_cc1{this, "labrepor_cc1"};
    ui::Label labtax{this, "labtax"};
    ui::Label labtax_v{this, "labtax_v"};
    ui::Label labft{this, "labft"};
    ui::Label labfl{this, "labfl"};
    ui::Label lablast12{this, "lablast12"};
    ui::Label labavg12{this, "labavg12"};
    // the quantity of every cart line, stock and non-inventory alike: the
    // invoice's stored total_qty, printed on its receipt
    ui::Label labcon_qty{this, "labcon_qty"};
    ui::Label labitem_chack{this, "labitem_chack"};
    ui::Timer tt{this, "tt", 1000, true};

    // the receipt printer's engine
    report::ReportEngine crsele;

    // labft := the tax label trimmed ("0.00" when empty); labfl := the
    // discount trimmed ("0.00" when empty).
    void tex_z();
    // Prints the receipt of the invoice in labseles_invoice with the layout
    // in labrepor_cc1 on the POS printer.
    void report_all1();
    // The drawer pulse; a failure is ignored.
    void OpenCash_Drawer();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void read_rights();

    // item entry
    void txtitemcode_KeyPress(int& key_ascii);
    void txtitemcode_KeyDown(int& key_code, int shift);
    void txtitemcode_GotFocus();
    void txtitemcode_Change();
    void txtitemcode_LostFocus();
    void lookup_stock_item(const std::string& code);
    void lookup_non_item(const std::string& code);
    void open_item_search();
    void clear_entry_row();
    void labavg_cost_Change();
    void txtsell_qty_GotFocus();
    void txtsell_rate_GotFocus();
    void cmbcode_Change();
    void find_customer();

    // cart and totals
    void txtsell_qty_KeyPress(int& key_ascii);
    void txtsell_rate_KeyPress(int& key_ascii);
    void add_stock_line();
    void reenter_stock_line(ui::ListItem line);
    void add_non_item_line();
    void lablass_discount_GotFocus();
    void lablass_discount_KeyPress(int& key_ascii);
    void lablass_discount_LostFocus();
    void labtax_amount_Change();
    void labnet_sale_amount_Change();

    // commands
    void cmdexit_Click();
    void close_window();
    void cmdcancel_Click();
    void cmditem_seach_Click();
    void cmdcc_Click();
    void cmdcustomer_history_Click();
    void cmdsales_invoice_history_Click();
    void cmdsales_return_history_Click();
    void tt_Timer();

    // saves
    void layout_number();
    void save(bool print);
    void hand_to_cash_window(bool print);

    bool may_save_ = false;
    bool may_print_ = false;
    bool in_avg_change_ = false;
    KeptCostLetters kept_letters_;  // the cost letters, kept between lookups
    rt::Date sale_date_;
};
TAVRIN_FORM(frmseles_copy)
