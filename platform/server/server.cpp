/*
 * Copies an SQLite database in two ways: whole through the open connection, or as raw data files
 * while the data source is stopped. full_backup checks the folder, has backup_into_temp write and
 * test a hidden file, and lets publish rename it, so the final name appears only on a checked
 * copy. The offline way runs stop_server, copy_data_files and start_server in that order, and they
 * share g_state, which remembers the database file, the data source and the locking connection.
 * remove_leftovers later clears hidden files and folders that an interrupted run left behind.
 */
#include "platform/server/server.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <filesystem>
#include <fstream>

#include "platform/db/database.h"
#include "platform/rt/error.h"
#include "platform/server/files.h"

namespace fs = std::filesystem;

namespace server {

namespace {

const char* kSource = "tavrin.server";

// The server as this process sees it: stopped or running, and what
// start_server needs to bring it back.
struct State {
    // Set before the locking connection is opened, so it can be true while lock is still null.
    bool stopped = false;
    // Empty when the connection was already closed at the stop; start_server then leaves it
    // closed.
    std::string dsn;           // the data source the connection had
    // Kept after start_server, where database_path can still fall back on it.
    std::string file;          // the database file
    sqlite3* lock = nullptr;   // holds the write lock while stopped
};
State g_state;

// A URI that opens a file read-only and without locks or side files: the
// file is a finished copy that nobody writes.
std::string immutable_uri(const std::string& file) {
    std::string uri = "file:";
    // The unsigned type keeps UTF-8 bytes above 127 from turning negative and passing the "< 0x20"
    // test below.
    for (unsigned char ch : fs::absolute(file).string()) {
        // "?" and "#" would end the path and "%" would start an escape. "#" is 0x23, so
        // "/bak/a#1.dat" gives "file:/bak/a%231.dat?immutable=1".
        if (ch == '?' || ch == '#' || ch == '%' || ch < 0x20) {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[ch >> 4];
            uri += hex[ch & 15];
        } else {
            uri += char(ch);
        }
    }
    return uri + "?immutable=1";
}

// Returns the first column of the first row. No row and a NULL value both give "" with SQLITE_OK,
// so a caller has to look at rc_out to tell a failure from an empty answer.
std::string first_text(sqlite3* h, const char* sql, int* rc_out = nullptr) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    int rc = sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            auto* t = sqlite3_column_text(st, 0);
            // The text belongs to the statement and must be copied before sqlite3_finalize.
            out = t ? reinterpret_cast<const char*>(t) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    if (rc_out) *rc_out = rc;
    return out;
}

void exec_or_raise(sqlite3* h, const char* sql, std::int32_t number) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        // The message is copied before sqlite3_free releases SQLite's buffer.
        std::string m = err ? err : sqlite3_errmsg(h);
        sqlite3_free(err);
        throw rt::Error(number, m, kSource);
    }
}

// A missing file counts as empty, which lets stop_server accept a database that has no log file.
std::uintmax_t size_or_zero(const std::string& file) {
    std::error_code ec;
    auto n = fs::file_size(file, ec);
    return ec ? 0 : n;
}

// May be called when nothing is held. Clearing the pointer keeps a second call from closing the
// connection twice.
void release_lock() {
    if (!g_state.lock) return;
    sqlite3_exec(g_state.lock, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(g_state.lock);
    g_state.lock = nullptr;
}

// Copies one file to a new file; never replaces one. The copy is owner-only.
void copy_new(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to)))
        throw rt::Error(58, "File already exists: " + to, kSource);
    // With copy_options::none an existing target is an error, so a file that appears after the
    // test above is not overwritten either.
    fs::copy_file(from, to, fs::copy_options::none, ec);
    if (ec) throw FolderError(75, "Path/File access error: " + to + " (" + ec.message() + ")", ec.value());
    ::chmod(to.c_str(), 0600);
}

}  // namespace

// The hidden name stays in the folder of the final one, so publish can rename without moving data
// between file systems.
std::string temp_path_for(const std::string& final_path) {
    fs::path p(final_path);
    std::string base = ".";
    base += p.filename().string();
    base += ".part";
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path t = p.parent_path() / (n == 1 ? base : base + "_" + std::to_string(n));
        // A stale journal also rules a name out, since SQLite could take it for the journal of the
        // new file.
        if (!fs::exists(fs::symlink_status(t, ec)) && !fs::exists(fs::symlink_status(t.string() + "-journal", ec)))
            return t.string();
    }
    throw rt::Error(58, "File already exists: " + final_path, kSource);
}

void publish(const std::string& temp, const std::string& final_path) {
    // RENAME_NOREPLACE tests and renames in one step, so no other program can take the name in
    // between.
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, final_path.c_str(), RENAME_NOREPLACE) == 0) return;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // a file system without RENAME_NOREPLACE
        std::error_code ec;
        // A folder cannot be hard-linked, so it is tested and then renamed. The test is needed
        // because rename would replace an empty folder. For a file, link itself refuses an
        // existing name, and the hidden name is dropped afterwards.
        if (fs::is_directory(temp, ec)) {
            if (!fs::exists(fs::symlink_status(final_path, ec)) && ::rename(temp.c_str(), final_path.c_str()) == 0)
                return;
        } else if (::link(temp.c_str(), final_path.c_str()) == 0) {
            ::unlink(temp.c_str());
            return;
        }
        err = errno;
    }
    // Renaming a folder onto one with content may report ENOTEMPTY, which also means that the name
    // is taken.
    if (err == EEXIST || err == ENOTEMPTY) throw rt::Error(58, "File already exists: " + final_path, kSource);
    throw FolderError(75, "Path/File access error: " + final_path + " (" + std::strerror(err) + ")", err);
}

void remove_unfinished(const std::string& temp) {
    std::error_code ec;
    // The empty suffix stands for the file itself. Errors are ignored because the callers are
    // already passing on an error of their own.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(temp + suffix, ec);
}

namespace {

// ".<name>.part", ".<name>.part_<n>", each possibly followed by one of
// SQLite's side-file suffixes (`side` gets it).
bool leftover_name(const std::string& file, std::string& side) {
    // ".12.dat.part_2-journal" gives side "-journal" and base ".12.dat.part_2"; the last ".part"
    // is at 7 and the tail "_2" is accepted.
    side.clear();
    std::string base = file;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::string s = suffix;
        if (base.size() > s.size() && base.compare(base.size() - s.size(), s.size(), s) == 0) {
            side = s;
            base.resize(base.size() - s.size());
            break;
        }
    }
    // Seven is the shortest possible name: the dot, one character and ".part".
    if (base.size() < 7 || base[0] != '.') return false;
    std::size_t part = base.rfind(".part");
    if (part == std::string::npos || part < 2) return false;
    const std::string tail = base.substr(part + 5);
    if (tail.empty()) return true;
    // A "_" must be followed by at least one digit, so ".a.part_" is no leftover.
    if (tail[0] != '_' || tail.size() < 2) return false;
    return tail.find_first_not_of("0123456789", 1) == std::string::npos;
}

}  // namespace

std::vector<std::string> remove_leftovers(const std::string& folder, int idle_seconds) {
    std::vector<std::string> removed;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return removed;
    const auto now = fs::file_time_type::clock::now();
    auto idle = [&](const fs::path& p) {
        const auto t = fs::last_write_time(p, ec);
        // A file whose time cannot be read counts as still in use and stays.
        return !ec && now - t >= std::chrono::seconds(idle_seconds);
    };
    // Paths are collected first and removed afterwards, so the folder does not change while it is
    // being listed.
    std::vector<fs::path> files, folders;
    for (auto& entry : fs::directory_iterator(folder, ec)) {
        std::string side;
        if (!leftover_name(entry.path().filename().string(), side)) continue;
        const auto st = entry.symlink_status(ec);
        if (ec || fs::is_symlink(st)) continue;
        // A folder with a side-file suffix is passed over, since those suffixes belong to SQLite's
        // files only.
        if (fs::is_regular_file(st)) files.push_back(entry.path());
        else if (fs::is_directory(st) && side.empty()) folders.push_back(entry.path());
    }
    for (const fs::path& f : files) {
        if (!idle(f)) continue;
        if (fs::remove(f, ec) && !ec) removed.push_back(f.string());
    }
    // a folder of an offline copy: only the data files it was filled with
    for (const fs::path& d : folders) {
        // The folder and each entry must be idle, and each entry must be a plain file with one of
        // the two data names. A single exception keeps the whole folder.
        bool ours = idle(d);
        for (auto& entry : fs::directory_iterator(d, ec)) {
            const std::string name = entry.path().filename().string();
            if ((name != kDataFileName && name != kLogFileName) || !entry.is_regular_file(ec) ||
                entry.is_symlink(ec) || !idle(entry.path()))
                ours = false;
        }
        if (!ours || ec) continue;
        fs::remove(d / kDataFileName, ec);
        fs::remove(d / kLogFileName, ec);
        // This removes only an empty folder, so if something else has arrived in it since the
        // listing, the folder and that file stay.
        if (fs::remove(d, ec) && !ec) removed.push_back(d.string());
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

// The mask belongs to the whole process, so other threads are affected as well while the object
// lives. It clears the group and other bits: a file asked for with 0666 is made with 0600.
OwnerOnlyFiles::OwnerOnlyFiles() : old_mask_(::umask(077)) {}
OwnerOnlyFiles::~OwnerOnlyFiles() { ::umask(mode_t(old_mask_)); }

std::string server_name() {
    // The zeroed buffer and the spare last byte keep the name terminated even if gethostname cuts
    // it short.
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) == 0 && buf[0]) return buf;
    return "(local)";
}

bool opens_as_database(const std::string& file) {
    std::error_code ec;
    // SQLite opens a zero-byte file as a valid empty database, so size is tested first.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0) return false;
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(immutable_uri(file).c_str(), &h,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    bool good = false;
    if (rc == SQLITE_OK) {
        int rc1 = 0, rc2 = 0;
        std::string check = first_text(h, "PRAGMA quick_check", &rc1);
        std::string tables = first_text(h, "SELECT count(*) FROM sqlite_master WHERE type='table'", &rc2);
        // quick_check answers with the single row "ok" for a sound file. The table count rejects a
        // database that is sound but holds nothing.
        good = rc1 == SQLITE_OK && check == "ok" && rc2 == SQLITE_OK && std::atoi(tables.c_str()) > 0;
    }
    // sqlite3_open_v2 usually hands out a handle even when it fails, so this runs in both cases; a
    // null handle does no harm.
    sqlite3_close(h);
    return good;
}

// Asks the open connection first, then uses the file remembered by stop_server, then the
// configured one. An rt::Error while asking only moves on to the next source.
std::string database_path(db::Connection& c) {
    if (c.is_open()) {
        try {
            auto rs = c.read("PRAGMA database_list");
            while (!rs.eof()) {
                if (rs.field("name").text_or() == "main") {
                    std::string f = rs.field("file").text_or();
                    // SQLite reports an empty file name for a database without a file, such as one
                    // in memory.
                    if (!f.empty()) return f;
                }
                rs.move_next();
            }
        } catch (const rt::Error&) {
        }
    }
    if (!g_state.file.empty()) return g_state.file;
    return db::database_file();
}

void full_backup(db::Connection& c, const std::string& file) {
    fs::path target(file);
    std::error_code ec;
    fs::path folder = target.parent_path();
    // A bare file name has no parent path and goes into the working directory unchecked.
    if (!folder.empty()) check_folder(folder.string());
    if (fs::exists(fs::symlink_status(target, ec)))
        throw rt::Error(58, "File already exists: " + file, kSource);
    // The copy is made under a hidden name in the same folder and takes the
    // backup's name only once it opens as a sound database.
    const std::string temp = temp_path_for(file);
    // Stands outside the try because it removes its own file on failure; only a failed publish
    // leaves the file to be cleaned up here.
    backup_into_temp(c, temp);
    try {
        publish(temp, file);
    } catch (...) {
        remove_unfinished(temp);
        throw;
    }
}

void backup_into_temp(db::Connection& c, const std::string& temp) {
    // owner-only from its first byte, its journal too
    OwnerOnlyFiles owner_only;
    // An injected fault skips the open and takes the same path as a real errno.
    const int injected = injected_write_fault(fs::path(temp).parent_path().string());
    // O_EXCL refuses an existing file, so the clean-up below can only concern a file made here.
    // Opening it directly also yields the system's errno for a full, read-only or forbidden
    // folder.
    const int fd = injected ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = injected ? injected : errno;
        throw FolderError(75, "Path/File access error: " + temp + " (" + std::strerror(err) + ")", err);
    }
    ::close(fd);
    try {
        // VACUUM INTO accepts an existing target only when it is empty, as the file just made is.
        c.exec("VACUUM INTO ?", temp);
        if (!opens_as_database(temp))
            throw rt::Error(75, "The backup file does not open as a database: " + temp, kSource);
    } catch (const rt::Error& e) {
        remove_unfinished(temp);
        // a disk that filled up or turned read-only under the copy is said as such
        if (const int err = os_error_of(e); err && !dynamic_cast<const FolderError*>(&e))
            throw FolderError(e.number, e.description, err);
        // Errors without a known system number, and those that are FolderErrors already, go on
        // unchanged.
        throw;
    } catch (...) {
        remove_unfinished(temp);
        throw;
    }
}

void stop_server(db::Connection& c) {
    // A second call must not run on, as it would overwrite the saved data source with that of a
    // closed connection.
    if (g_state.stopped) return;
    // File and data source are read before close, while the connection can still name them.
    g_state.file = database_path(c);
    g_state.dsn = c.is_open() ? c.dsn() : std::string();
    c.close();
    // Set before the steps that can fail, so that start_server reopens the connection after a
    // failed stop too.
    g_state.stopped = true;

    sqlite3* h = nullptr;
    if (sqlite3_open_v2(g_state.file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string m = h ? sqlite3_errmsg(h) : "cannot open";
        sqlite3_close(h);
        throw rt::Error(rt::ErrFileNotFound, m + ": " + g_state.file, kSource);
    }
    // Waits up to five seconds for another program's lock before a statement fails as busy.
    sqlite3_busy_timeout(h, 5000);
    g_state.lock = h;
    // Move the log into the database file, then keep writers out. Should a
    // writer slip in between, the log is no longer empty: try again.
    const std::string wal = g_state.file + "-wal";
    for (int attempt = 0; attempt < 5; ++attempt) {
        // A checkpoint held up by another connection is reported in the result row, not as an
        // error, so success here does not prove that the log is empty. It must also run outside a
        // transaction, hence before BEGIN.
        exec_or_raise(h, "PRAGMA wal_checkpoint(TRUNCATE)", rt::ErrPermissionDenied);
        exec_or_raise(h, "BEGIN IMMEDIATE", rt::ErrPermissionDenied);
        // Measured only after BEGIN IMMEDIATE has taken the write lock, when no writer can add to
        // the log any more. Returning here leaves the transaction open on purpose.
        if (size_or_zero(wal) == 0) return;
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    throw rt::Error(rt::ErrPermissionDenied,
                    "Permission denied: the database is kept busy by another program", kSource);
}

void start_server(db::Connection& c) {
    // The lock goes first, otherwise the reopened connection could not write.
    release_lock();
    bool was_stopped = g_state.stopped;
    g_state.stopped = false;
    if (was_stopped && !g_state.dsn.empty() && !c.is_open()) c.open("DSN=" + g_state.dsn);
}

bool server_stopped() { return g_state.stopped; }

void copy_data_files(const std::string& folder) {
    OwnerOnlyFiles owner_only;
    // Both are tested because a stop that failed to open the database leaves stopped set and lock
    // null.
    if (!g_state.stopped || !g_state.lock)
        throw rt::Error(rt::ErrPermissionDenied,
                        "Permission denied: the data files are in use (the server runs)", kSource);
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw rt::Error(rt::ErrPathNotFound, "Path not found: " + folder, kSource);
    if (!fs::exists(g_state.file, ec))
        throw rt::Error(rt::ErrFileNotFound, "File not found: " + g_state.file, kSource);

    fs::path dir(folder);
    std::string data = (dir / kDataFileName).string();
    std::string log = (dir / kLogFileName).string();
    // The database goes first; if a later step raises, the files already copied stay in the folder
    // for the caller to deal with.
    copy_new(g_state.file, data);
    const std::string wal = g_state.file + "-wal";
    if (fs::exists(wal, ec)) {
        copy_new(wal, log);
    } else {
        // Tested beforehand because the ofstream below would empty an existing file.
        if (fs::exists(fs::symlink_status(log, ec)))
            throw rt::Error(58, "File already exists: " + log, kSource);
        // The unnamed stream creates an empty file and closes it at once. It does not throw on
        // failure, so the next line looks for the file.
        std::ofstream(log, std::ios::binary);
        if (!fs::exists(log, ec)) throw rt::Error(75, "Path/File access error: " + log, kSource);
    }
    // Only the database file is opened here; the log copy, under its new name, plays no part in
    // the check.
    if (!opens_as_database(data))
        throw rt::Error(75, "The copied database does not open: " + data, kSource);
}

}  // namespace server
