#pragma once
// The supplier entry window: new suppliers typed one per row into the
// pending list `lvnew_Supplier` under proposed codes and saved together (one
// transaction). Opened from the goods-received window's "New" label
// (`labchack` "1"), its Exit after a save hands the supplier selected here
// back to that window.
#include "form/masters/entry_top.h"
#include "form/masters/party_entry.h"
#include "platform/ui/ui.h"

class frmSupplier final : public masters::PartyWindow, public masters::EntryTop {
public:
    frmSupplier();

    ui::Image imgt{this, "imgt"};
    ui::ListView lvSupplier{this, "lvSupplier"};
    ui::ListView lvnew_Supplier{this, "lvnew_Supplier"};
    ui::Label labsup_cde{this, "labsup_cde", "Sup Code"};
    ui::Label labnew_Supplier{this, "labnew_Supplier", "New Supplier"};
    ui::Label LABADDRESS{this, "LABADDRESS", "Address"};
    ui::Label labcity{this, "labcity", "City"};
    ui::Label labtelephon{this, "labtelephon", "Telephon No"};
    ui::TextBox txtsup_code{this, "txtsup_code"};
    ui::TextBox txtnew_Supplier{this, "txtnew_Supplier"};
    ui::TextBox txtaddress{this, "txtaddress"};
    ui::TextBox txtcity{this, "txtcity"};
    ui::TextBox txttelephon_no{this, "txttelephon_no"};
    ui::Label labsuoolier_counter{this, "labsuoolier_counter", "Current Supplier"};
    ui::Label labcount1{this, "labcount1"};
    ui::Label labnewsupplier_counter{this, "labnewsupplier_counter", "New Supplier"};
    ui::Label labcount{this, "labcount"};
    ui::CommandButton cmdsave{this, "cmdsave"};
    ui::CommandButton cmdcancel{this, "cmdcancel"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::CommandButton cmdSupplier_seach{this, "cmdSupplier_seach"};
    ui::CommandButton cmdSupplier_history{this, "cmdSupplier_history"};
    ui::Timer tt{this, "tt", 1000};

    // Refills the list of every supplier and its counter.
    void displarsub2();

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
    void hand_back(ui::Form& purchase);

    masters::PartyEntry entry_{*this,
                               {"txtsup_code", "txtnew_Supplier", "lvnew_Supplier", "lvSupplier", "labsup_cde",
                                "labnew_Supplier", "labsuoolier_counter", "labnewsupplier_counter", "cmdSupplier_seach",
                                "cmdSupplier_history", {1, 3, 1, 1, 1}, {0, -300, 0, 0, 0}}};
};
TAVRIN_FORM(frmSupplier)
