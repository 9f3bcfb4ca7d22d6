// The users and passwords tab: choosing a user, creating one (password
// hashed, straight into the rights editor), changing a person's name.
#include "access_fixture.h"

#include "form/domain/settings_posting.h"
#include "platform/db/password.h"

using namespace testing_support;
using namespace access_tests;

namespace {

// Works the Security tab as a user would and checks both what the boxes show and what reaches
// setting_username. A test usually adds its rows first, then calls open() to log in and reach the
// tab, picks a name and clicks cmdsaves. The caption of that button tells the states apart: "Save"
// for a name without a row, "updata" for one with a row. The rights editor runs modally inside the
// click, so its when_modal callback has to be set before the click.
class UsersTest : public AccessTest {
protected:
    class frmsetting& open(const std::string& user = "Admin") {
        login(user);
        reopen();
        choose_tab(SettingFrame::PageSecurity);
        return frmsetting();
    }
    // The function frmsetting() hides the class of the same name, so the return type needs the
    // word class in front.
    class frmsetting& s() { return frmsetting(); }
    // The order is password, repeated password, name, button caption; the expected lists in the
    // tests rely on it.
    Strings shown() {
        return {s().txtpassward.Text(), s().txtpassward1.Text(), s().txtusername.Text(), s().cmdsaves.Caption()};
    }
    // An empty argument skips its box and does not clear it, so whatever the box already holds
    // stays.
    void fill(const std::string& pw, const std::string& pw1, const std::string& name) {
        if (!pw.empty()) type(s().txtpassward, pw);
        if (!pw1.empty()) type(s().txtpassward1, pw1);
        if (!name.empty()) type(s().txtusername, name);
    }
};

const std::string kMask = SettingUsersTab::kPasswordMask;

TEST_F(UsersTest, OpensWithNoUserChosen) {
    open();
    // The list counts from 0, so the last of its 11 names is at index 10.
    EXPECT_EQ(s().cmbusername.ListCount(), 11);
    EXPECT_EQ(s().cmbusername.List(0), "Admin");
    EXPECT_EQ(s().cmbusername.List(10), "User9");
    EXPECT_EQ(s().cmbusername.ListIndex(), -1);
    EXPECT_EQ(s().cmdsaves.Caption(), "Save Securiy");
    EXPECT_FALSE(s().cmdPramition.Enabled());

    // Saving with a name but no user chosen does nothing.
    type(s().txtusername, "Ann");
    click(s().cmdsaves);
    EXPECT_EQ(count("setting_username"), 0);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// A user with a row: the change state, the stored password never shown.
TEST_F(UsersTest, AdminSeesTheRowOfAdmin) {
    add_user("Admin", "secret", "The Boss");
    open("Admin");
    pick(s().cmbusername, "Admin");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(shown(), (Strings{kMask, kMask, "The Boss", "updata"}));
    // With both boxes disabled the mask cannot be typed over, which leaves the name as the only
    // thing to change here.
    EXPECT_FALSE(s().txtpassward.Enabled());
    EXPECT_FALSE(s().txtpassward1.Enabled());
    EXPECT_TRUE(s().cmdPramition.Enabled());
}

// Anybody else choosing "Admin" is sent back to his own name.
TEST_F(UsersTest, OthersCannotOpenAdmin) {
    add_user("Admin", "secret", "The Boss");
    add_user("User1", "pw1", "Ann");
    open("User1");
    pick(s().cmbusername, "Admin");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Not In Use");
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(boxes()[0].icon(), ui::Exclamation);
    EXPECT_EQ(s().cmbusername.Text(), "User1");
    // Being sent back also loads the row of User1, so the boxes belong to the name now shown.
    EXPECT_EQ(shown(), (Strings{kMask, kMask, "Ann", "updata"}));
}

TEST_F(UsersTest, UserWithoutRowEntersTheCreateState) {
    add_user("User1", "pw1", "Ann");
    open();
    pick(s().cmbusername, "User1");
    // User1 leaves the password boxes masked and disabled, and this text is never saved. Moving on
    // to User2 must undo all of it, or the typed name could end up on the wrong user.
    type(s().txtusername, "typed");
    pick(s().cmbusername, "User2");
    EXPECT_EQ(shown(), (Strings{"", "", "", "Save"}));
    EXPECT_TRUE(s().txtpassward.Enabled());
    EXPECT_TRUE(s().txtpassward1.Enabled());
    EXPECT_FALSE(s().cmdPramition.Enabled());
}

TEST_F(UsersTest, WrongInputMarksTheBoxAndWritesNothing) {
    open();
    pick(s().cmbusername, "User2");
    click(s().cmdsaves);
    EXPECT_EQ(s().txtusername.BackColor(), ui::vbRed);
    type(s().txtusername, "B");
    EXPECT_EQ(s().txtusername.BackColor(), ui::vbWhite);

    // The name "B" stays in its box because the empty argument skips it, so this save gets past
    // the name check and fails on the passwords.
    fill("abc", "abd", "");
    click(s().cmdsaves);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Diference Password");
    EXPECT_EQ(boxes()[0].title, "Password");
    EXPECT_EQ(s().txtpassward1.BackColor(), ui::vbRed);
    click(s().cmdsaves);
    EXPECT_EQ(s().txtpassward1.BackColor(), ui::vbRed) << "red until its text changes";
    // The backspace shortens "abd", which still does not equal "abc": the red goes when the text
    // changes, not when the passwords agree.
    key(s().txtpassward1, ui::vbKeyBack);
    EXPECT_EQ(s().txtpassward1.BackColor(), ui::vbWhite);
    EXPECT_EQ(count("setting_username"), 0);
    EXPECT_FALSE(frmpermission_loaded());
}

// Creating a user stores a hash of his password and opens the rights
// editor, whose Exit works only after his rights are saved.
TEST_F(UsersTest, CreateStoresAHashAndOpensTheRightsEditor) {
    open();
    pick(s().cmbusername, "User3");
    // The quotes and the blank have to reach the database unchanged, in the password as well as in
    // the name.
    fill("p@ss 'x", "p@ss 'x", "Bob O'Hara");
    bool exit_was_off = false, exit_on_after_save = false;
    // The click on cmdsaves returns only after the editor is closed, so its Exit button has to be
    // read in here. Both flags start as false, so a callback that never runs fails the test too.
    when_modal("frmpermission", [&](ui::Form&) {
        exit_was_off = !frmpermission().cmdend.Enabled();
        EXPECT_EQ(frmpermission().cmbuser.Text(), "User3");
        click(frmpermission().cmdsave);
        exit_on_after_save = frmpermission().cmdend.Enabled();
        click(frmpermission().cmdend);
    });
    click(s().cmdsaves);

    EXPECT_EQ(ui::modal_log(), Strings{"frmpermission"});
    EXPECT_TRUE(exit_was_off);
    EXPECT_TRUE(exit_on_after_save);
    EXPECT_FALSE(frmpermission_loaded());
    auto rs = database::conn().read("select * from setting_username where username='User3'");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["name"].text(), "Bob O'Hara");
    EXPECT_TRUE(db::is_password_hash(rs["password"].text()));
    EXPECT_TRUE(db::verify_password(rs["password"].text(), "p@ss 'x"));
    EXPECT_TRUE(db::verify_password(rs["password1"].text(), "p@ss 'x"));
    rs.close();
    EXPECT_EQ(value("SELECT count(*) FROM pre_dis WHERE username='User3'"), "1");

    // The caption still says "Save" although User3 has a row by now, so the next save cannot go by
    // the caption to decide between creating and changing.
    EXPECT_EQ(shown(), (Strings{"", "", "", "Save"}));
    EXPECT_TRUE(s().cmdPramition.Enabled());

    // A second save there changes the name only: never a second row.
    fill("other", "other", "Bob");
    // The password "other" typed twice is dropped: the check below still finds the first one.
    click(s().cmdsaves);
    EXPECT_EQ(rows("SELECT name FROM setting_username WHERE username='User3'"), Strings{"Bob"});
    EXPECT_TRUE(db::verify_password(value("SELECT password FROM setting_username WHERE username='User3'"),
                                    "p@ss 'x"));
}

TEST_F(UsersTest, EmptyPasswordsAreStoredHashedToo) {
    open();
    pick(s().cmbusername, "User4");
    // Nothing is typed into the password boxes. Two empty texts are equal, so they pass the
    // comparison, and only the name is required.
    fill("", "", "Cy");
    when_modal("frmpermission", [](ui::Form&) {
        click(frmpermission().cmdsave);
        click(frmpermission().cmdend);
    });
    click(s().cmdsaves);
    const std::string stored = value("SELECT password FROM setting_username WHERE username='User4'");
    EXPECT_TRUE(db::is_password_hash(stored));
    EXPECT_TRUE(db::verify_password(stored, ""));
}

// A name change writes the name only, also when the stored passwords differ
// (the change-password window replaces one of them).
TEST_F(UsersTest, NameChangeKeepsThePasswords) {
    add_user("User5", "old", "Dan");
    // The two columns now hold hashes of different passwords, so a save that copied one over the
    // other would show up in the comparison with before.
    database::conn().exec("UPDATE setting_username SET password1=? WHERE username='User5'", db::hash_password("older"));
    const Strings before = rows("SELECT password || password1 FROM setting_username");
    open();
    pick(s().cmbusername, "User5");
    // The box already holds "Dan" from the row, so it is emptied before the new name is typed.
    s().txtusername.setText("");
    type(s().txtusername, "Daniel");
    click(s().cmdsaves);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(rows("SELECT name FROM setting_username"), Strings{"Daniel"});
    EXPECT_EQ(rows("SELECT password || password1 FROM setting_username"), before);
    EXPECT_EQ(shown(), (Strings{"", "", "", "updata"}));
    EXPECT_FALSE(frmpermission_loaded());

    // The save before this emptied the name box, so a second click is refused for the missing name
    // and does not blank the stored one.
    click(s().cmdsaves);
    EXPECT_EQ(s().txtusername.BackColor(), ui::vbRed);
}

TEST_F(UsersTest, SavingNeedsTheSettingsSaveRight) {
    // "2 - Display" lets Master open the settings but not save them; that takes "3 - Save".
    give_sett("Master", "2 - Display", 1);
    add_user("Master", "m", "Meg");
    open("Master");
    pick(s().cmbusername, "User6");
    fill("a", "a", "Eve");
    click(s().cmdsaves);
    EXPECT_EQ(box_texts(), Strings{"No Permission"});
    // The one row is Master's own, added above; User6 got none.
    EXPECT_EQ(count("setting_username"), 1);
    EXPECT_FALSE(frmpermission_loaded());
}

TEST_F(UsersTest, PermissionOpensTheRightsEditorOfTheChosenUser) {
    add_user("User7", "x", "Fay");
    open();
    pick(s().cmbusername, "User7");
    when_modal("frmpermission", [](ui::Form&) {
        EXPECT_EQ(frmpermission().cmbuser.Text(), "User7");
        // Exit works at once here, unlike after creating a user, where the rights must be saved
        // first. Leaving this way writes no rights row, as the count at the end shows.
        EXPECT_TRUE(frmpermission().cmdend.Enabled());
        click(frmpermission().cmdend);
    });
    click(s().cmdPramition);
    EXPECT_EQ(ui::modal_log(), Strings{"frmpermission"});
    EXPECT_FALSE(frmpermission_loaded());
    EXPECT_EQ(count("pre_dis"), 0);
}

// Two tills: a name changed at another till since the tab showed it, or a
// user made there while the tab offered to make him, refuses the save
// naming the user; nothing is written, the tab shows him as he is now, and
// a change made again is saved.
TEST_F(UsersTest, AUserChangedAtAnotherTillIsNamed) {
    add_user("User1", "pw1", "Ann");
    // A second connection to the same data source plays the other till.
    db::Connection other;
    other.open("DSN=tavrin");
    open();
    pick(s().cmbusername, "User1");
    // The third argument is the name this till believes is stored, and the last is the password,
    // std::nullopt leaving it alone. The call has to come after the pick, so that the tab still
    // holds "Ann" while the row already says "Ann Lee".
    settings_posting::save_user(other, "User1", "Ann", "Ann Lee", std::nullopt);
    s().txtusername.setText("Annie");
    click(s().cmdsaves);
    EXPECT_EQ(box_texts(), Strings{settings_posting::changed_elsewhere("User User1")});
    EXPECT_EQ(rows("SELECT name FROM setting_username WHERE username = 'User1'"), Strings{"Ann Lee"});
    EXPECT_EQ(shown(), (Strings{kMask, kMask, "Ann Lee", "updata"}));
    EXPECT_FALSE(s().labsaved.Visible());
    ui::clear_shown_boxes();
    // The refusal reloaded the row, so the tab now knows "Ann Lee" and the same change goes
    // through.
    s().txtusername.setText("Annie");
    click(s().cmdsaves);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(rows("SELECT name FROM setting_username WHERE username = 'User1'"), Strings{"Annie"});

    pick(s().cmbusername, "User2");  // no row: the tab offers to make him
    // Here std::nullopt as the old name means that no row is expected yet, so this call creates
    // User2 behind the tab's back.
    settings_posting::save_user(other, "User2", std::nullopt, "Bob", std::string("pw2"));
    fill("mine", "mine", "Robert");
    click(s().cmdsaves);
    EXPECT_EQ(box_texts(), Strings{settings_posting::changed_elsewhere("User User2")});
    EXPECT_FALSE(frmpermission_loaded());
    EXPECT_EQ(rows("SELECT name FROM setting_username WHERE username = 'User2'"), Strings{"Bob"});
    // The password is still the other till's "pw2", so the refused save left no trace of "mine".
    EXPECT_TRUE(db::verify_password(
        rows("SELECT password FROM setting_username WHERE username = 'User2'").at(0), "pw2"));
    EXPECT_EQ(shown(), (Strings{kMask, kMask, "Bob", "updata"}));
}

}  // namespace
