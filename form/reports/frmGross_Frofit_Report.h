#pragma once
// The gross profit report: one row per invoice (sales, tax, discount, net,
// returns, cost and gross profit) for a range of invoice numbers, a range of
// dates, one customer or the numbers containing typed digits, with totals,
// and a preview of the list shown.
#include <vector>

#include "form/reports/gross_profit.h"
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmGross_Frofit_Report final : public ui::Form {
public:
    frmGross_Frofit_Report();

    ui::Label labname{this, "labname"};
    ui::Label labgross_frofit{this, "labgross_frofit", "Gross Frofit  Report"};
    ui::Image imggross{this, "imggross"};
    ui::Image imggrooss1{this, "imggrooss1"};
    ui::Label labdate1{this, "labdate1", " Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", " Time"};
    ui::Label labtime{this, "labtime"};
    ui::Label labrange{this, "labrange", " Range"};
    ui::DTPicker dtfrange{this, "dtfrange", ui::dtpShortDate};
    ui::Label labto{this, "labto", "To"};
    ui::DTPicker dtlrange{this, "dtlrange", ui::dtpShortDate};
    ui::CommandButton cmdset_date{this, "cmdset_date", "Set"};
    ui::ComboBox labfrange{this, "labfrange", ui::vbComboDropdownList};
    ui::Label labtoi{this, "labtoi", "To"};
    ui::ComboBox lablrange{this, "lablrange", ui::vbComboDropdownList};
    ui::CommandButton cmdSet{this, "cmdSet", "Set"};
    ui::ListView lvgross{this, "lvgross"};
    ui::Label labtotal{this, "labtotal", "Total"};
    // In the date range's listing, the invoices of no day, which no range
    // holds; empty otherwise.
    ui::Label lableft_out{this, "lableft_out"};
    ui::Label labTotalAmount1{this, "labTotalAmount1", "Total Amount"};
    ui::Label labTaxAmount1{this, "labTaxAmount1", "Tax Amount"};
    ui::Label labGrossAmount1{this, "labGrossAmount1", "Gross Amt"};
    ui::Label labDiscount1{this, "labDiscount1", "Discount"};
    ui::Label labNetAmount1{this, "labNetAmount1", "Net Amount"};
    ui::Label labSalesReturnAmt1{this, "labSalesReturnAmt1", "Sal Rtn Amt"};
    ui::Label labTotalCost1{this, "labTotalCost1", "Total Cost"};
    ui::Label labGrossFrofit1{this, "labGrossFrofit1", "Gross Frofit"};
    ui::Label labTotalAmount{this, "labTotalAmount"};
    ui::Label labTaxAmount{this, "labTaxAmount"};
    ui::Label labGrossAmount{this, "labGrossAmount"};
    ui::Label labDiscount{this, "labDiscount"};
    ui::Label labNetAmount{this, "labNetAmount"};
    ui::Label labSalesReturnAmt{this, "labSalesReturnAmt"};
    ui::Label labTotalCost{this, "labTotalCost"};
    ui::Label labGrossFrofit{this, "labGrossFrofit"};
    ui::Label labcode{this, "labcode", "Code"};
    ui::TextBox txtcode{this, "txtcode"};
    ui::Label labCustomer{this, "labCustomer", "Customer"};
    ui::Label txtCustomer{this, "txtCustomer"};
    ui::Label labcustam{this, "labcustam"};
    ui::CommandButton cmdcustem{this, "cmdcustem"};
    ui::CommandButton cmdset_cus{this, "cmdset_cus", "Set"};
    ui::CommandButton cmdprint{this, "cmdprint"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};
    ui::Label labcha{this, "labcha"};
    ui::ProgressBar pg1{this, "pg1"};
    ui::Timer tim1{this, "tim1", 1000, true};

    // The preview of the list.
    report::ReportEngine cr2;

    // The four views of the list.
    void set_invo();
    void set_data();
    void fcustem();
    void fcode_short();

private:
    void Form_Load() override;
    void Form_Activated() override;
    void list(int view);
    void labcha_Change();
    void txtcode_KeyPress(int& key_ascii);
    void txtcode_Change();
    void txtCustomer_Change();
    void cmdSet_Click();
    void cmdset_date_Click();
    void cmdset_cus_Click();
    void cmdcustem_Click();
    void cmdtra_Click();
    void cmdprint_Click();
    void cmdexit_Click();
    void tim1_Timer();
    void selection_changed();
    // The invoices the list shows, as values in its order: what the print
    // writes (never a cell read back).
    std::vector<profit::InvoiceProfit> listed_;
};
TAVRIN_FORM(frmGross_Frofit_Report)
