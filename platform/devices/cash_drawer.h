#pragma once
// The cash drawer hangs on the receipt printer at the parallel port LPT1.
#include <optional>
#include <string>

#include "platform/rt/error.h"

namespace devices {

// The device path that stands for LPT1: $TAVRIN_LPT1, else /dev/lp0.
std::string lpt1_path();

// What a caller wants done when the drawer cannot be opened.
enum class OnFailure {
    Ignore,  // say nothing (the sale window)
    Report,  // hand the error to the program's error reporter (the cash-tender window)
};

// Sends the drawer kick ESC p 0 13 10 (the bytes 27, 112, 0, 13, 10) to
// LPT1, nothing before and nothing after, and always closes the port again.
// Returns whether all five bytes were written. A port that cannot be opened
// or written is an error (53 no such device, 70 no permission, 75 cannot
// open, 57 write failed), ignored or reported as the caller asks.
bool OpenCash_Drawer(OnFailure on_failure);
// The same kick; the error when the port could not be opened or written.
std::optional<rt::Error> kick_cash_drawer();

}  // namespace devices
