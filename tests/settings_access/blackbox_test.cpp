// The whole road as a shop uses it: Admin logs in, creates a cashier with his
// rights, and the cashier, logged in, is refused the windows he may not open.
#include "access_fixture.h"

#include "form/domain/session.h"
#include "form/core/FRMLOGIN.h"

using namespace testing_support;
using namespace access_tests;

namespace {

class BlackBoxTest : public AccessTest {
protected:
    void log_in(const std::string& user, const std::string& password) {
        FRMLOGIN().Show();  // as the program starts
        pick(FRMLOGIN().cmbusername, user);
        type(FRMLOGIN().txtpassword, password);
        click(FRMLOGIN().cmdlogin);
        ASSERT_FALSE(FRMLOGIN_loaded()) << last_box_text();
        ASSERT_EQ(session::current().user(), user);
        ASSERT_EQ(frmmen().labusername.Caption(), user);
        ui::clear_shown_boxes();  // the main window's printer warning: no printer set yet
    }
};

TEST_F(BlackBoxTest, NewUserIsRefusedWhatHisRightsDeny) {
    add_user("Admin", "admin-pw", "Owner");
    log_in("Admin", "admin-pw");

    // Admin, who has no rights rows yet, opens the settings and creates User1:
    // sales allowed, purchases not.
    when_modal("frmsetting", [](ui::Form&) {
        frmsetting().sstab.setTab(SettingFrame::PageSecurity);
        settle();
        pick(frmsetting().cmbusername, "User1");
        type(frmsetting().txtpassward, "cash 1");
        type(frmsetting().txtpassward1, "cash 1");
        type(frmsetting().txtusername, "Cashier One");
        when_modal("frmpermission", [](ui::Form&) {
            pick(frmpermission().cmbse, "2 - Display");
            pick(frmpermission().cmbp, "1 - No Display");
            click(frmpermission().cmdsave);
            click(frmpermission().cmdend);
        });
        click(frmsetting().cmdsaves);
        click(frmsetting().cmdexit);
    });
    click(frmmen().labsetting);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    ASSERT_EQ(value("SELECT se || '|' || pur FROM pre_dis WHERE username = 'User1'"), "2 - Display|1 - No Display");

    // The program starts again and User1 logs in.
    ui::reset_forms();
    log_in("User1", "cash 1");
    ui::clear_shown_boxes();
    click(frmmen().Picture3);
    EXPECT_EQ(box_texts(), Strings{"No Permission"});
    EXPECT_EQ(boxes()[0].title, "Message");

    ui::clear_shown_boxes();
    ui::modal_log().clear();
    // the sale window opens; in a shop without customers it asks for one
    // first, and opens the customer window only for a user who may open it:
    // User1 may not ("no data": he has no print rights row)
    when_modal_close("frmseles");
    click(frmmen().Picture1);
    EXPECT_EQ(box_texts(), (Strings{"no data", "Please Frist Create Customer", "No Permission"}));
    EXPECT_EQ(ui::modal_log(), Strings{"frmseles"});
    EXPECT_EQ(value("SELECT nc FROM pre_dis WHERE username = 'User1'"), "1 - No Display");

    // A wrong password does not get in.
    ui::reset_forms();
    FRMLOGIN().Show();
    pick(FRMLOGIN().cmbusername, "User1");
    type(FRMLOGIN().txtpassword, "cash 2");
    click(FRMLOGIN().cmdlogin);
    EXPECT_EQ(last_box_text(), "Invalid password");
    EXPECT_TRUE(FRMLOGIN_loaded());
}

}  // namespace
