#pragma once
// The lock boxes of a master list (the inventory, the customers and the
// suppliers): each row's code is its text; the window keeps the flag each
// row was listed with (as the list read it from the row) by code, beside the
// box the user ticks.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "form/domain/master_edit.h"

namespace ui { class ListView; }

namespace lock_boxes {

// The flags a list was filled with, by row code (db::flag of each stored
// flag: none for one that is neither 0 nor 1).
using Listed = std::unordered_map<std::string, std::optional<bool>>;

// The rows whose box the user changed, with the flag each was listed with.
std::vector<master_edit::Lock> changed(const ui::ListView& list, const Listed& flags);

// After a refused save has listed the rows again (`flags` as now listed):
// the boxes of `pending` ticked again as the user left them, on each row
// still listed with the flag it had; a row whose flag changed meanwhile
// shows as it now stands.
void tick_again(ui::ListView& list, const Listed& flags, const std::vector<master_edit::Lock>& pending);

}  // namespace lock_boxes
