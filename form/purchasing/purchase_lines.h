#pragma once
// The checks of a goods-received line, free of the window: a new line's
// figures, an item entered again (its quantity added to its line) and a
// listed line read again by the save.
#include <optional>
#include <string>
#include <vector>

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
    rt::Currency amount;  // quantity x cost, to the cent once (document_figures::line_amount)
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

// An item entered again: its line's quantity with the entered quantity
// added, and the amount of that quantity at the line's cost (rounded once,
// as the save computes it), or nothing when a figure is none, the amount is
// past what a line holds or the quantity past the largest one. A quantity
// of 0 or less takes the line off.
struct LineFigures {
    rt::Currency qty, amount;
};
std::optional<LineFigures> merged_line(rt::Currency qty, std::optional<rt::Currency> added_qty,
                                       std::optional<rt::Currency> cost);

// A figure of a line the window keeps: its value, or, where a parked
// purchase brought back held a text that is no figure, no value and that
// text as it was parked (C form), drawn and parked again as it is.
struct LineFigure {
    std::optional<rt::Currency> value;
    std::string parked;
};

// A goods-received line as the window keeps it beside its list: the list's
// row is drawn from it, and the save and the park are handed its values,
// never a figure read back from a drawn cell.
struct ReceivedLine {
    std::string code;     // as entered: the row's own text
    std::string name;     // as shown, its leading blank included
    std::string letters;  // the cost in the cost-code letters, as shown
    LineFigure qty, cost, sell;
    std::optional<rt::Currency> amount;  // quantity x cost to the cent once, as the save sums it; none without both
    std::string avg;  // the item's average cost when the line was entered, C form: for showing only
};

// The row's sub-items 1 to 7 as the list shows them (the desktop's marks):
// name, cost code, quantity (plain), cost and amount ("#,###.00"), average
// cost, sell rate ("#,###.00").
std::vector<std::string> drawn(const ReceivedLine& line);

// An item entered again with a cost other than its line's (to the cent):
// the words that refuse it before any merge ("101 is already on the list at
// 130.00; its line keeps that cost, so 140.00 is not added to it: nothing
// was added"), or none when the cost is its line's or none was given. A
// line has one cost: a merge never drops a cost nor makes one the shop's
// prices cannot hold.
std::optional<std::string> other_cost(const ReceivedLine& line, std::optional<rt::Currency> cost);

// The same for what the user typed into the kept cost and sell-rate boxes of
// a listed item (the texts as typed, the desktop's marks; the boxes took
// none of it): a cost that reads as a figure other than the line's is
// refused in other_cost's words; else a sell rate other than the line's
// ("101 is already on the list with the sell rate 160.00; its line keeps
// that sell rate, so 170.00 is not taken: nothing was added"). None when
// nothing typed reads as another price.
std::optional<std::string> typed_over(const ReceivedLine& line, const std::string& cost_typed,
                                      const std::string& sell_typed);

// A line brought back from a parked purchase, from its texts as parked (C
// form, the cost code as shown): each figure read exactly by its kind's
// rule, a text that is no figure kept as parked.
ReceivedLine from_parked(const std::string& code, const std::string& name, const std::string& letters,
                         const std::string& qty, const std::string& cost, const std::string& sell,
                         const std::string& avg);

// A line's figure as it is parked (C form): the quantity plain, the cost
// and sell rate "#,###.00", a figure that is none as it was parked.
std::string parked_qty(const LineFigure& qty);
std::string parked_money(const LineFigure& money);

// A listed line checked again by the save: quantity, cost and sell rate
// each a figure, the quantity not under 0, a cost other than 0 and an
// amount a line holds.
bool line_holds(const ReceivedLine& line);
// The same for a line's texts as shown (the desktop's marks), each read
// exactly by its kind's rule.
bool line_holds(const std::string& qty, const std::string& cost, const std::string& sell);

// A number text as shown formatted with a pattern, with the desktop's marks;
// a text that does not read exactly as a figure (db::figure) stays as it is.
std::string formatted(const std::string& text, const char* pattern);

}  // namespace purchasing
