/*
 * Reaches other windows through their registered names and reads shop details and the POS printer
 * from the settings window. A window is looked up, filled and then shown, in that order; nothing
 * is stored here between calls.
 */
#include "form/purchasing/windows.h"

#include "form/settings/frmsetting.h"
#include "platform/rt/error.h"

namespace purchasing_windows {

ui::Form* built(const std::string& name, const std::string& title) {
    // Tested before the lookup, so an unregistered name ends in the notice and callers must check
    // for nullptr.
    if (!ui::form_registered(name)) {
        ui::msgbox(title + " is not built yet", ui::OkOnly + ui::Information, "tavrin");
        return nullptr;
    }
    return &ui::form_by_name(name);
}

void set_caption(ui::Form& f, const std::string& control, const std::string& text) {
    ui::Control* c = f.control(control);
    // A null control fails all three casts too, so a missing name and a control of another kind
    // both end in error 424.
    if (auto* l = dynamic_cast<ui::Label*>(c)) l->setCaption(text);
    else if (auto* t = dynamic_cast<ui::TextBox*>(c)) t->setText(text);
    else if (auto* b = dynamic_cast<ui::ComboBox*>(c)) b->setText(text);
    else rt::raise(424, "Object required", f.Name());
}

void open_supplier_history(const std::string& supplier_code) {
    ui::Form* f = built("frmsuppl_histry", "Supplier History");
    if (!f) return;
    // Filled before Show, because a modal Show returns only once the window is closed.
    set_caption(*f, "txtsuppl_code", supplier_code);
    f->Show(ui::vbModal);
}

void shop_formulas(report::ReportRequest& request) {
    auto& s = frmsetting();
    request.formulas[0] = report::formula("com_name", s.txtNAME.Text());
    request.formulas[1] = report::formula("com_add", s.txtadd1.Text());
    request.formulas[2] = report::formula("con_cite", s.txtadd2.Text());
    request.formulas[3] = report::formula("com_tel", s.txttno.Text());
}

std::string pos_printer() { return frmsetting().cmbpos.Text(); }

}  // namespace purchasing_windows
