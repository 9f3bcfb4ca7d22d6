/*
 * Formats a purchase cost, then swaps its digits for the shop's letters one character at a time;
 * one digit without a letter empties the whole result.
 */
#include "form/domain/cost_letters.h"

#include <algorithm>

namespace cost_letters {

std::optional<std::string> coded(const shop::CostLetters& letters, std::string_view text) {
    std::string code;
    for (char c : text.substr(0, std::min(text.size(), kCodeWidth))) {
        if (c < '0' || c > '9') {
            code += c;
            continue;
        }
        const auto& letter = letters[std::size_t(c - '0')];
        if (!letter) return std::nullopt;
        code += *letter;
    }
    return code;
}

std::string purchase_code(const std::optional<shop::CostLetters>& letters, rt::Currency cost) {
    if (!letters) return "";
    // A cost of 1234.5 is shown as 1,234.50, and its comma and point stay in the code.
    return coded(*letters, rt::format_number(cost, "#,###.00")).value_or("");
}

}  // namespace cost_letters
