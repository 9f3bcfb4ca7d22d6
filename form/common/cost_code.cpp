/*
 * Turns a cost figure into the shop's letter code and converts the marks of a code between stored
 * and desktop form. The free functions read the letters from the database on each call that has a
 * digit to code, while KeptCostLetters takes them from the shop in force. Both paths end in
 * cost_code_with, and text without a digit in the coded width returns early, cut to that width, so
 * it needs no letters.
 */
#include "form/common/cost_code.h"

#include "form/domain/cost_letters.h"
#include "form/domain/shop.h"
#include "form/common/connection_and_errors.h"
#include "platform/ui/msgbox.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"

namespace {
constexpr std::size_t kCodeWidth = cost_letters::kCodeWidth;

// Looks only at the part that can be coded: a digit beyond kCodeWidth does not count, because the
// callers cut the text there anyway.
bool has_digit(std::string_view text) {
    const std::string_view head = text.substr(0, std::min(text.size(), kCodeWidth));
    for (char c : head)
        if (c >= '0' && c <= '9') return true;
    return false;
}
}  // namespace

const char* const kNoCostLetters =
    "No cost code is set: costs are shown as \"-\". Save the letters in Settings, "
    "\"Charcter set for Cost Code\".";

shop::CostLetters newest_cost_letters() {
    auto letters = shop::read_cost_letters(database::conn());
    if (!letters) rt::raise(rt::ErrNoCurrentRecord);
    return *letters;
}

std::string cost_code_with(const shop::CostLetters& letters, std::string_view text) {
    auto code = cost_letters::coded(letters, text);
    if (!code) rt::raise(rt::ErrInvalidUseOfNull);
    return *code;
}

std::string cost_code_text(std::string_view text) {
    if (!has_digit(text)) return std::string(text.substr(0, std::min(text.size(), kCodeWidth)));
    return cost_code_with(newest_cost_letters(), text);
}

std::string cost_code_display(std::string_view text) {
    const std::string c = rt::as_c(text);
    // Formatting comes before coding, so the marks use up part of the width: with a point and
    // comma desktop, 1234.5 becomes "1,234.50", 8 characters, and then its six digits become
    // letters.
    if (rt::is_numeric(c)) return cost_code_text(rt::shown_number(rt::cdbl(c), "#,###.00"));
    return cost_code_text(text);
}

std::string cost_code_shown(std::string_view stored) {
    // a code is letters and the marks of the figure it was made from
    std::string out;
    for (char c : stored) {
        if (c == '.') out += rt::desktop_decimal_mark();
        else if (c == ',') out += rt::desktop_group_mark();
        else out += c;
    }
    return out;
}

std::string cost_code_stored(std::string_view shown) {
    const std::string& group = rt::desktop_group_mark();
    std::string out;
    for (std::size_t i = 0; i < shown.size();) {
        if (shown[i] == rt::desktop_decimal_mark()) {
            out += '.';
            ++i;
        } else if (shown.substr(i, group.size()) == group) {
            out += ',';
            // The group mark is a string and may take several bytes, so the whole of it is skipped
            // for one stored comma.
            i += group.size();
        } else {
            out += shown[i++];
        }
    }
    return out;
}

// Holding the shop in shop_ keeps the returned pointer valid, but only until the next call
// replaces it.
const shop::CostLetters* KeptCostLetters::current() {
    shop_ = shop::current_shop();
    const auto& letters = shop_->cost_letters;
    return letters ? &*letters : nullptr;
}

bool KeptCostLetters::lacks_letters_for(std::string_view text) { return has_digit(text) && !has_letters(); }

std::string KeptCostLetters::code_text(std::string_view text) {
    if (!has_digit(text)) return std::string(text.substr(0, std::min(text.size(), kCodeWidth)));
    const shop::CostLetters* letters = current();
    if (!letters) rt::raise(rt::ErrNoCurrentRecord);
    return cost_code_with(*letters, text);
}

std::string KeptCostLetters::code_display(std::string_view text) {
    const std::string c = rt::as_c(text);
    if (rt::is_numeric(c)) return code_text(rt::shown_number(rt::cdbl(c), "#,###.00"));
    return code_text(text);
}

std::string KeptCostLetters::code_or(std::string_view text, std::string_view missing) {
    if (!has_digit(text)) return std::string(text.substr(0, std::min(text.size(), kCodeWidth)));
    if (const shop::CostLetters* letters = current()) return cost_code_with(*letters, text);
    if (!told_) {
        // Set before the box opens, so a call arriving while it is up returns `missing` without a
        // second box.
        told_ = true;
        ui::msgbox(kNoCostLetters, ui::OkOnly + ui::Information, "Message");
    }
    return std::string(missing);
}
