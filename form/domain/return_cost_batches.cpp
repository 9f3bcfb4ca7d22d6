// Where a return's units go back: into the batch they came from while its
// purchase has room, into the batches that hold exactly what they are worth,
// or into a batch of the return's own ("Rtn 00007", never a purchase's
// number, so a purchase's room and its supplier returns count only its own
// units); and what a supplier return refused for want of units adds about
// the units customers brought back into such batches.
#include "form/domain/return_cost_batches.h"

#include <algorithm>
#include <map>

#include "form/domain/refusal.h"
#include "form/domain/stock_item.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/rounding.h"
#include "platform/rt/shown.h"

namespace return_cost {

using rt::Currency;

Currency quantity_of(const db::Value& v, const std::function<std::string()>& what) {
    const auto f = db::posting_figure(v);
    if (!f) throw refusal::missing_row(what());
    return *f;
}

Currency cents(__int128 exact, const std::string& code) {
    const __int128 bound = __int128(rt::max_amount.raw()) * 10000;
    if (exact > bound || exact < -bound)
        throw refusal::SaveRefused(
            refusal::RefusalKind::Invalid,
            "The cost of the returned units of item " + code + " is past what the shop can hold: nothing was saved");
    return rt::document_cents_of(exact, 10000);
}

Currency share_of(Currency n, __int128 part, __int128 whole) {
    if (whole <= 0 || part <= 0 || n == Currency()) return Currency();
    return rt::document_cents_of(__int128(n.raw()) * part, whole);
}

std::optional<Currency> room_left(db::Connection& c, const std::string& code, const std::string& purchase) {
    std::optional<Currency> limit;
    {
        auto p = c.read("select pur_qty from purchase where item_code = ? AND purchse_code = ? ORDER BY srno", code,
                        purchase);
        for (; !p.eof(); p.move_next())
            limit = limit.value_or(Currency()) + quantity_of(p.field("pur_qty"), [&] {
                        return "The quantity of item " + code + " on purchase " + purchase + " cannot be read";
                    });
    }
    if (!limit) return std::nullopt;
    {
        auto r = c.read("select rtn_qty from puchase_return where itemcode = ? and pur_supply = ? ORDER BY srno", code,
                        purchase);
        for (; !r.eof(); r.move_next())
            *limit -= quantity_of(r.field("rtn_qty"), [&] {
                return "A return of item " + code + " to the supplier of purchase " + purchase +
                       " holds a quantity that cannot be read";
            });
    }
    auto h = c.read("select pur_qty from stock_replas where item_code = ? AND puchase_code = ? ORDER BY srno", code,
                    purchase);
    for (; !h.eof(); h.move_next())
        *limit -= quantity_of(h.field("pur_qty"), [&] {
            return "The quantity left in purchase " + purchase + "'s batch of item " + code + " cannot be read";
        });
    return *limit < Currency() ? Currency() : *limit;
}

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

namespace {

// The purchase number batch `srno` is kept under ("" when it is gone).
std::string purchase_of(db::Connection& c, std::int64_t srno) {
    auto rs = c.read("select puchase_code from stock_replas where srno = ?", srno);
    return rs.eof() ? std::string() : rs.field("puchase_code").text_or("");
}

}  // namespace

Currency put_back(db::Connection& c, const std::string& code, std::int64_t srno, Currency units, Currency unit) {
    std::string purchase;
    Currency held;
    {
        auto b = c.read("select puchase_code, item_code, pur_qty, pur_cost from stock_replas where srno = ?", srno);
        if (b.eof() || stock_item::code_key(b.field("item_code").text_or("")) != stock_item::code_key(code))
            return Currency();
        const auto cost = db::posting_figure(b.field("pur_cost"));
        const auto qty = db::posting_figure(b.field("pur_qty"));
        if (!cost || *cost != unit || !qty) return Currency();
        purchase = b.field("puchase_code").text_or("");
        held = *qty;
    }
    const auto left = room_left(c, code, purchase);
    const Currency taken = left && *left < units ? *left : units;
    if (taken > Currency()) c.exec("UPDATE stock_replas SET pur_qty = ? WHERE srno = ?", (held + taken).text(), srno);
    return taken;
}

namespace {

// Puts up to `units` of item `code` back into its batches that cost exactly
// `unit` a unit and whose purchase has room, the oldest first (a batch a
// return made of its own has no purchase, and takes none); gives what it
// put back.
Currency put_home(db::Connection& c, const std::string& code, Currency units, Currency unit) {
    std::vector<std::int64_t> candidates;
    {
        auto rs = c.read("select srno, pur_cost from stock_replas where item_code = ? ORDER BY srno", code);
        for (; !rs.eof(); rs.move_next()) {
            const auto cost = db::posting_figure(rs.field("pur_cost"));
            if (cost && *cost == unit) candidates.push_back(db::own_whole_number(rs.field("srno")));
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

// The item's sell rate as its batches carry it (an empty one 0, as the
// postings read it); none, stored empty, when it is no figure: the batch's
// sell rate is not the return's to make up.
db::Param sell_rate(db::Connection& c, const std::string& code) {
    auto rs = c.read("select Sell_rate from new_item1 where Item_code = ? ORDER BY srno", code);
    if (rs.eof()) return db::param(Currency().text());
    const auto rate = db::posting_figure(rs.field("Sell_rate"));
    return rate ? db::param(rate->text()) : db::Param(nullptr);
}

}  // namespace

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
                if (const auto cost = db::posting_figure(rs.field("pur_cost")))
                    batches.push_back({db::own_whole_number(rs.field("srno")), rs.field("puchase_code").text_or(""), *cost});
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

std::string own_batch_name(const std::string& return_number) { return "Rtn " + return_number; }

void OwnBatches::put(db::Connection& c, const std::string& code, Currency qty, Currency unit) {
    if (!(qty > Currency())) return;
    const auto at = rows_.find({stock_item::code_key(code), unit.raw()});
    if (at != rows_.end()) {
        auto rs = c.read("select pur_qty from stock_replas where srno = ?", at->second);
        const Currency held = rs.eof() ? Currency() : quantity_of(rs.field("pur_qty"), [&] {
            return "The quantity left in the batch " + name_ + " of item " + code + " cannot be read";
        });
        rs.close();
        c.exec("UPDATE stock_replas SET pur_qty = ? WHERE srno = ?", (held + qty).text(), at->second);
        return;
    }
    c.execute("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) VALUES (?, ?, ?, ?, ?)",
              {db::param(name_), db::param(code), db::param(qty.text()), db::param(unit.text()), sell_rate(c, code)});
    auto id = c.read("select last_insert_rowid() as n");
    rows_[{stock_item::code_key(code), unit.raw()}] = db::own_whole_number(id.field("n"));
}

std::string units_in_return_batches(db::Connection& c, const std::string& code, const std::string& purchase) {
    const auto out = room_left(c, code, purchase);  // its units out of its batches
    if (!out || !(*out > Currency())) return "";
    const std::string prefix = own_batch_name("");
    // each return's batches once (a return's units at two costs are two
    // rows under its name), in the order made
    std::vector<std::pair<std::string, Currency>> batches;
    Currency held;
    auto rs = c.read("select puchase_code, pur_qty from stock_replas where item_code = ? ORDER BY srno", code);
    for (; !rs.eof(); rs.move_next()) {
        const std::string name = rs.field("puchase_code").text_or("");
        const auto qty = db::posting_figure(rs.field("pur_qty"));
        if (name.compare(0, prefix.size(), prefix) != 0 || !qty || !(*qty > Currency())) continue;
        const auto at = std::find_if(batches.begin(), batches.end(), [&](const auto& b) {
            return stock_item::code_key(b.first) == stock_item::code_key(name);
        });
        if (at == batches.end()) batches.push_back({name, *qty});
        else at->second += *qty;
        held += *qty;
    }
    if (batches.empty()) return "";
    std::string where;
    for (const auto& [name, qty] : batches) where += (where.empty() ? "" : ", ") + name + ": " + rt::shown_text(qty);
    const Currency most = held < *out ? held : *out;
    std::string words = "\nUp to ";
    return words + rt::shown_text(most) + " units of purchase " + purchase +
           " came back from customers into the batches of sales returns (" + where +
           "), which go back to no supplier";
}

}  // namespace return_cost
