/*
 * Keeps the process ids of forked children until each is reaped, by wait() for one or end_all()
 * for the rest, so that no id is signalled once the system may have given it to another process.
 */
#include "support/children.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace testing_support {

Children::~Children() { end_all(); }

pid_t Children::fork() {
    const pid_t p = ::fork();
    if (p == 0) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
        running_.clear();  // the child's own list: none of these are its children
        return 0;
    }
    if (p > 0) running_.push_back(p);
    return p;
}

int Children::wait(pid_t child) {
    const auto it = std::find(running_.begin(), running_.end(), child);
    if (it == running_.end()) return -1;
    // Forgotten before the wait, so a second wait for the same child returns -1 at once.
    running_.erase(it);
    int status = 0;
    pid_t r;
    do r = ::waitpid(child, &status, 0);
    while (r < 0 && errno == EINTR);
    return r == child ? status : -1;
}

void Children::end_all() {
    // All are killed before the first is reaped, so they end side by side.
    for (const pid_t p : running_) ::kill(p, SIGKILL);
    for (const pid_t p : running_) {
        while (::waitpid(p, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    running_.clear();
}

}  // namespace testing_support
