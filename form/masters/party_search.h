#pragma once
// What the customer search and the supplier search share: the full list,
// the two filter boxes (typed text matched literally), the code box's keys,
// the pick (a double click; every pick closes the dialog) and Exit, under
// the lookup protocol (lookup.h). Each dialog gives its own controls, list
// and blanks.
#include <string>
#include <vector>

#include "form/common/lookup.h"
#include "form/domain/master_rows.h"
#include "platform/ui/ui.h"

namespace masters {

struct PartySearch {
    ui::Form& form;
    ui::ListView& list;
    ui::TextBox& code;
    ui::TextBox& name;
    ui::Label& caller;
    ui::Label& title;
    ui::Label& code_label;
    ui::Label& name_label;
    ui::CommandButton& exit;
    lookup::Dialog& dialog;
    // master_rows::customers: its rows shown as code, name, address, city,
    // telephone
    std::vector<master_rows::Party> (*rows)(db::Connection&, const master_rows::Containing&);
    const char* blanks;  // put before every cell

    void fill_all();
    void filter();
    void code_KeyPress(int& key_ascii);
    void pick();
    void exit_Click();
    // Places the dialog by the entry window (`top`, `left` of that window and
    // the top of its search button as the height) and lays out the controls,
    // the title and the filter captions in their looks.
    void layout(float top, float left, float height, bool list_aligned_filters);
};

}  // namespace masters
