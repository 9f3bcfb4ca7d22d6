/*
 * Cuts a set of characters off both ends of a text, the two public functions differing only in
 * that set.
 */
#include "platform/rt/text.h"

namespace rt {

namespace {

std::string without_ends(std::string_view text, std::string_view ends) {
    const auto b = text.find_first_not_of(ends);
    // Empty, or nothing but `ends`; past here the backward search always finds a character.
    if (b == std::string_view::npos) return {};
    return std::string(text.substr(b, text.find_last_not_of(ends) - b + 1));
}

}  // namespace

std::string trim(std::string_view text) { return without_ends(text, " "); }

std::string strip_white_space(std::string_view text) { return without_ends(text, " \t\n\r\f\v"); }

}  // namespace rt
