// Figures shown with the desktop's marks and read back from what is shown.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"

using rt::Currency;
using rt::NumberKind;

namespace {

// The desktop's marks for one test; a point desktop again after it.
struct Desktop {
    Desktop(char point, const char* group = "") { rt::set_desktop_decimal_mark(point, group); }
    ~Desktop() { rt::set_desktop_decimal_mark('.'); }
};

const char* const kNarrowBlank = "\xe2\x80\xaf";

TEST(ShownFigures, WrittenWithTheDesktopsMarksAndNothingElseChanged) {
    struct Case { char point; const char* group; const char* c_form; const char* shown; };
    const Case cases[] = {
        // a point desktop: the C form itself
        {'.', "", "1,250.00", "1,250.00"}, {'.', "", "1.234", "1.234"},
        // a German desktop
        {',', ".", "1,250.00", "1.250,00"}, {',', ".", ".50", ",50"}, {',', ".", "-3.5", "-3,5"},
        {',', ".", "1.234", "1,234"}, {',', ".", "1,234", "1.234"}, {',', ".", "999,999,999.99 ", "999.999.999,99 "},
        {',', ".", "1,250.00 (incomplete)", "1.250,00 (incomplete)"},
        // words, dates, times and lists around a figure keep their marks
        {',', ".", "Total (1,250.00), change 3.5.", "Total (1.250,00), change 3,5."},
        {',', ".", "12/12/2026 09:00:00", "12/12/2026 09:00:00"}, {',', ".", "1, 2, 3. Done.", "1, 2, 3. Done."},
        // a desktop that groups with a narrow blank
        {',', kNarrowBlank, "1,234,567.5", "1\xe2\x80\xaf" "234\xe2\x80\xaf" "567,5"},
        // a grouping no figure can carry is taken as the point
        {',', "'", "1,250.00", "1.250,00"},
    };
    for (const Case& c : cases) {
        Desktop d(c.point, c.group);
        EXPECT_EQ(rt::as_shown(c.c_form), c.shown) << c.c_form;
        EXPECT_EQ(rt::as_c(c.shown), c.c_form) << c.shown;
    }
}

TEST(ShownFigures, EveryPatternShownReadsBackAsTheFigure) {
    const char* const patterns[] = {"#,###.00", "#,##0.00", "#.00", "0.00", "#,##0.000", "#,##0", "0"};
    const char* const values[] = {"0", "0.5", "12.75", "1234.5", "-1234.567", "999999999.99", "1234567.891"};
    for (char point : {'.', ','}) {
        Desktop d(point);
        for (const char* v : values)
            for (const char* p : patterns) {
                const Currency value = Currency::parse(v);
                const std::string c_form = rt::format_number(value, p), shown = rt::shown_number(value, p);
                // the decimals after the desktop's mark, the thousands grouped by its other mark
                EXPECT_EQ(shown.find(point), c_form.find('.')) << shown;
                EXPECT_EQ(rt::as_c(shown), c_form) << shown;
                EXPECT_EQ(rt::shown_number(value.to_double(), p), shown);
            }
        EXPECT_EQ(rt::shown_text(Currency::parse("-12.5")), point == ',' ? "-12,5" : "-12.5");
        EXPECT_EQ(rt::shown_text(1.234), point == ',' ? "1,234" : "1.234");
        EXPECT_EQ(rt::shown_text(Currency(1250)), "1250");
    }
}

// What a refusal says of a figure it names is written as the desktop writes it.
TEST(ShownFigures, TheRulesWordsUseTheDesktopsMarks) {
    Desktop d(',');
    EXPECT_EQ(rt::rule_words(rt::number_rule(NumberKind::Money)),
              "a figure up to 999.999.999,99 with at most two decimals");
    const std::string why = rt::read_paste("1.234", rt::number_rule(NumberKind::Quantity)).refusal;
    EXPECT_NE(why.find("could be 1234 or 1,234"), std::string::npos) << why;
    EXPECT_EQ(rt::read_paste("1,234", rt::number_rule(NumberKind::Quantity)).entry, "1.234");
}

// The marks of a German desktop: a comma for the decimals, a point grouping.
TEST(ShownFigures, TheDesktopsGroupingFollowsItsLocale) {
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
    EXPECT_EQ(rt::desktop_group_mark(), ".");
    EXPECT_EQ(rt::shown_number(Currency::parse("1234.5"), "#,###.00"), "1.234,50");
    std::setlocale(LC_NUMERIC, "C");
    rt::follow_desktop_decimal_mark();
    EXPECT_EQ(rt::desktop_group_mark(), ",");
    EXPECT_EQ(rt::shown_number(Currency::parse("1234.5"), "#,###.00"), "1,234.50");
}

}  // namespace
