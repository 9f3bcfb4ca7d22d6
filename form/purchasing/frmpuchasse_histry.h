#pragma once
// The purchase history: the purchases of a date range, one row per purchase
// with its supplier, totals and what was returned against it, narrowed by
// supplier or by part of the number; a click previews the document.
#include "form/common/history_window.h"
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmpuchasse_histry final : public ui::Form {
public:
    frmpuchasse_histry();

    ui::Label labhname{this, "labhname"};
    ui::Label labname{this, "labname", "Purcheses Supply History"};
    ui::Image img1{this, "img1"};
    ui::Image img2{this, "img2"};
    ui::ListView lvpuchase_histry{this, "lvpuchase_histry"};
    ui::Frame fra1{this, "fra1", "Filter"};
    ui::Label lavpur_supply{&fra1, "lavpur_supply", "Pur Supply"};
    ui::TextBox txtpur_supply{&fra1, "txtpur_supply"};
    ui::Label labcustam_code{&fra1, "labcustam_code", "Code"};
    ui::ComboBox txtcustam_code{&fra1, "txtcustam_code"};
    ui::Label labsupplier1{&fra1, "labsupplier1", "Supplier"};
    ui::ComboBox labsupplier{&fra1, "labsupplier"};
    ui::Label labdate{&fra1, "labdate", "Date Form"};
    ui::DTPicker dtdate{&fra1, "dtdate"};
    ui::Label labdate_to{&fra1, "labdate_to", "Date To"};
    ui::DTPicker dtdate_to{&fra1, "dtdate_to"};
    ui::Image img3{&fra1, "img3"};
    ui::CommandButton cmdexit{this, "cmdexit"};

    report::ReportEngine crsele;

private:
    history_window::Parts parts();
    void Form_Load() override;
    void list(const std::string& sql, const std::string& value = "", bool by_value = false);
    void list_by_date();
    void list_by_supplier();
    void list_by_number();
    void lvpuchase_histry_Click();
};
TAVRIN_FORM(frmpuchasse_histry)
