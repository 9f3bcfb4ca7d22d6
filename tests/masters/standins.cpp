#include "standins.h"

TAVRIN_FORM_DEFINE(frmseles_standin)
TAVRIN_FORM_DEFINE(frmPurchase_Supply_standin)

frmseles_standin::frmseles_standin() : Form("frmseles") {
    Move(0, 0, 9000, 6000);
    cmbcode.Move(120, 120, 1500, 315);
    cmbcustomer.Move(1800, 120, 3000, 315);
    LABADDRESS.Move(120, 600, 4000, 315);
    txtitemcode.Move(120, 1100, 1500, 315);
    cmdtra.setVisible(false);
    cmdtra.on_Click([this] { ++restored; });
}

frmPurchase_Supply_standin::frmPurchase_Supply_standin() : Form("frmPurchase_Supply") {
    Move(0, 0, 9000, 6000);
    cmbcode.Move(120, 120, 1500, 315);
    cmbsupplier.Move(1800, 120, 3000, 315);
    cmbaddress.Move(120, 600, 4000, 315);
    lvcode.Move(120, 1000, 4000, 1500);
    lvcode.setVisible(false);
    txtitemcode.Move(120, 2700, 1500, 315);
    cmdcc.setVisible(false);
    cmdcc.on_Click([this] { ++restored; });
}

void register_hand_back_standins() {
    ui::register_form("frmseles", +[]() -> ui::Form& { return frmseles_standin(); }, &frmseles_standin_loaded);
    ui::register_form("frmPurchase_Supply", +[]() -> ui::Form& { return frmPurchase_Supply_standin(); },
                      &frmPurchase_Supply_standin_loaded);
}
