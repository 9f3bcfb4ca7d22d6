/*
 * Holds one table for each of the item, customer and supplier search dialogs and carries it out.
 * Given a caller code, pick finds the row for it, writes the picked values into the calling
 * window, unloads the dialog and moves the focus, while press_exit does just the button part.
 * Windows and buttons are found by name among the loaded forms, so a window that is not open is
 * passed over and is not loaded for the purpose. The tables are built on first use and then shared
 * by the callers.
 */
#include "form/masters/lookup.h"

#include "form/masters/masters_common.h"
#include "platform/ui/ui.h"

namespace lookup {

namespace {

Dialog make_item_search() {
    Dialog d{"frmitem_search", "labcheck", {}, {}, {}, {}};
    // frmitem_histery, frmitem_inventry and frmseles_copy are not in pick_set below; their rows
    // name a restore button of their own, which pick presses only when their code is the one
    // matched.
    d.rows = {
        {"1", "frmitem_histery", "cmdcha", {{"txtitem_code"}}, {{"txtitem_code"}}},
        {"2", "frmPurchase_Supply", "", {{"txtitemcode"}},
         {{"txtitemcode"}, {"txtsell_rate"}, {"txtpurchese_cost"}, {"txtpurchese_qty"}}},
        {"3", "frmpuchase_return", "", {{"txtitemcode"}}, {{"txtitemcode"}, {"TXTPUR_SUPPY"}}},
        {"4", "frmseles", "", {{"txtitemcode"}}, {{"txtitemcode"}, {"txtsell_qty"}}},
        {"6", "frmsell_return", "", {{"txtitemcode"}}, {{"txtitemcode"}}},
        {"7", "frmitem_inventry", "cmdtra", {{"txtitem"}}, {}},
        {"8", "frmitem_trance_report", "", {{"txtcode"}}, {{"txtcode"}, {"cmdprint", "cmdexit"}}},
        {"9", "frmseles_copy", "cmdcc", {{"txtitemcode"}}, {{"txtitemcode"}, {"txtsell_qty"}}},
    };
    for (const char* w : {"frmseles", "frmsell_return", "frmPurchase_Supply", "frmpuchase_return", "frmnew_item",
                          "frmitem_trance_report"})
        d.pick_set.push_back({w, "cmdtra"});
    // With exit rows and no exit_set, leaving this dialog presses the one button listed for the
    // caller code. Code "5", frmnew_item, stands here but not in d.rows, so pick presses pick_set
    // for it and then returns false.
    d.exit_rows = {
        {"4", {"frmseles", "cmdtra"}, "labitem_chack"},
        {"6", {"frmsell_return", "cmdtra"}, ""},
        {"2", {"frmPurchase_Supply", "cmdtra"}, ""},
        {"3", {"frmpuchase_return", "cmdtra"}, ""},
        {"8", {"frmitem_trance_report", "cmdtra"}, ""},
        {"7", {"frmitem_inventry", "cmdtra"}, ""},
        {"5", {"frmnew_item", "cmdtra"}, ""},
        {"1", {"frmitem_histery", "cmdcha"}, ""},
        {"9", {"frmseles_copy", "cmdcc"}, ""},
    };
    return d;
}

Dialog make_customer_search() {
    Dialog d{"frmCustomer_Search", "labchack", {}, {}, {}, {}};
    d.rows = {
        {"1", "frmcustmer_histry", "", {{"txtcustam_code"}}, {}},
        {"2", "frmGross_Frofit_Report", "", {{"labcustam"}, {"txtCustomer", Value::Name}}, {}},
        {"3", "frmseles_invoice_report", "", {{"txtcustem"}}, {{"txtcustem"}}},
        {"4", "frmsales_return_report", "", {{"txtcustem"}}, {{"txtcustem"}}},
    };
    for (const char* w : {"frmcustem", "frmseles_invoice_report", "frmsales_return_report", "frmGross_Frofit_Report"})
        d.pick_set.push_back({w, "cmdtra"});
    // Copied after the loop has filled pick_set; a non-empty exit_set makes press_exit ignore the
    // caller code.
    d.exit_set = d.pick_set;
    return d;
}

Dialog make_supplier_search() {
    Dialog d{"frmsupply_search", "labcha", {}, {}, {}, {}};
    d.rows = {
        {"1", "frmsuppl_histry", "", {{"txtsuppl_code"}}, {}},
        {"2", "frmreoder_item", "", {{"txtcode"}, {"labb", Value::Empty}}, {}},
        {"3", "frmpuchase_report", "", {{"txtsupplier"}}, {{"txtsupplier"}}},
        {"4", "frmpur_rtn_report", "", {{"txtsupplier"}}, {{"txtsupplier"}}},
    };
    for (const char* w : {"frmSupplier", "frmpuchase_report", "frmpur_rtn_report", "frmreoder_item"})
        d.pick_set.push_back({w, "cmdtra"});
    d.exit_set = d.pick_set;
    return d;
}

// Null when the window is not loaded or has no command button of that name, which lets press skip
// it.
ui::CommandButton* button_of(const Button& b) {
    ui::Form* w = loaded(b.window);
    return w ? dynamic_cast<ui::CommandButton*>(w->control(b.button)) : nullptr;
}

}  // namespace

Dialog& item_search() {
    static Dialog d = make_item_search();
    return d;
}
Dialog& customer_search() {
    static Dialog d = make_customer_search();
    return d;
}
Dialog& supplier_search() {
    static Dialog d = make_supplier_search();
    return d;
}
// An unknown name falls through to the item table, so a new dialog needs its own test here.
Dialog& table(const std::string& dialog_name) {
    if (dialog_name == "frmCustomer_Search") return customer_search();
    if (dialog_name == "frmsupply_search") return supplier_search();
    return item_search();
}

ui::Form* loaded(const std::string& name) {
    for (ui::Form* f : ui::loaded_forms())
        if (f->Name() == name && !f->IsUnloaded()) return f;
    return nullptr;
}

// All the buttons are found and shown before the first is pressed. Hiding them goes by name again
// and does not reuse the pointers.
void press(const std::vector<Button>& set) {
    std::vector<ui::CommandButton*> buttons;
    for (const Button& b : set)
        if (ui::CommandButton* c = button_of(b)) buttons.push_back(c);
    for (ui::CommandButton* c : buttons) c->setVisible(true);
    for (ui::CommandButton* c : buttons) c->setValue(true);
    for (const Button& b : set)  // a press may have unloaded a window
        if (ui::CommandButton* c = button_of(b)) c->setVisible(false);
}

const Row* match(const Dialog& d, const std::string& code) {
    for (const Row& r : d.rows)
        if (r.code == code) return &r;
    return nullptr;
}

// The pick_set is pressed before the code is looked at, so it happens for an unknown code too;
// that case returns false with the dialog still loaded and nothing written. The writes come before
// Unload.
bool pick(ui::Form& dialog, const Dialog& d, const std::string& code, const std::string& picked_code,
          const std::string& name) {
    press(d.pick_set);
    const Row* row = match(d, code);
    if (!row) return false;
    if (!row->restore.empty()) press({{row->window, row->restore}});
    ui::Form* caller = loaded(row->window);
    if (caller)
        for (const Write& w : row->writes)
            masters::set_shown_text(*caller, w.control,
                                    w.value == Value::Code ? picked_code : w.value == Value::Name ? name : "");
    dialog.Unload();
    // Looked up afresh, since the pointer taken before Unload may no longer hold.
    caller = loaded(row->window);
    if (caller)
        for (const Move& m : row->focus) {
            // The moves run in order and the last one found keeps the focus: code "4" passes
            // through txtitemcode and ends on txtsell_qty. For code "8" a disabled cmdprint gives
            // way to cmdexit.
            ui::Control* c = caller->control(m.control);
            if (c && !c->Enabled() && !m.otherwise.empty()) c = caller->control(m.otherwise);
            if (c) c->SetFocus();
        }
    return true;
}

void press_exit(const Dialog& d, const std::string& code) {
    if (!d.exit_set.empty()) {
        press(d.exit_set);
    } else {
        for (const ExitRow& r : d.exit_rows) {
            if (r.code != code) continue;
            press({r.button});
            if (!r.clear_label.empty())
                if (ui::Form* w = loaded(r.button.window)) masters::set_shown_text(*w, r.clear_label, "");
            break;
        }
    }
}

}  // namespace lookup
