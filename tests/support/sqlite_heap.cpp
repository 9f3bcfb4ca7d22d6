#include "support/sqlite_heap.h"

#include "platform/rt/address_sanitizer.h"

#if defined(TAVRIN_ADDRESS_SANITIZER)

#include <sanitizer/asan_interface.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

// the C library's own allocator, which the sanitizer's malloc() replaces
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void __libc_free(void* block);

namespace testing_support {

namespace {

// A block: a header (the size asked for), the bytes asked for, rounded up
// to 8, and a tail of 16. The header and the tail are poisoned while the
// block is held, the whole block once it is freed.
constexpr std::size_t header = 16;
constexpr std::size_t tail = 16;
// Freed blocks are held back, poisoned, until this many bytes of later
// frees have come, then handed back to the C library unpoisoned (it may
// give a large block's pages back to the system, whose next mapping there
// is no block of SQLite's). Deeper costs dearly: 1 MB took a quarter more
// time than 256 KB, 4 MB half as much again.
constexpr std::size_t held_back_bytes = 256 * 1024;
constexpr std::size_t held_back_most = 16384;

// (a function with the sanitizer on is not inlined into one without it)
__attribute__((no_sanitize("address"))) std::size_t rounded(std::size_t n) { return (n + 7) & ~std::size_t(7); }
__attribute__((no_sanitize("address"))) std::size_t whole(std::size_t n) { return header + rounded(n) + tail; }

std::atomic<long> g_blocks{0};
std::mutex g_held_mutex;
// the blocks held back, oldest first from g_held_first, each with its whole
// size: kept here, the oldest block's own header (long out of the cache)
// is not read again to hand it back
struct Held {
    char* block;
    std::size_t size;
};
Held g_held[held_back_most];
std::size_t g_held_first = 0, g_held_count = 0, g_held_bytes = 0;

__attribute__((no_sanitize("address"))) std::size_t size_of(const char* block) {
    return *reinterpret_cast<const std::size_t*>(block);
}

__attribute__((no_sanitize("address"))) void* take(int asked) {
    const std::size_t n = asked > 0 ? std::size_t(asked) : 0;
    char* block = static_cast<char*>(__libc_malloc(whole(n)));
    if (!block) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = n;
    ASAN_POISON_MEMORY_REGION(block, header);
    ASAN_POISON_MEMORY_REGION(block + header + n, rounded(n) - n + tail);
    g_blocks.fetch_add(1, std::memory_order_relaxed);
    return block + header;
}

__attribute__((no_sanitize("address"))) void give_back(void* p) {
    if (!p) return;
    char* block = static_cast<char*>(p) - header;
    const std::size_t size = whole(size_of(block));
    ASAN_POISON_MEMORY_REGION(block, size);
    g_blocks.fetch_sub(1, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(g_held_mutex);
    while (g_held_count > 0 && (g_held_count == held_back_most || g_held_bytes + size > held_back_bytes)) {
        const Held oldest = g_held[g_held_first];
        g_held_first = (g_held_first + 1) % held_back_most;
        --g_held_count;
        g_held_bytes -= oldest.size;
        ASAN_UNPOISON_MEMORY_REGION(oldest.block, oldest.size);
        __libc_free(oldest.block);
    }
    g_held[(g_held_first + g_held_count) % held_back_most] = {block, size};
    ++g_held_count;
    g_held_bytes += size;
}

__attribute__((no_sanitize("address"))) int size_given(void* p) {
    return p ? int(size_of(static_cast<char*>(p) - header)) : 0;
}

void* take_again(void* p, int asked) {
    if (!p) return take(asked);
    void* moved = take(asked);
    if (!moved) return nullptr;
    const int had = size_given(p);
    std::memcpy(moved, p, std::size_t(had < asked ? had : asked));
    give_back(p);
    return moved;
}

int round_up(int n) { return int(rounded(std::size_t(n))); }
int start(void*) { return SQLITE_OK; }
void stop(void*) {}

// At the program's end every block must be back: a connection, statement,
// backup or message never closed or freed holds its blocks. The list of
// extensions started with every connection is SQLite's own and is freed
// first.
void check_all_back() {
    sqlite3_reset_auto_extension();
    const long held = g_blocks.load();
    if (held == 0) return;
    std::fprintf(stderr,
                 "sqlite_heap: %ld block(s) of SQLite's memory were never freed: a database connection, "
                 "statement, backup or message the program or a test did not close or free (run again with "
                 "TAVRIN_TEST_SQLITE_HEAP=sanitizer for where each was made)\n",
                 held);
    std::fflush(stderr);
    _exit(23);  // as the sanitizer's leak check ends a program
}

}  // namespace

void put_sqlite_on_own_heap() {
    if (const char* heap = std::getenv("TAVRIN_TEST_SQLITE_HEAP"); heap && std::strcmp(heap, "sanitizer") == 0) return;
    static const sqlite3_mem_methods methods = {take, give_back, take_again, size_given, round_up, start, stop, nullptr};
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite_heap: SQLite was started before its memory could be set\n");
        std::abort();
    }
    std::atexit(check_all_back);
}

}  // namespace testing_support

#else

namespace testing_support {
void put_sqlite_on_own_heap() {}
}  // namespace testing_support

#endif
