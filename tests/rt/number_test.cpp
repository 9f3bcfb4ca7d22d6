/*
 * Pins down how text becomes a number, how numbers are rounded and how they are written back,
 * together with the fixed-point Currency and the numbered errors. Most tests walk a table of
 * inputs and expected results and print the failing input. Two rounding rules run side by side:
 * conversions and Currency arithmetic send an exact half to the even neighbour, while
 * format_number sends it away from zero. Input that cannot be converted or does not fit must end
 * in an rt::Error, never in a wrong figure. The tests share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/rt/error.h"
#include "platform/rt/number.h"

using rt::Currency;

// val reads as far as the text makes a number and ignores the rest, so it has no failing input:
// "abc" and "" give 0. Blanks, tabs and line breaks are skipped even between digits ("1\t0\n0" is
// 100), but a comma ends the number, which is why "1,250.00" gives 1. An exponent letter without
// digits is dropped: "1e" is 1.
TEST(Val, ReadsLeniently) {
    struct Case { const char* text; double want; } cases[] = {
        {"", 0},          {"12", 12},         {" 1 2 ", 12},     {"1,250.00", 1},
        {"12.5abc", 12.5}, {"-3", -3},        {".5", 0.5},       {"abc", 0},
        {"1\t0\n0", 100},  {"1e3", 1000},     {"2D2", 200},      {"&HFF", 255},
        {"1.2.3", 1.2},   {"+7", 7},          {"  -  4", -4},    {"1e", 1},
    };
    // The text is printed in quotes because some cases differ only in their blanks.
    for (auto& c : cases) EXPECT_DOUBLE_EQ(rt::val(c.text), c.want) << '"' << c.text << '"';
}

// The strict counterpart of val: the whole text must be a number, and commas count as separators,
// so "1,250.00" is 1250 here. A comma may neither lead (",5") nor follow the point ("1.5,0").
TEST(Cdbl, AcceptsNumbersWithSeparatorsAndRejectsTheRest) {
    struct Case { const char* text; double want; } good[] = {
        {"1,250.00", 1250}, {" 12 ", 12}, {"-3.5", -3.5}, {".50", 0.5}, {"1,234,567", 1234567}, {"1e2", 100},
    };
    for (auto& c : good) EXPECT_DOUBLE_EQ(rt::cdbl(c.text), c.want) << c.text;
    for (const char* bad : {"", " ", "abc", "12a", "1.2.3", ",5", "1.5,0", "--1"}) {
        try {
            rt::cdbl(bad);
            // Reached only when cdbl returns; without this line a bad text that was accepted would
            // pass unnoticed.
            ADD_FAILURE() << "expected type mismatch for '" << bad << "'";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, 13);
            EXPECT_EQ(e.description, "Type mismatch");
        }
        // is_numeric has to refuse what cdbl refuses, so that a caller can ask first instead of
        // catching the error.
        EXPECT_FALSE(rt::is_numeric(bad)) << bad;
    }
}

// The C-form reading and writing under every other number conversion: what
// the "C" locale's strtod and "%.Ng" give, never the locale's comma, and
// nothing strtod reads besides digits (no "inf", hex or doubled sign).
TEST(CForm, ReadsAndWritesAsTheCLocaleDoes) {
    const double inf = std::numeric_limits<double>::infinity();
    // Too large an exponent still counts as read: "1e400" gives infinity and "1e-400" gives 0,
    // both with a true result. A zero mantissa stays 0 whatever its exponent.
    struct Case { const char* text; double want; } good[] = {
        {"12.50", 12.5}, {"-0.001", -0.001}, {"+7", 7},      {".5", 0.5},     {"5.", 5},
        {"1e3", 1000},   {"2.5E-2", 0.025},  {"1e+2", 100},  {"1e400", inf},  {"-1e400", -inf},
        {"1e-400", 0},   {"0.000e999999", 0}, {"0012", 12},
    };
    for (const auto& c : good) {
        // No case expects -1, so a true result that left v unwritten would show up here.
        double v = -1;
        EXPECT_TRUE(rt::c_read(c.text, v)) << c.text;
        EXPECT_EQ(v, c.want) << c.text;
    }
    for (const char* bad : {"", "12,50", " 1", "1 ", "inf", "nan", "0x10", "+-1", "--1", "1e", "1e+", ".", "-", "1.2.3"}) {
        // A refused text must leave the caller's variable as it was; 42 is there to show any
        // write.
        double v = 42;
        EXPECT_FALSE(rt::c_read(bad, v)) << bad;
        EXPECT_EQ(v, 42) << bad;
    }
    // The count is of significant digits, not decimals: 0.1 at 17 digits shows the double's binary
    // error, and 1e20 needs more than 15 digits, so it turns to exponent form.
    struct Text { double v; int digits; const char* want; } texts[] = {
        {12.5, 15, "12.5"}, {0.1, 17, "0.10000000000000001"}, {1e20, 15, "1e+20"}, {-1250, 17, "-1250"},
    };
    for (const auto& t : texts) EXPECT_EQ(rt::c_text(t.v, t.digits), t.want) << t.v;
}

TEST(Rounding, HalfToEven) {
    EXPECT_EQ(rt::round_even(2.5), 2);
    EXPECT_EQ(rt::round_even(3.5), 4);
    EXPECT_EQ(rt::round_even(-2.5), -2);
    EXPECT_EQ(rt::round_even(2.6), 3);
    EXPECT_EQ(rt::clng(0.5), 0);
    EXPECT_EQ(rt::clng(1.5), 2);
    // cint is held to 16 bits, so 32767 is the last value it takes.
    EXPECT_THROW(rt::cint(40000), rt::Error);
    EXPECT_EQ(rt::cint(32767), 32767);
    EXPECT_EQ(rt::to_int64(32767.0 + 1), 32768);  // counters go past 16 bits
}

TEST(CurrencyType, FixedPointWithFourDecimals) {
    EXPECT_EQ(Currency::from_double(0.00005).raw(), 0);      // half to even: 0.0000
    EXPECT_EQ(Currency::from_double(0.00015).raw(), 2);      // 0.0002
    // raw() counts ten-thousandths: 1.23456 is 12345.6 of them, rounded to 12346.
    EXPECT_EQ(Currency::from_double(1.23456).raw(), 12346);
    EXPECT_EQ(Currency::parse("1,250.50").raw(), 12505000);
    EXPECT_EQ(Currency::parse("0.12345").raw(), 1234);       // exact half goes to even
    EXPECT_EQ(Currency::parse("0.12355").raw(), 1236);
    // sums are exact where doubles are not
    Currency sum;
    // Ten times raw 1000 is exactly 10000, which is Currency(1); the same sum in doubles ends just
    // below 1.
    for (int i = 0; i < 10; ++i) sum += Currency::parse("0.1");
    EXPECT_EQ(sum, Currency(1));
    EXPECT_EQ((Currency::parse("2.5") * Currency::parse("3")).text(), "7.5");
    EXPECT_EQ(Currency::parse("2.5").round_whole().text(), "2");
    EXPECT_EQ(Currency::parse("3.5").round_whole().text(), "4");
    EXPECT_EQ(Currency::parse("-12.5").text(), "-12.5");
    EXPECT_THROW(Currency(1) / Currency(0), rt::Error);
    EXPECT_THROW(Currency::parse("x"), rt::Error);
}

// Rounding works on the decimal a double stands for, however large: no
// tolerance that grows with the value turns a third into a half.
TEST(Rounding, ExactForLargeValuesUpToTheLimits) {
    // The cases near 4503599627370496 (2^52) are the largest doubles that can still hold a half.
    // 9007199254740993 has no double of its own and is already ...992 before the call.
    // 9223372036854774784 is the last double below 2^63.
    struct Whole { double v; std::int64_t want; } whole[] = {
        {500000001.0, 500000001},          {500000000.5, 500000000},
        {500000001.5, 500000002},          {-500000001.5, -500000002},
        {333333333.3333333, 333333333},    {4503599627370495.5, 4503599627370496},
        {4503599627370494.5, 4503599627370494}, {9007199254740993.0, 9007199254740992},
        {1e18, 1000000000000000000},       {-9223372036854775808.0, INT64_MIN},
        {9223372036854774784.0, 9223372036854774784}, {0.5, 0}, {1.5, 2}, {-0.5, 0},
        {2.4999999999999996, 2},
    };
    for (auto& c : whole) EXPECT_EQ(rt::to_int64(c.v), c.want) << std::to_string(c.v);
    // 2^63 itself is one too many, while -2^63 above still fits; the second value is the next
    // double below it.
    for (double beyond : {9223372036854775808.0, -9223372036854777856.0, 1e300, -1e300})
        EXPECT_THROW(rt::to_int64(beyond), rt::Error) << beyond;

    // The double nearest 2.675 lies slightly below it, yet the result must be 2.68: 267.5
    // hundredths go to the even 268. In the same way 1.005 is 100.5 hundredths and goes to 100.
    struct Places { double v; int decimals; double want; } places[] = {
        {2.675, 2, 2.68},      {2.665, 2, 2.66},     {1.005, 2, 1.0},
        {0.125, 2, 0.12},      {123456789.125, 2, 123456789.12},
        {123456789.135, 2, 123456789.14}, {33333.33333333333, 4, 33333.3333},
        {-2.675, 2, -2.68},
    };
    for (auto& c : places) EXPECT_EQ(rt::round_even(c.v, c.decimals), c.want) << c.v << " at " << c.decimals;

    // 99999999.99995 is 999999999999.5 ten-thousandths, and the half carries through every digit
    // to 1000000000000.
    struct Money { double v; std::int64_t raw; } money[] = {
        {50000.0001, 500000001},             {50000.00005, 500000000},
        {50000.00015, 500000002},            {99999999.99995, 1000000000000},
        {123456789012.3456, 1234567890123456}, {-123456789012.3456, -1234567890123456},
        {922337203685477.0, 9223372036854770000}, {-922337203685477.0, -9223372036854770000},
        {0.00005, 0},                        {-0.00015, -2},
    };
    for (auto& c : money) EXPECT_EQ(Currency::from_double(c.v).raw(), c.raw) << std::to_string(c.v);
    // 922337203685478 times 10000 is 9223372036854780000, above INT64_MAX, so the next whole unit
    // already fails.
    for (double beyond : {922337203685478.0, -922337203685478.0, 1e20})
        EXPECT_THROW(Currency::from_double(beyond), rt::Error) << beyond;
}

TEST(CurrencyType, ArithmeticIsExactUpToTheLimits) {
    EXPECT_EQ((Currency(100000) / Currency(3)).text(), "33333.3333");
    EXPECT_EQ((Currency(200000) / Currency(3)).text(), "66666.6667");
    EXPECT_EQ((Currency(-100000) / Currency(3)).text(), "-33333.3333");
    // a product's fifth decimal rounded half to even, never half up
    EXPECT_EQ((Currency::parse("0.0025") * Currency::parse("0.5")).raw(), 12);   // 0.00125
    // In raw units 35 * 5000 / 10000 is 17.5, which goes up to 18, where the 12.5 before it went
    // down to 12.
    EXPECT_EQ((Currency::parse("0.0035") * Currency::parse("0.5")).raw(), 18);   // 0.00175
    EXPECT_EQ((Currency::parse("-0.0025") * Currency::parse("0.5")).raw(), -12);
    EXPECT_EQ((Currency::parse("0.125") * Currency::parse("0.25")).text(), "0.0312");  // 0.03125
    EXPECT_EQ((Currency::parse("0.0001") / Currency(2)).raw(), 0);     // half to even
    EXPECT_EQ((Currency::parse("0.0003") / Currency(2)).raw(), 2);
    EXPECT_EQ((Currency::parse("-0.0003") / Currency(2)).raw(), -2);
    EXPECT_THROW(Currency::parse("900000000000000") / Currency::parse("0.5"), rt::Error);

    // the limits: 922337203685477.5807 and -922337203685477.5808
    const Currency max = Currency::parse("922337203685477.5807");
    // The negative side reaches one ten-thousandth further than max, so min has no positive
    // counterpart.
    const Currency min = Currency::parse("-922337203685477.5808");
    EXPECT_EQ(max.raw(), INT64_MAX);
    EXPECT_EQ(min.raw(), INT64_MIN);
    EXPECT_EQ(max.text(), "922337203685477.5807");
    EXPECT_EQ(min.text(), "-922337203685477.5808");
    EXPECT_EQ(rt::format_number(max, "#,##0.00"), "922,337,203,685,477.58");
    EXPECT_EQ(rt::format_number(min, "#,##0.00"), "-922,337,203,685,477.58");
    EXPECT_EQ((max / Currency(1)).raw(), INT64_MAX);
    EXPECT_EQ(Currency(std::int64_t{922337203685477}).raw(), 9223372036854770000);
    // from_raw takes ten-thousandths, so this is 0.0001, the smallest step; Currency(1) would be a
    // whole unit.
    const Currency tick = Currency::from_raw(1);
    // every way past a limit is error 6, never a wrapped value
    std::function<Currency()> beyond[] = {
        [&] { return max + tick; },
        [&] { return min - tick; },
        [&] { return -min; },
        [&] { return min / Currency(-1); },
        [&] { return max * Currency(2); },
        [&] { return max.round_whole(); },
        [] { return Currency(std::int64_t{922337203685478}); },
        [] { return Currency::parse("922337203685477.5808"); },
        [] { return Currency::parse("-922337203685477.5809"); },
        [] { return Currency::parse("9223372036854769"); },
        [] { return Currency::parse("92233720368547758070000"); },
    };
    // The index, counted from 0, names the failing case. Cases 2 and 3 both need raw
    // 9223372036854775808, one above INT64_MAX; case 5 rounds .5807 up to a whole unit that does
    // not fit.
    for (std::size_t i = 0; i < std::size(beyond); ++i) {
        try {
            Currency c = beyond[i]();
            ADD_FAILURE() << "case " << i << " gave " << c.text();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, 6) << "case " << i;
        }
    }
}

// "#" leaves out a leading zero where "0" keeps it: 0.5 is ".50" or "0.50". One comma in the
// pattern groups all thousands, so "#,#.00" gives "1,250.00". Halves go away from zero: 12.5 under
// "0" is 13, where round_even would give 12.
TEST(Format, PatternsTheWindowsUse) {
    struct Case { double v; const char* pattern; const char* want; } cases[] = {
        {1250, "#,###.00", "1,250.00"},     {0.5, "#,###.00", ".50"},
        {0, "#,###.00", ".00"},             {1234567.891, "#,###.00", "1,234,567.89"},
        {-1250.5, "#,###.00", "-1,250.50"}, {1250, "#.00", "1250.00"},
        {2.345, "#.00", "2.35"},            {999.995, "#,###.00", "1,000.00"},
        {1250, "###,###.00", "1,250.00"},   {12, "#,#.00", "12.00"},
        {1250, "#,#.00", "1,250.00"},       {0.5, "0.00", "0.50"},
        {7, "00000", "00007"},              {-0.001, "#.00", ".00"},
        {12.5, "0", "13"},
    };
    for (auto& c : cases) EXPECT_EQ(rt::format_number(c.v, c.pattern), c.want) << c.v << " " << c.pattern;
    EXPECT_EQ(rt::format_number(Currency::parse("1250.125"), "#,###.00"), "1,250.13");
    EXPECT_EQ(rt::format_number(Currency::parse("0.5"), "#,###.00"), ".50");
    // an amount to the cent, half away from zero: no sign on what rounds to
    // nothing, the groups of the whole Currency range
    struct Amount { std::int64_t raw; const char* grouped; const char* plain; } amounts[] = {
        {0, ".00", ".00"},
        {49, ".00", ".00"},
        {-49, ".00", ".00"},
        {50, ".01", ".01"},
        {-50, "-.01", "-.01"},
        {9999949, "999.99", "999.99"},
        {9999950, "1,000.00", "1000.00"},
        {-12345671250, "-1,234,567.13", "-1234567.13"},
        {std::numeric_limits<std::int64_t>::max(), "922,337,203,685,477.58", "922337203685477.58"},
        {std::numeric_limits<std::int64_t>::min(), "-922,337,203,685,477.58", "-922337203685477.58"},
    };
    // Raw 49 is 0.0049 and falls to nothing, raw 50 is 0.0050 and makes a cent. 9999950 carries
    // into a fourth digit and so gains a comma. The lowest raw value has no positive int64, so its
    // sign cannot simply be negated away.
    for (const Amount& a : amounts) {
        EXPECT_EQ(rt::format_number(Currency::from_raw(a.raw), "#,###.00"), a.grouped) << a.raw;
        EXPECT_EQ(rt::format_number(Currency::from_raw(a.raw), "#.00"), a.plain) << a.raw;
    }
}

TEST(Format, PlainNumberText) {
    // 0.1 + 0.2 must show as 0.3, so the last binary digits are not written, while fifteen whole
    // digits are kept. The exponent has a capital E, unlike c_text's.
    struct Case { double v; const char* want; } cases[] = {
        {12.5, "12.5"}, {1250, "1250"}, {-3, "-3"}, {0.5, "0.5"}, {0, "0"},
        {0.1 + 0.2, "0.3"}, {123456789012345.0, "123456789012345"}, {1e20, "1E+20"},
    };
    for (auto& c : cases) EXPECT_EQ(rt::num_text(c.v), c.want);
    EXPECT_EQ(rt::zero_pad("42", 5), "00042");
    // The width is a minimum: longer text is returned uncut.
    EXPECT_EQ(rt::zero_pad("123456", 5), "123456");
}

TEST(Errors, StandardDescriptions) {
    EXPECT_EQ(rt::standard_description(13), "Type mismatch");
    EXPECT_EQ(rt::standard_description(94), "Invalid use of Null");
    EXPECT_EQ(rt::standard_description(380), "Invalid property value");
    try {
        // Only the number is given; raise adds the standard description itself.
        rt::raise(11);
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 11);
        EXPECT_EQ(e.description, "Division by zero");
    }
}

// Huge numbers are written whole, never cut: 1e308 has 309 digits before
// the point. An amount beyond the money columns is recognised as such.
TEST(Format, HugeNumbersAreWrittenWhole) {
    const std::string s = rt::format_number(1e308, "#.00");
    // ASSERT stops the test here, because the substr calls below count back from the end and need
    // the full length.
    ASSERT_EQ(s.size(), 309u + 3u);
    EXPECT_EQ(s.substr(0, 4), "1000");
    EXPECT_EQ(s.substr(s.size() - 3), ".00");
    EXPECT_EQ(s.find('e'), std::string::npos);
    const std::string g = rt::format_number(-1.5e200, "#,###.00");
    EXPECT_EQ(g.substr(0, 6), "-150,0");  // 201 digits: 15 and 199 zeros
    // 201 digits make 67 groups of three, hence 66 commas.
    EXPECT_EQ(std::count(g.begin(), g.end(), ','), 66);
    EXPECT_EQ(rt::format_number(123456789012345.0, "#,###.00"), "123,456,789,012,345.00");
    // A small number that would print with an exponent must still be written in plain decimals.
    EXPECT_EQ(rt::format_number(2.5e-7, "0.00"), "0.00");
    EXPECT_EQ(rt::format_number(1.2345e-3, "0.000"), "0.001");

    struct Case {
        double v;
        bool fits;
    };
    // fits_currency answers with a bool where Currency::from_double would throw, so a caller can
    // test a double before converting it.
    for (const Case& c : {Case{0, true}, Case{922337203685477.0, true}, Case{-922337203685477.0, true},
                          Case{1e15, false}, Case{1e308, false}, Case{-1e16, false}})
        EXPECT_EQ(rt::fits_currency(c.v), c.fits) << c.v;
}
