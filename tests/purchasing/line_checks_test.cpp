// The goods-received line checks, without a window.
#include <gtest/gtest.h>

#include "platform/rt/number_rule.h"
#include "form/purchasing/purchase_lines.h"

namespace {

using rt::Currency;
using purchasing::LineFault;

std::optional<Currency> n(const char* text) {
    if (!text) return std::nullopt;
    return Currency::parse(text);
}

struct NewLineCase {
    const char *qty, *cost, *sell;  // nullptr: the box holds no figure
    LineFault fault;
    const char* amount;
};

TEST(GoodsReceivedLine, NewLineChecksRunInOrder) {
    const NewLineCase cases[] = {
        {"2", "12.5", "15", LineFault::None, "25"},
        {"2", nullptr, "15", LineFault::Cost, "0"},
        {"2", "0", "15", LineFault::Cost, "0"},
        {nullptr, "0", nullptr, LineFault::Cost, "0"},  // the cost is asked for first
        {"2", "12.5", nullptr, LineFault::Sell, "0"},
        {nullptr, "12.5", "15", LineFault::Qty, "0"},
        {"9999999", "999999999", "999999999", LineFault::Qty, "0"},  // past what a line holds
        {"2", "12.5", "12.49", LineFault::SellBelowCost, "25"},
        {"2", "12.5", "12.5", LineFault::None, "25"},
        {"0.5", "12.5", "15", LineFault::QtyUnderOne, "6.25"},
        {"0.5", "12.5", "10", LineFault::SellBelowCost, "6.25"},  // before the quantity's
        // the amount as the line shows it and the save sums it: to the cent,
        // once, from the exact product (1.099 x 0.05 = 0.05495, never 0.0550
        // and then 0.06)
        {"1.5", "0.35", "120", LineFault::None, "0.53"},
        {"1.5", "0.17", "25", LineFault::None, "0.26"},
        {"1.099", "0.05", "1", LineFault::None, "0.05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.qty ? c.qty : "-") + " x " + (c.cost ? c.cost : "-") + " / " +
                     (c.sell ? c.sell : "-"));
        const auto r = purchasing::check_new_line(n(c.qty), n(c.cost), n(c.sell));
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(r.amount, Currency::parse(c.amount));
        // the shown figures come once the three figures passed
        const bool shown = c.fault == LineFault::None || c.fault == LineFault::SellBelowCost ||
                           c.fault == LineFault::QtyUnderOne;
        EXPECT_EQ(r.cost_shown.has_value(), shown);
        EXPECT_EQ(r.sell_shown.has_value(), shown);
    }
}

TEST(GoodsReceivedLine, CostAndSellAreComparedAsTheLineShowsThem) {
    // 10.001 is under 10.004, but the line shows both as 10.00
    const auto r = purchasing::check_new_line(n("1"), n("10.004"), n("10.001"));
    EXPECT_EQ(r.fault, LineFault::None);
    EXPECT_EQ(*r.cost_shown, "10.00");
    EXPECT_EQ(*r.sell_shown, "10.00");
    // on a comma desktop the line shows them with the comma
    rt::set_desktop_decimal_mark(',');
    const auto comma = purchasing::check_new_line(n("1"), n("1250.5"), n("1300"));
    rt::set_desktop_decimal_mark('.');
    EXPECT_EQ(*comma.cost_shown, "1250,50");
    EXPECT_EQ(*comma.sell_shown, "1300,00");
}

// A figure's text is formatted only when it reads exactly as a figure: a
// text in another form stays as it is for its box to read ("12,75" is never
// taken for 1275).
TEST(GoodsReceivedLine, OnlyATextThatReadsExactlyIsFormatted) {
    struct Case { const char* text; const char* formatted; };
    for (const Case c : {Case{"1250.5", "1,250.50"}, {"1,250.5", "1,250.50"}, {"12,75", "12,75"}, {"", ""},
                         {"abc", "abc"}})
        EXPECT_EQ(purchasing::formatted(c.text, "###,###.00"), c.formatted) << c.text;
}

struct MergeCase {
    const char *qty, *added, *cost;
    const char *new_qty, *new_amount;  // nullptr: nothing added
};

TEST(GoodsReceivedLine, AnItemEnteredAgainAddsToItsLine) {
    const MergeCase cases[] = {
        {"3", "2", "12.5", "5", "62.5"},
        // the quantity's amount rounded once: 3 x 0.35 = 1.05, not .53 + .53
        {"1.5", "1.5", "0.35", "3", "1.05"},
        {"3", "-3", "12.5", "0", "0"},      // taken off
        {"3", "-5", "12.5", "-2", "-25"},   // past none: the window takes the line off
        {"3", nullptr, "12.5", nullptr, nullptr},
        {"3", "2", nullptr, nullptr, nullptr},
        {"9999999", "1", "1", nullptr, nullptr},  // past the largest quantity
        {"1", "1", "999999999999.99", nullptr, nullptr},  // past what a line holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.qty) + " + " + (c.added ? c.added : "-"));
        const auto r = purchasing::merged_line(Currency::parse(c.qty), n(c.added), n(c.cost));
        ASSERT_EQ(r.has_value(), c.new_qty != nullptr);
        if (!r) continue;
        EXPECT_EQ(r->qty, Currency::parse(c.new_qty));
        EXPECT_EQ(r->amount, Currency::parse(c.new_amount));
    }
}

TEST(GoodsReceivedLine, TheSaveReadsEachListedLineAgain) {
    const std::tuple<const char*, const char*, const char*, bool> cases[] = {
        {"24", "1,250.00", "1400.00", true}, {" 2.5 ", "40.00 ", "52", true}, {"", "40.00", "52", false},
        {"2", "0.00", "52", false},          {"2", "12abc", "52", false},      {"2", "40.00", "", false},
        {"x", "40.00", "52", false},         {"-2", "40.00", "52", false}};
    for (auto [qty, cost, sell, ok] : cases)
        EXPECT_EQ(purchasing::line_holds(qty, cost, sell), ok) << qty << " / " << cost << " / " << sell;
}

}  // namespace
