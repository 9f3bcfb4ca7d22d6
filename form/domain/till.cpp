#include "form/domain/till.h"

#include <unistd.h>

#include <QLockFile>
#include <QString>
#include <QSysInfo>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/ui/program.h"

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

// Whether a lock file was written on another computer: the lines of a lock
// are its program's process, the program's name, the computer's host name
// and, from newer writers, the computer's machine id and its boot's id. A
// host name or a machine id other than this computer's tells (two PCs may
// share a host name, a copied system its name too). `host` gets the name.
bool written_elsewhere(const std::string& file, std::string& host) {
    std::ifstream in(file);
    std::string pid, program, machine;
    if (!std::getline(in, pid) || !std::getline(in, program) || !std::getline(in, host) || host.empty())
        return false;
    if (host != QSysInfo::machineHostName().toStdString()) return true;
    return std::getline(in, machine) && !machine.empty() && machine != QSysInfo::machineUniqueId().toStdString();
}
}  // namespace

TillClaim::TillClaim(const std::string& folder, const std::string& till)
    : file_(folder + "/" + file_name_of(till)), lock_(std::make_unique<QLockFile>(QString::fromStdString(file_))) {
    lock_->setStaleLockTime(0);  // stale only when its program is gone, never by age
    bool locked = lock_->tryLock(0);
    std::string host;
    if (!locked && lock_->error() == QLockFile::LockFailedError && written_elsewhere(file_, host)) {
        // written on another computer: its program does not run here
        if (lock_->removeStaleLockFile() && lock_->tryLock(0)) {
            locked = true;
            std::fprintf(stderr,
                         "tavrin: till \"%s\" was locked by a program on the computer \"%s\" (%s); this computer "
                         "takes it over\n",
                         till.c_str(), host.c_str(), file_.c_str());
        }
    }
    // A folder this program may not write (a shop made read-only) holds
    // nobody back either: a lock left there by a crash could not be taken
    // over, and the open of the shop's database then says what is wrong.
    held_ = locked || lock_->error() != QLockFile::LockFailedError || ::access(folder.c_str(), W_OK) != 0;
    if (locked) at_end_ = ui::at_end([this] { release(); });
}

void TillClaim::release() {
    at_end_ = 0;
    lock_->unlock();
}

TillClaim::~TillClaim() {
    if (at_end_) ui::forget_at_end(at_end_);
}

std::string till_taken_message(const std::string& till, const std::string& lock_file) {
    return "Another tavrin program is already running as till \"" + till +
           "\" on this computer: one program per till. Close it, or start this one with a till name of its own "
           "(TAVRIN_TILL=name tavrin). The till's lock file: " + lock_file;
}
