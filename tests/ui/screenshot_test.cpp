// The picture of a window by its name (the program's --screenshot): a window
// is drawn to a PNG; one that closes itself while it loads (as a window with
// nothing to work on does) is reported, not drawn after it is gone.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/screenshot.h"
#include "support/ui_harness.h"

using namespace testing_support;

class frmshotshown final : public ui::Form {
public:
    frmshotshown() : Form("frmshotshown") { Move(0, 0, 3000, 2000); }
    ui::Label labhello{this, "labhello", "Hello"};
};
TAVRIN_FORM(frmshotshown)
TAVRIN_FORM_DEFINE(frmshotshown)

class frmshotclosed final : public ui::Form {
public:
    frmshotclosed() : Form("frmshotclosed") { Move(0, 0, 3000, 2000); }
    ui::Label labhello{this, "labhello", "Hello"};

private:
    void Form_Load() override { Unload(); }
};
TAVRIN_FORM(frmshotclosed)
TAVRIN_FORM_DEFINE(frmshotclosed)

namespace {

using Screenshot = UiTest;

TEST_F(Screenshot, AWindowIsDrawnAndOneThatClosesItselfAtLoadIsReported) {
    struct Case {
        const char* window;
        bool drawn;
        const char* error;
    };
    const Case cases[] = {
        {"frmshotshown", true, ""},
        {"frmshotclosed", false, "the window frmshotclosed closed itself while loading"},
        {"frmshotnone", false, "no window named frmshotnone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const std::string png = dir_.file(std::string(c.window) + ".png");
        std::string error;
        EXPECT_EQ(ui::screenshot(c.window, png, error), c.drawn);
        // an unknown name is answered with the list of names there are
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
        EXPECT_EQ(std::filesystem::exists(png), c.drawn);
        ui::flush_unloaded();
    }
    EXPECT_FALSE(frmshotclosed_loaded());
}

}  // namespace
