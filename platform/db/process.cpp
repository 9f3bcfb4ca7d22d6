/*
 * Probes a pid with signal 0, which delivers nothing; EPERM still proves the process exists.
 */
#include "platform/db/process.h"

#include <cerrno>
#include <csignal>

#include <sys/types.h>

namespace db {

bool process_alive(long pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

}  // namespace db
