#include "form/domain/books.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/number.h"

namespace books {

namespace {

// Money x 10^8 as "12.3456" (its ten-thousandths; the rest cut).
std::string shown(__int128 e) {
    const bool minus = e < 0;
    if (minus) e = -e;
    return (minus ? "-" : "") + rt::Currency::from_raw(std::int64_t(e / 10000)).text();
}

}  // namespace

std::string off(const Change& c) {
    const __int128 gap = c.batches - c.moved;
    if (gap <= c.allowed && gap >= -c.allowed) return "";
    return "the batches' value changed by " + shown(c.batches) + ", the document moved " + shown(c.moved) +
           " (rounding allowed " + shown(c.allowed) + ")";
}

#ifdef NDEBUG

Batches read(db::Connection&) { return {}; }
void sale_kept(db::Connection&, const Batches&, const std::string&) {}
void sales_return_kept(db::Connection&, const Batches&, const std::string&) {}
void purchase_kept(db::Connection&, const Batches&, const std::string&) {}
void purchase_return_kept(db::Connection&, const Batches&, const std::string&) {}

#else

namespace {

std::string stored(const db::Value& v) { return v.is_null() ? std::string() : v.text(); }

std::int64_t newest(db::Connection& c, const char* table) {
    auto rs = c.read(std::string("select coalesce(max(srno), 0) as n from ") + table);
    return rs.field("n").integer();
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
std::optional<__int128> batches_change(db::Connection& c, const Batches& before) {
    Batches after = read(c);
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

void check(db::Connection& c, const Batches& before, const std::string& document, std::optional<__int128> moved,
           __int128 allowed) {
    const auto change = batches_change(c, before);
    if (!change || !moved) return;  // a figure no reader can use: the books are unknown
    const std::string why = off({*change, *moved, allowed});
    if (!why.empty()) stop(document, why);
}

constexpr __int128 kHalfCent = __int128(50) * 10000;  // money x 10^8

}  // namespace

Batches read(db::Connection& c) {
    Batches b;
    {
        auto rs = c.read("select srno, pur_qty, pur_cost from stock_replas ORDER BY srno");
        for (; !rs.eof(); rs.move_next())
            b.rows[rs.field("srno").integer()] = {stored(rs.field("pur_qty")), stored(rs.field("pur_cost"))};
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

void sales_return_kept(db::Connection& c, const Batches& before, const std::string& number) {
    std::optional<__int128> back = 0;
    __int128 allowed = 0;
    auto rs = c.read("select total_cost from sales_rtn_cost where sel_rtn_no = ? and srno > ? ORDER BY srno", number,
                     before.return_cost_rows);
    for (; !rs.eof(); rs.move_next()) {
        const auto f = raw(rs.field("total_cost").text_or(""));
        back = back && f ? std::optional<__int128>(*back + *f * 10000) : std::nullopt;
        allowed += 2 * kHalfCent;  // cents up to its units less cents before them
    }
    rs.close();
    check(c, before, "sales return " + number, back, allowed);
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
