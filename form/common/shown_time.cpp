#include "form/common/shown_time.h"

namespace shown_time {

namespace {
// The text before a time of day in its date and time text (the day a time
// alone falls on, and a blank), kept for the short-date form it was made in.
const std::string& time_head() {
    static std::string form, head;
    if (head.empty() || form != rt::short_date_format()) {
        form = rt::short_date_format();
        head = rt::date_time_text(rt::DateTime{{1900, 1, 1}, {}});
        head.resize(head.size() - 8);
    }
    return head;
}
}  // namespace

std::string clock_cell(std::string_view clock) {
    const std::string& head = time_head();
    if (head.size() >= 10) {
        std::string text(head, 10);
        text += clock;
        return text;
    }
    // (a short-date form of fewer than two characters would leave nothing
    // of the clock: it is then shown whole)
    std::string text = head;
    text += clock;
    return text.size() > 10 ? text.substr(10) : std::string(clock);
}

std::string cell(const rt::Time& t) { return clock_cell(rt::format_time(t)); }

std::string cell(const db::Value& v) {
    if (v.is_null()) return "";
    const auto t = db::stored_time(v);
    return t ? cell(*t) : v.raw();
}

}  // namespace shown_time
