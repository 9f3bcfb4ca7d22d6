#pragma once
// The batch saves of the item, customer and supplier entry windows and the
// codes those windows propose, as plain functions on a connection: the
// windows pass conn(), another till is another program with its own
// connection, and the saves run with no window loaded.
//
// A window keeps rows pending under codes it proposed; a code is only text on
// the screen until its row is written. Another till may give the same code
// first. Then the save writes that row under the next code free in the shop
// and in the batch, and returns what it did, so the window says which row
// got which code; nothing changes a code without a word.
#include <string>
#include <vector>

#include "form/domain/doc_number.h"

namespace db { class Connection; }

namespace master_posting {

// Who saves and when: the user, the date "yyyy/mm/dd" and the time "hh:mm:ss".
struct SaveStamp {
    std::string user, date, time;
};

// One pending item: its code and name without the blanks around them, the
// reorder level and quantity as shown, the rates as "#.00" figures.
struct NewItem {
    std::string code, name, rol_qty, ro_qty, cost, sell;
};
// One pending customer or supplier, as the pending list shows it.
struct NewParty {
    std::string code, name, address, city, telephone;
};

// A pending row and the code it was saved under.
struct Saved {
    std::string name, shown, code;
};

// Every row becomes one `new_item1` and one `stock1` row, in list order, in
// one transaction: a failure writes none of them (the error is raised).
std::vector<Saved> save_items(db::Connection& c, const std::vector<NewItem>& rows, const SaveStamp& stamp);
// Every row becomes one `new_custem1` (customers) or `supplier1` (suppliers)
// row, in list order, in one transaction.
std::vector<Saved> save_parties(db::Connection& c, doc_number::Kind kind, const std::vector<NewParty>& rows,
                                const SaveStamp& stamp);

// What a save tells the user when rows were saved under other codes than
// the ones shown, one line per such row:
// "Soap saved as item 00107: 00106 was taken at another till". "" when every
// row kept its code.
std::string moved_codes(doc_number::Kind kind, const std::vector<Saved>& saved);

// The code an entry window proposes, read now: the shop's next free code of
// the kind, past every code still pending in the window.
std::string proposal(db::Connection& c, doc_number::Kind kind, const std::vector<std::string>& pending);

}  // namespace master_posting
