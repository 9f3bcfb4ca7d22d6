// The masters read by code or name with no window loaded: the first row of
// a code in the order stored (the newest for the reorder list's supplier),
// none for a code no row holds, NULL texts read as empty, and stored figures
// handed over as they are (NULL and lettered ones too) for each window to
// read by its own rule. And the masters listed: every row in the order
// stored, locked ones and twins too, a search's rows by the typed text
// taken literally, and the first row stored.
#include "form/domain/database.h"
#include "form/domain/master_rows.h"
#include "platform/db/connection.h"
#include "platform/db/number_bounds.h"
#include "support/fixture.h"

using namespace testing_support;

namespace {

// These tests need a connection and no window. They join the fields of a row with slashes and
// compare the text, so one string checks the fields and their order at once.
class MasterRows : public DbTest {
protected:
    // The base set-up has to run before connect(), and the tests then take the open connection
    // from database::conn().
    void SetUp() override {
        DbTest::SetUp();
        connect();
    }
    // Makes a NULL figure visible as "NULL" and gives other values as their raw text, so a stored
    // 'abc' can be told from a missing figure.
    static std::string shown(const db::Value& v) { return v.is_null() ? "NULL" : v.raw(); }
};

// The same codes are asked of all three readers, so each case also shows in which tables a code is
// absent. 00101 has an item and a stock row but is no non-inventory item; 5 is the reverse.
TEST_F(MasterRows, ItemsStockRowsAndNonInventoryItemsByCode) {
    auto& c = database::conn();
    // The two rows of 00103 differ in name, lock and figures, so taking the second one, or mixing
    // the two, would show in the joined text.
    c.exec("INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock, Sell_rate) VALUES "
           "('00101', 'Soap', 5, 10, 4, '0', 12.5), ('00102', NULL, NULL, NULL, NULL, NULL, NULL), "
           "('00103', 'First', 1, 1, 1, '1', 1), ('00103', 'Second', 2, 2, 2, '0', 2), ('A104', 'Lettered', 1, 1, 1, "
           "'0', 1)");
    c.exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) VALUES "
           "('00101', 'Soap', 3, '0', 12.5, 4), ('00102', NULL, NULL, NULL, NULL, NULL), "
           "('00103', 'First', 7, '1', 1, 1), ('00103', 'Second', 8, '0', 2, 2)");
    c.exec("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES "
           "('5', 'Bag', 1.25, 2), ('6', NULL, NULL, NULL), ('7', 'First', 1, 1), ('7', 'Second', 2, 2)");
    // The lettered figures are written after the plain rows are in, over figures that were valid:
    // the sell rate 12.5 of 00101 becomes '12,5x' and its quantity 3 becomes 'three'.
    write_unchecked("UPDATE new_item1 SET Sell_rate = '12,5x', Cost_rate = 'abc' WHERE Item_code = '00101';"
                    "UPDATE stock1 SET Qty = 'three' WHERE Item_code = '00101';"
                    "UPDATE non_item SET sell_price = '2 x' WHERE item_code = '5'");

    // The expected texts follow the field order in the comments. In "//NULL/NULL/NULL" the name
    // and lock are empty texts and the three figures are NULL.
    struct Case {
        const char* code;
        const char* item;   // name/lock/ROL/Ro/cost/sell, "-" for no row
        const char* stock;  // name/lock/qty/sell/cost
        const char* non;    // name/cost/sell
    } cases[] = {
        // lettered figures as stored; what a reader makes of them is its own
        {"00101", "Soap/0/5/10/abc/12,5x", "Soap/0/three/12.5/4", "-"},
        // NULL texts empty, NULL figures NULL
        {"00102", "//NULL/NULL/NULL/NULL", "//NULL/NULL/NULL", "-"},
        // two rows of one code: the first stored
        {"00103", "First/1/1/1/1/1", "First/1/7/1/1", "-"},
        // codes compare without case, as the keys do
        {"a104", "Lettered/0/1/1/1/1", "-", "-"},
        {"5", "-", "-", "Bag/1.25/2 x"},
        {"6", "-", "-", "/NULL/NULL"},
        {"7", "-", "-", "First/1/1"},
        {"00199", "-", "-", "-"},
        {"", "-", "-", "-"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const auto item = master_rows::item_by_code(c, k.code);
        // A missing row gives "-", which differs from a row of NULLs, since that still yields its
        // slashes. The optional is tested before its fields are read.
        EXPECT_EQ(item ? item->name + "/" + item->lock + "/" + shown(item->reorder_level) + "/" +
                             shown(item->reorder_qty) + "/" + shown(item->cost_rate) + "/" + shown(item->sell_rate)
                       : "-",
                  k.item);
        const auto stock = master_rows::stock_by_code(c, k.code);
        EXPECT_EQ(stock ? stock->name + "/" + stock->lock + "/" + shown(stock->qty) + "/" + shown(stock->sell_price) +
                              "/" + shown(stock->cost_price)
                        : "-",
                  k.stock);
        const auto non = master_rows::non_item_by_code(c, k.code);
        EXPECT_EQ(non ? non->name + "/" + shown(non->cost_price) + "/" + shown(non->sell_price) : "-", k.non);
    }
    // the code as stored, not as asked for
    EXPECT_EQ(master_rows::item_by_code(c, "a104")->code, "A104");
    // a lettered figure reaches the window as no figure, never as 0 or a part of it
    EXPECT_FALSE(db::posting_figure(master_rows::item_by_code(c, "00101")->sell_rate));
    EXPECT_FALSE(db::posting_figure(master_rows::stock_by_code(c, "00101")->qty));
    // The counterpart to the lettered figures: a plain one is read as an amount. The 7 is from the
    // first row stored under 00103; the second holds 8.
    EXPECT_EQ(db::posting_figure(master_rows::stock_by_code(c, "00103")->qty), rt::Currency::parse("7"));
}

// Customers and suppliers come back as the same Party type, so one table of cases covers both, by
// code and by name.
TEST_F(MasterRows, CustomersAndSuppliersByCodeAndName) {
    auto& c = database::conn();
    // Customer 00002 has an empty address but a NULL city, the pair that the address checks at the
    // end rely on. The doubled apostrophe is SQL for a single one, so the stored name is O'Brien.
    c.exec("INSERT INTO new_custem1 (custem_code, newcustem, address, cite, telephone, chack) VALUES "
           "('00001', 'Silva', '12 Main St', 'Kandy', '081', '0'), ('00002', 'O''Brien', '', NULL, NULL, NULL), "
           "('00003', NULL, NULL, NULL, NULL, NULL), ('00004', 'Twin', 'first', 'x', 'x', '0'), "
           "('00004', 'Twin', 'second', 'y', 'y', '1')");
    // Three suppliers are called Twin and two of them share code 00002. The differing addresses
    // tell which row was returned.
    c.exec("INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack) VALUES "
           "('00001', 'Acme', '1 Road', 'Galle', '091', '0'), ('00002', 'Twin', 'first', 'x', 'x', '0'), "
           "('00002', 'Twin', 'second', 'y', 'y', '1'), ('00003', 'Twin', 'third', 'z', 'z', '0')");
    // Six fields with five slashes between them: "00003/////" is a code followed by five empty
    // texts, which is how NULL columns must arrive.
    const auto text = [](const std::optional<master_rows::Party>& p) {
        return p ? p->code + "/" + p->name + "/" + p->address + "/" + p->city + "/" + p->telephone + "/" + p->flag
                 : std::string("-");
    };
    struct Case {
        const char* what;
        // A pointer to the reader under test. The customer and supplier readers share this
        // signature, which lets a case name its own function. customer_address_by_code returns
        // something else and is checked separately below.
        std::optional<master_rows::Party> (*read)(db::Connection&, const std::string&);
        const char* key;
        const char* found;
    } cases[] = {
        {"customer by code", master_rows::customer_by_code, "00001", "00001/Silva/12 Main St/Kandy/081/0"},
        {"customer by name, an apostrophe in it", master_rows::customer_by_name, "o'brien", "00002/O'Brien////"},
        {"customer with NULL columns", master_rows::customer_by_code, "00003", "00003/////"},
        {"two customers of one code: the first", master_rows::customer_by_code, "00004", "00004/Twin/first/x/x/0"},
        {"two customers of one name: the first", master_rows::customer_by_name, "Twin", "00004/Twin/first/x/x/0"},
        {"no such customer", master_rows::customer_by_code, "00009", "-"},
        {"a supplier's code is no customer's name", master_rows::customer_by_name, "Acme", "-"},
        {"supplier by code", master_rows::supplier_by_code, "00001", "00001/Acme/1 Road/Galle/091/0"},
        {"supplier by name: the first of three", master_rows::supplier_by_name, "TWIN", "00002/Twin/first/x/x/0"},
        {"two suppliers of one code: the first", master_rows::supplier_by_code, "00002", "00002/Twin/first/x/x/0"},
        {"two suppliers of one code: the newest", master_rows::newest_supplier_by_code, "00002",
         "00002/Twin/second/y/y/1"},
        {"no such supplier", master_rows::supplier_by_name, "Nobody", "-"},
        {"no supplier of a blank code", master_rows::newest_supplier_by_code, "", "-"},
    };
    // The row of 'second' is expected from newest_supplier_by_code alone; for the same code 00002
    // supplier_by_code gives 'first'.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(text(k.read(c, k.key)), k.found);
    }

    // a stored address: NULL kept apart from the empty text
    const auto address = [&](const char* code) {
        // Three outcomes are kept apart: no such customer, a NULL address and a text. The row is
        // tested before its value, and the quotes make an empty text visible as ''.
        const auto a = master_rows::customer_address_by_code(c, code);
        return !a ? std::string("-") : a->is_null() ? std::string("NULL") : "'" + a->raw() + "'";
    };
    EXPECT_EQ(address("00001"), "'12 Main St'");
    EXPECT_EQ(address("00002"), "''");
    EXPECT_EQ(address("00003"), "NULL");
    EXPECT_EQ(address("00009"), "-");
}

TEST_F(MasterRows, PartiesListedInTheOrderStored) {
    auto& c = database::conn();
    // Asked while the tables are still empty: the first row is then absent and the list has no
    // entries, with no error raised.
    EXPECT_FALSE(master_rows::first_customer(c));
    EXPECT_FALSE(master_rows::first_supplier(c));
    EXPECT_TRUE(master_rows::customers(c).empty());
    // stored out of code order, the first one locked, a twin code, NULL columns
    c.exec("INSERT INTO new_custem1 (custem_code, newcustem, address, cite, telephone, chack) VALUES "
           "('00003', 'Locked Ltd', 'a', 'b', 'c', '1'), ('00001', 'Silva', '12 Main St', 'Kandy', '081', '0'), "
           "('00002', NULL, NULL, NULL, NULL, NULL), ('00001', 'Silva', 'again', '', '', '0'), "
           "('00004', '50% off_sale', 'x', 'y', 'z', '0'), ('00005', '50 percent', 'x', 'y', 'z', '0')");
    // A_1 and AB1, and likewise Under_score and Under-score, differ just where the underscore
    // stands. If "_" matched any character, a search would return both.
    c.exec("INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack) VALUES "
           "('00002', 'Acme', '1 Road', 'Galle', '091', '1'), ('00001', NULL, NULL, NULL, NULL, NULL), "
           "('A_1', 'Under_score', '', '', '', '0'), ('AB1', 'Under-score', '', '', '', '0')");
    const auto text = [](const std::vector<master_rows::Party>& parties) {
        std::string out;
        for (const auto& p : parties)
            out += p.code + "/" + p.name + "/" + p.address + "/" + p.city + "/" + p.telephone + "/" + p.flag + ";";
        return out;
    };
    // The twin of 00001 appears twice, each time at its own place, so the list is neither sorted
    // by code nor freed of duplicates.
    EXPECT_EQ(text(master_rows::customers(c)),
              "00003/Locked Ltd/a/b/c/1;00001/Silva/12 Main St/Kandy/081/0;00002/////;00001/Silva/again///0;"
              "00004/50% off_sale/x/y/z/0;00005/50 percent/x/y/z/0;");
    EXPECT_EQ(text(master_rows::suppliers(c)), "00002/Acme/1 Road/Galle/091/1;00001/////;A_1/Under_score////0;"
                                               "AB1/Under-score////0;");
    // the first stored, locked or not
    EXPECT_EQ(master_rows::first_customer(c)->name, "Locked Ltd");
    EXPECT_EQ(master_rows::first_supplier(c)->code, "00002");

    // Each code is followed by a blank, the last one too, so an empty result is "" and the
    // expected lists end in a blank.
    const auto codes = [](const std::vector<master_rows::Party>& parties) {
        std::string out;
        for (const auto& p : parties) out += p.code + " ";
        return out;
    };
    using Search = master_rows::Containing;
    // Leaving a box out differs from giving an empty text. With none there is no condition, so
    // supplier or customer rows with a NULL name stay in; with "" the name must be a text, and
    // 00002 drops out.
    const std::optional<std::string> none;
    // The rows are chosen to fail on a wildcard reading. "50%" would also find '50 percent', but
    // literally it is in '50% off_sale' alone. With both boxes filled a row must satisfy both: "3"
    // finds 00003, whose name lacks "50", so nothing is left.
    struct Case {
        const char* what;
        bool suppliers;
        Search search;
        const char* found;
    } cases[] = {
        {"no box: every row", false, {none, none}, "00003 00001 00002 00001 00004 00005 "},
        {"an empty box leaves out a NULL name", false, {none, ""}, "00003 00001 00001 00004 00005 "},
        {"an empty code box leaves out none", false, {"", none}, "00003 00001 00002 00001 00004 00005 "},
        {"code anywhere in it", false, {"1", none}, "00001 00001 "},
        {"name without case", false, {none, "SILVA"}, "00001 00001 "},
        {"'%' is no wildcard", false, {none, "50%"}, "00004 "},
        {"'_' is no wildcard", true, {none, "r_s"}, "A_1 "},
        {"'_' in a code", true, {"_", none}, "A_1 "},
        {"both boxes narrow", false, {"4", "50"}, "00004 "},
        {"both boxes, nothing holds both", false, {"3", "50"}, ""},
        {"a locked supplier is found", true, {none, "acme"}, "00002 "},
        {"a backslash is a letter", false, {none, "\\"}, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The same search type serves both lists; the flag picks the table that is read.
        EXPECT_EQ(codes(k.suppliers ? master_rows::suppliers(c, k.search) : master_rows::customers(c, k.search)),
                  k.found);
    }
}

TEST_F(MasterRows, ItemsStockRowsAndNonInventoryItemsListed) {
    auto& c = database::conn();
    // On empty tables the lists are empty and the count is 0.
    EXPECT_TRUE(master_rows::items(c).empty());
    EXPECT_EQ(master_rows::item_count(c), 0);
    EXPECT_TRUE(master_rows::stock_rows(c).empty());
    EXPECT_TRUE(master_rows::non_items(c).empty());
    // The codes are stored out of order and test what counts as a stock item: 00005 and 0100 do
    // not, while 00101, 00102 and ' 103' with its leading blank do.
    c.exec("INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock, Sell_rate) VALUES "
           "('00102', 'Tea', 5, 10, 4, '1', 12.5), ('00005', 'Bag', NULL, NULL, 1, '0', 2), "
           "('00101', NULL, NULL, NULL, NULL, NULL, NULL), (' 103', 'Blank led', 1, 1, 1, '0', 1), "
           "('0100', 'Hundred', 1, 1, 1, '0', 1)");
    c.exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) VALUES "
           "('00102', 'Tea', 3, '1', 12.5, 4), ('00101', NULL, NULL, NULL, NULL, NULL), "
           "('00104', '5%_mix', 1, '0', 1, 1)");
    c.exec("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES "
           "('7', 'Bag', 1.25, 2), ('5', NULL, NULL, NULL)");
    // Listing a row must hand over a lettered figure unchanged, just as reading it by code does.
    // One bad figure must not drop the row or stop the list.
    write_unchecked("UPDATE new_item1 SET Sell_rate = '12,5x' WHERE Item_code = '00102';"
                    "UPDATE stock1 SET Qty = 'three' WHERE Item_code = '00101'");

    // Each row ends in a semicolon, so the number of rows and their order are part of the
    // comparison.
    const auto items = [&](const std::vector<master_rows::Item>& list) {
        std::string out;
        for (const auto& i : list)
            out += i.code + "/" + i.name + "/" + i.lock + "/" + shown(i.reorder_level) + "/" + shown(i.reorder_qty) +
                   "/" + shown(i.cost_rate) + "/" + shown(i.sell_rate) + ";";
        return out;
    };
    // Equal to the five rows inserted: the count takes in locked items and codes that are no stock
    // codes.
    EXPECT_EQ(master_rows::item_count(c), 5);
    // every row in the order stored, locked and non-inventory ones too
    EXPECT_EQ(items(master_rows::items(c)), "00102/Tea/1/5/10/4/12,5x;00005/Bag/0/NULL/NULL/1/2;"
                                            "00101///NULL/NULL/NULL/NULL;"
                                            " 103/Blank led/0/1/1/1/1;0100/Hundred/0/1/1/1/1;");
    // the stock items alone, as is_stock_code reads a code
    EXPECT_EQ(items(master_rows::stock_items(c)), "00102/Tea/1/5/10/4/12,5x;00101///NULL/NULL/NULL/NULL;"
                                                  " 103/Blank led/0/1/1/1/1;");

    // Prints the quantity before the two prices, sell before cost, so the expected texts below
    // read name, lock, quantity, sell, cost after the code.
    const auto stock = [&](const std::vector<master_rows::StockRow>& list) {
        std::string out;
        for (const auto& r : list)
            out += r.code + "/" + r.name + "/" + r.lock + "/" + shown(r.qty) + "/" + shown(r.sell_price) + "/" +
                   shown(r.cost_price) + ";";
        return out;
    };
    using Search = master_rows::Containing;
    const std::optional<std::string> none;
    // All three codes contain "10", so in the case with "t" it is the name that narrows the list
    // to Tea. With both boxes empty, 00101 is left out for its NULL name.
    struct Case {
        const char* what;
        Search search;
        const char* found;
    } cases[] = {
        {"every stock row", {none, none}, "00102/Tea/1/3/12.5/4;00101///three/NULL/NULL;00104/5%_mix/0/1/1/1;"},
        {"both boxes empty: no NULL name", {"", ""}, "00102/Tea/1/3/12.5/4;00104/5%_mix/0/1/1/1;"},
        {"code and name", {"10", "t"}, "00102/Tea/1/3/12.5/4;"},
        {"'%' and '_' literally", {none, "%_"}, "00104/5%_mix/0/1/1/1;"},
        {"nothing holds it", {"9", none}, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(stock(master_rows::stock_rows(c, k.search)), k.found);
    }

    // Stored as 7 then 5, and listed that way. The row with a NULL name stays in, its name read as
    // empty and its prices still NULL.
    std::string non;
    for (const auto& n : master_rows::non_items(c))
        non += n.code + "/" + n.name + "/" + shown(n.cost_price) + "/" + shown(n.sell_price) + ";";
    EXPECT_EQ(non, "7/Bag/1.25/2;5//NULL/NULL;");
}

}  // namespace
