#include "form/domain/item_movements.h"

#include <algorithm>
#include <optional>

#include "form/domain/database.h"
#include "form/domain/amounts.h"
#include "platform/db/connection.h"

namespace movements {

using amounts::cents;

namespace {

// A stored number as exact money; "" and NULL count 0.
rt::Currency amount(const db::Value& v) {
    if (v.is_null() || v.raw().empty()) return {};
    return v.currency();
}

std::string stored_text(const db::Value& v) { return v.text_or(); }

std::string money_cell(const db::Value& v) {
    if (v.is_null() || v.raw().empty()) return "";
    return money_text(v.currency());
}

// The leading number of a text, 0 when it has none (the lenient reading).
rt::Currency leading(const std::string& text) { return rt::Currency::from_double(rt::val(text)); }

// A cell that reads as a number, thousands separators allowed.
std::optional<rt::Currency> whole_number(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    if (text.empty() || !rt::is_numeric(text)) return std::nullopt;
    return rt::Currency::parse(text);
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
    rt::Date date{};
    rt::Time time{};
    if (!d.is_null()) date = d.date();
    if (!t.is_null()) time = t.datetime().time;
    w.date_text = d.is_null() ? "" : rt::short_date(date);
    w.time_text = t.is_null() ? "" : rt::format_time(time);
    w.key = rt::format_date(date, "yyyymmdd") + rt::format_time(time, "hhmmss");
    return w;
}

}  // namespace

bool money_column(int c) {
    return c == SellRate || c == SalesRtnRate || c == PurSupRate || c == PurRtnRate || c == AvgCost ||
           c == SihCostValue;
}
bool quantity_column(int c) { return c >= SellQty && c <= PurRtnQty; }

std::string money_text(rt::Currency v) { return rt::format_number(cents(v), "#,###.00"); }

ItemMovements item_movements(const std::string& code, const rt::Date& first, const rt::Date& last) {
    auto& c = conn();
    const std::string from = rt::format_date(first, "yyyy/mm/dd"), to = rt::format_date(last, "yyyy/mm/dd");
    ItemMovements out;
    std::vector<std::pair<std::string, Line>> keyed;
    for (const Source& s : sources) {
        auto rs = c.read(std::string("SELECT * FROM ") + s.table + " WHERE " + s.item_column +
                             " = ? AND [date] >= ? AND [date] <= ? ORDER BY srno",
                         code, from, to);
        for (; !rs.eof(); rs.move_next()) {
            const When w = when_of(rs);
            Line line;
            line[Date] = w.date_text;
            line[Time] = w.time_text;
            line[Key] = w.key;
            line[s.number_column] = stored_text(rs.field(s.number));
            line[s.rate_column] = money_cell(rs.field(s.rate));
            line[s.qty_column] = stored_text(rs.field(s.qty));
            const db::Value sih = rs.field("sih"), avg = rs.field(s.avg);
            line[BalSih] = stored_text(sih);
            line[AvgCost] = money_cell(avg);
            line[SihCostValue] = money_text(amount(sih) * amount(avg));
            keyed.emplace_back(w.key, std::move(line));
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& k : keyed) out.lines.push_back(std::move(k.second));

    // The brought-forward line: of each table's newest row (by srno) before
    // the first day, the one with the latest movement key.
    std::string best_key;
    bool found = false;
    for (const Source& s : sources) {
        auto rs = c.read(std::string("SELECT * FROM ") + s.table + " WHERE " + s.item_column +
                             " = ? AND [date] < ? ORDER BY srno DESC LIMIT 1",
                         code, from);
        if (rs.eof()) continue;
        const When w = when_of(rs);
        if (found && !(w.key > best_key)) continue;
        found = true;
        best_key = w.key;
        out.bf_sih = stored_text(rs.field("sih"));
        out.bf_date = w.date_text;
        out.bf_avg = stored_text(rs.field(s.avg));
    }

    // Sums: money as the cells show it (in cents), quantities exactly.
    rt::Currency sum[ColumnCount];
    for (const Line& line : out.lines) {
        for (int col = 0; col < ColumnCount; ++col) {
            if (money_column(col)) {
                if (auto v = whole_number(line[col])) sum[col] += *v;
            } else if (quantity_column(col) || col == BalSih) {
                sum[col] += leading(line[col]);
            }
        }
    }
    const bool any = !out.lines.empty();
    auto qty = [&](int col) { return any ? sum[col].text() : std::string(); };
    out.sell_rate = money_text(sum[SellRate]);
    out.sales_rtn_rate = money_text(sum[SalesRtnRate]);
    out.pur_rate = money_text(sum[PurSupRate]);
    out.pur_rtn_rate = money_text(sum[PurRtnRate]);
    out.avg_cost = money_text(sum[AvgCost]);
    out.stock_value = money_text(sum[SihCostValue]);
    out.sell_qty = qty(SellQty);
    out.sales_rtn_qty = qty(SalesRtnQty);
    out.pur_qty = qty(PurSupQty);
    out.pur_rtn_qty = qty(PurRtnQty);
    out.bal_sih = qty(BalSih);
    return out;
}

std::string money_total(const std::vector<std::string>& cells) {
    rt::Currency total;
    for (const std::string& cell : cells) {
        if (auto v = whole_number(cell)) total += *v;
        else total += leading(cell);
    }
    return rt::format_number(total, "#,###.00");
}

std::string quantity_total(const std::vector<std::string>& cells) {
    rt::Currency total;
    for (const std::string& cell : cells) total += leading(cell);
    return total.text();
}

}  // namespace movements
