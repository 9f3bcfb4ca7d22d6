// A returned unit gives back the cost it went out at. Sequences of
// deliveries, sales, returns, supplier returns and damage, checked after
// every step: the cost each return gave back (worked out by hand), the
// item's batches, the stock against the batches, and the shop's books:
//
//   bought - sent back to suppliers - cost of sales + cost given back
//     = the value of the batches (quantity x unit cost, exactly)
//
// to within the half cent each rounded cost row may carry; the gross profit
// of the sales against figures worked out by hand.
#include <functional>
#include <sstream>

#include "form/domain/books.h"
#include "platform/db/database.h"
#include "return_cost_shop.h"

using namespace testing_support;
using namespace sale_test;

namespace return_cost_test {

TEST_F(ReturnCost, EveryReturnGivesBackWhatItsUnitsCostAndTheBooksBalanceAfterEveryStep) {
    std::vector<Sequence> sequences = {
        // 7 drawn as 4 @ 10 and 3 @ 12 (76.00); 3 back: the last drawn, 36.00
        {"a part over two batches of different costs",
         {{'b', "P1", "101", "4", "10"},
          {'b', "P2", "101", "6", "12"},
          {'s', "S1", "101", "7", "", {"P1 0 @ 10", "P2 3 @ 12"}},
          {'r', "S1", "101", "3", "36", {"P1 0 @ 10", "P2 6 @ 12"}},
          {'g', "S1", "60"},  // (175 - 75) - (76 - 36)
          {'r', "S1", "101", "4", "40", {"P1 4 @ 10", "P2 6 @ 12"}},
          {'g', "S1", "0"}}},
        {"a line of 3 costing 10.00 back 1 + 1 + 1",
         {{'b', "P1", "101", "1", "3"},
          {'b', "P2", "101", "1", "3"},
          {'b', "P3", "101", "1", "4"},
          {'s', "S1", "101", "3"},
          {'r', "S1", "101", "1", "4", {"P1 0 @ 3", "P2 0 @ 3", "P3 1 @ 4"}},
          {'g', "S1", "44"},  // (75 - 25) - (10 - 4)
          {'r', "S1", "101", "1", "3", {"P1 0 @ 3", "P2 1 @ 3", "P3 1 @ 4"}},
          {'r', "S1", "101", "1", "3", {"P1 1 @ 3", "P2 1 @ 3", "P3 1 @ 4"}},
          {'g', "S1", "0"}}},
        // 9.9999 booked as 10.00: the cents cumulative, 3.33 + 3.34 + 3.33
        {"thirds of a cent back 1 + 1 + 1",
         {{'b', "P1", "101", "3", "3.3333", {}, sub_cent("3.3333")},
          {'s', "S1", "101", "3"},
          {'r', "S1", "101", "1", "3.33"},
          {'r', "S1", "101", "1", "3.34"},
          {'r', "S1", "101", "1", "3.33", {"P1 3 @ 3.3333"}},
          {'g', "S1", "0"}}},
        // an older version's return put 2 units of another sale into P1: it
        // has room for 3 of the 5 the sale drew, the other 2 go into a batch
        // of their own at 10
        {"a drawn batch whose purchase has less room than the line drew",
         {{'b', "P1", "101", "5", "10"},
          {'b', "P2", "101", "5", "12"},
          {'s', "S1", "101", "5", "", {"P1 0 @ 10", "P2 5 @ 12"}},
          {'x',
           "UPDATE stock_replas SET pur_qty = 2 WHERE puchase_code = 'P1';"
           "UPDATE stock1 SET Qty = Qty + 2 WHERE Item_code = '101';"
           "INSERT INTO sales_rtn_cost (sel_no, sel_rtn_no, total_qty, total_cost, item_code) "
           "VALUES ('OLD', 'OLD', 2, 20, '101')",
           "", "", "", {"P1 2 @ 10", "P2 5 @ 12"}},
          {'r', "S1", "101", "5", "50", {"P1 5 @ 10", "P2 5 @ 12", "Rtn 00001 2 @ 10"}},
          {'g', "S1", "0"},
          // the supplier takes back P1's own units only
          {'p', "P1", "101", "5", "", {"P1 0 @ 10", "P2 5 @ 12", "Rtn 00001 2 @ 10"}}}},
        // sold before the draw record: it went out at the 50.00 it booked
        // and comes back at that, 10.00 a unit: into P1, the batch of that
        // cost with room, not into the room the newer sale left in P2 at
        // 12.00; the newer sale's return goes home
        {"an older sale returned whole after a newer sale drew on a newer delivery",
         {{'b', "P1", "101", "5", "10"},
          {'s', "S1", "101", "5"},
          {'f', "S1"},
          {'b', "P2", "101", "10", "12"},
          {'s', "S2", "101", "4", "", {"P1 0 @ 10", "P2 6 @ 12"}},
          {'g', "S1", "75"},
          {'r', "S1", "101", "5", "50", {"P1 5 @ 10", "P2 6 @ 12"}},
          {'g', "S1", "0"},
          {'r', "S2", "101", "4", "48", {"P1 5 @ 10", "P2 10 @ 12"}},
          {'g', "S2", "0"}}},
        // an older sale of a delivery's units returned whole: they go back
        // into that delivery's batch, which can then go back to its supplier
        {"an older sale back into its delivery's batch, then sent to the supplier",
         {{'b', "P1", "101", "4", "10"},
          {'s', "S1", "101", "4"},
          {'f', "S1"},
          {'r', "S1", "101", "4", "40", {"P1 4 @ 10"}},
          {'p', "P1", "101", "2", "", {"P1 2 @ 10"}},
          {'g', "S1", "0"}}},
        // the room a batch of that cost has, and no more: 3 of the 5 back
        // into P1 (2 went to the supplier), the other 2 into a batch of
        // their own at 10; P2 at 12 takes none
        {"an older sale back into the room of its delivery, the rest into its own",
         {{'b', "P1", "101", "5", "10"},
          {'s', "S1", "101", "5"},
          {'f', "S1"},
          {'b', "P2", "101", "5", "12"},
          {'x', "UPDATE stock_replas SET pur_qty = 2 WHERE puchase_code = 'P1';"
                "UPDATE stock1 SET Qty = Qty + 2 WHERE Item_code = '101';"
                "INSERT INTO sales_rtn_cost (sel_no, sel_rtn_no, total_qty, total_cost, item_code) "
                "VALUES ('OLD', 'OLD', 2, 20, '101')",
           "", "", "", {"P1 2 @ 10", "P2 5 @ 12"}},
          {'r', "S1", "101", "5", "50", {"P1 5 @ 10", "P2 5 @ 12", "Rtn 00001 2 @ 10"}},
          {'g', "S1", "0"}}},
        // 76.00 for 7: the batches with room, the newest first, hold
        // exactly that (3 @ 12 and 4 @ 10), so the units go home there
        {"an older sale over two batches returned whole",
         {{'b', "P1", "101", "4", "10"},
          {'b', "P2", "101", "6", "12"},
          {'s', "S1", "101", "7"},
          {'f', "S1"},
          {'r', "S1", "101", "7", "76", {"P1 4 @ 10", "P2 6 @ 12"}},
          {'g', "S1", "0"}}},
        // 4 @ 10 and 1 @ 12 (52.00) drawn: home again, so one of them can
        // go back to the delivery it came from
        {"an older sale over two batches home, then sent to the supplier",
         {{'b', "P1", "101", "4", "10"},
          {'b', "P2", "101", "6", "12"},
          {'s', "S1", "101", "5"},
          {'f', "S1"},
          {'r', "S1", "101", "5", "52", {"P1 4 @ 10", "P2 6 @ 12"}},
          {'p', "P1", "101", "1", "10", {"P1 3 @ 10", "P2 6 @ 12"}},
          {'g', "S1", "0"}}},
        // its draw record rebuilt at the first part (4 @ 10, 3 @ 12, the
        // 76.00 it booked): each part as a newer sale's, the last drawn first
        {"an older sale back in parts",
         {{'b', "P1", "101", "4", "10"},
          {'b', "P2", "101", "6", "12"},
          {'s', "S1", "101", "7"},
          {'f', "S1"},
          {'r', "S1", "101", "3", "36", {"P1 0 @ 10", "P2 6 @ 12"}},
          {'r', "S1", "101", "4", "40", {"P1 4 @ 10", "P2 6 @ 12"}},
          {'g', "S1", "0"}}},
        // the emptied batch's row removed: its units go into a batch of their
        // own at 10.50, the rest home at 11.50
        {"a batch removed",
         {{'b', "P1", "101", "3", "10.5"},
          {'b', "P2", "101", "5", "11.5"},
          {'s', "S1", "101", "5", "", {"P1 0 @ 10.5", "P2 3 @ 11.5"}},
          {'x', "DELETE FROM stock_replas WHERE puchase_code = 'P1'", "", "", "", {"P2 3 @ 11.5"}},
          {'r', "S1", "101", "5", "54.5", {"P2 5 @ 11.5", "Rtn 00001 3 @ 10.5"}},
          {'g', "S1", "0"}}},
        // a record naming rice, its batch and its cost (3 @ 4.00) for the
        // first soap line is not the line's, and the second line has none:
        // both share the invoice's 50.00 by their averages, the first 30.00,
        // its units back into P1, whose cost that is; never 12.00 by rice's
        // record, nor units into rice's batch
        {"a draw record that names another item",
         {{'b', "P1", "101", "5", "10"},
          {'b', "R1", "102", "5", "4"},
          {'m', "S1", "101 3, 101 2"},
          {'x',
           "UPDATE sale_draw SET item_code = '102', unit_cost = 4, "
           "batch = (SELECT srno FROM stock_replas WHERE puchase_code = 'R1') "
           "WHERE sales_invoice = '{S1}' AND line_no = 1;"
           "DELETE FROM sale_draw WHERE sales_invoice = '{S1}' AND line_no = 2",
           "", "", "", {},
           Strings{"sale_draw\tsrno\tsales_invoice 00001\tunit_cost\t12.00\tthe invoice's draw rows cost 12.00, "
                   "its cost row (cost_total) 50.00"}},
          {'r', "S1", "101", "3", "30", {"P1 3 @ 10"}},
          {'r', "S1", "101", "2", "20", {"P1 5 @ 10"}},
          {'g', "S1", "0"}}},
        // another invoice's draws copied under this one: they no longer add
        // up to the line's quantity
        {"a draw record that does not add up to its line",
         {{'b', "P1", "101", "5", "10"},
          {'b', "P2", "101", "5", "20"},
          {'s', "S1", "101", "2"},
          {'s', "S2", "101", "6"},
          {'x', "UPDATE sale_draw SET sales_invoice = '{S1}' WHERE sales_invoice = '{S2}'", "", "", "", {},
           Strings{"sale_draw\tsrno\tsales_invoice 00001\tunit_cost\t110.00\tthe invoice's draw rows cost 110.00, "
                   "its cost row (cost_total) 20.00"}},
          {'r', "S1", "101", "2", "20", {"P1 2 @ 10", "P2 2 @ 20"}},
          {'g', "S1", "0"}}},
        // 5 soap (52.00) and 1 rice (80.00), cost 132.00; the rice line's
        // draw rows name soap: the soap line gives back its draws, the rice
        // line what the cost row leaves after them, 80.00 (into its batch at
        // that cost), never a share of the whole 132.00 again
        {"a draw record that fits one line and not the other",
         {{'b', "P1", "101", "3", "10"},
          {'b', "P2", "101", "2", "11"},
          {'b', "R1", "102", "1", "80"},
          {'m', "S1", "101 5, 102 1", "", "", {"P1 0 @ 10", "P2 0 @ 11"}},
          {'x', "UPDATE sale_draw SET item_code = '101' WHERE sales_invoice = '{S1}' AND item_code = '102'"},
          {'r', "S1", "102", "1", "80"},
          {'r', "S1", "101", "5", "52", {"P1 3 @ 10", "P2 2 @ 11"}},
          {'g', "S1", "0"}}},
        // the same sale returned the other way round: each line gives back
        // the same
        {"a draw record that fits one line, the fitting line back first",
         {{'b', "P1", "101", "3", "10"},
          {'b', "P2", "101", "2", "11"},
          {'b', "R1", "102", "1", "80"},
          {'m', "S1", "101 5, 102 1"},
          {'x', "UPDATE sale_draw SET item_code = '101' WHERE sales_invoice = '{S1}' AND item_code = '102'"},
          {'r', "S1", "101", "2", "22"},
          {'r', "S1", "102", "1", "80"},
          {'r', "S1", "101", "3", "30", {"P1 3 @ 10", "P2 2 @ 11"}},
          {'g', "S1", "0"}}},
        // an older invoice whose lines stored no average: each line weighed
        // by its item's cost price, 5 x 2.00 against 1 x 80.00, so the rice
        // comes back at 80.00, not at a sixth of 90.00 by quantity
        {"an older invoice without averages, weighed by the items' cost prices",
         {{'b', "P1", "101", "5", "2"},
          {'b', "R1", "102", "1", "80"},
          {'m', "S1", "101 5, 102 1"},
          {'f', "S1"},
          {'x', "UPDATE sale_invoice SET avg_cost = 0 WHERE sales_invoice = '{S1}'"},
          {'r', "S1", "102", "1", "80"},
          {'r', "S1", "101", "5", "10", {"P1 5 @ 2"}},
          {'g', "S1", "0"}}},
        // two lines of 3 at 1.0015 (3.0045 each) cost 6.009, booked 6.01:
        // returned whole they give back 6.01, the cents taken along the
        // invoice (3.00, then 6.01 less 3.00), never 3.00 + 3.00 line by line
        {"two lines whose costs round the same way, returned whole",
         {{'b', "P1", "101", "6", "1.0015", {}, sub_cent("1.0015")},
          {'m', "S1", "101 3, 101 3"},
          {'r', "S1", "101", "6", "6.01", {"P1 6 @ 1.0015"}},
          {'g', "S1", "0"}}},
        // the emptied batch's cost changed after the sale (a hand edit):
        // its units no longer cost what the batch does, so they go into a
        // batch of their own at the 10.00 they went out at, not into P1 at
        // 11.00 nor into a batch of their own at 11.00
        {"a batch whose cost changed after the sale",
         {{'b', "P1", "101", "5", "10"},
          {'s', "S1", "101", "5", "", {"P1 0 @ 10"}},
          {'x', "UPDATE stock_replas SET pur_cost = 11 WHERE puchase_code = 'P1'", "", "", "", {"P1 0 @ 11"}},
          {'r', "S1", "101", "5", "50", {"P1 0 @ 11", "Rtn 00001 5 @ 10"}},
          {'g', "S1", "0"}}},
        // an older sale (no draw rows, dated before the deliveries were
        // stored, so its history tells nothing) whose soap line stored no
        // average, and soap's cost price 0: the soap line is weighed by the
        // last cost it stored (5 x 12.00 against rice's 1 x 80.00), never by
        // nothing, so it gives back 56.57 of the 132.00 and the rice 75.43,
        // never rice 132.00 and soap 0
        {"an older line without an average, weighed by the last cost it stored",
         {{'b', "P1", "101", "4", "10"},
          {'b', "P2", "101", "6", "12"},
          {'b', "R1", "102", "5", "80"},
          {'m', "S1", "101 5, 102 1"},
          {'f', "S1"},
          {'x', "UPDATE sale_invoice SET avg_cost = NULL WHERE sales_invoice = '{S1}' AND item = '101';"
                "UPDATE stock1 SET cost_price = 0 WHERE Item_code = '101';"
                "UPDATE sale_invoice SET [date] = '2026/12/01' WHERE sales_invoice = '{S1}'"},
          {'r', "S1", "102", "1", "75.43"},
          {'r', "S1", "101", "5", "56.57", {"P1 0 @ 10", "P2 5 @ 12", "Rtn 00002 5 @ 11.314"}},
          {'g', "S1", "0"}}},
        // an older sale whose cost row is gone too (--check lists it, and
        // the books are off by the 52.00 it booked): its units come back at
        // the line's own average, 5 @ 11.20, so the shelf is valued
        {"an older sale without a cost row",
         {{'b', "P1", "101", "4", "10"},
          {'b', "P2", "101", "6", "12"},
          {'s', "S1", "101", "5"},
          {'f', "S1"},
          {'x', "DELETE FROM cost_total WHERE sales_no = '{S1}'", "", "", "52", {},
           Strings{"sale_invoice\tsrno\tsales_invoice 00001\tsales_invoice\t00001\tstock sold, no cost row "
                   "(cost_total)"}},
          {'r', "S1", "101", "5", "56", {"P1 0 @ 10", "P2 5 @ 12", "Rtn 00001 5 @ 11.2"}}}},
        // rice's draw record changed by hand from 80.00 to 200.00: the
        // records add up to 252.00 for a sale that cost 132.00, so they are
        // not the sale's (--check lists them), and the lines share the
        // 132.00 by their averages (5 x 11.20 and 1 x 80.00)
        {"a draw record worth more than the cost row",
         {{'b', "P1", "101", "4", "10"},
          {'b', "P2", "101", "6", "12"},
          {'b', "R1", "102", "5", "80"},
          {'m', "S1", "101 5, 102 1"},
          {'x', "UPDATE sale_draw SET unit_cost = 200 WHERE sales_invoice = '{S1}' AND item_code = '102'", "", "", "",
           {},
           Strings{"sale_draw\tsrno\tsales_invoice 00001\tunit_cost\t252.00\tthe invoice's draw rows cost "
                   "252.00, its cost row (cost_total) 132.00"}},
          {'r', "S1", "102", "1", "77.65"},
          {'r', "S1", "101", "5", "54.35", {"P1 0 @ 10", "P2 5 @ 12", "Rtn 00002 5 @ 10.87"}},
          {'g', "S1", "0"}}},
        // an older sale rebuilt by weight (dated before its deliveries
        // were stored, so its history tells nothing): 3 for 32.00, 10.6667
        // a unit, which the batches with room do not hold (a newer sale
        // left P2 room for 3 @ 12), so into the return's batch at two unit
        // costs a ten-thousandth apart, which a refused supplier return of
        // P1 names once
        {"an older sale by weight back at two unit costs",
         {{'b', "P1", "101", "2", "10"},
          {'b', "P2", "101", "6", "12"},
          {'s', "S1", "101", "3"},
          {'f', "S1"},
          {'x', "UPDATE sale_invoice SET [date] = '2026/12/01' WHERE sales_invoice = '{S1}'"},
          {'s', "S2", "101", "3", "", {"P1 0 @ 10", "P2 2 @ 12"}},
          {'r', "S1", "101", "3", "32",
           {"P1 0 @ 10", "P2 2 @ 12", "Rtn 00001 2 @ 10.6667", "Rtn 00001 1 @ 10.6666"}},
          {'n', "P1", "101", "1",
           "Puchased Qty ='0'\nUp to 2 units of purchase P1 came back from customers into the batches of sales "
           "returns (Rtn 00001: 3), which go back to no supplier"}}},
        // a purchase stored with Soap on two lines (older or imported
        // data), a batch of each; the sale drew 1 @ 20, so 4 sent back leave
        // the batches as 1 @ 20 and 3 @ 22: two lines, 86.00
        {"a supplier return over two costs of one purchase",
         {{'x', kTwoLinePurchase, "", "", "", {"P1 2 @ 20", "P1 3 @ 22"}},
          {'s', "S1", "101", "1", "", {"P1 1 @ 20", "P1 3 @ 22"}},
          {'p', "P1", "101", "4", "86", {"P1 0 @ 20", "P1 0 @ 22"}},
          {'r', "S1", "101", "1", "20", {"P1 1 @ 20", "P1 0 @ 22"}},
          {'g', "S1", "0"}}},
        // in two parts, a sale drawing on both batches between them; the
        // sale comes back into the room the second return left
        {"supplier returns in parts over two costs, a sale between them",
         {{'x', kTwoLinePurchase, "", "", "", {"P1 2 @ 20", "P1 3 @ 22"}},
          {'p', "P1", "101", "1", "20", {"P1 1 @ 20", "P1 3 @ 22"}},
          {'s', "S1", "101", "2", "", {"P1 0 @ 20", "P1 2 @ 22"}},
          {'p', "P1", "101", "2", "44", {"P1 0 @ 20", "P1 0 @ 22"}},
          {'r', "S1", "101", "2", "42", {"P1 1 @ 20", "P1 1 @ 22"}},
          {'g', "S1", "0"}}},
        {"after a supplier return",
         {{'b', "P1", "101", "5", "10"},
          {'s', "S1", "101", "2"},
          {'p', "P1", "101", "3", "", {"P1 0 @ 10"}},
          {'r', "S1", "101", "2", "20", {"P1 2 @ 10"}},
          {'g', "S1", "0"}}},
    };
    run(sequences);
}

// Every kind of document the program writes leaves rows its own check
// accepts: a sale, a cash sale, goods received, a return to the supplier, a
// return of an older sale whose value its units do not divide (its lines
// of 3 and 4 share 76.00 by their averages, its deliveries stored after it;
// its batch at unit costs to four decimals, "Rtn 00001" 2 @ 10.8567 and
// 1 @ 10.8566), a sale that draws on that batch and a return of it.
TEST_F(ReturnCost, EveryDocumentTheProgramWritesPassesTheShopsCheck) {
    buy("P1", "101", "4", "10");
    buy("P2", "101", "6", "12");
    buy("R1", "102", "5", "20");
    const std::string older = sell({{"101", "3", "25", "", ""}, {"101", "4", "25", "", ""}});  // 76.00
    database::conn().exec("DELETE FROM sale_draw WHERE sales_invoice = ?", older);
    database::conn().exec("UPDATE sale_invoice SET [date] = '2026/12/01' WHERE sales_invoice = ?", older);
    sale_posting::SaleDocument cash;
    cash.number = "00001";
    cash.customer = "00001";
    cash.discount = "0";
    cash.layout = "16";
    cash.tag = "sales1_save";
    cash.user = "Admin";
    cash.date = {2026, 12, 12};
    cash.time = next_moment();
    cash.lines = {{"102", "2", "25", "", ""}};
    sale_posting::CashTender tender;
    tender.cash = cur("60");
    const std::string cash_sale = sale_posting::post_cash_sale(database::conn(), cash, tender).sale.number;
    give_back(older, "101", "3");  // the first line's share, 3/7 of 76.00: 32.57
    EXPECT_EQ(batches(), (Strings{"P1 0 @ 10", "P2 3 @ 12", "Rtn 00001 2 @ 10.8567", "Rtn 00001 1 @ 10.8566"}));
    const std::string newer = sell("101", "5");  // P2's 3, then the return's batch
    EXPECT_EQ(sale_cost(newer), cur("57.71"));   // 36 + 2 x 10.8567
    give_back(newer, "101", "2");                // the last drawn first, back into the return's batch
    give_back(cash_sale, "102", "1");
    to_supplier("R1", "102", "2", "20");
    EXPECT_EQ(batches(), (Strings{"P1 0 @ 10", "P2 0 @ 12", "Rtn 00001 2 @ 10.8567", "Rtn 00001 1 @ 10.8566"}));
    EXPECT_EQ(books(), "");
    EXPECT_EQ(stock_against_batches(), "");
    std::ostringstream out, err;
    EXPECT_EQ(db::check_command(out, err), 0) << out.str() << err.str();
}

// The books as each posting keeps them: a change the document does not
// account for, by a cent over what its rounding allows, is off; within it,
// or to the ten-thousandth squared, it is kept.
TEST(Books, AChangeIsKeptWithinTheRoundingItsFiguresCarryAndNoFurther) {
    const __int128 cent = __int128(100) * 10000;  // money x 10^8
    struct Case {
        __int128 batches, moved, allowed;
        bool kept;
    } cases[] = {
        {-7600 * cent, -7600 * cent, 0, true},
        {-7600 * cent + 1, -7600 * cent, 0, false},           // a ten-thousandth squared off, nothing allowed
        {-600 * cent - cent * 9 / 10, -601 * cent, cent / 2, true},   // 6.009 booked as 6.01
        {-600 * cent, -601 * cent, cent / 2, false},           // 6.00 out for 6.01 booked
        {3257 * cent, 3257 * cent + cent, 2 * (cent / 2), true},
        {8600 * cent, 8400 * cent, 2 * (cent / 2), false},     // 86.00 out for 84.00 stored
    };
    for (const Case& k : cases) EXPECT_EQ(books::off({k.batches, k.moved, k.allowed}).empty(), k.kept);
    EXPECT_EQ(books::off({8600 * cent, 8400 * cent, 0}),
              "the batches' value changed by 86, the document moved 84 (rounding allowed 0)");
}

#ifndef NDEBUG
// In a Debug build a posting whose own change does not keep the books stops
// the program and says which document and by how much: each of the five
// postings, with a trigger that adds a batch worth five cents behind the
// document's back. So does one that keeps the value but puts units into a
// batch past its purchase's room, strays the stock from its batches, or
// gives back other than its invoice's cost row: a trigger that moves two
// units from a batch of no purchase into P1 (full again after the return),
// adds to the stock, or changes the return's cost with a batch of rice
// worth that change.
TEST_F(ReturnCost, APostingThatDoesNotKeepTheBooksStopsInDebugBuilds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    buy("P1", "101", "10", "10");
    const std::string invoice = sell("101", "2");
    database::conn().exec("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) VALUES "
                          "('X', '101', 2, 10, 0), ('Y', '102', 1, 1, 0)");
    database::conn().exec("UPDATE stock1 SET Qty = Qty + CASE Item_code WHEN '101' THEN 2 ELSE 1 END");
    const std::string spill = "INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                              "VALUES ('X', '102', 1, 0.05, 0)";
    struct Case {
        const char* table;
        std::string trigger;
        std::function<void()> post;
        const char* said;
    } cases[] = {
        {"cost_total", spill, [&] { sell("101", "1"); }, "sale 00002 does not keep the books"},
        {"seles_money", spill, [&] {
             sale_posting::SaleDocument d;
             d.number = "00002";
             d.customer = "00001";
             d.discount = "0";
             d.layout = "16";
             d.tag = "sales1_save";
             d.user = "Admin";
             d.lines = {{"101", "1", "25", "", ""}};
             sale_posting::CashTender t;
             t.cash = cur("30");
             sale_posting::post_cash_sale(database::conn(), d, t);
         }, "sale 00002 does not keep the books"},
        {"sales_rtn_cost", spill, [&] { give_back(invoice, "101", "1"); }, "sales return 00001 does not keep the books"},
        {"purchase", spill, [&] { buy("P2", "101", "1", "10"); }, "purchase P2 does not keep the books"},
        {"puchase_return", spill, [&] { to_supplier("P1", "101", "1", "10"); },
         "purchase return 00001 does not keep the books"},
        {"sales_rtn_cost",
         "UPDATE stock_replas SET pur_qty = pur_qty + 2 WHERE puchase_code = 'P1';"
         "UPDATE stock_replas SET pur_qty = pur_qty - 2 WHERE puchase_code = 'X'",
         [&] { give_back(invoice, "101", "2"); },
         "sales return 00001 does not keep the books: purchase P1's batches of item 101 hold 12, more than it "
         "leaves room for"},
        {"sales_rtn_cost", "UPDATE stock1 SET Qty = Qty + 5 WHERE Item_code = '101'",
         [&] { give_back(invoice, "101", "1"); },
         "sales return 00001 does not keep the books: item 101's stock strays 4 from what its batches hold"},
        {"sales_rtn_cost",
         "UPDATE sales_rtn_cost SET total_cost = total_cost + 1 WHERE srno = NEW.srno;"
         "INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) VALUES ('Y', '102', 1, 1, 0);"
         "UPDATE stock1 SET Qty = Qty + 1 WHERE Item_code = '102'",
         [&] { give_back(invoice, "101", "2"); },
         "sales return 00001 does not keep the books: invoice 00001's returns give back 21 in all, more than its cost "
         "row"},
        {"sales_rtn_cost",
         "UPDATE sales_rtn_cost SET total_cost = total_cost - 1 WHERE srno = NEW.srno;"
         "DELETE FROM stock_replas WHERE puchase_code = 'Y';"
         "UPDATE stock1 SET Qty = Qty - 1 WHERE Item_code = '102'",
         [&] { give_back(invoice, "101", "2"); },
         "sales return 00001 does not keep the books: it completes invoice 00001, whose returns give back 19 in all, "
         "not its cost row"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.said);
        database::conn().exec(std::string("CREATE TRIGGER spill AFTER INSERT ON ") + k.table + " BEGIN " + k.trigger +
                              "; END");
        EXPECT_DEATH(k.post(), k.said);
        database::conn().exec("DROP TRIGGER spill");
    }
}
#endif

}  // namespace return_cost_test
