#pragma once
// How a number box takes one character typed or pasted into it; what the
// box's whole text may be is number_rule.h.
#include "platform/rt/number_rule.h"

namespace rt {

// The character as the box takes it: a comma is the decimal point where the
// kind has decimals (the decimal key of a comma keyboard gives one); any
// other character is itself. In a whole-number box a comma stays a comma
// and is refused like a point.
char32_t entry_char(char32_t c, const NumberRule& rule);

}  // namespace rt
