#pragma once
// What a number box shows of its entry besides its text.
#include "platform/ui/controls.h"

namespace ui {

// True while a number box refuses characters: one typed or pasted was
// refused, the box shows red and takes no further character until the user
// edits otherwise (README.md, "Number boxes"). False for any other control.
bool refused(const Control& box);

}  // namespace ui
