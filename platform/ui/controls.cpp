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
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/rt/error.h"
#include "platform/ui/detail.h"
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

QString char_text(int code_point) {
    char32_t c = char32_t(code_point);
    return QString::fromUcs4(&c, 1);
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

}  // namespace

// ---- the bridge from Qt events ------------------------------------------------

bool ControlBridge::eventFilter(QObject*, QEvent* e) {
    Control* ctl = c;
    if (!ctl || ctl->form().IsUnloaded()) return false;
    switch (e->type()) {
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
        if (shift & vbCtrlMask) {  // copy and the like stay Qt's
            ctl->fire(ctl->ev_KeyDown, code, shift);
            return false;
        }
        ctl->deliver_key(code, ascii_of(k), shift);
        for (uint extra : more_chars(k)) {
            if (ctl->form().IsUnloaded()) break;
            int a = int(extra);
            ctl->fire(ctl->ev_KeyPress, a);
            if (a && !ctl->form().IsUnloaded()) ctl->key_edit(0, a, shift);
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
            ctl->focusable())
            FormAccess::move_focus(ctl->form(), ctl);
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        pressed_inside = true;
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
void Control::setEnabled(bool v) {
    enabled_ = v;
    if (auto* w = widget()) w->setEnabled(v);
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
    w->setPalette(p);
}

void Control::setBackColor(int c) {
    back_colour_ = c;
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

// A control of a hidden window (not shown yet, or hidden) cannot take the
// focus: error 5, as in the toolkit the windows were written for.
void Control::SetFocus() {
    if (!can_focus_ || !usable() || !form_->Visible()) rt::raise(rt::ErrInvalidProcedureCall, name_);
    FormAccess::move_focus(*form_, this);
}
bool Control::HasFocus() const { return form_->ActiveControl() == this; }

void Control::deliver_key(int key_code, int ascii, int shift) {
    Busy b(form_);
    int code = key_code;
    fire(ev_KeyDown, code, shift);
    if (form_->IsUnloaded()) return;
    if (ascii) {
        int a = ascii;
        fire(ev_KeyPress, a);
        if (a && !form_->IsUnloaded()) key_edit(code, a, shift);
    } else if (code) {
        key_edit(code, 0, shift);
    }
}

void Control::key_edit(int, int, int) {}

void Control::user_click() {
    Busy b(form_);
    if (can_focus_) FormAccess::move_focus(*form_, this);
    if (!form_->IsUnloaded()) fire(ev_Click);
}

// ---- Label ----------------------------------------------------------------------

Label::Label(Container* parent, const char* name, const std::string& caption)
    : Control(parent, name), caption_(caption) {
    auto* l = new QLabel(qs(caption));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    click_on_release_ = true;
    set_widget(l, false);
    describe(caption_);
}

void Label::setCaption(const std::string& c) {
    caption_ = c;
    static_cast<QLabel*>(widget())->setText(qs(c));
    describe(c);
    fire(ev_Change);
}

void Label::setAlignment(int a) {
    alignment_ = a;
    Qt::Alignment h = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    static_cast<QLabel*>(widget())->setAlignment(h | Qt::AlignTop);
}

void Label::setBackStyleOpaque(bool o) {
    opaque_ = o;
    apply_colours();
}

void Label::apply_colours() {
    Control::apply_colours();
    if (auto* w = widget()) w->setAutoFillBackground(opaque_ && back_colour_ >= 0);
}

// ---- TextBox ----------------------------------------------------------------------

namespace {
QLineEdit* line(QWidget* w) { return static_cast<QLineEdit*>(w); }

// A one-line edit whose context-menu Paste goes through the box's key
// filter like a typed text (see TextBox::Paste).
class FilteredLineEdit final : public QLineEdit {
public:
    explicit FilteredLineEdit(TextBox* box) : box_(box) { setAcceptDrops(false); }

protected:
    void contextMenuEvent(QContextMenuEvent* e) override {
        std::unique_ptr<QMenu> menu(createStandardContextMenu());
        for (QAction* a : menu->actions()) {
            if (a->objectName() != "edit-paste") continue;
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            QObject::connect(a, &QAction::triggered, this,
                             [this] { box_->Paste(ss(QGuiApplication::clipboard()->text())); });
        }
        menu->exec(e->globalPos());
    }

private:
    TextBox* box_;
};
}  // namespace

TextBox::TextBox(Container* parent, const char* name, int flags) : Control(parent, name) {
    auto* le = new FilteredLineEdit(this);
    set_widget(le, true);
    if (flags & Password) setPasswordChar("*");
    if (flags & TextBoxFlags::Locked) setLocked(true);
    QObject::connect(le, &QLineEdit::textChanged, bridge_.get(), [this] { fire(ev_Change); });
}

std::string TextBox::Text() const { return ss(line(widget())->text()); }
void TextBox::setText(const std::string& t) {
    auto* le = line(widget());
    QString q = qs(t);
    if (max_length_ > 0 && q.size() > max_length_) q.truncate(max_length_);
    le->setText(q);
}
int TextBox::SelStart() const {
    auto* le = line(widget());
    return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
}
void TextBox::setSelStart(int s) {
    auto* le = line(widget());
    le->setCursorPosition(std::clamp(s, 0, int(le->text().size())));
}
int TextBox::SelLength() const { return int(line(widget())->selectedText().size()); }
void TextBox::setSelLength(int n) {
    auto* le = line(widget());
    int start = SelStart();
    n = std::clamp(n, 0, int(le->text().size()) - start);
    if (n == 0) le->setCursorPosition(start);
    else le->setSelection(start, n);
}
std::string TextBox::SelText() const { return ss(line(widget())->selectedText()); }
void TextBox::setMaxLength(int n) {
    max_length_ = n;
    line(widget())->setMaxLength(n > 0 ? n : 32767);
}
void TextBox::setLocked(bool l) {
    locked_ = l;
    line(widget())->setReadOnly(l);
}
void TextBox::setPasswordChar(const std::string& c) {
    password_ = !c.empty();
    line(widget())->setEchoMode(password_ ? QLineEdit::Password : QLineEdit::Normal);
}
void TextBox::setAlignment(int a) {
    alignment_ = a;
    line(widget())->setAlignment(a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft);
}
void TextBox::Paste(const std::string& text) {
    Busy b(&form());
    for (char32_t ch : qs(text).toUcs4()) {
        if (ch < 32 || ch == 127) continue;
        int a = int(ch);
        fire(ev_KeyPress, a);
        if (form().IsUnloaded()) return;
        if (a) key_edit(0, a, 0);
    }
}

void TextBox::key_edit(int code, int ascii, int shift) { edit_line(line(widget()), code, ascii, shift, locked_); }

// ---- CommandButton ----------------------------------------------------------------

CommandButton::CommandButton(Container* parent, const char* name, const std::string& caption)
    : Control(parent, name), caption_(caption) {
    auto* b = new QPushButton(qs(caption));
    b->setAutoDefault(false);
    set_widget(b, true);
    describe(caption_);
    // a press that did not come with the focus (an accessibility action)
    // moves the focus first, as a mouse click does
    QObject::connect(b, &QPushButton::clicked, bridge_.get(), [this] {
        Busy busy(form_);
        if (!has_focus_ && usable()) FormAccess::move_focus(*form_, this);
        if (!form_->IsUnloaded()) fire(ev_Click);
    });
}
void CommandButton::setCaption(const std::string& c) {
    caption_ = c;
    static_cast<QPushButton*>(widget())->setText(qs(c));
    describe(c);
}
void CommandButton::setValue(bool pressed) {
    if (pressed) fire(ev_Click);
}
void CommandButton::setPicture(const Picture& p) {
    picture_ = p;
    auto* b = static_cast<QPushButton*>(widget());
    if (p.empty()) {
        b->setIcon(QIcon());
        return;
    }
    b->setIcon(QIcon(QPixmap::fromImage(*p.image())));
    b->setIconSize(QSize(p.width_px(), p.height_px()));
}
void CommandButton::key_edit(int, int ascii, int) {
    if (ascii == 13 || ascii == 32) fire(ev_Click);
}
void CommandButton::apply_colours() {
    Control::apply_colours();
    if (auto* w = widget(); w && back_colour_ >= 0) {
        auto c = qcolour(back_colour_);
        w->setStyleSheet(QString("QPushButton { background-color: %1; }").arg(c.name()));
    }
}

// ---- ComboBox ----------------------------------------------------------------------

namespace {
QComboBox* combo(QWidget* w) { return static_cast<QComboBox*>(w); }

// What a screen reader gets of a combo box: its name is the control's name
// (Qt names a combo box by its current text on Linux, so a box could not be
// found by its name once it shows a value), its value and description the
// text it shows; its list and edit box are its children; pressing it opens
// the list.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* cb) : QAccessibleWidget(cb, QAccessible::ComboBox) {}
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return widget()->accessibleName();
        case QAccessible::Value:
        case QAccessible::Description: return box()->currentText();
        default: return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int i) const override {
        if (i == 0) return QAccessible::queryAccessibleInterface(box()->view());
        if (i == 1 && box()->lineEdit()) return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == c) return i;
        return -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) box()->showPopup();
    }
};

QAccessibleInterface* combo_accessible(const QString& class_name, QObject* o) {
    if (class_name == QLatin1String("QComboBox") && o && o->property("tavrin_control").toBool())
        return new ComboAccessible(static_cast<QComboBox*>(o));
    return nullptr;
}
}  // namespace

ComboBox::ComboBox(Container* parent, const char* name, int style) : Control(parent, name), style_(style) {
    static const bool factory = [] {
        QAccessible::installFactory(&combo_accessible);
        return true;
    }();
    (void)factory;
    auto* cb = new QComboBox;
    cb->setProperty("tavrin_control", true);
    cb->setEditable(style != vbComboDropdownList);
    cb->setInsertPolicy(QComboBox::NoInsert);
    set_widget(cb, true);
    if (auto* le = cb->lineEdit()) {
        le->installEventFilter(bridge_.get());
        le->setObjectName(qs(name_) + "_edit");
    }
    // A pick of the user runs Click, also when it is the entry already shown
    // (Qt tells of that only through activated, after currentIndexChanged).
    QObject::connect(cb, &QComboBox::currentIndexChanged, bridge_.get(), [this](int) {
        if (programmatic_) return;
        click_ran_ = true;
        fire(ev_Click);
    });
    QObject::connect(cb, &QComboBox::activated, bridge_.get(), [this](int) {
        if (programmatic_) return;
        if (!click_ran_) fire(ev_Click);
        click_ran_ = false;
    });
    QObject::connect(cb, &QComboBox::editTextChanged, bridge_.get(), [this](const QString&) {
        if (!programmatic_) fire(ev_Change);
    });
}

std::string ComboBox::Text() const { return ss(combo(widget())->currentText()); }

void ComboBox::select(int index) {
    auto* cb = combo(widget());
    programmatic_ = true;
    QString before = cb->currentText();
    cb->setCurrentIndex(index);
    programmatic_ = false;
    if (style_ != vbComboDropdownList && cb->currentText() != before) fire(ev_Change);
    fire(ev_Click);
}

void ComboBox::setText(const std::string& t) {
    auto* cb = combo(widget());
    int idx = cb->findText(qs(t), Qt::MatchFixedString);
    if (style_ == vbComboDropdownList) {
        if (idx < 0) rt::raise(383, "'Text' property is read-only", name_);
        select(idx);
        return;
    }
    // Change runs whenever the text differs, whether it is an entry or not
    QString before = cb->currentText();
    programmatic_ = true;
    if (idx >= 0 && cb->itemText(idx) == qs(t)) cb->setCurrentIndex(idx);
    cb->setEditText(qs(t));
    programmatic_ = false;
    if (cb->currentText() != before) fire(ev_Change);
}

void ComboBox::AddItem(const std::string& item) {
    auto* cb = combo(widget());
    programmatic_ = true;
    QString keep = cb->currentText();
    bool editable = style_ != vbComboDropdownList;
    int before = cb->currentIndex();
    cb->addItem(qs(item));
    // adding never selects: a pick-only list stays without a choice
    if (before < 0) cb->setCurrentIndex(-1);
    if (editable) cb->setEditText(keep);
    programmatic_ = false;
}
void ComboBox::RemoveItem(int index) {
    if (index < 0 || index >= ListCount()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    programmatic_ = true;
    combo(widget())->removeItem(index);
    programmatic_ = false;
}
void ComboBox::Clear() {
    auto* cb = combo(widget());
    programmatic_ = true;
    cb->clear();
    programmatic_ = false;
    if (style_ != vbComboDropdownList) fire(ev_Change);
}
int ComboBox::ListCount() const { return combo(widget())->count(); }
std::string ComboBox::List(int i) const {
    auto* cb = combo(widget());
    return (i >= 0 && i < cb->count()) ? ss(cb->itemText(i)) : "";
}
int ComboBox::ListIndex() const {
    auto* cb = combo(widget());
    int i = cb->currentIndex();
    if (i < 0) return -1;
    if (style_ != vbComboDropdownList && cb->itemText(i) != cb->currentText()) return -1;
    return i;
}
void ComboBox::setListIndex(int i) {
    if (i < -1 || i >= ListCount()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    select(i);
}
void ComboBox::user_pick(int index) {
    if (index < 0 || index >= ListCount()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    if (!form_->IsUnloaded()) select(index);
}
void ComboBox::key_edit(int code, int ascii, int shift) {
    auto* cb = combo(widget());
    if (style_ != vbComboDropdownList) {
        if (code == vbKeyDown || code == vbKeyUp) {
            int i = cb->currentIndex() + (code == vbKeyDown ? 1 : -1);
            if (i >= 0 && i < cb->count()) select(i);
            return;
        }
        edit_line(cb->lineEdit(), code, ascii, shift, false);
        return;
    }
    int i = -1;
    if (code == vbKeyDown || code == vbKeyUp) i = cb->currentIndex() + (code == vbKeyDown ? 1 : -1);
    else if (ascii >= 32) {
        QString ch = char_text(ascii);
        for (int k = 0; k < cb->count(); ++k)
            if (cb->itemText(k).startsWith(ch, Qt::CaseInsensitive)) { i = k; break; }
    }
    if (i >= 0 && i < cb->count() && i != cb->currentIndex()) select(i);
}

// ---- Timer ------------------------------------------------------------------------

Timer::Timer(Container* parent, const char* name, int interval_ms, bool enabled)
    : Control(parent, name), interval_(interval_ms), on_(enabled) {
    restart();
}
Timer::~Timer() = default;

void Timer::restart() {
    if (test_mode() || dead_) {
        qtimer_.reset();
        return;
    }
    if (!qtimer_) {
        auto* t = new QTimer;
        QObject::connect(t, &QTimer::timeout, t, [this] { tick(); });
        qtimer_.reset(t);
    }
    auto* t = static_cast<QTimer*>(qtimer_.get());
    if (on_ && interval_ > 0) t->start(interval_);
    else t->stop();
}
void Timer::setInterval(int ms) {
    if (ms < 0 || ms > 65535) rt::raise(rt::ErrInvalidPropertyValue, name_);
    interval_ = ms;
    restart();
}
void Timer::setEnabled(bool on) {
    on_ = on;
    restart();
}
bool Timer::tick() {
    if (!on_ || interval_ <= 0 || dead_ || form_->IsUnloaded()) return false;
    fire(ev_Timer);
    return true;
}
void Timer::stop_for_unload() {
    dead_ = true;
    qtimer_.reset();
}

// ---- ProgressBar --------------------------------------------------------------------

ProgressBar::ProgressBar(Container* parent, const char* name) : Control(parent, name) {
    auto* p = new QProgressBar;
    p->setTextVisible(false);
    set_widget(p, false);
    show_value();
}
void ProgressBar::show_value() {
    auto* p = static_cast<QProgressBar*>(widget());
    p->setRange(int(min_), int(max_));
    p->setValue(int(value_));
}
void ProgressBar::setMin(float v) {
    if (v > max_) rt::raise(rt::ErrInvalidPropertyValue, name_);
    min_ = v;
    if (value_ < min_) value_ = min_;
    show_value();
}
void ProgressBar::setMax(float v) {
    if (v < min_) rt::raise(rt::ErrInvalidPropertyValue, name_);
    max_ = v;
    if (value_ > max_) value_ = max_;
    show_value();
}
void ProgressBar::setValue(float v) {
    if (v < min_ || v > max_) rt::raise(rt::ErrInvalidPropertyValue, name_);
    value_ = v;
    show_value();
}

// ---- DTPicker -----------------------------------------------------------------------

namespace {
QDateTime qdt(const rt::DateTime& v) {
    return QDateTime(QDate(v.date.year, v.date.month, v.date.day), QTime(v.time.hour, v.time.minute, v.time.second));
}
}  // namespace

DTPicker::DTPicker(Container* parent, const char* name, int format) : Control(parent, name), format_(format) {
    auto* e = new QDateTimeEdit;
    if (format == dtpTime) e->setDisplayFormat("HH:mm:ss");
    else {
        e->setDisplayFormat("dd/MM/yyyy");
        e->setCalendarPopup(true);
    }
    set_widget(e, true);
    value_ = rt::now();
    show_value();
    QObject::connect(e, &QDateTimeEdit::dateTimeChanged, bridge_.get(), [this](const QDateTime& d) {
        if (programmatic_) return;
        rt::DateTime v = value_;
        if (format_ == dtpTime) v.time = {d.time().hour(), d.time().minute(), d.time().second()};
        else v.date = {d.date().year(), d.date().month(), d.date().day()};
        value_ = v;
        fire(ev_Change);
    });
}
void DTPicker::show_value() {
    programmatic_ = true;
    static_cast<QDateTimeEdit*>(widget())->setDateTime(qdt(value_));
    programmatic_ = false;
}
void DTPicker::setValue(const rt::DateTime& v) {
    if (!v.date.valid()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    value_ = v;
    show_value();
}
void DTPicker::setValue(const rt::Date& d) { setValue(rt::DateTime{d, value_.time}); }
void DTPicker::setValue(const rt::Time& t) { setValue(rt::DateTime{value_.date, t}); }
void DTPicker::setValue(const std::string& text) {
    static const std::regex dmy(R"(^\s*(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})(\s.*)?$)");
    static const std::regex ymd(R"(^\s*(\d{4})[/-](\d{1,2})[/-](\d{1,2})(\s.*)?$)");
    std::smatch m;
    auto parsed = rt::parse_datetime(text);
    if (std::regex_match(text, m, dmy) || std::regex_match(text, m, ymd)) {
        bool year_first = m[1].length() == 4;
        int y = std::stoi(year_first ? m[1].str() : m[3].str());
        int mo = std::stoi(m[2].str());
        int d = std::stoi(year_first ? m[3].str() : m[1].str());
        rt::Date date = rt::Date::strict(y, mo, d);
        setValue(rt::DateTime{date, parsed ? parsed->time : value_.time});
        return;
    }
    if (!parsed) rt::raise(rt::ErrTypeMismatch, name_);
    if (format_ == dtpTime) setValue(parsed->time);
    else setValue(*parsed);
}
std::string DTPicker::Text() const {
    return format_ == dtpTime ? rt::format_time(value_.time) : rt::short_date(value_.date);
}
void DTPicker::user_set(const rt::DateTime& v) {
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    value_ = v;
    show_value();
    fire(ev_Change);
}

// ---- OptionButton, CheckBox -----------------------------------------------------------

OptionButton::OptionButton(Container* parent, const char* name, const std::string& caption)
    : Control(parent, name), caption_(caption) {
    auto* r = new QRadioButton(qs(caption));
    r->setAutoExclusive(false);
    set_widget(r, true);
    describe(caption_);
    QObject::connect(r, &QRadioButton::clicked, bridge_.get(), [this, r](bool) {
        r->setChecked(value_);
        setValue(true);
    });
    // checked by other means than a click (an accessibility toggle): the
    // same as the user's click; an option is never unchecked by itself
    QObject::connect(r, &QRadioButton::toggled, bridge_.get(), [this, r](bool on) {
        if (syncing_ || on == value_) return;
        if (!on) {
            syncing_ = true;
            r->setChecked(true);
            syncing_ = false;
            return;
        }
        user_click();
    });
}
void OptionButton::setCaption(const std::string& c) {
    caption_ = c;
    static_cast<QRadioButton*>(widget())->setText(qs(c));
    describe(c);
}
void OptionButton::setValue(bool v) {
    bool was = value_;
    if (v)
        for (Control* c : form_->controls())
            if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this && o->parent_ == parent_ && o->value_) {
                o->value_ = false;
                o->syncing_ = true;
                static_cast<QRadioButton*>(o->widget())->setChecked(false);
                o->syncing_ = false;
            }
    value_ = v;
    syncing_ = true;
    static_cast<QRadioButton*>(widget())->setChecked(v);
    syncing_ = false;
    if (v && !was) fire(ev_Click);
}
void OptionButton::user_click() {
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    if (!form_->IsUnloaded()) setValue(true);
}

CheckBox::CheckBox(Container* parent, const char* name, const std::string& caption)
    : Control(parent, name), caption_(caption) {
    auto* c = new QCheckBox(qs(caption));
    set_widget(c, true);
    describe(caption_);
    QObject::connect(c, &QCheckBox::clicked, bridge_.get(), [this, c](bool on) {
        c->setChecked(value_ == vbChecked);
        setValue(on ? vbChecked : vbUnchecked);
    });
    // toggled by other means than a click (an accessibility toggle): the
    // same as the user's click
    QObject::connect(c, &QCheckBox::toggled, bridge_.get(), [this](bool on) {
        if (syncing_ || on == (value_ == vbChecked)) return;
        user_click();
    });
}
void CheckBox::setCaption(const std::string& c) {
    caption_ = c;
    static_cast<QCheckBox*>(widget())->setText(qs(c));
    describe(c);
}
void CheckBox::setValue(int v) {
    if (v < 0 || v > 2) rt::raise(rt::ErrInvalidPropertyValue, name_);
    bool changed = v != value_;
    value_ = v;
    syncing_ = true;
    static_cast<QCheckBox*>(widget())->setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    syncing_ = false;
    if (changed) fire(ev_Click);
}
void CheckBox::user_click() {
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    if (!form_->IsUnloaded()) setValue(value_ == vbChecked ? vbUnchecked : vbChecked);
}
void CheckBox::key_edit(int, int ascii, int) {
    if (ascii == 32) setValue(value_ == vbChecked ? vbUnchecked : vbChecked);
}

// ---- Frame, PictureBox, Image -----------------------------------------------------------

Frame::Frame(Container* parent, const char* name, const std::string& caption)
    : Control(parent, name), caption_(caption) {
    auto* g = new QGroupBox(qs(caption));
    click_on_release_ = true;
    set_widget(g, false);
    describe(caption_);
}
void Frame::setCaption(const std::string& c) {
    caption_ = c;
    static_cast<QGroupBox*>(widget())->setTitle(qs(c));
    describe(c);
}

PictureBox::PictureBox(Container* parent, const char* name) : Control(parent, name) {
    auto* l = new QLabel;
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    click_on_release_ = true;
    set_widget(l, false);
}
void PictureBox::setPicture(const Picture& p) {
    picture_ = p;
    auto* l = static_cast<QLabel*>(widget());
    l->setPixmap(p.empty() ? QPixmap() : QPixmap::fromImage(*p.image()));
}
void PictureBox::apply_colours() {
    Control::apply_colours();
}

Image::Image(Container* parent, const char* name) : Control(parent, name) {
    auto* l = new QLabel;
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    click_on_release_ = true;
    set_widget(l, false);
}
void Image::show_picture() {
    auto* l = static_cast<QLabel*>(widget());
    l->setScaledContents(stretch_);
    l->setPixmap(picture_.empty() ? QPixmap() : QPixmap::fromImage(*picture_.image()));
}
void Image::setPicture(const Picture& p) {
    picture_ = p;
    show_picture();
}
void Image::setStretch(bool s) {
    stretch_ = s;
    show_picture();
}

// ---- TabStrip ------------------------------------------------------------------------------

struct TabStrip::Page : Container {
    Page(TabStrip* t, QWidget* w) : ts(t), w(w) {}
    Form& form() override { return ts->form(); }
    QWidget* host() override { return w; }
    TabStrip* ts;
    QWidget* w;
};

TabStrip::TabStrip(Container* parent, const char* name) : Control(parent, name) {
    auto* t = new QTabWidget;
    set_widget(t, true);
    // the tab bar is the tab strip: a press on a tab focuses the strip (the
    // old control's LostFocus runs while its page still shows), keys reach
    // the strip's handlers
    t->tabBar()->installEventFilter(bridge_.get());
    QObject::connect(t, &QTabWidget::currentChanged, bridge_.get(), [this, t](int i) {
        if (programmatic_ || i < 0) return;
        Busy b(form_);
        if (!has_focus_ && usable()) {
            // a tab chosen without the mouse (an accessibility action): the
            // strip takes the focus first, as a press on the tab gives it,
            // with the old page shown while the old control is left
            programmatic_ = true;
            t->setCurrentIndex(current_);
            programmatic_ = false;
            FormAccess::move_focus(*form_, this);
            if (form_->IsUnloaded()) return;
            programmatic_ = true;
            t->setCurrentIndex(i);
            programmatic_ = false;
        }
        current_ = i;
        fire(ev_Click);
    });
}
TabStrip::~TabStrip() = default;

// Left and Right choose the tab before or after, as on the tab bar.
void TabStrip::key_edit(int code, int, int) {
    int to = current_;
    if (code == vbKeyLeft) to = std::max(0, current_ - 1);
    else if (code == vbKeyRight) to = std::min(Tabs() - 1, current_ + 1);
    if (to != current_) setTab(to);
}

Container* TabStrip::page(int index) {
    auto* t = static_cast<QTabWidget*>(widget());
    while (int(pages_.size()) <= index) {
        auto* w = new QWidget;
        int n = int(pages_.size());
        w->setObjectName(qs(name_ + "_page" + std::to_string(n)));
        programmatic_ = true;
        t->addTab(w, QString("Tab %1").arg(n));
        t->setCurrentIndex(current_);
        programmatic_ = false;
        pages_.push_back(std::make_unique<Page>(this, w));
    }
    return pages_[std::size_t(index)].get();
}
int TabStrip::Tabs() const { return int(pages_.size()); }
void TabStrip::setTabCaption(int index, const std::string& caption) {
    page(index);
    static_cast<QTabWidget*>(widget())->setTabText(index, qs(caption));
}
std::string TabStrip::TabCaption(int index) const {
    if (index < 0 || index >= Tabs()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    return ss(static_cast<QTabWidget*>(widget())->tabText(index));
}
void TabStrip::setTab(int index) {
    if (index < 0 || index >= Tabs()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    bool changed = index != current_;
    current_ = index;
    programmatic_ = true;
    static_cast<QTabWidget*>(widget())->setCurrentIndex(index);
    programmatic_ = false;
    if (changed) fire(ev_Click);
}

// ---- HScrollBar ------------------------------------------------------------------------------

HScrollBar::HScrollBar(Container* parent, const char* name) : Control(parent, name) {
    auto* s = new QScrollBar(Qt::Horizontal);
    set_widget(s, true);
    sync();
    QObject::connect(s, &QScrollBar::valueChanged, bridge_.get(), [this](int v) {
        if (programmatic_ || v == value_) return;
        value_ = v;
        fire(ev_Change);
    });
}
void HScrollBar::sync() {
    auto* s = static_cast<QScrollBar*>(widget());
    programmatic_ = true;
    s->setRange(std::min(min_, max_), std::max(min_, max_));
    s->setSingleStep(small_);
    s->setPageStep(large_);
    s->setValue(value_);
    programmatic_ = false;
}
void HScrollBar::setMin(int v) {
    min_ = v;
    if (value_ < std::min(min_, max_)) value_ = std::min(min_, max_);
    sync();
}
void HScrollBar::setMax(int v) {
    max_ = v;
    if (value_ > std::max(min_, max_)) value_ = std::max(min_, max_);
    sync();
}
void HScrollBar::setValue(int v) {
    if (v < std::min(min_, max_) || v > std::max(min_, max_)) rt::raise(rt::ErrInvalidPropertyValue, name_);
    bool changed = v != value_;
    value_ = v;
    sync();
    if (changed) fire(ev_Change);
}
void HScrollBar::setSmallChange(int v) {
    small_ = v;
    sync();
}
void HScrollBar::setLargeChange(int v) {
    large_ = v;
    sync();
}

// ---- DriveListBox, DirListBox ------------------------------------------------------------------

namespace {
std::vector<std::string> mount_points() {
    static const std::set<std::string> pseudo = {
        "proc", "sysfs", "devpts", "devtmpfs", "cgroup", "cgroup2", "mqueue", "debugfs", "tracefs",
        "securityfs", "pstore", "bpf", "autofs", "hugetlbfs", "fusectl", "configfs", "binfmt_misc",
        "rpc_pipefs", "nsfs", "efivarfs", "ramfs"};
    std::set<std::string> out{"/"};
    std::ifstream in("/proc/mounts");
    std::string dev, dir, type, rest;
    while (in >> dev >> dir >> type && std::getline(in, rest)) {
        if (pseudo.count(type) || dir.rfind("/proc", 0) == 0 || dir.rfind("/sys", 0) == 0 || dir.rfind("/dev", 0) == 0 ||
            dir.rfind("/run", 0) == 0)
            continue;
        std::string clean;  // octal escapes such as \040 for a blank
        for (std::size_t i = 0; i < dir.size(); ++i) {
            if (dir[i] == '\\' && i + 3 < dir.size()) {
                clean += char(std::stoi(dir.substr(i + 1, 3), nullptr, 8));
                i += 3;
            } else clean += dir[i];
        }
        out.insert(clean);
    }
    return {out.begin(), out.end()};
}
}  // namespace

DriveListBox::DriveListBox(Container* parent, const char* name) : Control(parent, name) {
    auto* cb = new QComboBox;
    set_widget(cb, true);
    Refresh();
    // the user's pick runs Change, also when it is the drive already shown
    QObject::connect(cb, &QComboBox::activated, bridge_.get(), [this, cb](int i) {
        if (programmatic_ || i < 0) return;
        drive_ = ss(cb->itemText(i));
        fire(ev_Change);
    });
}
void DriveListBox::user_pick(int index) {
    if (index < 0 || index >= ListCount()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    drive_ = list_[std::size_t(index)];
    programmatic_ = true;
    combo(widget())->setCurrentIndex(index);
    programmatic_ = false;
    fire(ev_Change);
}
void DriveListBox::Refresh() {
    list_ = mount_points();
    auto* cb = combo(widget());
    programmatic_ = true;
    cb->clear();
    for (auto& d : list_) cb->addItem(qs(d));
    if (drive_.empty()) drive_ = list_.front();
    cb->setCurrentIndex(ListIndex());
    programmatic_ = false;
}
std::string DriveListBox::List(int i) const { return (i >= 0 && i < ListCount()) ? list_[std::size_t(i)] : ""; }
int DriveListBox::ListIndex() const {
    auto it = std::find(list_.begin(), list_.end(), drive_);
    return it == list_.end() ? -1 : int(it - list_.begin());
}
void DriveListBox::setDrive(const std::string& d) {
    auto it = std::find(list_.begin(), list_.end(), d);
    if (it == list_.end()) rt::raise(rt::ErrDeviceUnavailable, name_);
    bool changed = d != drive_;
    drive_ = d;
    programmatic_ = true;
    combo(widget())->setCurrentIndex(ListIndex());
    programmatic_ = false;
    if (changed) fire(ev_Change);
}

DirListBox::DirListBox(Container* parent, const char* name) : Control(parent, name) {
    auto* l = new QListWidget;
    set_widget(l, true);
    path_ = QDir::homePath().toStdString();
    Refresh();
    QObject::connect(l, &QListWidget::currentRowChanged, bridge_.get(), [this](int r) {
        if (!programmatic_) index_ = r < 0 ? -1 : r - int(chain_.size());
    });
    // a double click opens the folder of the row: one of the open folder's
    // sub-folders, or the open folder or any folder above it
    QObject::connect(l, &QListWidget::itemDoubleClicked, bridge_.get(), [this, l](QListWidgetItem* it) {
        std::string p = List(l->row(it) - int(chain_.size()));
        if (!p.empty()) fire_impl([&] { setPath(p); });
    });
}
void DirListBox::Refresh() {
    namespace fs = std::filesystem;
    list_.clear();
    std::error_code ec;
    for (auto it = fs::directory_iterator(path_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code e2;
        if (it->is_directory(e2)) list_.push_back(it->path().string());
    }
    std::sort(list_.begin(), list_.end());
    // the folders from the root down to the open one
    chain_.clear();
    for (fs::path p = fs::path(path_);; p = p.parent_path()) {
        chain_.insert(chain_.begin(), p.string());
        if (p == p.parent_path() || p.parent_path().empty()) break;
    }
    auto* l = static_cast<QListWidget*>(widget());
    programmatic_ = true;
    l->clear();
    auto row = [&](const std::string& full, std::size_t level, bool open) {
        std::string shown = fs::path(full).filename().string();
        if (shown.empty()) shown = full;  // the root
        auto* it = new QListWidgetItem(QString(int(level) * 2, QLatin1Char(' ')) + qs(shown));
        if (open) {
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
        }
        it->setToolTip(qs(full));
        l->addItem(it);
    };
    for (std::size_t i = 0; i < chain_.size(); ++i) row(chain_[i], i, i + 1 == chain_.size());
    for (auto& d : list_) row(d, chain_.size(), false);
    index_ = -1;
    programmatic_ = false;
}
std::string DirListBox::List(int i) const {
    if (i >= 0) return i < ListCount() ? list_[std::size_t(i)] : "";
    int up = -i;  // -1: the open folder, -2: its parent... up to the root
    return up <= int(chain_.size()) ? chain_[chain_.size() - std::size_t(up)] : "";
}
void DirListBox::setListIndex(int i) {
    if (i < -int(chain_.size()) || i >= ListCount()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    index_ = i;
    programmatic_ = true;
    static_cast<QListWidget*>(widget())->setCurrentRow(i + int(chain_.size()));
    programmatic_ = false;
}
void DirListBox::user_open(int i) {
    std::string p = List(i);
    if (p.empty()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    if (!form_->IsUnloaded()) fire_impl([&] { setPath(p); });
}
void DirListBox::setPath(const std::string& p) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (p.empty() || !fs::is_directory(p, ec)) rt::raise(rt::ErrPathNotFound, name_);
    std::string canon = fs::weakly_canonical(fs::path(p), ec).string();
    if (canon.empty()) canon = p;
    if (canon.size() > 1 && canon.back() == '/') canon.pop_back();
    bool changed = canon != path_;
    path_ = canon;
    Refresh();
    if (changed) fire(ev_Change);
}

// ---- ImageList ---------------------------------------------------------------------------------

ImageList::ImageList(Container* parent, const char* name, int width_px, int height_px)
    : Control(parent, name), w_(width_px), h_(height_px) {}

void ImageList::Add(const std::string& key) { Add(key, design_for_key(key)); }
void ImageList::Add(const std::string& key, const PictureDesign& design) {
    if (Has(key)) rt::raise(35602, "Key is not unique in collection", name_);
    items_.emplace_back(key, draw_picture(design, w_, h_));
}
bool ImageList::Has(const std::string& key) const {
    for (auto& [k, p] : items_)
        if (k == key) return true;
    return false;
}
std::vector<std::string> ImageList::Keys() const {
    std::vector<std::string> out;
    for (auto& [k, p] : items_) out.push_back(k);
    return out;
}
Picture ImageList::ListImages(const std::string& key) const {
    for (auto& [k, p] : items_)
        if (k == key) return p;
    rt::raise(35601, "Element not found", name_);
}

}  // namespace ui
