#pragma once
// The customer history: one customer's invoices, one row per invoice with
// its amounts and the returns against it, by date range (`lvadd`, when the
// code box takes the focus or a code is picked) or for all dates (Enter in
// the code box); a click on a row reprints that invoice in a preview.
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmcustmer_histry final : public ui::Form {
public:
    frmcustmer_histry();

    ui::Label labhname{this, "labhname"};
    ui::Label labname{this, "labname", "Customer  History"};
    ui::Image img1{this, "img1"};
    ui::Image img2{this, "img2"};
    ui::ListView lvcustmer{this, "lvcustmer"};
    ui::Frame fraFilter{this, "fraFilter", "Filter"};
    ui::Label labcustam_code{&fraFilter, "labcustam_code", "Code"};
    ui::ComboBox txtcustam_code{&fraFilter, "txtcustam_code"};
    ui::Label labCustomer1{&fraFilter, "labCustomer1", "Customer"};
    ui::ComboBox labCustomer{&fraFilter, "labCustomer"};
    ui::Label labdate_form{&fraFilter, "labdate_form", "Date Form"};
    ui::DTPicker dtdate_form{&fraFilter, "dtdate_form"};
    ui::Label labdate_to{&fraFilter, "labdate_to", "Date To"};
    ui::DTPicker dtdate_to{&fraFilter, "dtdate_to"};
    ui::Image img3{&fraFilter, "img3"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::Label labch{this, "labch"};
    report::ReportEngine crsele;

    // The date-range listing of the customer in the code box.
    void lvadd();

private:
    void Form_Load() override;
    void listing(bool all_dates);
    void txtcustam_code_KeyPress(int& key_ascii);
    void txtcustam_code_KeyDown(int& key_code, int shift);
    void labCustomer_Click();
    void lvcustmer_Click();
};
TAVRIN_FORM(frmcustmer_histry)
