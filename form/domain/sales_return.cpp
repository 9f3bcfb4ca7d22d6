#include "form/domain/sales_return.h"

#include <cassert>
#include <cstdlib>
#include <map>

#include "form/domain/stock_item.h"
#include "form/domain/database.h"
#include "form/domain/refusal.h"
#include "form/domain/document_figures.h"
#include "form/domain/doc_number.h"
#include "form/domain/named_rows.h"
#include "form/domain/posting.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/error.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/rounding.h"

namespace sales_return {

namespace {

using rt::Currency;

// Item codes compare without case, as the tables' keys do.
std::string key(const std::string& code) {
    std::string k = code;
    for (char& ch : k)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
    return k;
}

Currency number_of(const db::Value& v) {
    if (v.is_null()) return Currency();
    const std::string t = v.text();
    if (t.find_first_not_of(' ') == std::string::npos) return Currency();
    if (rt::is_numeric(t)) return v.currency();
    return Currency::from_double(rt::val(t));
}

// What a purchase brought in of an item less what went back to its
// supplier: how much its batch may hold.
Currency batch_limit(db::Connection& c, const std::string& code, const std::string& purchase, Currency* unit_cost) {
    auto p = c.read("select pur_qty, pur_cost from purchase where item_code = ? AND purchse_code = ? ORDER BY srno",
                    code, purchase);
    if (p.eof()) throw refusal::missing_row("Purchase " + purchase + " of item " + code + " is missing");
    const Currency bought = number_of(p.field("pur_qty"));
    if (unit_cost) *unit_cost = number_of(p.field("pur_cost"));
    p.close();
    auto r = c.read("select sum(rtn_qty) as q from puchase_return where itemcode = ? and pur_supply = ?", code,
                    purchase);
    const Currency back = r.eof() ? Currency() : number_of(r.field("q"));
    return bought - back;
}

}  // namespace

namespace {

// n x a / b to the cent, half away from zero, computed wide; nothing when it
// passes what a document holds (rt::max_amount).
std::optional<Currency> share(Currency n, Currency a, Currency b) {
    if (b <= Currency() || a <= Currency() || n == Currency()) return Currency();
    const __int128 numerator = __int128(n.raw()) * a.raw();
    // the quotient's size first: document_cents_of raises past a 64-bit figure
    if (numerator / b.raw() > __int128(rt::max_amount.raw()) * 2) return std::nullopt;
    const Currency v = rt::document_cents_of(numerator, b.raw());
    if (v > rt::max_amount || v < -rt::max_amount) return std::nullopt;
    return v;
}

Currency must(std::optional<Currency> v) {
    // the arguments below are bounded by figures a document holds, so a
    // share of them is too; a stored row past them is refused before
    if (!v) throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The return is too large to be saved");
    return *v;
}

refusal::SaveRefused unreadable(const std::string& invoice, const std::string& what) {
    return refusal::SaveRefused(refusal::RefusalKind::Invalid,
                                "Invoice " + invoice + " holds " + what +
                                    " that is no figure the shop can use: its goods cannot be priced for a return");
}

// A figure of an invoice row; an empty one reads 0 where `required` is
// false (a line without a rate), and is refused where the return would
// otherwise give back 0 for goods that were paid (its total and net).
Currency stored(const db::Value& v, const std::string& invoice, const std::string& what, bool required = false) {
    if (v.is_null()) {
        if (required) throw unreadable(invoice, what);
        return Currency();
    }
    const auto f = db::figure(v);
    if (!f || *f > rt::max_amount || *f < -rt::max_amount) throw unreadable(invoice, what);
    return *f;
}

}  // namespace

Currency line_paid(Currency before, Currency amount, Currency total, Currency net) {
    if (!(total > Currency()) || !(net > Currency())) return Currency();
    return must(share(net, before + amount, total)) - must(share(net, before, total));
}

Currency refund_of(Currency paid, Currency sold, Currency returned, Currency qty) {
    if (!(sold > Currency())) return Currency();
    const Currency upto = returned + qty > sold ? sold : returned + qty;
    const Currency from = returned > sold ? sold : returned;
    return must(share(paid, upto, sold)) - must(share(paid, from, sold));
}

Currency unit_rate(Currency paid, Currency sold) {
    if (!(sold > Currency())) return Currency();
    return must(share(paid, Currency(1), sold));
}

std::optional<SoldLine> sold_line(db::Connection& c, const std::string& code, const std::string& invoice) {
    auto rs = c.read("select item, sale_qty, sale_rate, amount, net_sale_amount from sale_invoice "
                     "where sales_invoice = ? ORDER BY srno",
                     invoice);
    std::optional<SoldLine> line;
    Currency before, total, net;
    bool first = true;
    for (; !rs.eof() && !line; rs.move_next()) {
        if (first) {
            // the invoice's total and net stand on every row
            total = stored(rs.field("amount"), invoice, "a total", true);
            net = stored(rs.field("net_sale_amount"), invoice, "a net amount", true);
            first = false;
        }
        const Currency qty = stored(rs.field("sale_qty"), invoice, "a quantity");
        const Currency rate = stored(rs.field("sale_rate"), invoice, "a rate");
        const auto amount = document_figures::line_amount(qty, rate);
        if (!amount) throw unreadable(invoice, "a line");
        if (key(rs.field("item").text_or("")) == key(code)) {
            const Currency paid = line_paid(before, *amount, total, net);
            line = SoldLine{qty, paid, unit_rate(paid, qty)};
        }
        const auto sum = rt::checked_sum(before, *amount);
        if (!sum) throw unreadable(invoice, "a line");
        before = *sum;
    }
    return line;
}

std::optional<Refund> line_refund(db::Connection& c, const std::string& code, const std::string& invoice,
                                  Currency qty, Currency pending) {
    const auto line = sold_line(c, code, invoice);
    if (!line) return std::nullopt;
    const Currency returned = returned_qty(c, code, invoice) + pending;
    return Refund{line->rate, refund_of(line->paid, line->qty, returned, qty)};
}

std::optional<Currency> invoice_rate(db::Connection& c, const std::string& code, const std::string& invoice) {
    const auto line = sold_line(c, code, invoice);
    if (!line) return std::nullopt;
    return line->rate;
}

std::optional<Currency> sold_qty(db::Connection& c, const std::string& code, const std::string& invoice) {
    auto rs = c.read("select sale_qty from sale_invoice where item = ? and sales_invoice = ? ORDER BY srno", code,
                     invoice);
    if (rs.eof()) return std::nullopt;
    return number_of(rs.field("sale_qty"));
}

Currency returned_qty(db::Connection& c, const std::string& code, const std::string& invoice) {
    Currency sum;
    auto rs = c.read("select rtn_qty from seles_return where item_code = ? and Sold_code = ? ORDER BY srno", code,
                     invoice);
    for (; !rs.eof(); rs.move_next()) sum += number_of(rs.field("rtn_qty"));
    return sum;
}

Currency returnable_qty(db::Connection& c, const std::string& code, const std::string& invoice) {
    const auto sold = sold_qty(c, code, invoice);
    if (!sold) return Currency();
    return *sold - returned_qty(c, code, invoice);
}

namespace {

// The cost of units taken into batches, each batch's units at its own unit
// cost: summed exactly (ten-thousandths x ten-thousandths), rounded to the
// cent once.
struct Cost {
    __int128 exact = 0;
    void add(Currency qty, Currency unit) { exact += __int128(qty.raw()) * unit.raw(); }
    Currency cents(const std::string& code) const {
        const __int128 bound = __int128(rt::max_amount.raw()) * 10000;
        if (exact > bound || exact < -bound)
            throw refusal::SaveRefused(refusal::RefusalKind::Invalid,
                                       "The cost of the returned units of item " + code +
                                           " is past what the shop can hold: nothing was saved");
        return rt::document_cents_of(exact, 10000);
    }
};

}  // namespace

Currency refill_batches(db::Connection& c, const std::string& code, Currency qty) {
    Cost cost;
    Currency rest = qty;
    std::string older = "select srno, puchase_code from stock_replas where pur_qty <= 0 AND item_code = ? ";
    std::optional<std::int64_t> first_srno;
    {
        auto first = c.read("select srno, puchase_code, pur_qty from stock_replas1 where item_code = ? ORDER BY srno",
                            code);
        if (!first.eof()) {
            const std::int64_t n = first.field("srno").integer();
            const std::string p = first.field("puchase_code").text_or("");
            const Currency held = number_of(first.field("pur_qty"));
            first.close();
            first_srno = n;
            Currency unit;
            const Currency full = batch_limit(c, code, p, &unit);
            Currency room = full - held;
            if (room < Currency()) room = Currency();
            const Currency taken = qty <= room ? qty : room;
            cost.add(taken, unit);
            c.exec("UPDATE stock_replas SET pur_qty = ? WHERE srno = ?", (held + taken).text(), n);
            rest = qty - taken;
            if (rest <= Currency()) return cost.cents(code);
        }
    }
    struct Batch {
        std::int64_t srno;
        std::string purchase;
    };
    std::vector<Batch> emptied;
    {
        auto rs = first_srno ? c.read(older + "AND srno < ? ORDER BY srno DESC", code, *first_srno)
                             : c.read(older + "ORDER BY srno DESC", code);
        for (; !rs.eof(); rs.move_next())
            emptied.push_back({rs.field("srno").integer(), rs.field("puchase_code").text_or("")});
    }
    for (const Batch& b : emptied) {
        Currency unit;
        const Currency capacity = batch_limit(c, code, b.purchase, &unit);
        if (capacity <= Currency()) continue;
        const Currency taken = rest <= capacity ? rest : capacity;
        cost.add(taken, unit);
        c.exec("UPDATE stock_replas SET pur_qty = ? WHERE srno = ?", taken.text(), b.srno);
        rest -= taken;
        if (rest <= Currency()) break;
    }
    return cost.cents(code);  // a rest no batch could take stays out of the batches
}

std::string post(db::Connection& c, const Header& h, const std::vector<Line>& lines) {
    if (lines.empty())
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The return has no lines: nothing was saved");
    if (h.adjustment < Currency())
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "Adjustment Amount Not Vailed");
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    named_rows::require_party(c, named_rows::Party::Customer, h.customer);
    // a non-inventory item where the return window finds it
    named_rows::require_line_items(c, lines, named_rows::ItemList::Returned);
    // each line priced from its invoice as it stands now, after what was
    // returned of it before (at any till, and on this return's earlier lines)
    std::vector<Refund> refunds;
    std::map<std::pair<std::string, std::string>, Currency> pending;  // by code and invoice
    Currency total, total_qty;
    for (const Line& l : lines) {
        Currency& before = pending[{key(l.code), key(l.invoice)}];
        const Currency left = returnable_qty(c, l.code, l.invoice) - before;
        if (l.qty > left)
            throw refusal::SaveRefused(refusal::RefusalKind::ReturnedAlready, "SOld Qty    " + left.text());
        const auto refund = line_refund(c, l.code, l.invoice, l.qty, before);
        if (!refund) throw refusal::missing_row("Invoice " + l.invoice + " has no line of item " + l.code);
        before += l.qty;
        const auto sum = rt::checked_sum(total, refund->amount);
        const auto all = rt::checked_sum(total_qty, l.qty);
        if (!sum || !all)
            throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The return is too large to be saved");
        total = *sum;
        total_qty = *all;
        refunds.push_back(*refund);
    }
    const Currency net = total - h.adjustment;
    if (h.adjustment > Currency() && h.adjustment >= total)
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "Adjustment Amount Not Vailed");
    if (h.shown_net && *h.shown_net != net)
        throw document_figures::net_differs("return", rt::format_number(*h.shown_net, "#,##0.00"), net);
    assert(!(net < Currency()) && "a refund is never negative");
    const std::string number = doc_number::take(c, doc_number::Kind::SalesReturn, h.number);
    const std::string date = rt::format_date(h.date, "yyyy/mm/dd");
    const std::string time = rt::format_time(h.time, "hh:mm:ss");
    // each stock item's costs as the return found them, before any line
    // refills its batches
    std::map<std::string, std::pair<std::string, std::string>> costs;  // by code: average, last
    for (const Line& l : lines)
        if (stock_item::is_stock_code(l.code) && !costs.count(key(l.code)))
            costs[key(l.code)] = {posting::average_cost(c, l.code), posting::last_cost(c, l.code)};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const bool stock = stock_item::is_stock_code(l.code);
        Currency sih;
        if (stock) {
            auto s = c.read("select Qty from stock where Item_code = ? ORDER BY srno", l.code);
            if (s.eof()) throw refusal::missing_row(refusal::no_stock_row(l.code));
            sih = number_of(s.field("Qty"));
        }
        c.exec("INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, ret_rate, "
               "Adjustment, net_amount, Total_amount, total_qty, sih, avg12, last12, [date], [time], [user]) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               number, l.code, l.invoice, l.qty.text(), h.customer, refunds[i].rate.text(), h.adjustment.text(),
               net.text(), total.text(), total_qty.text(), stock ? sih.text() : "0",
               stock ? costs.at(key(l.code)).first : "0", stock ? costs.at(key(l.code)).second : "0", date, time,
               h.user);
        Currency cost;
        if (stock) {
            c.exec("UPDATE stock1 SET Qty = ? WHERE Item_code = ?", (sih + l.qty).text(), l.code);
            cost = refill_batches(c, l.code, l.qty);
        }
        c.exec("INSERT INTO sales_rtn_cost (sel_no, sel_rtn_no, total_qty, total_cost, item_code) "
               "VALUES (?, ?, ?, ?, ?)",
               l.invoice, number, l.qty.text(), cost.text(), l.code);
    }
    tx.commit();
    return number;
}

}  // namespace sales_return
