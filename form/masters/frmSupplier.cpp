#include "form/masters/frmSupplier.h"

#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/common/lookup.h"
#include "form/common/masters_common.h"
#include "form/domain/master_rows.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"
#include "platform/rt/text.h"

TAVRIN_FORM_DEFINE(frmSupplier)

frmSupplier::frmSupplier() : PartyWindow("frmSupplier"), EntryTop(this) {
    setCaption("New Supplier");
    entry_.set_up(face(), tt, [this] { displarsub2(); }, {&imgt});
    cmdsave.on_Click(this, &frmSupplier::cmdsave_Click);
    cmdexit.on_Click(this, &frmSupplier::cmdexit_Click);
    cmdcancel.setToolTipText("Cancel");
    cmdexit.setToolTipText("Exit");
}

const masters::PartyEntry::Face& frmSupplier::face() {
    static const masters::PartyEntry::Face f{
        .kind = doc_number::Kind::Supplier,
        .save_right = "ns",
        .party_heading = "New Supplier",
        .search_window = "frmsupply_search",
        .search_title = "Supplier Search",
        .history_window = "frmsuppl_histry",
        .history_title = "Supplier History",
        .search_picture = "supplier_searchb",
        .picture = "supplierb",
    };
    return f;
}

// The headings follow the customer window's width, which is the main
// window's as this window's own; that window is not loaded to read it.
void frmSupplier::Form_Load() { entry_.load(face()); }

void frmSupplier::displarsub2() {
    const auto suppliers = master_rows::suppliers(database::conn());
    lvSupplier.Clear();
    for (const master_rows::Party& s : suppliers) {
        ui::ListItem row = lvSupplier.Add("  " + s.code);
        row.setSubItem(1, "  " + s.name);
        row.setSubItem(2, "  " + s.address);
        row.setSubItem(3, "  " + s.city);
        row.setSubItem(4, "  " + s.telephone);
    }
    labcount1.setCaption(std::to_string(lvSupplier.Count()));
}

// Every pending row becomes one `supplier1` row, in list order, in one
// transaction: a failure writes none and leaves the list, its count and the
// caller code as they were.
void frmSupplier::cmdsave_Click() {
    if (!entry_.may_save(face())) return;
    if (lvnew_Supplier.Count() == 0) return;
    if (!entry_.pending_codes_ok()) return;
    entry_.save_pending();
}

void frmSupplier::cmdexit_Click() {
    if (lvnew_Supplier.Count() > 0 &&
        ui::msgbox("Do You Want To Exit? ", ui::YesNo + ui::Exclamation, "Exit") == ui::No)
        return;
    ui::Form* purchase = lookup::loaded("frmPurchase_Supply");
    if (labchack.Caption() != "2" || !purchase) {
        Unload();
        enable_main();
        return;
    }
    hand_back(*purchase);
    enable_main();
    Unload();
    if (ui::Control* box = purchase->control("txtitemcode")) box->SetFocus();
}

// The goods-received window (loaded: it opened this window) gets every
// supplier in its code and name lists (once) and the supplier selected here.
void frmSupplier::hand_back(ui::Form& purchase) {
    auto* codes = dynamic_cast<ui::ComboBox*>(purchase.control("cmbcode"));
    auto* names = dynamic_cast<ui::ComboBox*>(purchase.control("cmbsupplier"));
    if (codes) codes->Clear();
    if (names) names->Clear();
    for (const master_rows::Party& s : master_rows::suppliers(database::conn())) {
        if (codes) codes->AddItem(s.code);
        if (names) names->AddItem(s.name);
    }
    if (ui::Control* list = purchase.control("lvcode")) list->setVisible(true);
    ui::ListItem chosen = lvSupplier.SelectedItem();
    if (!chosen) return;
    masters::set_shown_text(purchase, "cmbcode", rt::trim(chosen.Text()));
    masters::set_shown_text(purchase, "cmbsupplier", rt::trim(chosen.SubItem(1)));
    masters::set_shown_text(purchase, "cmbaddress", chosen.SubItem(2));
}
