// The manual backup window: its load, the online and offline backups, the
// folder lists, print and Exit.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "backup_support.h"
#include "form/settings/frmbackup.h"
#include "platform/report/template.h"
#include "platform/server/server.h"

using namespace testing_support;

namespace backup_tests {

class ManualBackup : public BackupUi {
protected:
    // The stamps of the test clock, 12/12/2026 10:30:00.
    const std::string dashed_ = "2026-12-12-10-30-00";
    const std::string digits_ = "20261212103000";
};

TEST_F(ManualBackup, LoadShowsTheSettingsStampsAndTheFirstFolder) {
    save_options(options());
    frmbackup().Show();
    class frmbackup& f = frmbackup();
    EXPECT_EQ(f.labname.Caption(), "Corner Shop");
    EXPECT_EQ(f.labdate.Caption(), "12/12/2026");
    EXPECT_EQ(f.labtime.Caption(), "10:30:00");
    EXPECT_EQ(f.labbackup1.Caption(), bak1_);
    EXPECT_EQ(f.labbackup2.Caption(), bak2_);
    EXPECT_EQ(f.labnow.Caption(), dashed_);
    EXPECT_EQ(f.ff.Caption(), digits_);
    EXPECT_FALSE(f.labserver.Caption().empty());
    EXPECT_EQ(f.Dir.Path(), bak1_);
    EXPECT_TRUE(f.optbp1.Value());
    EXPECT_EQ(f.BackColor(), ui::RGB(243, 235, 107));
    EXPECT_TRUE(boxes().empty());
    // laid out over the main window
    EXPECT_EQ(f.Width(), main().Width());
    EXPECT_EQ(f.Height(), main().Height() - 500);
    // the clock runs, the stamps stay
    rt::advance_clock(65);
    tick(f, "tt");
    EXPECT_EQ(f.labtime.Caption(), "10:31:05");
    EXPECT_EQ(f.ff.Caption(), digits_);
}

TEST_F(ManualBackup, WithoutSettingsTheWindowOpensEmptyAndQuiet) {
    frmbackup().Show();
    EXPECT_EQ(frmbackup().labbackup1.Caption(), "");
    EXPECT_EQ(frmbackup().labnow.Caption(), "");
    EXPECT_TRUE(boxes().empty());
}

// A first folder that is not there: the message, the box red; choosing a
// folder for "Backup Path 1" turns it white; "Backup Path 2" sets only the
// second box. The settings are not changed.
TEST_F(ManualBackup, MissingFirstFolderIsSaidAndAnotherCanBeChosen) {
    Options o = options();
    o.backup1 = dir_.file("gone");
    save_options(o);
    class frmbackup& f = frmbackup();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Backup path invaild");
    EXPECT_EQ(boxes()[0].title, "message");
    EXPECT_EQ(f.labbackup1.BackColor(), ui::vbRed);

    f.Show();
    f.Dir.setPath(bak1_);  // the user opens a folder
    EXPECT_EQ(f.labbackup1.Caption(), bak1_);
    EXPECT_EQ(f.labbackup1.BackColor(), ui::vbWhite);
    click(f.optbp2);
    f.Dir.setPath(dir_.path());
    EXPECT_EQ(f.labbackup2.Caption(), dir_.path());
    EXPECT_EQ(f.labbackup1.Caption(), bak1_);
    EXPECT_EQ(value("select Backup1 from setting_backup"), dir_.file("gone"));
}

// "BACKUP 2": the database into <first>/<digits>.dat while the program runs,
// the copy into the second folder, one log row; the button stays disabled.
TEST_F(ManualBackup, OnlineBackupCopiesIntoBothFolders) {
    save_options(options());
    frmbackup().Show();
    click(frmbackup().cmdbackup1);
    const std::string file = digits_ + ".dat";
    EXPECT_EQ(names(bak1_), std::vector<std::string>{file});
    EXPECT_EQ(names(bak2_), std::vector<std::string>{file});
    EXPECT_EQ(probe_rows(bak1_ + "/" + file), probe_);
    EXPECT_EQ(probe_rows(bak2_ + "/" + file), probe_);
    EXPECT_EQ(log_rows(), (std::vector<std::string>{" Backup | Backup2 |2026/12/12|10:30:00|" + bak1_ +
                                                     "|tavrin_Data.MDF|Admin"}));
    EXPECT_EQ(frmbackup().labmessage.Caption(), "backup completely");
    EXPECT_FALSE(frmbackup().cmdbackup1.Enabled());
    EXPECT_EQ(frmbackup().cmdbackup1.BackColor(), ui::vbRed);
    EXPECT_FALSE(frmbackup().pb2.Visible());
    EXPECT_TRUE(boxes().empty());
}

// An earlier backup of the same stamp is kept; the new one takes a free name.
TEST_F(ManualBackup, OnlineBackupNeverOverwrites) {
    save_options(options());
    touch(bak1_ + "/" + digits_ + ".dat");
    frmbackup().Show();
    click(frmbackup().cmdbackup1);
    EXPECT_EQ(names(bak1_), (std::vector<std::string>{digits_ + ".dat", digits_ + "_2.dat"}));
    EXPECT_EQ(probe_rows(bak1_ + "/" + digits_ + "_2.dat"), probe_);
    EXPECT_EQ(names(bak2_), std::vector<std::string>{digits_ + "_2.dat"});
}

// A first folder that went away after the load: the message names the
// folder and why, as the sale's backup does, and the backup goes into the
// second folder, logged there.
TEST_F(ManualBackup, FailedOnlineBackupSaysSoAndBacksUpInTheSecondFolder) {
    save_options(options());
    frmbackup().Show();
    std::filesystem::remove_all(bak1_);
    click(frmbackup().cmdbackup1);
    EXPECT_EQ(frmbackup().labmessage.Caption(),
              "Backup folder 1 " + bak1_ + " is not there: backed up in folder 2 only");
    EXPECT_EQ(column("select backup_u || '|' || path from backup_d"),
              std::vector<std::string>{" Backup2 |" + bak2_});
    EXPECT_EQ(names(bak2_), std::vector<std::string>{digits_ + ".dat"});
    EXPECT_FALSE(std::filesystem::exists(bak1_));
}

// "BACKUP 1": the log-out row first, Exit disabled while the count runs; the
// data files go into <folder>/<dashed stamp> of both folders; the data
// source runs again; at 100 Exit comes back and ends the program.
TEST_F(ManualBackup, OfflineBackupCopiesTheDataFilesAndTheProgramEnds) {
    save_options(options());
    frmbackup().Show();
    class frmbackup& f = frmbackup();
    click(f.CMDBACKUP);
    EXPECT_EQ(value("select username || ' ' || in_out from in_out"), "Admin Out");
    EXPECT_FALSE(f.CMDBACKUP.Enabled());
    EXPECT_FALSE(f.cmdexit.Enabled());
    EXPECT_TRUE(f.pb1.Visible());
    EXPECT_EQ(f.labend.Caption(), "1");

    for (int i = 0; i < 20; ++i) ASSERT_TRUE(tick(f, "tb"));
    for (const std::string& folder : {bak1_, bak2_}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(names(folder), std::vector<std::string>{dashed_});
        EXPECT_EQ(names(folder + "/" + dashed_),
                  (std::vector<std::string>{server::kDataFileName, server::kLogFileName}));
        EXPECT_EQ(probe_rows(folder + "/" + dashed_ + "/" + server::kDataFileName), probe_);
    }
    EXPECT_TRUE(database::conn().is_open());
    EXPECT_EQ(log_rows(), (std::vector<std::string>{" Backup | Backup1 |2026/12/12|10:30:00|" + bak1_ +
                                                     "|tavrin_Data.MDF|Admin"}));
    EXPECT_FALSE(f.cmdexit.Enabled());

    while (tick(f, "tb")) {
    }
    EXPECT_TRUE(f.cmdexit.Enabled());
    EXPECT_FALSE(f.pb1.Visible());
    EXPECT_EQ(f.labmessage.Caption(), "Backup completely");
    EXPECT_TRUE(boxes().empty());

    EXPECT_THROW(click(f.cmdexit), ui::ProgramEnded);
    EXPECT_TRUE(ui::program_ended());
    EXPECT_EQ(count("in_out"), 1);
}

// The second folder missing: the first copy is made and logged, the
// failure of the second is reported, and the program still ends by Exit.
TEST_F(ManualBackup, OfflineBackupReportsAFailedSecondCopy) {
    Options o = options();
    o.backup2 = dir_.file("gone");
    save_options(o);
    frmbackup().Show();
    click(frmbackup().CMDBACKUP);
    while (tick(frmbackup(), "tb")) {
    }
    EXPECT_EQ(names(bak1_), std::vector<std::string>{dashed_});
    EXPECT_EQ(count("backup_d"), 1);
    ASSERT_EQ(boxes().size(), 1u);
    const std::string said = "Backup folder 2 " + dir_.file("gone") + " is not there: backed up in folder 1 only";
    EXPECT_EQ(boxes()[0].text, said);
    EXPECT_EQ(frmbackup().labmessage.Caption(), said);
    EXPECT_TRUE(database::conn().is_open());
}

// Each backup is named by the moment it is made, in two digits per part:
// a window loaded at 10:30:00 and used at 22:04:05 names its backups
// 2026-12-12-22-04-05 and 20261212220405.
TEST_F(ManualBackup, BackupsAreNamedByTheirOwnMoment) {
    save_options(options());
    frmbackup().Show();
    class frmbackup& f = frmbackup();
    rt::set_clock(rt::DateTime{{2026, 12, 12}, {22, 4, 5}});
    f.labdate.setCaption("01/01/2026");  // the labels are for the eye: the clock label last ticked at 10:30:00
    click(f.cmdbackup1);
    EXPECT_EQ(names(bak1_), std::vector<std::string>{"20261212220405.dat"});
    // logged on the day the window was loaded, at the moment it was made
    EXPECT_EQ(value("select [date] || ' ' || [time] from backup_d"), "2026/12/12 22:04:05");
    EXPECT_EQ(f.ff.Caption(), "20261212220405");
    click(f.CMDBACKUP);
    while (tick(f, "tb")) {
    }
    EXPECT_EQ(names(bak2_), (std::vector<std::string>{"2026-12-12-22-04-05", "20261212220405.dat"}));
    EXPECT_EQ(f.labnow.Caption(), "2026-12-12-22-04-05");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// A backup whose log row cannot be written (another program holds the
// database) is made, but the window does not call it complete.
TEST_F(ManualBackup, ABackupThatCouldNotBeLoggedSaysSo) {
    struct Case {
        const char* button;
        const char* message;
    };
    const Case cases[] = {{"cmdbackup1", "backup failed to log"}, {"CMDBACKUP", "Backup failed to log"}};
    save_options(options());
    database::conn().exec(
        "CREATE TRIGGER backup_d_locked BEFORE INSERT ON backup_d BEGIN SELECT RAISE(ABORT, 'database is "
        "locked'); END");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        frmbackup().Show();
        class frmbackup& f = frmbackup();
        click(*dynamic_cast<ui::CommandButton*>(f.control(c.button)));
        while (tick(f, "tb")) {
        }
        EXPECT_EQ(f.labmessage.Caption(), c.message);
        EXPECT_FALSE(names(bak1_).empty());
        EXPECT_EQ(count("backup_d"), 0);
        f.Unload();
        settle();
        ui::clear_shown_boxes();
    }
}

// What a killed backup left in a folder under the program's hidden names
// goes with the next backup into that folder; everything else stays, and
// what the backup makes is readable by its owner only.
TEST_F(ManualBackup, TheNextBackupClearsWhatAKilledOneLeft) {
    namespace fs = std::filesystem;
    save_options(options());
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    const std::vector<std::string> leftovers = {".20261212090000.dat.part", ".20261212090000.dat.part-journal",
                                                ".20261212090000.dat.part_2"};
    for (const std::string& n : leftovers) {
        touch(bak1_ + "/" + n);
        fs::last_write_time(bak1_ + "/" + n, old);
    }
    touch(bak1_ + "/.notes.txt");
    touch(bak1_ + "/.20261212103000.dat.part");  // another program's backup in the making
    const mode_t mask = ::umask(022);
    frmbackup().Show();
    click(frmbackup().cmdbackup1);
    ::umask(mask);
    EXPECT_EQ(names(bak1_), (std::vector<std::string>{".20261212103000.dat.part", ".notes.txt",
                                                       digits_ + ".dat"}));
    for (const std::string& folder : {bak1_, bak2_}) {
        const auto perms = fs::status(folder + "/" + digits_ + ".dat").permissions();
        EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << folder;
    }
}

// Exit without an offline backup switches the automatic backup on again and
// closes the window; the next opening loads afresh.
TEST_F(ManualBackup, ExitFromIdleSwitchesTheAutomaticBackupOn) {
    save_options(options());
    main().timbackup.setEnabled(false);
    frmbackup().Show();
    click(frmbackup().cmdexit);
    EXPECT_FALSE(frmbackup_loaded());
    EXPECT_TRUE(main().timbackup.Enabled());
    EXPECT_FALSE(ui::program_ended());
}

// Neither backup folder set: each button says so and nothing starts. BACKUP
// 2 stays usable; BACKUP 1 does not log the user out, and Exit only closes
// the window.
TEST_F(ManualBackup, WithoutABackupFolderEachButtonSaysSoAndNothingStarts) {
    Options o = options();
    o.backup1 = "";
    o.backup2 = "";
    save_options(o);
    frmbackup().Show();
    class frmbackup& f = frmbackup();
    click(f.cmdbackup1);
    EXPECT_EQ(f.labmessage.Caption(), "No backup folder is set: Settings, Backup");
    EXPECT_TRUE(f.cmdbackup1.Enabled());
    EXPECT_FALSE(f.pb2.Visible());
    EXPECT_TRUE(boxes().empty());

    click(f.CMDBACKUP);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "No backup folder is set (Backup Path 1 or Backup Path 2): no backup was made");
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_TRUE(f.CMDBACKUP.Enabled());
    EXPECT_FALSE(f.pb1.Visible());
    EXPECT_FALSE(f.tb.Enabled());
    EXPECT_EQ(count("in_out"), 0);
    EXPECT_EQ(count("backup_d"), 0);
    EXPECT_TRUE(database::conn().is_open());
    click(f.cmdexit);
    EXPECT_FALSE(ui::program_ended());
    EXPECT_FALSE(frmbackup_loaded());
}

// Only the second folder set: both backups go there, are logged under it
// and complete without a word about the first.
TEST_F(ManualBackup, WithOnlyTheSecondFolderSetBothBackupsGoThere) {
    Options o = options();
    o.backup1 = "";
    save_options(o);
    frmbackup().Show();
    class frmbackup& f = frmbackup();
    click(f.cmdbackup1);
    EXPECT_EQ(f.labmessage.Caption(), "backup completely");
    click(f.CMDBACKUP);
    while (tick(f, "tb")) {
    }
    EXPECT_EQ(f.labmessage.Caption(), "Backup completely");
    EXPECT_EQ(names(bak2_), (std::vector<std::string>{dashed_, digits_ + ".dat"}));
    EXPECT_EQ(probe_rows(bak2_ + "/" + dashed_ + "/" + server::kDataFileName), probe_);
    EXPECT_EQ(column("select backup_u || '|' || path from backup_d order by srno"),
              (std::vector<std::string>{" Backup2 |" + bak2_, " Backup1 |" + bak2_}));
    EXPECT_TRUE(names(bak1_).empty());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// A BACKUP 2 that was not made leaves its button for another try.
TEST_F(ManualBackup, AFailedOnlineBackupCanBeTriedAgain) {
    Options o = options();
    o.backup2 = "";
    save_options(o);
    frmbackup().Show();
    class frmbackup& f = frmbackup();
    std::filesystem::remove_all(bak1_);
    click(f.cmdbackup1);
    EXPECT_EQ(f.labmessage.Caption(), "Backup folder 1 " + bak1_ + " is not there: no copy was made");
    EXPECT_TRUE(f.cmdbackup1.Enabled());
    std::filesystem::create_directory(bak1_);  // the disk plugged in again
    click(f.cmdbackup1);
    EXPECT_EQ(f.labmessage.Caption(), "backup completely");
    EXPECT_EQ(names(bak1_), std::vector<std::string>{digits_ + ".dat"});
    EXPECT_FALSE(f.cmdbackup1.Enabled());
}

// The window loaded hidden before an automatic backup; folders saved after
// that are the ones its opening shows and its backups write into.
TEST_F(ManualBackup, TheOpeningAfterTheAutomaticBackupShowsTheFoldersInForce) {
    save_options(options());
    frmbackup();
    rt::set_clock(rt::DateTime{{2026, 12, 12}, {12, 0, 0}});
    ASSERT_TRUE(tick(main(), "timbackup"));
    ASSERT_EQ(names(bak1_), std::vector<std::string>{"1.dat"});
    ASSERT_TRUE(frmbackup_loaded());
    const std::string new1 = dir_.file("new1"), new2 = dir_.file("new2");
    std::filesystem::create_directories(new1);
    std::filesystem::create_directories(new2);
    Options moved = options();
    moved.backup1 = new1;
    moved.backup2 = new2;
    save_options(moved);

    frmbackup().Show();
    class frmbackup& f = frmbackup();
    EXPECT_EQ(f.labbackup1.Caption(), new1);
    EXPECT_EQ(f.labbackup2.Caption(), new2);
    EXPECT_EQ(f.Dir.Path(), new1);
    click(f.cmdbackup1);
    EXPECT_EQ(f.labmessage.Caption(), "backup completely");
    EXPECT_EQ(names(new1), std::vector<std::string>{"20261212120000.dat"});
    EXPECT_EQ(names(new2), std::vector<std::string>{"20261212120000.dat"});
    EXPECT_EQ(names(bak1_), std::vector<std::string>{"1.dat"});
    EXPECT_TRUE(names(bak2_).empty());
    EXPECT_EQ(value("select path from backup_d where backup_u = ' Backup2 '"), new1);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// Folders saved while the window is open (at another till) are taken at
// the press; a folder the user picked in the window stays his.
TEST_F(ManualBackup, APressTakesTheFoldersSavedSinceTheOpeningButNotOverAPickedOne) {
    save_options(options());
    const std::string new1 = dir_.file("new1"), picked = dir_.file("picked");
    std::filesystem::create_directories(new1);
    std::filesystem::create_directories(picked);
    frmbackup().Show();
    class frmbackup& f = frmbackup();
    Options moved = options();
    moved.backup1 = new1;
    save_options(moved);
    click(f.cmdbackup1);
    EXPECT_EQ(f.labbackup1.Caption(), new1);
    EXPECT_EQ(names(new1), std::vector<std::string>{digits_ + ".dat"});
    EXPECT_TRUE(names(bak1_).empty());
    f.Unload();
    settle();

    save_options(options());
    frmbackup().Show();
    class frmbackup& g = frmbackup();
    g.Dir.setPath(picked);  // the user's own folder for this window
    save_options(moved);
    rt::advance_clock(1);
    click(g.cmdbackup1);
    EXPECT_EQ(g.labbackup1.Caption(), picked);
    EXPECT_EQ(names(picked), std::vector<std::string>{"20261212103001.dat"});
    EXPECT_EQ(names(new1), std::vector<std::string>{digits_ + ".dat"});
}

// Print previews the backup log through the engine.
TEST_F(ManualBackup, PrintShowsTheBackupLog) {
    report::install_templates(std::string(TAVRIN_SOURCE_DIR "/report"));
    save_options(options());
    frmbackup().Show();
    click(frmbackup().cmdbackup1);
    click(frmbackup().cndprint);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    class frmbackup& f = frmbackup();
    EXPECT_EQ(f.cr2.report_file, "D:\\tavrin\\Report\\backup_report.rpt");
    EXPECT_TRUE(f.cr2.window_maximized);
    EXPECT_NE(f.cr2.preview_window(), nullptr);
    const std::string text = report::to_text(f.cr2.build());
    EXPECT_NE(text.find("Backup2"), std::string::npos) << text;
    EXPECT_NE(text.find(digits_.substr(0, 4)), std::string::npos);
    EXPECT_NE(text.find("Backups: 1"), std::string::npos) << text;
}

}  // namespace backup_tests
