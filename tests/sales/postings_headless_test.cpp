// The four postings run with no window loaded: each builds its document's
// figures from its lines (and, for a sale, the shop's tax rule), writes it,
// and hands back its number; a shown net or total that is not the computed
// one is refused with nothing written.
#include <csignal>
#include <functional>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

#include "form/domain/database.h"
#include "form/domain/posting.h"
#include "form/domain/refusal.h"
#include "form/domain/sale_posting.h"
#include "form/domain/sales_return.h"
#include "form/domain/shop.h"
#include "platform/rt/action.h"
#include "sale_support.h"
#include "support/full_disk.h"

using namespace testing_support;
using namespace sale_test;
using rt::Currency;
using Strings = std::vector<std::string>;

namespace {

Currency cur(const char* t) { return Currency::parse(t); }

class HeadlessPostings : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();  // tax 10 % on top; item 101 with 5 in stock
        database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Mills')");
    }
    posting::PurchaseHeader purchase(std::optional<Currency> shown_total) {
        posting::PurchaseHeader h;
        h.number = "00001";
        h.supplier = "00001";
        h.shown_total = shown_total;
        h.date = {2026, 12, 12};
        h.time = {9, 0, 0};
        h.user = "Admin";
        return h;
    }
    sale_posting::SaleDocument sale(std::optional<std::string> shown_net) {
        sale_posting::SaleDocument d;
        d.number = "00001";
        d.customer = "00001";
        d.discount = std::string("5");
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
    posting::ReturnHeader purchase_return(std::optional<Currency> shown_net) {
        posting::ReturnHeader h;
        h.number = "00001";
        h.supplier = "00001";
        h.shown_net = shown_net;
        h.date = {2026, 12, 12};
        h.time = {12, 0, 0};
        h.user = "Admin";
        return h;
    }
    std::string post_sale_now(const sale_posting::SaleDocument& d) {
        db::Transaction t(database::conn());
        const std::string n = sale_posting::post_sale(database::conn(), d).number;
        t.commit();
        return n;
    }
};

TEST_F(HeadlessPostings, EachDocumentIsComputedFromItsLinesWrittenAndHandedBack) {
    const std::vector<posting::PurchaseLine> bought = {{"101", "FA", cur("2"), cur("40"), cur("100"), ""}};
    EXPECT_EQ(posting::post_purchase(database::conn(), purchase(cur("80")), bought), "00001");
    EXPECT_EQ(value("SELECT Total_amount || '|' || total_qty FROM purchase"), "80|2");

    EXPECT_EQ(post_sale_now(sale("105.00 ")), "00001");  // 100, tax 10, less 5
    EXPECT_EQ(value("SELECT amount || '|' || tex_amount || '|' || gross_sell || '|' || less_discount || '|' || "
                    "net_sale_amount || '|' || total_qty FROM sale_invoice"),
              "100|10|110|5|105|1");

    const auto rate = sales_return::invoice_rate(database::conn(), "101", "00001");
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->text(), "105");  // the tax over the discount, on the one unit
    EXPECT_EQ(
        sales_return::post(database::conn(), sales_return(cur("105")), {{"101", "00001", cur("1"), *rate, "", ""}}),
        "00001");
    EXPECT_EQ(value("SELECT Total_amount || '|' || net_amount || '|' || total_qty FROM seles_return"), "105|105|1");

    EXPECT_EQ(posting::post_purchase_return(database::conn(), purchase_return(cur("40")),
                                            {{"101", "00001", cur("1"), cur("40"), "", ""}}),
              "00001");
    EXPECT_EQ(value("SELECT total_amount || '|' || net_amount || '|' || total_qty FROM puchase_return"), "40|40|1");

    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), "6");  // 5 + 2 - 1 + 1 - 1
    EXPECT_TRUE(ui::loaded_forms().empty());
}

// A shown figure that is not the document's own refuses it whole.
TEST_F(HeadlessPostings, AShownNetOrTotalThatIsNotTheComputedOneWritesNothing) {
    posting::post_purchase(database::conn(), purchase(std::nullopt),
                           {{"101", "FA", cur("2"), cur("40"), cur("100"), ""}});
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
             posting::post_purchase(database::conn(), purchase(cur("79.99")),
                                    {{"101", "FA", cur("2"), cur("40"), cur("100"), ""}});
         }},
        {"sale", "sale_invoice", [&] { post_sale_now(sale("110.00 ")); }},
        {"sales return", "seles_return",
         [&] {
             sales_return::post(database::conn(), sales_return(cur("100")),
                                {{"101", "00001", cur("1"), cur("105"), "", ""}});
         }},
        {"purchase return", "puchase_return",
         [&] {
             posting::post_purchase_return(database::conn(), purchase_return(cur("80")),
                                           {{"101", "00001", cur("1"), cur("40"), "", ""}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = value(std::string("SELECT count(*) FROM ") + c.table);
        EXPECT_THROW(c.post(), refusal::SaveRefused);
        EXPECT_EQ(value(std::string("SELECT count(*) FROM ") + c.table), before);
    }
    EXPECT_EQ(value("SELECT count(*) FROM sale_invoice"), sales_before);
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), "6");  // 5 + 2 - 1
    EXPECT_TRUE(ui::loaded_forms().empty());
}

// What a document names must be there when it is written: a customer or
// supplier, or an item, deleted after the document was made (at another
// till, or by a repair) refuses it by name, and nothing of it is written.
TEST_F(HeadlessPostings, ADocumentWhosePartyOrItemIsGoneIsRefusedByName) {
    posting::post_purchase(database::conn(), purchase(std::nullopt),
                           {{"101", "FA", cur("4"), cur("40"), cur("100"), ""}});
    post_sale_now(sale(std::nullopt));
    struct Case {
        const char* what;
        const char* gone;    // the delete made before the save
        const char* words;   // the refusal
        const char* table;   // where nothing may be written
        std::function<void()> post;
    };
    const Case cases[] = {
        {"sale, customer gone", "DELETE FROM new_custem1 WHERE custem_code = '00001'",
         "Customer 00001 is not in the customer list", "sale_invoice", [&] { post_sale_now(sale(std::nullopt)); }},
        {"sales return, customer gone", "DELETE FROM new_custem1 WHERE custem_code = '00001'",
         "Customer 00001 is not in the customer list", "seles_return",
         [&] {
             sales_return::post(database::conn(), sales_return(std::nullopt),
                                {{"101", "00001", cur("1"), cur("105"), "", ""}});
         }},
        {"purchase, supplier gone", "DELETE FROM supplier1 WHERE supplier_code = '00001'",
         "Supplier 00001 is not in the supplier list", "purchase",
         [&] {
             posting::post_purchase(database::conn(), purchase(std::nullopt),
                                    {{"101", "FA", cur("2"), cur("40"), cur("100"), ""}});
         }},
        {"purchase return, supplier gone", "DELETE FROM supplier1 WHERE supplier_code = '00001'",
         "Supplier 00001 is not in the supplier list", "puchase_return",
         [&] {
             posting::post_purchase_return(database::conn(), purchase_return(std::nullopt),
                                           {{"101", "00001", cur("1"), cur("40"), "", ""}});
         }},
        {"sale, item gone", "DELETE FROM new_item1 WHERE Item_code = '101'", "Item 101 is not in the item list",
         "sale_invoice", [&] { post_sale_now(sale(std::nullopt)); }},
        {"sales return, item gone", "DELETE FROM new_item1 WHERE Item_code = '101'", "Item 101 is not in the item list",
         "seles_return",
         [&] {
             sales_return::post(database::conn(), sales_return(std::nullopt),
                                {{"101", "00001", cur("1"), cur("105"), "", ""}});
         }},
        {"purchase, a non-inventory item gone", "DELETE FROM new_item1 WHERE Item_code = '45'",
         "Item 45 is not in the item list", "purchase",
         [&] {
             posting::post_purchase(database::conn(), purchase(std::nullopt),
                                       {{"101", "FA", cur("1"), cur("40"), cur("100"), ""},
                                        {"45", "FA", cur("1"), cur("2"), cur("5"), ""}});
         }},
        {"purchase return, item gone", "DELETE FROM new_item1 WHERE Item_code = '101'",
         "Item 101 is not in the item list", "puchase_return",
         [&] {
             posting::post_purchase_return(database::conn(), purchase_return(std::nullopt),
                                           {{"101", "00001", cur("1"), cur("40"), "", ""}});
         }},
    };
    const char* const tables[] = {"sale_invoice", "seles_return", "purchase", "puchase_return", "cost_total",
                                  "sales_rtn_cost", "stock_replas", "doc_number"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, long long> before;
        for (const char* t : tables) before[t] = count(t);
        const std::string stock = value("SELECT Qty FROM stock1 WHERE Item_code = '101'");
        db::Transaction undo(database::conn());  // left without a commit: the row comes back for the next case
        database::conn().execute(c.gone);
        try {
            c.post();
            ADD_FAILURE() << "saved";
        } catch (const refusal::SaveRefused& r) {
            EXPECT_EQ(r.kind, refusal::RefusalKind::Missing);
            EXPECT_EQ(r.description, c.words);
        }
        for (const char* t : tables) EXPECT_EQ(count(t), before[t]) << t;
        EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), stock);
    }
}

// A purchase return goes back to the supplier of its lines' purchases,
// whatever its header names: a line from another supplier's purchase than
// the header's, or lines from purchases of two suppliers, refuse it in
// words and nothing is written; a line whose purchase has no row of its
// item names what is missing. The return is stored under its purchases'
// supplier.
TEST_F(HeadlessPostings, APurchaseReturnGoesBackToTheSupplierOfItsLinesPurchases) {
    database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00100', 'Best Goods')");
    posting::post_purchase(database::conn(), purchase(std::nullopt), {{"101", "", cur("4"), cur("40"), cur("100"), ""}});
    posting::PurchaseHeader best = purchase(std::nullopt);
    best.number = "00002";
    best.supplier = "00100";
    posting::post_purchase(database::conn(), best, {{"00120", "", cur("4"), cur("10"), cur("20"), ""}});
    database::conn().execute("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                             "VALUES ('00077', '101', 1, 40, 100)");  // a batch without its purchase line
    const posting::ReturnLine acme_line{"101", "00001", cur("2"), cur("40"), "", ""};
    const posting::ReturnLine best_line{"00120", "00002", cur("1"), cur("10"), "", ""};
    struct Case {
        const char* what;
        const char* supplier;  // the header's
        std::vector<posting::ReturnLine> lines;
        refusal::RefusalKind kind;
        const char* words;
    };
    const Case cases[] = {
        {"a line of another supplier's purchase", "00100", {acme_line}, refusal::RefusalKind::Invalid,
         "Purchase 00001 is from supplier 00001, not 00100: a return goes back to the supplier of its purchases; "
         "nothing was saved"},
        {"lines of two suppliers", "00001", {acme_line, best_line}, refusal::RefusalKind::Invalid,
         "The return's lines come from purchases of two suppliers, 00001 (purchase 00001) and 00100 (purchase "
         "00002): a return goes back to one supplier; nothing was saved"},
        {"lines of two suppliers, the header's second", "00001", {best_line, acme_line}, refusal::RefusalKind::Invalid,
         "The return's lines come from purchases of two suppliers, 00100 (purchase 00002) and 00001 (purchase "
         "00001): a return goes back to one supplier; nothing was saved"},
        {"a batch without its purchase line", "00001", {acme_line, {"101", "00077", cur("1"), cur("40"), "", ""}},
         refusal::RefusalKind::Missing, "Purchase 00077 has no line of item 101: its supplier is not known"},
    };
    const std::string batches = "SELECT group_concat(pur_qty, '|') FROM (SELECT pur_qty FROM stock_replas ORDER BY srno)";
    const std::string stock = "SELECT group_concat(Qty, '|') FROM (SELECT Qty FROM stock1 ORDER BY srno)";
    const std::string batches_before = value(batches), stock_before = value(stock);
    const long long numbers_before = count("doc_number");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        posting::ReturnHeader h = purchase_return(std::nullopt);
        h.supplier = c.supplier;
        try {
            posting::post_purchase_return(database::conn(), h, c.lines);
            ADD_FAILURE() << "saved";
        } catch (const refusal::SaveRefused& r) {
            EXPECT_EQ(r.kind, c.kind);
            EXPECT_EQ(r.description, c.words);
        }
        EXPECT_EQ(count("puchase_return"), 0);
        EXPECT_EQ(value(batches), batches_before);
        EXPECT_EQ(value(stock), stock_before);
        EXPECT_EQ(count("doc_number"), numbers_before);
    }
    // the supplier of its purchase: stored
    posting::ReturnHeader h = purchase_return(std::nullopt);
    h.supplier = "00100";
    EXPECT_EQ(posting::post_purchase_return(database::conn(), h, {best_line}), "00001");
    EXPECT_EQ(value("SELECT suppli_code || '|' || itemcode || '|' || pur_supply FROM puchase_return"),
              "00100|00120|00002");
}

// The posting reads the shop's tax rule inside its own transaction: a rule
// saved at another till after the window computed its figures refuses the
// sale, also where the net stays as it was (a rate included in the prices);
// a sale posted from code takes the rule in force, whatever the program's
// shop last read.
TEST_F(HeadlessPostings, ATaxSavedAtAnotherTillBeforeTheCommitIsTheOneChecked) {
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    const auto tax_saved = [&other](const char* mode, const char* rate) {
        other.exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES (?, '', '', '', ?)",
                   std::string(mode), std::string(rate));
    };
    struct Case {
        const char* what;
        const char *mode, *rate;       // the rule the window computed with
        const char *net;               // the net it showed
        const char *new_mode, *new_rate;
        const char* words;
    };
    const Case cases[] = {
        {"on top, 10 then 20", "1", "10", "105.00 ", "1", "20",
         "The net amount shown (105.00) is not this sale's net by its lines and the settings in force (115.00): "
         "nothing was saved; check the figures and save again."},
        {"included, 10 then 20", "0", "10", "95.00 ", "0", "20",
         "The tax shown (10.00 % included) is not the tax in force (20.00 % included): nothing was saved; check the "
         "figures and save again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tax_saved(c.mode, c.rate);
        sale_posting::SaleDocument d = sale(c.net);
        {
            const rt::ActionScope key;  // the window's figures, by the shop in force
            d.shown_tax = shop::tax_rule(*shop::current_shop());
            EXPECT_EQ(d.shown_tax->rate, cur(c.rate));
            tax_saved(c.new_mode, c.new_rate);
            EXPECT_EQ(shop::tax_rule(*shop::current_shop()).rate,
                      cur(c.rate));  // the program's shop: not read again yet
            try {
                post_sale_now(d);
                ADD_FAILURE() << "saved";
            } catch (const refusal::SaveRefused& r) {
                EXPECT_EQ(r.kind, refusal::RefusalKind::Changed);
                EXPECT_EQ(r.description, c.words);
            }
        }
        EXPECT_EQ(count("sale_invoice"), 0);
        EXPECT_EQ(count("doc_number"), 0);
    }
    // from code, with no rule shown: the rule in force, read by the posting
    tax_saved("1", "30");
    {
        const rt::ActionScope key;
        (void)shop::current_shop();
        tax_saved("1", "40");
        post_sale_now(sale(std::nullopt));
    }
    EXPECT_EQ(value("SELECT tex_amount || '|' || net_sale_amount FROM sale_invoice"), "40|135");
}

// The cost letters are read by the purchase's own posting: letters saved at
// another till after the window coded its lines, or after a purchase was
// parked with the letters of its day, give way to the letters in force at
// the save; a shop that has none stores no code.
TEST_F(HeadlessPostings, APurchaseCodesItsCostsWithTheLettersInForceAtItsSave) {
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    const auto new_letters = [&other] {  // 0 to 9 become Q to Z
        other.execute("INSERT INTO setting_Charcter ([0],[1],[2],[3],[4],[5],[6],[7],[8],[9],[date],[time]) "
                      "VALUES ('Q','R','S','T','U','V','W','X','Y','Z','2026/12/12','08:00:00')");
    };
    // as the window coded them with the letters of usual_shop (0 to 9: A to J)
    const std::vector<posting::PurchaseLine> lines = {{"101", "B,CFA.AA", cur("2"), cur("1250"), cur("1300"), ""},
                                                      {"45", ".FA", cur("4"), cur("0.5"), cur("1"), ""}};
    new_letters();
    EXPECT_EQ(posting::post_purchase(database::conn(), purchase(std::nullopt), lines), "00001");
    EXPECT_EQ(column("SELECT item_code || '|' || cost_code FROM purchase ORDER BY srno"),
              (Strings{"101|R,SVQ.QQ", "45|.VQ"}));

    // parked with the letters of its day, brought back after new ones
    database::conn().execute("DELETE FROM setting_Charcter WHERE [0] = 'Q'");
    posting::park_purchase(database::conn(), {"00002", "00001", "Mills", " Mill Road", "Admin", "TILL-1"},
                           {{"101", " Soap", "BC.AA", "3", "12.00", "15", "0.00"}}, {});
    new_letters();
    const posting::Parked parked = posting::read_parked_purchase(database::conn(), "TILL-1");
    ASSERT_EQ(parked.lines.size(), 1u);
    EXPECT_EQ(parked.lines[0].cost_code, "BC.AA");  // as the window parked it
    posting::PurchaseHeader h = purchase(std::nullopt);
    h.number = "00002";
    h.parked_rows = parked.rows;
    const posting::ParkedLine& l = parked.lines[0];
    posting::post_purchase(database::conn(), h, {{l.code, l.cost_code, cur(l.qty.c_str()), cur(l.cost.c_str()),
                                           cur(l.sell.c_str()), l.avg}});
    EXPECT_EQ(value("SELECT cost_code FROM purchase WHERE purchse_code = '00002'"), "RS.QQ");
    EXPECT_EQ(count("temparli_purchse"), 0);

    // letters taken away at another till: the cost is not coded at all
    other.execute("DELETE FROM setting_Charcter");
    h.number = "00003";
    h.parked_rows.clear();
    posting::post_purchase(database::conn(), h, {{"101", "BC.AA", cur("1"), cur("12"), cur("15"), ""}});
    EXPECT_EQ(value("SELECT '[' || cost_code || ']' FROM purchase WHERE purchse_code = '00003'"), "[]");
}

// The average and last costs every document stores are read by its own
// posting, from the batches and purchase lines as its save finds them:
// goods received at another till after the windows showed their figures
// count, and what the windows showed does not.
TEST_F(HeadlessPostings, EveryDocumentStoresTheCostsItsPostingReads) {
    // soap: 2 at 30 and 3 at 50 in its batches (average 42), last bought at 50
    database::conn().execute(
        "INSERT INTO purchase (purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost) "
        "VALUES ('00090', '00001', '101', 'DA', 2, 30), ('00091', '00001', '101', 'FA', 3, 50)");
    database::conn().execute("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                   "VALUES ('00090', '101', 2, 30, 100), ('00091', '101', 3, 50, 100)");
    // what every window showed for soap: average 42.00, last cost 50
    const std::string shown_avg = "42.00", shown_last = "50";
    {
        // another till receives 5 at 20: 10 units, average 31, last cost 20
        db::Connection other;
        other.open("DSN=" + database::dsn_name);
        other.execute("INSERT INTO purchase (purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost) "
                      "VALUES ('00092', '00001', '101', 'CA', 5, 20)");
        other.execute("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                      "VALUES ('00092', '101', 5, 20, 100)");
        other.execute("UPDATE stock1 SET Qty = 10 WHERE Item_code = '101'");
    }
    // goods received: the averages before its own batches; the bag has none
    posting::post_purchase(database::conn(), purchase(std::nullopt),
                              {{"101", "", cur("2"), cur("40"), cur("100"), shown_avg},
                               {"45", "", cur("1"), cur("2"), cur("5"), "9.99"}});
    EXPECT_EQ(column("SELECT item_code || '|' || avg FROM purchase WHERE purchse_code = '00001' ORDER BY srno"),
              (Strings{"101|31", "45|0"}));

    // batches 2@30 3@50 5@20 2@40: 12 units, average 32.50, last cost 40; a
    // non-inventory line stores no cost whatever it carries
    sale_posting::SaleDocument d = sale(std::nullopt);
    d.lines = {{"101", "3", "100", shown_avg, shown_last}, {"45", "1", "5", "9", "9"}};
    post_sale_now(d);
    EXPECT_EQ(column("SELECT item || '|' || avg_cost || '|' || last_cost FROM sale_invoice ORDER BY srno"),
              (Strings{"101|32.5|40", "45|0|0"}));

    // the sale took 2@30 and 1@50: 2@50 5@20 2@40 left, average 280 / 9
    const auto rate = sales_return::invoice_rate(database::conn(), "101", "00001");
    ASSERT_TRUE(rate);
    sales_return::post(database::conn(), sales_return(std::nullopt),
                       {{"101", "00001", cur("1"), *rate, shown_avg, shown_last}, {"45", "00001", cur("1"), cur("5"), "9", "9"}});
    EXPECT_EQ(column("SELECT item_code || '|' || avg12 || '|' || last12 FROM seles_return ORDER BY srno"),
              (Strings{"101|31.11|40", "45|0|0"}));

    // the return refilled the batch of 00091: 3@50 5@20 2@40, average 33
    posting::post_purchase_return(database::conn(), purchase_return(std::nullopt),
                                  {{"101", "00092", cur("1"), cur("20"), shown_avg, shown_last}});
    EXPECT_EQ(value("SELECT avg || '|' || [last] FROM puchase_return"), "33|40");
}

// A non-inventory item is looked for where the window that took it looks it
// up: a sale in the counter's list (`non_item`), so a bag that lost its
// item-master row still sells and one taken off the list after it was rung
// up is refused by name; a sales return in either list.
TEST_F(HeadlessPostings, ANonInventoryItemIsCheckedWhereItsWindowLooksItUp) {
    database::conn().execute("DELETE FROM new_item1 WHERE Item_code = '45'");
    sale_posting::SaleDocument d = sale(std::nullopt);
    d.lines = {{"45", "2", "5", "0", "0"}};
    EXPECT_EQ(post_sale_now(d), "00001");
    d.number = "00002";
    d.tag = "sales1_money_save";
    sale_posting::CashTender t;
    t.cash = cur("20");
    {
        db::Transaction tx(database::conn());
        EXPECT_EQ(sale_posting::post_cash_sale(database::conn(), d, t).sale.number, "00002");
        tx.commit();
    }
    EXPECT_EQ(column("SELECT sales_invoice || '|' || item FROM sale_invoice ORDER BY srno"),
              (Strings{"00001|45", "00002|45"}));
    sales_return::Header h = sales_return(std::nullopt);
    EXPECT_EQ(sales_return::post(database::conn(), h, {{"45", "00001", cur("1"), cur("5"), "", ""}}), "00001");

    // its item-master row back, its row in the counter's list gone
    database::conn().execute(
        "INSERT INTO new_item1 (Item_code, New_item, Cost_rate, Sell_rate) VALUES ('45', 'Carrier Bag', 0, 5)");
    database::conn().execute("DELETE FROM non_item WHERE item_code = '45'");
    struct Case {
        const char* what;
        const char* words;  // "" when it saves
        const char* table;
        std::function<void()> post;
    };
    const Case cases[] = {
        {"sale", "Item 45 is not in the non-inventory items", "sale_invoice",
         [&] {
             d.number = "00003";
             post_sale_now(d);
         }},
        {"sales return", "", "seles_return",
         [&] {
             h.number = "00002";
             sales_return::post(database::conn(), h, {{"45", "00002", cur("1"), cur("5"), "", ""}});
         }},
        {"sales return, the item in neither list", "Item 45 is not in the item list", "seles_return",
         [&] {
             database::conn().execute("DELETE FROM new_item1 WHERE Item_code = '45'");
             h.number = "00003";
             sales_return::post(database::conn(), h, {{"45", "00002", cur("1"), cur("5"), "", ""}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long before = count(c.table);
        try {
            c.post();
            EXPECT_EQ(std::string(c.words), "") << "saved";
            EXPECT_EQ(count(c.table), before + 1);
        } catch (const refusal::SaveRefused& r) {
            EXPECT_EQ(r.kind, refusal::RefusalKind::Missing);
            EXPECT_EQ(r.description, c.words);
            EXPECT_EQ(count(c.table), before);
        }
    }
}

// A cash sale from its lines, the shop and the cash tendered, with no window
// loaded: the posting computes the cash record's figures from the sale; a
// cash below the net, a count that is no whole number, or a sale with no
// lines writes nothing.
TEST_F(HeadlessPostings, ACashSaleIsPostedWithTheCashRecordItsPostingComputes) {
    non_item("45", "Carrier Bag", "5");
    sale_posting::SaleDocument d = sale(std::nullopt);  // 100 + 10 % tax, less 5: 105
    d.lines.push_back({"45", "2", "5", "", ""});  // 10 + 1 tax: 116
    d.tag = "sales1_money_save";
    sale_posting::CashTender t;
    t.cash = cur("200");
    t.counts[4] = cur("2");  // two of 100
    struct Refused {
        const char* what;
        std::function<void(sale_posting::SaleDocument&, sale_posting::CashTender&)> change;
        refusal::RefusalKind kind;
        const char* words;
    };
    const Refused refused[] = {
        {"short cash", [](sale_posting::SaleDocument&, sale_posting::CashTender& c) { c.cash = cur("115.99"); },
         refusal::RefusalKind::CashShort, "Cash Is Less Than The Net Amount"},
        {"half a note", [](sale_posting::SaleDocument&, sale_posting::CashTender& c) { c.counts[0] = cur("0.5"); },
         refusal::RefusalKind::Invalid, "The count of 5000 is no whole number the shop can hold"},
        {"no lines", [](sale_posting::SaleDocument& s, sale_posting::CashTender&) { s.lines.clear(); },
         refusal::RefusalKind::Invalid, "The sale has no lines: nothing was saved"},
        {"a net shown that is not the sale's",
         [](sale_posting::SaleDocument& s, sale_posting::CashTender&) { s.shown_net = "105.00"; },
         refusal::RefusalKind::Changed,
         "The net amount shown (105.00) is not this sale's net by its lines and the settings in force (116.00): "
         "nothing was saved; check the figures and save again."},
        {"a balance shown that is not the sale's",
         [](sale_posting::SaleDocument&, sale_posting::CashTender& c) { c.shown_balance = "94.00"; },
         refusal::RefusalKind::Changed,
         "The balance shown (94.00) is not this sale's balance by its cash and net (84.00): nothing was saved; "
         "check the figures and save again."},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        sale_posting::SaleDocument sd = d;
        sale_posting::CashTender st = t;
        r.change(sd, st);
        try {
            db::Transaction tx(database::conn());
            sale_posting::post_cash_sale(database::conn(), sd, st);
            tx.commit();
            ADD_FAILURE() << "saved";
        } catch (const refusal::SaveRefused& e) {
            EXPECT_EQ(e.kind, r.kind);
            EXPECT_EQ(e.description, r.words);
        }
        EXPECT_EQ(count("sale_invoice"), 0);
        EXPECT_EQ(count("seles_money"), 0);
        EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), "5");
    }
    d.shown_net = "116.00 ";
    sale_posting::CashSalePosted posted;
    {
        db::Transaction tx(database::conn());
        posted = sale_posting::post_cash_sale(database::conn(), d, t);
        tx.commit();
    }
    EXPECT_EQ(posted.sale.number, "00001");
    EXPECT_EQ(posted.cash.balance.text(), "84");
    EXPECT_EQ(value("SELECT seles_invoice || '|' || cash || '|' || balance || '|' || total_item || '|' || total_qty "
                    "|| '|' || [5000] || '|' || [100] || '|' || [0.5] FROM seles_money"),
              "00001|200|84|2|3|0|2|0");
    // the record agrees with the invoice it pays
    EXPECT_EQ(value("SELECT m.cash - i.net_sale_amount = m.balance FROM seles_money m JOIN sale_invoice i "
                    "ON i.sales_invoice = m.seles_invoice LIMIT 1"),
              "1");
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), "4");
    EXPECT_TRUE(ui::loaded_forms().empty());
}

// A program whose save found the disk full goes on saving once there is
// room; killed in the middle of its next save (a crash, a power cut) it
// leaves nothing of it: no sale, no purchase, no return, no stock moved.
TEST_F(HeadlessPostings, ASaveAfterAFullDiskKilledBeforeItsCommitLeavesNothing) {
    FullDisk disk;
    const std::string stock = value("SELECT Qty FROM stock1 WHERE Item_code = '101'");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // the other program, on a connection of its own
        db::Connection c;
        c.open("DSN=" + database::dsn_name);
        disk.fill();
        try {
            db::Transaction t(c);
            sale_posting::post_sale(c, sale("105.00"));
            t.commit();
            _exit(3);
        } catch (const rt::Error& e) {
            if (e.number != rt::ErrDbDiskFull) _exit(4);
        }
        disk.make_room();
        db::Transaction save(c);
        sale_posting::post_sale(c, sale("105.00"));
        posting::post_purchase(c, purchase(cur("80")), {{"101", "FA", cur("2"), cur("40"), cur("100"), ""}});
        sales_return::post(c, sales_return(cur("105")), {{"101", "00001", cur("1"), cur("105"), "", ""}});
        if (write(ready[1], "w", 1) != 1) _exit(5);
        for (;;) pause();
    }
    close(ready[1]);
    char got = 0;
    const bool saving = read(ready[0], &got, 1) == 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(saving) << "the other program ended " << status;
    EXPECT_EQ(committed_value("SELECT (SELECT count(*) FROM sale_invoice) + (SELECT count(*) FROM cost_total) + "
                              "(SELECT count(*) FROM purchase) + (SELECT count(*) FROM seles_return)"),
              "0");
    EXPECT_EQ(committed_value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), stock);
}

}  // namespace
