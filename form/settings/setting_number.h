#pragma once
// Settings window: next document numbers tab (page 2). The start numbers of
// invoices, returns, purchases, purchase returns, stock-item, customer and
// supplier codes, kept as a history in `setting_numer` (newest row wins).
#include "form/domain/settings_posting.h"
#include "form/settings/setting_frame.h"

class SettingNumberTab : public SettingPart {
public:
    explicit SettingNumberTab(SettingFrame& frame);

    ui::Label labnum_sales_invoice{page_, "labnum_sales_invoice", "Sales Invoice"};
    ui::TextBox txtsales_invoice{page_, "txtsales_invoice"};
    ui::Label labnum_sales_return{page_, "labnum_sales_return", "Sales Return"};
    ui::TextBox txtsales_return{page_, "txtsales_return"};
    ui::Label labnum_puchesesupply{page_, "labnum_puchesesupply", "Purcheses Supply"};
    ui::TextBox txtpuchesesupply{page_, "txtpuchesesupply"};
    ui::Label labnum_pucheses_retun{page_, "labnum_pucheses_retun", "Purcheses Return"};
    ui::TextBox txtpucheses_retun{page_, "txtpucheses_retun"};
    ui::Label labnum_inventry{page_, "labnum_inventry", "Inventry Item Number"};
    ui::TextBox txtinventry{page_, "txtinventry"};
    ui::Label labnum_customer_code{page_, "labnum_customer_code", "Customer Code Number"};
    ui::TextBox txtcustomer_code{page_, "txtcustomer_code"};
    ui::Label labnum_supplyer_code{page_, "labnum_supplyer_code", "Supplyer Code Number"};
    ui::TextBox txtsupplyer_code{page_, "txtsupplyer_code"};
    ui::CommandButton cmdsaven{page_, "cmdsaven", "Save Tra No"};

protected:
    void load();
    void place_buttons(const SaveButtonRow& row);

private:
    void digits_only(int& key_ascii);  // the key filter of six boxes
    void txtinventry_KeyPress(int& key_ascii);
    void cmdsaven_Click();

    // The numbers into the boxes; what a save compares with.
    void show(const settings_posting::StartNumbers& n);
    settings_posting::StartNumbers boxes() const;
    settings_posting::StartNumbers stored_, shown_;
};
