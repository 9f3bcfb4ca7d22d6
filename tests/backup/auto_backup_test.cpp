// The automatic daily backup, driven by ticks of the main window's timer.
#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "backup_support.h"
#include "form/core/auto_backup.h"
#include "form/settings/frmbackup.h"
#include "form/settings/frmsetting.h"
#include "platform/db/disk.h"
#include "support/stand_in_disk.h"

using namespace testing_support;

namespace backup_tests {

class AutoBackup : public BackupUi {
protected:
    bool tick_at(int h, int m, int s) {
        rt::set_clock(rt::DateTime{{2026, 12, 12}, {h, m, s}});
        return tick(main(), "timbackup");
    }
};

// What a backup killed midway left in either backup folder goes when the
// main window opens, once nobody has written it for a while (another till
// may be making one right now); backups and the shop's own files stay.
TEST_F(AutoBackup, TheMainWindowsOpeningRemovesWhatAKilledBackupLeft) {
    save_options(options());
    const auto an_hour_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    struct Case { std::string file; bool aged, removed; };
    const Case cases[] = {
        {bak1_ + "/.13.dat.part", true, true},
        {bak1_ + "/.13.dat.part-journal", true, true},
        {bak2_ + "/.00012.dat.part", true, true},
        {bak1_ + "/.14.dat.part", false, false},  // in the making
        {bak1_ + "/12.dat", true, false},
        {bak2_ + "/notes.txt", true, false},
    };
    for (const Case& c : cases) {
        touch(c.file);
        if (c.aged) std::filesystem::last_write_time(c.file, an_hour_ago);
    }
    main().Unload();
    main();
    settle();
    for (const Case& c : cases) EXPECT_TRUE(exists(c.file)) << c.file;  // the window up first
    ui::clear_shown_boxes();  // its load's own (the printer warning)
    QCoreApplication::processEvents();
    for (const Case& c : cases) EXPECT_EQ(exists(c.file), !c.removed) << c.file;
    EXPECT_TRUE(boxes().empty());

    // no backup folders saved: nothing to do, nothing said
    database::conn().exec("DELETE FROM setting_backup");
    remove_backup_leftovers();
    EXPECT_TRUE(boxes().empty());
}

// Twelve backups made on earlier days, the last five files still there;
// kept count 5. Before the set time nothing happens; at it, 13.dat is made
// from the counter row written for it, logged, and 8.dat drops out. The
// day done, the clock goes on to the next day's time.
TEST_F(AutoBackup, AtItsTimeMakesTheNumberedFileLogsItAndDropsTheOldest) {
    Options o = options();
    o.auto_file = "5";
    save_options(o);
    for (int n = 1; n <= 12; ++n)
        database::conn().exec("INSERT INTO backup_coun (bbb, date) VALUES ('12:00:00', '2026/12/01')");
    for (int n = 8; n <= 12; ++n) touch(bak1_ + "/" + std::to_string(n) + ".dat");

    ASSERT_TRUE(tick_at(11, 59, 59));
    EXPECT_EQ(main().labtime.Caption(), "11:59:59");
    EXPECT_EQ(main().labtime_backup.Caption(), "12:00:00");
    EXPECT_TRUE(main().timbackup.Enabled());
    EXPECT_EQ(count("backup_coun"), 12);
    EXPECT_FALSE(frmbackup_loaded());

    ASSERT_TRUE(tick_at(12, 0, 0));
    EXPECT_EQ(names(bak1_), (std::vector<std::string>{"10.dat", "11.dat", "12.dat", "13.dat", "9.dat"}));
    EXPECT_EQ(probe_rows(bak1_ + "/13.dat"), probe_);
    EXPECT_EQ(value("select bbb || ' ' || date from backup_coun where srno = 13"), "12:00:00 2026/12/12");
    EXPECT_EQ(log_rows(), (std::vector<std::string>{" Auto |12:00:00|2026/12/12|12:00:00|" + bak1_ + "|13|Admin"}));
    EXPECT_EQ(main().labcou.Caption(), "13");
    EXPECT_TRUE(main().labmessage.Visible());
    EXPECT_EQ(main().labmessage.Caption(), "Backup completely");
    EXPECT_TRUE(main().timpb.Enabled());
    EXPECT_TRUE(main().timbackup.Enabled());
    // (the backup window is not loaded for it)
    EXPECT_FALSE(frmbackup_loaded());
    EXPECT_TRUE(boxes().empty());

    // the day is done: later ticks make nothing more
    ASSERT_TRUE(tick_at(15, 0, 0));
    EXPECT_TRUE(main().timbackup.Enabled());
    EXPECT_EQ(count("backup_coun"), 13);
}

// A program left running from the 19th on makes each day's backup at its
// time, without anything turning its clock on again. A counter row dated
// the 24th (the PC's clock was ahead once, then set right) counts no day
// done: each day's backup is made, and the main window says that row's
// date and the PC's clock, kept until seen.
TEST_F(AutoBackup, ALeftRunningProgramBacksUpEveryDayAtItsTime) {
    save_options(options());
    main().Show();
    settle();
    ui::clear_shown_boxes();  // its load's own (the printer warning)
    database::conn().exec("INSERT INTO backup_coun (bbb, date) VALUES ('12:00:00', '2026/12/24')");
    for (int day = 19; day <= 21; ++day) {
        SCOPED_TRACE(day);
        rt::set_clock(rt::DateTime{{2026, 12, day}, {11, 0, 0}});
        ASSERT_TRUE(tick(main(), "timbackup"));
        rt::set_clock(rt::DateTime{{2026, 12, day}, {12, 0, 20}});
        ASSERT_TRUE(tick(main(), "timbackup"));
        ASSERT_TRUE(tick(main(), "timbackup"));  // (once)
        const std::string file = std::to_string(day - 17) + ".dat";
        EXPECT_TRUE(exists(bak1_ + "/" + file)) << file;
        EXPECT_EQ(probe_rows(bak1_ + "/" + file), probe_);
        EXPECT_EQ(value("select date from backup_coun where srno = " + std::to_string(day - 17)),
                  "2026/12/" + std::to_string(day));
        const std::string said = "Backup completely. An automatic backup is dated 24/12/2026, later than this "
                                 "PC's clock says it is now (" + std::to_string(day) +
                                 "/12/2026 12:00:20): check the PC's date and time";
        EXPECT_EQ(main().labmessage.Caption(), "Automatic backup: " + said);
        EXPECT_EQ(unseen_backup_message(),
                  "The automatic backup of " + std::to_string(day) + "/12/2026 at 12:00:00 was not seen: " + said);
        click(main().labmessage);
    }
    EXPECT_EQ(count("backup_coun"), 4);
    EXPECT_EQ(count("backup_d"), 3);
    EXPECT_TRUE(main().timbackup.Enabled());
    EXPECT_TRUE(boxes().empty()) << last_box_text();

    // that row gone, the next day's is clean
    database::conn().exec("DELETE FROM backup_coun WHERE date = '2026/12/24'");
    rt::set_clock(rt::DateTime{{2026, 12, 22}, {12, 0, 20}});
    ASSERT_TRUE(tick(main(), "timbackup"));
    EXPECT_EQ(main().labmessage.Caption(), "Backup completely");
    EXPECT_TRUE(exists(bak1_ + "/5.dat"));
}

// The PC's clock put ahead from the 25th to the 27th at the backup time,
// then put right: the copy it made is dated the 27th and counts for no
// day. The 26th's line says that row's date, and is not seen before the
// program is closed; started again on the real 27th, the line says no more
// of that row once the clock has passed it (a line that said nothing else
// goes, another keeps the rest, and so does its note), and the 27th gets
// its own backup at its time.
TEST_F(AutoBackup, ABackupMadeWhileTheClockWasAheadIsNoDaysBackup) {
    const std::string gone = dir_.file("gone");
    struct Case {
        bool first_folder;
        std::string words;  // the 26th's backup, as its line says it
    };
    const Case cases[] = {
        {true, "Backup completely"},
        {false, "Backup folder 1 " + gone + " is not there: backed up in folder 2 only"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.words);
        database::conn().exec("DELETE FROM backup_coun");
        Options o = options();
        if (!k.first_folder) o.backup1 = gone;
        save_options(o);
        main().Unload();
        main().Show();
        settle();
        ui::clear_shown_boxes();  // its load's own (the printer warning)
        const auto tick_on = [&](int day, int h, int m) {
            rt::set_clock(rt::DateTime{{2026, 12, day}, {h, m, 20}});
            return tick(main(), "timbackup");
        };
        ASSERT_TRUE(tick_on(25, 12, 0));
        ASSERT_TRUE(tick_on(27, 12, 0));  // ahead
        ASSERT_TRUE(tick_on(25, 12, 1));  // put right
        EXPECT_EQ(value("select group_concat(date || ' ' || coalesce(seen_ahead, '-'), ', ') from backup_coun"),
                  "2026/12/25 -, 2026/12/27 2026/12/25");
        ASSERT_TRUE(tick_on(26, 12, 0));
        const std::string said = k.words + ". An automatic backup is dated 27/12/2026, later than this PC's clock "
                                           "says it is now (26/12/2026 12:00:20): check the PC's date and time";
        EXPECT_EQ(main().labmessage.Caption(), "Automatic backup: " + said);

        // closed unseen, started again on the real 27th
        main().Unload();
        rt::set_clock(rt::DateTime{{2026, 12, 27}, {8, 0, 0}});
        main().Show();
        settle();
        ui::clear_shown_boxes();
        const std::string note = "The automatic backup of 26/12/2026 at 12:00:00 was not seen: ";
        EXPECT_EQ(main().labmessage.Caption(), note + said);
        ASSERT_TRUE(tick(main(), "timbackup"));
        EXPECT_EQ(main().labmessage.Visible(), !k.first_folder);
        EXPECT_EQ(unseen_backup_message(), k.first_folder ? "" : note + k.words);
        if (!k.first_folder) {
            EXPECT_EQ(main().labmessage.Caption(), note + k.words);
        }

        ASSERT_TRUE(tick_on(27, 12, 0));
        EXPECT_EQ(count("backup_coun"), 4);
        EXPECT_EQ(value("select date from backup_coun where srno = (select max(srno) from backup_coun)"),
                  "2026/12/27");
        EXPECT_EQ(main().labmessage.Caption(), k.first_folder ? "Backup completely" : "Automatic backup: " + k.words);
        if (!k.first_folder) click(main().labmessage);
    }
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// The settings or the backup window open over a day's backup time holds
// the automatic backup: once it closes, the day's backup is made at its
// time, and its line says each earlier day that got none. A day whose time
// came before the window opened, or that another till backed up, is none
// of those.
TEST_F(AutoBackup, ADayTheSettingsOrBackupWindowKeptFromItsBackupIsSaid) {
    save_options(options());
    database::conn().exec(
        "INSERT INTO pre_dis (Srno, username, sett, back) VALUES (1, 'Admin', '3 - Save', '3 - Save')");
    main().Show();
    settle();
    ui::clear_shown_boxes();  // its load's own (the printer warning)
    struct Case {
        bool settings;           // else the backup window
        int from_day, from_hour;  // opened (December)
        int to_day, to_hour;      // closed
        const char* other_till;   // a day another till backed up, or ""
        std::string said;         // the line at the close
    };
    const std::string while_settings = " while the settings window was open";
    const Case cases[] = {
        // Friday evening to Sunday evening
        {true, 25, 21, 27, 18, "", "Automatic backup: Backup completely. No automatic backup was made on 26/12/2026" +
                                       while_settings},
        {false, 24, 9, 28, 13, "2026/12/26",
         "Automatic backup: Backup completely. No automatic backup was made on 24/12/2026, 25/12/2026 and "
         "27/12/2026 while the backup window was open"},
        {true, 1, 21, 27, 13, "",
         "Automatic backup: Backup completely. No automatic backup was made on 25 days from 02/12/2026 to "
         "26/12/2026" + while_settings},
        // closed before Saturday's time: nothing missed
        {true, 25, 21, 26, 11, "", "Backup completely"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.said);
        database::conn().exec("DELETE FROM backup_coun");
        main().backup_clock = {};
        rt::set_clock(rt::DateTime{{2026, 12, k.from_day}, {k.from_hour, 0, 0}});
        ASSERT_TRUE(tick(main(), "timbackup"));
        main().labmessage.setVisible(false);
        const auto close = [&](ui::Control& exit) {
            // (meanwhile another till may make a day's backup)
            if (*k.other_till)
                database::conn().exec("INSERT INTO backup_coun (bbb, date) VALUES ('12:00:00', ?)", k.other_till);
            rt::set_clock(rt::DateTime{{2026, 12, k.to_day}, {k.to_hour, 0, 0}});
            click(exit);
        };
        if (k.settings) when_modal("frmsetting", [&](ui::Form&) { close(frmsetting().cmdexit); });
        else when_modal("frmbackup", [&](ui::Form&) { close(frmbackup().cmdexit); });
        click(k.settings ? static_cast<ui::Control&>(main().labsetting) : main().CMDBACKUP);
        if (k.to_hour < 12) {
            ASSERT_TRUE(tick(main(), "timbackup"));
            EXPECT_FALSE(main().labmessage.Visible());
            rt::set_clock(rt::DateTime{{2026, 12, k.to_day}, {12, 0, 0}});
        }
        ASSERT_TRUE(tick(main(), "timbackup"));
        EXPECT_EQ(main().labmessage.Caption(), k.said);
        EXPECT_EQ(value("select date from backup_coun where srno = (select max(srno) from backup_coun)"),
                  "2026/12/" + std::to_string(k.to_day));
        if (main().labmessage.Visible()) click(main().labmessage);
    }
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// The folder is the one saved last, also when the manual backup window was
// loaded before the change (hidden or shown, with its own folder picked).
TEST_F(AutoBackup, TakesTheFolderSavedLast) {
    save_options(options());
    frmbackup();
    Options moved = options();
    moved.backup1 = bak2_;
    save_options(moved);
    ASSERT_TRUE(tick_at(12, 0, 0));
    EXPECT_TRUE(names(bak1_).empty());
    EXPECT_EQ(names(bak2_), std::vector<std::string>{"1.dat"});
    EXPECT_EQ(main().labmessage.Caption(), "Backup completely");
}

// A start after the set time with an empty counter makes 1.dat at once; a
// kept count of 0 keeps every file.
TEST_F(AutoBackup, LateStartMakesTheFirstFileAndCountZeroKeepsEverything) {
    save_options(options());
    touch(bak1_ + "/0.dat");
    ASSERT_TRUE(tick_at(15, 30, 0));
    EXPECT_EQ(names(bak1_), (std::vector<std::string>{"0.dat", "1.dat"}));
    EXPECT_EQ(probe_rows(bak1_ + "/1.dat"), probe_);
    EXPECT_EQ(value("select bbb from backup_coun"), "15:30:00");
}

// The ticks that make no backup; the clock goes on (settings saved later
// are read at the next tick).
TEST_F(AutoBackup, MakesNoBackupWithoutItsSettingsOrWithTheDayDone) {
    struct Case {
        const char* what;
        bool options;
        const char* auto_bak;
        const char* done_on;  // a counter row of this day, or ""
        int hour;             // the tick's hour
    } cases[] = {
        {"no options stored", false, "1 - Yes", "", 12},
        {"option off, before the time", true, "2 - No", "", 11},
        {"option off, at the time", true, "2 - No", "", 12},
        {"done today already", true, "1 - Yes", "2026/12/12", 13},
        {"done today, written by another tool", true, "1 - Yes", "12/12/2026 07:00:00", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        database::conn().exec("DELETE FROM setting_backup");
        database::conn().exec("DELETE FROM backup_coun");
        if (c.options) {
            Options o = options();
            o.auto_bak = c.auto_bak;
            save_options(o);
        }
        if (*c.done_on) database::conn().exec("INSERT INTO backup_coun (bbb, date) VALUES ('07:00:00', ?)", c.done_on);
        main().backup_clock = {};  // (as at a start: the day done is not known yet)
        tick_at(c.hour, 0, 0);
        EXPECT_TRUE(main().timbackup.Enabled());
        EXPECT_TRUE(names(bak1_).empty());
        EXPECT_EQ(count("backup_d"), 0);
        EXPECT_FALSE(main().labmessage.Visible());
    }
    EXPECT_TRUE(boxes().empty());
}

// A first backup folder that is not there, and no second: no file, no
// counter or log row (the day is not counted as done), the main window
// says why as the automatic backup's. The timer goes on and tries again
// after a pause of five minutes; once the backup is made the day is done.
TEST_F(AutoBackup, MissingFolderMakesNothingSaysSoAndIsTriedAgain) {
    Options o = options();
    const std::string gone = dir_.file("gone");
    o.backup1 = gone;
    o.backup2 = "";  // (with a second folder the backup goes there)
    save_options(o);
    tick_at(12, 0, 0);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(count("backup_coun"), 0);
    EXPECT_EQ(count("backup_d"), 0);
    EXPECT_EQ(main().labmessage.Caption(), "Automatic backup: Backup folder 1 " + gone + " is not there: no copy was made");
    EXPECT_TRUE(main().labmessage.Visible());
    EXPECT_TRUE(main().timbackup.Enabled());

    // within the pause nothing is tried, even with the folder back
    std::filesystem::create_directory(gone);
    main().labmessage.setVisible(false);
    ASSERT_TRUE(tick_at(12, 4, 59));
    EXPECT_FALSE(main().labmessage.Visible());
    EXPECT_TRUE(names(gone).empty());

    ASSERT_TRUE(tick_at(12, 5, 0));
    EXPECT_EQ(names(gone), (std::vector<std::string>{"1.dat"}));
    EXPECT_EQ(probe_rows(gone + "/1.dat"), probe_);
    EXPECT_EQ(value("select bbb || ' ' || date from backup_coun"), "12:05:00 2026/12/12");
    EXPECT_EQ(main().labmessage.Caption(), "Backup completely");
    EXPECT_TRUE(main().timbackup.Enabled());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// Both backup disks away while nobody is at the counter: no copy, no row;
// the main window says why whole (its line grows to the text) and keeps
// saying it after the flashing until it is clicked; a start before anyone
// clicked says it again, with the backup's day and time. The second disk
// back: the copy goes there, said as a first folder missed. A clean backup
// later forgets what was not seen.
TEST_F(AutoBackup, AFailureStaysSaidUntilSeenAndAtTheNextStart) {
    StandInDisk usb(dir_.file("usb")), usb2(dir_.file("usb2"));
    Options o = options();
    o.backup1 = usb.mount_point();
    o.backup2 = usb2.mount_point();
    save_options(o);
    for (const std::string& folder : {o.backup1, o.backup2}) db::use_folder(folder);  // seen as the tab saves them
    usb.unmount();
    usb2.unmount();
    auto& m = main();
    ASSERT_TRUE(tick_at(12, 0, 0));
    const std::string away = " is on a disk that is not mounted";
    // each disk named with both ways out: mount it, or choose another
    // folder or forget a disk gone for good
    const auto ways = [](const std::string& mount) {
        const std::string disk = std::filesystem::weakly_canonical(mount).string();
        return "Mount the disk at " + disk + " (plug it in), or, where that disk is gone for good, choose another "
               "folder (Settings, Backup) or have the program forget it (tavrin-setup --forget-disk " + disk + ")";
    };
    const std::string words = "Backup folder 1 " + usb.mount_point() + away + ", folder 2 " + usb2.mount_point() +
                              away + ": no copy was made. " + ways(usb.mount_point()) + ". " + ways(usb2.mount_point());
    EXPECT_EQ(m.labmessage.Caption(), "Automatic backup: " + words);
    EXPECT_EQ(count("backup_d"), 0);
    EXPECT_EQ(count("backup_coun"), 0);
    EXPECT_TRUE(names(usb.mount_point()).empty());
    EXPECT_TRUE(names(usb2.mount_point()).empty());
    // shown above the bottom line, within the window, its lines holding
    // the text
    const auto whole = [&] {
        const auto& w = main();
        const ui::Label& l = w.labmessage;
        return l.Visible() && l.Width() * int(l.Height() / 375) >= l.CaptionWidth(l.Caption()) && l.Left() >= 0 &&
               l.Left() + l.Width() <= w.Width() && l.Top() + l.Height() <= w.labusername.Top();
    };
    EXPECT_TRUE(whole());
    for (int i = 0; i < 400 && tick(m, "timpb"); ++i) {
    }
    EXPECT_FALSE(m.timpb.Enabled());
    EXPECT_TRUE(whole());  // flashed, and still said
    const std::string unseen = "The automatic backup of 12/12/2026 at 12:00:00 was not seen: " + words;
    EXPECT_EQ(unseen_backup_message(), unseen);

    // the program closed unseen and started again
    m.Unload();
    main().Show();
    settle();
    EXPECT_EQ(main().labmessage.Caption(), unseen);
    EXPECT_TRUE(whole());
    click(main().labmessage);
    EXPECT_FALSE(main().labmessage.Visible());
    EXPECT_EQ(unseen_backup_message(), "");
    main().Unload();
    main().Show();
    settle();
    EXPECT_FALSE(main().labmessage.Visible());

    // the second disk back: the day's copy goes there
    usb2.mount();
    main().timbackup.setEnabled(true);
    ASSERT_TRUE(tick_at(12, 5, 0));
    EXPECT_EQ(names(usb2.mount_point()), (std::vector<std::string>{"1.dat"}));
    EXPECT_EQ(probe_rows(usb2.mount_point() + "/1.dat"), probe_);
    EXPECT_EQ(log_rows(), (std::vector<std::string>{" Auto |12:00:00|2026/12/12|12:05:00|" + usb2.mount_point() + "|1|Admin"}));
    EXPECT_TRUE(names(usb.mount_point()).empty());
    EXPECT_EQ(main().labmessage.Caption(), "Automatic backup: Backup folder 1 " + usb.mount_point() + away +
                                               ": backed up in folder 2 only. " + ways(usb.mount_point()));
    EXPECT_TRUE(whole());
    EXPECT_NE(unseen_backup_message(), "");

    // the next day both disks there: done cleanly, nothing left unseen
    usb.mount();
    rt::set_clock(rt::DateTime{{2026, 12, 13}, {12, 0, 0}});
    ASSERT_TRUE(tick(main(), "timbackup"));
    EXPECT_EQ(main().labmessage.Caption(), "Backup completely");
    EXPECT_EQ(unseen_backup_message(), "");
    EXPECT_EQ(names(usb.mount_point()), (std::vector<std::string>{"2.dat"}));
}

// A first folder on the disk of the shop's database (here beside it): the
// automatic backup goes into the second folder as well, and the red line
// says so as the automatic backup's, kept until seen.
TEST_F(AutoBackup, AFirstFolderOnTheDatabasesDiskSendsTheBackupToTheSecondToo) {
    Options o = options();
    o.backup1 = dir_.file("data/backups");
    std::filesystem::create_directories(o.backup1);
    save_options(o);
    ASSERT_TRUE(tick_at(12, 0, 0));
    EXPECT_EQ(names(o.backup1), std::vector<std::string>{"1.dat"});
    EXPECT_EQ(names(bak2_), std::vector<std::string>{"1.dat"});
    EXPECT_EQ(probe_rows(bak2_ + "/1.dat"), probe_);
    const std::string words = "Backed up in folders 1 and 2, folder 1 on the same disk as the shop's database";
    EXPECT_EQ(main().labmessage.Caption(), "Automatic backup: " + words);
    EXPECT_EQ(unseen_backup_message(), "The automatic backup of 12/12/2026 at 12:00:00 was not seen: " + words);
}

// A note of an unseen backup that cannot be read (cut, or garbled) is set
// aside and said as such at the start, never shown as an empty red line;
// the start after that says nothing.
TEST_F(AutoBackup, AGarbledNoteOfAnUnseenBackupIsSetAsideAndSaid) {
    for (const std::string& text : {std::string(""), std::string("\n"), std::string(40, '\0'),
                                    std::string("The automatic backup of 12/12/2026 at 12:00:00 was not se")}) {
        SCOPED_TRACE(text);
        const std::string file = dir_.file(".tavrin-backup-unseen");
        { std::ofstream(file, std::ios::binary) << text; }
        main().Unload();
        main().Show();
        settle();
        EXPECT_EQ(main().labmessage.Caption(),
                  "A note of an automatic backup that nobody saw, " + file + ", could not be read: it is set aside as " +
                      file + ".damaged. Look at the backup folders, or make a backup now (Backup)");
        EXPECT_TRUE(main().labmessage.Visible());
        EXPECT_FALSE(exists(file));
        std::ifstream kept(file + ".damaged", std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), text);
        std::filesystem::remove(file + ".damaged");
        main().Unload();
        main().Show();
        settle();
        EXPECT_FALSE(main().labmessage.Visible());
    }
}

// A backup that fails after its folder was found (here: the connection
// cannot make the copy) leaves no file and no counter row.
TEST_F(AutoBackup, FailedCopyLeavesNoFileAndNoCounterRow) {
    save_options(options());
    frmbackup();  // the first folder is read while the connection works
    settle();
    database::conn().exec("CREATE TABLE block_vacuum (x)");
    database::conn().begin();  // a copy cannot be taken inside an open transaction
    database::conn().exec("INSERT INTO block_vacuum VALUES (1)");
    tick_at(12, 0, 0);
    database::conn().rollback();
    EXPECT_EQ(main().labmessage.Caption(), "Automatic backup: Backup failed");
    EXPECT_TRUE(names(bak1_).empty());
    EXPECT_EQ(count("backup_coun"), 0);
    EXPECT_EQ(count("backup_d"), 0);
    EXPECT_TRUE(main().timbackup.Enabled());
}

// A stored time the clock cannot read (another tool wrote it) is said once
// in plain words, and nothing is made, as with no time: no box at every
// tick, nothing written; another time that cannot be read is said again.
TEST_F(AutoBackup, UnreadableTimeIsSaidOnce) {
    Options o = options();
    o.auto_time = "noon";
    save_options(o);
    tick_at(12, 0, 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Backup");
    EXPECT_NE(boxes()[0].text.find("\"noon\" cannot be read as a time"), std::string::npos) << boxes()[0].text;
    EXPECT_TRUE(main().timbackup.Enabled());
    EXPECT_TRUE(tick_at(12, 0, 1));  // no second box
    EXPECT_EQ(boxes().size(), 1u);
    // the clock started again (as after the settings window): the same
    // time is not said again, another one is
    main().timbackup.setEnabled(true);
    tick_at(12, 0, 2);
    EXPECT_EQ(boxes().size(), 1u);
    o.auto_time = "half past";
    save_options(o);
    tick_at(12, 0, 3);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_NE(boxes()[1].text.find("\"half past\""), std::string::npos) << boxes()[1].text;
    EXPECT_EQ(count("backup_coun"), 0);
}

}  // namespace backup_tests
