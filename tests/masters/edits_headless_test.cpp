// The lock flags and quick edits of items, customers and suppliers, saved
// with no window loaded: every table that holds what an edit changes agrees
// afterwards, and a row removed at another till after it was listed refuses
// the whole save with words, writing nothing.
#include "form/domain/database.h"
#include "form/domain/master_edit.h"
#include "form/domain/refusal.h"
#include "form/domain/stock_snapshot.h"
#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "support/fixture.h"

using namespace testing_support;
using Strings = std::vector<std::string>;
using masters::Lock;

namespace {

rt::Currency cur(const char* t) { return rt::Currency::parse(t); }

class Edits : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        connect();
    }
    void TearDown() override {
        EXPECT_TRUE(ui::loaded_forms().empty());
        DbTest::TearDown();
    }
    // An item master row; a stock item (code above 100) with its stock row,
    // a non-inventory code with its non_item row.
    void item(const std::string& code, const std::string& name, const std::string& sell, bool stock_row = true) {
        conn().exec("INSERT INTO new_item1 (Item_code, New_item, Sell_rate, ROL_Qty, Ro_Qty, Cost_rate, lock) "
                    "VALUES (?, ?, ?, 5, 10, 4, '0')",
                    code, name, sell);
        if (std::stoi(code) <= 100)
            conn().exec("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES (?, ?, 4, ?)", code,
                        name, sell);
        else if (stock_row)
            conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
                        "VALUES (?, ?, 3, '0', ?, 4)",
                        code, name, sell);
    }
    // What every table holding an item says of it, "-" for a table without its row.
    std::string item_rows(const std::string& code) {
        auto one = [&](const std::string& sql) {
            const std::string v = value(sql + " = '" + code + "'");
            return v.empty() ? std::string("-") : v;
        };
        return one("select New_item || '/' || Sell_rate || '/' || ROL_Qty || '/' || lock from new_item1 where Item_code") +
               " | " + one("select new_item || '/' || sell_price || '/' || lochs from stock1 where Item_code") + " | " +
               one("select item || '/' || sell_price from non_item where item_code");
    }
};

// Another program on the same shop: its own connection.
struct Till {
    db::Connection c;
    Till() { c.open("DSN=" + dsn_name); }
};

TEST_F(Edits, AnItemEditReachesEveryTableThatHoldsItsNameAndSellRate) {
    item("00101", "Soap", "12.5");
    item("00102", "Rice", "80");
    item("5", "Bag", "2");
    struct Case {
        const char* code;
        const char* name;
        const char* sell;
        const char* rol;
        const char* after;
    } cases[] = {
        // a stock item: its stock row follows; the reorder level is the item master's alone
        {"00102", "Rice O'Neil", "1250.5", "9", "Rice O'Neil/1250.5/9/0 | Rice O'Neil/1250.5/0 | -"},
        // a non-inventory code: the row the counter sells it from follows
        {"5", "Paper Bag", "2.25", "0", "Paper Bag/2.25/0/0 | - | Paper Bag/2.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        masters::save_item_changes(conn(), {}, masters::ItemEdit{c.code, c.name, cur(c.sell), cur(c.rol)});
        EXPECT_EQ(item_rows(c.code), c.after);
    }
    EXPECT_EQ(item_rows("00101"), "Soap/12.5/5/0 | Soap/12.5/0 | -");  // no other item changed

    // the stock value sums the sell rates the stock rows hold: the edited one
    stock_snapshot();
    EXPECT_EQ(value("select total_sel_cost from total_cost"), "1263");
}

TEST_F(Edits, LocksAreWrittenForTheListedItemsInBothTables) {
    item("00101", "Soap", "12.5");
    item("00102", "Rice", "80", false);  // its stock row is lost: the item master is flagged alone
    item("00103", "Tea", "9");
    conn().exec("UPDATE new_item1 SET lock = '1' WHERE Item_code = '00103'");
    conn().exec("UPDATE stock1 SET lochs = '1' WHERE Item_code = '00103'");
    masters::save_item_changes(conn(), {{"00101", true}, {"00102", true}}, std::nullopt);
    EXPECT_EQ(column("select Item_code || ':' || lock from new_item1 order by srno"),
              (Strings{"00101:1", "00102:1", "00103:1"}));  // 00103 not listed: kept
    EXPECT_EQ(column("select Item_code || ':' || lochs from stock1 order by srno"), (Strings{"00101:1", "00103:1"}));
    masters::save_item_changes(conn(), {{"00101", false}, {"00103", false}}, std::nullopt);
    EXPECT_EQ(column("select lock from new_item1 order by srno"), (Strings{"0", "1", "0"}));
    EXPECT_EQ(column("select lochs from stock1 order by srno"), (Strings{"0", "0"}));
}

TEST_F(Edits, AnItemGoneAtAnotherTillRefusesTheWholeSave) {
    item("00101", "Soap", "12.5");
    item("00102", "Rice", "80");
    item("00103", "Tea", "9");
    Till other;
    other.c.exec("DELETE FROM new_item1 WHERE Item_code = '00103'");
    const std::string before = item_rows("00101") + " " + item_rows("00102");
    struct Case {
        const char* what;
        std::vector<Lock> locks;
        std::optional<masters::ItemEdit> edit;
        RefusalKind kind;
        const char* words;
    } cases[] = {
        {"a listed item", {{"00101", true}, {"00103", true}}, masters::ItemEdit{"00102", "Rice", cur("90"), cur("5")},
         RefusalKind::Missing, "Item 00103 is not in the item list"},
        {"the edited item", {{"00101", true}}, masters::ItemEdit{"00103", "Tea", cur("10"), cur("5")},
         RefusalKind::Missing, "Item 00103 is not in the item list"},
        {"an edit without a name", {{"00101", true}}, masters::ItemEdit{"00102", "  ", cur("90"), cur("5")},
         RefusalKind::Invalid, "Item 00102 needs a name: nothing was saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            masters::save_item_changes(conn(), c.locks, c.edit);
            ADD_FAILURE() << "saved";
        } catch (const SaveRefused& r) {
            EXPECT_EQ(r.kind, c.kind);
            EXPECT_EQ(r.description, c.words);
        }
        EXPECT_EQ(item_rows("00101") + " " + item_rows("00102"), before);
        EXPECT_FALSE(conn().in_transaction());
    }
}

// The customers' and suppliers' tables, as the twin report windows save them.
struct PartyTable {
    Party party;
    const char* insert;  // code, name
    const char* rows;    // every row, oldest first
    const char* gone;    // the refusal for code 00003
};
const PartyTable party_tables[] = {
    {Party::Customer,
     "INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack, useaname) "
     "VALUES (1, ?, ?, 'Main St', 'Town', '0771', '0', 'Admin')",
     "select custem_code || ':' || chack || ':' || newcustem || '/' || address || '/' || cite || '/' || telephone "
     "|| '/' || useaname from new_custem1 order by srno",
     "Customer 00003 is not in the customer list"},
    {Party::Supplier,
     "INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack, username) "
     "VALUES (?, ?, 'Main St', 'Town', '0771', '0', 'Admin')",
     "select supplier_code || ':' || chack || ':' || supplier_name || '/' || address || '/' || cite || '/' || "
     "telephon || '/' || username from supplier1 order by srno",
     "Supplier 00003 is not in the supplier list"},
};

TEST_F(Edits, PartyLocksEditAndTheFirstPartyKeptUnlocked) {
    for (const PartyTable& t : party_tables) {
        SCOPED_TRACE(t.gone);
        for (const char* code : {"00001", "00002", "00003"}) conn().exec(t.insert, code, std::string("P") + code);
        // the first party ticked too: the shop never locks it
        masters::save_party_changes(conn(), t.party, {{"00001", true}, {"00002", true}},
                                    masters::PartyEdit{"00003", "Bob's Bakery", "", "Port", "0112"});
        EXPECT_EQ(column(t.rows), (Strings{"00001:0:P00001/Main St/Town/0771/Admin",
                                           "00002:1:P00002/Main St/Town/0771/Admin",
                                           "00003:0:Bob's Bakery//Port/0112/Admin"}));
        // a party not listed keeps its flag
        masters::save_party_changes(conn(), t.party, {{"00003", true}}, std::nullopt);
        EXPECT_EQ(column(t.rows)[1].substr(0, 8), "00002:1:");
        EXPECT_EQ(column(t.rows)[2].substr(0, 8), "00003:1:");
    }
}

TEST_F(Edits, APartyGoneAtAnotherTillRefusesTheWholeSave) {
    Till other;
    for (const PartyTable& t : party_tables) {
        SCOPED_TRACE(t.gone);
        for (const char* code : {"00001", "00002", "00003"}) conn().exec(t.insert, code, std::string("P") + code);
        conn().exec(std::string(t.party == Party::Customer ? "UPDATE new_custem1" : "UPDATE supplier1") +
                    " SET chack = '1'");
        other.c.exec(t.party == Party::Customer ? "DELETE FROM new_custem1 WHERE custem_code = '00003'"
                                                : "DELETE FROM supplier1 WHERE supplier_code = '00003'");
        const Strings before = column(t.rows);
        struct Case {
            std::vector<Lock> locks;
            std::optional<masters::PartyEdit> edit;
            std::string words;
        } cases[] = {
            {{{"00002", false}, {"00003", false}}, std::nullopt, t.gone},
            {{{"00002", false}}, masters::PartyEdit{"00003", "Cleo", "", "", ""}, t.gone},
            {{{"00002", false}},
             masters::PartyEdit{"00002", "", "", "", ""},
             std::string(t.party == Party::Customer ? "Customer" : "Supplier") + " 00002 needs a name: nothing was saved"},
        };
        for (const Case& c : cases) {
            try {
                masters::save_party_changes(conn(), t.party, c.locks, c.edit);
                ADD_FAILURE() << "saved";
            } catch (const SaveRefused& r) {
                EXPECT_EQ(r.description, c.words);
            }
            EXPECT_EQ(column(t.rows), before);  // the first party's unlock not written either
        }
    }
}

}  // namespace
