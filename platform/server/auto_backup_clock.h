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
// - no settings, no time set, or a day already counted: nothing to wait
//   for (Stop);
// - a time stored that is no time ("noon", written by another tool):
//   UnreadableTime, the stored text given;
// - before the time, or within the pause after a day's failed try: Wait;
// - at or after it, the option off: Stop; on: BackUp, with the backup to
//   make (auto_backup, backup.h).
// A backup that made no copy at all leaves the day open: it is tried again
// five minutes later.
#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "platform/rt/datetime.h"
#include "platform/server/backup.h"

namespace server {

enum class AutoBackupStep { Stop, UnreadableTime, Wait, BackUp };

struct AutoBackupDue {
    AutoBackupStep step = AutoBackupStep::Stop;
    std::optional<rt::Time> at;   // the time set, where one is
    std::string stored_time;      // the time as stored (for UnreadableTime)
    AutoBackup job;               // for BackUp: the backup to make (its user filled by run)
};

class AutoBackupClock {
public:
    // The pause after a day's try that made no copy.
    static constexpr int kRetryPauseSeconds = 5 * 60;

    // What is due at `now`. A read that fails raises.
    AutoBackupDue due(db::Connection& c, const rt::DateTime& now) const;
    // When the next automatic backup is due, seen at `now`: today at the
    // time set (or at the end of a pause after a failed try), tomorrow at
    // it where today's is done; none where none will be made (no settings,
    // no time, the option off).
    std::optional<rt::DateTime> next_due(db::Connection& c, const rt::DateTime& now) const;
    // Whether a backup was made today (a counter row of today or later).
    static bool done_on(db::Connection& c, const rt::Date& day);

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
    const std::optional<rt::DateTime>& retry_at() const { return retry_at_; }

private:
    std::optional<LastRun> last_;
    std::optional<rt::DateTime> retry_at_;
};

}  // namespace server
