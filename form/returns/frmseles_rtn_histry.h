#pragma once
// The sales-return history: customer returns of a date range, one row per
// return with its customer and the invoice the goods were sold on, narrowed
// by a return-number fragment or one customer; a click on a row shows the
// return's document in a preview.
#include "form/common/history_window.h"
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmseles_rtn_histry final : public ui::Form {
public:
    frmseles_rtn_histry();

    ui::Label labhname{this, "labhname"};
    ui::Label labname{this, "labname", "Sales Return History"};
    ui::Image img1{this, "img1"};
    ui::Image img2{this, "img2"};
    ui::ListView lvseles_rtn{this, "lvseles_rtn"};
    ui::Frame frasales_rtn{this, "frasales_rtn", "Filter"};
    ui::Label labseles_rtn{&frasales_rtn, "labseles_rtn", "Sales Rtn"};
    ui::TextBox txtseles_rtn{&frasales_rtn, "txtseles_rtn"};
    ui::Label labcustam_code{&frasales_rtn, "labcustam_code", "Code"};
    ui::ComboBox txtcustam_code{&frasales_rtn, "txtcustam_code"};
    ui::Label labcustem1{&frasales_rtn, "labcustem1", "Customer"};
    ui::ComboBox labcustem{&frasales_rtn, "labcustem"};
    ui::Label labdate{&frasales_rtn, "labdate", "Date"};
    ui::DTPicker dtdate{&frasales_rtn, "dtdate"};
    ui::Label labdate_to{&frasales_rtn, "labdate_to", "Date To"};
    ui::DTPicker dtdate_to{&frasales_rtn, "dtdate_to"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    report::ReportEngine cr2;

private:
    history_window::Parts parts();
    void Form_Load() override;
    enum class Filter { Range, Number, Customer };
    void list_returns(Filter filter);
    void customer_name_chosen();
    void lvseles_rtn_Click();
};
TAVRIN_FORM(frmseles_rtn_histry)
