#include "form/domain/till.h"

#include <unistd.h>

#include <QLockFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

std::string till_name() {
    std::string name;
    if (const char* set = std::getenv("TAVRIN_TILL")) name = set;
    if (name.find_first_not_of(" \t") == std::string::npos) {
        char host[256] = {0};
        name = gethostname(host, sizeof host - 1) == 0 ? std::string(host) : std::string();
    }
    if (name.size() > 100) name.resize(100);
    return name;
}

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
}  // namespace

TillClaim::TillClaim(const std::string& folder, const std::string& till)
    : lock_(std::make_unique<QLockFile>(QString::fromStdString(folder + "/" + file_name_of(till)))) {
    lock_->setStaleLockTime(0);  // stale only when its program is gone, never by age
    // A folder this program may not write (a shop made read-only) holds
    // nobody back either: a lock left there by a crash could not be taken
    // over, and the open of the shop's database then says what is wrong.
    held_ = lock_->tryLock(0) || lock_->error() != QLockFile::LockFailedError ||
            ::access(folder.c_str(), W_OK) != 0;
}

TillClaim::~TillClaim() = default;

std::string till_taken_message(const std::string& till) {
    return "Another tavrin program is already running as till \"" + till +
           "\" on this computer: one program per till. Close it, or start this one with a till name of its own "
           "(TAVRIN_TILL=name tavrin).";
}
