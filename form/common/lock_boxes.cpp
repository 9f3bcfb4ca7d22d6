#include "form/common/lock_boxes.h"

#include "platform/ui/ui.h"

namespace lock_boxes {

std::vector<masters::Lock> changed(const ui::ListView& list, int flag_column) {
    std::vector<masters::Lock> out;
    const int n = list.Count();
    for (int i = 1; i <= n; ++i) {
        const ui::ListItem row = list.Item(i);
        masters::Lock l{row.Text(), row.SubItem(flag_column), row.Checked()};
        if (l.changed()) out.push_back(std::move(l));
    }
    return out;
}

void tick_again(ui::ListView& list, int flag_column, const std::vector<masters::Lock>& pending) {
    for (const masters::Lock& l : pending) {
        ui::ListItem row = list.FindItem(l.code);
        if (row && row.SubItem(flag_column) == l.shown) row.setChecked(l.locked);
    }
}

}  // namespace lock_boxes
