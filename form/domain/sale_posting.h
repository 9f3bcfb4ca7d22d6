#pragma once
// Writing a sale: what the sale window's two saves, the cash-tender window
// and the second sale window share, free of any window (form/sales/
// sale_counter.h reads a sale window into a SaleDocument). Posting writes, in one go, one
// `sale_invoice` row per cart line in cart order, the stock row and the cost
// batches (oldest first, fixed point) of each stock line, and the invoice's
// `cost_total` row; in a transaction of its own, nested in the caller's
// when the caller opened one (a refusal or fault then dooms the caller's
// whole transaction).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "form/domain/refusal.h"
#include "form/domain/session.h"
#include "form/domain/shop.h"
#include "platform/db/connection.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

namespace sale_posting {

struct SaleLine {
    std::string code, qty, rate;  // as listed
    // the average and last cost the cart shows for the line: for showing
    // only (the posting stores the figures it reads itself)
    std::string avg, last;
};

// The figures of a sale, computed from its lines, its discount and the
// shop's tax rule, each to the cent, so that they add up as they are shown,
// stored and printed: the total is the sum of the lines' amounts (each
// line's quantity x rate to the cent, line_amount); the tax is computed
// exactly from that total and rounded once, half away from zero (added on
// top: total x rate / 100; included: total - total x 100 / (100 + rate));
// the gross is total + tax when the tax is added on top, else the total;
// the net is the gross less the discount (to the cent). `qty` is the
// quantity of all lines.
struct SaleFigures {
    rt::Currency total, tax, gross, net, qty;
};
// None when a line's quantity or rate is no number, or a figure is past the
// largest amount a document holds (rt::max_amount). The net may come out
// below nothing (a discount past the gross): the caller refuses it.
std::optional<SaleFigures> sale_figures(const std::vector<SaleLine>& lines, rt::Currency discount,
                                        const shop::TaxRule& tax);
// The same figures from lines already summed: `total` their amounts (to
// the cent), `qty` their quantities.
std::optional<SaleFigures> sale_totals(rt::Currency total, rt::Currency qty, rt::Currency discount,
                                       const shop::TaxRule& tax);
// The tax a sale of `total` carries by the rule, to the cent.
rt::Currency sale_tax(rt::Currency total, const shop::TaxRule& tax);

struct SaleDocument {
    std::string number;    // the pending invoice number
    std::string customer;  // cu_code
    std::string discount;  // as typed ("" or blanks: none)
    // The net the window showed when the cashier saved: the posting refuses
    // a sale whose net, computed from its lines, differs from it. None when
    // no window showed one (a sale posted from code).
    std::optional<std::string> shown_net;
    // The tax rule the window computed its figures with: the posting
    // refuses a sale when the shop's rule at its commit is another one (a
    // tax saved at another till meanwhile). None when no window computed
    // any (a sale posted from code takes the rule in force).
    std::optional<shop::TaxRule> shown_tax;
    // The receipt layout number "1".."32" the window worked out: its address
    // and footer-line parts are stored; the tax and discount parts are those
    // of the sale's stored figures (receipt_layout).
    std::string layout;
    std::string tag;       // wfrom: "sales1_save", "sales1_money_print" ...
    std::string user;
    rt::Date date;
    rt::Time time;
    std::vector<SaleLine> lines;
    // The held-sale rows the cart was brought back from: deleted with the sale.
    std::vector<std::int64_t> held_rows;
    // The batch cost written to `cost_total` is 0 when the invoice's last
    // batch step emptied its batch (the second sale window's direct save).
    bool used_up_batch_costs_nothing = false;
};

// What the cost row of a posted invoice holds, the number it was saved
// under and the figures its rows carry.
struct SaleCost {
    std::string number;        // the invoice number taken at the save
    bool batch_taken = false;  // some cost batch was touched
    bool stock_line = false;   // the invoice has a stock line
    rt::Currency cost;         // totoa_pur: the units taken x their batch's cost, summed, to the cent
    rt::Currency qty;          // pur_qty
    rt::Currency last_cost;    // pur_cost, the last batch's unit cost as it stands
    bool used_up_batch_costs_nothing = false;  // see SaleDocument
    SaleFigures figures;       // the sale's figures as its rows store them (to the cent)
    std::string layout;        // the receipt layout its rows store, the receipt's to print with
};

// The shop's tax rule as it is stored now, read through `c` (inside a
// save's transaction: what that save commits with).
shop::TaxRule tax_in_force(db::Connection& c);

// Writes the invoice: rows, stock, batches, cost row, in one transaction
// (nested in the caller's, if any: db::Transaction). Its first writes take the save's turn and the invoice
// number (the pending number, or the next free one when another till has
// saved it meanwhile; doc_number::take). Then, inside the transaction, it reads
// the shop's tax rule (tax_in_force) and computes the sale's figures from its
// lines, its discount and that rule (sale_figures); every row carries them,
// stored to the cent. Each stock line's row stores the item's costs as the
// counter shows them (stock_costs), read here before the sale takes from
// its batches: the cost of its newest purchase line (`last_cost`) and the
// average cost of its batches to the cent (`avg_cost`; 0 before its first
// purchase or while its batches hold nothing); a non-inventory line stores
// 0 for both. Nothing is written (SaveRefused) when
//  - the sale has no lines (Invalid: "The sale has no lines: nothing was
//    saved");
//  - a line's figure is no number or too large, or the discount is none or
//    more than the gross (Invalid: "Discount Amount Not Vailed");
//  - the document carries a tax rule that is not the rule in force, or a
//    shown net that is not the computed one (Changed: the tax in force
//    changed since the window computed it, or the shown figures were
//    changed);
//  - the shop's stored tax rate is empty or no rate (Missing: tax_rule,
//    "The shop's tax rate in the settings (Total Tax) is ...");
//  - its customer or an item of its lines is not there any more (Missing:
//    require_party, require_items; a non-inventory code where the counter
//    looks it up, in `non_item`: "Item 5 is not in the non-inventory
//    items");
//  - a stock line's stock in hand, read again here, no longer covers it
//    (StockShort: "Stock Ziro", "Minimum Stock Qty ='n'").
// Raises on any other failure (a stock item without its stock row, a
// quantity that is no number: 13); its transaction, and the caller's it
// is nested in, then roll everything back.
SaleCost post_sale(db::Connection& c, const SaleDocument& d);

// The words of the refusal of a sale whose shown net is not its net.
std::string net_changed_message(const std::string& shown, rt::Currency net);

// The refusal of a tax rule that is not the one in force: "The tax shown
// (5.00 % on top) is not the tax in force (20.00 % on top): nothing was
// saved; check the figures and save again."
refusal::SaveRefused tax_changed(const shop::TaxRule& shown, const shop::TaxRule& in_force);

// ---- cash sales --------------------------------------------------------------
// A sale paid through the cash-tender window is posted with its cash record
// (`seles_money`) in the same transaction: the cash tendered and the notes
// and coins counted come from the cashier, every other figure of the record
// from the sale as its posting computes it.

// The faces of the notes and coins counted, in the order of the cash
// record's columns.
inline constexpr std::array<const char*, 12> kCashFaces = {"5000", "2000", "1000", "500", "100", "50",
                                                           "20",   "10",   "5",    "2",   "1",   "0.5"};

// What the cashier hands over: the cash, and how many of each note and coin
// (kCashFaces' order; whole numbers, none below 0). The balance the window
// showed him: the posting refuses a sale whose balance, computed from the
// cash and the sale's net, differs from it; none when no window showed one.
struct CashTender {
    rt::Currency cash;
    std::array<rt::Currency, 12> counts{};
    std::optional<std::string> shown_balance;
};

// The cash record of a sale: the cash tendered, the balance handed back
// (the cash less the net to the cent), the number of lines, the quantity of
// all lines and the counts.
struct CashRecord {
    rt::Currency cash, balance, qty;
    std::int64_t items = 0;
    std::array<rt::Currency, 12> counts{};
};

// The balance of `cash` against a net: the cash less the net to the cent.
rt::Currency cash_balance(rt::Currency cash, rt::Currency net);

// A posted cash sale: its invoice (number, cost, figures) and its cash record.
struct CashSalePosted {
    SaleCost sale;
    CashRecord cash;
};

// Posts the sale (post_sale) and its cash record, whose figures are
// computed here from the sale's lines and the cash tendered, in one
// transaction (nested in the caller's, if any). Refused besides as post_sale refuses, with nothing
// written: a cash or a count that is no figure the record can hold
// (Invalid), a cash below the sale's net ("Cash Is Less Than The Net
// Amount"; CashShort), and a shown balance that is not the computed one
// (Changed).
CashSalePosted post_cash_sale(db::Connection& c, const SaleDocument& d, const CashTender& tender);

// ---- held sales ------------------------------------------------------------
// A held sale (`tempry_save_sales`) is kept with the till (till_name()) and
// the user that held it and comes back only to that till's sale window
// (whoever is logged in there: on a shop with one till every held sale comes
// back as before). Its rows stay in the table while they are in a cart; they
// are deleted in the transaction that saves the sale, holds it again, or
// cancels it.

// Rows held before the shop had tills (no till) become this till's and
// user's; nothing is written when there are none.
void claim_unowned_held(db::Connection& c, const std::string& till, const std::string& user);
// The rows held at this till, oldest first.
db::Recordset read_held(db::Connection& c, const std::string& till);
// Deletes held rows by srno (inside the caller's transaction).
void delete_held(db::Connection& c, const std::vector<std::int64_t>& rows);

// The invoice number to propose next (the newest stored invoice number and
// the start number of the settings).
std::string next_invoice_number();

// True when `code` is the code of a customer (`new_custem`): what a sale
// window checks before it hands its sale over (the posting checks it again).
bool customer_exists(const std::string& code);

// What the counter shows of a stock item: its stock in hand, the cost of
// its last purchase in the shop's letters and in figures, and the average
// cost of its batches (none while no batch holds any, or while a batch
// figure cannot be read). An item without a stock row, or whose stock figure
// cannot be read, is refused in plain words (a SaveRefused: "Item 102 has no
// stock row: its stock cannot be read", "The stock figure of item 101 cannot
// be read").
struct StockCosts {
    std::string qty;
    bool purchased = false;
    std::string last_letters, last_cost;
    std::optional<rt::Currency> avg;
};
StockCosts stock_costs(const std::string& code);

// The rights of the session's user over sales: save needs `pre_dis.se` "3",
// print also `pre_print.se` "1"; a missing row allows neither.
struct SaleRights {
    bool save = false;
    bool print = false;
};
SaleRights sale_rights(const session::Session& s);

}  // namespace sale_posting
