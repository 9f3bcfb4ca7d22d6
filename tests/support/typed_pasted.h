#pragma once
// Typing and pasting one text into a number box end alike.
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/number_box.h"
#include "support/ui_harness.h"

namespace testing_support {

// `input` pasted into the emptied box, then typed into it emptied again.
// Typed, the box holds the input up to its first refused character (a comma
// the point where the box has decimals), never 1250 for 12,50, and shows
// the refusal. Pasted, the text is taken whole or refused whole (the box
// left empty, and red). Both end alike: a paste refused is refused typed
// too, and what both take is the same text. The box is left empty; returns
// what typing left in it.
inline std::string typed_as_pasted(ui::TextBox& box, const std::string& input) {
    box.setText("");
    paste(box, input);
    const std::string pasted = box.Text();
    const bool paste_refused = ui::refused(box);
    box.setText("");
    type(box, input);
    // the user is done with the box (Enter, the box left, a save): a figure
    // typed with grouping marks is judged whole there, as its paste is (a
    // box already red from a key stays as it is)
    if (!ui::refused(box)) ui::refused_entry({&box});
    const std::string held = box.Text();
    const bool type_refused = ui::refused(box);
    if (paste_refused) {
        EXPECT_EQ(pasted, "") << box.Name() << " took part of the paste " << input.substr(0, 25);
        EXPECT_TRUE(type_refused) << box.Name() << " refused the paste but took " << input.substr(0, 25) << " typed";
    } else if (!type_refused) {
        EXPECT_EQ(held, pasted) << box.Name() << " typed and pasted " << input.substr(0, 25);
    }
    std::string taken = input;
    for (char& c : taken)
        if (c == ',') c = '.';
    EXPECT_TRUE(input.rfind(held, 0) == 0 || taken.rfind(held, 0) == 0)
        << box.Name() << " took " << held << " of " << input.substr(0, 25);
    EXPECT_TRUE(held == taken || type_refused) << box.Name() << " dropped part of " << input.substr(0, 25) << " unseen";
    box.setText("");
    return held;
}

}  // namespace testing_support
