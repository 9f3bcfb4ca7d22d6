#pragma once
// What a document save tells the window beyond its own error.
#include <string>

#include "platform/rt/error.h"

namespace ui { class Form; }

// A save that found, inside its transaction, that a line no longer fits
// (another till sold the stock, returned the goods, took the batch): nothing
// is written and the window shows its own entry message for that line in
// its own box (show_error does).
struct SaveRefused : rt::Error {
    std::string title;
    int style;
    SaveRefused(std::string message, std::string box_title, int box_style);
};

// The line a document window shows after a save under another number than
// the one it showed ("Saved as invoice 00007"; docno::saved_as), in its
// label `labsaved`; "" empties and hides the label. A window without one
// shows nothing.
void show_saved_as(ui::Form& window, const std::string& line);
