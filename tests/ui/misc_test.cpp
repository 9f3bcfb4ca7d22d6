// Window dimming and the small window helpers, against stand-ins for the
// main window and the settings window.
#include <gtest/gtest.h>

#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "support/ui_harness.h"
#include "tests/ui/frmtest.h"
#include "tests/ui/standins.h"

using namespace testing_support;

namespace {

class Dimming : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        register_standins();
        ui::form_by_name("frmmen").Show();
    }
    ui::PictureBox& tpicha() { return frmmen_standin().tpicha; }
};

TEST_F(Dimming, DimThenRestoreLeavesTheCallerOpaqueAndTheOverlayCollapsedButVisible) {
    auto& main = frmmen_standin();
    EXPECT_FALSE(tpicha().Visible());
    EXPECT_EQ(tpicha().Width(), 375);
    auto& f = frmtest();
    f.Show();
    // Set at the end of the script, so the test fails if the dialog's checks were never reached.
    bool checked = false;
    when_modal("frmtestdlg", [&](ui::Form&) {
        EXPECT_EQ(win_alpha, 100);
        EXPECT_EQ(frmtest().Opacity(), 100);
        EXPECT_TRUE(tpicha().Visible());
        EXPECT_EQ(tpicha().Left(), main.Left());
        EXPECT_EQ(tpicha().Top(), main.Top());
        EXPECT_EQ(tpicha().Width(), main.Width());
        EXPECT_EQ(tpicha().Height(), main.Height());
        checked = true;
        click(frmtestdlg().cmdexit);  // presses the caller's restore button
    });
    // Returns after the dialog closes; the script above runs in between, while everything is still
    // dimmed.
    click(f.cmdopen);
    EXPECT_TRUE(checked);
    EXPECT_EQ(win_alpha, 255);
    EXPECT_EQ(f.Opacity(), 255);
    EXPECT_TRUE(f.Layered());
    // Restoring shrinks the overlay to 0 by 0 and does not hide it, so Visible alone cannot tell
    // whether the window is dimmed.
    EXPECT_TRUE(tpicha().Visible());
    EXPECT_EQ(tpicha().Width(), 0);
    EXPECT_EQ(tpicha().Height(), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Dimming, TwoDimsInARowLeaveTheStateOfOne) {
    // Captures win_alpha and the overlay's place and size together, so one comparison covers all
    // that dimming changes here.
    auto state = [&] {
        return std::tuple{win_alpha, tpicha().Visible(), tpicha().Left(), tpicha().Top(), tpicha().Width(),
                          tpicha().Height()};
    };
    dim_main();
    auto once = state();
    dim_main();
    EXPECT_EQ(state(), once);
    // Dimming is a state and not a count: a second undim finds nothing left to undo and does no
    // harm.
    undim_main();
    undim_main();
    EXPECT_EQ(win_alpha, 255);
    EXPECT_EQ(tpicha().Width(), 0);
    dim_alpha();
    EXPECT_EQ(win_alpha, 100);
    EXPECT_EQ(tpicha().Width(), 0);  // dim_alpha leaves the overlay alone
}

TEST_F(Dimming, AnOpacityOutOfRangeShowsTheOwnMessageAndTheCallerGoesOn) {
    auto& f = frmtest();
    // 300 lies past 255, the fully opaque value, so set_alpha reports an overflow in a box and
    // leaves the opacity at 255.
    std::int16_t bad = 300;
    set_alpha(f, bad);
    // Stops the test here if there is no box, since boxes()[0] is read next.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Overflow Source : tavrin");
    EXPECT_EQ(boxes()[0].title, "tavrin");
    EXPECT_EQ(boxes()[0].style, ui::OkOnly);
    EXPECT_EQ(f.Opacity(), 255);
    std::int16_t ok = 100;
    set_alpha(f, ok);
    EXPECT_EQ(f.Opacity(), 100);
}

TEST_F(Dimming, SelTextSelectsAnEightCharacterAmountWhereverTheCaretWas) {
    auto& box = frmtest().txtqty;
    box.setText("1,250.00");
    // Start, middle and end of the eight characters: the selection must not depend on where the
    // caret stood.
    for (int caret : {0, 3, 8}) {
        box.setSelStart(caret);
        sel_text(box);
        EXPECT_EQ(box.SelStart(), 0);
        EXPECT_EQ(box.SelLength(), 8);
        EXPECT_EQ(box.SelText(), "1,250.00");
    }
}

TEST_F(Dimming, GotoSettingShowsItsMessageBeforeTheSettingsWindowAndWaitsForIt) {
    // Disabled first, so that finding it enabled at the end shows that closing the settings window
    // did it.
    frmmen_standin().setEnabled(false);
    std::size_t boxes_when_shown = 0;
    when_modal("frmsetting", [&](ui::Form&) {
        // Counted while the settings window is up: 1 here means that the message came first.
        boxes_when_shown = boxes().size();
        click(frmsetting_standin().cmdexit);  // enable_main, unload
    });
    goto_setting();
    EXPECT_EQ(boxes_when_shown, 1u);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Goto Setting");
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(boxes()[0].style, ui::OkOnly);
    EXPECT_EQ(ui::modal_log(), std::vector<std::string>{"frmsetting"});
    EXPECT_TRUE(frmmen_standin().Enabled());
    EXPECT_FALSE(frmsetting_standin_loaded());
}

TEST_F(Dimming, TheMainWindowIsMaximisedAndItsImageListHoldsTheSharedPictures) {
    auto& main = frmmen_standin();
    EXPECT_EQ(main.Width(), ui::screen_width());
    EXPECT_GT(main.Width(), 14000);
    // An exact count, so adding or removing a shared picture means changing this number too.
    EXPECT_EQ(main.imlist.Count(), 46);
    EXPECT_EQ(main.imlist.ListImages("saveprintb").width_px(), 96);
    EXPECT_EQ(main.imlist.ListImages("saveprintb").height_px(), 48);
}

}  // namespace
