#pragma once
// The purchase-return list: one row per return to a supplier with its
// amounts and the purchase the goods came from, totals under the list,
// narrowed by month, year, date range, one date, number pattern, number
// range or supplier, and printed through Report_pur_ren. A member of the
// document lists (form/reports/doclist.h), which does the listing, dates,
// range and print.
#include "form/reports/doclist.h"
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmpur_rtn_report final : public ui::Form {
public:
    frmpur_rtn_report();

    ui::Label labname{this, "labname"};
    ui::Label labpurchas_rtn_report{this, "labpurchas_rtn_report", "Purchase Return Report"};
    ui::Image imgpurrtn{this, "imgpurrtn"};
    ui::Image imgpurrtn1{this, "imgpurrtn1"};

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

    ui::ListView lvpur_rtn{this, "lvpur_rtn"};

    ui::Label labtotal{this, "labtotal", "Total"};
    ui::Label labretun_amoun{this, "labretun_amoun"};
    ui::Label labAdjustment{this, "labAdjustment"};
    ui::Label labnet_amount{this, "labnet_amount"};
    ui::Label labrutan_qty{this, "labrutan_qty"};
    ui::Label labpur_amount{this, "labpur_amount"};
    ui::Label labpur_qty{this, "labpur_qty"};

    ui::Label labpur_rtn_inv{this, "labpur_rtn_inv", "Pur Rtn "};
    ui::TextBox txtpur_rtn_inv{this, "txtpur_rtn_inv"};
    ui::Label labdate_change{this, "labdate_change", "Date"};
    ui::DTPicker dtdate_change{this, "dtdate_change"};
    ui::Label labsupplier{this, "labsupplier", "Supplier"};
    ui::TextBox txtsupplier{this, "txtsupplier"};

    ui::CommandButton cmdsupplier{this, "cmdsupplier"};
    ui::CommandButton cmbnext_m{this, "cmbnext_m"};
    ui::CommandButton cmdthismonth{this, "cmdthismonth"};
    ui::CommandButton cmbpreview_m{this, "cmbpreview_m"};
    ui::CommandButton cmbnext_y{this, "cmbnext_y"};
    ui::CommandButton cmdthisyear{this, "cmdthisyear"};
    ui::CommandButton cmbpriew_y{this, "cmbpriew_y"};
    ui::CommandButton cmdpur_rtn_renge{this, "cmdpur_rtn_renge"};
    ui::CommandButton cmdprint{this, "cmdprint"};
    ui::CommandButton cmdexit{this, "cmdexit"};

    ui::Label labcha{this, "labcha"};
    ui::Label labcc{this, "labcc"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};
    ui::DTPicker dtcha{this, "dtcha"};
    ui::Timer tt{this, "tt", 1000, true};
    report::ReportEngine cr1;  // one return
    report::ReportEngine cr2;  // the list

    void rtn_home() { list(doclist::List::All); }
    void rtn_inv() { list(doclist::List::Pattern); }
    void rtn_date() { list(doclist::List::Date); }
    void rtn_date_set() { list(doclist::List::DateRange); }
    void rtn_inv_renge() { list(doclist::List::Range); }
    void sel_ret_supp() { list(doclist::List::Party); }

    bool print_right() const { return print_right_; }

private:
    void Form_Load() override;
    void layout();
    doclist::Window family();
    void list(doclist::List l);
    bool print_right_ = false;
};
TAVRIN_FORM(frmpur_rtn_report)
