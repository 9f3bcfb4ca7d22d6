/*
 * Opens windows by name, prints documents on the shop's roll printer, and lays out the header and
 * buttons of the purchasing windows. Windows are reached through built, which yields nullptr after
 * a notice, so each opener stops there. The layout functions read positions and sizes from
 * controls placed earlier, so the name bar and the buttons must have their final size before the
 * rows are worked out from them.
 */
#include "form/common/shop_print.h"
#include "form/common/windows.h"

#include <algorithm>

#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"
#include "platform/rt/text.h"

namespace purchasing_windows {

ui::Form* built(const std::string& name, const std::string& title) {
    if (!ui::form_registered(name)) {
        ui::msgbox(title + " is not built yet", ui::OkOnly + ui::Information, "tavrin");
        return nullptr;
    }
    return &ui::form_by_name(name);
}

void set_caption(ui::Form& f, const std::string& control, const std::string& text) {
    // A name that finds no control ends in error 424 as well, since a dynamic_cast of a null
    // pointer is null.
    ui::Control* c = f.control(control);
    if (auto* l = dynamic_cast<ui::Label*>(c)) l->setCaption(text);
    else if (auto* t = dynamic_cast<ui::TextBox*>(c)) t->setText(text);
    else if (auto* b = dynamic_cast<ui::ComboBox*>(c)) b->setText(text);
    else rt::raise(424, "Object required", f.Name());
}

void open_supplier_history(const std::string& supplier_code) {
    ui::Form* f = built("frmsuppl_histry", "Supplier History");
    if (!f) return;
    // The code is written before Show, because a modal Show returns only when the window closes.
    set_caption(*f, "txtsuppl_code", supplier_code);
    f->Show(ui::vbModal);
}

void open_histories_on(ui::CommandButton* const (&buttons)[3], std::function<std::string()> supplier) {
    // The function is kept in the handler and asked at each click, so the history follows the code
    // of that moment. Whatever it refers to must live as long as the button.
    buttons[0]->on_Click([supplier = std::move(supplier)] { open_supplier_history(supplier()); });
    buttons[1]->on_Click([] {
        if (ui::Form* f = built("frmpuchasse_histry", "Purchase History")) f->Show(ui::vbModal);
    });
    buttons[2]->on_Click([] {
        if (ui::Form* f = built("frmpurchase_return_histry", "Purchase Return History")) f->Show(ui::vbModal);
    });
}

void print_on_pos(report::ReportEngine& engine, const shop::Shop& shop, const std::string& address, const char* file,
                  const char* file_without_address, const std::string& formula) {
    engine.destination = report::Destination::Printer;
    // An address of blanks alone counts as empty.
    engine.report_file = rt::trim(address).empty() ? file_without_address : file;
    engine.selection_formula = formula;
    put_shop_heading(engine, shop);
    // Raises when the roll printer is not set or not installed, so run_report is not reached and
    // nothing goes to another printer.
    send_to_pos_printer(engine, shop);
    engine.run_report();
}

std::optional<rt::Error> print_caught(const std::function<void()>& print) {
    try {
        print();
    } catch (const rt::Error& e) {
        return e;
    }
    return std::nullopt;
}

void open_item_search(ui::Form& window, ui::Label* pick_flag, const char* check) {
    ui::Form* search = built("frmitem_search", "Item Search");
    // Leaving before the dimming keeps the screen as it was when there is no search window.
    if (!search) return;
    dim_main();
    set_alpha(window, win_alpha);
    if (pick_flag) pick_flag->setCaption("1");
    set_caption(*search, "labcheck", check);
    search->Show(ui::vbModal);
}

Stamp stamp(const rt::Date& shown_day) { return {shown_day, rt::now().time, session::current().user()}; }

void dress_title(ui::Label& name, ui::Image& picture, const char* words, ui::Glyph glyph, int w, int h) {
    name.setHeight(495);
    name.setLook(kNameBar);
    picture.setStretch(true);
    picture.setPicture(ui::draw_picture({words, glyph, ui::RGB(0, 128, 128), ui::vbWhite, ui::RGB(255, 204, 0)}, w, h));
}

void dress_saved(ui::Label& saved) {
    saved.setHeight(375);
    saved.setLook(ui::look::Caption.in(ui::RGB(128, 0, 0)));
    saved.setVisible(false);
}

// Works inwards from both ends of the name bar, each control placed from the one moved just before
// it, so the order of the moves matters. The saved label gets what is left, 200 clear on each
// side: with the number ending at 3000 and the date caption at 6000, it starts at 3200 and is 2600
// wide. The width stops at 0 when there is no room.
void place_number_row(const NumberRow& r, const ui::Label& name, float top, float date_gap) {
    auto right = [](const ui::Control& c) { return c.Left() + c.Width(); };
    r.number1->Move(name.Left(), top);
    r.number->Move(right(*r.number1) + 50, top);
    r.time->Move(right(name) - r.time->Width(), top);
    r.time1->Move(r.time->Left() - 50 - r.time1->Width(), top);
    r.date->Move(r.time1->Left() - date_gap - r.date->Width(), top);
    r.date1->Move(r.date->Left() - 50 - r.date1->Width(), top);
    r.saved->Move(right(*r.number) + 200, top, std::max(0.0f, r.date1->Left() - 200 - right(*r.number) - 200),
                  r.saved->Height());
}

float place_histories(const ui::CommandButton& item_search, ui::CommandButton* const (&histories)[3],
                      const ui::CommandButton& save, float top) {
    const float after_search = item_search.Left() + item_search.Width();
    // With the search ending at 1500, the save at 12748 and buttons 1458 wide, 2500 is left free:
    // the gap is 100 and the first history starts at 2200.
    const float g = float(rt::round_even((save.Left() - after_search - 6.0 * save.Width()) / 25.0));
    float left = after_search + 7 * g;
    for (ui::CommandButton* b : histories) {
        b->Move(left, top);
        left = b->Left() + b->Width() + g;
    }
    return g;
}

void place_entry_row(std::initializer_list<EntryColumn> row, float left, float top, float gap) {
    for (const EntryColumn& c : row) {
        c.box->Move(left, top, c.width, c.box->Height());
        // The caption's top is found from its own height: a box at 2000, a caption 300 high and a
        // gap of 50 put it at 1650. Columns touch, as left grows by the width alone.
        c.caption->Move(left, top - c.caption->Height() - gap, c.width, c.caption->Height());
        left += c.width;
    }
}

// Moves the whole row to left 0, so call it before place_histories or any other placing across;
// afterwards it would undo that. history_tips must point to at least three texts.
void dress_buttons(const ButtonRow& row, float top) {
    for (ui::CommandButton* b : {row.item_search, row.histories[0], row.histories[1], row.histories[2],
                                 row.save_print, row.save, row.cancel, row.exit})
        b->Move(0, top, 1458, 755);
    for (ui::CommandButton* b : {row.save, row.save_print}) b->setBackColor(ui::RGB(0, 192, 192));
    for (ui::CommandButton* b : row.histories) b->setBackColor(ui::RGB(255, 192, 128));
    row.cancel->setBackColor(ui::RGB(255, 128, 255));
    row.exit->setBackColor(ui::RGB(255, 0, 0));
    row.save->setToolTipText("Save");
    row.save_print->setToolTipText("Save And Print");
    row.cancel->setToolTipText("Cancel");
    row.exit->setToolTipText("Exit");
    row.item_search->setToolTipText("Item Search");
    for (int i = 0; i < 3; ++i) row.histories[i]->setToolTipText(row.history_tips[i]);
}

}  // namespace purchasing_windows
