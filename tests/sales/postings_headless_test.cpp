// The four postings run with no window loaded: each builds its document's
// figures from its lines (and, for a sale, the shop's tax rule), writes it,
// and hands back its number; a shown net or total that is not the computed
// one is refused with nothing written.
#include <functional>

#include "form/domain/posting.h"
#include "form/domain/refusal.h"
#include "form/domain/sale_posting.h"
#include "form/domain/sales_return.h"
#include "form/domain/shop.h"
#include "sale_support.h"

using namespace testing_support;
using namespace sale_test;
using rt::Currency;

namespace {

Currency cur(const char* t) { return Currency::parse(t); }

class HeadlessPostings : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();  // tax 10 % on top; item 101 with 5 in stock
    }
    purchasing::PurchaseHeader purchase(std::optional<Currency> shown_total) {
        purchasing::PurchaseHeader h;
        h.number = "00001";
        h.supplier = "00001";
        h.shown_total = shown_total;
        h.date = {2026, 12, 12};
        h.time = {9, 0, 0};
        h.user = "Admin";
        return h;
    }
    SaleDocument sale(std::optional<std::string> shown_net) {
        SaleDocument d;
        d.number = "00001";
        d.customer = "00001";
        d.discount = "5";
        d.shown_net = shown_net;
        d.layout = "16";
        d.tag = "sales1_save";
        d.user = "Admin";
        d.date = {2026, 12, 12};
        d.time = {10, 0, 0};
        d.lines = {{"101", "1", "100", "", ""}};
        return d;
    }
    sales_return::Header sales_return(std::optional<Currency> shown_net) {
        sales_return::Header h;
        h.number = "00001";
        h.customer = "00001";
        h.shown_net = shown_net;
        h.date = {2026, 12, 12};
        h.time = {11, 0, 0};
        h.user = "Admin";
        return h;
    }
    purchasing::ReturnHeader purchase_return(std::optional<Currency> shown_net) {
        purchasing::ReturnHeader h;
        h.number = "00001";
        h.supplier = "00001";
        h.shown_net = shown_net;
        h.date = {2026, 12, 12};
        h.time = {12, 0, 0};
        h.user = "Admin";
        return h;
    }
    std::string post_sale_now(const SaleDocument& d) {
        db::Transaction t(conn());
        const std::string n = post_sale(conn(), d, tax_rule(*current_shop())).number;
        t.commit();
        return n;
    }
};

TEST_F(HeadlessPostings, EachDocumentIsComputedFromItsLinesWrittenAndHandedBack) {
    const std::vector<purchasing::PurchaseLine> bought = {{"101", "FA", cur("2"), cur("40"), cur("100"), ""}};
    EXPECT_EQ(purchasing::post_purchase(conn(), purchase(cur("80")), bought), "00001");
    EXPECT_EQ(value("SELECT Total_amount || '|' || total_qty FROM purchase"), "80|2");

    EXPECT_EQ(post_sale_now(sale("105.00 ")), "00001");  // 100, tax 10, less 5
    EXPECT_EQ(value("SELECT amount || '|' || tex_amount || '|' || gross_sell || '|' || less_discount || '|' || "
                    "net_sale_amount || '|' || total_qty FROM sale_invoice"),
              "100|10|110|5|105|1");

    const auto rate = sales_return::invoice_rate(conn(), "101", "00001");
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->text(), "105");  // the tax over the discount, on the one unit
    EXPECT_EQ(sales_return::post(conn(), sales_return(cur("105")), {{"101", "00001", cur("1"), *rate, "", ""}}),
              "00001");
    EXPECT_EQ(value("SELECT Total_amount || '|' || net_amount || '|' || total_qty FROM seles_return"), "105|105|1");

    EXPECT_EQ(purchasing::post_purchase_return(conn(), purchase_return(cur("40")),
                                               {{"101", "00001", cur("1"), cur("40"), "", ""}}),
              "00001");
    EXPECT_EQ(value("SELECT total_amount || '|' || net_amount || '|' || total_qty FROM puchase_return"), "40|40|1");

    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), "6");  // 5 + 2 - 1 + 1 - 1
    EXPECT_TRUE(ui::loaded_forms().empty());
}

// A shown figure that is not the document's own refuses it whole.
TEST_F(HeadlessPostings, AShownNetOrTotalThatIsNotTheComputedOneWritesNothing) {
    purchasing::post_purchase(conn(), purchase(std::nullopt), {{"101", "FA", cur("2"), cur("40"), cur("100"), ""}});
    post_sale_now(sale(std::nullopt));
    const std::string sales_before = value("SELECT count(*) FROM sale_invoice");
    struct Case {
        const char* what;
        const char* table;
        std::function<void()> post;
    };
    const Case cases[] = {
        {"purchase", "purchase",
         [&] {
             purchasing::post_purchase(conn(), purchase(cur("79.99")),
                                       {{"101", "FA", cur("2"), cur("40"), cur("100"), ""}});
         }},
        {"sale", "sale_invoice", [&] { post_sale_now(sale("110.00 ")); }},
        {"sales return", "seles_return",
         [&] { sales_return::post(conn(), sales_return(cur("100")), {{"101", "00001", cur("1"), cur("105"), "", ""}}); }},
        {"purchase return", "puchase_return",
         [&] {
             purchasing::post_purchase_return(conn(), purchase_return(cur("80")),
                                              {{"101", "00001", cur("1"), cur("40"), "", ""}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = value(std::string("SELECT count(*) FROM ") + c.table);
        EXPECT_THROW(c.post(), SaveRefused);
        EXPECT_EQ(value(std::string("SELECT count(*) FROM ") + c.table), before);
    }
    EXPECT_EQ(value("SELECT count(*) FROM sale_invoice"), sales_before);
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), "6");  // 5 + 2 - 1
    EXPECT_TRUE(ui::loaded_forms().empty());
}

}  // namespace
