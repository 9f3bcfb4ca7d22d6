// Posting a sales return: the rows, the stock raise, the units of an older
// sale back at the cost it booked, one transaction; and the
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

// An invoice stored before sales recorded their draws (its rows and its
// cost row alone) went out at the cost it booked: its units come back at
// that cost, 11.00 a unit, into a batch of their own, never into the room
// of a purchase at another cost.
TEST_F(ReturnPosting, AnOlderSaleComesBackAtItsBookedCostIntoABatchOfItsOwn) {
    bought("P1", "101", "10", "10.5", "5");  // room 5, at 10.50 a unit
    sold("00042", "002", "101", "2", "250", "1000");
    exec("INSERT INTO cost_total (sales_no, totoa_pur, pur_qty, pur_cost) VALUES ('00042', 22, 2, 11)");
    sales_return::post(database::conn(), header(), {{"101", "00042", c("2"), c("238"), "6.50", "10.5"}});
    EXPECT_EQ(count("seles_return"), 1);
    EXPECT_EQ(value("select sih from seles_return"), "7");  // stock before the line
    EXPECT_EQ(value("select Qty from stock1 where Item_code = '101'"), "9");
    EXPECT_EQ(batch("P1", "101"), "5");
    EXPECT_EQ(value("select pur_qty || ' @ ' || pur_cost || ' sells ' || sell_cost from stock_replas "
                    "where puchase_code = 'Rtn 00034'"),
              "2 @ 11 sells 0");
    EXPECT_EQ(value("select total_cost || '|' || sel_no || '|' || sel_rtn_no || '|' || total_qty from sales_rtn_cost"),
              "22|00042|00034|2");
    // the costs as the posting reads them (its one batch and purchase at
    // 10.5), not the 6.50 the window was handed
    EXPECT_EQ(value("select avg12 || '|' || last12 || '|' || cus_code || '|' || [date] from seles_return"),
              "10.5|10.5|002|2026/12/12");
}

// What an older invoice booked is handed out to its stock lines by their
// quantity at the average cost each stored (by quantity where none did), and
// kept as its draw record at unit costs a ten-thousandth apart where the
// units do not divide it: a part gives back what its own units cost,
// cumulatively, the last drawn first, into a batch at their unit cost; the
// batches are worth exactly what the returns gave back.
TEST_F(ReturnPosting, AnOlderSalesCostIsSharedByItsLinesAndPartsAddUpToIt) {
    struct Case {
        const char* name;
        const char* booked;  // the invoice's cost row; "" none
        const char *soap_avg, *oil_avg;
        std::vector<std::pair<const char*, const char*>> returns;  // item, qty
        Strings costs;
        Strings batches;  // the return batches: qty @ unit, oldest first
    };
    const Case cases[] = {
        {"a line of 3 costing 10.00 back one by one", "10", "3.34", "0", {{"101", "1"}, {"101", "1"}, {"101", "1"}},
         {"3.33", "3.34", "3.33"}, {"1 @ 3.3334", "1 @ 3.3333", "1 @ 3.3333"}},
        {"the same line back whole", "10", "3.34", "0", {{"101", "3"}}, {"10"}, {"1 @ 3.3334", "2 @ 3.3333"}},
        {"two items by their stored averages", "230", "10", "100", {{"101", "3"}, {"102", "2"}},
         {"30", "200"}, {"3 @ 10", "2 @ 100"}},
        {"no average stored: by quantity", "70", "0", "0", {{"102", "2"}, {"101", "3"}},
         {"28", "42"}, {"2 @ 14", "3 @ 14"}},
        // without a cost row a line gives back what its own average says
        // it cost, never 0
        {"no cost row: each line at its own average", "", "10", "100", {{"101", "3"}}, {"30"}, {"3 @ 10"}},
    };
    item("102", "Oil", "0");
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string invoice = "0900" + std::to_string(++n);
        exec("DELETE FROM stock_replas");
        exec("DELETE FROM sales_rtn_cost");
        sold(invoice, "002", "101", "3", "25", "275");
        sold(invoice, "002", "102", "2", "100", "275");
        exec("UPDATE sale_invoice SET avg_cost = CASE item WHEN '101' THEN " + std::string(k.soap_avg) + " ELSE " +
             k.oil_avg + " END WHERE sales_invoice = '" + invoice + "'");
        if (*k.booked)
            exec("INSERT INTO cost_total (sales_no, totoa_pur, pur_qty) VALUES ('" + invoice + "', " + k.booked +
                 ", 5)");
        int r = 0;
        for (const auto& [code, qty] : k.returns)
            sales_return::post(database::conn(), header(std::string("R").append(std::to_string(n)).append(std::to_string(++r))),
                               {{code, invoice, c(qty), c("25"), "", ""}});
        EXPECT_EQ(column("select total_cost from sales_rtn_cost order by srno"), k.costs);
        EXPECT_EQ(column("select pur_qty || ' @ ' || pur_cost from stock_replas order by srno"), k.batches);
        // the batches are worth what was given back, exactly
        Currency worth, back;
        const Strings qty = column("select pur_qty from stock_replas order by srno");
        const Strings unit = column("select pur_cost from stock_replas order by srno");
        for (std::size_t i = 0; i < qty.size(); ++i)
            worth += Currency::from_raw(c(qty[i].c_str()).raw() * c(unit[i].c_str()).raw() / 10000);
        for (const auto& cost : k.costs) back += c(cost.c_str());
        EXPECT_EQ(worth, back);
    }
}

// A line of an older invoice that stored no average is weighed by the best
// figure its rows hold: the last cost it stored, else its item's batches'
// average, and its item's cost price today only when nothing else is known
// (50.00 here, where it is not the first). Soap 3 against oil 2 at 100.00,
// 230.00 booked: soap at 10.00 a unit gives back 30.00.
TEST_F(ReturnPosting, AnOlderLineWithoutAnAverageIsWeighedByTheBestFigureItsRowsHold) {
    struct Case {
        const char* name;
        const char* sql;  // after the invoice is stored
        const char* soap;
    };
    const Case cases[] = {
        {"the last cost the line stored", "UPDATE sale_invoice SET last_cost = 10 WHERE item = '101'", "30"},
        {"its item's batches", "INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost) "
                               "VALUES ('P9', '101', 4, 10)", "30"},
        {"its cost price today", "UPDATE stock1 SET cost_price = 10 WHERE Item_code = '101'", "30"},
        {"nothing known: the oil's figure takes the whole", "UPDATE stock1 SET cost_price = 0", "0"},
    };
    item("102", "Oil", "0");
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string invoice = std::string("0910").append(std::to_string(++n));
        exec("DELETE FROM stock_replas");
        exec("DELETE FROM sales_rtn_cost");
        exec("UPDATE stock1 SET cost_price = 50");
        sold(invoice, "002", "101", "3", "25", "275");
        sold(invoice, "002", "102", "2", "100", "275");
        exec("UPDATE sale_invoice SET avg_cost = CASE item WHEN '101' THEN NULL ELSE 100 END, last_cost = NULL "
             "WHERE sales_invoice = '" + invoice + "'");
        exec("INSERT INTO cost_total (sales_no, totoa_pur, pur_qty) VALUES ('" + invoice + "', 230, 5)");
        exec(k.sql);
        sales_return::post(database::conn(), header(std::string("W").append(std::to_string(n))),
                           {{"101", invoice, c("3"), c("25"), "", ""}});
        EXPECT_EQ(value("select total_cost from sales_rtn_cost"), k.soap);
    }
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
// in hand is unknown): the return is refused naming it, nothing is written.
TEST_F(ReturnPosting, ARowThatIsGoneIsNamedAndNothingIsWritten) {
    struct Case {
        const char* what;
        const char* code;  // the damaged item, returned after a sound 101
        const char* damage;
        const char* message;
    };
    const Case cases[] = {
        {"stock row", "102", "DELETE FROM stock1 WHERE Item_code = '102'", "Item 102 has no stock row"},
    };
    bought("P1", "101", "10", "5", "1");
    item("102", "Rice", "3");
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
    // the older invoice's rice goes back into its batch: that write fails
    exec("CREATE TRIGGER fail_rice BEFORE UPDATE ON stock_replas WHEN NEW.item_code = '102' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(post({{"101", "00042", c("1"), c("238"), "", ""}, {"102", "00042", c("1"), c("10"), "", ""}}),
                 rt::Error);
    EXPECT_EQ(count("seles_return"), 0);
    EXPECT_EQ(count("sales_rtn_cost"), 0);
    EXPECT_EQ(value("select Qty from stock1 where Item_code = '101'"), "7");
    EXPECT_EQ(batch("P1", "101"), "1");
}

}  // namespace
