#include "form/masters/party_search.h"

#include <algorithm>

#include "form/common/connection_and_errors.h"
#include "form/masters/entry_top.h"
#include "form/common/masters_common.h"
#include "platform/rt/text.h"

namespace masters {

namespace {
void fill_from(PartySearch& s, db::Recordset& rs) {
    s.list.Clear();
    for (; !rs.eof(); rs.move_next()) {
        ui::ListItem row = s.list.Add(s.blanks + rs[s.columns[0]].text_or());
        for (int i = 1; i < 5; ++i) row.setSubItem(i, s.blanks + rs[s.columns[i]].text_or());
    }
}
}  // namespace

void PartySearch::fill_all() {
    auto rs = database::conn().read(std::string("select * from ") + view);
    fill_from(*this, rs);
}

void PartySearch::filter() {
    auto rs = database::conn().read(std::string("SELECT * FROM ") + view + " WHERE " + columns[0] +
                                        " LIKE '%' || ? || '%' ESCAPE '\\' and " + columns[1] +
                                        " LIKE '%' || ? || '%' ESCAPE '\\' ",
                                    like_literal(rt::trim(code.Text())), like_literal(rt::trim(name.Text())));
    fill_from(*this, rs);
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
    const float W = form.ScaleWidth(), H = form.ScaleHeight();
    title.Place(200, 200, W - 500, 495, ui::look::Heading.sized(18).centred());
    exit.Move(W - (1458 + 300), H - (755 + 600), 1458, 755);
    code.Move(title.Left(), H - 495 - 600, 1935, 495);
    code_label.Place(code.Left(), code.Top() - 375, 1935, 375, kEntryCaption);
    list.Move(title.Left(), title.Top() + title.Height() + 100, W - 500,
              std::max(600.0f, code_label.Top() - (title.Top() + title.Height()) - 200));
    if (list_aligned_filters) code.setLeft(list.Left()), code_label.setLeft(list.Left());
    name.Move(code.Left() + code.Width(), code.Top(), 3735, 495);
    name_label.Place(name.Left(), code_label.Top(), 3735, 375, kEntryCaption);
    const float L = list.Width();
    const float cols[] = {L / 6 - 300, L / 6 * 2, L / 6 - 50, L / 6 - 50, L / 6 - 50};
    for (int c = 1; c <= 5; ++c) list.setColumnWidth(c, cols[c - 1]);
}

}  // namespace masters
