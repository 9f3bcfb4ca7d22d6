#pragma once
// The last header of the test programs' precompiled header
// (tests/CMakeLists.txt), so read by every test source in every build and
// by the checks of them: a form that compiles but is refused in the test
// sources.
//
// A string literal of one letter (or none) put in front of a temporary
// std::string: "n" + std::to_string(i), "'" + text.substr(1),
// "x" + std::move(name). The library's operator+ inserts the letter into
// the temporary, and where GCC 12 at -O3 inlines that insert it may warn
// of the sound copy (-Wstringop-overflow, -Warray-bounds, -Wrestrict), as
// it did again and again in a Release build of the test programs, whose
// sources CI compiles unoptimised: whether it warns depends on what else
// was inlined there. These declarations are a better match for that form
// than the library's, and deleted, so the check fails on the line
// ("use of deleted function"). Write the string otherwise:
// std::string("n").append(std::to_string(i)), or append to a string of its
// own. A longer literal, a named string ("/" + name) or a reference to one
// is another case, which does not warn, and is left alone; so is a literal
// that has become a pointer ((neg ? "-" : "") + text), which the check
// cannot tell from any other: write that one otherwise as well.
#include <string>

namespace std {
string operator+(const char (&)[1], string&&) = delete;
string operator+(const char (&)[2], string&&) = delete;
}  // namespace std
