#include "form/domain/return_cost.h"

#include "form/domain/refusal.h"
#include "form/domain/stock_item.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/rounding.h"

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
    // the lines: item, quantity and the average cost each stored (a line
    // that stored none: its item's cost price)
    std::map<std::int64_t, Currency> weight;  // stock lines: quantity x that cost
    std::map<std::int64_t, Currency> units;   // stock lines: quantity
    {
        std::map<std::int64_t, std::string> unweighed;  // lines without an average: their item's code
        {
            auto rs = c.read("select item, sale_qty, avg_cost from sale_invoice where sales_invoice = ? ORDER BY srno",
                             invoice);
            std::int64_t n = 0;
            for (; !rs.eof(); rs.move_next()) {
                Line l;
                const std::string code = rs.field("item").text_or("");
                l.item = stock_item::code_key(code);
                l.qty = number_of(rs.field("sale_qty"));
                lines_[++n] = l;
                if (!stock_item::is_stock_code(l.item) || !(l.qty > Currency())) continue;
                units[n] = l.qty;
                const auto avg = db::figure(rs.field("avg_cost"));
                if (avg && *avg > Currency()) weight[n] = rt::checked_amount(l.qty, *avg).value_or(Currency());
                else unweighed[n] = code;
            }
        }
        for (const auto& [n, code] : unweighed) {
            auto rs = c.read("select cost_price from stock1 where Item_code = ? ORDER BY srno", code);
            const auto price = rs.eof() ? std::nullopt : db::figure(rs.field("cost_price"));
            const auto w = price && *price > Currency() ? rt::checked_amount(units.at(n), *price) : std::nullopt;
            weight[n] = w.value_or(Currency());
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
        l.fits = !bad.count(n) && !l.drawn.empty() && sum == l.qty;
        l.exact_before = drawn_before;
        drawn_before += exact;
    }
    // the invoice's cost row, handed out to its stock lines
    Currency booked;
    {
        auto rs = c.read("select totoa_pur from cost_total where sales_no = ? ORDER BY srno", invoice);
        // an empty cost (a sale that took from no batch) is 0
        const auto blank = [](const db::Value& v) {
            return v.is_null() || v.raw().find_first_not_of(' ') == std::string::npos;
        };
        if (!rs.eof() && !blank(rs.field("totoa_pur"))) {
            const auto f = db::figure(rs.field("totoa_pur"));
            if (!f || *f > rt::max_amount || *f < Currency())
                throw refusal::SaveRefused(refusal::RefusalKind::Invalid,
                                           "Invoice " + invoice +
                                               " holds a cost that is no figure the shop can use: its goods cannot "
                                               "be costed for a return");
            booked = *f;
        }
    }
    // the lines whose draws fit give back what they drew, whole; the others
    // share what the cost row leaves after them (none below 0), so that the
    // whole invoice gives back what it booked
    Currency drawn;
    for (const auto& [n, l] : lines_)
        if (l.fits) {
            __int128 exact = 0;
            for (const Drawn& d : l.drawn) exact += exact_of(d.qty, d.unit);
            drawn += cents(l.exact_before + exact, l.item) - cents(l.exact_before, l.item);
        }
    const Currency rest = booked > drawn ? booked - drawn : Currency();
    for (const auto& [n, l] : lines_)
        if (l.fits) {
            units.erase(n);
            weight.erase(n);
        }
    __int128 whole = 0;
    for (const auto& [n, w] : weight) whole += w.raw();
    const bool by_units = whole == 0;
    if (by_units)
        for (const auto& [n, q] : units) whole += q.raw();
    __int128 upto = 0;
    for (const auto& [n, q] : units) {
        const __int128 before = upto;
        upto += by_units ? q.raw() : weight.at(n).raw();
        lines_[n].booked = share_of(rest, upto, whole) - share_of(rest, before, whole);
    }
}

bool SaleRecord::by_draws(std::int64_t line_no) const {
    const auto at = lines_.find(line_no);
    return at != lines_.end() && at->second.fits;
}

Currency SaleRecord::take_back(db::Connection& c, const std::string& code, const Part& part, OwnBatches& own) const {
    if (!(part.qty > Currency())) return Currency();
    const auto at = lines_.find(part.line_no);
    if (at == lines_.end()) return Currency();
    const Line& l = at->second;
    if (!l.fits) {
        // what the invoice booked for the line, its quantity's share
        const Currency upto = part.before + part.qty > l.qty ? l.qty : part.before + part.qty;
        const Currency from = part.before > l.qty ? l.qty : part.before;
        const Currency cost = share_of(l.booked, upto.raw(), l.qty.raw()) - share_of(l.booked, from.raw(), l.qty.raw());
        // units at exactly the cost of a batch whose purchase has room go
        // back into it, the oldest first; the rest into a batch of their own
        for (const auto& [qty, unit] : worth(part.qty, cost)) own.put(c, code, qty - put_home(c, code, qty, unit), unit);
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

}  // namespace return_cost
