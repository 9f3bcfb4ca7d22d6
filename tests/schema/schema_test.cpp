// The shop database as the windows see it through the data source: every
// table and column, numbers out of shown amounts, dates and times, case,
// code comparisons, the batch view, column lengths and row order.
#include <algorithm>
#include <string>
#include <vector>

#include "form/domain/shop.h"
#include "form/domain/stock_item.h"
#include "platform/db/connection.h"
#include "platform/db/sqlite_dialect.h"
#include "platform/rt/action.h"
#include "platform/rt/error.h"
#include "support/fixture.h"
#include "tables.h"

using testing_support::DbTest;
using namespace schema_data;

namespace {

std::string bracket(const std::string& name) { return "[" + name + "]"; }

// "INSERT INTO t ([a], [b]) VALUES (?, ?)" over the given columns.
std::string insert_sql(const Table& t, const std::vector<const Column*>& cols) {
    std::string names, marks;
    for (auto* c : cols) {
        names += (names.empty() ? "" : ", ") + bracket(c->name);
        marks += marks.empty() ? "?" : ", ?";
    }
    return std::string("INSERT INTO ") + t.name + " (" + names + ") VALUES (" + marks + ")";
}

std::vector<const Column*> written_columns(const Table& t) {
    std::vector<const Column*> out;
    for (auto& c : t.columns)
        if (c.kind != Key) out.push_back(&c);
    return out;
}

}  // namespace

class Schema : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        connect();
    }
    std::vector<std::string> rows(const std::string& sql) { return column(sql); }
};

TEST_F(Schema, EveryTableHasEveryColumnTheWindowsName) {
    for (auto& t : tables()) {
        // spelled exactly so, in this order
        std::vector<std::string> expected;
        for (auto& c : t.columns) expected.emplace_back(c.name);
        EXPECT_EQ(rows(std::string("SELECT name FROM pragma_table_info('") + t.name + "')"), expected) << t.name;
        // and found by name through the data source (which cuts a name at its
        // last '.': seles_money.[0.5] is written, never read)
        auto rs = database::conn().query(std::string("SELECT * FROM ") + t.name + " WHERE 0");
        for (auto& c : t.columns)
            if (std::string(c.name).find('.') == std::string::npos) {
                EXPECT_TRUE(rs.has_column(c.name)) << t.name << "." << c.name;
            }
        EXPECT_EQ(count(t.name), 0) << t.name << " starts empty";
    }
}

TEST_F(Schema, EveryViewOffersTheColumnsItsReadersName) {
    for (auto& v : views()) {
        auto rs = database::conn().query(std::string("SELECT * FROM ") + v.name + " WHERE 0");
        for (auto* c : v.columns) EXPECT_TRUE(rs.has_column(c)) << v.name << "." << c;
    }
    EXPECT_EQ(count("pass"), 0);
}

// One row per table holding a shown amount in every amount column, a date
// and a time: every column reads back as the windows expect, and so it does
// after the amounts are rewritten by an UPDATE.
TEST_F(Schema, EveryColumnReadsBackAsItsKindAndAmountsBecomeNumbers) {
    for (auto& t : tables()) {
        auto cols = written_columns(t);
        db::Params values;
        for (auto* c : cols) {
            switch (c->kind) {
            case Row: values.emplace_back(std::string("1")); break;
            case Text: values.emplace_back(std::string("x")); break;
            case Num: values.emplace_back(std::string("1,250.00 ")); break;
            case Day: values.emplace_back(std::string("2026/03/05")); break;
            case Clock: values.emplace_back(std::string("09:05:07")); break;
            case Key: break;
            }
        }
        database::conn().execute(insert_sql(t, cols), values);

        auto check = [&](double amount) {
            for (auto& c : t.columns) {
                auto rs = database::conn().query("SELECT " + bracket(c.name) + ", typeof(" + bracket(c.name) +
                                                 ") FROM " + t.name);
                ASSERT_FALSE(rs.eof()) << t.name;
                auto v = rs.field(std::size_t(0));
                std::string where = std::string(t.name) + "." + c.name;
                switch (c.kind) {
                case Key:
                case Row: EXPECT_EQ(v.integer(), 1) << where; break;
                case Text: EXPECT_EQ(v.text(), "x") << where; break;
                case Num:
                    EXPECT_EQ(v.number(), amount) << where << " holds " << v.raw();
                    EXPECT_NE(rs.field(std::size_t(1)).text(), "text") << where << " holds " << v.raw();
                    break;
                case Day: EXPECT_EQ(v.text(), "05/03/2026") << where; break;
                case Clock: EXPECT_EQ(v.text(), "01/01/1900 09:05:07") << where; break;
                }
            }
        };
        check(1250);

        for (const char* shown : {".50", ""}) {
            std::string sets;
            db::Params again;
            for (auto* c : cols) {
                if (c->kind != Num) continue;
                sets += (sets.empty() ? "" : ", ") + bracket(c->name) + " = ?";
                again.emplace_back(std::string(shown));
            }
            if (sets.empty()) break;
            database::conn().execute(std::string("UPDATE ") + t.name + " SET " + sets, again);
            check(*shown ? 0.5 : 0);
        }
    }
}

// The shop's settings version moves with every insert, update and delete of
// a settings table the program keeps in memory, and with no write of any
// other table (a sale, a rights or numbers save, a report's rows).
TEST_F(Schema, TheSettingsVersionMovesWithTheShopsSettingsAndNothingElse) {
    const auto version = [&] { return shop::read_settings_version(database::conn()).value_or(-1); };
    EXPECT_EQ(version(), 0);
    const std::vector<std::string> kept = shop::shop_tables();
    ASSERT_FALSE(kept.empty());
    std::size_t kept_seen = 0;
    for (auto& t : tables()) {
        auto cols = written_columns(t);
        db::Params values;
        for (auto* c : cols) {
            switch (c->kind) {
            case Row: values.emplace_back(std::string("1")); break;
            case Text: values.emplace_back(std::string("x")); break;
            case Num: values.emplace_back(std::string("5")); break;
            case Day: values.emplace_back(std::string("2026/03/05")); break;
            case Clock: values.emplace_back(std::string("09:05:07")); break;
            case Key: break;
            }
        }
        const bool moves = std::find(kept.begin(), kept.end(), std::string(t.name)) != kept.end();
        kept_seen += moves;
        const std::string first = bracket(cols.front()->name);
        const std::pair<const char*, std::string> writes[] = {
            {"insert", insert_sql(t, cols)},
            {"update", std::string("UPDATE ") + t.name + " SET " + first + " = " + first},
            {"delete", std::string("DELETE FROM ") + t.name},
        };
        for (const auto& [what, sql] : writes) {
            const std::int64_t before = version();
            database::conn().execute(sql, std::string(what) == "insert" ? values : db::Params{});
            if (moves) EXPECT_GT(version(), before) << t.name << ": " << what;
            else EXPECT_EQ(version(), before) << t.name << ": " << what;
        }
    }
    EXPECT_EQ(kept_seen, kept.size()) << "a table the shop reads is not among the written tables";
    // the one row cannot be doubled
    EXPECT_THROW(database::conn().exec("INSERT INTO settings_version (srno, version) VALUES (2, 0)"), rt::Error);
}

// A read of the settings version that fails on a database that keeps it
// fails the action that asked, and the next action asks again: the shop is
// still read again only when the version moved. Only a database without the
// table keeps no version, and its shop is read at every use.
TEST_F(Schema, AFailedReadOfTheSettingsVersionFailsThatActionAlone) {
    shop::forget_shop();
    const auto held = shop::current_shop();
    const auto in_action = [] {
        const rt::ActionScope key;
        return shop::current_shop();
    };
    EXPECT_EQ(in_action(), held);
    // the version's column renamed under the program: its read fails
    database::conn().exec("ALTER TABLE settings_version RENAME COLUMN version TO moved");
    EXPECT_THROW(in_action(), rt::Error);
    database::conn().exec("ALTER TABLE settings_version RENAME COLUMN moved TO version");
    EXPECT_EQ(in_action(), held);
    EXPECT_EQ(in_action(), held);

    database::conn().exec("DROP TABLE settings_version");
    const auto first = in_action();
    EXPECT_NE(first, held);
    EXPECT_NE(in_action(), first);
}

TEST_F(Schema, ShownAmountsWrittenIntoSqlTextAreStoredAsTheirNumbers) {
    struct Case {
        const char* shown;
        double number;
    } cases[] = {
        {"1,250.00 ", 1250}, {".50", 0.5},           {"", 0},     {" 12 ", 12},
        {"-1,234.56", -1234.56}, {"1,000,000.25", 1000000.25}, {"0.00", 0}, {"7", 7},
    };
    for (auto& c : cases) {
        database::conn().execute("DELETE FROM sale_invoice");
        database::conn().execute("INSERT INTO sale_invoice (sales_invoice, amount) VALUES ('00001', " +
                                 db::sqlite::quote(c.shown) + ")");
        EXPECT_EQ(database::conn().scalar("SELECT amount FROM sale_invoice").number(), c.number)
            << "'" << c.shown << "'";
        database::conn().execute("UPDATE sale_invoice SET amount = " + db::sqlite::quote(c.shown));
        EXPECT_EQ(database::conn().scalar("SELECT amount FROM sale_invoice").number(), c.number)
            << "'" << c.shown << "'";
        EXPECT_NE(value("SELECT typeof(amount) FROM sale_invoice"), "text") << c.shown;
    }
    // Sums see the numbers.
    database::conn().execute("DELETE FROM sale_invoice");
    for (const char* a : {"1,250.00 ", ".50", "", "2,000.25"})
        database::conn().exec("INSERT INTO sale_invoice (net_sale_amount) VALUES (?)", a);
    EXPECT_EQ(database::conn().scalar("SELECT sum(net_sale_amount) FROM sale_invoice").number(), 3250.75);
    // Text that is no number at all is refused, and the number stays.
    EXPECT_THROW(database::conn().exec("UPDATE sale_invoice SET amount = ?", "n/a"), rt::Error);
    EXPECT_EQ(value("SELECT count(*) FROM sale_invoice WHERE amount IS NOT NULL"), "0");
}

TEST_F(Schema, DatesAndTimesRoundTripAndCompareInCalendarOrder) {
    const char* rows_[][2] = {
        {"2025/12/31", "23:59:59"}, {"2026/01/01", "08:59:59"}, {"2026/01/31", "09:00:00"},
        {"2026/02/01", "09:59:59"}, {"2026/12/01", "10:00:00"},
    };
    for (auto& r : rows_)
        database::conn().exec("INSERT INTO sale_invoice (sales_invoice, [date], [time]) VALUES ('1', ?, ?)", r[0],
                              r[1]);

    EXPECT_EQ(rows("SELECT [date] FROM sale_invoice WHERE [date] >= '2026/01/01' AND [date] <= '2026/01/31' "
                   "ORDER BY srno"),
              (std::vector<std::string>{"2026/01/01", "2026/01/31"}));
    EXPECT_EQ(rows("SELECT [time] FROM sale_invoice WHERE [time] >= '09:00:00' AND [time] < '10:00:00' "
                   "ORDER BY srno"),
              (std::vector<std::string>{"09:00:00", "09:59:59"}));
    EXPECT_EQ(rows("SELECT [date] FROM sale_invoice WHERE [date] < '2026/01/01'"),
              (std::vector<std::string>{"2025/12/31"}));
    EXPECT_EQ(rows("SELECT [date] FROM sale_invoice ORDER BY [date] DESC LIMIT 1"),
              (std::vector<std::string>{"2026/12/01"}));

    auto rs = database::conn().read("SELECT [date], [time] FROM sale_invoice WHERE [date] = ?", "2026/02/01");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["date"].text(), "01/02/2026");
    EXPECT_EQ(rs["date"].date(), (rt::Date{2026, 2, 1}));
    EXPECT_EQ(rs["time"].text().substr(11), "09:59:59");
}

TEST_F(Schema, TextEqualityIgnoresCase) {
    database::conn().exec("INSERT INTO setting_username (username, name) VALUES (?, ?)", "Admin", "Owner");
    database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem) VALUES (?, ?)", "ab001", "Corner Shop");
    database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES (?, ?)", "00001", "Fresh Foods");
    struct Case {
        const char* sql;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"SELECT username FROM setting_username WHERE username = ?", "ADMIN", "Admin"},
        {"SELECT username FROM setting_username WHERE username = ?", "admin", "Admin"},
        {"SELECT custem_code FROM new_custem WHERE custem_code = ?", "AB001", "ab001"},
        {"SELECT newcustem FROM new_custem WHERE newcustem = ?", "corner SHOP", "Corner Shop"},
        {"SELECT supplier_name FROM supplier WHERE supplier_name LIKE ?", "%FRESH%", "Fresh Foods"},
    };
    for (auto& c : cases) {
        auto rs = database::conn().read(c.sql, c.typed);
        ASSERT_FALSE(rs.eof()) << c.sql << " with " << c.typed;
        EXPECT_EQ(rs.field(std::size_t(0)).text(), c.stored) << "the stored spelling comes back";
    }
}

// Whether a code is a stock item's is one rule, in the program and in its
// queries: above 100, read leniently. The condition the queries use picks
// from the item master the very codes the program calls stock items.
TEST_F(Schema, TheProgramAndItsQueriesTakeTheSameCodesForStockItems) {
    const struct Case {
        const char* code;
        bool stock;
    } cases[] = {
        {"100", false},   {"101", true},    {"00101", true},  {"0100", false}, {"", false},
        {"abc", false},   {" 101", true},   {"101 ", true},   {"1 01", true},  {"\t10\n1\r", true},
        {"1e3", true},    {"1e", false},    {"100e-1", false}, {"100.5", true}, {"100.0", false},
        {"-101", false},  {"+101", true},   {"101abc", true}, {"abc101", false}, {"0x65", false},
        {"1,250", false}, {".5e3", true},   {"100.", false},  {"-", false},
    };
    std::vector<std::string> stock_codes;
    for (const Case& c : cases) {
        EXPECT_EQ(stock_item::is_stock_code(c.code), c.stock) << "[" << c.code << "]";
        database::conn().exec("INSERT INTO new_item1 (Item_code, New_item) VALUES (?, ?)", c.code, "item");
        if (c.stock) stock_codes.push_back(c.code);
    }
    EXPECT_EQ(
        rows("SELECT Item_code FROM new_item WHERE " + stock_item::stock_code_sql("Item_code") + " ORDER BY srno"),
        stock_codes);
}

// Codes are text and keep their leading zeros; a comparison with a number
// casts the code (the rule window authors follow).
TEST_F(Schema, CodesKeepLeadingZerosAndCompareAsNumbersWhenCast) {
    for (const char* code : {"00050", "5", "00101", "0150", "100", "101"})
        database::conn().exec("INSERT INTO new_item1 (Item_code, New_item) VALUES (?, ?)", code, "item");
    EXPECT_EQ(rows("SELECT Item_code FROM new_item WHERE CAST(Item_code AS NUMERIC) > 100 ORDER BY srno"),
              (std::vector<std::string>{"00101", "0150", "101"}));
    EXPECT_EQ(rows("SELECT Item_code FROM new_item WHERE CAST(Item_code AS NUMERIC) > 100 ORDER BY srno DESC "
                   "LIMIT 1"),
              (std::vector<std::string>{"101"}));
    // Equality and ranges between codes compare the texts.
    EXPECT_EQ(rows("SELECT Item_code FROM new_item1 WHERE Item_code = '00050'"),
              (std::vector<std::string>{"00050"}));
    EXPECT_EQ(rows("SELECT Item_code FROM new_item1 WHERE Item_code >= '00100' AND Item_code <= '00150' "
                   "ORDER BY srno"),
              (std::vector<std::string>{"00101"}));
}

TEST_F(Schema, RowNumbersIncreaseAndTheNewestRowComesFirst) {
    for (const char* n : {"00005", "00001", "00003"})
        database::conn().exec("INSERT INTO setting_numer ([Sales Invoice]) VALUES (?)", n);
    EXPECT_EQ(value("SELECT [Sales Invoice] FROM setting_numer ORDER BY Srno DESC"), "00003");
    EXPECT_EQ(rows("SELECT srno FROM setting_numer ORDER BY srno"), (std::vector<std::string>{"1", "2", "3"}));

    // Rights saves are numbered by the program as text; they order as numbers.
    for (const char* n : {"9", "10", "2"})
        database::conn().exec("INSERT INTO pre_dis (Srno, se, username) VALUES (?, '2 - Display', 'User1')", n);
    EXPECT_EQ(value("SELECT Srno FROM pre_dis WHERE username = 'user1' ORDER BY Srno DESC"), "10");
}

TEST_F(Schema, ViewsListTheirRowsOldestFirstWithoutBeingAsked) {
    for (const char* code : {"00003", "00001", "00002"})
        database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem) VALUES (?, 'c')", code);
    EXPECT_EQ(rows("SELECT custem_code FROM new_custem "),
              (std::vector<std::string>{"00003", "00001", "00002"}));
    EXPECT_EQ(value("SELECT custem_code FROM new_custem ORDER BY srno DESC"), "00002");

    for (const char* code : {"9", "3", "7"})
        database::conn().exec(
            "INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES (?, 'n', '.50', '')", code);
    EXPECT_EQ(rows("SELECT Item_code FROM non_item1"), (std::vector<std::string>{"9", "3", "7"}));
    EXPECT_EQ(value("SELECT sell_price FROM non_item1 WHERE Item_code = '3'"), "0");
}

TEST_F(Schema, BatchViewGivesStockedBatchesOldestFirstAndWritesThrough) {
    struct Batch {
        const char* purchase;
        const char* item;
        const char* qty;
    } batches[] = {
        {"00001", "00101", "5"}, {"00002", "00101", "0"}, {"00003", "00102", "4"},
        {"00004", "00101", "7"}, {"00005", "00101", "2.5"},
    };
    for (auto& b : batches)
        database::conn().exec("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                    "VALUES (?, ?, ?, '1,250.00', '1,500.00')",
                    b.purchase, b.item, b.qty);

    // The batches of one item that still hold stock, oldest first, also
    // when the reading asks for no order.
    EXPECT_EQ(rows("SELECT srno FROM stock_replas1 WHERE item_code = '00101'"),
              (std::vector<std::string>{"1", "4", "5"}));
    EXPECT_EQ(value("SELECT pur_cost FROM stock_replas1 WHERE item_code = '00101'"), "1250");

    // A sale takes the oldest batch empty and part of the next one, by srno
    // written as text, as the sale windows write it.
    database::conn().execute("UPDATE stock_replas1 SET pur_qty = '0' WHERE srno = '1'");
    database::conn().execute("UPDATE stock_replas1 SET pur_qty = '6.5' WHERE (srno = '4')");
    EXPECT_EQ(rows("SELECT pur_qty FROM stock_replas ORDER BY srno"),
              (std::vector<std::string>{"0", "0", "4", "6.5", "2.5"}));
    EXPECT_EQ(rows("SELECT srno FROM stock_replas1 WHERE item_code = '00101'"),
              (std::vector<std::string>{"4", "5"}));
    database::conn().exec("UPDATE stock_replas1 SET pur_qty = ? WHERE srno = ?", "1,000.25 ", 5);
    EXPECT_EQ(database::conn().scalar("SELECT pur_qty FROM stock_replas WHERE srno = 5").number(), 1000.25);

    // The sales return's reading of emptied batches compares numbers.
    for (int i = 0; i < 6; ++i)
        database::conn().exec("INSERT INTO stock_replas (puchase_code, item_code, pur_qty) VALUES ('x', '00101', '0')");
    EXPECT_EQ(rows("SELECT srno FROM stock_replas WHERE pur_qty <= '0' AND item_code = '00101' AND srno < '10' "
                   "ORDER BY srno DESC"),
              (std::vector<std::string>{"9", "8", "7", "6", "2", "1"}));
}

// The stock-unbalance list adds up every item's batches at each log-in:
// their quantities come from an index of code and quantity, without a read
// of each batch's row; the sale still finds an item's batches by code.
TEST_F(Schema, AnItemsBatchQuantitiesAreReadFromAnIndexAlone) {
    auto plan = [](const std::string& sql) {
        std::string said;
        for (auto rs = database::conn().read("EXPLAIN QUERY PLAN " + sql, "00101"); !rs.eof(); rs.move_next())
            said += rs.field("detail").text() + "; ";
        return said;
    };
    EXPECT_NE(plan("SELECT sum(pur_qty) FROM stock_replas WHERE item_code = ?").find("COVERING INDEX"),
              std::string::npos);
    EXPECT_NE(plan("SELECT pur_qty, pur_cost FROM stock_replas WHERE item_code = ? ORDER BY srno").find("INDEX"),
              std::string::npos);
}

TEST_F(Schema, ReorderListsStockItemsAtOrBelowTheirReorderLevel) {
    struct Item {
        const char* code;
        const char* rol;
        const char* qty;  // nullptr: no stock row (non-inventory)
    } items[] = {
        {"00101", "10", "3"}, {"00102", "10", "10"}, {"00103", "5", "4.5"}, {"00050", "10", nullptr},
        {"00150", "2", "-1"},
    };
    for (auto& i : items) {
        database::conn().exec(
            "INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate) VALUES (?, ?, ?, '20', '.50')",
            i.code, std::string("item ") + i.code, i.rol);
        if (i.qty)
            database::conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty) VALUES (?, 'x', ?)", i.code, i.qty);
    }
    // 00102 stands at its level (listed), 00050 is no stock item
    EXPECT_EQ(rows("SELECT Item_code FROM reoder"), (std::vector<std::string>{"00101", "00102", "00103", "00150"}));
    EXPECT_EQ(rows("SELECT Item_code FROM reoder WHERE Item_code >= '00101' AND Item_code <= '00120'"),
              (std::vector<std::string>{"00101", "00102", "00103"}));
    auto rs = database::conn().query("SELECT * FROM reoder");
    EXPECT_EQ(rs["qty"].number(), 3);
    EXPECT_EQ(rs["Ro_Qty"].number(), 20);
    EXPECT_EQ(rs["Cost_rate"].number(), 0.5);
    EXPECT_EQ(rs["New_item"].text(), "item 00101");
}

TEST_F(Schema, TooLongTextIsRefusedWithItsErrorAndWritesNothing) {
    for (auto& t : tables()) {
        for (auto& c : t.columns) {
            if (c.kind != Text) continue;
            std::string sql = std::string("INSERT INTO ") + t.name + " (" + bracket(c.name) + ") VALUES (?)";
            try {
                database::conn().exec(sql, std::string(std::size_t(c.width) + 1, 'w'));
                ADD_FAILURE() << t.name << "." << c.name << " took " << c.width + 1 << " letters";
            } catch (const rt::Error& e) {
                EXPECT_EQ(e.number, rt::ErrTextTooLong) << t.name << "." << c.name << ": " << e.description;
            }
            EXPECT_EQ(count(t.name), 0) << t.name;
            database::conn().exec(sql, std::string(std::size_t(c.width), 'w'));  // the full width fits
            database::conn().execute(std::string("DELETE FROM ") + t.name);
        }
    }
    // Inside a document's transaction the whole document is undone.
    try {
        db::Transaction tr(database::conn());
        database::conn().exec("INSERT INTO sale_invoice (sales_invoice, item) VALUES ('00001', '00101')");
        database::conn().exec("INSERT INTO sale_invoice (sales_invoice, item) VALUES ('00001', ?)",
                              std::string(51, '1'));
        tr.commit();
        FAIL() << "the long code must be refused";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::ErrTextTooLong);
    }
    EXPECT_EQ(count("sale_invoice"), 0);
}

TEST_F(Schema, AnApostropheIsStoredAndFoundLikeAnyLetter) {
    const std::string name = "O'Brien's Corner";
    database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem, address) VALUES ('00001', ?, ?)", name,
                          "1 King's Road");
    database::conn().execute("INSERT INTO new_custem1 (custem_code, newcustem) VALUES ('00002', " +
                             db::sqlite::quote(name) + ")");
    EXPECT_EQ(rows("SELECT custem_code FROM new_custem WHERE newcustem = " + db::sqlite::quote(name)),
              (std::vector<std::string>{"00001", "00002"}));
    auto rs = database::conn().read("SELECT * FROM new_custem WHERE newcustem = ? ORDER BY srno", name);
    EXPECT_EQ(rs["newcustem"].text(), name);
    EXPECT_EQ(rs["address"].text(), "1 King's Road");
}
