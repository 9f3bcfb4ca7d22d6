#pragma once
// The daily stock-value snapshot (`total_cost`) and the live stock value at
// cost, which the log-in and the period reports read.
#include <optional>
#include <string>
#include <vector>

#include "form/domain/listed.h"
#include "platform/rt/number.h"

namespace db { class Connection; }

namespace stock_snapshot {

// Records the totals of the whole stock in `total_cost`, dated yesterday,
// unless the newest row up to yesterday is dated yesterday already. Nothing
// is written when there is no stock row. The write takes the save's turn
// and looks again for yesterday's row after it, so two tills logging in at
// once record one row between them. Each figure is read by the one reader
// of stored figures: a total that would leave out a stock row's figure it
// cannot read (empty, lettered) is stored empty, unknown, never as a sum
// of the others; the other totals are stored. It never raises on a stored
// figure.
void stock_snapshot();

// The live stock value at cost: quantity times cost of every stock row,
// summed exactly (the snapshot alone stores it whole), or nothing when there
// is no stock row. A row whose quantity or cost cannot be read is left out
// and noted in the innermost db::FigureTally (the report's "(incomplete)").
std::optional<rt::Currency> stock_value();

// A snapshot row as the audit window read it: its date as stored and its
// figures as values.
struct SnapshotRow {
    std::string date;
    listed::Figure qty, cost, sell, value;
    bool operator==(const SnapshotRow&) const = default;
};

// A snapshot row as listed: its number, its date and figures as stored (the
// cells the window shows, in the desktop's marks) and what it holds (what
// the window keeps and hands back to delete_snapshot).
struct ListedRow {
    std::string srno;
    std::string date, qty, cost, sell, value;
    SnapshotRow row;
};

// The snapshot rows dated `from` ("yyyy/mm/dd") or later, in srno order.
std::vector<ListedRow> rows_from(db::Connection& c, const std::string& from);

// The snapshot row numbered `srno` as it now stands (none when it is gone).
std::optional<ListedRow> snapshot_row(db::Connection& c, const std::string& srno);

// Deletes the snapshot row numbered `srno` (one the audit window lists: a
// row dated today or later, which only a clock set back leaves), in its own
// transaction after taking the save's turn, when it still holds what the
// window listed (`listed`, compared by value). Refuses (Missing) "Stock-value record 12 is no
// longer there" when no such row is left, and (Changed) "Stock-value record
// 12 was changed at another till: it is shown as it is now; make your change
// again" when it no longer holds what was shown; nothing is deleted then.
void delete_snapshot(db::Connection& c, const std::string& srno, const SnapshotRow& listed);

}  // namespace stock_snapshot
