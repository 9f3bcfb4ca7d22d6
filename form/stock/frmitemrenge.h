#pragma once
// The item-code range dialog of the inventory window: the first and the last
// code of the range to list.
#include "platform/ui/ui.h"

class frmitemrenge final : public ui::Form {
public:
    frmitemrenge();

    ui::Label Label1{this, "Label1", "  Item Code From\t"};
    ui::ComboBox cmbitem_from{this, "cmbitem_from", ui::vbComboDropdownList};
    ui::Label Label2{this, "Label2", "  Item Code To"};
    ui::ComboBox cmbitem_to{this, "cmbitem_to", ui::vbComboDropdownList};
    ui::CommandButton cmdsave{this, "cmdsave"};

private:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void cmdsave_Click();
    bool saved_ = false;
};
TAVRIN_FORM(frmitemrenge)
