/*
 * Turns stored values into the text the sales histories show and checks the session user's preview
 * right, keeping no state of its own.
 */
#include "form/returns/sales_history.h"

#include "form/common/shown_time.h"

#include "form/domain/session.h"
#include "form/domain/rights.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/shown.h"
#include "platform/rt/error.h"
#include "platform/rt/text.h"
#include "platform/rt/number.h"

namespace sales_history {

std::string day(const rt::Date& d) { return rt::format_date(d, "yyyy/mm/dd"); }

std::string amount(const db::Value& v) {
    if (v.is_null()) return "";
    const auto f = db::known_figure(v);
    // Blank text is tested apart from the figure, so it comes back as stored even if known_figure
    // reads a number from it.
    if (!f || rt::trim(v.raw()).empty()) return v.text_or("");
    return rt::shown_number(*f, "#,###.00");
}

std::string quantity(const db::Value& v) {
    if (v.is_null()) return "";
    const auto f = db::known_figure(v);
    if (!f || rt::trim(v.raw()).empty()) return v.text_or("");
    return rt::shown_text(*f);
}

std::string time_of_day(const db::Value& v) { return shown_time::cell(v); }

bool may_preview(const std::string& column) {
    const auto right = rights::newest(session::current(), "pre_print", column);
    if (!right) rt::raise(rt::ErrNoCurrentRecord, "No current record", "tavrin");
    const std::string t = right->text_or("");
    // A NULL right has become "" and refuses, unlike a missing row, which raises; only the first
    // character counts, so "10" allows.
    return !t.empty() && t[0] == '1';
}

}  // namespace sales_history
