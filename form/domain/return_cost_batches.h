#pragma once
// What the sources of return_cost share, and no other module includes: a
// return's cost figures (units x unit costs, exactly, to the cent) and the
// batches its units go back into (what a purchase still has room for, the
// batch a unit came from, the batches that hold a value exactly). The
// sources by subject: return_cost.cpp (an invoice's record read, its parts
// taken back), return_cost_batches.cpp (this header's functions, a return's
// batches of its own, what a refused supplier return adds),
// return_cost_history.cpp (an item's history up to an older sale),
// return_cost_rebuild.cpp (an older sale's record rebuilt and stored) and
// return_cost_earlier.cpp (what the invoice's earlier returns took and gave
// back).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/domain/return_cost.h"
#include "platform/db/connection.h"
#include "platform/rt/number.h"

namespace return_cost {

// A stored quantity of the rows a return reckons by (what a purchase
// delivered and its batches hold, what went back to its supplier, what an
// invoice sold, what its returns took back), as the postings read the rows
// they change: an empty one (NULL) is 0. One that is no figure ("12abc")
// would send units into a batch past its purchase or cost them the wrong
// way: the return is refused in words naming the item and the figure
// (refusal::missing_row(`what`())), and nothing is written.
rt::Currency quantity_of(const db::Value& v, const std::function<std::string()>& what);

// Units x unit costs, exactly (ten-thousandths x ten-thousandths), to the
// cent; refused in words past what a figure holds.
rt::Currency cents(__int128 exact, const std::string& code);

inline __int128 exact_of(rt::Currency qty, rt::Currency unit) { return __int128(qty.raw()) * unit.raw(); }

// `n` x `part` / `whole` to the cent (0 when there is nothing to share).
rt::Currency share_of(rt::Currency n, __int128 part, __int128 whole);

// What a purchase's batches of an item may still take: bought less what went
// back to the supplier, less what every batch under its number holds now
// (refused, naming it, where one of those quantities cannot be read);
// none when the purchase has no line of the item (opening stock, a batch a
// return made of its own), which takes back what was drawn from it.
std::optional<rt::Currency> room_left(db::Connection& c, const std::string& code, const std::string& purchase);

// Units worth exactly `value` in all, as (units, unit cost): one group, or
// two at unit costs a ten-thousandth apart where the value does not divide
// by the units.
std::vector<std::pair<rt::Currency, rt::Currency>> worth(rt::Currency qty, rt::Currency value);

// Puts up to `units` back into batch `srno` while it is there, is item
// `code`'s, costs `unit` a unit and its purchase leaves room; gives what it
// put back.
rt::Currency put_back(db::Connection& c, const std::string& code, std::int64_t srno, rt::Currency units,
                      rt::Currency unit);

// Puts `qty` units of item `code` worth `value` in all back. Where the
// item's batches whose purchase has room, filled the last drawn first (the
// newest first, each at its cost, up to what its purchase leaves room
// for), hold exactly that value to the cent, the units go back there;
// else they are valued by `worth`, units at exactly the cost of a batch
// whose purchase has room go back into it (the oldest such first), and the
// rest into a batch of the return's own.
void place(db::Connection& c, const std::string& code, rt::Currency qty, rt::Currency value, OwnBatches& own);

}  // namespace return_cost
