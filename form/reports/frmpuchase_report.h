#pragma once
// The purchase list: one row per purchase with its supplier, amount,
// quantity and first purchase return, totals under the list, narrowed by
// month, year, date range, one date, number pattern, number range or
// supplier, and printed through report_pur_supplier. A member of the
// document lists (form/reports/doclist.h), which does the listing, dates,
// range and print.
#include "form/reports/doclist.h"
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmpuchase_report final : public ui::Form {
public:
    frmpuchase_report();

    ui::Label labname{this, "labname"};
    ui::Label labpuchase_report{this, "labpuchase_report", "Purchase Supply Report"};
    ui::Image imgpur{this, "imgpur"};
    ui::Image imgpur1{this, "imgpur1"};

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

    ui::ListView lvpuchase_report{this, "lvpuchase_report"};

    ui::Label labtotal{this, "labtotal", "Total"};
    ui::Label labpuchase_amount{this, "labpuchase_amount"};
    ui::Label labpuchase_qty{this, "labpuchase_qty"};
    ui::Label labpuchase_rtn_amount{this, "labpuchase_rtn_amount"};
    ui::Label labpuchase_rtn_qty{this, "labpuchase_rtn_qty"};

    ui::Label labpur_supply{this, "labpur_supply", "Pur Supply"};
    ui::TextBox txtpur_sopply{this, "txtpur_sopply"};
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
    ui::CommandButton cmdpur_supply_renge{this, "cmdpur_supply_renge"};
    ui::CommandButton cmdsupply_histyory{this, "cmdsupply_histyory"};
    ui::CommandButton cmdprint{this, "cmdprint"};
    ui::CommandButton cmdexit{this, "cmdexit"};

    ui::Label labcha{this, "labcha"};
    ui::Label labcc{this, "labcc"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};
    ui::DTPicker dtcha{this, "dtcha"};
    ui::Timer tt1{this, "tt1", 1000, true};
    report::ReportEngine cr1;  // one purchase
    report::ReportEngine cr2;  // the list

    void seles_pue() { list(doclist::List::All); }
    void puchase_inv() { list(doclist::List::Pattern); }
    void pur_date() { list(doclist::List::Date); }
    void purchase_set() { list(doclist::List::DateRange); }
    void pur_inv_renge() { list(doclist::List::Range); }
    void purcha_supply() { list(doclist::List::Party); }

    bool print_right() const { return print_right_; }

private:
    void Form_Load() override;
    void layout();
    doclist::Window family();
    void list(doclist::List l);
    bool print_right_ = false;
};
TAVRIN_FORM(frmpuchase_report)
