// An older sale's record, rebuilt at its first return from its items'
// history (or by weights where that does not add up to its cost row) and
// kept: sequences of documents checked after every step as ReturnCost::run
// checks them, one sale returned whole and in parts ending alike.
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

}  // namespace return_cost_test
