#pragma once
// The lock boxes of a master list (the inventory, the customers and the
// suppliers): each row's code is its text, the flag it was listed with sits
// in a hidden column beside its box.
#include <vector>

#include "form/domain/master_edit.h"

namespace ui { class ListView; }

namespace lock_boxes {

// The rows whose box the user changed, with the flag each was listed with.
std::vector<master_edit::Lock> changed(const ui::ListView& list, int flag_column);

// After a refused save has listed the rows again: the boxes of `pending`
// ticked again as the user left them, on each row still listed with the
// flag it had; a row whose flag changed meanwhile shows as it now stands.
void tick_again(ui::ListView& list, int flag_column, const std::vector<master_edit::Lock>& pending);

}  // namespace lock_boxes
