#pragma once
// Every movement of one item in a date range (or its whole history): its
// purchase, purchase-return, sale and sales-return lines, merged in
// date-and-time order, with the
// brought-forward line (the item's last movement before the range) and the
// column sums the printed report carries. It computes no stock of its own:
// each line shows the stock in hand and average cost stored with it.
#include <array>
#include <string>
#include <vector>

#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

namespace item_movements {

// The columns of a movement line, as the item transaction list shows them.
enum Column : int {
    Date = 0, Time, SalesInv, SalesRtn, PurSup, PurRtn, SellRate, SalesRtnRate, Key, PurSupRate, PurRtnRate,
    SellQty, SalesRtnQty, PurSupQty, PurRtnQty, BalSih, AvgCost, SihCostValue, ColumnCount
};
using Line = std::array<std::string, ColumnCount>;

// True for the columns that hold money ("#,###.00") and quantities.
bool money_column(int column);
bool quantity_column(int column);

struct ItemMovements {
    std::vector<Line> lines;  // in movement order; equal keys keep table order
    // the brought-forward line: stock in hand, date and average cost of one
    // movement (all "" when the item moved nothing before the range)
    std::string bf_sih, bf_date, bf_avg;
    // sums over every line: money as "#,###.00" (".00" for no lines),
    // quantities as plain number text ("" for no lines)
    std::string sell_rate, sales_rtn_rate, pur_rate, pur_rtn_rate, sell_qty, sales_rtn_qty, pur_qty, pur_rtn_qty,
        bal_sih, avg_cost, stock_value;
    // the columns where a stored figure could not be read (its money cell
    // empty, its quantity cell as stored; an empty one, NULL, is unknown
    // too); their totals say "(incomplete)"
    std::array<bool, ColumnCount> unknown{};
    // for each line, the cells it shows empty for a figure it could not
    // read (an empty one, NULL, among them), which its print says "unknown"
    std::vector<std::array<bool, ColumnCount>> unknown_cells;
};

ItemMovements item_movements(const std::string& code, const rt::Date& first, const rt::Date& last);
// Every movement of the item, whatever its date: a line without a date
// (NULL, as another tool leaves it) too, with an empty date, before the
// dated lines (in purchase, purchase-return, sale and
// sales-return order). Nothing is brought forward.
ItemMovements item_history(const std::string& code);

// A money amount as the list shows it: rounded to cents, "#,###.00".
std::string money_text(rt::Currency v);

// The total of one column of cells, as a click on its header shows it.
// Cells that read as figures (thousands separators allowed) count whole;
// other text counts nothing and marks the total "(incomplete)", as does
// `incomplete` (the column left out a stored figure it showed empty).
// Money shown "#,###.00", quantities as plain number text. Exact sums.
std::string money_total(const std::vector<std::string>& cells, bool incomplete = false);
std::string quantity_total(const std::vector<std::string>& cells, bool incomplete = false);

}  // namespace item_movements
