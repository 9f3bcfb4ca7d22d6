#pragma once
// A database file opened with the SQLite library itself, outside the ODBC
// connection: building and upgrading the schema, copying a database whole
// (inside platform/db only).
#include <sqlite3.h>

#include <string>

#include "platform/rt/error.h"

namespace db::detail {

// One open file; a failure raises with the engine's words.
struct Db {
    sqlite3* h = nullptr;
    explicit Db(const std::string& file, bool create) {
        int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(file.c_str(), &h, flags, nullptr) != SQLITE_OK) {
            std::string m = h ? sqlite3_errmsg(h) : "cannot open";
            sqlite3_close(h);
            throw rt::Error(rt::ErrProviderFailure, m + ": " + file, "tavrin");
        }
        sqlite3_busy_timeout(h, 5000);
    }
    ~Db() { sqlite3_close(h); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    void exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string m = err ? err : "error";
            sqlite3_free(err);
            throw rt::Error(rt::ErrProviderFailure, m, "tavrin");
        }
    }
    int user_version() {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(h, "PRAGMA user_version", -1, &st, nullptr);
        int v = 0;
        if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW) throw rt::Error(rt::ErrProviderFailure, sqlite3_errmsg(h), "tavrin");
        return v;
    }
};

}  // namespace db::detail
