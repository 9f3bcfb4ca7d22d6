#include "form/core/auto_backup.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/core/frmmen.h"
#include "platform/db/disk.h"
#include "platform/server/auto_backup_clock.h"
#include "platform/server/backup.h"
#include "platform/server/server.h"
#include "platform/rt/text.h"
#include "platform/ui/ui.h"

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
    const std::string file = unseen_backup_file();
    std::ifstream in(file, std::ios::binary);
    if (!in) return "";
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    // one line, as the program writes it; anything else (a cut, a disk
    // fault, an edit) is set aside and said, never an empty red line
    constexpr std::string_view kStart = "The automatic backup of ";
    const bool whole = text.size() > kStart.size() + 1 && text.compare(0, kStart.size(), kStart) == 0 &&
                       text.back() == '\n' &&
                       std::none_of(text.begin(), text.end() - 1, [](char ch) {
                           return static_cast<unsigned char>(ch) < 0x20 && ch != '\t';
                       });
    if (whole) return text.substr(0, text.size() - 1);
    const std::string aside = db::set_aside_name(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    return "A note of an automatic backup that nobody saw, " + file + ", could not be read" +
           (ec ? std::string() : ": it is set aside as " + aside) +
           ". Look at the backup folders, or make a backup now (Backup)";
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

namespace {
// Said with the day's backup where a counter row is dated after today: that
// row counts no day done, and a PC whose clock is wrong dates every backup
// wrongly. Always the last sentence of the line that says it.
constexpr std::string_view kAheadSentence = ". An automatic backup is dated ";
std::string counter_ahead_words(const rt::Date& ahead, const rt::DateTime& now) {
    return std::string(kAheadSentence.substr(2)) + rt::short_date(ahead) +
           ", later than this PC's clock says it is now (" + rt::date_time_text(now) +
           "): check the PC's date and time";
}

// A line less its sentence about a counter row dated ahead; none where it
// has none.
std::optional<std::string> without_ahead_words(const std::string& line) {
    const std::size_t at = line.rfind(kAheadSentence);
    if (at == std::string::npos) return std::nullopt;
    return line.substr(0, at);
}

// Once the clock has passed every counter row dated ahead, the line says
// nothing more of them: a line that said nothing else goes (as clicked),
// another stays without that sentence, and so does its note for the next
// start.
void forget_passed_ahead(class frmmen& w) {
    if (!w.labmessage.Visible()) return;
    const std::optional<std::string> rest = without_ahead_words(w.labmessage.Caption());
    if (!rest) return;
    if (rest->ends_with(": Backup completely")) {
        w.restate_backup("");
        return;
    }
    w.restate_backup(*rest);
    if (const std::optional<std::string> note = without_ahead_words(unseen_backup_message()))
        keep_unseen_backup_message(*note);
}

// Said with the next backup where the settings or the backup window held
// the timer over the time of days that no backup counts.
std::string missed_days_words(const std::vector<rt::Date>& days, const std::string& held_by) {
    std::string list;
    if (days.size() <= 3) {
        for (std::size_t i = 0; i < days.size(); ++i)
            list += std::string(i == 0 ? "" : i + 1 == days.size() ? " and " : ", ") + rt::short_date(days[i]);
    } else {
        list = std::to_string(days.size()) + " days from " + rt::short_date(days.front()) + " to " +
               rt::short_date(days.back());
    }
    return "No automatic backup was made on " + list + " while " + held_by + " was open";
}
}  // namespace

void timbackup_tick() {
    class frmmen& main_window = frmmen();
    server::AutoBackupClock& clock = main_window.backup_clock;

    const rt::DateTime tick = rt::now();
    main_window.labtime.setCaption(rt::format_time(tick.time, "hh:mm:ss"));
    const server::AutoBackupDue due = clock.due(database::conn(), tick);
    if (!clock.ahead()) forget_passed_ahead(main_window);
    if (due.at) main_window.labtime_backup.setCaption(rt::format_time(*due.at, "hh:mm:ss"));
    switch (due.step) {
    case server::AutoBackupStep::Off:
    case server::AutoBackupStep::Wait:
        // the timer goes on: a day that is done waits for the next day's
        // time, and settings saved meanwhile are read at the next tick
        return;
    case server::AutoBackupStep::UnreadableTime:
        // a time it cannot read (another tool wrote "noon") is said once
        // for each time stored: a box every second would block the till
        if (due.stored_time == main_window.unreadable_backup_time_said) return;
        main_window.unreadable_backup_time_said = due.stored_time;
        ui::msgbox("The automatic backup time \"" + due.stored_time +
                       "\" cannot be read as a time: no automatic backup is made until a time is saved "
                       "(Settings, Backup)",
                   ui::OkOnly + ui::Exclamation, "Backup");
        return;
    case server::AutoBackupStep::BackUp:
        break;
    }

    // The time has come: from here on nothing is reported but on the main
    // window's line; a day not backed up is tried again after the clock's
    // pause, a day done waits for the next day's time.
    try {
        const server::Outcome out = clock.run(database::conn(), due, session::current().user(), tick);
        const std::string& folder = due.job.folder;
        const std::string& folder2 = due.job.folder2;
        const bool in1 = out.done, in2 = !out.copies.empty();
        if (in1 || in2)
            main_window.labcou.setCaption(
                database::conn().scalar("select max(srno) from backup_coun").text_or());
        // the folders and why, as the sale's backup says them (the second
        // is asked where the first could not take it, or took it on the
        // database's disk); a failure that is no folder's is said as before
        const bool made = in1 || in2;
        const bool asked2 = in2 || std::any_of(out.failed.begin(), out.failed.end(), [&](const auto& f) {
                                return f.folder == folder2;
                            });
        const std::string words = made || !out.failed.empty()
                                      ? server::missed_words(folder, in1, asked2 ? folder2 : "", in2, out,
                                                             server::backup_room(database::conn()))
                                      : "";
        std::string text = !made       ? (words.empty() ? std::string("Backup failed") : words)
                           : !out.logged ? std::string("Backup failed to log")
                           : words.empty() ? std::string("Backup completely")
                                           : words;
        if (!due.missed.empty()) text += ". " + missed_days_words(due.missed, due.missed_while);
        if (due.ahead) text += ". " + counter_ahead_words(*due.ahead, tick);
        if (text == "Backup completely") {
            main_window.say_backup(text, false);
            keep_unseen_backup_message("");
        } else {
            // said whole as the automatic backup's, and kept until someone
            // has seen it (the owner may be away from the counter at this
            // hour), at the next start too
            main_window.say_backup("Automatic backup: " + text, true);
            keep_unseen_backup_message("The automatic backup of " + rt::short_date(tick.date) + " at " +
                                       due.job.backup_time + " was not seen: " + text);
        }
    } catch (const rt::Error&) {
    }
}
