#include "form/core/auto_backup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/core/frmmen.h"
#include "form/settings/frmbackup.h"
#include "platform/db/disk.h"
#include "platform/server/backup.h"
#include "platform/server/server.h"
#include "platform/rt/text.h"
#include "platform/ui/ui.h"

namespace {
// The pause after a failed automatic backup before it is tried again.
constexpr int kRetryPauseSeconds = 5 * 60;

rt::DateTime later(const rt::DateTime& t, int seconds) {
    const int s = t.time.seconds() + seconds;
    rt::DateTime r{t.date.add_days(s / 86400), {}};
    r.time = {(s % 86400) / 3600, (s % 3600) / 60, s % 60};
    return r;
}
}  // namespace

void remove_backup_leftovers() {
    auto rs = database::conn().read("select Backup1, backup2 from setting_backup ORDER BY srno DESC");
    if (rs.eof()) return;
    const std::string folders[] = {rs.field("Backup1").text_or(), rs.field("backup2").text_or()};
    rs.close();
    for (const std::string& folder : folders) server::remove_leftovers(folder);
}

std::string unseen_backup_file() {
    return (std::filesystem::path(db::disks_file()).parent_path() / ".tavrin-backup-unseen").string();
}

std::string unseen_backup_message() {
    std::ifstream in(unseen_backup_file());
    std::string line;
    std::getline(in, line);
    return line;
}

void keep_unseen_backup_message(const std::string& text) {
    std::error_code ec;
    if (text.empty()) {
        std::filesystem::remove(unseen_backup_file(), ec);
        return;
    }
    // a start meanwhile reads the old text or the new
    db::keep_lines(unseen_backup_file(), {text});
}

void timbackup_tick() {
    class frmmen& main_window = frmmen();
    ui::Timer& timbackup = main_window.timbackup;
    ui::Label& labtime = main_window.labtime;
    ui::Label& labtime_backup = main_window.labtime_backup;

    const rt::DateTime tick = rt::now();
    auto rs = database::conn().query("select * from setting_backup ORDER BY srno DESC");
    labtime.setCaption(rt::format_time(tick.time, "hh:mm:ss"));
    if (rs.eof()) {
        timbackup.setEnabled(false);
        return;
    }
    // the newest options as stored: a column left empty (NULL, as another
    // tool may write it) is empty, and without a time the automatic backup
    // has nothing to wait for: the timer stops quietly
    const db::Value& at = rs.field("auto_time");
    if (at.is_null() || rt::trim(at.raw()).empty()) {
        rs.close();
        timbackup.setEnabled(false);
        return;
    }
    // a time it cannot read (another tool wrote "noon") is said once and the
    // timer stops, as with no time: a box every second would block the till
    std::optional<rt::Time> when;
    try {
        when = at.datetime().time;
    } catch (const rt::Error&) {
    }
    if (!when) {
        const std::string stored = at.raw();
        rs.close();
        timbackup.setEnabled(false);
        // once for each time stored: the clock starts again after the
        // settings window, which need not have changed it
        if (stored == main_window.unreadable_backup_time_said) return;
        main_window.unreadable_backup_time_said = stored;
        ui::msgbox("The automatic backup time \"" + stored +
                       "\" cannot be read as a time: no automatic backup is made until a time is saved "
                       "(Settings, Backup)",
                   ui::OkOnly + ui::Exclamation, "Backup");
        return;
    }
    labtime_backup.setCaption(rt::format_time(*when, "hh:mm:ss"));
    const std::string auto_bak = rs.field("Auto_bak").text_or();
    const std::string kept = rs.field("Auto_file").text_or();
    // the folders saved last (a folder picked in the backup window is for
    // that window's own backups)
    const std::string folder = rs.field("Backup1").text_or();
    const std::string folder2 = rs.field("Backup2").text_or();
    rs.close();

    auto today_done = database::conn().read("select * from backup_coun where date >= ?",
                                  rt::format_date(tick.date, "yyyy/mm/dd"));
    const bool done_today = !today_done.eof();
    today_done.close();
    if (done_today) {
        timbackup.setEnabled(false);
        return;
    }
    if (labtime.Caption() < labtime_backup.Caption()) return;
    // a failed backup waits a few minutes before it is tried again
    if (main_window.backup_retry_at && tick < *main_window.backup_retry_at) return;

    // The time has come: from here on nothing is reported and the timer
    // stops whatever happens.
    if (auto_bak.empty() || auto_bak[0] != '1') {
        timbackup.setEnabled(false);
        return;
    }
    try {
        // the manual backup window's first (hidden) load says when the
        // first folder is missing
        try {
            frmbackup();
        } catch (const rt::Error&) {
        }
        server::AutoBackup job{folder, kept, labtime_backup.Caption(), session::current().user(), tick, folder2};
        const server::Outcome out = server::auto_backup(database::conn(), job);
        const bool in1 = out.done, in2 = !out.copies.empty();
        if (in1 || in2)
            main_window.labcou.setCaption(
                database::conn().scalar("select max(srno) from backup_coun").text_or());
        // the folders and why, as the sale's backup says them (the second
        // is asked only where the first could not take it); a failure that
        // is no folder's is said as before
        const bool made = in1 || in2;
        const bool asked2 = in2 || std::any_of(out.failed.begin(), out.failed.end(), [&](const auto& f) {
                                return f.folder == folder2;
                            });
        const std::string words = made || !out.failed.empty()
                                      ? server::missed_words(folder, in1, asked2 ? folder2 : "", in2, out,
                                                             server::backup_room(database::conn()))
                                      : "";
        const std::string text = !made       ? (words.empty() ? std::string("Backup failed") : words)
                                 : !out.logged ? std::string("Backup failed to log")
                                 : words.empty() ? std::string("Backup completely")
                                                 : words;
        if (text == "Backup completely") {
            main_window.say_backup(text, false);
            keep_unseen_backup_message("");
        } else {
            // said whole, and kept until someone has seen it (the owner may
            // be away from the counter at this hour), at the next start too
            main_window.say_backup(text, true);
            keep_unseen_backup_message("The automatic backup of " + rt::short_date(tick.date) + " at " +
                                       labtime_backup.Caption() + " was not seen: " + text);
        }
        if (!in1 && !in2) {
            // the day is not done: the timer stays on and tries again
            main_window.backup_retry_at = later(tick, kRetryPauseSeconds);
            return;
        }
        main_window.backup_retry_at.reset();
    } catch (const rt::Error&) {
    }
    timbackup.setEnabled(false);
}
