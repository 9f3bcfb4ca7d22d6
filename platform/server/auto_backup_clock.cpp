// The automatic daily backup's clock.
#include "platform/server/auto_backup_clock.h"

#include "platform/db/value.h"
#include "platform/rt/text.h"

namespace server {

namespace {

rt::DateTime seconds_after(const rt::DateTime& t, int seconds) {
    const int s = t.time.seconds() + seconds;
    rt::DateTime r{t.date.add_days(s / 86400), {}};
    r.time = {(s % 86400) / 3600, (s % 3600) / 60, s % 60};
    return r;
}

// The newest backup settings as the clock needs them.
struct ClockSettings {
    bool found = false;
    bool time_set = false;
    std::optional<rt::Time> at;
    std::string stored_time;
    bool on = false;
    std::string kept, folder1, folder2;
};

ClockSettings clock_settings(db::Connection& c) {
    ClockSettings s;
    auto rs = c.query("select * from setting_backup ORDER BY srno DESC");
    if (rs.eof()) return s;
    s.found = true;
    // a column left empty (NULL, as another tool may write it) is empty
    const db::Value& at = rs.field("auto_time");
    s.time_set = !at.is_null() && !rt::trim(at.raw()).empty();
    if (s.time_set) {
        s.stored_time = at.raw();
        try {
            s.at = at.datetime().time;
        } catch (const rt::Error&) {
        }
    }
    const std::string option = rs.field("Auto_bak").text_or();
    s.on = !option.empty() && option[0] == '1';
    s.kept = rs.field("Auto_file").text_or();
    // the folders saved last (a folder picked in the backup window is for
    // that window's own backups)
    s.folder1 = rs.field("Backup1").text_or();
    s.folder2 = rs.field("Backup2").text_or();
    rs.close();
    return s;
}

}  // namespace

CounterDays counter_days(db::Connection& c, const rt::Date& today) {
    // every row, each date read as what it is: another tool's "2026-12-19"
    // or "19/12/2026" sorts before the program's "2026/12/12" as text
    CounterDays days;
    auto rs = c.read("select date from backup_coun");
    for (; !rs.eof(); rs.move_next()) {
        const std::optional<rt::Date> day = db::stored_date(rs.field("date"));
        if (!day) continue;  // no day (--check names it)
        if (*day == today) days.today = true;
        else if (today < *day && (!days.ahead || *days.ahead < *day)) days.ahead = *day;
    }
    rs.close();
    return days;
}

AutoBackupDue AutoBackupClock::due(db::Connection& c, const rt::DateTime& now) {
    AutoBackupDue due;
    const ClockSettings s = clock_settings(c);
    if (!s.found || !s.time_set) return due;  // nothing to wait for
    if (!s.at) {
        due.step = AutoBackupStep::UnreadableTime;
        due.stored_time = s.stored_time;
        return due;
    }
    due.at = s.at;
    due.step = AutoBackupStep::Wait;
    if (now.time < *s.at) return due;
    if (done_day_ == now.date) return due;
    if (retry_at_ && now < *retry_at_) return due;
    if (!s.on) {
        due.step = AutoBackupStep::Off;
        return due;
    }
    const CounterDays days = counter_days(c, now.date);
    if (days.today) {
        done_day_ = now.date;
        return due;
    }
    due.step = AutoBackupStep::BackUp;
    due.job = AutoBackup{s.folder1, s.kept, rt::format_time(*s.at, "hh:mm:ss"), "", now, s.folder2};
    due.ahead = days.ahead;
    return due;
}

std::optional<rt::DateTime> AutoBackupClock::next_due(db::Connection& c, const rt::DateTime& now) {
    const ClockSettings s = clock_settings(c);
    if (!s.found || !s.at || !s.on) return std::nullopt;
    if (done_day_ == now.date || done_on(c, now.date)) return rt::DateTime{now.date.add_days(1), *s.at};
    const rt::DateTime today{now.date, *s.at};
    if (retry_at_ && *retry_at_ > today && *retry_at_ > now) return retry_at_;
    return today < now ? now : today;
}

Outcome AutoBackupClock::run(db::Connection& c, const AutoBackupDue& due, const std::string& user,
                             const rt::DateTime& now) {
    AutoBackup job = due.job;
    job.username = user;
    job.tick = now;
    // paused until the copy is known made: a try that raises is not made
    // again at the next tick
    retry_at_ = seconds_after(now, kRetryPauseSeconds);
    LastRun run{now, auto_backup(c, job)};
    // the day is not done without a copy: tried again after the pause
    if (run.made()) {
        retry_at_.reset();
        done_day_ = now.date;
    }
    last_ = run;
    return run.outcome;
}

}  // namespace server
