// Posting a sales return: the rows, the stock raise, the refill of the cost
// batches with the cost of the returned goods, one transaction; and the
// return rate and returnable quantity the window uses.
#include "form/common/save_refused.h"
#include "form/domain/sales_return.h"
#include "return_support.h"

using namespace testing_support;
using namespace returns_test;
using rt::Currency;

namespace {

Currency c(const char* t) { return Currency::parse(t); }

class ReturnPosting : public ReturnsTest {
protected:
    void SetUp() override {
        ReturnsTest::SetUp();
        customer("002", "Bob");
        item("101", "Soap", "7");
        item("5", "Carrier Bag");  // a non-inventory item
    }
    sales_return::Header header(const std::string& number = "00034") {
        sales_return::Header h;
        h.number = number;
        h.customer = "002";
        h.adjustment = c("0");
        h.date = rt::Date{2026, 12, 12};
        h.time = rt::Time{10, 30, 0};
        h.user = "Clerk";
        return h;
    }
    // The goods come back against an invoice that sold them (the posting reads
    // what is still returnable on it): the invoice row alone, no stock moves.
    void post(const std::vector<sales_return::Line>& lines) {
        for (const auto& l : lines) sold(l.invoice, "002", l.code, l.qty.text(), "250", "1000");
        sales_return::post(database::conn(), header(), lines);
    }
};

struct RateCase {
    const char *qty, *rate, *amount, *discount, *tax, *expected;
};

// The rate is what the customer paid a unit of the line, to the cent, half
// away from zero: its share of the invoice's net (tax on top added, the
// discount taken off) over the quantity sold.
TEST_F(ReturnPosting, RateIsWhatAUnitWasPaidToTheCent) {
    const RateCase cases[] = {
        {"4", "250", "1000", "54", "0", "236.5"},
        {"4", "250", "1000", "50", "0", "237.5"},
        {"4", "250", "1000", "0", "30", "257.5"},
        {"4", "25", "100", "8", "10", "25.5"},     // 4 at 25.00, 8 off, 10 tax: 102.00 paid for four
        {"4", "25", "100", "10", "8", "24.5"},
        {"3", "10", "30", "1", "0", "9.67"},       // 9.6667
        {"4", "10", "40", "1", "0", "9.75"},       // exact
        {"160", "0.5", "80", "1", "0", "0.49"},    // 0.49375
        {"400", "1", "400", "2", "0", "1"},        // 0.995 is a half: away from zero, 1.00
        {"400", "1", "400", "6", "0", "0.99"},     // 0.985 is a half: away from zero, 0.99
        {"4", "250", "1000", "20", "20", "250"},
    };
    int n = 0;
    for (const RateCase& k : cases) {
        std::string invoice = "R";  // appended: GCC 12 warns (falsely) of literal + temporary
        invoice += std::to_string(++n);
        sold(invoice, "002", "101", k.qty, k.rate, k.amount, k.discount, k.tax);
        const auto rate = sales_return::invoice_rate(database::conn(), "101", invoice);
        ASSERT_TRUE(rate);
        EXPECT_EQ(rate->text(), k.expected) << k.discount << "/" << k.tax;
    }
}

TEST_F(ReturnPosting, ReturnableIsSoldLessEveryReturnAgainstThatInvoice) {
    sold("00042", "002", "101", "5", "250", "1000");
    sold("00043", "002", "101", "9", "250", "1000");
    database::conn().exec("INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty) VALUES "
                "('00001', '101', '00042', '1.5'), ('00002', '101', '00042', '0.5'), ('00003', '101', '00043', '4')");
    EXPECT_EQ(sales_return::returnable_qty(database::conn(), "101", "00042").text(), "3");
    EXPECT_EQ(sales_return::returnable_qty(database::conn(), "101", "00099").text(), "0");
}

TEST_F(ReturnPosting, ALineThatFitsTheFirstBatchGoesThereAtItsUnitCost) {
    bought("P1", "101", "10", "10.5", "5");  // room 5, at 10.50 a unit
    post({{"101", "00042", c("2"), c("238"), "6.50", "10.5"}});
    EXPECT_EQ(count("seles_return"), 1);
    EXPECT_EQ(value("select sih from seles_return"), "7");  // stock before the line
    EXPECT_EQ(value("select Qty from stock1 where Item_code = '101'"), "9");
    EXPECT_EQ(batch("P1", "101"), "7");
    EXPECT_EQ(value("select total_cost || '|' || sel_no || '|' || sel_rtn_no || '|' || total_qty from sales_rtn_cost"),
              "21|00042|00034|2");
    // the costs as the posting reads them (its one batch and purchase at
    // 10.5), not the 6.50 the window was handed
    EXPECT_EQ(value("select avg12 || '|' || last12 || '|' || cus_code || '|' || [date] from seles_return"),
              "10.5|10.5|002|2026/12/12");
}

TEST_F(ReturnPosting, BeyondTheRoomTheFirstBatchFillsAndEmptiedOlderOnesTakeTheRestNewestFirst) {
    bought("P1", "101", "4", "3", "0");   // emptied, oldest
    bought("P2", "101", "6", "4", "0");   // emptied, 2 went back to the supplier: takes 4
    bought("P3", "101", "10", "5", "7");  // first batch holding stock: T 10, X 1, room 2
    bought("P4", "101", "3", "9", "0");   // newer than the first batch: never touched
    returned_to_supplier("P2", "101", "2");
    returned_to_supplier("P3", "101", "1");
    post({{"101", "00042", c("8"), c("238"), "", ""}});
    EXPECT_EQ(batch("P3", "101"), "9");  // T - X
    EXPECT_EQ(batch("P2", "101"), "4");
    EXPECT_EQ(batch("P1", "101"), "2");
    EXPECT_EQ(batch("P4", "101"), "0");
    EXPECT_EQ(value("select total_cost from sales_rtn_cost"), "32");  // 2 x 5 + 4 x 4 + 2 x 3: each batch's own cost
    EXPECT_EQ(value("select Qty from stock1"), "15");
}

TEST_F(ReturnPosting, WhatNoBatchCanTakeStaysOutOfTheBatchesButRaisesTheStock) {
    bought("P1", "101", "2", "5", "0");
    bought("P2", "101", "5", "5", "4");
    post({{"101", "00042", c("6"), c("238"), "", ""}});
    EXPECT_EQ(batch("P2", "101"), "5");
    EXPECT_EQ(batch("P1", "101"), "2");
    EXPECT_EQ(value("select total_cost from sales_rtn_cost"), "15");
    EXPECT_EQ(value("select Qty from stock1"), "13");
}

TEST_F(ReturnPosting, WithoutABatchHoldingStockEmptiedBatchesTakeItNewestFirstAtTheirCosts) {
    bought("P1", "101", "4", "3", "0");
    bought("P2", "101", "2", "8", "0");
    post({{"101", "00042", c("3"), c("238"), "", ""}});
    EXPECT_EQ(batch("P2", "101"), "2");
    EXPECT_EQ(batch("P1", "101"), "1");
    EXPECT_EQ(value("select total_cost from sales_rtn_cost"), "19");  // 2 x 8 + 1 x 3
}

// Half a unit into each of two batches at a cent a unit: 0.005 + 0.005 is
// rounded once, to 0.01, not each batch to a cent (0.02).
TEST_F(ReturnPosting, TheCostOfUnitsSpreadOverBatchesIsRoundedOnce) {
    bought("P1", "101", "1", "0.01", "0");
    bought("P2", "101", "1", "0.01", "0.5");
    post({{"101", "00042", c("1"), c("238"), "", ""}});
    EXPECT_EQ(batch("P2", "101"), "1");
    EXPECT_EQ(batch("P1", "101"), "0.5");
    EXPECT_EQ(value("select total_cost from sales_rtn_cost"), "0.01");
}

TEST_F(ReturnPosting, CostsAreExactAndAnItemWithoutBatchesCostsNothing) {
    bought("P1", "101", "10", "5", "1");
    item("102", "Rice", "0");
    post({{"101", "00042", c("0.5"), c("238"), "", ""}, {"102", "00042", c("1"), c("10"), "", ""}});
    EXPECT_EQ(column("select total_cost from sales_rtn_cost order by srno"), (Strings{"2.5", "0"}));
    EXPECT_EQ(value("select Qty from stock1 where Item_code = '102'"), "1");
}

TEST_F(ReturnPosting, ANonInventoryLineWritesZeroStockAndCostAndTouchesNoStock) {
    post({{"5", "00042", c("1"), c("20"), "6.50", "9"}});
    EXPECT_EQ(value("select sih || '|' || avg12 || '|' || last12 from seles_return"), "0|0|0");
    EXPECT_EQ(value("select total_cost from sales_rtn_cost"), "0");
    EXPECT_EQ(value("select Qty from stock1"), "7");
}

TEST_F(ReturnPosting, ALineBeyondWhatIsStillReturnableRefusesTheWholeReturn) {
    bought("P1", "101", "10", "5", "1");
    sold("00042", "002", "101", "2", "250", "1000");
    sold("00042", "002", "5", "1", "20", "1000");
    database::conn().exec("INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty) "
                "VALUES ('00001', '101', '00042', '1.5')");
    try {
        sales_return::post(database::conn(), header(), {{"5", "00042", c("1"), c("20"), "", ""},
                                              {"101", "00042", c("1"), c("238"), "", ""}});
        FAIL() << "0.5 is all that is still returnable";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.description, "SOld Qty    0.5");
    }
    EXPECT_EQ(count("seles_return"), 1);
    EXPECT_EQ(count("sales_rtn_cost"), 0);
    EXPECT_EQ(value("select Qty from stock1 where Item_code = '101'"), "7");
    EXPECT_EQ(batch("P1", "101"), "1");
}

// A row the return needs is gone (the stock row of a stock item: its stock
// in hand is unknown; the purchase of the batch the goods go back to: its
// cost is unknown): the return is refused naming it, nothing is written.
TEST_F(ReturnPosting, ARowThatIsGoneIsNamedAndNothingIsWritten) {
    struct Case {
        const char* what;
        const char* code;  // the damaged item, returned after a sound 101
        const char* damage;
        const char* message;
    };
    const Case cases[] = {
        {"stock row", "102", "DELETE FROM stock1 WHERE Item_code = '102'", "Item 102 has no stock row"},
        {"purchase of the batch", "103", "DELETE FROM purchase WHERE purchse_code = 'P3'",
         "Purchase P3 of item 103 is missing"},
    };
    bought("P1", "101", "10", "5", "1");
    item("102", "Rice", "3");
    item("103", "Salt", "3");
    bought("P3", "103", "10", "5", "1");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        exec(k.damage);
        try {
            post({{"101", "00042", c("1"), c("238"), "", ""}, {k.code, "00042", c("1"), c("10"), "", ""}});
            ADD_FAILURE() << "refused: " << k.message;
        } catch (const refusal::SaveRefused& e) {
            EXPECT_EQ(e.description, k.message);
            EXPECT_EQ(refusal_box(e.kind).title, "Message");
        }
        EXPECT_EQ(count("seles_return"), 0);
        EXPECT_EQ(count("sales_rtn_cost"), 0);
        EXPECT_EQ(value("select Qty from stock1 where Item_code = '101'"), "7");
        EXPECT_EQ(batch("P1", "101"), "1");
    }
}

TEST_F(ReturnPosting, AFailureOnALaterLineLeavesNothingWritten) {
    bought("P1", "101", "10", "5", "1");
    item("102", "Rice", "3");
    bought("P2", "102", "10", "5", "1");
    exec("CREATE TRIGGER fail_rice BEFORE UPDATE ON stock_replas WHEN OLD.item_code = '102' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(post({{"101", "00042", c("1"), c("238"), "", ""}, {"102", "00042", c("1"), c("10"), "", ""}}),
                 rt::Error);
    EXPECT_EQ(count("seles_return"), 0);
    EXPECT_EQ(count("sales_rtn_cost"), 0);
    EXPECT_EQ(value("select Qty from stock1 where Item_code = '101'"), "7");
    EXPECT_EQ(batch("P1", "101"), "1");
}

}  // namespace
