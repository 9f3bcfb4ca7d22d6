/*
 * Runs what the return windows share, from building the controls to showing the number a return
 * was saved under. The constructor sizes and wires the controls, Form_Load() places them by the
 * main window's size, and the deriving window supplies the item search and the posting through
 * open_item_search() and save(). An accepted entry goes through add_checked_lines() into lines_,
 * and the totals are computed from the values held there, not from the cells of lvlines. A save
 * button takes the number on the screen, tests the rights and the entries again and calls save();
 * show_saved() is the step after the post. The clock and each activation read the number again,
 * since other tills draw on the same numbers.
 */
#include "form/common/permission.h"
#include "form/common/return_window.h"

#include <algorithm>

#include "form/common/Misc.h"
#include "form/common/save_refused.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/database.h"
#include "form/domain/document_figures.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/report_layout.h"
#include "form/common/windows.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"
#include "platform/ui/number_box.h"

using purchasing_windows::kEntryColour;

namespace return_window {

std::string money(rt::Currency v) { return rt::shown_number(v, "#,###.00"); }

rt::Currency adjustment(const ui::TextBox& box) { return box.Number().value_or(rt::Currency()); }

}  // namespace return_window

using return_window::money;

namespace {
// What the window shows on pale yellow.
constexpr ui::Look kShown = ui::Look{}.on(ui::RGB(245, 239, 151));
}  // namespace

// design_ is a reference, so the design must outlive the window. It is declared ahead of the
// controls because their initializers read names and captions from it; members are initialized in
// the order of declaration, so moving it below them would have them read an unset reference.
ReturnWindow::ReturnWindow(const ReturnWindowDesign& design) : Form(design.name), design_(design) {
    setCaption(design.caption);
    // Provisional: layout() gives the window the main window's place and size at load.
    Move(0, 0, 15360, 11000);
    purchasing_windows::dress_title(labname, img1, design.picture, ui::Glyph::Return, 200, 90);
    setBackColor(design.colours.window);
    // Each control's size and look; the rows' places, and the widths that
    // follow the window's size (kByLayout here), are set at load (layout).
    const ui::Look caption = ui::Look{}.on(design.colours.caption);
    const ui::Look entry_caption = ui::Look{}.on(ui::RGB(43, 158, 103)).in(design.colours.entry_caption);
    const ui::Look entry = purchasing_windows::kEntryBox.on(kEntryColour);
    labnumber1.Place(0, 0, 2055, 375, caption);
    labnumber.Place(0, 0, 1815, 375, ui::look::Caption.centred().on(kShown.back));
    purchasing_windows::dress_saved(labsaved);
    labdate1.Place(0, 0, 1215, 375, report_layout::kClockCaption);
    labdate.Place(0, 0, 1695, 375, report_layout::kClock.centred());
    labtime1.Place(0, 0, 1215, 375, report_layout::kClockCaption);
    labtime.Place(0, 0, 1695, 375, report_layout::kClock.centred());
    labcode1.Place(0, 0, 2055, 375, caption);
    labcode.Place(0, 0, 1815, 375, kShown);
    labparty1.Place(0, 0, 2055, 375, caption);
    labparty.Place(0, 0, kByLayout, 375, kShown);
    labaddress1.Place(0, 0, 2055, 375, caption);
    LABADDRESS.Place(0, 0, kByLayout, 375, kShown);
    labcc.setVisible(false);
    labccc.setVisible(false);

    // the entry row, the cost boxes beside it
    labitem_code.Place(0, 0, kByLayout, 480, entry_caption);
    txtitemcode.Place(0, 0, kByLayout, 600, entry);
    labitem.Place(0, 0, kByLayout, 480, entry_caption);
    txtitem.Place(0, 0, kByLayout, 600, kShown);
    labdocument.Place(0, 0, kByLayout, 480, entry_caption);
    txtdocument.Place(0, 0, kByLayout, 600, entry);
    LABRTN_QTY.Place(0, 0, kByLayout, 480, entry_caption);
    TXTRTN_QTY.Place(0, 0, kByLayout, 600, entry);
    LABRTN_RATE.Place(0, 0, kByLayout, 480, entry_caption);
    TXTRTN_RATE.Place(0, 0, kByLayout, 600, ui::look::Caption.centred().on(kShown.back));
    LABSHI_QTY1.Place(0, 0, kByLayout, 480, entry_caption);
    LABSIH_QTY.Place(0, 0, kByLayout, 600, ui::look::Caption.centred().on(kShown.back));
    lablast_cost1.Place(0, 0, kByLayout, 480, caption);
    lablast_COSE2.Place(0, 0, kByLayout, 600, kShown);
    lablast_COSE.Place(0, 0, kByLayout, 375, ui::look::Caption.centred().clear());
    LABAVG_QTY1.Place(0, 0, kByLayout, 480, caption);
    LABAVG_QTY2.Place(0, 0, kByLayout, 600, kShown);
    LABAVG_QTY.Place(0, 0, kByLayout, 375, ui::look::Caption.centred().clear());
    TXTRTN_QTY.setNumberKind(rt::NumberKind::Quantity);
    ui::setFigureName(TXTRTN_QTY, "Rtn Qty");

    // the totals column
    lavtotal_return_amount1.Place(0, 0, kByLayout, 375, caption);
    lavtotal_return_amount.Place(0, 0, kByLayout, 375, ui::look::Figure.on(kShown.back));
    labtotal_return_qty1.Place(0, 0, kByLayout, 375, caption);
    labtotal_return_qty.Place(0, 0, kByLayout, 375, ui::look::Figure.on(kShown.back));
    labreturn1.Place(0, 0, kByLayout, 375, caption);
    // Only a look is set, no size. layout() moves the control that adjustment_frame() returns,
    // which is this box unless a window overrides it; a window that frames it with another control
    // has to place the box itself, for which place_own() is called after the totals column.
    labreturn.setLook(ui::Look{}.right().on(kEntryColour));
    labreturn.setNumberKind(rt::NumberKind::Money);
    ui::setFigureName(labreturn, "Adjustment");
    labnet_amount1.Place(0, 0, kByLayout, 375, caption);
    labnet_amount.Place(0, 0, kByLayout, 375, ui::look::Figure.on(design.colours.net));

    lvlines.setFullRowSelect(true);
    lvlines.setGridLines(true);
    lvlines.setKeepsCellImages(true);  // a line at a time: the unchanged rows are copied
    // The order here is also that of the eight cell texts add_checked_lines() hands to lines_ and
    // of the eight widths from design_.column_widths, so a column added or moved has to change in
    // all three. The width of 1000 lasts only until layout() sets the real ones.
    const std::pair<const char*, int> columns[] = {
        {"Item Code", ui::lvwColumnLeft}, {" Item Name", ui::lvwColumnLeft},  {design.document_caption, ui::lvwColumnLeft},
        {"Rtn Qty", ui::lvwColumnCenter}, {"Rtn Rate", ui::lvwColumnRight}, {"Amount", ui::lvwColumnRight},
        {"avg", ui::lvwColumnLeft},       {"last", ui::lvwColumnLeft}};
    for (auto [header, align] : columns) lvlines.AddColumn(header, 1000, align);
    lvpick.AddColumn(design.pick_header, 1000);
    lvpick.setFullRowSelect(true);
    lvpick.setVisible(false);

    purchasing_windows::dress_buttons({&cmditem_seach, {&cmdparty_history, &cmddocument_history, &cmdreturn_history},
                                       design.history_tips, &cmdsave_print, &cmdsave, &cmdcancel, &cmdexit});
    cmdtra.Move(0, 0, 255, 255);
    cmdtra.setVisible(false);
    // both saves start disabled; the load opens them by the rights
    cmdsave.setEnabled(false);
    cmdsave_print.setEnabled(false);

    txtitemcode.on_KeyDown(this, &ReturnWindow::txtitemcode_KeyDown);
    lvpick.on_DblClick(this, &ReturnWindow::lvpick_DblClick);
    cmdsave.on_Click(this, &ReturnWindow::cmdsave_Click);
    cmdsave_print.on_Click(this, &ReturnWindow::cmdsave_print_Click);
    cmdexit.on_Click([this] { Unload(); });
    // The lambda runs at the click, when the deriving window is complete, so the call reaches its
    // open_item_search(). That method is pure virtual here and must not be called from this
    // constructor.
    cmditem_seach.on_Click([this] { open_item_search(); });
    cmdtra.on_Click(this, &ReturnWindow::cmdtra_Click);
    clock.on_Timer(this, &ReturnWindow::clock_Timer);
}

// ---- opening ----------------------------------------------------------------------------------

void ReturnWindow::Form_Load() {
    // show_pictures(), show_clock() and apply_rights() are not called here; a window that wants
    // them at its opening calls them from its own load.
    layout();
    db_connect();
}

// The clock; after another till saved, the number shown is read again.
void ReturnWindow::clock_Timer() {
    labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss"));
    if (other_saves_.since_last_ask(database::conn())) refresh_number();
}

void ReturnWindow::refresh_number() { show_next_free(labnumber, design_.kind, number_at_press_); }

// The day is kept in shown_day_ and the label is written from it, so the stamp of a save carries
// the date the user sees. The timer renews only the time: a window left open past midnight keeps
// its day until this is called again.
void ReturnWindow::show_clock() {
    shown_day_ = rt::today();
    labdate.setCaption(rt::short_date(shown_day_));
    labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss"));
}

void ReturnWindow::show_pictures() {
    // The history entries of the design go by position: 0 for the party, 1 for its documents, 2
    // for its returns. The names, tips and pictures must keep the same order.
    const std::pair<ui::CommandButton*, const char*> pictures[] = {
        {&cmdexit, "exitb"},           {&cmdsave, "saveb"},
        {&cmdcancel, "cancelb"},       {&cmdsave_print, "saveprintb"},
        {&cmditem_seach, "Item_searchb"}, {&cmdparty_history, design_.history_pictures[0]},
        {&cmddocument_history, design_.history_pictures[1]}, {&cmdreturn_history, design_.history_pictures[2]}};
    for (auto [b, key] : pictures) b->setPicture(button_pictures().ListImages(key));
}

// ---- layout -----------------------------------------------------------------------------------

// Placement from the main window, then the rows from the top and the
// bottom; the totals stand in the picture's column.
void ReturnWindow::layout() {
    const ReturnWindowDesign::Layout& d = design_.layout;
    ui::Form& m = main_window();
    // Width and height are read only after this move, since everything below is measured from
    // them.
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    if (W < 15500)
        for (ui::Control* c : std::initializer_list<ui::Control*>{&labitem_code, &labitem, &labdocument, &LABRTN_QTY,
                                                                  &LABRTN_RATE, &LABSHI_QTY1, &lablast_cost1,
                                                                  &LABAVG_QTY1})
            c->setFontSize(12);
    auto right = [](const ui::Control& c) { return c.Left() + c.Width(); };
    auto bottom = [](const ui::Control& c) { return c.Top() + c.Height(); };

    img1.setWidth(cmdexit.Width() + cmdcancel.Width() + d.picture_extra);
    img1.setLeft(W - img1.Width() - 200);
    // The name bar starts at 200 and ends 300 short of the picture. With a width of 15360 and a
    // picture 4000 wide, the picture starts at 11160 and the bar is 10660 wide, ending at 10860.
    // The rows, the list and the entry row take their width from this bar, so it is placed before
    // them.
    labname.Move(200, 200, img1.Left() - 300 - 200, labname.Height());
    img1.setTop(labname.Top());
    img1.setHeight(1400);

    const float buttons = H - cmditem_seach.Height() - d.buttons_lift;
    cmditem_seach.Move(labname.Left(), buttons);
    cmdexit.Move(W - cmdexit.Width() - 200, buttons);
    cmdcancel.Move(img1.Left(), buttons);
    // The saves are placed from right to left, each from the left edge of the one before, so
    // cmdsave must be moved before cmdsave_print. The history buttons come last because they are
    // placed with cmditem_seach and cmdsave as their neighbours.
    cmdsave.Move(img1.Left() - d.save_gap - cmdsave.Width(), buttons);
    cmdsave_print.Move(cmdsave.Left() - cmdsave_print.Width() - d.print_gap, buttons);
    purchasing_windows::place_histories(cmditem_seach, {&cmdparty_history, &cmddocument_history, &cmdreturn_history},
                                        cmdsave, buttons);

    const float row1 = bottom(labname) + 100;
    purchasing_windows::place_number_row({&labnumber1, &labnumber, &labsaved, &labdate1, &labdate, &labtime1, &labtime},
                                         labname, row1, 200);
    const float row2 = row1 + labnumber1.Height() + 100;
    labcode1.Move(labname.Left(), row2, labnumber1.Width(), labcode1.Height());
    labcode.Move(right(labcode1) + 50, row2, labcode.Width(), labcode.Height());
    labparty1.Move(right(labcode) + d.party_gap, row2, labparty1.Width(), labparty1.Height());
    // The width is what remains up to the right edge of the name bar, so the party ends flush with
    // it. The address below does the same from the left edge of labnumber, which
    // place_number_row() must have set by then.
    labparty.Move(right(labparty1) + 50, row2, right(labname) - right(labparty1) - 50, labparty.Height());
    const float row3 = row2 + labcode1.Height() + 100;
    labaddress1.Move(labname.Left(), row3, labnumber1.Width(), labaddress1.Height());
    LABADDRESS.Move(labnumber.Left(), row3, right(labname) - labnumber.Left(), LABADDRESS.Height());

    // entry row over the buttons
    const float entry_top = cmditem_seach.Top() - txtitemcode.Height() - 100;
    const std::array<float, 6> w = design_.entry_widths(labname.Width());
    purchasing_windows::place_entry_row({{&txtitemcode, &labitem_code, w[0]},
                                         {&txtitem, &labitem, w[1]},
                                         {&txtdocument, &labdocument, w[2]},
                                         {&TXTRTN_QTY, &LABRTN_QTY, w[3]},
                                         {&TXTRTN_RATE, &LABRTN_RATE, w[4]},
                                         {&LABSIH_QTY, &LABSHI_QTY1, w[5]}},
                                        labname.Left(), entry_top, 0);
    const float list_top = bottom(labaddress1) + 100;
    // The list takes the height left between the address and the entry captions, so
    // place_entry_row() has to run first. With the captions at 7000, a gap of 100 and the list
    // starting at 2500 it is 4400 high; in a window too low for it the height stops at 0 instead
    // of going negative.
    lvlines.Move(labname.Left(), list_top, labname.Width(), std::max(0.0f, labitem_code.Top() - d.list_gap - list_top));
    design_.place_pick_list(lvpick, txtdocument, labname.Width(), list_top);

    // cost boxes in the picture's column
    const float half = img1.Width() / 2;
    // The two cost boxes halve the picture's column. With a picture 4000 wide the first starts at
    // W - 4200 and the second at W - 2200, where the first ends. Their tops come from the entry
    // row, which is already placed.
    lablast_cost1.Move(img1.Left(), labitem.Top(), half, lablast_cost1.Height());
    lablast_COSE2.Move(img1.Left(), txtitem.Top(), half, lablast_COSE2.Height());
    LABAVG_QTY1.Move(W - 200 - half, labitem.Top(), half, LABAVG_QTY1.Height());
    LABAVG_QTY2.Move(W - 200 - half, txtitem.Top(), half, LABAVG_QTY2.Height());
    // Centres the cost text over its taller box: with heights of 600 and 375 it starts 112.5 below
    // the box's top.
    const float letters_top = LABAVG_QTY2.Top() + (LABAVG_QTY2.Height() - LABAVG_QTY.Height()) / 2;
    lablast_COSE.Move(lablast_COSE2.Left(), letters_top, half, LABAVG_QTY.Height());
    LABAVG_QTY.Move(LABAVG_QTY2.Left(), letters_top, half, LABAVG_QTY.Height());
    // The cost texts have a clear background and lie over the coloured boxes, so they are raised
    // above them; behind the boxes they would be hidden.
    lablast_COSE.ZOrder(0);
    LABAVG_QTY.ZOrder(0);

    // totals column between the picture and the cost captions
    ui::Control* column[] = {&lavtotal_return_amount1, &lavtotal_return_amount, &labtotal_return_qty1,
                             &labtotal_return_qty, &labreturn1, &adjustment_frame(), &labnet_amount1, &labnet_amount};
    float heights = 0;
    for (ui::Control* c : column) heights += c->Height();
    // Four pairs of caption and box share the free height, which is divided by five so that one
    // gap also remains below the last pair. With 4000 between the picture and the cost captions
    // and 3000 taken by the controls, the gap is 200: four gaps and the controls use 3800 and 200
    // is left. Without free height the gap is 0 and the pairs stand close together.
    const float gap = std::max(0.0f, float(rt::round_even((lablast_cost1.Top() - bottom(img1) - heights) / 5.0)));
    float top = bottom(img1);
    for (int i = 0; i < 8; ++i) {
        // Even positions are captions, so the gap comes before each pair and a box follows its
        // caption directly.
        if (i % 2 == 0) top += gap;
        column[i]->Move(img1.Left(), top, img1.Width(), column[i]->Height());
        top += column[i]->Height();
    }
    // Called once the shared controls have their places, so a window can measure its own controls
    // from them.
    place_own();

    const std::array<float, 8> cols = design_.column_widths(lvlines.Width());
    // List columns count from 1, the array of widths from 0.
    for (int c = 1; c <= 8; ++c) lvlines.setColumnWidth(c, cols[std::size_t(c - 1)]);
}

// ---- line entry -------------------------------------------------------------------------------

void ReturnWindow::txtitemcode_KeyDown(int& key_code, int) {
    if (key_code == ui::vbKeyF1) open_item_search();
}

std::vector<return_window::Line> ReturnWindow::lines() { return lines_.values(); }

ui::ListItem ReturnWindow::line_row(const std::string& code) {
    return lines_.find([&](const return_window::Line& l) { return l.code == code; }).row;
}

rt::Currency ReturnWindow::lines_total() {
    rt::Currency total;
    for (const return_window::Line& l : lines()) total += l.amount;  // each line was added within max_amount
    return total;
}

void ReturnWindow::clear_lines() { lines_.clear(); }

std::optional<rt::Currency> ReturnWindow::add_checked_line(const std::string& qty_text, rt::Currency qty,
                                                           const std::string& rate_text, rt::Currency rate,
                                                           std::optional<rt::Currency> amount,
                                                           const std::array<std::string, 2>& costs) {
    return add_checked_lines({{qty_text, qty, rate_text, rate, amount}}, costs);
}

std::optional<rt::Currency> ReturnWindow::add_checked_lines(const std::vector<EntryPart>& parts,
                                                            const std::array<std::string, 2>& costs) {
    // a line amount or a total past what a return holds adds no line
    std::optional<rt::Currency> total = lines_total();
    // Once the total is none it stays none, so one bad part refuses the whole entry. With 100 in
    // the list and parts of 50 and none, the total goes to 150 and then to none, and nothing is
    // added. Past the return below, every part is known to have an amount, which is why it can be
    // dereferenced when the lines are added.
    for (const EntryPart& p : parts) total = total && p.amount ? rt::checked_sum(*total, *p.amount) : std::nullopt;
    if (!total) return std::nullopt;
    // Summed before the new lines go in: the parts plus what the list already holds. After
    // lines_.add() the parts would be in lines() too and count twice.
    rt::Currency all_qty;
    for (const EntryPart& p : parts) all_qty += p.qty;
    for (const return_window::Line& l : lines()) all_qty += l.qty;
    show_saved_as(*this, "");  // the line of the last save does not speak for this cart
    // Each part is added as values first, then as the texts of its row; the costs stay in C form
    // in the values and take the desktop's marks only in the cells. Code, name and document are
    // read from the entry controls, so the entry row may be cleared only after this call.
    for (const EntryPart& p : parts)
        lines_.add({txtitemcode.Text(), txtdocument.Text(), p.qty, p.rate, *p.amount, costs[0], costs[1]},
                   {txtitemcode.Text(), txtitem.Caption(), txtdocument.Text(), p.qty_text, p.rate_text,
                    money(*p.amount), rt::as_shown(costs[0]), rt::as_shown(costs[1])});
    labtotal_return_qty.setCaption(rt::shown_text(all_qty));
    lavtotal_return_amount.setCaption(money(*total) + " ");
    return total;
}

// Empties what is shown and puts the focus back on the code box for the next item. The costs a
// window keeps beside the labels are not reset here.
void ReturnWindow::clear_entry_row() {
    txtitem.setCaption("");
    txtitemcode.setText("");
    txtdocument.setText("");
    TXTRTN_QTY.setText("");
    for (ui::Label* l : {&TXTRTN_RATE, &LABSIH_QTY, &lablast_COSE, &LABAVG_QTY}) l->setCaption("");
    txtitemcode.SetFocus();
}

void ReturnWindow::lvpick_DblClick() {
    ui::ListItem picked = lvpick.SelectedItem();
    // A double click on an empty list, or with no row selected, changes nothing.
    if (lvpick.Count() == 0 || !picked) return;
    txtdocument.setText(picked.Text());
    TXTRTN_QTY.SetFocus();
}

// Asking uses the mark up: a second call for the same pick answers false, so a caller that needs
// the answer twice has to keep it. Any text in labcc counts, not only "1".
bool ReturnWindow::pick_arriving() {
    if (labcc.Caption().empty()) return false;
    labcc.setCaption("");
    return true;
}

void ReturnWindow::to_save_or_exit() {
    // Only the state of cmdsave_print decides; when it is closed the focus goes to cmdexit, even
    // if cmdsave is open.
    if (cmdsave_print.Enabled()) cmdsave_print.SetFocus();
    else cmdexit.SetFocus();
}

// ---- saving -----------------------------------------------------------------------------------

rights::Document ReturnWindow::rights() const {
    return rights::document(session::current(), design_.rights[0], design_.rights[1]);
}

void ReturnWindow::apply_rights(bool say_missing) {
    const rights::Document r = rights();
    cmdsave.setEnabled(r.rows && r.save);
    cmdsave_print.setEnabled(r.rows && r.print);
    // Form_Activated() passes false, so the message does not come back each time the window is
    // activated. The buttons are already closed by the time it shows.
    if (!r.rows && say_missing) show_error(rt::Error(rt::ErrNoCurrentRecord, "No current record"));
}

// A right granted or taken away while the window is open counts from its
// next activation; the number shown is the one a save takes now, also after
// another till saved.
void ReturnWindow::Form_Activated() {
    apply_rights(false);
    refresh_number();
}

// A row that shows no line of the return (changed or put in behind the
// window) is marked, and nothing is saved.
void ReturnWindow::cmdsave_Click() {
    // Taken before the tests, so the number held for this press is read also when the press is
    // then refused. The rights are read again rather than relying on the button's state, which
    // dates from the last activation or load. The tests stop at the first that fails, the check of
    // the rows being the last.
    const std::string shown = number_at_press_.take();
    if (cmdsave.Enabled() && permitted(rights().save) && !ui::refused_entry(*this) && lines_.in_step())
        save(false, shown);
}

void ReturnWindow::cmdsave_print_Click() {
    const std::string shown = number_at_press_.take();
    // This button goes by the print right where cmdsave goes by the save right, the same pairing
    // as in apply_rights().
    if (cmdsave_print.Enabled() && permitted(rights().print) && !ui::refused_entry(*this) && lines_.in_step())
        save(true, shown);
}

purchasing_windows::Stamp ReturnWindow::stamp_now() const { return purchasing_windows::stamp(shown_day_); }

std::optional<rt::Error> ReturnWindow::show_saved(const std::string& proposed, const std::string& saved, bool print) {
    // The saved number must be in the label before printing, because print_return() selects the
    // return by this caption. If 00006 was proposed and 00007 saved, the label reads 00007 while
    // printing and moves on to the next free number only afterwards. The party's address must also
    // still be shown, as the printout is chosen and filled with it.
    labnumber.setCaption(saved);
    show_saved_as(*this, doc_number::saved_as(design_.kind, proposed, saved));
    clear_lines();
    // A print failure is kept as a value instead of thrown, so the number still moves on and the
    // user is still told of a changed one before the caller gets the failure.
    const auto print_failure = print ? purchasing_windows::print_caught([this] { print_return(); }) : std::nullopt;
    try {
        show_next_after_save(labnumber, design_.kind);
    } catch (const rt::Error&) {
        // the number saved stays up; the next save takes a free one and says so
    }
    show_number_taken(design_.kind, proposed, saved);
    return print_failure;
}

void ReturnWindow::print_return() {
    purchasing_windows::print_on_pos(crsele, *shop::current_shop(), LABADDRESS.Caption(), design_.print.file,
                                     design_.print.file_without_address, design_.print.formula(labnumber.Caption()));
}

// The totals emptied, the adjustment before the net and the total last.
void ReturnWindow::clear_totals() {
    labtotal_return_qty.setCaption("");
    // If a window works out its net whenever the adjustment changes, emptying this box may write a
    // net again; the next step then wipes it. In the other order that net could stay on the
    // screen.
    labreturn.setText("");
    show_net_amount(std::nullopt);
    lavtotal_return_amount.setCaption("");
}

void ReturnWindow::show_line_totals() {
    // Added up again from the lines' values, not taken from the captions, so the two labels agree
    // with what the list holds now.
    rt::Currency qty;
    for (const return_window::Line& l : lines()) qty += l.qty;
    labtotal_return_qty.setCaption(rt::shown_text(qty));
    lavtotal_return_amount.setCaption(money(lines_total()) + " ");
}

// The one place that writes shown_net_, together with its label. A window that set labnet_amount
// directly would show one net and hand another to the posting. None empties the label while a net
// of zero is still written as a figure, though shown_net() gives zero for both.
void ReturnWindow::show_net_amount(std::optional<rt::Currency> net) {
    shown_net_ = net;
    labnet_amount.setCaption(net ? net_text(*net) : std::string());
}

// Ends the dimmed state: the main window is undimmed and this window gets win_alpha again. The
// button is hidden from the start, so the click does not come from a user pointing at it.
void ReturnWindow::cmdtra_Click() {
    undim_main();
    set_alpha(*this, win_alpha);
}
