// Two tills on one shop: two connections to the same database save at the
// same time. Each document gets its own number at the save, the stock, the
// batch remainders and what is still returnable are read again inside the
// save, and what the windows decided before the save cannot make a figure go
// wrong.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <thread>
#include <utility>

#include "e2e/shop_checks.h"
#include "form/common/connection_and_errors.h"
#include "form/common/save_refused.h"
#include "form/domain/doc_number.h"
#include "form/domain/posting.h"
#include "form/domain/sales_return.h"
#include "form/sales/sale_counter.h"
#include "support/fixture.h"

using namespace testing_support;
using rt::Currency;
using Strings = std::vector<std::string>;

namespace {

Currency cur(const std::string& s) { return Currency::parse(s); }

// Documents of one moment are replayed by the shop checks in a fixed order of
// their kinds, so every document gets its own second, in the order saved.
std::atomic<int> moment{0};
rt::Time next_moment() {
    const int n = moment++;
    return rt::Time{10 + n / 3600, n / 60 % 60, n % 60};
}

// A second program on the same shop: its own connection to the data source.
struct Till {
    db::Connection c;
    Till() { c.open("DSN=" + database::dsn_name); }
};

class Tills : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        connect();
        database::conn().exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], "
                    "[Purcheses Return], [Inventry Item], [Customer Code], [Supplyer Code]) "
                    "VALUES ('00001', '00001', '00001', '00001', '00101', '00001', '00001')");
        database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem) VALUES ('00001', 'Walk-in')");
        database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Mills')");
        item("00101", "Rice");
        item("00102", "Oil");
    }

    void item(const std::string& code, const std::string& name) {
        database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, Cost_rate, Sell_rate) VALUES (?, ?, 0, 0)",
                              code, name);
        database::conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
                    "VALUES (?, ?, '0', '0', 0, 0)",
                    code, name);
    }

    // The documents as the windows hand them to the posting, on a till's
    // connection; each returns the number it was saved under.
    static std::string purchase(db::Connection& c, const std::string& number, const std::string& code,
                                const std::string& qty, const std::string& cost = "50") {
        posting::PurchaseHeader h;
        h.number = number;
        h.supplier = "00001";
        h.date = {2026, 12, 12};
        h.time = next_moment();
        h.user = "Admin";
        return posting::post_purchase(c, h, {{code, "FA", cur(qty), cur(cost), cur("80"), ""}});
    }

    static std::string sale(db::Connection& c, const std::string& number, const std::string& code,
                            const std::string& qty, bool second_window = false) {
        sale_posting::SaleDocument d;
        d.number = number;
        d.customer = "00001";
        d.lines.push_back({code, qty, "80", "", ""});
        d.discount = "0";
        d.layout = "16";
        d.tag = second_window ? "sales2_save" : "sales1_save";
        d.used_up_batch_costs_nothing = second_window;
        d.user = "Admin";
        d.date = {2026, 12, 12};
        d.time = next_moment();
        db::Transaction t(c);
        const std::string saved = sale_posting::post_sale(c, d).number;
        t.commit();
        return saved;
    }

    static std::string sales_return(db::Connection& c, const std::string& number, const std::string& invoice,
                                    const std::string& code, const std::string& qty) {
        sales_return::Header h;
        h.number = number;
        h.customer = "00001";
        h.date = {2026, 12, 12};
        h.time = next_moment();
        h.user = "Admin";
        return sales_return::post(c, h, {{code, invoice, cur(qty), cur("80"), "", ""}});
    }

    static std::string purchase_return(db::Connection& c, const std::string& number, const std::string& purchase,
                                       const std::string& code, const std::string& qty) {
        posting::ReturnHeader h;
        h.number = number;
        h.supplier = "00001";
        h.date = {2026, 12, 12};
        h.time = next_moment();
        h.user = "Admin";
        return posting::post_purchase_return(c, h, {{code, purchase, cur(qty), cur("50"), "", ""}});
    }

    // The message a refused save gives, or "" when it was saved.
    static std::string refusal(const std::function<void()>& save) {
        try {
            save();
        } catch (const refusal::SaveRefused& r) {
            return refusal_box(r.kind).title + ": " + r.description;
        }
        return "";
    }

    std::string problems() { return shop_checks::join(shop_checks::check_database(db_file_)); }

    // Rows no figure may leave: stock or a batch below zero, an invoice line
    // returned beyond what it sold, a batch returned beyond what it brought.
    Strings broken_figures() {
        return column(
            "SELECT 'stock ' || Item_code || ' ' || Qty FROM stock1 WHERE Qty < 0 "
            "UNION ALL SELECT 'batch ' || srno || ' ' || pur_qty FROM stock_replas WHERE pur_qty < 0 "
            "UNION ALL SELECT 'invoice ' || s.sales_invoice || ' item ' || s.item || ' returned ' || "
            "  (SELECT sum(rtn_qty) FROM seles_return r WHERE r.Sold_code = s.sales_invoice AND r.item_code = s.item) "
            "  FROM sale_invoice s WHERE s.sale_qty < "
            "  (SELECT sum(rtn_qty) FROM seles_return r WHERE r.Sold_code = s.sales_invoice AND r.item_code = s.item)");
    }
};

// ---- numbers taken at the save ---------------------------------------------------------

TEST_F(Tills, ASaveTakesThePendingNumberWhenFreeAndTheNextFreeOneWhenNot) {
    struct Case {
        doc_number::Kind kind;
        const char* stored;   // a number already given ("" none)
        const char* by_row;   // a number stored in the kind's rows only, given before the numbers were kept
        const char* pending;
        const char* taken;
        const char* start = "00001";  // the kind's start number the shop set (after the window proposed `pending`)
    };
    const Case cases[] = {
        {doc_number::Kind::SalesInvoice, "", "", "00001", "00001"},
        {doc_number::Kind::SalesInvoice, "00007", "", "00007", "00008"},
        {doc_number::Kind::SalesInvoice, "00099", "", "00099", "00100"},
        {doc_number::Kind::SalesInvoice, "00007", "00008", "00007", "00009"},
        {doc_number::Kind::Purchase, "", "00003", "00003", "00004"},
        {doc_number::Kind::PurchaseReturn, "9", "", "9", "10"},
        {doc_number::Kind::SalesReturn, "999", "", "999", "01000"},
        {doc_number::Kind::StockItem, "", "00101", "00101", "00102"},
        {doc_number::Kind::Customer, "", "00001", "00001", "00002"},
        {doc_number::Kind::Supplier, "00002", "", "00002", "00003"},
        // the invoice kind does not reach into the purchase numbers
        {doc_number::Kind::SalesInvoice, "", "", "00003", "00003"},
        // a document's number below the start the shop set counts on from it;
        // item, customer and supplier codes keep theirs
        {doc_number::Kind::SalesInvoice, "", "", "00003", "00077", "00077"},
        {doc_number::Kind::SalesInvoice, "00077", "", "00003", "00078", "00077"},
        {doc_number::Kind::SalesInvoice, "", "", "00090", "00090", "00077"},
        {doc_number::Kind::SalesReturn, "", "", "00002", "00050", "00050"},
        {doc_number::Kind::Purchase, "", "00040", "00002", "00041", "00040"},
        {doc_number::Kind::PurchaseReturn, "", "", "00002", "00030", "00030"},
        {doc_number::Kind::Purchase, "", "", "P1", "P1", "00040"},  // a number of letters keeps its own
        {doc_number::Kind::StockItem, "", "", "00150", "00150", "00500"},
        {doc_number::Kind::Customer, "", "", "00002", "00002", "00050"},
    };
    const char* start_column[] = {"Sales Invoice", "Sales Return", "Purcheses Supply", "Purcheses Return",
                                  "Inventry Item", "Customer Code", "Supplyer Code"};
    const char* stored_row[] = {
        "INSERT INTO sale_invoice (sales_invoice, item) VALUES (?, '5')",
        "INSERT INTO seles_return (seles_return_code, item_code) VALUES (?, '5')",
        "INSERT INTO purchase (purchse_code, item_code) VALUES (?, '5')",
        "INSERT INTO puchase_return (puchase_return_code, itemcode) VALUES (?, '5')",
        "INSERT INTO new_item1 (Item_code, New_item) VALUES (?, 'x')",
        "INSERT INTO new_custem1 (custem_code, newcustem) VALUES (?, 'x')",
        "INSERT INTO supplier1 (supplier_code, supplier_name) VALUES (?, 'x')",
    };
    for (const Case& c : cases) {
        for (const char* t : {"doc_number", "sale_invoice", "seles_return", "purchase", "puchase_return", "new_item1",
                              "new_custem1", "supplier1"})
            database::conn().execute(std::string("DELETE FROM ") + t);
        if (*c.stored)
            database::conn().exec("INSERT INTO doc_number (kind, number) VALUES (?, ?)", doc_number::kind_name(c.kind),
                                  c.stored);
        if (*c.by_row) database::conn().exec(stored_row[static_cast<int>(c.kind)], c.by_row);
        database::conn().execute(std::string("UPDATE setting_numer SET [") + start_column[static_cast<int>(c.kind)] +
                                 "] = '" + c.start + "'");
        db::Transaction t(database::conn());
        doc_number::wait_turn(database::conn());
        EXPECT_EQ(doc_number::take(database::conn(), c.kind, c.pending), c.taken)
            << doc_number::kind_name(c.kind) << " " << c.pending;
        t.commit();
        EXPECT_EQ(value(std::string("SELECT count(*) FROM doc_number WHERE kind = '") + doc_number::kind_name(c.kind) +
                        "' AND number = '" + c.taken + "'"),
                  "1");
    }
    EXPECT_EQ(doc_number::saved_as(doc_number::Kind::SalesInvoice, "00006", "00007"), "Saved as invoice 00007");
    EXPECT_EQ(doc_number::saved_as(doc_number::Kind::PurchaseReturn, "00002", "00003"),
              "Saved as purchase return 00003");
    EXPECT_EQ(doc_number::saved_as(doc_number::Kind::SalesInvoice, "00007", "00007"), "");
}

TEST_F(Tills, TheUniqueKeyRefusesANumberGivenTwiceWhateverWritesIt) {
    database::conn().exec("INSERT INTO doc_number (kind, number) VALUES ('invoice', '00001')");
    EXPECT_THROW(database::conn().exec("INSERT INTO doc_number (kind, number) VALUES ('invoice', '00001')"), rt::Error);
    database::conn().exec("INSERT INTO doc_number (kind, number) VALUES ('purchase', '00001')");  // another kind
    EXPECT_EQ(count("doc_number"), 2);
}

// Case 1: both tills show the same pending number; each document keeps its
// own. Before, the second save wrote its rows under the first one's number.
TEST_F(Tills, TwoTillsShowingTheSameNumberSaveTwoDocuments) {
    Till b;
    const std::string p = doc_number::next_number(database::conn(), doc_number::Kind::Purchase);
    EXPECT_EQ(purchase(database::conn(), p, "00101", "10"), "00001");
    EXPECT_EQ(purchase(b.c, p, "00102", "10"), "00002");

    const std::string inv = doc_number::next_number(b.c, doc_number::Kind::SalesInvoice);
    EXPECT_EQ(sale(database::conn(), inv, "00101", "2"), "00001");
    EXPECT_EQ(sale(b.c, inv, "00102", "3", true), "00002");

    const std::string sr = doc_number::next_number(database::conn(), doc_number::Kind::SalesReturn);
    EXPECT_EQ(sales_return(database::conn(), sr, "00001", "00101", "1"), "00001");
    EXPECT_EQ(sales_return(b.c, sr, "00002", "00102", "1"), "00002");

    const std::string pr = doc_number::next_number(database::conn(), doc_number::Kind::PurchaseReturn);
    EXPECT_EQ(purchase_return(database::conn(), pr, "00001", "00101", "1"), "00001");
    EXPECT_EQ(purchase_return(b.c, pr, "00002", "00102", "1"), "00002");

    // each number is one document with one customer or supplier line
    EXPECT_EQ(column("SELECT sales_invoice || '|' || item || '|' || sale_qty FROM sale_invoice ORDER BY srno"),
              (Strings{"00001|00101|2", "00002|00102|3"}));
    EXPECT_EQ(column("SELECT sales_no FROM cost_total ORDER BY srno"), (Strings{"00001", "00002"}));
    EXPECT_EQ(column("SELECT purchse_code || '|' || item_code FROM purchase ORDER BY srno"),
              (Strings{"00001|00101", "00002|00102"}));
    EXPECT_EQ(column("SELECT seles_return_code || '|' || Sold_code FROM seles_return ORDER BY srno"),
              (Strings{"00001|00001", "00002|00002"}));
    EXPECT_EQ(column("SELECT puchase_return_code || '|' || pur_supply FROM puchase_return ORDER BY srno"),
              (Strings{"00001|00001", "00002|00002"}));
    EXPECT_EQ(problems(), "");
}

// Case 2: the last unit. Both tills put it in a cart while it was in stock;
// the second save is refused whole with the sale window's own message.
// Before, the stock went to -1 and the second sale was costed at 0.
TEST_F(Tills, TheLastUnitIsSoldOnceAndTheOtherSaleIsRefusedWhole) {
    Till b;
    purchase(database::conn(), "00001", "00101", "1");
    purchase(database::conn(), "00002", "00102", "5");
    EXPECT_EQ(sale(database::conn(), "00001", "00101", "1"), "00001");
    struct Case {
        const char* code;
        const char* qty;
        bool second_window;
        const char* message;
    };
    for (const Case& c : {Case{"00101", "1", false, "Message: Stock Ziro"},
                          Case{"00101", "1", true, "Message: Stock Ziro"},
                          Case{"00102", "6", false, "Message: Minimum Stock Qty ='5'"}}) {
        EXPECT_EQ(refusal([&] { sale(b.c, "00001", c.code, c.qty, c.second_window); }), c.message) << c.code;
        EXPECT_EQ(count("sale_invoice"), 1);
        EXPECT_EQ(count("cost_total"), 1);
        EXPECT_EQ(value("SELECT count(*) FROM doc_number WHERE kind = 'invoice'"), "1");  // the number stays free
    }
    EXPECT_EQ(column("SELECT Qty FROM stock1 ORDER BY srno"), (Strings{"0", "5"}));
    EXPECT_EQ(column("SELECT pur_qty FROM stock_replas ORDER BY srno"), (Strings{"0", "5"}));
    // the refused till saves what the stock still covers, under the next number
    EXPECT_EQ(sale(b.c, "00001", "00102", "5"), "00002");
    EXPECT_EQ(broken_figures(), Strings{});
    EXPECT_EQ(problems(), "");
}

// Case 3: more returned than sold or received. Both tills checked the same
// returnable quantity at entry; the second save is refused with the entry
// message. Before, 4 were returned against a sale of 2 and a batch of 4
// went to -4.
TEST_F(Tills, NoInvoiceIsReturnedTwiceAndNoBatchIsSentBackTwice) {
    Till b;
    purchase(database::conn(), "00001", "00101", "4");
    purchase(database::conn(), "00002", "00102", "4");
    sale(database::conn(), "00001", "00101", "2");
    ASSERT_EQ(sales_return::returnable_qty(b.c, "00101", "00001"), cur("2"));
    EXPECT_EQ(sales_return(database::conn(), "00001", "00001", "00101", "2"), "00001");
    EXPECT_EQ(refusal([&] { sales_return(b.c, "00001", "00001", "00101", "2"); }), "massege: SOld Qty    0");
    EXPECT_EQ(refusal([&] { sales_return(b.c, "00001", "00001", "00101", "1"); }), "massege: SOld Qty    0");

    EXPECT_EQ(purchase_return(database::conn(), "00001", "00002", "00102", "4"), "00001");
    EXPECT_EQ(refusal([&] { purchase_return(b.c, "00001", "00002", "00102", "4"); }),
              "Limite For Puchase Qty: Puchased Qty ='0'");
    // the other till's sale took from the batch the return was entered against
    purchase(database::conn(), "00003", "00102", "3");
    sale(database::conn(), "00002", "00102", "2");
    EXPECT_EQ(refusal([&] { purchase_return(b.c, "00002", "00003", "00102", "2"); }),
              "Limite For Puchase Qty: Puchased Qty ='1'");

    EXPECT_EQ(count("seles_return"), 1);
    EXPECT_EQ(count("sales_rtn_cost"), 1);
    EXPECT_EQ(count("puchase_return"), 1);
    EXPECT_EQ(column("SELECT Qty FROM stock1 ORDER BY srno"), (Strings{"4", "1"}));
    EXPECT_EQ(broken_figures(), Strings{});
    EXPECT_EQ(problems(), "");
}

// Case 4 (the posting half): a held basket belongs to its till; it is read
// without being deleted and goes in the transaction of the sale made of it.
TEST_F(Tills, AHeldBasketComesBackToItsTillAloneAndGoesWithItsSale) {
    purchase(database::conn(), "00001", "00101", "5");
    // a non-inventory item, as its settings tab saves it
    database::conn().exec("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES ('45', 'Bag', 0, 10)");
    database::conn().exec(
        "INSERT INTO new_item1 (Item_code, New_item, Cost_rate, Sell_rate) VALUES ('45', 'Bag', 0, 10)");
    auto hold = [&](const std::string& till, const std::string& code) {
        database::conn().exec("INSERT INTO tempry_save_sales (seles_inv, item_code, seles_qty, till, user_name) "
                    "VALUES ('00001', ?, '1', ?, 'Admin')",
                    code, till);
    };
    hold("till-a", "00101");
    hold("till-b", "00102");
    hold("till-a", "45");
    database::conn().exec("INSERT INTO tempry_save_sales (seles_inv, item_code, seles_qty) VALUES ('00001', '7', '1')");
    sale_posting::claim_unowned_held(database::conn(), "till-b",
                                     "Clerk");  // held before the shop had tills: the first till to look
    sale_posting::claim_unowned_held(database::conn(), "till-a", "Admin");  // nothing left to claim
    std::vector<std::int64_t> rows;
    Strings codes;
    for (auto rs = sale_posting::read_held(database::conn(), "till-a"); !rs.eof(); rs.move_next()) {
        rows.push_back(rs.field("srno").integer());
        codes.push_back(rs.field("item_code").text());
    }
    EXPECT_EQ(codes, (Strings{"00101", "45"}));
    EXPECT_EQ(column("SELECT item_code || '|' || till || '|' || user_name FROM tempry_save_sales WHERE item_code = '7'"),
              Strings{"7|till-b|Clerk"});
    EXPECT_EQ(count("tempry_save_sales"), 4);  // reading deletes nothing

    // a save that is refused keeps the basket
    sale_posting::SaleDocument d;
    d.number = "00001";
    d.customer = "00001";
    d.lines = {{"00101", "9", "80", "", ""}};
    d.held_rows = rows;
    EXPECT_THROW(
        {
            db::Transaction t(database::conn());
            sale_posting::post_sale(database::conn(), d);
            t.commit();
        },
        refusal::SaveRefused);
    EXPECT_EQ(count("tempry_save_sales"), 4);
    d.lines = {{"00101", "1", "80", "", ""}, {"45", "1", "10", "", ""}};
    {
        db::Transaction t(database::conn());
        sale_posting::post_sale(database::conn(), d);
        t.commit();
    }
    EXPECT_EQ(column("SELECT item_code FROM tempry_save_sales ORDER BY srno"), (Strings{"00102", "7"}));
}

TEST_F(Tills, AParkedPurchaseComesBackToItsTillAloneAndGoesWithItsSave) {
    auto park = [&](const std::string& till, const std::string& code) {
        database::conn().exec("INSERT INTO temparli_purchse (purchse_code, item_code, pur_qty, [user], till) "
                    "VALUES ('00001', ?, '2', 'Admin', ?)",
                    code, till);
    };
    park("till-a", "00101");
    park("till-b", "00102");
    std::vector<std::int64_t> rows;
    for (auto rs = posting::read_parked(database::conn(), "till-a"); !rs.eof(); rs.move_next())
        rows.push_back(rs.field("srno").integer());
    ASSERT_EQ(rows.size(), 1u);
    posting::PurchaseHeader h;
    h.number = "00001";
    h.supplier = "00001";
    h.parked_rows = rows;
    posting::post_purchase(database::conn(), h, {{"00101", "FA", cur("2"), cur("50"), cur("80"), ""}});
    EXPECT_EQ(column("SELECT item_code FROM temparli_purchse"), Strings{"00102"});
}

TEST_F(Tills, NewCodesOfItemsCustomersAndSuppliersAreNeverGivenTwice) {
    Till b;
    struct Case {
        doc_number::Kind kind;
        const char* insert;
        const char* codes;
        Strings pending, stored;
    };
    const Case cases[] = {
        {doc_number::Kind::StockItem, "INSERT INTO new_item1 (Item_code, New_item) VALUES (?, 'x')",
         "SELECT Item_code FROM new_item1 ORDER BY srno", {"00103", "00104"},
         {"00101", "00102", "00103", "00104", "00105", "00106"}},
        {doc_number::Kind::Customer, "INSERT INTO new_custem1 (custem_code, newcustem) VALUES (?, 'x')",
         "SELECT custem_code FROM new_custem1 ORDER BY srno", {"00002", "00003"},
         {"00001", "00002", "00003", "00004", "00005"}},
        {doc_number::Kind::Supplier, "INSERT INTO supplier1 (supplier_code, supplier_name) VALUES (?, 'x')",
         "SELECT supplier_code FROM supplier1 ORDER BY srno", {"00002", "00003"},
         {"00001", "00002", "00003", "00004", "00005"}},
    };
    for (const Case& k : cases) {
        // both entry windows proposed the same codes; the second save moves on
        for (db::Connection* c : {&database::conn(), &b.c}) {
            db::Transaction t(*c);
            doc_number::wait_turn(*c);
            for (const std::string& pending : k.pending) c->exec(k.insert, doc_number::take(*c, k.kind, pending));
            t.commit();
        }
        EXPECT_EQ(column(k.codes), k.stored) << doc_number::kind_name(k.kind);
    }
}

// ---- two tills at once -----------------------------------------------------------------

// What one till does in a round, each document checked first as its window
// checks it at entry (read outside the save, on the till's own connection)
// and proposed as its window proposes it; the other till does the same at
// the same time, so entries that were fine may no longer fit at the save.
void sale_on(db::Connection& c, const std::string& number, const std::string& code, const std::string& qty,
             bool second_window, const std::string& user, const rt::Time& time) {
    sale_posting::SaleDocument d;
    d.number = number;
    d.customer = "00001";
    d.lines.push_back({code, qty, "80", "", ""});
    d.discount = "0";
    d.layout = "16";
    d.tag = second_window ? "sales2_save" : "sales1_save";
    d.used_up_batch_costs_nothing = second_window;
    d.user = user;
    d.date = {2026, 12, 12};
    d.time = time;
    db::Transaction t(c);
    sale_posting::post_sale(c, d);
    t.commit();
}

struct Counter {
    int saved = 0, refused = 0;
    int waited_out = 0;  // saves tried again after the whole busy timeout
    Strings failures;    // anything but a refusal
};

void one_round(db::Connection& c, int till, int round, Counter& n) {
    const std::string item = round % 3 == 0 ? "00102" : "00101";
    const std::string user = "till" + std::to_string(till);
    const rt::Date day{2026, 12, 12};

    // The save runs in a transaction that takes the turn first and only then
    // its moment, so the moments follow the order the saves were written in
    // (the shop checks replay them in that order); the posting's own turn and
    // transaction nest inside.
    // A till that waited out the whole busy timeout for the other till's
    // save (a machine too loaded to finish it in time) tries again, as the
    // cashier told "The database is busy, try again" would; a busy answer
    // that came without that wait is a fault.
    auto attempt = [&](const char* what, const std::function<void(const rt::Time&)>& save) {
        for (int tries = 1;; ++tries) {
            const auto started = std::chrono::steady_clock::now();
            try {
                db::Transaction t(c);
                doc_number::wait_turn(c);
                save(next_moment());
                t.commit();
                ++n.saved;
            } catch (const refusal::SaveRefused&) {
                ++n.refused;
            } catch (const rt::Error& e) {
                const bool waited_out = e.number == rt::ErrDbBusy &&
                                        std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(1000);
                if (waited_out && tries < 3) {
                    ++n.waited_out;
                    continue;
                }
                n.failures.push_back(std::string(what) + " of till " + std::to_string(till) + " round " +
                                     std::to_string(round) + ": " + std::to_string(e.number) + " " + e.description);
            }
            return;
        }
    };
    auto in_hand = [&](const std::string& code) {
        return posting::stock_in_hand(c, code).value_or(Currency());
    };
    // the two columns of the newest row, read in one statement: the other
    // till may add a row between two reads, and a pair from two rows would
    // not belong together
    auto newest = [&](const char* sql) {
        auto rs = c.read(sql);
        if (rs.eof()) return std::pair<std::string, std::string>();
        return std::pair(rs.field(std::size_t(0)).text_or(""), rs.field(std::size_t(1)).text_or(""));
    };
    // goods received: 2 units
    attempt("purchase", [&](const rt::Time& time) {
        posting::PurchaseHeader h;
        h.number = doc_number::next_number(c, doc_number::Kind::Purchase);
        h.supplier = "00001";
        h.date = day;
        h.time = time;
        h.user = user;
        posting::post_purchase(c, h, {{item, "FA", cur("2"), cur("50"), cur("80"), ""}});
    });
    // a sale of what the screen showed in stock, up to 2
    const Currency shown = in_hand(item);
    if (shown > Currency()) {
        const std::string qty = (shown < cur("2") ? shown : cur("2")).text();
        const std::string number = doc_number::next_number(c, doc_number::Kind::SalesInvoice);
        attempt("sale", [&](const rt::Time& time) { sale_on(c, number, item, qty, false, user, time); });
    }
    // a return of what is still returnable on the newest invoice, whoever sold it
    const auto last_sale = newest("SELECT sales_invoice, item FROM sale_invoice ORDER BY srno DESC");
    const std::string& invoice = last_sale.first;
    const std::string& sold = last_sale.second;
    if (!invoice.empty()) {
        const Currency left = sales_return::returnable_qty(c, sold, invoice);
        if (left > Currency()) {
            const std::string number = doc_number::next_number(c, doc_number::Kind::SalesReturn);
            attempt("sales return", [&](const rt::Time& time) {
                sales_return::Header h;
                h.number = number;
                h.customer = "00001";
                h.date = day;
                h.time = time;
                h.user = user;
                sales_return::post(c, h, {{sold, invoice, left, cur("80"), "", ""}});
            });
        }
    }
    // a purchase return of one unit of the newest batch still holding stock
    const auto last_batch = newest("SELECT item_code, puchase_code FROM stock_replas1 ORDER BY srno DESC");
    const std::string& batch_item = last_batch.first;
    const std::string& from = last_batch.second;
    if (!from.empty() && in_hand(batch_item) >= cur("1")) {
        const std::string number = doc_number::next_number(c, doc_number::Kind::PurchaseReturn);
        attempt("purchase return", [&](const rt::Time& time) {
            posting::ReturnHeader h;
            h.number = number;
            h.supplier = "00001";
            h.date = day;
            h.time = time;
            h.user = user;
            posting::post_purchase_return(c, h, {{batch_item, from, cur("1"), cur("50"), "", ""}});
        });
    }
    // the second sale window: one unit
    if (in_hand(item) >= cur("1")) {
        const std::string number = doc_number::next_number(c, doc_number::Kind::SalesInvoice);
        attempt("second window sale",
                [&](const rt::Time& time) { sale_on(c, number, item, "1", true, user, time); });
    }
}

TEST_F(Tills, TwoTillsSavingAHundredRoundsAtOnceKeepEveryFigureWhole) {
    Till a, b;
    Counter na, nb;
    std::atomic<int> ready{0};
    auto run = [&](db::Connection& c, int till, Counter& n) {
        ready.fetch_add(1);
        while (ready.load() < 2) std::this_thread::yield();
        for (int round = 0; round < 100; ++round) one_round(c, till, round, n);
    };
    std::thread ta(run, std::ref(a.c), 1, std::ref(na));
    std::thread tb(run, std::ref(b.c), 2, std::ref(nb));
    ta.join();
    tb.join();
    EXPECT_EQ(na.failures, Strings{});
    EXPECT_EQ(nb.failures, Strings{});
    EXPECT_GT(na.saved, 100);
    EXPECT_GT(nb.saved, 100);

    // every document has its own number, given once
    struct Series {
        const char* kind;
        const char* documents;  // one row per document: number and its header
    };
    for (const Series& s :
         {Series{"invoice", "SELECT sales_invoice FROM sale_invoice GROUP BY sales_invoice, [time], user_name, wfrom"},
          Series{"sales return", "SELECT seles_return_code FROM seles_return GROUP BY seles_return_code, [user]"},
          Series{"purchase", "SELECT purchse_code FROM purchase GROUP BY purchse_code, [user]"},
          Series{"purchase return", "SELECT puchase_return_code FROM puchase_return GROUP BY puchase_return_code, [user]"}}) {
        const Strings numbers = column(s.documents);
        const std::set<std::string> distinct(numbers.begin(), numbers.end());
        EXPECT_EQ(distinct.size(), numbers.size()) << s.kind << " numbers shared by two documents";
        EXPECT_EQ(value(std::string("SELECT count(*) FROM doc_number WHERE kind = '") + s.kind + "'"),
                  std::to_string(numbers.size()))
            << s.kind;
    }
    EXPECT_EQ(value("SELECT count(DISTINCT user_name) FROM sale_invoice"), "2");
    EXPECT_EQ(broken_figures(), Strings{});
    EXPECT_EQ(problems(), "");
}

}  // namespace
