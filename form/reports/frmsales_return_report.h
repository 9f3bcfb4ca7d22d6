#pragma once
// The sales-return list: one row per return with its customer, amounts and
// the invoice it was taken against, totals under the list, narrowed by
// month, year, date range, one date, number pattern, number range or
// customer, and printed through report_seles_Rtn. A member of the document
// lists (form/reports/doclist.h), which does the listing, dates, range and
// print.
#include "form/reports/doclist.h"
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmsales_return_report final : public ui::Form {
public:
    frmsales_return_report();

    ui::Label labname{this, "labname"};
    ui::Label labsales_return{this, "labsales_return", " Sales Return Report"};
    ui::Image imgsalesrtn{this, "imgsalesrtn"};
    ui::Image imgsalesrtn1{this, "imgsalesrtn1"};

    ui::Label labdate1{this, "labdate1", " Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", " Time"};
    ui::Label labtime{this, "labtime"};
    ui::Label labrange{this, "labrange", " Range"};
    ui::DTPicker dtfrange{this, "dtfrange"};
    ui::Label labto{this, "labto", "To"};
    ui::DTPicker dtlrange{this, "dtlrange"};
    ui::CommandButton cmbset{this, "cmbset", "Set"};
    ui::Label labrenge_item{this, "labrenge_item", " Range Item"};
    ui::Label labfrange{this, "labfrange"};
    ui::Label labto_i{this, "labto_i", "To"};
    ui::Label lablrange{this, "lablrange"};

    ui::ListView lvseles_return{this, "lvseles_return"};

    ui::Label labtotal{this, "labtotal", "Total"};
    ui::Label labtotal_return_amount{this, "labtotal_return_amount"};
    ui::Label labAdjustment{this, "labAdjustment"};
    ui::Label labnet_amount{this, "labnet_amount"};
    ui::Label labsales_return_qty{this, "labsales_return_qty"};
    ui::Label labseles_inv_amount{this, "labseles_inv_amount"};
    ui::Label labseles_inv_qty{this, "labseles_inv_qty"};

    ui::Label labseles_return{this, "labseles_return", "Sales Rtn"};
    ui::TextBox txtseles_retun{this, "txtseles_retun"};
    ui::Label labdate_change{this, "labdate_change", "Date"};
    ui::DTPicker dtdate_change{this, "dtdate_change"};
    ui::Label labcustem{this, "labcustem", "Customer"};
    ui::TextBox txtcustem{this, "txtcustem"};

    ui::CommandButton cmdcus_search{this, "cmdcus_search"};
    ui::CommandButton cmbnext_m{this, "cmbnext_m"};
    ui::CommandButton cmdthismonth{this, "cmdthismonth"};
    ui::CommandButton cmbpreview_m{this, "cmbpreview_m"};
    ui::CommandButton cmbnext_y{this, "cmbnext_y"};
    ui::CommandButton cmdthisyear{this, "cmdthisyear"};
    ui::CommandButton cmbpriew_y{this, "cmbpriew_y"};
    ui::CommandButton cmbseles_renge{this, "cmbseles_renge"};
    ui::CommandButton cmdprint{this, "cmdprint"};
    ui::CommandButton cmdexit{this, "cmdexit"};

    ui::Timer tt{this, "tt", 1000, true};
    ui::Label labcha{this, "labcha"};
    ui::Label labch{this, "labch"};
    ui::DTPicker dtcha{this, "dtcha"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};
    report::ReportEngine cr1;  // one return
    report::ReportEngine cr2;  // the list

    void sales_rutn() { list(doclist::List::All); }
    void sales_rtn_in() { list(doclist::List::Pattern); }
    void sales_rtn_date() { list(doclist::List::Date); }
    void sales_retun_date() { list(doclist::List::DateRange); }
    void sales_rnt_cha() { list(doclist::List::Range); }
    void sel_ret_cus() { list(doclist::List::Party); }

    bool print_right() const { return print_right_; }

private:
    void Form_Load() override;
    void layout();
    doclist::Window family();
    void list(doclist::List l);
    bool print_right_ = false;
};
TAVRIN_FORM(frmsales_return_report)
