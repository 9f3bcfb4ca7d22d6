#pragma once
// What the stock and party report windows (inventory, reorder, item
// transactions, customers and suppliers) share on the window side: the date
// and time row and the date range under the title band, rows of controls
// placed one after another, the picture buttons with their tips and
// pictures, the list's first dress, the right a report button needs, the
// room a marked total takes (the non-inventory report's too), the list
// copied into a report table, and the item search and item history opened
// over the window.
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/db/connection.h"
#include "platform/ui/ui.h"

namespace report_layout {

// The date and time row: the captions (" Date", " Time") 800 wide, the
// values 1300, all 315 high; the timer writes the time each second.
struct Clock {
    ui::Label& date_caption;
    ui::Label& date;
    ui::Label& time_caption;
    ui::Label& time;
};
void size_clock(const Clock& c, ui::Timer& timer);
// The row's captions on amber, its values on pale yellow (the entry
// windows, the sale window and the backup window wear the same colours).
inline constexpr int kAmber = ui::RGB(251, 204, 10);
inline constexpr int kPaleYellow = ui::RGB(254, 255, 134);
inline constexpr ui::Look kClockCaption = ui::Look{}.on(kAmber);
inline constexpr ui::Look kClock = ui::Look{}.on(kPaleYellow);
// Today's date and the time now.
void show_clock(const Clock& c);
// The captions on amber, the values on pale yellow.
void colour_clock(const Clock& c);

// The date range row: the caption (" Range") 800 wide, the pickers 1500,
// "To" between them 350 and centred, the Set button 700; all 315 high.
struct Range {
    ui::Label& caption;
    ui::DTPicker& from;
    ui::Label& to;
    ui::DTPicker& until;
    ui::CommandButton& set;
};
void size_range(const Range& r);

// The date and time row and the date range of a report window, under the
// names every such window gives them (the Set button is named by each
// window). A window holds it as the base after its own window base, so the
// pickers keep their place first in the tab order; controls the window
// makes before them in its own list (the title row) are made after them
// now, and lie over them where they meet unless the window lowers them.
struct DateRow {
    explicit DateRow(ui::Form* window)
        : labdate1{window, "labdate1", " Date"},
          labdate{window, "labdate"},
          labtime1{window, "labtime1", " Time"},
          labtime{window, "labtime"},
          labrange{window, "labrange", " Range"},
          dtfrange{window, "dtfrange"},
          labto{window, "labto", "To"},
          dtlrange{window, "dtlrange"} {}

    ui::Label labdate1;
    ui::Label labdate;
    ui::Label labtime1;
    ui::Label labtime;
    ui::Label labrange;
    ui::DTPicker dtfrange;
    ui::Label labto;
    ui::DTPicker dtlrange;

    Clock clock_row() { return {labdate1, labdate, labtime1, labtime}; }
    Range range_row(ui::CommandButton& set) { return {labrange, dtfrange, labto, dtlrange, set}; }
};

// A control of a row and its gap to the one before it.
struct Step {
    ui::Control& control;
    float gap;
};
// Left to right at `top`: each control `gap` right of the one before it
// (the first `gap` right of `left`).
void rightwards(float left, float top, std::initializer_list<Step> row);
// Right to left at `top`: each control's right edge `gap` left of the one
// before it (the first's `gap` left of `right`).
void leftwards(float right, float top, std::initializer_list<Step> row);

// A picture button: 1458 x 755, its tool tip, its colour (-1: the style's),
// and the picture of the main window's image list it wears once the window
// loads.
template <class Window>
struct PictureButton {
    ui::CommandButton Window::*button;
    const char* tip;
    const char* picture;
    int back = -1;
};
void size_button(ui::CommandButton& b, const char* tip, int back = -1);
void dress_button(ui::CommandButton& b, const char* picture);
template <class Window, std::size_t N>
void size_buttons(Window& w, const PictureButton<Window> (&row)[N]) {
    for (const auto& p : row) size_button(w.*p.button, p.tip, p.back);
}
template <class Window, std::size_t N>
void dress_buttons(Window& w, const PictureButton<Window> (&row)[N]) {
    for (const auto& p : row) dress_button(w.*p.button, p.picture);
}

// Grid lines and full-row selection, with check boxes when `checks`.
void dress_list(ui::ListView& list, bool checks);

// Whether the logged-in user's newest `column` of `table` begins with a
// digit other than "2" (no row, or an unreadable value, allows nothing).
bool allows(const std::string& table, const std::string& column);

// The item search over `window` (the main window dimmed), told by `caller`
// where a pick goes; while the program has no item search the hidden
// `restore` button is pressed and the "not built yet" line shown.
void item_search(ui::Form& window, ui::CommandButton& restore, const char* caller);
// The item history, told by `caller` which window opened it.
void item_history(const char* caller);
// The hidden restore button: the main window lit again.
void restore(ui::Form& window);

// The width (twips) a label needs to show a total of ten digits, signed
// and marked "(incomplete)", whole on one line in its own type: the figure
// in `pattern` ("#,###.00"), or as the program writes a figure where
// `pattern` is empty (-9999999999.99); `least` where that is wider.
float marked_total_width(const ui::Label& l, const char* pattern, float least);
// The same for a cell of a list, in the list's font.
float marked_total_width(const ui::ListView& l, const char* pattern, float least);

// A list cell as a report table takes it: NULL for an empty cell.
db::Param cell(const std::string& text);
// What a print says when the rows it read again for its list no longer
// show as the window shows them (a document or an item saved meanwhile at
// a till): nothing is printed.
void say_list_changed();

// The rows a window listed, kept as values beside its list, into a report
// table in one transaction: `values(i)` the values of the i-th (from 1) of
// `n` rows. A print takes what its window computed, never a cell read back.
void insert_rows(const std::string& insert, std::size_t n, const std::function<db::Params(std::size_t)>& values);

}  // namespace report_layout
