// The searches of tavrin-setup --check over stored dates and times: each
// one stored in another form than the program's is named with what the
// one reading of stored dates (stored_dates.h) reads it as, a note; each
// it reads as no date or time, and each left empty (NULL) where no other
// search names it, is a fault: no report of a day or a range of days holds
// its row, an automatic backup's counter row of such a date counts for no
// day, and a document of such a time is in no hour of the hourly report.
#include "platform/db/stored_check_rules.h"
#include "platform/db/stored_dates.h"

#include <string>

namespace db {

namespace {
std::vector<Search> made() {
    struct Dated {
        const char *table, *key;
        bool timed;     // a time column beside the date
        bool document;  // a document's line: one without a date is named elsewhere
    };
    std::vector<Search> out;
    // one search a column: each value in another form, read once; its fifth
    // column tells a note (read) from a fault. Compiling the reading is
    // dear beside the rest of the check: the searches run only where one
    // of them finds a value in another form (`any`).
    std::string any;
    // `empty`: what is wrong with a value left empty (NULL), where this
    // search names it ("": another search does, or none); a time left
    // empty is named on a row that has a date (one without is in no day)
    const auto search = [&](const Dated& t, const std::string& column, const std::string& other,
                            const std::string& reading, const std::string& unread, const std::string& empty = "",
                            const char* what = "stock-value snapshot") {
        const std::string key = *t.key ? bracket(t.key) : std::string("'").append(what).append("'");
        const std::string dated = column == "time" ? " AND [date] IS NOT NULL" : "";
        const std::string sought =
            empty.empty() ? other : "((" + bracket(column) + " IS NULL" + dated + ") OR " + other + ")";
        out.push_back({t.table, t.key, column,
                       "SELECT srno, k, coalesce(v, 'NULL'), CASE WHEN v IS NULL THEN '" + empty +
                           "' WHEN r IS NULL THEN '" + unread +
                           "' ELSE 'another form than the program''s: read as ' || r END, r IS NOT NULL FROM "
                           "(SELECT srno, " + key + " AS k, CAST(" + bracket(column) + " AS TEXT) AS v, " + reading +
                           " AS r FROM " + t.table + " WHERE " + sought + " LIMIT -1 OFFSET 0)"});
        out.back().dated = true;
        any += std::string(any.empty() ? "SELECT 1 WHERE " : " OR ") + "EXISTS (SELECT 1 FROM " + t.table +
               " WHERE " + sought + ")";
    };
    for (const Dated& t :
         {Dated{"sale_invoice", "sales_invoice", true, true}, Dated{"seles_return", "seles_return_code", true, true},
          Dated{"purchase", "purchse_code", true, true}, Dated{"puchase_return", "puchase_return_code", true, true},
          Dated{"total_cost", "", false, false}, Dated{"in_out", "username", true, false}}) {
        // the dates another tool wrote: the rows of the index of those
        search(t, "date", "NOT " + own_day_sql("[date]"), day_sql("[date]"),
               "no date any form reads: in no day''s report or range",
               t.document ? "" : "empty (NULL): in no day''s report or range");
        // the times not "hh:mm:ss": a document's is in no hour of the
        // hourly report where no form reads it; a log-in's is shown as
        // stored on the In Out Report
        if (t.timed)
            search(t, "time", "NOT ([time] GLOB '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]' AND [time] < '24:')",
                   time_sql("[time]"),
                   t.document ? "no time any form reads: in no hour of the hourly report"
                            : "no time any form reads: shown as stored on the In Out Report",
                   t.document ? "empty (NULL): in no hour of the hourly report"
                            : "empty (NULL): shown empty on the In Out Report");
    }
    // the automatic backup's counter: its rows' days decide which days
    // count as backed up
    search(Dated{"backup_coun", "", false, false}, "date", "NOT " + own_day_sql("[date]"), day_sql("[date]"),
           "no date any form reads: the backup of no day", "empty (NULL): the backup of no day", "automatic backup");
    for (Search& q : out) q.any = any;
    return out;
}
}  // namespace

std::vector<Search> date_searches() {
    static const std::vector<Search> searches = made();  // (their SQL made once)
    return searches;
}

}  // namespace db
