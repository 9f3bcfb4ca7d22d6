#include "form/domain/return_cost.h"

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
        auto r = c.read("select sum(rtn_qty) as q from puchase_return where itemcode = ? and pur_supply = ?", code,
                        purchase);
        if (!r.eof()) *limit -= number_of(r.field("q"));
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
    // the lines: item, quantity, and the best unit figure their rows hold
    {
        std::map<std::int64_t, std::string> unweighed;  // stock lines without a stored cost: their item's code
        {
            auto rs = c.read("select item, sale_qty, avg_cost, last_cost from sale_invoice where sales_invoice = ? "
                             "ORDER BY srno",
                             invoice);
            std::int64_t n = 0;
            for (; !rs.eof(); rs.move_next()) {
                Line l;
                const std::string code = rs.field("item").text_or("");
                l.item = stock_item::code_key(code);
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
                else unweighed[n] = code;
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
    {
        auto rs = c.read("select line_no, item_code, batch, qty, unit_cost from sale_draw where sales_invoice = ? "
                         "ORDER BY srno",
                         invoice);
        for (; !rs.eof(); rs.move_next()) {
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
    // what the invoice's earlier returns took, whoever wrote them: the
    // lines of an item in turn, and what they gave back
    {
        std::map<std::string, Currency> returned;  // by item
        auto rs = c.read("select item_code, rtn_qty from seles_return where Sold_code = ? ORDER BY srno", invoice);
        for (; !rs.eof(); rs.move_next())
            returned[stock_item::code_key(rs.field("item_code").text_or(""))] += number_of(rs.field("rtn_qty"));
        for (auto& [n, l] : lines_) {
            Currency& r = returned[l.item];
            const Currency sold = l.qty > Currency() ? l.qty : Currency();
            l.returned = r < sold ? r : sold;
            r -= l.returned;
        }
    }
    if (!booked) return;  // nothing to keep within
    Currency given;
    {
        auto rs = c.read("select total_cost from sales_rtn_cost where sel_no = ? ORDER BY srno", invoice);
        for (; !rs.eof(); rs.move_next()) {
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
    Currency ruled;  // what these rules give for the units the earlier returns took
    for (const auto& [n, l] : lines_)
        if (l.stock) ruled += model(l, l.returned);
    if (given == ruled) return;
    // an earlier return gave back otherwise: the units still out share what
    // the cost row has left
    share_left_ = true;
    left_ = *booked > given ? *booked - given : Currency();
    __int128 still_out = 0;
    for (const auto& [n, l] : lines_)
        if (l.stock) {
            whole_ += (model(l, l.qty) - model(l, l.returned)).raw();
            still_out += (l.qty - l.returned).raw();
        }
    left_by_units_ = whole_ <= 0;
    if (left_by_units_) whole_ = still_out;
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
    std::string where;
    Currency held;
    auto rs = c.read("select puchase_code, pur_qty from stock_replas where item_code = ? ORDER BY srno", code);
    for (; !rs.eof(); rs.move_next()) {
        const std::string name = rs.field("puchase_code").text_or("");
        const auto qty = db::figure(rs.field("pur_qty"));
        if (name.compare(0, prefix.size(), prefix) != 0 || !qty || !(*qty > Currency())) continue;
        where += (where.empty() ? "" : ", ") + name + ": " + rt::shown_text(*qty);
        held += *qty;
    }
    if (where.empty()) return "";
    const Currency most = held < *out ? held : *out;
    std::string words = "\nUp to ";
    return words + rt::shown_text(most) + " units of purchase " + purchase +
           " came back from customers into the batches of sales returns (" + where +
           "), which go back to no supplier";
}

}  // namespace return_cost
