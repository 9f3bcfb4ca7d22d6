#include "platform/db/restore.h"

#include <sqlite3.h>
#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <vector>
#include <ostream>
#include <set>
#include <sstream>

#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/disk.h"
#include "platform/db/shop_gate.h"
#include "platform/rt/error.h"

namespace fs = std::filesystem;

namespace db {

namespace {

// Thrown with what is said when the restore stops.
struct Refused {
    std::string why;
    int status = 1;
};

// An SQLite database opened for the checks.
class Sqlite {
public:
    explicit Sqlite(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &h_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            const std::string m = h_ ? sqlite3_errmsg(h_) : "cannot open";
            sqlite3_close(h_);
            h_ = nullptr;
            throw Refused{"the backup does not open as a sound database: " + m};
        }
    }
    ~Sqlite() { sqlite3_close(h_); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    // The first column of every row of `sql`; false (with `error` set) when
    // it fails.
    bool rows(const std::string& sql, std::vector<std::string>& out, std::string& error) {
        out.clear();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(h_);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(st, 0);
            out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(h_);
            return false;
        }
        return true;
    }
    bool exec(const std::string& sql, std::string& error) {
        char* e = nullptr;
        if (sqlite3_exec(h_, sql.c_str(), nullptr, nullptr, &e) == SQLITE_OK) return true;
        error = e ? e : sqlite3_errmsg(h_);
        sqlite3_free(e);
        return false;
    }

private:
    sqlite3* h_ = nullptr;
};

// The process (other than none) that has one of `files` open, 0 when none.
long holder_of(const std::vector<fs::path>& files) {
    // (a process that ends while it is looked at is skipped, not an error)
    std::error_code ec;
    for (fs::directory_iterator proc("/proc", ec), end; !ec && proc != end; proc.increment(ec)) {
        const std::string pid = proc->path().filename().string();
        if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        std::error_code fd_ec;
        for (fs::directory_iterator fd(proc->path() / "fd", fd_ec); !fd_ec && fd != end; fd.increment(fd_ec)) {
            std::error_code link_ec;
            const fs::path target = fs::read_symlink(fd->path(), link_ec);
            if (!link_ec && std::find(files.begin(), files.end(), target) != files.end()) return std::atol(pid.c_str());
        }
    }
    return 0;
}

// The tables and views of a database, in lower case.
std::set<std::string> tables_of(Sqlite& db) {
    std::vector<std::string> names;
    std::string error;
    db.rows("SELECT lower(name) FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%'",
            names, error);
    return {names.begin(), names.end()};
}

// A work folder beside the database, removed with what is left in it.
class WorkFolder {
public:
    explicit WorkFolder(const fs::path& beside) {
        // named after this process: a later start or restore removes it
        // once the process is gone (remove_interrupted_copies)
        std::string pattern = (beside / (kRestoreWork + std::to_string(::getpid()) + ".XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw Refused{"cannot make a work folder in " + beside.string()};
        path_ = pattern;
    }
    ~WorkFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The replaced database's write lock (what a save takes to write), held from
// before its copy is kept until the restored file has its name. A program
// that opened the shop after the check that none has it open cannot save
// into the old file meanwhile: its save waits for the lock (or is refused as
// busy) and, once it has it, finds at its commit the file it opened replaced
// and is refused in words; a save that holds the lock first is in the kept
// copy. So no save is reported done that is in neither file, and the check
// of the file before every commit, made while the save holds this lock,
// cannot pass just before the file is replaced.
class OldFileLock {
public:
    explicit OldFileLock(const fs::path& db) {
        if (sqlite3_open_v2(db.c_str(), &h_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
        // its log and index are left where they are when this connection
        // closes: by then those names are the restored file's
        int persist = 1;
        sqlite3_file_control(h_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        sqlite3_busy_timeout(h_, kWaitMs);
        const int rc = sqlite3_exec(h_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        held_ = rc == SQLITE_OK;
        // a save that holds it longer than that: the program is at work
        busy_ = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
        // (a file the engine cannot read at all takes no lock, and no save)
    }
    ~OldFileLock() {
        if (held_) sqlite3_exec(h_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(h_);
    }
    OldFileLock(const OldFileLock&) = delete;
    OldFileLock& operator=(const OldFileLock&) = delete;
    bool busy() const { return busy_; }

private:
    static constexpr int kWaitMs = 5000;
    sqlite3* h_ = nullptr;
    bool held_ = false, busy_ = false;
};

void copy_owner_only(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) throw Refused{"cannot copy " + from.string() + ": " + ec.message()};
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
}

// "on the disk mounted at <mount point>" (this PC's own for the root).
std::string on_disk_words(const std::string& mount) {
    return mount == "/" ? std::string("on the disk mounted at /, this PC's own disk")
                        : "on the disk mounted at " + mount;
}

// The gate's refusal of the restore's folder, in the restore's words, with
// the way out.
Refused restore_refusal(const GateRefusal& refused, const fs::path& named, const fs::path& db, const fs::path& data,
                bool linked, const std::string& backup, RestoreDisk disk) {
    const std::string subject = "the folder " + data.string() + " of the shop's database " + named.string();
    if (refused.away) {
        const DiskAway& away = *refused.away;
        // a move on purpose cannot go under a mount point /etc/fstab names:
        // that disk, once mounted, would hide the shop
        if (disk == RestoreDisk::New)
            return {subject + " is under " + away.mount_point + ", the mount point of a disk /etc/fstab names, and "
                        "nothing is mounted there now: a shop restored there would be hidden by that disk once it is "
                        "mounted. Mount that disk at " + away.mount_point + " (plug it in), or, where it is gone for "
                        "good, take its line out of /etc/fstab (or put a # before it) first, then run tavrin-setup "
                        "again. Nothing was replaced.",
                    2};
        return {disk_away_words(away, subject) + "; nothing was replaced. " + disk_away_fix(away) +
                    ", then run tavrin-setup again." +
                    (away.configured ? std::string()
                                     : " If the shop moves to another disk on purpose: tavrin-setup --restore " +
                                           backup + " --new-disk"),
                2};
    }
    if (refused.why == GateRefusal::Why::FolderMissing) {
        // (a disk unplugged: the status of the other commands on a database
        // that is not there)
        if (linked)
            return {"the shop's database " + named.string() + " is a link to " + db.string() + ", whose folder " +
                        data.string() + " is not there; nothing was replaced",
                    2};
        return {"the shop's database " + named.string() + " is not restored: " + missing_folder_words(refused.missing) +
                    kRunSetUpAgain + " (A shop moved to another disk on purpose: tavrin-setup --restore " + backup +
                    " --new-disk.) Nothing was replaced.",
                2};
    }
    const std::string on_disk = on_disk_words(refused.mount_point);
    return {subject + " is empty, " + on_disk + ": it may be the mount point of the shop's disk, not mounted now, "
                "which would hide a shop restored there once it is mounted. Mount the shop's disk (plug it in), then "
                "run tavrin-setup again. To put the shop in that folder " + on_disk + " on purpose: tavrin-setup "
                "--restore " + backup + " --new-disk. Nothing was replaced.",
            2};
}

// The backup put together as one file at `ready` (a ".dat" file, or an
// offline backup's data file with its log), checked as a shop database and
// brought up to the newest schema of `steps`; refused with nothing else
// touched. Returns what was said of the upgrade ("" when none was needed).
std::string prepare_backup(const std::string& backup, const fs::path& main, const fs::path& log,
                           const fs::path& ready, const std::vector<SchemaFile>& steps, const std::string& schema) {
    const int newest = steps.back().number;
    std::error_code ec;
    copy_owner_only(main, ready);
    const fs::path ready_log = ready.string() + "-wal";
    if (!log.empty() && fs::is_regular_file(log, ec) && fs::file_size(log, ec) > 0) copy_owner_only(log, ready_log);
    {
        Sqlite file(ready.string());
        std::vector<std::string> rows;
        std::string error;
        if (!file.rows("PRAGMA quick_check", rows, error) || rows != std::vector<std::string>{"ok"}) {
            std::string said = error;
            for (const auto& r : rows) said += (said.empty() ? "" : "; ") + r;
            throw Refused{"the backup does not open as a sound database: " + said};
        }
        // a shop database: a schema version this program knows, and every
        // table and view the schema files up to it make
        int version = 0;
        if (file.rows("PRAGMA user_version", rows, error) && !rows.empty()) version = std::atoi(rows[0].c_str());
        if (version < 1) throw Refused{backup + " is not a shop database (it has no schema version)"};
        if (version > newest)
            throw Refused{backup + " is a shop database of a newer tavrin program (version " +
                          std::to_string(version) + "; this program knows versions up to " + std::to_string(newest) +
                          "): put it back with the newer program"};
        Sqlite reference(":memory:");
        for (const SchemaFile& f : steps) {
            if (f.number > version) break;
            if (!reference.exec(schema_text(f), error))
                throw Refused{"could not read the schema file " + f.path + ": " + error};
        }
        std::string missing;
        const auto have = tables_of(file);
        for (const auto& t : tables_of(reference))
            if (!have.count(t)) missing += (missing.empty() ? "" : " ") + t;
        if (!missing.empty()) throw Refused{backup + " is not a shop database: it lacks " + missing};
    }
    // brought up to this program's schema: a failure refuses the restore
    // with nothing replaced
    std::string upgraded;
    try {
        const SchemaUpgrade done = upgrade_database(ready.string(), schema, CopyFirst::No);
        if (done.changed())
            upgraded = "brought the backup from version " + std::to_string(done.from) + " to " + std::to_string(done.to);
    } catch (const rt::Error& e) {
        throw Refused{"the backup could not be brought up to this program's schema; nothing was replaced. " +
                      e.description};
    }
    {
        // one file of its own: the log written into it
        Sqlite file(ready.string());
        std::vector<std::string> rows;
        std::string error;
        if (!file.rows("PRAGMA journal_mode = DELETE", rows, error) || rows != std::vector<std::string>{"delete"})
            throw Refused{"could not finish the restored database: " + (error.empty() && !rows.empty() ? rows[0] : error)};
    }
    fs::remove(ready_log, ec);
    fs::remove(ready.string() + "-shm", ec);
    return upgraded;
}

void restore(const std::string& backup, std::ostream& out, const std::string& schema,
             const std::function<void()>& while_locked, RestoreDisk disk) {
    // the schema this program brings a backup up to, readable, before
    // anything is touched
    const std::vector<SchemaFile> steps = schema_files(schema);
    std::error_code ec;
    fs::path main, log;
    if (fs::is_directory(backup, ec)) {
        main = fs::path(backup) / "tavrin_Data.MDF";
        log = fs::path(backup) / "tavrin_Log.LDF";
        if (!fs::is_regular_file(main, ec)) throw Refused{backup + " holds no tavrin_Data.MDF"};
    } else if (fs::is_regular_file(backup, ec)) {
        main = backup;
    } else {
        throw Refused{"no such backup: " + backup};
    }

    // The file the program opens: the one its data source names, which
    // may be anywhere (the data folder's tavrin.db where no odbc.ini
    // defines the source).
    fs::path named;
    try {
        named = shop_database_file();
    } catch (const rt::Error& e) {
        throw Refused{e.description + "; nothing was replaced"};
    }
    // A database named through a link (to a disk of the shop's choosing) is
    // the file the link leads to, which is checked, kept and replaced, the
    // link left a link; its log and index, the kept copy and the work
    // folder are all beside that file.
    const bool linked = fs::is_symlink(named, ec);
    const fs::path db = real_database_file(named.string());
    const fs::path data = db.parent_path();

    // Where the restored file may go, decided as for every set-up command
    // (shop_gate.h) before anything is touched: not where the disk the
    // shop's folder is on is away (its mount point is a folder of the PC's
    // own disk, and a shop put there would be hidden by the disk once it is
    // mounted again), nor into a folder that is not there, nor into an
    // empty folder that may be such a mount point. Only a restore for a
    // user with no data source yet makes the data folder (in the home, or
    // in a TAVRIN_ROOT that is there); a shop moved to another disk on
    // purpose says so, and has its folder made, the disks remembered above
    // it forgotten once nothing else refuses.
    const bool first = !source_definition("tavrin").defined() && named == fs::path(database_file());
    if (const std::optional<GateRefusal> refused =
            shop_gate({data.string(), db.string(), first, disk == RestoreDisk::New, true}))
        throw restore_refusal(*refused, named, db, data, linked, backup, disk);
    const auto sibling = [&db](const char* suffix) { return fs::path(db.string() + suffix); };
    // Another user's file (a program or a copy once run with sudo): this
    // user cannot tell whether a program of that user has it open, nor
    // keep it whole; said as the program says it, with the fix.
    if (const std::optional<rt::Error> unopenable = unopenable_database(named.string(), kRunSetUpAgain)) {
        struct stat st {};
        if (::stat(db.c_str(), &st) == 0 || errno != ENOENT) throw Refused{unopenable->description + " Nothing was replaced."};
    }
    if (const std::optional<rt::Error> unwritable = unwritable_database(named.string(), kRunSetUpAgain))
        throw Refused{unwritable->description + " Nothing was replaced."};
    for (const char* side : {"", "-wal", "-shm"}) {
        struct stat st {};
        if (::stat(sibling(side).c_str(), &st) == 0 && st.st_uid != ::geteuid())
            throw Refused{"the shop's database " + sibling(side).string() +
                          " belongs to another user: whether a program of that user has it open cannot be told. "
                          "Give it to this user (sudo chown), then run tavrin-setup again. Nothing was replaced."};
    }

    const bool to_make = !fs::is_directory(data, ec);
    // The disk the restored file lands on, said before anything is written
    // there.
    const std::string mount = mount_point_of(data.string());
    const std::string on_disk = on_disk_words(mount);
    if (const long pid = holder_of({db, sibling("-wal"), sibling("-shm")}))
        throw Refused{"the database is in use (process " + std::to_string(pid) + "); close the program first", 2};

    // The backup is put together, checked and brought up to this
    // program's schema before anything else is touched: in a work folder
    // beside the database, or, where its folder is still to be made, in one
    // of this user's own under the temporary folder. A backup that is
    // refused leaves the shop, its folders and the memory of its disks as
    // they were.
    // (and what a restore killed meanwhile left of its own: beside the
    // database, and under the temporary folder)
    const fs::path temp = fs::temp_directory_path(ec);
    const fs::path temp_folder = ec ? fs::path("/tmp") : temp;
    remove_interrupted_restores(temp_folder.string());
    if (!to_make) remove_interrupted_copies(data.string());
    std::optional<WorkFolder> scratch, work;
    if (to_make) scratch.emplace(temp_folder);
    else work.emplace(data);
    const fs::path checked = (scratch ? *scratch : *work).path() / "tavrin.db";
    const std::string upgraded = prepare_backup(backup, main, log, checked, steps, schema);

    // No save goes into the database it replaces from here until the
    // restored file has its name; a program saving into it now refuses the
    // restore before anything is forgotten or made.
    std::optional<OldFileLock> lock;
    if (fs::exists(db, ec)) {
        lock.emplace(db);
        if (lock->busy())
            throw Refused{"the database is in use (a program is saving into it); close the program first", 2};
    }

    // Nothing refuses the restore now but a fault on the way: the disks
    // remembered above a shop moved on purpose are forgotten (the disk its
    // folder is on remembered), its folder made, the checked backup copied
    // there.
    out << "tavrin-setup: restoring into " << db.string() << ", " << on_disk << "\n";
    if (!upgraded.empty()) out << "tavrin-setup: " << upgraded << "\n";
    if (disk == RestoreDisk::New) {
        if (!forget_disks_above(data.string()))
            throw Refused{"the disks remembered above " + data.string() +
                              " could not be forgotten; nothing was replaced",
                          2};
    } else if (const std::optional<DiskAway> away = use_folder(data.string())) {
        // (unplugged since the gate was asked)
        throw Refused{disk_away_words(*away, "the folder " + data.string() + " of the shop's database " +
                                                 named.string()) +
                          "; nothing was replaced. " + disk_away_fix(*away) + ", then run tavrin-setup again.",
                      2};
    }
    if (to_make) {
        const std::string gone = missing_folder(db.string());
        fs::create_directories(data, ec);
        if (!fs::is_directory(data, ec))
            throw Refused{"cannot make the folder " + data.string() + (ec ? ": " + ec.message() : std::string())};
        // the shop's data is its owner's alone
        if (!gone.empty()) fs::permissions(data, fs::perms::owner_all, fs::perm_options::replace, ec);
        work.emplace(data);
        copy_owner_only(checked, work->path() / "tavrin.db");
        scratch.reset();
    }
    const fs::path restored = work->path() / "tavrin.db";
    if (!sync_path(restored.string())) throw Refused{"could not write the restored database to the disk"};
    if (while_locked) while_locked();
    // keep the database it replaces, whole: what its log held is written
    // into the copy
    if (fs::exists(db, ec)) {
        const fs::path kept = unused_name(sibling(".before-restore").string());
        try {
            copy_database(db.string(), kept.string());
            out << "tavrin-setup: kept the replaced database as " << kept.string() << "\n";
        } catch (const rt::Error&) {
            // a file SQLite cannot read (a damaged one) is kept as it is,
            // with its log
            fs::rename(db, kept, ec);
            if (ec) throw Refused{"cannot keep the database as " + kept.string() + ": " + ec.message()};
            if (fs::exists(sibling("-wal"), ec)) fs::rename(sibling("-wal"), kept.string() + "-wal", ec);
            out << "tavrin-setup: kept the replaced database, which cannot be read as a database, as it was: " << kept.string()
                << (fs::exists(kept.string() + "-wal", ec) ? " with its log " + kept.string() + "-wal" : "") << "\n";
        }
        // its log and index would be taken as the restored file's own
        fs::remove(sibling("-wal"), ec);
        fs::remove(sibling("-shm"), ec);
        if (fs::exists(sibling("-wal"), ec) || fs::exists(sibling("-shm"), ec))
            throw Refused{"cannot remove the replaced database's log " + sibling("-wal").string()};
    }
    fs::rename(restored, db, ec);
    if (ec) throw Refused{"cannot put the restored database in place: " + ec.message()};
    lock.reset();
    if (!sync_path(data.string())) throw Refused{"the restored database is in place, but the folder " + data.string() + " could not be written to the disk"};
    out << "tavrin-setup: restored " << backup << " into " << db.string()
        << (linked ? " (the file " + named.string() + " leads to)" : std::string()) << "\n";
}

}  // namespace

int restore_command(const std::string& backup, std::ostream& out, std::ostream& err, const std::string& schema,
                    const std::function<void()>& while_locked, RestoreDisk disk) {
    try {
        restore(backup, out, schema, while_locked, disk);
        return 0;
    } catch (const Refused& r) {
        err << "tavrin-setup: " << r.why << "\n";
        return r.status;
    } catch (const std::exception& e) {
        err << "tavrin-setup: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace db
