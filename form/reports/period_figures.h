#pragma once
// The figures of the period reports (day end, hourly grid, month end): what
// the shop sold, took back, bought and sent back over a stretch of time,
// read from the four document tables with set-based queries.
//
// A document (invoice, sales return, purchase, purchase return) is the set of
// its lines, which share its number and repeat its totals; a document total
// (net amount, tax, discount) is taken once per document, line quantities are
// added over every line. Which lines of a day or an hour are one document,
// with or without its number, is the rule the lists count by too
// (`documents`): two invoices stored without a number at two moments of a
// day are two invoices, two such returns of two invoices two returns.
// Money and quantities are summed exactly (four decimals); counts are
// 64-bit. These functions need no window.
//
// A document whose date no form of stored dates reads, or that has none
// (NULL), is in no day: every figure of a day or a range leaves it out, and
// the reports say how many there are (`in_no_day`). A document of a day
// whose time no form reads is in no hour of it (`DaySlots::no_time`).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "form/reports/documents.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

namespace period {

using Docs = documents::Kind;

// How the quantity of a document table is counted.
enum class Qty {
    PerLine,      // the line quantity of every line (sale_qty, rtn_qty, pur_qty)
    PerDocument,  // purchase returns: the return's total_qty, once per return
};

struct Totals {
    std::int64_t count = 0;  // documents; 0 means no line at all
    rt::Currency amount;     // net amount (purchases: Total_amount), once per document
    rt::Currency qty;
    rt::Currency tax;       // sales only
    rt::Currency discount;  // sales only
    // A figure a sum left out (text, an infinity, 1e20 stored before the
    // database checked its figures; an empty one, NULL, which says nothing
    // of what happened, an invoice's tax and discount too): that total is
    // incomplete.
    bool amount_incomplete = false, qty_incomplete = false, tax_incomplete = false, discount_incomplete = false;
};

// What is left of what came in once what went back is taken off (the
// actual sales: sales less sales returns; the actual purchases: purchases
// less purchase returns), exactly; incomplete when either amount was.
struct Net {
    rt::Currency amount;
    bool incomplete = false;
};
Net actual(const Totals& in, const Totals& back);

// Totals of one kind of document for every day from `from` to `to` (both
// included), keyed by the day as "yyyy/mm/dd"; days without a document are
// absent.
std::map<std::string, Totals> by_day(Docs kind, const rt::Date& from, const rt::Date& to,
                                     Qty qty = Qty::PerLine);

// The two-hour slots of a day, in the order of the hourly grid. A slot holds
// the times from its lower bound up to, not including, its upper one; the
// last one runs to 23:59:59.
struct Slot {
    const char* suffix;  // the cell name's ending: "12a", "6a" ... "8p"
    const char* head;    // the column head: "24 ~ 6" ...
    const char* from;    // "00:00:00", "06:00:00" ... (zero-padded)
};
constexpr int kSlots = 9;
const std::array<Slot, kSlots>& time_slots();
// The slot (0..8) of a time of day.
int slot_of(const rt::Time& t);

// Totals of one kind of document for each slot of `day`, and of those of
// the day whose time (empty, NULL, or one no form reads: "25:00", "7:5",
// "1:05 PM") places them in no slot.
struct DaySlots {
    std::array<Totals, kSlots> per_slot{};
    Totals no_time;
};
DaySlots by_slot(Docs kind, const rt::Date& day, Qty qty = Qty::PerLine);

// The figures of one day as the day end shows them (the purchase-return
// quantity counts every line).
struct DayFigures {
    Totals sales, sales_returns, purchases, purchase_returns;
};
DayFigures day_figures(const rt::Date& day);

// Every snapshot's stored stock value (`total_cost.total_balan_volus`)
// from `from` to `to`, the first of each day, keyed "yyyy/mm/dd": nothing
// for one left empty or no figure (unknown).
std::map<std::string, std::optional<rt::Currency>> snapshot_values(const rt::Date& from, const rt::Date& to);

// The balance stock value the day end shows for a day: the day's snapshot,
// else the live stock value at cost by the snapshot's own rule, else nothing
// (no snapshot and no stock row). A snapshot whose value is unknown reads
// 0, noted as left out in the innermost db::FigureTally.
std::optional<rt::Currency> balance_stock_value(const rt::Date& day);

// One row of the month-end listing.
struct PeriodDay {
    rt::Date date;
    DayFigures figures;
    rt::Currency stock_value;  // the day's snapshot, else the last one before it in the listing, else 0
    bool stock_value_unknown = false;  // that snapshot's value is unknown (stock_value 0)
};
// Every day from `from` to `to` (none when `to` is before `from`).
std::vector<PeriodDay> period_days(const rt::Date& from, const rt::Date& to);

// One non-inventory item's sales of a day: its code as sold, its name (the
// first `non_item` row of that code; empty when none) and rate times
// quantity over its invoice lines, incomplete when a line's rate or
// quantity is no figure (left out) or the sum cannot hold it.
struct NonItemSale {
    std::string code;
    std::string name;
    rt::Currency amount;
    bool incomplete = false;
};
// The non-inventory items (codes above 0 up to 100) sold on `day`, ordered
// by code; sales returns do not reduce them.
std::vector<NonItemSale> nonitem_sales(const rt::Date& day);

// How many documents of each kind are in no day: their date is empty (NULL)
// or no form reads it. Read through the indexes of the rows whose date is
// not in the program's own form and of those without one, never over every
// row: a shop whose dates are all its own pays an index probe a table.
struct NoDay {
    std::int64_t sales = 0, sales_returns = 0, purchases = 0, purchase_returns = 0;
    std::int64_t all() const { return sales + sales_returns + purchases + purchase_returns; }
};
NoDay in_no_day();
// What a period report says of `n` documents in no day ("" for none):
// `what` names them in the singular ("document", "invoice").
std::string no_day_note(std::int64_t n, const std::string& what = "document");

// "yyyy/mm/dd", the form dates are stored and compared in.
std::string sql_date(const rt::Date& d);

}  // namespace period
