#pragma once
// The masters as the windows look them up: an item, its stock row, a
// non-inventory item, a customer or a supplier, by its code (or a party by
// its name). Each read gives the first row of its code in the order the
// rows were stored (`srno`), or none when there is no such row; codes and
// names compare without case, as the tables' keys do.
//
// And the masters as the windows list them: every row of a table in the
// order stored, locked rows too (a window that leaves them out does so by
// its own rule), each row as the read by code gives it; a search's rows
// (`Containing`), and the first row stored (a window's default party).
//
// Texts are read as stored, a NULL as "". The figures are handed over as
// the database holds them (`db::Value`), NULL and lettered ones too: a
// window takes them by its own rule (`db::figure`, a price box's text), as
// it takes a figure of any other row.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace db { class Connection; }

namespace master_rows {

// What a search's boxes narrow a list to: the rows whose code holds `code`
// and whose name holds `name`, anywhere in it, the typed text matched
// literally ("%" and "_" are no wildcards) and without case. A box not
// given narrows nothing; a given one, even empty, leaves out the rows whose
// column is NULL. The text is matched as handed over (a window trims it).
struct Containing {
    std::optional<std::string> code = std::nullopt;
    std::optional<std::string> name = std::nullopt;
};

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
// Every item, the non-inventory items' copies too.
std::vector<Item> items(db::Connection& c);
// The stock items alone (`stock_item::is_stock_code`).
std::vector<Item> stock_items(db::Connection& c);
// How many item rows there are, non-inventory ones too.
std::int64_t item_count(db::Connection& c);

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
std::vector<StockRow> stock_rows(db::Connection& c, const Containing& search = {});

// A non-inventory item (`non_item`, codes 1 to 100), kept with the settings.
struct NonItem {
    std::string code;
    std::string name;  // item
    db::Value cost_price;
    db::Value sell_price;
};
std::optional<NonItem> non_item_by_code(db::Connection& c, const std::string& code);
std::vector<NonItem> non_items(db::Connection& c);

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
std::vector<Party> customers(db::Connection& c, const Containing& search = {});
std::vector<Party> suppliers(db::Connection& c, const Containing& search = {});
// The first stored, none in a shop without any.
std::optional<Party> first_customer(db::Connection& c);
std::optional<Party> first_supplier(db::Connection& c);

// A customer's address as stored, NULL kept apart from the empty text (the
// other reports' print of a sales return takes the form without an address
// for an empty one and the other for a NULL one); none when there is no
// such customer.
std::optional<db::Value> customer_address_by_code(db::Connection& c, const std::string& code);

}  // namespace master_rows
