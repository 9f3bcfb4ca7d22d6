#include "form/domain/stock_snapshot.h"

#include "form/domain/database.h"
#include "form/domain/doc_number.h"
#include "form/domain/refusal.h"
#include "platform/db/number_bounds.h"
#include "platform/db/stored_dates.h"
#include "platform/db/value.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"
#include "platform/rt/rounding.h"

namespace stock_snapshot {

namespace {
struct StockTotals {
    rt::Currency qty, cost, sell, value, exact_value;
};
// Quantities and prices are summed exactly; the stock value adds each row's
// quantity times cost and rounds the running total to a whole number (halves
// to even) at every row, as the snapshot stores it; `exact_value` is the same
// sum unrounded. Nothing when the stock view has no row. A figure no
// sum can use (a row stored before the database checked its figures) is
// left out of the sums rather than stopping the log-in.
// A NULL still raises error 94, as it always did.
rt::Currency read(const db::Value& v) {
    if (v.is_null()) return v.currency();
    return db::known_figure_or_zero(v);
}
std::optional<StockTotals> stock_totals() {
    // only the three columns summed: the stock view has a row per item
    auto stock = database::conn().read("select qty, cost_price, sell_price from stock");
    if (stock.eof()) return std::nullopt;
    StockTotals t;
    for (; !stock.eof(); stock.move_next()) {
        const rt::Currency qty = read(stock.field("qty"));
        const rt::Currency cost = read(stock.field("cost_price"));
        t.qty = db::checked_plus(t.qty, qty);
        t.cost = db::checked_plus(t.cost, cost);
        t.sell = db::checked_plus(t.sell, read(stock.field("sell_price")));
        t.value = rt::stored_whole(db::checked_plus(t.value, db::checked_times(qty, cost)));
        t.exact_value = db::checked_plus(t.exact_value, db::checked_times(qty, cost));
    }
    return t;
}
}  // namespace

std::optional<rt::Currency> stock_value() {
    auto t = stock_totals();
    if (!t) return std::nullopt;
    return t->exact_value;
}

namespace {

std::string yesterday_of(const rt::DateTime& now) {
    return rt::format_date(now.date.add_days(-1), "yyyy/mm/dd");
}

bool have_yesterday(db::Connection& c, const rt::DateTime& now) {
    const std::string yesterday = yesterday_of(now);
    return !c.read_first("select srno from total_cost where " + db::day_is("[date]", db::DayIs::On), yesterday,
                         yesterday)
                .eof();
}

}  // namespace

// Every log-in after the first of the day reads no more than the stock rows
// with a figure missing: the totals are summed only when they are written.
void stock_snapshot() {
    const rt::DateTime now = rt::now();
    auto& c = database::conn();
    if (have_yesterday(c, now)) {
        // a stock row without a quantity or price is still told at every
        // log-in (error 94), as the sums tell it
        auto missing = c.read(
            "select qty, cost_price, sell_price from stock where qty IS NULL OR cost_price IS NULL OR sell_price IS NULL");
        if (!missing.eof())
            for (const char* col : {"qty", "cost_price", "sell_price"}) read(missing.field(col));
        return;
    }
    db::Transaction tx(c);
    // the turn first: another till logging in at the same moment has
    // recorded the day by now, or records it after this one
    doc_number::wait_turn(c);
    if (have_yesterday(c, now)) {
        tx.commit();
        return;
    }
    const auto totals = stock_totals();
    if (!totals) {
        tx.commit();
        return;
    }
    const rt::Currency q = totals->qty, cost = totals->cost, s = totals->sell, v = totals->value;
    try {
        c.exec("INSERT INTO total_cost ([date], [time], total_qty, tatal_cost1, total_sel_cost, total_balan_volus) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               yesterday_of(now), rt::format_time(now.time, "hh:mm:ss"), q.text(), cost.text(), s.text(), v.text());
    } catch (const rt::Error& e) {
        // totals past what the snapshot holds: no snapshot that day (the
        // transaction is rolled back), and the log-in goes on
        if (e.number != rt::ErrDbBadNumber) throw;
        return;
    }
    tx.commit();
}

namespace {

ListedRow listed_row(db::Recordset& rs) {
    auto text = [&rs](const char* column) { return rs.field(column).text_or(""); };
    ListedRow r{text("srno"), text("date"), text("total_qty"), text("tatal_cost1"), text("total_sel_cost"),
                text("total_balan_volus"), {}};
    r.row = {r.date, listed::read(r.qty), listed::read(r.cost), listed::read(r.sell), listed::read(r.value)};
    return r;
}

constexpr const char* kColumns = "SELECT srno, [date], total_qty, tatal_cost1, total_sel_cost, total_balan_volus "
                                 "FROM total_cost ";

}  // namespace

std::vector<ListedRow> rows_from(db::Connection& c, const std::string& from) {
    std::vector<ListedRow> out;
    for (auto rs = c.read(std::string(kColumns) + "WHERE " + db::day_is("[date]", db::DayIs::From) + " ORDER BY srno",
                          from, from);
         !rs.eof(); rs.move_next())
        out.push_back(listed_row(rs));
    return out;
}

std::optional<ListedRow> snapshot_row(db::Connection& c, const std::string& srno) {
    auto rs = c.read_first(std::string(kColumns) + "WHERE srno = ?", srno);
    if (rs.eof()) return std::nullopt;
    return listed_row(rs);
}

void delete_snapshot(db::Connection& c, const std::string& srno, const SnapshotRow& listed) {
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    const auto now = snapshot_row(c, srno);
    if (!now) throw refusal::missing_row("Stock-value record " + srno + " is no longer there");
    if (now->row != listed) throw refusal::changed_row("Stock-value record " + srno);
    c.exec("DELETE FROM total_cost WHERE srno = ?", srno);
    tx.commit();
}

}  // namespace stock_snapshot
