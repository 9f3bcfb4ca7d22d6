#include "form/common/lock_boxes.h"

#include "platform/ui/ui.h"

namespace lock_boxes {

namespace {

// The flag a row was listed with; none for a row the list holds no flag of.
std::optional<bool> flag_of(const Listed& flags, const std::string& code) {
    const auto it = flags.find(code);
    return it == flags.end() ? std::nullopt : it->second;
}

}  // namespace

std::vector<master_edit::Lock> changed(const ui::ListView& list, const Listed& flags) {
    std::vector<master_edit::Lock> out;
    const int n = list.Count();
    for (int i = 1; i <= n; ++i) {
        const ui::ListItem row = list.Item(i);
        master_edit::Lock l{row.Text(), flag_of(flags, row.Text()), row.Checked()};
        if (l.changed()) out.push_back(std::move(l));
    }
    return out;
}

void tick_again(ui::ListView& list, const Listed& flags, const std::vector<master_edit::Lock>& pending) {
    for (const master_edit::Lock& l : pending) {
        ui::ListItem row = list.FindItem(l.code);
        if (row && flags.count(l.code) && flag_of(flags, l.code) == l.listed) row.setChecked(l.locked);
    }
}

}  // namespace lock_boxes
