#include "form/common/lock_boxes.h"

#include "platform/ui/ui.h"

namespace lock_boxes {

std::vector<master_edit::Lock> changed(const ui::ListView& list, int flag_column) {
    std::vector<master_edit::Lock> out;
    const int n = list.Count();
    for (int i = 1; i <= n; ++i) {
        const ui::ListItem row = list.Item(i);
        master_edit::Lock l{row.Text(), row.SubItem(flag_column), row.Checked()};
        if (l.changed()) out.push_back(std::move(l));
    }
    return out;
}

void tick_again(ui::ListView& list, int flag_column, const std::vector<master_edit::Lock>& pending) {
    for (const master_edit::Lock& l : pending) {
        ui::ListItem row = list.FindItem(l.code);
        if (row && row.SubItem(flag_column) == l.shown) row.setChecked(l.locked);
    }
}

}  // namespace lock_boxes
