// The automatic daily backup's clock: what is due at a moment, when the
// next backup is, and where the last one went, read from the shop's backup
// settings and its counter rows, the times compared as values.
#include <filesystem>
#include <optional>
#include <sstream>

#include "backup_fixture.h"
#include "platform/db/shop.h"
#include "platform/db/stored_check.h"
#include "platform/server/auto_backup_clock.h"

namespace fs = std::filesystem;
using server_tests::BackupTest;

namespace {

rt::DateTime at_clock(int h, int m, int s, int day = 12) { return rt::DateTime{{2026, 12, day}, {h, m, s}}; }

void save_clock_settings(const std::string& time, const std::string& option, const std::string& folder1,
                         const std::string& folder2 = "") {
    database::conn().exec("DELETE FROM setting_backup");
    database::conn().exec("INSERT INTO setting_backup (Backup1, Backup2, auto_time, Auto_bak, Auto_file) "
                          "VALUES (?, ?, ?, ?, '0')",
                          folder1, folder2, time, option);
}

}  // namespace

// The steps of a day: nothing before the time (a time stored without its
// leading zero read as the time it is), the backup at it, then nothing
// more that day; the next one due tomorrow at the time. The option off
// makes none; nor do no settings, no time, or a time that is no time.
TEST_F(BackupTest, TheClockSaysWhatIsDueAndWhenTheNextBackupIs) {
    using server::AutoBackupStep;
    auto& c = database::conn();
    server::AutoBackupClock clock;
    EXPECT_EQ(clock.due(c, at_clock(12, 0, 0)).step, AutoBackupStep::Off);  // no settings
    EXPECT_FALSE(clock.next_due(c, at_clock(12, 0, 0)));

    save_clock_settings("9:05:00", "1 - Yes", bak1_, bak2_);
    server::AutoBackupDue due = clock.due(c, at_clock(9, 4, 59));
    EXPECT_EQ(due.step, AutoBackupStep::Wait);
    ASSERT_TRUE(due.at);
    EXPECT_EQ(*due.at, (rt::Time{9, 5, 0}));
    EXPECT_EQ(clock.next_due(c, at_clock(8, 0, 0)), at_clock(9, 5, 0));
    // (as text "10:00:00" sorts before "9:05:00")
    due = clock.due(c, at_clock(10, 0, 0));
    ASSERT_EQ(due.step, AutoBackupStep::BackUp);
    EXPECT_EQ(due.job.folder, bak1_);
    EXPECT_EQ(due.job.folder2, bak2_);
    EXPECT_EQ(due.job.backup_time, "09:05:00");

    const server::Outcome out = clock.run(c, due, "Admin", at_clock(10, 0, 0));
    EXPECT_TRUE(out.done);
    ASSERT_TRUE(clock.last());
    EXPECT_TRUE(clock.last()->made());
    EXPECT_EQ(clock.last()->outcome.made, bak1_ + "/1.dat");
    EXPECT_EQ(clock.last()->when, at_clock(10, 0, 0));
    EXPECT_TRUE(server::AutoBackupClock::done_on(c, rt::Date{2026, 12, 12}));
    EXPECT_EQ(clock.due(c, at_clock(11, 0, 0)).step, AutoBackupStep::Wait);
    EXPECT_EQ(clock.next_due(c, at_clock(11, 0, 0)), at_clock(9, 5, 0, 13));
    EXPECT_EQ(clock.due(c, at_clock(9, 5, 0, 13)).step, AutoBackupStep::BackUp);

    save_clock_settings("9:05:00", "2 - No", bak1_);
    EXPECT_EQ(clock.due(c, at_clock(9, 0, 0, 13)).step, AutoBackupStep::Wait);
    EXPECT_EQ(clock.due(c, at_clock(9, 5, 0, 13)).step, AutoBackupStep::Off);
    EXPECT_FALSE(clock.next_due(c, at_clock(9, 0, 0, 13)));

    save_clock_settings("noon", "1 - Yes", bak1_);
    due = clock.due(c, at_clock(12, 0, 0, 13));
    EXPECT_EQ(due.step, AutoBackupStep::UnreadableTime);
    EXPECT_EQ(due.stored_time, "noon");
    save_clock_settings(" ", "1 - Yes", bak1_);
    EXPECT_EQ(clock.due(c, at_clock(12, 0, 0, 13)).step, AutoBackupStep::Off);
}

// A day is done only by a counter row of that day, its date read as the
// program reads every stored date (another tool's forms, a time after it);
// a row dated after today counts no day done and is handed on with the
// day's backup, and is noted in the row: on its own day it counts for
// nothing either, on any till. One clock left running makes a backup
// every day.
TEST_F(BackupTest, OnlyARowOfTheDayCountsItDoneAndALaterOneIsHandedOn) {
    using server::AutoBackupStep;
    auto& c = database::conn();
    save_clock_settings("12:00:00", "1 - Yes", bak1_);
    struct Case {
        const char* stored;  // the counter row's date as another tool may store it
        bool done;           // the 19th is done by it
        std::optional<rt::Date> ahead;
    };
    const Case cases[] = {
        {"2026/12/19", true, {}},
        {"2026-12-19", true, {}},
        {"19/12/2026", true, {}},
        {"2026-12-19 08:30:00", true, {}},
        {"2026/12/18", false, {}},
        {"2026/12/24", false, rt::Date{2026, 12, 24}},
        {"24/12/2026 09:00", false, rt::Date{2026, 12, 24}},
        {"tuesday", false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored);
        c.exec("DELETE FROM backup_coun");
        c.exec("INSERT INTO backup_coun (bbb, date) VALUES ('12:00:00', ?)", k.stored);
        server::AutoBackupClock clock;
        EXPECT_EQ(server::AutoBackupClock::done_on(c, rt::Date{2026, 12, 19}), k.done);
        const server::AutoBackupDue due = clock.due(c, at_clock(12, 0, 0, 19));
        EXPECT_EQ(due.step, k.done ? AutoBackupStep::Wait : AutoBackupStep::BackUp);
        EXPECT_EQ(due.ahead, k.ahead);
        EXPECT_EQ(c.scalar("select seen_ahead from backup_coun").raw(), k.ahead ? "2026/12/19" : "");
        if (k.ahead) {
            EXPECT_EQ(server::AutoBackupClock().due(c, rt::DateTime{*k.ahead, {12, 0, 0}}).step,
                      AutoBackupStep::BackUp);
        }
    }

    c.exec("DELETE FROM backup_coun");
    c.exec("INSERT INTO backup_coun (bbb, date) VALUES ('12:00:00', '2026/12/24')");
    server::AutoBackupClock clock;
    for (int day = 19; day <= 21; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(clock.due(c, at_clock(11, 59, 59, day)).step, AutoBackupStep::Wait);
        const server::AutoBackupDue due = clock.due(c, at_clock(12, 0, 20, day));
        ASSERT_EQ(due.step, AutoBackupStep::BackUp);
        const server::Outcome out = clock.run(c, due, "Admin", at_clock(12, 0, 20, day));
        EXPECT_TRUE(out.done);
        EXPECT_TRUE(fs::exists(out.made)) << out.made;
        EXPECT_EQ(clock.due(c, at_clock(23, 59, 59, day)).step, AutoBackupStep::Wait);
        EXPECT_EQ(clock.next_due(c, at_clock(23, 59, 59, day)), at_clock(12, 0, 0, day + 1));
    }
    EXPECT_EQ(c.scalar("select count(*) from backup_coun").integer(), 4);
}

// The PC's clock put ahead from the 25th to the 27th at the time, then put
// right (before the 25th's time): the row written dated the 27th is noted
// at the first look after and counts for no day, not even its own; the
// real 27th is due on this clock, which knew the 27th done while ahead,
// and on any other (another till, a start).
TEST_F(BackupTest, ARowWrittenWhileTheClockWasAheadCountsForNoDay) {
    using server::AutoBackupStep;
    auto& c = database::conn();
    save_clock_settings("12:00:00", "1 - Yes", bak1_);
    server::AutoBackupClock clock;
    server::AutoBackupDue due = clock.due(c, at_clock(12, 0, 0, 27));
    ASSERT_EQ(due.step, AutoBackupStep::BackUp);
    EXPECT_TRUE(clock.run(c, due, "Admin", at_clock(12, 0, 0, 27)).done);
    EXPECT_EQ(c.scalar("select date from backup_coun").text_or(), "27/12/2026");

    due = clock.due(c, at_clock(11, 0, 0, 25));
    EXPECT_EQ(due.step, AutoBackupStep::Wait);
    EXPECT_EQ(clock.ahead(), (rt::Date{2026, 12, 27}));
    EXPECT_EQ(c.scalar("select seen_ahead from backup_coun").raw(), "2026/12/25");
    EXPECT_FALSE(server::AutoBackupClock::done_on(c, rt::Date{2026, 12, 27}));
    due = clock.due(c, at_clock(12, 0, 0, 25));
    ASSERT_EQ(due.step, AutoBackupStep::BackUp);
    EXPECT_EQ(due.ahead, (rt::Date{2026, 12, 27}));

    server::AutoBackupClock other;
    for (server::AutoBackupClock* k : {&clock, &other}) {
        due = k->due(c, at_clock(12, 0, 0, 27));
        EXPECT_EQ(due.step, AutoBackupStep::BackUp);
        EXPECT_FALSE(due.ahead);
        EXPECT_FALSE(k->ahead());
    }
}

// A day's try that made no copy anywhere leaves the day open and pauses
// the clock five minutes: within the pause it waits, and the next backup
// is due at its end; a copy made ends the pause. A try made while the
// clock was ahead pauses nothing once the clock is put back.
TEST_F(BackupTest, TheClockPausesAfterADayWithoutACopy) {
    using server::AutoBackupStep;
    auto& c = database::conn();
    server::AutoBackupClock clock;
    const std::string gone = dir_.file("gone");
    save_clock_settings("12:00:00", "1 - Yes", gone);
    server::AutoBackupDue due = clock.due(c, at_clock(12, 0, 0));
    ASSERT_EQ(due.step, AutoBackupStep::BackUp);
    clock.run(c, due, "Admin", at_clock(12, 0, 0));
    ASSERT_TRUE(clock.last());
    EXPECT_FALSE(clock.last()->made());
    EXPECT_EQ(clock.retry_at(), at_clock(12, 5, 0));
    EXPECT_EQ(clock.due(c, at_clock(12, 4, 59)).step, AutoBackupStep::Wait);
    EXPECT_EQ(clock.next_due(c, at_clock(12, 1, 0)), at_clock(12, 5, 0));
    fs::create_directories(gone);
    due = clock.due(c, at_clock(12, 5, 0));
    ASSERT_EQ(due.step, AutoBackupStep::BackUp);
    clock.run(c, due, "Admin", at_clock(12, 5, 0));
    EXPECT_TRUE(clock.last()->made());
    EXPECT_FALSE(clock.retry_at());

    fs::remove_all(gone);
    due = clock.due(c, at_clock(12, 0, 0, 15));
    ASSERT_EQ(due.step, AutoBackupStep::BackUp);
    clock.run(c, due, "Admin", at_clock(12, 0, 0, 15));
    EXPECT_EQ(clock.retry_at(), at_clock(12, 5, 0, 15));
    fs::create_directories(gone);
    EXPECT_EQ(clock.due(c, at_clock(12, 0, 0, 13)).step, AutoBackupStep::BackUp);
    EXPECT_FALSE(clock.retry_at());
}

// The counter's dates decide which days count as backed up: the check
// names each one in another form with the day it is read as (a note) and
// each no form reads (a fault: the backup of no day).
TEST_F(BackupTest, TheCheckNamesTheCounterDatesByTheirReading) {
    struct Case {
        const char* stored;
        const char* named;  // by the check, after the row's srno; "" when not named
    };
    const Case cases[] = {
        {"2026/12/19", ""},
        {"2026-12-19", "note 2026-12-19: another form than the program's: read as 2026/12/19"},
        {"19/12/2026 08:30", "note 19/12/2026 08:30: another form than the program's: read as 2026/12/19"},
        {"tuesday", "fault tuesday: no date any form reads: the backup of no day"},
        {"31/02/2026", "fault 31/02/2026: no date any form reads: the backup of no day"},
    };
    std::string expected;
    for (const Case& k : cases) {
        database::conn().exec("INSERT INTO backup_coun (bbb, date) VALUES ('12:00:00', ?)", k.stored);
        const std::string srno = database::conn().scalar("select max(srno) from backup_coun").raw();
        if (*k.named) expected += srno + " automatic backup " + k.named + "\n";
    }
    std::string listed;
    for (const db::UnusableRow& r : db::stored_unusable(db::shop_database_file()))
        if (r.table == "backup_coun")
            listed += std::to_string(r.srno) + " " + r.key + " " + (r.note ? "note " : "fault ") + r.value + ": " +
                      r.why + "\n";
    EXPECT_EQ(listed, expected);
    std::ostringstream out, err;
    EXPECT_EQ(db::check_command(out, err), 1) << err.str();
    EXPECT_NE(out.str().find("backup_coun\tsrno 4\tautomatic backup\tdate\ttuesday\tno date any form reads"),
              std::string::npos)
        << out.str();
}
