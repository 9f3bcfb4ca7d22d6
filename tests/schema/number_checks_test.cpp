// Money and quantity columns refuse what no figure can be (text that is no
// number, infinities, figures past their bound) with the data layer's plain
// error naming the column, keep taking shown amounts, and let a row stored
// before the checks be mended column by column.
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"
#include "support/fixture.h"
#include "tables.h"

using testing_support::DbTest;

namespace {

// SQLite reads a name in square brackets as one identifier, so a column named with a blank, a dot
// or a keyword, such as [Sales Invoice], [0.5] or [user], can stand in a statement. The name
// itself must hold no closing bracket.
std::string bracketed(const std::string& name) { return "[" + name + "]"; }

// The row gives a value for one column only and leaves the rest to the table's defaults, so a
// refusal can be laid to that column. The caller binds the single ? to the value under test.
std::string insert_sql(const db::NumberColumn& c) {
    return std::string("INSERT INTO ") + c.table + " (" + bracketed(c.column) + ") VALUES (?)";
}

class NumberChecks : public DbTest {
protected:
    // The tests use database::conn() without opening anything themselves, so the connection is
    // made here, once the base fixture's own set-up is done.
    void SetUp() override {
        DbTest::SetUp();
        connect();
    }
};

}  // namespace

// The tests that loop over db::number_columns() reach only what that list holds. Holding the list
// against the schema here makes a number column added to a table but not to the list fail.
TEST_F(NumberChecks, EveryAmountAndQuantityColumnOfTheShopIsChecked) {
    // Every number column of the business and settings tables; the held
    // sale and parked purchase keep texts, the report tables are refilled
    // from the checked tables.
    std::set<std::string> listed;
    for (const auto& c : db::number_columns()) listed.insert(std::string(c.table) + "." + c.column);
    std::set<std::string> expected;
    for (const auto& t : schema_data::tables()) {
        const std::string name = t.name;
        // rfind with position 0 matches only at the start of the name, and the comparison minds
        // the case, hence both spellings. The tables of held texts need no such line, as the kind
        // of their columns leaves them out.
        if (name.rfind("report_", 0) == 0 || name.rfind("Report_", 0) == 0) continue;
        for (const auto& c : t.columns)
            if (c.kind == schema_data::Num) expected.insert(name + "." + c.name);
    }
    // Equal sets fail both ways: on a schema column nobody checks and on a listed column the
    // schema does not have as a number.
    EXPECT_EQ(listed, expected);
}

// For each column the table starts empty, every bad value is tried as an insert, then one good row
// is stored and every bad value is tried again as an update of it.
TEST_F(NumberChecks, EachColumnRefusesWhatNoFigureCanBeAndWritesNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& c : db::number_columns()) {
        // The bound itself is already out of range: it stands among the refused values with either
        // sign.
        const double bound = db::figure_bound(c.kind);
        // The smallest shown amount past the bound depends on the kind: 10,000,000,000 is too much
        // for a quantity, while a money column still has room for it and needs 10,000,000,000,000.
        const bool money = c.kind == db::Figure::Money;
        // Texts and doubles are mixed on purpose: 1e308 and infinity are given in both forms, as a
        // value can reach the column either way.
        const db::Param refused[] = {
            std::string("abc"), std::string("100abc"), std::string("inf"), std::string("1e308"),
            1e308, inf, -inf, bound, -bound, std::string("99999999999999999999"),
            // past the bound written as a shown amount
            std::string(money ? "10,000,000,000,000" : "10,000,000,000"), std::string("-99,999,999,999,999.00 "),
            // texts that are no well-formed number, never cast to a part of them
            std::string("e"), std::string("--5"), std::string("+-"), std::string("1.2.3"), std::string(" 1 2 "),
            std::string("12,50"), std::string("1e5e5"), std::string("1,2,3"), std::string("1234,567"),
            std::string("1,250.0.0"), std::string("1,250 .00"), std::string(",5"), std::string("1,250e3"),
            std::string("-"), std::string("."), std::string("+1,250"), std::string("1,250-"),
        };
        for (const auto& v : refused) {
            SCOPED_TRACE(std::string(c.table) + "." + c.column);
            try {
                database::conn().execute(insert_sql(c), {v});
                ADD_FAILURE() << "took a value out of bounds";
            } catch (const rt::Error& e) {
                // The description ends in the bare column name, without table or brackets, so both
                // the error number and the whole sentence are compared.
                EXPECT_EQ(e.number, rt::ErrDbBadNumber);
                EXPECT_EQ(e.description, std::string("The value is not a number the shop can hold: ") + c.column);
            }
            EXPECT_EQ(count(c.table), 0);
        }
        // and an update of the column to any of them leaves its figure
        database::conn().execute(insert_sql(c), {std::string("7")});
        // An update that finds no row would check nothing, so the row holding 7 has to be there
        // before this loop. The statement has no WHERE, as that row is the only one.
        for (const auto& v : refused) {
            SCOPED_TRACE(std::string(c.table) + "." + c.column + " updated");
            EXPECT_THROW(
                database::conn().execute(std::string("UPDATE ") + c.table + " SET " + bracketed(c.column) + " = ?", {v}),
                rt::Error);
            EXPECT_EQ(value(std::string("SELECT ") + bracketed(c.column) + " FROM " + c.table), "7");
        }
        // Several number columns can share a table, as Cost_rate and Sell_rate do in new_item1,
        // and the next one expects a count of 0 from its first refusal on.
        database::conn().execute(std::string("DELETE FROM ") + c.table);
    }
}

TEST_F(NumberChecks, FiguresWithinBoundsAndShownAmountsAreStored) {
    for (const auto& c : db::number_columns()) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const bool money = c.kind == db::Figure::Money;
        struct Case {
            db::Param given;
            std::string stored;
        };
        // The first two rows are the largest figures tried: 9999999999999.99 is one hundredth
        // below the money amount refused above, 9999999999.999 one thousandth below the quantity.
        // An empty or blank text becomes 0, but a null stays null.
        const Case cases[] = {
            {money ? db::Param(9999999999999.99) : db::Param(9999999999.999),
             money ? "9999999999999.99" : "9999999999.999"},
            {money ? db::Param(-9999999999999.99) : db::Param(-9999999999.999),
             money ? "-9999999999999.99" : "-9999999999.999"},
            {std::string("1,250.00 "), "1250"},
            {std::string(""), "0"},
            {std::string(".50"), "0.5"},
            {std::string(" -1,234.56 "), "-1234.56"},
            {std::string("1,000,000.25"), "1000000.25"},
            {std::string("1,250."), "1250"},
            {std::string("   "), "0"},
            {std::string(" 12 "), "12"},
            {std::string("1e3"), "1000"},
            {nullptr, "NULL"},
        };
        for (const auto& k : cases) {
            database::conn().execute(insert_sql(c), {k.given});
            const auto got = value(std::string("SELECT CAST(") + bracketed(c.column) + " AS TEXT) FROM " + c.table);
            // A null may be read back as the word or as an empty text; a 0 here would mean it had
            // been turned into a figure. The others are compared as numbers, so that 1250 and
            // 1250.0 count as the same.
            if (k.stored == "NULL")
                EXPECT_TRUE(got == "NULL" || got.empty()) << got;
            else
                EXPECT_DOUBLE_EQ(rt::cdbl(got), rt::cdbl(k.stored)) << got;
            database::conn().execute(std::string("DELETE FROM ") + c.table);
        }
    }
}

TEST_F(NumberChecks, AnUpdateIsCheckedOnlyOnTheColumnsItChanges) {
    // An item saved before the checks with a huge sell rate and a lettered
    // reorder level.
    write_unchecked(
        "INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, Sell_rate) "
        "VALUES ('00101', 'soap', 'abc', 5, 10, 1e20)");
    // its other figures can still be changed, and the bad ones mended
    database::conn().exec("UPDATE new_item1 SET Cost_rate = ?, Ro_Qty = ? WHERE Item_code = '00101'", "12.50", 6);
    // The update went through although ROL_Qty still holds 'abc' and Sell_rate 1e20, and the text
    // "12.50" was stored as a number, which drops the last zero.
    EXPECT_EQ(value("SELECT Cost_rate FROM new_item1"), "12.5");
    try {
        database::conn().exec("UPDATE new_item1 SET Sell_rate = ? WHERE Item_code = '00101'", "12,50e400");
        ADD_FAILURE() << "an infinite sell rate was stored";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::ErrDbBadNumber);
        EXPECT_EQ(e.description, "The value is not a number the shop can hold: Sell_rate");
    }
    database::conn().exec("UPDATE new_item1 SET Sell_rate = ?, ROL_Qty = ? WHERE Item_code = '00101'", "15", "2");
    EXPECT_EQ(value("SELECT Sell_rate || '/' || ROL_Qty FROM new_item1"), "15/2");
    // a document refused halfway leaves nothing of itself
    try {
        // The first line is good and the second, a figure of 400 nines, throws before the commit.
        // Leaving the try block destroys the uncommitted transaction, which takes the first line
        // back too, so the count must be read after the block.
        db::Transaction tr(database::conn());
        database::conn().exec(
            "INSERT INTO sale_invoice (sales_invoice, item, sale_qty, sale_rate) VALUES ('00001', '00101', 1, 15)");
        database::conn().exec(
            "INSERT INTO sale_invoice (sales_invoice, item, sale_qty, sale_rate) VALUES ('00001', '00101', 1, ?)",
            std::string(400, '9'));
        tr.commit();
        ADD_FAILURE() << "the document was saved";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::ErrDbBadNumber);
    }
    EXPECT_EQ(count("sale_invoice"), 0);
}

TEST_F(NumberChecks, ConstraintFailuresReachTheUserInPlainWordsNamingTheField) {
    struct Case {
        std::string sql;
        db::Param value;
        std::int32_t number;
        std::string said;
    };
    // Three of the columns need brackets in SQL, yet the words shown must name them without. The
    // name 0.5 also has a dot of its own: cut at the last dot, it would come out as 5.
    const Case cases[] = {
        {"INSERT INTO new_item1 (Item_code) VALUES (?)", std::string(51, '1'), rt::ErrTextTooLong,
         "The value is too long: Item_code"},
        {"INSERT INTO purchase ([user]) VALUES (?)", std::string(51, 'u'), rt::ErrTextTooLong,
         "The value is too long: user"},
        {"INSERT INTO setting_numer ([Sales Invoice]) VALUES (?)", std::string(51, '1'), rt::ErrTextTooLong,
         "The value is too long: Sales Invoice"},
        {"INSERT INTO seles_money ([0.5]) VALUES (?)", std::string("1e308"), rt::ErrDbBadNumber,
         "The value is not a number the shop can hold: 0.5"},
        {"INSERT INTO stock1 (Qty) VALUES (?)", std::string("12 kg"), rt::ErrDbBadNumber,
         "The value is not a number the shop can hold: Qty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            database::conn().execute(c.sql, {c.value});
            ADD_FAILURE() << "the value was stored";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, c.number);
            EXPECT_EQ(e.description, c.said);
            // and the error reporter shows it without the driver's text
            ui::clear_shown_boxes();
            show_error(e);
            // The boxes were cleared just before, so this one comes from show_error. The check is
            // an ASSERT because the lines after it read the first box, which must exist.
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].text.find("SQLite"), std::string::npos) << boxes()[0].text;
            EXPECT_EQ(boxes()[0].text.find("constraint"), std::string::npos) << boxes()[0].text;
            // Only the refused numbers must be shown word for word; for a text too long it is
            // enough that the driver's words are absent.
            if (c.number == rt::ErrDbBadNumber) {
                EXPECT_EQ(boxes()[0].text, c.said);
            }
        }
    }
}

// A reader takes a stored text exactly as the money column takes it when it
// is written: the same texts are figures, with the same value, and the same
// are none (a reader once read "12,50" as 1250 where the column refuses it).
TEST_F(NumberChecks, TheReaderOfStoredFiguresTakesWhatTheColumnTakes) {
    // No outcome is written beside the texts: the column is the judge. For "12,50" the insert
    // throws and the reader must give nothing; for "1,250.00 " both must come to 1250.
    const char* const texts[] = {
        "12.5",       " 12 ",        ".50",          "-5",           "+5",           "1e3",
        "12.",        "1,250.00 ",   " -1,234.56 ",  "1,000,000.25", "1,250.",       "",
        "   ",        "0",           "-0",           "999,999,999,999.99",           "9999999999999.99",
        "abc",        "100abc",      "inf",          "1e308",        "99999999999999999999",
        "10,000,000,000,000",        "e",            "--5",          "+-",           "1.2.3",
        " 1 2 ",      "12,50",       "1e5e5",        "1,2,3",        "1234,567",     "1,250.0.0",
        "1,250 .00",  ",5",          "1,250e3",      "-",            ".",            "+1,250",
        "1,250-",     "01,250",      "1,25",         "1,2500",       "1e",           "0x10",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("'") + text + "'");
        const auto read = db::figure(std::string(text));
        bool taken = true;
        try {
            database::conn().exec("INSERT INTO new_item1 (Item_code, Sell_rate) VALUES ('00101', ?)",
                                  std::string(text));
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, rt::ErrDbBadNumber);
            taken = false;
        }
        // This must stop the test when the two disagree, as the comparison below dereferences the
        // figure read, which is there only if the reader took the text.
        ASSERT_EQ(read.has_value(), taken);
        if (taken) {
            EXPECT_EQ(rt::Currency::parse(value("SELECT CAST(Sell_rate AS TEXT) FROM new_item1")).raw(), read->raw());
        }
        // The SELECT has no WHERE, so the row of one text must be gone before the next is tried;
        // after a refusal there is simply nothing to delete.
        database::conn().execute("DELETE FROM new_item1");
    }
}
