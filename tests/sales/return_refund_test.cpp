// A sale, then its return: a return gives back what the customer paid for
// the line (tax held in the prices or added on top, less the discount's
// share), a whole line exactly what it was paid and returns in parts never
// more; the returned units go back into their batches at each batch's unit
// cost, to the cent; the largest figures a sale accepts are priced without
// overflow. A purchase return gives back a purchase line's amount the same
// way.
#include "form/domain/database.h"
#include "form/domain/posting.h"
#include "form/domain/refusal.h"
#include "form/domain/sale_posting.h"
#include "form/domain/sales_return.h"
#include "sale_support.h"

using namespace testing_support;
using namespace sale_test;
using rt::Currency;
using Strings = std::vector<std::string>;

namespace {

Currency money_of(const std::string& t) { return Currency::parse(t); }

class SaleThenReturn : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();
        database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Mills')");
    }
    // A sale of `lines` (code, quantity, rate) less `discount`, under the tax
    // rule in force; its number.
    std::string sell(const std::vector<sale_posting::SaleLine>& lines, const std::string& discount = "0") {
        sale_posting::SaleDocument d;
        d.number = "00001";
        d.customer = "00001";
        d.discount = discount;
        d.layout = "16";
        d.tag = "sales1_save";
        d.user = "Admin";
        d.date = {2026, 12, 12};
        d.time = {10, 0, 0};
        d.lines = lines;
        db::Transaction t(database::conn());
        const std::string n = sale_posting::post_sale(database::conn(), d).number;
        t.commit();
        return n;
    }
    // A return of `qty` of `code` from `invoice`, the window's rate left at 0
    // (the posting prices it); its stored rate and refund ("rate|refund").
    std::string give_back(const std::string& code, const std::string& invoice, const std::string& qty) {
        sales_return::Header h;
        h.number = "00001";
        h.customer = "00001";
        h.date = {2026, 12, 13};
        h.time = {11, 0, 0};
        h.user = "Admin";
        const std::string n = sales_return::post(database::conn(), h, {{code, invoice, money_of(qty), Currency(), "", ""}});
        return value("SELECT ret_rate || '|' || Total_amount FROM seles_return WHERE seles_return_code = '" + n + "'");
    }
    void bought(const std::string& code, const std::string& qty, const std::string& cost) {
        posting::PurchaseHeader h;
        h.number = "00001";
        h.supplier = "00001";
        h.date = {2026, 12, 1};
        h.time = {9, 0, 0};
        h.user = "Admin";
        posting::post_purchase(database::conn(), h, {{code, "", money_of(qty), money_of(cost), money_of(cost), ""}});
    }
    void fresh_documents() {
        for (const char* t : {"sale_invoice", "sale_draw", "cost_total", "seles_return", "sales_rtn_cost", "doc_number"})
            database::conn().execute(std::string("DELETE FROM ") + t);
        database::conn().execute("UPDATE stock1 SET Qty = 100000");
    }
};

struct RefundCase {
    const char* what;
    const char *mode, *tax;  // "1" on top, "2" held in the prices
    std::vector<sale_posting::SaleLine> lines;
    const char* discount;
    const char* code;          // the line returned
    Strings returns;           // the quantities returned, one return each
    const char* paid;          // what the line was paid
    Strings stored;            // each return's "ret_rate|Total_amount"
};

TEST_F(SaleThenReturn, AReturnGivesBackWhatTheLineWasPaidWholeOrInParts) {
    const RefundCase cases[] = {
        {"tax held in the price, 1.005 returned whole", "2", "7.5", {{"101", "1.005", "129", "", ""}}, "0", "101",
         {"1.005"}, "129.65", {"129|129.65"}},
        {"tax held in the price, in two parts", "2", "7.5", {{"101", "1.005", "129", "", ""}}, "0", "101",
         {"0.5", "0.505"}, "129.65", {"129|64.5", "129|65.15"}},
        {"tax held in the price, a discount off", "2", "7.5", {{"101", "2", "10.75", "", ""}}, "1.50", "101",
         {"1", "1"}, "20", {"10|10", "10|10"}},
        {"tax on top over a discount", "1", "10", {{"101", "1", "100", "", ""}}, "5", "101", {"1"}, "105",
         {"105|105"}},
        {"tax on top, the first of two lines in thirds", "1", "10",
         {{"101", "3", "33.33", "", ""}, {"00120", "1", "10", "", ""}}, "0", "101", {"1", "1", "1"}, "109.99",
         {"36.66|36.66", "36.66|36.67", "36.66|36.66"}},
        {"tax on top, the second of two lines", "1", "10",
         {{"101", "3", "33.33", "", ""}, {"00120", "1", "10", "", ""}}, "0", "00120", {"1"}, "11", {"11|11"}},
        {"three-decimal parts", "1", "10", {{"101", "1", "10", "", ""}}, "0.01", "101", {"0.333", "0.333", "0.334"},
         "10.99", {"10.99|3.66", "10.99|3.66", "10.99|3.67"}},
        {"a large sale, one unit back", "1", "10", {{"101", "7", "123456789", "", ""}}, "0", "101", {"1"},
         "950617275.3", {"135802467.9|135802467.9"}},
        {"the largest figures a sale takes", "1", "10", {{"101", "900", "999999999.99", "", ""}}, "0", "101",
         {"1", "899"}, "989999999990.1", {"1099999999.99|1099999999.99", "1099999999.99|988899999990.11"}},
    };
    for (const RefundCase& k : cases) {
        SCOPED_TRACE(k.what);
        fresh_documents();
        tax(k.mode, k.tax);
        const std::string invoice = sell(k.lines, k.discount);
        const auto line = sales_return::sold_line(database::conn(), k.code, invoice);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->paid.text(), k.paid);
        Strings stored;
        Currency refunded, returned;
        for (const std::string& qty : k.returns) {
            returned += money_of(qty);
            stored.push_back(give_back(k.code, invoice, qty));
            refunded += money_of(value("SELECT Total_amount FROM seles_return ORDER BY srno DESC LIMIT 1"));
            EXPECT_LE(refunded, line->paid);  // never more than paid, at any step
        }
        EXPECT_EQ(stored, k.stored);
        if (returned == line->qty) {
            EXPECT_EQ(refunded.text(), line->paid.text());  // the whole line: all it was paid
        }
        // the net is never 0 for goods that were paid
        EXPECT_EQ(value("SELECT count(*) FROM seles_return WHERE net_amount <= 0 OR ret_rate <= 0"), "0");
    }
}

// A line is worth its quantity x rate rounded once: 0.099 at 0.05 (0.00495)
// was paid nothing and gives back nothing, and the invoice's other line
// gives back all the net. An invoice stored while its lines were rounded at
// four decimals first (that line 0.01, its total 10.01) gives back what it
// was paid by that rule: its total says which.
TEST_F(SaleThenReturn, ALineIsWorthItsAmountRoundedOnceAndAnOlderInvoiceWhatItsTotalSays) {
    struct Case {
        const char* what;
        const char *total, *gross;  // as stored; none: as the posting stored them
        const char *paid_small, *paid_other;
        Strings stored;  // "ret_rate|Total_amount" of the small line, then of the other
    };
    const Case cases[] = {
        {"rounded once", nullptr, nullptr, "0", "11", {"0|0", "11|11"}},
        {"an older invoice", "10.01", "11.01", "0.01", "11", {"0.1|0.01", "11|11"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh_documents();
        tax("1", "10");
        const std::string invoice = sell({{"101", "0.099", "0.05", "", ""}, {"00120", "1", "10", "", ""}});
        EXPECT_EQ(value("SELECT DISTINCT amount || '|' || net_sale_amount FROM sale_invoice"), "10|11");
        if (k.total)
            database::conn().exec("UPDATE sale_invoice SET amount = ?, gross_sell = ?, net_sale_amount = ?", k.total,
                                  k.gross, k.gross);
        EXPECT_EQ(sales_return::sold_line(database::conn(), "101", invoice)->paid.text(), k.paid_small);
        EXPECT_EQ(sales_return::sold_line(database::conn(), "00120", invoice)->paid.text(), k.paid_other);
        EXPECT_EQ((Strings{give_back("101", invoice, "0.099"), give_back("00120", invoice, "1")}), k.stored);
    }
}

// The lines' shares of an invoice add up to its net; a refund's parts to the
// line's share; each is rounded to the cent half away from zero.
TEST_F(SaleThenReturn, SharesAddUpToWhatWasPaid) {
    // three lines of 1.00 on a net of 2.00: 0.67, 0.66, 0.67 (not 0.67 three times)
    EXPECT_EQ(sales_return::line_paid(money_of("0"), money_of("1"), money_of("3"), money_of("2")).text(), "0.67");
    EXPECT_EQ(sales_return::line_paid(money_of("1"), money_of("1"), money_of("3"), money_of("2")).text(), "0.66");
    EXPECT_EQ(sales_return::line_paid(money_of("2"), money_of("1"), money_of("3"), money_of("2")).text(), "0.67");
    // a unit of 0.01 sold twice, returned one by one: 0.01 then 0.00
    EXPECT_EQ(sales_return::refund_of(money_of("0.01"), money_of("2"), money_of("0"), money_of("1")).text(), "0.01");
    EXPECT_EQ(sales_return::refund_of(money_of("0.01"), money_of("2"), money_of("1"), money_of("1")).text(), "0");
    // nothing sold or no total: nothing to share, no division
    EXPECT_EQ(sales_return::refund_of(money_of("5"), money_of("0"), money_of("0"), money_of("1")).text(), "0");
    EXPECT_EQ(sales_return::line_paid(money_of("0"), money_of("0"), money_of("0"), money_of("0")).text(), "0");
    EXPECT_EQ(sales_return::unit_rate(money_of("129.65"), money_of("1.005")).text(), "129");
}

// An invoice whose stored figures cannot be read prices no return at 0: it is
// refused in words and nothing is written.
TEST_F(SaleThenReturn, AnInvoiceThatCannotBeReadRefusesTheReturn) {
    const std::string invoice = sell({{"101", "1", "100", "", ""}});
    database::conn().execute("DROP TRIGGER IF EXISTS sale_invoice_number_bounds_update");
    database::conn().execute("UPDATE sale_invoice SET net_sale_amount = 'abc'");
    try {
        give_back("101", invoice, "1");
        ADD_FAILURE() << "refused";
    } catch (const refusal::SaveRefused& e) {
        EXPECT_EQ(e.description, "Invoice " + invoice +
                                     " holds a net amount that is no figure the shop can use: its goods cannot be "
                                     "priced for a return");
    }
    EXPECT_EQ(count("seles_return"), 0);
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), "4");
}

struct CostCase {
    const char* what;
    const char *code, *bought, *cost, *sold, *back;
    const char* sale_cost;    // cost_total: totoa_pur|pur_cost
    const char* return_cost;  // sales_rtn_cost.total_cost
};

// Returned units go back into their batch at its unit cost, to the cent;
// the sale's cost row is to the cent and keeps the batch's cost as it is.
TEST_F(SaleThenReturn, CostsAreUnitsTimesTheBatchCostToTheCent) {
    const CostCase cases[] = {
        {"half a unit at 10.50", "101", "2", "10.5", "1", "0.5", "10.5|10.5", "5.25"},
        {"one unit at 11.50", "101", "2", "11.5", "1", "1", "11.5|11.5", "11.5"},
        {"a cost in cents alone", "101", "3", "0.4", "2", "1", "0.8|0.4", "0.4"},
        {"1.005 at 80.50", "101", "2", "80.5", "1.005", "1.005", "80.9|80.5", "80.9"},
    };
    for (const CostCase& k : cases) {
        SCOPED_TRACE(k.what);
        fresh_documents();
        database::conn().execute("DELETE FROM stock_replas");
        database::conn().execute("DELETE FROM purchase");
        database::conn().execute("UPDATE stock1 SET Qty = 0");
        bought(k.code, k.bought, k.cost);
        const std::string invoice = sell({{k.code, k.sold, "200", "", ""}});
        EXPECT_EQ(value("SELECT totoa_pur || '|' || pur_cost FROM cost_total"), k.sale_cost);
        give_back(k.code, invoice, k.back);
        EXPECT_EQ(value("SELECT total_cost FROM sales_rtn_cost"), k.return_cost);
        EXPECT_EQ(value("SELECT pur_qty FROM stock_replas"),
                  (money_of(k.bought) - money_of(k.sold) + money_of(k.back)).text());  // back into its batch
    }
}

struct PurchaseReturnCase {
    const char* what;
    const char *qty, *cost;
    Strings returns;
    Strings amounts;  // each return's total_amount
};

// A purchase line returned in parts gives back its amount, never more.
TEST_F(SaleThenReturn, APurchaseReturnInPartsGivesBackThePurchaseLinesAmount) {
    const PurchaseReturnCase cases[] = {
        {"1.005 at 80.50 in two parts", "1.005", "80.5", {"0.5", "0.505"}, {"40.25", "40.65"}},
        {"a cent a unit, two halves", "1", "0.01", {"0.5", "0.5"}, {"0.01", "0"}},
        {"whole", "3", "0.35", {"3"}, {"1.05"}},
        // the purchase line 1.099 x 0.05 = 0.05495 is 0.05, rounded once; its
        // 0.099 (0.00495) goes back at 0.00
        {"1.099 at 0.05, the 0.099 first", "1.099", "0.05", {"0.099", "1"}, {"0", "0.05"}},
    };
    database::conn().execute("UPDATE stock1 SET Qty = 0");
    for (const PurchaseReturnCase& k : cases) {
        SCOPED_TRACE(k.what);
        for (const char* t : {"purchase", "stock_replas", "puchase_return", "doc_number"})
            database::conn().execute(std::string("DELETE FROM ") + t);
        bought("101", k.qty, k.cost);
        const std::string bought_amount = value("SELECT Total_amount FROM purchase");
        Strings amounts;
        Currency sum;
        for (const std::string& qty : k.returns) {
            posting::ReturnHeader h;
            h.number = "00001";
            h.supplier = "00001";
            h.date = {2026, 12, 2};
            h.time = {9, 0, 0};
            h.user = "Admin";
            const std::string n =
                posting::post_purchase_return(database::conn(), h, {{"101", "00001", money_of(qty), money_of(k.cost), "", ""}});
            amounts.push_back(value("SELECT total_amount FROM puchase_return WHERE puchase_return_code = '" + n + "'"));
            sum += money_of(amounts.back());
        }
        EXPECT_EQ(amounts, k.amounts);
        EXPECT_EQ(sum.text(), bought_amount);
    }
}

}  // namespace
