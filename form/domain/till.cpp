#include "form/domain/till.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/db/process.h"

namespace till {

// the seams for tests
std::function<std::optional<std::string>()> lock_list;
std::function<void()> between_open_and_lock;

namespace {
// The till's name as a file name: letters, digits, '-', '_' and '.' as they
// are, every other byte as %XX, so two names never share a lock.
std::string file_name_of(const std::string& till) {
    std::string out;
    for (unsigned char c : till) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            (c == '.' && !out.empty())) {
            out += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return "till-" + out + ".lock";
}

constexpr char kHeading[] = "tavrin till lock";

std::string host_name() {
    char host[256] = {0};
    return gethostname(host, sizeof host - 1) == 0 ? std::string(host) : std::string();
}

using db::process_alive;

std::string process_words(long pid, const std::string& host) {
    return "process " + std::to_string(pid) + " on the computer \"" + host + "\"";
}

// The process of this computer that holds a lock (flock) on the file
// `dev`/`ino`, from the system's list of locks: its number, -1 when one is
// held by a process this one cannot see, 0 when none is held, none when the
// list cannot be read.
std::optional<long> lock_holder(dev_t dev, ino_t ino) {
    std::string text;
    if (lock_list) {
        const std::optional<std::string> seen = lock_list();
        if (!seen) return std::nullopt;
        text = *seen;
    } else {
        std::ifstream list("/proc/locks");
        if (!list) return std::nullopt;
        text.assign(std::istreambuf_iterator<char>(list), {});
        if (list.bad()) return std::nullopt;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // "1: FLOCK  ADVISORY  WRITE 4711 fe:00:10954414 0 EOF"; a waiter's
        // line has "->" after the number
        std::istringstream words(line);
        std::string number, kind, mode, access, pid, file;
        if (!(words >> number >> kind) || kind != "FLOCK" || !(words >> mode >> access >> pid >> file)) continue;
        unsigned major_no = 0, minor_no = 0;
        unsigned long long inode = 0;
        if (std::sscanf(file.c_str(), "%x:%x:%llu", &major_no, &minor_no, &inode) != 3) continue;
        if (major_no != major(dev) || minor_no != minor(dev) || inode != ino) continue;
        const long n = std::atol(pid.c_str());
        return n > 0 ? n : -1;
    }
    return 0L;
}

// Who holds the till whose lock file `fd` is open and locked by another:
// the process the system names as holding the lock, else the one the file
// names when it is on another computer, or on this one and running ("" when
// neither is known: a process that has ended is nobody).
std::string holder_in(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return "";
    const std::string here = host_name();
    const std::optional<long> locker = lock_holder(st.st_dev, st.st_ino);
    if (locker && *locker > 0 && process_alive(*locker)) return process_words(*locker, here);
    if (!S_ISREG(st.st_mode)) return "";
    char buf[1024];
    const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
    if (n <= 0) return "";
    std::istringstream in(std::string(buf, std::size_t(n)));
    std::string heading, process, computer;
    if (!std::getline(in, heading) || heading != kHeading || !std::getline(in, process) ||
        !std::getline(in, computer))
        return "";
    const auto tail = [](const std::string& line, const std::string& key) {
        return line.rfind(key, 0) == 0 ? line.substr(key.size()) : std::string();
    };
    const std::string pid = tail(process, "process "), host = tail(computer, "computer ");
    if (pid.empty() || pid.size() > 10 || pid.find_first_not_of("0123456789") != std::string::npos) return "";
    if (host.empty() || host.size() > 255 ||
        std::any_of(host.begin(), host.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f || c == '"'; }))
        return "";
    // a process of this computer is named only while it runs, and only when
    // the system's list of locks cannot say who holds the lock
    if (host == here && (locker || !process_alive(std::atol(pid.c_str())))) return "";
    return process_words(std::atol(pid.c_str()), host);
}

// Says in the lock file which process on which computer holds the till.
void write_holder(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
    const std::string text =
        std::string(kHeading) + "\nprocess " + std::to_string(::getpid()) + "\ncomputer " + host_name() + "\n";
    if (::ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] const ssize_t n = ::pwrite(fd, text.data(), text.size(), 0);
}

// Whether `path` still names the file open as `fd` (not removed or replaced
// since it was opened).
bool still_named(int fd, const std::string& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// Whether "not in the system's list of locks" means that nobody holds a
// lock on a file of `folder`: a lock this program takes on a scratch file
// there (nameless, or named only for the moment of its making) is found in
// the list by the matching the real check uses (lock_holder).
enum class LockList { Works, Blind, NoScratchFile };
LockList lock_list_in(const std::string& folder, int& err) {
    int fd = ::open(folder.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::string name = folder + "/.till-probe.XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            err = errno;
            return LockList::NoScratchFile;
        }
        ::unlink(name.c_str());
    }
    struct stat st {};
    LockList seen = LockList::Blind;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0) {
        const std::optional<long> locker = lock_holder(st.st_dev, st.st_ino);
        if (locker && *locker != 0) seen = LockList::Works;
    }
    ::close(fd);
    return seen;
}

// The name of a user of this computer ("uid 1234" when it has none).
std::string user_name(uid_t uid) {
    std::vector<char> buf(16384);
    passwd pw {};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name && *found->pw_name)
        return found->pw_name;
    return "uid " + std::to_string(uid);
}

// A lock file this program can write: a file, not a link, open for
// reading and writing (-1 and errno else).
int open_usable(const std::string& path, int create) {
    const int fd = ::open(path.c_str(), O_RDWR | create | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = ENODEV;  // something that is no file
        return -1;
    }
    return fd;
}

// What is wrong with a lock file that cannot be used, in the shop's words.
std::string unusable_why(const std::string& path, int err) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            struct stat target {};
            return ::stat(path.c_str(), &target) == 0 ? "it is a link to another file" : "it is a link that leads nowhere";
        }
        if (!S_ISREG(st.st_mode)) return "it is not a file";
        if (st.st_uid != ::geteuid()) return "it belongs to another user, and the shop's user may not open it";
    }
    if (err == EACCES || err == EPERM) return "the shop's user may not open it";
    return "it cannot be opened";
}

// One program at a time replaces a till's lock file: a lock on the data
// folder itself, held for the moment of the replacement.
class FolderGuard {
public:
    explicit FolderGuard(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderGuard() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;

private:
    int fd_;
};

std::string again() { return " Until then tavrin does not start as this till."; }

// "The shop's folder /srv/shop/data cannot be written by user "anna"", and
// why when it is not the folder's mode.
std::string unwritable_folder(const std::string& folder, int err) {
    return "The shop's folder " + folder + " cannot be written by user \"" + user_name(::geteuid()) + "\"" +
           (err == EROFS ? " (its disk is mounted read-only)" : "");
}

// ", \"root\"": the owner of `folder` as the fix names it ("" when unknown).
std::string owner_of(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return "";
    return ", \"" + user_name(st.st_uid) + "\"";
}

// The refusal of a till whose folder the shop's user cannot write (`err`:
// why), naming the folder, the user, the till's lock file and the fix.
std::string folder_refusal(const std::string& folder, const std::string& till, const std::string& file, int err) {
    return unwritable_folder(folder, err) + ": the till \"" + till + "\" keeps its lock file " + file + " there. " +
           (err == EROFS ? std::string("Mount that disk for writing")
                         : "Give that user the right to write it (or run the program as its owner" + owner_of(folder) +
                               ")") +
           ", then start the program again." + again();
}

}  // namespace

std::string till_lock_folder(const std::string& database_file, const std::string& otherwise) {
    if (database_file.empty()) return otherwise;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path file = fs::absolute(database_file, ec);
    if (ec) file = database_file;
    // the same file named through a link is the same file
    if (fs::path seen = fs::weakly_canonical(file, ec); !ec) file = seen;
    return file.lexically_normal().parent_path().string();
}

std::string till_name() {
    std::string name;
    if (const char* set = std::getenv("TAVRIN_TILL")) name = set;
    if (name.find_first_not_of(" \t") == std::string::npos) name = host_name();
    if (name.size() > 100) name.resize(100);
    return name;
}

TillClaim::TillClaim(const std::string& folder, const std::string& till) : file_(folder + "/" + file_name_of(till)) {
    const std::string named = "The till \"" + till + "\"";
    // The data folder, owner-only as the set-up makes it, when it is not
    // there yet: a data source may name a database elsewhere.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        if (std::filesystem::create_directories(folder, ec))
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
        if (!std::filesystem::is_directory(folder, ec)) {
            refusal_ = named + " has no folder for its lock file: " + folder +
                       " cannot be made. Give the shop's user a folder of its own there (or name one in "
                       "TAVRIN_ROOT), then start the program again." + again();
            return;
        }
    }
    for (int attempt = 0; attempt < 10; ++attempt) {
        bool writable = true;
        int fd = open_usable(file_, O_CREAT);
        if (fd < 0) {
            const int err = errno;
            struct stat st {};
            const bool there = ::lstat(file_.c_str(), &st) == 0;
            if (!there && (err == EACCES || err == EPERM || err == EROFS)) {
                // no file, and none can be made: the folder is not the
                // shop's user's to write
                refusal_ = folder_refusal(folder, till, file_, err);
                return;
            }
            if (!there) continue;  // removed meanwhile: made anew
            if (S_ISDIR(st.st_mode)) {
                // a folder in its place may hold the shop's own files: it is
                // locked as it is, and says nothing of its holder
                fd = ::open(file_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                writable = false;
                if (fd < 0) {
                    refusal_ = named + " cannot use its lock file " + file_ +
                               " (it is a folder the shop's user may not open): remove it as its owner, then start "
                               "the program again." + again();
                    return;
                }
            } else {
                // Replaced, one program at a time. A file that is usable by
                // now was replaced by another program meanwhile; one that a
                // running program holds a lock on (a program of another
                // user) holds the till.
                FolderGuard guard(folder);
                if (const int now = open_usable(file_, 0); now >= 0) {
                    ::close(now);
                    continue;
                }
                if (::lstat(file_.c_str(), &st) != 0) continue;
                const std::string why = unusable_why(file_, err);
                // a file (another user's) may be held by a running program:
                // replaced only when the list of locks shows that none is
                bool replace = true;
                int scratch_err = 0;
                if (S_ISREG(st.st_mode)) {
                    const std::optional<long> locker = lock_holder(st.st_dev, st.st_ino);
                    if (locker && *locker != 0) {
                        if (*locker > 0 && process_alive(*locker)) holder_ = process_words(*locker, host_name());
                        return;
                    }
                    // (a folder where no file can be made has the file
                    // locked as it is below, if at all: nothing is replaced)
                    const LockList list = lock_list_in(folder, scratch_err);
                    if (list == LockList::Blind) {
                        refusal_ = named + " cannot use its lock file " + file_ + " (" + why +
                                   "), and this computer cannot tell whether a running program holds it: the "
                                   "system's list of locks (/proc/locks) " +
                                   (locker ? "does not show the locks taken in the folder " + folder
                                           : std::string("cannot be read")) +
                                   ". Make sure no tavrin program runs as this till, remove the file as its owner "
                                   "(sudo rm " + file_ + "), then start the program again." + again();
                        return;
                    }
                    // no scratch file there: neither is a new lock file
                    replace = list == LockList::Works;
                }
                if (replace && ::unlink(file_.c_str()) == 0) {
                    // (made anew here, or by a program starting meanwhile)
                    const int made = ::open(file_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
                    if (made >= 0 || errno == EEXIST) {
                        if (made >= 0) ::close(made);
                        continue;  // opened and locked as any other
                    }
                }
                // Not to be replaced (a folder the shop's user may not write):
                // a file it may read is locked all the same, only not written.
                fd = ::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
                struct stat opened {};
                if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
                    ::close(fd);
                    fd = -1;
                }
                writable = false;
                if (fd < 0) {
                    const int cause = scratch_err ? scratch_err : errno;
                    refusal_ = named + " cannot use its lock file " + file_ + " (" + why + ") and cannot make it anew: " +
                               (cause == EROFS ? "the disk of the folder " + folder + " is mounted read-only"
                                               : "the shop's user \"" + user_name(::geteuid()) +
                                                     "\" may not write the folder " + folder) +
                               ". Remove the file as its owner (sudo rm " + file_ +
                               "), or give the shop's user write access to the folder, then start the program "
                               "again." + again();
                    return;
                }
            }
        }
        if (between_open_and_lock) between_open_and_lock();
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            if (err == EWOULDBLOCK) {
                holder_ = holder_in(fd);
            } else {
                refusal_ = named + " cannot lock its lock file " + file_ + ": the disk of the folder " + folder +
                           " keeps no locks (a network folder?). Keep the shop's folder on this PC's own disk, "
                           "then start the program again." + again();
            }
            ::close(fd);
            return;
        }
        // the file that is named so now: another program may have replaced
        // it between the open and the lock
        if (!still_named(fd, file_)) {
            ::close(fd);
            continue;
        }
        // A folder the shop's user cannot write holds no shop (the database
        // makes its log beside itself at every open): said as where there
        // is no lock file, rather than left to the database's open, old lock
        // file or not.
        if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0 &&
            (errno == EACCES || errno == EPERM || errno == EROFS)) {
            const int err = errno;
            ::close(fd);
            refusal_ = folder_refusal(folder, till, file_, err);
            return;
        }
        fd_ = fd;
        held_ = true;
        if (writable) write_holder(fd_);
        return;
    }
    refusal_ = named + " cannot use its lock file " + file_ +
               ": it is replaced again and again by another program. Close the other tavrin programs of this "
               "till, then start the program again." + again();
}

TillClaim::~TillClaim() {
    // the lock ends with the descriptor; the file stays for the next start
    if (fd_ >= 0) ::close(fd_);
}

std::string till_taken_message(const std::string& till, const std::string& lock_file, const std::string& holder) {
    return "Another tavrin program is already running as till \"" + till + "\"" +
           (holder.empty() ? std::string(" on this computer") : " (" + holder + ")") +
           ": one program per till. Close it, or start this one with a till name of its own "
           "(TAVRIN_TILL=name tavrin). The till's lock file: " + lock_file;
}

}  // namespace till
