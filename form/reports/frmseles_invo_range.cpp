#include "form/reports/frmseles_invo_range.h"

#include "form/common/main_window.h"
#include "form/reports/doclist.h"

TAVRIN_FORM_DEFINE(frmseles_invo_range)

namespace {
// A control of a loaded member window by name (nullptr when the window is
// not loaded, or has no such control): the dialog never loads a window.
template <class T>
T* member_control(const char* window, const char* name) {
    if (!ui::form_registered(window)) return nullptr;
    for (ui::Form* f : ui::loaded_forms())
        if (f->Name() == window && !f->IsUnloaded()) return dynamic_cast<T*>(f->control(name));
    return nullptr;
}

// Shows `text` in a pick-only box when it is one of its entries; a box of
// this kind holds nothing else.
void preset(ui::ComboBox& box, const std::string& text) {
    for (int i = 0; i < box.ListCount(); ++i)
        if (box.List(i) == text) {
            box.setListIndex(i);
            return;
        }
}
}  // namespace

frmseles_invo_range::frmseles_invo_range() : Form("frmseles_invo_range") {
    setCaption("Enter Sales Invoice Range");
    Move(0, 0, 5400, 2700);
    labchack.setVisible(false);
    Label1.Move(240, 240, 2295, 375);
    Label2.Move(2745, 240, 2295, 375);
    cmbitem_from.Move(240, 660, 2295, 375);
    cmbitem_to.Move(2745, 660, 2295, 375);
    cmdsave.Move(1971, 1260, 1458, 755);
    cmdsave.setToolTipText("OK");
    cmbitem_to.setTabIndex(0);
    cmbitem_from.setTabIndex(1);
    cmdsave.setTabIndex(2);
    cmdsave.on_Click(this, &frmseles_invo_range::cmdsave_Click);
}

void frmseles_invo_range::Form_Load() {
    cmdsave.setPicture(button_pictures().ListImages("saveb"));
    ui::Form& m = main_window();
    Move(m.Left() + (m.Width() - Width()) / 2, m.Top() + (m.Height() - Height()) / 2, Width(), Height());
}

void frmseles_invo_range::Form_Activate() {
    const doclist::Spec* s = doclist::member_of_code(labchack.Caption());
    if (!s || filled_) return;
    filled_ = true;
    setCaption(s->range_caption);
    Label1.setCaption(s->range_from_caption);
    Label2.setCaption(s->range_to_caption);
    for (const std::string& n : doclist::numbers(*s)) {
        cmbitem_from.AddItem(n);
        cmbitem_to.AddItem(n);
    }
    if (auto* l = member_control<ui::Label>(s->window, "labfrange")) preset(cmbitem_from, l->Caption());
    if (auto* l = member_control<ui::Label>(s->window, "lablrange")) preset(cmbitem_to, l->Caption());
}

void frmseles_invo_range::cmdsave_Click() {
    // the restore buttons of the member windows that are open
    std::vector<ui::CommandButton*> restore;
    for (const doclist::Spec* m : doclist::members())
        if (auto* b = member_control<ui::CommandButton>(m->window, "cmdtra")) restore.push_back(b);
    for (auto* b : restore) b->setVisible(true);
    for (auto* b : restore) b->setValue(true);
    for (auto* b : restore) b->setVisible(false);

    done_ = true;
    if (const doclist::Spec* s = doclist::member_of_code(labchack.Caption())) {
        auto* first = member_control<ui::Label>(s->window, "labfrange");
        auto* last = member_control<ui::Label>(s->window, "lablrange");
        if (first && last) {
            first->setCaption(cmbitem_from.Text());
            last->setCaption(cmbitem_to.Text());
        }
    }
    Unload();
}

// Closed other than by OK: the caller is undimmed and its range flag falls
// back, so no later write of its range labels lists anything.
void frmseles_invo_range::Form_Unload(int& /*cancel*/) {
    if (done_) return;
    const doclist::Spec* s = doclist::member_of_code(labchack.Caption());
    if (!s) return;
    if (auto* flag = member_control<ui::Label>(s->window, s->range_flag)) flag->setCaption("0");
    if (auto* b = member_control<ui::CommandButton>(s->window, "cmdtra")) {
        b->setVisible(true);
        b->setValue(true);
        b->setVisible(false);
    }
}
