// What every control has: the Qt event bridge, keys, focus, geometry,
// colours and fonts. The kinds of control are in controls_*.cpp by family.
#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QTimer>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/rt/error.h"
#include "platform/rt/shown.h"
#include "platform/ui/detail.h"
#include "platform/ui/number_box.h"
#include "platform/rt/number_keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"

namespace ui {

// ---- keys -------------------------------------------------------------------

int vb_key_code(int k, bool keypad) {
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return vbKeyF1 + (k - Qt::Key_F1);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? vbKeyNumpad0 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    switch (k) {
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Period: return keypad ? vbKeyDecimal : 190;
    case Qt::Key_Minus: return keypad ? vbKeySubtract : 189;
    case Qt::Key_Plus: return keypad ? vbKeyAdd : 187;
    case Qt::Key_Asterisk: return vbKeyMultiply;
    case Qt::Key_Slash: return keypad ? vbKeyDivide : 191;
    case Qt::Key_Comma: return 188;
    default: return 0;
    }
}

int vb_shift(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= vbShiftMask;
    if (m & Qt::ControlModifier) s |= vbCtrlMask;
    if (m & Qt::AltModifier) s |= vbAltMask;
    return s;
}

namespace {

int ascii_of(QKeyEvent* k) {
    switch (k->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    auto cps = k->text().toUcs4();
    if (cps.isEmpty()) return 0;
    // every printable character passes as its code point: €, Sinhala and
    // Tamil letters reach KeyPress and the box like any Latin letter
    char32_t u = cps.front();
    return (u >= 32 && u != 127) ? int(u) : 0;
}

// The characters of a key after the first (a key that gives several, as
// some layouts and compose sequences do).
QList<uint> more_chars(QKeyEvent* k) {
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return {};
    auto cps = k->text().toUcs4();
    if (cps.size() < 2) return {};
    return cps.mid(1);
}


int vb_button(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}
int vb_buttons(Qt::MouseButtons b) {
    int r = 0;
    if (b & Qt::LeftButton) r |= vbLeftButton;
    if (b & Qt::RightButton) r |= vbRightButton;
    if (b & Qt::MiddleButton) r |= vbMiddleButton;
    return r;
}

}  // namespace

// A code point as text.
QString char_text(int code_point) {
    char32_t c = char32_t(code_point);
    return QString::fromUcs4(&c, 1);
}

// The edit keys make in a one-line edit.
void edit_line(QLineEdit* le, int code, int ascii, int shift, bool locked) {
    bool mark = shift & vbShiftMask;
    if (ascii == 0) {
        switch (code) {
        case vbKeyLeft: le->cursorBackward(mark); break;
        case vbKeyRight: le->cursorForward(mark); break;
        case vbKeyHome: le->home(mark); break;
        case vbKeyEnd: le->end(mark); break;
        case vbKeyDelete: if (!locked) le->del(); break;
        default: break;
        }
        return;
    }
    if (locked) return;
    if (ascii == 8) le->backspace();
    else if (ascii >= 32) le->insert(char_text(ascii));
}

// ---- the bridge from Qt events ------------------------------------------------

bool ControlBridge::seen(QEvent* e) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->timestamp() != 0 && m->timestamp() == last_mouse_time && e->type() == last_mouse_type) return true;
    last_mouse_time = m->timestamp();
    last_mouse_type = e->type();
    return false;
}

bool ControlBridge::eventFilter(QObject* o, QEvent* e) {
    Control* ctl = c;
    if (!ctl || ctl->form().IsUnloaded()) return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::Wheel:
    case QEvent::ContextMenu:
        // the window system keeps them from a window under a modal one;
        // whatever else sends them is kept from it here
        if (under_cover(ctl->form())) return true;
        break;
    default:
        break;
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        if (seen(e)) return false;
        break;
    default:
        break;
    }
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // Before every key Qt asks the focused box whether it keeps the key
        // from the shortcuts. A line edit that can be edited keeps every
        // character key, plain, shifted or from the keypad, whatever the
        // platform's key bindings say; it finds that out by comparing the
        // key with some twenty of those bindings, the larger part of a
        // typed key's cost. Such a key is kept here at once; any other key
        // is left to the line edit.
        auto* k = static_cast<QKeyEvent*>(e);
        auto* le = qobject_cast<QLineEdit*>(o);
        const Qt::KeyboardModifiers m = k->modifiers();
        if (le && !le->isReadOnly() && k->key() < Qt::Key_Escape &&
            (m == Qt::NoModifier || m == Qt::ShiftModifier || m == Qt::KeypadModifier)) {
            k->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        int shift = vb_shift(k->modifiers());
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            Busy b(&ctl->form());
            ctl->form().tab_next(k->key() == Qt::Key_Backtab || (shift & vbShiftMask));
            return true;
        }
        int code = vb_key_code(k->key(), k->modifiers() & Qt::KeypadModifier);
        if (auto* box = dynamic_cast<TextBox*>(ctl); box && k->matches(QKeySequence::Paste)) {
            // a paste is typed character by character, through the key filter
            ctl->fire(ctl->ev_KeyDown, code, shift);
            if (!ctl->form().IsUnloaded()) box->Paste(ss(QGuiApplication::clipboard()->text()));
            return true;
        }
        if (auto* cb = dynamic_cast<ComboBox*>(ctl);
            cb && cb->Style() != vbComboDropdownList && k->matches(QKeySequence::Paste)) {
            ctl->fire(ctl->ev_KeyDown, code, shift);
            if (!ctl->form().IsUnloaded()) cb->Paste(ss(QGuiApplication::clipboard()->text()));
            return true;
        }
        if (shift & vbCtrlMask) {  // copy and the like stay Qt's
            ctl->fire(ctl->ev_KeyDown, code, shift);
            // a selection made or the caret moved (Ctrl+A, Ctrl+Left...) is
            // an edit of the user's own: what is typed next replaces it
            if (NumberEntry* n = number_entry(*ctl);
                n && (k->matches(QKeySequence::SelectAll) || (code >= vbKeyPageUp && code <= vbKeyDelete)))
                n->end_refusal();
            return false;
        }
        ctl->deliver_key(code, ascii_of(k), shift);
        for (uint extra : more_chars(k)) {
            if (ctl->form().IsUnloaded()) break;
            Busy b(&ctl->form());
            deliver_char(*ctl, 0, int(extra), shift);
        }
        return true;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return true;
        int code = vb_key_code(k->key(), k->modifiers() & Qt::KeypadModifier);
        int shift = vb_shift(k->modifiers());
        ctl->fire(ctl->ev_KeyUp, code, shift);
        return true;
    }
    case QEvent::FocusIn: {
        auto r = static_cast<QFocusEvent*>(e)->reason();
        if (!g_following_focus && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason &&
            ctl->focusable()) {
            FormAccess::move_focus(ctl->form(), ctl);
            // A LostFocus handler that sent the focus elsewhere wins over a
            // click too: the box clicked does not take the focus the toolkit
            // was giving it (no caret of its own while another box takes
            // the keys).
            if (!ctl->form().IsUnloaded() && ctl->form().ActiveControl() != ctl) return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        pressed_inside = true;
        // A click into a window that is not the active one (the user back
        // from another program, with no window manager to activate the
        // window first) gives the toolkit's focus to the box clicked
        // without telling it, and the window's activation that follows is
        // no choice of the user's: the click moves the window's focus
        // here, as it does in the active window, or the activation would
        // put it back where it was (a button whose right is set again).
        if (w && !w->window()->isActiveWindow() && ctl->focusable() && ctl->form().ActiveControl() != ctl) {
            const QWidget* took = w->window()->focusWidget();
            if (took && (took == w || w->isAncestorOf(took))) FormAccess::move_focus(ctl->form(), ctl);
        }
        if (auto* n = number_entry(*ctl)) n->end_refusal();  // a click moves the caret
        ctl->fire(ctl->ev_MouseDown, vb_button(m->button()), vb_shift(m->modifiers()),
                  tw(int(m->position().x())), tw(int(m->position().y())));
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        ctl->fire(ctl->ev_MouseUp, vb_button(m->button()), vb_shift(m->modifiers()),
                  tw(int(m->position().x())), tw(int(m->position().y())));
        if (ctl->click_on_release_ && pressed_inside && w && w->rect().contains(m->position().toPoint()))
            ctl->fire(ctl->ev_Click);
        pressed_inside = false;
        return false;
    }
    case QEvent::MouseButtonDblClick:
        ctl->fire(ctl->ev_DblClick);
        return false;
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        ctl->fire(ctl->ev_MouseMove, vb_buttons(m->buttons()), vb_shift(m->modifiers()),
                  tw(int(m->position().x())), tw(int(m->position().y())));
        return false;
    }
    default:
        return false;
    }
}

// ---- Control --------------------------------------------------------------------

Control::Control(Container* parent, const char* name)
    : name_(name), form_(&parent->form()), parent_(parent) {
    form_->add_control(this);
}

Control::~Control() {
    form_->remove_control(this);
    QPointer<QWidget> w = bridge_ ? bridge_->w : nullptr;
    bridge_.reset();
    delete w.data();
}

QWidget* Control::widget() const { return bridge_ ? bridge_->w.data() : nullptr; }

// What the control shows, for screen readers: its accessible name stays the
// control's name, the description is the text it shows.
void Control::describe(const std::string& shown) {
    if (QWidget* w = widget()) w->setAccessibleDescription(qs(shown));
}

void Control::set_widget(QWidget* w, bool can_focus) {
    can_focus_ = can_focus;
    w->setParent(parent_->host());
    w->setObjectName(qs(name_));
    w->setAccessibleName(qs(name_));
    bridge_ = std::make_unique<ControlBridge>(this, w);
    w->installEventFilter(bridge_.get());
    w->setFocusPolicy(can_focus ? Qt::StrongFocus : Qt::NoFocus);
    w->setGeometry(px(left_), px(top_), px(width_), px(height_));
    w->setVisible(visible_);
}

void Control::fire_impl(const std::function<void()>& f) {
    Busy b(form_);
    run_handler(f);
}

void Control::setVisible(bool v) {
    visible_ = v;
    if (auto* w = widget()) w->setVisible(v);
}
// A control turned off while it has the focus keeps it: the toolkit hands
// its own focus to the next widget at once, which is not taken as the user
// moving on (no LostFocus, no GotFocus of a control the user never chose,
// and no Cancel waiting under the next Enter when a save button turns itself
// off while it saves). Turned on again while still the window's focus, it
// takes the toolkit's focus back.
void Control::setEnabled(bool v) {
    enabled_ = v;
    QWidget* w = widget();
    if (!w) return;
    const bool following = g_following_focus;
    g_following_focus = following || has_focus_;
    w->setEnabled(v);
    if (v && has_focus_ && form_->Visible() && !form_->IsUnloaded()) w->setFocus(Qt::OtherFocusReason);
    g_following_focus = following;
}

bool Control::usable() const {
    QWidget* w = widget();
    if (!w) return enabled_;
    QWidget* top = form_->window();
    return visible_ && enabled_ && w->isVisibleTo(top) && w->isEnabledTo(top);
}

void Control::Move(float left, float top, float width, float height) {
    if (width < 0 || height < 0) rt::raise(rt::ErrInvalidPropertyValue, name_);
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (auto* w = widget()) w->setGeometry(px(left), px(top), px(width), px(height));
}

Control& Control::Place(float left, float top, float width, float height, const Look& look) {
    Move(left, top, width, height);
    return setLook(look);
}

Control& Control::setLook(const Look& look) {
    if (look.back >= 0) setBackColor(look.back);
    if (look.fore >= 0) setForeColor(look.fore);
    if (look.size > 0) setFontSize(look.size);
    if (look.bold >= 0) setFontBold(look.bold != 0);
    if (look.align >= 0) {
        if (auto* l = dynamic_cast<Label*>(this)) l->setAlignment(look.align);
        else if (auto* t = dynamic_cast<TextBox*>(this)) t->setAlignment(look.align);
    }
    if (look.opaque >= 0)
        if (auto* l = dynamic_cast<Label*>(this)) l->setBackStyleOpaque(look.opaque != 0);
    return *this;
}

void Control::ZOrder(int position) {
    if (auto* w = widget()) position == 0 ? w->raise() : w->lower();
}

// The colours a window gives a control are its enabled look. Disabled, an
// input box (its base and text) and every text take the style's disabled
// colours, so a disabled box looks disabled whatever colour it was given;
// the back colour of labels, frames and buttons stays.
void Control::apply_colours() {
    QWidget* w = widget();
    if (!w) return;
    QPalette p = w->palette();
    const QPalette style = QApplication::palette(w);
    if (back_colour_ >= 0) {
        for (auto r : {QPalette::Window, QPalette::Button}) p.setColor(r, qcolour(back_colour_));
        for (auto g : {QPalette::Active, QPalette::Inactive}) p.setColor(g, QPalette::Base, qcolour(back_colour_));
        p.setColor(QPalette::Disabled, QPalette::Base, style.color(QPalette::Disabled, QPalette::Base));
        w->setAutoFillBackground(true);
    }
    if (fore_colour_ >= 0)
        for (auto r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            for (auto g : {QPalette::Active, QPalette::Inactive}) p.setColor(g, r, qcolour(fore_colour_));
            p.setColor(QPalette::Disabled, r, style.color(QPalette::Disabled, r));
        }
    if (const NumberEntry* n = number_entry(*this)) {
        // a box showing a refused entry is red until its text changes
        const QColor base = n->marked() ? QColor(255, 96, 96)
                            : back_colour_ >= 0 ? qcolour(back_colour_)
                                                : style.color(QPalette::Active, QPalette::Base);
        for (auto g : {QPalette::Active, QPalette::Inactive}) p.setColor(g, QPalette::Base, base);
    }
    w->setPalette(p);
}

void Control::setBackColor(int c) {
    if (c == back_colour_) return;  // the palette has it already
    const bool to_default = c < 0 && back_colour_ >= 0;
    back_colour_ = c;
    if (QWidget* w = widget(); w && to_default) {
        // the colour given earlier goes: the control takes its window's
        // colours again, as before any was given
        w->setPalette(QPalette());
        w->setAutoFillBackground(false);
    }
    apply_colours();
}
int Control::ForeColor() const { return fore_colour_ < 0 ? vbBlack : fore_colour_; }
void Control::setForeColor(int c) {
    fore_colour_ = c;
    apply_colours();
}

void Control::apply_font() {
    QWidget* w = widget();
    if (!w) return;
    QFont f = w->font();
    if (font_size_ > 0) f.setPointSizeF(font_size_);
    f.setBold(font_bold_);
    w->setFont(f);
}
void Control::setFontSize(float pt) {
    font_size_ = pt;
    apply_font();
}
void Control::setFontBold(bool b) {
    font_bold_ = b;
    apply_font();
}
void Control::setToolTipText(const std::string& t) {
    tooltip_ = t;
    if (auto* w = widget()) w->setToolTip(qs(t));
}

namespace {
// Whether a widget would show but for tab pages not chosen: every hidden
// widget from it up to its window is a page of a tab strip.
bool hidden_by_pages(QWidget* w, QWidget* top) {
    bool page = false;
    for (QWidget* p = w; p && p != top; p = p->parentWidget()) {
        if (!p->isHidden()) continue;
        QWidget* stack = p->parentWidget();
        if (p == w || !qobject_cast<QStackedWidget*>(stack) || !qobject_cast<QTabWidget*>(stack->parentWidget()))
            return false;
        page = true;
    }
    return page;
}
}  // namespace

// A control of a hidden window (not shown yet, or hidden) cannot take the
// focus: error 5, as in the toolkit the windows were written for. A control
// on a tab page not chosen is left alone: the focus stays where it is (a
// LostFocus handler may ask for a box of the page the user just left).
void Control::SetFocus() {
    if (can_focus_ && visible_ && enabled_ && form_->Visible() && widget() &&
        widget()->isEnabledTo(form_->window()) && hidden_by_pages(widget(), form_->window()))
        return;
    if (!can_focus_ || !usable() || !form_->Visible()) rt::raise(rt::ErrInvalidProcedureCall, name_);
    FormAccess::move_focus(*form_, this);
}
bool Control::HasFocus() const { return form_->ActiveControl() == this; }

bool focus_first(std::initializer_list<Control*> controls) {
    for (Control* c : controls) {
        if (!c || !c->focusable() || !c->usable()) continue;
        try {
            c->SetFocus();
            return true;
        } catch (const rt::Error&) {
        }
    }
    return false;
}

void Control::deliver_key(int key_code, int ascii, int shift) {
    Busy b(form_);
    int code = key_code;
    // Enter in a box showing a refused entry goes no further: it says why
    if (code == vbKeyReturn && !(shift & (vbCtrlMask | vbAltMask))) {
        if (NumberEntry* n = number_entry(*this); n && shows_refusal(*n)) {
            say_refused(*this);
            return;
        }
    }
    fire(ev_KeyDown, code, shift);
    if (form_->IsUnloaded()) return;
    if (ascii) {
        ControlBridge::deliver_char(*this, code, ascii, shift);
    } else if (code) {
        // a key that moves the caret or deletes ends a refusal (Shift and
        // the like alone do not)
        auto* n = number_entry(*this);
        if (n && code >= vbKeyPageUp && code <= vbKeyDelete) n->end_refusal();
        key_edit(code, 0, shift);
        // Delete that leaves the box empty leaves no refused figure in it
        if (n && code == vbKeyDelete && n->marked() && !n->read_only() && n->line()->text().trimmed().isEmpty())
            n->unmark();
    }
}

void ControlBridge::deliver_char(Control& ctl, int key_code, int ascii, int shift) {
    NumberEntry* n = number_entry(ctl);
    if (n && n->read_only()) n = nullptr;
    if (n) {
        if (ascii < 32) {
            const bool take_back = ascii == vbKeyBack && n->refused();
            n->end_refusal();
            if (take_back) {  // Backspace takes back the refused keys
                n->unmark();
                return;
            }
        } else {  // a refused key was refused alone: this one is judged as typed
            n->key_was_comma = ascii == ',';
            ascii = int(rt::entry_char(char32_t(ascii), n->rule));
        }
    }
    int a = ascii;
    const bool had_focus = ctl.has_focus_;
    ctl.fire(ctl.ev_KeyPress, a);
    if (ctl.form().IsUnloaded()) return;
    if (a) ctl.key_edit(key_code, a, shift);
    // the window's own filter refused it (a key that sent the focus on is
    // no refusal); a paste into a box without the focus is refused alike
    else if (n && ascii >= 32 && ctl.has_focus_ == had_focus) n->refuse_key(ascii, n->key_words(ascii));
    // a key that leaves the box empty leaves no refused figure in it
    if (n && ascii == vbKeyBack && n->marked() && n->line()->text().trimmed().isEmpty()) n->unmark();
    // a read-only box takes no typing and says why, with its tip, beside it
    if (ascii >= 32 && ctl.has_focus_ == had_focus)
        if (auto* box = dynamic_cast<TextBox*>(&ctl); box && box->Locked() && !box->ToolTipText().empty())
            if (QWidget* w = box->widget(); w && w->isVisible())
                QToolTip::showText(w->mapToGlobal(QPoint(0, w->height())), qs(box->ToolTipText()), w);
}

bool shows_refusal(NumberEntry& n) {
    if (n.read_only()) return false;
    if (n.marked() || n.judge_typed()) return true;
    std::string why;
    if (!n.unreadable(&why)) return false;
    n.refuse(why, false);
    return true;
}

NumberEntry* number_entry(const Control& c) {
    QWidget* w = c.widget();
    auto* le = qobject_cast<QLineEdit*>(w);
    if (!le)
        if (auto* cb = qobject_cast<QComboBox*>(w)) le = cb->lineEdit();
    if (!le) return nullptr;
    return dynamic_cast<NumberEntry*>(const_cast<QValidator*>(le->validator()));
}

bool refused(const Control& box) {
    const NumberEntry* n = number_entry(box);
    return n && n->marked();
}

std::string refusal_reason(const Control& box) {
    const NumberEntry* n = number_entry(box);
    return n && n->marked() ? n->reason() : "";
}

std::string largest_figure(const Control& box) {
    const NumberEntry* n = number_entry(box);
    if (!n) return "";
    const rt::NumberRule& r = n->rule;
    if (r.kind == rt::NumberKind::Code) return std::string(std::size_t(r.digits), '9');
    const std::string pattern = r.decimals == 3 ? "#,##0.000" : r.decimals == 2 ? "#,##0.00" : "#,##0";
    std::string widest = r.sign ? "-" : "";  // appended: GCC 12 warns (falsely) of literal + temporary
    widest += rt::shown_number(r.max, pattern);
    // a box of fewer characters holds no more of them (digits are the widest)
    if (const auto* t = dynamic_cast<const TextBox*>(&box); t && t->MaxLength() > 0 &&
                                                           std::size_t(t->MaxLength()) < widest.size())
        widest.assign(std::size_t(t->MaxLength()), '9');
    return widest;
}

void setFigureName(Control& box, const std::string& name) {
    NumberEntry* n = number_entry(box);
    if (!n) rt::raise(rt::ErrInvalidProcedureCall, box.Name());
    n->figure_name = name;
}

void say_refused(Control& box) {
    NumberEntry* n = number_entry(box);
    if (!n || !n->marked()) return;
    n->reason_said();
    const std::string what = n->figure_name.empty() ? std::string("This box") : n->figure_name;
    const std::string reason = n->reason();
    // a box the refusal left empty shows nothing to correct: say how the red goes
    const std::string how = n->line()->text().trimmed().isEmpty()
                                ? "type the figure, or press Backspace to leave the box empty."
                                : "correct the figure.";
    msgbox(what + ": " + reason + ".\nNothing is added or saved while the box is red: " + how,
           OkOnly | Exclamation, "message");
    if (!box.form().IsUnloaded() && box.form().Visible() && box.Visible() && box.Enabled() && !box.HasFocus()) {
        try {
            box.SetFocus();
        } catch (const rt::Error&) {  // on a tab page not shown, or in a frame hidden: the message names it
        }
    }
}

bool refused_entry(std::initializer_list<Control*> boxes) {
    for (Control* c : boxes)
        if (NumberEntry* n = number_entry(*c); n && shows_refusal(*n)) {
            say_refused(*c);
            return true;
        }
    return false;
}

bool refused_entry(Form& f) {
    for (Control* c : f.controls())
        if (NumberEntry* n = number_entry(*c); n && shows_refusal(*n)) {
            say_refused(*c);
            return true;
        }
    return false;
}

void Control::key_edit(int, int, int) {}

void Control::user_click() {
    if (under_cover(*form_)) return;
    Busy b(form_);
    if (can_focus_) FormAccess::move_focus(*form_, this);
    if (!form_->IsUnloaded()) fire(ev_Click);
}

}  // namespace ui
