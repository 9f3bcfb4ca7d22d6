#pragma once
// What a document names must exist when it is written: its customer or
// supplier and every item of its lines. A posting asks here inside its own
// transaction, after taking its turn, so that a party or item deleted at
// another till (or by a repair) after the window chose it refuses the
// document, naming what is gone, instead of storing a row that names
// nothing.
#include <string>
#include <vector>

#include "form/domain/refusal.h"

namespace db { class Connection; }

namespace named_rows {

enum class Party { Customer, Supplier };

// Refuses (a SaveRefused of kind Missing) when `code` is blank or names no
// row of `new_custem1` (customers) or `supplier1` (suppliers): "Customer
// 00002 is not in the customer list", "No supplier is chosen".
void require_party(db::Connection& c, Party party, const std::string& code);
// That refusal, for a window that finds the party gone before it posts.
refusal::SaveRefused missing_party(Party party, const std::string& code);

// Where an item of a document is looked for. A stock item (a code above
// 100) is in the item master (`new_item1`) in every case; a non-inventory
// code (1 to 100) is where the window that took it looks it up:
enum class ItemList {
    // the item master too: goods received and sent back name items the
    // goods-received window finds there
    Master,
    // the non-inventory items (`non_item`): the counter looks a code up
    // there, takes its name and price from there, and the non-inventory
    // sales report lists its sales from there
    Counter,
    // either of the two: the sales-return window names an item found in
    // the item master or, for a non-inventory code, in `non_item`
    Returned,
};

// Refuses when a code of `codes` names no item where `list` looks: "Item
// 00107 is not in the item list", or for a non-inventory code the counter
// looks up, "Item 5 is not in the non-inventory items"; the first such code
// in the order given. Codes compare without case, as the tables' keys do.
void require_items(db::Connection& c, const std::vector<std::string>& codes, ItemList list = ItemList::Master);
// The same for a document's lines (each names its item by `code`), in line
// order.
template <class Line>
void require_line_items(db::Connection& c, const std::vector<Line>& lines, ItemList list = ItemList::Master) {
    std::vector<std::string> codes;
    codes.reserve(lines.size());
    for (const Line& l : lines) codes.push_back(l.code);
    require_items(c, codes, list);
}

}  // namespace named_rows
