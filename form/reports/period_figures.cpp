#include "form/reports/period_figures.h"

#include <string_view>

#include "form/common/connection_and_errors.h"
#include "form/domain/stock_snapshot.h"
#include "form/reports/stored_sums.h"
#include "platform/db/number_bounds.h"
#include "platform/db/stored_dates.h"
#include "platform/rt/error.h"

namespace period {

namespace {

struct Table {
    const char* name;
    const char* amount;    // the document total, repeated on every line
    const char* line_qty;  // the line's own quantity
    const char* doc_qty;   // the document's total quantity ("" when none)
    bool sales;            // tax and discount too
};

// Which lines are one document: documents::table(kind).
const Table& summed_table(Docs kind) {
    using documents::Kind;
    static const Table tables[] = {
        {.name = documents::table(Kind::Sales).name, .amount = "net_sale_amount", .line_qty = "sale_qty",
         .doc_qty = "total_qty", .sales = true},
        {.name = documents::table(Kind::SalesReturns).name, .amount = "net_amount", .line_qty = "rtn_qty",
         .doc_qty = "total_qty", .sales = false},
        {.name = documents::table(Kind::Purchases).name, .amount = "Total_amount", .line_qty = "pur_qty",
         .doc_qty = "total_qty", .sales = false},
        {.name = documents::table(Kind::PurchaseReturns).name, .amount = "net_amount", .line_qty = "rtn_qty",
         .doc_qty = "total_qty", .sales = false},
    };
    return tables[static_cast<int>(kind)];
}

// A column's sum as `name` and what SQL leaves of it as `name`_left
// (stored_sums): every stored figure counts as the rule of stored figures
// reads it, the same in every report.
std::string summed(const std::string& column, const std::string& name, db::Figure kind = db::Figure::Money) {
    return "sum(" + stored_sums::units_of(column, kind) + ") AS " + name + ", group_concat(" +
           stored_sums::left_of(column, kind) + ") AS " + name + "_left";
}

stored_sums::Sum sum_of(const db::Recordset& rs, const std::string& name) {
    return stored_sums::read_sum(rs.field(name), rs.field(name + "_left"));
}

std::int64_t count_of(const db::Value& v) {
    if (v.is_null() || v.raw().empty()) return 0;
    return db::own_whole_number(v);
}

// One statement per call: the table is read once through its date indexes
// (and its lines without a number through the number's index), grouped by
// `key` (an expression over the table's columns) and document
// (documents::each_document); the first line of each document gives the
// document's totals.
//   key:  the grouping, e.g. the day of [date]
//   where: the condition on the table, with its parameters
template <class Key>
void aggregate(Docs kind, Qty qty, const std::string& key, const std::string& where, Key&& take,
               const db::Params& params) {
    const Table& t = summed_table(kind);
    std::string sql = "SELECT g.k AS k, count(*) AS docs, " + summed(std::string("f.") + t.amount, "amount") + ", ";
    if (t.sales) sql += summed("f.tex_amount", "tax") + ", " + summed("f.less_discount", "disc") + ", ";
    if (qty == Qty::PerDocument)
        sql += summed(std::string("f.") + t.doc_qty, "qty", db::Figure::Quantity) + " ";
    else
        sql += "sum(g.q) AS qty, group_concat(g.q_left) AS qty_left ";
    sql += "FROM (" +
           documents::each_document(kind, key + " AS k, " + summed(t.line_qty, "q", db::Figure::Quantity), where,
                                    key) +
           ") g JOIN " + t.name + " f ON f.srno = g.first GROUP BY g.k";
    db::Params both = params;  // the lines without a number read apart
    both.insert(both.end(), params.begin(), params.end());
    auto rs = database::conn().query(sql, both);
    for (; !rs.eof(); rs.move_next()) {
        Totals r;
        r.count = count_of(rs.field("docs"));
        const stored_sums::Sum amount = sum_of(rs, "amount"), qty_sum = sum_of(rs, "qty");
        r.amount = amount.value;
        r.amount_incomplete = amount.incomplete;
        r.qty = qty_sum.value;
        r.qty_incomplete = qty_sum.incomplete;
        if (t.sales) {
            const stored_sums::Sum tax = sum_of(rs, "tax"), discount = sum_of(rs, "disc");
            r.tax = tax.value;
            r.tax_incomplete = tax.incomplete;
            r.discount = discount.value;
            r.discount_incomplete = discount.incomplete;
        }
        take(rs.field("k"), r);
    }
}

// A line's slot by its time, NULL for a time no form reads (it is in no
// hour), the time read once ("OFFSET 0": not copied into each comparison).
std::string slot_case() {
    std::string s = "(SELECT CASE";
    for (int i = kSlots - 1; i >= 1; --i)
        s += " WHEN v >= '" + std::string(time_slots()[i].from) + "' THEN " + std::to_string(i);
    return s + " WHEN v IS NOT NULL THEN 0 END FROM (SELECT " + db::time_key_sql("[time]") +
           " AS v LIMIT -1 OFFSET 0))";
}

}  // namespace

std::string sql_date(const rt::Date& d) { return rt::format_date(d, "yyyy/mm/dd"); }

std::map<std::string, Totals> by_day(Docs kind, const rt::Date& from, const rt::Date& to, Qty qty) {
    std::map<std::string, Totals> out;
    const db::DayTerms days(database::conn(), summed_table(kind).name);
    aggregate(
        kind, qty, days.key("[date]"), days.between("[date]"),
        [&](const db::Value& k, const Totals& t) { out[k.raw()] = t; }, days.days(from, to));
    return out;
}

const std::array<Slot, kSlots>& time_slots() {
    static const std::array<Slot, kSlots> s{{
        {"12a", "24 ~ 6", "00:00:00"},
        {"6a", "6 ~ 8", "06:00:00"},
        {"8a", "8 ~ 10", "08:00:00"},
        {"10a", "10 ~ 12", "10:00:00"},
        {"12p", "12 ~ 14", "12:00:00"},
        {"2p", "14 ~ 16", "14:00:00"},
        {"4p", "16 ~ 18", "16:00:00"},
        {"6p", "18 ~ 20", "18:00:00"},
        {"8p", "20 ~ 24", "20:00:00"},
    }};
    return s;
}

Net actual(const Totals& in, const Totals& back) {
    return {in.amount - back.amount, in.amount_incomplete || back.amount_incomplete};
}

int slot_of(const rt::Time& t) {
    const std::string text = rt::format_time(t, "hh:mm:ss");
    for (int i = kSlots - 1; i >= 1; --i)
        if (text >= time_slots()[i].from) return i;
    return 0;
}

DaySlots by_slot(Docs kind, const rt::Date& day, Qty qty) {
    DaySlots out;
    const db::DayTerms days(database::conn(), summed_table(kind).name);
    aggregate(
        kind, qty, slot_case(), days.is("[date]", db::DayIs::On),
        [&](const db::Value& k, const Totals& t) {
            if (k.is_null()) {
                out.no_time = t;
                return;
            }
            const std::int64_t i = count_of(k);
            if (i >= 0 && i < kSlots) out.per_slot[std::size_t(i)] = t;
        },
        days.day(day));
    return out;
}

DayFigures day_figures(const rt::Date& day) {
    DayFigures f;
    const std::string d = sql_date(day);
    auto one = [&](Docs kind) {
        auto m = by_day(kind, day, day);
        auto it = m.find(d);
        return it == m.end() ? Totals{} : it->second;
    };
    f.sales = one(Docs::Sales);
    f.sales_returns = one(Docs::SalesReturns);
    f.purchases = one(Docs::Purchases);
    f.purchase_returns = one(Docs::PurchaseReturns);
    return f;
}

std::map<std::string, std::optional<rt::Currency>> snapshot_values(const rt::Date& from, const rt::Date& to) {
    std::map<std::string, std::optional<rt::Currency>> out;
    auto rs = database::conn().query("SELECT " + db::day_key_sql("[date]") +
                                         " AS day, total_balan_volus FROM total_cost WHERE " +
                                         db::day_between("[date]") + " ORDER BY srno",
                                     db::between_params(from, to));
    for (; !rs.eof(); rs.move_next()) {
        const std::string day = rs.field("day").raw();
        if (!out.count(day)) out[day] = db::known_figure(rs.field("total_balan_volus"));  // the first row of a day
    }
    return out;
}

std::optional<rt::Currency> balance_stock_value(const rt::Date& day) {
    const auto m = snapshot_values(day, day);
    if (m.empty()) return stock_snapshot::stock_value();
    if (m.begin()->second) return *m.begin()->second;
    db::note_unusable_figure();  // the day's snapshot holds no value it can use
    return rt::Currency();
}

std::vector<PeriodDay> period_days(const rt::Date& from, const rt::Date& to) {
    std::vector<PeriodDay> out;
    if (to < from) return out;
    const auto sales = by_day(Docs::Sales, from, to);
    const auto sales_returns = by_day(Docs::SalesReturns, from, to);
    const auto purchases = by_day(Docs::Purchases, from, to);
    const auto purchase_returns = by_day(Docs::PurchaseReturns, from, to);
    const auto snapshots = snapshot_values(from, to);
    auto get = [](const std::map<std::string, Totals>& m, const std::string& d) {
        auto it = m.find(d);
        return it == m.end() ? Totals{} : it->second;
    };
    rt::Currency carried;
    bool carried_unknown = false;
    out.reserve(std::size_t(to.serial() - from.serial() + 1));
    for (rt::Date d = from; d <= to; d = d.add_days(1)) {
        const std::string key = sql_date(d);
        PeriodDay row;
        row.date = d;
        row.figures.sales = get(sales, key);
        row.figures.sales_returns = get(sales_returns, key);
        row.figures.purchases = get(purchases, key);
        row.figures.purchase_returns = get(purchase_returns, key);
        if (auto it = snapshots.find(key); it != snapshots.end()) {
            carried = it->second.value_or(rt::Currency());
            carried_unknown = !it->second;
        }
        row.stock_value = carried;
        row.stock_value_unknown = carried_unknown;
        out.push_back(row);
    }
    return out;
}

NoDay in_no_day() {
    const Docs kinds[] = {Docs::Sales, Docs::SalesReturns, Docs::Purchases, Docs::PurchaseReturns};
    // the documents of a table among `rows`, each once
    auto documents_among = [](Docs kind, const std::string& rows) {
        return "SELECT " + documents::grouping(kind, "") + " FROM " + summed_table(kind).name + " WHERE " + rows;
    };
    // Those without a date, on the index of those rows alone; whether a
    // date in another form is there at all, on the index of those rows (the
    // reading of dates is dear to compile: read only where one is there).
    std::string sql = "SELECT ";
    for (Docs kind : kinds) {
        const Table& t = summed_table(kind);
        if (kind != Docs::Sales) sql += ", ";
        sql += "(SELECT count(*) FROM (" + documents_among(kind, "[date] IS NULL") + " GROUP BY " +
               documents::grouping(kind, "") + ")), EXISTS (SELECT 1 FROM " + t.name + " WHERE NOT " +
               db::own_day_sql("[date]") + ")";
    }
    std::int64_t counts[4] = {};
    bool others[4] = {};
    {
        auto rs = database::conn().query(sql);
        for (int i = 0; i < 4; ++i) {
            counts[i] = count_of(rs.field(std::size_t(2 * i)));
            others[i] = count_of(rs.field(std::size_t(2 * i + 1))) != 0;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (!others[i]) continue;
        counts[i] = count_of(
            database::conn()
                .query("SELECT count(*) FROM (" + documents_among(kinds[i], "[date] IS NULL") + " UNION " +
                       documents_among(kinds[i], "NOT " + db::own_day_sql("[date]") + " AND " +
                                                     db::day_sql("[date]") + " IS NULL") +
                       ")")
                .field(std::size_t(0)));
    }
    return {counts[0], counts[1], counts[2], counts[3]};
}

std::string no_day_note(std::int64_t n, const std::string& what) {
    if (n <= 0) return {};
    return "Left out: " + std::to_string(n) + " " + what + (n == 1 ? "" : "s") +
           " with no date a form reads (tavrin-setup --check names " + (n == 1 ? "it" : "them") + ")";
}

std::vector<NonItemSale> nonitem_sales(const rt::Date& day) {
    std::vector<NonItemSale> out;
    // line by line (a day's few), each figure read by the one reader of
    // stored figures (an empty one, NULL, unknown) and multiplied as the
    // printed report multiplies it
    const db::DayTerms days(database::conn(), "sale_invoice");
    auto rs = database::conn().query(
        "SELECT s.item AS code, (SELECT n.item FROM non_item n WHERE n.srno = (SELECT min(m.srno) FROM non_item m "
        "WHERE m.item_code = s.item)) AS name, s.sale_rate AS rate, s.sale_qty AS qty "
        "FROM sale_invoice s WHERE " + days.is("s.[date]", db::DayIs::On) +
            " AND CAST(s.item AS REAL) > 0 AND CAST(s.item AS REAL) <= 100 ORDER BY s.item, s.srno",
        days.day(day));
    for (; !rs.eof(); rs.move_next()) {
        const std::string code = rs.field("code").raw();
        if (out.empty() || out.back().code != code) out.push_back({code, rs.field("name").text_or(""), {}});
        NonItemSale& s = out.back();
        db::FigureTally tally;
        s.amount = db::checked_plus(
            s.amount,
            db::checked_line(db::known_figure_or_zero(rs.field("qty")), db::known_figure_or_zero(rs.field("rate"))));
        s.incomplete = s.incomplete || tally.incomplete();
    }
    return out;
}

}  // namespace period
