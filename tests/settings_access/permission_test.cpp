// The rights editor frmpermission: what it shows for a user, the three rows
// of a save with one number, the numbering, and who may save.
#include "access_fixture.h"

#include "form/domain/settings_posting.h"

using namespace testing_support;
using namespace access_tests;

namespace {

class PermissionTest : public AccessTest {
protected:
    // The rights editor for `user`, opened by `me` from the settings window.
    class frmpermission& open_for(const std::string& user, const std::string& me = "Admin") {
        login(me);
        reopen();
        frmsetting().cmbusername.setText(user);
        frmpermission().Show();  // as the Permission button opens it (here without blocking)
        settle();
        ui::clear_shown_boxes();
        return frmpermission();
    }
    class frmpermission& p() { return frmpermission(); }
    Strings display() {
        return {p().cmbse.Text(),   p().cmbser.Text(),  p().cmbp.Text(),    p().cmbpr.Text(),   p().cmbnii.Text(),
                p().cmbnc.Text(),   p().cmbns.Text(),   p().cmbrde.Text(),  p().cmbrme.Text(),  p().cmbrii.Text(),
                p().cmbrc.Text(),   p().cmbrs.Text(),   p().cmbrsi.Text(),  p().cmbrsr.Text(),  p().cmbrps.Text(),
                p().cmbrpr.Text(),  p().cmbrroi.Text(), p().cmbrit.Text(),  p().cmbrgp.Text(),  p().cmbsetting.Text(),
                p().cmbbackup.Text()};
    }
    Strings print() {
        return {p().cmbse1.Text(),  p().cmbser1.Text(),  p().cmbp1.Text(),   p().cmbpr1.Text(),
                p().cmbrde1.Text(), p().cmbrme1.Text(),  p().cmbrii1.Text(), p().cmbrc1.Text(),
                p().cmbrs1.Text(),  p().cmbrsi1.Text(),  p().cmbrsr1.Text(), p().cmbrps1.Text(),
                p().cmbrpr1.Text(), p().cmbrroi1.Text(), p().cmbrit1.Text(), p().cmbrgp1.Text()};
    }
    Strings edit() { return {p().cmbrii2.Text(), p().cmbrc2.Text(), p().cmbrs2.Text()}; }
    // A whole rights save of `user` written straight into the tables.
    void store(const std::string& user, int srno, const std::string& dis, const std::string& prn) {
        std::string cols = "Srno", marks = "?";
        for (const char* c : {"se", "sr", "pur", "purr", "ni", "nc", "ns", "rde", "rme", "ri", "rc", "rs", "rsel",
                              "rsr", "rpur", "rpr", "rroi", "rit", "rgp", "sett", "back"}) {
            cols += std::string(",") + c;
            marks += ",'" + std::string(dis) + "'";
        }
        database::conn().exec("INSERT INTO pre_dis (" + cols + ",date,username) VALUES (" + marks + ",'2026/01/01',?)",
                              srno, user);
        cols = "srno", marks = "?";
        for (const char* c : {"se", "sr", "pur", "pr", "rde", "rme", "ri", "rc", "rs", "rsel", "rse", "rpur", "rpr",
                              "rroi", "rit", "rgp"}) {
            cols += std::string(",") + c;
            marks += ",'" + prn + "'";
        }
        database::conn().exec(
            "INSERT INTO pre_print (" + cols + ",date,username) VALUES (" + marks + ",'2026/01/01',?)", srno, user);
        database::conn().exec("INSERT INTO pre_edit (srno,ri,rc,rs,date,username) VALUES (?,?,?,?,'2026/01/01',?)",
                              srno, prn, prn, prn, user);
    }
    // Another till's rights editor: `user`'s rights read there, the display
    // right `column` set to `value`, saved.
    static void other_till_sets(db::Connection& other, const std::string& user, const std::string& column,
                                const std::string& value) {
        namespace sp = settings_posting;
        sp::Rights columns;
        columns.user = user;
        columns.date = {2026, 12, 12};
        for (const char* c : {"se", "sr", "pur", "purr", "ni", "nc", "ns", "rde", "rme", "ri", "rc", "rs", "rsel",
                              "rsr", "rpur", "rpr", "rroi", "rit", "rgp", "sett", "back"})
            columns.display.push_back({c, ""});
        for (const char* c : {"se", "sr", "pur", "pr", "rde", "rme", "ri", "rc", "rs", "rsel", "rse", "rpur", "rpr",
                              "rroi", "rit", "rgp"})
            columns.print.push_back({c, ""});
        for (const char* c : {"ri", "rc", "rs"}) columns.edit.push_back({c, ""});
        const sp::Rights was = sp::read_rights(other, columns);
        sp::Rights now = was;
        for (sp::Right& r : now.display)
            if (r.column == column) r.value = value;
        sp::save_rights(other, "Admin", was, now);
    }
};

// A user without rights rows: nothing but the backup window, no print, no
// edit; a save stores the exact texts of the chosen items, and a right left
// as shown keeps the value in force ("2 - No" for no print, which two boxes
// list as "2 - NO").
TEST_F(PermissionTest, UserWithoutRowsAndTheFirstSave) {
    open_for("User2");
    Strings dis(20, "1 - No Display");
    dis.push_back("2 - Display");
    EXPECT_EQ(display(), dis);
    Strings prn(16, "2 - No");
    prn[9] = prn[15] = "2 - NO";  // rows 13 and 19 list it in capitals
    EXPECT_EQ(print(), prn);
    EXPECT_EQ(edit(), (Strings(3, "2 - No")));
    EXPECT_EQ(p().cmbuser.Text(), "User2");
    EXPECT_FALSE(p().cmbuser.Enabled());
    EXPECT_EQ(p().labsr.Caption(), "1");
    EXPECT_EQ(p().labdate.Caption(), "12/12/2026");
    EXPECT_EQ(p().labtime.Caption(), "10:30:00");
    EXPECT_EQ(p().cmbse.ListCount(), 3);
    EXPECT_EQ(p().cmbrde.ListCount(), 2);
    EXPECT_EQ(p().cmbse1.List(0), "1 - Yes ");

    p().cmbse.setText("3 - Save");
    p().cmbse1.setText("1 - Yes ");
    p().cmbrsi1.setText("1 - yes");
    p().cmbrc2.setText("1 - Yes");
    rt::advance_clock(24 * 3600);  // left open past midnight: the day it was opened
    click(p().cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();

    EXPECT_EQ(rows("SELECT Srno || '|' || se || '|' || sr || '|' || sett || '|' || back || '|' || date || '|' || "
                   "username FROM pre_dis"),
              Strings{"1|3 - Save|1 - No Display|1 - No Display|2 - Display|2026/12/12|User2"});
    EXPECT_EQ(rows("SELECT srno || '|' || se || '|' || rsel || '|' || rgp || '|' || pr || '|' || rse || '|' || "
                   "username FROM pre_print"),
              Strings{"1|1 - Yes |1 - Yes|2 - No|2 - No|2 - No|User2"});
    EXPECT_EQ(rows("SELECT srno || '|' || ri || '|' || rc || '|' || rs || '|' || username FROM pre_edit"),
              Strings{"1|2 - No|1 - Yes|2 - No|User2"});

    // The window shows what was saved and Save stays on: a change made
    // after it is saved by a second press, over the first save's rows;
    // Exit unloads the window.
    EXPECT_TRUE(p().cmdsave.Enabled());
    EXPECT_TRUE(p().cmdend.Enabled());
    EXPECT_EQ(p().labsr.Caption(), "2");
    p().cmbrsi1.setText("2 - NO");
    p().cmbbackup.setText("1 - No Display");
    click(p().cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(rows("SELECT Srno || '|' || se || '|' || back FROM pre_dis ORDER BY Srno"),
              (Strings{"1|3 - Save|2 - Display", "2|3 - Save|1 - No Display"}));
    EXPECT_EQ(rows("SELECT srno || '|' || se || '|' || rsel FROM pre_print ORDER BY srno"),
              (Strings{"1|1 - Yes |1 - Yes", "2|1 - Yes |2 - NO"}));
    EXPECT_EQ(p().cmbbackup.Text(), "1 - No Display");
    click(p().cmdend);
    EXPECT_FALSE(frmpermission_loaded());
}

// The newest save of the user is shown; the older rows stay.
TEST_F(PermissionTest, ShowsTheNewestSave) {
    store("User2", 1, "3 - Save", "1 - Yes");
    store("User2", 2, "2 - Display", "2 - No");
    store("User5", 3, "1 - No Display", "1 - Yes");
    open_for("User2");
    EXPECT_EQ(display(), (Strings(21, "2 - Display")));
    Strings prn(16, "2 - No");
    prn[9] = prn[15] = "2 - NO";
    EXPECT_EQ(print(), prn);
    EXPECT_EQ(edit(), (Strings(3, "2 - No")));
    EXPECT_EQ(p().labsr.Caption(), "4");
}

// One number per save, one more than the highest over all users; 10 comes
// after 9 and is the newest.
TEST_F(PermissionTest, SaveNumbersOrderAsNumbers) {
    for (int i = 1; i <= 9; ++i) store(i % 2 ? "User1" : "User2", i, "2 - Display", "2 - No");
    open_for("User2");
    EXPECT_EQ(p().labsr.Caption(), "10");
    p().cmbsetting.setText("2 - Display");
    click(p().cmdsave);
    for (const char* t : {"pre_dis", "pre_print", "pre_edit"})
        EXPECT_EQ(value(std::string("SELECT username || srno FROM ") + t + " ORDER BY Srno DESC"), "User210") << t;
    EXPECT_EQ(value("SELECT count(*) FROM pre_dis WHERE Srno = 10"), "1");

    click(p().cmdend);
    open_for("User1");
    EXPECT_EQ(p().labsr.Caption(), "11");
    open_for("User2");
    EXPECT_EQ(p().cmbsetting.Text(), "2 - Display");
}

// Who may save: the settings save right, only Admin for Admin, nobody but
// Admin for himself.
TEST_F(PermissionTest, WhoMaySave) {
    struct Case {
        const char* me;
        const char* user;
        bool saved;
    };
    const Case cases[] = {
        {"Master", "Admin", false}, {"User1", "User1", false}, {"User2", "User3", false},
        {"Master", "User3", true},  {"Admin", "Admin", true},
    };
    give_sett("Master", "3 - Save", 1);
    give_sett("User1", "3 - Save", 2);
    give_sett("User2", "2 - Display", 3);
    for (const Case& c : cases) {
        open_for(c.user, c.me);
        p().cmbuser.setText(c.user);
        if (std::string(c.user) == "Admin") p().cmbsetting.setText("3 - Save");  // Admin keeps it
        const long long before = count("pre_dis");
        click(p().cmdsave);
        if (c.saved) {
            EXPECT_TRUE(boxes().empty()) << c.me << " " << c.user << ": " << last_box_text();
            EXPECT_EQ(count("pre_dis"), before + 1) << c.me << " " << c.user;
            EXPECT_EQ(value("SELECT username FROM pre_dis ORDER BY Srno DESC"), c.user);
        } else {
            EXPECT_EQ(box_texts(), Strings{"No Permission"}) << c.me << " " << c.user;
            EXPECT_EQ(count("pre_dis"), before) << c.me << " " << c.user;
            EXPECT_TRUE(p().cmdsave.Enabled());
        }
        EXPECT_EQ(count("pre_print"), count("pre_dis") - 3);
        if (frmpermission_loaded()) p().Unload();
        settle();
    }
}

// A stored right that is none of its box's items stops the load; Save is
// then refused while a box is empty, so no row with an empty right is made.
TEST_F(PermissionTest, EmptyRightBoxRefusesTheSave) {
    store("User2", 1, "2 - Display", "2 - No");
    database::conn().execute("UPDATE pre_dis SET rme = 'maybe'");
    login();
    reopen();
    frmsetting().cmbusername.setText("User2");
    frmpermission().Show();  // as the Permission button opens it (here without blocking)
    EXPECT_EQ(boxes().size(), 1u) << "the load reports the bad value";
    EXPECT_EQ(p().cmbrme.Text(), "");
    EXPECT_EQ(p().cmbrde.Text(), "2 - Display");
    ui::clear_shown_boxes();
    click(p().cmdsave);
    EXPECT_EQ(box_texts(), Strings{"Choose a right in every box"});
    EXPECT_EQ(count("pre_dis"), 1);
    EXPECT_EQ(count("pre_print"), 1);
}

TEST_F(PermissionTest, ClockAndShopName) {
    database::conn().execute("INSERT INTO Setting_detals (Code, Name) VALUES ('1', 'Corner Shop')");
    open_for("User2");
    EXPECT_EQ(p().labname.Caption(), "Corner Shop");
    rt::advance_clock(65);
    tick(p(), "tt");
    EXPECT_EQ(p().labtime.Caption(), "10:31:05");
    EXPECT_FALSE(p().cmdsave.picture().empty());
    EXPECT_FALSE(p().cmdend.picture().empty());
}

// Two tills: the editor writes the rights changed in it over the rights in
// force, so another till's change of another right stays; a right another
// till changed since the editor showed it refuses the save naming the user,
// nothing is written, and the editor shows the rights as they are now; the
// change made again is saved.
TEST_F(PermissionTest, RightsChangedAtAnotherTillAreKeptOrTheUserNamed) {
    store("User2", 1, "2 - Display", "1 - Yes");
    db::Connection other;
    other.open("DSN=tavrin");
    open_for("User2");
    other_till_sets(other, "User2", "sett", "3 - Save");
    p().cmbse.setText("3 - Save");
    click(p().cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(rows("SELECT Srno || '|' || se || '|' || sett FROM pre_dis WHERE username = 'User2' ORDER BY Srno"),
              (Strings{"1|2 - Display|2 - Display", "2|2 - Display|3 - Save", "3|3 - Save|3 - Save"}));
    EXPECT_EQ(rows("SELECT se FROM pre_print WHERE srno = 3"), Strings{"1 - Yes"});
    click(p().cmdend);

    open_for("User2");
    EXPECT_EQ(p().cmbsetting.Text(), "3 - Save");
    other_till_sets(other, "User2", "sett", "2 - Display");
    p().cmbsetting.setText("1 - No Display");
    click(p().cmdsave);
    EXPECT_EQ(box_texts(), Strings{settings_posting::rights_changed_elsewhere("User2")});
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(count("pre_dis"), 4);
    EXPECT_EQ(count("pre_print"), 4);
    EXPECT_EQ(p().cmbsetting.Text(), "2 - Display");
    EXPECT_EQ(p().cmbse.Text(), "3 - Save");
    EXPECT_EQ(p().labsr.Caption(), "5");
    EXPECT_TRUE(p().cmdsave.Enabled());

    ui::clear_shown_boxes();
    p().cmbsetting.setText("1 - No Display");
    click(p().cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(rows("SELECT Srno || '|' || se || '|' || sett FROM pre_dis WHERE Srno = 5"),
              Strings{"5|3 - Save|1 - No Display"});
}

}  // namespace
