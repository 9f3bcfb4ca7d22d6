#pragma once
// An older sale's history, read for its record to be rebuilt (see
// return_cost_rebuild.cpp): for each item of the sale, its deliveries up to
// the sale, a purchase's lines matched in order to its batches, less what
// the sales before it took, each the oldest batch first, as a sale takes
// them, plus what customers brought back before it, each return's units
// where it put them (into the batches its invoice's record names, or,
// where no record of it is followed, those the history says the invoice
// drew), and less what went back to suppliers; the documents in the order
// they happened, by their stored date and time as what they are, never as
// a desktop shows them. A sale's draw record, whoever wrote it, changes
// nothing of what the sale itself took: a sale's own record is that very
// draw, and an older sale's record rebuilt by weights says where its units
// go home, not which batches they left. So an older sale's record depends
// on the shop's history, never on which older sale of the item came back
// first. Not where a document of the item has a date or time that cannot
// be read, as where it stands is not known, nor where a customer's return
// cannot be placed. A header of return_cost's sources alone.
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

// A line of an invoice as a return of it finds it: its row's srno, its item
// (key), its quantity, and the draw rows a return of it follows (none where
// it goes by the invoice's cost row: its rows do not fit it or are not the
// sale's, or it has none).
struct RecordedLine {
    std::int64_t srno = 0;
    std::string item;
    rt::Currency qty;
    std::optional<std::vector<DrawRow>> drawn;
};

// Invoice `invoice`'s lines by their place (1 for its first row), as a
// return of it finds them; read alone: no record is rebuilt, nothing is
// written (return_cost.cpp).
std::map<std::int64_t, RecordedLine> recorded_lines(db::Connection& c, const std::string& invoice);

// What each stock line of a sale drew, by its items' history: the lines in
// order, each from the oldest batch that still held units, the units no
// batch held last. None where the history cannot be told (or the sale's
// own moment cannot).
std::optional<LineDraws> drawn_by_history(db::Connection& c, const std::optional<When>& sale,
                                          const std::vector<StockLine>& lines);

}  // namespace return_cost
