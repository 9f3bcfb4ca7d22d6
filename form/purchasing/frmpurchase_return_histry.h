#pragma once
// The purchase-return history: the returns to suppliers of a date range,
// one row per return with its totals and the purchase of its first line,
// narrowed by supplier, by one day or by part of the number; a click
// previews the return document.
#include "form/common/history_window.h"
#include "platform/db/connection.h"
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmpurchase_return_histry final : public ui::Form {
public:
    frmpurchase_return_histry();

    ui::Label labhname{this, "labhname"};
    ui::Label labname{this, "labname", "Purchase Return History"};
    ui::Image img1{this, "img1"};
    ui::Image img2{this, "img2"};
    ui::ListView lvpurchase_rutun{this, "lvpurchase_rutun"};
    ui::Frame frapur_rtn{this, "frapur_rtn", "Filter"};
    ui::Label labpur_rtn{&frapur_rtn, "labpur_rtn", "Pur Rtn"};
    ui::TextBox txtpur_rtn{&frapur_rtn, "txtpur_rtn"};
    ui::Label labsupply_code{&frapur_rtn, "labsupply_code", "Code"};
    ui::ComboBox cmbsupply_code{&frapur_rtn, "cmbsupply_code"};
    ui::Label labsupplier1{&frapur_rtn, "labsupplier1", "Supplier"};
    ui::ComboBox labsupplier{&frapur_rtn, "labsupplier"};
    ui::Label labdate{&frapur_rtn, "labdate", "Date Form"};
    ui::DTPicker dtdate{&frapur_rtn, "dtdate"};
    ui::Label labdate_to{&frapur_rtn, "labdate_to", "Date To"};
    ui::DTPicker dtdate_to{&frapur_rtn, "dtdate_to"};
    ui::Image img3{&frapur_rtn, "img3"};
    ui::CommandButton cmdexit{this, "cmdexit"};

    report::ReportEngine crsele;

private:
    history_window::Parts parts();
    void Form_Load() override;
    void fill(db::Recordset& rs);
    void list_by_supplier();
    void list_one_day();
    void list_by_number();
    void lvpurchase_rutun_Click();
};
TAVRIN_FORM(frmpurchase_return_histry)
