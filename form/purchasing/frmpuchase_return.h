#pragma once
// The purchase-return window: goods go back to one supplier against the
// purchases (cost batches) that brought them. Each line is held to what is
// left of its batch and to the stock in hand; saving posts the return
// through purchasing::post_purchase_return (batch and stock fall) in one
// transaction and can print it.
#include "platform/report/engine.h"
#include "platform/rt/number.h"
#include "platform/ui/ui.h"

class frmpuchase_return final : public ui::Form {
public:
    frmpuchase_return();

    // header
    ui::Label labname{this, "labname"};
    ui::Image img1{this, "img1"};
    ui::Label labpuchase_return1{this, "labpuchase_return1", " Pur Supply"};
    ui::Label labpuchase_return{this, "labpuchase_return"};
    // "Saved as purchase return 00007" after a save that took another number
    ui::Label labsaved{this, "labsaved"};
    ui::Label labdate1{this, "labdate1", "Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", "Time"};
    ui::Label labtime{this, "labtime"};
    ui::Timer Timer1{this, "Timer1", 1000};
    ui::Label labcode1{this, "labcode1", " Code"};
    ui::Label labcode{this, "labcode"};
    ui::Label labsupplier1{this, "labsupplier1", " Supplier"};
    ui::Label labsupplier{this, "labsupplier"};
    ui::Label labaddress1{this, "labaddress1", " Address"};
    ui::Label LABADDRESS{this, "LABADDRESS"};
    ui::Label labccc{this, "labccc"};
    ui::Label labcc{this, "labcc"};  // "1" while a pick of the item search is on its way

    // lines
    ui::ListView lvpuchase_return{this, "lvpuchase_return"};

    // entry row
    ui::Label labitem_code{this, "labitem_code", "Item Code"};
    ui::TextBox txtitemcode{this, "txtitemcode"};
    ui::Label labitem{this, "labitem", " Item Name"};
    ui::Label txtitem{this, "txtitem"};
    ui::Label labpur_supply{this, "labpur_supply", "Pur Supply"};
    ui::TextBox TXTPUR_SUPPY{this, "TXTPUR_SUPPY"};
    ui::Label LABRTN_QTY{this, "LABRTN_QTY", "Rtn Qty"};
    ui::TextBox TXTRTN_QTY{this, "TXTRTN_QTY"};
    ui::Label LABRTN_RATE{this, "LABRTN_RATE", "Rtn Rate"};
    ui::Label TXTRTN_RATE{this, "TXTRTN_RATE"};
    ui::Label LABSHI_QTY1{this, "LABSHI_QTY1", "SIH Qty"};
    ui::Label LABSIH_QTY{this, "LABSIH_QTY"};
    ui::Label LABAVG_QTY1{this, "LABAVG_QTY1", "Avrg Cost"};
    ui::Label LABAVG_QTY2{this, "LABAVG_QTY2"};
    ui::Label LABAVG_QTY{this, "LABAVG_QTY"};
    ui::Label lablast_cost1{this, "lablast_cost1", "Last Cost"};
    ui::Label lablast_COSE2{this, "lablast_COSE2"};
    ui::Label lablast_COSE{this, "lablast_COSE"};

    // totals
    ui::Label lavtotal_return_amount1{this, "lavtotal_return_amount1", "Total Return Amount"};
    ui::Label lavtotal_return_amount{this, "lavtotal_return_amount"};
    ui::Label labtotal_return_qty1{this, "labtotal_return_qty1", "Total Return Qty "};
    ui::Label labtotal_return_qty{this, "labtotal_return_qty"};
    ui::Label labreturn1{this, "labreturn1", "Adjustment"};
    ui::TextBox labreturn2{this, "labreturn2"};
    ui::TextBox labreturn{this, "labreturn"};
    ui::Label labnet_amount1{this, "labnet_amount1", "Net Amount"};
    ui::Label labnet_amount{this, "labnet_amount"};

    // commands
    ui::CommandButton cmditem_seach{this, "cmditem_seach"};
    ui::CommandButton cmdsuplier_history{this, "cmdsuplier_history"};
    ui::CommandButton cmdpuchase_history{this, "cmdpuchase_history"};
    ui::CommandButton cmdpuchase_rtn_history{this, "cmdpuchase_rtn_history"};
    ui::CommandButton cmdsave_print{this, "cmdsave_print"};
    ui::CommandButton cmdsave{this, "cmdsave"};
    ui::CommandButton cmdcancel{this, "cmdcancel"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};

    // the item's earlier purchases (over the lines list, so declared after it)
    ui::ListView lvpur{this, "lvpur"};

    report::ReportEngine crsele;

    // The remainder of the batch chosen for the line being entered.
    rt::Currency batch_limit;

private:
    void Form_Load() override;
    void layout();
    bool save_right() const;
    bool print_right() const;

    // line entry
    void txtitemcode_Change();
    void txtitemcode_GotFocus();
    void txtitemcode_KeyDown(int& key_code, int shift);
    void txtitemcode_KeyPress(int& key_ascii);
    void txtitemcode_LostFocus();
    void TXTPUR_SUPPY_Change();
    void TXTPUR_SUPPY_KeyPress(int& key_ascii);
    void lvpur_Click();
    void lvpur_DblClick();
    void TXTRTN_QTY_GotFocus();
    void TXTRTN_QTY_KeyPress(int& key_ascii);
    void add_line();
    void open_item_search();
    void show_batch(const std::string& code, const std::string& purchase);

    // totals and adjustment
    void labcode_Change();
    void lavtotal_return_amount_Change();
    void adjustment_open(bool open);
    void labreturn_KeyPress(int& key_ascii);
    void labreturn_LostFocus();
    std::optional<rt::Currency> adjustment_within(rt::Currency total);
    void refuse_adjustment(rt::Currency total);

    // saving and commands
    void cmdsave_Click();
    void cmdsave_print_Click();
    void save(bool print);
    void print_return();
    void cmdcancel_Click();
    void cmditem_seach_Click();
    void cmdtra_Click();
};
TAVRIN_FORM(frmpuchase_return)
