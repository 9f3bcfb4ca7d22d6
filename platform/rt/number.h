#pragma once
// Number reading and writing as the windows do it.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// Lenient reading: blanks, tabs and line feeds are ignored wherever they
// stand; reading stops at the first character that cannot continue a number
// (so "1,250" is 1); "" and text without a leading number are 0. Accepts a
// sign, one decimal point, an exponent (E or D) and &H / &O prefixes.
double val(std::string_view text);

// Strict reading: surrounding blanks and thousands separators are accepted;
// anything else that is not a number raises error 13 "Type mismatch"
// ("" included).
double cdbl(std::string_view text);
bool is_numeric(std::string_view text);  // true when cdbl would succeed

// Round half to even on the decimal a double stands for (its shortest
// digits: 0.00015 is a half, 2.675 is a half), to `decimals` places;
// CLng/CInt range checks raise 6.
double round_even(double v, int decimals = 0);
std::int64_t clng(double v);   // 32-bit range, error 6 outside
std::int64_t cint(double v);   // 16-bit range, error 6 outside
std::int64_t to_int64(double v);  // half to even, error 6 outside 64-bit

// Fixed point money: 64-bit, four decimals.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency from_raw(std::int64_t raw) { Currency c; c.raw_ = raw; return c; }
    static Currency from_double(double v);          // half to even at 4 decimals, error 6 on overflow
    static Currency parse(std::string_view text);   // strict (cdbl), exact for decimal text
    Currency(int v) : raw_(std::int64_t(v) * 10000) {}
    Currency(std::int64_t v);  // error 6 beyond the Currency range

    std::int64_t raw() const { return raw_; }
    double to_double() const { return double(raw_) / 10000.0; }
    Currency round_whole() const;  // half to even

    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator-() const;  // error 6 for the one value with no opposite
    Currency operator*(Currency o) const;  // half to even at 4 decimals (product_units)
    Currency operator*(double o) const;
    Currency operator/(Currency o) const;  // error 11 on zero
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    auto operator<=>(const Currency&) const = default;

    std::string text() const;  // plain number text: "12.5", "1250", "-3"
private:
    std::int64_t raw_ = 0;
};

// The product of two amounts in ten-thousandths (Currency raw units), the
// fifth decimal rounded half to even: every money product (a quantity times
// a rate, an amount times a tax rate) is rounded here, and only here.
__int128 product_units(std::int64_t a_raw, std::int64_t b_raw);

// Plain number text as the run time converts a number to text: up to 15
// significant digits, no trailing zeros, no thousands separators ("12.5",
// "1250", "-3", "0.5").
std::string num_text(double v);
std::string num_text(std::int64_t v);

// Format with a numeric pattern: "#,###.00", "#.00", "###,###.00", "#,#.00",
// "0.00", "0", "00000"... Digits left of the point come from '#' (optional)
// and '0' (forced) placeholders; a ',' among them groups by thousands; the
// count of placeholders after '.' fixes the decimals ('0' forced, '#' only
// when not zero). Rounds half away from zero on the decimal value.
std::string format_number(double v, std::string_view pattern);
std::string format_number(Currency v, std::string_view pattern);

// True when an amount fits the money columns (a Currency: at most
// 922,337,203,685,477.5807 either way); a larger one cannot be stored.
bool fits_currency(double v);

// Numbers and text in C form whatever the process locale (LC_NUMERIC, which
// the desktop sets): every conversion between a number and text goes
// through these or through std::from_chars / std::to_chars, never through
// strtod, atof, printf's %f / %g or a stream of doubles.
// c_text: printf's "%.<significant>g" as the "C" locale writes it.
std::string c_text(double v, int significant);
// c_read: a whole text of an optional sign, digits with at most one '.' and
// an optional exponent ("e+5"), read as the "C" locale's strtod reads it
// (past the doubles it is +-inf, below them 0); false for anything else
// (blanks, "inf", "nan", hex, a comma).
bool c_read(std::string_view text, double& out);

// Left-pad a text with zeros to a width (document numbers).
std::string zero_pad(std::string_view digits, std::size_t width);

}  // namespace rt
