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
#include "platform/rt/error.h"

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
    if (unit_cost) *unit_cost = number_of(p.field("pur_cost")).round_whole();
    p.close();
    auto r = c.read("select sum(rtn_qty) as q from puchase_return where itemcode = ? and pur_supply = ?", code,
                    purchase);
    const Currency back = r.eof() ? Currency() : number_of(r.field("q"));
    return bought - back;
}

}  // namespace

namespace {
// To the cent, half to even.
Currency to_cents(Currency v) {
    const std::int64_t raw = v.raw();
    std::int64_t q = raw / 100, r = raw % 100;
    if (r < 0) {
        r += 100;
        q -= 1;
    }
    if (r > 50 || (r == 50 && (q % 2 != 0))) q += 1;
    return Currency::from_raw(q * 100);
}
}  // namespace

Currency return_rate(Currency sale_rate, Currency amount, Currency discount, Currency tax) {
    const Currency d = discount > tax ? discount - tax : tax - discount;
    const Currency share = amount == Currency() ? Currency() : d * sale_rate / amount;
    return to_cents(discount > tax ? sale_rate - share : sale_rate + share);
}

std::optional<Currency> invoice_rate(db::Connection& c, const std::string& code, const std::string& invoice) {
    auto rs = c.read("select sale_rate, amount, less_discount, tex_amount from sale_invoice "
                     "where sales_invoice = ? and item = ? ORDER BY srno",
                     invoice, code);
    if (rs.eof()) return std::nullopt;
    return return_rate(number_of(rs.field("sale_rate")), number_of(rs.field("amount")),
                       number_of(rs.field("less_discount")), number_of(rs.field("tex_amount")));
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

Currency refill_batches(db::Connection& c, const std::string& code, Currency qty) {
    Currency cost, unit, rest = qty;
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
            const Currency full = batch_limit(c, code, p, &unit);
            Currency room = full - held;
            if (room < Currency()) room = Currency();
            const Currency taken = qty <= room ? qty : room;
            cost += taken * unit;
            c.exec("UPDATE stock_replas SET pur_qty = ? WHERE srno = ?", (held + taken).text(), n);
            rest = qty - taken;
            if (rest <= Currency()) return cost;
        }
    }
    if (!first_srno) {
        // No batch holds stock: the newest batch's purchase prices the units.
        auto newest = c.read("select puchase_code from stock_replas where item_code = ? ORDER BY srno DESC", code);
        if (newest.eof()) return Currency();
        const std::string p = newest.field("puchase_code").text_or("");
        newest.close();
        batch_limit(c, code, p, &unit);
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
        const Currency capacity = batch_limit(c, code, b.purchase, nullptr);
        if (capacity <= Currency()) continue;
        const Currency taken = rest <= capacity ? rest : capacity;
        cost += taken * unit;
        c.exec("UPDATE stock_replas SET pur_qty = ? WHERE srno = ?", taken.text(), b.srno);
        rest -= taken;
        if (rest <= Currency()) break;
    }
    return cost;  // a rest no batch could take stays out of the batches
}

std::string post(db::Connection& c, const Header& h, const std::vector<Line>& lines) {
    if (lines.empty())
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The return has no lines: nothing was saved");
    document_figures::LineSums sums;
    for (const Line& l : lines)
        if (!sums.add(l.qty, l.rate))
            throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The return is too large to be saved");
    const Currency net = sums.amount - h.adjustment;
    if (h.adjustment < Currency() || (h.adjustment > Currency() && h.adjustment >= sums.amount))
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "Adjustment Amount Not Vailed");
    if (h.shown_net && *h.shown_net != net)
        throw document_figures::net_differs("return", rt::format_number(*h.shown_net, "#,##0.00"), net);
    assert(!(net < Currency()) && "a refund is never negative");
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    named_rows::require_party(c, named_rows::Party::Customer, h.customer);
    // a non-inventory item where the return window finds it
    named_rows::require_line_items(c, lines, named_rows::ItemList::Returned);
    const std::string number = doc_number::take(c, doc_number::Kind::SalesReturn, h.number);
    const std::string date = rt::format_date(h.date, "yyyy/mm/dd");
    const std::string time = rt::format_time(h.time, "hh:mm:ss");
    // each stock item's costs as the return found them, before any line
    // refills its batches
    std::map<std::string, std::pair<std::string, std::string>> costs;  // by code: average, last
    for (const Line& l : lines)
        if (stock_item::is_stock_code(l.code) && !costs.count(key(l.code)))
            costs[key(l.code)] = {posting::average_cost(c, l.code), posting::last_cost(c, l.code)};
    for (const Line& l : lines) {
        const bool stock = stock_item::is_stock_code(l.code);
        const Currency left = returnable_qty(c, l.code, l.invoice);
        if (l.qty > left)
            throw refusal::SaveRefused(refusal::RefusalKind::ReturnedAlready, "SOld Qty    " + left.text());
        Currency sih;
        if (stock) {
            auto s = c.read("select Qty from stock where Item_code = ? ORDER BY srno", l.code);
            if (s.eof()) throw refusal::missing_row(refusal::no_stock_row(l.code));
            sih = number_of(s.field("Qty"));
        }
        c.exec("INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, ret_rate, "
               "Adjustment, net_amount, Total_amount, total_qty, sih, avg12, last12, [date], [time], [user]) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               number, l.code, l.invoice, l.qty.text(), h.customer, l.rate.text(), h.adjustment.text(),
               net.text(), sums.amount.text(), sums.qty.text(), stock ? sih.text() : "0",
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
