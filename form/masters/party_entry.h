#pragma once
// The pending-list entry the customer and supplier entry windows share: the
// name box's Enter, taking a row with Enter in the telephone box, taking a
// pending row back by a double click, Cancel, and the common layout. Each
// window keeps its own captions, list blanks, save and hand-back.
#include <string>
#include <vector>

#include "form/masters/doc_number.h"
#include "platform/ui/ui.h"

namespace masters {

struct PartyEntry {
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

    bool editing() const { return !set.Caption().empty(); }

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
    // Cancel: no pending rows; the plain successor of the newest stored code
    // (no stored row: error 3021 after the list is emptied).
    void cancel_Click(docno::Kind kind);
    // After a save: the pending list empty, "0", an edit under way ended.
    void saved();
    // Selects the last stored row and scrolls it into view (none: nothing).
    void select_last_stored();
    // The proposal at opening into the code box (sno / ino hold the inputs).
    void propose(docno::Kind kind, ui::Label& sno);

    struct Row {
        std::string code, name, address, city, telephone;
    };
    std::vector<Row> rows() const;

    // Places the window on the main window and its controls: title, picture,
    // date row, the stored list over the pending list, headings over the
    // entry boxes, the button row, the counters beside the lists.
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
    // The top of the button row in a window of that height.
    static float button_row_top(float window_height);
    // Headings narrower than 15700 twips of window: size 14, "T  No".
    void layout(const Layout& l);
};

}  // namespace masters
