#pragma once
// The reorder list: the items due to be ordered again (view `reoder`), each
// with its stock in hand, its newest purchase (supplier, date, quantity,
// rate), its reorder quantity and that quantity's value at the last rate, in
// three views: all items, an item-code range, or the items whose newest
// purchase came from one supplier. Sums are exact.
#include <string>
#include <vector>

namespace reorder {

enum class View { All = 1, Range = 2, Supplier = 3 };

struct Row {
    std::string cells[10];  // as the list shows them (text, sub-items 1..9)
    bool purchased = false; // false: drawn in red
    std::string supplier;   // the last supplier's name, bare (for the supplier view's box)
};

struct List {
    std::vector<Row> rows;
    std::vector<std::string> suppliers;  // distinct last suppliers, in list order (case ignored)
    std::string sih, last_pur_qty, last_pur_rate, ro_qty, amount;  // "" when nothing was listed
};

// `from`/`to` for the range view (compared as text), `supplier_code` for the
// supplier view. A purchase whose supplier has no row is listed with the
// supplier's name empty.
List build(View view, const std::string& from, const std::string& to, const std::string& supplier_code);

}  // namespace reorder
