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
#include <map>
#include <optional>
#include <sstream>

#include "form/domain/books.h"
#include "form/domain/database.h"
#include "form/domain/document_figures.h"
#include "form/domain/refusal.h"
#include "platform/db/database.h"
#include "platform/db/number_bounds.h"
#include "platform/db/shop.h"
#include "return_shop.h"

using namespace testing_support;
using namespace sale_test;
using rt::Currency;
using Strings = std::vector<std::string>;

namespace return_cost_test {

using return_shop::cur;

// The shop's books and its stock against its batches, read from the stored
// rows.
class ReturnCost : public return_shop::ReturnShop {
protected:
    // Units x unit costs in ten-thousandths squared.
    static __int128 exact(const std::string& qty, const std::string& unit) {
        return __int128(cur(qty).raw()) * cur(unit).raw();
    }
    static __int128 exact(const std::string& money) { return __int128(cur(money).raw()) * 10000; }
    static std::string shown(__int128 e) {
        const std::string figure = Currency::from_raw(std::int64_t((e < 0 ? -e : e) / 10000)).text();
        return e < 0 ? std::string("-").append(figure) : figure;
    }

    // The books, read from the stored rows: "" when they balance (by
    // `off`, what damage to the rows left them off by), else what each side
    // holds.
    std::string books(const std::string& off = "0") {
        __int128 bought = 0, sent = 0, sales = 0, back = 0, value = 0;
        for (const auto& r : column("SELECT pur_qty || '|' || pur_cost FROM purchase"))
            bought += exact(r.substr(0, r.find('|')), r.substr(r.find('|') + 1));
        // what the supplier returns say went back: each line's quantity at
        // its rate
        for (const auto& r : column("SELECT rtn_qty || '|' || Rtn_rate FROM puchase_return"))
            sent += exact(r.substr(0, r.find('|')), r.substr(r.find('|') + 1));
        const Strings sale_rows = column("SELECT coalesce(nullif(totoa_pur, ''), 0) FROM cost_total");
        for (const auto& r : sale_rows) sales += exact(r);
        const Strings return_rows = column("SELECT total_cost FROM sales_rtn_cost");
        for (const auto& r : return_rows) back += exact(r);
        for (const auto& r : column("SELECT pur_qty || '|' || pur_cost FROM stock_replas"))
            value += exact(r.substr(0, r.find('|')), r.substr(r.find('|') + 1));
        const __int128 gap = bought - sent - sales + back - value - exact(off);
        const __int128 allowed = __int128(50) * 10000 * std::int64_t(sale_rows.size() + return_rows.size());
        if (gap <= allowed && gap >= -allowed) return "";
        return "bought " + shown(bought) + " - sent back " + shown(sent) + " - cost of sales " + shown(sales) +
               " + given back " + shown(back) + " = " + shown(bought - sent - sales + back) + ", batches worth " +
               shown(value) + (off == "0" ? "" : ", off by " + off + " before");
    }
    // What tavrin-setup --check lists (its rows, db::stored_unusable), each
    // as it prints it without its srno (the rows of earlier sequences took
    // theirs); none when it passes.
    // (the older return these steps plant by hand carries no date, as such
    // a row may: the check names it, which is no matter of the books here,
    // and its date would move it among the invoice's returns)
    Strings checked() {
        Strings listed;
        for (const db::UnusableRow& r : db::stored_unusable(db::shop_database_file()))
            if (!(r.table == "seles_return" && r.key == "seles_return_code OLD" && r.column == "date"))
                listed.push_back(r.table + "\tsrno\t" + r.key + "\t" + r.column + "\t" + r.value +
                                 (r.why.empty() ? "" : "\t" + r.why));
        return listed;
    }
    // Each purchase's batches of an item against the room it leaves: its
    // units less what went back to the supplier.
    std::string past_room() {
        std::string out;
        for (const auto& r : column(
                 "SELECT b.item_code || ' ' || b.puchase_code || ': ' || sum(b.pur_qty) || ' of ' || "
                 "(SELECT sum(p.pur_qty) FROM purchase p WHERE p.item_code = b.item_code AND p.purchse_code = "
                 "b.puchase_code) - coalesce((SELECT sum(x.rtn_qty) FROM puchase_return x WHERE x.itemcode = "
                 "b.item_code AND x.pur_supply = b.puchase_code), 0) FROM stock_replas b "
                 "WHERE EXISTS (SELECT 1 FROM purchase p WHERE p.item_code = b.item_code AND p.purchse_code = "
                 "b.puchase_code) GROUP BY b.item_code, b.puchase_code "
                 "HAVING sum(b.pur_qty) > (SELECT sum(p.pur_qty) FROM purchase p WHERE p.item_code = b.item_code "
                 "AND p.purchse_code = b.puchase_code) - coalesce((SELECT sum(x.rtn_qty) FROM puchase_return x "
                 "WHERE x.itemcode = b.item_code AND x.pur_supply = b.puchase_code), 0) + 1e-9"))
            out += r + "; ";
        return out;
    }
    // Each item's stock against what its batches hold.
    std::string stock_against_batches() {
        std::string out;
        for (const char* code : {"101", "102"}) {
            const std::string stock = value("SELECT Qty FROM stock1 WHERE Item_code = '" + std::string(code) + "'");
            const std::string held = value("SELECT coalesce(sum(pur_qty), 0) FROM stock_replas WHERE item_code = '" +
                                           std::string(code) + "'");
            if (cur(stock) != cur(held)) out += std::string(code) + ": stock " + stock + ", batches " + held + "; ";
        }
        return out;
    }
};

// b: a delivery (purchase, item, qty, unit cost); s: a sale at 25.00 a unit
// (name, item, qty); m: a sale of several lines at 25.00 a unit (name,
// "item qty, item qty, ..."); r: a return (sale, item, qty, the cost it
// gives back); p: a return to the supplier (purchase, item, qty, what it
// sends back: its total, its lines' quantity x rate adding up to it), the
// window handing over its purchase line's cost; n: one refused for want of
// units (purchase, item, qty, what it says); f: the sale forgets its draw
// record, as a sale stored before it; x: damage or an older version's
// writes (SQL statements, "{S1}" the invoice of sale S1; what it leaves the
// books off by, when it does); g: the gross profit of a sale (name,
// figure); d: the documents from now on dated (yyyy/mm/dd) from a time
// (hh:mm:ss) on; e: the end of an older sale's case (name): the soap's batches,
// what the supplier returns stored and what the sales returns gave back,
// the same as where the case ended under that name before (one sale
// returned whole and in parts ends alike). After the step the soap's
// batches stand as listed (when listed), the books balance, no purchase's
// batches hold more than it leaves room for, the stock is what its batches
// hold, and tavrin-setup --check passes, or lists what the step's damage left (given
// with the damage, or with a step after it; kept until a later step says
// otherwise).
struct Step {
    Step(char w, std::string a_ = "", std::string b_ = "", std::string c_ = "", std::string d_ = "", Strings listed = {},
         std::optional<Strings> checked_ = std::nullopt)
        : what(w), a(std::move(a_)), b(std::move(b_)), c(std::move(c_)), d(std::move(d_)), batches(std::move(listed)),
          checked(std::move(checked_)) {}
    char what;
    std::string a, b, c, d;
    Strings batches;
    std::optional<Strings> checked;
};
struct Sequence {
    std::string name;
    std::vector<Step> steps;
};

// Purchase P1 as an older version or an import stored it: Soap on two
// lines, 2 @ 20 and 3 @ 22, a batch of each.
const char* const kTwoLinePurchase =
    "INSERT INTO purchase (purchse_code, suplier_code, item_code, pur_qty, pur_cost, sell_cost, Total_amount, "
    "total_qty, [date], [time]) VALUES ('P1', '00001', '101', 2, 20, 30, 106, 5, '2026/12/12', '08:00:00'), "
    "('P1', '00001', '101', 3, 22, 30, 106, 5, '2026/12/12', '08:00:00');"
    "INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) VALUES "
    "('P1', '101', 2, 20, 30), ('P1', '101', 3, 22, 30);"
    "UPDATE stock1 SET Qty = Qty + 5 WHERE Item_code = '101'";

// An older version's return of one soap of sale S1 (25.00) that gave back
// `cost`: its rows, and its unit in a batch of its own at that cost.
std::string older_return(const std::string& cost) {
    return "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, Total_amount, "
           "Adjustment, net_amount, total_qty) VALUES ('OLD', '101', '{S1}', 1, '00001', 25, 0, 25, 1);"
           "INSERT INTO sales_rtn_cost (sel_no, sel_rtn_no, total_qty, total_cost, item_code) "
           "VALUES ('{S1}', 'OLD', 1, " + cost + ", '101');"
           "INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
           "VALUES ('OLD', '101', 1, " + cost + ", 30);"
           "UPDATE stock1 SET Qty = Qty + 1 WHERE Item_code = '101'";
}

// An older version's return of `qty` soaps of sale S1 written by hand: its
// row, the stock raised, and its units into P1 where it stored no cost row
// (`cost` ""), else into a batch of their own at `cost` a unit with its cost
// row.
std::string older_return(const std::string& qty, const std::string& cost) {
    std::string sql = "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, "
                      "Total_amount, Adjustment, net_amount, total_qty) "
                      "VALUES ('OLD', '101', '{S1}', " + qty + ", '00001', " + qty + " * 25, 0, " + qty + " * 25, " +
                      qty + ");"
                      "UPDATE stock1 SET Qty = Qty + " + qty + " WHERE Item_code = '101';";
    if (cost.empty()) return sql + "UPDATE stock_replas SET pur_qty = pur_qty + " + qty + " WHERE puchase_code = 'P1'";
    return sql + "INSERT INTO sales_rtn_cost (sel_no, sel_rtn_no, total_qty, total_cost, item_code) "
                 "VALUES ('{S1}', 'OLD', " + qty + ", " + qty + " * " + cost + ", '101');"
                 "INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                 "VALUES ('OLD', '101', " + qty + ", " + cost + ", 30)";
}

// What --check lists of a delivery of soap at a cost past the cent, which
// goods received does not take (a hand-made or imported row).
Strings sub_cent(const std::string& cost) {
    return {"new_item1\tsrno\tItem_code 101\tCost_rate\t" + cost + "\tmore than two decimals",
            "stock1\tsrno\tItem_code 101\tcost_price\t" + cost + "\tmore than two decimals",
            "purchase\tsrno\tpurchse_code P1\tpur_cost\t" + cost + "\tmore than two decimals"};
}
// The same of two such deliveries, P1 at `first` and P2 at `second`.
Strings sub_cent_two(const std::string& first, const std::string& second) {
    return {"new_item1\tsrno\tItem_code 101\tCost_rate\t" + second + "\tmore than two decimals",
            "stock1\tsrno\tItem_code 101\tcost_price\t" + second + "\tmore than two decimals",
            "purchase\tsrno\tpurchse_code P1\tpur_cost\t" + first + "\tmore than two decimals",
            "purchase\tsrno\tpurchse_code P2\tpur_cost\t" + second + "\tmore than two decimals"};
}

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
        // an older version gave 1 of the sale's 5 back at 11.20 into a
        // batch of its own: the sale's record decides the rest, that unit
        // counting as the last drawn (1 @ 12), so the other 4 are P1's 4 @
        // 10 and go home, 40.00; the invoice's returns give back 51.20 of
        // its 52.00 (--check names it), and P1's units go back to their
        // supplier
        {"an older part return",
         {{'b', "P1", "101", "4", "10"},
          {'b', "P2", "101", "6", "12"},
          {'s', "S1", "101", "5"},
          {'x', older_return("11.2")},
          {'r', "S1", "101", "4", "40", {"P1 4 @ 10", "P2 5 @ 12", "OLD 1 @ 11.2"},
           Strings{"cost_total\tsrno\tsales_no 00001\ttotoa_pur\t52.00\tthe invoice's returns give back 51.20 "
                   "(sales_rtn_cost) for all it sold, less than its cost row"}},
          {'p', "P1", "101", "4", "40", {"P1 0 @ 10", "P2 5 @ 12", "OLD 1 @ 11.2"}}}},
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
        // one that gave back more than its unit cost (15.00): the rest
        // gives back what its units drew by the sale's record, 2 @ 10 each
        // time, home into P1; the invoice's returns give back 55.00 of its
        // 52.00, which --check names
        {"an older part return that gave back more than its unit cost",
         {{'b', "P1", "101", "4", "10"},
          {'b', "P2", "101", "6", "12"},
          {'s', "S1", "101", "5"},
          {'x', older_return("15")},
          {'r', "S1", "101", "2", "20"},
          {'r', "S1", "101", "2", "20", {"P1 4 @ 10", "P2 5 @ 12", "OLD 1 @ 15"},
           Strings{"cost_total\tsrno\tsales_no 00001\ttotoa_pur\t52.00\tthe invoice's returns give back 55.00 "
                   "(sales_rtn_cost), more than its cost row"}}}},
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
        // a sale stored before the draw record, returned whole, then in
        // parts: its record rebuilt from the deliveries (1 @ 10 from P1,
        // then 1 @ 12 from P2, the 22.00 it booked) at its first return and
        // kept, so either way both units go home and back to the supplier
        // who delivered each, at what it cost
        {"an older sale over two deliveries back whole",
         {{'b', "P1", "101", "1", "10"},
          {'b', "P2", "101", "3", "12"},
          {'s', "S1", "101", "2"},
          {'f', "S1"},
          {'r', "S1", "101", "2", "22", {"P1 1 @ 10", "P2 3 @ 12"}},
          {'p', "P1", "101", "1", "10"},
          {'p', "P2", "101", "1", "12", {"P1 0 @ 10", "P2 2 @ 12"}},
          {'e', "two deliveries"}}},
        {"an older sale over two deliveries back in parts",
         {{'b', "P1", "101", "1", "10"},
          {'b', "P2", "101", "3", "12"},
          {'s', "S1", "101", "2"},
          {'f', "S1"},
          {'r', "S1", "101", "1", "12", {"P1 0 @ 10", "P2 3 @ 12"}},
          {'r', "S1", "101", "1", "10", {"P1 1 @ 10", "P2 3 @ 12"}},
          {'p', "P1", "101", "1", "10"},
          {'p', "P2", "101", "1", "12", {"P1 0 @ 10", "P2 2 @ 12"}},
          {'e', "two deliveries"}}},
        // costs past the cent: 2 @ 3.3333 and 2 @ 6.6667 (20.00); in four
        // parts the cents run along the line, 6.67 + 6.66 + 3.34 + 3.33
        {"an older sale at costs past the cent back whole",
         {{'b', "P1", "101", "2", "3.3333", {}, sub_cent("3.3333")},
          {'b', "P2", "101", "2", "6.6667", {}, sub_cent_two("3.3333", "6.6667")},
          {'s', "S1", "101", "4"},
          {'f', "S1"},
          {'r', "S1", "101", "4", "20", {"P1 2 @ 3.3333", "P2 2 @ 6.6667"}},
          {'p', "P1", "101", "2", "6.67"},
          {'p', "P2", "101", "2", "13.33", {"P1 0 @ 3.3333", "P2 0 @ 6.6667"}},
          {'e', "costs past the cent"}}},
        {"an older sale at costs past the cent back in four parts",
         {{'b', "P1", "101", "2", "3.3333", {}, sub_cent("3.3333")},
          {'b', "P2", "101", "2", "6.6667", {}, sub_cent_two("3.3333", "6.6667")},
          {'s', "S1", "101", "4"},
          {'f', "S1"},
          {'r', "S1", "101", "1", "6.67"},
          {'r', "S1", "101", "1", "6.66"},
          {'r', "S1", "101", "1", "3.34"},
          {'r', "S1", "101", "1", "3.33", {"P1 2 @ 3.3333", "P2 2 @ 6.6667"}},
          {'p', "P1", "101", "2", "6.67"},
          {'p', "P2", "101", "2", "13.33", {"P1 0 @ 3.3333", "P2 0 @ 6.6667"}},
          {'e', "costs past the cent"}}},
        // 5 drawn as 2 @ 4 and 3 @ 5 (23.00), back as 5, or as 2 then 3
        {"an older sale of five back whole",
         {{'b', "P1", "101", "2", "4"},
          {'b', "P2", "101", "4", "5"},
          {'s', "S1", "101", "5"},
          {'f', "S1"},
          {'r', "S1", "101", "5", "23", {"P1 2 @ 4", "P2 4 @ 5"}},
          {'p', "P1", "101", "2", "8"},
          {'p', "P2", "101", "4", "20"},
          {'e', "five"}}},
        {"an older sale of five back as 2 then 3",
         {{'b', "P1", "101", "2", "4"},
          {'b', "P2", "101", "4", "5"},
          {'s', "S1", "101", "5"},
          {'f', "S1"},
          {'r', "S1", "101", "2", "10", {"P1 0 @ 4", "P2 3 @ 5"}},
          {'r', "S1", "101", "3", "13", {"P1 2 @ 4", "P2 4 @ 5"}},
          {'p', "P1", "101", "2", "8"},
          {'p', "P2", "101", "4", "20"},
          {'e', "five"}}},
        // an older version gave 2 of the 5 back into P1 and stored no cost
        // row (the books are off by the 20.00 of units it put in unbooked,
        // --check names it); the draw record rebuilt from the history (S0's
        // 2 from P1 first; S1 4 @ 10 and 1 @ 12, 52.00) counts those 2 as
        // the last drawn (12.00 + 10.00), so the other 3 give back 30.00 and
        // go home into P1, never the whole 52.00
        {"an earlier return without a cost row, the draw record rebuilt",
         {{'b', "P1", "101", "6", "10"},
          {'s', "S0", "101", "2"},
          {'b', "P2", "101", "2", "12"},
          {'s', "S1", "101", "5", "", {"P1 0 @ 10", "P2 1 @ 12"}},
          {'f', "S1"},
          {'x', older_return("2", ""), "", "", "-20", {"P1 2 @ 10", "P2 1 @ 12"},
           Strings{"seles_return\tsrno\tseles_return_code OLD\titem_code\t101\tstock returned, no cost row "
                   "(sales_rtn_cost)"}},
          {'r', "S1", "101", "3", "30", {"P1 5 @ 10", "P2 1 @ 12"}}}},
        // the same where the history tells nothing (the sale dated before
        // its deliveries were stored): the 52.00 by weight, 10.40 a unit,
        // which no batch with room holds; the older return's 2 count as
        // 20.80, the other 3 give back 31.20
        {"an earlier return without a cost row, by weight",
         {{'b', "P1", "101", "4", "10"},
          {'b', "P2", "101", "1", "12"},
          {'s', "S1", "101", "5"},
          {'f', "S1"},
          {'x', "UPDATE sale_invoice SET [date] = '2026/12/01' WHERE sales_invoice = '{S1}';" + older_return("2", ""),
           "", "", "-20", {"P1 2 @ 10", "P2 0 @ 12"},
           Strings{"seles_return\tsrno\tseles_return_code OLD\titem_code\t101\tstock returned, no cost row "
                   "(sales_rtn_cost)"}},
          {'r', "S1", "101", "3", "31.2", {"P1 2 @ 10", "P2 0 @ 12", "Rtn 00001 3 @ 10.4"}}}},
        // an older version gave 2 back at 30.00 each, 60.00 of the 52.00
        // booked (--check names the invoice): the other 3 give back their
        // own cost, 30.00 (the draw record rebuilt), never 0, and go home
        {"an earlier return that gave back more than the cost row",
         {{'b', "P1", "101", "4", "10"},
          {'b', "P2", "101", "6", "12"},
          {'s', "S1", "101", "5"},
          {'f', "S1"},
          {'x', older_return("2", "30"), "", "", "", {"P1 0 @ 10", "P2 5 @ 12", "OLD 2 @ 30"},
           Strings{"cost_total\tsrno\tsales_no 00001\ttotoa_pur\t52.00\tthe invoice's returns give back 60.00 "
                   "(sales_rtn_cost), more than its cost row"}},
          {'r', "S1", "101", "3", "30", {"P1 3 @ 10", "P2 5 @ 12", "OLD 2 @ 30"}, 
           Strings{"cost_total\tsrno\tsales_no 00001\ttotoa_pur\t52.00\tthe invoice's returns give back 90.00 "
                   "(sales_rtn_cost), more than its cost row"}}}},
        {"after a supplier return",
         {{'b', "P1", "101", "5", "10"},
          {'s', "S1", "101", "2"},
          {'p', "P1", "101", "3", "", {"P1 0 @ 10"}},
          {'r', "S1", "101", "2", "20", {"P1 2 @ 10"}},
          {'g', "S1", "0"}}},
    };
    // An older sale whose history runs across a month end (P1 on 20/11 at
    // 18:00, P2 on 05/12 at 08:00, the sale on 12/12: later days of earlier
    // months, and later times of earlier days) or a year end (20/12/2025,
    // 28/12/2025, 05/01/2026): its record rebuilt from that history (2 @ 10
    // from P1, 3 @ 12 from P2, the 56.00 it booked), after a delivery P3 and
    // a newer sale of 3 that empties P2. Returned whole or as 2 then 3, P1's
    // 2 go home and back to their supplier, the other 3 into P2, the rows
    // alike either way.
    const auto dated = [](const std::vector<Step>& days) {
        return std::vector<Step>{days[0],
                                 {'b', "P1", "101", "2", "10"},
                                 days[1],
                                 {'b', "P2", "101", "5", "12"},
                                 days[2],
                                 {'s', "S1", "101", "5", "", {"P1 0 @ 10", "P2 2 @ 12"}},
                                 {'f', "S1"},
                                 {'b', "P3", "101", "5", "12"},
                                 {'s', "S2", "101", "3", "", {"P1 0 @ 10", "P2 0 @ 12", "P3 4 @ 12"}}};
    };
    const std::pair<const char*, std::vector<Step>> ends_of[] = {
        {"a month end",
         {{'d', "2026/11/20", "18:00:00"}, {'d', "2026/12/05", "08:00:00"}, {'d', "2026/12/12", "09:00:00"}}},
        {"a year end",
         {{'d', "2025/12/20", "18:00:00"}, {'d', "2025/12/28", "08:00:00"}, {'d', "2026/01/05", "09:00:00"}}},
    };
    for (const auto& [across, days] : ends_of) {
        Sequence whole{std::string("an older sale across ") + across + " back whole", dated(days)};
        whole.steps.push_back({'r', "S1", "101", "5", "56", {"P1 2 @ 10", "P2 3 @ 12", "P3 4 @ 12"}});
        Sequence parts{std::string("an older sale across ") + across + " back as 2 then 3", dated(days)};
        parts.steps.push_back({'r', "S1", "101", "2", "24", {"P1 0 @ 10", "P2 2 @ 12", "P3 4 @ 12"}});
        parts.steps.push_back({'r', "S1", "101", "3", "32", {"P1 2 @ 10", "P2 3 @ 12", "P3 4 @ 12"}});
        for (Sequence* q : {&whole, &parts}) {
            q->steps.push_back({'p', "P1", "101", "2", "20", {"P1 0 @ 10", "P2 3 @ 12", "P3 4 @ 12"}});
            q->steps.push_back({'e', across});
            sequences.push_back(*q);
        }
    }
    // The record is kept: a sale of 1 soap that another tool stores between
    // the parts (X1, dated 25/11, before the older sale, its cost row and no
    // draw rows; the books off by its 10.00, which moved no batch) changes
    // the older sale's history, which then no longer adds up to its 56.00,
    // but the second part follows the record the first kept (1 @ 12, then
    // P1's 2 @ 10), as the whole return did.
    {
        const char* const late_sale =
            "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, total_qty, "
            "tex_amount, less_discount, gross_sell, net_sale_amount, [date], [time]) "
            "VALUES ('X1', '00001', '101', 1, 25, 25, 1, 0, 0, 25, 25, '2026/11/25', '10:00:00');"
            "INSERT INTO cost_total (sales_no, totoa_pur, pur_qty) VALUES ('X1', 10, 1)";
        std::vector<Step> sold = dated(ends_of[0].second);
        sold.erase(sold.begin() + 7, sold.end());  // up to the older sale, its draw rows gone
        Sequence whole{"an older sale back whole, a sale dated before it stored after", sold};
        whole.steps.push_back({'r', "S1", "101", "5", "56", {"P1 2 @ 10", "P2 5 @ 12"}});
        whole.steps.push_back({'x', late_sale, "", "", "-10"});
        Sequence parts{"an older sale back in parts, a sale dated before it stored between them", sold};
        parts.steps.push_back({'r', "S1", "101", "2", "24", {"P1 0 @ 10", "P2 4 @ 12"}});
        parts.steps.push_back({'x', late_sale, "", "", "-10"});
        parts.steps.push_back({'r', "S1", "101", "3", "32", {"P1 2 @ 10", "P2 5 @ 12"}});
        for (Sequence* q : {&whole, &parts}) {
            q->steps.push_back({'p', "P1", "101", "2", "20", {"P1 0 @ 10", "P2 5 @ 12"}});
            q->steps.push_back({'e', "a record kept"});
            sequences.push_back(*q);
        }
    }
    // An older version's return of 2 of the older sale's 5 (4 @ 10 from P1
    // and 1 @ 12 from P2, 52.00; across a month end) that booked 10.00,
    // 20.80, 30.00 or 50.00 for them, its units in a batch of its own:
    // whatever it booked, the record rebuilt from the history decides the
    // rest (the 2 count as the last drawn, 1 @ 12 and 1 @ 10), so 1 and
    // then 2 more give back 10.00 a unit and go home into P1, whose units
    // then go back to their supplier. --check names the invoice whose
    // returns give back more than its cost row, and, all it sold back, less.
    const auto off_by = [](const std::string& total, const char* how) {
        return Strings{"cost_total\tsrno\tsales_no 00001\ttotoa_pur\t52.00\tthe invoice's returns give back " +
                       total + " (sales_rtn_cost)" + how};
    };
    const char* const more = ", more than its cost row";
    const char* const less = " for all it sold, less than its cost row";
    const struct {
        const char *booked, *unit;
        Strings after_one, after_all;
    } earlier[] = {
        {"10", "5", {}, off_by("40.00", less)},
        {"20.80", "10.4", {}, off_by("50.80", less)},
        {"30", "15", {}, off_by("60.00", more)},
        {"50", "25", off_by("60.00", more), off_by("80.00", more)},
    };
    for (const auto& e : earlier) {
        const std::string old_batch = std::string("OLD 2 @ ") + e.unit;
        sequences.push_back(
            {std::string("an older version's return of 2 that booked ") + e.booked,
             {{'d', "2026/11/20", "18:00:00"},
              {'b', "P1", "101", "4", "10"},
              {'d', "2026/12/05", "08:00:00"},
              {'b', "P2", "101", "6", "12"},
              {'d', "2026/12/12", "09:00:00"},
              {'s', "S1", "101", "5", "", {"P1 0 @ 10", "P2 5 @ 12"}},
              {'f', "S1"},
              {'x',
               older_return("2", e.unit) +
                   ";UPDATE seles_return SET [date] = '2026/12/12', [time] = '12:00:00' WHERE seles_return_code = 'OLD'",
               "", "", "", {"P1 0 @ 10", "P2 5 @ 12", old_batch}},
              {'d', "2026/12/13", "09:00:00"},
              {'r', "S1", "101", "1", "10", {"P1 1 @ 10", "P2 5 @ 12", old_batch}, e.after_one},
              {'r', "S1", "101", "2", "20", {"P1 3 @ 10", "P2 5 @ 12", old_batch}, e.after_all},
              {'p', "P1", "101", "3", "30", {"P1 0 @ 10", "P2 5 @ 12", old_batch}}}});
    }
    std::map<std::string, Strings> ends;  // by case: where it ended
    for (const Sequence& q : sequences) {
        SCOPED_TRACE(q.name);
        trade_on({2026, 12, 12}, {9, 0, 0});
        // each sequence in a shop of its own making
        for (const char* table : {"stock_replas", "purchase", "puchase_return", "sale_invoice", "cost_total",
                                  "sale_draw", "seles_return", "sales_rtn_cost", "doc_number"})
            database::conn().exec(std::string("DELETE FROM ") + table);
        database::conn().exec("UPDATE stock1 SET Qty = 0");
        std::map<std::string, std::string> sale;  // by name: invoice
        std::string off = "0";  // what damage left the books off by
        Strings listed;         // what damage left for --check to list
        int n = 0;
        for (const Step& s : q.steps) {
            SCOPED_TRACE("step " + std::to_string(++n) + ": " + s.what + " " + s.a + " " + s.b + " " + s.c);
            // a step that throws fails its sequence, and the next sequence runs
            const auto step = [&] {
                switch (s.what) {
                case 'b': buy(s.a, s.b, s.c, s.d); break;
                case 's': sale[s.a] = sell(s.b, s.c); break;
                case 'm': {
                    std::vector<sale_posting::SaleLine> lines;
                    for (std::size_t from = 0; from < s.b.size();) {
                        const std::size_t end = std::min(s.b.find(',', from), s.b.size());
                        const std::size_t start = s.b.find_first_not_of(' ', from);
                        const std::string line = s.b.substr(start, end - start);
                        const std::string code = line.substr(0, line.find(' '));
                        lines.push_back({code, line.substr(line.find(' ') + 1), "25", "", ""});
                        from = end + 1;
                    }
                    sale[s.a] = sell(lines);
                    break;
                }
                case 'f': database::conn().exec("DELETE FROM sale_draw WHERE sales_invoice = ?", sale.at(s.a)); break;
                case 'd': {
                    const auto day = rt::parse_datetime(s.a);
                    const auto at = rt::parse_time(s.b);
                    ASSERT_TRUE(day && at);
                    trade_on(day->date, *at);
                    break;
                }
                case 'p': {
                    to_supplier(s.a, s.b, s.c,
                                value("SELECT pur_cost FROM purchase WHERE purchse_code = '" + s.a + "' AND item_code = '" +
                                      s.b + "' ORDER BY srno"));
                    if (s.d.empty()) break;
                    const std::string number = value("SELECT puchase_return_code FROM puchase_return ORDER BY srno DESC LIMIT 1");
                    const std::string where = " FROM puchase_return WHERE puchase_return_code = '" + number + "'";
                    Currency lines;
                    for (const auto& r : column("SELECT rtn_qty || '|' || Rtn_rate" + where))
                        lines += *document_figures::line_amount(cur(r.substr(0, r.find('|'))), cur(r.substr(r.find('|') + 1)));
                    EXPECT_EQ(cur(value("SELECT DISTINCT total_amount" + where)), cur(s.d));
                    EXPECT_EQ(lines, cur(s.d));
                    break;
                }
                case 'n':
                    try {
                        to_supplier(s.a, s.b, s.c, "0");
                        ADD_FAILURE() << "refused: " << s.d;
                    } catch (const refusal::SaveRefused& e) {
                        EXPECT_EQ(e.description, s.d);
                    }
                    break;
                case 'x': {
                    if (!s.d.empty()) off = s.d;
                    std::string sql = s.a;
                    for (const auto& [name, invoice] : sale)
                        for (std::size_t at; (at = sql.find("{" + name + "}")) != std::string::npos;)
                            sql.replace(at, name.size() + 2, invoice);
                    for (std::size_t from = 0; from < sql.size();) {
                        const std::size_t end = std::min(sql.find(';', from), sql.size());
                        database::conn().exec(sql.substr(from, end - from));
                        from = end + 1;
                    }
                    break;
                }
                case 'r': {
                    const std::string number = give_back(sale.at(s.a), s.b, s.c);
                    EXPECT_EQ(cur(value("SELECT total_cost FROM sales_rtn_cost WHERE sel_rtn_no = '" + number + "'")),
                              cur(s.d));
                    break;
                }
                case 'e': {
                    Strings end = batches("101");
                    for (const auto& r : column("SELECT pur_supply || ' ' || rtn_qty || ' @ ' || Rtn_rate || ': ' || "
                                                "rtn_amount FROM puchase_return ORDER BY srno"))
                        end.push_back("sent back " + r);
                    end.push_back("given back " +
                                  cur(value("SELECT coalesce(sum(total_cost), 0) FROM sales_rtn_cost")).text());
                    const auto [at, first] = ends.emplace(s.a, end);
                    if (!first) {
                        EXPECT_EQ(end, at->second);
                    }
                    break;
                }
                case 'g': {
                    const auto profit = profit_of(sale.at(s.a));
                    ASSERT_TRUE(profit);
                    EXPECT_EQ(*profit, cur(s.b));
                    break;
                }
                }
            };
            try {
                step();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            if (!s.batches.empty()) {
                EXPECT_EQ(batches("101"), s.batches);
            }
            if (s.checked) listed = *s.checked;
            EXPECT_EQ(books(off), "");
            EXPECT_EQ(stock_against_batches(), "");
            EXPECT_EQ(past_room(), "");
            if (s.what != 'g') {  // a report writes no row of the shop's
                EXPECT_EQ(checked(), listed);
            }
        }
    }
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
