#include "form/stock/frmitemrenge.h"

#include "form/common/connection_and_errors.h"
#include "form/common/main_window.h"
#include "form/domain/master_rows.h"
#include "form/stock/frmitem_inventry.h"

TAVRIN_FORM_DEFINE(frmitemrenge)

frmitemrenge::frmitemrenge() : Form("frmitemrenge") {
    setCaption(" Enter Item Range");
    Move(0, 0, 5790, 2700);
    Label1.Move(240, 240, 2500, 315);
    cmbitem_from.Move(240, 600, 2500, 315);
    Label2.Move(2960, 240, 2500, 315);
    cmbitem_to.Move(2960, 600, 2500, 315);
    cmdsave.Move(2166, 1200, 1458, 755);
    cmdsave.setToolTipText("Save");
    cmdsave.on_Click(this, &frmitemrenge::cmdsave_Click);
}

// Every item code in both lists; the inventory window's range preselected
// (a code that is not listed preselects the first, or the last, code).
void frmitemrenge::Form_Load() {
    for (const master_rows::Item& item : master_rows::items(database::conn())) {
        cmbitem_from.AddItem(item.code);
        cmbitem_to.AddItem(item.code);
    }
    if (cmbitem_from.ListCount() > 0) {
        auto index_of = [](ui::ComboBox& c, const std::string& text, int fallback) {
            for (int i = 0; i < c.ListCount(); ++i)
                if (c.List(i) == text) return i;
            return fallback;
        };
        const std::string from = frmitem_inventry_loaded() ? frmitem_inventry().labfrange.Caption() : "";
        const std::string to = frmitem_inventry_loaded() ? frmitem_inventry().lablrange.Caption() : "";
        cmbitem_from.setListIndex(index_of(cmbitem_from, from, 0));
        cmbitem_to.setListIndex(index_of(cmbitem_to, to, cmbitem_to.ListCount() - 1));
    }
    cmdsave.setPicture(button_pictures().ListImages("saveb"));
    // at the inventory window's lower right, clear of the codes and names
    // the user picks from
    if (frmitem_inventry_loaded()) {
        const auto& inv = frmitem_inventry();
        Move(inv.Left() + inv.Width() - Width() - 200, inv.Top() + inv.Height() - Height() - 200, Width(), Height());
    }
}

// Undims the inventory window, hands it the range (first code, then last
// code, which starts the range list) and closes.
void frmitemrenge::cmdsave_Click() {
    saved_ = true;
    if (frmitem_inventry_loaded()) {
        auto& inv = frmitem_inventry();
        inv.cmdtra.setValue(true);
        inv.labfrange.setCaption(cmbitem_from.Text());
        inv.lablrange.setCaption(cmbitem_to.Text());
    }
    Unload();
}

// Closed any other way than by Save: nothing is listed and the inventory
// window is undimmed.
void frmitemrenge::Form_Unload(int&) {
    if (saved_ || !frmitem_inventry_loaded()) return;
    auto& inv = frmitem_inventry();
    inv.labre.setCaption("");
    inv.cmdtra.setValue(true);
}
