#include "form/domain/posting.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <tuple>

#include "form/domain/books.h"
#include "form/domain/cost_letters.h"
#include "form/domain/shop.h"
#include "form/domain/stock_item.h"
#include "form/domain/database.h"
#include "form/domain/refusal.h"
#include "form/domain/return_cost.h"
#include "form/domain/document_figures.h"
#include "form/domain/doc_number.h"
#include "form/domain/named_rows.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/rounding.h"
#include "platform/rt/text.h"

namespace posting {

namespace {

std::string date_text(const rt::Date& d) { return rt::format_date(d, "yyyy/mm/dd"); }
std::string time_text(const rt::Time& t) { return rt::format_time(t, "hh:mm:ss"); }

}  // namespace

std::optional<rt::Currency> stock_in_hand(db::Connection& c, const std::string& code) {
    auto rs = c.read("select Qty from stock where Item_code=? ORDER BY srno", code);
    if (rs.eof()) return std::nullopt;
    const auto q = db::posting_figure(rs.field("Qty"));
    if (!q) throw refusal::missing_row(refusal::unreadable_stock(code));
    return *q;
}

std::optional<rt::Currency> stock_in_hand(const std::string& code) { return stock_in_hand(database::conn(), code); }

std::optional<rt::Currency> BatchTotals::average() const {
    if (unusable || qty == rt::Currency()) return std::nullopt;
    return value / qty;
}

BatchTotals batch_totals(const std::string& code) { return batch_totals(database::conn(), code); }

BatchTotals batch_totals(db::Connection& c, const std::string& code) {
    BatchTotals t;
    auto rs = c.read("select pur_qty, pur_cost from stock_replas1 where item_code=? ORDER BY srno", code);
    for (; !rs.eof(); rs.move_next()) {
        const db::Value q = rs.field("pur_qty"), c = rs.field("pur_cost");
        ++t.batches;
        // summed without overflow: a figure or sum that cannot be held
        // leaves the average out instead of stopping the window
        const auto qty = db::posting_figure(q), cost = db::posting_figure(c);
        const auto line = qty && cost ? rt::checked_amount(*qty, *cost) : std::nullopt;
        const auto sum_q = qty ? rt::checked_sum(t.qty, *qty) : std::nullopt;
        const auto sum_v = line ? rt::checked_sum(t.value, *line) : std::nullopt;
        if (!sum_q || !sum_v) {
            t.unusable = true;
            continue;
        }
        t.qty = *sum_q;
        t.value = *sum_v;
    }
    return t;
}

std::string average_cost(db::Connection& c, const std::string& code) {
    const auto avg = batch_totals(c, code).average();
    return avg ? rt::document_cents(*avg).text() : "0";
}

std::string last_cost(db::Connection& c, const std::string& code) {
    // the newest line alone (the driver would hold every purchase of the item)
    auto rs = c.read("select pur_cost from purchase where item_code = ? ORDER BY srno DESC LIMIT 1", code);
    if (rs.eof()) return "0";
    const auto cost = db::posting_figure(rs.field("pur_cost"));
    return cost ? cost->text() : "0";
}

std::string like_contains(std::string_view text) {
    std::string p = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') p += '\\';
        p += c;
    }
    return p + "%";
}

std::string post_purchase(const PurchaseHeader& h, const std::vector<PurchaseLine>& lines) {
    return post_purchase(database::conn(), h, lines);
}

namespace {
// The averages of the items of `lines` as the document found them, before
// any of its lines is written (all its lines of an item store the same).
template <class Line>
std::map<std::string, std::string> averages(db::Connection& c, const std::vector<Line>& lines) {
    std::map<std::string, std::string> avg;
    for (const Line& l : lines)
        if (!avg.count(stock_item::code_key(l.code))) avg[stock_item::code_key(l.code)] = average_cost(c, l.code);
    return avg;
}

// The units an item's batches hold, every batch row summed; nothing when a
// remainder is no usable figure or the sum cannot be held.
std::optional<rt::Currency> batch_units(db::Connection& c, const std::string& code) {
    rt::Currency units;
    auto rs = c.read("select pur_qty from stock_replas where item_code = ? ORDER BY srno", code);
    for (; !rs.eof(); rs.move_next()) {
        const auto q = db::posting_figure(rs.field("pur_qty"));
        const auto sum = q ? rt::checked_sum(units, *q) : std::nullopt;
        if (!sum) return std::nullopt;
        units = *sum;
    }
    return units;
}
}  // namespace

std::string post_purchase(db::Connection& c, const PurchaseHeader& h, const std::vector<PurchaseLine>& lines) {
    if (lines.empty())
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The purchase has no lines: nothing was saved");
    document_figures::LineSums sums;
    for (const PurchaseLine& l : lines)
        if (!sums.add(l.qty, l.cost))
            throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The purchase is too large to be saved");
    if (h.shown_total && *h.shown_total != sums.amount)
        throw document_figures::net_differs("purchase", rt::format_number(*h.shown_total, "#,##0.00"), sums.amount,
                                            "total");
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    const books::Batches found = books::read(c, lines);
    named_rows::require_party(c, named_rows::Party::Supplier, h.supplier);
    named_rows::require_line_items(c, lines);
    const std::string number = doc_number::take(c, doc_number::Kind::Purchase, h.number);
    // the letters in force at this save code every line's cost
    const std::optional<shop::CostLetters> letters = shop::read_cost_letters(c);
    const auto avg = averages(c, lines);
    for (const PurchaseLine& l : lines) {
        const bool stock_item = stock_item::is_stock_code(l.code);
        const auto held = stock_in_hand(c, l.code);
        // A stock item whose stock row is gone gets it back from its item
        // master; without the item master nothing of the purchase is written.
        std::string name, lock = "0";
        if (stock_item && !held) {
            auto item = c.read("select New_item, lock from new_item1 where Item_code = ? ORDER BY srno", l.code);
            if (item.eof())
                throw refusal::missing_row("Item " + l.code + " is not in the item list");
            name = item.field("New_item").text_or("");
            if (item.field("lock").text_or("") == "1") lock = "1";
        }
        const rt::Currency sih = held.value_or(rt::Currency());
        c.exec(
            "INSERT INTO purchase (purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost, "
            "sell_cost, Total_amount, total_qty, sih, avg, [date], [time], [user]) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            number, h.supplier, l.code, cost_letters::purchase_code(letters, l.cost), l.qty.text(), l.cost.text(),
            l.sell.text(), sums.amount.text(), sums.qty.text(), sih.text(), avg.at(stock_item::code_key(l.code)),
            date_text(h.date), time_text(h.time), h.user);
        c.exec("UPDATE new_item1 SET Cost_rate = ?, Sell_rate = ? WHERE Item_code = ?", l.cost.text(),
               l.sell.text(), l.code);
        c.exec("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
               "VALUES (?, ?, ?, ?, ?)",
               number, l.code, l.qty.text(), l.cost.text(), l.sell.text());
        if (stock_item && held) {
            const rt::Currency now = stock_in_hand(c, l.code).value_or(rt::Currency());
            c.exec("UPDATE stock1 SET Qty = ?, sell_price = ?, cost_price = ? WHERE Item_code = ?",
                   (now + l.qty).text(), l.sell.text(), l.cost.text(), l.code);
        } else if (stock_item) {
            // its units are what its batches hold, this one's included, so
            // that stock and batches agree again
            const auto units = batch_units(c, l.code);
            if (!units) throw refusal::missing_row(refusal::no_stock_row(l.code));
            c.exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   l.code, name, units->text(), lock, l.sell.text(), l.cost.text());
        }
    }
    delete_parked(c, h.parked_rows);
    books::purchase_kept(c, found, number);
    tx.commit();
    return number;
}

void claim_unowned_parked(db::Connection& c, const std::string& till, const std::string& user) {
    if (c.read("select srno from temparli_purchse where till IS NULL").eof()) return;
    db::Transaction tx(c);
    c.exec("UPDATE temparli_purchse SET till = ?, [user] = ? WHERE till IS NULL", till, user);
    tx.commit();
}

db::Recordset read_parked(db::Connection& c, const std::string& till) {
    return c.read("select * from temparli_purchse where till = ? ORDER BY srno", till);
}

bool another_parked(db::Connection& c, const std::string& till, const std::string& user,
                    const std::vector<std::int64_t>& on_screen) {
    claim_unowned_parked(c, till, user);
    auto rs = read_parked(c, till);
    for (; !rs.eof(); rs.move_next()) {
        if (rs.field("purchse_code").text_or("").empty()) continue;
        const std::int64_t srno = db::own_whole_number(rs.field("srno"));
        if (std::find(on_screen.begin(), on_screen.end(), srno) == on_screen.end()) return true;
    }
    return false;
}

void delete_parked(db::Connection& c, const std::vector<std::int64_t>& rows) {
    for (std::int64_t srno : rows) c.exec("DELETE FROM temparli_purchse WHERE srno = ?", srno);
}

void discard_parked(db::Connection& c, const std::vector<std::int64_t>& rows) {
    db::Transaction tx(c);
    delete_parked(c, rows);
    tx.commit();
}

Parked read_parked_purchase(db::Connection& c, const std::string& till) {
    Parked p;
    auto rs = read_parked(c, till);
    if (rs.eof()) return p;
    const auto text = [&rs](const char* field) { return rs.field(field).text_or(""); };
    p.header = {text("purchse_code"), text("suplier_code"), text("supplier_name"), text("supplier_add"), text("user"),
                till};
    for (; !rs.eof(); rs.move_next()) {
        p.rows.push_back(db::own_whole_number(rs.field("srno")));
        p.lines.push_back({text("item_code"), text("item_name"), text("cost_code"), text("pur_qty"), text("pur_cost"),
                           text("sell_cost"), text("avg")});
    }
    return p;
}

void park_purchase(db::Connection& c, const ParkedPurchase& p, const std::vector<ParkedLine>& lines,
                   const std::vector<std::int64_t>& replacing) {
    db::Transaction tx(c);
    delete_parked(c, replacing);
    for (const ParkedLine& l : lines)
        c.exec("INSERT INTO temparli_purchse (purchse_code, suplier_code, supplier_name, supplier_add, "
               "item_code, item_name, cost_code, pur_qty, pur_cost, sell_cost, avg, [user], till) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               p.number, p.supplier_code, p.supplier_name, p.supplier_address, l.code, l.name, l.cost_code, l.qty,
               l.cost, l.sell, l.avg, p.user, p.till);
    tx.commit();
}

namespace {

// What a return's earlier lines have taken: units by batch (srno), and what
// they sent back by item and purchase, exactly (units x unit cost, in
// ten-thousandths squared).
struct ReturnPending {
    std::map<std::int64_t, rt::Currency> taken;
    std::map<std::pair<std::string, std::string>, __int128> sent;
};

// A part and the batches its units leave: each batch's srno and what it
// holds after.
struct PlannedPart {
    ReturnPart part;
    std::vector<std::pair<std::int64_t, rt::Currency>> leaves;
};

rt::Currency sum_or_refuse(rt::Currency a, rt::Currency b) {
    const auto sum = rt::checked_sum(a, b);
    if (!sum) throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The return is too large to be saved");
    return *sum;
}

// What earlier returns of item `code` of `purchase` sent back, exactly
// (units x unit cost, in ten-thousandths squared). A row whose cost is no
// figure (stored before returns said which batch their units left) counts
// at the cost of the purchase's first line of the item.
__int128 sent_before(db::Connection& c, const std::string& code, const std::string& purchase) {
    std::optional<rt::Currency> first_cost;
    {
        auto rs = c.read("select pur_cost from purchase where item_code = ? and purchse_code = ? ORDER BY srno LIMIT 1",
                         code, purchase);
        if (!rs.eof()) first_cost = db::posting_figure(rs.field("pur_cost"));
    }
    __int128 sent = 0;
    auto rs = c.read("select rtn_qty, Rtn_rate from puchase_return where itemcode = ? and pur_supply = ? ORDER BY srno",
                     code, purchase);
    for (; !rs.eof(); rs.move_next()) {
        // what went back before decides the cents of this return's amount:
        // a quantity that is no figure is named, never taken for a return
        // too large to save
        const auto q = db::posting_figure(rs.field("rtn_qty"));
        if (!q)
            throw refusal::missing_row("A return of item " + code + " to the supplier of purchase " + purchase +
                                       " holds a quantity that cannot be read");
        const db::Value stored = rs.field("Rtn_rate");
        const auto rate = stored.is_null() ? std::nullopt : db::posting_figure(stored);
        const auto at = rate ? rate : first_cost;
        if (!at) continue;
        sent += __int128(q->raw()) * at->raw();
    }
    return sent;
}

// Units x unit costs summed exactly (ten-thousandths squared), to the cent
// once; refused past what a document holds.
rt::Currency sent_cents(__int128 exact) {
    const __int128 bound = __int128(rt::max_amount.raw()) * 10000;
    if (exact > bound || exact < -bound)
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The return is too large to be saved");
    return rt::document_cents_of(exact, 10000);
}

// return_parts with what the return's earlier lines took and sent.
std::vector<PlannedPart> plan_parts(db::Connection& c, const std::string& code, const std::string& purchase,
                                    rt::Currency qty, ReturnPending& pending) {
    struct Batch {
        std::int64_t srno;
        rt::Currency left;
        db::Value cost;
    };
    std::vector<Batch> batches;
    // what this return's lines may still take, and what the purchase's
    // batches hold as stored: what can still go back of it, which a
    // refusal names (a line the window split by cost is refused on its
    // later part, after the earlier part took its share)
    rt::Currency remainder, stored;
    {
        auto rs = c.read("select srno, pur_qty, pur_cost from stock_replas where item_code = ? and puchase_code = ? "
                         "ORDER BY srno",
                         code, purchase);
        if (rs.eof())
            rt::raise(rt::ErrNoCurrentRecord, "Purchase " + purchase + " has no batch of item " + code, "tavrin");
        for (; !rs.eof(); rs.move_next()) {
            const std::int64_t srno = db::own_whole_number(rs.field("srno"));
            // an empty quantity is a batch that holds nothing; one that is
            // no figure leaves what the purchase can still send back unknown
            const auto left = db::posting_figure(rs.field("pur_qty"));
            if (!left)
                throw refusal::missing_row("The quantity left in purchase " + purchase + "'s batch of item " + code +
                                           " cannot be read");
            rt::Currency held = *left;
            if (rt::Currency() < held) stored = sum_or_refuse(stored, held);
            if (const auto t = pending.taken.find(srno); t != pending.taken.end()) held = held - t->second;
            batches.push_back({srno, held, rs.field("pur_cost")});
            if (rt::Currency() < held) remainder = sum_or_refuse(remainder, held);
        }
    }
    if (qty > remainder) {
        throw refusal::SaveRefused(refusal::RefusalKind::BatchShort,
                                   "Puchased Qty ='" + stored.text() + "'" +
                                       return_cost::units_in_return_batches(c, code, purchase));
    }
    const auto before = sent_before(c, code, purchase);
    std::vector<PlannedPart> parts;
    rt::Currency owed = qty;
    for (const Batch& b : batches) {
        if (!(rt::Currency() < owed)) break;
        if (!(rt::Currency() < b.left)) continue;
        const auto cost = db::posting_figure(b.cost);
        if (!cost)
            throw refusal::missing_row("The cost of purchase " + purchase + "'s batch of item " + code +
                                       " cannot be read");
        const rt::Currency taken = b.left < owed ? b.left : owed;
        if (parts.empty() || parts.back().part.rate != *cost) parts.push_back({{rt::Currency(), *cost, {}}, {}});
        parts.back().part.qty += taken;
        parts.back().leaves.emplace_back(b.srno, b.left - taken);
        pending.taken[b.srno] += taken;
        owed = owed - taken;
    }
    // each part's amount: what went back of the purchase's item so far, on
    // other returns and on this one's earlier lines and parts, exactly,
    // with the part, to the cent, less the same before it; so a return's
    // rows add up to what left the batches rounded once, and the purchase
    // sent back whole, at once or in parts, to what it cost
    __int128& sent = pending.sent[{stock_item::code_key(code), stock_item::code_key(purchase)}];
    for (PlannedPart& p : parts) {
        const __int128 upto = before + sent + __int128(p.part.qty.raw()) * p.part.rate.raw();
        p.part.amount = sent_cents(upto) - sent_cents(before + sent);
        sent = upto - before;
    }
    return parts;
}

}  // namespace

std::optional<std::vector<ReturnPart>> return_parts(db::Connection& c, const std::string& code,
                                                    const std::string& purchase, rt::Currency qty) {
    ReturnPending pending;
    std::vector<ReturnPart> parts;
    try {
        for (const PlannedPart& p : plan_parts(c, code, purchase, qty, pending)) parts.push_back(p.part);
    } catch (const refusal::SaveRefused& r) {
        if (r.kind != refusal::RefusalKind::Invalid) throw;
        return std::nullopt;  // past what a document holds
    }
    return parts;
}

std::optional<std::string> purchase_supplier(db::Connection& c, const std::string& code,
                                             const std::string& purchase) {
    auto rs = c.read("select suplier_code from purchase where item_code = ? and purchse_code = ? ORDER BY srno LIMIT 1",
                     code, purchase);
    if (rs.eof()) return std::nullopt;
    return rs.field("suplier_code").text_or("");
}

std::vector<rt::Currency> leaving_costs(db::Connection& c, const std::string& code, const std::string& purchase) {
    // all the units its batches hold, by return_parts' own rule: each part
    // one cost
    ReturnPending none;
    std::vector<rt::Currency> costs;
    try {
        rt::Currency held;
        auto rs = c.read("select pur_qty from stock_replas where item_code = ? and puchase_code = ? ORDER BY srno",
                         code, purchase);
        for (; !rs.eof(); rs.move_next())
            if (const auto q = db::posting_figure(rs.field("pur_qty")); q && *q > rt::Currency())
                held = sum_or_refuse(held, *q);
        rs.close();
        if (!(held > rt::Currency())) return costs;
        for (const PlannedPart& p : plan_parts(c, code, purchase, held, none))
            if (std::find(costs.begin(), costs.end(), p.part.rate) == costs.end()) costs.push_back(p.part.rate);
    } catch (const rt::Error&) {
        costs.clear();  // no batch, or a cost no figure
    }
    return costs;
}

namespace {

// The supplier a return goes back to: the one supplier of its lines'
// purchases, which must be the header's; as the purchases store it.
std::string lines_supplier(db::Connection& c, const std::string& header_supplier,
                           const std::vector<ReturnLine>& lines) {
    std::optional<std::pair<std::string, std::string>> first;  // the supplier and the purchase that names it
    for (const ReturnLine& l : lines) {
        const auto supplier = purchase_supplier(c, l.code, l.purchase);
        if (!supplier)
            throw refusal::missing_row("Purchase " + l.purchase + " has no line of item " + l.code +
                                       ": its supplier is not known");
        if (!first) {
            first.emplace(*supplier, l.purchase);
        } else if (stock_item::code_key(rt::trim(*supplier)) != stock_item::code_key(rt::trim(first->first))) {
            throw refusal::SaveRefused(refusal::RefusalKind::Invalid,
                                       "The return's lines come from purchases of two suppliers, " + first->first +
                                           " (purchase " + first->second + ") and " + *supplier + " (purchase " +
                                           l.purchase + "): a return goes back to one supplier; nothing was saved");
        }
    }
    if (first && stock_item::code_key(rt::trim(first->first)) != stock_item::code_key(rt::trim(header_supplier)))
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid,
                                   "Purchase " + first->second + " is from supplier " + first->first + ", not " +
                                       rt::trim(header_supplier) +
                                       ": a return goes back to the supplier of its purchases; nothing was saved");
    return first ? first->first : header_supplier;
}

}  // namespace

std::string post_purchase_return(const ReturnHeader& h, const std::vector<ReturnLine>& lines) {
    return post_purchase_return(database::conn(), h, lines);
}

std::string post_purchase_return(db::Connection& c, const ReturnHeader& h, const std::vector<ReturnLine>& lines) {
    if (lines.empty())
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The return has no lines: nothing was saved");
    if (h.adjustment < rt::Currency())
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "Adjustment Amount Not Vailed");
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    const books::Batches found = books::read(c, lines);
    named_rows::require_party(c, named_rows::Party::Supplier, h.supplier);
    named_rows::require_line_items(c, lines);
    const std::string supplier = lines_supplier(c, h.supplier, lines);
    // each line's parts as its batches hold them now, after what went back
    // of its purchase before, at any till and on this return's earlier lines
    ReturnPending pending;
    std::vector<std::vector<PlannedPart>> planned;
    struct Sums {
        rt::Currency amount, qty;
    } sums;
    for (const ReturnLine& l : lines) {
        planned.push_back(plan_parts(c, l.code, l.purchase, l.qty, pending));
        for (const PlannedPart& p : planned.back()) sums.amount = sum_or_refuse(sums.amount, p.part.amount);
        sums.qty = sum_or_refuse(sums.qty, l.qty);
    }
    const rt::Currency net = sums.amount - h.adjustment;
    if (h.adjustment > rt::Currency() && h.adjustment >= sums.amount)
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "Adjustment Amount Not Vailed");
    if (h.shown_net && *h.shown_net != net)
        throw document_figures::net_differs("return", rt::format_number(*h.shown_net, "#,##0.00"), net);
    const std::string number = doc_number::take(c, doc_number::Kind::PurchaseReturn, h.number);
    // each item's costs as the return found them, before any line is written
    const auto avg = averages(c, lines);
    std::map<std::string, std::string> last;
    for (const ReturnLine& l : lines)
        if (!last.count(stock_item::code_key(l.code))) last[stock_item::code_key(l.code)] = last_cost(c, l.code);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ReturnLine& l = lines[i];
        for (const PlannedPart& p : planned[i]) {
            const auto sih = stock_in_hand(c, l.code);
            if (!sih) throw refusal::missing_row(refusal::no_stock_row(l.code));
            if (*sih < p.part.qty) throw refusal::SaveRefused(refusal::RefusalKind::StockShort, "SIH Qty Over");
            c.exec("INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, returnmoney, "
                   "suppli_code, Rtn_rate, rtn_amount, total_amount, total_qty, net_amount, sih, avg, [last], [date], "
                   "[time], [user]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   number, l.code, l.purchase, p.part.qty.text(), h.adjustment.text(), supplier,
                   p.part.rate.text(), p.part.amount.text(), sums.amount.text(), sums.qty.text(), net.text(),
                   sih->text(), avg.at(stock_item::code_key(l.code)), last.at(stock_item::code_key(l.code)),
                   date_text(h.date), time_text(h.time), h.user);
            assert(!(*sih - p.part.qty < rt::Currency()) && "a return never takes the stock below nothing");
            // the batches its units leave, the oldest first
            for (const auto& [srno, left] : p.leaves) {
                assert(!(left < rt::Currency()) && "a return never takes a batch below nothing");
                c.exec("UPDATE stock_replas SET pur_qty = ? WHERE srno = ?", left.text(), srno);
            }
            c.exec("UPDATE stock1 SET Qty = ? WHERE Item_code = ?", (*sih - p.part.qty).text(), l.code);
        }
    }
    books::purchase_return_kept(c, found, number);
    tx.commit();
    return number;
}

}  // namespace posting
