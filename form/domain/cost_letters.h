#pragma once
// Cost prices in the shop's cost code: every decimal digit replaced by the
// letter the shop saved for it (settings tab "Charcter set for Cost Code",
// the newest `setting_Charcter` row). The goods-received posting codes each
// purchase line's cost with the letters in force at its save; the windows
// code what they show with the same rule (form/common/cost_code.h).
#include <optional>
#include <string>
#include <string_view>

#include "form/domain/shop.h"
#include "platform/rt/number.h"

namespace cost_letters {

// How many characters of a text are coded; the rest is dropped.
inline constexpr std::size_t kCodeWidth = 14;

// The code of `text`: its first kCodeWidth characters, each decimal digit
// replaced by its letter and every other character kept. None when a digit
// of it has no letter.
std::optional<std::string> coded(const shop::CostLetters& letters, std::string_view text);

// A purchase line's cost as its row stores it: the cost shown "#,###.00"
// (as the goods-received window shows it) and coded. Empty while the shop
// has saved no letters, or when a digit has none: the cost is then not
// coded at all rather than coded in part.
std::string purchase_code(const std::optional<shop::CostLetters>& letters, rt::Currency cost);

}  // namespace cost_letters
