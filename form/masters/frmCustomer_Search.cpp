#include "form/masters/frmCustomer_Search.h"

#include "form/common/main_window.h"
#include "form/masters/frmcustem.h"
#include "form/masters/party_entry.h"

TAVRIN_FORM_DEFINE(frmCustomer_Search)

frmCustomer_Search::frmCustomer_Search() : Form("frmCustomer_Search") {
    setCaption(".");
    Move(0, 0, 11130, 7800);
    lvcustem.setFullRowSelect(true);
    for (const char* h : {"Cus Code", "Customer", "Addrsss ", "City ", "Tel "}) lvcustem.AddColumn(h, 1440);
    labchack.setVisible(false);
    txtcode.setTabIndex(0);
    txtcustem.setTabIndex(1);
    lvcustem.setTabIndex(2);
    cmdexit.setTabIndex(3);
    cmdexit.setToolTipText("Exit");
    txtcode.on_Change([this] { search_.filter(); });
    txtcustem.on_Change([this] { search_.filter(); });
    txtcode.on_KeyPress([this](int& k) { search_.code_KeyPress(k); });
    lvcustem.on_DblClick([this] { cus_item(); });
    cmdexit.on_Click([this] { search_.exit_Click(); });
}

// The dialog stands over the customer entry window's list; that window is
// read where it is loaded, else its place is worked out from the main window
// as it would take it (it is not loaded just to be measured).
void frmCustomer_Search::Form_Load() {
    ui::Form& m = main_window();
    float top = m.Top(), left = m.Left(), height = masters::PartyEntry::button_row_top(m.Height() - 500);
    if (frmcustem_loaded()) {
        auto& c = frmcustem();
        top = c.Top();
        left = c.Left();
        height = c.cmdCustomer_seach.Top();
    }
    search_.layout(top + 300, left + 1500, height, false);
    imgc.Move(labcustem.Left(), labname.Top() - 150, 700, labname.Height() + 200);
    img2.Move(cmdexit.Left() - 350, labname.Top() - 140, 300, labname.Height() + 130);
    img4.Move(txtcustem.Left() + txtcustem.Width(), txtcustem.Top(), 495, 495);
    setBackColor(ui::RGB(247, 249, 61));
    custem_search();
    cmdexit.setPicture(button_pictures().ListImages("exitb"));
}
