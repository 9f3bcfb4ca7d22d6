#include "form/domain/sales_return.h"

#include <cassert>
#include <cstdlib>
#include <map>
#include <set>

#include "form/domain/stock_item.h"
#include "form/domain/books.h"
#include "form/domain/database.h"
#include "form/domain/refusal.h"
#include "form/domain/document_figures.h"
#include "form/domain/doc_number.h"
#include "form/domain/named_rows.h"
#include "form/domain/posting.h"
#include "form/domain/return_cost.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/error.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/rounding.h"

namespace sales_return {

namespace {

using rt::Currency;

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
    const auto f = db::posting_figure(v);
    if (!f || *f > rt::max_amount || *f < -rt::max_amount) throw unreadable(invoice, what);
    return *f;
}

}  // namespace

Currency line_paid(Currency before, Currency amount, Currency total, Currency net) {
    if (!(total > Currency()) || !(net > Currency())) return Currency();
    // lines stored past their total share no more than the net
    const auto upto = [&](Currency a) { return a > total ? total : a; };
    return must(share(net, upto(before + amount), total)) - must(share(net, upto(before), total));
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

namespace {

// A line of an invoice as a return sees it: its place on the invoice, its
// item and what it sold and was paid.
struct InvoiceLine {
    std::int64_t line_no = 0;
    std::string item;  // stock_item::code_key()
    Currency qty, paid;
};

// Every line of an invoice, in order, with what it was paid; refused in
// words where a figure of the invoice cannot be read.
std::vector<InvoiceLine> invoice_lines(db::Connection& c, const std::string& invoice) {
    auto rs = c.read("select item, sale_qty, sale_rate, amount, net_sale_amount from sale_invoice "
                     "where sales_invoice = ? ORDER BY srno",
                     invoice);
    struct Row {
        std::string item;
        Currency qty, rate;
    };
    std::vector<Row> rows;
    Currency total, net;
    for (; !rs.eof(); rs.move_next()) {
        if (rows.empty()) {
            // the invoice's total and net stand on every row
            total = stored(rs.field("amount"), invoice, "a total", true);
            net = stored(rs.field("net_sale_amount"), invoice, "a net amount", true);
        }
        rows.push_back({stock_item::code_key(rs.field("item").text_or("")),
                        stored(rs.field("sale_qty"), invoice, "a quantity"),
                        stored(rs.field("sale_rate"), invoice, "a rate")});
    }
    // Each line's amount rounded once, as the sale listed and summed it; a
    // sale saved while a line was rounded at four decimals first and then to
    // the cent is priced by that rule where its total says so (a line of
    // 0.099 x 0.05 was 0.01 there, 0.00 now), so that it gives back what was
    // paid.
    const auto amounts = [&rows](bool twice) -> std::optional<std::pair<std::vector<Currency>, Currency>> {
        std::vector<Currency> each;
        Currency sum;
        for (const Row& r : rows) {
            const auto product = twice ? rt::checked_amount(r.qty, r.rate) : std::nullopt;
            const auto amount = twice ? (product ? std::optional(rt::document_cents(*product)) : std::nullopt)
                                      : document_figures::line_amount(r.qty, r.rate);
            const auto added = amount ? rt::checked_sum(sum, *amount) : std::nullopt;
            if (!added) return std::nullopt;
            each.push_back(*amount);
            sum = *added;
        }
        return std::pair(each, sum);
    };
    auto once = amounts(false);
    if (!once) throw unreadable(invoice, "a line");
    if (once->second != total)
        if (const auto twice = amounts(true); twice && twice->second == total) once = twice;
    const std::vector<Currency>& each = once->first;
    std::vector<InvoiceLine> lines;
    Currency before;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        lines.push_back({std::int64_t(i + 1), rows[i].item, rows[i].qty, line_paid(before, each[i], total, net)});
        before += each[i];
    }
    return lines;
}

// What a return of an item takes from each of the invoice's lines of it:
// what came back before fills the lines in order, and so does this return.
struct Part {
    const InvoiceLine* line;
    Currency before, qty;  // returned of the line before, and now
};

std::vector<Part> parts_of(const std::vector<InvoiceLine>& lines, const std::string& code, Currency returned,
                           Currency qty) {
    std::vector<Part> parts;
    for (const InvoiceLine& l : lines) {
        if (l.item != stock_item::code_key(code)) continue;
        const Currency sold = l.qty > Currency() ? l.qty : Currency();
        const Currency before = returned < sold ? returned : sold;
        returned -= before;
        const Currency room = sold - before;
        const Currency now = qty < room ? qty : room;
        qty -= now;
        parts.push_back({&l, before, now});
    }
    return parts;
}

// The item's lines summed: what it sold and was paid on the invoice.
SoldLine summed(const std::vector<Part>& parts) {
    SoldLine s{};
    for (const Part& p : parts) {
        s.qty += p.line->qty;
        s.paid += p.line->paid;
    }
    s.rate = unit_rate(s.paid, s.qty);
    return s;
}

// What a return's parts refund, each by its own line's rule, and the rate
// a unit of the item was paid on its lines together.
Refund refund_of_parts(const std::vector<Part>& parts) {
    Refund r{summed(parts).rate, Currency()};
    for (const Part& p : parts) r.amount += refund_of(p.line->paid, p.line->qty, p.before, p.qty);
    return r;
}

}  // namespace

std::optional<SoldLine> sold_line(db::Connection& c, const std::string& code, const std::string& invoice) {
    const auto lines = invoice_lines(c, invoice);
    const auto parts = parts_of(lines, code, Currency(), Currency());
    if (parts.empty()) return std::nullopt;
    return summed(parts);
}

std::optional<Refund> line_refund(db::Connection& c, const std::string& code, const std::string& invoice,
                                  Currency qty, Currency pending) {
    const auto lines = invoice_lines(c, invoice);
    const auto parts = parts_of(lines, code, returned_qty(c, code, invoice) + pending, qty);
    if (parts.empty()) return std::nullopt;
    return refund_of_parts(parts);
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
    Currency sum;  // every line of the item on the invoice
    // as the return prices the invoice: a line without a quantity sold none
    for (; !rs.eof(); rs.move_next()) sum += stored(rs.field("sale_qty"), invoice, "a quantity");
    return sum;
}

Currency returned_qty(db::Connection& c, const std::string& code, const std::string& invoice) {
    Currency sum;
    auto rs = c.read("select rtn_qty from seles_return where item_code = ? and Sold_code = ? ORDER BY srno", code,
                     invoice);
    for (; !rs.eof(); rs.move_next()) {
        // an empty quantity returned is unknown too: read as none returned,
        // the invoice's goods could come back twice
        const auto q = db::known_figure(rs.field("rtn_qty"));
        if (!q || *q > rt::max_amount || *q < -rt::max_amount)
            throw refusal::SaveRefused(refusal::RefusalKind::Invalid,
                                       "A return of item " + code + " from invoice " + invoice +
                                           " holds a quantity that is no figure the shop can use: what is left "
                                           "to return of it cannot be told");
        sum += *q;
    }
    return sum;
}

Currency returnable_qty(db::Connection& c, const std::string& code, const std::string& invoice) {
    const auto sold = sold_qty(c, code, invoice);
    if (!sold) return Currency();
    return *sold - returned_qty(c, code, invoice);
}

std::string post(db::Connection& c, const Header& h, const std::vector<Line>& lines) {
    if (lines.empty())
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The return has no lines: nothing was saved");
    if (h.adjustment < Currency())
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "Adjustment Amount Not Vailed");
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    const books::Batches found = books::read(c, lines);
    named_rows::require_party(c, named_rows::Party::Customer, h.customer);
    // a non-inventory item where the return window finds it
    named_rows::require_line_items(c, lines, named_rows::ItemList::Returned);
    // each line priced from its invoice as it stands now, after what was
    // returned of it before (at any till, and on this return's earlier lines)
    std::map<std::string, std::vector<InvoiceLine>> invoices;  // by invoice, read once
    std::vector<Refund> refunds;
    std::vector<std::vector<Part>> parts;
    std::map<std::pair<std::string, std::string>, Currency> pending;  // by code and invoice
    Currency total, total_qty;
    for (const Line& l : lines) {
        Currency& before = pending[{stock_item::code_key(l.code), stock_item::code_key(l.invoice)}];
        const Currency left = returnable_qty(c, l.code, l.invoice) - before;
        if (l.qty > left)
            throw refusal::SaveRefused(refusal::RefusalKind::ReturnedAlready, "SOld Qty    " + left.text());
        auto inv = invoices.find(stock_item::code_key(l.invoice));
        if (inv == invoices.end())
            inv = invoices.emplace(stock_item::code_key(l.invoice), invoice_lines(c, l.invoice)).first;
        auto line_parts = parts_of(inv->second, l.code, returned_qty(c, l.code, l.invoice) + before, l.qty);
        if (line_parts.empty()) throw refusal::missing_row("Invoice " + l.invoice + " has no line of item " + l.code);
        const Refund refund = refund_of_parts(line_parts);
        before += l.qty;
        const auto sum = rt::checked_sum(total, refund.amount);
        const auto all = rt::checked_sum(total_qty, l.qty);
        if (!sum || !all)
            throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The return is too large to be saved");
        total = *sum;
        total_qty = *all;
        refunds.push_back(refund);
        parts.push_back(std::move(line_parts));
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
        if (stock_item::is_stock_code(l.code) && !costs.count(stock_item::code_key(l.code)))
            costs[stock_item::code_key(l.code)] = {posting::average_cost(c, l.code), posting::last_cost(c, l.code)};
    // each invoice's cost record, read before the return writes a row of
    // it: what its earlier returns took and gave back is theirs alone
    std::map<std::string, return_cost::SaleRecord> sales;  // by invoice, read once
    for (const Line& l : lines)
        if (stock_item::is_stock_code(l.code) && !sales.count(stock_item::code_key(l.invoice)))
            sales.emplace(stock_item::code_key(l.invoice), return_cost::SaleRecord(c, l.invoice));
    return_cost::OwnBatches own(number);
    Currency refunded;  // the lines' refunds so far: each line's share of the net follows
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const bool stock = stock_item::is_stock_code(l.code);
        Currency sih;
        if (stock) {
            auto s = c.read("select Qty from stock where Item_code = ? ORDER BY srno", l.code);
            if (s.eof()) throw refusal::missing_row(refusal::no_stock_row(l.code));
            // an empty stock in hand is none, which the return's units
            // replace; one that is no figure cannot be moved
            const auto in_hand = db::posting_figure(s.field("Qty"));
            if (!in_hand) throw refusal::missing_row(refusal::unreadable_stock(l.code));
            sih = *in_hand;
        }
        // the line's share of the net: the adjustment shared by the refunds,
        // so that the lines add up to the net to the cent
        const Currency line_net = line_paid(refunded, refunds[i].amount, total, net);
        refunded += refunds[i].amount;
        c.exec(
            "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, ret_rate, "
            "Adjustment, net_amount, Total_amount, total_qty, sih, avg12, last12, [date], [time], [user], "
            "rtn_amount, rtn_net) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            number, l.code, l.invoice, l.qty.text(), h.customer, refunds[i].rate.text(), h.adjustment.text(),
            net.text(), total.text(), total_qty.text(), stock ? sih.text() : "0",
            stock ? costs.at(stock_item::code_key(l.code)).first : "0",
            stock ? costs.at(stock_item::code_key(l.code)).second : "0", date, time, h.user, refunds[i].amount.text(),
            line_net.text());
        Currency cost;
        if (stock) {
            c.exec("UPDATE stock1 SET Qty = ? WHERE Item_code = ?", (sih + l.qty).text(), l.code);
            auto& sale = sales.at(stock_item::code_key(l.invoice));
            // each part's units back at what they cost when they went out
            for (const Part& p : parts[i]) {
                const auto part_cost = rt::checked_sum(
                    cost, sale.take_back(c, l.code, {p.line->line_no, p.before, p.qty}, own));
                if (!part_cost)
                    throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The return is too large to be saved");
                cost = *part_cost;
            }
        }
        c.exec("INSERT INTO sales_rtn_cost (sel_no, sel_rtn_no, total_qty, total_cost, item_code) "
               "VALUES (?, ?, ?, ?, ?)",
               l.invoice, number, l.qty.text(), cost.text(), l.code);
    }
    std::set<std::string> not_held;  // invoices whose returns are not held to their cost row
    for (const auto& [invoice, sale] : sales)
        if (!sale.held_to_cost_row()) not_held.insert(invoice);
    books::sales_return_kept(c, found, number, not_held);
    tx.commit();
    return number;
}

}  // namespace sales_return
