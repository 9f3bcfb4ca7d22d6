#include "form/domain/master_edit.h"

#include "form/domain/refusal.h"
#include "platform/db/connection.h"
#include "platform/rt/text.h"

namespace masters {

void save_item_changes(db::Connection& c, const std::vector<Lock>& locks, const std::optional<ItemEdit>& edit) {
    if (edit && rt::trim(edit->name).empty())
        throw SaveRefused(RefusalKind::Invalid, "Item " + edit->code + " needs a name: nothing was saved");
    // Every statement writes the rows it names, and the number it wrote
    // is the check that they are there: from the first write on, no other
    // till writes until the commit.
    db::Transaction tx(c);
    auto lock = c.prepare("UPDATE new_item1 SET lock = ? WHERE Item_code = ?");
    auto lochs = c.prepare("UPDATE stock1 SET lochs = ? WHERE Item_code = ?");
    for (const Lock& l : locks) {
        const char* flag = l.locked ? "1" : "0";
        lock.run(flag, l.code);
        if (c.rows_affected() == 0) throw missing_row("Item " + l.code + " is not in the item list");
        // an item whose stock row is gone has none to flag; its next
        // purchase brings the row back with the item master's flag
        lochs.run(flag, l.code);
    }
    if (edit) {
        const std::string sell = edit->sell.text();
        c.exec("UPDATE new_item1 SET New_item = ?, Sell_rate = ?, ROL_Qty = ? WHERE Item_code = ?", edit->name, sell,
               edit->rol.text(), edit->code);
        if (c.rows_affected() == 0) throw missing_row("Item " + edit->code + " is not in the item list");
        c.exec("UPDATE stock1 SET new_item = ?, sell_price = ? WHERE Item_code = ?", edit->name, sell, edit->code);
        c.exec("UPDATE non_item SET item = ?, sell_price = ? WHERE item_code = ?", edit->name, sell, edit->code);
    }
    tx.commit();
}

namespace {

struct PartyColumns {
    const char *table, *code, *name, *telephone;
};
PartyColumns columns(Party party) {
    if (party == Party::Customer) return {"new_custem1", "custem_code", "newcustem", "telephone"};
    return {"supplier1", "supplier_code", "supplier_name", "telephon"};
}

}  // namespace

void save_party_changes(db::Connection& c, Party party, const std::vector<Lock>& locks,
                        const std::optional<PartyEdit>& edit) {
    const bool customer = party == Party::Customer;
    if (edit && rt::trim(edit->name).empty())
        throw SaveRefused(RefusalKind::Invalid, std::string(customer ? "Customer " : "Supplier ") + edit->code +
                                                    " needs a name: nothing was saved");
    const PartyColumns t = columns(party);
    const std::string table = t.table, code = t.code;
    db::Transaction tx(c);
    auto flag = c.prepare("UPDATE " + table + " SET chack = ? WHERE " + code + " = ?");
    for (const Lock& l : locks) {
        flag.run(l.locked ? "1" : "0", l.code);
        if (c.rows_affected() == 0) throw missing_party(party, l.code);
    }
    if (edit) {
        c.exec("UPDATE " + table + " SET " + t.name + " = ?, address = ?, cite = ?, " + t.telephone + " = ? WHERE " +
                   code + " = ?",
               edit->name, edit->address, edit->city, edit->telephone, edit->code);
        if (c.rows_affected() == 0) throw missing_party(party, edit->code);
    }
    c.exec("UPDATE " + table + " SET chack = '0' WHERE srno = (SELECT MIN(srno) FROM " + table + ")");
    tx.commit();
}

}  // namespace masters
