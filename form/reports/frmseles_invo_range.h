#pragma once
// The number-range dialog of the document lists: the caller writes its code
// ("1" invoices, "2" sales returns, "3" purchases, "4" purchase returns) into
// `labchack` and shows it modally; the two boxes offer every document number
// of the caller's table, preset to the caller's range labels. OK writes the
// picked pair into the caller's `labfrange` and then `lablrange` (whose
// change lists that range once). Closed any other way, it cancels: the
// caller is undimmed, its range flag falls back to "0", nothing is written.
#include "platform/ui/ui.h"

class frmseles_invo_range final : public ui::Form {
public:
    frmseles_invo_range();

    ui::Label labchack{this, "labchack"};
    ui::Label Label1{this, "Label1", " Sales Inv # From"};
    ui::Label Label2{this, "Label2", " Sales Inv # To"};
    ui::ComboBox cmbitem_from{this, "cmbitem_from", ui::vbComboDropdownList};
    ui::ComboBox cmbitem_to{this, "cmbitem_to", ui::vbComboDropdownList};
    ui::CommandButton cmdsave{this, "cmdsave"};

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void cmdsave_Click();

    bool done_ = false;    // OK has written the range
    bool filled_ = false;  // the boxes hold the caller's numbers
};
TAVRIN_FORM(frmseles_invo_range)
