#include "platform/ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <map>

#include "platform/rt/action.h"
#include "platform/rt/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/detail.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"
#include "platform/ui/reuse.h"

namespace ui {

namespace {

struct Registered {
    Form& (*get)();
    bool (*loaded)();
};
std::map<std::string, Registered>& registry() {
    static std::map<std::string, Registered> r;
    return r;
}
std::vector<Form*> g_loaded;
std::vector<Form*> g_zombies;
bool g_construct_ok = false;
bool g_flush_posted = false;
int g_screen_w = 0, g_screen_h = 0;
std::map<std::string, std::deque<std::function<void(Form&)>>> g_modal_scripts;
std::vector<std::string> g_modal_log;
int g_handlers = 0;              // handlers of any window running
Form* g_last_active = nullptr;   // the window whose Form_Activate ran last
// The shown windows in the order they became active (the active one last),
// and (test mode) whether the active one went away since the last idle.
std::vector<Form*> g_activation;
bool g_reactivate = false;
// (test mode) windows whose Form_Activated waited for their handlers to end
std::vector<Form*> g_activated_waiting;

void forget_activation_order(Form* f) {
    auto it = std::find(g_activation.begin(), g_activation.end(), f);
    if (it != g_activation.end()) g_activation.erase(it);
}
void forget_activation(Form* f) {
    forget_activation_order(f);
    if (g_last_active == f) g_last_active = nullptr;
    std::erase(g_activated_waiting, f);
}

// A window shown modally covers `f` (not a message box).
bool under_modal_window(const Form& f);

// The top-level Qt window of a form.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Form* f) : form(f) {}
    Form* form;
    bool applying = false;

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (form && !form->IsUnloaded()) FormAccess::unload_request(*form, vbFormControlMenu);
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (form && !applying) FormAccess::qt_resized(*form, width(), height());
    }
    bool event(QEvent* e) override {
        // (a window another one shown modally covers does not become the
        // active one; under a message box it may, as the box closes)
        if (e->type() == QEvent::WindowActivate && form && !form->IsUnloaded() && !under_modal_window(*form))
            FormAccess::qt_activated(*form);
        return QWidget::event(e);
    }
};

FormWindow* fw(QWidget* w) { return static_cast<FormWindow*>(w); }

}  // namespace

struct FormBridge {};

namespace {
struct Cover {
    const Form* over;  // nullptr: a message box or another dialog of the program
    int depth;         // the action's depth the user's input comes at
    const void* holder;
};
std::vector<Cover> g_covers;
void uncover(const void* holder) {
    // the latest first: a cover ends where it was, whatever came over it
    // meanwhile (a preview closed by a handler under a message box)
    for (auto it = g_covers.rbegin(); it != g_covers.rend(); ++it)
        if (it->holder == holder) {
            g_covers.erase(std::next(it).base());
            return;
        }
}
}  // namespace

ModalCover::ModalCover(const Form* over) { g_covers.push_back({over, rt::action_depth(), this}); }
ModalCover::~ModalCover() { uncover(this); }

// The user's input reaches the windows at the depth of the loop that
// delivers it: the top cover's (a modal window's nested loop; in tests its
// script), else the event loop's own.
WindowCover::WindowCover() { g_covers.push_back({nullptr, g_covers.empty() ? 0 : g_covers.back().depth, this}); }
WindowCover::~WindowCover() { uncover(this); }

bool under_cover(const Form& f) {
    if (g_covers.empty()) return false;
    const Cover& top = g_covers.back();
    return top.over != &f && rt::action_depth() == top.depth;
}
namespace {
bool under_modal_window(const Form& f) { return !g_covers.empty() && g_covers.back().over && under_cover(f); }
}  // namespace

bool under_cover(const QWidget* w) {
    if (g_covers.empty()) return false;
    const auto* window = w ? dynamic_cast<const FormWindow*>(w->window()) : nullptr;
    return window && window->form && under_cover(*window->form);
}

Busy::Busy(Form* form) : f(form) {
    ++FormAccess::busy(*f);
    ++g_handlers;
}
Busy::~Busy() {
    --g_handlers;
    const int left = --FormAccess::busy(*f);
    if (left == 0 && f->IsUnloaded()) schedule_flush();
    else if (!f->IsUnloaded() && FormAccess::handlers_running(*f) == 0) FormAccess::activated_when_idle(*f);
}

void schedule_flush() {
    if (test_mode() || g_flush_posted || !QCoreApplication::instance()) return;
    g_flush_posted = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        g_flush_posted = false;
        flush_unloaded();
    });
}

namespace {
void keep_as_spare(Form* f);

// The windows used again (reuse_when_unloaded), by slot: how each is cleared.
std::map<FormSlot*, std::function<void(Form&)>>& reused() {
    static std::map<FormSlot*, std::function<void(Form&)>> r;
    return r;
}
bool is_reused(const FormSlot* slot) { return slot && reused().count(const_cast<FormSlot*>(slot)) != 0; }

// Deletes the unloaded windows no handler is using; with `keep_reused`, a
// window used again whose slot has none loaded or made ahead is kept as the
// slot's window made ahead instead.
void flush_zombies(bool keep_reused) {
    auto zs = g_zombies;
    for (Form* f : zs) {
        if (FormAccess::busy(*f) != 0) continue;
        g_zombies.erase(std::find(g_zombies.begin(), g_zombies.end(), f));
        FormSlot* slot = FormAccess::slot(*f);
        if (keep_reused && is_reused(slot) && !slot->instance && !slot->spare) keep_as_spare(f);
        else delete f;
    }
}
}  // namespace

void flush_unloaded() { flush_zombies(true); }

// ---- Form ------------------------------------------------------------------

Form::Form(const char* name) : name_(name) {
    if (!g_construct_ok)
        throw rt::Error(rt::ErrInvalidProcedureCall,
                        "A window is reached through its function (" + name_ +
                            "()); inside its own handlers it is *this",
                        name_);
    g_construct_ok = false;
    auto* w = new FormWindow(this);
    window_ = w;
    client_ = w;
    w->setObjectName(QString::fromStdString(name_));
    w->setAccessibleName(QString::fromStdString(name_));
    w->setAutoFillBackground(true);
    setBackColor(back_colour_);
    apply_geometry();
}

Form::~Form() {
    forget_activation(this);
    auto it = std::find(g_loaded.begin(), g_loaded.end(), this);
    if (it != g_loaded.end()) g_loaded.erase(it);
    if (slot_ && slot_->instance == this) slot_->instance = nullptr;
    if (window_) {
        fw(window_)->form = nullptr;
        delete window_;
    }
}

QWidget* Form::host() { return client_; }

void Form::add_control(Control* c) {
    c->tab_index_ = int(controls_.size());
    controls_.push_back(c);
}

void Form::remove_control(Control* c) {
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it != controls_.end()) controls_.erase(it);
    if (focused_ == c) focused_ = nullptr;
}

Control* Form::control(const std::string& name) const {
    for (Control* c : controls_)
        if (c->Name() == name) return c;
    return nullptr;
}

void Form::apply_geometry() {
    auto* w = fw(window_);
    w->applying = true;
    w->setGeometry(px(left_), px(top_), std::max(1, px(width_)), std::max(1, px(height_)));
    w->applying = false;
}

void Form::Move(float left, float top, float width, float height) {
    if (width < 0 || height < 0) rt::raise(rt::ErrInvalidPropertyValue, name_);
    bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    apply_geometry();
    if (resized && shown_once_) fire_resize();
}

void FormAccess::qt_resized(Form& f, int w, int h) {
    if (f.unloaded_) return;
    // the size set in twips, as Qt reports it when the window is first shown
    if (std::max(1, px(f.width_)) == w && std::max(1, px(f.height_)) == h) return;
    float nw = tw(w), nh = tw(h);
    if (nw == f.width_ && nh == f.height_) return;
    f.width_ = nw;
    f.height_ = nh;
    if (f.shown_once_) f.fire_resize();
}

// The window became the active one. Its Form_Activate runs when another
// window of the program was active before (a modal window closed, the user
// came from another window), not when it comes back from a message box or
// another program, nor right after Show (which ran it).
void FormAccess::qt_activated(Form& f) {
    if (!test_mode()) {  // the user chose it (tests keep the order of Show)
        forget_activation_order(&f);
        g_activation.push_back(&f);
    }
    activated(f, false);
    if (g_last_active == &f || f.IsUnloaded()) return;
    g_last_active = &f;
    Busy b(&f);
    run_handler([&] { f.Form_Activate(); });
}

void FormAccess::activated(Form& f, bool now) {
    if (f.IsUnloaded()) return;
    if (!now && handlers_running(f) > 0) {  // a handler of the window runs: after it
        f.activated_pending_ = true;
        return;
    }
    f.activated_pending_ = false;
    Busy b(&f);
    run_handler([&] { f.Form_Activated(); });
}

// The last handler of the window ended with an activation waiting: it runs
// from the event loop, as the activation itself would have (in tests at
// the next step).
void FormAccess::activated_when_idle(Form& f) {
    if (!f.activated_pending_) return;
    if (test_mode() || !QCoreApplication::instance()) {
        g_activated_waiting.push_back(&f);
        return;
    }
    QPointer<QWidget> w = f.window();
    Form* form = &f;
    QTimer::singleShot(0, QCoreApplication::instance(), [w, form] {
        if (w && !form->IsUnloaded() && form->activated_pending_) activated(*form, false);
    });
}

void FormAccess::activate_next() {
    if (g_handlers != 0) return;
    // activations that waited for a window's handlers to end
    for (std::vector<Form*> waiting = std::exchange(g_activated_waiting, {}); Form* f : waiting)
        if (std::find(g_loaded.begin(), g_loaded.end(), f) != g_loaded.end() && f->activated_pending_) activated(*f, false);
    if (!g_reactivate) return;
    g_reactivate = false;
    while (!g_activation.empty()) {
        Form* f = g_activation.back();
        if (f->IsUnloaded() || !f->Visible()) {
            g_activation.pop_back();
            continue;
        }
        if (g_last_active == f) return;
        g_last_active = f;
        activated(*f, true);
        if (f->IsUnloaded()) return;
        Busy b(f);
        run_handler([&] { f->Form_Activate(); });
        return;
    }
}

namespace {
std::function<bool()> g_rules_moved;
}  // namespace

std::function<bool()> follow_rules(std::function<bool()> moved) {
    std::function<bool()> before = std::exchange(g_rules_moved, std::move(moved));
    static QTimer* clock = nullptr;
    if (!clock && !test_mode() && QCoreApplication::instance()) {
        clock = new QTimer(QCoreApplication::instance());
        QObject::connect(clock, &QTimer::timeout, clock, [] { rules_clock_tick(); });
        clock->start(1000);
    }
    return before;
}

bool rules_clock_tick() {
    if (!g_rules_moved) return false;
    Form* f = nullptr;  // the active window
    for (auto it = g_activation.rbegin(); it != g_activation.rend() && !f; ++it)
        if (!(*it)->IsUnloaded() && (*it)->Visible()) f = *it;
    // a window the user cannot reach now (a message box, a preview or a
    // window of its own over it, one of its handlers running) is not
    // asked for: the clock asks once it can take the answer
    if (!f || under_cover(*f) || FormAccess::handlers_running(*f) > 0) return false;
    bool moved = false;
    run_handler([&] { moved = g_rules_moved(); });
    if (!moved || f->IsUnloaded()) return false;
    FormAccess::activated(*f, true);
    return true;
}

void post_idle(std::function<void()> work) {
    if (auto* app = QCoreApplication::instance()) QTimer::singleShot(0, app, std::move(work));
}

void run_idle() {
    finish_list_fills();
    FormAccess::activate_next();
    flush_unloaded();
}

namespace {
// A call from a test (no handler running) ends as the event loop would go on.
void idle_when_outside_handlers() {
    if (test_mode() && g_handlers == 0) run_idle();
}
}  // namespace

void Form::fire_resize() {
    Busy b(this);
    run_handler([&] { Form_Resize(); });
}

void Form::setWindowState(int s) {
    window_state_ = s;
    if (s == vbMaximized) {
        Move(0, 0, screen_width(), screen_height());
        if (!test_mode() && window_->isVisible()) window_->showMaximized();
    } else if (!test_mode() && window_->isVisible()) {
        if (s == vbMinimized) window_->showMinimized();
        else window_->showNormal();
    }
}

void Form::setTitleBar(bool on) {
    bool vis = window_->isVisible();
    window_->setWindowFlag(Qt::FramelessWindowHint, !on);
    if (vis) window_->show();
}

bool Form::Visible() const { return window_->isVisible(); }
void Form::setVisible(bool v) {
    if (v) Show();
    else Hide();
}
bool Form::Enabled() const { return window_->isEnabled(); }
void Form::setEnabled(bool v) { window_->setEnabled(v); }
std::string Form::Caption() const { return ss(window_->windowTitle()); }
void Form::setCaption(const std::string& c) { window_->setWindowTitle(qs(c)); }

void Form::setBackColor(int c) {
    back_colour_ = c;
    QPalette p = window_->palette();
    p.setColor(QPalette::Window, qcolour(c));
    window_->setPalette(p);
}

void Form::setOpacity(int alpha) {
    if (alpha < 0 || alpha > 255) rt::raise(rt::ErrOverflow, name_);
    layered_ = true;
    opacity_ = alpha;
    if (QGuiApplication::platformName() != "offscreen") window_->setWindowOpacity(alpha / 255.0);
}

void Form::Show(int mode) {
    show_now(mode);
    idle_when_outside_handlers();
}

void Form::show_now(int mode) {
    if (unloaded_) return;
    Busy b(this);
    bool first = !shown_once_;
    if (mode == vbModal && modal_) rt::raise(400, "Form already displayed; can't show modally", name_);
    if (mode == vbModal) {
        modal_ = true;
        g_modal_log.push_back(name_);
        if (!test_mode()) window_->setWindowModality(Qt::ApplicationModal);
    }
    g_last_active = this;
    forget_activation(this);
    g_activation.push_back(this);
    g_last_active = this;
    if (window_state_ == vbMaximized) {
        Move(0, 0, screen_width(), screen_height());
        if (!test_mode()) window_->showMaximized();
        else window_->show();
    } else {
        window_->show();
    }
    if (!test_mode()) {
        window_->raise();
        window_->activateWindow();
    }
    if (first) {
        shown_once_ = true;
        fire_resize();
    }
    FormAccess::activated(*this, true);  // the window shows: at once, as Form_Activate
    if (!unloaded_) run_handler([&] { Form_Activate(); });
    if (first && !unloaded_) first_focus();
    if (mode != vbModal || unloaded_) {
        if (unloaded_) modal_ = false;
        return;
    }
    if (test_mode()) {
        auto it = g_modal_scripts.find(name_);
        bool scripted = it != g_modal_scripts.end() && !it->second.empty();
        if (scripted) {
            auto action = std::move(it->second.front());
            it->second.pop_front();
            if (it->second.empty()) g_modal_scripts.erase(it);
            // what the script does comes as the user's events would, with
            // the windows under this one covered
            run_handler([&] {
                const ModalCover cover(this);
                action(*this);
            });
        } else {
            test_fault(name_ + " was shown modally with no script: say what the user does in it with when_modal(\"" +
                       name_ + "\", ...)");
        }
        if (!unloaded_ && modal_ && window_->isVisible()) {
            if (scripted)
                test_fault(name_ + " is still shown modally after its when_modal script: in the program its caller "
                                   "would still be waiting (the script must close it)");
            Hide();
        }
        modal_ = false;
        return;
    }
    if (modal_ && window_->isVisible()) {
        QEventLoop loop;
        modal_loop_ = &loop;
        const rt::NestedLoopScope waiting;
        const ModalCover cover(this);
        loop.exec();
        modal_loop_ = nullptr;
    }
    modal_ = false;
    if (!unloaded_) window_->setWindowModality(Qt::NonModal);
}

void Form::Hide() {
    hide_now();
    idle_when_outside_handlers();
}

void Form::hide_now() {
    bool was = window_->isVisible();
    window_->hide();
    modal_ = false;
    if (modal_loop_) static_cast<QEventLoop*>(modal_loop_)->quit();
    if (!was) return;
    const bool active = !g_activation.empty() && g_activation.back() == this;
    forget_activation(this);
    if (!active) return;
    // The window shown before becomes the active one again (its Form_Activate
    // follows): in tests once the running handler has ended; in the program
    // through the window system, which does not do it by itself when no
    // window manager hands the focus back.
    if (test_mode()) {
        g_reactivate = true;
        return;
    }
    while (!g_activation.empty()) {
        Form* next = g_activation.back();
        if (next->IsUnloaded() || !next->Visible()) {
            g_activation.pop_back();
            continue;
        }
        next->window()->activateWindow();
        return;
    }
}

bool Form::unload_request(int mode) {
    if (unloaded_) return true;
    Busy b(this);
    int cancel = 0;
    run_handler([&] { Form_QueryUnload(cancel, mode); });
    if (cancel) return false;
    run_handler([&] { Form_Unload(cancel); });
    if (cancel) return false;
    if (unloaded_) return true;
    unloaded_ = true;
    for (Control* c : controls_)
        if (auto* t = dynamic_cast<Timer*>(c)) t->stop_for_unload();
    hide_now();
    if (slot_ && slot_->instance == this) slot_->instance = nullptr;
    auto it = std::find(g_loaded.begin(), g_loaded.end(), this);
    if (it != g_loaded.end()) g_loaded.erase(it);
    g_zombies.push_back(this);
    return true;
}

void FormAccess::renew(Form& f) {
    f.unloaded_ = false;
    f.modal_ = false;
    f.shown_once_ = false;
    f.loading_ = false;
    f.focused_ = nullptr;
    if (QWidget* w = f.window_->focusWidget()) w->clearFocus();  // a new window's toolkit focus is nowhere yet
    for (Control* c : f.controls_) {
        ControlBridge::forget_focus(*c);
        if (auto* n = number_entry(*c)) n->end_refusal();
        if (auto* t = dynamic_cast<Timer*>(c)) t->start_as_made();  // its unload stopped it
    }
}

void FormAccess::drop(Form& f) {
    forget_activation(&f);
    f.unloaded_ = true;
    for (Control* c : f.controls_)
        if (auto* t = dynamic_cast<Timer*>(c)) t->stop_for_unload();
    if (f.slot_ && f.slot_->instance == &f) f.slot_->instance = nullptr;
}

void Form::Unload() {
    unload_request(vbFormCode);
    idle_when_outside_handlers();
}

// ---- instances and registry ----------------------------------------------

namespace {
std::vector<FormSlot*> g_spare_slots;  // the slots holding a window made ahead

Form* make_instance(const std::function<Form*()>& make) {
    g_construct_ok = true;
    try {
        return make();
    } catch (...) {
        g_construct_ok = false;
        throw;
    }
}

Form* take_spare(FormSlot& slot) {
    Form* f = slot.spare;
    slot.spare = nullptr;
    g_spare_slots.erase(std::remove(g_spare_slots.begin(), g_spare_slots.end(), &slot), g_spare_slots.end());
    return f;
}
}  // namespace

namespace {
// What a window's first show does before it is seen, done now: its native
// window made and the move and resize events that each of its widgets is
// owed sent (a widget moved or sized again later is owed them again, and
// gets them at the show as before).
void ready_first_show(QWidget* window) {
    window->ensurePolished();
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (w != window && w->isWindow()) continue;  // a drop-down's popup: at its own show
        if (w->testAttribute(Qt::WA_PendingMoveEvent)) {
            QMoveEvent e(w->pos(), w->pos());
            QApplication::sendEvent(w, &e);
            w->setAttribute(Qt::WA_PendingMoveEvent, false);
        }
        if (w->testAttribute(Qt::WA_PendingResizeEvent)) {
            QResizeEvent e(w->size(), QSize());
            QApplication::sendEvent(w, &e);
            w->setAttribute(Qt::WA_PendingResizeEvent, false);
        }
    }
    window->winId();
}
}  // namespace

namespace {
// An unloaded window used again, its handlers ended, cleared into a new
// one and made its slot's window made ahead.
void keep_as_spare(Form* f) {
    FormSlot& slot = *FormAccess::slot(*f);
    try {
        FormAccess::renew(*f);
        reused().at(&slot)(*f);
    } catch (...) {
        delete f;  // the next load makes a new one
        return;
    }
    slot.spare = f;
    g_spare_slots.push_back(&slot);
    ready_first_show(f->window());
}
}  // namespace

void make_ahead(FormSlot& slot, const std::function<Form*()>& make) {
    if (slot.instance || slot.spare) return;
    if (is_reused(&slot)) {
        for (Form* f : g_zombies) {
            if (FormAccess::slot(*f) != &slot) continue;
            // still in a handler: kept when the event loop deletes unloaded windows
            if (FormAccess::busy(*f) != 0) return;
            g_zombies.erase(std::find(g_zombies.begin(), g_zombies.end(), f));
            keep_as_spare(f);
            return;
        }
    }
    slot.spare = make_instance(make);
    g_spare_slots.push_back(&slot);
    ready_first_show(slot.spare->window());
}

void reuse_when_unloaded(FormSlot& slot, std::function<void(Form&)> clear) {
    if (clear) reused()[&slot] = std::move(clear);
    else reused().erase(&slot);
}

Form& load_form(FormSlot& slot, const std::function<Form*()>& make) {
    if (slot.instance) return *slot.instance;
    Form* f = slot.spare ? take_spare(slot) : make_instance(make);
    slot.instance = f;
    FormAccess::set_slot(*f, &slot);
    g_loaded.push_back(f);
    {
        Busy b(f);
        FormAccess::set_loading(*f, true);
        run_handler([&] { FormAccess::load(*f); });
        FormAccess::set_loading(*f, false);
    }
    return *f;
}

void register_form(const std::string& name, Form& (*get)(), bool (*loaded)()) { registry()[name] = {get, loaded}; }
FormRegistration::FormRegistration(const char* name, Form& (*get)(), bool (*loaded)()) {
    register_form(name, get, loaded);
}

Form& form_by_name(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) rt::raise(rt::ErrSubscriptOutOfRange, "tavrin");
    return it->second.get();
}
bool form_registered(const std::string& name) { return registry().count(name) != 0; }
std::vector<std::string> registered_forms() {
    std::vector<std::string> out;
    for (auto& [k, v] : registry()) out.push_back(k);
    return out;
}
std::vector<Form*> loaded_forms() { return g_loaded; }

float screen_width() {
    if (g_screen_w) return tw(g_screen_w);
    if (auto* s = QGuiApplication::primaryScreen()) return tw(s->geometry().width());
    return tw(1024);
}
float screen_height() {
    if (g_screen_h) return tw(g_screen_h);
    if (auto* s = QGuiApplication::primaryScreen()) return tw(s->geometry().height());
    return tw(768);
}
void set_screen_size(int w, int h) {
    g_screen_w = w;
    g_screen_h = h;
}

void script_modal(const std::string& form_name, std::function<void(Form&)> action) {
    g_modal_scripts[form_name].push_back(std::move(action));
}
void clear_modal_scripts() { g_modal_scripts.clear(); }
std::vector<std::string> pending_modal_scripts() {
    std::vector<std::string> out;
    for (auto& [name, q] : g_modal_scripts)
        for (std::size_t i = 0; i < q.size(); ++i) out.push_back(name);
    return out;
}
std::vector<std::string>& modal_log() { return g_modal_log; }

void reset_forms() { reset_forms_but(nullptr); }

void reset_forms_but(Form* keep) {
    for (FormSlot* slot : std::vector<FormSlot*>(g_spare_slots)) delete take_spare(*slot);
    auto all = g_loaded;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (*it == keep) continue;
        FormAccess::drop(**it);
        g_zombies.push_back(*it);
    }
    g_loaded.clear();
    if (keep && std::find(all.begin(), all.end(), keep) != all.end()) g_loaded.push_back(keep);
    else keep = nullptr;
    for (Form* f : g_zombies) FormAccess::busy(*f) = 0;
    flush_zombies(false);
    g_modal_scripts.clear();
    g_modal_log.clear();
    g_activation.clear();
    if (keep && keep->Visible()) g_activation.push_back(keep);
    g_reactivate = false;
    g_activated_waiting.clear();
    g_handlers = 0;
    g_last_active = keep;
}

}  // namespace ui
