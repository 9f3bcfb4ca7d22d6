// Selection formulas, formula values, the quoting helper and the receipt
// layout number: pure functions, no database.
#include <gtest/gtest.h>

#include "platform/report/formula.h"
#include "platform/report/receipt.h"
#include "platform/report/request.h"
#include "platform/rt/error.h"

using namespace report;
using Kind = Condition::Kind;

// Each row holds one formula text and the single condition it must parse to, with the table name
// before the dot left out of the check. Rows that compare text leave both dates empty, and date
// rows leave the text empty.
TEST(Selection, ReadsEveryFormTheWindowsWrite) {
    struct Case {
        const char* text;
        std::string column;
        Kind kind;
        std::string value;
        // An equals-date condition fills both ends with the same day, so 5 January 2024 is
        // expected in from and in to.
        rt::Date from, to;
    };
    // The rows vary the spacing around the equals sign, the quote mark, the case of the keywords
    // and the leading zeros in dates. Between single quotes a doubled apostrophe stands for one,
    // so 'O''Neil' gives O'Neil; between double quotes a lone apostrophe is plain text. An empty
    // quoted value is still a condition, not a missing one.
    const Case cases[] = {
        {"{sale_invoice.sales_invoice} =\"00001\"", "sales_invoice", Kind::EqualsText, "00001", {}, {}},
        {"{purchase.item_code} = \"\"", "item_code", Kind::EqualsText, "", {}, {}},
        {"{puchase_return.puchase_return_code}  ='R7'", "puchase_return_code", Kind::EqualsText, "R7", {}, {}},
        {"{sale_invoice.sales_invoice} ='O''Neil'", "sales_invoice", Kind::EqualsText, "O'Neil", {}, {}},
        {"{sale_invoice.sales_invoice} =\"O'Neil\"", "sales_invoice", Kind::EqualsText, "O'Neil", {}, {}},
        {"{sale_invoice.sales_invoice} ='say \"hi\"'", "sales_invoice", Kind::EqualsText, "say \"hi\"", {}, {}},
        {"{sale_invoice.date}  =date(2024,01,05)", "date", Kind::EqualsDate, "", {2024, 1, 5}, {2024, 1, 5}},
        {"{in_out.date} in date(2024,01,01)to date(2024,01,31)", "date", Kind::DateRange, "", {2024, 1, 1}, {2024, 1, 31}},
        {"{in_out.date} IN Date(2024,2,1) TO date(2024,2,29)", "date", Kind::DateRange, "", {2024, 2, 1}, {2024, 2, 29}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto sel = parse_selection(c.text);
        // This must be an ASSERT, since the lines below index sel[0] and an empty result would be
        // read out of bounds. A failure here also ends the test, leaving the later rows untried.
        ASSERT_EQ(sel.size(), 1u);
        EXPECT_EQ(sel[0].column, c.column);
        EXPECT_EQ(sel[0].kind, c.kind);
        if (c.kind == Kind::EqualsText) EXPECT_EQ(sel[0].text, c.value);
        else {
            EXPECT_EQ(sel[0].from, c.from);
            EXPECT_EQ(sel[0].to, c.to);
        }
    }
}

TEST(Selection, JoinsConditionsWithAndAndAllowsNone) {
    // The last value is the word and itself, so a parser that split the text on "and" without
    // regard to quotes would not give three conditions.
    auto sel = parse_selection("{sale_invoice.date} in date(2026,1,1) to date(2026,1,31) AND "
                               "{sale_invoice.cu_code} = 'O''Brien' and {sale_invoice.item}=\"and\"");
    ASSERT_EQ(sel.size(), 3u);
    EXPECT_EQ(sel[0].table, "sale_invoice");
    EXPECT_EQ(sel[1].text, "O'Brien");
    EXPECT_EQ(sel[2].text, "and");
    // An empty or blank formula means no conditions and is no error, unlike the dangling "and"
    // refused in the next test.
    EXPECT_TRUE(parse_selection("").empty());
    EXPECT_TRUE(parse_selection("   ").empty());
}

TEST(Selection, RefusesWhatItCannotRead) {
    for (const char* bad : {
             "{sale_invoice.sales_invoice} = 00001",          // no quotes
             "{sale_invoice.sales_invoice} ='00001",          // not closed
             "{sale_invoice.sales_invoice} ='O'Neil'",        // apostrophe not doubled
             "sale_invoice.sales_invoice = '1'",              // no braces
             "{sales_invoice} = '1'",                         // no table
             "{a.b} = '1' or {a.c} = '2'",                    // only "and"
             "{a.b} = date(2024,02,30)",                      // no such day
             "{a.b} in date(2024,1,1)",                       // range without its end
             "{a.b} = '1' and",                               // dangling and
         }) {
        SCOPED_TRACE(bad);
        try {
            parse_selection(bad);
            ADD_FAILURE() << "accepted";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, ErrBadFormula);
            // The description must contain the whole refused text, so that the message shows which
            // formula was at fault.
            EXPECT_NE(e.description.find(bad), std::string::npos) << e.description;
        }
    }
}

TEST(Formulas, TheQuotingHelperRoundTripsAnyText) {
    // The value of two apostrophes is the hardest case: each is doubled and the pair of outer
    // quotes added, giving six in a row that must read back as two.
    for (std::string value : {"Corner Shop", "Joe's Shop", "''", "say \"hi\"", "", "Tel: 081 223 4455"}) {
        SCOPED_TRACE(value);
        std::string text = formula("com_name", value);
        auto f = parse_formula(text);
        EXPECT_EQ(f.name, "com_name");
        EXPECT_EQ(f.value, value);
    }
    EXPECT_EQ(quote("Joe's"), "'Joe''s'");
    EXPECT_EQ(formula("fgr1", "Thank you"), "fgr1='Thank you'");
    EXPECT_EQ(parse_formula("fname=\"Ann's\"").value, "Ann's");
    // The undoubled apostrophe closes the value after Joe, and the leftover text must raise an
    // error rather than be dropped.
    EXPECT_THROW(parse_formula("com_name='Joe's Shop'"), rt::Error);
    EXPECT_THROW(parse_formula("com_name"), rt::Error);
}

TEST(ReceiptLayout, NumberFromAddressFooterTaxAndDiscount) {
    struct Case {
        ReceiptFacts facts;
        std::optional<int> n;
    };
    // The rows fit 1 + 4 x (footer - 1), plus 2 with a tax text, 1 with a discount text and 16
    // with a blank address. Footer 4 with tax and discount gives 1 + 12 + 2 + 1 = 16, and 32
    // without the address. Spaces alone count as no address, yet a footer of " 4" is not trimmed
    // and gives no number.
    const Case cases[] = {
        {{"12 Harbour Road", "4", "158.75", "50"}, 16},
        {{"", "4", "158.75", "50"}, 32},
        {{"   ", "1", "", ""}, 17},
        {{"12 Harbour Road", "2", "", "50"}, 6},
        {{"12 Harbour Road", "3", "", "50"}, 10},
        {{"12 Harbour Road", "1", "", ""}, 1},
        {{"12 Harbour Road", "1", "", "0"}, 2},   // a discount box holding "0" counts
        {{"12 Harbour Road", "1", "", " "}, 2},   // and so does a blank
        {{"12 Harbour Road", "4", "158.75", ""}, 15},
        {{"", "1", "x", ""}, 19},
        {{"12 Harbour Road", "5", "", ""}, std::nullopt},
        {{"12 Harbour Road", " 4", "", ""}, std::nullopt},
        {{"12 Harbour Road", "", "", ""}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facts.address + "|" + c.facts.footer_code + "|" + c.facts.tax + "|" + c.facts.discount);
        // Comparing optionals checks the number and its absence alike, so the nullopt rows need no
        // branch.
        EXPECT_EQ(receipt_layout_number(c.facts), c.n);
    }
}

TEST(ReceiptLayout, TemplateOfEachNumberAndFamily) {
    struct Case {
        std::string layout;
        std::optional<std::string> counter, cash, second;
    };
    const std::string dir = "D:\\tavrin\\Report\\";
    // Layout 16 has the counter template without a number, seles.rpt, while the cash one keeps it
    // as selesm16.rpt. From 17 on, the counter and cash names take an added "a" and the number
    // less 16, so 20 becomes selesa4.rpt. The layout must be written exactly: "07" and " 7" name
    // no template, nor do 0 and 33, just outside the range.
    const Case cases[] = {
        {"1", dir + "seles1.rpt", dir + "selesm1.rpt", dir + "seles1.rpt"},
        {"5", dir + "seles5.rpt", dir + "selesm5.rpt", dir + "seles5.rpt"},
        {"15", dir + "seles15.rpt", dir + "selesm15.rpt", dir + "seles15.rpt"},
        {"16", dir + "seles.rpt", dir + "selesm16.rpt", dir + "seles.rpt"},
        // the second sale window prints 17..32 on the templates of 1..16
        {"17", dir + "selesa1.rpt", dir + "selesma1.rpt", dir + "seles1.rpt"},
        {"20", dir + "selesa4.rpt", dir + "selesma4.rpt", dir + "seles4.rpt"},
        {"31", dir + "selesa15.rpt", dir + "selesma15.rpt", dir + "seles15.rpt"},
        {"32", dir + "selesa16.rpt", dir + "selesma16.rpt", dir + "seles.rpt"},
        {"07", std::nullopt, std::nullopt, std::nullopt},
        {" 7", std::nullopt, std::nullopt, std::nullopt},
        {"33", std::nullopt, std::nullopt, std::nullopt},
        {"0", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(receipt_template(c.layout, ReceiptFamily::Counter), c.counter);
        EXPECT_EQ(receipt_template(c.layout, ReceiptFamily::CashTender), c.cash);
        EXPECT_EQ(receipt_template(c.layout, ReceiptFamily::SecondSale), c.second);
    }
}
