#pragma once
// What the two sales histories (invoices, returns) share: the date range a
// filter always applies, the way a stored amount or quantity is shown, and
// the user's print right over a kind of document.
#include <string>

#include "platform/db/value.h"
#include "platform/rt/datetime.h"

namespace sales_history {

// "yyyy/mm/dd", as dates are stored.
std::string day(const rt::Date& d);

// A stored amount as the lists show it ("#,###.00", the desktop's marks); NULL or a text that is
// no number shows as stored.
std::string amount(const db::Value& v);

// A stored quantity as plain number text ("3", "2.5"; "2,5" on a comma desktop).
std::string quantity(const db::Value& v);

// A stored time as the lists show it (shown_time): its date-time text from
// the eleventh character on; a text no form of a time reads as stored.
std::string time_of_day(const db::Value& v);

// Whether the user's newest `pre_print` row lets `column` ("se", "sr") be
// previewed: its value begins with "1". No row raises 3021 ("no data").
bool may_preview(const std::string& column);

}  // namespace sales_history
