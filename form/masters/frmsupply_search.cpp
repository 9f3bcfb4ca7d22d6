#include "form/masters/frmsupply_search.h"

#include "form/common/main_window.h"
#include "form/masters/frmSupplier.h"
#include "form/masters/party_entry.h"

TAVRIN_FORM_DEFINE(frmsupply_search)

frmsupply_search::frmsupply_search() : Form("frmsupply_search") {
    setCaption(".");
    Move(0, 0, 11130, 7800);
    lvSupplier.setFullRowSelect(true);
    for (const char* h : {"Cus Code", "Customer", "Addrsss", " City", "Telephon  No"}) lvSupplier.AddColumn(h, 1440);
    labcha.setVisible(false);
    txtcode.setTabIndex(0);
    txtsupplier.setTabIndex(1);
    lvSupplier.setTabIndex(2);
    cmdexit.setTabIndex(3);
    cmdexit.setToolTipText("Exit");
    txtcode.on_Change([this] { search_.filter(); });
    txtsupplier.on_Change([this] { search_.filter(); });
    txtcode.on_KeyPress([this](int& k) { search_.code_KeyPress(k); });
    lvSupplier.on_DblClick([this] { fcc(); });
    cmdexit.on_Click([this] { search_.exit_Click(); });
}

void frmsupply_search::Form_Load() {
    setBackColor(ui::RGB(247, 249, 61));
    supply_search();
    cmdexit.setPicture(button_pictures().ListImages("exitb"));
    place();
}

void frmsupply_search::Form_Resize() { place(); }

// The dialog stands over the supplier entry window's list; that window is
// read where it is loaded, else its place is worked out from the main window
// as it would take it (it is not loaded just to be measured).
void frmsupply_search::place() {
    ui::Form& m = main_window();
    float top = m.Top(), left = m.Left(), height = masters::PartyEntry::button_row_top(m.Height() - 500);
    if (frmSupplier_loaded()) {
        auto& s = frmSupplier();
        top = s.Top();
        left = s.Left();
        height = s.cmdSupplier_seach.Top();
    }
    static bool placing = false;  // the move below resizes the dialog
    if (placing) return;
    placing = true;
    search_.layout(top + 300, left + 1500, height, true);
    placing = false;
    imgc.Move(labsupplier.Left(), labname.Top() - 210, 700, labname.Height() + 250);
    img2.Move(cmdexit.Left() - 350, labname.Top() - 140, 300, labname.Height() + 130);
    img4.Move(txtsupplier.Left() + txtsupplier.Width(), txtsupplier.Top(), 495, 495);
}
