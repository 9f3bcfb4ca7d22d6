#pragma once
// A document save that refuses what it was handed: nothing of the document
// is written. The refusal says what kind of fault it is and, in words, what
// the user is told; the window layer shows it in the box of its kind
// (form/common/save_refused.h), the domain knows no box.
#include <string>

#include "platform/rt/error.h"

namespace refusal {

// What made a save refuse its document.
enum class RefusalKind {
    // A row the document names is gone or unusable: its customer or
    // supplier, an item, a stock row, a purchase batch ("Item 101 has no
    // stock row", "Supplier 00100 is not in the supplier list").
    Missing,
    // The document is not what its window showed: its net or total by its
    // lines, or the tax rule it was computed with, changed since; or a row an
    // edit changes was changed at another till since its window listed it.
    Changed,
    // A figure the document cannot hold, or a document that holds nothing:
    // too large, a discount or adjustment past the whole, no lines.
    Invalid,
    // The stock in hand no longer covers a line ("Stock Ziro", "Minimum Stock
    // Qty ='n'", "SIH Qty Over").
    StockShort,
    // A purchase batch no longer holds what a purchase return takes back
    // ("Puchased Qty ='n'").
    BatchShort,
    // An invoice line has no more left to return ("SOld Qty    n").
    ReturnedAlready,
    // The cash tendered does not cover the sale's net.
    CashShort,
};

// A save that found, inside its transaction, that a line no longer fits
// (another till sold the stock, returned the goods, took the batch), a row
// it names is gone, or that the document does not hold what its window
// showed: nothing is written and the window shows the words in the box of
// the kind (show_error does).
struct SaveRefused : rt::Error {
    RefusalKind kind;
    SaveRefused(RefusalKind kind, std::string words);
};

// A write that needs a row the shop no longer has (deleted, or never
// imported): refused in plain words naming what is missing.
SaveRefused missing_row(std::string what);
// An edit of a row that another till changed since the window showed it:
// "Item 00102 was changed at another till: it is shown as it is now; make
// your change again" (`what`: "Item 00102").
SaveRefused changed_row(const std::string& what);
// Its words for an item whose stock row is gone: "Item 101 has no stock
// row" (its stock in hand is unknown, so nothing may move it).
std::string no_stock_row(const std::string& code);
// Its words for an item whose stock figure is no number the shop can hold
// ("abc", "12,50"): "The stock figure of item 101 cannot be read".
std::string unreadable_stock(const std::string& code);

}  // namespace refusal
