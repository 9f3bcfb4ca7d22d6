#include "platform/rt/number.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/rt/error.h"

namespace rt {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Parse a plain decimal number in `s` (no blanks); returns false when the
// whole text is not one.
bool parse_decimal(const std::string& s, double& out) { return c_read(s, out); }

}  // namespace

double val(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!is_blank(c)) s.push_back(c);
    if (s.size() >= 2 && s[0] == '&') {
        int base = 0;
        std::size_t i = 2;
        if (s[1] == 'H' || s[1] == 'h') base = 16;
        else if (s[1] == 'O' || s[1] == 'o') base = 8;
        else { base = 8; i = 1; }
        std::int64_t v = 0;
        bool any = false;
        for (; i < s.size(); ++i) {
            int d;
            char c = s[i];
            if (c >= '0' && c <= '9') d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else break;
            if (d >= base) break;
            v = v * base + d;
            any = true;
        }
        return any ? double(v) : 0.0;
    }
    std::size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') { num.push_back(c); digits = true; }
        else if (c == '.' && !point) { num.push_back(c); point = true; }
        else break;
    }
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::string exp = "e";
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp.push_back(s[j++]);
        std::size_t start = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') exp.push_back(s[j++]);
        if (j > start) num += exp;
    }
    double v = 0;
    return c_read(num, v) ? v : 0.0;
}

namespace {
bool strict_parse(std::string_view text, double& out) {
    std::size_t b = 0, e = text.size();
    while (b < e && is_blank(text[b])) ++b;
    while (e > b && is_blank(text[e - 1])) --e;
    std::string s;
    bool seen_point = false, seen_digit = false;
    for (std::size_t i = b; i < e; ++i) {
        char c = text[i];
        if (c == ',') {
            // thousands separators only in the whole part, after a digit
            if (seen_point || !seen_digit) return false;
            continue;
        }
        if (c == '.') seen_point = true;
        if (c >= '0' && c <= '9') seen_digit = true;
        if (c == 'e' || c == 'E') seen_point = true;  // no separators in an exponent
        if (c == 'd' || c == 'D') { s.push_back('e'); seen_point = true; continue; }
        s.push_back(c);
    }
    if (!seen_digit) return false;
    return parse_decimal(s, out);
}
}  // namespace

double cdbl(std::string_view text) {
    double v;
    if (!strict_parse(text, v)) raise(ErrTypeMismatch);
    return v;
}

bool is_numeric(std::string_view text) {
    double v;
    return strict_parse(text, v);
}

namespace {

// The decimal a double stands for: the shortest digits that read back as the
// same double (what was typed, or what the run time shows), as
// sign, digits and the power of ten of the last digit.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros; "0" for zero
    int exponent = 0;    // value = digits * 10^exponent
};

Decimal decimal_of(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    Decimal d;
    std::size_t i = 0;
    if (s[i] == '-') { d.negative = true; ++i; }
    auto e = s.find('e');
    std::string mant = s.substr(i, e - i);
    int exp10 = std::atoi(s.c_str() + e + 1);
    auto point = mant.find('.');
    std::string frac = point == std::string::npos ? "" : mant.substr(point + 1);
    d.digits = mant.substr(0, point == std::string::npos ? mant.size() : point) + frac;
    d.exponent = exp10 - int(frac.size());
    while (d.digits.size() > 1 && d.digits[0] == '0') d.digits.erase(0, 1);
    return d;
}

// Rounds the decimal of `v` half to even to `decimals` places, giving the
// result as whole units of 10^-decimals in *units (which may not fit 64 bits:
// then *fits is false).
__int128 round_units(double v, int decimals, bool& fits) {
    fits = true;
    if (std::fabs(v) >= 9007199254740992.0 && decimals >= 0) {
        // 2^53 and beyond a double is a whole number, exactly; its shortest
        // digits would round it to another one
        fits = std::fabs(v) < 1e30 && decimals <= 6;
        if (!fits) return 0;
        __int128 q = static_cast<__int128>(v);
        for (int i = 0; i < decimals; ++i) q *= 10;
        return q;
    }
    Decimal d = decimal_of(v);
    // value * 10^decimals = digits * 10^(exponent + decimals)
    int shift = d.exponent + decimals;
    std::string whole = d.digits, dropped;
    if (shift >= 0) {
        whole.append(std::size_t(shift), '0');
    } else {
        std::size_t cut = std::size_t(-shift);
        if (cut >= whole.size()) {
            dropped = std::string(cut - whole.size(), '0') + whole;
            whole.assign(1, '0');
        } else {
            dropped = whole.substr(whole.size() - cut);
            whole.resize(whole.size() - cut);
        }
    }
    fits = whole.size() <= 30;
    if (!fits) return 0;
    __int128 q = 0;
    for (char c : whole) q = q * 10 + (c - '0');
    if (!dropped.empty()) {
        int first = dropped[0] - '0';
        bool rest = dropped.find_first_not_of('0', 1) != std::string::npos;
        if (first > 5 || (first == 5 && (rest || (q % 2) == 1))) ++q;
    }
    return d.negative ? -q : q;
}

}  // namespace

double round_even(double v, int decimals) {
    if (!std::isfinite(v) || v == 0) return v;
    bool fits = true;
    __int128 q = round_units(v, decimals, fits);
    if (!fits) return v;  // far beyond the digits a double holds: already whole
    // back through decimal text, so 0.0002 is the double nearest 0.0002
    bool neg = q < 0;
    if (neg) q = -q;
    char digits[48];
    char* p = digits + sizeof digits;
    *--p = '\0';
    do { *--p = char('0' + int(q % 10)); q /= 10; } while (q > 0);
    // appended piece by piece: GCC 12 warns falsely (-Wrestrict) of "..." + std::string
    std::string text = neg ? "-" : "";
    text += p;
    text += 'e';
    text += std::to_string(-decimals);
    double out = v;
    c_read(text, out);
    return out;
}

std::int64_t to_int64(double v) {
    if (!std::isfinite(v)) raise(ErrOverflow);
    bool fits = true;
    __int128 q = round_units(v, 0, fits);
    if (!fits || q > INT64_MAX || q < INT64_MIN) raise(ErrOverflow);
    return static_cast<std::int64_t>(q);
}

std::int64_t clng(double v) {
    double r = round_even(v);
    if (r < -2147483648.0 || r > 2147483647.0 || std::isnan(r)) raise(ErrOverflow);
    return static_cast<std::int64_t>(r);
}

std::int64_t cint(double v) {
    double r = round_even(v);
    if (r < -32768.0 || r > 32767.0 || std::isnan(r)) raise(ErrOverflow);
    return static_cast<std::int64_t>(r);
}

// ---- Currency ----

Currency Currency::from_double(double v) {
    if (!std::isfinite(v)) raise(ErrOverflow);
    bool fits = true;
    __int128 q = round_units(v, 4, fits);
    if (!fits || q > INT64_MAX || q < INT64_MIN) raise(ErrOverflow);
    return from_raw(static_cast<std::int64_t>(q));
}

Currency::Currency(std::int64_t v) {
    if (__builtin_mul_overflow(v, std::int64_t(10000), &raw_)) raise(ErrOverflow);
}

Currency Currency::parse(std::string_view text) {
    double check = cdbl(text);  // raises 13 for non-numbers
    // exact decimal reading for plain decimal text
    std::string s;
    for (char c : text)
        if (!is_blank(c) && c != ',') s.push_back(c);
    bool neg = false;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    __int128 whole = 0;
    std::int64_t frac = 0;
    int fd = 0;
    bool point = false, plain = true;
    int round_digit = -1;
    bool sticky = false;
    const __int128 limit = (__int128(INT64_MAX) + 1) / 10000 + 1;  // beyond any Currency
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == '.' && !point) { point = true; continue; }
        if (c < '0' || c > '9') { plain = false; break; }
        if (!point) {
            whole = whole * 10 + (c - '0');
            if (whole > limit) raise(ErrOverflow);
        } else if (fd < 4) { frac = frac * 10 + (c - '0'); ++fd; }
        else if (round_digit < 0) round_digit = c - '0';
        else if (c != '0') sticky = true;
    }
    if (!plain) return from_double(check);
    while (fd < 4) { frac *= 10; ++fd; }
    __int128 raw = whole * 10000 + frac;
    if (round_digit > 5 || (round_digit == 5 && (sticky || (raw % 2) == 1))) ++raw;
    if (neg) raw = -raw;
    if (raw > INT64_MAX || raw < INT64_MIN) raise(ErrOverflow);
    return from_raw(static_cast<std::int64_t>(raw));
}

Currency Currency::round_whole() const {
    std::int64_t q = raw_ / 10000, r = raw_ % 10000;
    if (r > 5000 || (r == 5000 && (q % 2) != 0)) ++q;
    else if (r < -5000 || (r == -5000 && (q % 2) != 0)) --q;
    std::int64_t raw;
    if (__builtin_mul_overflow(q, std::int64_t(10000), &raw)) raise(ErrOverflow);
    return from_raw(raw);
}

Currency Currency::operator+(Currency o) const {
    std::int64_t r;
    if (__builtin_add_overflow(raw_, o.raw_, &r)) raise(ErrOverflow);
    return from_raw(r);
}
Currency Currency::operator-(Currency o) const {
    std::int64_t r;
    if (__builtin_sub_overflow(raw_, o.raw_, &r)) raise(ErrOverflow);
    return from_raw(r);
}
Currency Currency::operator-() const {
    if (raw_ == INT64_MIN) raise(ErrOverflow);
    return from_raw(-raw_);
}
__int128 product_units(std::int64_t a_raw, std::int64_t b_raw) {
    const __int128 p = __int128(a_raw) * b_raw;
    __int128 q = p / 10000, r = p % 10000;
    if (r < 0) r = -r;
    if (r > 5000 || (r == 5000 && (q % 2) != 0)) q += p < 0 ? -1 : 1;
    return q;
}

Currency Currency::operator*(Currency o) const {
    const __int128 q = product_units(raw_, o.raw_);
    if (q > INT64_MAX || q < INT64_MIN) raise(ErrOverflow);
    return from_raw(static_cast<std::int64_t>(q));
}
Currency Currency::operator*(double o) const { return from_double(to_double() * o); }
Currency Currency::operator/(Currency o) const {
    if (o.raw_ == 0) raise(ErrDivisionByZero);
    // exact: (a / 10^4) / (b / 10^4) in units of 10^-4 is a * 10^4 / b
    __int128 n = __int128(raw_) * 10000, d = o.raw_;
    __int128 q = n / d, r = n % d;
    if (r < 0) r = -r;
    if (d < 0) d = -d;
    bool neg = (n < 0) != (o.raw_ < 0);
    if (2 * r > d || (2 * r == d && (q % 2) != 0)) q += neg ? -1 : 1;
    if (q > INT64_MAX || q < INT64_MIN) raise(ErrOverflow);
    return from_raw(static_cast<std::int64_t>(q));
}

std::string Currency::text() const {
    std::uint64_t a = raw_ < 0 ? 0 - std::uint64_t(raw_) : std::uint64_t(raw_);
    std::string s = std::to_string(a / 10000);
    std::uint64_t f = a % 10000;
    if (f) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04lld", static_cast<long long>(f));
        std::string fs = buf;
        while (!fs.empty() && fs.back() == '0') fs.pop_back();
        s += "." + fs;
    }
    return raw_ < 0 ? "-" + s : s;
}

// ---- text ----

std::string num_text(double v) {
    if (v == 0) return "0";
    std::string s = c_text(v, 15);
    auto epos = s.find('e');
    if (epos != std::string::npos) {
        // the run time writes large and small numbers as 1.5E+20 / 1E-05
        std::string mant = s.substr(0, epos), ex = s.substr(epos + 1);
        char sign = ex[0];
        std::string digits = ex.substr(1);
        while (digits.size() > 2 && digits[0] == '0') digits.erase(0, 1);
        return mant + "E" + sign + digits;
    }
    return s;
}

std::string num_text(std::int64_t v) { return std::to_string(v); }

namespace {

// Decimal digits of |v| rounded half away from zero to `decimals` places,
// as (whole, fraction) strings, from the shortest exact-enough text.
void decimal_digits(double v, int decimals, std::string& whole, std::string& frac) {
    if (!std::isfinite(v)) rt::raise(ErrOverflow, "rt");
    std::string s = c_text(std::fabs(v), 15);
    // An exponent form ("1.5e+200", "2.5e-07") is written out in full from
    // its 15 significant digits, however long the number: nothing is cut.
    if (auto e = s.find('e'); e != std::string::npos) {
        std::string mant = s.substr(0, e);
        const int exp10 = std::atoi(s.c_str() + e + 1);
        const auto dot = mant.find('.');
        const int int_len = int(dot == std::string::npos ? mant.size() : dot);
        if (dot != std::string::npos) mant.erase(dot, 1);
        const int point = int_len + exp10;  // digits before the point
        if (point >= int(mant.size())) s = mant + std::string(std::size_t(point) - mant.size(), '0');
        else if (point > 0) s = mant.substr(0, std::size_t(point)) + "." + mant.substr(std::size_t(point));
        else s = "0." + std::string(std::size_t(-point), '0') + mant;
    }
    auto p = s.find('.');
    std::string w = p == std::string::npos ? s : s.substr(0, p);
    std::string f = p == std::string::npos ? "" : s.substr(p + 1);
    bool up = false;
    if ((int)f.size() > decimals) {
        up = f[decimals] >= '5';
        f.resize(decimals);
    }
    while ((int)f.size() < decimals) f.push_back('0');
    if (up) {
        std::string all = w + f;
        int i = (int)all.size() - 1;
        while (i >= 0) {
            if (all[i] == '9') { all[i] = '0'; --i; }
            else { ++all[i]; break; }
        }
        if (i < 0) all.insert(all.begin(), '1');
        w = all.substr(0, all.size() - decimals);
        f = all.substr(all.size() - decimals);
    }
    while (w.size() > 1 && w[0] == '0') w.erase(0, 1);
    whole = w;
    frac = f;
}

std::string apply_pattern(bool negative, std::string whole, std::string frac,
                          std::string_view pattern) {
    auto point = pattern.find('.');
    std::string_view ipat = pattern.substr(0, point);
    std::string_view fpat = point == std::string_view::npos ? "" : pattern.substr(point + 1);
    bool group = ipat.find(',') != std::string_view::npos;
    std::size_t forced = 0;
    for (char c : ipat) if (c == '0') ++forced;
    // fraction: '0' forced, '#' dropped when trailing zero
    std::size_t fz = 0;
    for (char c : fpat) if (c == '0') ++fz;
    while (frac.size() > fz && frac.back() == '0') frac.pop_back();
    if (whole == "0") whole.clear();
    if (whole.size() < forced) whole.insert(0, forced - whole.size(), '0');
    auto nonzero = [](const std::string& digits) {
        return std::any_of(digits.begin(), digits.end(), [](char c) { return c >= '1' && c <= '9'; });
    };
    // built front to back in one string (a list formats a figure on every row)
    std::string out;
    out.reserve(whole.size() + whole.size() / 3 + frac.size() + 2);
    if (negative && (nonzero(whole) || nonzero(frac))) out += '-';
    if (group && whole.size() > 3) {
        const std::size_t lead = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
        out.append(whole, 0, lead);
        for (std::size_t i = lead; i < whole.size(); i += 3) {
            out += ',';
            out.append(whole, i, 3);
        }
    } else {
        out += whole;
    }
    if (point != std::string_view::npos) {
        out += '.';
        out += frac;
    }
    return out;
}

int pattern_decimals(std::string_view pattern) {
    auto point = pattern.find('.');
    if (point == std::string_view::npos) return 0;
    int n = 0;
    for (char c : pattern.substr(point + 1)) if (c == '0' || c == '#') ++n;
    return n;
}

}  // namespace

std::string format_number(double v, std::string_view pattern) {
    std::string whole, frac;
    decimal_digits(v, pattern_decimals(pattern), whole, frac);
    return apply_pattern(v < 0, std::move(whole), std::move(frac), pattern);
}

std::string format_number(Currency v, std::string_view pattern) {
    std::uint64_t a = v.raw() < 0 ? 0 - std::uint64_t(v.raw()) : std::uint64_t(v.raw());
    // the two patterns of the lists and totals ("#,###.00", "#.00"): written
    // back to front into one buffer, as apply_pattern writes them (no
    // leading zero, the sign only before a figure that is not all zeros)
    const bool grouped = pattern == "#,###.00";
    if (grouped || pattern == "#.00") {
        std::uint64_t q = (a + 50) / 100;  // cents, half away from zero
        char buf[40];
        char* p = buf + sizeof buf;
        *--p = char('0' + q % 10);
        q /= 10;
        *--p = char('0' + q % 10);
        q /= 10;
        *--p = '.';
        const bool nonzero = (a + 50) / 100 != 0;
        for (int n = 0; q != 0; ++n, q /= 10) {
            if (grouped && n != 0 && n % 3 == 0) *--p = ',';
            *--p = char('0' + q % 10);
        }
        if (v.raw() < 0 && nonzero) *--p = '-';
        return std::string(p, buf + sizeof buf);
    }
    int dec = pattern_decimals(pattern);
    // round half away from zero at `dec` decimals (dec <= 4)
    std::uint64_t scale = 1;
    for (int i = dec; i < 4; ++i) scale *= 10;
    std::uint64_t q = (a + scale / 2) / scale;
    std::uint64_t div = 1;
    for (int i = 0; i < dec && i < 4; ++i) div *= 10;
    std::string whole = std::to_string(q / div);
    std::string frac;
    if (dec > 0) {
        // the fraction's digits, zero-padded (a list formats one on every row)
        frac.assign(std::size_t(dec), '0');
        std::uint64_t r = q % div;
        for (int i = (dec > 4 ? 4 : dec) - 1; i >= 0; --i, r /= 10) frac[std::size_t(i)] = char('0' + r % 10);
    }
    return apply_pattern(v.raw() < 0, std::move(whole), std::move(frac), pattern);
}

bool fits_currency(double v) {
    return std::isfinite(v) && std::fabs(v) <= 922337203685477.5807;
}

std::string c_text(double v, int significant) {
    char buf[512];  // the widest "%.17g" of a double is 24 characters
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, significant);
    return std::string(buf, r.ptr);
}

bool c_read(std::string_view text, double& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // only digits, one point and an exponent: from_chars would also take
    // "inf", "nan" and a second sign
    bool digits = false, point = false;
    int lead = 0;  // the power of ten of the first non-zero digit, plus one
    bool nonzero = false;
    std::size_t j = i;
    for (; j < text.size(); ++j) {
        const char c = text[j];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (c != '0') nonzero = true;
            if (!point && nonzero) ++lead;
            else if (point && !nonzero) --lead;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    long exponent = 0;
    if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
        std::size_t k = j + 1;
        bool exp_negative = false;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) exp_negative = text[k++] == '-';
        if (k == text.size()) return false;
        for (; k < text.size(); ++k) {
            if (text[k] < '0' || text[k] > '9') return false;
            if (exponent < 100000) exponent = exponent * 10 + (text[k] - '0');
        }
        if (exp_negative) exponent = -exponent;
    } else if (j != text.size()) {
        return false;
    }
    double v = 0;
    const auto r = std::from_chars(text.data() + i, text.data() + text.size(), v);
    if (r.ptr != text.data() + text.size()) return false;
    if (r.ec == std::errc::result_out_of_range)
        v = nonzero && lead + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (r.ec != std::errc()) return false;
    out = negative ? -v : v;
    return true;
}

std::string zero_pad(std::string_view digits, std::size_t width) {
    std::string s(digits);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

}  // namespace rt
