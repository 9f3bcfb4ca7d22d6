#include "form/domain/return_cost.h"

#include <map>

#include "form/domain/posting.h"
#include "form/domain/refusal.h"
#include "form/domain/return_cost_batches.h"
#include "form/domain/return_cost_history.h"
#include "form/domain/stock_item.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/rounding.h"

namespace return_cost {

using rt::Currency;

SaleRecord::SaleRecord(db::Connection& c, const std::string& invoice) : invoice_(invoice) {
    const auto [booked, drawn] = read(c, invoice, true);
    share_out(booked, drawn);
    count_earlier(c, invoice, booked);
}

SaleRecord::SaleRecord(db::Connection& c, const std::string& invoice, ReadAlone) : invoice_(invoice) {
    read(c, invoice, false);
}

SaleRecord::Booked SaleRecord::read(db::Connection& c, const std::string& invoice, bool for_return) {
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
                    first_srno = db::own_whole_number(rs.field("srno"));
                    stored_invoice_ = rs.field("sales_invoice").text_or(invoice);
                }
                Line l;
                if (const auto srno = db::posting_figure(rs.field("srno"))) l.srno = srno->raw() / 10000;
                l.code = rs.field("item").text_or("");
                l.item = stock_item::code_key(l.code);
                // a quantity that is no figure leaves what the lines sold,
                // and so what their cost row gives each, unknown: a return
                // is refused; read alone, for another sale's history, the
                // line counts as selling none (a history of its item reads
                // it again, and cannot be told)
                l.qty = for_return ? quantity_of(rs.field("sale_qty"), [&] {
                    return "Invoice " + invoice + " holds a quantity of item " + l.code +
                           " that cannot be read: its goods cannot be costed for a return";
                }) : db::posting_figure(rs.field("sale_qty")).value_or(Currency());
                l.stock = stock_item::is_stock_code(l.item) && l.qty > Currency();
                lines_[++n] = l;
                if (!l.stock || !for_return) continue;
                // the average the line stored, else the last cost it stored
                std::optional<Currency> unit;
                for (const char* stored : {"avg_cost", "last_cost"}) {
                    const auto f = db::posting_figure(rs.field(stored));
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
                unit = rs.eof() ? std::nullopt : db::posting_figure(rs.field("cost_price"));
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
            const auto n = db::posting_figure(line);
            if (!n || n->round_whole() != *n) continue;
            const auto at = lines_.find(n->raw() / 10000);
            if (at == lines_.end()) continue;
            const db::Value batch = rs.field("batch");
            const auto qty = db::posting_figure(rs.field("qty"));
            const db::Value cost_value = rs.field("unit_cost");
            const auto cost = cost_value.is_null() ? std::optional<Currency>(Currency()) : db::posting_figure(cost_value);
            if (stock_item::code_key(rs.field("item_code").text_or("")) != at->second.item || !qty ||
                !(*qty > Currency()) || !cost || (batch.is_null() != cost_value.is_null())) {
                bad[at->first] = true;
                continue;
            }
            std::optional<std::int64_t> b;
            if (!batch.is_null()) {
                const auto srno = db::posting_figure(batch);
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
                const auto f = db::posting_figure(rs.field("totoa_pur"));
                if (!f || *f > rt::max_amount || *f < Currency()) {
                    // read alone: no line follows a record its cost row
                    // cannot hold to
                    if (!for_return) return {};
                    throw refusal::SaveRefused(refusal::RefusalKind::Invalid,
                                               "Invoice " + invoice +
                                                   " holds a cost that is no figure the shop can use: its goods "
                                                   "cannot be costed for a return");
                }
                booked = *f;
            }
        }
    }
    // a sale stored before sales recorded their draws: its record rebuilt
    // once, now, and kept
    if (!recorded && booked && for_return) rebuild(c, sold, first_srno, *booked);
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
    return {booked, drawn};
}

std::map<std::int64_t, RecordedLine> recorded_lines(db::Connection& c, const std::string& invoice) {
    const SaleRecord sale(c, invoice, SaleRecord::ReadAlone{});
    std::map<std::int64_t, RecordedLine> out;
    for (const auto& [n, l] : sale.lines_) {
        RecordedLine& r = out[n];
        r.srno = l.srno;
        r.item = l.item;
        r.qty = l.qty;
        if (!l.fits) continue;
        r.drawn.emplace();
        for (const auto& d : l.drawn) r.drawn->push_back({d.batch, d.qty, d.unit});
    }
    return out;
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

}  // namespace return_cost
