/*
 * Keeps the search dialogs' caller tables as data and acts on them by window and control name.
 * match() finds the caller's row for a pick, while press_exit() goes by the exit set or the exit
 * rows. Names are resolved through loaded() at the moment of use, because a press, a write or an
 * unload can run handlers that change which windows are open. Each table is a static built on
 * first use and handed out by non-const reference, so a row changed through table() stays changed
 * for later picks.
 */
#include "form/common/lookup.h"

#include "form/common/masters_common.h"
#include "platform/ui/ui.h"

namespace lookup {

namespace {

Dialog make_item_search() {
    Dialog d{.name = "frmitem_search", .code_label = "labcheck"};
    // Rows 1, 7 and 9 name their own restore button because their windows are not in the pick set
    // below; the others leave it empty, as the pick set already presses theirs. Code 5 has an exit
    // row but none here, so a pick for it matches nothing.
    d.rows = {
        {.code = "1",
         .window = "frmitem_histery",
         .restore = "cmdcha",
         .writes = {{"txtitem_code"}},
         .focus = {{"txtitem_code"}}},
        {.code = "2",
         .window = "frmPurchase_Supply",
         .restore = "",
         .writes = {{"txtitemcode"}},
         .focus = {{"txtitemcode"}, {"txtsell_rate"}, {"txtpurchese_cost"}, {"txtpurchese_qty"}}},
        {.code = "3",
         .window = "frmpuchase_return",
         .restore = "",
         .writes = {{"txtitemcode"}},
         .focus = {{"txtitemcode"}, {"TXTPUR_SUPPY"}}},
        {.code = "4",
         .window = "frmseles",
         .restore = "",
         .writes = {{"txtitemcode"}},
         .focus = {{"txtitemcode"}, {"txtsell_qty"}}},
        {.code = "6",
         .window = "frmsell_return",
         .restore = "",
         .writes = {{"txtitemcode"}},
         .focus = {{"txtitemcode"}}},
        {.code = "7",
         .window = "frmitem_inventry",
         .restore = "cmdtra",
         .writes = {{"txtitem"}},
         .focus = {}},
        {.code = "8",
         .window = "frmitem_trance_report",
         .restore = "",
         .writes = {{"txtcode"}},
         .focus = {{"txtcode"}, {"cmdprint", "cmdexit"}}},
        {.code = "9",
         .window = "frmseles_copy",
         .restore = "cmdcc",
         .writes = {{"txtitemcode"}},
         .focus = {{"txtitemcode"}, {"txtsell_qty"}}},
    };
    for (const char* w : {"frmseles", "frmsell_return", "frmPurchase_Supply", "frmpuchase_return", "frmnew_item",
                          "frmitem_trance_report"})
        d.pick_set.push_back({.window = w, .button = "cmdtra"});
    // exit_set stays empty for this dialog, which is what sends press_exit() to these rows, so
    // Exit presses one caller's button and not a whole set.
    d.exit_rows = {
        {.code = "4", .button = {.window = "frmseles", .button = "cmdtra"}, .clear_label = "labitem_chack"},
        {.code = "6", .button = {.window = "frmsell_return", .button = "cmdtra"}, .clear_label = ""},
        {.code = "2", .button = {.window = "frmPurchase_Supply", .button = "cmdtra"}, .clear_label = ""},
        {.code = "3", .button = {.window = "frmpuchase_return", .button = "cmdtra"}, .clear_label = ""},
        {.code = "8", .button = {.window = "frmitem_trance_report", .button = "cmdtra"}, .clear_label = ""},
        {.code = "7", .button = {.window = "frmitem_inventry", .button = "cmdtra"}, .clear_label = ""},
        {.code = "5", .button = {.window = "frmnew_item", .button = "cmdtra"}, .clear_label = ""},
        {.code = "1", .button = {.window = "frmitem_histery", .button = "cmdcha"}, .clear_label = ""},
        {.code = "9", .button = {.window = "frmseles_copy", .button = "cmdcc"}, .clear_label = ""},
    };
    return d;
}

Dialog make_customer_search() {
    Dialog d{.name = "frmCustomer_Search", .code_label = "labchack"};
    d.rows = {
        {.code = "1",
         .window = "frmcustmer_histry",
         .restore = "",
         .writes = {{"txtcustam_code"}},
         .focus = {}},
        {.code = "2",
         .window = "frmGross_Frofit_Report",
         .restore = "",
         .writes = {{"labcustam"}, {"txtCustomer", Value::Name}},
         .focus = {}},
        {.code = "3",
         .window = "frmseles_invoice_report",
         .restore = "",
         .writes = {{"txtcustem"}},
         .focus = {{"txtcustem"}}},
        {.code = "4",
         .window = "frmsales_return_report",
         .restore = "",
         .writes = {{"txtcustem"}},
         .focus = {{"txtcustem"}}},
    };
    for (const char* w : {"frmcustem", "frmseles_invoice_report", "frmsales_return_report", "frmGross_Frofit_Report"})
        d.pick_set.push_back({.window = w, .button = "cmdtra"});
    // A copy, not a link: a button added to pick_set later through table() is not pressed on Exit
    // unless it is added to exit_set too.
    d.exit_set = d.pick_set;
    return d;
}

Dialog make_supplier_search() {
    Dialog d{.name = "frmsupply_search", .code_label = "labcha"};
    d.rows = {
        {.code = "1",
         .window = "frmsuppl_histry",
         .restore = "",
         .writes = {{"txtsuppl_code"}},
         .focus = {}},
        {.code = "2",
         .window = "frmreoder_item",
         .restore = "",
         .writes = {{"txtcode"}, {"labb", Value::Empty}},
         .focus = {}},
        {.code = "3",
         .window = "frmpuchase_report",
         .restore = "",
         .writes = {{"txtsupplier"}},
         .focus = {{"txtsupplier"}}},
        {.code = "4",
         .window = "frmpur_rtn_report",
         .restore = "",
         .writes = {{"txtsupplier"}},
         .focus = {{"txtsupplier"}}},
    };
    for (const char* w : {"frmSupplier", "frmpuchase_report", "frmpur_rtn_report", "frmreoder_item"})
        d.pick_set.push_back({.window = w, .button = "cmdtra"});
    d.exit_set = d.pick_set;
    return d;
}

// The cast gives null for a control that is not a command button, so press() skips it just as it
// skips a window that is not loaded.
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
// Any name but these two gets the item search table, so an unknown or misspelt one does not fail.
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

void press(const std::vector<Button>& set) {
    std::vector<ui::CommandButton*> buttons;
    for (const Button& b : set)
        if (ui::CommandButton* c = button_of(b)) buttons.push_back(c);
    // All are shown before the first is pressed, so a handler that runs early finds the later
    // buttons already visible.
    for (ui::CommandButton* c : buttons) c->setVisible(true);
    for (ui::CommandButton* c : buttons) c->setValue(true);
    for (const Button& b : set)  // a press may have unloaded a window
        if (ui::CommandButton* c = button_of(b)) c->setVisible(false);
}

// The pointer is into d.rows and pick() holds it across presses and the unload, so no handler run
// meanwhile may add or remove rows.
const Row* match(const Dialog& d, const std::string& code) {
    for (const Row& r : d.rows)
        if (r.code == code) return &r;
    return nullptr;
}

bool pick(ui::Form& dialog, const Dialog& d, const std::string& code, const std::string& picked_code,
          const std::string& name) {
    // Pressed before the code is looked up, so the restore happens even for a code without a row;
    // the dialog then stays loaded and nothing is written.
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
    // Looked up again, since a handler run by the writes or the unload may have unloaded the
    // caller.
    caller = loaded(row->window);
    if (caller)
        for (const Move& m : row->focus) {
            // The moves run one after another: code 4 goes to txtitemcode and then on to
            // txtsell_qty. For code 8, cmdexit takes the focus when cmdprint is disabled.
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
        // Only the first row with the code counts; an unknown code presses nothing.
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
