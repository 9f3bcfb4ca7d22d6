#include <gtest/gtest.h>

#include <string>

#include "platform/rt/text.h"

namespace {

// A window's trim takes the blanks (spaces) off both ends and nothing else:
// a tab, a line break or a non-breaking space typed into a box is kept, so
// a code or a name is stored as typed but for its blanks. A line read from a
// file loses every kind of white space.
TEST(Trim, OnlyBlanksLeaveAWindowsText) {
    const std::string nbsp = "\xc2\xa0";
    struct Case {
        std::string text, trimmed, stripped;
    };
    const Case cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {" 00101 ", "00101", "00101"},
        {"Joe  Smith", "Joe  Smith", "Joe  Smith"},
        {"\t101\t", "\t101\t", "101"},
        {" \t101 ", "\t101", "101"},
        {"101\n", "101\n", "101"},
        {"101\r\n", "101\r\n", "101"},
        {" \r\n\t\f\v ", "\r\n\t\f\v", ""},
        {nbsp + "101" + nbsp, nbsp + "101" + nbsp, nbsp + "101" + nbsp},
        {" " + nbsp + " ", nbsp, nbsp},
        {"1,250.00 ", "1,250.00", "1,250.00"},
        {std::string("a\0 ", 3), std::string("a\0", 2), std::string("a\0", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.text + "]");
        EXPECT_EQ(rt::trim(c.text), c.trimmed);
        EXPECT_EQ(rt::strip_white_space(c.text), c.stripped);
    }
}

}  // namespace
