// The settings window driven through its accessible actions, as a screen
// reader user drives it: the tax mode chosen by an option's action is the one
// saved, and a tab chosen by its action from any tab opens it.
#include <QApplication>
#include <QWidget>

#include "form/core/frmmen.h"
#include "form/settings/frmsetting.h"
#include "platform/devices/printers.h"
#include "support/ui_harness.h"

using namespace testing_support;

namespace {

class SettingsAccessibility : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        devices::set_installed_printers(std::vector<devices::Printer>{{"POS-58", "Generic", "usb://pos"}});
        connect();
        frmmen();
        testing_support::start_session("Admin");
        settle();
        ui::clear_shown_boxes();
    }
    void TearDown() override {
        UiTest::TearDown();
        devices::set_installed_printers(std::nullopt);
    }
};

TEST_F(SettingsAccessibility, TheTaxModeToggledByItsActionIsTheOneSaved) {
    struct Case { const char* option; int stored; };
    for (Case c : {Case{"opttax_amount", 2}, Case{"opttax_calculate", 1}}) {
        database::conn().execute("DELETE FROM setting_tax");
        if (frmsetting_loaded()) frmsetting().Unload();
        auto& f = shown(frmsetting());
        act_on_tab(f.sstab, SettingFrame::PageTaxPrinter);
        ASSERT_EQ(f.sstab.Tab(), SettingFrame::PageTaxPrinter);
        pick(f.cmbtax1, "5");
        pick(f.cmbtax2, "0");
        pick(f.cmbtax3, "0");
        // the other mode first, so that the action changes it
        click(c.stored == 1 ? f.opttax_amount : f.opttax_calculate);
        act(*f.control(c.option), "Toggle");
        click(f.cmdsave_tax);
        EXPECT_EQ(value("select tax_vaile from setting_tax"), std::to_string(c.stored)) << c.option;
        EXPECT_TRUE(boxes().empty()) << last_box_text();
    }
}

TEST_F(SettingsAccessibility, EveryTabChosenByItsActionFromEveryTabOpensWithoutAnError) {
    // a saved non-inventory item: the page proposes the next code, whose box
    // sends the focus on when it is left
    database::conn().exec(
        "INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES ('1', 'Bag', '1.00', '2.00')");
    auto& f = shown(frmsetting());
    // the active window, so that Qt moves its focus as on a screen
    f.window()->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(f.window()->isActiveWindow());
    for (int from = 0; from < f.sstab.Tabs(); ++from)
        for (int to = 0; to < f.sstab.Tabs(); ++to) {
            if (from == to) continue;
            act_on_tab(f.sstab, from);
            act_on_tab(f.sstab, to);
            EXPECT_EQ(f.sstab.Tab(), to) << from << " -> " << to;
            EXPECT_TRUE(boxes().empty()) << from << " -> " << to << ": " << last_box_text();
            ui::clear_shown_boxes();
        }
}

// From the non-inventory page with a saved code typed, a tab chosen by its
// action leaves the code box first, as a press on the tab does: its
// LostFocus loads the item while the page still shows.
TEST_F(SettingsAccessibility, ATabChosenByItsActionLeavesTheFocusedBoxFirst) {
    database::conn().exec(
        "INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES ('1', 'Bag', '1.00', '2.00')");
    auto& f = shown(frmsetting());
    act_on_tab(f.sstab, SettingFrame::PageNonItem);
    type(f.txtitem_code, "1");
    ASSERT_TRUE(f.txtitem_code.HasFocus());
    act_on_tab(f.sstab, SettingFrame::PageTaxPrinter);
    EXPECT_EQ(f.sstab.Tab(), SettingFrame::PageTaxPrinter);
    EXPECT_EQ(f.txtitem.Text(), "Bag");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

}  // namespace
