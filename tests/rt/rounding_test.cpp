// The named rounding rules: each rounds its halves its own way, and the
// signs alike.
#include <gtest/gtest.h>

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

}  // namespace
