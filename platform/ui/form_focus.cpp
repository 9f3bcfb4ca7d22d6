// A window's focus: moved from control to control (the old one's LostFocus,
// then the new one's GotFocus, Qt's focus following), in tab order, and
// given to the first control at the first show.
#include "platform/ui/form.h"

#include <algorithm>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/detail.h"

namespace ui {

bool g_following_focus = false;

void Form::move_focus(Control* target) {
    if (!target || unloaded_) return;
    if (focused_ == target) {
        // Already the window's: Qt's focus is put back on it where Qt moved
        // it meanwhile (a button disabled under it, the window activated
        // again after a message, giving the focus to the widget Qt chose),
        // so the keys go where the window says they go.
        QWidget* w = target->widget();
        if (w && target->has_focus_ && window() && window()->focusWidget() != w && w->isEnabled() &&
            w->isVisibleTo(window())) {
            g_following_focus = true;
            w->setFocus(Qt::OtherFocusReason);
            g_following_focus = false;
        }
        return;
    }
    Busy b(this);
    Control* old = focused_;
    focused_ = target;
    unsigned serial = ++focus_serial_;
    if (old && old->has_focus_) {
        old->has_focus_ = false;
        if (auto* n = number_entry(*old)) {
            n->end_refusal();  // its refused keys are past taking back
            n->judge_typed();  // a figure typed with grouping marks is judged whole
        }
        old->focus_going();
        old->fire(old->ev_LostFocus);
        if (focus_serial_ != serial) return;  // the handler sent the focus elsewhere
    }
    target->has_focus_ = true;
    target->focus_came();
    if (QWidget* w = target->widget()) {
        g_following_focus = true;
        w->setFocus(Qt::OtherFocusReason);
        g_following_focus = false;
    }
    target->fire(target->ev_GotFocus);
}

void Form::tab_next(bool backwards) {
    std::vector<Control*> order;
    for (Control* c : controls_)
        if (c->focusable() && c->TabStop() && c->usable()) order.push_back(c);
    if (order.empty()) return;
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    auto it = std::find(order.begin(), order.end(), focused_);
    std::size_t n = order.size(), i;
    if (it == order.end()) i = backwards ? n - 1 : 0;
    else i = backwards ? (std::size_t(it - order.begin()) + n - 1) % n : (std::size_t(it - order.begin()) + 1) % n;
    move_focus(order[i]);
}

void Form::first_focus() {
    if (focused_) return;
    tab_next(false);
}

}  // namespace ui
