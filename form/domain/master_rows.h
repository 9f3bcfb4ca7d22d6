#pragma once
// The masters as the windows look them up: an item, its stock row, a
// non-inventory item, a customer or a supplier, by its code (or a party by
// its name). Each read gives the first row of its code in the order the
// rows were stored (`srno`), or none when there is no such row; codes and
// names compare without case, as the tables' keys do.
//
// Texts are read as stored, a NULL as "". The figures are handed over as
// the database holds them (`db::Value`), NULL and lettered ones too: a
// window takes them by its own rule (`db::figure`, a price box's text), as
// it takes a figure of any other row.
#include <optional>
#include <string>

#include "platform/db/value.h"

namespace db { class Connection; }

namespace master_rows {

// A row of the item master (`new_item1`): stock items (codes above 100)
// and the non-inventory items' copies.
struct Item {
    std::string code;
    std::string name;  // New_item
    std::string lock;  // "1": locked
    db::Value reorder_level;  // ROL_Qty
    db::Value reorder_qty;    // Ro_Qty
    db::Value cost_rate;
    db::Value sell_rate;
};
std::optional<Item> item_by_code(db::Connection& c, const std::string& code);

// A stock item's stock row (`stock1`): what is in hand, at what prices.
struct StockRow {
    std::string code;
    std::string name;  // new_item
    std::string lock;  // lochs
    db::Value qty;
    db::Value sell_price;
    db::Value cost_price;
};
std::optional<StockRow> stock_by_code(db::Connection& c, const std::string& code);

// A non-inventory item (`non_item`, codes 1 to 100), kept with the settings.
struct NonItem {
    std::string code;
    std::string name;  // item
    db::Value cost_price;
    db::Value sell_price;
};
std::optional<NonItem> non_item_by_code(db::Connection& c, const std::string& code);

// A customer (`new_custem1`) or a supplier (`supplier1`).
struct Party {
    std::string code;
    std::string name;
    std::string address;
    std::string city;       // cite
    std::string telephone;  // telephone, telephon
    std::string flag;       // chack: "1" locked
};
std::optional<Party> customer_by_code(db::Connection& c, const std::string& code);
std::optional<Party> customer_by_name(db::Connection& c, const std::string& name);
std::optional<Party> supplier_by_code(db::Connection& c, const std::string& code);
std::optional<Party> supplier_by_name(db::Connection& c, const std::string& name);
// The last stored supplier of a code rather than the first: the one the
// reorder list names beside an item's newest purchase.
std::optional<Party> newest_supplier_by_code(db::Connection& c, const std::string& code);

// A customer's address as stored, NULL kept apart from the empty text (the
// other reports' print of a sales return takes the form without an address
// for an empty one and the other for a NULL one); none when there is no
// such customer.
std::optional<db::Value> customer_address_by_code(db::Connection& c, const std::string& code);

}  // namespace master_rows
