#pragma once
// A document save that refuses what it was handed, in the words the window
// shows: nothing of the document is written.
#include <string>

#include "platform/rt/error.h"

// A save that found, inside its transaction, that a line no longer fits
// (another till sold the stock, returned the goods, took the batch), or
// that the document does not hold what its window showed: nothing is
// written and the window shows its own entry message for that line in its
// own box (show_error does).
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
