// Copies of the shop's database kept whole beside it, and the leftovers of
// a copy or restore that was interrupted.
#include "platform/db/kept_copies.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include "platform/db/process.h"
#include "platform/db/sqlite_file.h"
#include "platform/rt/error.h"

namespace fs = std::filesystem;

namespace db {

using detail::Db;

namespace {

// What a copy is called while it is written: <name>.partial-<process>.
constexpr char kPartial[] = ".partial-";

// The process number a leftover copy's name ends in after `key`, followed
// by nothing or by the ending of a log beside it (-wal, -shm, -journal); 0
// when it has none.
long process_in(const std::string& name, const std::string& key) {
    const std::size_t at = name.rfind(key);
    if (at == std::string::npos) return 0;
    const std::size_t from = at + key.size();
    const std::size_t to = std::min(name.find_first_not_of("0123456789", from), name.size());
    if (to == from || to - from > 9) return 0;
    const std::string rest = name.substr(to);
    if (!rest.empty() && rest != "-wal" && rest != "-shm" && rest != "-journal") return 0;
    return std::atol(name.substr(from, to - from).c_str());
}

// A name for the copy being written to `to`: beside it, naming the process
// that writes it (remove_interrupted_copies keeps a live one's).
std::string partial_name(const std::string& to) { return to + kPartial + std::to_string(::getpid()); }

// Gives the whole copy `from` the name `to`, never over a file of that name.
bool rename_unless_taken(const std::string& from, const std::string& to, int& err) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    err = errno;
    if (err != EINVAL && err != ENOSYS) return false;
    // a file system without that rename: a second name, then the first one gone
    if (::link(from.c_str(), to.c_str()) != 0) {
        err = errno;
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

// Copies the open database `from` whole into the new file `to` (see
// copy_database): written under a name of its own, on the disk, then
// renamed, so that `to` is either the whole copy or not there.
void copy_open_database(sqlite3* from, const std::string& to) {
    std::error_code ec;
    if (fs::exists(to, ec) || fs::is_symlink(to, ec)) throw rt::Error(58, "File already exists: " + to, "tavrin");
    const std::string partial = partial_name(to);
    const auto remove_partial = [&partial] {
        std::error_code ignored;
        for (const char* end : {"", "-wal", "-shm", "-journal"}) fs::remove(partial + end, ignored);
    };
    remove_partial();  // a copy a process of the same number left
    int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw rt::Error(75, "Path/File access error: " + partial, "tavrin");
    ::close(fd);
    std::string failed;
    {
        Db copy(partial, false);
        sqlite3_backup* b = sqlite3_backup_init(copy.h, "main", from, "main");
        if (!b) {
            failed = sqlite3_errmsg(copy.h);
        } else {
            const int rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE) failed = sqlite3_errstr(rc);
        }
        // one file: a copy of a database with a log is marked as one
        if (failed.empty()) {
            try {
                copy.exec("PRAGMA journal_mode = DELETE");
            } catch (const rt::Error& e) {
                failed = e.description;
            }
        }
    }
    if (failed.empty() && !sync_path(partial)) failed = "it could not be written to the disk";
    int err = 0;
    if (failed.empty() && !rename_unless_taken(partial, to, err)) {
        if (err == EEXIST) {
            remove_partial();
            throw rt::Error(58, "File already exists: " + to, "tavrin");
        }
        failed = "it could not be given its name";
    }
    if (failed.empty()) {
        // the name on the disk too
        const std::string folder = fs::path(to).parent_path().string();
        if (!sync_path(folder.empty() ? "." : folder)) failed = "it could not be written to the disk";
        if (!failed.empty()) fs::remove(to, ec);
    }
    if (!failed.empty()) {
        remove_partial();
        throw rt::Error(75, "Could not copy the database into " + to + ": " + failed, "tavrin");
    }
}

}  // namespace

void copy_database(const std::string& from, const std::string& to) {
    Db db(from, false);
    copy_open_database(db.h, to);
}

namespace {
// The process a restore's work folder is named after (.restore.<process>.
// XXXXXX); 0 for a name without one (an older program's), -1 for another
// name.
long restore_work_process(const std::string& name) {
    if (name.rfind(kRestoreWork, 0) != 0) return -1;
    const std::string rest = name.substr(std::strlen(kRestoreWork));
    const std::size_t dot = rest.find('.');
    const bool numbered =
        dot != std::string::npos && dot > 0 && dot <= 9 && rest.find_first_not_of("0123456789") == dot;
    return numbered ? std::atol(rest.substr(0, dot).c_str()) : 0;
}
}  // namespace

void remove_interrupted_restores(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // only a numbered one, a folder of this user's: the folder is shared
        const long pid = restore_work_process(it->path().filename().string());
        struct stat st {};
        if (pid <= 0 || ::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
            process_alive(pid))
            continue;
        std::error_code gone;
        fs::remove_all(it->path(), gone);
    }
}

void remove_interrupted_copies(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        if (name.rfind(kRestoreWork, 0) == 0 && it->symlink_status(kind).type() == fs::file_type::directory) {
            // .restore.<process>.XXXXXX; one without its process (an older
            // program's) was left all the same
            const long pid = restore_work_process(name);
            if (pid > 0 && process_alive(pid)) continue;
            std::error_code gone;
            fs::remove_all(it->path(), gone);
            continue;
        }
        const long pid = process_in(name, kPartial);
        if (pid > 0 && !process_alive(pid)) {
            std::error_code gone;
            fs::remove(it->path(), gone);
        }
    }
}

std::string unused_name(const std::string& base) {
    std::error_code ec;
    std::string name = base;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec) || fs::exists(name + "-journal", ec); ++n)
        name = base + "." + std::to_string(n);
    return name;
}

bool sync_path(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

}  // namespace db
