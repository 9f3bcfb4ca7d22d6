#pragma once
// The shop's books, as each posting keeps them: what goes into the cost
// batches and out of them is what the documents store,
//
//   change in the batches' value (quantity x unit cost, exactly)
//     = bought - sent back to suppliers - cost of sales + cost given back
//
// by the one document a posting writes. In Debug builds (no NDEBUG) each
// posting that moves stock (a sale, a cash sale, a sales return, goods
// received, a return to the supplier) reads the batches after its turn and
// checks at its end, inside its transaction, that its own change keeps the
// books, and, for the items it touched (those its lines name and those of
// the batch rows it changed):
//
// - no batch it put units into holds more than its purchase leaves room
//   for (bought less what went back to the supplier: a purchase's units
//   come back into its batches, never more of them);
// - the stock keeps to what its batches hold, by tavrin-setup --check's
//   rule (never below what its open batches hold, and above them by no
//   more than customers brought back), or strays from it no further than
//   before;
// - a sales return gives back no more than its invoice's cost row, all of
//   the invoice's returns counted, and one that completes its invoice
//   exactly that (where its earlier returns had not reached it, and each
//   stored its cost row), where every return of the invoice was written by
//   its record: not where an older version's return gave back other than
//   the record gives for its units (the sales return says which invoices,
//   return_cost::SaleRecord::held_to_cost_row), whose returns then give
//   back more or less than the cost row, as tavrin-setup --check says.
//
// One that does not stops the program with what it found, so that a rule
// that breaks them fails the first test that posts. Rows that were there
// before and that the document leaves alone do not count, however they
// came to be. A batch row the document changed that holds no usable figure
// leaves its books unknown: its value is not checked then. In a Release
// build the functions do nothing.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace books {

// The batches as a posting found them (every row of `stock_replas`, its
// purchase, item, remainder and unit cost as stored), the stock of the
// items its lines name, and the newest row of each table of documents,
// after which the document's own rows come; empty in a Release build.
class Batches {
public:
    struct Row {
        std::string purchase, item, qty, cost;  // as stored ("" for NULL)
        bool operator==(const Row&) const = default;
    };
    std::map<std::int64_t, Row> rows;  // by srno
    // how far the stock of each item its lines name strayed from its
    // batches (by item key; ten-thousandths; none where it could not be told)
    std::map<std::string, std::optional<std::int64_t>> strayed;
    std::int64_t cost_rows = 0, return_cost_rows = 0, purchase_rows = 0, purchase_return_rows = 0;
};
Batches read(db::Connection& c, const std::vector<std::string>& codes);
template <class Line>
Batches read(db::Connection& c, const std::vector<Line>& lines) {
    std::vector<std::string> codes;
    for (const Line& l : lines) codes.push_back(l.code);
    return read(c, codes);
}

// Each posting's check, at its end, against the batches as it found them;
// the document is read as stored under its number.
void sale_kept(db::Connection& c, const Batches& before, const std::string& invoice);
// `not_held`: the invoices (by code key) whose returns are not held to
// their cost row.
void sales_return_kept(db::Connection& c, const Batches& before, const std::string& number,
                       const std::set<std::string>& not_held = {});
void purchase_kept(db::Connection& c, const Batches& before, const std::string& number);
void purchase_return_kept(db::Connection& c, const Batches& before, const std::string& number);

// What the batches' change may differ from the document's figures by: each
// stored cost figure is rounded to the cent, half a cent off at most; one
// that is the difference of two cumulative roundings (a return's part,
// cents after less cents before) a cent. Exact figures in ten-thousandths
// squared (money x 10^8).
struct Change {
    __int128 batches = 0;    // the batches' value after less before
    __int128 moved = 0;      // what the document says went in (out: negative)
    __int128 allowed = 0;    // the rounding its stored figures may carry
};
// Whether the change keeps the books; "" when it does, else what each side
// holds, in words.
std::string off(const Change& c);

}  // namespace books
