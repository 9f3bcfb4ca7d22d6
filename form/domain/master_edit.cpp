/*
 * Writes changed lock flags and one quick edit to the item or party tables, all in one
 * transaction. Each save first rejects an edit without a name, then opens the transaction, takes
 * the turn, goes through the lock boxes, applies the edit and commits last, so an exception on the
 * way leaves before the commit. Both saves read a row again through stored() just before changing
 * it and compare it with what was listed. Assignments gathers the changed columns into one UPDATE
 * per table.
 */
#include "form/domain/master_edit.h"

#include "form/domain/doc_number.h"
#include "form/domain/refusal.h"
#include "platform/db/connection.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/text.h"

namespace master_edit {

namespace {

// The columns an UPDATE of one row sets, and their values.
struct Assignments {
    // The text and the values grow together, because placeholders are matched by position: setting
    // New_item and then Sell_rate gives "New_item = ?, Sell_rate = ?" with two values in that
    // order.
    std::string sql;
    db::Params values;
    void set(const char* column, const std::string& value) {
        sql += (sql.empty() ? "" : ", ") + std::string(column) + " = ?";
        values.push_back(db::param(value));
    }
    // Sets them on every row of `table` whose `key` is `code` (nothing when
    // none is set).
    void write(db::Connection& c, const char* table, const char* key, const std::string& code) {
        if (sql.empty()) return;
        // The key's placeholder follows those of the SET list, so its value goes last. It is added
        // to a copy, which keeps the object's own values in step with its text.
        db::Params p = values;
        p.push_back(db::param(code));
        c.execute(std::string("UPDATE ") + table + " SET " + sql + " WHERE " + key + " = ?", p);
    }
};

// A row's stored texts of `columns`, read inside the save (none when the
// row is gone).
std::optional<std::vector<std::string>> stored(db::Connection& c, const std::string& table, const std::string& key,
                                               const std::string& code, const std::vector<const char*>& columns) {
    // The texts come back in the order of `columns`, and callers pick them by position. If several
    // rows carry the code, the one with the lowest srno is read, while Assignments::write()
    // updates them all.
    std::string list;
    for (const char* column : columns) list += (list.empty() ? "" : ", ") + std::string(column);
    auto rs = c.read_first("SELECT " + list + " FROM " + table + " WHERE " + key + " = ? ORDER BY srno", code);
    if (rs.eof()) return std::nullopt;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < columns.size(); ++i) out.push_back(rs.field(i).text_or());
    return out;
}

}  // namespace

bool Lock::changed() const { return locked != listed.value_or(false); }

void save_item_changes(db::Connection& c, const std::vector<Lock>& locks, const std::optional<ItemEdit>& edit) {
    // Trimming serves the test alone: a name of nothing but blanks is refused, but an accepted
    // name is stored with its blanks as handed over.
    if (edit && rt::trim(edit->name).empty())
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid,
                                   "Item " + edit->code + " needs a name: nothing was saved");
    // what the edit changed, before anything is read or written
    const bool name = edit && edit->name != edit->shown.name,
               sell = edit && listed::changed(edit->shown.sell, edit->sell, "The sell rate of item " + edit->code),
               rol = edit && listed::changed(edit->shown.rol, edit->rol, "The reorder level of item " + edit->code);
    db::Transaction tx(c);
    // the turn first: every row is then read as the save before this one
    // left it, and stays so until the commit
    doc_number::wait_turn(c);
    auto lock = c.prepare("UPDATE new_item1 SET lock = ? WHERE Item_code = ?");
    auto lochs = c.prepare("UPDATE stock1 SET lochs = ? WHERE Item_code = ?");
    for (const Lock& l : locks) {
        if (!l.changed()) continue;
        const auto now = stored(c, "new_item1", "Item_code", l.code, {"lock"});
        if (!now) throw refusal::missing_row("Item " + l.code + " is not in the item list");
        // Both sides are optionals, so a flag that was unreadable when listed and still is passes.
        // If the list read 0 and the row now reads 1, the save stops, even when the user ticked
        // the box to the same end.
        if (db::flag((*now)[0]) != l.listed) throw refusal::changed_row("Item " + l.code);
        const char* flag = l.locked ? "1" : "0";
        lock.run(flag, l.code);
        // an item whose stock row is gone has none to flag; its next
        // purchase brings the row back with the item master's flag
        lochs.run(flag, l.code);
    }
    if (edit) {
        const ItemShown& was = edit->shown;
        // With no field changed the row is not even read, so an edit that changes nothing cannot
        // fail because its item is gone.
        if (name || sell || rol) {
            const auto now = stored(c, "new_item1", "Item_code", edit->code, {"New_item", "Sell_rate", "ROL_Qty"});
            if (!now) throw refusal::missing_row("Item " + edit->code + " is not in the item list");
            // The name must match character for character, while the two figures go through
            // listed::same() and may be spelled differently. A field the user left alone is not
            // compared.
            if ((name && (*now)[0] != was.name) || (sell && !listed::same(was.sell, (*now)[1])) ||
                (rol && !listed::same(was.rol, (*now)[2])))
                throw refusal::changed_row("Item " + edit->code);
            // a changed figure is one (listed::changed)
            const std::string rate = sell ? edit->sell->text() : std::string();
            // One set per table, since the same value has a different column name in each. A set
            // left empty makes its write() do nothing: when just the reorder level changed,
            // new_item1 alone is updated.
            Assignments item, stock, non_item;
            if (name) {
                item.set("New_item", edit->name);
                stock.set("new_item", edit->name);
                non_item.set("item", edit->name);
            }
            if (sell) {
                item.set("Sell_rate", rate);
                stock.set("sell_price", rate);
                non_item.set("sell_price", rate);
            }
            if (rol) item.set("ROL_Qty", edit->rol->text());
            item.write(c, "new_item1", "Item_code", edit->code);
            stock.write(c, "stock1", "Item_code", edit->code);
            // A code without a row in this table matches nothing, which is no error, so the item's
            // kind need not be looked up first.
            non_item.write(c, "non_item", "item_code", edit->code);
        }
    }
    tx.commit();
}

namespace {

// Holds just the names that differ between the two tables; address, cite and chack are spelled
// alike in both and stand directly in the code below.
struct PartyColumns {
    const char *table, *code, *name, *telephone;
};
PartyColumns columns(named_rows::Party party) {
    if (party == named_rows::Party::Customer) return {"new_custem1", "custem_code", "newcustem", "telephone"};
    return {"supplier1", "supplier_code", "supplier_name", "telephon"};
}

}  // namespace

void save_party_changes(db::Connection& c, named_rows::Party party, const std::vector<Lock>& locks,
                        const std::optional<PartyEdit>& edit) {
    const std::string who = party == named_rows::Party::Customer ? "Customer " : "Supplier ";
    if (edit && rt::trim(edit->now.name).empty())
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid,
                                   who + edit->code + " needs a name: nothing was saved");
    const PartyColumns t = columns(party);
    db::Transaction tx(c);
    // the turn first, as every save of the shop takes it
    doc_number::wait_turn(c);
    // Table and column names cannot be bound as parameters, so they are joined into the text. They
    // come from the constants in columns(), while the flag and the code are bound.
    auto flag = c.prepare("UPDATE " + std::string(t.table) + " SET chack = ? WHERE " + t.code + " = ?");
    for (const Lock& l : locks) {
        if (!l.changed()) continue;
        const auto now = stored(c, t.table, t.code, l.code, {"chack"});
        if (!now) throw named_rows::missing_party(party, l.code);
        if (db::flag((*now)[0]) != l.listed) throw refusal::changed_row(who + l.code);
        flag.run(l.locked ? "1" : "0", l.code);
    }
    if (edit) {
        const PartyFields &was = edit->shown, &is = edit->now;
        // The members are references into `edit`, not copies, so a Field must not outlive it.
        struct Field {
            const char* column;
            const std::string &shown, &now;
        };
        const Field fields[] = {{t.name, was.name, is.name},
                                {"address", was.address, is.address},
                                {"cite", was.city, is.city},
                                {t.telephone, was.telephone, is.telephone}};
        // Built in the order of `fields`, so that (*now)[i] below is the stored text of fields[i].
        // A new field added to the array joins the read, the comparison and the write together.
        std::vector<const char*> names;
        for (const Field& f : fields) names.push_back(f.column);
        std::optional<std::vector<std::string>> now;  // read at the first changed field
        Assignments changes;
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            const Field& f = fields[i];
            if (f.now == f.shown) continue;
            // One read serves all the changed fields. It waits for the first of them, so an
            // untouched party is not looked up and cannot be refused as missing.
            if (!now) {
                now = stored(c, t.table, t.code, edit->code, names);
                if (!now) throw named_rows::missing_party(party, edit->code);
            }
            if ((*now)[i] != f.shown) throw refusal::changed_row(who + edit->code);
            changes.set(f.column, f.now);
        }
        changes.write(c, t.table, t.code, edit->code);
    }
    // the first party is kept unlocked, and written only when it is not
    {
        // This comes after the lock boxes on purpose: a lock this same save has just put on the
        // party with the lowest srno is taken off again before the commit.
        auto first = c.read_first("SELECT srno, chack FROM " + std::string(t.table) + " ORDER BY srno");
        // An unreadable flag gives an empty optional, which also differs from false, so it is
        // reset to 0 as well. An empty table is skipped.
        if (!first.eof() && db::flag(first.field("chack").text_or()) != std::optional<bool>(false)) {
            // The number is copied out before the recordset is closed, and the update then goes by
            // srno, so another row with the same code is not touched.
            const std::int64_t srno = db::own_whole_number(first.field("srno"));
            first.close();
            c.exec("UPDATE " + std::string(t.table) + " SET chack = '0' WHERE srno = ?", srno);
        }
    }
    tx.commit();
}

}  // namespace master_edit
