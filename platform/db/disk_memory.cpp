// The program's one memory of the disks: read whole or set aside, changed
// under one lock, written through a synced file of its own.
#include "platform/db/disk_memory.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <pwd.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/disk.h"
#include "platform/db/kept_copies.h"
#include "platform/db/process.h"

namespace fs = std::filesystem;

namespace db {

namespace {

constexpr const char* kMemoryHeader = "tavrin disk memory 1";
constexpr const char* kMemoryEnd = "end";

std::function<void()>& rename_hook() {
    static std::function<void()> hook;
    return hook;
}

// What went wrong with the memory in this program, said from then on.
std::string& memory_fault() {
    static std::string said;
    return said;
}

std::string memory_user_name(uid_t uid) {
    char buf[4096];
    passwd pw {};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &pw, buf, sizeof buf, &found) == 0 && found && found->pw_name) return found->pw_name;
    return "uid " + std::to_string(uid);
}

// A path in a field: a tab, a new line and a backslash as the mount table
// writes them.
std::string escaped_field(const std::string& path) {
    std::string out;
    for (const char ch : path) {
        if (ch == '\t') out += "\\011";
        else if (ch == '\n') out += "\\012";
        else if (ch == '\\') out += "\\134";
        else out += ch;
    }
    return out;
}

std::string unescaped_field(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])) && std::isdigit(static_cast<unsigned char>(s[i + 2])) &&
            std::isdigit(static_cast<unsigned char>(s[i + 3]))) {
            out += char((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<std::string> tab_fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', at);
        out.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos) return out;
        at = tab + 1;
    }
}

bool absolute_path(const std::string& p) { return !p.empty() && p[0] == '/'; }

// One line of the memory into `into`; false where it is not understood.
bool read_memory_line(const std::string& line, DiskMemory& into) {
    const std::vector<std::string> f = tab_fields(line);
    if (f.size() == 2 && f[0] == "disk") {
        const std::string mount = unescaped_field(f[1]);
        if (!absolute_path(mount)) return false;
        if (std::find(into.disks.begin(), into.disks.end(), mount) == into.disks.end()) into.disks.push_back(mount);
        return true;
    }
    if (f.size() == 5 && f[0] == "backup") {
        BackupFolderSeen seen;
        if (f[1].empty() || f[1].find_first_not_of("0123456789") != std::string::npos) return false;
        if (f[2] != "0" && f[2] != "1") return false;
        errno = 0;
        seen.device = std::strtoull(f[1].c_str(), nullptr, 10);
        if (errno != 0) return false;
        seen.apart = f[2] == "1";
        seen.mount_point = unescaped_field(f[3]);
        seen.folder = unescaped_field(f[4]);
        if (!absolute_path(seen.folder) || (!seen.mount_point.empty() && !absolute_path(seen.mount_point)))
            return false;
        const auto same = [&](const BackupFolderSeen& b) { return b.folder == seen.folder; };
        into.backup_folders.erase(std::remove_if(into.backup_folders.begin(), into.backup_folders.end(), same),
                                  into.backup_folders.end());
        into.backup_folders.push_back(seen);
        return true;
    }
    return false;
}

std::string memory_text(const DiskMemory& m) {
    std::string text = std::string(kMemoryHeader) + "\n";
    for (const std::string& d : m.disks) text += "disk\t" + escaped_field(d) + "\n";
    for (const BackupFolderSeen& b : m.backup_folders)
        text += "backup\t" + std::to_string(b.device) + "\t" + (b.apart ? "1" : "0") + "\t" +
                escaped_field(b.mount_point) + "\t" + escaped_field(b.folder) + "\n";
    return text + kMemoryEnd + "\n";
}

// A line of ~/.tavrin-disks as the folder it names: a line written by hand
// or on another system may end in a "/", a blank or a carriage return.
std::string older_line(std::string line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    while (line.size() > 1 && line.back() == '/') line.pop_back();
    return line;
}

// The two files of older versions, read as leniently as they were.
DiskMemory older_memory() {
    DiskMemory m;
    {
        std::ifstream in(older_disks_file());
        std::string line;
        while (std::getline(in, line)) {
            line = older_line(line);
            if (absolute_path(line) && std::find(m.disks.begin(), m.disks.end(), line) == m.disks.end())
                m.disks.push_back(line);
        }
    }
    std::ifstream in(older_backup_disks_file());
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        BackupFolderSeen seen;
        int apart = 0;
        if (!(fields >> seen.device >> apart)) continue;
        std::getline(fields >> std::ws, seen.folder);
        if (!absolute_path(seen.folder)) continue;
        seen.apart = apart == 1;
        // (the disk's mount point was not kept: the folder stands for it)
        const auto same = [&](const BackupFolderSeen& b) { return b.folder == seen.folder; };
        m.backup_folders.erase(std::remove_if(m.backup_folders.begin(), m.backup_folders.end(), same),
                               m.backup_folders.end());
        m.backup_folders.push_back(seen);
    }
    return m;
}

bool older_files_there() {
    struct stat st {};
    return ::lstat(older_disks_file().c_str(), &st) == 0 || ::lstat(older_backup_disks_file().c_str(), &st) == 0;
}

// The memory as found on the disk.
struct Found {
    enum Kind { Absent, Whole, Damaged, Unreadable } kind = Absent;
    DiskMemory memory;  // for a damaged one, what could be read of it
    std::string why;    // for an unreadable one: why, and the fix
};

Found find_memory() {
    Found found;
    const std::string file = disk_memory_file();
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            found.memory = older_memory();
            return found;
        }
        found.kind = Found::Unreadable;
        found.why = std::string("it cannot be reached (") + std::strerror(errno) + ")";
        return found;
    }
    const std::string me = memory_user_name(::geteuid());
    if (S_ISDIR(st.st_mode)) {
        found.kind = Found::Unreadable;
        found.why = "it is a folder, where the program keeps a file. Move that folder out of the way (mv " + file + " " +
                    file + ".folder): the program makes the file";
        return found;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        found.kind = Found::Unreadable;
        found.why = st.st_uid != ::geteuid()
                        ? "the file belongs to user \"" + memory_user_name(st.st_uid) + "\", and user \"" + me +
                              "\" may not read it. Give it to user \"" + me + "\" (sudo chown " + me + " " + file + ")"
                        : "user \"" + me + "\" may not read it. Make it readable (chmod u+rw " + file + ")";
        return found;
    }
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> lines;
    std::size_t at = 0;
    bool ends_in_new_line = !text.empty() && text.back() == '\n';
    while (at < text.size()) {
        const std::size_t nl = text.find('\n', at);
        lines.push_back(text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
        at = nl == std::string::npos ? text.size() : nl + 1;
    }
    bool whole = ends_in_new_line && lines.size() >= 2 && lines.front() == kMemoryHeader && lines.back() == kMemoryEnd;
    // what can be read of it is kept either way, but for a line cut short
    if (!ends_in_new_line && !lines.empty()) {
        lines.pop_back();
        whole = false;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if ((i == 0 && lines[i] == kMemoryHeader) || (i + 1 == lines.size() && lines[i] == kMemoryEnd))
            continue;
        if (!read_memory_line(lines[i], found.memory)) whole = false;
    }
    found.kind = whole ? Found::Whole : Found::Damaged;
    return found;
}

// Held while the memory is read and written again: two programs that each
// change it at once keep both changes (the second reads what the first
// wrote). The lock is on the folder the memory is in (the file itself is
// replaced by each write), so no file of its own is left there. A lock
// that cannot be had (a folder that is not there, a network folder) is
// gone without.
class DiskMemoryLock {
public:
    DiskMemoryLock() {
        fd_ = ::open(fs::path(disk_memory_file()).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~DiskMemoryLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    DiskMemoryLock(const DiskMemoryLock&) = delete;
    DiskMemoryLock& operator=(const DiskMemoryLock&) = delete;

private:
    int fd_ = -1;
};

// Writes all of `text` to `fd`; false on a failure (errno says why).
bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// `text` as a new file `temp` of the owner's alone, synced; false (errno
// saying why, nothing left) where it cannot be written.
bool write_synced(const std::string& temp, const std::string& text) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = write_all(fd, text) && ::fsync(fd) == 0;
    int kept_errno = errno;
    if (::close(fd) != 0 && written) kept_errno = errno;
    if (written) return true;
    ::unlink(temp.c_str());
    errno = kept_errno;
    return false;
}

std::string temp_name(const std::string& file) { return file + ".new-" + std::to_string(::getpid()); }

// `text` as the whole of `file`: a file of its own, synced, renamed over it,
// the folder synced.
bool replace_synced(const std::string& file, const std::string& text, bool hooked) {
    const std::string temp = temp_name(file);
    if (!write_synced(temp, text)) return false;
    if (hooked && rename_hook()) rename_hook()();
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int kept_errno = errno;
        ::unlink(temp.c_str());
        errno = kept_errno;
        return false;
    }
    // the new name on the disk too: a folder that cannot be synced (some
    // file systems) leaves it to the system
    sync_path(fs::path(file).parent_path().string());
    return true;
}

std::string cannot_keep(const std::string& why) {
    return "The program cannot keep its memory of the disks the shop's folders are on, " + disk_memory_file() + ": " +
           why + ". Until then a disk that is not mounted may be taken for an empty folder of this PC's own disk; "
                 "the shop goes on";
}

// Whether the system keeps `path` from being changed whoever asks (marked
// immutable or append-only, chattr +i / +a).
bool unchangeable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    const bool read = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    return read && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

// Said where a write of the memory failed (errno says why).
void note_write_failed() {
    const int e = errno;
    const std::string folder = fs::path(disk_memory_file()).parent_path().string();
    if (e == EPERM)
        for (const std::string& marked : {disk_memory_file(), folder})
            if (unchangeable(marked)) {
                memory_fault() = cannot_keep("it cannot be written: " + marked + " is marked unchangeable (lsattr " +
                                             marked + " shows an i or an a). Let it be changed (sudo chattr -i -a " +
                                             marked + ")");
                return;
            }
    if (const std::optional<std::string> why = folder_not_written(disk_memory_file(), ""); why && e != ENOSPC) {
        memory_fault() = cannot_keep("it cannot be written" + *why);
        return;
    }
    if (e == ENOSPC || e == EDQUOT) {
        const std::optional<std::string> full = full_disk(folder);
        memory_fault() = cannot_keep("it cannot be written: " + full_disk_words(full ? *full : folder) +
                                     ". Make room on that disk");
        return;
    }
    memory_fault() = cannot_keep(std::string("it cannot be written (") + std::strerror(e) + ")");
}

std::string damaged_words(const std::string& aside) {
    return "The program's memory of the disks the shop's folders are on, " + disk_memory_file() +
           ", was damaged (a power cut, a disk fault or an edit): it is set aside as " + aside +
           ", and what could be read of it is kept. Mount the disks of the shop and of its backup folders (plug them "
           "in): the program remembers each disk again as it uses it. Then remove " + aside;
}

// A damaged memory set aside under the lock: the next read is of what
// could be read of it.
bool set_aside(const Found& found) {
    const std::string aside = set_aside_name(disk_memory_file());
    if (::rename(disk_memory_file().c_str(), aside.c_str()) != 0 ||
        !replace_synced(disk_memory_file(), memory_text(found.memory), false)) {
        note_write_failed();
        return false;
    }
    return true;
}

// An older version run again on this home reads only its own two files:
// a disk or a backup folder's disk this memory learns while they are there
// is written into them too (a disk a line; "<device> <0|1> <folder>"), so
// that the older program refuses what this one refuses, and does not
// restore or back up under the empty mount point of a disk it never heard
// of. What this memory forgets stays in them: the older program goes on
// refusing such a disk, toward keeping the shop (its own files are changed
// by hand). Written as the memory is, through a synced file of its own;
// one that cannot be written is left as it was (this memory is the one
// said).
void keep_older_files_up(const DiskMemory& before, const DiskMemory& now) {
    if (!older_files_there()) return;
    const DiskMemory older = older_memory();
    std::vector<std::string> disks;
    for (const std::string& d : now.disks)
        if (std::find(before.disks.begin(), before.disks.end(), d) == before.disks.end() &&
            std::find(older.disks.begin(), older.disks.end(), d) == older.disks.end())
            disks.push_back(d);
    if (!disks.empty()) {
        std::vector<std::string> lines;
        std::ifstream in(older_disks_file());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        in.close();
        lines.insert(lines.end(), disks.begin(), disks.end());
        keep_lines(older_disks_file(), lines);
    }
    std::vector<BackupFolderSeen> folders;
    for (const BackupFolderSeen& b : now.backup_folders) {
        const auto same = [&](const BackupFolderSeen& o) {
            return o.folder == b.folder && o.device == b.device && o.apart == b.apart;
        };
        if (std::none_of(before.backup_folders.begin(), before.backup_folders.end(), same) &&
            std::none_of(older.backup_folders.begin(), older.backup_folders.end(), same))
            folders.push_back(b);
    }
    if (folders.empty()) return;
    // the older file's line of such a folder replaced, the others kept as
    // they are
    std::vector<std::string> lines;
    std::ifstream in(older_backup_disks_file());
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        unsigned long long device = 0;
        int apart = 0;
        std::string folder;
        if (fields >> device >> apart) std::getline(fields >> std::ws, folder);
        if (!folder.empty() && folder.back() == '\r') folder.pop_back();
        const auto named = [&](const BackupFolderSeen& b) { return b.folder == folder; };
        if (folder.empty() || std::none_of(folders.begin(), folders.end(), named)) lines.push_back(line);
    }
    in.close();
    for (const BackupFolderSeen& b : folders)
        lines.push_back(std::to_string(b.device) + " " + (b.apart ? "1" : "0") + " " + b.folder);
    keep_lines(older_backup_disks_file(), lines);
}

// What a writer killed before its rename left (<memory>.new-<process>),
// once that process has ended.
void remove_unfinished_memories() {
    const fs::path file = disk_memory_file();
    const std::string prefix = file.filename().string() + ".new-";
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string pid = name.substr(prefix.size());
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (process_alive(std::atol(pid.c_str()))) continue;
        std::error_code gone;
        fs::remove(it->path(), gone);
    }
}

}  // namespace

std::string disk_memory_file() { return (fs::path(user_odbc_ini()).parent_path() / ".tavrin-disk-memory").string(); }
std::string older_disks_file() { return (fs::path(user_odbc_ini()).parent_path() / ".tavrin-disks").string(); }
std::string older_backup_disks_file() {
    return (fs::path(user_odbc_ini()).parent_path() / ".tavrin-backup-disks").string();
}

std::string set_aside_name(const std::string& file) {
    std::string name = file + ".damaged";
    for (int n = 2;; ++n) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) return name;
        name = file + ".damaged." + std::to_string(n);
    }
}

DiskMemory disk_memory() {
    Found found = find_memory();
    const bool take_over = found.kind == Found::Absent && older_files_there();
    if (found.kind != Found::Damaged && !take_over) return found.memory;
    // set aside, or the older files taken over, under the lock, as another
    // program may be doing it: the memory named from then on is there
    DiskMemory kept;
    change_disk_memory([&](DiskMemory& m) { kept = m; });
    return kept;
}

bool change_disk_memory(const std::function<void(DiskMemory&)>& change) {
    const DiskMemoryLock lock;
    Found found = find_memory();
    // what an unreadable one holds cannot be told: it is not written over
    // (disk_memory_trouble says it while it is so)
    if (found.kind == Found::Unreadable) return false;
    const bool set = found.kind != Found::Damaged || set_aside(found);
    const bool take_over = found.kind == Found::Absent && older_files_there();
    DiskMemory changed = found.memory;
    change(changed);
    if (changed == found.memory && !take_over) return set;
    if (!replace_synced(disk_memory_file(), memory_text(changed), true)) {
        note_write_failed();
        return false;
    }
    memory_fault().clear();
    keep_older_files_up(found.memory, changed);
    remove_unfinished_memories();
    return true;
}

std::string disk_memory_trouble() {
    const std::string file = disk_memory_file();
    const Found found = find_memory();
    if (found.kind == Found::Unreadable) return cannot_keep(found.why);
    // one that could not be written where it belongs
    if (const std::optional<std::string> why = folder_not_written(file, ""))
        return cannot_keep("it cannot be written" + *why);
    if (!memory_fault().empty()) return memory_fault();
    // a damaged memory set aside, until its file is removed
    struct stat st {};
    if (::lstat((file + ".damaged").c_str(), &st) == 0) {
        std::string aside = file + ".damaged";
        for (int n = 2;; ++n) {
            const std::string next = file + ".damaged." + std::to_string(n);
            if (::lstat(next.c_str(), &st) != 0) break;
            aside = next;
        }
        return damaged_words(aside);
    }
    return "";
}

bool try_keeping_disk_memory() {
    const DiskMemoryLock lock;
    const Found found = find_memory();
    // one that cannot be read, or a damaged one, is said as it is
    if (found.kind == Found::Unreadable || found.kind == Found::Damaged) return found.kind == Found::Damaged;
    const std::string file = disk_memory_file();
    bool kept = false;
    if (found.kind == Found::Whole) {
        kept = replace_synced(file, memory_text(found.memory), false);
    } else {
        // none yet: a file of its own where it would be, removed after
        const std::string temp = temp_name(file);
        kept = write_synced(temp, memory_text(found.memory));
        if (kept) ::unlink(temp.c_str());
    }
    if (!kept) {
        note_write_failed();
        return false;
    }
    memory_fault().clear();
    return true;
}

void before_disk_memory_rename(std::function<void()> hook) { rename_hook() = std::move(hook); }

bool keep_lines(const std::string& file, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return replace_synced(file, text, false);
}

}  // namespace db
