#pragma once
// What a document save tells the window beyond its own error.
#include <optional>
#include <string>
#include <vector>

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

// A write that needs a row the shop no longer has (deleted, or never
// imported): refused in plain words naming what is missing, as a box
// "Message" with the exclamation mark; nothing of the document is written.
SaveRefused missing_row(std::string what);
// Its words for an item whose stock row is gone: "Item 101 has no stock
// row" (its stock in hand is unknown, so nothing may move it).
std::string no_stock_row(const std::string& code);
// Its words for an item whose stock figure is no number the shop can hold
// ("abc", "12,50"): "The stock figure of item 101 cannot be read".
std::string unreadable_stock(const std::string& code);

// The line a document window shows after a save under another number than
// the one it showed ("Saved as invoice 00007"; docno::saved_as), in its
// label `labsaved`; "" empties and hides the label. A window without one
// shows nothing.
void show_saved_as(ui::Form& window, const std::string& line);

// After a document was saved, a step that was not done ("the receipt was not
// printed") and the error that stopped it.
struct NotDone {
    std::string what;
    rt::Error error;
};

// Why a print or the cash drawer failed, in plain words: "no printer is set
// (Settings, Tax and Printer Set)" on a machine without a printer, else the
// error's own description.
std::string failure_reason(const rt::Error& e);

// One box that names the document as saved and says what was not done, so
// that nobody rings it up again: "Invoice 00004 is saved; the receipt was not
// printed: no printer is set (Settings, Tax and Printer Set)". Nothing when
// every step was done.
void show_not_done(const std::string& document, const std::vector<NotDone>& not_done);
// The same for a print of the document alone (nothing without a failure).
void show_not_printed(const std::string& document, const std::optional<rt::Error>& failure);

// Whether the shop's printer settings name a cash drawer; a shop without
// one is told nothing about the drawer.
struct Shop;
bool cash_drawer_set(const Shop& shop);
