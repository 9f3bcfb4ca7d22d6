#pragma once
// Renders a window offscreen to a PNG file (scripts/screens, the program's
// --screenshot option).
#include <string>

namespace ui {

// Loads the window registered as `form_name`, shows it and writes its
// picture to `png_path`. Message boxes are not shown meanwhile (test mode).
// Returns false (with a reason in `error`) when that fails.
bool screenshot(const std::string& form_name, const std::string& png_path, std::string& error);

}  // namespace ui
