#pragma once
// A stored time of day as the lists and histories show it. It is read by
// the one reading of stored dates and times (db::stored_time), the reading
// of every filter, report and `tavrin-setup --check`, and shown in the
// lists' form: the text of its date and time from the eleventh character
// on (" 09:15:00" on a dd/mm/yyyy desktop). A time that reading does not
// read ("25:00", "7:5", "1:05 PM") is shown as stored, as the lists show a
// date no form reads; an empty one (NULL) is an empty cell. No stored text
// stops a list.
#include <string>
#include <string_view>

#include "platform/db/value.h"
#include "platform/rt/datetime.h"

namespace shown_time {

std::string cell(const db::Value& v);
// A time of day read, in the lists' form.
std::string cell(const rt::Time& t);
// The same of a clock "hh:mm:ss" (digits, in range; a long list puts the
// stored form so, without reading it into a time first).
std::string clock_cell(std::string_view clock);

}  // namespace shown_time
