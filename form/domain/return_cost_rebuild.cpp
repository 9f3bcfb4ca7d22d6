// An older sale's record, rebuilt. A sale stored before sales recorded
// their draws (a cost row, no draw row) has its record rebuilt once, at the
// first return of any of it, and stored as its draw rows, which every later
// part then follows as a newer sale's: from its items' history
// (return_cost_history.h) where the rebuilt draws add up to its cost row to
// the cent; else each stock line's share of the cost row (by the weights of
// return_cost.h) drawn on the item's batches whose purchase has room, where
// filled the newest first they hold exactly the share, else its units worth
// the share (`worth`) drawn on its batches of exactly their cost with room,
// the oldest first, and the rest on batch 0, none, whose units go into a
// batch of the return's own.
#include "form/domain/return_cost.h"

#include <map>
#include <string>
#include <vector>

#include "form/domain/return_cost_batches.h"
#include "form/domain/return_cost_history.h"
#include "form/domain/stock_item.h"
#include "platform/db/number_bounds.h"

namespace return_cost {

using rt::Currency;

namespace {

// Each stock line's share of the cost row placed: where the item's batches
// whose purchase has room, filled the newest first (each at its cost, up
// to the room its purchase leaves after the lines before), hold exactly the
// share to the cent, the line drew on them (the newest drawn last); else
// (and with `fill` false) its units are worth the share by `worth`, drawn
// on the item's batches of exactly that cost whose purchase has room, the
// oldest first, and the rest on none (batch 0).
LineDraws placed_by_weights(db::Connection& c, const std::vector<StockLine>& lines, bool fill) {
    std::map<std::pair<std::string, std::string>, Currency> room;  // by item and purchase key
    const auto room_of = [&](const std::string& code, const std::string& purchase) -> Currency& {
        const auto k = std::make_pair(stock_item::code_key(code), stock_item::code_key(purchase));
        auto at = room.find(k);
        if (at == room.end()) at = room.emplace(k, room_left(c, code, purchase).value_or(Currency())).first;
        return at->second;
    };
    LineDraws out;
    for (const StockLine& l : lines) {
        struct Batch {
            std::int64_t srno;
            std::string purchase;
            Currency unit;
        };
        std::vector<Batch> batches;  // oldest first
        {
            auto rs = c.read("select srno, puchase_code, pur_cost from stock_replas where item_code = ? ORDER BY srno",
                             l.code);
            for (; !rs.eof(); rs.move_next())
                if (const auto cost = db::posting_figure(rs.field("pur_cost")))
                    batches.push_back({db::own_whole_number(rs.field("srno")), rs.field("puchase_code").text_or(""), *cost});
        }
        std::vector<DrawRow>& rows = out[l.line_no];
        if (fill) {
            std::map<std::string, Currency> left;  // by purchase key: its room after this plan
            std::vector<DrawRow> plan;
            Currency want = l.qty;
            __int128 exact = 0;
            for (auto b = batches.rbegin(); b != batches.rend() && want > Currency(); ++b) {
                auto at = left.find(stock_item::code_key(b->purchase));
                if (at == left.end())
                    at = left.emplace(stock_item::code_key(b->purchase), room_of(l.code, b->purchase)).first;
                const Currency taken = at->second < want ? at->second : want;
                if (!(taken > Currency())) continue;
                at->second -= taken;
                want -= taken;
                exact += exact_of(taken, b->unit);
                plan.insert(plan.begin(), {b->srno, taken, b->unit});
            }
            if (want == Currency() && cents(exact, l.code) == l.share) {
                for (const auto& [purchase, r] : left) room[{stock_item::code_key(l.code), purchase}] = r;
                rows = std::move(plan);
                continue;
            }
        }
        for (const auto& [units, unit] : worth(l.qty, l.share)) {
            Currency rest = units;
            for (const Batch& b : batches) {
                if (!(rest > Currency())) break;
                if (b.unit != unit || !room_left(c, l.code, b.purchase)) continue;
                Currency& r = room_of(l.code, b.purchase);
                const Currency taken = r < rest ? r : rest;
                if (!(taken > Currency())) continue;
                r -= taken;
                rest -= taken;
                rows.push_back({b.srno, taken, unit});
            }
            if (rest > Currency()) rows.push_back({std::int64_t(0), rest, unit});
        }
    }
    return out;
}

}  // namespace

void SaleRecord::rebuild(db::Connection& c, const std::optional<rt::DateTime>& at, std::int64_t srno,
                         Currency booked) {
    const std::optional<When> sold = at ? std::optional<When>(When{*at, 1, srno}) : std::nullopt;
    std::vector<StockLine> stock;
    for (const auto& [n, l] : lines_)
        if (l.stock) stock.push_back({n, l.code, l.qty, Currency()});
    if (stock.empty()) return;
    const auto worth_of = [](const LineDraws& rows) {
        __int128 exact = 0;
        for (const auto& [n, drawn] : rows)
            for (const DrawRow& d : drawn) exact += exact_of(d.qty, d.unit);
        return exact;
    };
    // from the sale's own history, where that is what it booked to the cent
    std::optional<LineDraws> rows = drawn_by_history(c, sold, stock);
    if (rows && cents(worth_of(*rows), invoice_) != booked) rows.reset();
    if (!rows) {
        // else each line's share of the cost row by its weight, placed
        share_out(booked, Currency());
        for (StockLine& s : stock) s.share = lines_.at(s.line_no).booked;
        rows = placed_by_weights(c, stock, true);
        if (cents(worth_of(*rows), invoice_) != booked) rows = placed_by_weights(c, stock, false);
    }
    for (const StockLine& s : stock) {
        Line& l = lines_.at(s.line_no);
        for (const DrawRow& d : (*rows)[s.line_no]) {
            c.execute("INSERT INTO sale_draw (sales_invoice, line_no, item_code, batch, qty, unit_cost) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      {stored_invoice_, s.line_no, l.code, d.batch ? db::Param(*d.batch) : db::Param(nullptr),
                       d.qty.text(), d.batch ? db::Param(d.unit.text()) : db::Param(nullptr)});
            l.drawn.push_back({d.batch, d.qty, d.unit});
        }
    }
}

}  // namespace return_cost
