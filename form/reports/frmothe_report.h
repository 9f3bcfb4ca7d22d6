#pragma once
// "Transactions Copy": prints a stored sales invoice, sales return, purchase
// or purchase return again on the POS printer, each picked from the list of
// its numbers, highest first.
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmothe_report final : public ui::Form {
public:
    frmothe_report();

    ui::Label labname{this, "labname"};
    ui::Label labothereport{this, "labothereport", "Other Report"};
    ui::Label labdate1{this, "labdate1", "Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", "Time"};
    ui::Label labtime{this, "labtime"};
    ui::Label labsales_invo{this, "labsales_invo", "Sales Invoice"};
    ui::Label labsales_rtn{this, "labsales_rtn", "Sales Return"};
    ui::Label labpuchase{this, "labpuchase", "Purchase"};
    ui::Label labpurchase_rtn{this, "labpurchase_rtn", "Purchase Return"};
    ui::ComboBox cmbsale{this, "cmbsale", ui::vbComboDropdownList};
    ui::ComboBox cmbsales_rtn{this, "cmbsales_rtn", ui::vbComboDropdownList};
    ui::ComboBox cmbpurchase{this, "cmbpurchase", ui::vbComboDropdownList};
    ui::ComboBox cmbpurchase_rtn{this, "cmbpurchase_rtn", ui::vbComboDropdownList};
    ui::CommandButton cmdsales{this, "cmdsales"};
    ui::CommandButton cmdsales_rtn{this, "cmdsales_rtn"};
    ui::CommandButton cmdpurchase{this, "cmdpurchase"};
    ui::CommandButton cmdpurchse_rtn{this, "cmdpurchse_rtn"};
    ui::Label labch{this, "labch"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::Timer tim{this, "tim", 1000, true};

    // The one request of the four reprints, filled afresh by each.
    report::ReportEngine crsele;

    // The receipt template of the layout number in labch: the counter's
    // rule (se_re) and the cash-tender window's (mon_re).
    void se_re();
    void mon_re();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void cmdsales_Click();
    void cmdsales_rtn_Click();
    void cmdpurchase_Click();
    void cmdpurchse_rtn_Click();
    void cmdexit_Click();
    void tim_Timer();
    void fresh_request();
    void shop_formulas();
    void print();
};
TAVRIN_FORM(frmothe_report)
