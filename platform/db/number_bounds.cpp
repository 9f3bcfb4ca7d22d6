#include "platform/db/number_bounds.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/db/value.h"
#include "platform/rt/error.h"
#include "platform/rt/rounding.h"

namespace db {

namespace {
FigureTally* g_tally = nullptr;
}  // namespace

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// An amount as a list shows it: no sign or '-', the whole part in groups of
// three digits divided by commas ("0", "12", "1,250", "-1,234,567"), then
// nothing or a point and digits ("1,250.00", "1,250.").
bool shown_amount(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    const std::size_t whole_start = i;
    while (i < t.size() && (is_digit(t[i]) || t[i] == ',')) ++i;
    const std::string_view whole = t.substr(whole_start, i - whole_start);
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0')) return false;
    const std::size_t first = whole.find(',');
    const std::size_t lead = first == std::string_view::npos ? whole.size() : first;
    if (lead == 0 || lead > 3) return false;
    for (std::size_t g = lead; g < whole.size(); g += 4)
        if (whole[g] != ',' || g + 4 > whole.size() || whole.substr(g + 1, 3).find(',') != std::string_view::npos)
            return false;
    if (i == t.size()) return true;
    if (t[i] != '.') return false;
    for (++i; i < t.size(); ++i)
        if (!is_digit(t[i])) return false;
    return true;
}

std::string_view trimmed(std::string_view t) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
}

}  // namespace

namespace {
// A number as the column takes it when it is written as text: an optional
// sign, digits with at most one point among them, an optional exponent
// ("12.5", "12.", ".50", "-5", "+5", "1e5", "475320601873.69075e1"), read
// exactly as the figure it stands for, digit by digit without a double:
// the fifth decimal and beyond rounded half to even, as
// rt::Currency::parse rounds a plain number. Nothing for any other text,
// and for a figure that, so read, is not below 1e13 either way
// ("9999999999999.9999" is one; "9999999999999.99995", read as 1e13, and
// "1e13" are not). `dropped`, when given, tells whether the figure left out
// a digit other than 0 past the fourth decimal.
std::optional<rt::Currency> decimal_figure(std::string_view t, bool* dropped = nullptr) {
    static constexpr auto ten_to = [] {
        std::array<std::int64_t, 17> p{};
        p[0] = 1;
        for (std::size_t n = 1; n < p.size(); ++n) p[n] = p[n - 1] * 10;
        return p;
    }();
    constexpr std::int64_t bound = 100'000'000'000'000'000;  // 1e13 in ten-thousandths
    std::size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
    const std::size_t first = i;
    std::size_t point = std::string_view::npos;
    for (; i < t.size(); ++i) {
        if (t[i] == '.' && point == std::string_view::npos)
            point = i;
        else if (!is_digit(t[i]))
            break;
    }
    const std::size_t end = i;
    if (end - first == (point == std::string_view::npos ? 0u : 1u)) return std::nullopt;  // no digit
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool down = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) down = t[i++] == '-';
        const std::size_t digits = i;
        // (held below a billion: far past every place a figure has)
        for (; i < t.size() && is_digit(t[i]); ++i) exponent = std::min(exponent * 10 + (t[i] - '0'), 1'000'000'000LL);
        if (i == digits) return std::nullopt;
        if (down) exponent = -exponent;
    }
    if (i != t.size()) return std::nullopt;
    // the place of each digit (0: the units, -1: the tenths ...), from the
    // first; the digits down to the fourth decimal make the figure in
    // ten-thousandths, the fifth rounds it
    long long place = static_cast<long long>((point == std::string_view::npos ? end : point) - first) - 1 + exponent;
    std::int64_t raw = 0;
    int round_digit = 0;
    bool sticky = false;
    for (std::size_t k = first; k < end; ++k) {
        if (k == point) continue;
        const int d = t[k] - '0';
        if (place >= -4) {
            if (place > 12 && d != 0) return std::nullopt;  // 1e13 or more
            raw = raw * 10 + d;
        } else if (place == -5) {
            round_digit = d;
        } else if (d != 0) {
            sticky = true;
        }
        --place;
    }
    if (place >= -4 && raw != 0) raw *= ten_to[place + 5];  // the places down to the fourth decimal
    if (dropped) *dropped = round_digit != 0 || sticky;
    if (round_digit > 5 || (round_digit == 5 && (sticky || raw % 2 == 1))) ++raw;
    if (raw >= bound) return std::nullopt;  // rounded up to 1e13
    return rt::Currency::from_raw(neg ? -raw : raw);
}
}  // namespace

// The rule of the columns' checks (schema/013_well_formed_numbers.sql):
// blanks are 0, a number as the column takes it or an amount as a list
// shows it is that number when it lies within the bound, and every other
// text ("abc", "12,50", "1.2.3", "1e5e5") is none, never a part of it.
// Both are read exactly, without a double (a list reads several on every
// row).
namespace {
std::optional<rt::Currency> figure_of_text(const std::string& text, bool* dropped) {
    const std::string_view t = trimmed(text);
    if (t.empty()) return rt::Currency();
    if (auto f = decimal_figure(t, dropped)) return f;
    if (!shown_amount(t)) return std::nullopt;
    std::string plain;
    for (char c : t)
        if (c != ',') plain.push_back(c);
    return decimal_figure(plain, dropped);
}
}  // namespace

std::optional<rt::Currency> figure(const std::string& text) { return figure_of_text(text, nullptr); }

std::optional<rt::Currency> figure(const Value& v) {
    if (v.is_null()) return rt::Currency();
    if (v.kind() == Value::Kind::Date || v.kind() == Value::Kind::Time) return std::nullopt;
    return figure(v.raw());
}

std::optional<rt::Currency> known_figure(const Value& v) {
    if (v.is_null()) return std::nullopt;
    return figure(v);
}

namespace {
// figure_units_sql() in two parts: a whole number within the kind's bound
// is its figure as it stands; a real number is read by SQL only where its
// text holds every digit of it (fifteen: below 1e11 with four decimals)
// and its product with 10000 lies within a thousandth of a whole number:
// it has no fifth decimal that figure() would round (half to even, on the
// digits of its text) where SQL would round the double, and the product's
// own error is far below the thousandth (so for figures below some
// hundred million; the program reads the larger ones).
std::string whole_in_sql(const std::string& c, Figure kind) {
    const std::string b = kind == Figure::Money ? "1e13" : "1e10";
    return c + " > -" + b + " AND " + c + " < " + b;
}
std::string real_in_sql(const std::string& c, Figure kind) {
    const std::string b = kind == Figure::Money ? "1e11" : "1e10";
    return "abs(" + c + " * 10000 - round(" + c + " * 10000)) < 0.001 AND " + c + " > -" + b + " AND " + c + " < " + b;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

// (by the value's type first: the shortest way through for SQLite)
std::string figure_units_sql(const std::string& c, Figure kind) {
    return "(CASE typeof(" + c + ") WHEN 'integer' THEN CASE WHEN " + whole_in_sql(c, kind) + " THEN " + c +
           " * 10000 END WHEN 'real' THEN CASE WHEN " + real_in_sql(c, kind) + " THEN CAST(round(" + c +
           " * 10000) AS INTEGER) END END)";
}

std::string figure_left_sql(const std::string& c, Figure kind) {
    const std::string stored = "'x' || hex(CAST(" + c + " AS TEXT))";
    return "(CASE typeof(" + c + ") WHEN 'null' THEN 'n' WHEN 'integer' THEN CASE WHEN " + whole_in_sql(c, kind) +
           " THEN NULL ELSE " + stored + " END WHEN 'real' THEN CASE WHEN " + real_in_sql(c, kind) +
           " THEN NULL ELSE " + stored + " END ELSE " + stored + " END)";
}

std::optional<rt::Currency> figure_of_left(std::string_view left) {
    if (left.empty() || left[0] != 'x' || left.size() % 2 == 0) return std::nullopt;
    std::string stored;
    stored.reserve(left.size() / 2);
    for (std::size_t i = 1; i < left.size(); i += 2) {
        const int hi = hex_digit(left[i]), lo = hex_digit(left[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        stored.push_back(char(hi * 16 + lo));
    }
    return figure(stored);
}

FigureTally::FigureTally() : outer_(g_tally) { g_tally = this; }
FigureTally::~FigureTally() { g_tally = outer_; }

std::string FigureTally::total(const std::string& shown) const {
    return incomplete() ? shown + " (incomplete)" : shown;
}

void note_unusable_figure() {
    if (g_tally) g_tally->note();
}

rt::Currency figure_or_zero(const Value& v) {
    if (auto f = figure(v)) return *f;
    note_unusable_figure();
    return {};
}

rt::Currency known_figure_or_zero(const Value& v) {
    if (auto f = known_figure(v)) return *f;
    note_unusable_figure();
    return {};
}

rt::Currency figure_or_zero(const std::string& text) {
    if (auto f = figure(text)) return *f;
    note_unusable_figure();
    return {};
}

rt::Currency checked_times(rt::Currency a, rt::Currency b) {
    try {
        return a * b;
    } catch (const rt::Error& e) {
        if (e.number != rt::ErrOverflow) throw;
        note_unusable_figure();
        return {};
    }
}

rt::Currency checked_line(rt::Currency qty, rt::Currency rate) {
    try {
        return rt::line_cents(qty, rate);
    } catch (const rt::Error& e) {
        if (e.number != rt::ErrOverflow) throw;
        note_unusable_figure();
        return {};
    }
}

rt::Currency checked_plus(rt::Currency a, rt::Currency b) {
    try {
        return a + b;
    } catch (const rt::Error& e) {
        if (e.number != rt::ErrOverflow) throw;
        note_unusable_figure();
        return a;
    }
}

std::optional<bool> flag(const std::string& stored) {
    const auto f = figure(stored);
    if (!f || (*f != rt::Currency() && *f != rt::Currency(1))) return std::nullopt;
    return *f == rt::Currency(1);
}

std::string usable_sql(const std::string& column, Figure kind) {
    const std::string b = kind == Figure::Money ? "1e13" : "1e10";
    return "(" + column + " IS NULL OR (typeof(" + column + ") IN ('integer', 'real') AND " + column + " > -" + b +
           " AND " + column + " < " + b + "))";
}

double figure_bound(Figure kind) { return kind == Figure::Money ? 1e13 : 1e10; }

const std::vector<NumberColumn>& number_columns() {
    using enum Figure;
    static const std::vector<NumberColumn> list = {
        {"total_cost", "date", "total_qty", Quantity},
        {"total_cost", "date", "tatal_cost1", Money},
        {"total_cost", "date", "total_sel_cost", Money},
        {"total_cost", "date", "total_balan_volus", Money},
        {"setting_tax", "srno", "tax_vaile", Money},
        {"setting_tax", "srno", "tax1", Money},
        {"setting_tax", "srno", "tax2", Money},
        {"setting_tax", "srno", "tax3", Money},
        {"setting_tax", "srno", "total_tax", Money},
        {"non_item", "item_code", "cost_price", Money},
        {"non_item", "item_code", "sell_price", Money},
        {"new_item1", "Item_code", "ROL_Qty", Quantity},
        {"new_item1", "Item_code", "Ro_Qty", Quantity},
        {"new_item1", "Item_code", "Cost_rate", Money},
        {"new_item1", "Item_code", "Sell_rate", Money},
        {"stock1", "Item_code", "Qty", Quantity},
        {"stock1", "Item_code", "sell_price", Money},
        {"stock1", "Item_code", "cost_price", Money},
        {"sale_invoice", "sales_invoice", "sale_qty", Quantity},
        {"sale_invoice", "sales_invoice", "sale_rate", Money},
        {"sale_invoice", "sales_invoice", "amount", Money},
        {"sale_invoice", "sales_invoice", "less_discount", Money},
        {"sale_invoice", "sales_invoice", "tex_amount", Money},
        {"sale_invoice", "sales_invoice", "gross_sell", Money},
        {"sale_invoice", "sales_invoice", "total_qty", Quantity},
        {"sale_invoice", "sales_invoice", "net_sale_amount", Money},
        {"sale_invoice", "sales_invoice", "sih", Quantity},
        {"sale_invoice", "sales_invoice", "avg_cost", Money},
        {"sale_invoice", "sales_invoice", "last_cost", Money},
        {"cost_total", "sales_no", "totoa_pur", Money},
        {"cost_total", "sales_no", "pur_qty", Quantity},
        {"cost_total", "sales_no", "pur_cost", Money},
        {"seles_money", "seles_invoice", "cash", Money},
        {"seles_money", "seles_invoice", "balance", Money},
        {"seles_money", "seles_invoice", "total_item", Quantity},
        {"seles_money", "seles_invoice", "total_qty", Quantity},
        {"seles_money", "seles_invoice", "5000", Quantity},
        {"seles_money", "seles_invoice", "2000", Quantity},
        {"seles_money", "seles_invoice", "1000", Quantity},
        {"seles_money", "seles_invoice", "500", Quantity},
        {"seles_money", "seles_invoice", "100", Quantity},
        {"seles_money", "seles_invoice", "50", Quantity},
        {"seles_money", "seles_invoice", "20", Quantity},
        {"seles_money", "seles_invoice", "10", Quantity},
        {"seles_money", "seles_invoice", "5", Quantity},
        {"seles_money", "seles_invoice", "2", Quantity},
        {"seles_money", "seles_invoice", "1", Quantity},
        {"seles_money", "seles_invoice", "0.5", Quantity},
        {"purchase", "purchse_code", "pur_qty", Quantity},
        {"purchase", "purchse_code", "pur_cost", Money},
        {"purchase", "purchse_code", "sell_cost", Money},
        {"purchase", "purchse_code", "Total_amount", Money},
        {"purchase", "purchse_code", "total_qty", Quantity},
        {"purchase", "purchse_code", "sih", Quantity},
        {"purchase", "purchse_code", "avg", Money},
        {"stock_replas", "puchase_code", "pur_qty", Quantity},
        {"stock_replas", "puchase_code", "pur_cost", Money},
        {"stock_replas", "puchase_code", "sell_cost", Money},
        {"seles_return", "seles_return_code", "rtn_qty", Quantity},
        {"seles_return", "seles_return_code", "ret_rate", Money},
        {"seles_return", "seles_return_code", "Adjustment", Money},
        {"seles_return", "seles_return_code", "net_amount", Money},
        {"seles_return", "seles_return_code", "Total_amount", Money},
        {"seles_return", "seles_return_code", "total_qty", Quantity},
        {"seles_return", "seles_return_code", "sih", Quantity},
        {"seles_return", "seles_return_code", "avg12", Money},
        {"seles_return", "seles_return_code", "last12", Money},
        {"seles_return", "seles_return_code", "rtn_amount", Money},
        {"seles_return", "seles_return_code", "rtn_net", Money},
        {"sale_draw", "sales_invoice", "qty", Quantity},
        {"sale_draw", "sales_invoice", "unit_cost", Money},
        {"sales_rtn_cost", "sel_rtn_no", "total_qty", Quantity},
        {"sales_rtn_cost", "sel_rtn_no", "total_cost", Money},
        {"puchase_return", "puchase_return_code", "rtn_qty", Quantity},
        {"puchase_return", "puchase_return_code", "returnmoney", Money},
        {"puchase_return", "puchase_return_code", "Rtn_rate", Money},
        {"puchase_return", "puchase_return_code", "total_amount", Money},
        {"puchase_return", "puchase_return_code", "total_qty", Quantity},
        {"puchase_return", "puchase_return_code", "net_amount", Money},
        {"puchase_return", "puchase_return_code", "sih", Quantity},
        {"puchase_return", "puchase_return_code", "avg", Money},
        {"puchase_return", "puchase_return_code", "last", Money},
        {"puchase_return", "puchase_return_code", "rtn_amount", Money},
    };
    return list;
}

namespace {

// One search of tavrin-setup --check: its SQL gives srno, the key's value,
// the stored value as text, and what is wrong ('' for a figure out of bounds).
// A search of figures (`read_as`) finds the stored values that may be none
// and keeps those the program reads as none, by the rule every reader reads
// one by (figure()), and those its kind's bound refuses.
struct Search {
    std::string table, key, column, sql;
    std::optional<Figure> read_as{};
};

// The stored value as a reader sees it (its text) is no figure of the kind
// the program can use.
bool no_figure(const std::string& stored, Figure kind) {
    const auto f = figure(stored);
    if (!f) return true;
    const std::int64_t bound = kind == Figure::Money ? 100'000'000'000'000'000 : 100'000'000'000'000;
    return f->raw() <= -bound || f->raw() >= bound;
}

std::string bracket(const std::string& name) { return "[" + name + "]"; }

// The settings tables and the columns the program reads of them: the
// versioned ones by their newest row, the others (the shop's details, the
// users) row by row, named by `key`.
struct SettingColumns {
    const char* table;
    const char* key;  // none: the newest row, "in force"
    bool versioned;
    std::vector<const char*> columns;
};
const std::vector<SettingColumns>& settings_columns() {
    static const std::vector<SettingColumns> list = {
        {"Setting_detals", "Code", false, {"Code", "Name", "Address1", "Address2", "T_No", "Fax", "Email", "web"}},
        {"setting_tax", nullptr, true, {"tax_vaile", "tax1", "tax2", "tax3", "total_tax"}},
        {"setting_print", nullptr, true, {"pos", "report", "cash"}},
        {"setting_genaral", nullptr, true, {"sele_money", "line1", "line2"}},
        {"setting_backup", nullptr, true,
         {"Backup1", "backup2", "ens_ask", "sell_inv", "file_qty", "datapath", "Auto_bak", "auto_time", "Auto_file"}},
        {"setting_Charcter", nullptr, true, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"setting_numer", nullptr, true,
         {"Sales Invoice", "Sales Return", "Purcheses Supply", "Purcheses Return", "Inventry Item", "Customer Code",
          "Supplyer Code"}},
        {"setting_username", "username", false, {"username", "password", "name"}},
    };
    return list;
}

std::vector<Search> searches() {
    std::vector<Search> out;
    // figures no reader can use (the database would refuse them today), read
    // as the program reads them: a text another tool wrote ("1,250.00 ") is
    // the figure it reads as; SQL passes over the numbers a whole unit
    // inside the bound, whose text reads within it whatever its last digits
    for (const auto& c : number_columns()) {
        const std::string col = bracket(c.column);
        const std::string inside = c.kind == Figure::Money ? "9999999999999" : "9999999999";
        out.push_back({c.table, c.key, c.column,
                       "SELECT srno, " + bracket(c.key) + ", CAST(" + col + " AS TEXT), '' FROM " + c.table +
                           " WHERE " + col + " IS NOT NULL AND NOT (typeof(" + col + ") IN ('integer', 'real') AND " +
                           col + " > -" + inside + " AND " + col + " < " + inside + ")",
                       c.kind});
    }
    // lock flags: 0 or 1 (or nothing)
    for (const auto& [table, column] : {std::pair<std::string, std::string>{"new_item1", "lock"}, {"stock1", "lochs"}})
        out.push_back({table, "Item_code", column,
                       "SELECT srno, Item_code, " + column + ", 'not 0 or 1' FROM " + table + " WHERE " + column +
                           " IS NOT NULL AND trim(" + column + ") NOT IN ('0', '1')"});
    // prices kept to the cent; a batch's unit cost to four decimals (a
    // sales return that gives back a value its units do not divide makes
    // its batches at costs a ten-thousandth apart)
    for (const auto& c : number_columns()) {
        static const char* const prices[] = {"new_item1.Cost_rate",  "new_item1.Sell_rate",  "stock1.sell_price",
                                             "stock1.cost_price",    "non_item.cost_price",  "non_item.sell_price",
                                             "sale_invoice.sale_rate", "purchase.pur_cost",  "purchase.sell_cost",
                                             "stock_replas.sell_cost"};
        const std::string name = std::string(c.table) + "." + c.column;
        const bool unit_cost = name == "stock_replas.pur_cost";
        if (!unit_cost && std::find(std::begin(prices), std::end(prices), name) == std::end(prices)) continue;
        const std::string col = bracket(c.column);
        const std::string scale = unit_cost ? "10000" : "100";
        // the product's own rounding grows with the figure: a figure near
        // 1e9 times 10000 is off by a thousandth, a digit too many by a tenth
        out.push_back({c.table, c.key, c.column,
                       "SELECT srno, " + bracket(c.key) + ", CAST(" + col + " AS TEXT), 'more than " +
                           (unit_cost ? "four" : "two") + " decimals' FROM " + c.table + " WHERE typeof(" + col +
                           ") = 'real' AND abs(" + col + ") < 1e13 AND abs(" + col + " * " + scale + " - round(" +
                           col + " * " + scale + ")) > max(1e-6, abs(" + col + " * " + scale + ") * 1e-15)"});
    }
    // every other figure kept to four decimals, as the program reads it: a
    // fifth decimal (a real another tool wrote) is read rounded, half to
    // even, and named with the figure it is read as
    for (const auto& c : number_columns()) {
        static const char* const own_rule[] = {"new_item1.Cost_rate",  "new_item1.Sell_rate",  "stock1.sell_price",
                                               "stock1.cost_price",    "non_item.cost_price",  "non_item.sell_price",
                                               "sale_invoice.sale_rate", "purchase.pur_cost",  "purchase.sell_cost",
                                               "stock_replas.sell_cost", "stock_replas.pur_cost"};
        const std::string name = std::string(c.table) + "." + c.column;
        if (std::find(std::begin(own_rule), std::end(own_rule), name) != std::end(own_rule)) continue;
        const std::string col = bracket(c.column);
        const std::string bound = c.kind == Figure::Money ? "1e17" : "1e14";  // in ten-thousandths
        out.push_back({c.table, c.key, c.column,
                       "SELECT srno, " + bracket(c.key) + ", CAST(" + col + " AS TEXT), 'more than four decimals: "
                       "read as ' || units_text(figure_units(" + col + ")) FROM " + c.table + " WHERE typeof(" + col +
                           ") IN ('real', 'text') AND abs(figure_units(" + col + ")) < " + bound +
                           " AND dropped_decimals(" + col + ")"});
    }
    // stock: never below nothing, and what the item's open batches hold
    out.push_back({"stock1", "Item_code", "Qty",
                   "SELECT srno, Item_code, CAST(Qty AS TEXT), 'negative stock' FROM stock1 "
                   "WHERE typeof(Qty) IN ('integer', 'real') AND Qty < 0"});
    // A sales return puts its units back into the item's batches as far as
    // they have room and leaves the rest out of them: stock may exceed what
    // the open batches hold by at most what customers brought back, and a
    // sale takes the batches first, so it never falls below them.
    // (each figure read and summed exactly, in ten-thousandths: figure_units)
    out.push_back({"stock1", "Item_code", "Qty",
                   "SELECT s.srno, s.Item_code, CAST(s.Qty AS TEXT), "
                   "'open batches hold ' || units_text(coalesce(b.held, 0)) || "
                   "CASE WHEN coalesce(r.back, 0) > 0 THEN ', sales returns brought back ' || units_text(r.back) "
                   "ELSE '' END FROM stock1 s "
                   "LEFT JOIN (SELECT item_code, sum(figure_units(pur_qty)) AS held FROM stock_replas "
                   "WHERE figure_units(pur_qty) > 0 GROUP BY item_code) b "
                   "ON b.item_code = s.Item_code "
                   "LEFT JOIN (SELECT item_code, sum(figure_units(rtn_qty)) AS back FROM seles_return "
                   "WHERE figure_units(rtn_qty) > 0 GROUP BY item_code) r "
                   "ON r.item_code = s.Item_code "
                   "WHERE abs(figure_units(s.Qty)) < 1e14 "
                   "AND (figure_units(s.Qty) < coalesce(b.held, 0) "
                   "OR figure_units(s.Qty) - coalesce(b.held, 0) > coalesce(r.back, 0))"});
    // every stock item its stock row: the codes above 100, read as the
    // program reads a code (stock_item::stock_code_sql), keep stock
    const auto stock_code = [](const std::string& column) {
        return "CAST(replace(replace(replace(replace(" + column + ", ' ', ''), char(9), ''), char(10), ''), "
               "char(13), '') AS NUMERIC) > 100";
    };
    out.push_back({"new_item1", "Item_code", "Item_code",
                   "SELECT n.srno, n.Item_code, n.Item_code, 'no stock row' FROM new_item1 n WHERE " +
                       stock_code("n.Item_code") +
                       " AND NOT EXISTS (SELECT 1 FROM stock1 s WHERE s.Item_code = n.Item_code)"});
    // every sale of stock its cost row: without it the sale's cost is
    // unknown, and its goods would come back at none
    out.push_back({"sale_invoice", "sales_invoice", "sales_invoice",
                   "SELECT min(d.srno), d.sales_invoice, d.sales_invoice, 'stock sold, no cost row (cost_total)' "
                   "FROM sale_invoice d WHERE coalesce(d.sales_invoice, '') <> '' AND " +
                       stock_code("d.item") +
                       " AND NOT EXISTS (SELECT 1 FROM cost_total t WHERE t.sales_no = d.sales_invoice) "
                       "GROUP BY d.sales_invoice"});
    // every sale's draw rows what its cost row booked: the sale stores the
    // cost of what its lines drew, to the cent; draw rows that cost more or
    // less (a hand edit, another invoice's rows) are not the sale's, and
    // its returns share the cost row instead
    // (in hundred-millionths: a quantity's ten-thousandths times a cost's;
    // the cost row's figure left empty is a cost nobody stored, named with
    // the other empty figures below)
    out.push_back({"sale_draw", "sales_invoice", "unit_cost",
                   "SELECT d.first, d.sales_invoice, printf('%.2f', d.cost / 1e8), "
                   "'the invoice''s draw rows cost ' || printf('%.2f', d.cost / 1e8) || ', its cost row (cost_total) ' "
                   "|| printf('%.2f', t.booked / 1e4) FROM "
                   "(SELECT min(srno) AS first, sales_invoice, "
                   "sum(figure_units(qty) * coalesce(figure_units(unit_cost), 0)) AS cost, "
                   "sum(figure_units(qty) IS NULL OR (unit_cost IS NOT NULL AND figure_units(unit_cost) IS NULL)) "
                   "AS unusable FROM sale_draw GROUP BY sales_invoice) d "
                   "JOIN (SELECT srno, figure_units(totoa_pur) AS booked FROM cost_total) t "
                   "ON t.srno = (SELECT min(t2.srno) FROM cost_total t2 WHERE t2.sales_no = d.sales_invoice) "
                   "WHERE d.unusable = 0 AND t.booked IS NOT NULL AND abs(d.cost - t.booked * 10000) > 500000"});
    // every return of stock its cost row: a return that stored none took
    // its units back and booked nothing for them
    out.push_back({"seles_return", "seles_return_code", "item_code",
                   "SELECT r.srno, r.seles_return_code, r.item_code, 'stock returned, no cost row (sales_rtn_cost)' "
                   "FROM seles_return r WHERE coalesce(r.seles_return_code, '') <> '' "
                   "AND typeof(r.rtn_qty) IN ('integer', 'real') AND r.rtn_qty > 0 AND " +
                       stock_code("r.item_code") +
                       " AND NOT EXISTS (SELECT 1 FROM sales_rtn_cost t WHERE t.sel_no = r.Sold_code "
                       "AND t.sel_rtn_no = r.seles_return_code AND t.item_code = r.item_code)"});
    // an invoice's returns give back no more than its cost row booked: more
    // is cost of sales given back twice
    // (from the invoices that were returned, each cost row found by its
    // invoice's index)
    out.push_back({"cost_total", "sales_no", "totoa_pur",
                   "SELECT t.srno, t.sales_no, printf('%.2f', figure_units(t.totoa_pur) / 1e4), "
                   "'the invoice''s returns give back ' || printf('%.2f', g.back / 1e4) || "
                   "' (sales_rtn_cost), more than its cost row' FROM "
                   "(SELECT sel_no, sum(figure_units(total_cost)) AS back, sum(figure_units(total_cost) IS NULL) "
                   "AS unusable FROM sales_rtn_cost GROUP BY sel_no) g "
                   "JOIN cost_total t ON t.srno = (SELECT min(t2.srno) FROM cost_total t2 WHERE t2.sales_no = g.sel_no) "
                   "WHERE g.unusable = 0 AND figure_units(t.totoa_pur) IS NOT NULL "
                   "AND g.back > figure_units(t.totoa_pur) + 50"});
    // and, all it sold back, no less: an older version's return that gave
    // back less than its units' cost by the sale's record leaves the rest,
    // which comes back by that record, short of the cost row (a return of
    // it that stored no cost row is named above, and gave its units back
    // unbooked)
    out.push_back({"cost_total", "sales_no", "totoa_pur",
                   "SELECT t.srno, t.sales_no, printf('%.2f', figure_units(t.totoa_pur) / 1e4), "
                   "'the invoice''s returns give back ' || printf('%.2f', g.back / 1e4) || "
                   "' (sales_rtn_cost) for all it sold, less than its cost row' FROM "
                   "(SELECT sel_no, sum(figure_units(total_cost)) AS back, sum(figure_units(total_cost) IS NULL) "
                   "AS unusable FROM sales_rtn_cost GROUP BY sel_no) g "
                   "JOIN cost_total t ON t.srno = (SELECT min(t2.srno) FROM cost_total t2 WHERE t2.sales_no = g.sel_no) "
                   "WHERE g.unusable = 0 AND figure_units(t.totoa_pur) IS NOT NULL "
                   "AND g.back < figure_units(t.totoa_pur) - 50 "
                   "AND NOT EXISTS (SELECT 1 FROM sale_invoice d WHERE d.sales_invoice = t.sales_no AND " +
                       stock_code("d.item") + " AND (figure_units(d.sale_qty) IS NULL "
                       "OR (SELECT sum(figure_units(e.sale_qty)) FROM sale_invoice e "
                       "WHERE e.sales_invoice = d.sales_invoice AND e.item = d.item) > "
                       "coalesce((SELECT sum(figure_units(r.rtn_qty)) FROM seles_return r "
                       "WHERE r.Sold_code = d.sales_invoice AND r.item_code = d.item), 0))) "
                   "AND NOT EXISTS (SELECT 1 FROM seles_return r WHERE r.Sold_code = t.sales_no "
                       "AND figure_units(r.rtn_qty) > 0 AND " + stock_code("r.item_code") +
                       " AND NOT EXISTS (SELECT 1 FROM sales_rtn_cost k WHERE k.sel_no = r.Sold_code "
                       "AND k.sel_rtn_no = r.seles_return_code AND k.item_code = r.item_code))"});
    // documents: their party once per document, every line's item
    struct Party {
        const char *table, *key, *column, *parties, *code, *what;
    };
    for (const Party& p : {Party{"sale_invoice", "sales_invoice", "cu_code", "new_custem1", "custem_code", "customer"},
                           Party{"seles_return", "seles_return_code", "cus_code", "new_custem1", "custem_code",
                                 "customer"},
                           Party{"purchase", "purchse_code", "suplier_code", "supplier1", "supplier_code", "supplier"},
                           Party{"puchase_return", "puchase_return_code", "suppli_code", "supplier1", "supplier_code",
                                 "supplier"}}) {
        const std::string col = p.column;
        out.push_back({p.table, p.key, col,
                       "SELECT min(d.srno), d." + std::string(p.key) + ", d." + col + ", 'no such " + p.what +
                           "' FROM " + p.table + " d WHERE coalesce(d." + col + ", '') <> '' AND NOT EXISTS "
                           "(SELECT 1 FROM " + p.parties + " x WHERE x." + p.code + " = d." + col + ") GROUP BY d." +
                           p.key + ", d." + col});
    }
    // a figure the lists and reports read left empty (NULL, as another tool
    // may write it): they show it unknown and their totals incomplete.
    // A document's figures from its first line (an invoice's tax and
    // discount too: an empty one says nothing of what was charged), the
    // line quantities the period reports add up from every line, and the
    // cost rows the gross profit reads (an invoice's first, every returned
    // line's)
    struct Listed {
        const char* table;
        const char* key;
        std::vector<const char*> columns;
        bool every_row = false;
    };
    for (const Listed& d :
         {Listed{"sale_invoice", "sales_invoice",
                 {"amount", "tex_amount", "less_discount", "gross_sell", "net_sale_amount", "total_qty"}},
          Listed{"sale_invoice", "sales_invoice", {"sale_qty"}, true},
          Listed{"seles_return", "seles_return_code", {"Total_amount", "Adjustment", "net_amount", "total_qty"}},
          Listed{"seles_return", "seles_return_code", {"rtn_qty"}, true},
          Listed{"purchase", "purchse_code", {"Total_amount", "total_qty"}},
          Listed{"purchase", "purchse_code", {"pur_qty"}, true},
          Listed{"puchase_return", "puchase_return_code", {"Total_amount", "returnmoney", "net_amount", "total_qty"}},
          Listed{"puchase_return", "puchase_return_code", {"rtn_qty"}, true},
          Listed{"cost_total", "sales_no", {"totoa_pur"}},
          Listed{"sales_rtn_cost", "sel_rtn_no", {"total_cost"}, true}}) {
        const std::string key = d.key;
        // (the first row of its document: sought for the few rows left
        // empty alone, by the document's index)
        const std::string first = d.every_row ? std::string()
                                              : " AND NOT EXISTS (SELECT 1 FROM " + std::string(d.table) + " x WHERE x." +
                                                    key + " = d." + key + " AND x.srno < d.srno)";
        for (const char* column : d.columns)
            out.push_back({d.table, key, column,
                           "SELECT d.srno, d." + key + ", 'NULL', 'empty (NULL): the lists and reports show it "
                           "unknown' FROM " + d.table + " d WHERE d." + bracket(column) + " IS NULL AND d." + key +
                               " IS NOT NULL" + first});
    }
    // a sold or returned non-inventory item may be in `non_item` alone (the
    // counter sells it from there); goods received name the item master
    for (const auto& [table, key, column, non_items] :
         {std::tuple<std::string, std::string, std::string, bool>{"sale_invoice", "sales_invoice", "item", true},
          {"seles_return", "seles_return_code", "item_code", true},
          {"purchase", "purchse_code", "item_code", false},
          {"puchase_return", "puchase_return_code", "itemcode", false}})
        out.push_back({table, key, column,
                       "SELECT d.srno, d." + key + ", d." + column + ", 'no such item' FROM " + table +
                           " d WHERE coalesce(d." + column + ", '') <> '' AND NOT EXISTS "
                           "(SELECT 1 FROM new_item1 x WHERE x.Item_code = d." + column + ")" +
                           (non_items ? " AND NOT EXISTS (SELECT 1 FROM non_item n WHERE n.item_code = d." + column + ")"
                                      : std::string())});
    // a non-inventory item sells from its `non_item` row, but is received
    // and listed by its item-master row (the settings write both)
    out.push_back({"non_item", "item_code", "item_code",
                   "SELECT n.srno, n.item_code, n.item_code, 'no item-master row: it cannot be received' "
                   "FROM non_item n WHERE coalesce(n.item_code, '') <> '' AND NOT EXISTS "
                   "(SELECT 1 FROM new_item1 x WHERE x.Item_code = n.item_code)"});
    // a name left empty (NULL, as an import leaves it): every list shows
    // it as an empty name; named so that the owner can fill it in
    for (const auto& [table, key, column] :
         {std::tuple<const char*, const char*, const char*>{"new_custem1", "custem_code", "newcustem"},
          {"supplier1", "supplier_code", "supplier_name"},
          {"new_item1", "Item_code", "New_item"},
          {"non_item", "item_code", "item"}})
        out.push_back({table, key, column,
                       std::string("SELECT srno, ") + key + ", 'NULL', 'empty (NULL): listed with an empty name' "
                           "FROM " + table + " WHERE " + column + " IS NULL"});
    // a document line without a date (NULL): the document lists and the
    // item's history list it with an empty date, but no report of a day or
    // a date range holds it; one without a number (NULL) the document lists
    // show with an empty number, but nothing can look it up by its number
    for (const auto& [table, key] : {std::pair<const char*, const char*>{"sale_invoice", "sales_invoice"},
                                     {"seles_return", "seles_return_code"},
                                     {"purchase", "purchse_code"},
                                     {"puchase_return", "puchase_return_code"}}) {
        out.push_back({table, key, "date",
                       std::string("SELECT srno, ") + key + ", 'NULL', 'empty (NULL): listed with an empty date, "
                           "in no date range' FROM " + table + " WHERE [date] IS NULL"});
        out.push_back({table, key, key,
                       std::string("SELECT srno, 'NULL', 'NULL', 'empty (NULL): listed with an empty number, which "
                                   "no search, return or reprint finds' FROM ") +
                           table + " WHERE " + key + " IS NULL"});
    }
    // settings in force with a column left empty (NULL, as another tool may
    // write it): the program reads it as empty; named so that the owner can
    // fill it in the settings window
    for (const SettingColumns& t : settings_columns()) {
        const std::string in_force = t.versioned ? " AND srno = (SELECT max(srno) FROM " + std::string(t.table) + ")"
                                                 : std::string();
        const std::string key = t.key ? std::string("coalesce(") + bracket(t.key) + ", '')" : "'in force'";
        for (const char* column : t.columns)
            out.push_back({t.table, t.key ? t.key : "", column,
                           "SELECT srno, " + key + ", 'NULL', 'empty (NULL): read as empty' FROM " + t.table +
                               " WHERE " + bracket(column) + " IS NULL" + in_force});
    }
    return out;
}

}  // namespace

namespace {
// The rule of stored figures in the check's SQL, so that its rules over
// several rows read and add each figure exactly as the program does:
// figure_units(x), a stored value's figure() in ten-thousandths (NULL for
// NULL and for no figure), and units_text(n), such a number as a figure's
// plain text ("12.5").
void figure_units_of(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto* t = sqlite3_value_text(argv[0]);
    const auto f = figure(t ? std::string(reinterpret_cast<const char*>(t)) : std::string());
    if (!f) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, f->raw());
}
void units_text_of(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const std::string t = rt::Currency::from_raw(sqlite3_value_int64(argv[0])).text();
    sqlite3_result_text(ctx, t.c_str(), int(t.size()), SQLITE_TRANSIENT);
}
// dropped_decimals(x): 1 when figure() of a stored value leaves out a digit
// other than 0 past the fourth decimal (110.12345 read as 110.1234), else 0.
void dropped_decimals_of(sqlite3_context* ctx, int, sqlite3_value** argv) {
    bool dropped = false;
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        if (const auto* t = sqlite3_value_text(argv[0]))
            if (!figure_of_text(reinterpret_cast<const char*>(t), &dropped)) dropped = false;
    sqlite3_result_int(ctx, dropped ? 1 : 0);
}
void add_reader(sqlite3* h) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(h, "figure_units", 1, flags, nullptr, &figure_units_of, nullptr, nullptr);
    sqlite3_create_function(h, "units_text", 1, flags, nullptr, &units_text_of, nullptr, nullptr);
    sqlite3_create_function(h, "dropped_decimals", 1, flags, nullptr, &dropped_decimals_of, nullptr, nullptr);
}
}  // namespace

std::vector<UnusableRow> stored_unusable(const std::string& file) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::string m = h ? sqlite3_errmsg(h) : "cannot open";
        sqlite3_close(h);
        throw rt::Error(rt::ErrProviderFailure, m + ": " + file);
    }
    sqlite3_busy_timeout(h, 5000);
    add_reader(h);
    std::vector<UnusableRow> out;
    std::string failure;
    // A database older than the program may lack a table or column a newer
    // schema step adds: there is nothing stored there to check.
    auto has_column = [&](const std::string& table, const std::string& column) {
        const std::string probe = "SELECT " + bracket(column) + " FROM " + table + " LIMIT 0";
        sqlite3_stmt* st = nullptr;
        const bool ok = sqlite3_prepare_v2(h, probe.c_str(), -1, &st, nullptr) == SQLITE_OK;
        sqlite3_finalize(st);
        return ok;
    };
    for (const auto& q : searches()) {
        if (!q.column.empty() && !has_column(q.table, q.column)) continue;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, q.sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            failure = sqlite3_errmsg(h);
            break;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto text = [&](int i) {
                auto* t = sqlite3_column_text(st, i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            if (q.read_as && !no_figure(text(2), *q.read_as)) continue;
            out.push_back({q.table, sqlite3_column_int64(st, 0), q.key.empty() ? text(1) : q.key + " " + text(1),
                           q.column, text(2), text(3)});
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            failure = sqlite3_errmsg(h);
            break;
        }
    }
    // the automatic backup time in force, read as the program reads it
    if (failure.empty()) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h,
                               "SELECT srno, auto_time FROM setting_backup WHERE trim(coalesce(auto_time, '')) <> '' "
                               "AND srno = (SELECT max(srno) FROM setting_backup)",
                               -1, &st, nullptr) != SQLITE_OK) {
            failure = sqlite3_errmsg(h);
        } else {
            if (sqlite3_step(st) == SQLITE_ROW) {
                auto* t = sqlite3_column_text(st, 1);
                const std::string stored = t ? reinterpret_cast<const char*>(t) : "";
                try {
                    (void)Value::of_text(stored).datetime();
                } catch (const rt::Error&) {
                    out.push_back({"setting_backup", sqlite3_column_int64(st, 0), "in force", "auto_time", stored,
                                   "not a time: no automatic backup is made"});
                }
            }
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(h);
    if (!failure.empty()) throw rt::Error(rt::ErrProviderFailure, failure + ": " + file);
    // table by table in the schema's order, each table's rows in srno order
    std::map<std::string, std::size_t> order;
    order.emplace("total_cost", 0);
    for (const auto& t : settings_columns()) order.emplace(t.table, order.size());
    for (const char* parties : {"new_custem1", "supplier1"}) order.emplace(parties, order.size());
    for (const auto& c : number_columns()) order.emplace(c.table, order.size());
    std::stable_sort(out.begin(), out.end(), [&](const UnusableRow& a, const UnusableRow& b) {
        const auto ta = order[a.table], tb = order[b.table];
        return ta != tb ? ta < tb : a.srno < b.srno;
    });
    return out;
}

}  // namespace db
