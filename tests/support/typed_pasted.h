#pragma once
// Typing and pasting one text into a number box end alike.
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/number_box.h"
#include "support/ui_harness.h"

namespace testing_support {

// The characters of `held` are characters of `typed`, in their order: what
// a box holds after each key of `typed` was taken or refused alone.
inline bool kept_in_order(const std::string& held, const std::string& typed) {
    std::size_t at = 0;
    for (char ch : held) {
        at = typed.find(ch, at);
        if (at == std::string::npos) return false;
        ++at;
    }
    return true;
}

// `input` pasted into the emptied box, then typed into it emptied again.
// Typed, each key is taken or refused alone (a comma the point where the
// box has decimals): the box holds the input less its refused keys, and
// showed each refusal at its key. Pasted, the text is taken whole or
// refused whole (the box left empty, and red). Both end alike: a paste
// refused is refused typed too (a key at least), and what both take with
// no key refused is the same text. The box is left empty; returns what
// typing left in it.
inline std::string typed_as_pasted(ui::TextBox& box, const std::string& input) {
    box.setText("");
    paste(box, input);
    const std::string pasted = box.Text();
    const bool paste_refused = ui::refused(box);
    box.setText("");
    const int refused_keys = typed_refusals(box, input);
    // the user is done with the box (Enter, the box left, a save): a figure
    // typed with grouping marks is judged whole there, as its paste is (a
    // box already red from a key stays as it is)
    if (!ui::refused(box)) ui::refused_entry({&box});
    const std::string held = box.Text();
    const bool type_refused = refused_keys > 0 || ui::refused(box);
    if (paste_refused) {
        EXPECT_EQ(pasted, "") << box.Name() << " took part of the paste " << input.substr(0, 25);
        EXPECT_TRUE(type_refused) << box.Name() << " refused the paste but took " << input.substr(0, 25) << " typed";
    } else if (!type_refused) {
        EXPECT_EQ(held, pasted) << box.Name() << " typed and pasted " << input.substr(0, 25);
    }
    std::string taken = input;
    for (char& c : taken)
        if (c == ',') c = '.';
    EXPECT_TRUE(kept_in_order(held, input) || kept_in_order(held, taken)) << box.Name() << " took " << held << " of " << input.substr(0, 25);
    EXPECT_TRUE(held == taken || type_refused) << box.Name() << " dropped part of " << input.substr(0, 25) << " unseen";
    box.setText("");
    return held;
}

}  // namespace testing_support
