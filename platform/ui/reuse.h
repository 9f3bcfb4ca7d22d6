#pragma once
// A window used again instead of made anew (beside ui::make_ahead in
// form.h): for a window opened at every sale whose making costs
// milliseconds.
#include <functional>

#include "platform/ui/form.h"

namespace ui {

// Once an unloaded instance of the window's slot has no handler running any
// more (when the event loop deletes unloaded windows, or at make_ahead), it
// is not deleted but becomes the slot's window made ahead, when the slot has
// none loaded or made ahead: the layer's state as a new window's (not
// loaded, never shown, no control with the focus), then `clear` puts the
// window's own back as its constructor left them (every control, the
// window's members). For a window without timers. reset_forms deletes it as
// any window; a `clear` that fails deletes it too (the next load makes one).
// An empty `clear` makes the window anew again.
void reuse_when_unloaded(FormSlot& slot, std::function<void(Form&)> clear);

}  // namespace ui
