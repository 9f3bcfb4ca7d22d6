#pragma once
// Boxes that hold figures only.
#include "platform/ui/controls.h"

namespace ui {

// The box holds figures only (every number box, or a box of digit codes):
// its text is laid out without the font's shaping, which figures do not
// take (they are drawn alike), at a fraction of the cost of every key typed
// or text written. Letters in such a box would lose their kerning.
void show_figures(TextBox& box);

}  // namespace ui
