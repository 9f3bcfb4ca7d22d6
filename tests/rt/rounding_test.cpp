// The named rounding rules: each rounds its halves its own way, and the
// signs alike.
#include <gtest/gtest.h>

#include <string>

#include "platform/rt/error.h"
#include "platform/rt/rounding.h"

namespace {

rt::Currency fig(const char* text) { return rt::Currency::parse(text); }

TEST(RoundingRules, EachRuleRoundsItsHalvesItsOwnWay) {
    struct Case { const char* v; const char* document, *return_, *whole; };
    const Case cases[] = {
        {"2.005", "2.01", "2", "2"},       {"2.015", "2.02", "2.02", "2"},
        {"-2.005", "-2.01", "-2", "-2"},   {"-2.015", "-2.02", "-2.02", "-2"},
        {"2.0049", "2", "2", "2"},         {"2.0051", "2.01", "2.01", "2"},
        {"2.5", "2.5", "2.5", "2"},        {"3.5", "3.5", "3.5", "4"},
        {"-2.5", "-2.5", "-2.5", "-2"},    {"0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(rt::document_cents(fig(c.v)), fig(c.document));
        EXPECT_EQ(rt::return_cents(fig(c.v)), fig(c.return_));
        EXPECT_EQ(rt::stored_whole(fig(c.v)), fig(c.whole));
    }
}

// A figure computed exactly and rounded once: a tenth of a cent is a half
// only where it is exactly one.
TEST(RoundingRules, AQuotientIsRoundedOnceToTheCent) {
    EXPECT_EQ(rt::document_cents_of(fig("1").raw() * 1, 3), fig("0.33"));
    EXPECT_EQ(rt::document_cents_of(fig("2").raw(), 3), fig("0.67"));
    EXPECT_EQ(rt::document_cents_of(fig("0.01").raw(), 2), fig("0.01"));   // 0.005, away from zero
    EXPECT_EQ(rt::document_cents_of(-fig("0.01").raw(), 2), fig("-0.01"));
    EXPECT_THROW(rt::document_cents_of(__int128(INT64_MAX) * 1000, 1), rt::Error);
}

// A document line's amount is rounded once, from the exact product of two
// four-decimal figures: a product whose fifth decimal is a half is never
// rounded at four decimals first.
TEST(RoundingRules, ALineIsRoundedOnceFromTheExactProduct) {
    struct Case { const char *qty, *rate, *amount; };
    const Case cases[] = {
        {"0.099", "0.05", "0"},       // 0.00495: 0.00, not 0.0050 and then 0.01
        {"1.099", "0.05", "0.05"},    // 0.05495
        {"1.5", "0.35", "0.53"},      // 0.525, the half away from zero
        {"1.5", "0.17", "0.26"},      // 0.255
        {"0.001", "5", "0.01"},       // 0.005
        {"0.0001", "0.0001", "0"},    // the smallest product there is
        {"-0.099", "0.05", "0"},      {"-1.5", "0.35", "-0.53"},
        {"2.5", "-1.23", "-3.08"},    // -3.075
        {"1.234", "2.5", "3.09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.qty) + " x " + c.rate);
        EXPECT_EQ(rt::line_cents(fig(c.qty), fig(c.rate)), fig(c.amount));
    }
    const rt::Currency most = rt::Currency::from_raw(INT64_MAX);
    EXPECT_THROW(rt::line_cents(most, most), rt::Error);  // past what a figure holds
}

}  // namespace
