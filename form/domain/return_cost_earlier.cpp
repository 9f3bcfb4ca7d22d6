// What an invoice's earlier returns took and gave back, read before a
// return takes its parts (SaleRecord, return_cost.h).
//
// Every earlier return of an invoice counts, whoever wrote it, by the
// units it took: the lines of an item take them in turn, and a line's
// parts come back after them (the last drawn first). What an earlier
// return gave back counts as follows. One that stored no cost row
// (`sales_rtn_cost`) counts as having given back what these rules give for
// its units. Where the invoice's earlier returns gave back what these
// rules give for the units they took, every part gives back its own units'
// cost by them, and the invoice returned to its end gives back its cost
// row exactly (less what a return without a cost row left unbooked).
// Where they gave back otherwise (an older version's return, whatever it
// booked: less, more, or more than the whole cost row):
// - where a stock line of the invoice follows a draw record (the sale's
//   own, or its record rebuilt), that record decides: every later part
//   gives back what its own units cost by it and goes home where the
//   record's batches have room, exactly as if the earlier return had
//   booked its units' cost, so the same units come back the same way in
//   one return or in parts. The invoice's returns then give back more or
//   less than its cost row in all; tavrin-setup --check names the invoice
//   and the figure (more at once, less once all it sold is back), and the
//   posting's books check holds them to the cost row no more
//   (`held_to_cost_row`);
// - where every stock line goes by the cost row (no draw record fits), the
//   units still out share what the cost row has left after them (where it
//   has any), each by what these rules give it, cumulatively, so that the
//   invoice returned to its end gives back its cost row exactly and never
//   more in all; their units are placed as a part of a line by its cost
//   row is. Where the earlier returns already gave back the whole cost row
//   or more, the units still out give back their own cost by these rules,
//   never 0.
#include "form/domain/return_cost.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "form/domain/refusal.h"
#include "form/domain/return_cost_batches.h"
#include "form/domain/stock_item.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/number_rule.h"

namespace return_cost {

using rt::Currency;

void SaleRecord::count_earlier(db::Connection& c, const std::string& invoice, std::optional<Currency> booked) {
    // what the invoice's earlier returns took, whoever wrote them: the
    // lines of an item in turn, and what they gave back
    std::vector<std::pair<std::string, Currency>> returns;  // item key, units: each return row, in order
    std::set<std::pair<std::string, std::string>> costed;   // (return, item) keys with a cost row
    {
        std::map<std::string, Currency> returned;  // by item
        auto rs = c.read("select seles_return_code, item_code, rtn_qty from seles_return where Sold_code = ? "
                         "ORDER BY srno",
                         invoice);
        for (; !rs.eof(); rs.move_next()) {
            const std::string item = stock_item::code_key(rs.field("item_code").text_or(""));
            // a quantity that is no figure leaves what the invoice's
            // earlier returns took, and so what they gave back, unknown
            const Currency q = quantity_of(rs.field("rtn_qty"), [&] {
                return "A return of item " + rs.field("item_code").text_or("") + " from invoice " + invoice +
                       " holds a quantity that cannot be read: its goods cannot be costed for a return";
            });
            returned[item] += q;
            returns.push_back({stock_item::code_key(rs.field("seles_return_code").text_or("")) + '\n' + item, q});
        }
        for (auto& [n, l] : lines_) {
            Currency& r = returned[l.item];
            const Currency sold_qty = l.qty > Currency() ? l.qty : Currency();
            l.returned = r < sold_qty ? r : sold_qty;
            r -= l.returned;
        }
    }
    if (!booked) return;  // nothing to keep within
    Currency given;
    {
        auto rs = c.read("select sel_rtn_no, item_code, total_cost from sales_rtn_cost where sel_no = ? ORDER BY srno",
                         invoice);
        for (; !rs.eof(); rs.move_next()) {
            costed.insert({stock_item::code_key(rs.field("sel_rtn_no").text_or("")),
                           stock_item::code_key(rs.field("item_code").text_or(""))});
            const db::Value v = rs.field("total_cost");
            if (v.is_null()) continue;
            const auto f = db::posting_figure(v);
            const auto sum = f ? rt::checked_sum(given, *f) : std::nullopt;
            if (!sum)
                throw refusal::SaveRefused(refusal::RefusalKind::Invalid,
                                           "Invoice " + invoice +
                                               " has a return whose cost is no figure the shop can use: its goods "
                                               "cannot be costed for a return");
            given = *sum;
        }
    }
    // an earlier return that stored no cost row took back what these rules
    // give for its units: the units of an item's lines in turn
    {
        std::map<std::string, Currency> upto;  // by item: units returned before the row
        for (const auto& [row, q] : returns) {
            const std::string number = row.substr(0, row.find('\n')), item = row.substr(row.find('\n') + 1);
            Currency from = upto[item];
            upto[item] += q;
            if (costed.count({number, item})) continue;
            Currency left = q;
            for (const auto& [n, l] : lines_) {
                if (l.item != item || !l.stock) continue;
                const Currency before = from < l.qty ? from : l.qty;
                from -= before;
                const Currency now = left < l.qty - before ? left : l.qty - before;
                left -= now;
                if (now > Currency()) given += model(l, before + now) - model(l, before);
            }
        }
    }
    Currency ruled;  // what these rules give for the units the earlier returns took
    bool recorded_line = false;  // a stock line follows a draw record
    for (const auto& [n, l] : lines_)
        if (l.stock) {
            ruled += model(l, l.returned);
            recorded_line = recorded_line || l.fits;
        }
    // where they gave back what these rules give, the units still out give
    // back their own cost, and the invoice's returns its cost row in all
    if (given == ruled) return;
    // an earlier return gave back otherwise (an older version's): where a
    // line follows a draw record (the sale's own, or rebuilt), that record
    // decides every later part, the earlier return counting by the units it
    // took alone; so do the units still out where the earlier returns
    // already gave back all the cost row or more
    held_ = false;
    if (recorded_line || !(given < *booked)) return;
    // where every stock line goes by the cost row, the units still out
    // share what it has left
    held_ = true;
    share_left_ = true;
    left_ = *booked - given;
    __int128 still_out = 0;
    for (const auto& [n, l] : lines_)
        if (l.stock) {
            whole_ += (model(l, l.qty) - model(l, l.returned)).raw();
            still_out += (l.qty - l.returned).raw();
        }
    left_by_units_ = whole_ <= 0;
    if (left_by_units_) whole_ = still_out;
}

}  // namespace return_cost
