#include "platform/server/backup.h"

#include <cmath>
#include <filesystem>

#include "platform/rt/number.h"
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

void log_done(db::Connection& c, Outcome& out, const LogRow& row) {
    try {
        write_backup_log(c, row);
        out.logged = true;
    } catch (const rt::Error& e) {
        out.errors.push_back(e);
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
void copy_to_second(Outcome& out, const std::string& file, const std::string& folder2) {
    std::string copy;
    try {
        check_folder(folder2);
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
        out.failed.push_back({folder2, os_error_of(e)});
        out.errors.push_back(e);
    }
}

// Makes <folder>/<stamp> (or a free variant of it) and copies the data
// files into it; a copy that fails leaves no half-filled folder behind.
// The folder is filled under a hidden name and renamed when both files
// are in it and the database opens, so a killed copy leaves no folder that
// looks like a backup. The folder is owner-only.
std::string copy_into_new_folder(const std::string& folder, const std::string& stamp) {
    check_folder(folder);
    remove_leftovers(folder);
    std::string dir = unique_path(folder, stamp);
    const std::string temp = temp_path_for(dir);
    std::error_code ec;
    if (!fs::create_directory(temp, ec) || ec)
        throw rt::Error(75, "Path/File access error: " + dir, kBackupSource);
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
        stop_server(c);
        for (std::size_t i = 0; i < folders.size(); ++i) {
            if (!is_set(folders[i])) continue;  // a folder not set is not asked for
            try {
                std::string dir = copy_into_new_folder(folders[i], stamp);
                if (i == 0) {
                    out.made = dir;
                    out.done = true;
                } else {
                    out.copies.push_back(dir);
                }
            } catch (const rt::Error& e) {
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
    std::int64_t number = 0;
    std::string made;
    try {
        check_folder(a.folder);
        remove_leftovers(a.folder);
        // The copy is made first, under a passing name; the day counts as
        // done only when it is: then its counter row is written, and the
        // row's number names the file. A failed backup writes no row, so it
        // is tried again.
        const std::string pending = temp_path_for(in_folder(a.folder, "auto.dat"));
        backup_into_temp(c, pending);
        made = pending;
        db::Transaction t(c);
        c.exec("INSERT INTO backup_coun (bbb, date) VALUES (?, ?)", time_text(a.tick), date_text(a.tick));
        number = c.scalar("SELECT max(srno) FROM backup_coun").integer();
        std::string file = unique_path(a.folder, std::to_string(number), ".dat");
        publish(pending, file);
        made = file;
        t.commit();
        out.made = file;
        out.done = true;
    } catch (const rt::Error& e) {
        if (!made.empty()) {
            std::error_code ec;
            fs::remove(made, ec);
        }
        out.errors.push_back(e);
        return out;
    }
    rt::DateTime now = rt::now();
    log_done(c, out, {" Auto ", a.backup_time, date_text(now), time_text(now), a.folder,
                      stem_of(out.made), a.username});
    if (std::int64_t kept = kept_count(a.kept); kept > 0 && number - kept >= 1)
        remove_old(out, a.folder, std::to_string(number - kept));
    return out;
}

namespace {

// <folder>/<name>.dat (or a free variant of the name) as a checked full
// backup; false, with the reason in `out`, when it could not be made.
bool make_dat(db::Connection& c, const std::string& folder, const std::string& name, Outcome& out) {
    try {
        check_name(name);
        check_folder(folder);
        remove_leftovers(folder);
        std::string file = unique_path(folder, name, ".dat");
        full_backup(c, file);
        out.made = file;
        out.done = true;
        return true;
    } catch (const rt::Error& e) {
        out.failed.push_back({folder, os_error_of(e)});
        out.errors.push_back(e);
        return false;
    }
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
    if (is_set(b.folder1) && make_dat(c, b.folder1, b.pending_number, out)) {
        log_in(b.folder1);
        if (is_set(b.folder2)) copy_to_second(out, out.made, b.folder2);
        // The older backup carries the number `kept` below, written as wide
        // as the pending number ("00126" and 10 give "00116").
        bool digits = b.pending_number.find_first_not_of("0123456789") == std::string::npos;
        std::int64_t kept = kept_count(b.kept);
        if (digits && kept > 0 && pending - double(kept) >= 1) {
            std::int64_t older = std::int64_t(pending) - kept;
            remove_old(out, b.folder1, rt::zero_pad(std::to_string(older), b.pending_number.size()));
        }
        return out;
    }
    // The first folder is not set or could not take it (a disk unplugged,
    // read-only or full): the second still receives the sale's backup, made
    // there directly and logged under that folder.
    if (!is_set(b.folder2)) return out;
    Outcome second;
    if (make_dat(c, b.folder2, b.pending_number, second)) {
        out.copies.push_back(second.made);
        log_in(b.folder2);
    }
    for (rt::Error& e : second.errors) out.errors.push_back(std::move(e));
    for (auto& f : second.failed) out.failed.push_back(std::move(f));
    return out;
}

Outcome online_backup(db::Connection& c, const ManualBackup& b) {
    OwnerOnlyFiles owner_only;
    Outcome out;
    if (!make_dat(c, b.folder1, b.stamp, out)) return out;
    log_done(c, out, {" Backup ", " Backup2 ", date_text(b.when), time_text(b.when), b.folder1,
                      kDataFileName, b.username});
    if (is_set(b.folder2)) copy_to_second(out, out.made, b.folder2);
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
    offline_copies(c, {b.folder}, b.stamp, out);
    if (out.done)
        log_done(c, out, {" End ", " backup ", date_text(b.when), time_text(b.when), b.folder,
                          kDataFileName, b.username});
    return out;
}

}  // namespace server
