#pragma once
// Stand-ins for the windows the master windows hand back into, carrying the
// members the hand-backs write, registered under the real windows' names.
#include "platform/ui/ui.h"

class frmseles_standin final : public ui::Form {
public:
    frmseles_standin();
    ui::ComboBox cmbcode{this, "cmbcode"};
    ui::ComboBox cmbcustomer{this, "cmbcustomer"};
    ui::Label LABADDRESS{this, "LABADDRESS"};
    ui::TextBox txtitemcode{this, "txtitemcode"};
    ui::Label labitem_chack{this, "labitem_chack"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};
    int restored = 0;
};
TAVRIN_FORM(frmseles_standin)

class frmPurchase_Supply_standin final : public ui::Form {
public:
    frmPurchase_Supply_standin();
    ui::ComboBox cmbcode{this, "cmbcode"};
    ui::ComboBox cmbsupplier{this, "cmbsupplier"};
    ui::Label cmbaddress{this, "cmbaddress"};
    ui::ListView lvcode{this, "lvcode"};
    ui::TextBox txtitemcode{this, "txtitemcode"};
    ui::Label labcc{this, "labcc"};
    ui::CommandButton cmdcc{this, "cmdcc", "Command1"};
    int restored = 0;
};
TAVRIN_FORM(frmPurchase_Supply_standin)

// Registers both under "frmseles" and "frmPurchase_Supply".
void register_hand_back_standins();
