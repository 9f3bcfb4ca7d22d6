// The non-inventory items: their saves, edits and deletions.
#include "form/domain/settings_posting.h"

#include "form/domain/doc_number.h"
#include "form/domain/settings_posting_rows.h"
#include "platform/db/connection.h"
#include "platform/rt/text.h"

namespace settings_posting {

// ---- non-inventory items ----------------------------------------------------

namespace {
// A code of the non-inventory items: a number above 0, at most 100.
bool non_item_code(const std::string& code) {
    // The numeric test comes first, so the conversion below is given only text that reads as a
    // number.
    if (!rt::is_numeric(code)) return false;
    const double v = rt::cdbl(code);
    return v > 0 && v <= 100;
}

// Stops at the first broken rule, since refuse throws. An empty price passes here, because price()
// reads it as 0.
void check(const NonItem& item) {
    if (!non_item_code(item.code)) refuse("The code \"" + item.code + "\" is no non-inventory code (1 to 100)");
    if (blank(item.name)) refuse("Item " + item.code + " has no name");
    if (!price(item.cost) || !price(item.sell)) refuse("A price of item " + item.code + " is no money figure");
}

// Compares amounts where both texts read as money, so "5" and "5.00" are the same and an empty
// price equals "0". If either text does not read, the texts themselves must match.
bool same_price(const std::string& a, const std::string& b) {
    const auto x = price(a), y = price(b);
    if (x && y) return *x == *y;
    return a == b;
}

// The three fields of an item: the column of `non_item`, the column of
// `new_item1`, and whether two values are the same.
struct ItemField {
    const char* non_item_column;
    const char* item_column;
    // A pointer to member, so one loop can compare and write the three fields without naming each.
    std::string NonItem::*value;
    bool is_price;
};
const ItemField kItemFields[] = {{"item", "New_item", &NonItem::name, false},
                                 {"cost_price", "Cost_rate", &NonItem::cost, true},
                                 {"sell_price", "Sell_rate", &NonItem::sell, true}};

bool same_field(const ItemField& f, const NonItem& a, const NonItem& b) {
    return f.is_price ? same_price(a.*f.value, b.*f.value) : a.*f.value == b.*f.value;
}

// Writes the three shared fields only; the quantities, the lock and the stamp of the row stay as
// they are.
void update_item_row(db::Connection& c, const NonItem& item) {
    c.exec("UPDATE new_item1 SET New_item=?, Cost_rate=?, Sell_rate=? where Item_code=?", item.name, item.cost,
           item.sell, item.code);
}
}  // namespace

// With several rows for a code, the one with the lowest srno counts. The code in the result is the
// one asked for, not one read back from the row.
std::optional<NonItem> read_non_item(db::Connection& c, const std::string& code) {
    auto rs = c.read_first("select item, cost_price, sell_price from non_item where item_code=? ORDER BY srno", code);
    if (rs.eof()) return std::nullopt;
    return NonItem{code, rs.field("item").raw(), rs.field("cost_price").raw(), rs.field("sell_price").raw()};
}

std::string non_item_changed_elsewhere(const std::string& code) {
    return changed_elsewhere("Non-inventory item " + code);
}

void save_non_items(db::Connection& c, const std::vector<NonItem>& items, const master_posting::SaveStamp& stamp) {
    // The whole list is checked before the transaction opens, so one bad item refuses them all
    // with nothing written.
    for (const NonItem& item : items) check(item);
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    // A code listed twice is refused too: the second pass finds the row the first one inserted,
    // and the throw leaves before the commit, so no item of the list is kept.
    for (const NonItem& item : items) {
        // entered here as a new item: one saved at another till since is
        // not written over
        if (read_non_item(c, item.code)) refuse_changed(non_item_changed_elsewhere(item.code));
        c.exec("INSERT INTO non_item (item_code, item, cost_price, sell_price, [user], [date], [time]) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               item.code, item.name, item.cost, item.sell, stamp.user, stamp.date, stamp.time);
        // a code deleted here and entered again keeps its one item row
        if (!c.read_first("select Item_code from new_item1 where Item_code=?", item.code).eof()) {
            update_item_row(c, item);
            continue;
        }
        c.exec("INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock, Sell_rate, [user], "
               "[Date], [time]) VALUES (?, ?, '0', '0', ?, '0', ?, ?, ?, ?)",
               item.code, item.name, item.cost, item.sell, stamp.user, stamp.date, stamp.time);
    }
    tx.commit();
}

// Merges field by field from three states: `was` as the tab showed it, `now` as typed, and the row
// as stored. With a cost of 10 shown and 12 typed, a stored 10 or 12 lets the save through, while
// a stored 11 refuses it.
void edit_non_item(db::Connection& c, const std::optional<NonItem>& was, const NonItem& now) {
    check(now);
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    const std::optional<NonItem> current = read_non_item(c, now.code);
    // saved, or taken off, at another till since the tab showed it
    if (!was || !current || was->code != now.code) refuse_changed(non_item_changed_elsewhere(now.code));
    std::string set_non_item, set_item;
    db::Params values;
    for (const ItemField& f : kItemFields) {
        // A field left alone here is not written, so a value another till gave it survives.
        if (same_field(f, now, *was)) continue;
        if (!same_field(f, *current, *was) && !same_field(f, *current, now))
            refuse_changed(non_item_changed_elsewhere(now.code));
        set_non_item += std::string(set_non_item.empty() ? "" : ", ") + f.non_item_column + "=?";
        set_item += std::string(set_item.empty() ? "" : ", ") + f.item_column + "=?";
        values.push_back(db::param(now.*f.value));
    }
    if (!values.empty()) {
        // Both statements share these values: the two SET lists grew in the same order, and the
        // code comes last for the WHERE.
        values.push_back(db::param(now.code));
        c.execute("UPDATE non_item SET " + set_non_item + " where item_code=?", values);
        c.execute("UPDATE new_item1 SET " + set_item + " where Item_code=?", values);
    }
    tx.commit();
}

// Deletes only what the user saw: a field that differs from `shown` refuses it. The row in
// new_item1 is left, which is why save_non_items looks for one before inserting.
void delete_non_item(db::Connection& c, const NonItem& shown) {
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    const std::optional<NonItem> current = read_non_item(c, shown.code);
    if (!current) refuse_changed(non_item_changed_elsewhere(shown.code));
    for (const ItemField& f : kItemFields)
        if (!same_field(f, *current, shown)) refuse_changed(non_item_changed_elsewhere(shown.code));
    c.exec("DELETE FROM non_item where item_code=?", shown.code);
    tx.commit();
}

}  // namespace settings_posting
