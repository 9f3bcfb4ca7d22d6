/*
 * Puts a layer over SQLite's default file access that hands file calls on to the engine's own
 * files, but answers writes with SQLITE_FULL while one flag is set. install() registers it once
 * per process; connections opened after that reach it through x_open, which pairs each file with
 * the engine's own. The two text functions at the end give the expected message and bring a real
 * one to the same form, whatever disk the test ran on.
 */
#include "support/full_disk.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "form/common/connection_and_errors.h"

namespace testing_support {

namespace {

std::atomic<bool> g_full{false};
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;

// An open file of the layer: the engine's own file follows it in the same
// allocation.
struct File {
    // Must stay first: SQLite knows the file by this member's address, and real() casts that
    // address back to File.
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int x_close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int x_read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), buf, n, at); }
// Refused before the engine's file is touched, so no part of the block is written; reads, locks,
// syncs and truncation still go through.
int x_write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    if (g_full) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buf, n, at);
}
int x_truncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int x_sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int x_file_size(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int x_lock(sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); }
int x_unlock(sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); }
int x_check_reserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int x_file_control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int x_sector_size(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int x_device(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int x_shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int x_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void x_shm_barrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int x_shm_unmap(sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); }
int x_fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return real(f)->pMethods->xFetch(real(f), at, n, out);
}
int x_unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); }

// The methods of a file of the layer, as many as its own file has.
const sqlite3_io_methods* methods_like(const sqlite3_io_methods* own) {
    // Static because SQLite keeps the pointer while the file is open. Filling a table again stores
    // the same values.
    static sqlite3_io_methods by_version[3];
    const int version = own->iVersion < 1 ? 1 : own->iVersion > 3 ? 3 : own->iVersion;
    sqlite3_io_methods& m = by_version[version - 1];
    // SQLite goes by the version to know which methods exist: shared memory from 2, fetching from
    // 3. A file of version 1 gets null for both, since its own table has nothing to forward to.
    m = sqlite3_io_methods{version, x_close, x_read, x_write, x_truncate, x_sync, x_file_size, x_lock, x_unlock,
                           x_check_reserved, x_file_control, x_sector_size, x_device,
                           version >= 2 ? x_shm_map : nullptr, version >= 2 ? x_shm_lock : nullptr,
                           version >= 2 ? x_shm_barrier : nullptr, version >= 2 ? x_shm_unmap : nullptr,
                           version >= 3 ? x_fetch : nullptr, version >= 3 ? x_unfetch : nullptr};
    return &m;
}

int x_open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out_flags) {
    File* file = reinterpret_cast<File*>(f);
    // Stays null when the open fails, which tells SQLite not to call xClose on the file.
    file->base.pMethods = nullptr;
    // The first byte after File, at 16 where pointers take 8 bytes; install() adds the room for it
    // to szOsFile.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = g_real->xOpen(g_real, name, file->real, flags, out_flags);
    if (rc == SQLITE_OK && file->real->pMethods) file->base.pMethods = methods_like(file->real->pMethods);
    return rc;
}

void install() {
    static const bool installed = [] {
        g_real = sqlite3_vfs_find(nullptr);
        if (!g_real) throw std::runtime_error("the engine has no file access to wrap");
        g_vfs = *g_real;
        g_vfs.pNext = nullptr;
        g_vfs.zName = "tavrin-test-full-disk";
        g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
        g_vfs.xOpen = x_open;
        // The 1 makes the layer the default, so connections that name no file access of their own
        // get it.
        if (sqlite3_vfs_register(&g_vfs, 1) != SQLITE_OK) throw std::runtime_error("the full disk was not installed");
        return true;
    }();
    (void)installed;
}

}  // namespace

FullDisk::FullDisk() {
    install();
    g_full = false;
    // A connection opened before the layer was installed still holds the engine's plain files,
    // which fill() could not affect, so it is opened anew. A closed one stays closed.
    if (database::conn().is_open()) {
        database::conn().close();
        db_connect();
    }
}

FullDisk::~FullDisk() { g_full = false; }

void FullDisk::fill() { g_full = true; }
void FullDisk::make_room() { g_full = false; }

std::string full_disk_words(const std::string& db_file) {
    return "The shop's database " + db_file +
           " could not be written: its disk (mounted at <disk>) is full. Nothing was saved; make room on that disk, "
           "then save again.";
}

// Replaces the mount point only when it is the root or a folder above db_file. For /tmp/a/shop.db,
// "(mounted at /tmp)" is changed, but "(mounted at /tm)" is returned as it came, because the slash
// added before comparing rules out half a folder name. A wrong disk in the message therefore still
// fails the comparison.
std::string with_disk_named(std::string said, const std::string& db_file) {
    const std::string before = "(mounted at ";
    const std::size_t from = said.find(before);
    if (from == std::string::npos) return said;
    const std::size_t at = from + before.size(), to = said.find(')', at);
    if (to == std::string::npos) return said;
    const std::string disk = said.substr(at, to - at);
    // a folder above the file, or the root
    if (disk.empty() || (disk != "/" && db_file.rfind(disk + "/", 0) != 0)) return said;
    return said.replace(at, disk.size(), "<disk>");
}

}  // namespace testing_support
