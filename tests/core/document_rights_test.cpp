// The save and print rights of a document window, from the user's rows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "form/domain/rights.h"

namespace {

// Saving hangs on the display right alone, while printing needs "3 - Save" together with a yes. A
// trailing space after "1 - Yes" is accepted, but a bare "Yes" or an empty text is not.
TEST(DocumentRights, SaveNeedsSaveAndPrintAPrintRightOtherThanNo) {
    // A null pointer stands for a missing row, an empty string for a row whose right is blank. The
    // two differ: with "3 - Save", a missing print row makes rows false, a blank one leaves it
    // true, and saving is allowed in both.
    const auto v = [](const char* t) -> std::optional<db::Value> {
        if (!t) return std::nullopt;
        return db::Value::of_text(t);
    };
    const std::tuple<const char*, const char*, bool, bool, bool> cases[] = {
        // display, print -> rows, save, print
        {"3 - Save", "1 - Yes", true, true, true},
        {"3 - Save", "1 - Yes ", true, true, true},
        {"3 - Save", "2 - No", true, true, false},
        {"3 - Save", "2 - NO", true, true, false},
        {"2 - Display", "1 - Yes", true, false, false},
        {"1 - No Display", "1 - Yes", true, false, false},
        {"3 - Save", "", true, true, false},
        {"3 - Save", "Yes", true, true, false},
        {"", "1 - Yes", true, false, false},
        {"3 - Save", nullptr, false, true, false},
        {nullptr, "1 - Yes", false, false, false},
    };
    for (auto [shown, print, rows, save, may_print] : cases) {
        const rights::Document d = rights::document(v(shown), v(print));
        SCOPED_TRACE(std::string(shown ? shown : "(no row)") + " / " + (print ? print : "(no row)"));
        EXPECT_EQ(d.rows, rows);
        EXPECT_EQ(d.save, save);
        EXPECT_EQ(d.print, may_print);
    }
    // Here both rows exist but hold database nulls, which the text table above cannot express; a
    // null display right gives no right to save.
    EXPECT_FALSE(rights::document(db::Value::null(), db::Value::null()).save);
}

}  // namespace
