// What an invoice's earlier returns took and gave back, whoever wrote them
// (an older version's return, with a cost row or without): sequences of
// documents checked after every step as ReturnCost::run checks them.
#include "return_cost_shop.h"

using namespace testing_support;
using namespace sale_test;

namespace return_cost_test {

class EarlierReturns : public ReturnCost {};

TEST_F(EarlierReturns, CountByTheUnitsTheyTookAndTheRecordDecidesTheRest) {
    std::vector<Sequence> sequences = {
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
    };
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
    run(sequences);
}

}  // namespace return_cost_test
