#include "platform/devices/cash_drawer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/rt/error.h"
#include "platform/ui/program.h"

namespace devices {

std::string lpt1_path() {
    const char* env = std::getenv("TAVRIN_LPT1");
    return env && *env ? env : "/dev/lp0";
}

namespace {
// Opens, writes and closes; raises on failure after closing.
void kick(const std::string& path) {
    static const unsigned char pulse[5] = {27, 112, 0, 13, 10};
    // No O_CREAT: a missing device is an error, never a new file. Non-blocking
    // so a printer that is off cannot hang the counter.
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        int number = err == ENOENT ? 53 : (err == EACCES || err == EPERM) ? 70 : 75;
        rt::raise(number, rt::standard_description(number) + ": " + path + " (" + std::strerror(err) + ")",
                  "OpenCash_Drawer");
    }
    std::size_t done = 0;
    int err = 0;
    while (done < sizeof pulse) {
        ssize_t n = ::write(fd, pulse + done, sizeof pulse - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        done += std::size_t(n);
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0)
        rt::raise(57, rt::standard_description(57) + ": " + path + " (" + std::strerror(err) + ")",
                  "OpenCash_Drawer");
}
}  // namespace

std::optional<rt::Error> kick_cash_drawer() {
    try {
        kick(lpt1_path());
    } catch (const rt::Error& e) {
        return e;
    }
    return std::nullopt;
}

bool OpenCash_Drawer(OnFailure on_failure) {
    const auto failure = kick_cash_drawer();
    if (failure && on_failure == OnFailure::Report) ui::report_error(*failure);
    return !failure;
}

}  // namespace devices
