#include <gtest/gtest.h>

#include <algorithm>

#include "platform/rt/error.h"
#include "platform/rt/number.h"

using rt::Currency;

TEST(Val, ReadsLeniently) {
    struct Case { const char* text; double want; } cases[] = {
        {"", 0},          {"12", 12},         {" 1 2 ", 12},     {"1,250.00", 1},
        {"12.5abc", 12.5}, {"-3", -3},        {".5", 0.5},       {"abc", 0},
        {"1\t0\n0", 100},  {"1e3", 1000},     {"2D2", 200},      {"&HFF", 255},
        {"1.2.3", 1.2},   {"+7", 7},          {"  -  4", -4},    {"1e", 1},
    };
    for (auto& c : cases) EXPECT_DOUBLE_EQ(rt::val(c.text), c.want) << '"' << c.text << '"';
}

TEST(Cdbl, AcceptsNumbersWithSeparatorsAndRejectsTheRest) {
    struct Case { const char* text; double want; } good[] = {
        {"1,250.00", 1250}, {" 12 ", 12}, {"-3.5", -3.5}, {".50", 0.5}, {"1,234,567", 1234567}, {"1e2", 100},
    };
    for (auto& c : good) EXPECT_DOUBLE_EQ(rt::cdbl(c.text), c.want) << c.text;
    for (const char* bad : {"", " ", "abc", "12a", "1.2.3", ",5", "1.5,0", "--1"}) {
        try {
            rt::cdbl(bad);
            ADD_FAILURE() << "expected type mismatch for '" << bad << "'";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, 13);
            EXPECT_EQ(e.description, "Type mismatch");
        }
        EXPECT_FALSE(rt::is_numeric(bad)) << bad;
    }
}

TEST(Rounding, HalfToEven) {
    EXPECT_EQ(rt::round_even(2.5), 2);
    EXPECT_EQ(rt::round_even(3.5), 4);
    EXPECT_EQ(rt::round_even(-2.5), -2);
    EXPECT_EQ(rt::round_even(2.6), 3);
    EXPECT_EQ(rt::clng(0.5), 0);
    EXPECT_EQ(rt::clng(1.5), 2);
    EXPECT_THROW(rt::cint(40000), rt::Error);
    EXPECT_EQ(rt::cint(32767), 32767);
    EXPECT_EQ(rt::to_int64(32767.0 + 1), 32768);  // counters go past 16 bits
}

TEST(CurrencyType, FixedPointWithFourDecimals) {
    EXPECT_EQ(Currency::from_double(0.00005).raw(), 0);      // half to even: 0.0000
    EXPECT_EQ(Currency::from_double(0.00015).raw(), 2);      // 0.0002
    EXPECT_EQ(Currency::from_double(1.23456).raw(), 12346);
    EXPECT_EQ(Currency::parse("1,250.50").raw(), 12505000);
    EXPECT_EQ(Currency::parse("0.12345").raw(), 1234);       // exact half goes to even
    EXPECT_EQ(Currency::parse("0.12355").raw(), 1236);
    // sums are exact where doubles are not
    Currency sum;
    for (int i = 0; i < 10; ++i) sum += Currency::parse("0.1");
    EXPECT_EQ(sum, Currency(1));
    EXPECT_EQ((Currency::parse("2.5") * Currency::parse("3")).text(), "7.5");
    EXPECT_EQ(Currency::parse("2.5").round_whole().text(), "2");
    EXPECT_EQ(Currency::parse("3.5").round_whole().text(), "4");
    EXPECT_EQ(Currency::parse("-12.5").text(), "-12.5");
    EXPECT_THROW(Currency(1) / Currency(0), rt::Error);
    EXPECT_THROW(Currency::parse("x"), rt::Error);
}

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
}

TEST(Format, PlainNumberText) {
    struct Case { double v; const char* want; } cases[] = {
        {12.5, "12.5"}, {1250, "1250"}, {-3, "-3"}, {0.5, "0.5"}, {0, "0"},
        {0.1 + 0.2, "0.3"}, {123456789012345.0, "123456789012345"}, {1e20, "1E+20"},
    };
    for (auto& c : cases) EXPECT_EQ(rt::num_text(c.v), c.want);
    EXPECT_EQ(rt::zero_pad("42", 5), "00042");
    EXPECT_EQ(rt::zero_pad("123456", 5), "123456");
}

TEST(Errors, StandardDescriptions) {
    EXPECT_EQ(rt::standard_description(13), "Type mismatch");
    EXPECT_EQ(rt::standard_description(94), "Invalid use of Null");
    EXPECT_EQ(rt::standard_description(380), "Invalid property value");
    try {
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
    ASSERT_EQ(s.size(), 309u + 3u);
    EXPECT_EQ(s.substr(0, 4), "1000");
    EXPECT_EQ(s.substr(s.size() - 3), ".00");
    EXPECT_EQ(s.find('e'), std::string::npos);
    const std::string g = rt::format_number(-1.5e200, "#,###.00");
    EXPECT_EQ(g.substr(0, 6), "-150,0");  // 201 digits: 15 and 199 zeros
    EXPECT_EQ(std::count(g.begin(), g.end(), ','), 66);
    EXPECT_EQ(rt::format_number(123456789012345.0, "#,###.00"), "123,456,789,012,345.00");
    EXPECT_EQ(rt::format_number(2.5e-7, "0.00"), "0.00");
    EXPECT_EQ(rt::format_number(1.2345e-3, "0.000"), "0.001");

    struct Case {
        double v;
        bool fits;
    };
    for (const Case& c : {Case{0, true}, Case{922337203685477.0, true}, Case{-922337203685477.0, true},
                          Case{1e15, false}, Case{1e308, false}, Case{-1e16, false}})
        EXPECT_EQ(rt::fits_currency(c.v), c.fits) << c.v;
}
