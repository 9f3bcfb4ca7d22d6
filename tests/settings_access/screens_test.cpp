// Pictures of the windows of this folder for docs/screens (not a test):
//   TAVRIN_SCREENS_DIR=$PWD/docs/screens QT_QPA_PLATFORM=offscreen
//     build/tests/test_settings_access --gtest_also_run_disabled_tests --gtest_filter='Screens.*'
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

#include "access_fixture.h"

using namespace testing_support;
using namespace access_tests;

namespace {

// Fills the settings and permission windows with sample rows and saves a picture of each for the
// documentation. The single test seeds the database, logs in, reopens the settings and then works
// through the Security tab, the non-inventory tab and the permission window, so each picture
// depends on the steps before it. It carries the DISABLED_ prefix, so an ordinary run skips it.
class Screens : public AccessTest {
protected:
    void save(ui::Form& f, const std::string& name) {
        const char* dir = std::getenv("TAVRIN_SCREENS_DIR");
        // ASSERT_NE leaves only this helper when the variable is unset; the test itself runs on,
        // and each later save fails in the same way.
        ASSERT_NE(dir, nullptr) << "set TAVRIN_SCREENS_DIR";
        f.Show();
        settle();
        EXPECT_TRUE(f.window()->grab().save(QString::fromStdString(std::string(dir) + "/" + name)));
    }
};

TEST_F(Screens, DISABLED_SettingsAccessWindows) {
    database::conn().execute(
        "INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) VALUES "
        "('1', 'Corner Shop', '1 Main St', 'Town', '0123', '', '', '')");
    database::conn().execute("INSERT INTO new_item1 (Item_code, New_item) VALUES ('00101', 'Rice')");
    database::conn().execute("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES "
                   "('1', 'Carrier bag', 0.05, 0.10), ('2', 'Gift wrap', 0.5, 1.5), ('3', 'Delivery', 2, 5)");
    add_user("Admin", "x", "Owner");
    login("Admin");
    reopen();
    frmsetting().sstab.setTab(SettingFrame::PageSecurity);
    pick(frmsetting().cmbusername, "Admin");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    save(frmsetting(), "frmsetting-security.png");

    frmsetting().sstab.setTab(SettingFrame::PageNonItem);
    settle();
    // The texts below are sent to the form, not to a named box. The focus that each Enter leaves
    // behind decides where the next text lands, so the order of these steps must stay.
    focus(frmsetting().txtitem_code);
    enter(frmsetting());
    type(frmsetting(), "Phone top-up");
    enter(frmsetting());
    type(frmsetting(), "10");
    enter(frmsetting());
    type(frmsetting(), "10.5");
    enter(frmsetting());
    save(frmsetting(), "frmsetting-nonitem.png");

    frmpermission();
    save(frmpermission(), "frmpermission.png");
}

}  // namespace
