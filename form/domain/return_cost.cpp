#include "form/domain/return_cost.h"

#include <algorithm>
#include <set>

#include "form/domain/posting.h"
#include "form/domain/refusal.h"
#include "form/domain/stock_item.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/rounding.h"
#include "platform/rt/shown.h"

namespace return_cost {

namespace {

using rt::Currency;

// A stored figure, 0 when it is empty or no figure (the room of a batch is
// counted as the sale and purchase postings count it).
Currency number_of(const db::Value& v) { return db::figure(v).value_or(Currency()); }

// Units x unit costs, exactly (ten-thousandths x ten-thousandths), to the
// cent; refused in words past what a figure holds.
Currency cents(__int128 exact, const std::string& code) {
    const __int128 bound = __int128(rt::max_amount.raw()) * 10000;
    if (exact > bound || exact < -bound)
        throw refusal::SaveRefused(
            refusal::RefusalKind::Invalid,
            "The cost of the returned units of item " + code + " is past what the shop can hold: nothing was saved");
    return rt::document_cents_of(exact, 10000);
}

__int128 exact_of(Currency qty, Currency unit) { return __int128(qty.raw()) * unit.raw(); }

// `n` x `part` / `whole` to the cent (0 when there is nothing to share).
Currency share_of(Currency n, __int128 part, __int128 whole) {
    if (whole <= 0 || part <= 0 || n == Currency()) return Currency();
    return rt::document_cents_of(__int128(n.raw()) * part, whole);
}

// What a purchase's batches of an item may still take: bought less what went
// back to the supplier, less what every batch under its number holds now;
// none when the purchase has no line of the item (opening stock, a batch a
// return made of its own), which takes back what was drawn from it.
std::optional<Currency> room_left(db::Connection& c, const std::string& code, const std::string& purchase) {
    std::optional<Currency> limit;
    {
        auto p = c.read("select pur_qty from purchase where item_code = ? AND purchse_code = ? ORDER BY srno", code,
                        purchase);
        for (; !p.eof(); p.move_next()) limit = limit.value_or(Currency()) + number_of(p.field("pur_qty"));
    }
    if (!limit) return std::nullopt;
    {
        auto r = c.read("select rtn_qty from puchase_return where itemcode = ? and pur_supply = ? ORDER BY srno", code,
                        purchase);
        for (; !r.eof(); r.move_next()) *limit -= number_of(r.field("rtn_qty"));
    }
    auto h = c.read("select pur_qty from stock_replas where item_code = ? AND puchase_code = ? ORDER BY srno", code,
                    purchase);
    for (; !h.eof(); h.move_next()) *limit -= number_of(h.field("pur_qty"));
    return *limit < Currency() ? Currency() : *limit;
}

// Units worth exactly `value` in all, as (units, unit cost): one group, or
// two at unit costs a ten-thousandth apart where the value does not divide
// by the units.
std::vector<std::pair<Currency, Currency>> worth(Currency qty, Currency value) {
    if (!(qty > Currency())) return {};
    // value / qty in ten-thousandths: `dearer` of the units (in
    // ten-thousandths of a unit) cost a ten-thousandth more than the rest,
    // so that the units are worth the value exactly
    const __int128 exact = __int128(value.raw()) * 10000;
    const __int128 q = qty.raw();
    __int128 unit = exact / q, dearer = exact % q;
    if (dearer < 0) {
        unit -= 1;
        dearer += q;
    }
    const Currency more = Currency::from_raw(std::int64_t(dearer));
    std::vector<std::pair<Currency, Currency>> groups;
    if (qty - more > Currency()) groups.push_back({qty - more, Currency::from_raw(std::int64_t(unit))});
    if (more > Currency()) groups.push_back({more, Currency::from_raw(std::int64_t(unit + 1))});
    return groups;
}

// The purchase number batch `srno` is kept under ("" when it is gone).
std::string purchase_of(db::Connection& c, std::int64_t srno) {
    auto rs = c.read("select puchase_code from stock_replas where srno = ?", srno);
    return rs.eof() ? std::string() : rs.field("puchase_code").text_or("");
}

// Puts up to `units` back into batch `srno` while it is there, is item
// `code`'s, costs `unit` a unit and its purchase leaves room; gives what it
// put back.
Currency put_back(db::Connection& c, const std::string& code, std::int64_t srno, Currency units, Currency unit) {
    std::string purchase;
    Currency held;
    {
        auto b = c.read("select puchase_code, item_code, pur_qty, pur_cost from stock_replas where srno = ?", srno);
        if (b.eof() || stock_item::code_key(b.field("item_code").text_or("")) != stock_item::code_key(code))
            return Currency();
        const auto cost = db::figure(b.field("pur_cost"));
        const auto qty = db::figure(b.field("pur_qty"));
        if (!cost || *cost != unit || !qty) return Currency();
        purchase = b.field("puchase_code").text_or("");
        held = *qty;
    }
    const auto left = room_left(c, code, purchase);
    const Currency taken = left && *left < units ? *left : units;
    if (taken > Currency()) c.exec("UPDATE stock_replas SET pur_qty = ? WHERE srno = ?", (held + taken).text(), srno);
    return taken;
}

// Puts up to `units` of item `code` back into its batches that cost exactly
// `unit` a unit and whose purchase has room, the oldest first (a batch a
// return made of its own has no purchase, and takes none); gives what it
// put back.
Currency put_home(db::Connection& c, const std::string& code, Currency units, Currency unit) {
    std::vector<std::int64_t> candidates;
    {
        auto rs = c.read("select srno, pur_cost from stock_replas where item_code = ? ORDER BY srno", code);
        for (; !rs.eof(); rs.move_next()) {
            const auto cost = db::figure(rs.field("pur_cost"));
            if (cost && *cost == unit) candidates.push_back(rs.field("srno").integer());
        }
    }
    Currency put;
    for (std::int64_t srno : candidates) {
        if (!(units - put > Currency())) break;
        if (!room_left(c, code, purchase_of(c, srno))) continue;
        put += put_back(c, code, srno, units - put, unit);
    }
    return put;
}

// Puts `qty` units of item `code` worth `value` in all back. Where the
// item's batches whose purchase has room, filled the last drawn first (the
// newest first, each at its cost, up to what its purchase leaves room
// for), hold exactly that value to the cent, the units go back there;
// else they are valued by `worth`, units at exactly the cost of a batch
// whose purchase has room go back into it (put_home), and the rest into a
// batch of the return's own.
void place(db::Connection& c, const std::string& code, Currency qty, Currency value, OwnBatches& own) {
    if (!(qty > Currency())) return;
    struct Fill {
        std::int64_t srno;
        Currency units, unit;
    };
    std::vector<Fill> plan;
    {
        struct Batch {
            std::int64_t srno;
            std::string purchase;
            Currency unit;
        };
        std::vector<Batch> batches;  // the newest first
        {
            auto rs = c.read("select srno, puchase_code, pur_cost from stock_replas where item_code = ? "
                             "ORDER BY srno DESC",
                             code);
            for (; !rs.eof(); rs.move_next())
                if (const auto cost = db::figure(rs.field("pur_cost")))
                    batches.push_back({rs.field("srno").integer(), rs.field("puchase_code").text_or(""), *cost});
        }
        std::map<std::string, Currency> room;  // by purchase: what it still leaves room for
        Currency want = qty;
        __int128 exact = 0;
        for (std::size_t i = 0; i < batches.size() && want > Currency(); ++i) {
            const Batch& b = batches[i];
            auto at = room.find(stock_item::code_key(b.purchase));
            if (at == room.end())
                at = room.emplace(stock_item::code_key(b.purchase), room_left(c, code, b.purchase).value_or(Currency()))
                         .first;
            const Currency taken = at->second < want ? at->second : want;
            if (!(taken > Currency())) continue;
            at->second -= taken;
            want -= taken;
            exact += exact_of(taken, b.unit);
            plan.push_back({b.srno, taken, b.unit});
        }
        if (want == Currency() && cents(exact, code) == value) {
            for (const Fill& f : plan) own.put(c, code, f.units - put_back(c, code, f.srno, f.units, f.unit), f.unit);
            return;
        }
    }
    for (const auto& [units, unit] : worth(qty, value)) own.put(c, code, units - put_home(c, code, units, unit), unit);
}

// The item's sell rate as its batches carry it; 0 when it has none a
// figure can hold.
Currency sell_rate(db::Connection& c, const std::string& code) {
    auto rs = c.read("select Sell_rate from new_item1 where Item_code = ? ORDER BY srno", code);
    if (rs.eof()) return Currency();
    return number_of(rs.field("Sell_rate"));
}

// ---- an older sale's draw record, rebuilt --------------------------------------

// A rebuilt draw row: the batch (0 for units no batch of their cost had
// room for, which come back into a batch of the return's own; none for
// units no batch held at the sale, which cost nothing), units, unit cost.
struct DrawRow {
    std::optional<std::int64_t> batch;
    Currency qty, unit;
};
using LineDraws = std::map<std::int64_t, std::vector<DrawRow>>;  // by line

// A stock line of the sale: its place, its item as stored, its quantity and
// its share of the cost row.
struct StockLine {
    std::int64_t line_no;
    std::string code;
    Currency qty, share;
};

// Where a row stands in the shop's history: its moment (its stored date
// and time as what they are, never as a desktop shows them), then
// purchases before sales, sales returns and purchase returns of that
// moment, then the order stored.
struct When {
    rt::DateTime at;
    int kind = 0;
    std::int64_t srno = 0;
    auto operator<=>(const When&) const = default;
};

// The row's place in the history; none where its date or its time is empty
// or no date or time (where it stands cannot be told).
std::optional<When> place_in_history(const db::Recordset& rs, int kind) {
    const auto day = db::stored_date(rs.field("date"));
    const auto clock = db::stored_time(rs.field("time"));
    if (!day || !clock) return std::nullopt;
    return When{{*day, *clock}, kind, rs.field("srno").integer()};
}

// What item `code`'s delivery batches held just before the moment `sale`,
// by srno: each purchase line's units into its batch (a purchase's lines of
// the item matched in order to its batches), less what the sales before
// took (by their draw rows where they have them, else the oldest batch
// first, as a sale takes them) and what went back to suppliers (the oldest
// of the purchase's batches first). None where that cannot be told: a
// purchase line without its batch, a figure no number, a row whose date or
// time cannot be read, a customer's return before the sale (where its
// units went is not known).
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
                {rs.field("srno").integer(), db::figure(rs.field("pur_cost"))});
    }
    struct Event {
        When when;
        std::string number;  // the purchase, or the invoice
        std::optional<Currency> qty;
        std::int64_t line_no = 0;
    };
    std::vector<Event> events;
    {
        auto rs = c.read("select srno, purchse_code, pur_qty, [date], [time] from purchase where item_code = ? "
                         "ORDER BY srno",
                         code);
        for (; !rs.eof(); rs.move_next()) {
            const auto w = place_in_history(rs, 0);
            if (!w) return std::nullopt;
            events.push_back({*w, rs.field("purchse_code").text_or(""), db::figure(rs.field("pur_qty"))});
        }
    }
    {
        auto rs = c.read("select s.srno, s.sales_invoice, s.sale_qty, s.[date], s.[time], "
                         "(select count(*) from sale_invoice t where t.sales_invoice = s.sales_invoice "
                         "and t.srno <= s.srno) as line_no from sale_invoice s where s.item = ? ORDER BY s.srno",
                         code);
        for (; !rs.eof(); rs.move_next()) {
            const auto w = place_in_history(rs, 1);
            if (!w) return std::nullopt;
            events.push_back({*w, rs.field("sales_invoice").text_or(""), db::figure(rs.field("sale_qty")),
                              rs.field("line_no").integer()});
        }
    }
    {
        auto rs = c.read("select srno, [date], [time] from seles_return where item_code = ? ORDER BY srno", code);
        for (; !rs.eof(); rs.move_next()) {
            const auto w = place_in_history(rs, 2);
            if (!w || *w < sale) return std::nullopt;
        }
    }
    {
        auto rs = c.read("select srno, pur_supply, rtn_qty, [date], [time] from puchase_return where itemcode = ? "
                         "ORDER BY srno",
                         code);
        for (; !rs.eof(); rs.move_next()) {
            const auto w = place_in_history(rs, 3);
            if (!w) return std::nullopt;
            events.push_back({*w, rs.field("pur_supply").text_or(""), db::figure(rs.field("rtn_qty"))});
        }
    }
    // the draw rows the sales of the item stored: (invoice, line) -> batch, units
    std::map<std::pair<std::string, std::int64_t>, std::vector<std::pair<std::optional<std::int64_t>, Currency>>> draws;
    {
        auto rs = c.read("select sales_invoice, line_no, batch, qty from sale_draw where item_code = ? ORDER BY srno",
                         code);
        for (; !rs.eof(); rs.move_next()) {
            const auto line = db::figure(rs.field("line_no"));
            const auto qty = db::figure(rs.field("qty"));
            if (!line || !qty) continue;
            const auto batch = db::figure(rs.field("batch"));
            draws[{stock_item::code_key(rs.field("sales_invoice").text_or("")), line->raw() / 10000}].push_back(
                {batch ? std::optional<std::int64_t>(batch->raw() / 10000) : std::nullopt, *qty});
        }
    }
    std::erase_if(events, [&](const Event& e) { return !(e.when < sale); });
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.when < b.when; });
    std::map<std::int64_t, Held> held;
    std::map<std::string, std::size_t> matched;  // by purchase: its batches matched so far
    for (const Event& e : events) {
        if (!e.qty) return std::nullopt;
        const std::string number = stock_item::code_key(e.number);
        if (e.when.kind == 0) {
            const auto& of = batches[number];
            std::size_t& next = matched[number];
            if (next >= of.size() || !of[next].second) return std::nullopt;
            held[of[next].first] = {number, *e.qty, *of[next].second};
            ++next;
        } else if (e.when.kind == 1) {
            const auto drew = draws.find({number, e.line_no});
            Currency sum;
            if (drew != draws.end())
                for (const auto& d : drew->second) sum += d.second;
            if (drew != draws.end() && sum == *e.qty) {
                for (const auto& [batch, units] : drew->second) {
                    const auto at = batch ? held.find(*batch) : held.end();
                    if (at != held.end()) at->second.qty = at->second.qty > units ? at->second.qty - units : Currency();
                }
                continue;
            }
            Currency want = *e.qty;
            for (auto& [srno, h] : held) {
                if (!(want > Currency())) break;
                const Currency taken = h.qty < want ? h.qty : want;
                if (!(taken > Currency())) continue;
                h.qty -= taken;
                want -= taken;
            }
        } else {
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

// What each stock line of a sale drew, by its items' history (held_before):
// the lines in order, each from the oldest batch that still held units,
// the units no batch held last. None where the history cannot be told.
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
                if (const auto cost = db::figure(rs.field("pur_cost")))
                    batches.push_back({rs.field("srno").integer(), rs.field("puchase_code").text_or(""), *cost});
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

std::string own_batch_name(const std::string& return_number) { return "Rtn " + return_number; }

void OwnBatches::put(db::Connection& c, const std::string& code, Currency qty, Currency unit) {
    if (!(qty > Currency())) return;
    const auto at = rows_.find({stock_item::code_key(code), unit.raw()});
    if (at != rows_.end()) {
        auto rs = c.read("select pur_qty from stock_replas where srno = ?", at->second);
        const Currency held = rs.eof() ? Currency() : number_of(rs.field("pur_qty"));
        rs.close();
        c.exec("UPDATE stock_replas SET pur_qty = ? WHERE srno = ?", (held + qty).text(), at->second);
        return;
    }
    c.exec("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) VALUES (?, ?, ?, ?, ?)",
           name_, code, qty.text(), unit.text(), sell_rate(c, code).text());
    auto id = c.read("select last_insert_rowid() as n");
    rows_[{stock_item::code_key(code), unit.raw()}] = id.field("n").integer();
}

SaleRecord::SaleRecord(db::Connection& c, const std::string& invoice) : invoice_(invoice) {
    std::optional<rt::DateTime> sold;  // the sale's moment, by its first row
    std::int64_t first_srno = 0;
    // the lines: item, quantity, and the best unit figure their rows hold
    {
        std::map<std::int64_t, std::string> unweighed;  // stock lines without a stored cost: their item's code
        {
            auto rs = c.read("select srno, sales_invoice, item, sale_qty, avg_cost, last_cost, [date], [time] "
                             "from sale_invoice where sales_invoice = ? ORDER BY srno",
                             invoice);
            std::int64_t n = 0;
            for (; !rs.eof(); rs.move_next()) {
                if (n == 0) {
                    if (const auto clock = db::stored_time(rs.field("time")))
                        if (const auto day = db::stored_date(rs.field("date"))) sold = rt::DateTime{*day, *clock};
                    first_srno = rs.field("srno").integer();
                    stored_invoice_ = rs.field("sales_invoice").text_or(invoice);
                }
                Line l;
                l.code = rs.field("item").text_or("");
                l.item = stock_item::code_key(l.code);
                l.qty = number_of(rs.field("sale_qty"));
                l.stock = stock_item::is_stock_code(l.item) && l.qty > Currency();
                lines_[++n] = l;
                if (!l.stock) continue;
                // the average the line stored, else the last cost it stored
                std::optional<Currency> unit;
                for (const char* stored : {"avg_cost", "last_cost"}) {
                    const auto f = db::figure(rs.field(stored));
                    if (f && *f > Currency()) {
                        unit = f;
                        break;
                    }
                }
                if (unit) lines_[n].weight = rt::checked_amount(l.qty, *unit).value_or(Currency());
                else unweighed[n] = l.code;
            }
        }
        // else its item's batches' average cost, else its cost price today
        for (const auto& [n, code] : unweighed) {
            auto unit = posting::batch_totals(c, code).average();
            if (!unit || !(*unit > Currency())) {
                auto rs = c.read("select cost_price from stock1 where Item_code = ? ORDER BY srno", code);
                unit = rs.eof() ? std::nullopt : db::figure(rs.field("cost_price"));
            }
            if (unit && *unit > Currency()) lines_[n].weight = rt::checked_amount(lines_[n].qty, *unit).value_or(Currency());
        }
    }
    // the draw rows, by line in the order drawn; a row that cannot be read
    // leaves its line unfit
    std::map<std::int64_t, bool> bad;
    bool recorded = false;  // the invoice has a draw row
    {
        auto rs = c.read("select line_no, item_code, batch, qty, unit_cost from sale_draw where sales_invoice = ? "
                         "ORDER BY srno",
                         invoice);
        for (; !rs.eof(); rs.move_next()) {
            recorded = true;
            const db::Value line = rs.field("line_no");
            const auto n = db::figure(line);
            if (!n || n->round_whole() != *n) continue;
            const auto at = lines_.find(n->raw() / 10000);
            if (at == lines_.end()) continue;
            const db::Value batch = rs.field("batch");
            const auto qty = db::figure(rs.field("qty"));
            const db::Value cost_value = rs.field("unit_cost");
            const auto cost = cost_value.is_null() ? std::optional<Currency>(Currency()) : db::figure(cost_value);
            if (stock_item::code_key(rs.field("item_code").text_or("")) != at->second.item || !qty ||
                !(*qty > Currency()) || !cost || (batch.is_null() != cost_value.is_null())) {
                bad[at->first] = true;
                continue;
            }
            std::optional<std::int64_t> b;
            if (!batch.is_null()) {
                const auto srno = db::figure(batch);
                if (!srno) {
                    bad[at->first] = true;
                    continue;
                }
                b = srno->raw() / 10000;
            }
            at->second.drawn.push_back({b, *qty, *cost});
        }
    }
    // the invoice's cost row (none: the invoice has no cost row)
    std::optional<Currency> booked;
    {
        auto rs = c.read("select totoa_pur from cost_total where sales_no = ? ORDER BY srno", invoice);
        // an empty cost (a sale that took from no batch) is 0
        const auto blank = [](const db::Value& v) {
            return v.is_null() || v.raw().find_first_not_of(' ') == std::string::npos;
        };
        if (!rs.eof()) {
            booked = Currency();
            if (!blank(rs.field("totoa_pur"))) {
                const auto f = db::figure(rs.field("totoa_pur"));
                if (!f || *f > rt::max_amount || *f < Currency())
                    throw refusal::SaveRefused(refusal::RefusalKind::Invalid,
                                               "Invoice " + invoice +
                                                   " holds a cost that is no figure the shop can use: its goods "
                                                   "cannot be costed for a return");
                booked = *f;
            }
        }
    }
    // a sale stored before sales recorded their draws: its record rebuilt
    // once, now, and kept
    if (!recorded && booked) rebuild(c, sold, first_srno, *booked);
    // each line: whether its draws fit it, and what the invoice's earlier
    // lines drew, exactly (the sale's cost is their sum, to the cent)
    __int128 drawn_before = 0;
    for (auto& [n, l] : lines_) {
        Currency sum;
        __int128 exact = 0;
        for (const Drawn& d : l.drawn) {
            sum += d.qty;
            exact += exact_of(d.qty, d.unit);
        }
        l.fits = l.stock && !bad.count(n) && !l.drawn.empty() && sum == l.qty;
        l.exact_before = drawn_before;
        drawn_before += exact;
    }
    // the lines whose draws fit give back what they drew, whole, as long as
    // that is within the cost row (and, where every stock line fits, is the
    // cost row): else no draw record is the sale's
    Currency drawn;
    bool all_fit = true;
    for (const auto& [n, l] : lines_) {
        if (!l.stock) continue;
        if (!l.fits) {
            all_fit = false;
            continue;
        }
        __int128 exact = 0;
        for (const Drawn& d : l.drawn) exact += exact_of(d.qty, d.unit);
        drawn += cents(l.exact_before + exact, l.item) - cents(l.exact_before, l.item);
    }
    if (booked && (drawn > *booked || (all_fit && drawn != *booked))) {
        for (auto& [n, l] : lines_) l.fits = false;
        drawn = Currency();
    }
    share_out(booked, drawn);
    // what the invoice's earlier returns took, whoever wrote them: the
    // lines of an item in turn, and what they gave back
    std::vector<std::pair<std::string, Currency>> returns;  // item key, units: each return row, in order
    std::set<std::pair<std::string, std::string>> costed;   // (return, item) keys with a cost row
    {
        std::map<std::string, Currency> returned;  // by item
        auto rs = c.read("select seles_return_code, item_code, rtn_qty from seles_return where Sold_code = ? "
                         "ORDER BY srno",
                         invoice);
        for (; !rs.eof(); rs.move_next()) {
            const std::string item = stock_item::code_key(rs.field("item_code").text_or(""));
            const Currency q = number_of(rs.field("rtn_qty"));
            returned[item] += q;
            returns.push_back({stock_item::code_key(rs.field("seles_return_code").text_or("")) + '\n' + item, q});
        }
        for (auto& [n, l] : lines_) {
            Currency& r = returned[l.item];
            const Currency sold_qty = l.qty > Currency() ? l.qty : Currency();
            l.returned = r < sold_qty ? r : sold_qty;
            r -= l.returned;
        }
    }
    if (!booked) return;  // nothing to keep within
    Currency given;
    {
        auto rs = c.read("select sel_rtn_no, item_code, total_cost from sales_rtn_cost where sel_no = ? ORDER BY srno",
                         invoice);
        for (; !rs.eof(); rs.move_next()) {
            costed.insert({stock_item::code_key(rs.field("sel_rtn_no").text_or("")),
                           stock_item::code_key(rs.field("item_code").text_or(""))});
            const db::Value v = rs.field("total_cost");
            if (v.is_null()) continue;
            const auto f = db::figure(v);
            const auto sum = f ? rt::checked_sum(given, *f) : std::nullopt;
            if (!sum)
                throw refusal::SaveRefused(refusal::RefusalKind::Invalid,
                                           "Invoice " + invoice +
                                               " has a return whose cost is no figure the shop can use: its goods "
                                               "cannot be costed for a return");
            given = *sum;
        }
    }
    // an earlier return that stored no cost row took back what these rules
    // give for its units: the units of an item's lines in turn
    {
        std::map<std::string, Currency> upto;  // by item: units returned before the row
        for (const auto& [row, q] : returns) {
            const std::string number = row.substr(0, row.find('\n')), item = row.substr(row.find('\n') + 1);
            Currency from = upto[item];
            upto[item] += q;
            if (costed.count({number, item})) continue;
            Currency left = q;
            for (const auto& [n, l] : lines_) {
                if (l.item != item || !l.stock) continue;
                const Currency before = from < l.qty ? from : l.qty;
                from -= before;
                const Currency now = left < l.qty - before ? left : l.qty - before;
                left -= now;
                if (now > Currency()) given += model(l, before + now) - model(l, before);
            }
        }
    }
    Currency ruled;  // what these rules give for the units the earlier returns took
    bool recorded_line = false;  // a stock line follows a draw record
    for (const auto& [n, l] : lines_)
        if (l.stock) {
            ruled += model(l, l.returned);
            recorded_line = recorded_line || l.fits;
        }
    // where they gave back what these rules give, the units still out give
    // back their own cost, and the invoice's returns its cost row in all
    if (given == ruled) return;
    // an earlier return gave back otherwise (an older version's): where a
    // line follows a draw record (the sale's own, or rebuilt), that record
    // decides every later part, the earlier return counting by the units it
    // took alone; so do the units still out where the earlier returns
    // already gave back all the cost row or more
    held_ = false;
    if (recorded_line || !(given < *booked)) return;
    // where every stock line goes by the cost row, the units still out
    // share what it has left
    held_ = true;
    share_left_ = true;
    left_ = *booked - given;
    __int128 still_out = 0;
    for (const auto& [n, l] : lines_)
        if (l.stock) {
            whole_ += (model(l, l.qty) - model(l, l.returned)).raw();
            still_out += (l.qty - l.returned).raw();
        }
    left_by_units_ = whole_ <= 0;
    if (left_by_units_) whole_ = still_out;
}

void SaleRecord::share_out(std::optional<Currency> booked, Currency drawn) {
    // the other stock lines share what the cost row leaves after them (none
    // below 0), by their weights, else by quantity; without a cost row each
    // gives back its weight
    __int128 whole = 0, units = 0;
    for (const auto& [n, l] : lines_)
        if (l.stock && !l.fits) {
            whole += l.weight.raw();
            units += l.qty.raw();
        }
    const bool by_units = whole == 0;
    if (by_units) whole = units;
    const Currency rest = booked && *booked > drawn ? *booked - drawn : Currency();
    __int128 upto = 0;
    for (auto& [n, l] : lines_) {
        if (!l.stock || l.fits) continue;
        if (!booked) {
            l.booked = rt::document_cents(l.weight);
            continue;
        }
        const __int128 before = upto;
        upto += by_units ? l.qty.raw() : l.weight.raw();
        l.booked = share_of(rest, upto, whole) - share_of(rest, before, whole);
    }
}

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

Currency SaleRecord::model(const Line& l, Currency n) const {
    if (n > l.qty) n = l.qty;
    if (!(n > Currency())) return Currency();
    if (!l.fits) return share_of(l.booked, n.raw(), l.qty.raw());
    // the last drawn first
    __int128 exact = 0;
    for (auto d = l.drawn.rbegin(); d != l.drawn.rend() && n > Currency(); ++d) {
        const Currency taken = n < d->qty ? n : d->qty;
        exact += exact_of(taken, d->unit);
        n -= taken;
    }
    return cents(l.exact_before + exact, l.item) - cents(l.exact_before, l.item);
}

Currency SaleRecord::take_back(db::Connection& c, const std::string& code, const Part& part, OwnBatches& own) {
    if (!(part.qty > Currency())) return Currency();
    const auto at = lines_.find(part.line_no);
    if (at == lines_.end()) return Currency();
    const Line& l = at->second;
    if (share_left_) {
        // the part's share of what the cost row has left, cumulatively over
        // this return's parts
        const __int128 w = left_by_units_ ? part.qty.raw()
                                          : (model(l, part.before + part.qty) - model(l, part.before)).raw();
        const Currency cost = share_of(left_, taken_ + w, whole_) - share_of(left_, taken_, whole_);
        taken_ += w;
        place(c, code, part.qty, cost, own);
        return cost;
    }
    if (!l.fits) {
        // what the invoice booked for the line, its quantity's share
        const Currency cost = model(l, part.before + part.qty) - model(l, part.before);
        place(c, code, part.qty, cost, own);
        return cost;
    }
    // the line's units, the last drawn first: skip what came back before
    __int128 before = 0, now = 0;
    Currency skip = part.before, want = part.qty;
    for (auto d = l.drawn.rbegin(); d != l.drawn.rend() && want > Currency(); ++d) {
        Currency here = d->qty;
        const Currency skipped = skip < here ? skip : here;
        skip -= skipped;
        here -= skipped;
        before += exact_of(skipped, d->unit);
        const Currency taken = want < here ? want : here;
        if (!(taken > Currency())) continue;
        want -= taken;
        now += exact_of(taken, d->unit);
        if (!d->batch) continue;  // no batch held them at the sale: none takes them back
        const Currency put = put_back(c, code, *d->batch, taken, d->unit);
        own.put(c, code, taken - put, d->unit);
    }
    const __int128 base = l.exact_before + before;
    return cents(base + now, code) - cents(base, code);
}

std::string units_in_return_batches(db::Connection& c, const std::string& code, const std::string& purchase) {
    const auto out = room_left(c, code, purchase);  // its units out of its batches
    if (!out || !(*out > Currency())) return "";
    const std::string prefix = own_batch_name("");
    // each return's batches once (a return's units at two costs are two
    // rows under its name), in the order made
    std::vector<std::pair<std::string, Currency>> batches;
    Currency held;
    auto rs = c.read("select puchase_code, pur_qty from stock_replas where item_code = ? ORDER BY srno", code);
    for (; !rs.eof(); rs.move_next()) {
        const std::string name = rs.field("puchase_code").text_or("");
        const auto qty = db::figure(rs.field("pur_qty"));
        if (name.compare(0, prefix.size(), prefix) != 0 || !qty || !(*qty > Currency())) continue;
        const auto at = std::find_if(batches.begin(), batches.end(), [&](const auto& b) {
            return stock_item::code_key(b.first) == stock_item::code_key(name);
        });
        if (at == batches.end()) batches.push_back({name, *qty});
        else at->second += *qty;
        held += *qty;
    }
    if (batches.empty()) return "";
    std::string where;
    for (const auto& [name, qty] : batches) where += (where.empty() ? "" : ", ") + name + ": " + rt::shown_text(qty);
    const Currency most = held < *out ? held : *out;
    std::string words = "\nUp to ";
    return words + rt::shown_text(most) + " units of purchase " + purchase +
           " came back from customers into the batches of sales returns (" + where +
           "), which go back to no supplier";
}

}  // namespace return_cost
