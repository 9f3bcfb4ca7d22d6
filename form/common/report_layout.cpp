/*
 * Lays out and dresses the controls the report windows share, and carries their rights check, item
 * dialogs and report-table copy. The sizing functions come first and place controls at 0, 0 or
 * leave them where they are; rightwards and leftwards then read those widths to set the positions.
 * Every control is passed in by reference and stays the window's own.
 */
#include "form/common/report_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/common/menu.h"
#include "form/common/shop_print.h"
#include "form/domain/amounts.h"
#include "form/domain/rights.h"
#include "platform/rt/shown.h"

namespace report_layout {

// The timer's handler holds a reference to the time label itself, not to c, which may be gone by
// the first tick; the label has to live as long as the timer can fire.
void size_clock(const Clock& c, ui::Timer& timer) {
    c.date_caption.Move(0, 0, 800, 315);
    c.time_caption.Move(0, 0, 800, 315);
    c.date.Move(0, 0, 1300, 315);
    c.time.Move(0, 0, 1300, 315);
    // the clock, and the shop asked after: a name saved at another till
    // heads the window within a tick
    timer.on_Timer([&time = c.time] {
        time.setCaption(rt::format_time(rt::now().time));
        ask_for_the_shop();
    });
}

void show_clock(const Clock& c) {
    c.date.setCaption(rt::short_date(rt::today()));
    c.time.setCaption(rt::format_time(rt::now().time));
}

void colour_clock(const Clock& c) {
    c.date_caption.setLook(kClockCaption);
    c.time_caption.setLook(kClockCaption);
    c.date.setLook(kClock);
    c.time.setLook(kClock);
}

void size_range(const Range& r) {
    r.caption.Move(0, 0, 800, 315);
    r.from.Move(0, 0, 1500, 315);
    r.to.Move(0, 0, 350, 315);
    r.to.setAlignment(ui::vbCenter);
    r.until.Move(0, 0, 1500, 315);
    r.set.Move(0, 0, 700, 315);
}

// Widths must be set beforehand, as each step starts from the right edge just reached. From left
// 100, a control 800 wide with gap 50 lands at 150 and ends at 950; the next, with gap 20, lands
// at 970.
void rightwards(float left, float top, std::initializer_list<Step> row) {
    for (const Step& s : row) {
        s.control.Move(left + s.gap, top);
        left = s.control.Left() + s.control.Width();
    }
}

// From right 5000, a control 700 wide with gap 100 lands at 4200; the next, 1500 wide with gap 50,
// lands at 2650.
void leftwards(float right, float top, std::initializer_list<Step> row) {
    for (const Step& s : row) {
        s.control.Move(right - s.gap - s.control.Width(), top);
        right = s.control.Left();
    }
}

void size_button(ui::CommandButton& b, const char* tip, int back) {
    b.Place(b.Left(), b.Top(), 1458, 755, ui::Look{}.on(back));
    b.setToolTipText(tip);
}

void dress_button(ui::CommandButton& b, const char* picture) { b.setPicture(button_pictures().ListImages(picture)); }

void dress_list(ui::ListView& list, bool checks) {
    if (checks) list.setCheckboxes(true);
    list.setGridLines(true);
    list.setFullRowSelect(true);
}

bool allows(const std::string& table, const std::string& column) {
    const auto v = rights::newest(session::current(), table, column);
    const std::string t = v ? v->text_or() : "";
    // "1" and "0" allow; "2", "21", "x" and an empty text do not. The cast is needed because
    // isdigit is undefined for negative char values.
    return !t.empty() && std::isdigit(static_cast<unsigned char>(t[0])) && t[0] != '2';
}

void item_search(ui::Form& window, ui::CommandButton& restore, const char* caller) {
    dim_main();
    set_alpha(window, win_alpha);
    if (!ui::form_registered("frmitem_search")) {
        // The main window is already dimmed here, so the restore button is pressed before the
        // notice comes up.
        restore.setValue(true);
        show_menu_window("frmitem_search", "Item Search");
        return;
    }
    ui::Form& search = ui::form_by_name("frmitem_search");
    if (auto* flag = dynamic_cast<ui::Label*>(search.control("labcheck"))) flag->setCaption(caller);
    search.Show(ui::vbModal);
}

void item_history(const char* caller) {
    if (!ui::form_registered("frmitem_histery")) {
        show_menu_window("frmitem_histery", "Item History");
        return;
    }
    ui::Form& history = ui::form_by_name("frmitem_histery");
    if (auto* flag = dynamic_cast<ui::Label*>(history.control("labcha1"))) flag->setCaption(caller);
    history.Show(ui::vbModal);
}

void restore(ui::Form& window) {
    undim_main();
    set_alpha(window, win_alpha);
}

namespace {
// A total of ten digits, signed and marked, in `pattern` or as the program
// writes a figure.
std::string widest_marked_total(const char* pattern) {
    // The pattern's first character is read to choose the form, so pass "" for none, never a null
    // pointer.
    const rt::Currency widest = rt::Currency::parse("-9999999999.99");
    return amounts::marked(*pattern ? rt::shown_number(widest, pattern) : rt::shown_text(widest), true);
}
}  // namespace

float marked_total_width(const ui::Label& l, const char* pattern, float least) {
    // Rounded up so that no fraction of a twip is cut off: with least 1500, a caption of 1710.2
    // gives 1711 and one of 1200 gives 1500.
    return std::max(least, std::ceil(l.CaptionWidth(widest_marked_total(pattern))));
}

float marked_total_width(const ui::ListView& l, const char* pattern, float least) {
    return std::max(least, std::ceil(l.CellWidth(widest_marked_total(pattern))));
}

db::Param cell(const std::string& text) { return text.empty() ? db::Param(nullptr) : db::param(text); }

void say_list_changed() {
    ui::msgbox("The list changed after it was shown: list it again, then print",
               ui::OkOnly + ui::Exclamation, "Message");
}

// One prepared statement serves all the rows, so values must give its parameters in the order the
// insert expects. An error in any row leaves before the commit is reached.
void insert_rows(const std::string& insert, std::size_t n, const std::function<db::Params(std::size_t)>& values) {
    auto& c = database::conn();
    db::Transaction tx(c);
    auto statement = c.prepare(insert);
    for (std::size_t i = 1; i <= n; ++i) statement.execute(values(i));
    tx.commit();
}

}  // namespace report_layout
