#pragma once
// An older sale's history, read for its record to be rebuilt (see
// return_cost_rebuild.cpp): for each item of the sale, its deliveries up to
// the sale, a purchase's lines matched in order to its batches, less what
// the sales before it took, each the oldest batch first, as a sale takes
// them, and what went back to suppliers; the documents in the order they
// happened, by their stored date and time as what they are, never as a
// desktop shows them. A sale's draw record, whoever wrote it, changes
// nothing there: a sale's own record is that very draw, and an older
// sale's record rebuilt by weights says where its units go home, not which
// batches they left. So an older sale's record depends on the shop's
// history, never on which older sale of the item came back first. Not
// where a customer's return of the item came before the sale, as where its
// units went is not known, nor where a document of the item has a date or
// time that cannot be read, as where it stands is not known. A header of
// return_cost's sources alone.
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

namespace return_cost {

// A rebuilt draw row: the batch (0 for units no batch of their cost had
// room for, which come back into a batch of the return's own; none for
// units no batch held at the sale, which cost nothing), units, unit cost.
struct DrawRow {
    std::optional<std::int64_t> batch;
    rt::Currency qty, unit;
};
using LineDraws = std::map<std::int64_t, std::vector<DrawRow>>;  // by line

// A stock line of the sale: its place, its item as stored, its quantity and
// its share of the cost row.
struct StockLine {
    std::int64_t line_no;
    std::string code;
    rt::Currency qty, share;
};

// Where a row stands in the shop's history: its moment (its stored date
// and time as what they are, never as a desktop shows them), then
// purchases before sales, sales returns and purchase returns of that
// moment, then the order stored.
struct When {
    rt::DateTime at;
    int kind = 0;
    std::int64_t srno = 0;
    auto operator<=>(const When&) const = default;
};

// What each stock line of a sale drew, by its items' history: the lines in
// order, each from the oldest batch that still held units, the units no
// batch held last. None where the history cannot be told (or the sale's
// own moment cannot).
std::optional<LineDraws> drawn_by_history(db::Connection& c, const std::optional<When>& sale,
                                          const std::vector<StockLine>& lines);

}  // namespace return_cost
