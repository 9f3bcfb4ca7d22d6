/*
 * Reads one column of the user's newest pre_print row as a three-way answer and sets a Print
 * button by it; enable_print also reports a missing row, which follow_print_right treats like a
 * refusal.
 */
#include "form/reports/print_right.h"

#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/domain/rights.h"
#include "platform/ui/ui.h"

PrintRight print_right(const std::string& column) {
    const auto value = rights::newest(session::current(), "pre_print", column);
    if (!value) return PrintRight::NoRow;
    if (value->is_null()) return PrintRight::Refused;
    const std::string& text = value->raw();
    // Only the first character counts, so "10" allows too; the empty test must precede text[0].
    return !text.empty() && text[0] == '1' ? PrintRight::Allowed : PrintRight::Refused;
}

void follow_print_right(ui::CommandButton& print, const std::string& column) { print.setEnabled(may_print(column)); }

void enable_print(ui::CommandButton& print, const std::string& column, const std::string& window) {
    const PrintRight right = print_right(column);
    print.setEnabled(right == PrintRight::Allowed);
    if (right == PrintRight::NoRow) show_error(rt::Error(3021, "no data", window));
}
