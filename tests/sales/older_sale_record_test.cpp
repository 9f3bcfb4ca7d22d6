// An older sale's record, rebuilt at its first return from its items'
// history (or by weights where that does not add up to its cost row) and
// kept: sequences of documents checked after every step as ReturnCost::run
// checks them, one sale returned whole and in parts ending alike.
#include <algorithm>
#include <map>
#include <tuple>

#include "return_cost_shop.h"

using namespace testing_support;
using namespace sale_test;

namespace return_cost_test {

class OlderSaleRecord : public ReturnCost {};

TEST_F(OlderSaleRecord, IsRebuiltFromItsHistoryOnceAndKept) {
    std::vector<Sequence> sequences = {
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
    run(sequences);
}

// Older sales of one item, one of them (E) rebuilt by weights: its cost row
// (22.00 for 2) is not what its history says (2 @ 10), so its record lies on
// batch 0 at 11.00 and its units come back into a batch of their own (or,
// booked 24.00, on P2, whose units cost that). The sales after it still find
// in their history that E took P1's 2 units: each older sale's record is the
// same whichever of them comes back first, whole or in parts, and the units
// its history puts on a delivery go home and back to its supplier. The
// books, each purchase's room and the shop's check after every step.
TEST_F(OlderSaleRecord, IsTheSameWhicheverOlderSaleOfItsItemComesBackFirst) {
    // P1 4 @ 10 (28/11), P2 6 @ 12 (05/12); E 2 (06/12), booked `booked`
    // by an older version (the books off by what its history says less that);
    // A 5 (12/12: 2 @ 10 + 3 @ 12, 56.00); a newer sale N of 3 empties P2.
    const auto two = [](const std::string& booked, const std::string& off) {
        return std::vector<Step>{
            {'d', "2026/11/28", "10:00:00"},
            {'b', "P1", "101", "4", "10"},
            {'d', "2026/12/05", "10:00:00"},
            {'b', "P2", "101", "6", "12"},
            {'d', "2026/12/06", "09:05:00"},
            {'s', "E", "101", "2"},
            {'f', "E"},
            {'x', "UPDATE cost_total SET totoa_pur = " + booked + " WHERE sales_no = '{E}'", "", "", off},
            {'d', "2026/12/12", "10:00:00"},
            {'s', "A", "101", "5", "", {"P1 0 @ 10", "P2 3 @ 12"}},
            {'f', "A"},
            {'d', "2026/12/13", "10:00:00"},
            {'s', "N", "101", "3", "", {"P1 0 @ 10", "P2 0 @ 12"}},
            {'d', "2026/12/14", "10:00:00"},
        };
    };
    // the same rows as another tool dates them: dd/mm/yyyy, times unpadded
    const Step by_hand = {
        'x',
        "UPDATE purchase SET [date] = substr([date], 9, 2) || '/' || substr([date], 6, 2) || '/' || "
        "substr([date], 1, 4);"
        "UPDATE sale_invoice SET [date] = substr([date], 9, 2) || '/' || substr([date], 6, 2) || '/' || "
        "substr([date], 1, 4), [time] = ltrim([time], '0') WHERE sales_invoice IN ('{E}', '{A}')"};
    const Strings two_end = {"A drew 1 P1 2 @ 10", "A drew 1 P2 3 @ 12", "A given back 56",
                             "E drew 1 batch 0 2 @ 11", "E given back 22",
                             "N drew 1 P2 3 @ 12", "N given back 0",
                             "P1 0 @ 10", "P2 0 @ 12", "Rtn of E 2 @ 11"};
    // returns (sale, qty, cost) in turn, then P1's 2 and P2's 3 back to
    // their supplier
    struct Order {
        const char* name;
        std::vector<std::tuple<const char*, const char*, const char*>> returns;
        bool dated_by_hand = false;
    };
    const Order orders[] = {
        {"A as 2 then 3, then E", {{"A", "2", "24"}, {"A", "3", "32"}, {"E", "2", "22"}}},
        {"E, then A as 2 then 3", {{"E", "2", "22"}, {"A", "2", "24"}, {"A", "3", "32"}}},
        {"A's 2, E, A's 3", {{"A", "2", "24"}, {"E", "2", "22"}, {"A", "3", "32"}}},
        {"E and A 1 at a time, then A's 3", {{"E", "1", "11"}, {"A", "1", "12"}, {"E", "1", "11"}, {"A", "1", "12"},
                                             {"A", "3", "32"}}},
        {"E, then A whole, dated by another tool", {{"E", "2", "22"}, {"A", "5", "56"}}, true},
    };
    std::vector<Sequence> sequences;
    for (const Order& o : orders) {
        Sequence q{std::string("two older sales back: ") + o.name, two("22", "-2")};
        if (o.dated_by_hand) q.steps.push_back(by_hand);
        for (const auto& [name, qty, cost] : o.returns) q.steps.push_back({'r', name, "101", qty, cost});
        q.steps.push_back({'p', "P1", "101", "2", "20"});
        q.steps.push_back({'p', "P2", "101", "3", "36"});
        q.steps.push_back({'o', "two older sales", "", "", "", two_end});
        sequences.push_back(q);
    }
    // E booked 24.00, what P2's units cost: its record by weights lies on
    // P2, 2 @ 12, where its units go home (P2 has room for them whichever
    // sale came back first); A's history still finds that E took P1's 2,
    // whether E's record was rebuilt before or not. P1's 2 and P2's 5 go
    // back to their supplier.
    const Strings dearer_end = {"A drew 1 P1 2 @ 10", "A drew 1 P2 3 @ 12", "A given back 56",
                                "E drew 1 P2 2 @ 12", "E given back 24",
                                "N drew 1 P2 3 @ 12", "N given back 0",
                                "P1 0 @ 10", "P2 0 @ 12"};
    const Order dearer[] = {
        {"A as 2 then 3, then E", {{"A", "2", "24"}, {"A", "3", "32"}, {"E", "2", "24"}}},
        {"E, then A as 2 then 3", {{"E", "2", "24"}, {"A", "2", "24"}, {"A", "3", "32"}}},
        {"A's 2, E, A's 3", {{"A", "2", "24"}, {"E", "2", "24"}, {"A", "3", "32"}}},
    };
    for (const Order& o : dearer) {
        Sequence q{std::string("two older sales, E booked at P2's cost, back: ") + o.name, two("24", "-4")};
        for (const auto& [name, qty, cost] : o.returns) q.steps.push_back({'r', name, "101", qty, cost});
        q.steps.push_back({'p', "P1", "101", "2", "20"});
        q.steps.push_back({'p', "P2", "101", "5", "60"});
        q.steps.push_back({'o', "E booked at P2's cost", "", "", "", dearer_end});
        sequences.push_back(q);
    }
    const std::size_t twos = sequences.size();
    // Three: P2 9 @ 12; B 3 (09/12: P1 2 @ 10 + P2 1 @ 12, 32.00) between E
    // and A (12/12: P2 5 @ 12, 60.00); N empties P2. Every order of first
    // returns, whole, and one in parts between the others; then P1's 2 and
    // P2's 6 go back to their supplier.
    const std::vector<Step> three = {
        {'d', "2026/11/28", "10:00:00"},
        {'b', "P1", "101", "4", "10"},
        {'d', "2026/12/05", "10:00:00"},
        {'b', "P2", "101", "9", "12"},
        {'d', "2026/12/06", "10:00:00"},
        {'s', "E", "101", "2"},
        {'f', "E"},
        {'x', "UPDATE cost_total SET totoa_pur = 22 WHERE sales_no = '{E}'", "", "", "-2"},
        {'d', "2026/12/09", "10:00:00"},
        {'s', "B", "101", "3"},
        {'f', "B"},
        {'d', "2026/12/12", "10:00:00"},
        {'s', "A", "101", "5"},
        {'f', "A"},
        {'s', "N", "101", "3", "", {"P1 0 @ 10", "P2 0 @ 12"}},
        {'d', "2026/12/14", "10:00:00"},
    };
    const Strings three_end = {"A drew 1 P2 5 @ 12", "A given back 60",
                               "B drew 1 P1 2 @ 10", "B drew 1 P2 1 @ 12", "B given back 32",
                               "E drew 1 batch 0 2 @ 11", "E given back 22",
                               "N drew 1 P2 3 @ 12", "N given back 0",
                               "P1 0 @ 10", "P2 0 @ 12", "Rtn of E 2 @ 11"};
    const std::map<std::string, std::pair<const char*, const char*>> whole = {
        {"E", {"2", "22"}}, {"B", {"3", "32"}}, {"A", {"5", "60"}}};
    std::vector<std::string> first = {"A", "B", "E"};
    do {
        Sequence q{"three older sales back: " + first[0] + ", " + first[1] + ", " + first[2], three};
        for (const std::string& name : first)
            q.steps.push_back({'r', name, "101", whole.at(name).first, whole.at(name).second});
        sequences.push_back(q);
    } while (std::next_permutation(first.begin(), first.end()));
    sequences.push_back({"three older sales back: A's 1, B's 2, E's 1, A's 4, E's 1, B's 1", three});
    for (const auto& [name, qty, cost] : {std::tuple{"A", "1", "12"}, {"B", "2", "22"}, {"E", "1", "11"},
                                          {"A", "4", "48"}, {"E", "1", "11"}, {"B", "1", "10"}})
        sequences.back().steps.push_back({'r', name, "101", qty, cost});
    for (std::size_t i = twos; i < sequences.size(); ++i) {
        sequences[i].steps.push_back({'p', "P1", "101", "2", "20"});
        sequences[i].steps.push_back({'p', "P2", "101", "6", "72"});
        sequences[i].steps.push_back({'o', "three older sales", "", "", "", three_end});
    }
    run(sequences);
}

// A customer's return dated before an older sale is one more step of the
// sale's history: its units back where the return put them (the last drawn
// first, into the batches its invoice's record names, or, where an older
// version wrote the return, those the history says the invoice drew), so
// the older sale's record adds up to its cost row and its units go home,
// never into a batch of their own at a weighed cost.
TEST_F(OlderSaleRecord, CountsTheCustomersReturnsBeforeItAsStepsOfItsHistory) {
    // P1 4 @ 10, P2 6 @ 12; Z 2 of P1 back home before the older sale A of
    // 5 (P1's 4 and 1 of P2, 52.00); a newer sale of 5 empties P2. A back
    // whole: P1's 4 home and back to their supplier, 1 into P2.
    const auto z_then_a = [](const std::vector<Step>& z) {
        std::vector<Step> steps = {{'d', "2026/11/28", "10:00:00"}, {'b', "P1", "101", "4", "10"},
                                   {'d', "2026/12/05", "10:00:00"}, {'b', "P2", "101", "6", "12"},
                                   {'d', "2026/12/06", "10:00:00"}, {'s', "Z", "101", "2"}};
        steps.insert(steps.end(), z.begin(), z.end());
        for (const Step& s : std::vector<Step>{{'d', "2026/12/09", "10:00:00"},
                                               {'s', "A", "101", "5"},
                                               {'f', "A"},
                                               {'s', "N", "101", "5", "", {"P1 0 @ 10", "P2 0 @ 12"}},
                                               {'d', "2026/12/14", "10:00:00"},
                                               {'r', "A", "101", "5", "52", {"P1 4 @ 10", "P2 1 @ 12"}},
                                               {'p', "P1", "101", "4", "40", {"P1 0 @ 10", "P2 1 @ 12"}},
                                               {'e', "Z then A"}})
            steps.push_back(s);
        return steps;
    };
    // Z's 2 back on 07/12 by an older version: its rows by hand, its cost
    // row, its units into P1, Z without a record (the history's own draw
    // for Z says where they went)
    const char* const older_version_back =
        "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, Total_amount, "
        "Adjustment, net_amount, total_qty, [date], [time]) "
        "VALUES ('OLD', '101', '{Z}', 2, '00001', 50, 0, 50, 2, '2026/12/07', '10:00:00');"
        "INSERT INTO sales_rtn_cost (sel_no, sel_rtn_no, total_qty, total_cost, item_code) "
        "VALUES ('{Z}', 'OLD', 2, 20, '101');"
        "UPDATE stock_replas SET pur_qty = pur_qty + 2 WHERE puchase_code = 'P1';"
        "UPDATE stock1 SET Qty = Qty + 2 WHERE Item_code = '101'";
    std::vector<Sequence> sequences = {
        {"Z, a newer sale, back before the older sale A",
         z_then_a({{'d', "2026/12/07", "10:00:00"}, {'r', "Z", "101", "2", "20", {"P1 4 @ 10", "P2 6 @ 12"}}})},
        {"Z, an older sale rebuilt at its return, back before the older sale A",
         z_then_a({{'f', "Z"}, {'d', "2026/12/07", "10:00:00"}, {'r', "Z", "101", "2", "20"}})},
        {"Z, an older sale, back by an older version before the older sale A",
         z_then_a({{'f', "Z"}, {'x', older_version_back, "", "", "", {"P1 4 @ 10", "P2 6 @ 12"}}})},
    };
    // Returns before, between and after two older sales: P1 4 @ 10, P2 9 @
    // 12; Z 2 of P1 back home (07/12) before A 5 (09/12: P1 4 @ 10 + P2 1 @
    // 12, 52.00); a newer sale M of 5 of P2; A's 2 back (10/12), its record
    // rebuilt from the history with Z's return in it, 1 @ 12 into P2 and 1
    // @ 10 into P1, before B 4 (11/12), which so drew P1's 1 @ 10 and 3 @ 12
    // (46.00); a newer sale N empties P2. Then A's other 3, B and 2 of M's
    // come back in every order, each home by its record, and P1's 4 and P2's
    // 5 go back to their supplier.
    const std::vector<Step> among = {
        {'d', "2026/11/28", "10:00:00"},
        {'b', "P1", "101", "4", "10"},
        {'d', "2026/12/05", "10:00:00"},
        {'b', "P2", "101", "9", "12"},
        {'d', "2026/12/06", "10:00:00"},
        {'s', "Z", "101", "2"},
        {'d', "2026/12/07", "10:00:00"},
        {'r', "Z", "101", "2", "20"},
        {'d', "2026/12/09", "10:00:00"},
        {'s', "A", "101", "5"},
        {'f', "A"},
        {'s', "M", "101", "5", "", {"P1 0 @ 10", "P2 3 @ 12"}},
        {'d', "2026/12/10", "10:00:00"},
        {'r', "A", "101", "2", "22", {"P1 1 @ 10", "P2 4 @ 12"}},
        {'d', "2026/12/11", "10:00:00"},
        {'s', "B", "101", "4"},
        {'f', "B"},
        {'d', "2026/12/12", "10:00:00"},
        {'s', "N", "101", "1", "", {"P1 0 @ 10", "P2 0 @ 12"}},
        {'d', "2026/12/14", "10:00:00"},
    };
    const Strings among_end = {"A drew 1 P1 4 @ 10", "A drew 1 P2 1 @ 12", "A given back 52",
                               "B drew 1 P1 1 @ 10", "B drew 1 P2 3 @ 12", "B given back 46",
                               "M drew 1 P2 5 @ 12", "M given back 24",
                               "N drew 1 P2 1 @ 12", "N given back 0",
                               "Z drew 1 P1 2 @ 10", "Z given back 20",
                               "P1 0 @ 10", "P2 0 @ 12"};
    const std::map<std::string, std::pair<const char*, const char*>> rest = {
        {"A", {"3", "30"}}, {"B", {"4", "46"}}, {"M", {"2", "24"}}};
    std::vector<std::string> order = {"A", "B", "M"};
    do {
        Sequence q{"returns among older sales, then: " + order[0] + ", " + order[1] + ", " + order[2], among};
        for (const std::string& name : order)
            q.steps.push_back({'r', name, "101", rest.at(name).first, rest.at(name).second});
        q.steps.push_back({'p', "P1", "101", "4", "40", {"P1 0 @ 10", "P2 5 @ 12"}});
        q.steps.push_back({'p', "P2", "101", "5", "60"});
        q.steps.push_back({'o', "returns among older sales", "", "", "", among_end});
        sequences.push_back(q);
    } while (std::next_permutation(order.begin(), order.end()));
    run(sequences);
}

}  // namespace return_cost_test
