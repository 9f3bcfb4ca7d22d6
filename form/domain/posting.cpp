#include "form/domain/posting.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "form/domain/books.h"
#include "form/domain/cost_letters.h"
#include "form/domain/shop.h"
#include "form/domain/stock_item.h"
#include "form/domain/database.h"
#include "form/domain/refusal.h"
#include "form/domain/document_figures.h"
#include "form/domain/doc_number.h"
#include "form/domain/named_rows.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/rounding.h"

namespace posting {

namespace {

std::string date_text(const rt::Date& d) { return rt::format_date(d, "yyyy/mm/dd"); }
std::string time_text(const rt::Time& t) { return rt::format_time(t, "hh:mm:ss"); }

}  // namespace

std::optional<rt::Currency> stock_in_hand(db::Connection& c, const std::string& code) {
    auto rs = c.read("select Qty from stock where Item_code=? ORDER BY srno", code);
    if (rs.eof()) return std::nullopt;
    const auto q = db::figure(rs.field("Qty"));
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
        const auto qty = db::figure(q), cost = db::figure(c);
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
    const auto cost = db::figure(rs.field("pur_cost"));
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
        const auto q = db::figure(rs.field("pur_qty"));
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
    const books::Batches found = books::read(c);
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
        const std::int64_t srno = rs.field("srno").integer();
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
        p.rows.push_back(rs.field("srno").integer());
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

std::optional<rt::Currency> return_amount(rt::Currency rate, rt::Currency returned, rt::Currency qty) {
    const auto all = rt::checked_sum(returned, qty);
    const auto upto = all ? document_figures::line_amount(*all, rate) : std::nullopt;
    const auto before = document_figures::line_amount(returned, rate);
    if (!upto || !before) return std::nullopt;
    return *upto - *before;
}

namespace {

// An item's lines on one purchase, in the order stored: each line's quantity
// and unit cost, the first line's at `rate` (the cost a return hands over,
// which the window shows from that line). A line whose quantity is no
// figure above nothing brought nothing; one whose cost is no figure goes at
// `rate`.
struct BoughtLine {
    rt::Currency qty, cost;
};
std::vector<BoughtLine> bought_lines(db::Connection& c, const std::string& code, const std::string& purchase,
                                     rt::Currency rate) {
    std::vector<BoughtLine> lines;
    auto rs = c.read("select pur_qty, pur_cost from purchase where item_code = ? and purchse_code = ? ORDER BY srno",
                     code, purchase);
    for (; !rs.eof(); rs.move_next()) {
        const auto q = db::figure(rs.field("pur_qty"));
        if (!q || !(rt::Currency() < *q)) continue;
        lines.push_back({*q, lines.empty() ? rate : db::figure(rs.field("pur_cost")).value_or(rate)});
    }
    return lines;
}

// What the first `units` sent back of those lines cost: the lines in turn,
// each line's part to the cent as a line's amount (so a whole line gives
// back its amount exactly); units past every line at `rate`.
std::optional<rt::Currency> cost_of_units(const std::vector<BoughtLine>& lines, rt::Currency rate, rt::Currency units) {
    rt::Currency left = units, total;
    const auto add = [&](rt::Currency qty, rt::Currency cost) {
        const auto amount = document_figures::line_amount(qty, cost);
        const auto sum = amount ? rt::checked_sum(total, *amount) : std::nullopt;
        if (sum) total = *sum;
        return bool(sum);
    };
    for (const BoughtLine& l : lines) {
        if (!(rt::Currency() < left)) break;
        const rt::Currency part = l.qty < left ? l.qty : left;
        if (!add(part, l.cost)) return std::nullopt;
        left = left - part;
    }
    if (rt::Currency() < left && !add(left, rate)) return std::nullopt;
    return total;
}

}  // namespace

std::optional<rt::Currency> return_amount(db::Connection& c, const std::string& code, const std::string& purchase,
                                          rt::Currency rate, rt::Currency qty, rt::Currency pending) {
    rt::Currency returned = pending;
    auto rs = c.read("select rtn_qty from puchase_return where itemcode = ? and pur_supply = ? ORDER BY srno", code,
                     purchase);
    for (; !rs.eof(); rs.move_next()) {
        const auto q = db::figure(rs.field("rtn_qty"));
        const auto sum = q ? rt::checked_sum(returned, *q) : std::nullopt;
        if (!sum) return std::nullopt;
        returned = *sum;
    }
    rs.close();
    // an item on several lines of the purchase: the lines in turn, each at
    // its cost (on one line this is the rule above)
    const std::vector<BoughtLine> lines = bought_lines(c, code, purchase, rate);
    if (lines.size() < 2) return return_amount(rate, returned, qty);
    const auto all = rt::checked_sum(returned, qty);
    const auto upto = all ? cost_of_units(lines, rate, *all) : std::nullopt;
    const auto before = cost_of_units(lines, rate, returned);
    if (!upto || !before) return std::nullopt;
    return *upto - *before;
}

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
    const books::Batches found = books::read(c);
    named_rows::require_party(c, named_rows::Party::Supplier, h.supplier);
    named_rows::require_line_items(c, lines);
    // each line's amount after what went back of its purchase line before,
    // at any till and on this return's earlier lines
    struct Sums {
        rt::Currency amount, qty;
    } sums;
    std::map<std::pair<std::string, std::string>, rt::Currency> pending;  // by code and purchase
    for (const ReturnLine& l : lines) {
        rt::Currency& before = pending[{stock_item::code_key(l.code), stock_item::code_key(l.purchase)}];
        const auto amount = return_amount(c, l.code, l.purchase, l.rate, l.qty, before);
        const auto sum = amount ? rt::checked_sum(sums.amount, *amount) : std::nullopt;
        const auto all = rt::checked_sum(sums.qty, l.qty);
        if (!sum || !all)
            throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The return is too large to be saved");
        before += l.qty;
        sums = {*sum, *all};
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
    for (const ReturnLine& l : lines) {
        const auto sih = stock_in_hand(c, l.code);
        if (!sih) throw refusal::missing_row(refusal::no_stock_row(l.code));
        // the purchase's batches of the item, oldest first: one for each of
        // its lines (a purchase stored with the item on several lines)
        struct Batch {
            std::int64_t srno;
            rt::Currency left;
        };
        std::vector<Batch> batches;
        rt::Currency remainder;
        {
            auto batch = c.read("select srno, pur_qty from stock_replas where item_code = ? and puchase_code = ? "
                                "ORDER BY srno",
                                l.code, l.purchase);
            if (batch.eof())
                rt::raise(rt::ErrNoCurrentRecord, "Purchase " + l.purchase + " has no batch of item " + l.code,
                          "tavrin");
            for (; !batch.eof(); batch.move_next()) {
                const db::Value left = batch.field("pur_qty");
                batches.push_back({batch.field("srno").integer(), left.is_null() ? rt::Currency() : left.currency()});
                const auto sum = rt::checked_sum(remainder, batches.back().left);
                if (!sum)
                    throw refusal::SaveRefused(refusal::RefusalKind::Invalid, "The return is too large to be saved");
                remainder = *sum;
            }
        }
        if (l.qty > remainder)
            throw refusal::SaveRefused(refusal::RefusalKind::BatchShort, "Puchased Qty ='" + remainder.text() + "'");
        if (*sih < l.qty) throw refusal::SaveRefused(refusal::RefusalKind::StockShort, "SIH Qty Over");
        c.exec("INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, returnmoney, "
               "suppli_code, Rtn_rate, total_amount, total_qty, net_amount, sih, avg, [last], [date], [time], "
               "[user]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               number, l.code, l.purchase, l.qty.text(), h.adjustment.text(), h.supplier, l.rate.text(),
               sums.amount.text(), sums.qty.text(), net.text(), sih->text(), avg.at(stock_item::code_key(l.code)),
               last.at(stock_item::code_key(l.code)), date_text(h.date), time_text(h.time), h.user);
        assert(!(remainder - l.qty < rt::Currency()) && !(*sih - l.qty < rt::Currency()) &&
               "a return never takes a batch or the stock below nothing");
        // The oldest batch falls; the next ones only for what it does not hold.
        rt::Currency owed = l.qty;
        for (const Batch& b : batches) {
            if (!(rt::Currency() < owed)) break;
            if (!(rt::Currency() < b.left)) continue;
            const rt::Currency taken = b.left < owed ? b.left : owed;
            c.exec("UPDATE stock_replas SET pur_qty = ? WHERE srno = ?", (b.left - taken).text(), b.srno);
            owed = owed - taken;
        }
        c.exec("UPDATE stock1 SET Qty = ? WHERE Item_code = ?", (*sih - l.qty).text(), l.code);
    }
    books::purchase_return_kept(c, found, number);
    tx.commit();
    return number;
}

}  // namespace posting
