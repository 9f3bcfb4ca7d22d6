#include "support/short_write.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <vector>

namespace testing_support {

namespace {

// The short write waiting for a watched connection (one at a time).
ShortWrite* g_pending = nullptr;
// The engine's connections opened while watch_waits ran its `open`.
std::vector<sqlite3*>* g_opened = nullptr;

int record_open(sqlite3* h, char**, const sqlite3_api_routines*) {
    if (g_opened) g_opened->push_back(h);
    return SQLITE_OK;
}

// A watched connection waits for the lock: the pending short write commits
// and the connection tries again; with none pending it waits about two
// seconds, as the program's connections do, then gives up.
int on_busy(void*, int tries) {
    if (g_pending) {
        g_pending->commit_now();
        return 1;
    }
    if (tries >= 2000) return 0;
    sqlite3_sleep(1);
    return 1;
}

}  // namespace

void watch_waits(const std::function<void()>& open) {
    std::vector<sqlite3*> opened;
    g_opened = &opened;
    sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(&record_open));
    struct Done {
        ~Done() {
            sqlite3_cancel_auto_extension(reinterpret_cast<void (*)(void)>(&record_open));
            g_opened = nullptr;
        }
    } done;
    open();
    ASSERT_FALSE(opened.empty()) << "no connection was opened to watch";
    // the data source has set its own wait by now: this one takes its place
    for (sqlite3* h : opened) sqlite3_busy_handler(h, &on_busy, nullptr);
}

ShortWrite::ShortWrite(const std::string& db_file, const std::string& sql) {
    EXPECT_EQ(g_pending, nullptr) << "one short write at a time";
    EXPECT_EQ(sqlite3_open(db_file.c_str(), &h_), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(h_, ("BEGIN IMMEDIATE; " + sql).c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "") << "\n" << sql;
    sqlite3_free(err);
    g_pending = this;
}

void ShortWrite::commit_now() {
    if (g_pending == this) g_pending = nullptr;
    if (met_) return;
    met_ = true;
    EXPECT_EQ(sqlite3_exec(h_, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h_);
}

ShortWrite::~ShortWrite() {
    if (g_pending == this) g_pending = nullptr;
    if (!met_) sqlite3_exec(h_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h_);
}

}  // namespace testing_support
