#pragma once
// The inventory list: one row per stock item (codes above 100) with its
// stock in hand, sell rate, last purchase cost and date, average cost and
// average sell price of its cost batches, last sale date, lock flag, stock
// value and reorder level, and the totals under the list. Every sum is
// exact.
#include <functional>
#include <string>

#include "platform/rt/number.h"

namespace inventory {

enum class Listing { All, Filter, Range };

struct Row {
    std::string code, name, sih, sell_rate, last_cost, avg_cost, last_pur, last_sold, avg_sell, lock, value, rol;
    // the last purchase's and sale's dates as a report table takes them:
    // "yyyy/mm/dd" by the one reading of stored dates, a date it does not
    // read as stored (as last_pur and last_sold show it), "" for none
    std::string pur_day, sold_day;
};

struct Totals {
    std::string first_code;  // code of the first item-master row read ("" when none)
    std::string last_code;   // code of the last listed item ("" when none)
    std::int64_t items = 0, active = 0, locked = 0;
    std::int64_t unknown_flags = 0;  // lock flags neither 0 nor 1: counted neither active nor locked
    std::string reorder_items, reorder_value, stock_value;  // plain number text ("" when nothing was added)
};

// Reads the item master (all rows, the codes containing `filter` taken
// literally, or the codes from..to compared as text) in srno order and hands
// each stock item's row to `on_row` as it is built. An item without a stock
// row is listed with its stock empty and the stock value incomplete; a
// range that holds no row at all raises error 3021; a code that is no
// number raises 13.
Totals build(Listing which, const std::string& filter, const std::string& from, const std::string& to,
             const std::function<void(const Row&)>& on_row);

// Item-master rows counted for the please-wait box (stock and non-inventory).
std::int64_t item_count();

}  // namespace inventory
