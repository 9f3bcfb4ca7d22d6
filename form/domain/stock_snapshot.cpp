#include "form/domain/stock_snapshot.h"

#include <cmath>

#include "form/domain/amounts.h"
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
// What the snapshot stores of a total: the total, or nothing (unknown)
// where it left a figure out (empty, NULL, as another tool may leave it;
// lettered by a hand edit; past what a figure holds) or its column cannot
// hold it.
db::Param stored(const amounts::Total& t, db::Figure kind) {
    if (t.incomplete || std::abs(t.sum.to_double()) >= db::figure_bound(kind)) return db::Param();
    return t.sum.text();
}

// The quantities and prices summed; the stock value adds each row's
// quantity times cost and rounds the running total to a whole number
// (halves to even) at every row, as the snapshot stores it; `exact_value`
// is the same sum unrounded. Nothing when the stock view has no row.
struct StockTotals {
    amounts::Total qty, cost, sell, value, exact_value;
};

std::optional<StockTotals> stock_totals() {
    // only the three columns summed: the stock view has a row per item
    auto stock = database::conn().read("select qty, cost_price, sell_price from stock");
    if (stock.eof()) return std::nullopt;
    StockTotals t;
    for (; !stock.eof(); stock.move_next()) {
        const auto qty = db::known_figure(stock.field("qty"));
        const auto cost = db::known_figure(stock.field("cost_price"));
        const auto line = amounts::product(qty, cost);
        t.qty.add(qty);
        t.cost.add(cost);
        t.sell.add(db::known_figure(stock.field("sell_price")));
        t.value.add(line);
        try {
            t.value.sum = rt::stored_whole(t.value.sum);
        } catch (const rt::Error& e) {
            if (e.number != rt::ErrOverflow) throw;
            t.value.incomplete = true;
        }
        t.exact_value.add(line);
    }
    return t;
}
}  // namespace

// The figures it could read; a row left out is noted in the innermost
// db::FigureTally (the report's, which says "(incomplete)").
std::optional<rt::Currency> stock_value() {
    auto t = stock_totals();
    if (!t) return std::nullopt;
    if (t->exact_value.incomplete) db::note_unusable_figure();
    return t->exact_value.sum;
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

// Every log-in after the first of the day reads one row: the totals are
// summed only when they are written.
void stock_snapshot() {
    const rt::DateTime now = rt::now();
    auto& c = database::conn();
    if (have_yesterday(c, now)) return;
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
    // a total that left a stock row's figure out is stored empty: the
    // day end, the month end and the audit window show it unknown, and
    // `tavrin-setup --check` names both the day's value and the stock row
    using db::Figure;
    try {
        c.execute("INSERT INTO total_cost ([date], [time], total_qty, tatal_cost1, total_sel_cost, total_balan_volus) "
                  "VALUES (?, ?, ?, ?, ?, ?)",
                  {yesterday_of(now), rt::format_time(now.time, "hh:mm:ss"), stored(totals->qty, Figure::Quantity),
                   stored(totals->cost, Figure::Money), stored(totals->sell, Figure::Money),
                   stored(totals->value, Figure::Money)});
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
