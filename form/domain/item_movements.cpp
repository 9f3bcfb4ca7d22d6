#include "form/domain/item_movements.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "form/domain/database.h"
#include "form/domain/amounts.h"
#include "platform/db/connection.h"
#include "platform/db/number_bounds.h"
#include "platform/db/stored_dates.h"
#include "platform/db/value.h"
#include "platform/rt/rounding.h"
#include "platform/rt/text.h"

namespace item_movements {


namespace {

std::string stored_text(const db::Value& v) { return v.text_or(); }

// A stored amount as the list shows it ("" when it is none or no figure).
std::string money_cell(const db::Value& v) { return amounts::money_cell(v); }

// A cell of the list as a total counts it: a figure (thousands separators
// allowed), "" as nothing, and anything else none.
std::optional<rt::Currency> cell_figure(const std::string& cell) {
    if (rt::trim(cell).empty()) return rt::Currency();
    return db::figure(cell);
}

// One document table's part of the list.
struct Source {
    const char* table;
    const char* item_column;
    int number_column;      // list column of the document number
    const char* number;     // its table column
    int rate_column;
    const char* rate;
    int qty_column;
    const char* qty;
    const char* avg;
};

const Source sources[] = {
    {"purchase", "item_code", PurSup, "purchse_code", PurSupRate, "pur_cost", PurSupQty, "pur_qty", "avg"},
    {"puchase_return", "itemcode", PurRtn, "puchase_return_code", PurRtnRate, "Rtn_rate", PurRtnQty, "rtn_qty", "avg"},
    {"sale_invoice", "item", SalesInv, "sales_invoice", SellRate, "sale_rate", SellQty, "sale_qty", "avg_cost"},
    {"seles_return", "item_code", SalesRtn, "seles_return_code", SalesRtnRate, "ret_rate", SalesRtnQty, "rtn_qty",
     "avg12"},
};

struct When {
    std::string date_text, time_text, key;
};

When when_of(const db::Recordset& rs) {
    When w;
    const db::Value d = rs.field("date"), t = rs.field("time");
    const auto date = db::stored_date(d);
    const auto time = db::stored_time(t);
    // a time no form reads ("25:00", "1:05 PM") is shown as stored, as a
    // date is; an empty one (NULL) is empty
    w.time_text = time ? rt::format_time(*time) : t.is_null() ? "" : t.raw();
    // a line without a date (NULL, as another tool leaves it) has an empty
    // date and goes before every dated line (its key empty), as does one
    // whose date is no date (shown as stored)
    w.date_text = date ? rt::short_date(*date) : d.is_null() ? "" : d.raw();
    w.key = db::moment_key(d, t);
    return w;
}

}  // namespace

bool money_column(int c) {
    return c == SellRate || c == SalesRtnRate || c == PurSupRate || c == PurRtnRate || c == AvgCost ||
           c == SihCostValue;
}
bool quantity_column(int c) { return c >= SellQty && c <= PurRtnQty; }

std::string money_text(rt::Currency v) { return rt::format_number(rt::document_cents(v), "#,###.00"); }

namespace {

// The movements of `code` between `first` and `last`, or every one of them
// (a line without a date too) when there is no range.
ItemMovements movements(const std::string& code, const std::optional<std::pair<rt::Date, rt::Date>>& range) {
    auto& c = database::conn();
    ItemMovements out;
    struct Keyed {
        std::string key;
        Line line;
        std::array<bool, ColumnCount> unknown{};
    };
    std::vector<Keyed> keyed;
    for (const Source& s : sources) {
        const std::string lines = std::string("SELECT * FROM ") + s.table + " WHERE " + s.item_column + " = ?";
        auto rs = [&] {
            if (!range) return c.read(lines + " ORDER BY srno", code);
            const db::DayTerms days(c, s.table);
            db::Params p = db::params(code);
            const db::Params dates = days.days(range->first, range->second);
            p.insert(p.end(), dates.begin(), dates.end());
            return c.query(lines + " AND " + days.between("[date]") + " ORDER BY srno", p);
        }();
        for (; !rs.eof(); rs.move_next()) {
            const When w = when_of(rs);
            Line line;
            line[Date] = w.date_text;
            line[Time] = w.time_text;
            line[Key] = w.key;
            line[s.number_column] = stored_text(rs.field(s.number));
            // each figure read by the one reader of stored figures: an empty
            // one (NULL) is unknown, its cell empty, never a 0
            std::array<bool, ColumnCount> unknown{};
            const db::Value rate = rs.field(s.rate), qty = rs.field(s.qty);
            line[s.rate_column] = money_cell(rate);
            unknown[s.rate_column] = !db::known_figure(rate);
            line[s.qty_column] = stored_text(qty);
            unknown[s.qty_column] = qty.is_null();  // a lettered one shows as stored
            const db::Value sih = rs.field("sih"), avg = rs.field(s.avg);
            line[BalSih] = stored_text(sih);
            unknown[BalSih] = sih.is_null();
            line[AvgCost] = money_cell(avg);
            const auto held = db::known_figure(sih), cost = db::known_figure(avg);
            unknown[AvgCost] = !cost;
            std::optional<rt::Currency> value;
            if (held && cost) {
                db::FigureTally past;  // a product past what money holds is unknown too
                value = db::checked_times(*held, *cost);
                if (past.incomplete()) value.reset();
            }
            line[SihCostValue] = value ? money_text(*value) : std::string();
            unknown[SihCostValue] = !value;
            for (int col = 0; col < ColumnCount; ++col) out.unknown[col] = out.unknown[col] || unknown[col];
            keyed.push_back({w.key, std::move(line), unknown});
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (auto& k : keyed) {
        out.lines.push_back(std::move(k.line));
        out.unknown_cells.push_back(k.unknown);
    }

    // The brought-forward line: of each table's latest row before the first
    // day (by its day and time as they read, the newest row of a moment),
    // the one with the latest movement key.
    std::string best_key;
    bool found = false;
    for (const Source& s : sources) {
        if (!range) break;  // the whole history brings nothing forward
        const db::DayTerms days(c, s.table);
        db::Params p = db::params(code);
        const db::Params first = days.day(range->first);
        p.insert(p.end(), first.begin(), first.end());
        auto rs = c.query(std::string("SELECT * FROM ") + s.table + " WHERE " + s.item_column + " = ? AND " +
                              days.is("[date]", db::DayIs::Before) + " ORDER BY " + days.key("[date]") +
                              " DESC, coalesce(" + db::time_key_sql("[time]") + ", '00:00:00') DESC, srno DESC LIMIT 1",
                          p);
        if (rs.eof()) continue;
        const When w = when_of(rs);
        if (found && !(w.key > best_key)) continue;
        found = true;
        best_key = w.key;
        out.bf_sih = stored_text(rs.field("sih"));
        out.bf_date = w.date_text;
        out.bf_avg = stored_text(rs.field(s.avg));
    }

    // Sums: money as the cells show it (in cents), quantities exactly; a
    // figure left out marks its column's total "(incomplete)".
    rt::Currency sum[ColumnCount];
    for (const Line& line : out.lines) {
        for (int col = 0; col < ColumnCount; ++col) {
            if (!money_column(col) && !quantity_column(col) && col != BalSih) continue;
            db::FigureTally left_out;
            const auto v = cell_figure(line[col]);
            if (v) sum[col] = db::checked_plus(sum[col], *v);
            if (!v || left_out.incomplete()) out.unknown[col] = true;
        }
    }
    const bool any = !out.lines.empty();
    auto marked = [&](int col, const std::string& shown) { return amounts::marked(shown, out.unknown[col]); };
    auto qty = [&](int col) { return any ? marked(col, sum[col].text()) : std::string(); };
    auto money = [&](int col) { return marked(col, money_text(sum[col])); };
    out.sell_rate = money(SellRate);
    out.sales_rtn_rate = money(SalesRtnRate);
    out.pur_rate = money(PurSupRate);
    out.pur_rtn_rate = money(PurRtnRate);
    out.avg_cost = money(AvgCost);
    out.stock_value = money(SihCostValue);
    out.sell_qty = qty(SellQty);
    out.sales_rtn_qty = qty(SalesRtnQty);
    out.pur_qty = qty(PurSupQty);
    out.pur_rtn_qty = qty(PurRtnQty);
    out.bal_sih = qty(BalSih);
    return out;
}

}  // namespace

ItemMovements item_movements(const std::string& code, const rt::Date& first, const rt::Date& last) {
    return movements(code, std::make_pair(first, last));
}

ItemMovements item_history(const std::string& code) { return movements(code, std::nullopt); }

namespace {
// The exact sum of the cells, and whether one of them was left out.
std::pair<rt::Currency, bool> cells_sum(const std::vector<std::string>& cells, bool incomplete) {
    db::FigureTally left_out;
    rt::Currency total;
    for (const std::string& cell : cells) {
        if (const auto v = cell_figure(cell)) total = db::checked_plus(total, *v);
        else db::note_unusable_figure();
    }
    return {total, incomplete || left_out.incomplete()};
}
}  // namespace

std::string money_total(const std::vector<std::string>& cells, bool incomplete) {
    const auto [total, left_out] = cells_sum(cells, incomplete);
    return amounts::marked(rt::format_number(total, "#,###.00"), left_out);
}

std::string quantity_total(const std::vector<std::string>& cells, bool incomplete) {
    const auto [total, left_out] = cells_sum(cells, incomplete);
    return amounts::marked(total.text(), left_out);
}

}  // namespace item_movements
