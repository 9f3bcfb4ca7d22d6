#pragma once
// The checks of a goods-received line, free of the window: a new line's
// figures, an item entered again (its quantity added to its line) and a
// listed line read again by the save.
#include <optional>
#include <string>

#include "platform/rt/number.h"

namespace purchasing {

// What stops a new line, in the order the checks run.
enum class LineFault {
    None,
    Cost,           // no cost, or a cost of 0
    Sell,           // no sell rate
    Qty,            // no quantity, or quantity x cost past what a line holds
    SellBelowCost,  // the sell rate, as the line shows it, under the cost
    QtyUnderOne,
};

struct NewLineCheck {
    LineFault fault = LineFault::None;
    rt::Currency amount;  // quantity x cost
    // Cost and sell rate as the line shows them ("#.00", the desktop's
    // marks); given once the
    // three figures passed, also when a later check stops the line.
    std::optional<std::string> cost_shown, sell_shown;
};
// The figures are the boxes' numbers (none for an empty or lettered box);
// the line shows them from these figures, whatever form the boxes' texts
// have.
NewLineCheck check_new_line(std::optional<rt::Currency> qty, std::optional<rt::Currency> cost,
                            std::optional<rt::Currency> sell);

// An item entered again: its line's quantity and amount with the entered
// quantity (at the entered cost) added, or nothing when a figure is none, a
// sum is past what a line holds or the quantity past the largest one. A
// quantity of 0 or less takes the line off.
struct LineFigures {
    rt::Currency qty, amount;
};
std::optional<LineFigures> merged_line(rt::Currency qty, rt::Currency amount, std::optional<rt::Currency> added_qty,
                                       std::optional<rt::Currency> cost);

// A listed line read again by the save (quantity, cost and sell rate as
// shown, the desktop's marks): each a figure, a cost other than 0 and an
// amount a line holds.
bool line_holds(const std::string& qty, const std::string& cost, const std::string& sell);

// A number text as shown formatted with a pattern, with the desktop's marks;
// a text that does not read exactly as a figure (db::figure) stays as it is.
std::string formatted(const std::string& text, const char* pattern);

}  // namespace purchasing
