// A sale's figures add up: each line's amount is its quantity x rate to the
// cent, the total their sum, the tax computed from that total and rounded
// once, gross = total + tax (on top), net = gross - discount. The tax rate
// is read exactly (a stored rate that is no rate refuses the sale, naming
// the setting), and a sale's posting is whole in a transaction of its own.
#include <functional>

#include "form/domain/database.h"
#include "form/domain/document_figures.h"
#include "form/domain/held_sale.h"
#include "form/domain/refusal.h"
#include "form/domain/sale_posting.h"
#include "form/domain/shop.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/text.h"
#include "sale_support.h"

using namespace testing_support;
using namespace sale_test;
using rt::Currency;
using Strings = std::vector<std::string>;

namespace {

Currency money(const char* t) { return Currency::parse(t); }

std::string figures_text(const sale_posting::SaleFigures& f) {
    return f.total.text() + "|" + f.tax.text() + "|" + f.gross.text() + "|" + f.net.text();
}

// The weighed bag that made Total + Tax one cent short of Gross: its line
// shows 3.09 and the total adds that, not 3.085.
TEST(SaleFigures, TheTotalAddsTheLinesAsShownAndTheTaxIsRoundedOnce) {
    struct Case {
        const char* what;
        std::vector<sale_posting::SaleLine> lines;
        const char* discount;
        shop::TaxRule rule;
        const char* want;  // total|tax|gross|net
    };
    const Case cases[] = {
        {"bag by weight, 10 % on top",
         {{"1", "1.234", "2.50", "", ""}, {"2", "1.5", "25", "", ""}}, "1.25", {money("10"), true},
         "40.59|4.06|44.65|43.4"},
        {"a nine-digit line", {{"1", "1.234", "2.50", "", ""}, {"2", "1.5", "246,913,603.00", "", ""}}, "1.25",
         {money("10"), true}, "370370407.59|37037040.76|407407448.35|407407447.1"},
        // included: 110 x 10 / 110 = 10; 3.09 x 17.5 / 117.5 = 0.4602 -> 0.46
        {"10 % in the prices", {{"1", "1", "110", "", ""}}, "0", {money("10"), false}, "110|10|110|110"},
        {"17.5 % in the prices", {{"1", "1.234", "2.50", "", ""}}, "0", {money("17.5"), false}, "3.09|0.46|3.09|3.09"},
        // each line to the cent before the sum: 3 x 0.005 is 0.03, not 0.015 -> 0.02
        {"three half cents", {{"1", "0.001", "5", "", ""}, {"2", "0.001", "5", "", ""}, {"3", "0.001", "5", "", ""}},
         "0", {money("0"), true}, "0.03|0|0.03|0.03"},
        // a half cent of tax goes up, once: 0.05 x 10 % = 0.005 -> 0.01
        {"half a cent of tax", {{"1", "1", "0.05", "", ""}}, "0", {money("10"), true}, "0.05|0.01|0.06|0.06"},
        {"a rate of four decimals", {{"1", "3", "33.33", "", ""}}, "0.99", {money("12.3456"), true},
         "99.99|12.34|112.33|111.34"},
    };
    for (const Case& c : cases) {
        const auto f = sale_posting::sale_figures(c.lines, money(c.discount), c.rule);
        ASSERT_TRUE(f) << c.what;
        EXPECT_EQ(figures_text(*f), c.want) << c.what;
    }
    EXPECT_EQ(document_figures::line_amount(money("1.234"), money("2.50")), money("3.09"));
    // rounded once, from the exact product: 0.00495 is 0.00, never 0.0050 and then 0.01
    EXPECT_EQ(document_figures::line_amount(money("0.099"), money("0.05")), money("0"));
    EXPECT_EQ(document_figures::line_amount(money("999999999.999"), money("999999999.99")),
              std::nullopt);  // past the largest amount
    // the largest amount itself, and a product less than a half cent past
    // it, are lines; a half cent past it is none
    EXPECT_EQ(document_figures::line_amount(money("0.5"), money("1999999999999.98")), rt::max_amount);
    EXPECT_EQ(document_figures::line_amount(money("0.5"), money("1999999999999.9899")), rt::max_amount);
    EXPECT_EQ(document_figures::line_amount(money("0.5"), money("1999999999999.99")), std::nullopt);
    EXPECT_EQ(document_figures::line_amount(money("-0.5"), money("1999999999999.99")), std::nullopt);
}

class SaleFiguresStored : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();  // tax 10 % on top; items 101 (5 in stock) and 00120 (20)
    }
    sale_posting::SaleDocument sale() {
        sale_posting::SaleDocument d;
        d.number = "00001";
        d.customer = "00001";
        d.discount = "1.25";
        d.layout = "16";
        d.tag = "sales1_save";
        d.user = "Admin";
        d.date = {2026, 12, 12};
        d.time = {10, 0, 0};
        d.lines = {{"101", "1.234", "2.50", "", ""}, {"00120", "1.5", "25", "", ""}};
        return d;
    }
    // What a sale leaves in the shop's tables it writes.
    std::string written() {
        return value("SELECT (SELECT count(*) FROM sale_invoice) || '|' || (SELECT count(*) FROM cost_total) || '|' || "
                     "(SELECT count(*) FROM seles_money) || '|' || (SELECT group_concat(Qty) FROM "
                     "(SELECT Qty FROM stock1 WHERE Item_code IN ('101', '00120') ORDER BY Item_code))");
    }
};

// A stored total tax is read as the settings read a rate: text that a
// lenient reader would cut ("17,5" as 17) or take as 0 ("abc"), one past the three rates' 300 or below 0 refuses the sale in words
// naming the setting; nothing is written, and once the tax is saved again
// the same sale goes through.
TEST_F(SaleFiguresStored, ATaxRateThatIsNoRateRefusesTheSaleNamingTheSetting) {
    // a server's database keeps no such triggers: any text can stand there
    database::conn().execute("DROP TRIGGER setting_tax_number_bounds_insert");
    database::conn().execute("DROP TRIGGER setting_tax_numbers_insert");
    struct Case {
        const char* stored;
        const char* words;
    };
    const Case cases[] = {
        {"17,5", "is \"17,5\", which is no rate"},
        {"abc", "is \"abc\", which is no rate"},
        {"300.5", "is \"300.5\", which is no rate"},
        {"-10", "is \"-10\", which is no rate"},
        {"12.34567", "is \"12.34567\", which is no rate"},
    };
    const std::string before = written();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        database::conn().exec(
            "INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES ('1', '', '', '', ?)",
            std::string(c.stored));
        const std::string words =
            std::string("The shop's tax rate in the settings (Total Tax) ") + c.words +
            ": save the tax again in the settings; no sale can be saved until then";
        for (const auto& attempt : std::vector<std::function<void()>>{
                 [&] { sale_posting::post_sale(database::conn(), sale()); },
                 [&] {
                     sale_posting::CashTender t;
                     t.cash = money("100");
                     sale_posting::post_cash_sale(database::conn(), sale(), t);
                 },
                 [&] {
                     const held_sale::HeldSale held{"00001", "00001", "Cash Customer", "", "0",
                                         {{"101", "Soap", "1", "100", "100.00", "", ""}}};
                     held_sale::hold_sale(database::conn(), held, "T1", "Admin", {});
                 },
                 [&] { shop::tax_rule(*shop::reread_shop()); }}) {
            try {
                attempt();
                ADD_FAILURE() << "charged a rate of " << c.stored;
            } catch (const refusal::SaveRefused& e) {
                EXPECT_EQ(e.kind, refusal::RefusalKind::Missing);
                EXPECT_EQ(e.description, words);
            }
        }
        EXPECT_EQ(written(), before);
        EXPECT_EQ(count("tempry_save_sales"), 0);
        EXPECT_FALSE(database::conn().in_transaction());
    }
    // the tax saved again as the settings store it: the same sale goes through
    database::conn().exec(
        "INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES ('1', '10', '0', '0', '10')");
    EXPECT_EQ(figures_text(sale_posting::post_sale(database::conn(), sale()).figures), "40.59|4.06|44.65|43.4");
    // as stored by this shop's own tables (a numeric total, trailing zeros)
    for (const char* stored : {"17.5", "17.5000", " 7.25 ", "300", "0"}) {
        shop::Shop s;
        s.tax_stored = true;
        s.tax_total = stored;
        s.tax_mode = std::string("1");
        EXPECT_EQ(shop::tax_rule(s).rate, money(rt::trim(stored).c_str())) << stored;
    }
    EXPECT_EQ(shop::tax_rule(shop::Shop{}).rate, Currency());  // no tax row yet: no tax
    // a total left empty (NULL, as another tool may write it) is no tax, as
    // no row is
    for (const char* stored : {"", "  "}) {
        shop::Shop s;
        s.tax_stored = true;
        s.tax_total = stored;
        s.tax_mode = "1";
        EXPECT_EQ(shop::tax_rule(s).rate, Currency()) << '"' << stored << '"';
    }
}

// The sale postings open their own transaction: called with none open, a
// cash sale whose cash record cannot be written leaves no invoice, no stock
// taken and no number used; the next sale is whole. Called inside a
// caller's transaction, its refusal dooms the caller's (nothing of either
// is kept), and a caller that commits keeps the sale.
TEST_F(SaleFiguresStored, ASalesPostingIsWholeInItsOwnTransaction) {
    database::conn().execute("CREATE TRIGGER cash_record_fails BEFORE INSERT ON seles_money "
                   "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    const std::string before = written();
    sale_posting::CashTender tender;
    tender.cash = money("50");
    EXPECT_THROW(sale_posting::post_cash_sale(database::conn(), sale(), tender), rt::Error);
    EXPECT_FALSE(database::conn().in_transaction());
    EXPECT_EQ(written(), before);
    database::conn().execute("DROP TRIGGER cash_record_fails");
    const sale_posting::CashSalePosted posted = sale_posting::post_cash_sale(database::conn(), sale(), tender);
    EXPECT_EQ(posted.sale.number, "00001");  // the failed sale took no number
    EXPECT_EQ(posted.cash.balance, money("6.6"));
    EXPECT_EQ(written(), "2|1|1|18.5,3.766");

    // inside a caller's transaction: a refused sale dooms it
    database::conn().execute("DELETE FROM seles_money");
    const std::string now = written();
    {
        db::Transaction outer(database::conn());
        database::conn().exec("DELETE FROM sale_invoice");
        sale_posting::SaleDocument too_much = sale();
        too_much.discount = "1000";
        EXPECT_THROW(sale_posting::post_sale(database::conn(), too_much), refusal::SaveRefused);
        EXPECT_THROW(outer.commit(), rt::Error);
    }
    EXPECT_EQ(written(), now);
    {
        db::Transaction outer(database::conn());
        sale_posting::SaleDocument next = sale();
        next.number = "00002";
        EXPECT_EQ(sale_posting::post_sale(database::conn(), next).number, "00002");
        outer.commit();
    }
    EXPECT_EQ(count("sale_invoice"), 4);
}

}  // namespace
