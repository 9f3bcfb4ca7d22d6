// What the user does to a list view with its keys (the arrows, Page Up and
// Page Down, Home, End, the space bar on a list with check boxes) and, from
// a test, with the mouse: a row ticked or clicked, a column's header
// clicked.
#include <QTreeView>
#include <algorithm>

#include "platform/rt/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/detail.h"
#include "platform/ui/list_model.h"

namespace ui {

namespace {
// The rows a screenful of the list shows: as many as its rows' height goes
// into the height of the part that shows them (at least one).
int rows_in_a_screenful(QTreeView* t, const QModelIndex& row) {
    int height = t->visualRect(row).height();
    if (height <= 0) height = t->sizeHintForRow(row.row());
    return height > 0 ? std::max(1, t->viewport()->height() / height) : 1;
}
}  // namespace

void ListView::key_edit(int code, int ascii, int) {
    whole();
    auto* t = static_cast<QTreeView*>(widget());
    int n = model_->count();
    if (n == 0) return;
    int cur = t->currentIndex().isValid() ? t->currentIndex().row() : -1;
    int to = cur;
    if (code == vbKeyDown) to = std::min(n - 1, cur + 1);
    else if (code == vbKeyUp) to = std::max(0, cur - 1);
    else if (code == vbKeyHome) to = 0;
    else if (code == vbKeyEnd) to = n - 1;
    else if (code == vbKeyPageDown || code == vbKeyPageUp) {
        // by a screenful, as a list view does everywhere on the desktop
        const int page = rows_in_a_screenful(t, model_->index(std::max(cur, 0), 0));
        to = code == vbKeyPageDown ? std::min(n - 1, cur + page) : std::max(0, cur - page);
    }
    else if (ascii == 32 && checkboxes_ && cur >= 0) {
        user_check(cur + 1);
        return;
    }
    if (to != cur && to >= 0) {
        select_row(to);
        fire(ev_ItemClick, ListItem(this, model_->row(to)));
    }
}

void ListView::user_check(int index) {
    ListItem it = Item(index);
    if (!checkboxes_ || under_cover(*form_)) return;
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    it.setChecked(!it.Checked());
    fire(ev_ItemCheck, it);
}
void ListView::user_click_item(int index) {
    ListItem it = Item(index);
    if (under_cover(*form_)) return;
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    it.setSelected(true);
    fire(ev_ItemClick, it);
    fire(ev_Click);
}
void ListView::user_column_click(int column) {
    whole();
    if (column < 1 || column > ColumnCount()) rt::raise(35600, "Index out of bounds", name_);
    if (!under_cover(*form_)) fire(ev_ColumnClick, column);
}

}  // namespace ui
