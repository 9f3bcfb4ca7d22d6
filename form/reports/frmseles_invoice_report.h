#pragma once
// The sales invoice list: one row per invoice with its customer, amounts and
// first sales return, totals under the list, narrowed by month, year, date
// range, one date, number pattern, number range or customer, and printed
// through report_seles_invoice. A member of the document lists
// (form/reports/doclist.h), which does the listing, dates, range and print.
#include "form/reports/doclist.h"
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmseles_invoice_report final : public ui::Form {
public:
    frmseles_invoice_report();

    // title row
    ui::Label labname{this, "labname"};
    ui::Label labsels_invoice_report{this, "labsels_invoice_report", " Sales Invoice Report"};
    ui::Image imgsales{this, "imgsales"};
    ui::Image imgsales1{this, "imgsales1"};

    // date row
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

    ui::ListView lvseles_invoice_renge{this, "lvseles_invoice_renge"};

    // totals row
    ui::Label labtotal{this, "labtotal", "Total"};
    ui::Label labtotal_amount{this, "labtotal_amount"};
    ui::Label labtex_amount{this, "labtex_amount"};
    ui::Label labgross_amount{this, "labgross_amount"};
    ui::Label labDiscount{this, "labDiscount"};
    ui::Label labnet_inv_amount{this, "labnet_inv_amount"};
    ui::Label labseles_retun_amount{this, "labseles_retun_amount"};
    ui::Label labseles_retun_qty{this, "labseles_retun_qty"};

    // filter row
    ui::Label labseles_invoice{this, "labseles_invoice", "Invoice"};
    ui::TextBox txtseles_invoice{this, "txtseles_invoice"};
    ui::Label labdate_change{this, "labdate_change", "Date"};
    ui::DTPicker dtdate_change{this, "dtdate_change"};
    ui::Label labcustem{this, "labcustem", "Customer"};
    ui::TextBox txtcustem{this, "txtcustem"};

    // button row
    ui::CommandButton cmdcus_search{this, "cmdcus_search"};
    ui::CommandButton cmbnext_m{this, "cmbnext_m"};
    ui::CommandButton cmdthismonth{this, "cmdthismonth"};
    ui::CommandButton cmbpreview_m{this, "cmbpreview_m"};
    ui::CommandButton cmbnext_y{this, "cmbnext_y"};
    ui::CommandButton cmdthisyear{this, "cmdthisyear"};
    ui::CommandButton cmbpriew_y{this, "cmbpriew_y"};
    ui::CommandButton cmbseles_renge{this, "cmbseles_renge"};
    ui::CommandButton cmdCustomers_history{this, "cmdCustomers_history"};
    ui::CommandButton cmdprint{this, "cmdprint"};
    ui::CommandButton cmdexit{this, "cmdexit"};

    // hidden and non-visual members
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};
    ui::Label labre{this, "labre"};
    ui::Label labcc{this, "labcc"};
    ui::DTPicker dtcha{this, "dtcha"};
    ui::Timer tt1{this, "tt1", 1000, true};
    report::ReportEngine cr1;  // one invoice's cost
    report::ReportEngine cr2;  // the list

    // the six lists
    void sel_inv() { list(doclist::List::All); }
    void sel_short() { list(doclist::List::Pattern); }
    void sel_date_short() { list(doclist::List::Date); }
    void seles_date() { list(doclist::List::DateRange); }
    void seles_in_renge() { list(doclist::List::Range); }
    void seles_cut() { list(doclist::List::Party); }

    // The user may print (read from pre_print at load).
    bool print_right() const { return print_right_; }

private:
    void Form_Load() override;
    void layout();
    doclist::Window family();
    void list(doclist::List l);

    void cmdcus_search_Click();
    void cmdCustomers_history_Click();
    void txtcustem_KeyPress(int& key_ascii);
    void txtcustem_GotFocus();

    bool print_right_ = false;
};
TAVRIN_FORM(frmseles_invoice_report)
