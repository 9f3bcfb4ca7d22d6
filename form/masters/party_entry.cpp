/*
 * Runs an entry window for parties (code, name, address, city, telephone) on controls that the
 * window owns and names. Enter in the telephone box moves the typed boxes into the pending list, a
 * double click brings a row back for editing, and save_pending hands the whole list to
 * master_posting in one call. The code box shows the next proposed code; while a row is being
 * edited that proposal waits in the hidden label `set`. set_up has to run before load, because it
 * supplies the list_stored function and the columns that load relies on.
 */
#include "form/masters/party_entry.h"

#include <algorithm>
#include <stdexcept>

#include "form/common/shop_print.h"
#include "form/common/permission.h"
#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/masters/entry_top.h"
#include "form/common/masters_common.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/text.h"

namespace masters {

namespace {
// Finds a control by name and type and throws when either does not fit, so a wrong name in Names
// stops the window while it is being constructed and not at some later click.
template <class T>
T& named(ui::Form& window, const char* name) {
    auto* c = dynamic_cast<T*>(window.control(name));
    if (!c) throw std::logic_error(std::string("party entry: no control ") + name);
    return *c;
}
}  // namespace

// Keeps references into the window, which must outlive this object. Members are initialised in the
// order the class declares them, whatever the order here, so code, name, address, city, telephone
// and count must be declared ahead of parts, which takes their addresses.
PartyEntry::PartyEntry(ui::Form& window, const Names& n)
    : form(window),
      code(named<ui::TextBox>(window, n.code)),
      name(named<ui::TextBox>(window, n.name)),
      address(named<ui::TextBox>(window, "txtaddress")),
      city(named<ui::TextBox>(window, "txtcity")),
      telephone(named<ui::TextBox>(window, "txttelephon_no")),
      pending(named<ui::ListView>(window, n.pending)),
      stored(named<ui::ListView>(window, n.stored)),
      count(named<ui::Label>(window, "labcount")),
      set(named<ui::Label>(window, "labset")),
      ino(named<ui::Label>(window, "ino")),
      save(named<ui::CommandButton>(window, "cmdsave")),
      cancel(named<ui::CommandButton>(window, "cmdcancel")),
      exit(named<ui::CommandButton>(window, "cmdexit")),
      parts{named<ui::Label>(window, "labname"),
            named<ui::Image>(window, "img1"),
            &named<ui::Label>(window, "labdate1"),
            &named<ui::Label>(window, "labdate"),
            &named<ui::Label>(window, "labtime1"),
            &named<ui::Label>(window, "labtime"),
            {&named<ui::Label>(window, n.code_heading), &named<ui::Label>(window, n.name_heading),
             &named<ui::Label>(window, "LABADDRESS"), &named<ui::Label>(window, "labcity"),
             &named<ui::Label>(window, "labtelephon")},
            {&code, &name, &address, &city, &telephone},
            &named<ui::Label>(window, n.stored_caption),
            &named<ui::Label>(window, "labcount1"),
            &named<ui::Label>(window, n.pending_caption),
            &count,
            &named<ui::CommandButton>(window, n.search),
            &named<ui::CommandButton>(window, n.history),
            {n.column_widths[0], n.column_widths[1], n.column_widths[2], n.column_widths[3], n.column_widths[4]},
            {n.column_offsets[0], n.column_offsets[1], n.column_offsets[2], n.column_offsets[3],
             n.column_offsets[4]}} {}

// Enter on an empty name means the batch is finished: the focus jumps past the other boxes to
// Save, or to Exit where Save is disabled.
void PartyEntry::name_KeyPress(int& key_ascii) {
    if (key_ascii != 13) return;
    key_ascii = 0;
    if (!rt::trim(name.Text()).empty()) address.SetFocus();
    else if (save.Enabled()) save.SetFocus();
    else exit.SetFocus();
}

// The name is checked on every key, not just Enter, so typing a telephone number without a name
// turns the name box red and adds no row.
void PartyEntry::telephone_KeyPress(int& key_ascii) {
    if (rt::trim(name.Text()).empty()) {
        name.setBackColor(ui::vbRed);
        return;
    }
    if (key_ascii != 13) return;
    key_ascii = 0;
    const bool edit = editing();
    // An edit writes back to the selected row; that is still the row that was double-clicked, as
    // the list stays disabled during the edit. Otherwise a new row is added under the code shown.
    ui::ListItem row = edit ? pending.SelectedItem() : pending.Add(code.Text());
    if (!row) return;
    row.setText(code.Text());
    row.setSubItem(1, name.Text());
    row.setSubItem(2, address.Text());
    row.setSubItem(3, city.Text());
    row.setSubItem(4, telephone.Text());
    count.setCaption(std::to_string(pending.Count()));
    if (edit) {
        // The proposal put aside by pending_DblClick returns to the box, and the list can be used
        // again.
        code.setText(set.Caption());
        set.setCaption("");
        pending.setEnabled(true);
    } else {
        // Counting on from the code just used gives the box a fresh code even if refresh_code
        // below cannot reach the database and leaves it as it is.
        const std::string next = doc_number::advance(code.Text());
        ino.setCaption(next);
        code.setText(next);
    }
    refresh_code();  // the next code free in the shop and in this list
    cancel.setEnabled(true);
    for (ui::TextBox* b : {&name, &address, &city, &telephone}) b->setText("");
    // Focus on the name box also runs its GotFocus handler from set_up, which lists the stored
    // parties and reads the save right again.
    name.SetFocus();
}

// Checks that each pending code reads as a number under the code rule. It stops at the first one
// that does not, selects it, scrolls to it and turns the list red; an empty list passes.
bool PartyEntry::pending_codes_ok() {
    const rt::NumberRule rule = rt::number_rule(rt::NumberKind::Code, kCodeDigits);
    for (int i = 1; i <= pending.Count(); ++i) {
        ui::ListItem row = pending.Item(i);
        if (rt::read_number(row.Text(), rule)) continue;
        row.setSelected(true);
        row.EnsureVisible();
        pending.setBackColor(ui::vbRed);
        return false;
    }
    return true;
}

// Opens the selected row for editing. The list is disabled so that a second double click cannot
// overwrite the proposal held in `set`, and Cancel is disabled because it would clear the row
// being edited.
void PartyEntry::pending_DblClick() {
    if (pending.Count() == 0) return;
    ui::ListItem row = pending.SelectedItem();
    if (!row) return;
    set.setCaption(code.Text());
    code.setText(row.Text());
    name.setText(row.SubItem(1));
    address.setText(row.SubItem(2));
    city.setText(row.SubItem(3));
    telephone.setText(row.SubItem(4));
    pending.setEnabled(false);
    cancel.setEnabled(false);
}

// Drops the whole pending list without saving. The new proposal is asked for with no pending
// codes, so codes held only by the dropped rows no longer count.
void PartyEntry::cancel_Click(doc_number::Kind k) {
    pending.Clear();
    count.setCaption("0");
    code.setText(master_posting::proposal(database::conn(), k, {}));
}

// If save_parties throws, saved() is not reached and the pending rows stay for another try. The
// message about moved codes is built from the result, not from the list, which is empty by then.
void PartyEntry::save_pending() {
    const auto done = master_posting::save_parties(database::conn(), kind, rows(), stamp());
    saved();
    const std::string moved = master_posting::moved_codes(kind, done);
    if (!moved.empty()) ui::msgbox(moved, ui::OkOnly + ui::Exclamation, "Saved");
}

// The list is cleared before refresh_code so that the next proposal no longer counts the rows just
// written. An edit still open is ended first, which gives the code box its proposal back.
void PartyEntry::saved() {
    pending.Clear();
    count.setCaption("0");
    if (editing()) {
        code.setText(set.Caption());
        set.setCaption("");
        pending.setEnabled(true);
        cancel.setEnabled(true);
    }
    list_stored();
    refresh_code();
    ui::Label& caller = named<ui::Label>(form, "labchack");
    // Only a caption of "1" is turned into "2", to mark that a save went through; any other
    // caption is left alone.
    if (caller.Caption() == "1") caller.setCaption("2");
    select_last_stored();
}

std::vector<std::string> PartyEntry::pending_codes() const {
    std::vector<std::string> out;
    for (int i = 1; i <= pending.Count(); ++i) out.push_back(pending.Item(i).Text());
    return out;
}

// Asks for a code that is free both in the shop and in the pending list. A database error is
// swallowed and the code shown stays, since this also runs from the clock and on focus, where a
// message would keep coming back.
void PartyEntry::refresh_code() {
    std::string next;
    try {
        next = master_posting::proposal(database::conn(), kind, pending_codes());
    } catch (const rt::Error&) {
        return;
    }
    // During an edit the code box holds the row's own code, so the new proposal goes to `set`
    // instead.
    if (editing()) set.setCaption(next);
    else code.setText(next);
}

// The date is the day the window shows, fixed in dress, while the time is read at the moment of
// the call.
PartyEntry::Stamp PartyEntry::stamp() const {
    return {session::current().user(), rt::format_date(shown_day, "yyyy/mm/dd"),
            rt::format_time(rt::now().time, "hh:mm:ss")};
}

void PartyEntry::select_last_stored() {
    if (stored.Count() == 0) return;
    ui::ListItem last = stored.Item(stored.Count());
    last.setSelected(true);
    last.EnsureVisible();
}

// Fills the hidden helper labels with the start number and the newest code, blank where there is
// none, then proposes a code. Database errors pass through to load, which shows them.
void PartyEntry::propose(doc_number::Kind k, ui::Label& sno) {
    const auto start = doc_number::start_number(database::conn(), k);
    sno.setCaption(start.value_or(""));
    const auto newest = doc_number::newest_code(database::conn(), k);
    ino.setCaption(newest.value_or(""));
    code.setText(master_posting::proposal(database::conn(), k, pending_codes()));
}

// Sub-items 1 to 4 are name, address, city and telephone, the order in which telephone_KeyPress
// wrote them; the two must change together.
std::vector<master_posting::NewParty> PartyEntry::rows() const {
    std::vector<master_posting::NewParty> out;
    for (int i = 1; i <= pending.Count(); ++i) {
        ui::ListItem r = pending.Item(i);
        out.push_back({r.Text(), r.SubItem(1), r.SubItem(2), r.SubItem(3), r.SubItem(4)});
    }
    return out;
}

// Needs no window, so a dialog can work out the row while the entry window is not loaded. The 735
// is the button height bh in layout: a height of 10000 gives 10000 - 1335 = 8665.
float PartyEntry::button_row_top(float window_height) { return window_height - 200 - 735 - 400; }

// Places everything from the window's edges inward, so the order matters: the buttons fix the
// title and picture, the title's width W fixes the columns, and the space left goes to the two
// lists. The form is moved first because the scale sizes are read from it.
void PartyEntry::layout() {
    const Layout& l = parts;
    ui::Form& m = main_window();
    form.Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float SW = form.ScaleWidth(), SH = form.ScaleHeight();
    const float bw = 1455, bh = 735;
    exit.Move(SW - 200 - bw, button_row_top(SH), bw, bh);
    cancel.Move(exit.Left() - 100 - bw, exit.Top(), bw, bh);
    // Two buttons and 50 make 2960; the title then ends 100 to the left of the picture.
    const float img_w = exit.Width() + cancel.Width() + 50;
    l.title.Move(200, 200, SW - 500 - img_w, 495);
    l.picture.Move(SW - 200 - img_w, 200, img_w, 1300);
    const float W = l.title.Width();
    save.Move(l.title.Left() + W - bw, exit.Top(), bw, bh);
    l.search->Move(l.title.Left(), exit.Top(), bw, bh);
    const float gap_left = l.search->Left() + l.search->Width();
    // Centres the history button in the gap between the search and save buttons.
    l.history->Move(gap_left + (save.Left() - gap_left - bw) / 2, exit.Top(), bw, bh);

    const float row = l.title.Top() + l.title.Height() + 100;
    l.date1->Move(l.title.Left(), row, 900, 400);
    l.date->Move(l.date1->Left() + l.date1->Width() + 50, row, 2300, 400);
    l.time->Move(l.title.Left() + W - 1900, row, 1900, 400);
    l.time1->Move(l.time->Left() - 900 - 50, row, 900, 400);

    const float box_h = 495, cap_h = 400;
    const float box_top = exit.Top() - 100 - box_h;
    const float cap_top = box_top - cap_h;
    float cols[5];
    // Each width is a share of W in sevenths plus an offset, and at least 300: with W 7000, a
    // share of 1 and an offset of 50 give 1050.
    for (int i = 0; i < 5; ++i) cols[i] = std::max(300.0f, W * l.column_widths[i] / 7 + l.column_offsets[i]);
    float left = l.title.Left();
    for (int i = 0; i < 5; ++i) {
        l.boxes[i]->Move(left, box_top, cols[i], box_h);
        l.headings[i]->Move(left, cap_top, cols[i], cap_h);
        left += cols[i];
    }
    const bool narrow = form.Width() < 15700;
    for (ui::Label* h : l.headings) h->setFontSize(narrow ? 14 : 15.75f);
    if (narrow) l.headings[4]->setCaption("T  No");

    const float top = l.date1->Top() + l.date1->Height();
    // The 300 is three gaps of 100: above the stored list, between the lists and below the pending
    // one. A window too low for them gets lists of height 0, not a negative height.
    const float list_h = std::max(0.0f, (cap_top - top - 300) / 2);
    stored.Move(l.title.Left(), top + 100, W, list_h);
    pending.Move(l.title.Left(), cap_top - 100 - list_h, W, list_h);
    // List columns count from 1 and cols from 0; sharing the widths keeps the columns in line with
    // the boxes below.
    for (int c = 1; c <= 5; ++c) {
        stored.setColumnWidth(c, cols[c - 1]);
        pending.setColumnWidth(c, cols[c - 1]);
    }
    l.stored_caption->Move(l.picture.Left(), pending.Top(), img_w, 400);
    l.stored_count->Move(l.picture.Left(), l.stored_caption->Top() + 400, img_w, 500);
    l.pending_caption->Move(l.picture.Left(), l.stored_count->Top() + 500 + 300, img_w, 400);
    l.pending_count->Move(l.picture.Left(), l.pending_caption->Top() + 400, img_w, 500);
}

// Does the one-time setup of looks, tab order and handlers. Several handlers keep a reference to
// face, so the Face passed in must live as long as the window; a temporary would leave them
// dangling.
void PartyEntry::set_up(const Face& face, ui::Timer& clock, std::function<void()> list,
                        std::initializer_list<ui::Control*> more) {
    const Layout& l = parts;
    kind = face.kind;
    list_stored = std::move(list);
    form.Move(0, 0, 15360, 10500);
    for (ui::ListView* lv : {&stored, &pending}) {
        lv->setFullRowSelect(true);
        for (const char* h : {"Cus Code", face.party_heading, "Address", "City", "Telephon No"}) lv->AddColumn(h, 1440);
    }
    pending.setToolTipText("Edit For Double Click");
    code.setLocked(true);
    code.setNumberKind(rt::NumberKind::Code, kCodeDigits);
    code.setTabStop(false);
    code.setAlignment(ui::vbCenter);
    for (const char* helper : {"cmdtra", "labchack", "labset", "ino", "sno"}) form.control(helper)->setVisible(false);
    for (ui::Control* c : more) c->setVisible(false);
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&name, &address, &city, &telephone, &save, &cancel, &exit,
                                                              l.search, l.history, &code, &pending, &stored})
        c->setTabIndex(tab++);
    for (ui::Label* c : l.headings) c->setLook(kEntryCaption);
    for (ui::Label* c : {l.date1, l.time1}) c->setLook(kClockCaption);
    for (ui::Label* c : {l.date, l.time}) c->setLook(kClock);
    for (ui::Label* c : {l.stored_caption, l.pending_caption}) c->setLook(kCountCaption);
    for (ui::Label* c : {l.stored_count, l.pending_count}) c->setLook(kCount);
    for (ui::TextBox* b : l.boxes) b->setLook(ui::look::Caption.sized(14));
    l.title.setLook(ui::look::Caption.sized(18));

    // Each return to the name box brings the stored list, the proposed code and the Save button up
    // to date before the next party is typed.
    name.on_GotFocus([this, &face] {
        list_stored();
        refresh_code();
        select_last_stored();
        save.setEnabled(save_right(face.save_right));
    });
    name.on_KeyPress([this](int& k) { name_KeyPress(k); });
    address.on_KeyPress([this](int& k) {
        if (k == 13) city.SetFocus();
    });
    city.on_KeyPress([this](int& k) {
        if (k == 13) telephone.SetFocus();
    });
    telephone.on_KeyPress([this](int& k) { telephone_KeyPress(k); });
    // Typing in a box turns it white again, which takes away the red that telephone_KeyPress gave
    // an empty name.
    for (ui::TextBox* b : {&name, &address, &city, &telephone}) b->on_Change([b] { b->setBackColor(ui::vbWhite); });
    pending.on_DblClick([this] { pending_DblClick(); });
    cancel.on_Click([this, kind = face.kind] { cancel_Click(kind); });
    l.search->on_Click([this, &face] { open_search(face); });
    l.history->on_Click([&face] { show_by_name(face.history_window, face.history_title); });
    // This hidden button is the one the lookup tables press by name; its click undoes the dimming
    // done when a search dialog was opened.
    named<ui::CommandButton>(form, "cmdtra").on_Click([this] {
        undim_main();
        set_alpha(form, win_alpha);
    });
    // the clock; after another till saved, the code proposed is read again
    clock.on_Timer([this] {
        parts.time->setCaption(rt::format_time(rt::now().time, "hh:mm:ss"));
        if (other_saves.since_last_ask(database::conn())) refresh_code();
    });

    save.setToolTipText("Save");
    l.search->setToolTipText(face.search_title);
    l.history->setToolTipText(face.history_title);
}

void PartyEntry::open_search(const Face& face) { open_lookup(form, face.search_window, "", "", face.search_title); }

void PartyEntry::follow_save_right(const Face& face) { save.setEnabled(save_right(face.save_right)); }

// Reads the save right again at the time of the call and does not rely on whether the button is
// enabled.
bool PartyEntry::may_save(const Face& face) {
    return permitted(save_right(face.save_right));
}

// A database error while proposing a code is shown and the window still goes on to list the stored
// parties; an error from list_stored itself is not caught here.
void PartyEntry::load(const Face& face) {
    layout();
    save.setEnabled(save_right(face.save_right));
    dress(face);
    try {
        propose(face.kind, named<ui::Label>(form, "sno"));
    } catch (const rt::Error& e) {
        show_error(e);
    }
    list_stored();
}

void PartyEntry::dress(const Face& face) {
    const Layout& l = parts;
    form.setBackColor(ui::RGB(255, 203, 153));
    l.history->setBackColor(ui::RGB(192, 192, 192));
    pending.setBackColor(ui::RGB(142, 248, 249));

    show_shop_name(l.title, BlankName::Shown);
    // Read once and kept, so the date that stamp records is the one on the label even if the
    // window stays open past midnight.
    shown_day = rt::today();
    l.date->setCaption(rt::short_date(shown_day));
    l.time->setCaption(rt::format_time(rt::now().time, "hh:mm:ss"));

    auto& pics = button_pictures();
    exit.setPicture(pics.ListImages("exitb"));
    save.setPicture(pics.ListImages("saveb"));
    cancel.setPicture(pics.ListImages("cancelb"));
    l.search->setPicture(pics.ListImages(face.search_picture));
    l.history->setPicture(pics.ListImages(face.picture));
    l.picture.setStretch(true);
    l.picture.setPicture(pics.ListImages(face.picture));
}

}  // namespace masters
