#include "platform/rt/shown.h"

#include "platform/rt/number_rule.h"

namespace rt {

namespace {

bool ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Whether the text before `at` ends in a digit and the text from `at + n`
// starts with one.
bool between_digits(std::string_view t, std::size_t at, std::size_t n) {
    return at > 0 && ascii_digit(t[at - 1]) && at + n < t.size() && ascii_digit(t[at + n]);
}

// The desktop writes figures as C does: a figure's C form is shown as it
// is, not copied (a list shows a figure on every row).
bool c_marks() { return desktop_decimal_mark() == '.' && desktop_group_mark() == ","; }

// A figure's C form with the desktop's marks.
std::string shown_from(std::string c_form) { return c_marks() ? c_form : as_shown(c_form); }

}  // namespace

std::string as_shown(std::string_view c_form) {
    const char point = desktop_decimal_mark();
    const std::string& group = desktop_group_mark();
    if (point == '.' && group == ",") return std::string(c_form);
    std::string out;
    out.reserve(c_form.size() + 4);
    for (std::size_t i = 0; i < c_form.size(); ++i) {
        const char c = c_form[i];
        if (c == '.' && i + 1 < c_form.size() && ascii_digit(c_form[i + 1])) out += point;
        else if (c == ',' && between_digits(c_form, i, 1)) out += group;
        else out += c;
    }
    return out;
}

void put_shown(std::string& out, std::string_view c_form) {
    if (c_marks()) out.assign(c_form);
    else out = as_shown(c_form);
}

std::string as_c(std::string_view shown) {
    const char point = desktop_decimal_mark();
    const std::string& group = desktop_group_mark();
    if (point == '.' && group == ",") return std::string(shown);
    std::string out;
    out.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size();) {
        if (shown[i] == point && i + 1 < shown.size() && ascii_digit(shown[i + 1])) {
            out += '.';
            ++i;
        } else if (shown.substr(i, group.size()) == group && between_digits(shown, i, group.size())) {
            out += ',';
            i += group.size();
        } else {
            out += shown[i++];
        }
    }
    return out;
}

std::string shown_number(Currency v, std::string_view pattern) { return shown_from(format_number(v, pattern)); }
std::string shown_number(double v, std::string_view pattern) { return shown_from(format_number(v, pattern)); }
std::string shown_text(Currency v) { return shown_from(v.text()); }
std::string shown_text(double v) { return shown_from(num_text(v)); }

}  // namespace rt
