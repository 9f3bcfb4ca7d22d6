#pragma once
// What the purchasing windows share beyond posting: reaching the windows
// they open by name (a window not part of the program yet answers with a
// notice), the shop's formula values and POS printer for their reports, and
// the header and button row that goods received and the two return windows
// dress and place alike.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "form/domain/shop.h"
#include "platform/report/engine.h"
#include "platform/report/request.h"
#include "platform/rt/datetime.h"
#include "platform/rt/error.h"
#include "platform/ui/ui.h"

namespace purchasing_windows {

// The back colour of a box the user types into.
inline constexpr int kEntryColour = ui::RGB(175, 248, 135);
// The shop's name over the window: bold 16 pt, white on dark teal, centred.
inline constexpr ui::Look kNameBar = ui::look::Title.on(ui::RGB(0, 64, 64)).sized(16).centred();
// An entry box of the line being entered: 12 pt, centred.
inline constexpr ui::Look kEntryBox = ui::Look{}.sized(12).centred();

// The name bar and the picture beside it (stretched, `words` and `glyph`
// drawn at w x h).
void dress_title(ui::Label& name, ui::Image& picture, const char* words, ui::Glyph glyph, int w, int h);
// The "Saved as ..." label: bold, dark red, 375 high, hidden until a save
// takes another number.
void dress_saved(ui::Label& saved);

// The header's first row: the document number's caption and box at the
// name bar's left, time and date at its right (`date_gap` between the date
// and the time's caption), the saved-as label in between.
struct NumberRow {
    ui::Label *number1, *number, *saved, *date1, *date, *time1, *time;
};
void place_number_row(const NumberRow& row, const ui::Label& name, float top, float date_gap);

// The button row: 1458 x 755 at `top`, the saves teal, the three histories
// orange with their tips, cancel pink, exit red.
struct ButtonRow {
    ui::CommandButton* item_search;
    ui::CommandButton* histories[3];
    const char* const* history_tips;
    ui::CommandButton *save_print, *save, *cancel, *exit;
};
void dress_buttons(const ButtonRow& row, float top = 0);

// The three histories between the item search and the save, at `top`: a
// gap of a 25th of what six buttons leave free there (whole twips), the
// first history 7 gaps after the item search. Gives the gap.
float place_histories(const ui::CommandButton& item_search, ui::CommandButton* const (&histories)[3],
                      const ui::CommandButton& save, float top);

// The entry row: left to right from `left`, each box at `top` under its
// caption (`gap` between them), both as wide as their column.
struct EntryColumn {
    ui::Control* box;
    ui::Control* caption;
    float width;
};
void place_entry_row(std::initializer_list<EntryColumn> row, float left, float top, float gap);

// The window of that name, loaded; nullptr after the notice
// "<title> is not built yet" when the program has no such window.
ui::Form* built(const std::string& name, const std::string& title);

// Writes a label's caption or a text or combo box's text of another window,
// found by the control's name (error 424 when it has none of that kind).
void set_caption(ui::Form& f, const std::string& control, const std::string& text);

// The supplier history for a supplier code: the code into its code box,
// then the window shown modally.
void open_supplier_history(const std::string& supplier_code);

// The three history buttons of goods received and the purchase return: the
// supplier's history (for the code `supplier` gives), the purchases' and the
// purchase returns', each shown modally.
void open_histories_on(ui::CommandButton* const (&buttons)[3], std::function<std::string()> supplier);

// Prints a document of the shop on its POS printer with the layout `file`,
// or `file_without_address` when the party's address (as shown) is empty.
void print_on_pos(report::ReportEngine& engine, const shop::Shop& shop, const std::string& address, const char* file,
                  const char* file_without_address, const std::string& formula);
// Runs a print after a save: its failure is handed back, to be shown once
// the window has moved on.
std::optional<rt::Error> print_caught(const std::function<void()>& print);

// The item search over `window` (dimmed), told which window it serves
// (`check`); `pick_flag` (when given) says "1" while its pick is on its way.
void open_item_search(ui::Form& window, ui::Label* pick_flag, const char* check);

// A document's date, time and user: the day the window's date label was
// given (kept beside it, never read back from its caption; a window left
// open past midnight stores the day it shows) at the clock's time now, and
// the user of the session.
struct Stamp {
    rt::Date date;
    rt::Time time;
    std::string user;
};
Stamp stamp(const rt::Date& shown_day);

}  // namespace purchasing_windows
