// The lock flags and quick edits of items, customers and suppliers, saved
// with no window loaded: every table that holds what an edit changes agrees
// afterwards; a save writes only what its user changed, over what the list
// showed, so another till's changes to other fields and rows stay; a row
// removed, or a field changed, at another till after it was listed refuses
// the whole save with words, writing nothing.
#include "form/domain/database.h"
#include "form/domain/master_edit.h"
#include "form/domain/refusal.h"
#include "form/domain/stock_snapshot.h"
#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "support/fixture.h"
#include "support/short_write.h"

#include <map>

using namespace testing_support;
using Strings = std::vector<std::string>;
using master_edit::Lock;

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
        database::conn().exec(
            "INSERT INTO new_item1 (Item_code, New_item, Sell_rate, ROL_Qty, Ro_Qty, Cost_rate, lock) "
            "VALUES (?, ?, ?, 5, 10, 4, '0')",
            code, name, sell);
        if (std::stoi(code) <= 100)
            database::conn().exec("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES (?, ?, 4, ?)",
                                  code, name, sell);
        else if (stock_row)
            database::conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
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
    Till() { c.open("DSN=" + database::dsn_name); }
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
    const std::map<std::string, master_edit::ItemShown> listed{{"00102", {"Rice", cur("80"), cur("5")}},
                                                               {"5", {"Bag", cur("2"), cur("5")}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        master_edit::save_item_changes(database::conn(), {},
                                   master_edit::ItemEdit{c.code, listed.at(c.code), c.name, cur(c.sell), cur(c.rol)});
        EXPECT_EQ(item_rows(c.code), c.after);
    }
    EXPECT_EQ(item_rows("00101"), "Soap/12.5/5/0 | Soap/12.5/0 | -");  // no other item changed

    // the stock value sums the sell rates the stock rows hold: the edited one
    stock_snapshot::stock_snapshot();
    EXPECT_EQ(value("select total_sel_cost from total_cost"), "1263");
}

TEST_F(Edits, LocksAreWrittenForTheListedItemsInBothTables) {
    item("00101", "Soap", "12.5");
    item("00102", "Rice", "80", false);  // its stock row is lost: the item master is flagged alone
    item("00103", "Tea", "9");
    database::conn().exec("UPDATE new_item1 SET lock = '1' WHERE Item_code = '00103'");
    database::conn().exec("UPDATE stock1 SET lochs = '1' WHERE Item_code = '00103'");
    master_edit::save_item_changes(database::conn(), {{"00101", false, true}, {"00102", false, true}}, std::nullopt);
    EXPECT_EQ(column("select Item_code || ':' || lock from new_item1 order by srno"),
              (Strings{"00101:1", "00102:1", "00103:1"}));  // 00103 not listed: kept
    EXPECT_EQ(column("select Item_code || ':' || lochs from stock1 order by srno"), (Strings{"00101:1", "00103:1"}));
    master_edit::save_item_changes(database::conn(), {{"00101", true, false}, {"00103", true, false}}, std::nullopt);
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
        std::optional<master_edit::ItemEdit> edit;
        refusal::RefusalKind kind;
        const char* words;
    } cases[] = {
        {"a listed item",
         {{"00101", false, true}, {"00103", false, true}},
         master_edit::ItemEdit{"00102", {"Rice", cur("80"), cur("5")}, "Rice", cur("90"), cur("5")},
         refusal::RefusalKind::Missing,
         "Item 00103 is not in the item list"},
        {"the edited item",
         {{"00101", false, true}},
         master_edit::ItemEdit{"00103", {"Tea", cur("9"), cur("5")}, "Tea", cur("10"), cur("5")},
         refusal::RefusalKind::Missing,
         "Item 00103 is not in the item list"},
        {"an edit without a name",
         {{"00101", false, true}},
         master_edit::ItemEdit{"00102", {"Rice", cur("80"), cur("5")}, "  ", cur("90"), cur("5")},
         refusal::RefusalKind::Invalid,
         "Item 00102 needs a name: nothing was saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            master_edit::save_item_changes(database::conn(), c.locks, c.edit);
            ADD_FAILURE() << "saved";
        } catch (const refusal::SaveRefused& r) {
            EXPECT_EQ(r.kind, c.kind);
            EXPECT_EQ(r.description, c.words);
        }
        EXPECT_EQ(item_rows("00101") + " " + item_rows("00102"), before);
        EXPECT_FALSE(database::conn().in_transaction());
    }
}

// The list's side of an edit is values: a figure is the same however it
// was drawn or stored, a stored text that is no figure (lettered by a hand
// edit) is handed back as none and stays as it is unless the user replaces
// it, and a figure handed over as none where the list read one is a
// window's fault: a logic_error, never "changed at another till".
TEST_F(Edits, AnEditComparesTheListedFiguresAsValues) {
    item("00101", "Soap", "2.49");
    item("00102", "Rice", "80");
    write_unchecked("UPDATE new_item1 SET Sell_rate = 'abc' WHERE Item_code = '00102'");
    const master_edit::ItemShown soap{"Soap", cur("2.49"), cur("5")}, rice{"Rice", std::nullopt, cur("5")};
    const std::string before = item_rows("00101") + " " + item_rows("00102");
    struct Case {
        const char* what;
        master_edit::ItemEdit edit;
    } faults[] = {
        {"a sell rate", {"00101", soap, "Soap", std::nullopt, cur("5")}},
        {"a reorder level", {"00101", soap, "Soap 2", cur("2.49"), std::nullopt}},
    };
    for (const Case& c : faults) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(master_edit::save_item_changes(database::conn(), {{"00101", false, true}}, c.edit), std::logic_error);
        EXPECT_EQ(item_rows("00101") + " " + item_rows("00102"), before);
        EXPECT_FALSE(database::conn().in_transaction());
    }

    master_edit::save_item_changes(database::conn(), {},
                                   master_edit::ItemEdit{"00101", soap, "Soap 100g", cur("2.49"), cur("5")});
    master_edit::save_item_changes(database::conn(), {},
                                   master_edit::ItemEdit{"00102", rice, "Rice 2kg", std::nullopt, cur("5")});
    EXPECT_EQ(item_rows("00101"), "Soap 100g/2.49/5/0 | Soap 100g/2.49/0 | -");
    EXPECT_EQ(item_rows("00102"), "Rice 2kg/abc/5/0 | Rice 2kg/80/0 | -");
    // the lettered rate replaced: over a stored text still no figure, and
    // refused once another till has put a figure there
    const master_edit::ItemShown rice_2kg{"Rice 2kg", std::nullopt, cur("5")};
    Till other;
    other.c.exec("UPDATE new_item1 SET Sell_rate = 85 WHERE Item_code = '00102'");
    EXPECT_THROW(master_edit::save_item_changes(database::conn(), {},
                                                master_edit::ItemEdit{"00102", rice_2kg, "Rice 2kg", cur("90"), cur("5")}),
                 refusal::SaveRefused);
    write_unchecked("UPDATE new_item1 SET Sell_rate = 'n/a' WHERE Item_code = '00102'");
    master_edit::save_item_changes(database::conn(), {},
                                   master_edit::ItemEdit{"00102", rice_2kg, "Rice 2kg", cur("90"), cur("5")});
    EXPECT_EQ(item_rows("00102"), "Rice 2kg/90/5/0 | Rice 2kg/90/0 | -");
}

// The customers' and suppliers' tables, as the twin report windows save them.
struct PartyTable {
    named_rows::Party party;
    const char* insert;  // code, name
    const char* rows;    // every row, oldest first
    const char* gone;    // the refusal for code 00003
};
const PartyTable party_tables[] = {
    {named_rows::Party::Customer,
     "INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack, useaname) "
     "VALUES (1, ?, ?, 'Main St', 'Town', '0771', '0', 'Admin')",
     "select custem_code || ':' || chack || ':' || newcustem || '/' || address || '/' || cite || '/' || telephone "
     "|| '/' || useaname from new_custem1 order by srno",
     "Customer 00003 is not in the customer list"},
    {named_rows::Party::Supplier,
     "INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack, username) "
     "VALUES (?, ?, 'Main St', 'Town', '0771', '0', 'Admin')",
     "select supplier_code || ':' || chack || ':' || supplier_name || '/' || address || '/' || cite || '/' || "
     "telephon || '/' || username from supplier1 order by srno",
     "Supplier 00003 is not in the supplier list"},
};

TEST_F(Edits, PartyLocksEditAndTheFirstPartyKeptUnlocked) {
    for (const PartyTable& t : party_tables) {
        SCOPED_TRACE(t.gone);
        for (const char* code : {"00001", "00002", "00003"})
            database::conn().exec(t.insert, code, std::string("P") + code);
        // the first party ticked too: the shop never locks it
        master_edit::save_party_changes(
            database::conn(), t.party, {{"00001", false, true}, {"00002", false, true}},
            master_edit::PartyEdit{
                "00003", {"P00003", "Main St", "Town", "0771"}, {"Bob's Bakery", "", "Port", "0112"}});
        EXPECT_EQ(column(t.rows), (Strings{"00001:0:P00001/Main St/Town/0771/Admin",
                                           "00002:1:P00002/Main St/Town/0771/Admin",
                                           "00003:0:Bob's Bakery//Port/0112/Admin"}));
        // a party not listed keeps its flag
        master_edit::save_party_changes(database::conn(), t.party, {{"00003", false, true}}, std::nullopt);
        EXPECT_EQ(column(t.rows)[1].substr(0, 8), "00002:1:");
        EXPECT_EQ(column(t.rows)[2].substr(0, 8), "00003:1:");
    }
}

TEST_F(Edits, APartyGoneAtAnotherTillRefusesTheWholeSave) {
    Till other;
    for (const PartyTable& t : party_tables) {
        SCOPED_TRACE(t.gone);
        for (const char* code : {"00001", "00002", "00003"})
            database::conn().exec(t.insert, code, std::string("P") + code);
        database::conn().exec(
            std::string(t.party == named_rows::Party::Customer ? "UPDATE new_custem1" : "UPDATE supplier1") +
            " SET chack = '1'");
        other.c.exec(t.party == named_rows::Party::Customer ? "DELETE FROM new_custem1 WHERE custem_code = '00003'"
                                                            : "DELETE FROM supplier1 WHERE supplier_code = '00003'");
        const Strings before = column(t.rows);
        struct Case {
            std::vector<Lock> locks;
            std::optional<master_edit::PartyEdit> edit;
            std::string words;
        } cases[] = {
            {{{"00002", true, false}, {"00003", true, false}}, std::nullopt, t.gone},
            {{{"00002", true, false}},
             master_edit::PartyEdit{"00003", {"P00003", "Main St", "Town", "0771"}, {"Cleo", "", "", ""}},
             t.gone},
            {{{"00002", true, false}},
             master_edit::PartyEdit{"00002", {"P00002", "Main St", "Town", "0771"}, {"", "", "", ""}},
             std::string(t.party == named_rows::Party::Customer ? "Customer" : "Supplier") +
                 " 00002 needs a name: nothing was saved"},
        };
        for (const Case& c : cases) {
            try {
                master_edit::save_party_changes(database::conn(), t.party, c.locks, c.edit);
                ADD_FAILURE() << "saved";
            } catch (const refusal::SaveRefused& r) {
                EXPECT_EQ(r.description, c.words);
            }
            EXPECT_EQ(column(t.rows), before);  // the first party's unlock not written either
        }
    }
}

// ---- two tills editing the same rows -----------------------------------------

// Both tills listed the items (00101 Soap 12.5, reorder 5, unlocked; 00102
// Rice 120, reorder 5, unlocked); the other till saves first, then this
// one, over what its list showed. A field only one of them changed keeps
// that change; a field both changed refuses this till's whole save, naming
// the row, and leaves the other till's value.
TEST_F(Edits, TwoTillsEditingItemsKeepEachOthersChanges) {
    const master_edit::ItemShown rice{"Rice", cur("120"), cur("5")};
    const std::string changed_words =
        "Item 00102 was changed at another till: it is shown as it is now; make your change again";
    struct Save {
        std::vector<Lock> locks;
        std::optional<master_edit::ItemEdit> edit;
    };
    struct Case {
        const char* what;
        Save other, mine;
        const char* refused;  // "" saved
        const char* after;    // 00101 | 00102 in the item master and the stock row
    } cases[] = {
        {"a price there, a name here",
         {{}, master_edit::ItemEdit{"00102", rice, "Rice", cur("130"), cur("5")}},
         {{}, master_edit::ItemEdit{"00102", rice, "Rice 2kg", cur("120"), cur("5")}},
         "",
         "Soap/12.5/5/0 | Soap/12.5/0 || Rice 2kg/130/5/0 | Rice 2kg/130/0"},
        {"a name there, a price and reorder level here",
         {{}, master_edit::ItemEdit{"00102", rice, "Rice 5kg", cur("120"), cur("5")}},
         {{}, master_edit::ItemEdit{"00102", rice, "Rice", cur("125"), cur("8")}},
         "",
         "Soap/12.5/5/0 | Soap/12.5/0 || Rice 5kg/125/8/0 | Rice 5kg/125/0"},
        {"a lock there, an edit of another item here",
         {{{"00101", false, true}}, std::nullopt},
         {{{"00102", false, true}}, master_edit::ItemEdit{"00102", rice, "Rice 2kg", cur("120"), cur("5")}},
         "",
         "Soap/12.5/5/1 | Soap/12.5/1 || Rice 2kg/120/5/1 | Rice 2kg/120/1"},
        {"a price both there and here",
         {{}, master_edit::ItemEdit{"00102", rice, "Rice", cur("130"), cur("5")}},
         {{{"00101", false, true}}, master_edit::ItemEdit{"00102", rice, "Rice 2kg", cur("125"), cur("5")}},
         changed_words.c_str(),
         "Soap/12.5/5/0 | Soap/12.5/0 || Rice/130/5/0 | Rice/130/0"},
        {"a name both there and here",
         {{}, master_edit::ItemEdit{"00102", rice, "Rice 5kg", cur("120"), cur("5")}},
         {{}, master_edit::ItemEdit{"00102", rice, "Rice 2kg", cur("120"), cur("5")}},
         changed_words.c_str(),
         "Soap/12.5/5/0 | Soap/12.5/0 || Rice 5kg/120/5/0 | Rice 5kg/120/0"},
        {"a lock both there and here",
         {{{"00102", false, true}}, std::nullopt},
         {{{"00102", false, true}}, std::nullopt},
         changed_words.c_str(),
         "Soap/12.5/5/0 | Soap/12.5/0 || Rice/120/5/1 | Rice/120/1"},
    };
    Till other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        database::conn().exec("DELETE FROM new_item1");
        database::conn().exec("DELETE FROM stock1");
        item("00101", "Soap", "12.5");
        item("00102", "Rice", "120");
        master_edit::save_item_changes(other.c, c.other.locks, c.other.edit);
        try {
            master_edit::save_item_changes(database::conn(), c.mine.locks, c.mine.edit);
            EXPECT_STREQ(c.refused, "");
        } catch (const refusal::SaveRefused& r) {
            EXPECT_EQ(r.kind, refusal::RefusalKind::Changed);
            EXPECT_EQ(r.description, c.refused);
        }
        auto stock_item = [&](const std::string& code) {
            const std::string rows = item_rows(code);
            return rows.substr(0, rows.size() - std::string(" | -").size());
        };
        EXPECT_EQ(stock_item("00101") + " || " + stock_item("00102"), c.after);
        EXPECT_FALSE(database::conn().in_transaction());
    }
}

// The same for customers and suppliers: each field compared alone, another
// till's lock on a party kept, a field both changed refused by name.
TEST_F(Edits, TwoTillsEditingPartiesKeepEachOthersChanges) {
    Till other;
    for (const PartyTable& t : party_tables) {
        const std::string who = t.party == named_rows::Party::Customer ? "Customer" : "Supplier";
        SCOPED_TRACE(who);
        const master_edit::PartyFields listed{"P00003", "Main St", "Town", "0771"};
        auto edit = [&](const char* name, const char* address, const char* telephone) {
            return master_edit::PartyEdit{"00003", listed, {name, address, "Town", telephone}};
        };
        struct Save {
            std::vector<Lock> locks;
            std::optional<master_edit::PartyEdit> edit;
        };
        struct Case {
            const char* what;
            Save other, mine;
            std::string refused;
            Strings after;  // flag:name/address/city/telephone, rows 00002 and 00003
        } cases[] = {
            {"a telephone there, an address here",
             {{}, edit("P00003", "Main St", "0999")},
             {{}, edit("P00003", "Quay 1", "0771")},
             "",
             {"00002:0:P00002/Main St/Town/0771/Admin", "00003:0:P00003/Quay 1/Town/0999/Admin"}},
            {"a lock there, another party's lock and edit here",
             {{{"00003", false, true}}, std::nullopt},
             {{{"00002", false, true}}, master_edit::PartyEdit{"00002", {"P00002", "Main St", "Town", "0771"},
                                                         {"Bob", "Main St", "Town", "0771"}}},
             "",
             {"00002:1:Bob/Main St/Town/0771/Admin", "00003:1:P00003/Main St/Town/0771/Admin"}},
            {"a name both there and here",
             {{}, edit("Cleo", "Main St", "0771")},
             {{{"00002", false, true}}, edit("Clea", "Main St", "0771")},
             who + " 00003 was changed at another till: it is shown as it is now; make your change again",
             {"00002:0:P00002/Main St/Town/0771/Admin", "00003:0:Cleo/Main St/Town/0771/Admin"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            database::conn().exec(std::string("DELETE FROM ") +
                                  (t.party == named_rows::Party::Customer ? "new_custem1" : "supplier1"));
            for (const char* code : {"00001", "00002", "00003"})
                database::conn().exec(t.insert, code, std::string("P") + code);
            master_edit::save_party_changes(other.c, t.party, c.other.locks, c.other.edit);
            try {
                master_edit::save_party_changes(database::conn(), t.party, c.mine.locks, c.mine.edit);
                EXPECT_EQ(c.refused, "");
            } catch (const refusal::SaveRefused& r) {
                EXPECT_EQ(r.kind, refusal::RefusalKind::Changed);
                EXPECT_EQ(r.description, c.refused);
            }
            const Strings rows = column(t.rows);
            EXPECT_EQ(Strings(rows.begin() + 1, rows.end()), c.after);
        }
    }
}

// A save writes the rows and fields its user changed and no other: the
// rows it left alone, and the first party when it is unlocked already, are
// never written (another till's write there is never undone).
TEST_F(Edits, OnlyTheRowsAndFieldsChangedAreWritten) {
    item("00101", "Soap", "12.5");
    item("00102", "Rice", "120");
    item("00103", "Tea", "9");
    database::conn().exec(
        "INSERT INTO new_custem1 (srno1, custem_code, newcustem, chack) VALUES (1, '00001', 'Walk-in', '0'), "
        "(2, '00002', 'Bob', '0'), (3, '00003', 'Cleo', '1')");
    database::conn().exec("CREATE TABLE written (what TEXT)");
    const struct {
        const char* table;
        const char* says;
    } watched[] = {
        {"new_item1", "'item ' || NEW.Item_code || ' ' || (OLD.New_item IS NOT NEW.New_item) || "
                      "(OLD.Sell_rate IS NOT NEW.Sell_rate) || (OLD.ROL_Qty IS NOT NEW.ROL_Qty) || (OLD.lock IS NOT NEW.lock)"},
        {"stock1", "'stock ' || NEW.Item_code"},
        {"new_custem1", "'customer ' || NEW.custem_code"},
    };
    for (const auto& w : watched)
        database::conn().exec(std::string("CREATE TRIGGER seen_") + w.table + " AFTER UPDATE ON " + w.table +
                              " BEGIN INSERT INTO written VALUES (" + w.says + "); END");
    // the list as read: every box as it was but Soap's, ticked; Rice's name changed
    master_edit::save_item_changes(
        database::conn(), {{"00101", false, true}, {"00102", false, false}, {"00103", false, false}},
        master_edit::ItemEdit{"00102", {"Rice", cur("120"), cur("5")}, "Rice 2kg", cur("120"), cur("5")});
    EXPECT_EQ(column("select what from written order by rowid"),
              (Strings{"item 00101 0001", "stock 00101", "item 00102 1000", "stock 00102"}));
    database::conn().exec("DELETE FROM written");
    // Cleo unlocked; the walk-in customer is unlocked already
    master_edit::save_party_changes(database::conn(), named_rows::Party::Customer,
                                    {{"00002", false, false}, {"00003", true, false}}, std::nullopt);
    EXPECT_EQ(column("select what from written order by rowid"), (Strings{"customer 00003"}));
}

// Another till writes at the moment this till saves its edits: this till
// waits for that write, as a document save does, and its own is stored.
TEST_F(Edits, EditsWaitForAnotherTillsShortWrite) {
    db::Connection till;
    watch_waits([&] { till.open("DSN=" + database::dsn_name); });
    item("00101", "Soap", "12.5");
    database::conn().exec(std::string(party_tables[0].insert), "00001", "Anne");
    {
        ShortWrite other(db_file_, "INSERT INTO sec_log (name) VALUES ('other till')");
        master_edit::save_item_changes(till, {{"00101", false, true}},
                                   master_edit::ItemEdit{"00101", {"Soap", cur("12.5"), cur("5")}, "Soap", cur("13"), cur("5")});
        EXPECT_TRUE(other.met());
    }
    {
        ShortWrite other(db_file_, "INSERT INTO sec_log (name) VALUES ('other till')");
        master_edit::save_party_changes(
            till, named_rows::Party::Customer, {},
            master_edit::PartyEdit{"00001", {"Anne", "Main St", "Town", "0771"}, {"Anne", "Main St", "Town", "0772"}});
        EXPECT_TRUE(other.met());
    }
    EXPECT_EQ(item_rows("00101"), "Soap/13/5/1 | Soap/13/1 | -");
    EXPECT_EQ(value("select telephone from new_custem1"), "0772");
    EXPECT_EQ(count("sec_log"), 2);
}

}  // namespace
