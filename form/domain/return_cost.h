#pragma once
// What a sales return's units cost and where they go back, free of any
// window: the cost side of a return (the refund side is sales_return's).
//
// A returned unit gives back the cost it went out at, and goes back into
// the cost batches at that cost, so that the shop's books balance after
// every document:
//
//   bought - sent back to suppliers - cost of sales + cost given back
//     = the value of the batches (quantity x unit cost)
//
// An invoice line is returned by one of two rules, chosen line by line:
//
// - By its draw record. A sale records what each stock line drew from the
//   batches (`sale_draw`: batch, units, unit cost, in the order drawn; the
//   units no batch held last, at no cost). The line's units come back the
//   last drawn first, after what earlier returns of the line took back.
//   Each unit goes back into the batch it came from while that batch is
//   there, is still the item's, still costs what the unit went out at and
//   its purchase leaves room (bought less what went back to the supplier,
//   less what the purchase's batches hold); otherwise into a batch of its
//   own at the unit cost it went out at. Units no batch held at the sale go
//   into none and give back nothing, as they cost nothing. The cost given
//   back is the exact cost of the units, rounded cumulatively along the
//   invoice: the cents of the invoice's earlier lines and of everything of
//   the line returned so far, less the cents before this part. So each part
//   gives back what its own units cost (within a cent), a whole line
//   exactly what the sale booked for it and a whole invoice exactly the
//   invoice's cost.
//
// - An older sale's record, rebuilt. A sale stored before sales recorded
//   their draws (a cost row, no draw row) has its record rebuilt once, at
//   the first return of any of it, from its items' history where that adds
//   up to its cost row, else by the weights below, and stored as its draw
//   rows, which every later part then follows as a newer sale's
//   (return_cost_rebuild.cpp; the history, return_cost_history.h).
//
// - By the invoice's cost row. A line of a sale with neither a cost row
//   nor a draw record, or whose draw rows do not fit it (a row naming
//   another item, rows not adding up to the line's quantity,
//   a figure that is no number), went out at what the invoice booked. The
//   cost row (`cost_total`) is handed out once: the lines returned by their
//   draw record take what they drew, whole (as above), and the other stock
//   lines share what it leaves after them (none below 0), in order, to the
//   cent, each weighed by the best figure its rows hold: quantity x the
//   average cost the line stored (`avg_cost`), else the last cost it stored
//   (`last_cost`), else its item's batches' average cost, and its item's
//   cost price today (`stock1.cost_price`) only when nothing else is known
//   (by quantity alone when no line has any). Draw records that add up to
//   more than the cost row, or, where every stock line has one, to other
//   than it, are not the sale's: every line then shares the cost row. A
//   sale without a cost row gives each such line back quantity x that
//   figure. So a whole invoice gives back exactly what it booked, whatever
//   mix of lines it has. A part gives back its quantity's share of its
//   line's cost, cumulatively (a whole line gives back exactly its share),
//   and its units are worth exactly that: where the item's batches whose
//   purchase has room, filled the last drawn first (the newest first, each
//   at its cost, up to its purchase's room), hold exactly that to the cent,
//   the units go back there, so that the deliveries can still go back to
//   their supplier; else at one unit cost, or two a ten-thousandth apart
//   where the units do not divide it, units at exactly the cost of one of
//   the item's batches whose purchase has room go back into it, the oldest
//   such first, and the rest into a batch of their own.
//
// Every earlier return of an invoice counts, whoever wrote it, by the
// units it took; where they gave back other than these rules give for
// those units (an older version's return), a line that follows a draw
// record still gives back its own units' cost by it
// (return_cost_earlier.cpp says how each counts).
//
// A batch of its own is a `stock_replas` row named after the return
// ("Rtn 00007", never a purchase's number, so a purchase's room and its
// supplier returns count only its own units), at the unit cost, its sell
// price the item's sell rate. Units of one return at one cost share a row.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/rt/number.h"

namespace return_cost {

struct RecordedLine;  // return_cost_history.h

// The name of the batches a return makes of its own: "Rtn " and its number.
std::string own_batch_name(const std::string& return_number);

// The batches of their own that one return makes, by item and unit cost.
class OwnBatches {
public:
    explicit OwnBatches(std::string return_number) : name_(own_batch_name(return_number)) {}
    // `qty` units of item `code` at `unit` into the return's batch of that
    // cost (made at its first units).
    void put(db::Connection& c, const std::string& code, rt::Currency qty, rt::Currency unit);

private:
    std::string name_;
    std::map<std::pair<std::string, std::int64_t>, std::int64_t> rows_;  // (item key, unit raw) -> srno
};

// A part of a return taken from one invoice line: `qty` units after
// `before` units of the line came back earlier.
struct Part {
    std::int64_t line_no;  // the line's place on its invoice, 1 for its first row
    rt::Currency before, qty;
};

// The cost record of one invoice, read once for a return before the
// return writes a row of it: its lines, its draw rows, its cost row and
// what its earlier returns took and gave back. A figure of the cost row or
// of an earlier return's cost that is no number refuses in words
// (SaveRefused, Invalid).
class SaleRecord {
public:
    SaleRecord(db::Connection& c, const std::string& invoice);

    // Puts the units of `part` (of item `code`) back and gives their cost
    // to the cent, by the line's rule. A cost past what a figure holds
    // refuses in words. The parts of one return are handed over in the
    // order it takes them.
    rt::Currency take_back(db::Connection& c, const std::string& code, const Part& part, OwnBatches& own);

    // Whether the invoice's returns are held to its cost row: its earlier
    // returns gave back what these rules give for their units (or the units
    // still out share what they left of it), so that it gives back no more
    // in all and, back whole, exactly its cost row (less what a return
    // without a cost row left unbooked). Not where an older version's
    // return gave back otherwise and the record decides the rest.
    bool held_to_cost_row() const { return held_; }

private:
    struct Drawn {
        std::optional<std::int64_t> batch;
        rt::Currency qty, unit;
    };
    struct Line {
        std::int64_t srno = 0;  // its row's
        std::string code;  // as stored
        std::string item;  // key
        rt::Currency qty;
        bool stock = false;          // a stock line with a quantity
        bool fits = false;           // its draw rows name its item and add up to its quantity
        std::vector<Drawn> drawn;    // in the order drawn
        __int128 exact_before = 0;   // what the invoice's earlier lines drew, exactly
        rt::Currency weight;         // quantity x the best unit figure its rows hold
        rt::Currency booked;         // its share of the invoice's cost row
        rt::Currency returned;       // what earlier returns took of it
    };
    // The record read alone, for another sale's history: nothing rebuilt or
    // written, nothing weighed; where the cost row is no figure, no line
    // follows its draw rows (a return of it is refused).
    struct ReadAlone {};
    SaleRecord(db::Connection& c, const std::string& invoice, ReadAlone);
    friend std::map<std::int64_t, RecordedLine> recorded_lines(db::Connection& c, const std::string& invoice);
    // Reads the invoice's lines, its draw rows (rebuilt where `for_return`
    // and it has none) and which lines follow them, and its cost row: gives
    // the cost row (none: the invoice has none) and what the lines that
    // follow their draw rows drew, to the cent.
    struct Booked {
        std::optional<rt::Currency> cost_row;
        rt::Currency drawn;
    };
    Booked read(db::Connection& c, const std::string& invoice, bool for_return);
    // What these rules give for the first `n` units of line `l` returned.
    rt::Currency model(const Line& l, rt::Currency n) const;
    // The stock lines that do not fit share what the cost row `booked`
    // leaves after `drawn` (their `booked`).
    void share_out(std::optional<rt::Currency> booked, rt::Currency drawn);
    // Rebuilds the draw record of a sale stored before sales kept one (sold
    // at `at`, none where its date or time cannot be read; its first row
    // `srno`, booked `booked`) and stores it as its draw rows
    // (return_cost_rebuild.cpp).
    void rebuild(db::Connection& c, const std::optional<rt::DateTime>& at, std::int64_t srno, rt::Currency booked);
    // What the invoice's earlier returns took of each line and gave back,
    // and so whether the rest is held to the cost row `booked`
    // (return_cost_earlier.cpp).
    void count_earlier(db::Connection& c, const std::string& invoice, std::optional<rt::Currency> booked);

    std::string invoice_, stored_invoice_;
    std::map<std::int64_t, Line> lines_;
    // Where the earlier returns gave back other than these rules give: what
    // the units still out share, by `whole` (their cost by these rules, or
    // their quantity where that is 0), and how much of `whole` this
    // return's parts took so far.
    bool held_ = true;
    bool share_left_ = false;
    rt::Currency left_;
    bool left_by_units_ = false;
    __int128 whole_ = 0, taken_ = 0;
};

// What a supplier return of item `code` to purchase `purchase` refused for
// want of units adds after its message ("Puchased Qty ='0'"), on a line of
// its own, when units of that purchase are out of its batches and
// customers' returns of the item sit in batches of their own, which go
// back to no supplier: where they are. "" when there is nothing to say.
std::string units_in_return_batches(db::Connection& c, const std::string& code, const std::string& purchase);

}  // namespace return_cost
