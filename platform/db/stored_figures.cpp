// Reading a stored figure: the one reader every list, sum, report, window
// and the check read a money or quantity column by, in C++ and in SQL, the
// postings' own reading of the rows they change, and the tally of figures
// a total had to leave out.
#include "platform/db/stored_figures.h"

#include <array>
#include <cstdint>
#include <string_view>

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

std::optional<rt::Currency> figure(const std::string& text, bool& dropped) { return figure_of_text(text, &dropped); }

std::optional<rt::Currency> posting_figure(const Value& v) {
    if (v.is_null()) return rt::Currency();
    if (v.kind() == Value::Kind::Date || v.kind() == Value::Kind::Time) return std::nullopt;
    return figure(v.raw());
}

std::optional<rt::Currency> known_figure(const Value& v) {
    if (v.is_null()) return std::nullopt;
    return posting_figure(v);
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

rt::Currency posting_figure_or_zero(const Value& v) {
    if (auto f = posting_figure(v)) return *f;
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
    return "(typeof(" + column + ") IN ('integer', 'real') AND " + column + " > -" + b + " AND " + column + " < " +
           b + ")";
}

}  // namespace db
