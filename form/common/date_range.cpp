/*
 * Gives the preset ranges, which end today, and the checks for a From and To pair. said_backwards
 * shows its box only when backwards_words returns text, so the test on the dates stands in one
 * place.
 */
#include "form/common/date_range.h"

#include "platform/ui/msgbox.h"

namespace date_range {

Range this_month(const rt::Date& today) { return {today.first_of_month(), today}; }

Range this_year(const rt::Date& today) { return {{today.year, 1, 1}, today}; }

rt::Date not_after(const rt::Date& start, const rt::Date& end) { return start > end ? end : start; }

std::string backwards_words(const rt::Date& from, const rt::Date& to) {
    // Equal dates pass: From and To on the same day make a range of one day.
    if (!(from > to)) return "";
    return "From " + rt::short_date(from) + " is after To " + rt::short_date(to) +
           ": no day lies between them; set From on or before To";
}

bool said_backwards(const rt::Date& from, const rt::Date& to) {
    const std::string words = backwards_words(from, to);
    if (words.empty()) return false;
    ui::msgbox(words, ui::OkOnly + ui::Exclamation, "Message");
    return true;
}

}  // namespace date_range
