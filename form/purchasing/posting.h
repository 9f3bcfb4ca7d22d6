#pragma once
// Stock and cost-batch posting of the purchasing windows, shared by the
// goods-received and purchase-return windows and free of any window: a
// purchase raises the stock and makes one cost batch per line; a purchase
// return lowers the batch it came from and the stock. Every posting is one
// transaction on conn(): it is written whole or not at all.
//
// Quantities and amounts are exact decimal numbers (rt::Currency, four
// decimals); they are stored as numbers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

namespace purchasing {

// Codes above 100 (read leniently: "0101" is 101) are stock items; 1 to 100
// are non-inventory items without a stock row.
bool is_stock_item(std::string_view code);

// The quantity in hand of an item (its `stock` row), or nothing when the
// item has no stock row.
std::optional<rt::Currency> stock_in_hand(const std::string& code);

// What an item's cost batches that still hold stock add up to.
struct BatchTotals {
    rt::Currency qty;    // units still in the batches
    rt::Currency value;  // sum of units x unit cost
    int batches = 0;
    // value / qty, or nothing when the batches hold no units.
    std::optional<rt::Currency> average() const;
};
BatchTotals batch_totals(const std::string& code);

// A LIKE pattern that finds `text` anywhere, its % _ and \ taken literally;
// use it with "LIKE ? ESCAPE '\'".
std::string like_contains(std::string_view text);

// ---- goods received -------------------------------------------------------

struct PurchaseLine {
    std::string code;       // item code as entered
    std::string cost_code;  // the cost in the shop's letters
    rt::Currency qty;
    rt::Currency cost;      // unit cost
    rt::Currency sell;      // sell rate
    std::string avg;        // the average cost shown when the line was made ("" when none)
};

struct PurchaseHeader {
    std::string number;     // purchse_code
    std::string supplier;   // suplier_code
    rt::Currency total_amount;
    rt::Currency total_qty;
    rt::Date date;
    rt::Time time;
    std::string user;
};

// Writes a purchase: per line, in order, a `purchase` row (its `sih` the
// stock in hand before the line, 0 for an item without a stock row), the
// item's new cost and sell rates in `new_item1`, one cost batch in
// `stock_replas`, and for stock items the new quantity and prices in
// `stock1`. One transaction; an error rolls every line back and propagates.
void post_purchase(const PurchaseHeader& header, const std::vector<PurchaseLine>& lines);

// ---- purchase returns -----------------------------------------------------

struct ReturnLine {
    std::string code;          // itemcode
    std::string purchase;      // pur_supply: the purchase the goods came from
    rt::Currency qty;          // rtn_qty
    rt::Currency rate;         // Rtn_rate: the unit cost refunded
    std::string avg;           // the item's average cost shown ("" when none)
    std::string last;          // the last purchase cost shown ("" when none)
};

struct ReturnHeader {
    std::string number;        // puchase_return_code
    std::string supplier;      // suppli_code
    rt::Currency adjustment;   // returnmoney: taken off the total
    rt::Currency total_amount;
    rt::Currency total_qty;
    rt::Currency net_amount;
    rt::Date date;
    rt::Time time;
    std::string user;
};

// Writes a purchase return: per line, in order, a `puchase_return` row (its
// `sih` the stock in hand before the line), the line's cost batch (the
// oldest `stock_replas` row of its item and purchase, that row alone)
// lowered by the quantity, and the item's `stock1` quantity lowered by it.
// An item without a stock row or a line without a batch is error 3021. One
// transaction; an error rolls every line back and propagates.
void post_purchase_return(const ReturnHeader& header, const std::vector<ReturnLine>& lines);

}  // namespace purchasing
