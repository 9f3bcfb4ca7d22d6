// The entry rule of number boxes and the reading of their text, per kind;
// the amount of a line and the sum of a document without overflow.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/rt/number_keys.h"
#include "platform/rt/number_rule.h"

using rt::Currency;
using rt::NumberKind;

namespace {

Currency money(const char* text) { return Currency::parse(text); }

TEST(NumberRule, WhatABoxAcceptsWhileTheUserEntersIt) {
    struct Case { NumberKind kind; const char* text; bool ok; };
    const Case cases[] = {
        // unfinished entries stand
        {NumberKind::Money, "", true}, {NumberKind::Money, ".", true}, {NumberKind::Money, "12.", true},
        {NumberKind::Money, "999999999.99", true}, {NumberKind::Money, "0000", true},
        // what no money figure is
        {NumberKind::Money, "1234567890", false}, {NumberKind::Money, "1.234", false},
        {NumberKind::Money, "12,50", false}, {NumberKind::Money, "1e308", false}, {NumberKind::Money, "1E3", false},
        {NumberKind::Money, "100abc", false}, {NumberKind::Money, "-5", false}, {NumberKind::Money, "-", false},
        {NumberKind::Money, "1.2.3", false}, {NumberKind::Money, " 5", false}, {NumberKind::Money, "\xd9\xa3", false},
        {NumberKind::Money, "12345678901234567890", false}, {NumberKind::Money, "+5", false},
        // quantities: three decimals; a sign only for the signed kind
        {NumberKind::Quantity, "9999999.999", true}, {NumberKind::Quantity, "10000000", false},
        {NumberKind::Quantity, "1.2345", false}, {NumberKind::Quantity, "-1", false},
        {NumberKind::SignedQuantity, "-", true}, {NumberKind::SignedQuantity, "-2.5", true},
        {NumberKind::SignedQuantity, "5-", false}, {NumberKind::SignedQuantity, "--5", false},
        // counts: whole numbers
        {NumberKind::Count, "999999", true}, {NumberKind::Count, "1000000", false}, {NumberKind::Count, "1.", false},
        // per cent: at most 100
        {NumberKind::Percent, "100", true}, {NumberKind::Percent, "100.00", true}, {NumberKind::Percent, "100.01", false},
        {NumberKind::Percent, "101", false}, {NumberKind::Percent, "99.99", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::number_entry_ok(c.text, rt::number_rule(c.kind)), c.ok) << int(c.kind) << " '" << c.text << "'";
}

TEST(NumberRule, ACommaIsTheDecimalPointOnlyWhereTheKindHasDecimals) {
    struct Case { NumberKind kind; char32_t typed, taken; };
    const Case cases[] = {
        {NumberKind::Money, U',', U'.'},    {NumberKind::Quantity, U',', U'.'},
        {NumberKind::SignedQuantity, U',', U'.'}, {NumberKind::Percent, U',', U'.'},
        {NumberKind::Count, U',', U','},    {NumberKind::Code, U',', U','},
        {NumberKind::Money, U'.', U'.'},    {NumberKind::Money, U'5', U'5'},
        {NumberKind::Money, U'\u066B', U'\u066B'},  // an Arabic decimal separator is no key of a figure
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::entry_char(c.typed, rt::number_rule(c.kind, 5)), c.taken) << int(c.kind) << " " << int(c.typed);
}

TEST(NumberRule, ACodeHoldsItsColumnsDigitsWithLeadingZeros) {
    auto five = rt::number_rule(NumberKind::Code, 5);
    EXPECT_TRUE(rt::number_entry_ok("00101", five));
    EXPECT_FALSE(rt::number_entry_ok("001011", five));
    EXPECT_FALSE(rt::number_entry_ok("1.5", five));
    EXPECT_EQ(rt::read_number("00101", five), Currency(101));
    EXPECT_EQ(rt::read_number("001011", five), std::nullopt);
}

TEST(NumberRule, ReadingABoxGivesItsNumberOrNone) {
    struct Case { NumberKind kind; std::string text; std::optional<Currency> value; };
    const Case cases[] = {
        {NumberKind::Money, "12.5", money("12.5")},
        {NumberKind::Money, "", std::nullopt},
        {NumberKind::Money, ".", std::nullopt},
        {NumberKind::Money, "5.", Currency(5)},
        {NumberKind::Money, ".5", money("0.5")},
        // figures the window wrote itself
        {NumberKind::Money, "1,250.00", Currency(1250)},
        {NumberKind::Money, "  1,250.00 ", Currency(1250)},
        {NumberKind::Money, "999,999,999.99", money("999999999.99")},
        {NumberKind::Money, "12.5000", money("12.5")},
        {NumberKind::Money, "1,000,000", Currency(1000000)},
        // no figure at all, or past the kind
        {NumberKind::Money, "12,50", std::nullopt},
        {NumberKind::Money, "1,2500", std::nullopt},
        {NumberKind::Money, ",250", std::nullopt},
        {NumberKind::Money, "1,,250", std::nullopt},
        {NumberKind::Money, "12.505", std::nullopt},
        {NumberKind::Money, "1e308", std::nullopt},
        {NumberKind::Money, "inf", std::nullopt},
        {NumberKind::Money, "100abc", std::nullopt},
        {NumberKind::Money, "-5", std::nullopt},
        {NumberKind::Money, "1,000,000,000.00", std::nullopt},
        {NumberKind::Money, std::string(400, '9'), std::nullopt},
        {NumberKind::SignedQuantity, "-2.5", money("-2.5")},
        {NumberKind::Quantity, "0.125", money("0.125")},
        {NumberKind::Quantity, "0.1255", std::nullopt},
        {NumberKind::Percent, "100.00", Currency(100)},
        {NumberKind::Percent, "100.5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::read_number(c.text, rt::number_rule(c.kind)), c.value) << int(c.kind) << " '" << c.text << "'";
}

// A paste is taken whole as the figure it stands for, grouping understood,
// or refused whole with the reason naming the pasted text.
TEST(NumberRule, APasteIsTakenWholeOrRefusedWhole) {
    struct Case { NumberKind kind; std::string text; const char* entry; const char* refusal; };
    const Case cases[] = {
        // grouped: the last of '.' and ',' is the decimal point
        {NumberKind::Money, "1,234.50", "1234.50", ""},
        {NumberKind::Money, "1.234,50", "1234.50", ""},
        {NumberKind::Money, "1 234,50", "1234.50", ""},
        {NumberKind::Money, "1\xc2\xa0" "234,50", "1234.50", ""},  // a no-break blank groups too
        {NumberKind::Money, "  1,234,567.50\r\n", "1234567.50", ""},
        {NumberKind::Money, "1.234.567", "1234567", ""},
        {NumberKind::Money, "12,50", "12.50", ""},
        {NumberKind::Money, "12.5", "12.5", ""},
        {NumberKind::Money, "12.5000", "12.50", ""},  // zero decimals past the kind's dropped
        {NumberKind::Quantity, "1,234.5", "1234.5", ""},
        {NumberKind::Quantity, "1.234", "1.234", ""},  // three decimals: a lone point is the point
        {NumberKind::Quantity, "1,2", "1.2", ""},
        {NumberKind::Count, "5.00", "5", ""},
        {NumberKind::SignedQuantity, "-1.234,5", "-1234.5", ""},
        {NumberKind::Code, "00012", "00012", ""},
        // a lone separator before three digits in a money box could be either
        {NumberKind::Money, "1,234", "", "\"1,234\" is refused: it could be 1234 or 1.234"},
        {NumberKind::Money, "1.234", "", "\"1.234\" is refused: it could be 1234 or 1.234"},
        // and a comma before three digits in any box: one rule for money and quantities
        {NumberKind::Quantity, "1,234", "", "\"1,234\" is refused: it could be 1234 or 1.234; write it without"},
        {NumberKind::SignedQuantity, "-12,500", "", "it could be -12500 or -12.500"},
        {NumberKind::Count, "1,234", "", "\"1,234\" is refused: it could be 1234 or 1.234"},
        {NumberKind::Percent, "1,234", "", "it could be 1234 or 1.234"},
        // no figure of the kind: refused whole, the text named
        {NumberKind::Money, "1e308", "", "\"1e308\" is refused: it is not a figure up to 999,999,999.99"},
        {NumberKind::Money, "100abc", "", "\"100abc\" is refused: it is not a figure"},
        {NumberKind::Money, "12345678901234567890", "", "\"12345678901234567890\" is refused: this box takes a figure"},
        {NumberKind::Money, std::string(400, '9'), "", "\"99999999999999999999...\" is refused: this box takes"},
        {NumberKind::Money, "-5", "", "\"-5\" is refused: this box takes no minus sign"},
        {NumberKind::Money, "12.3456", "", "\"12.3456\" is refused: this box takes at most two decimals"},
        {NumberKind::Money, "12.500", "", "it could be 12500 or 12.500"},
        {NumberKind::Money, "1,23,456.00", "", "is not a figure"},  // groups of three only
        {NumberKind::Money, "1,234.567,00", "", "is not a figure"},  // the point once
        {NumberKind::Money, "1 234.567,00", "", "is not a figure"},
        {NumberKind::Money, "\xd9\xa3", "", "is not a figure"},
        {NumberKind::Count, "12,5", "", "this box takes whole numbers"},
        {NumberKind::Count, ".", "", "is not a whole number"},
        {NumberKind::Code, "1,234", "", "is not digits only"},
        {NumberKind::Percent, "100.5", "", "this box takes a per cent figure up to 100"},
    };
    for (const Case& c : cases) {
        const rt::Pasted p = rt::read_paste(c.text, rt::number_rule(c.kind, 5));
        SCOPED_TRACE(std::to_string(int(c.kind)) + " '" + c.text.substr(0, 30) + "'");
        EXPECT_EQ(p.entry, c.entry);
        EXPECT_EQ(p.taken(), std::string(c.refusal).empty()) << p.refusal;
        EXPECT_NE(p.refusal.find(c.refusal), std::string::npos) << p.refusal;
        // what is taken is an entry of the kind, read as the figure it was
        if (p.taken()) {
            EXPECT_TRUE(rt::number_entry_ok(p.entry, rt::number_rule(c.kind, 5)));
        }
    }
    EXPECT_TRUE(rt::read_paste(" \n", rt::number_rule(NumberKind::Money)).taken());
    EXPECT_EQ(rt::read_paste(" \n", rt::number_rule(NumberKind::Money)).entry, "");
}

// While a figure is typed as a desktop shows it, digits grouped in their
// places stand (a decimal point or a further group may follow), and a lone
// comma stands before as many digits as a group or the decimals allow;
// anything no figure can grow from is refused at the key. (C's marks: ','
// groups, '.' is the decimal point.)
TEST(NumberRule, AFigureTypedWithItsGroupingStandsWhileItIsTyped) {
    struct Case { NumberKind kind; const char* text; bool ok; };
    const Case cases[] = {
        {NumberKind::Money, "1,", true},          {NumberKind::Money, "1,23", true},
        {NumberKind::Money, "1,234", true},       {NumberKind::Money, "1,234.", true},
        {NumberKind::Money, "1,234.50", true},    {NumberKind::Money, "12,345,678.99", true},
        {NumberKind::Money, "1,234,", true},      {NumberKind::Money, "12,5", true},
        {NumberKind::Money, ",5", true},          {NumberKind::Money, "0,995", true},  // judged whole later
        // no figure grows from these
        {NumberKind::Money, "1,2345", false},     {NumberKind::Money, "1,23.", false},
        {NumberKind::Money, "1,,", false},        {NumberKind::Money, "1234,5", true},   // a comma as the point
        {NumberKind::Money, "1234,567", false},   {NumberKind::Money, "1,234.567", false},
        {NumberKind::Money, "1,234.5,", false},   {NumberKind::Money, "9,999,999,999", false},  // ten digits
        {NumberKind::Quantity, "1,234.567", true}, {NumberKind::Quantity, "1,234.5678", false},
        {NumberKind::SignedQuantity, "-1,234.5", true}, {NumberKind::Quantity, "-1,234", false},
        {NumberKind::Percent, "1,000", false},    {NumberKind::Percent, "12,5", true},
        // whole-number boxes take no separator at all
        {NumberKind::Count, "1,000", false},      {NumberKind::Code, "1,000", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::typed_entry_ok(c.text, rt::number_rule(c.kind, 5)), c.ok) << int(c.kind) << " '" << c.text << "'";
}

// The one reader of a typed figure: the text judged whole as a paste is,
// with the desktop's marks; an empty or unfinished entry is no figure and no
// refusal.
TEST(NumberRule, ATypedFigureIsReadWholeAsItsPasteIs) {
    struct Back {
        ~Back() { rt::set_desktop_decimal_mark('.'); }
    } back;
    struct Case { char mark; NumberKind kind; const char* text; const char* value; const char* refusal; };
    const Case cases[] = {
        {'.', NumberKind::Money, "1,234.50", "1234.5", ""},
        {'.', NumberKind::Money, "12,5", "12.5", ""},
        {'.', NumberKind::Money, "1,", "1", ""},
        {'.', NumberKind::Money, "1,234", "", "could be 1234 or 1.234"},
        {'.', NumberKind::Money, "1,234,5", "", "is not a figure"},
        {',', NumberKind::Money, "1.234,50", "1234.5", ""},
        {',', NumberKind::Money, "2,49", "2.49", ""},
        {',', NumberKind::Money, "1.234", "", "could be 1234 or 1,234"},
        {',', NumberKind::Quantity, "1,234", "1.234", ""},
        {',', NumberKind::Quantity, "1.234", "", "could be 1234 or 1,234"},
        {',', NumberKind::Money, "12,3456", "", "at most two decimals"},
        {'.', NumberKind::Money, "", "", ""},
        {'.', NumberKind::Money, "  ", "", ""},
        {'.', NumberKind::Money, ".", "", ""},
        {'.', NumberKind::SignedQuantity, "-", "", ""},
        {'.', NumberKind::Money, "abc", "", "\"abc\" is refused: it is not a figure"},
    };
    for (const Case& c : cases) {
        rt::set_desktop_decimal_mark(c.mark);
        SCOPED_TRACE(std::string(1, c.mark) + " " + std::to_string(int(c.kind)) + " '" + c.text + "'");
        const rt::Typed t = rt::read_typed(c.text, rt::number_rule(c.kind));
        EXPECT_EQ(t.value, *c.value ? std::optional<Currency>(money(c.value)) : std::nullopt);
        EXPECT_EQ(t.refusal.empty(), !*c.refusal) << t.refusal;
        EXPECT_NE(t.refusal.find(c.refusal), std::string::npos) << t.refusal;
    }
}

// A box that holds fewer characters than its kind's longest entry is
// described by what those characters hold.
TEST(NumberRule, TheWordsOfABoxOfFewerCharactersSayWhatItHolds) {
    struct Case { NumberKind kind; int chars; const char* words; };
    const Case cases[] = {
        {NumberKind::SignedQuantity, 6,
         "a quantity of at most 6 characters, up to 999,999, with at most three decimals, a leading minus allowed"},
        {NumberKind::Money, 5, "a figure of at most 5 characters, up to 99,999, with at most two decimals"},
        {NumberKind::Count, 3, "a whole number of at most 3 digits, up to 999"},
        {NumberKind::Percent, 4, "a per cent figure of at most 4 characters, up to 100, with at most two decimals"},
        {NumberKind::Code, 3, "digits only, at most 3"},
        // as long as the kind's longest entry, or no length: the kind's words
        {NumberKind::SignedQuantity, 12, "a quantity up to 9,999,999.999 with at most three decimals, a leading "
                                         "minus allowed"},
        {NumberKind::Money, 0, "a figure up to 999,999,999.99 with at most two decimals"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::rule_words(rt::number_rule(c.kind, 5), c.chars), c.words) << int(c.kind) << " " << c.chars;
}

// The desktop's decimal mark is the one of the locale the desktop gave.
TEST(NumberRule, TheDesktopsDecimalMarkFollowsItsLocale) {
    const std::string was = std::setlocale(LC_NUMERIC, nullptr);
    struct Back {
        std::string locale;
        ~Back() {
            std::setlocale(LC_NUMERIC, locale.c_str());
            rt::set_desktop_decimal_mark('.');
        }
    } back{was};
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale here";
    rt::follow_desktop_decimal_mark();
    EXPECT_EQ(rt::desktop_decimal_mark(), ',');
    std::setlocale(LC_NUMERIC, "C");
    rt::follow_desktop_decimal_mark();
    EXPECT_EQ(rt::desktop_decimal_mark(), '.');
    // on a comma desktop a comma before three decimals is a quantity's point
    rt::set_desktop_decimal_mark(',');
    EXPECT_EQ(rt::read_paste("1,234", rt::number_rule(NumberKind::Quantity)).entry, "1.234");
    EXPECT_NE(rt::read_paste("1.234", rt::number_rule(NumberKind::Quantity)).refusal.find("could be 1234 or 1,234"),
              std::string::npos);
}

TEST(NumberRule, ALineOrTotalPastTheLargestAmountIsNoneNotAnOverflow) {
    const auto big_qty = money("9999999.999"), big_rate = money("999999999.99");
    EXPECT_EQ(rt::checked_amount(big_qty, big_rate), std::nullopt);  // would overflow the 64-bit figure
    EXPECT_EQ(rt::checked_amount(Currency(1000), money("999999999.99")), money("999999999990"));
    EXPECT_EQ(rt::checked_amount(Currency(1001), money("999999999.99")), std::nullopt);
    EXPECT_EQ(rt::checked_amount(money("0.333"), money("0.15")), money("0.05"));  // 0.04995 half to even
    EXPECT_EQ(rt::checked_amount(money("0.125"), money("0.25")), money("0.0312"));   // 0.03125: even, not up
    EXPECT_EQ(rt::checked_amount(money("-0.125"), money("0.25")), money("-0.0312"));
    EXPECT_EQ(rt::checked_amount(money("-2"), money("3")), Currency(-6));
    EXPECT_EQ(rt::checked_sum(rt::max_amount, money("0.01")), std::nullopt);
    EXPECT_EQ(rt::checked_sum(rt::max_amount, money("-0.01")), money("999999999999.98"));
    EXPECT_EQ(rt::checked_sum(-rt::max_amount, money("-0.01")), std::nullopt);
}

}  // namespace
