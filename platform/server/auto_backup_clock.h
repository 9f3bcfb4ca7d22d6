#pragma once
// The automatic daily backup's clock: whether a backup is due now, when the
// next one is, whether today's has run, and where the last one went. The
// main window's timer asks it at each tick and shows what it says; the
// times are compared as values (rt::DateTime), never as the text a label
// shows.
//
// From the shop's newest backup settings (`setting_backup`: `auto_time`,
// `Auto_bak`, `Auto_file`, `Backup1`, `Backup2`) and its counter rows
// (`backup_coun`, one a day made):
// - no settings, no time set, or the option off at the time: nothing is
//   made (Off);
// - a time stored that is no time ("noon", written by another tool):
//   UnreadableTime, the stored text given;
// - before the time, with today's backup made (a counter row of today),
//   or within the pause after a day's failed try: Wait;
// - at or after it, the option on, no counter row of today: BackUp, with
//   the backup to make (auto_backup, backup.h).
// Nothing here stops: a day that is done waits for the next day's time, so
// a program left running makes a backup every day. A day counts as done
// only by a counter row of that day, its date read as the program reads
// every stored date (db::stored_date: another tool's "2026-12-19" or
// "19/12/2026" too). A row dated after the day it is read on is a clock
// that was ahead (this PC's, another till's, or another tool's row): it
// counts for no day, not then and not once its day has come, and its day
// gets its own backup. The clock reads the counter at its first look of
// each day and at the time, and notes such a row in the row itself
// (`seen_ahead`, the day it was read on), so that every till, and this
// one after a start, still knows it on that row's day; the latest such
// row still dated after today is given with today's backup (`ahead`) for
// the main window to say, and once the clock has passed it nothing is
// ahead any more (`ahead()`). A backup that made no copy at all leaves the
// day open: it is tried again five minutes later. A day whose time came
// while the main window's timer was held (the settings or the backup
// window open, `hold`) and that no row counts is given with the next
// backup (`missed`).
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/rt/datetime.h"
#include "platform/server/backup.h"

namespace server {

enum class AutoBackupStep { Off, UnreadableTime, Wait, BackUp };

struct AutoBackupDue {
    AutoBackupStep step = AutoBackupStep::Off;
    std::optional<rt::Time> at;   // the time set, where one is
    std::string stored_time;      // the time as stored (for UnreadableTime)
    AutoBackup job;               // for BackUp: the backup to make (its user filled by run)
    std::optional<rt::Date> ahead;  // for BackUp: the latest counter row dated after today
    // for BackUp: the days the timer was held over their time, with no
    // backup counted (oldest first), and what held it ("the settings
    // window")
    std::vector<rt::Date> missed;
    std::string missed_while;
};

class AutoBackupClock {
public:
    // The pause after a day's try that made no copy.
    static constexpr int kRetryPauseSeconds = 5 * 60;

    // What is due at `now`. A read that fails raises.
    AutoBackupDue due(db::Connection& c, const rt::DateTime& now);
    // When the next automatic backup is due, seen at `now`: today at the
    // time set (or at the end of a pause after a failed try), tomorrow at
    // it where today's is done; none where none will be made (no settings,
    // no time, the option off).
    std::optional<rt::DateTime> next_due(db::Connection& c, const rt::DateTime& now);
    // Whether a backup counts for `day`: a counter row of that day that no
    // read found dated ahead.
    static bool done_on(db::Connection& c, const rt::Date& day);
    // The latest counter row dated after the day of the clock's last look
    // (none once the clock has passed every such row).
    const std::optional<rt::Date>& ahead() const { return ahead_; }
    // The main window's timer is held from `at` on by `what` ("the
    // settings window"); the next look gives each day whose time came
    // meanwhile and that no row counts with the next backup. A hold
    // already there stays.
    void hold(const rt::DateTime& at, const std::string& what);

    // Makes the backup `due` names, as `user`, at its moment `now`, and
    // notes it: a try that made no copy anywhere pauses the clock.
    Outcome run(db::Connection& c, const AutoBackupDue& due, const std::string& user, const rt::DateTime& now);

    // The last backup this clock made or tried, and where it went.
    struct LastRun {
        rt::DateTime when;
        Outcome outcome;
        bool made() const { return outcome.done || !outcome.copies.empty(); }
    };
    const std::optional<LastRun>& last() const { return last_; }
    // The moment from which a failed day may be tried again (none: no pause).
    std::optional<rt::DateTime> retry_at() const;

private:
    std::optional<LastRun> last_;
    // the moment of a try that made no copy (the pause runs from it; a
    // clock put back before it ends the pause)
    std::optional<rt::DateTime> failed_at_;
    // the last day known done (by a backup made here, or a counter row of
    // it): that day's ticks read the counter no more
    std::optional<rt::Date> done_day_;
    // the day of the last read of the counter rows, and what it found
    std::optional<rt::Date> looked_day_;
    std::optional<rt::Date> ahead_;
    // the hold of the timer, and the days it kept from their backup
    std::optional<rt::DateTime> held_from_;
    std::string held_by_;
    std::vector<rt::Date> missed_;
    std::string missed_while_;

    // Reads the counter rows at `now` (noting the rows dated after its
    // day): whether one counts for today, and the days from `since`
    // through today that one counts for.
    bool look(db::Connection& c, const rt::DateTime& now, std::vector<rt::Date>* counted = nullptr,
              const std::optional<rt::Date>& since = std::nullopt);
};

}  // namespace server
