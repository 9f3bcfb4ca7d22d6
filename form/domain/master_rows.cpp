/*
 * Reads item, stock, non-inventory and party rows into plain structs and writes nothing. Each
 * table has one constant with its SELECT, to which a lookup adds its condition and order, and one
 * function that builds the struct from the current record. Lookups by key return an empty optional
 * when no row matches, and lists return an empty vector. Customers and suppliers share their code
 * through a PartyTable, which carries the names that differ. Rows come in srno order unless a
 * caller asks for another.
 */
#include "form/domain/master_rows.h"

#include "form/domain/posting.h"
#include "form/domain/stock_item.h"
#include "platform/db/connection.h"

namespace master_rows {

namespace {

// NULL becomes "" here, so a caller cannot tell it from an empty text. The quantity and price
// columns bypass this function and are handed on as read.
std::string text(const db::Recordset& rs, const char* column) { return rs.field(column).text_or(""); }

// Each table's columns, named once: what its reads select and what a row
// takes from them.
constexpr const char* kItemColumns =
    "select Item_code, New_item, lock, ROL_Qty, Ro_Qty, Cost_rate, Sell_rate from new_item1";
constexpr const char* kStockColumns = "select Item_code, new_item, lochs, Qty, sell_price, cost_price from stock1";
constexpr const char* kNonItemColumns = "select item_code, item, cost_price, sell_price from non_item";

// The values fill the struct by position, so their order must follow its members. The columns are
// found by name, so their order in the SELECT is free, but each one named here must be selected
// there.
Item item_row(const db::Recordset& rs) {
    return Item{text(rs, "Item_code"), text(rs, "New_item"),  text(rs, "lock"),      rs.field("ROL_Qty"),
                rs.field("Ro_Qty"),    rs.field("Cost_rate"), rs.field("Sell_rate")};
}

StockRow stock_row(const db::Recordset& rs) {
    return StockRow{text(rs, "Item_code"), text(rs, "new_item"),   text(rs, "lochs"),
                    rs.field("Qty"),       rs.field("sell_price"), rs.field("cost_price")};
}

NonItem non_item_row(const db::Recordset& rs) {
    return NonItem{text(rs, "item_code"), text(rs, "item"), rs.field("cost_price"), rs.field("sell_price")};
}

// The parties' tables name their columns each in its own way.
struct PartyTable {
    // Ends before any WHERE or ORDER BY, because the functions below append their own.
    const char* select;  // the columns of a Party, in its order
    const char* code;
    const char* name;
    const char* telephone;
};

const PartyTable kCustomers{"select custem_code, newcustem, address, cite, telephone, chack from new_custem1",
                            "custem_code", "newcustem", "telephone"};

const PartyTable kSuppliers{"select supplier_code, supplier_name, address, cite, telephon, chack from supplier1",
                            "supplier_code", "supplier_name", "telephon"};

// The address, cite and chack columns have the same name in both tables, so they need no entry in
// PartyTable.
Party party_row(const db::Recordset& rs, const PartyTable& t) {
    return Party{text(rs, t.code), text(rs, t.name),      text(rs, "address"),
                 text(rs, "cite"), text(rs, t.telephone), text(rs, "chack")};
}

// Codes and names may occur more than once, and `order` decides which row wins: the lowest srno by
// default, the highest with "srno DESC". Both `key_column` and `order` become part of the SQL
// text, so they must be constants from the code; the key itself is bound.
std::optional<Party> party(db::Connection& c, const PartyTable& t, const char* key_column, const std::string& key,
                           const char* order = "srno") {
    auto rs = c.read_first(std::string(t.select) + " where " + key_column + " = ? ORDER BY " + order, key);
    if (rs.eof()) return std::nullopt;
    return party_row(rs, t);
}

// Takes over the recordset and walks it once to the end, calling `make` on each record while it is
// the current one.
template <class Row, class Make>
std::vector<Row> rows(db::Recordset rs, Make make) {
    std::vector<Row> out;
    for (; !rs.eof(); rs.move_next()) out.push_back(make(rs));
    return out;
}

// The WHERE clause of a search (none when it narrows nothing), its texts
// added to `p`.
std::string where(const Containing& search, const char* code, const char* name, db::Params& p) {
    // With both texts given, the result is " where <code> LIKE ? ESCAPE '\' and <name> LIKE ?
    // ESCAPE '\'", and `p` gains two values in the same order. The leading blank lets it follow a
    // SELECT directly.
    std::string w;
    for (auto [typed, column] : {std::pair{&search.code, code}, std::pair{&search.name, name}}) {
        // Tests whether a text was given, not whether it is empty: one that is present but empty
        // still adds its condition.
        if (!*typed) continue;
        w += w.empty() ? " where " : " and ";
        w += column;
        // The C++ literal holds a single backslash, and posting::like_contains() has to mark
        // literal wildcards with that same character.
        w += " LIKE ? ESCAPE '\\'";
        // Names the string alternative outright instead of leaving the choice to conversion.
        p.emplace_back(std::in_place_type<std::string>, posting::like_contains(**typed));
    }
    return w;
}

std::vector<Party> parties(db::Connection& c, const PartyTable& t, const Containing& search) {
    db::Params p;
    // where() also fills `p`, so it has to run before the query is made; joining the text in a
    // statement of its own ensures that order.
    const std::string sql = std::string(t.select) + where(search, t.code, t.name, p) + " ORDER BY srno";
    return rows<Party>(c.query(sql, p), [&t](const db::Recordset& rs) { return party_row(rs, t); });
}

// No condition at all: the party with the lowest srno, or none if the table is empty.
std::optional<Party> first_party(db::Connection& c, const PartyTable& t) {
    auto rs = c.read_first(std::string(t.select) + " ORDER BY srno");
    if (rs.eof()) return std::nullopt;
    return party_row(rs, t);
}

}  // namespace

std::optional<Item> item_by_code(db::Connection& c, const std::string& code) {
    auto rs = c.read_first(std::string(kItemColumns) + " where Item_code = ? ORDER BY srno", code);
    if (rs.eof()) return std::nullopt;
    return item_row(rs);
}

std::vector<Item> items(db::Connection& c) {
    return rows<Item>(c.read(std::string(kItemColumns) + " ORDER BY srno"), item_row);
}

std::vector<Item> stock_items(db::Connection& c) {
    // The condition is built by stock_item for the column named here, so the rule for what counts
    // as a stock code is not repeated in this query.
    return rows<Item>(
        c.read(std::string(kItemColumns) + " where " + stock_item::stock_code_sql("Item_code") + " ORDER BY srno"),
        item_row);
}

// Counts the whole table, without the condition that stock_items() applies, so it can exceed the
// length of that list.
std::int64_t item_count(db::Connection& c) { return db::own_whole_number(c.scalar("select count(*) from new_item1")); }

std::optional<StockRow> stock_by_code(db::Connection& c, const std::string& code) {
    auto rs = c.read_first(std::string(kStockColumns) + " where Item_code = ? ORDER BY srno", code);
    if (rs.eof()) return std::nullopt;
    return stock_row(rs);
}

// Searches the stock table's own copy of the name, not the one in new_item1.
std::vector<StockRow> stock_rows(db::Connection& c, const Containing& search) {
    db::Params p;
    const std::string sql = std::string(kStockColumns) + where(search, "Item_code", "new_item", p) + " ORDER BY srno";
    return rows<StockRow>(c.query(sql, p), stock_row);
}

std::optional<NonItem> non_item_by_code(db::Connection& c, const std::string& code) {
    auto rs = c.read_first(std::string(kNonItemColumns) + " where item_code = ? ORDER BY srno", code);
    if (rs.eof()) return std::nullopt;
    return non_item_row(rs);
}

std::vector<NonItem> non_items(db::Connection& c) {
    return rows<NonItem>(c.read(std::string(kNonItemColumns) + " ORDER BY srno"), non_item_row);
}

std::optional<Party> customer_by_code(db::Connection& c, const std::string& code) {
    return party(c, kCustomers, kCustomers.code, code);
}

// The whole name must match, unlike the search in customers(), which finds a part of it. If
// customers share a name, the one with the lowest srno is returned.
std::optional<Party> customer_by_name(db::Connection& c, const std::string& name) {
    return party(c, kCustomers, kCustomers.name, name);
}

std::optional<Party> supplier_by_code(db::Connection& c, const std::string& code) {
    return party(c, kSuppliers, kSuppliers.code, code);
}

std::optional<Party> supplier_by_name(db::Connection& c, const std::string& name) {
    return party(c, kSuppliers, kSuppliers.name, name);
}

// Differs from supplier_by_code() just when several rows carry the code: this one returns the row
// with the highest srno.
std::optional<Party> newest_supplier_by_code(db::Connection& c, const std::string& code) {
    return party(c, kSuppliers, kSuppliers.code, code, "srno DESC");
}

std::vector<Party> customers(db::Connection& c, const Containing& search) { return parties(c, kCustomers, search); }

std::vector<Party> suppliers(db::Connection& c, const Containing& search) { return parties(c, kSuppliers, search); }

std::optional<Party> first_customer(db::Connection& c) { return first_party(c, kCustomers); }

std::optional<Party> first_supplier(db::Connection& c) { return first_party(c, kSuppliers); }

// Two kinds of absence stay apart: an empty optional means no such customer, while a customer
// whose address is NULL gives a value that holds NULL. The Party lookups would show that address
// as "".
std::optional<db::Value> customer_address_by_code(db::Connection& c, const std::string& code) {
    auto rs = c.read_first("select address from new_custem1 where custem_code = ? ORDER BY srno", code);
    if (rs.eof()) return std::nullopt;
    return rs.field("address");
}

}  // namespace master_rows
