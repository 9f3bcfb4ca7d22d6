#pragma once
// The invoice history: saved invoices of a date range, one row per invoice
// with its amounts and what was returned against it, narrowed by an
// invoice-number fragment or one customer; a click on a row shows the
// invoice again on its receipt template in a preview.
#include "form/common/history_window.h"
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmseles_invoice_histry final : public ui::Form {
public:
    frmseles_invoice_histry();

    ui::Label labhname{this, "labhname"};
    ui::Label labname{this, "labname", "Invoice History"};
    ui::Image img1{this, "img1"};
    ui::Image img2{this, "img2"};
    ui::ListView lvseles{this, "lvseles"};
    ui::Frame fraseles_histry{this, "fraseles_histry", "Filter"};
    ui::Label labinvoice{&fraseles_histry, "labinvoice", "Invoice"};
    ui::TextBox txtinvoice{&fraseles_histry, "txtinvoice"};
    ui::Label labcustam_code{&fraseles_histry, "labcustam_code", "Code"};
    ui::ComboBox txtcustam_code{&fraseles_histry, "txtcustam_code"};
    ui::Label labcustem1{&fraseles_histry, "labcustem1", "Customer"};
    ui::ComboBox labcustem{&fraseles_histry, "labcustem"};
    ui::Label labdate{&fraseles_histry, "labdate", "Date form"};
    ui::DTPicker dtdate{&fraseles_histry, "dtdate"};
    ui::Label labdate_to{&fraseles_histry, "labdate_to", "Date To"};
    ui::DTPicker dtdate_to{&fraseles_histry, "dtdate_to"};
    ui::Image img3{&fraseles_histry, "img3"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::Label labch{this, "labch"};
    report::ReportEngine crsele;

    // The selected invoice again, on its counter or cash-tender receipt.
    void sel_prport();
    void mon_report();

private:
    history_window::Parts parts();
    void Form_Load() override;
    enum class Filter { Range, Number, Customer };
    void listing(Filter filter);
    void customer_code_chosen();
    void customer_name_chosen();
    void lvseles_Click();
};
TAVRIN_FORM(frmseles_invoice_histry)
