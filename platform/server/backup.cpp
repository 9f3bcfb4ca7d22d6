#include "platform/server/backup.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>

#include "platform/rt/number.h"
#include "platform/server/backup_disk.h"
#include "platform/server/files.h"
#include "platform/server/server.h"

namespace fs = std::filesystem;

namespace server {

namespace {

const char* kBackupSource = "tavrin.server";

std::string date_text(const rt::DateTime& w) { return rt::format_date(w.date, "yyyy/mm/dd"); }
std::string time_text(const rt::DateTime& w) { return rt::format_time(w.time, "hh:mm:ss"); }

// A kept count as stored ("0" to "10"), read leniently; 0 or less keeps all.
std::int64_t kept_count(const std::string& text) {
    double v = std::round(rt::val(text));
    return v > 0 && v < 1e15 ? std::int64_t(v) : 0;
}

// A backup folder given in the settings (blanks are no folder).
bool is_set(const std::string& folder) { return folder.find_first_not_of(" \t") != std::string::npos; }

std::string stem_of(const std::string& path) { return fs::path(path).stem().string(); }

// A stamp or number that becomes a file or folder name must stay a plain
// name inside its backup folder.
void check_name(const std::string& name) {
    if (!valid_folder_name(name))
        throw rt::Error(52, "Bad file name or number: " + name, kBackupSource);
}

// A folder's failure with what the error tells of it.
Outcome::FolderFailure failure_in(const std::string& folder, const rt::Error& e) {
    Outcome::FolderFailure f{folder, os_error_of(e)};
    if (const auto* in_folder_error = dynamic_cast<const FolderError*>(&e)) {
        f.disk = in_folder_error->disk;
        f.configured = in_folder_error->configured;
    }
    return f;
}

void log_done(db::Connection& c, Outcome& out, const LogRow& row) {
    try {
        write_backup_log(c, row);
        out.logged = true;
    } catch (const rt::Error& e) {
        out.errors.push_back(e);
    }
}

// Raises where a backup cannot go into `folder` (check_folder), and where
// earlier backups found the folder on a disk of its own and it is on the
// database's disk now: that disk is away, its mount point left behind. A
// folder on the database's disk is noted in `out`.
void ready_folder(const std::string& folder, const std::string& database, Outcome& out) {
    check_folder(folder);
    switch (place_of_backup_folder(folder, database)) {
    case DiskPlace::DiskLeft:
        throw FolderError(rt::ErrPathNotFound,
                          folder + " is on the disk of the shop's database now, where earlier backups found a disk "
                                   "of its own: that disk is not mounted",
                          ENOMEDIUM, backup_folder_disk(folder));
    case DiskPlace::DatabaseDisk:
        if (std::find(out.on_database_disk.begin(), out.on_database_disk.end(), folder) == out.on_database_disk.end())
            out.on_database_disk.push_back(folder);
        break;
    default:
        break;
    }
}

void remove_old(Outcome& out, const std::string& folder, const std::string& name) {
    try {
        for (auto& f : remove_backup_files(folder, name)) out.deleted.push_back(f);
    } catch (const rt::Error& e) {
        out.errors.push_back(e);
    }
}

// Copies a finished backup file into the second folder, keeping its name
// when it is free, and checks that the copy opens.
void copy_to_second(Outcome& out, const std::string& file, const std::string& folder2, const std::string& database) {
    std::string copy;
    try {
        ready_folder(folder2, database, out);
        remove_leftovers(folder2);
        copy = unique_path(folder2, stem_of(file), ".dat");
        // copied under a hidden name, checked, then given its name
        const std::string temp = temp_path_for(copy);
        std::error_code ec;
        if (const int injected = injected_write_fault(folder2))
            ec = std::error_code(injected, std::generic_category());
        else
            fs::copy_file(file, temp, fs::copy_options::none, ec);
        if (ec) {
            remove_unfinished(temp);
            throw FolderError(75, "Path/File access error: " + copy + " (" + ec.message() + ")", ec.value());
        }
        fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, ec);
        try {
            if (!opens_as_database(temp)) throw rt::Error(75, "The copied backup does not open: " + copy, kBackupSource);
            publish(temp, copy);
        } catch (...) {
            remove_unfinished(temp);
            throw;
        }
        out.copies.push_back(copy);
    } catch (const rt::Error& e) {
        out.failed.push_back(failure_in(folder2, e));
        out.errors.push_back(e);
    }
}

// Makes <folder>/<stamp> (or a free variant of it) and copies the data
// files into it; a copy that fails leaves no half-filled folder behind.
// The folder is filled under a hidden name and renamed when both files
// are in it and the database opens, so a killed copy leaves no folder that
// looks like a backup. The folder is owner-only.
std::string copy_into_new_folder(const std::string& folder, const std::string& stamp, const std::string& database,
                                 Outcome& out) {
    ready_folder(folder, database, out);
    remove_leftovers(folder);
    std::string dir = unique_path(folder, stamp);
    const std::string temp = temp_path_for(dir);
    std::error_code ec;
    if (const int injected = injected_write_fault(folder))
        ec = std::error_code(injected, std::generic_category());
    else if (!fs::create_directory(temp, ec) && !ec)
        ec = std::make_error_code(std::errc::file_exists);
    if (ec) throw FolderError(75, "Path/File access error: " + dir + " (" + ec.message() + ")", ec.value());
    fs::permissions(temp, fs::perms::owner_all, ec);
    try {
        copy_data_files(temp);
        publish(temp, dir);
    } catch (...) {
        fs::remove(fs::path(temp) / kDataFileName, ec);
        fs::remove(fs::path(temp) / kLogFileName, ec);
        fs::remove(temp, ec);
        throw;
    }
    return dir;
}

// Stop the server, copy the data files into a new folder under each of
// `folders`, start it again. The first folder's copy makes the backup done;
// the others are recorded as copies. Every failure is recorded; the server
// is always started again.
void offline_copies(db::Connection& c, const std::vector<std::string>& folders,
                    const std::string& stamp, Outcome& out) {
    try {
        check_name(stamp);
        const std::string database = database_path(c);
        stop_server(c);
        for (std::size_t i = 0; i < folders.size(); ++i) {
            if (!is_set(folders[i])) continue;  // a folder not set is not asked for
            try {
                std::string dir = copy_into_new_folder(folders[i], stamp, database, out);
                if (i == 0) {
                    out.made = dir;
                    out.done = true;
                } else {
                    out.copies.push_back(dir);
                }
            } catch (const rt::Error& e) {
                out.failed.push_back(failure_in(folders[i], e));
                out.errors.push_back(e);
            }
        }
    } catch (const rt::Error& e) {
        out.errors.push_back(e);
    }
    try {
        start_server(c);
    } catch (const rt::Error& e) {
        out.errors.push_back(e);
    }
}

}  // namespace

void write_backup_log(db::Connection& c, const LogRow& r) {
    c.exec("INSERT INTO backup_d (backup_w, backup_u, date, time, path, file_name, username) "
           "VALUES (?, ?, ?, ?, ?, ?, ?)",
           r.backup_w, r.backup_u, r.date, r.time, r.path, r.file_name, r.username);
}

Outcome auto_backup(db::Connection& c, const AutoBackup& a) {
    OwnerOnlyFiles owner_only;
    Outcome out;
    const std::string database = database_path(c);
    std::int64_t number = 0;
    // The copy is made first, under a passing name; the day counts as done
    // only when it is: then its counter row is written, and the row's
    // number names the file. A failed backup writes no row, so it is tried
    // again.
    const auto make_in = [&](const std::string& folder) -> std::string {
        std::string made;
        try {
            ready_folder(folder, database, out);
            remove_leftovers(folder);
            const std::string pending = temp_path_for(in_folder(folder, "auto.dat"));
            backup_into_temp(c, pending);
            made = pending;
            db::Transaction t(c);
            c.exec("INSERT INTO backup_coun (bbb, date) VALUES (?, ?)", time_text(a.tick), date_text(a.tick));
            number = c.scalar("SELECT max(srno) FROM backup_coun").integer();
            std::string file = unique_path(folder, std::to_string(number), ".dat");
            publish(pending, file);
            made = file;
            t.commit();
            return file;
        } catch (const rt::Error& e) {
            if (!made.empty()) {
                std::error_code ec;
                fs::remove(made, ec);
            }
            // (the folder's failure: not there, away, full, read-only ...)
            if (os_error_of(e) != 0) out.failed.push_back(failure_in(folder, e));
            out.errors.push_back(e);
            return "";
        }
    };
    std::string taken_by;
    // the first folder; the second where the first is not set or could not
    // take it (away, not there, full, read-only)
    if (is_set(a.folder) || !is_set(a.folder2)) {
        out.made = make_in(a.folder);
        out.done = !out.made.empty();
        if (out.done) taken_by = a.folder;
    }
    if (!out.done && is_set(a.folder2) && (!is_set(a.folder) || !out.failed.empty())) {
        const std::string copy = make_in(a.folder2);
        if (!copy.empty()) {
            out.copies.push_back(copy);
            taken_by = a.folder2;
        }
    }
    // a first folder on the database's disk goes with that disk: a copy
    // goes into the second folder as well
    if (out.done && is_set(a.folder2) &&
        std::find(out.on_database_disk.begin(), out.on_database_disk.end(), a.folder) != out.on_database_disk.end())
        copy_to_second(out, out.made, a.folder2, database);
    if (taken_by.empty()) return out;
    rt::DateTime now = rt::now();
    log_done(c, out, {" Auto ", a.backup_time, date_text(now), time_text(now), taken_by,
                      stem_of(out.done ? out.made : out.copies.front()), a.username});
    // the automatic backups the kept count older go from the first folder;
    // those made in the second stay, as the per-invoice backup's copies do
    if (std::int64_t kept = kept_count(a.kept); out.done && kept > 0 && number - kept >= 1)
        remove_old(out, a.folder, std::to_string(number - kept));
    return out;
}

namespace {

// <folder>/<name>.dat (or a free variant of the name) as a checked full
// backup; false, with the reason in `out`, when it could not be made.
bool make_dat(db::Connection& c, const std::string& folder, const std::string& name, Outcome& out) {
    try {
        check_name(name);
        ready_folder(folder, database_path(c), out);
        remove_leftovers(folder);
        std::string file = unique_path(folder, name, ".dat");
        full_backup(c, file);
        out.made = file;
        out.done = true;
        return true;
    } catch (const rt::Error& e) {
        out.failed.push_back(failure_in(folder, e));
        out.errors.push_back(e);
        return false;
    }
}

// A .dat backup named `name` in folder1 (`out.made`, `out.done`), copied
// into folder2; where folder1 is not set or could not take it (a disk
// unplugged or away, read-only or full), made in folder2 directly (in
// `copies`). `log_in` logs it under the folder that took it first. True
// when it was made in folder1.
bool dat_backup(db::Connection& c, const std::string& folder1, const std::string& folder2, const std::string& name,
                Outcome& out, const std::function<void(const std::string&)>& log_in) {
    if (is_set(folder1) && make_dat(c, folder1, name, out)) {
        log_in(folder1);
        if (is_set(folder2)) copy_to_second(out, out.made, folder2, database_path(c));
        return true;
    }
    if (!is_set(folder2)) return false;
    Outcome second;
    if (make_dat(c, folder2, name, second)) {
        out.copies.push_back(second.made);
        log_in(folder2);
    }
    for (rt::Error& e : second.errors) out.errors.push_back(std::move(e));
    for (auto& f : second.failed) out.failed.push_back(std::move(f));
    for (auto& f : second.on_database_disk) out.on_database_disk.push_back(std::move(f));
    return false;
}

}  // namespace

Outcome invoice_backup(db::Connection& c, const InvoiceBackup& b) {
    OwnerOnlyFiles owner_only;
    Outcome out;
    try {
        check_name(b.pending_number);
    } catch (const rt::Error& e) {
        out.errors.push_back(e);
        return out;
    }
    const double pending = rt::val(b.pending_number);
    auto log_in = [&](const std::string& folder) {
        log_done(c, out, {" sell ", " Auto ", date_text(b.when), time_text(b.when), folder,
                          rt::num_text(pending - 1), b.username});
    };
    if (dat_backup(c, b.folder1, b.folder2, b.pending_number, out, log_in)) {
        // The older backup carries the number `kept` below, written as wide
        // as the pending number ("00126" and 10 give "00116").
        bool digits = b.pending_number.find_first_not_of("0123456789") == std::string::npos;
        std::int64_t kept = kept_count(b.kept);
        if (digits && kept > 0 && pending - double(kept) >= 1) {
            std::int64_t older = std::int64_t(pending) - kept;
            remove_old(out, b.folder1, rt::zero_pad(std::to_string(older), b.pending_number.size()));
        }
    }
    return out;
}

Outcome online_backup(db::Connection& c, const ManualBackup& b) {
    OwnerOnlyFiles owner_only;
    Outcome out;
    dat_backup(c, b.folder1, b.folder2, b.stamp, out, [&](const std::string& folder) {
        log_done(c, out, {" Backup ", " Backup2 ", date_text(b.when), time_text(b.when), folder, kDataFileName,
                          b.username});
    });
    return out;
}

Outcome offline_backup(db::Connection& c, const ManualBackup& b) {
    OwnerOnlyFiles owner_only;
    Outcome out;
    offline_copies(c, {b.folder1, b.folder2}, b.stamp, out);
    if (out.done) {
        log_done(c, out, {" Backup ", " Backup1 ", date_text(b.when), time_text(b.when), b.folder1,
                          kDataFileName, b.username});
    } else if (!out.copies.empty()) {
        // the first folder failed: the copy that exists is still logged
        log_done(c, out, {" Backup ", " Backup1 ", date_text(b.when), time_text(b.when), b.folder2,
                          kDataFileName, b.username});
    }
    return out;
}

Outcome exit_backup(db::Connection& c, const ExitBackup& b) {
    OwnerOnlyFiles owner_only;
    Outcome out;
    // a first folder on the database's disk goes with that disk: the copy
    // goes into the second folder as well
    bool both = false;
    if (is_set(b.folder) && is_set(b.folder2)) {
        try {
            both = look_at_backup_folder(b.folder, database_path(c)) == DiskPlace::DatabaseDisk;
        } catch (const rt::Error&) {
        }
    }
    if (both) offline_copies(c, {b.folder, b.folder2}, b.stamp, out);
    else offline_copies(c, {b.folder}, b.stamp, out);
    std::string logged_in = out.done ? b.folder : b.folder2;
    // the first folder not set, or it could not take the copy: the second
    if (!both && !out.done && is_set(b.folder2) && (!is_set(b.folder) || !out.failed.empty())) {
        offline_copies(c, {"", b.folder2}, b.stamp, out);
        logged_in = b.folder2;
    }
    if (out.done || !out.copies.empty())
        log_done(c, out, {" End ", " backup ", date_text(b.when), time_text(b.when), logged_in, kDataFileName,
                          b.username});
    return out;
}

std::uintmax_t backup_room(db::Connection& c) {
    try {
        std::error_code ec;
        const auto size = fs::file_size(database_path(c), ec);
        return ec ? 0 : size;
    } catch (const rt::Error&) {
        return 0;
    }
}

std::string folders_missed(const std::string& folder1, bool in1, const std::string& folder2, bool in2,
                           const Outcome& out, std::uintmax_t needed) {
    const auto one = [&](int n, const std::string& folder) {
        std::string why;
        for (const auto& f : out.failed)
            if (f.folder == folder && why.empty()) why = folder_fault_words(f.os_error);
        if (why.empty()) why = folder_trouble(folder, needed);
        if (why.empty()) why = "did not take the backup";
        return "folder " + std::to_string(n) + " " + folder + " " + why;
    };
    std::string missed;
    if (is_set(folder1) && !in1) missed = one(1, folder1);
    if (is_set(folder2) && !in2) missed += (missed.empty() ? "" : ", ") + one(2, folder2);
    return missed;
}

bool on_database_disk(const std::string& folder1, bool in1, const std::string& folder2, bool in2, const Outcome& out) {
    const auto listed = [&](const std::string& f) {
        return std::find(out.on_database_disk.begin(), out.on_database_disk.end(), f) != out.on_database_disk.end();
    };
    return (in1 && is_set(folder1) && listed(folder1)) || (in2 && is_set(folder2) && listed(folder2));
}

std::string copies_words(const std::string& folder1, bool in1, const std::string& folder2, bool in2,
                         const Outcome& out, bool only) {
    const bool same1 = on_database_disk(folder1, in1, "", false, out);
    const bool same2 = on_database_disk("", false, folder2, in2, out);
    if (in1 && in2)
        return std::string("backed up in folders 1 and 2") +
               (same1 && same2 ? ", both on the same disk as the shop's database"
                : same1        ? ", folder 1 on the same disk as the shop's database"
                : same2        ? ", folder 2 on the same disk as the shop's database"
                               : "");
    if (!in1 && !in2) return "";
    return std::string("backed up in folder ") + (in1 ? "1" : "2") + (only ? " only" : "") +
           (same1 || same2 ? kOnDatabaseDisk : "");
}

std::string away_ways_out(const Outcome& out) {
    std::vector<std::string> disks;
    std::string said;
    for (const auto& f : out.failed) {
        if (f.os_error != ENOMEDIUM || f.disk.empty()) continue;
        if (std::find(disks.begin(), disks.end(), f.disk) != disks.end()) continue;
        disks.push_back(f.disk);
        said += (said.empty() ? "" : ". ") + std::string("Mount the disk at ") + f.disk + " (plug it in)" +
                (f.configured ? ", or choose another folder (Settings, Backup)"
                              : ", or, where that disk is gone for good, choose another folder (Settings, Backup) "
                                "or have the program forget it (tavrin-setup --forget-disk " + f.disk + ")");
    }
    return said;
}

std::string missed_words(const std::string& folder1, bool in1, const std::string& folder2, bool in2,
                         const Outcome& out, std::uintmax_t needed) {
    const std::string missed = folders_missed(folder1, in1, folder2, in2, out, needed);
    if (missed.empty()) {
        if (!on_database_disk(folder1, in1, folder2, in2, out)) return "";
        std::string words = copies_words(folder1, in1, folder2, in2, out, false);
        words[0] = 'B';
        return words;
    }
    const std::string ways = away_ways_out(out);
    return "Backup " + missed + ": " +
           (in1 || in2 ? copies_words(folder1, in1, folder2, in2, out, true) : "no copy was made") +
           (ways.empty() ? "" : ". " + ways);
}

}  // namespace server
