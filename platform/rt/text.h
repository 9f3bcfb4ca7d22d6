#pragma once
// Texts as the windows tidy them.
#include <string>
#include <string_view>

namespace rt {

// The text without the blanks (spaces) at either end: how every window trims
// what is typed, shown or taken from a list. A tab, a line break or a
// non-breaking space is part of the text and stays.
std::string trim(std::string_view text);

// The text without white space (blank, tab, line break, carriage return,
// form or vertical feed) at either end: for a line read from a file, which
// may be indented with tabs or end in "\r".
std::string strip_white_space(std::string_view text);

}  // namespace rt
