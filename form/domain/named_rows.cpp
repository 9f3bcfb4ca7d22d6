/*
 * Checks by reading alone that the party and the items a document names have rows, and throws a
 * refusal at the first that has none; a check that returns has passed. The reads run on the
 * caller's connection, so they belong to whatever transaction it has open. Item codes are reduced
 * to one per key, sorted by the table to look in and read in groups into sets of keys. The codes
 * are then walked again in the order given, so the order rows come back in never decides which one
 * is named.
 */
#include "form/domain/named_rows.h"

#include <set>

#include "form/domain/refusal.h"
#include "form/domain/stock_item.h"
#include "platform/db/connection.h"
#include "platform/rt/text.h"

namespace named_rows {

namespace {

// One read for up to this many codes.
constexpr std::size_t kCodesAtOnce = 200;

}  // namespace

refusal::SaveRefused missing_party(Party party, const std::string& code) {
    const bool customer = party == Party::Customer;
    const char* what = customer ? "customer" : "supplier";
    if (rt::trim(code).empty()) return refusal::missing_row(std::string("No ") + what + " is chosen");
    return refusal::missing_row(std::string(customer ? "Customer " : "Supplier ") + code + " is not in the " + what +
                                " list");
}

// A blank code skips the read and goes straight to the throw, so a row stored under a blank code
// cannot satisfy it.
void require_party(db::Connection& c, Party party, const std::string& code) {
    if (!rt::trim(code).empty()) {
        auto rs = party == Party::Customer
                      ? c.read("select custem_code from new_custem1 where custem_code = ?", code)
                      : c.read("select supplier_code from supplier1 where supplier_code = ?", code);
        if (!rs.eof()) return;
    }
    throw missing_party(party, code);
}

namespace {

// The codes of `codes` that `table` holds in `column` (compared by stock_item::code_key()),
// read up to kCodesAtOnce at a time.
void found_in(db::Connection& c, const char* table, const char* column, const std::vector<std::string>& codes,
              std::set<std::string>& found) {
    // 450 codes take three reads, of 200, 200 and 50; an empty list takes none, so an empty "IN
    // ()" is never sent.
    for (std::size_t from = 0; from < codes.size(); from += kCodesAtOnce) {
        const std::size_t to = std::min(codes.size(), from + kCodesAtOnce);
        std::string sql = std::string("select ") + column + " from " + table + " where " + column + " IN (";
        db::Params p;
        for (std::size_t i = from; i < to; ++i) {
            sql += i == from ? "?" : ",?";
            p.push_back(codes[i]);
        }
        sql += ")";
        for (auto rs = c.query(sql, p); !rs.eof(); rs.move_next())
            found.insert(stock_item::code_key(rs.field(column).text_or("")));
    }
}

}  // namespace

void require_items(db::Connection& c, const std::vector<std::string>& codes, ItemList list) {
    std::vector<std::string> distinct;
    std::set<std::string> asked;
    for (const std::string& code : codes)
        if (asked.insert(stock_item::code_key(code)).second) distinct.push_back(code);
    // a non-inventory code the counter took is looked for where it took it
    const auto counter_code = [list](const std::string& code) {
        return list == ItemList::Counter && !stock_item::is_stock_code(code);
    };
    std::vector<std::string> master, non_items;
    for (const std::string& code : distinct) {
        if (counter_code(code)) non_items.push_back(code);
        else master.push_back(code);
        // Under Returned a non-inventory code goes into both lists, and a row in either table is
        // enough.
        if (list == ItemList::Returned && !stock_item::is_stock_code(code)) non_items.push_back(code);
    }
    std::set<std::string> in_master, in_non_items;
    found_in(c, "new_item1", "Item_code", master, in_master);
    found_in(c, "non_item", "item_code", non_items, in_non_items);
    // Under Master `non_items` stayed empty, so the second test below rests on the item master
    // alone.
    for (const std::string& code : distinct) {
        const std::string k = stock_item::code_key(code);
        if (counter_code(code)) {
            if (!in_non_items.count(k))
                throw refusal::missing_row("Item " + code + " is not in the non-inventory items");
        } else if (!in_master.count(k) && !in_non_items.count(k)) {
            throw refusal::missing_row("Item " + code + " is not in the item list");
        }
    }
}

}  // namespace named_rows
