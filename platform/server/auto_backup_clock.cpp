// The automatic daily backup's clock.
#include "platform/server/auto_backup_clock.h"

#include <algorithm>

#include "platform/db/stored_dates.h"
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

// A counter row as the clock reads it: its day, and whether a read found
// it dated after the day it was read on.
struct CounterRow {
    rt::Date day;
    bool seen_ahead = false;
};

std::vector<CounterRow> counter_rows(db::Connection& c) {
    // every row, each date read as what it is: another tool's "2026-12-19"
    // or "19/12/2026" sorts before the program's "2026/12/12" as text
    std::vector<CounterRow> rows;
    auto rs = c.read("select date, seen_ahead from backup_coun");
    for (; !rs.eof(); rs.move_next()) {
        const std::optional<rt::Date> day = db::stored_date(rs.field("date"));
        if (!day) continue;  // no day (--check names it)
        rows.push_back({*day, !rt::trim(rs.field("seen_ahead").raw()).empty()});
    }
    rs.close();
    return rows;
}

}  // namespace

bool AutoBackupClock::done_on(db::Connection& c, const rt::Date& day) {
    const std::vector<CounterRow> rows = counter_rows(c);
    return std::any_of(rows.begin(), rows.end(), [&](const CounterRow& r) { return r.day == day && !r.seen_ahead; });
}

bool AutoBackupClock::look(db::Connection& c, const rt::DateTime& now, std::vector<rt::Date>* counted,
                           const std::optional<rt::Date>& since) {
    const rt::Date today = now.date;
    bool done = false, unnoted = false;
    ahead_.reset();
    for (const CounterRow& r : counter_rows(c)) {
        if (today < r.day) {
            // written while a clock was ahead: no day's backup
            if (!ahead_ || *ahead_ < r.day) ahead_ = r.day;
            unnoted = unnoted || !r.seen_ahead;
        } else if (!r.seen_ahead) {
            done = done || r.day == today;
            if (counted && since && !(r.day < *since)) counted->push_back(r.day);
        }
    }
    looked_day_ = today;
    if (done) done_day_ = today;
    else done_day_.reset();
    if (unnoted) {
        // noted in the rows themselves, so that on the day they name they
        // still count for nothing, on every till and after a start
        try {
            db::Params p = db::params(rt::format_date(today, "yyyy/mm/dd"));
            const db::Params after = db::day_params(today.add_days(1));
            p.insert(p.end(), after.begin(), after.end());
            c.execute("UPDATE backup_coun SET seen_ahead = ? WHERE trim(coalesce(seen_ahead, '')) = '' AND " +
                          db::day_is("[date]", db::DayIs::From),
                      p);
        } catch (const rt::Error&) {
            // (a database that takes no write now: noted at a later look
            // while the rows are still ahead of it)
        }
    }
    return done;
}

void AutoBackupClock::hold(const rt::DateTime& at, const std::string& what) {
    if (held_from_) return;
    held_from_ = at;
    held_by_ = what;
}

std::optional<rt::DateTime> AutoBackupClock::retry_at() const {
    if (!failed_at_) return std::nullopt;
    return seconds_after(*failed_at_, kRetryPauseSeconds);
}

AutoBackupDue AutoBackupClock::due(db::Connection& c, const rt::DateTime& now) {
    AutoBackupDue due;
    // a clock put back before a failed try ends its pause
    if (failed_at_ && now < *failed_at_) failed_at_.reset();
    // the first look of a day reads the counter (a day done is known from
    // its rows; a clock put right finds the rows it dated ahead)
    if (looked_day_ != now.date) look(c, now);
    const ClockSettings s = clock_settings(c);
    if (held_from_) {
        const rt::DateTime from = *held_from_;
        held_from_.reset();
        if (s.found && s.at && s.on && from.date < now.date) {
            // each day whose time came while the timer was held, and that
            // no row counts (another till may have made its backup)
            std::vector<rt::Date> counted;
            look(c, now, &counted, from.date);
            for (rt::Date d = from.date; d < now.date; d = d.add_days(1))
                if (!(rt::DateTime{d, *s.at} < from) && std::find(counted.begin(), counted.end(), d) == counted.end())
                    missed_.push_back(d);
            if (!missed_.empty()) missed_while_ = held_by_;
        }
    }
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
    if (const auto retry = retry_at(); retry && now < *retry) return due;
    if (!s.on) {
        due.step = AutoBackupStep::Off;
        return due;
    }
    if (look(c, now)) return due;  // (another till made it)
    due.step = AutoBackupStep::BackUp;
    due.job = AutoBackup{s.folder1, s.kept, rt::format_time(*s.at, "hh:mm:ss"), "", now, s.folder2};
    due.ahead = ahead_;
    due.missed = missed_;
    due.missed_while = missed_while_;
    return due;
}

std::optional<rt::DateTime> AutoBackupClock::next_due(db::Connection& c, const rt::DateTime& now) {
    const ClockSettings s = clock_settings(c);
    if (!s.found || !s.at || !s.on) return std::nullopt;
    if (done_day_ == now.date || done_on(c, now.date)) return rt::DateTime{now.date.add_days(1), *s.at};
    const rt::DateTime today{now.date, *s.at};
    if (const auto retry = retry_at(); retry && *retry > today && *retry > now) return retry;
    return today < now ? now : today;
}

Outcome AutoBackupClock::run(db::Connection& c, const AutoBackupDue& due, const std::string& user,
                             const rt::DateTime& now) {
    AutoBackup job = due.job;
    job.username = user;
    job.tick = now;
    // the days missed are said with this backup
    missed_.clear();
    missed_while_.clear();
    // paused until the copy is known made: a try that raises is not made
    // again at the next tick
    failed_at_ = now;
    LastRun run{now, auto_backup(c, job)};
    // the day is not done without a copy: tried again after the pause
    if (run.made()) {
        failed_at_.reset();
        done_day_ = now.date;
    }
    last_ = run;
    return run.outcome;
}

}  // namespace server
