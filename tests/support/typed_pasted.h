#pragma once
// Typing and pasting one text into a number box end alike.
#include <string>

#include <gtest/gtest.h>

#include "support/ui_harness.h"

namespace testing_support {

// `input` pasted into the emptied box, then typed into it emptied again:
// both leave the same text, which is the input up to its first refused
// character (a comma the point where the box has decimals), never 1250 for
// 12,50. The box is left empty; returns what it held.
inline std::string typed_as_pasted(ui::TextBox& box, const std::string& input) {
    box.setText("");
    paste(box, input);
    const std::string held = box.Text();
    box.setText("");
    type(box, input);
    EXPECT_EQ(box.Text(), held) << box.Name() << " typed and pasted " << input.substr(0, 25);
    std::string taken = input;
    for (char& c : taken)
        if (c == ',') c = '.';
    EXPECT_TRUE(input.rfind(held, 0) == 0 || taken.rfind(held, 0) == 0)
        << box.Name() << " took " << held << " of " << input.substr(0, 25);
    box.setText("");
    return held;
}

}  // namespace testing_support
