// A sale's figures add up: each line's amount is its quantity x rate to the
// cent, the total their sum, the tax computed from that total and rounded
// once, gross = total + tax (on top), net = gross - discount.
#include <functional>

#include "form/domain/database.h"
#include "form/domain/document_figures.h"
#include "form/domain/held_sale.h"
#include "form/domain/refusal.h"
#include "form/domain/sale_posting.h"
#include "form/domain/shop.h"
#include "platform/rt/text.h"
#include "sale_support.h"

using namespace testing_support;
using namespace sale_test;
using rt::Currency;
using Strings = std::vector<std::string>;

namespace {

Currency cur(const char* t) { return Currency::parse(t); }

std::string figures_text(const SaleFigures& f) {
    return f.total.text() + "|" + f.tax.text() + "|" + f.gross.text() + "|" + f.net.text();
}

// The weighed bag that made Total + Tax one cent short of Gross: its line
// shows 3.09 and the total adds that, not 3.085.
TEST(SaleFigures, TheTotalAddsTheLinesAsShownAndTheTaxIsRoundedOnce) {
    struct Case {
        const char* what;
        std::vector<SaleLine> lines;
        const char* discount;
        TaxRule rule;
        const char* want;  // total|tax|gross|net
    };
    const Case cases[] = {
        {"bag by weight, 10 % on top",
         {{"1", "1.234", "2.50", "", ""}, {"2", "1.5", "25", "", ""}}, "1.25", {cur("10"), true},
         "40.59|4.06|44.65|43.4"},
        {"a nine-digit line", {{"1", "1.234", "2.50", "", ""}, {"2", "1.5", "246,913,603.00", "", ""}}, "1.25",
         {cur("10"), true}, "370370407.59|37037040.76|407407448.35|407407447.1"},
        // included: 110 x 10 / 110 = 10; 3.09 x 17.5 / 117.5 = 0.4602 -> 0.46
        {"10 % in the prices", {{"1", "1", "110", "", ""}}, "0", {cur("10"), false}, "110|10|110|110"},
        {"17.5 % in the prices", {{"1", "1.234", "2.50", "", ""}}, "0", {cur("17.5"), false}, "3.09|0.46|3.09|3.09"},
        // each line to the cent before the sum: 3 x 0.005 is 0.03, not 0.015 -> 0.02
        {"three half cents", {{"1", "0.001", "5", "", ""}, {"2", "0.001", "5", "", ""}, {"3", "0.001", "5", "", ""}},
         "0", {cur("0"), true}, "0.03|0|0.03|0.03"},
        // a half cent of tax goes up, once: 0.05 x 10 % = 0.005 -> 0.01
        {"half a cent of tax", {{"1", "1", "0.05", "", ""}}, "0", {cur("10"), true}, "0.05|0.01|0.06|0.06"},
        {"a rate of four decimals", {{"1", "3", "33.33", "", ""}}, "0.99", {cur("12.3456"), true},
         "99.99|12.34|112.33|111.34"},
    };
    for (const Case& c : cases) {
        const auto f = sale_figures(c.lines, cur(c.discount), c.rule);
        ASSERT_TRUE(f) << c.what;
        EXPECT_EQ(figures_text(*f), c.want) << c.what;
    }
    EXPECT_EQ(line_amount(cur("1.234"), cur("2.50")), cur("3.09"));
    EXPECT_EQ(line_amount(cur("999999999.999"), cur("999999999.99")), std::nullopt);  // past the largest amount
}

}  // namespace
