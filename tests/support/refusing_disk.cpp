/*
 * Puts wrappers in place of the system calls in SQLite's unix file layer; for files under one
 * folder they fail with an errno, and otherwise they hand over to the saved real call. The
 * constructor saves the real pointers and installs the wrappers, and the destructor puts them
 * back. In between, refuse() and take_writes() change only two globals that the wrappers read at
 * each call, so a connection already open is affected at its next call. That state belongs to the
 * whole process, so one RefusingDisk may live at a time: a second would save the wrappers as the
 * real calls.
 */
#include "support/refusing_disk.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace testing_support {

namespace {

// What the disk answers now: 0 while it takes writes, else the error; and
// whether it fails reads and opens too.
int g_refusal = 0;
// True only together with g_refusal == EIO; refuse() and take_writes() set the two as a pair.
bool g_broken = false;
std::string g_folder;
sqlite3_vfs* g_unix = nullptr;

// The engine's own system calls, as it had them.
sqlite3_syscall_ptr g_open, g_read, g_pread, g_pread64, g_write, g_pwrite, g_pwrite64, g_ftruncate, g_unlink;

bool under_folder(const std::string& path) {
    return !g_folder.empty() && path.compare(0, g_folder.size(), g_folder) == 0 &&
           (path.size() == g_folder.size() || path[g_folder.size()] == '/');
}

// Whether a write to this open file (a read too, when `reading`) is refused now.
bool refused(int fd, bool reading = false) {
    // Answers before the path is looked up, so a disk that takes writes costs no readlink per
    // call.
    if (g_refusal == 0 || (reading && !g_broken)) return false;
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // A file descriptor carries no name, so the path comes from /proc. readlink adds no
    // terminating zero: the length n ends the string, and a failed call (-1) counts as not
    // refused.
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    return n > 0 && under_folder(std::string(path, std::size_t(n)));
}

int fake_open(const char* path, int flags, int mode) {
    if (g_broken && under_folder(path)) {
        errno = EIO;
        return -1;
    }
    // An open with O_RDONLY alone still goes through, so the engine can read the database on a
    // read-only disk. With a failing disk (EIO, not broken) no open is refused here.
    if (g_refusal == EROFS && (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) && under_folder(path)) {
        errno = EROFS;
        return -1;
    }
    return reinterpret_cast<int (*)(const char*, int, int)>(g_open)(path, flags, mode);
}
ssize_t fake_read(int fd, void* buf, size_t n) {
    if (refused(fd, true)) {
        errno = EIO;
        return -1;
    }
    return reinterpret_cast<ssize_t (*)(int, void*, size_t)>(g_read)(fd, buf, n);
}
ssize_t fake_pread(int fd, void* buf, size_t n, off_t at) {
    if (refused(fd, true)) {
        errno = EIO;
        return -1;
    }
    return reinterpret_cast<ssize_t (*)(int, void*, size_t, off_t)>(g_pread)(fd, buf, n, at);
}
ssize_t fake_pread64(int fd, void* buf, size_t n, off_t at) {
    if (refused(fd, true)) {
        errno = EIO;
        return -1;
    }
    return reinterpret_cast<ssize_t (*)(int, void*, size_t, off_t)>(g_pread64)(fd, buf, n, at);
}
ssize_t fake_write(int fd, const void* buf, size_t n) {
    if (refused(fd)) {
        errno = g_refusal;
        return -1;
    }
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(g_write)(fd, buf, n);
}
ssize_t fake_pwrite(int fd, const void* buf, size_t n, off_t at) {
    if (refused(fd)) {
        errno = g_refusal;
        return -1;
    }
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(g_pwrite)(fd, buf, n, at);
}
ssize_t fake_pwrite64(int fd, const void* buf, size_t n, off_t at) {
    if (refused(fd)) {
        errno = g_refusal;
        return -1;
    }
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(g_pwrite64)(fd, buf, n, at);
}
int fake_ftruncate(int fd, off_t size) {
    if (refused(fd)) {
        errno = g_refusal;
        return -1;
    }
    return reinterpret_cast<int (*)(int, off_t)>(g_ftruncate)(fd, size);
}
int fake_unlink(const char* path) {
    // Only a read-only disk refuses to remove a file; in both EIO cases the removal goes through.
    if (g_refusal == EROFS && under_folder(path)) {
        errno = EROFS;
        return -1;
    }
    return reinterpret_cast<int (*)(const char*)>(g_unlink)(path);
}

// One replaced call: the engine's name for it, the global that keeps the real pointer, and the
// wrapper.
struct Call {
    const char* name;
    sqlite3_syscall_ptr* real;
    sqlite3_syscall_ptr fake;
};
const Call kCalls[] = {
    {"open", &g_open, reinterpret_cast<sqlite3_syscall_ptr>(fake_open)},
    {"read", &g_read, reinterpret_cast<sqlite3_syscall_ptr>(fake_read)},
    {"pread", &g_pread, reinterpret_cast<sqlite3_syscall_ptr>(fake_pread)},
    {"pread64", &g_pread64, reinterpret_cast<sqlite3_syscall_ptr>(fake_pread64)},
    {"write", &g_write, reinterpret_cast<sqlite3_syscall_ptr>(fake_write)},
    {"pwrite", &g_pwrite, reinterpret_cast<sqlite3_syscall_ptr>(fake_pwrite)},
    {"pwrite64", &g_pwrite64, reinterpret_cast<sqlite3_syscall_ptr>(fake_pwrite64)},
    {"ftruncate", &g_ftruncate, reinterpret_cast<sqlite3_syscall_ptr>(fake_ftruncate)},
    {"unlink", &g_unlink, reinterpret_cast<sqlite3_syscall_ptr>(fake_unlink)},
};

}  // namespace

RefusingDisk::RefusingDisk(std::string folder) {
    g_unix = sqlite3_vfs_find("unix");
    // The members that replace system calls came with version 3 of the VFS structure, so the
    // version is tested before xSetSystemCall is read.
    if (!g_unix || g_unix->iVersion < 3 || !g_unix->xSetSystemCall)
        throw std::runtime_error("the engine's file access has no system calls to replace");
    // (as the system names an open file: no link in the way)
    g_folder = std::filesystem::weakly_canonical(folder).string();
    g_refusal = 0;
    // (every variant of the engine's unix file access shares these calls)
    for (const Call& c : kCalls) {
        *c.real = g_unix->xGetSystemCall(g_unix, c.name);
        // A call this build of the engine does not use (pread64, for one, may be absent) comes
        // back null. It is skipped, so its wrapper is never installed and never calls through a
        // null pointer.
        if (*c.real && g_unix->xSetSystemCall(g_unix, c.name, c.fake) != SQLITE_OK)
            throw std::runtime_error(std::string("the engine's call ") + c.name + " could not be replaced");
    }
}

RefusingDisk::~RefusingDisk() {
    g_refusal = 0;
    g_broken = false;
    // Only calls that were saved as non-null were replaced, so only those are put back.
    for (const Call& c : kCalls)
        if (*c.real) g_unix->xSetSystemCall(g_unix, c.name, *c.real);
    g_folder.clear();
}

void RefusingDisk::refuse(How how) {
    g_refusal = how == How::ReadOnly ? EROFS : EIO;
    g_broken = how == How::Broken;
}

void RefusingDisk::take_writes() {
    g_refusal = 0;
    g_broken = false;
}

}  // namespace testing_support
