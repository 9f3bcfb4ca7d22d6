#pragma once
// What a sales return is made of, free of any window: the return rate that
// carries the invoice's discount or tax, the quantity still returnable on an
// invoice, and the posting of a return (rows, stock raise, refill of the
// cost batches, cost rows) in one transaction. The sales-return window and
// anything that reports on returns share these.
//
// Quantities and amounts are exact decimal numbers (rt::Currency).
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

namespace sales_return {

// The return rate of one unit of an invoice line: the line's share of the
// invoice's discount or tax, s = |discount - tax| x sale_rate / amount (0 when
// the amount is 0), taken off the sale rate when the discount is the larger,
// added otherwise: what was paid a unit, to the cent (half to even).
// 250 on an invoice of 1000 with discount 54 gives 236.50; 25 on an invoice
// of 100 with discount 8 and tax 10 gives 25.50.
rt::Currency return_rate(rt::Currency sale_rate, rt::Currency amount, rt::Currency discount, rt::Currency tax);

// The return rate of item `code` on invoice `invoice` (its first line), or
// nothing when the invoice has no line of the item.
std::optional<rt::Currency> invoice_rate(db::Connection& c, const std::string& code, const std::string& invoice);

// What was sold of item `code` on invoice `invoice` (first line), or nothing
// when the invoice has no line of the item.
std::optional<rt::Currency> sold_qty(db::Connection& c, const std::string& code, const std::string& invoice);

// What has been returned of item `code` against invoice `invoice`, summed.
rt::Currency returned_qty(db::Connection& c, const std::string& code, const std::string& invoice);

// Sold less returned; 0 when the invoice has no line of the item.
rt::Currency returnable_qty(db::Connection& c, const std::string& code, const std::string& invoice);

struct Line {
    std::string code;     // item_code
    std::string invoice;  // Sold_code: the invoice that sold the goods
    rt::Currency qty;     // rtn_qty
    rt::Currency rate;    // ret_rate
    // avg12 and last12 as the window showed them: for showing only
    std::string avg;
    std::string last;
};

struct Header {
    std::string number;    // seles_return_code
    std::string customer;  // cus_code
    rt::Currency adjustment;  // taken off the total
    // The net the window showed at the save: a return whose net, computed
    // from its lines, differs is refused. None when no window showed one.
    std::optional<rt::Currency> shown_net;
    rt::Date date;
    rt::Time time;
    std::string user;
};

// Refills the cost batches of a stock item with `qty` returned units and
// gives the cost of those units. The oldest batch still holding stock takes
// back up to what its purchase brought in less what went back to the
// supplier; the rest goes into the item's emptied older batches, newest
// first, each up to the same limit; what no batch can take stays out of the
// batches. Every unit is costed at U, the whole-number unit cost of the first
// batch's purchase line. Without a batch holding stock every emptied batch of
// the item may take units, at U of the newest batch; without any batch the
// cost is 0. Batches are written by their own row.
rt::Currency refill_batches(db::Connection& c, const std::string& code, rt::Currency qty);

// Writes a return: per line, in order, its `seles_return` row (`sih` the
// stock in hand before the line; Total_amount, total_qty and net_amount the
// return's figures computed from its lines: each line's quantity x rate to
// the cent, summed, less the adjustment; refused as "Adjustment Amount Not
// Vailed" when the adjustment takes the whole return, and when the net is
// not the header's shown net; net_differs)
// stock in hand before the line), for stock items the raised `stock1`
// quantity and the refilled batches, then its `sales_rtn_cost` row. A
// non-inventory line (code 1 to 100) writes sih, avg12 and last12 0 and cost
// 0; a stock line's avg12 and last12 are the item's average cost and last
// purchase cost as the return found them, before any of its lines
// (posting::average_cost, posting::last_cost). One transaction: any failure rolls every line back and propagates (a
// stock item without a stock row is error 3021). Its first writes take the
// save's turn and the return number (the header's, or the next free one
// when another till saved it meanwhile; doc_number::take), which it returns.
// What is still returnable of each line on its invoice is read inside the
// transaction: a line it no longer covers (another till returned the goods)
// refuses the save with the window's entry message ("SOld Qty    n";
// SaveRefused). After the turn it checks that the customer and every item
// of the lines are there (require_party, require_items; a non-inventory
// item in the item master or in `non_item`, where the return window finds
// it): one deleted meanwhile refuses the return by name. A return with no lines is refused.
std::string post(db::Connection& c, const Header& header, const std::vector<Line>& lines);

}  // namespace sales_return
