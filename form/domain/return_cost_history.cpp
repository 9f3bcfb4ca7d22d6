// An older sale's history: what each of its items' delivery batches held
// just before it, and what its lines drew from them by that history.
#include "form/domain/return_cost_history.h"

#include <algorithm>

#include "form/domain/return_cost.h"
#include "form/domain/stock_item.h"
#include "platform/db/number_bounds.h"

namespace return_cost {

using rt::Currency;

namespace {

// The row's place in the history; none where its date or its time is empty
// or no date or time (where it stands cannot be told).
std::optional<When> place_in_history(const db::Recordset& rs, int kind) {
    const auto day = db::stored_date(rs.field("date"));
    const auto clock = db::stored_time(rs.field("time"));
    if (!day || !clock) return std::nullopt;
    return When{{*day, *clock}, kind, db::own_whole_number(rs.field("srno"))};
}

// What item `code`'s batches held just before the moment `sale`, by srno:
// each purchase line's units into its batch (a purchase's lines of the item
// matched in order to its batches), less what the sales before took, each
// the oldest batch first, as a sale takes them, plus what customers brought
// back, and less what went back to suppliers (the oldest of the purchase's
// batches first). A customer's return puts its units back as the return
// did: its invoice's lines of the item in turn, after what came back of
// them before, each the last drawn first, by the line's draw record where
// a return follows it, else by what the history says the line drew; each
// unit into the batch it came from while that costs what the unit went out
// at and its purchase leaves room, else into the return's batch of its own
// at that cost. A sale's draw rows are not read for the sale itself: a
// sale's own record is that very draw, and an older sale's record rebuilt
// by weights says where its units go home, not which batches they left
// (its units on none, batch 0, or on batches that hold its share by
// value), so that reading it would make an older sale's history hang on
// which older sale of the item came back first. None where that cannot be
// told: a purchase line without its batch, a figure no number, a row whose
// date or time cannot be read, a customer's return whose units the history
// cannot place (more than its invoice's lines of the item sold before it,
// or units for a batch of its own that is not there).
struct Held {
    std::string purchase;  // key
    Currency qty, unit;
};
std::optional<std::map<std::int64_t, Held>> held_before(db::Connection& c, const std::string& code, const When& sale) {
    std::map<std::string, std::vector<std::pair<std::int64_t, std::optional<Currency>>>> batches;  // by purchase
    {
        auto rs =
            c.read("select srno, puchase_code, pur_cost from stock_replas where item_code = ? ORDER BY srno", code);
        for (; !rs.eof(); rs.move_next())
            batches[stock_item::code_key(rs.field("puchase_code").text_or(""))].push_back(
                {db::own_whole_number(rs.field("srno")), db::posting_figure(rs.field("pur_cost"))});
    }
    struct Event {
        When when;
        std::string number;  // the purchase (a delivery's, or a supplier return's), or the customer return
        std::optional<Currency> qty;
        std::string invoice;  // a customer return's
    };
    std::vector<Event> events;
    {
        auto rs = c.read("select srno, purchse_code, pur_qty, [date], [time] from purchase where item_code = ? "
                         "ORDER BY srno",
                         code);
        for (; !rs.eof(); rs.move_next()) {
            const auto w = place_in_history(rs, 0);
            if (!w) return std::nullopt;
            events.push_back({*w, rs.field("purchse_code").text_or(""), db::posting_figure(rs.field("pur_qty")), ""});
        }
    }
    {
        auto rs = c.read("select srno, sale_qty, [date], [time] from sale_invoice where item = ? ORDER BY srno", code);
        for (; !rs.eof(); rs.move_next()) {
            const auto w = place_in_history(rs, 1);
            if (!w) return std::nullopt;
            events.push_back({*w, "", db::posting_figure(rs.field("sale_qty")), ""});
        }
    }
    {
        auto rs = c.read("select srno, seles_return_code, Sold_code, rtn_qty, [date], [time] from seles_return "
                         "where item_code = ? ORDER BY srno",
                         code);
        for (; !rs.eof(); rs.move_next()) {
            const auto w = place_in_history(rs, 2);
            if (!w) return std::nullopt;
            events.push_back({*w, rs.field("seles_return_code").text_or(""), db::posting_figure(rs.field("rtn_qty")),
                              rs.field("Sold_code").text_or("")});
        }
    }
    {
        auto rs = c.read("select srno, pur_supply, rtn_qty, [date], [time] from puchase_return where itemcode = ? "
                         "ORDER BY srno",
                         code);
        for (; !rs.eof(); rs.move_next()) {
            const auto w = place_in_history(rs, 3);
            if (!w) return std::nullopt;
            events.push_back({*w, rs.field("pur_supply").text_or(""), db::posting_figure(rs.field("rtn_qty")), ""});
        }
    }
    std::erase_if(events, [&](const Event& e) { return !(e.when < sale); });
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.when < b.when; });
    std::map<std::int64_t, Held> held;
    std::map<std::string, std::size_t> matched;    // by purchase: its batches matched so far
    std::map<std::string, Currency> bought, sent;  // by purchase: delivered and sent back so far
    std::map<std::int64_t, std::vector<DrawRow>> drew;  // by sale row: what it drew, in order
    std::map<std::string, Currency> returned;           // by invoice: its units of the item back so far
    std::map<std::string, std::map<std::int64_t, RecordedLine>> invoices;  // by invoice, read once
    // what a purchase's batches may still take (all, for a batch no
    // purchase delivered)
    const auto room = [&](const std::string& purchase) -> std::optional<Currency> {
        const auto at = bought.find(purchase);
        if (at == bought.end()) return std::nullopt;
        Currency left = at->second - sent[purchase];
        for (const auto& [srno, h] : held)
            if (h.purchase == purchase) left -= h.qty;
        return left < Currency() ? Currency() : left;
    };
    for (const Event& e : events) {
        if (!e.qty) return std::nullopt;
        const std::string number = stock_item::code_key(e.number);
        if (e.when.kind == 0) {
            const auto& of = batches[number];
            std::size_t& next = matched[number];
            if (next >= of.size() || !of[next].second) return std::nullopt;
            held[of[next].first] = {number, *e.qty, *of[next].second};
            bought[number] += *e.qty;
            ++next;
        } else if (e.when.kind == 1) {
            std::vector<DrawRow>& rows = drew[e.when.srno];
            Currency want = *e.qty;
            for (auto& [srno, h] : held) {
                if (!(want > Currency())) break;
                const Currency taken = h.qty < want ? h.qty : want;
                if (!(taken > Currency())) continue;
                h.qty -= taken;
                want -= taken;
                rows.push_back({srno, taken, h.unit});
            }
            if (want > Currency()) rows.push_back({std::nullopt, want, Currency()});
        } else if (e.when.kind == 2) {
            const std::string invoice = stock_item::code_key(e.invoice);
            auto at = invoices.find(invoice);
            if (at == invoices.end()) at = invoices.emplace(invoice, recorded_lines(c, e.invoice)).first;
            Currency before = returned[invoice], want = *e.qty;
            returned[invoice] += want;
            for (const auto& [n, l] : at->second) {
                if (l.item != stock_item::code_key(code)) continue;
                const Currency sold = l.qty > Currency() ? l.qty : Currency();
                Currency skip = before < sold ? before : sold;
                before -= skip;
                Currency now = want < sold - skip ? want : sold - skip;
                want -= now;
                if (!(now > Currency())) continue;
                // what the line drew: its record where a return follows it,
                // else what the history says
                const auto own = drew.find(l.srno);
                if (!l.drawn && own == drew.end()) return std::nullopt;
                const std::vector<DrawRow>& rows = l.drawn ? *l.drawn : own->second;
                for (auto d = rows.rbegin(); d != rows.rend() && now > Currency(); ++d) {
                    Currency here = d->qty;
                    const Currency skipped = skip < here ? skip : here;
                    skip -= skipped;
                    here -= skipped;
                    const Currency taken = now < here ? now : here;
                    if (!(taken > Currency())) continue;
                    now -= taken;
                    if (!d->batch) continue;  // no batch held them at the sale
                    Currency put;
                    if (const auto b = held.find(*d->batch); b != held.end() && b->second.unit == d->unit) {
                        const auto free = room(b->second.purchase);
                        put = free && *free < taken ? *free : taken;
                        b->second.qty += put;
                    }
                    if (!(taken - put > Currency())) continue;
                    // the rest into the return's batch of its own at that cost
                    const std::string name = stock_item::code_key(own_batch_name(e.number));
                    const auto& rows_of = batches[name];
                    const auto row = std::find_if(rows_of.begin(), rows_of.end(),
                                                  [&](const auto& r) { return r.second == d->unit; });
                    if (row == rows_of.end()) return std::nullopt;
                    Held& h = held.try_emplace(row->first, Held{name, Currency(), d->unit}).first->second;
                    h.qty += taken - put;
                }
            }
            if (want > Currency()) return std::nullopt;
        } else {
            sent[number] += *e.qty;
            Currency want = *e.qty;
            for (auto& [srno, h] : held) {
                if (!(want > Currency())) break;
                if (h.purchase != number) continue;
                const Currency taken = h.qty < want ? h.qty : want;
                if (!(taken > Currency())) continue;
                h.qty -= taken;
                want -= taken;
            }
        }
    }
    return held;
}

}  // namespace

std::optional<LineDraws> drawn_by_history(db::Connection& c, const std::optional<When>& sale,
                                          const std::vector<StockLine>& lines) {
    if (!sale) return std::nullopt;
    LineDraws out;
    std::map<std::string, std::map<std::int64_t, Held>> items;  // by item key
    for (const StockLine& l : lines) {
        auto at = items.find(stock_item::code_key(l.code));
        if (at == items.end()) {
            auto held = held_before(c, l.code, *sale);
            if (!held) return std::nullopt;
            at = items.emplace(stock_item::code_key(l.code), std::move(*held)).first;
        }
        std::vector<DrawRow>& rows = out[l.line_no];
        Currency want = l.qty;
        for (auto& [srno, h] : at->second) {
            if (!(want > Currency())) break;
            const Currency taken = h.qty < want ? h.qty : want;
            if (!(taken > Currency())) continue;
            h.qty -= taken;
            want -= taken;
            rows.push_back({srno, taken, h.unit});
        }
        if (want > Currency()) rows.push_back({std::nullopt, want, Currency()});
    }
    return out;
}

}  // namespace return_cost
