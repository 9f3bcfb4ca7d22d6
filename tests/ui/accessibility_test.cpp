// What a screen reader finds of the controls and what its actions do: names
// stay the control names, the shown text is the description (a combo box's
// text its value too), and an action acts as the mouse does.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "support/ui_harness.h"
#include "tests/ui/frmtest.h"

using namespace testing_support;

namespace {

class Accessibility : public UiTest {};

TEST_F(Accessibility, ControlsAreNamedByTheirNameAndDescribedByWhatTheyShow) {
    auto& f = frmtest();
    f.Show();
    struct Case { ui::Control* c; const char* description; };
    for (Case c : {Case{&f.labtitle, "Test window"}, {&f.cmdsave, "Save"}, {&f.fra, "Pay by"},
                   {&f.optcash, "Cash"}, {&f.chkprint, "Print"}}) {
        auto a = accessible(*c.c);
        EXPECT_EQ(a.name, c.c->Name());
        EXPECT_EQ(a.description, c.description) << c.c->Name();
    }
    // kept current on every change
    f.labstatus.setCaption("Admin");
    EXPECT_EQ(accessible(f.labstatus).description, "Admin");
    f.cmdsave.setCaption("Updata");
    EXPECT_EQ(accessible(f.cmdsave).description, "Updata");
    f.chkprint.setCaption("Print it");
    EXPECT_EQ(accessible(f.chkprint).description, "Print it");
}

TEST_F(Accessibility, AComboBoxKeepsItsNameAndShowsItsTextAsValue) {
    auto& f = frmtest();
    f.Show();
    for (ui::ComboBox* c : {&f.cmbpay, &f.cmbcust}) {
        EXPECT_EQ(accessible(*c).name, c->Name());
        EXPECT_EQ(accessible(*c).value, "");
    }
    pick(f.cmbpay, "Card");
    f.cmbcust.setText("Zed");
    EXPECT_EQ(accessible(f.cmbpay).name, "cmbpay");
    EXPECT_EQ(accessible(f.cmbpay).value, "Card");
    EXPECT_EQ(accessible(f.cmbpay).description, "Card");
    EXPECT_EQ(accessible(f.cmbcust).name, "cmbcust");
    EXPECT_EQ(accessible(f.cmbcust).value, "Zed");
}

TEST_F(Accessibility, ActionsActAsTheMouse) {
    auto& f = frmtest();
    f.Show();
    // an option toggled by its action is chosen: value, Click, the other one off
    f.log.clear();
    act(f.optcard, "Toggle");
    EXPECT_TRUE(f.optcard.Value());
    EXPECT_FALSE(f.optcash.Value());
    EXPECT_EQ(f.log.back(), "optcard_Click");
    EXPECT_EQ(f.ActiveControl(), &f.optcard);
    act(f.optcard, "Toggle");  // an option does not untick itself
    EXPECT_TRUE(f.optcard.Value());
    act(f.optcash, "Toggle");
    EXPECT_TRUE(f.optcash.Value());
    EXPECT_FALSE(f.optcard.Value());
    // a check box
    act(f.chkprint, "Toggle");
    EXPECT_EQ(f.chkprint.Value(), ui::vbChecked);
    EXPECT_EQ(f.log.back(), "chkprint_Click 1");
    act(f.chkprint, "Toggle");
    EXPECT_EQ(f.chkprint.Value(), ui::vbUnchecked);
    // a button pressed by its action takes the focus first, as a click does
    f.txtcode.SetFocus();
    f.log.clear();
    answers({ui::Yes});
    act(f.cmdsave, "Press");
    EXPECT_EQ(f.log, (std::vector<std::string>{"txtcode_LostFocus", "cmdsave_GotFocus", "cmdsave_Click",
                                               "labstatus_Change saved"}));
    // a tab chosen by its action
    f.log.clear();
    act_on_tab(f.sstab, 1);
    EXPECT_EQ(f.sstab.Tab(), 1);
    EXPECT_EQ(f.log.back(), "sstab_Click 1");
}

// While a window is shown modally the window under it takes nothing from
// outside: a screen reader's press, toggle, tab or drop-down, a click or a
// key (the mouse and keys cannot reach it either). Its timers tick, and the
// dialog's own handlers still reach it.
TEST_F(Accessibility, AWindowUnderAModalOneTakesNoPressButTheModalOnesHandlersReachIt) {
    auto& f = frmtest();
    f.Show();
    f.txtcode.SetFocus();
    f.log.clear();
    std::size_t shown = 0;  // the boxes shown before (the main window's load says its printer is not set)
    when_modal("frmtestdlg", [&](ui::Form&) {
        f.log.clear();
        shown = boxes().size();
        act(f.cmdsave, "Press");  // would ask "Do You Want To Save"
        act(f.cmdopen, "Press");  // would show the dialog modally again: error 400
        act(f.optcard, "Toggle");
        act(f.chkprint, "Toggle");
        act_on_tab(f.sstab, 1);
        act(f.cmbpay, "Press");
        click(f.cmdsave);
        click(f.chkprint);
        key(f.cmdopen, ui::vbKeySpace);
        EXPECT_EQ(f.log, std::vector<std::string>{});
        EXPECT_EQ(boxes().size(), shown);
        EXPECT_FALSE(f.optcard.Value());
        EXPECT_FALSE(static_cast<QRadioButton*>(f.optcard.widget())->isChecked());
        EXPECT_EQ(f.chkprint.Value(), ui::vbUnchecked);
        EXPECT_FALSE(static_cast<QCheckBox*>(f.chkprint.widget())->isChecked());
        EXPECT_EQ(f.sstab.Tab(), 0);
        EXPECT_FALSE(static_cast<QComboBox*>(f.cmbpay.widget())->view()->isVisible());
        EXPECT_EQ(f.ActiveControl(), &f.cmdopen);  // where the press that opened the dialog left it
        // its clock goes on behind the dialog
        rt::set_clock(rt::DateTime{{2026, 1, 2}, {9, 0, 5}});
        EXPECT_TRUE(tick(f, "tt"));
        EXPECT_EQ(f.labclock.Caption(), "09:00:05");
        // the dialog takes its own presses, and its OK presses a button of
        // the window under it and writes its answer there
        type(frmtestdlg().txtanswer, "42");
        act(frmtestdlg().cmdok, "Press");
    });
    click(f.cmdopen);
    EXPECT_EQ(ui::modal_log(), std::vector<std::string>{"frmtestdlg"});
    EXPECT_EQ(boxes().size(), shown);
    EXPECT_EQ(f.log, (std::vector<std::string>{"cmdtra_Click", "labstatus_Change 42", "cmdopen_Click returned",
                                               "Form_Activate"}));
    // with the dialog gone the window takes presses again
    act(f.chkprint, "Toggle");
    EXPECT_EQ(f.chkprint.Value(), ui::vbChecked);
    answers({ui::No});
    act(f.cmdsave, "Press");
    EXPECT_EQ(f.labstatus.Caption(), "not saved");
}

}  // namespace
