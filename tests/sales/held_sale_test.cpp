// A held sale with no window loaded: held at a till with the figures of its
// lines by the tax in force, brought back to that till alone (rows held
// before the shop had tills to the first till that looks), held again in
// place of the rows it came from, cancelled by its own till only; a hold that
// cannot be written whole writes nothing; a hold or cancel pressed while
// another till writes waits for that write and is stored.
#include <functional>

#include "form/domain/held_sale.h"
#include "form/domain/refusal.h"
#include "form/domain/shop.h"
#include "platform/rt/error.h"
#include "sale_support.h"
#include "support/short_write.h"

using namespace testing_support;
using namespace sale_test;
using Strings = std::vector<std::string>;

namespace {

class HeldSales : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();  // tax 10 % on top
    }
    static held_sale::HeldSale basket() {
        held_sale::HeldSale s;
        s.number = "00007";
        s.customer = "00130";
        s.name = "O'Brien";
        s.address = " 1 Quay   Port";
        s.discount = "5";
        // the line amounts as a cart shows them; the figures held are the
        // lines' quantity x rate
        s.lines = {{"101", "Soap", "2", "100.00", "200.00", "60.00", "55.00"},
                   {"45", " Carrier Bag", "1", "5.00", "999.00", "0", "0"}};
        return s;
    }
    Strings held_rows() {
        return column("SELECT seles_inv || '|' || code || '|' || custem || '|' || item_code || '|' || seles_qty || '|' || "
                      "amount || '|' || tota_sele_amt || '|' || tex || '|' || gorss || '|' || discoun || '|' || "
                      "net_amount || '|' || till || '|' || user_name FROM tempry_save_sales ORDER BY srno");
    }
    static std::string refusal(const std::function<void()>& hold) {
        try {
            hold();
        } catch (const refusal::SaveRefused& r) {
            return r.description;
        }
        return "";
    }
};

TEST_F(HeldSales, AHeldSaleComesBackToItsTillAloneAndGoesOnlyWithItsTillsCancel) {
    held_sale::hold_sale(database::conn(), basket(), "till-a", "Clerk", {});
    // total 205, tax 20.50 on top, gross 225.50, less 5: 220.50; the rate in force
    EXPECT_EQ(held_rows(), (Strings{"00007|00130|O'Brien|101|2|200.00|205.00 |10|225.50 |5|220.50 |till-a|Clerk",
                                    "00007|00130|O'Brien|45|1|999.00|205.00 |10|225.50 |5|220.50 |till-a|Clerk"}));

    EXPECT_FALSE(held_sale::held_sale(database::conn(), "till-b", "Admin").has_value());
    const auto back = held_sale::held_sale(database::conn(), "till-a", "Admin");  // whoever is logged in at that till
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->rows.size(), 2u);
    EXPECT_EQ((Strings{back->sale.number, back->sale.customer, back->sale.name, back->sale.address,
                       back->sale.discount}),
              (Strings{"00007", "00130", "O'Brien", " 1 Quay   Port", "5"}));
    ASSERT_EQ(back->sale.lines.size(), 2u);
    const held_sale::HeldLine& soap = back->sale.lines[0];
    EXPECT_EQ((Strings{soap.code, soap.name, soap.qty, soap.rate, soap.amount, soap.avg, soap.last}),
              (Strings{"101", "Soap", "2", "100.00", "200.00", "60.00", "55.00"}));
    EXPECT_EQ(back->sale.lines[1].name, " Carrier Bag");
    EXPECT_EQ(count("tempry_save_sales"), 2);  // bringing it back deletes nothing

    // held again from its cart, with a line less: in place of its rows
    held_sale::HeldSale again = back->sale;
    again.lines.pop_back();
    again.discount = "";
    held_sale::hold_sale(database::conn(), again, "till-a", "Admin", back->rows);
    EXPECT_EQ(held_rows(), (Strings{"00007|00130|O'Brien|101|2|200.00|200.00 |10|220.00 ||220.00 |till-a|Admin"}));

    const auto last = held_sale::held_sale(database::conn(), "till-a", "Admin");
    ASSERT_TRUE(last.has_value());
    held_sale::cancel_held(database::conn(), "till-b", last->rows);  // another till's cancel cannot reach it
    EXPECT_EQ(count("tempry_save_sales"), 1);
    held_sale::cancel_held(database::conn(), "till-a", last->rows);
    EXPECT_EQ(count("tempry_save_sales"), 0);
    EXPECT_FALSE(held_sale::held_sale(database::conn(), "till-a", "Admin").has_value());
    EXPECT_TRUE(ui::loaded_forms().empty());
}

// The figures held are those of the rule in force when the sale is held:
// a tax in the prices holds the total as the gross.
TEST_F(HeldSales, TheFiguresHeldFollowTheTaxInForce) {
    tax("2", "10");
    held_sale::hold_sale(database::conn(), basket(), "till-a", "Clerk", {});
    EXPECT_EQ(column("SELECT DISTINCT tota_sele_amt || '|' || tex || '|' || gorss || '|' || net_amount "
                     "FROM tempry_save_sales"),
              Strings{"205.00 |10|205.00 |200.00 "});
}

// Rows held before the shop had tills belong to no till: the first till
// that looks takes them, with its user, and no other till sees them after.
TEST_F(HeldSales, RowsHeldBeforeTillsGoToTheFirstTillThatLooks) {
    database::conn().exec("INSERT INTO tempry_save_sales (seles_inv, code, item_code, seles_qty, seles_rate) "
                "VALUES ('00003', '00001', '101', '1', '100')");
    const auto first = held_sale::held_sale(database::conn(), "till-b", "Clerk");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->sale.lines.size(), 1u);
    EXPECT_EQ(column("SELECT till || '|' || user_name FROM tempry_save_sales"), Strings{"till-b|Clerk"});
    EXPECT_FALSE(held_sale::held_sale(database::conn(), "till-a", "Admin").has_value());
}

// What cannot be held whole is not held at all: no lines, a line that is no
// figure, a discount above the sale, a row the table refuses (a name too
// long for its column, on the second line); the rows it was to replace stay.
TEST_F(HeldSales, AHoldThatCannotBeWrittenWholeWritesNothing) {
    held_sale::hold_sale(database::conn(), basket(), "till-a", "Clerk", {});
    const auto before = held_rows();
    const auto rows = held_sale::held_sale(database::conn(), "till-a", "Clerk")->rows;
    struct Case {
        const char* what;
        std::function<void(held_sale::HeldSale&)> spoil;
        const char* said;  // the refusal's words ("" an error of the table)
    };
    const Case cases[] = {
        {"no lines", [](held_sale::HeldSale& s) { s.lines.clear(); }, "The sale has no lines: nothing was held"},
        {"a quantity that is no figure", [](held_sale::HeldSale& s) { s.lines[1].qty = "abc"; },
         "The sale is too large to be held"},
        {"a discount above the sale", [](held_sale::HeldSale& s) { s.discount = "300"; }, "Discount Amount Not Vailed"},
        {"a discount that is no figure", [](held_sale::HeldSale& s) { s.discount = "5x"; },
         "Discount Amount Not Vailed"},
        {"a name too long for its column", [](held_sale::HeldSale& s) { s.lines[1].name = std::string(151, 'n'); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        held_sale::HeldSale s = basket();
        c.spoil(s);
        if (*c.said) {
            EXPECT_EQ(refusal([&] { held_sale::hold_sale(database::conn(), s, "till-a", "Clerk", rows); }), c.said);
        } else {
            EXPECT_THROW(held_sale::hold_sale(database::conn(), s, "till-a", "Clerk", rows), rt::Error);
        }
        EXPECT_EQ(held_rows(), before);
        EXPECT_FALSE(database::conn().in_transaction());
    }
}

// Another till writes at the moment this till holds, holds again or cancels:
// this till waits for that write, as a document save does, and its own is
// stored; it is never told the database is busy.
TEST_F(HeldSales, HoldsAndCancelsWaitForAnotherTillsShortWrite) {
    db::Connection till;
    watch_waits([&] { till.open("DSN=" + database::dsn_name); });
    std::vector<std::int64_t> rows;
    struct Case {
        const char* what;
        std::function<void()> press;
        long long held;  // rows held after it
    };
    const Case cases[] = {
        {"hold", [&] { held_sale::hold_sale(till, basket(), "till-a", "Clerk", {}); }, 2},
        {"hold again in place of the rows brought back", [&] {
             held_sale::HeldSale one = basket();
             one.lines.pop_back();
             held_sale::hold_sale(till, one, "till-a", "Clerk", rows);
         }, 1},
        {"cancel", [&] { held_sale::cancel_held(till, "till-a", rows); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            ShortWrite other(db_file_, "INSERT INTO sec_log (name) VALUES ('other till')");
            try {
                c.press();
            } catch (const rt::Error& e) {
                ADD_FAILURE() << e.number << " " << e.description;
            }
            EXPECT_TRUE(other.met());
        }
        EXPECT_EQ(count("tempry_save_sales"), c.held);
        EXPECT_FALSE(till.in_transaction());
        if (const auto back = held_sale::held_sale(till, "till-a", "Clerk")) rows = back->rows;
    }
    EXPECT_EQ(count("sec_log"), 3);  // the other till's writes, each stored
}

}  // namespace
