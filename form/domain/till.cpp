#include "form/domain/till.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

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

// Who holds the till, from what its program wrote in the lock file ("" when
// the file says nothing this program wrote: any other text is no one).
std::string holder_in(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return "";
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
    return "process " + pid + " on the computer \"" + host + "\"";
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
}  // namespace

std::string till_name() {
    std::string name;
    if (const char* set = std::getenv("TAVRIN_TILL")) name = set;
    if (name.find_first_not_of(" \t") == std::string::npos) name = host_name();
    if (name.size() > 100) name.resize(100);
    return name;
}

TillClaim::TillClaim(const std::string& folder, const std::string& till) : file_(folder + "/" + file_name_of(till)) {
    held_ = true;
    // Opened to write what holds it; never through a link (the lock's text
    // must not go into another file), and never waiting on a pipe.
    bool writable = true;
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        const int first = errno;
        // A folder in its place, a link, another user's file this user may
        // read: locked all the same, only not written.
        writable = false;
        fd_ = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) {
            struct stat st {};
            // No lock file, and none can be made (no data folder yet, a folder
            // made read-only): the open of the database says what is wrong.
            if (::lstat(file_.c_str(), &st) != 0) return;
            const int err = errno == EACCES || errno == EPERM ? errno : first;
            const std::string why = S_ISLNK(st.st_mode)                ? "it is a link that leads nowhere"
                                    : err == EACCES || err == EPERM ? "the shop's user may not open it"
                                                                    : std::strerror(err);
            problem_ = "The till \"" + till + "\" cannot use its lock file " + file_ + " (" + why +
                       "): remove it, or give the shop's user write access to it. Until then a second program "
                       "of this till is not held back.";
            return;
        }
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            held_ = false;
            holder_ = holder_in(fd_);
        } else {
            problem_ = "The till \"" + till + "\" cannot lock its lock file " + file_ + " (" + std::strerror(err) +
                       "): keep the shop's folder on this PC's own disk, or remove the file. Until then a second "
                       "program of this till is not held back.";
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    if (writable) write_holder(fd_);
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
