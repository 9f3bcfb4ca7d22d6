#pragma once
// What the sanitizers of the Debug build report, set once in code so that
// every run agrees (ctest, a test program run by hand, the program itself).
// Include this in exactly one file of each program: the one with main().
//
// Leak checking stays on for the whole program. Left out, by library name,
// are only the leaks of the SQLite ODBC driver: on every connection it reads
// its data-source options through the ODBC installer library (libodbcinst),
// whose copies of them are never freed. Both libraries are unloaded when the
// connection closes, and a report made after that cannot name them, so the
// data layer also leaves out what is allocated inside the driver's connect
// call (db::Connection::open).
//
// Freed memory is held back (the quarantine) 32 MB deep rather than the
// default 256 MB: a use after free is still caught while 32 MB of other
// frees have not pushed the block out, and a test no longer spends half its
// time mapping and filling fresh pages for the quarantine (each connection
// parses the whole schema). A use that comes later is what the Release pass
// under valgrind is for (scripts/test).
//
// A local used after its function returned (a callback that captured it by
// reference and runs later from the event loop) is reported too
// (detect_stack_use_after_return): each call's locals are kept in a frame
// of their own, poisoned once it returns. GCC and clang both compile the
// check into every function by default and leave it to this option. It
// cost six test programs' runs about 4 % more CPU time and 10 MB more
// memory a process (docs/developers.md).
//
// The leak check runs when the process exits. Qt paints large areas with the
// help of its global thread pool, whose threads are told to stop when the
// application object goes away; they are detached, so the application's end
// waits only until each says it is done, not until it is gone. A thread
// still freeing its own data when the check looks is reported as a leak of
// that data (152 bytes from libQt6Core, now and then, on a loaded machine).
// So the process waits, at exit and before the check, until its other
// threads are gone, at most two seconds.

#include "platform/rt/address_sanitizer.h"

#if defined(TAVRIN_ADDRESS_SANITIZER)
#include <dirent.h>
#include <time.h>

#include <cstdlib>

namespace tavrin_sanitizers {
inline int threads_of_this_process() {
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return -1;
    int n = 0;
    while (const dirent* e = readdir(dir))
        if (e->d_name[0] != '.') ++n;
    closedir(dir);
    return n;
}
inline void wait_for_other_threads() {
    for (int waited_ms = 0; waited_ms < 2000; ++waited_ms) {
        const int n = threads_of_this_process();
        if (n <= 1) return;
        const timespec ms{0, 1000 * 1000};
        nanosleep(&ms, nullptr);
    }
}
// registered before main and after the sanitizer's own exit hook, so it runs
// after main's objects are gone and before the leak check
inline const bool wait_registered = std::atexit(wait_for_other_threads) == 0;
}  // namespace tavrin_sanitizers

extern "C" {
__attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "detect_leaks=1:detect_stack_use_after_return=1:quarantine_size_mb=32";
}
__attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libsqlite3odbc\n"
           "leak:libodbcinst\n";
}
__attribute__((used, visibility("default"))) const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
}
#endif
