#pragma once
// The daily stock-value snapshot (`total_cost`) and the live stock value at
// cost, which the log-in and the period reports read.
#include <optional>
#include <string>

#include "platform/rt/number.h"

namespace db { class Connection; }

// Records the totals of the whole stock in `total_cost`, dated yesterday,
// unless the newest row up to yesterday is dated yesterday already. Nothing
// is written when there is no stock row.
void stock_snapshot();

// The live stock value at cost: quantity times cost of every stock row,
// summed exactly (the snapshot alone stores it whole), or nothing when there
// is no stock row.
std::optional<rt::Currency> stock_value();

// Deletes the snapshot row numbered `srno` (one the audit window lists: a
// row dated today or later, which only a clock set back leaves), in its own
// transaction. Refuses (Missing) "Stock-value record 12 is no longer there"
// when no such row is left.
void delete_snapshot(db::Connection& c, const std::string& srno);
