#pragma once
// The pending-list entry the customer and supplier entry windows share: the
// name box's Enter, taking a row with Enter in the telephone box, taking a
// pending row back by a double click, Cancel, and the common set-up, layout
// and looks. Each window keeps its own captions, list blanks, save and
// hand-back.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "form/domain/database.h"
#include "form/domain/doc_number.h"
#include "form/domain/master_posting.h"
#include "platform/ui/ui.h"

namespace masters {

// The helpers both entry windows hold hidden: the restore button, the
// caller's code, the proposal parked while a row is edited and the numbers a
// proposal is made from.
class PartyWindow : public ui::Form {
public:
    using ui::Form::Form;
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};
    ui::Label labchack{this, "labchack"};
    ui::Label labset{this, "labset"};
    ui::Label ino{this, "ino"};
    ui::Label sno{this, "sno"};
};

struct PartyEntry {
    // The names of the controls the two windows name differently; the
    // others (txtaddress, labdate1, cmdsave...) have the same names in both.
    struct Names {
        const char *code, *name, *pending, *stored;
        const char *code_heading, *name_heading;
        const char *stored_caption, *pending_caption;
        const char *search, *history;
        float column_widths[5];  // fractions of the list width, in sevenths
        float column_offsets[5];
    };
    // Built after the window's controls, which it finds by name.
    PartyEntry(ui::Form& window, const Names& names);

    ui::Form& form;
    ui::TextBox& code;
    ui::TextBox& name;
    ui::TextBox& address;
    ui::TextBox& city;
    ui::TextBox& telephone;
    ui::ListView& pending;
    ui::ListView& stored;
    ui::Label& count;
    ui::Label& set;  // the proposal parked while a pending row is edited
    ui::Label& ino;
    ui::CommandButton& save;
    ui::CommandButton& cancel;
    ui::CommandButton& exit;

    // The window's other shared controls and the widths of its columns.
    struct Layout {
        ui::Label& title;
        ui::Image& picture;
        ui::Label *date1, *date, *time1, *time;
        ui::Label* headings[5];
        ui::TextBox* boxes[5];  // the code box first; the name box stands inside boxes[1] when given
        ui::Label *stored_caption, *stored_count, *pending_caption, *pending_count;
        ui::CommandButton *search, *history;
        float column_widths[5];  // fractions of the list width, in sevenths
        float column_offsets[5];
    };
    Layout parts;

    // What else sets the customer and supplier windows apart.
    struct Face {
        doc_number::Kind kind;
        const char* save_right;      // the pre_print column of the save right
        const char* party_heading;   // the lists' second column
        const char* search_window;   // the party search, and its title (also the button's tip)
        const char* search_title;
        const char* history_window;  // the party history, and its title
        const char* history_title;
        const char* search_picture;  // of the main window's image list
        const char* picture;         // the window's picture, also the history button's
    };
    // The constructor's shared part: the design size, the lists' columns,
    // the code box (a locked number box of codes, out of the tab order), the
    // helpers hidden (with `more`), the tab order, the looks, the entry
    // boxes' keys (a box typed in turns white again), the pending list's
    // double click, Cancel, the search and history buttons, the restore
    // button and the clock.
    // Getting the focus, the name box refills the stored list (`list`),
    // selects its last row and enables Save by the save right.
    void set_up(const Face& face, ui::Timer& clock, std::function<void()> list,
                std::initializer_list<ui::Control*> more = {});
    // The save right, read at the save: without it "No Permission".
    bool may_save(const Face& face);
    // Save by the save right in force (each activation of the window).
    void follow_save_right(const Face& face);
    // Form_Load: the layout, Save by the save right, the window's colours, the shop's
    // name, today's date, the time, the pictures, the code proposed (a
    // proposal that cannot be made is reported; the window still opens
    // whole, with an empty code box), then the stored list filled.
    void load(const Face& face);
    std::function<void()> list_stored;
    // The party search, shown modally over the dimmed window.
    void open_search(const Face& face);
    // The window's colours, the shop's name, today's date, the time and the pictures.
    void dress(const Face& face);

    bool editing() const { return !set.Caption().empty(); }
    doc_number::Kind kind = doc_number::Kind::Customer;  // set by set_up

    // The digits a party code holds: the code box is a number box of the
    // Code kind with these digits.
    static constexpr int kCodeDigits = 14;
    // Checked again at the save: every pending row's code is a code figure.
    // A row whose code is not is selected, the pending list turns red, and
    // false tells the caller to write nothing.
    bool pending_codes_ok();

    // Enter in the name box: on to the address with a name, else to Save
    // when it is enabled, else to Exit.
    void name_KeyPress(int& key_ascii);
    // Any key in the telephone box: an empty name turns red (the key still
    // types); Enter with a name adds the row, or puts the edited row back.
    void telephone_KeyPress(int& key_ascii);
    // Double click on the pending list: the selected row goes back into the
    // boxes; the list and Cancel wait until it is put back.
    void pending_DblClick();
    // Cancel: no pending rows; the code proposed again, read now.
    void cancel_Click(doc_number::Kind kind);
    // Save, after the window's own checks: every pending row written in list
    // order in one transaction (a failure leaves the list as it was), then
    // saved(), then one message naming each row saved under another code
    // than the one shown (another till took it meanwhile).
    void save_pending();
    // After a save: the pending list empty, "0", an edit under way ended,
    // the stored list filled again with its last row selected, the next free
    // code proposed, and a caller code "1" (opened from a "New" link) becomes
    // "2" (a hand-back is due).
    void saved();
    // The codes of the pending rows, in list order.
    std::vector<std::string> pending_codes() const;
    // The proposal read again (the one parked while a row is edited, or the
    // one shown): the next code free in the shop and in the pending list. One
    // that cannot be read leaves the code shown (the save still takes a free
    // code and says so). The window reads it at each activation, and its
    // clock after another till saved.
    void refresh_code();
    database::OtherSaves other_saves;
    // Who saves and when: the user, the date the window shows ("yyyy/mm/dd",
    // the day its date label was given, kept beside it) and the clock's time
    // now ("hh:mm:ss").
    using Stamp = master_posting::SaveStamp;
    Stamp stamp() const;
    rt::Date shown_day = rt::today();
    // Selects the last stored row and scrolls it into view (none: nothing).
    void select_last_stored();
    // The proposal at opening into the code box (sno / ino hold the inputs).
    void propose(doc_number::Kind kind, ui::Label& sno);

    // The pending rows, in list order.
    std::vector<master_posting::NewParty> rows() const;

    // The top of the button row in a window of that height.
    static float button_row_top(float window_height);
    // Places the window on the main window and its controls: title, picture,
    // date row, the stored list over the pending list, headings over the
    // entry boxes, the button row, the counters beside the lists. Headings
    // narrower than 15700 twips of window: size 14, "T  No".
    void layout();
};

}  // namespace masters
