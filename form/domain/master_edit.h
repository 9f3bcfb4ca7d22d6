#pragma once
// The changes the inventory and party report windows make to stored items,
// customers and suppliers: their lock flags and a quick edit of one row, as
// plain functions on a connection.
//
// An edit is a change, not a copy. A window hands over what it showed of a
// row (the values as it listed them) beside what its user made of them; a
// save writes only the fields and rows whose value the user changed, and
// only over what the user saw: inside its transaction, after taking the
// save's turn, it reads each such field again, and one that another till
// changed since the window listed it refuses the whole save (Changed, "Item
// 00102 was changed at another till: it is shown as it is now; make your
// change again"), writing nothing; the window then lists the row as it now
// stands. A field the user did not change is never written, so what another
// till saved there stays. Each changed field is compared alone: a name
// changed here and a price changed there are both kept.
//
// A row the user changed that is no longer there (another till or a repair
// removed it after the window listed it) refuses the whole save too
// (Missing); a row the user did not touch is neither read nor written.
#include <optional>
#include <string>
#include <vector>

#include "form/domain/listed.h"
#include "form/domain/named_rows.h"

namespace db { class Connection; }

namespace master_edit {

// A listed row's lock box: the flag as the list read it (db::flag of the
// stored text: none where a hand edit left neither 0 nor 1) and whether the
// box is ticked now. The box was changed when it is ticked and the flag did
// not read 1, or is clear and the flag read 1 (a flag that reads neither is
// shown clear).
struct Lock {
    std::string code;
    std::optional<bool> listed;
    bool locked = false;
    bool changed() const;
};

// An item's name, sell rate and reorder level as the list read them from its
// row (the figures as values, not as the list drew them).
struct ItemShown {
    std::string name;
    listed::Figure sell, rol;
    bool operator==(const ItemShown&) const = default;
};

// A quick edit of an item: what the list read and the new name, sell rate
// and reorder level (a figure from its box, or the listed one again where
// the box still shows what it showed: listed::changed).
struct ItemEdit {
    std::string code;
    ItemShown shown;
    std::string name;
    listed::Figure sell, rol;
};

// Writes the lock flag of every item whose box was changed (the item
// master's `lock` and the stock row's `lochs`, so the purchase that recreates
// a lost stock row and the lists agree), then the fields of the edit, if
// any, that were changed. A changed name or sell rate is written wherever the
// shop keeps it: the item master, the stock row (which the stock-value
// snapshot and the stock lists read) and, for a non-inventory code, its
// `non_item` row (which the counter reads); the reorder level lives in the
// item master alone. Refuses (Missing) "Item 00107 is not in the item list"
// for the first changed item without an item-master row, (Changed) for the
// first changed flag or field that is no longer what the list showed, and
// (Invalid) an edit without a name. A figure handed over as none where the
// list read one is a window's fault: std::logic_error, nothing written.
void save_item_changes(db::Connection& c, const std::vector<Lock>& locks, const std::optional<ItemEdit>& edit);

// A customer's or supplier's name, address, city and telephone.
struct PartyFields {
    std::string name, address, city, telephone;
};

// A quick edit of a party: what the list showed and what the boxes hold now.
struct PartyEdit {
    std::string code;
    PartyFields shown, now;
};

// Writes the lock flag (`chack`) of every party whose box was changed, then
// the changed fields of the edit if any, then unlocks the table's first
// party (the walk-in customer, the first supplier), which the shop never
// locks, when it is not unlocked already. Refuses (Missing) "Customer 00002
// is not in the customer list" for the first changed party that is gone,
// (Changed) "Customer 00002 was changed at another till: ..." for the first
// changed flag or field that is no longer what the list showed, and
// (Invalid) an edit without a name.
void save_party_changes(db::Connection& c, named_rows::Party party, const std::vector<Lock>& locks,
                        const std::optional<PartyEdit>& edit);

}  // namespace master_edit
