/*
 * Builds lightweight forms that answer to the real windows' names and record what is done to their
 * controls. Registration ties each name to a form accessor, and standin() fetches the form by that
 * name, so a test must register before looking one up. Construction places the controls and then
 * hooks them, after which focus, change and press events append to the form's log in the order
 * they arrive.
 */
#include "standins.h"

#include "form/common/Misc.h"

TAVRIN_FORM_DEFINE(frmseles_standin)
TAVRIN_FORM_DEFINE(frmPurchase_Supply_standin)
TAVRIN_FORM_DEFINE(frmitem_histery_standin)
TAVRIN_FORM_DEFINE(frmpuchase_return_standin)
TAVRIN_FORM_DEFINE(frmsell_return_standin)
TAVRIN_FORM_DEFINE(frmitem_inventry_standin)
TAVRIN_FORM_DEFINE(frmitem_trance_report_standin)
TAVRIN_FORM_DEFINE(frmseles_copy_standin)
TAVRIN_FORM_DEFINE(frmGross_Frofit_Report_standin)
TAVRIN_FORM_DEFINE(frmseles_invoice_report_standin)
TAVRIN_FORM_DEFINE(frmsales_return_report_standin)
TAVRIN_FORM_DEFINE(frmsuppl_histry_standin)
TAVRIN_FORM_DEFINE(frmreoder_item_standin)
TAVRIN_FORM_DEFINE(frmpuchase_report_standin)
TAVRIN_FORM_DEFINE(frmpur_rtn_report_standin)

CallerStandIn::CallerStandIn(const char* name, std::initializer_list<Spec> specs) : Form(name) {
    Move(0, 0, 9000, 6000);
    // A box of its own that has the focus first, so a delivered focus move
    // into a target shows.
    owned_.push_back(std::make_unique<ui::TextBox>(this, "txtstart"));
    owned_.back()->Move(6000, 120, 1500, 375);
    float top = 120;
    // Controls stack in one column with a 450 pitch: the first sits at 120, the second at 570, the
    // third at 1020.
    for (const Spec& s : specs) {
        std::unique_ptr<ui::Control> c;
        switch (s.kind) {
            case 't': c = std::make_unique<ui::TextBox>(this, s.name); break;
            case 'l': c = std::make_unique<ui::Label>(this, s.name); break;
            case 'c': c = std::make_unique<ui::ComboBox>(this, s.name); break;
            case 'v': c = std::make_unique<ui::ListView>(this, s.name); break;
            // 'b' lands here, as would any unlisted kind; the name doubles as the caption.
            default: c = std::make_unique<ui::CommandButton>(this, s.name, s.name); break;
        }
        c->Move(120, top, 3000, 375);
        top += 450;
        owned_.push_back(std::move(c));
    }
    // With an empty list the controls are members of the derived class, which are not constructed
    // until this constructor returns. Hooking here would miss them, so those classes call watch()
    // themselves.
    if (specs.size() > 0) watch();
}

void CallerStandIn::watch() {
    for (ui::Control* c : controls()) {
        const std::string n = c->Name();
        c->on_GotFocus([this, n] { log.push_back("got:" + n); });
        c->on_LostFocus([this, n] { log.push_back("lost:" + n); });
        // Only text boxes and labels log their changes; combo boxes and list views log focus
        // alone.
        if (auto* t = dynamic_cast<ui::TextBox*>(c)) t->on_Change([this, n, t] { log.push_back("change:" + n + "=" + t->Text()); });
        if (auto* l = dynamic_cast<ui::Label*>(c)) l->on_Change([this, n, l] { log.push_back("change:" + n + "=" + l->Caption()); });
        if (auto* b = dynamic_cast<ui::CommandButton*>(c)) {
            if (n == "cmdtra" || n == "cmdcc" || n == "cmdcha") {
                b->setVisible(false);
                b->on_Click([this, n, b] {
                    // Visibility is read at press time, so pressing cmdtra while it is still
                    // hidden logs "press:cmdtra(hidden)".
                    log.push_back(std::string("press:") + n + (b->Visible() ? "" : "(hidden)"));
                    undim_main();
                    set_alpha(*this, win_alpha);
                });
            }
        }
    }
}

frmseles_standin::frmseles_standin() : CallerStandIn("frmseles", {}) {
    cmbcode.Move(120, 120, 1500, 315);
    cmbcustomer.Move(1800, 120, 3000, 315);
    LABADDRESS.Move(120, 600, 4000, 315);
    txtitemcode.Move(120, 1100, 1500, 315);
    txtsell_qty.Move(1800, 1100, 1500, 315);
    // Runs in the constructor body, when every member control exists.
    watch();
}

frmPurchase_Supply_standin::frmPurchase_Supply_standin() : CallerStandIn("frmPurchase_Supply", {}) {
    cmbcode.Move(120, 120, 1500, 315);
    cmbsupplier.Move(1800, 120, 3000, 315);
    cmbaddress.Move(120, 600, 4000, 315);
    lvcode.Move(120, 1000, 4000, 1500);
    lvcode.setVisible(false);
    txtitemcode.Move(120, 2700, 1500, 315);
    txtsell_rate.Move(1800, 2700, 1500, 315);
    txtpurchese_cost.Move(3400, 2700, 1500, 315);
    txtpurchese_qty.Move(5000, 2700, 1500, 315);
    watch();
}

#define REGISTER(cls) \
    ui::register_form(#cls, +[]() -> ui::Form& { return cls##_standin(); }, &cls##_standin_loaded)

void register_hand_back_standins() {
    REGISTER(frmseles);
    REGISTER(frmPurchase_Supply);
}

void register_caller_standins() {
    register_hand_back_standins();
    REGISTER(frmitem_histery);
    REGISTER(frmpuchase_return);
    REGISTER(frmsell_return);
    REGISTER(frmitem_inventry);
    REGISTER(frmitem_trance_report);
    REGISTER(frmseles_copy);
    REGISTER(frmGross_Frofit_Report);
    REGISTER(frmseles_invoice_report);
    REGISTER(frmsales_return_report);
    REGISTER(frmsuppl_histry);
    REGISTER(frmreoder_item);
    REGISTER(frmpuchase_report);
    REGISTER(frmpur_rtn_report);
}

CallerStandIn& standin(const std::string& name) { return dynamic_cast<CallerStandIn&>(ui::form_by_name(name)); }
