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

// A return gives back what the customer paid, by the sale's own stored
// figures (its rows: each line's quantity and rate, the invoice's total and
// net): the net is what was paid, tax included whether it was added on top
// or held in the prices, the discount taken off. Every figure is to the cent,
// half away from zero (rt::document_cents_of), computed wide, so no
// product of two figures overflows.

// What one line of an invoice was paid: its share of the invoice's net, by
// its amount over the invoice's total, given out in the lines' order so
// that the lines' shares add up to the net exactly: the net x (the amounts
// of the lines before it and its own) / total, less the net x (the amounts
// before it) / total. 0 when the total is 0. (Rows whose lines add up to
// more than their total, stored by another rule, share by the same ratio,
// never past the net: the amounts count up to the total.)
rt::Currency line_paid(rt::Currency amounts_before, rt::Currency amount, rt::Currency total, rt::Currency net);

// What returning `qty` of a line sold `sold` and paid `paid` refunds when
// `returned` of it came back before: paid x (returned + qty) / sold less
// paid x returned / sold, so that a whole line refunds exactly what it was
// paid and returns in parts never add up to more. 0 when nothing was sold.
rt::Currency refund_of(rt::Currency paid, rt::Currency sold, rt::Currency returned, rt::Currency qty);

// What a unit of a line was paid, to the cent: paid / sold (0 when nothing
// was sold). The rate a return line shows and stores.
rt::Currency unit_rate(rt::Currency paid, rt::Currency sold);

// What an invoice sold of an item as a return prices it: every line of the
// item on the invoice, summed. A return of the item takes from those lines
// in order: what came back before fills the first line, then the next, and
// so does a return's quantity, each part refunded by its own line's rule.
struct SoldLine {
    rt::Currency qty;   // sale_qty, summed
    rt::Currency paid;  // line_paid, summed
    rt::Currency rate;  // unit_rate: what a unit was paid, on the lines together
};

// The lines of item `code` on invoice `invoice` with what they were paid,
// or nothing when the invoice has no line of the item. A figure of the
// invoice that cannot be read (no number, past what a figure holds) refuses
// in words (SaveRefused, Invalid): a return is never priced at 0 for it.
std::optional<SoldLine> sold_line(db::Connection& c, const std::string& code, const std::string& invoice);

// What a return of `qty` of item `code` against invoice `invoice` gives
// back, after what was returned of it before (returned_qty, and `pending`
// more of it on the same return): the unit rate and the refund. Nothing when
// the invoice has no line of the item; refused as sold_line refuses.
struct Refund {
    rt::Currency rate;    // ret_rate
    rt::Currency amount;  // the line's refund
};
std::optional<Refund> line_refund(db::Connection& c, const std::string& code, const std::string& invoice,
                                  rt::Currency qty, rt::Currency pending = rt::Currency());

// The return rate of item `code` on invoice `invoice` (its lines together):
// what a unit of it was paid, unit_rate; nothing when the invoice has no
// line of the item.
std::optional<rt::Currency> invoice_rate(db::Connection& c, const std::string& code, const std::string& invoice);

// What was sold of item `code` on invoice `invoice` (every line of it), or
// nothing when the invoice has no line of the item.
std::optional<rt::Currency> sold_qty(db::Connection& c, const std::string& code, const std::string& invoice);

// What has been returned of item `code` against invoice `invoice`, summed.
rt::Currency returned_qty(db::Connection& c, const std::string& code, const std::string& invoice);

// Sold less returned; 0 when the invoice has no line of the item.
rt::Currency returnable_qty(db::Connection& c, const std::string& code, const std::string& invoice);

struct Line {
    std::string code;     // item_code
    std::string invoice;  // Sold_code: the invoice that sold the goods
    rt::Currency qty;     // rtn_qty
    // the rate the window showed: for showing only (the posting prices the
    // line from the invoice, line_refund)
    rt::Currency rate;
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

// Writes a return in one transaction, and gives its number. What it holds
// to, and the tests that hold each (tests/sales unless named):
//
// 1. Whole or nothing. Its first writes take the save's turn and the
//    return number (the header's, or the next free one when another till
//    took it; doc_number::take); any failure rolls every line back and
//    propagates. (ReturnPosting.AFailureOnALaterLineLeavesNothingWritten,
//    SalesReturn.AReturnSavedUnderAnotherNumberNamesTheOneTaken)
// 2. Never more than was sold. What is still returnable of each line on its
//    invoice is read inside the transaction, after every till's returns and
//    this return's earlier lines: a line it no longer covers is refused with
//    the window's entry message ("SOld Qty    n"; SaveRefused). An item on
//    several lines of one invoice comes back up to all it sold there, the
//    lines in turn. (ReturnPosting.ALineBeyondWhatIsStillReturnableRefuses
//    TheWholeReturn, ReturnUndoesSale.AnItemOnTwoLinesOfOneInvoiceComesBack
//    UpToAllItSold, e2e Tills.NoInvoiceIsReturnedTwiceAndNoBatchIsSentBackTwice)
// 3. Back what was paid. Each line is priced from its invoice as it stands,
//    line_refund, never from what the window was handed: `ret_rate`, the
//    line's refund (`rtn_amount`), its share of the net (`rtn_net`: the
//    adjustment shared by the refunds so that the lines add up to the net);
//    Total_amount, total_qty and net_amount the return's. Refused as
//    "Adjustment Amount Not Vailed" when the adjustment takes the whole
//    return, and when the net is not the header's shown net (net_differs).
//    (SaleThenReturn.AReturnGivesBackWhatTheLineWasPaidWholeOrInParts,
//    ReturnPosting.RateIsWhatAUnitWasPaidToTheCent,
//    SalesReturn.AnAdjustmentOfTheWholeReturnOrMoreIsRefused)
// 4. Back at what it cost. For a stock line: `sih` the stock before the
//    line, the raised `stock1` quantity, avg12 and last12 the item's average
//    and last purchase cost as the return found them, before any of its
//    lines; each part's units back into the batches at the cost they went
//    out at, and its `sales_rtn_cost` row the cost of those units, by the
//    sale's draw record or its cost row (return_cost), every earlier return
//    of its invoice counted, never more in all than the cost row. A sale
//    returned whole leaves the batches, the stock value and the gross
//    profit as before it, and after every return the books balance.
//    (ReturnCost.EveryReturnGivesBackWhatItsUnitsCostAndTheBooksBalance
//    AfterEveryStep, ReturnUndoesSale.*, ReturnPosting.AnOlder*)
// 5. Only what is there. After the turn the customer and every item of the
//    lines must be there (require_party, require_items; a non-inventory item
//    in the item master or in `non_item`): one deleted meanwhile refuses the
//    return by name; a stock item without a stock row is refused by name.
//    A non-inventory line (code 1 to 100) writes sih, avg12, last12 and its
//    cost 0. (ReturnPosting.ARowThatIsGoneIsNamedAndNothingIsWritten,
//    SalesReturn.AReturnWhoseInvoicesCustomerIsGoneIsRefusedNamingIt,
//    ReturnPosting.ANonInventoryLineWritesZeroStockAndCostAndTouchesNoStock)
// 6. A return with no lines, and one whose sums pass what a document holds,
//    are refused in words.
std::string post(db::Connection& c, const Header& header, const std::vector<Line>& lines);

}  // namespace sales_return
