#pragma once
// The sales-return window: a customer brings goods back against the invoice
// that sold them. Each line names the item, the sold invoice and the
// quantity, held to what is still returnable on that invoice, at a rate that
// carries the invoice's discount or tax; saving posts the return through
// sales_return::post (rows, stock, cost batches, cost rows) in one
// transaction and can print it on the POS printer.
#include "form/sales/cost_code.h"
#include "platform/report/engine.h"
#include "platform/rt/number.h"
#include "platform/ui/ui.h"

class frmsell_return final : public ui::Form {
public:
    frmsell_return();

    // header
    ui::Label labname{this, "labname"};
    ui::Image img1{this, "img1"};
    ui::Image imgse{this, "imgse"};
    ui::Label labsell_return1{this, "labsell_return1", " Seles Return"};
    ui::Label labsell_return{this, "labsell_return"};
    // "Saved as sales return 00007" after a save that took another number
    ui::Label labsaved{this, "labsaved"};
    ui::Label labdate1{this, "labdate1", "Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", "Time"};
    ui::Label labtime{this, "labtime"};
    ui::Timer tt{this, "tt", 1000};

    // customer of the return
    ui::Label labcode1{this, "labcode1", " Code "};
    ui::Label labcode{this, "labcode"};
    ui::Label labcustemr1{this, "labcustemr1", "  Customer"};
    ui::Label labcustem{this, "labcustem"};
    ui::Label labaddress1{this, "labaddress1", " Address"};
    ui::Label LABADDRESS{this, "LABADDRESS"};

    // hidden carriers
    ui::Label labcc{this, "labcc"};    // "1" while a pick of the item search is on its way
    ui::Label labccc{this, "labccc"};  // the customer of the return's lines
    ui::Label lablast12{this, "lablast12"};
    ui::Label labavg12{this, "labavg12"};

    // lines
    ui::ListView lvseles_return{this, "lvseles_return"};

    // entry row
    ui::Label labitem_code{this, "labitem_code", "Item Code"};
    ui::TextBox txtitemcode{this, "txtitemcode"};
    ui::Label labitem{this, "labitem", "  Item Name"};
    ui::Label txtitem{this, "txtitem"};
    ui::Label LABseles_SUPPLY{this, "LABseles_SUPPLY", "Sold Inv"};
    ui::TextBox TXTseles_SUPPY{this, "TXTseles_SUPPY"};
    ui::Label LABRTN_QTY{this, "LABRTN_QTY", "Rtn Qty"};
    ui::TextBox TXTRTN_QTY{this, "TXTRTN_QTY"};
    ui::Label LABRTN_RATE{this, "LABRTN_RATE", "Rtn Rate"};
    ui::Label TXTRTN_RATE{this, "TXTRTN_RATE"};
    ui::Label LABSHI_QTY1{this, "LABSHI_QTY1", "SIH Qty"};
    ui::Label LABSIH_QTY{this, "LABSIH_QTY"};
    ui::Label lablast_cost1{this, "lablast_cost1", "Last Cost"};
    ui::Label lablast_COSE2{this, "lablast_COSE2"};
    ui::Label lablast_COSE{this, "lablast_COSE"};
    ui::Label LABAVG_QTY1{this, "LABAVG_QTY1", "Avrg Cost"};
    ui::Label LABAVG_QTY2{this, "LABAVG_QTY2"};
    ui::Label LABAVG_QTY{this, "LABAVG_QTY"};

    // totals
    ui::Label lavtotal_return_amount1{this, "lavtotal_return_amount1", "Total Return Amt"};
    ui::Label lavtotal_return_amount{this, "lavtotal_return_amount"};
    ui::Label labtotal_return_qty1{this, "labtotal_return_qty1", "Total Return Qty "};
    ui::Label labtotal_return_qty{this, "labtotal_return_qty"};
    ui::Label labreturn1{this, "labreturn1", "Adjustment"};
    ui::TextBox labreturn{this, "labreturn"};
    ui::Label labnet_amount1{this, "labnet_amount1", "Net Amt"};
    ui::Label labnet_amount{this, "labnet_amount"};

    // commands
    ui::CommandButton cmditem_seach{this, "cmditem_seach"};
    ui::CommandButton cmdcustemr_history{this, "cmdcustemr_history"};
    ui::CommandButton cmdseles_history{this, "cmdseles_history"};
    ui::CommandButton cmdSeles_rtn_history{this, "cmdSeles_rtn_history"};
    ui::CommandButton cmdsave_print{this, "cmdsave_print"};
    ui::CommandButton cmdsave{this, "cmdsave"};
    ui::CommandButton cmdcancel{this, "cmdcancel"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};

    // the invoices that sold the item (over the lines list, so declared after it)
    ui::ListView lvsel{this, "lvsel"};

    report::ReportEngine crsele;

    // The limit of the line being entered, set when the quantity box gets
    // the focus.
    rt::Currency returnable_qty;

    // Puts the return rate of the current item and sold invoice into
    // TXTRTN_RATE.
    void fseles_rtn_rate();

private:
    void Form_Load() override;
    void layout();
    void propose_number();

    // item and sold invoice
    void txtitemcode_Change();
    void txtitemcode_GotFocus();
    void txtitemcode_KeyDown(int& key_code, int shift);
    void txtitemcode_KeyPress(int& key_ascii);
    void txtitemcode_LostFocus();
    void open_item_search();
    void fill_sold_list(int keep, float less);
    void LABAVG_QTY_Change();
    void TXTseles_SUPPY_KeyPress(int& key_ascii);
    void TXTseles_SUPPY_GotFocus();
    void TXTseles_SUPPY_Change();
    void labcode_Change();
    void lvsel_Click();
    void lvsel_DblClick();

    // quantity, rate and totals
    void TXTRTN_QTY_GotFocus();
    void TXTRTN_QTY_KeyPress(int& key_ascii);
    void add_line();
    void labreturn_GotFocus();
    void labreturn_KeyPress(int& key_ascii);
    void labreturn_LostFocus();
    bool adjustment_refused();
    void show_net();
    void to_save_or_exit();

    // saving and commands
    void cmdsave_Click();
    void cmdsave_print_Click();
    void save(bool print);
    void print_return();
    void default_customer();
    void cmdcancel_Click();
    void cmditem_seach_Click();
    void cmdtra_Click();
    void cmdcustemr_history_Click();
    void open_history(ui::CommandButton& button, const char* name, const char* title);

    bool in_avg_change_ = false;
    KeptCostLetters kept_letters_;  // the cost letters, kept between lookups
};
TAVRIN_FORM(frmsell_return)
