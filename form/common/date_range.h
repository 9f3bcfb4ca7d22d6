#pragma once
// The date range of the report windows (From and To pickers with the This
// Month, This Year and the month and year steps): the rules every such
// window keeps alike. A range never starts after it ends by a button, and a
// range typed that way is said, not listed as empty.
#include <string>

#include "platform/rt/datetime.h"

namespace date_range {

struct Range {
    rt::Date from, to;
    bool operator==(const Range&) const = default;
};

// This month: its first day to today. This year: 1 January to today.
Range this_month(const rt::Date& today);
Range this_year(const rt::Date& today);

// A start a step moved, kept on or before the range's end.
rt::Date not_after(const rt::Date& start, const rt::Date& end);

// "From 14/12/2028 is after To 14/12/2026: no day lies between them; set
// From on or before To", or "" when the range is the right way round.
std::string backwards_words(const rt::Date& from, const rt::Date& to);

// When From is after To: says so in a message box (title "Message") and
// gives true; the caller then lists nothing for the range.
bool said_backwards(const rt::Date& from, const rt::Date& to);

}  // namespace date_range
