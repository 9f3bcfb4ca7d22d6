// The Backup tab of the settings window.
#include "backup_support.h"
#include "platform/server/backup_disk.h"

#include <unistd.h>

#include "form/settings/frmbackup.h"
#include "form/settings/frmsetting.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace backup_tests {

class BackupTab : public BackupUi {
protected:
    class frmsetting& open_tab() {
        frmsetting().Show();  // as the main window opens it (here without blocking)
        frmsetting().sstab.setTab(SettingFrame::PageBackup);
        settle();
        return frmsetting();
    }
    std::string stored(const std::string& column) {
        return value("select " + column + " from setting_backup order by srno desc");
    }
};

// Nothing stored: the defaults, and "Save Backup" stores exactly them.
TEST_F(BackupTab, EmptyTableShowsTheDefaultsAndSavesThem) {
    class frmsetting& f = open_tab();
    // nothing proposed: the shop's own folder is no place for its backups
    const std::string folder = SettingBackupTab::default_backup_folder();
    EXPECT_EQ(folder, "");
    EXPECT_EQ(f.labbackup1.Caption(), folder);
    EXPECT_EQ(f.labbackup2.Caption(), folder);
    EXPECT_EQ(f.labdata.Caption(), "");
    for (ui::ComboBox* c : {&f.cmbend_ask, &f.cmbsell, &f.cmbauto_backup}) EXPECT_EQ(c->Text(), "2 - No");
    EXPECT_EQ(f.cmbfile_qty.Text(), "0");
    EXPECT_EQ(f.cmbauto_fileqty.Text(), "0");
    EXPECT_EQ(f.cmbbackup_time.Text(), "12:00:00");
    EXPECT_FALSE(f.fra1.Visible());
    EXPECT_EQ(f.cmbfile_qty.ListCount(), 11);
    EXPECT_TRUE(f.optbp1.Value());

    click(f.cmdsave_backup);
    // saved, and said that without a folder no backup is made
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Saved without a backup folder: no backup will be made until a "
                                                    "folder is set (Backup Path 1 or Backup Path 2)."});
    EXPECT_EQ(f.labsaved.Caption(), "saved");
    EXPECT_EQ(column("select Backup1 || '|' || backup2 || '|' || ens_ask || '|' || sell_inv || '|' || file_qty || "
                     "'|' || datapath || '|' || Auto_bak || '|' || auto_time || '|' || Auto_file from setting_backup"),
              std::vector<std::string>{folder + "|" + folder + "|2 - No|2 - No|0||2 - No|12:00:00|0"});
}

// The newest row is shown; a folder goes only into the box of the chosen
// option; choosing the tab again shows the stored row again; each save adds
// a row.
// A backup path on the disk of the shop's database is said on the tab as
// it is shown and as it is chosen, and no longer once another is chosen;
// one that left its disk for the database's is said as a disk away.
TEST_F(BackupTab, APathOnTheDatabasesDiskIsSaidAsItIsChosen) {
    const std::string beside = dir_.file("data/backups");
    std::filesystem::create_directories(beside);
    Options o = options();
    o.backup2 = beside;
    save_options(o);
    class frmsetting& f = open_tab();
    const std::string same = " is on the same disk as the shop's database: a backup there is lost with that disk. "
                             "Choose a folder on another disk.";
    struct Step {
        const char* what;
        ui::OptionButton* option;
        std::string folder;
        std::string said;  // "" for the line hidden
    };
    const Step steps[] = {
        {"as shown", nullptr, "", "Backup Path 2" + same},
        {"the first chosen there too", &f.optbp1, beside, "Backup Path 1" + same + "\nBackup Path 2" + same},
        {"the second elsewhere", &f.optbp2, bak2_, "Backup Path 1" + same},
        {"the first elsewhere", &f.optbp1, bak1_, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.option) {
            click(*s.option);
            f.Dir1.setPath(s.folder);
        }
        EXPECT_EQ(f.labdisk.Visible(), !s.said.empty());
        EXPECT_EQ(f.labdisk.Caption(), s.said);
    }
    // saved on its own disk, then that disk gone from under the folder
    click(f.cmdsave_backup);
    server::set_stand_in_file_systems({dir_.path(), bak2_});
    f.Dir1.setPath(dir_.path());
    f.Dir1.setPath(bak1_);
    EXPECT_EQ(f.labdisk.Caption(), "Backup Path 1 was on a disk of its own at earlier backups and is on the disk of "
                                   "the shop's database now: that disk is not mounted. Mount it, or choose another "
                                   "folder.");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

TEST_F(BackupTab, ShowsTheNewestRowAndFoldersGoWhereTheOptionSays) {
    Options old = options();
    save_options(old);
    Options o = options();
    o.ens_ask = "1 - Yes";
    o.sell_inv = "1 - Yes";
    o.file_qty = "7";
    o.datapath = dir_.file("data");
    o.auto_time = "18:45:00";
    o.auto_file = "3";
    save_options(o);

    class frmsetting& f = open_tab();
    EXPECT_EQ(f.labbackup1.Caption(), bak1_);
    EXPECT_EQ(f.labdata.Caption(), dir_.file("data"));
    EXPECT_EQ(f.cmbend_ask.Text(), "1 - Yes");
    EXPECT_EQ(f.cmbfile_qty.Text(), "7");
    EXPECT_EQ(f.cmbbackup_time.Text(), "18:45:00");
    EXPECT_EQ(f.cmbauto_fileqty.Text(), "3");
    EXPECT_TRUE(f.fra1.Visible());
    EXPECT_EQ(f.Dir1.Path(), bak1_);  // the lists show the first folder

    click(f.optdatebase);
    f.Dir1.setPath(bak2_);  // the user opens a folder
    EXPECT_EQ(f.labdata.Caption(), bak2_);
    EXPECT_EQ(f.labbackup1.Caption(), bak1_);
    EXPECT_EQ(f.labbackup2.Caption(), bak2_);
    click(f.optbp2);
    f.Dir1.setPath(dir_.path());
    EXPECT_EQ(f.labbackup2.Caption(), dir_.path());
    EXPECT_EQ(f.labdata.Caption(), bak2_);

    pick(f.cmbsell, "2 - No");
    EXPECT_FALSE(f.fra1.Visible());
    click(f.cmdsave_backup);
    click(f.cmdsave_backup);
    EXPECT_TRUE(boxes().empty()) << last_box_text();  // folders set: saved without a word
    EXPECT_EQ(count("setting_backup"), 4);
    EXPECT_EQ(stored("backup2"), dir_.path());
    EXPECT_EQ(stored("datapath"), bak2_);
    EXPECT_EQ(stored("sell_inv"), "2 - No");
    EXPECT_EQ(stored("file_qty"), "7");  // kept while its box is hidden

    open_tab();
    f.sstab.setTab(SettingFrame::PageCompany);
    open_tab();
    EXPECT_EQ(f.labbackup2.Caption(), dir_.path());
    EXPECT_TRUE(f.optbp2.Value());  // the option stays
}

// "New Folder": an empty name turns the box red; a name makes the folder
// inside the list's folder without moving the list; a name that would leave
// the folder is refused and stays in the box.
TEST_F(BackupTab, NewFolderStaysInsideTheChosenFolder) {
    save_options(options());
    class frmsetting& f = open_tab();
    click(f.cmdnew_folder);
    EXPECT_EQ(f.txtnew_balder.BackColor(), ui::vbRed);
    EXPECT_TRUE(names(bak1_).empty());

    type(f.txtnew_balder, "daily");
    click(f.cmdnew_folder);
    EXPECT_EQ(names(bak1_), std::vector<std::string>{"daily"});
    EXPECT_EQ(f.txtnew_balder.Text(), "");
    EXPECT_EQ(f.txtnew_balder.BackColor(), ui::vbRed);
    EXPECT_EQ(f.Dir1.Path(), bak1_);
    EXPECT_EQ(f.Dir1.ListCount(), 1);
    EXPECT_EQ(f.labbackup1.Caption(), bak1_);

    for (const char* bad : {"../escape", "..", "a/b"}) {
        SCOPED_TRACE(bad);
        ui::clear_shown_boxes();
        f.txtnew_balder.setText(bad);
        click(f.cmdnew_folder);
        EXPECT_EQ(box_texts(), std::vector<std::string>{std::string("\"").append(bad).append(
                                   "\" cannot be the name of a folder: type a name without / or "
                                   "\\, other than . or ..")});
        EXPECT_EQ(f.txtnew_balder.Text(), bad);
    }
    // (the memory of the disks, beside the odbc.ini, remembers the disk a
    // folder is on where that is not the PC's root file system: the test's
    // folder may be)
    std::vector<std::string> made = names(dir_.path());
    std::erase(made, ".tavrin-disk-memory");
    EXPECT_EQ(made, (std::vector<std::string>{"bak1", "bak2", "data", "odbc.ini"}));
    EXPECT_EQ(names(bak1_), std::vector<std::string>{"daily"});

    ui::clear_shown_boxes();
    f.txtnew_balder.setText("daily");  // exists already
    click(f.cmdnew_folder);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Folder " + bak1_ + "/daily was not made: " + bak1_ +
                                                    " holds a folder or file of that name already"});
}

// A folder New Folder cannot make is named, with why, in words: a folder the
// user may not write in (as another user when the test runs as root, whom
// no folder's mode keeps out), the folder the list shows gone since it was
// opened. The name stays in its box, nothing is made, and the next folder
// is made where it can be.
TEST_F(BackupTab, NewFolderSaysInWordsWhyAFolderCannotBeMade) {
    save_options(options());
    const std::string locked = dir_.file("locked"), gone = dir_.file("gone");
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(gone);
    class frmsetting& f = open_tab();
    struct Case {
        const char* what;
        std::string folder;
        std::string words;
    };
    const Case cases[] = {
        {"not allowed", locked, "Folder " + locked + "/usbx was not made: you are not allowed to write in " + locked},
        {"gone", gone, "Folder " + gone + " is not there: no folder was made in it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.Dir1.setPath(c.folder);  // the user opens the folder
        if (c.folder == gone) fs::remove(gone);
        f.txtnew_balder.setText("usbx");
        ui::clear_shown_boxes();
        const bool root = geteuid() == 0;
        if (root) {
            ASSERT_EQ(setresuid(65534, 65534, 0), 0) << "another user's rights";
        }
        click(f.cmdnew_folder);
        if (root) {
            ASSERT_EQ(setresuid(0, 0, 0), 0) << "root's rights back";
        }
        EXPECT_EQ(box_texts(), std::vector<std::string>{c.words});
        EXPECT_EQ(boxes()[0].title, "Message");
        EXPECT_EQ(f.txtnew_balder.Text(), "usbx");
    }
    EXPECT_TRUE(names(locked).empty());
    EXPECT_FALSE(exists(gone));

    ui::clear_shown_boxes();
    f.Dir1.setPath(bak1_);
    click(f.cmdnew_folder);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(names(bak1_), std::vector<std::string>{"usbx"});
}

// A stored answer the list does not offer (another tool wrote it) is shown
// as none chosen, with no error box; the rest of the page is filled.
TEST_F(BackupTab, StoredValueThatIsNoEntryIsShownAsNoneChosen) {
    Options o = options();
    o.ens_ask = "maybe";
    save_options(o);
    class frmsetting& f = open_tab();
    EXPECT_TRUE(boxes().empty()) << boxes()[0].text;
    EXPECT_EQ(f.labbackup1.Caption(), bak1_);
    EXPECT_EQ(f.cmbend_ask.Text(), "");
    EXPECT_EQ(f.cmbsell.Text(), o.sell_inv);
}

// A stored backup time that is no time ("noon") shows the default time,
// the rest of the page filled, no error box.
TEST_F(BackupTab, StoredTimeThatIsNoTimeShowsTheDefaultTime) {
    Options o = options();
    o.auto_time = "noon";
    o.auto_file = "3";
    save_options(o);
    class frmsetting& f = open_tab();
    EXPECT_TRUE(boxes().empty()) << boxes()[0].text;
    EXPECT_EQ(rt::format_time(f.cmbbackup_time.Value().time, "hh:mm:ss"), "12:00:00");
    EXPECT_EQ(f.cmbauto_fileqty.Text(), "3");
}

// Saving needs the settings right.
TEST_F(BackupTab, SaveNeedsTheRight) {
    database::conn().exec("INSERT INTO pre_dis (Srno, sett, username) VALUES (1, '2 - Display', 'User1')");
    testing_support::start_session("User1");
    class frmsetting& f = open_tab();
    click(f.cmdsave_backup);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"No Permission"});
    EXPECT_EQ(count("setting_backup"), 0);
}

// A screen reader finds every control of both backup windows by its control
// name, the drive and folder lists too (Qt names a drop-down by the entry it
// shows, so the drive list was announced as "/").
TEST_F(BackupTab, EveryControlOfTheBackupWindowsIsNamedByItsControlName) {
    save_options(options());
    class frmsetting& s = open_tab();
    frmbackup().Show();
    for (ui::Form* f : {static_cast<ui::Form*>(&s), static_cast<ui::Form*>(&frmbackup())}) {
        for (ui::Control* c : f->controls()) {
            if (!c->widget()) continue;
            EXPECT_EQ(accessible(*c).name, c->Name()) << f->Name();
        }
    }
    EXPECT_EQ(accessible(s.dri1).name, "dri1");
    EXPECT_EQ(accessible(frmbackup().dri).name, "dri");
}

}  // namespace backup_tests
