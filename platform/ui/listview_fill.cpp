// A list view filled a step at a time: from the event loop in the program,
// so that the window answers meanwhile; in tests, to its end when the test
// runs the idle work (`finish_list_fills`). Any read of the list's rows
// finishes its fill first (`whole`).
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/detail.h"
#include "platform/ui/list_model.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"

namespace ui {

namespace {
void forget(std::vector<ListView*>& lists, ListView* lv) {
    lists.erase(std::remove(lists.begin(), lists.end(), lv), lists.end());
}
// The lists whose fill goes on (test mode: run_idle ends them).
std::vector<ListView*>& filling_lists() {
    static std::vector<ListView*> lists;
    return lists;
}
void forget_filling(ListView* lv) { forget(filling_lists(), lv); }
// The lists whose view has rows to be told of (test mode: run_idle tells it).
std::vector<ListView*>& untold_lists() {
    static std::vector<ListView*> lists;
    return lists;
}
void forget_untold(ListView* lv) { forget(untold_lists(), lv); }
}  // namespace

namespace {
bool g_fill_from_event_loop = false;
}  // namespace

void fill_lists_from_event_loop_in_test_mode(bool on) { g_fill_from_event_loop = on; }

void finish_list_fills() {
    while (!filling_lists().empty()) filling_lists().front()->finish_fill();
    while (!untold_lists().empty()) untold_lists().front()->tell_view();
}

ListView::~ListView() {
    forget_filling(this);
    forget_untold(this);
}

// Rows came in after the first ones, which the view is not told of row by
// row: it is told of them all at once when the handler or the fill's step
// that adds them has ended, so that the end of the list (End, the scroll
// bar, a screen reader's row count) is the list's end.
void ListView::tell_later() {
    if (test_mode()) {
        forget_untold(this);
        untold_lists().push_back(this);
        return;
    }
    QMetaObject::invokeMethod(widget(), [this] { tell_view(); }, Qt::QueuedConnection);
}

// While a fill goes on, the view is told once the rows it does not know are
// as many as those it knows: it lays out every row it knows each time it is
// told, so a long fill lays out about twice its rows in all, not its rows
// once per step. The fill's end tells it of the rest.
void ListView::tell_view() {
    forget_untold(this);
    model_->untold_asked = false;
    const int told = model_->told(), rows = model_->count();
    if (told >= rows) return;
    if (filler_ && rows - told < told) return;  // the next step asks again
    model_->show_to(rows - 1);
}

void ListView::fill_later(std::function<bool()> step) {
    finish_fill();
    filler_ = std::move(step);
    ++fill_generation_;
    if (test_mode() && !g_fill_from_event_loop) {
        forget_filling(this);
        filling_lists().push_back(this);
        return;
    }
    // a step at a time from the event loop, so the window answers (and
    // paints its first rows) meanwhile
    fill_on(fill_generation_);
}

void ListView::fill_on(unsigned generation) {
    QTimer::singleShot(0, widget(), [this, generation] {
        if (generation != fill_generation_ || !filler_ || in_fill_) return;
        if (fill_step()) fill_on(generation);
    });
}

bool ListView::fill_step() {
    if (form_ && form_->IsUnloaded()) {  // the window is closing: its list is not filled for nobody
        filler_ = nullptr;
        forget_filling(this);
        return false;
    }
    // the step runs from a copy: it may set a new fill in place of its own
    const std::function<bool()> step = filler_;
    const unsigned generation = fill_generation_;
    bool more = false;
    in_fill_ = true;
    try {
        run_handler([&] { more = step(); });
    } catch (...) {  // the program ends
        in_fill_ = false;
        if (generation == fill_generation_) {
            filler_ = nullptr;
            forget_filling(this);
        }
        throw;
    }
    in_fill_ = false;
    if (generation != fill_generation_) return bool(filler_);  // a new fill took its place
    if (!more) {
        filler_ = nullptr;
        forget_filling(this);
        tell_view();
    }
    return more;
}

void ListView::finish_fill() {
    if (in_fill_) return;
    while (filler_ && fill_step()) {
    }
}

void ListView::whole() const {
    if (filler_ && !in_fill_) const_cast<ListView*>(this)->finish_fill();
}

}  // namespace ui
