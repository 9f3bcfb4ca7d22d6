/*
 * Drives the program's windows from a test as a user would and reads back what they show. Keys go
 * as Qt events to a control's widget; the real_ functions send mouse events through Qt's
 * window-system entry, while the other mouse helpers call the control's own user_ methods or fire
 * its events. Most actions first ask can_use(), which fails the test and lets the action be
 * skipped when a user could not reach the control, and end with settle(). The real_ functions do
 * neither, so their caller settles. The rest inspects drawn pixels, cell widths and accessibility
 * data.
 */
#include "support/ui_harness.h"

#include "platform/ui/number_box.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number_rule.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTabWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QFontMetricsF>
#include <QPointer>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <map>
#include <algorithm>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

// How the window system hands Qt a mouse event (what X does under the
// program); Qt makes the double click of two presses itself.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace testing_support {

namespace {

// Reports the first obstacle only, in the order unloaded, not shown, disabled. It records a
// failure without throwing, so the caller must return on false or it would act on the control all
// the same.
bool can_use(ui::Control& c, const char* what) {
    if (c.form().IsUnloaded()) {
        ADD_FAILURE() << what << ": " << c.Name() << " belongs to an unloaded window";
        return false;
    }
    if (!c.form().Visible()) {
        ADD_FAILURE() << what << ": " << c.Name() << " belongs to " << c.form().Name()
                      << ", which is not shown (the user cannot reach it)";
        return false;
    }
    if (!c.usable() || !c.form().Enabled()) {
        ADD_FAILURE() << what << ": " << c.Name() << " is hidden or disabled";
        return false;
    }
    return true;
}

// The three things a QKeyEvent is built from here; text is empty for keys that type nothing.
struct QtKey {
    int key;
    QString text;
    Qt::KeyboardModifiers mods;
};

// Turns a key code and shift mask into Qt's key, text and modifiers. Digits and letters have the
// same codes in Qt; the text of a letter follows Shift, so code 65 gives "a" (65 + 32 = 97)
// without it and "A" with it. An unlisted code becomes Key_unknown with no text, and no failure is
// reported.
QtKey qt_key(int code, int shift) {
    Qt::KeyboardModifiers m;
    if (shift & ui::vbShiftMask) m |= Qt::ShiftModifier;
    if (shift & ui::vbCtrlMask) m |= Qt::ControlModifier;
    if (shift & ui::vbAltMask) m |= Qt::AltModifier;
    // Both ranges are consecutive, so the distance from F1 carries over: vbKeyF1 + 4 becomes
    // Key_F5.
    if (code >= ui::vbKeyF1 && code <= ui::vbKeyF12) return {Qt::Key_F1 + (code - ui::vbKeyF1), {}, m};
    if (code >= '0' && code <= '9') return {code, QString(QChar(code)), m};
    if (code >= 'A' && code <= 'Z')
        return {code, QString(QChar(shift & ui::vbShiftMask ? code : code + 32)), m};
    // The keypad's digits type the same text as the row above the letters; only KeypadModifier
    // tells them apart.
    if (code >= ui::vbKeyNumpad0 && code <= ui::vbKeyNumpad0 + 9)
        return {Qt::Key_0 + (code - ui::vbKeyNumpad0), QString(QChar('0' + code - ui::vbKeyNumpad0)), m | Qt::KeypadModifier};
    switch (code) {
    case ui::vbKeyReturn: return {Qt::Key_Return, "\r", m};
    // Qt names Shift+Tab by a key of its own, Key_Backtab, and moves the focus backwards on it.
    case ui::vbKeyTab: return {shift & ui::vbShiftMask ? Qt::Key_Backtab : Qt::Key_Tab, "\t", m};
    case ui::vbKeyBack: return {Qt::Key_Backspace, "\b", m};
    case ui::vbKeyEscape: return {Qt::Key_Escape, QString(QChar(27)), m};
    case ui::vbKeySpace: return {Qt::Key_Space, " ", m};
    case ui::vbKeyLeft: return {Qt::Key_Left, {}, m};
    case ui::vbKeyRight: return {Qt::Key_Right, {}, m};
    case ui::vbKeyUp: return {Qt::Key_Up, {}, m};
    case ui::vbKeyDown: return {Qt::Key_Down, {}, m};
    case ui::vbKeyHome: return {Qt::Key_Home, {}, m};
    case ui::vbKeyEnd: return {Qt::Key_End, {}, m};
    case ui::vbKeyDelete: return {Qt::Key_Delete, {}, m};
    case ui::vbKeyPageUp: return {Qt::Key_PageUp, {}, m};
    case ui::vbKeyPageDown: return {Qt::Key_PageDown, {}, m};
    case ui::vbKeyInsert: return {Qt::Key_Insert, {}, m};
    case ui::vbKeyShift: return {Qt::Key_Shift, {}, m | Qt::ShiftModifier};
    case ui::vbKeyControl: return {Qt::Key_Control, {}, m | Qt::ControlModifier};
    default: return {Qt::Key_unknown, {}, m};
    }
}

// Builds the key press that types one character. 'a' (97) becomes key 65 without Shift, 'A' key 65
// with Shift; a character beyond ASCII has no key code here and counts by its text alone. A line
// feed is sent as Return, like a carriage return.
QtKey qt_char(char32_t ch) {
    QString t = QString::fromUcs4(&ch, 1);
    int key = (ch >= 'a' && ch <= 'z') ? int(ch - 32) : (ch < 128 ? int(ch) : Qt::Key_unknown);
    Qt::KeyboardModifiers m;
    if (ch >= 'A' && ch <= 'Z') m |= Qt::ShiftModifier;
    if (ch == '\r' || ch == '\n') return {Qt::Key_Return, "\r", {}};
    return {key, t, m};
}

void send(ui::Control& c, const QtKey& k) {
    QWidget* w = c.widget();
    QKeyEvent down(QEvent::KeyPress, k.key, k.mods, k.text);
    QApplication::sendEvent(w, &down);
    // The press may have closed the window or destroyed the widget (Enter on a button, Escape), so
    // the release is sent only if both are still there; w would otherwise dangle.
    if (c.form().IsUnloaded() || !c.widget()) return;
    QKeyEvent up(QEvent::KeyRelease, k.key, k.mods, k.text);
    QApplication::sendEvent(w, &up);
}

// The window system's clock for the mouse: the presses of one double click
// are 50 ms apart, two separate clicks a long while.
int g_mouse_time = 100000;

// Gives one left-button event to the native window holding the widget. `state` is the set of
// buttons down after the event: left for a press, none for a release.
void window_mouse(QWidget* w, QPoint at, QEvent::Type type, Qt::MouseButtons state) {
    QWidget* top = w->window();
    // The native window exists only once the widget's window has been created for showing; without
    // it there is nothing to send to.
    QWindow* win = top->windowHandle();
    if (!win) {
        ADD_FAILURE() << "the window of " << w->objectName().toStdString() << " is not shown";
        return;
    }
    // Qt looks for the widget under the point itself, so the position is given in the top window's
    // coordinates; a widget covering that point would get the event instead.
    QPoint local = w->mapTo(top, at);
    qt_handleMouseEvent(win, local, win->mapToGlobal(local), state, Qt::LeftButton, type, Qt::NoModifier,
                        g_mouse_time);
}

}  // namespace

// Starting from T, the presses fall at T and T + 50 + 50 = T + 100 ms, close enough for Qt to make
// a double click of them. The 10000 ms added before and after keep clicks on either side from
// joining in.
void real_dbl_click(QWidget* w, QPoint at) {
    g_mouse_time += 10000;
    // The handler of the first click may destroy the widget; the guarded pointer then turns null
    // and the remaining events are dropped.
    QPointer<QWidget> keep(w);
    for (int i = 0; i < 2 && keep; ++i) {
        window_mouse(keep, at, QEvent::MouseButtonPress, Qt::LeftButton);
        g_mouse_time += 50;
        if (!keep) break;
        window_mouse(keep, at, QEvent::MouseButtonRelease, Qt::NoButton);
        g_mouse_time += 50;
    }
    g_mouse_time += 10000;
}

void real_click(QWidget* w, QPoint at) {
    g_mouse_time += 10000;
    QPointer<QWidget> keep(w);
    window_mouse(keep, at, QEvent::MouseButtonPress, Qt::LeftButton);
    g_mouse_time += 50;
    if (keep) window_mouse(keep, at, QEvent::MouseButtonRelease, Qt::NoButton);
    g_mouse_time += 10000;
}

// The first half of a click, for looking at the state while the button is down. real_release()
// must follow, or Qt goes on believing the button is held.
void real_press(QWidget* w, QPoint at) {
    g_mouse_time += 10000;
    window_mouse(w, at, QEvent::MouseButtonPress, Qt::LeftButton);
}

void real_release(QWidget* w, QPoint at) {
    g_mouse_time += 50;
    window_mouse(w, at, QEvent::MouseButtonRelease, Qt::NoButton);
    g_mouse_time += 10000;
}

void settle() { ui::run_idle(); }

void focus(ui::Control& c) {
    if (!can_use(c, "focus")) return;
    if (!c.focusable()) {
        ADD_FAILURE() << "focus: " << c.Name() << " cannot take the focus";
        return;
    }
    c.SetFocus();
    settle();
}

// Sends the text one code point at a time, so a letter of two UTF-8 bytes is still one key. The
// event loop's idle work runs once after the last key, not between keys; a test that needs it
// after each key calls this once per key, as typed_refusals() does.
void type(ui::Control& c, const std::string& text) {
    if (!can_use(c, "type")) return;
    if (!c.HasFocus()) c.SetFocus();
    QString q = QString::fromStdString(text);
    for (char32_t ch : q.toUcs4()) {
        // A key may unload the window; the rest of the text then has nowhere to go and is dropped
        // without a failure.
        if (c.form().IsUnloaded()) break;
        send(c, qt_char(ch));
    }
    settle();
}

// The control is chosen once, before the first key: the whole text goes to it even if a key moves
// the focus on.
void type(ui::Form& f, const std::string& text) {
    ui::Control* c = f.ActiveControl();
    if (!c) {
        ADD_FAILURE() << "type: no control of " << f.Name() << " has the focus";
        return;
    }
    type(*c, text);
}

// Sends the key to this control whether or not it has the focus, and does not move the focus
// there, unlike type() and paste().
void key(ui::Control& c, int key_code, int shift) {
    if (!can_use(c, "key")) return;
    send(c, qt_key(key_code, shift));
    settle();
}

// Goes through the real clipboard and leaves the text on it, so a later paste by the program finds
// it there.
void paste(ui::Control& c, const std::string& text, PasteKey how) {
    if (!can_use(c, "paste")) return;
    if (!c.HasFocus()) c.SetFocus();
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    // 22 is the control character that Ctrl+V carries as its text, as a keyboard would send it.
    if (how == PasteKey::CtrlV) send(c, {Qt::Key_V, QString(QChar(22)), Qt::ControlModifier});
    else send(c, {Qt::Key_Insert, {}, Qt::ShiftModifier});
    settle();
}

// Looks up the focused control at each call, so after a Tab the next press goes to the control
// that Tab reached.
void press(ui::Form& f, int key_code, int shift) {
    ui::Control* c = f.ActiveControl();
    if (!c) {
        ADD_FAILURE() << "press: no control of " << f.Name() << " has the focus";
        return;
    }
    key(*c, key_code, shift);
}

void click(ui::Control& c) {
    if (!can_use(c, "click")) return;
    c.user_click();
    settle();
}

// A click followed by the double-click event fired directly, with no mouse event at the widget;
// real_dbl_click() is the one that takes Qt's own path. The click may unload the window, and then
// no double click follows.
void dbl_click(ui::Control& c) {
    if (!can_use(c, "dbl_click")) return;
    c.user_click();
    if (!c.form().IsUnloaded()) c.fire(c.ev_DblClick);
    settle();
}

// Fires the control's event with no shift keys held; the widget itself sees no mouse event.
void mouse_down(ui::Control& c, int button, float x, float y) {
    if (!can_use(c, "mouse_down")) return;
    c.fire(c.ev_MouseDown, button, 0, x, y);
    settle();
}
// Makes no can_use() check, nor does mouse_move(): the handlers run even on a hidden or disabled
// control, and the caller must know that the control still exists.
void mouse_up(ui::Control& c, int button, float x, float y) {
    c.fire(c.ev_MouseUp, button, 0, x, y);
    settle();
}
void mouse_move(ui::Control& c, float x, float y, int button) {
    c.fire(c.ev_MouseMove, button, 0, x, y);
    settle();
}

// Picks the first entry with exactly this text, so of two equal entries the later is reached only
// by index. Entries count from 0; the check that the list can be used is made by the overload
// taking an index.
void pick(ui::ComboBox& c, const std::string& item) {
    for (int i = 0; i < c.ListCount(); ++i)
        if (c.List(i) == item) return pick(c, i);
    ADD_FAILURE() << "pick: " << c.Name() << " has no entry \"" << item << "\"";
}
void pick(ui::ComboBox& c, int index) {
    if (!can_use(c, "pick")) return;
    c.user_pick(index);
    settle();
}

void pick(ui::DriveListBox& d, const std::string& drive) {
    if (!can_use(d, "pick")) return;
    for (int i = 0; i < d.ListCount(); ++i)
        if (d.List(i) == drive) {
            d.user_pick(i);
            settle();
            return;
        }
    ADD_FAILURE() << "pick: " << d.Name() << " has no drive \"" << drive << "\"";
}
void open_folder(ui::DirListBox& d, int index) {
    if (!can_use(d, "open_folder")) return;
    // An empty text is taken to mean that the row does not exist.
    if (d.List(index).empty()) {
        ADD_FAILURE() << "open_folder: " << d.Name() << " has no row " << index;
        return;
    }
    d.user_open(index);
    settle();
}

void check(ui::ListView& lv, int index) {
    if (!can_use(lv, "check")) return;
    lv.user_check(index);
    settle();
}
void click_item(ui::ListView& lv, int index) {
    if (!can_use(lv, "click_item")) return;
    lv.user_click_item(index);
    settle();
}
void dbl_click_item(ui::ListView& lv, int index) {
    if (!can_use(lv, "dbl_click_item")) return;
    // a real double click on the row: it is scrolled into view first, and
    // hit in its first shown column
    auto* t = static_cast<QTreeView*>(lv.widget());
    QRect row = row_rect(lv, index);
    int column = 0;
    while (column < t->model()->columnCount() - 1 && (t->isColumnHidden(column) || t->columnWidth(column) <= 0)) ++column;
    QRect cell = row;
    // Narrows the row to the part of the column inside the viewport, so the click lands where it
    // can be seen: a column at 0 that is 300 wide in a viewport of 200 is hit at 100, not at 150.
    // The width is kept at 1 or more.
    cell.setLeft(t->columnViewportPosition(column));
    cell.setWidth(std::max(1, std::min(t->columnWidth(column), t->viewport()->width() - cell.left())));
    real_dbl_click(t->viewport(), QPoint(cell.left() + cell.width() / 2, cell.center().y()));
    settle();
}
// Scrolls the row into view and returns its rectangle in viewport coordinates, from the first
// column to the last as they stand on screen. Scrolling comes first, since a rectangle taken
// before it would be out of date.
QRect row_rect(ui::ListView& lv, int index) {
    auto* t = static_cast<QTreeView*>(lv.widget());
    lv.Item(index).EnsureVisible();  // a long list's view knows its later rows once scrolled to
    // List rows count from 1, the model's from 0.
    QModelIndex row = t->model()->index(lv.Item(index).Index() - 1, 0);
    t->scrollTo(row);
    // logicalIndexAt() adds the header's scroll offset to its argument, so taking the offset away
    // asks for the content's own ends. Scrolled by 40 with a length of 500, it is asked at -40 and
    // 459, which are content positions 0 and 499. Columns the user has moved are found this way
    // too.
    const int first = t->header()->logicalIndexAt(-t->header()->offset());
    const int last = t->header()->logicalIndexAt(t->header()->length() - t->header()->offset() - 1);
    return t->visualRect(row.siblingAtColumn(first)) | t->visualRect(row.siblingAtColumn(last));
}
std::string drawn_whole_on_one_line(ui::Label& l) { return drawn_whole_in_lines(l, 1); }

// Judges the label by its pixels, not by its text and font. Returns an empty string when the
// caption is drawn whole, else a sentence for the failure message.
std::string drawn_whole_in_lines(ui::Label& l, int lines) {
    QWidget* w = l.widget();
    const QImage picture = w->grab().toImage();
    // the back is the colour most of the label shows; ink is any other
    std::map<QRgb, int> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++colours[picture.pixel(x, y)];
    const QRgb back =
        std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    // Grows into the smallest rectangle around all pixels that are not the background colour.
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != back) ink |= QRect(x, y, 1, 1);
    std::string what = "'";
    what += l.Caption();
    what += "' in ";
    what += std::to_string(picture.width());
    what += 'x';
    what += std::to_string(picture.height());
    what += " pixels";
    if (ink.isEmpty()) return what + ": nothing drawn";
    // The limit is the font's line height times the lines allowed: with a height of 15 and two
    // lines, ink 31 pixels high is too much.
    if (ink.height() > lines * QFontMetrics(w->font()).height())
        return what + ": drawn " + std::to_string(ink.height()) + " pixels high, more than " +
               (lines == 1 ? std::string("one line") : std::to_string(lines) + " lines");
    // a figure set against one side overflows at the other
    const bool at_left = ink.left() == 0, at_right = ink.right() == picture.width() - 1;
    const int align = l.Alignment();
    // Ink in the outermost column means cut text, except on the side the text is set against,
    // where it may start at the very edge. Centred text may touch neither side, and no text may
    // touch the bottom row.
    if ((at_left && align != ui::vbLeftJustify) || (at_right && align != ui::vbRightJustify) ||
        ink.bottom() == picture.height() - 1)
        return what + ": cut at the label's side";
    return "";
}
// Changes formats held for the whole process until the object goes. The destructor sets dd/mm/yyyy
// and a point, not the values found here, so one nested in another would end the outer one's
// formats early.
DesktopFormats::DesktopFormats(char decimal_mark, const std::string& short_date) {
    rt::set_short_date_format(short_date);
    rt::set_desktop_decimal_mark(decimal_mark);
}

DesktopFormats::~DesktopFormats() {
    rt::set_short_date_format("dd/mm/yyyy");
    rt::set_desktop_decimal_mark('.');
}

// Collects the text of labels and lists alone, whether or not the control is visible; text boxes
// and combo boxes are left out.
std::vector<std::string> shown_texts(ui::Form& f) {
    std::vector<std::string> out;
    for (ui::Control* c : f.controls()) {
        if (auto* l = dynamic_cast<ui::Label*>(c)) out.push_back(l->Caption());
        if (auto* lv = dynamic_cast<ui::ListView*>(c)) {
            // The list may still be adding rows; the count is right only after this.
            lv->finish_fill();
            for (int i = 1; i <= lv->Count(); ++i) {
                out.push_back(lv->Item(i).Text());
                // SubItem counts from 1, as the first column is the row's Text().
                for (int s = 1; s < lv->ColumnCount(); ++s) out.push_back(lv->Item(i).SubItem(s));
            }
        }
    }
    return out;
}

// An empty part is found in any text, so the answer is then false only for an empty list.
bool any_holds(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

// Names the cells whose text is wider than their column leaves room for. With a margin of 3, a
// column of 100 has room for 94.
std::vector<std::string> cut_cells(ui::ListView& lv) {
    auto* t = static_cast<QTreeView*>(lv.widget());
    // the room a cell's text has: its width less the style's margin on each side
    const int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    const QFontMetricsF fm(t->font());
    std::vector<std::string> cut;
    for (int i = 1; i <= lv.Count(); ++i) {
        ui::ListItem row = lv.Item(i);
        for (int c = 0; c < lv.ColumnCount(); ++c) {
            if (t->isColumnHidden(c) || t->columnWidth(c) == 0) continue;
            const std::string text = c == 0 ? row.Text() : row.SubItem(c);
            // Columns count from 0 in this loop and in Qt's view but from 1 in ColumnText, hence c
            // + 1.
            if (fm.horizontalAdvance(QString::fromStdString(text)) > t->columnWidth(c) - 2 * margin)
                cut.push_back("row " + std::to_string(i) + ", " + lv.ColumnText(c + 1) + ": " + text);
        }
    }
    return cut;
}
// Measures the text as one line in the font the widget has now, against the room inside its frame
// and margins.
bool drawn_in_own_font(ui::Label& l) {
    auto* w = static_cast<QLabel*>(l.widget());
    return QFontMetricsF(w->font()).horizontalAdvance(w->text()) <= w->contentsRect().width();
}
void click_column(ui::ListView& lv, int column) {
    if (!can_use(lv, "click_column")) return;
    lv.user_column_click(column);
    settle();
}
void pick_date(ui::DTPicker& dt, const rt::DateTime& v) {
    if (!can_use(dt, "pick_date")) return;
    dt.user_set(v);
    settle();
}

// Runs the timer's handler at once instead of waiting for its interval. A missing timer fails the
// test; false without a failure is the timer's own answer that it did not run.
bool tick(ui::Form& f, const std::string& timer) {
    auto* t = dynamic_cast<ui::Timer*>(f.control(timer));
    if (!t) {
        ADD_FAILURE() << "tick: " << f.Name() << " has no timer " << timer;
        return false;
    }
    bool ran = t->tick();
    settle();
    return ran;
}

namespace {
// Runs the event loop until `done` (an accessible press clicks after a short
// animation): no time is counted on. A click that never comes fails the
// test after a minute instead of holding it for ever.
void wait_for(const std::function<bool()>& done, const char* what) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 60000) {
            ADD_FAILURE() << what << " did not come";
            return;
        }
        // Handles events for at most about 20 ms, then lets the loop ask `done` and the time limit
        // again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}
std::vector<std::string> names(const QStringList& l) {
    std::vector<std::string> out;
    for (auto& s : l) out.push_back(s.toStdString());
    return out;
}
}  // namespace

// What a screen reader would be told about the control. All fields stay empty when there is no
// widget or no accessible interface, without a failure.
Accessible accessible(ui::Control& c) {
    Accessible out;
    QAccessibleInterface* i = c.widget() ? QAccessible::queryAccessibleInterface(c.widget()) : nullptr;
    if (!i) return out;
    out.name = i->text(QAccessible::Name).toStdString();
    out.description = i->text(QAccessible::Description).toStdString();
    out.value = i->text(QAccessible::Value).toStdString();
    if (auto* a = i->actionInterface()) out.actions = names(a->actionNames());
    return out;
}

// Does an action as assistive software would, by its name in Qt. Only a press on a button is
// waited for; other actions and other widgets go straight to settle().
void act(ui::Control& c, const std::string& action) {
    if (!can_use(c, "act")) return;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c.widget());
    QAccessibleActionInterface* a = i ? i->actionInterface() : nullptr;
    QString name = QString::fromStdString(action);
    if (!a || !a->actionNames().contains(name)) {
        ADD_FAILURE() << "act: " << c.Name() << " has no accessible action " << action;
        return;
    }
    int serial = 0;
    auto* w = c.widget();
    QMetaObject::Connection conn;
    // Connected before the action so that no click is missed. The lambda refers to the local
    // counter, so the connection must be cut before this function returns.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) conn = QObject::connect(b, &QAbstractButton::clicked, [&] { ++serial; });
    a->doAction(name);
    if (conn && name == QAccessibleActionInterface::pressAction())
        wait_for([&] { return serial > 0; }, "the click of the accessible press");
    if (conn) QObject::disconnect(conn);
    settle();
}

// A tab has no widget of its own; its interface is a child of the tab bar's, counted from 0.
void act_on_tab(ui::TabStrip& t, int index, const std::string& action) {
    if (!can_use(t, "act_on_tab")) return;
    auto* tw = static_cast<QTabWidget*>(t.widget());
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tw->tabBar());
    QAccessibleInterface* tab = bar ? bar->child(index) : nullptr;
    QAccessibleActionInterface* a = tab ? tab->actionInterface() : nullptr;
    if (!a) {
        ADD_FAILURE() << "act_on_tab: " << t.Name() << " has no tab " << index;
        return;
    }
    a->doAction(QString::fromStdString(action));
    settle();
}

void answers(std::vector<int> a) { ui::script_answers(std::move(a)); }
// To be set before the step that opens the window, since that step does not return until the modal
// window is closed.
void when_modal(const std::string& form_name, std::function<void(ui::Form&)> action) {
    ui::script_modal(form_name, std::move(action));
}
void when_modal_close(const std::string& form_name) {
    ui::script_modal(form_name, [](ui::Form& f) { close(f); });
}
// Closes the window the way its close button does, so the form's handlers for closing run and may
// keep it open; whether it did close is for the test to check.
void close(ui::Form& f) {
    if (!f.Visible()) {
        ADD_FAILURE() << "close: " << f.Name() << " is not shown";
        return;
    }
    f.window()->close();
    settle();
}
std::vector<std::string> box_texts() {
    std::vector<std::string> out;
    for (auto& b : ui::shown_boxes()) out.push_back(b.text);
    return out;
}

void UiTest::SetUp() { DbTest::SetUp(); }
void UiTest::TearDown() { DbTest::TearDown(); }

// Finds the previews by their object name among the top-level windows, as they are not reached
// through a form here. The loop runs over a list of its own, so closing a window does not disturb
// it.
void close_previews() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "report_preview" && w->isVisible()) w->close();
    settle();
}

// Types the text key by key and returns how many keys the control refused: "12x" into a box that
// takes digits alone gives 1. Each refused key must also leave the control marked and with a
// reason, or the test fails.
int typed_refusals(ui::Control& c, const std::string& text) {
    // a key taken changes the text, or at least moves the caret or types
    // over a selection; a refused key leaves all three as they were
    auto shown = [&] {
        // Works for a line edit and an editable combo box. With any other widget the snapshot is
        // always empty, so every key would count as refused.
        auto* le = qobject_cast<QLineEdit*>(c.widget());
        if (!le)
            if (auto* cb = qobject_cast<QComboBox*>(c.widget())) le = cb->lineEdit();
        if (!le) return std::string();
        return le->text().toStdString() + '\n' + std::to_string(le->cursorPosition()) + '\n' +
               le->selectedText().toStdString();
    };
    int refused = 0;
    const QString q = QString::fromStdString(text);
    for (char32_t ch : q.toUcs4()) {
        if (c.form().IsUnloaded()) break;
        const std::string before = shown();
        const std::string key = QString::fromUcs4(&ch, 1).toStdString();
        type(c, key);
        // Any difference in text, caret or selection means the key was taken; what follows is for
        // refused keys only.
        if (shown() != before) continue;
        ++refused;
        EXPECT_TRUE(ui::refused(c)) << c.Name() << ": '" << key << "' refused unmarked";
        EXPECT_NE(ui::refusal_reason(c), "") << c.Name() << ": '" << key << "' refused without a word";
    }
    return refused;
}

}  // namespace testing_support
