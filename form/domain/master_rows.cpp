#include "form/domain/master_rows.h"

#include "platform/db/connection.h"

namespace master_rows {

namespace {

std::string text(const db::Recordset& rs, const char* column) { return rs.field(column).text_or(""); }

// The parties' tables name their columns each in its own way.
struct PartyTable {
    const char* sql_by_code;
    const char* sql_by_name;
    const char* code;
    const char* name;
    const char* telephone;
};

const PartyTable kCustomers{
    "select custem_code, newcustem, address, cite, telephone, chack from new_custem1 where custem_code = ? "
    "ORDER BY srno",
    "select custem_code, newcustem, address, cite, telephone, chack from new_custem1 where newcustem = ? "
    "ORDER BY srno",
    "custem_code", "newcustem", "telephone"};

const PartyTable kSuppliers{
    "select supplier_code, supplier_name, address, cite, telephon, chack from supplier1 where supplier_code = ? "
    "ORDER BY srno",
    "select supplier_code, supplier_name, address, cite, telephon, chack from supplier1 where supplier_name = ? "
    "ORDER BY srno",
    "supplier_code", "supplier_name", "telephon"};

std::optional<Party> party(db::Connection& c, const PartyTable& t, const char* sql, const std::string& key) {
    auto rs = c.read_first(sql, key);
    if (rs.eof()) return std::nullopt;
    return Party{text(rs, t.code), text(rs, t.name),      text(rs, "address"),
                 text(rs, "cite"), text(rs, t.telephone), text(rs, "chack")};
}

}  // namespace

std::optional<Item> item_by_code(db::Connection& c, const std::string& code) {
    auto rs = c.read_first(
        "select Item_code, New_item, lock, ROL_Qty, Ro_Qty, Cost_rate, Sell_rate from new_item1 where Item_code = ? "
        "ORDER BY srno",
        code);
    if (rs.eof()) return std::nullopt;
    return Item{text(rs, "Item_code"),  text(rs, "New_item"),  text(rs, "lock"),     rs.field("ROL_Qty"),
                rs.field("Ro_Qty"),     rs.field("Cost_rate"), rs.field("Sell_rate")};
}

std::optional<StockRow> stock_by_code(db::Connection& c, const std::string& code) {
    auto rs = c.read_first(
        "select Item_code, new_item, lochs, Qty, sell_price, cost_price from stock1 where Item_code = ? ORDER BY srno",
        code);
    if (rs.eof()) return std::nullopt;
    return StockRow{text(rs, "Item_code"), text(rs, "new_item"),    text(rs, "lochs"),
                    rs.field("Qty"),       rs.field("sell_price"), rs.field("cost_price")};
}

std::optional<NonItem> non_item_by_code(db::Connection& c, const std::string& code) {
    auto rs = c.read_first(
        "select item_code, item, cost_price, sell_price from non_item where item_code = ? ORDER BY srno", code);
    if (rs.eof()) return std::nullopt;
    return NonItem{text(rs, "item_code"), text(rs, "item"), rs.field("cost_price"), rs.field("sell_price")};
}

std::optional<Party> customer_by_code(db::Connection& c, const std::string& code) {
    return party(c, kCustomers, kCustomers.sql_by_code, code);
}

std::optional<Party> customer_by_name(db::Connection& c, const std::string& name) {
    return party(c, kCustomers, kCustomers.sql_by_name, name);
}

std::optional<Party> supplier_by_code(db::Connection& c, const std::string& code) {
    return party(c, kSuppliers, kSuppliers.sql_by_code, code);
}

std::optional<Party> supplier_by_name(db::Connection& c, const std::string& name) {
    return party(c, kSuppliers, kSuppliers.sql_by_name, name);
}

std::optional<Party> newest_supplier_by_code(db::Connection& c, const std::string& code) {
    return party(c, kSuppliers,
                 "select supplier_code, supplier_name, address, cite, telephon, chack from supplier1 "
                 "where supplier_code = ? ORDER BY srno DESC",
                 code);
}

std::optional<db::Value> customer_address_by_code(db::Connection& c, const std::string& code) {
    auto rs = c.read_first("select address from new_custem1 where custem_code = ? ORDER BY srno", code);
    if (rs.eof()) return std::nullopt;
    return rs.field("address");
}

}  // namespace master_rows
