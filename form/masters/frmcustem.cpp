#include "form/masters/frmcustem.h"

#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/common/lookup.h"
#include "form/common/masters_common.h"
#include "form/domain/master_rows.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"
#include "platform/rt/text.h"

TAVRIN_FORM_DEFINE(frmcustem)

frmcustem::frmcustem() : PartyWindow("frmcustem"), EntryTop(this) {
    setCaption("New Customer");
    entry_.set_up(face(), tt1, [this] { displysub1(); });
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtnew_customer, &txtaddress, &txtcity,
                                                              &txttelephon_no, &cmdCustomer_seach})
        c->on_KeyDown([this](int& code, int) {
            if (code == ui::vbKeyF1) entry_.open_search(face());
        });
    cmdsave.on_Click(this, &frmcustem::cmdsave_Click);
    cmdexit.on_Click(this, &frmcustem::cmdexit_Click);
}

const masters::PartyEntry::Face& frmcustem::face() {
    static const masters::PartyEntry::Face f{doc_number::Kind::Customer, "nc", "New Customer", "frmCustomer_Search",
                                             "Customer Search", "frmcustmer_histry", "Customer History",
                                             "customer_searchb", "customerb"};
    return f;
}

void frmcustem::Form_Load() { entry_.load(face()); }

void frmcustem::displysub1() {
    const auto customers = master_rows::customers(database::conn());
    lvcustem.Clear();
    // each cell after one blank
    auto cell = [](const std::string& text) { return ' ' + text; };
    for (const master_rows::Party& c : customers) {
        ui::ListItem row = lvcustem.Add(cell(c.code));
        row.setSubItem(1, cell(c.name));
        row.setSubItem(2, cell(c.address));
        row.setSubItem(3, cell(c.city));
        row.setSubItem(4, cell(c.telephone));
    }
    labcount1.setCaption(std::to_string(lvcustem.Count()));
}

// Every pending row becomes one `new_custem1` row, in list order, in one
// transaction: a failure writes none and leaves the list, its count and the
// caller code as they were.
void frmcustem::cmdsave_Click() {
    if (!entry_.may_save(face())) return;
    if (lvnew_cus.Count() == 0) {  // the count labcount shows
        lvnew_cus.setBackColor(ui::vbRed);
        return;
    }
    if (!entry_.pending_codes_ok()) return;
    entry_.save_pending();
}

void frmcustem::cmdexit_Click() {
    const bool pending = lvnew_cus.Count() > 0;
    if (pending && ui::msgbox("Do You Want To Exit? ", ui::YesNo + ui::Exclamation, "Exit") == ui::No) return;
    const bool back = labchack.Caption() == "2";
    if (back) hand_back();
    if (pending) {
        Unload();
        enable_main();
    } else {
        enable_main();
        Unload();
    }
    if (!pending && back)
        if (ui::Form* sale = lookup::loaded("frmseles"))
            if (ui::Control* box = sale->control("txtitemcode")) box->SetFocus();
}

// The sale window gets every customer in its code and name lists (once) and
// the customer selected here, saved last unless the user picked another. A
// sale window that is not loaded is not loaded for it.
void frmcustem::hand_back() {
    ui::Form* open = lookup::loaded("frmseles");
    if (!open) return;
    ui::Form& sale = *open;
    auto* codes = dynamic_cast<ui::ComboBox*>(sale.control("cmbcode"));
    auto* names = dynamic_cast<ui::ComboBox*>(sale.control("cmbcustomer"));
    if (codes) codes->Clear();
    if (names) names->Clear();
    for (const master_rows::Party& c : master_rows::customers(database::conn())) {
        if (codes) codes->AddItem(c.code);
        if (names) names->AddItem(c.name);
    }
    ui::ListItem chosen = lvcustem.SelectedItem();
    if (!chosen) return;
    masters::set_shown_text(sale, "cmbcode", rt::trim(chosen.Text()));
    masters::set_shown_text(sale, "cmbcustomer", rt::trim(chosen.SubItem(1)));
    masters::set_shown_text(sale, "LABADDRESS", chosen.SubItem(2));
}
