#pragma once
// The statement handles behind a connection's reads and writes, the cache
// that keeps them compiled, and the connection's own ODBC handles (inside
// platform/db only).
#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/db/connection.h"

namespace db {

struct StatementCache;
struct StatementHandle;

// Every statement handle a connection has allocated and not freed: those kept
// in its cache, those lent to reads, those of prepared statements. Closing
// the connection frees them all itself before it disconnects (the driver
// manager would free them at the disconnect, behind the backs of the objects
// that still hold them, which would then free them a second time).
struct LiveHandles {
    std::unordered_set<StatementHandle*> handles;
};

struct StatementHandle {
    SQLHSTMT h = SQL_NULL_HSTMT;
    std::vector<std::string> texts;  // bound parameter buffers
    std::vector<SQLLEN> lens;
    std::vector<std::int64_t> ints;
    std::vector<double> reals;
    // A statement that can come back to its connection's cache.
    std::string sql;
    std::weak_ptr<StatementCache> home;
    bool with_params = false;
    // Its result columns, described once; the columns are bound to
    // `column_data` (kColumnBuffer bytes each), a longer value is read whole
    // with SQLGetData.
    bool described = false;
    std::vector<std::string> names, lowered;
    std::vector<Value::Kind> kinds;
    std::vector<char> column_data;
    std::vector<SQLLEN> column_lens;
    // the connection's list of live handles, while the handle is on it
    std::weak_ptr<LiveHandles> live;
    // freed by its connection's close (h is null from then on)
    bool ended = false;
    void free_now() {
        if (h) SQLFreeHandle(SQL_HANDLE_STMT, h);
        h = SQL_NULL_HSTMT;
    }
    ~StatementHandle() {
        if (auto l = live.lock()) l->handles.erase(this);
        free_now();
    }
};

// The statements a connection keeps prepared, by their SQL text: compiling a
// statement costs more than running it for the short reads and writes of the
// counter. A handle is lent out while its statement runs and its result is
// read, and comes back when the result is closed.
struct StatementCache {
    static constexpr std::size_t kKept = 128;
    std::list<std::unique_ptr<StatementHandle>> kept;  // the most recently used first
    std::unordered_map<std::string, std::list<std::unique_ptr<StatementHandle>>::iterator> by_sql;

    std::unique_ptr<StatementHandle> take(const std::string& sql) {
        auto it = by_sql.find(sql);
        if (it == by_sql.end()) return nullptr;
        auto s = std::move(*it->second);
        kept.erase(it->second);
        by_sql.erase(it);
        return s;
    }
    void keep(std::unique_ptr<StatementHandle> s);
    void clear() {
        by_sql.clear();
        kept.clear();
    }
};

namespace detail {
constexpr std::size_t kColumnBuffer = 256;

// The SQLite driver keeps a statement compiled between runs only when it
// reads (its text starts as a query does): a write is compiled again at
// every run, with every trigger it fires, which costs more than the write
// itself. A write that starts with a WITH clause goes the way of a read, so
// a data-changing statement is given one that names nothing it uses.
constexpr std::string_view kKeptWrite = "WITH kept_write(k) AS (SELECT 1) ";

bool changes_data(std::string_view sql);

// Gives a handle back to the cache of the connection it came from, when that
// connection is still open and the handle can run again as it is. A handle
// of a statement without parameters is kept only when its result was read
// to the end (or it had none): the driver resumes a result left half read
// when the same handle runs again without new parameters.
void give_back(std::unique_ptr<StatementHandle>& s, bool read_whole);

// The result's columns: names, kinds and their bound buffers, once for a
// statement however often it runs.
void describe(StatementHandle& s);
}  // namespace detail

struct Connection::Impl {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool open = false;
    // replaced at every close: handles lent out before it are not kept
    std::shared_ptr<StatementCache> cache = std::make_shared<StatementCache>();
    std::shared_ptr<LiveHandles> live = std::make_shared<LiveHandles>();
    // Before a disconnect: every statement of the connection freed here, the
    // handles still held elsewhere (an open or finished read, a prepared
    // statement) left empty and marked ended.
    void drop_statements() {
        cache->clear();
        cache = std::make_shared<StatementCache>();
        for (StatementHandle* s : live->handles) {
            s->free_now();
            s->ended = true;
            s->live.reset();
        }
        live = std::make_shared<LiveHandles>();
    }
    ~Impl() {
        drop_statements();
        if (open) SQLDisconnect(dbc);
        if (dbc) SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        if (env) SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
};

}  // namespace db
