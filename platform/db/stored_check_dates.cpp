// The searches of tavrin-setup --check over stored dates and times: each
// one stored in another form than the program's is named with what the
// one reading of stored dates (stored_dates.h) reads it as, a note; each
// it reads as no date or time is a fault: no report of a day or a range
// of days holds its row.
#include "platform/db/stored_check_rules.h"
#include "platform/db/stored_dates.h"

namespace db {

std::vector<Search> date_searches() {
    struct Dated {
        const char *table, *key;
        bool timed;  // a time column beside the date
    };
    std::vector<Search> out;
    for (const Dated& t : {Dated{"sale_invoice", "sales_invoice", true}, Dated{"seles_return", "seles_return_code", true},
                           Dated{"purchase", "purchse_code", true}, Dated{"puchase_return", "puchase_return_code", true},
                           Dated{"total_cost", "", false}, Dated{"in_out", "username", true}}) {
        const std::string key = *t.key ? bracket(t.key) : std::string("'stock-value snapshot'");
        const std::string head = "SELECT srno, " + key + ", CAST(";
        // the dates: those another tool wrote (the rows of the index of
        // dates in another form), each read or not
        const std::string other_day = "NOT " + own_day_sql("[date]");
        const std::string day = day_sql("[date]");
        out.push_back({t.table, t.key, "date",
                       head + "[date] AS TEXT), 'another form than the program''s: read as ' || " + day + " FROM " +
                           t.table + " WHERE " + other_day + " AND " + day + " IS NOT NULL",
                       std::nullopt, true});
        out.push_back({t.table, t.key, "date",
                       head + "[date] AS TEXT), 'no date any form reads: in no day''s report or range' FROM " +
                           t.table + " WHERE " + other_day + " AND " + day + " IS NULL"});
        if (!t.timed) continue;
        // the times: those not "hh:mm:ss" (a time not read is midnight to a
        // list's order, and in the hourly report's first hours)
        const std::string other_time = "NOT ([time] GLOB '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]' AND [time] < '24:')";
        const std::string time = time_sql("[time]");
        out.push_back({t.table, t.key, "time",
                       head + "[time] AS TEXT), 'another form than the program''s: read as ' || " + time + " FROM " +
                           t.table + " WHERE " + other_time + " AND " + time + " IS NOT NULL",
                       std::nullopt, true});
        out.push_back({t.table, t.key, "time",
                       head + "[time] AS TEXT), 'no time any form reads: read as midnight' FROM " + t.table +
                           " WHERE " + other_time + " AND " + time + " IS NULL"});
    }
    return out;
}

}  // namespace db
