#pragma once
// The customer entry window: new customers typed one per row into the
// pending list `lvnew_cus` under proposed codes and saved together (one
// transaction). Opened from the sale window's "New" link (`labchack` "1"),
// its Exit after a save hands the customer saved last back to the sale
// window.
#include "form/masters/entry_top.h"
#include "form/masters/party_entry.h"
#include "platform/ui/ui.h"

class frmcustem final : public masters::PartyWindow, public masters::EntryTop {
public:
    frmcustem();

    ui::ListView lvcustem{this, "lvcustem"};
    ui::Label labcustumer_counte{this, "labcustumer_counte", "Current Cus Qty"};
    ui::Label labcount1{this, "labcount1"};
    ui::ListView lvnew_cus{this, "lvnew_cus"};
    ui::Label labnew_customer_cunter{this, "labnew_customer_cunter", "New Cus Qty"};
    ui::Label labcount{this, "labcount"};
    ui::Label labcus_cde{this, "labcus_cde", "Cus Code"};
    ui::Label labnew_cus{this, "labnew_cus", "New Customer"};
    ui::Label LABADDRESS{this, "LABADDRESS", "Address"};
    ui::Label labcity{this, "labcity", "City"};
    ui::Label labtelephon{this, "labtelephon", "Telephon No"};
    ui::TextBox txtcus_code{this, "txtcus_code"};
    ui::TextBox txtnew_customer{this, "txtnew_customer"};
    ui::TextBox txtaddress{this, "txtaddress"};
    ui::TextBox txtcity{this, "txtcity"};
    ui::TextBox txttelephon_no{this, "txttelephon_no"};
    ui::CommandButton cmdsave{this, "cmdsave"};
    ui::CommandButton cmdcancel{this, "cmdcancel", "Cancel"};
    ui::CommandButton cmdexit{this, "cmdexit", "Exit"};
    ui::CommandButton cmdCustomer_seach{this, "cmdCustomer_seach"};
    ui::CommandButton cmdcustomer_history{this, "cmdcustomer_history"};
    ui::Timer tt1{this, "tt1", 1000};

    // Refills the list of every customer and its counter.
    void displysub1();

private:
    static const masters::PartyEntry::Face& face();
    void Form_Load() override;
    // Each activation: Save by the save right in force, and the code
    // proposed read again (another till may have saved meanwhile).
    void Form_Activated() override {
        entry_.follow_save_right(face());
        entry_.refresh_code();
    }
    void cmdsave_Click();
    void cmdexit_Click();
    void hand_back();

    masters::PartyEntry entry_{*this,
                               {"txtcus_code", "txtnew_customer", "lvnew_cus", "lvcustem", "labcus_cde", "labnew_cus",
                                "labcustumer_counte", "labnew_customer_cunter", "cmdCustomer_seach",
                                "cmdcustomer_history", {1, 3, 1, 1, 1}, {0, 0, 0, 0, -300}}};
};
TAVRIN_FORM(frmcustem)
