#pragma once
// Private to the layer: the Qt side of forms and controls.
#include <QColor>
#include <QLineEdit>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStyle>
#include <QValidator>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace ui {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }
inline QColor qcolour(int c) { return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255); }
inline int vbcolour(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
inline int px(float twips) { return int(twips / TwipsPerPixel + (twips >= 0 ? 0.5f : -0.5f)); }
inline float tw(int pixels) { return float(pixels) * TwipsPerPixel; }

// Whether a style is known to paint a control whole at once, each state as
// it is asked for: Fusion, which the program runs. What the layer keeps of
// a painting (a picture button's face, a list's plain cell) is kept only
// under it: a style that animates (a hover fading in) paints a step of
// the animation, which kept would stay half way.
inline bool paints_at_once(const QStyle* style) { return style && style->name() == QLatin1String("fusion"); }

// Counts handlers running in a window; an unloaded window is deleted once
// none runs.
struct Busy {
    explicit Busy(Form* f);
    ~Busy();
    Form* f;
};

// Access to Form internals for the layer's own code.
struct FormAccess {
    static void move_focus(Form& f, Control* c) { f.move_focus(c); }
    static int& busy(Form& f) { return f.busy_; }
    // The window's handlers running, its own modal loop (a window shown
    // modally is busy while it is up) not counted.
    static int handlers_running(const Form& f) { return f.busy_ - (f.modal_loop_ ? 1 : 0); }
    static bool unload_request(Form& f, int mode) { return f.unload_request(mode); }
    static void qt_resized(Form& f, int w, int h);
    static void qt_activated(Form& f);
    static void load(Form& f) { f.Form_Load(); }
    static void drop(Form& f);  // unloaded without events (test reset)
    static void set_slot(Form& f, FormSlot* s) { f.slot_ = s; }
    static FormSlot* slot(Form& f) { return f.slot_; }
    // An unloaded window back to the layer's state of a new one: not
    // unloaded, never shown, no control with the focus (reuse_when_unloaded).
    static void renew(Form& f);
    static void set_loading(Form& f, bool on) { f.loading_ = on; }
    static void activate_next();  // test mode: the window active again after one closed
    // Form_Activated: `now` (the window shows, or the layer hands the
    // activation back with no handler running), else once the window's
    // running handlers have ended.
    static void activated(Form& f, bool now);
    static void activated_when_idle(Form& f);
};

// (ModalCover, the cover of a window shown modally: program.h)
// True when `f` is under a cover and no handler has begun since the cover
// came (rt::action_depth): input arriving at `f` now comes from the user
// (the event loop, or a test's step), and the layer ignores it.
bool under_cover(const Form& f);
// The same for the window a widget of a control is on (false for a widget
// on no window of the layer).
bool under_cover(const QWidget* w);

// While the layer moves Qt's focus itself, FocusIn events are not news.
extern bool g_following_focus;

// Key translation from Qt.
int vb_key_code(int qt_key, bool keypad);
int vb_shift(Qt::KeyboardModifiers m);
// A code point as text; the edit a key makes in a one-line edit.
QString char_text(int code_point);
void edit_line(QLineEdit* le, int code, int ascii, int shift, bool locked);

struct ControlBridge : QObject {
    ControlBridge(Control* c, QWidget* w) : c(c), w(w) {}
    bool eventFilter(QObject* o, QEvent* e) override;
    // One character typed or pasted: KeyPress, then the edit. In a number
    // box it passes the box's rule first (see README.md, "Number boxes").
    static void deliver_char(Control& ctl, int key_code, int ascii, int shift);
    // The control's colours again (a number box's refusal shows or ends).
    static void recolour(Control& ctl) { ctl.apply_colours(); }
    // No GotFocus without its LostFocus any more (a window used again).
    static void forget_focus(Control& ctl) { ctl.has_focus_ = false; }
    Control* c;
    QPointer<QWidget> w;
    bool pressed_inside = false;
    // the mouse event last handled: a part of the control that does not
    // take it (a list's viewport disabled by the handler) passes a copy on
    // to the control itself, which must not run the same event again
    QEvent::Type last_mouse_type = QEvent::None;
    quint64 last_mouse_time = 0;
    bool seen(QEvent* e);
};

void schedule_flush();

// The number rule of a box over its Qt edit: a validator, so every edit Qt
// makes itself (undo, redo, a middle-button paste, an input method) passes
// it too. Text set from code passes unchecked while `from_code` is set.
// A typed character the box refuses is refused visibly and alone: the box
// shows red (it is marked) with the reason, and the keys typed after it go
// in as typed ("2a5" leaves "25"). Backspace right after refused keys takes
// them back (deletes nothing); any other edit (a key taken, Delete, a move
// of the caret, a click, the focus leaving, a new text) ends that.
// A refused paste leaves the text as it was and marks the box.
// The mark stays until the text changes: the user edits it, takes the
// refused keys back, or the window writes another figure (the same figure
// written again, as a window formats a box on leaving, keeps it). While a
// box is marked Enter in it says why and does nothing else, and the saves
// of its window ask `refused_entry` first.
// The box shows its figure with the desktop's marks (platform/rt/shown.h):
// its text, what the user types and what the window writes are in that
// form; the rule is checked on the same text with C's marks. A point or a
// comma typed (the window's KeyPress sees '.' for both) goes in as typed:
// the desktop's decimal mark is the decimal point, its grouping mark groups
// digits in their places while the figure is typed ("1.234,50" on a comma
// desktop, "1,234.50" on a point desktop) or, alone before fewer than
// three digits, is the decimal point typed as the other mark ("12,5" on a
// point desktop). Such a text is judged whole by the rule of a paste
// (rt::read_typed) when Enter is pressed in the box, when it is left and
// at the saves: "1.234" alone on a comma desktop is refused there as
// ambiguous, and the box shows red; a figure taken is then held as its
// paste would have left it ("1.234,50" becomes "1234,50").
class NumberEntry final : public QValidator {
public:
    NumberEntry(Control& owner, QLineEdit* le, const rt::NumberRule& rule);
    State validate(QString& input, int& pos) const override;
    // validate() on the text with C's marks; a deletion from a figure the
    // window wrote may drop its grouping marks from `input`.
    State validate_c(QString& input, int& pos) const;
    // The box's text with C's marks.
    QString c_text() const;
    // A typed character: true when the edit it makes leaves an entry.
    bool key_ok(int ascii) const;
    // A typed character judged by the box's rule: refused, the box shows
    // why and this is true. A character that is no figure's is named alone
    // (key_words); a digit with the figure as typed, the digits refused one
    // after another each in its place (typed_words): "1.0015" typed into a
    // money box leaves "1.00", red, with "\"1.0015\" was refused: it has
    // more than two decimals". A separator before three digits that could
    // be either ("1,234") is no refusal while the figure is typed: a decimal
    // point or a further group may follow; the whole text is judged when the
    // user is done with it.
    bool refuse_typed(int ascii);
    // The refusal was said in a message (Enter, a save): digits refused
    // after it add to the figure it names no more.
    void reason_said() { digits_run_ = false; }
    // The character a typed key (as the box takes it) puts into the text:
    // a point typed as a comma a comma, a point a point, a paste's decimal
    // point the desktop's decimal mark; any other character itself.
    int typed_char(int ascii) const;
    // The character being typed came as a comma (the point of a box with
    // decimals); set for each character before the box takes it.
    bool key_was_comma = false;
    // The characters being delivered are a paste's figure, which
    // rt::read_paste has read whole: no separator of it is in doubt.
    bool pasting = false;
    // The box took a typed character: a grouping mark makes the text one
    // judged whole by the rule of a paste.
    void took_key(int ascii);
    // The figure the box's text stands for: a figure as the program shows
    // it (the desktop's marks, grouping in its places), or else a text set
    // whole, read as a paste is (rt::read_paste); none for anything else.
    std::optional<rt::Currency> number() const;
    // The box holds a text that is neither an entry (finished or not) nor a
    // figure (a text set whole that no rule reads); `why` is the refusal.
    // A figure typed with grouping marks is judged whole (`whole`: Enter,
    // the box left, a save) or else only as one still being typed.
    bool unreadable(std::string* why = nullptr, bool whole = true) const;
    // Enter in the box, the box left, a save: a figure typed with grouping
    // marks is judged whole by the rule of a paste. Refused ("1,234" alone)
    // the box shows red, with the refusal, and this is true; taken, the box
    // holds the figure as its paste would have left it ("1234.50").
    bool judge_typed();
    // What the box takes, in words for a refusal: its kind's words, or,
    // where the box holds fewer characters than the kind's longest entry,
    // what those characters hold.
    std::string words() const;
    // Why the typed character (as the box takes it: a comma typed into a
    // box with decimals comes as its point) is refused: "\"e\" was refused:
    // the box takes ...", naming the key as typed.
    std::string key_words(int ascii) const;
    // Why the digits refused are: the figure as typed (`typed_`) has more
    // decimals than the box takes, or else is not what the box takes.
    std::string typed_words() const;
    bool read_only() const { return le_->isReadOnly(); }
    QLineEdit* line() const { return le_; }

    // A character or a paste was refused, for the reason given: the box
    // shows the refusal (the first reason stands while it shows); a refused
    // key (`key`) is one Backspace takes back until the user edits otherwise.
    void refuse(const std::string& reason, bool key = true);
    // A typed character refused, for the reason given. A minus in a box
    // of a figure that takes no sign would leave the digits typed after it
    // a figure of the other sign: its red stays over those keys, until the
    // user edits otherwise (Backspace, Delete, a click or caret move, a
    // selection) or the box is left empty ("-5" leaves "5", red). In a
    // code box (digits only) a minus is refused as any other key.
    void refuse_key(int ascii, const std::string& reason);
    // The user edits otherwise: Backspace deletes again (the mark stays
    // until the text changes).
    void end_refusal();
    // The text changed, or the user took the refused keys back: the mark ends.
    void unmark();
    // The window writes `text`: the refused keys are past taking back, and
    // the mark ends unless the text is the figure the box showed (or a zero
    // in a box left empty).
    void written(const QString& text);
    // The keys typed since the last edit were refused (Backspace takes them
    // back); a paste typed key by key stops at its first refused character.
    bool refused() const { return refused_; }
    bool marked() const { return marked_; }
    const std::string& reason() const { return reason_; }

    rt::NumberRule rule;
    // The characters the box holds at most (0: no limit), counted as the
    // figure's digits, sign and decimal mark (chars_of): grouping marks typed
    // as the desktop shows a figure are not counted, so "1.234,5" fits where
    // "1234,5" does.
    int max_chars = 0;
    int chars_of(const QString& c_text) const;
    std::string figure_name;  // how a message names the box ("Cost")
    bool from_code = false;

private:
    Control& owner_;
    QLineEdit* le_;
    QString prev_;  // the text before the edit being checked, with C's marks
    bool refused_ = false, marked_ = false;
    bool sign_kept_ = false;  // a refused minus keeps the red over the keys typed after it
    // The refusal shown is of digits typed one after another: the figure as
    // typed with them, and where the next digit goes in it.
    bool digits_run_ = false;
    QString typed_;
    int typed_at_ = 0;
    // The reason shown, in the box's tip and beside it.
    void show_reason(const std::string& reason);
    bool typed_group_ = false;  // the user typed a grouping mark into the text
    std::string reason_;
};

// The number rule of a text box or editable combo that declared a kind;
// none for any other control.
NumberEntry* number_entry(const Control& c);
// The box shows a refused entry, or holds a text set whole that no rule
// reads (marked red with its refusal now); false for a read-only box.
bool shows_refusal(NumberEntry& n);

// The writes of the layer itself under way (a window's setText, a box's
// own formatting): a text box's text changed meanwhile is no outside edit.
inline int& layer_writes() {
    static int n = 0;
    return n;
}

// Sets `from_code` while a window writes the text.
struct FromCode {
    explicit FromCode(NumberEntry* n) : n(n) {
        if (n) n->from_code = true;
        ++layer_writes();
    }
    ~FromCode() {
        if (n) n->from_code = false;
        --layer_writes();
    }
    FromCode(const FromCode&) = delete;
    FromCode& operator=(const FromCode&) = delete;
    NumberEntry* n;
};

// A one-line edit whose context-menu Paste and middle-button paste go to
// `paste` (the box's own Paste, through its key filter). A window a modal
// window or message box covers takes no text: a text set into it from
// outside the layer meanwhile (a screen reader or another assistive tool,
// an input method) is put back at once, and no Change runs.
class FilteredLineEdit final : public QLineEdit {
public:
    explicit FilteredLineEdit(std::function<void(const std::string&)> paste);
    // The text `t` just changed to stands: it is not an outside edit put
    // back under a cover, nor the putting back.
    bool taken(const QString& t) const { return !putting_back_ && t == text(); }
protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
private:
    std::function<void(const std::string&)> paste_;
    QString kept_;  // the text as the layer last left it
    bool putting_back_ = false;
};

// A paste into a number box, taken whole or refused whole
// (rt::read_paste): the figure it stands for is typed into the box one
// character after the other, through KeyPress and the rule; when the
// paste is no figure of the kind, or a character of it is refused, the box
// is left as it was and marked with the reason.
void paste_number(Control& c, NumberEntry& n, const std::string& text);

// Test mode: the list fills still going on run to their ends (what the
// event loop would do next).
void finish_list_fills();
// In test mode too, the list fills go on from the event loop a step at a
// time as in the program (the benchmarks time and measure them so).
void fill_lists_from_event_loop_in_test_mode(bool on);

}  // namespace ui
