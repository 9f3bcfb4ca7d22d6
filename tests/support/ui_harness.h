#pragma once
// Driving windows in tests as a user would: typing, keys, clicks, picks,
// ticks, answers to message boxes and what happens inside modal windows.
// Every helper delivers the events the real program gets (through the
// control's Qt widget where there is one) and then deletes unloaded windows.
//
//   type(frmx().txtcode, "101");           // focus (GotFocus), then per key:
//                                          // KeyDown, KeyPress, Change, KeyUp
//   press(frmx(), ui::vbKeyReturn);        // to the control with the focus
//   click(frmx().cmdsave);                 // focus, then Click
//   answers({ui::Yes});                    // the next message boxes
//   when_modal("frmitem_search", [](ui::Form&) { click(frmitem_search().cmdexit); });
//   tick(frmx(), "tt");
#include <QPoint>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "support/fixture.h"

class QWidget;

namespace testing_support {

// The user puts the focus on a control (a click into it): LostFocus of the
// old control, GotFocus of this one. Fails the test when it cannot take it.
void focus(ui::Control& c);
// Types text into a control, one key per character, after focusing it.
void type(ui::Control& c, const std::string& text);
// Types into whatever control of the window has the focus.
void type(ui::Form& f, const std::string& text);
// One key (KeyDown, KeyPress when it has a character, KeyUp) to a control,
// or to the focused control of a window. Tab moves the focus.
void key(ui::Control& c, int key_code, int shift = 0);
// The user pastes text into a text box or editable combo: the text goes to
// the clipboard, then the paste key (Ctrl+V, or Shift+Insert) goes to the
// control, focused first.
enum class PasteKey { CtrlV, ShiftInsert };
void paste(ui::Control& c, const std::string& text, PasteKey how = PasteKey::CtrlV);
void press(ui::Form& f, int key_code, int shift = 0);
// Enter / Tab to the focused control of the window.
inline void enter(ui::Form& f) { press(f, ui::vbKeyReturn); }
inline void tab(ui::Form& f, bool back = false) { press(f, ui::vbKeyTab, back ? ui::vbShiftMask : 0); }

// Clicks: focus first where the control takes it, then Click.
void click(ui::Control& c);
void dbl_click(ui::Control& c);
void mouse_down(ui::Control& c, int button = ui::vbLeftButton, float x = 0, float y = 0);
void mouse_up(ui::Control& c, int button = ui::vbLeftButton, float x = 0, float y = 0);
void mouse_move(ui::Control& c, float x, float y, int button = 0);
// Picks an entry of a combo box as the user does (Click runs).
void pick(ui::ComboBox& c, const std::string& item);
void pick(ui::ComboBox& c, int index);
// Drive lists: the user picks a drive (Change runs, also for the one shown).
void pick(ui::DriveListBox& d, const std::string& drive);
// Folder lists: the user opens the folder of row List(index) (a double
// click): a sub-folder (0..ListCount-1), the open folder (-1) or one above
// it (-2 its parent... up to the root).
void open_folder(ui::DirListBox& d, int index);
// List views: tick/untick a row, click a row, double-click it, click a header.
void check(ui::ListView& lv, int index);
void click_item(ui::ListView& lv, int index);
void dbl_click_item(ui::ListView& lv, int index);  // a real double click on the row
void click_column(ui::ListView& lv, int column);
// Where row `index` (1-based) of a list is on the list's viewport, from its
// first shown column to its last; the row is scrolled into view first.
QRect row_rect(ui::ListView& lv, int index);
// A label's caption as it is drawn, read from the label's picture: "" when
// its ink lies on one line (no taller than a line of the label's font) and
// clear of the sides it could overflow (the left of a right-aligned
// caption), so nothing of it is cut; else what is wrong.
std::string drawn_whole_on_one_line(ui::Label& l);
// The same for a caption drawn on at most `lines` lines (a figure and its
// mark under it): "" when its ink is no taller than that many lines.
std::string drawn_whole_in_lines(ui::Label& l, int lines);
// The cells of a list whose text its column cuts (draws with an ellipsis):
// wider, in the list's font, than the column less the cell's margins; each
// as "row 3, Sales: 987,654,321.00". Empty when every cell is whole.
std::vector<std::string> cut_cells(ui::ListView& lv);
// A desktop's decimal mark and short date format while it lives; the
// tests' own ('.', "dd/mm/yyyy") again after it.
struct DesktopFormats {
    DesktopFormats(char decimal_mark, const std::string& short_date);
    ~DesktopFormats();
    DesktopFormats(const DesktopFormats&) = delete;
    DesktopFormats& operator=(const DesktopFormats&) = delete;
};
// Every caption of a window's labels and every cell of its lists (each
// list filled whole first).
std::vector<std::string> shown_texts(ui::Form& f);
// Whether any of `texts` holds `part`.
bool any_holds(const std::vector<std::string>& texts, const std::string& part);
// Whether a label draws its caption in its own font (a one-line label
// shrinks a caption wider than itself).
bool drawn_in_own_font(ui::Label& l);
// A double click as the window system sends it (press, release, press,
// release) at a point of a Qt widget; Qt makes the double click itself.
void real_dbl_click(QWidget* w, QPoint at);
// A click as the window system sends it (press, release) at a point of a Qt
// widget: the toolkit gives the widget the focus as a mouse does.
void real_click(QWidget* w, QPoint at);
// Its two halves, for what happens while the button is held: the press at a
// point of a Qt widget, and the letting go at a point of it (outside it when
// the point is), which the toolkit makes a click when it still holds the
// widget down there.
void real_press(QWidget* w, QPoint at);
void real_release(QWidget* w, QPoint at);
// A date picker edited by the user (Change runs).
void pick_date(ui::DTPicker& dt, const rt::DateTime& v);

// Accessibility: what a screen reader finds of a control (its accessible
// name, description and value), and one of its accessible actions done as a
// screen reader does it ("Press", "Toggle", "SetFocus"...); the events that
// follow run before it returns. act_on_tab does the action of one tab.
struct Accessible {
    std::string name, description, value;
    std::vector<std::string> actions;
};
Accessible accessible(ui::Control& c);
void act(ui::Control& c, const std::string& action);
void act_on_tab(ui::TabStrip& t, int index, const std::string& action = "Press");

// One tick of a window's timer by name; false when it is off (nothing ran).
bool tick(ui::Form& f, const std::string& timer);

// The answers of the next message boxes, in order.
void answers(std::vector<int> a);
// What the user does in the next modal showing of a window. The action must
// close the window (a button that unloads or hides it, or close(f)), as the
// user does before the caller goes on; else the test fails.
void when_modal(const std::string& form_name, std::function<void(ui::Form&)> action);
// The next modal showing of the window is closed at once by the user.
void when_modal_close(const std::string& form_name);
// The user closes a window with its close box (Form_QueryUnload runs with
// vbFormControlMenu and may cancel).
void close(ui::Form& f);
// The texts of every box shown so far.
std::vector<std::string> box_texts();

// Shows a window (modeless) unless it is shown, and returns it: for a test
// that drives a window step by step which the program shows modally.
//   auto& f = shown(frmCustomers_Report());
template <class F>
F& shown(F& f) {
    if (!f.Visible()) f.Show();
    return f;
}

// What the event loop does between two steps of the user: the window that
// becomes active again gets its Form_Activate, unloaded windows are deleted
// (the helpers above do it after each step).
void settle();

// The user closes the reports' previews shown (their Close): while one
// shows, the program's windows under it take no input.
void close_previews();

// Types text into a number box key by key, as type() does, and returns
// how many of its keys the box refused (each left its text as it was); a
// refused key must show red with its reason at once, else the test fails.
int typed_refusals(ui::Control& c, const std::string& text);

// A test with a database and windows: DbTest plus a wide screen, the modal
// scripts cleared and every window unloaded at the end.
class UiTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testing_support
