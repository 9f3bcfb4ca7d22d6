/*
 * Fills a party list from the database and hands the picked row to the lookup protocol. Both fills
 * run the dialog's own row query, one unfiltered and one with the two boxes' trimmed text, and
 * rebuild the list from empty. Each cell gets the blanks in front, which the pick trims off again.
 */
#include "form/masters/party_search.h"

#include <algorithm>

#include "form/common/connection_and_errors.h"
#include "form/masters/entry_top.h"
#include "platform/rt/text.h"

namespace masters {

namespace {
void fill_from(PartySearch& s, const std::vector<master_rows::Party>& parties) {
    s.list.Clear();
    for (const master_rows::Party& p : parties) {
        ui::ListItem row = s.list.Add(s.blanks + p.code);
        int i = 0;
        // The row's own text is the code, so name becomes sub-item 1, where pick reads it, and
        // telephone 4.
        for (const std::string* cell : {&p.name, &p.address, &p.city, &p.telephone})
            row.setSubItem(++i, s.blanks + *cell);
    }
}
}  // namespace

void PartySearch::fill_all() {
    fill_from(*this, rows(database::conn(), {}));
}

void PartySearch::filter() {
    fill_from(*this, rows(database::conn(), {rt::trim(code.Text()), rt::trim(name.Text())}));
}

void PartySearch::code_KeyPress(int& key_ascii) {
    const int k = key_ascii;
    if ((k >= '0' && k <= '9') || k == 8 || k == 9 || k == 13 || k == '.' || k == '-') return;
    key_ascii = 0;
}

// Every pick closes the dialog; an empty list picks nothing.
void PartySearch::pick() {
    ui::ListItem row = list.SelectedItem();
    if (list.Count() == 0 || !row) return;
    if (!lookup::pick(form, dialog, caller.Caption(), rt::trim(row.Text()), rt::trim(row.SubItem(1)))) form.Unload();
}

void PartySearch::exit_Click() {
    lookup::press_exit(dialog, caller.Caption());
    form.Unload();
}

void PartySearch::layout(float top, float left, float height, bool list_aligned_filters) {
    form.Move(left, top, 11130, std::max(4000.0f, height));
    // Read after the move, because the positions below depend on the new inner size.
    const float W = form.ScaleWidth(), H = form.ScaleHeight();
    title.Place(200, 200, W - 500, 495, ui::look::Heading.sized(18).centred());
    exit.Move(W - (1458 + 300), H - (755 + 600), 1458, 755);
    code.Move(title.Left(), H - 495 - 600, 1935, 495);
    code_label.Place(code.Left(), code.Top() - 375, 1935, 375, kEntryCaption);
    // Leaves 100 twips above and below the list: at H 4000 the captions start at 2530, the title
    // ends at 695, and the list gets 1635.
    list.Move(title.Left(), title.Top() + title.Height() + 100, W - 500,
              std::max(600.0f, code_label.Top() - (title.Top() + title.Height()) - 200));
    if (list_aligned_filters) code.setLeft(list.Left()), code_label.setLeft(list.Left());
    name.Move(code.Left() + code.Width(), code.Top(), 3735, 495);
    name_label.Place(name.Left(), code_label.Top(), 3735, 375, kEntryCaption);
    const float L = list.Width();
    // Together 450 less than the list: at 10500 they are 1450, 3500 and three times 1700.
    const float cols[] = {L / 6 - 300, L / 6 * 2, L / 6 - 50, L / 6 - 50, L / 6 - 50};
    for (int c = 1; c <= 5; ++c) list.setColumnWidth(c, cols[c - 1]);
}

}  // namespace masters
