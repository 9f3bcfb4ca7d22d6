#pragma once
// Stock and cost-batch posting of the purchasing windows, shared by the
// goods-received and purchase-return windows and free of any window: a
// purchase raises the stock and makes one cost batch per line; a purchase
// return lowers the batch it came from and the stock. Every posting is one
// transaction on conn(): it is written whole or not at all.
//
// Quantities and amounts are exact decimal numbers (rt::Currency, four
// decimals); they are stored as numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

namespace posting {

// The quantity in hand of an item (its `stock` row), or nothing when the
// item has no stock row. A stock figure no reader can use is refused in
// plain words (missing_row(unreadable_stock(code))): nothing may move it.
std::optional<rt::Currency> stock_in_hand(db::Connection& c, const std::string& code);
std::optional<rt::Currency> stock_in_hand(const std::string& code);

// What an item's cost batches that still hold stock add up to.
struct BatchTotals {
    rt::Currency qty;    // units still in the batches
    rt::Currency value;  // sum of units x unit cost
    int batches = 0;
    // a batch's figure was no number, or a sum past the largest amount
    bool unusable = false;
    // value / qty, or nothing when the batches hold no units or a figure
    // could not be used.
    std::optional<rt::Currency> average() const;
};
BatchTotals batch_totals(const std::string& code);
BatchTotals batch_totals(db::Connection& c, const std::string& code);

// What a document's row stores as an item's costs, read through `c`: the
// average cost of its batches to the cent (0 while they hold no units or a
// figure of them cannot be used), and the cost of its newest purchase line
// (0 before its first purchase, or when that figure cannot be used).
std::string average_cost(db::Connection& c, const std::string& code);
std::string last_cost(db::Connection& c, const std::string& code);

// A LIKE pattern that finds `text` anywhere, its % _ and \ taken literally;
// use it with "LIKE ? ESCAPE '\'".
std::string like_contains(std::string_view text);

// ---- goods received -------------------------------------------------------

struct PurchaseLine {
    std::string code;       // item code as entered
    std::string cost_code;  // the cost in the letters the window showed: for showing only
    rt::Currency qty;
    rt::Currency cost;      // unit cost
    rt::Currency sell;      // sell rate
    std::string avg;        // the average cost the window showed: for showing only
};

struct PurchaseHeader {
    std::string number;     // purchse_code
    std::string supplier;   // suplier_code
    // The total the window showed at the save: a purchase whose total,
    // computed from its lines, differs is refused. None when no window
    // showed one.
    std::optional<rt::Currency> shown_total;
    rt::Date date;
    rt::Time time;
    std::string user;
    // The parked-purchase rows the lines were brought back from: deleted
    // with the purchase.
    std::vector<std::int64_t> parked_rows;
};

// Writes a purchase: per line, in order, a `purchase` row (its `sih` the
// stock in hand before the line, 0 for an item without a stock row; its
// `cost_code` the cost shown "#,###.00" in the cost letters in force at the
// save, read inside its transaction (empty while the shop has none:
// cost_letters::purchase_code); its `avg` the average cost of the item's
// batches before the purchase, to the cent, 0 while they hold nothing;
// Total_amount and total_qty computed from the lines, each line's quantity
// x cost to the cent, summed; refused when that total is not the header's
// shown total: net_differs), the
// item's new cost and sell rates in `new_item1`, one cost batch in
// `stock_replas`, and for stock items the new quantity and prices in
// `stock1`. A stock item without a stock row gets one (its name and lock
// from the item master, the units its batches hold with this line's, the
// line's prices; refused as for no stock row when a remainder is no usable
// figure); a stock item that
// is not in the item master refuses the save ("Item <code> is not in the
// item list"; SaveRefused). One transaction; an error rolls every line back
// and propagates.
// Its first writes take the save's turn and the purchase number (the
// header's, or the next free one when another till saved it meanwhile;
// doc_number::take), which it returns. After the turn it checks that the
// supplier and every item of the lines are there (require_party,
// require_items): one deleted meanwhile refuses the purchase by name. A
// purchase with no lines is refused. The overload without a connection writes
// on conn().
std::string post_purchase(db::Connection& c, const PurchaseHeader& header, const std::vector<PurchaseLine>& lines);
std::string post_purchase(const PurchaseHeader& header, const std::vector<PurchaseLine>& lines);

// ---- parked purchases -----------------------------------------------------
// A parked purchase (`temparli_purchse`) is kept with the till (till_name())
// and the user that parked it and comes back only to that till's purchase
// window (whoever is logged in there). Its rows stay in the table while they are on screen;
// they are deleted in the transaction that saves the purchase, parks it
// again or cancels it. Its cost codes and averages are those shown when it
// was parked; the purchase saved from it stores the ones in force at its
// save (post_purchase).

// Rows parked before the shop had tills (no till) become this till's and
// user's; nothing is written when there are none.
void claim_unowned_parked(db::Connection& c, const std::string& till, const std::string& user);
// The rows parked at this till, oldest first.
db::Recordset read_parked(db::Connection& c, const std::string& till);
// True when this till holds a parked purchase (with a number) other than
// the rows `on_screen`: the till may park no second one. Rows parked before
// the shop had tills are claimed first.
bool another_parked(db::Connection& c, const std::string& till, const std::string& user,
                    const std::vector<std::int64_t>& on_screen);
// Deletes parked rows by srno (inside the caller's transaction).
void delete_parked(db::Connection& c, const std::vector<std::int64_t>& rows);
// The same in a transaction of its own: all of them or none.
void discard_parked(db::Connection& c, const std::vector<std::int64_t>& rows);
// A purchase parked: its header as shown and its lines as listed.
struct ParkedPurchase {
    std::string number, supplier_code, supplier_name, supplier_address, user, till;
};
struct ParkedLine {
    std::string code, name, cost_code, qty, cost, sell, avg;
};
// This till's parked purchase as it was parked, and the rows it stands in
// (none when the till holds none).
struct Parked {
    ParkedPurchase header;
    std::vector<ParkedLine> lines;
    std::vector<std::int64_t> rows;
};
Parked read_parked_purchase(db::Connection& c, const std::string& till);
// Parks a purchase in one transaction: the rows `replacing` (those it was
// brought back from) deleted, its lines written.
void park_purchase(db::Connection& c, const ParkedPurchase& p, const std::vector<ParkedLine>& lines,
                   const std::vector<std::int64_t>& replacing);

// ---- purchase returns -----------------------------------------------------

struct ReturnLine {
    std::string code;          // itemcode
    std::string purchase;      // pur_supply: the purchase the goods came from
    rt::Currency qty;          // rtn_qty
    // the unit cost the window showed: for showing only (each stored line
    // takes the cost of the batches its units leave, return_parts)
    rt::Currency rate;
    // the item's average and last purchase cost the window showed: for
    // showing only
    std::string avg;
    std::string last;
};

// A stored line of a purchase return: units that leave batches of one cost,
// that cost, and what they send back: what went back of the purchase's item
// before (on other returns and on this one's earlier lines and parts) and
// these units, each at its unit cost, summed exactly and rounded to the
// cent once, less the same before them. So a return's rows add up to the
// value that left the batches to the cent, a whole purchase line gives back
// its cost exactly and returns in parts never add up to more.
struct ReturnPart {
    rt::Currency qty, rate, amount;
};
// How a return of `qty` of item `code` from purchase `purchase` leaves that
// purchase's batches of the item, read through `c`: the oldest batch first,
// the next ones only for what it does not hold, each unit at the unit cost
// of the batch it leaves; batches of one cost in a row make one part. So a
// purchase stored with the item on two lines (2 @ 20 and 3 @ 22) of which a
// sale drew 1 @ 20 sends 4 back as 1 @ 20 and 3 @ 22 (86.00). Refused as
// the window refuses the line: "Puchased Qty ='n'" (BatchShort) when its
// batches hold less, error 3021 when the purchase has no batch of the item,
// and a batch whose cost is no figure by name (Missing); none past what a
// document holds.
std::optional<std::vector<ReturnPart>> return_parts(db::Connection& c, const std::string& code,
                                                    const std::string& purchase, rt::Currency qty);

// The supplier of purchase `purchase` as its rows of item `code` name it
// (the first in the order stored), or none when it has no row of the item:
// the supplier a return of that item from that purchase goes back to.
std::optional<std::string> purchase_supplier(db::Connection& c, const std::string& code,
                                             const std::string& purchase);

// The unit costs of the units a return of all that item `code`'s batches of
// purchase `purchase` hold would send back, by return_parts' own rule (the
// oldest batch first), each once, in that order, read through `c`; none
// when its batches hold no units, it has none, or a batch's cost is no
// figure.
std::vector<rt::Currency> leaving_costs(db::Connection& c, const std::string& code, const std::string& purchase);

struct ReturnHeader {
    std::string number;        // puchase_return_code
    // suppli_code: the supplier of the lines' purchases (purchase_supplier),
    // which the posting checks
    std::string supplier;
    rt::Currency adjustment;   // returnmoney: taken off the total
    // The net the window showed at the save: a return whose net, computed
    // from its lines, differs is refused. None when no window showed one.
    std::optional<rt::Currency> shown_net;
    rt::Date date;
    rt::Time time;
    std::string user;
};

// Writes a purchase return: per line, in order, its parts (return_parts,
// the batches read inside the transaction after what the return's earlier
// lines take from them), each a `puchase_return` row (its quantity, its
// batches' unit cost as Rtn_rate, what it sends back as rtn_amount (the
// part's amount: the rows add up to the total, and the printed return
// prints them as the window listed them); its `sih` the stock in hand
// before the row; its `avg` the average cost of the item's batches before
// the return, to the cent, 0 while they hold nothing, and its `last` the
// cost of the item's newest purchase line; total_amount, total_qty and net_amount
// computed from the parts, each row's quantity x rate its amount, less the
// adjustment, refused as "Adjustment Amount Not Vailed" when the adjustment
// takes the whole return, and when the net is not the header's shown net),
// the batches the part's units leave lowered by them, and the item's
// `stock1` quantity lowered by the line.
// An item without a stock row or a line without a batch is error 3021. One
// transaction; an error rolls every line back and propagates. The number is
// taken as a purchase's is and returned. The batch remainder and the stock
// in hand of each line are read inside the transaction (the remainder of
// all the purchase's batches of the item): a line they no longer cover (another till returned from the batch or sold the stock)
// refuses the save with the window's entry message ("Puchased Qty ='n'",
// n what the purchase's batches of the item still hold, also where the
// window listed the entry as one line for each cost and a later one is
// short; "SIH Qty Over"; SaveRefused). As a purchase, it refuses a return with no
// lines, or whose supplier or an item is not there any more.
// A return goes back to the supplier of its lines' purchases
// (purchase_supplier): lines from purchases of two suppliers, or of a
// supplier other than the header's, refuse it in words (Invalid), and a
// line whose purchase has no row of its item, whose supplier is not known,
// by name (Missing); nothing is written.
std::string post_purchase_return(db::Connection& c, const ReturnHeader& header,
                                 const std::vector<ReturnLine>& lines);
std::string post_purchase_return(const ReturnHeader& header, const std::vector<ReturnLine>& lines);

}  // namespace posting
