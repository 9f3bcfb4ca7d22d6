#include "form/domain/books.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

#include "form/domain/stock_item.h"
#include "platform/db/connection.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/number.h"

namespace books {

namespace {

// Money x 10^8 as "12.3456" (its ten-thousandths; the rest cut).
std::string shown(__int128 e) {
    const bool minus = e < 0;
    if (minus) e = -e;
    std::string text = rt::Currency::from_raw(std::int64_t(e / 10000)).text();
    if (minus) text.insert(text.begin(), '-');
    return text;
}

}  // namespace

std::string off(const Change& c) {
    const __int128 gap = c.batches - c.moved;
    if (gap <= c.allowed && gap >= -c.allowed) return "";
    return "the batches' value changed by " + shown(c.batches) + ", the document moved " + shown(c.moved) +
           " (rounding allowed " + shown(c.allowed) + ")";
}

#ifdef NDEBUG

Batches read(db::Connection&, const std::vector<std::string>&) { return {}; }
void sale_kept(db::Connection&, const Batches&, const std::string&) {}
void sales_return_kept(db::Connection&, const Batches&, const std::string&, const std::set<std::string>&) {}
void purchase_kept(db::Connection&, const Batches&, const std::string&) {}
void purchase_return_kept(db::Connection&, const Batches&, const std::string&) {}

#else

namespace {

using rt::Currency;

std::string stored(const db::Value& v) { return v.text_or(""); }

std::int64_t newest(db::Connection& c, const char* table) {
    auto rs = c.read(std::string("select coalesce(max(srno), 0) as n from ") + table);
    return db::own_whole_number(rs.field("n"));
}

// A figure x 10^4 as stored; none for one no reader can use.
std::optional<__int128> raw(const std::string& text) {
    if (text.empty()) return 0;
    const auto f = db::figure(text);
    if (!f) return std::nullopt;
    return f->raw();
}

// The batches' value after less before, over the rows that changed; none
// when a changed row holds a figure no reader can use.
std::optional<__int128> batches_change(const Batches& before, const Batches& after) {
    __int128 change = 0;
    const auto worth = [](const Batches::Row& r) -> std::optional<__int128> {
        const auto q = raw(r.qty), u = raw(r.cost);
        if (!q || !u) return std::nullopt;
        return *q * *u;
    };
    for (const auto& [srno, row] : after.rows) {
        const auto was = before.rows.find(srno);
        if (was != before.rows.end() && was->second == row) continue;
        const auto now = worth(row);
        if (!now) return std::nullopt;
        change += *now;
        if (was == before.rows.end()) continue;
        const auto then = worth(was->second);
        if (!then) return std::nullopt;
        change -= *then;
    }
    for (const auto& [srno, row] : before.rows) {
        if (after.rows.count(srno)) continue;
        const auto then = worth(row);
        if (!then) return std::nullopt;
        change -= *then;
    }
    return change;
}

[[noreturn]] void stop(const std::string& document, const std::string& why) {
    std::fprintf(stderr, "tavrin: %s does not keep the books: %s\n", document.c_str(), why.c_str());
    std::fflush(stderr);
    std::abort();
}

// A quantity read as the checks count it: 0 for NULL or empty; none for a
// figure no reader can use.
std::optional<Currency> quantity(const db::Value& v) {
    if (v.is_null() || v.raw().find_first_not_of(' ') == std::string::npos) return Currency();
    return db::posting_figure(v);
}

// How far item `code`'s stock strays from what its batches hold, by
// tavrin-setup --check's rule: below what its open batches hold, or above
// them by more than customers brought back (ten-thousandths; 0 within the
// rule); none where a figure cannot be read or the item keeps no stock row.
std::optional<std::int64_t> strayed(db::Connection& c, const std::string& code) {
    std::optional<Currency> in_hand;
    {
        auto rs = c.read("select Qty from stock1 where Item_code = ? ORDER BY srno", code);
        if (rs.eof()) return std::nullopt;
        in_hand = db::posting_figure(rs.field("Qty"));
    }
    if (!in_hand) return std::nullopt;
    Currency held, back;
    for (const auto& [sql, sum] : {std::pair<const char*, Currency*>{"select pur_qty as q from stock_replas where "
                                                                    "item_code = ? ORDER BY srno",
                                                                    &held},
                                   {"select rtn_qty as q from seles_return where item_code = ? ORDER BY srno", &back}}) {
        auto rs = c.read(sql, code);
        for (; !rs.eof(); rs.move_next()) {
            const auto q = quantity(rs.field("q"));
            if (!q) return std::nullopt;
            if (*q > Currency()) *sum += *q;
        }
    }
    if (*in_hand < held) return (held - *in_hand).raw();
    if (*in_hand - held > back) return (*in_hand - held - back).raw();
    return 0;
}

// The checks every posting's change passes, beside its value: no batch it
// put units into holds more than its purchase leaves room for, and the
// stock of every item it touched keeps to its batches as well as before.
void check_items(db::Connection& c, const Batches& before, const Batches& after, const std::string& document) {
    // the units each purchase's batches of an item hold, before and after
    struct Held {
        std::string item, purchase;  // as stored
        Currency before, after;
        bool changed = false;
    };
    std::map<std::pair<std::string, std::string>, Held> held;  // by item and purchase key
    std::set<std::string> touched;                            // item keys
    std::map<std::string, std::string> codes;                 // item key -> code as stored
    const auto add = [&](const Batches::Row& r, Currency Held::*side, bool changed) {
        Held& h = held[{stock_item::code_key(r.item), stock_item::code_key(r.purchase)}];
        h.item = r.item;
        h.purchase = r.purchase;
        if (const auto q = db::figure(r.qty); q && *q > Currency()) h.*side += *q;
        h.changed = h.changed || changed;
        if (changed) {
            touched.insert(stock_item::code_key(r.item));
            codes.emplace(stock_item::code_key(r.item), r.item);
        }
    };
    for (const auto& [srno, row] : before.rows) {
        const auto now = after.rows.find(srno);
        add(row, &Held::before, now == after.rows.end() || !(now->second == row));
    }
    for (const auto& [srno, row] : after.rows) {
        const auto was = before.rows.find(srno);
        add(row, &Held::after, was == before.rows.end() || !(was->second == row));
    }
    for (const auto& [key, h] : held) {
        if (!h.changed || !(h.after > h.before)) continue;
        std::optional<Currency> room;
        {
            auto rs = c.read("select pur_qty from purchase where item_code = ? and purchse_code = ? ORDER BY srno",
                             h.item, h.purchase);
            for (; !rs.eof(); rs.move_next()) room = room.value_or(Currency()) + db::posting_figure_or_zero(rs.field("pur_qty"));
        }
        if (!room) continue;  // opening stock, a return's own batch: no purchase to keep to
        {
            auto rs = c.read("select rtn_qty from puchase_return where itemcode = ? and pur_supply = ? ORDER BY srno",
                             h.item, h.purchase);
            for (; !rs.eof(); rs.move_next()) *room -= db::posting_figure_or_zero(rs.field("rtn_qty"));
        }
        if (h.after > *room)
            stop(document, "purchase " + h.purchase + "'s batches of item " + h.item + " hold " + h.after.text() +
                               ", more than it leaves room for (" + room->text() + ")");
    }
    for (const auto& [key, was] : before.strayed) touched.insert(key);
    for (const std::string& key : touched) {
        if (!stock_item::is_stock_code(key)) continue;
        const auto at = before.strayed.find(key);
        if (at != before.strayed.end() && !at->second) continue;  // it could not be told before
        const auto code = codes.find(key);
        const auto now = strayed(c, code != codes.end() ? code->second : key);
        const std::int64_t then = at != before.strayed.end() ? *at->second : 0;
        if (now && *now > then)
            stop(document, "item " + key + "'s stock strays " + Currency::from_raw(*now).text() +
                               " from what its batches hold (it strayed " + Currency::from_raw(then).text() + ")");
    }
}

void check(db::Connection& c, const Batches& before, const std::string& document, std::optional<__int128> moved,
           __int128 allowed) {
    const Batches after = read(c, {});
    const auto change = batches_change(before, after);
    if (change && moved) {  // else a figure no reader can use: the books are unknown
        const std::string why = off({*change, *moved, allowed});
        if (!why.empty()) stop(document, why);
    }
    check_items(c, before, after, document);
}

constexpr __int128 kHalfCent = __int128(50) * 10000;  // money x 10^8

// A sum of stored money figures, NULL as 0; none when one cannot be read.
std::optional<Currency> money_sum(db::Recordset rs, const char* column) {
    Currency sum;
    for (; !rs.eof(); rs.move_next()) {
        const db::Value v = rs.field(column);
        if (v.is_null()) continue;
        const auto f = db::posting_figure(v);
        if (!f) return std::nullopt;
        sum += *f;
    }
    return sum;
}

// A sales return gives back no more than its invoice's cost row, every
// return of the invoice counted, and one that completes the invoice exactly
// that, where its earlier returns had not reached it and each stored its
// cost row.
void invoice_kept(db::Connection& c, const Batches& before, const std::string& number, const std::string& invoice) {
    Currency booked;
    {
        auto rs = c.read("select totoa_pur from cost_total where sales_no = ? ORDER BY srno", invoice);
        if (rs.eof()) return;  // no cost row: nothing to keep within
        const db::Value v = rs.field("totoa_pur");
        if (!v.is_null() && v.raw().find_first_not_of(' ') != std::string::npos) {
            const auto f = db::posting_figure(v);
            if (!f) return;
            booked = *f;
        }
    }
    const auto earlier = money_sum(
        c.read("select total_cost from sales_rtn_cost where sel_no = ? and srno <= ? ORDER BY srno", invoice,
               before.return_cost_rows),
        "total_cost");
    const auto all = money_sum(c.read("select total_cost from sales_rtn_cost where sel_no = ? ORDER BY srno", invoice),
                               "total_cost");
    if (!earlier || !all || !(*earlier < booked)) return;
    const std::string document = "sales return " + number;
    if (*all > booked)
        stop(document, "invoice " + invoice + "'s returns give back " + all->text() + " in all, more than its cost row (" +
                           booked.text() + ")");
    // whether every stock item of the invoice came back whole
    std::map<std::string, Currency> out;  // by item key: sold less returned
    {
        auto rs = c.read("select item, sale_qty from sale_invoice where sales_invoice = ? ORDER BY srno", invoice);
        for (; !rs.eof(); rs.move_next()) {
            const std::string key = stock_item::code_key(rs.field("item").text_or(""));
            if (!stock_item::is_stock_code(key)) continue;
            const auto q = db::posting_figure(rs.field("sale_qty"));
            if (!q) return;
            if (*q > Currency()) out[key] += *q;
        }
    }
    if (out.empty()) return;
    {
        auto rs = c.read("select item_code, rtn_qty from seles_return where Sold_code = ? ORDER BY srno", invoice);
        for (; !rs.eof(); rs.move_next()) {
            const auto at = out.find(stock_item::code_key(rs.field("item_code").text_or("")));
            if (at == out.end()) continue;
            const auto q = db::posting_figure(rs.field("rtn_qty"));
            if (!q) return;
            at->second -= *q;
        }
    }
    for (const auto& [key, left] : out)
        if (left > Currency()) return;  // not yet back whole
    {
        // a return that stored no cost row took back its units' share and
        // booked none of it: what the invoice's returns give back falls
        // short by that
        auto rs = c.read("select count(*) as n from seles_return r where r.Sold_code = ? and not exists "
                         "(select 1 from sales_rtn_cost t where t.sel_no = r.Sold_code "
                         "and t.sel_rtn_no = r.seles_return_code and t.item_code = r.item_code)",
                         invoice);
        if (db::own_whole_number(rs.field("n")) > 0) return;
    }
    if (*all != booked)
        stop(document, "it completes invoice " + invoice + ", whose returns give back " + all->text() +
                           " in all, not its cost row (" + booked.text() + ")");
}

}  // namespace

Batches read(db::Connection& c, const std::vector<std::string>& codes) {
    Batches b;
    {
        auto rs = c.read("select srno, puchase_code, item_code, pur_qty, pur_cost from stock_replas ORDER BY srno");
        for (; !rs.eof(); rs.move_next())
            b.rows[db::own_whole_number(rs.field("srno"))] = {stored(rs.field("puchase_code")), stored(rs.field("item_code")),
                                                  stored(rs.field("pur_qty")), stored(rs.field("pur_cost"))};
    }
    for (const std::string& code : codes) {
        const std::string key = stock_item::code_key(code);
        if (stock_item::is_stock_code(key) && !b.strayed.count(key)) b.strayed[key] = strayed(c, code);
    }
    b.cost_rows = newest(c, "cost_total");
    b.return_cost_rows = newest(c, "sales_rtn_cost");
    b.purchase_rows = newest(c, "purchase");
    b.purchase_return_rows = newest(c, "puchase_return");
    return b;
}

void sale_kept(db::Connection& c, const Batches& before, const std::string& invoice) {
    // its cost row: what its units cost, to the cent (empty: it took from no batch)
    std::optional<__int128> cost = 0;
    auto rs = c.read("select totoa_pur from cost_total where sales_no = ? and srno > ? ORDER BY srno", invoice,
                     before.cost_rows);
    for (; !rs.eof(); rs.move_next()) {
        const auto f = raw(rs.field("totoa_pur").text_or(""));
        cost = cost && f ? std::optional<__int128>(*cost + *f * 10000) : std::nullopt;
    }
    rs.close();
    check(c, before, "sale " + invoice, cost ? std::optional<__int128>(-*cost) : std::nullopt, kHalfCent);
}

void sales_return_kept(db::Connection& c, const Batches& before, const std::string& number,
                       const std::set<std::string>& not_held) {
    std::optional<__int128> back = 0;
    __int128 allowed = 0;
    std::set<std::string> invoices;
    {
        auto rs = c.read("select sel_no, total_cost from sales_rtn_cost where sel_rtn_no = ? and srno > ? "
                         "ORDER BY srno",
                         number, before.return_cost_rows);
        for (; !rs.eof(); rs.move_next()) {
            const auto f = raw(rs.field("total_cost").text_or(""));
            back = back && f ? std::optional<__int128>(*back + *f * 10000) : std::nullopt;
            allowed += 2 * kHalfCent;  // cents up to its units less cents before them
            invoices.insert(rs.field("sel_no").text_or(""));
        }
    }
    check(c, before, "sales return " + number, back, allowed);
    for (const std::string& invoice : invoices)
        if (!not_held.count(stock_item::code_key(invoice))) invoice_kept(c, before, number, invoice);
}

void purchase_kept(db::Connection& c, const Batches& before, const std::string& number) {
    std::optional<__int128> bought = 0;
    auto rs = c.read("select pur_qty, pur_cost from purchase where purchse_code = ? and srno > ? ORDER BY srno",
                     number, before.purchase_rows);
    for (; !rs.eof(); rs.move_next()) {
        const auto q = raw(rs.field("pur_qty").text_or("")), u = raw(rs.field("pur_cost").text_or(""));
        bought = bought && q && u ? std::optional<__int128>(*bought + *q * *u) : std::nullopt;
    }
    rs.close();
    check(c, before, "purchase " + number, bought, 0);
}

void purchase_return_kept(db::Connection& c, const Batches& before, const std::string& number) {
    // its total: its lines' amounts, before any adjustment (which is money
    // between the shop and the supplier, not goods)
    std::optional<__int128> sent;
    __int128 allowed = 0;
    auto rs = c.read("select total_amount from puchase_return where puchase_return_code = ? and srno > ? "
                     "ORDER BY srno",
                     number, before.purchase_return_rows);
    for (; !rs.eof(); rs.move_next()) {
        if (!sent) {
            const auto f = raw(rs.field("total_amount").text_or(""));
            if (!f) return;
            sent = *f * 10000;
        }
        allowed += 2 * kHalfCent;  // each line: cents up to its units less cents before them
    }
    rs.close();
    check(c, before, "purchase return " + number, sent ? std::optional<__int128>(-*sent) : std::nullopt, allowed);
}

#endif

}  // namespace books
