#pragma once
// The supplier history: one supplier's purchases of a date range, one row
// per purchase with its amount and the returns made against it, in date
// and time order; a click previews the purchase document.
#include "form/common/history_window.h"
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmsuppl_histry final : public ui::Form {
public:
    frmsuppl_histry();

    ui::Label labhname{this, "labhname"};
    ui::Label labname{this, "labname", "Supplier  History"};
    ui::Image img1{this, "img1"};
    ui::Image img2{this, "img2"};
    ui::Frame fraFilter{this, "fraFilter", "Filter"};
    ui::Label labsuppl_code{&fraFilter, "labsuppl_code", "Code"};
    ui::ComboBox txtsuppl_code{&fraFilter, "txtsuppl_code"};
    ui::Label labsupplier1{&fraFilter, "labsupplier1", "Supplier"};
    ui::ComboBox labSupplie{&fraFilter, "labSupplie"};
    ui::Label labdate_form{&fraFilter, "labdate_form", "Date Form"};
    ui::DTPicker dtdate_form{&fraFilter, "dtdate_form"};
    ui::Label labdate_to{&fraFilter, "labdate_to", "Date To"};
    ui::DTPicker dtdate_to{&fraFilter, "dtdate_to"};
    ui::ListView lvSupplier{this, "lvSupplier"};
    ui::CommandButton cmdexit{this, "cmdexit"};

    report::ReportEngine crsele;

    // Lists the purchases of the supplier in txtsuppl_code over the range.
    void lvadd();

private:
    history_window::Parts parts();
    void Form_Load() override;
    void txtsuppl_code_KeyDown(int& key_code, int shift);
    void lvSupplier_Click();
};
TAVRIN_FORM(frmsuppl_histry)
