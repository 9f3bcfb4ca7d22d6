#pragma once
// The changes the inventory and party report windows make to stored items,
// customers and suppliers: their lock flags and a quick edit of one row, as
// plain functions on a connection. Each writes in one transaction and
// refuses the whole change, writing nothing,
// when a row it names is no longer there (another till or a repair removed
// it after the window listed it).
#include <optional>
#include <string>
#include <vector>

#include "form/domain/named_rows.h"
#include "platform/rt/number.h"

namespace db { class Connection; }

namespace masters {

// A listed row and whether its box is ticked (locked).
struct Lock {
    std::string code;
    bool locked = false;
};

// An item's new name, sell rate and reorder level.
struct ItemEdit {
    std::string code, name;
    rt::Currency sell, rol;
};

// Writes the lock flag of every item of `locks` (the item master's `lock`
// and the stock row's `lochs`, so the purchase that recreates a lost stock
// row and the lists agree) and then the edit, if any. An edit writes the
// name and sell rate wherever the shop keeps them: the item master, the
// stock row (which the stock-value snapshot and the stock lists read) and,
// for a non-inventory code, its `non_item` row (which the counter reads);
// the reorder level lives in the item master alone. Refuses (Missing)
// "Item 00107 is not in the item list" for the first named item without an
// item-master row, and (Invalid) an edit without a name.
void save_item_changes(db::Connection& c, const std::vector<Lock>& locks, const std::optional<ItemEdit>& edit);

// A customer's or supplier's new name, address, city and telephone.
struct PartyEdit {
    std::string code, name, address, city, telephone;
};

// Writes the lock flag (`chack`) of every party of `locks`, then the edit if
// any, then unlocks the table's first party (the walk-in customer, the
// first supplier), which the shop never locks. Refuses (Missing) "Customer
// 00002 is not in the customer list" for the first named party that is
// gone, and (Invalid) an edit without a name.
void save_party_changes(db::Connection& c, Party party, const std::vector<Lock>& locks,
                        const std::optional<PartyEdit>& edit);

}  // namespace masters
