#include "platform/db/connection.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <list>
#include <unordered_map>
#include <unordered_set>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/db/database.h"
#include "platform/db/sqlite_dialect.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"

namespace db {

namespace {

const char* kSource = "Microsoft OLE DB Provider for ODBC Drivers";
// "Operation is not allowed when the object is closed."
constexpr int kErrReadEnded = 3704;
// The SQLite driver waits for a lock about twice the timeout it is given
// (measured: 1500 ms gave 3 s, 2000 ms 4 s), so 1000 ms answers "busy" after
// the two seconds the data source promises.
constexpr int kBusyTimeoutMs = 1000;
constexpr int kPageCacheKb = 10 * 1024;

// A connection of this program is used by one thread at a time, so SQLite
// (which the driver runs inside the program) need not lock each connection
// around every call, nor keep its memory count under a lock at every
// allocation: a long read makes millions of such calls. Set before SQLite
// starts (that is, before the program's first connect); afterwards SQLite
// refuses the change and keeps its defaults.
const bool kSqliteUnlocked = [] {
    sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
}();

struct Diag {
    std::string state;
    SQLINTEGER native = 0;
    std::string message;
};

Diag read_diag(SQLSMALLINT type, SQLHANDLE h) {
    Diag d;
    SQLCHAR state[8] = {0};
    SQLCHAR msg[1024] = {0};
    SQLSMALLINT len = 0;
    if (h && SQL_SUCCEEDED(SQLGetDiagRec(type, h, 1, state, &d.native, msg, sizeof msg, &len))) {
        d.state = reinterpret_cast<char*>(state);
        d.message = reinterpret_cast<char*>(msg);
    }
    return d;
}

std::string lower(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// `name` equal to `lowered` (already lower case) ignoring case, without a
// copy: a report reads a dozen fields by name on each of thousands of rows.
bool same_name(std::string_view name, std::string_view lowered) {
    if (name.size() != lowered.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (char(std::tolower(static_cast<unsigned char>(name[i]))) != lowered[i]) return false;
    return true;
}

// The column a constraint message names, or "" when it names none:
// "CHECK constraint failed: length([user]) <= 50" gives user; after
// "constraint failed: " or the number check's own words, "new_item1.Sell_rate"
// gives Sell_rate and "seles_money.0.5" gives 0.5.
std::string named_field(const std::string& msg) {
    const std::string lm = lower(msg);
    std::size_t at = lm.find("length(");
    if (at != std::string::npos) {
        at += 7;
        const std::size_t end = msg.find(')', at);
        if (end == std::string::npos) return {};
        std::string name = msg.substr(at, end - at);
        std::erase(name, '[');
        std::erase(name, ']');
        return name;
    }
    for (std::string_view marker : {"the shop can hold: ", "constraint failed: "}) {
        at = lm.find(marker);
        if (at == std::string::npos) continue;
        at += marker.size();
        std::string name;
        while (at < msg.size() && (std::isalnum(static_cast<unsigned char>(msg[at])) || msg[at] == '_' ||
                                   msg[at] == '.'))
            name += msg[at++];
        const auto dot = name.find('.');
        return dot == std::string::npos ? std::string() : name.substr(dot + 1);
    }
    return {};
}

std::string with_field(const std::string& words, const std::string& field) {
    return field.empty() ? words : words + ": " + field;
}

// Turn a driver failure into the error numbers the windows act on.
[[noreturn]] void raise_diag(SQLSMALLINT type, SQLHANDLE h, const char* what) {
    Diag d = read_diag(type, h);
    std::string msg = d.message.empty() ? std::string(what) + " failed" : d.message;
    std::string lm = lower(msg);
    if (lm.find("check constraint failed: length(") != std::string::npos ||
        lm.find("too_long") != std::string::npos || lm.find("too long") != std::string::npos ||
        lm.find("would be truncated") != std::string::npos || d.state == "22001")
        throw rt::Error(rt::ErrTextTooLong,
                        with_field(rt::standard_description(rt::ErrTextTooLong), named_field(msg)), kSource);
    // a money or quantity column refusing text, an infinity or a figure past
    // its bound (schema/010_number_checks.sql, in their lean form in 012)
    if (lm.find("not a number the shop can hold") != std::string::npos)
        throw rt::Error(rt::ErrDbBadNumber,
                        with_field(rt::standard_description(rt::ErrDbBadNumber), named_field(msg)), kSource);
    if (d.state.rfind("08", 0) == 0 || d.state == "IM002" || d.state == "IM003" ||
        d.state == "HYT00" || d.state == "HYT01" || lm.find("unable to open database") != std::string::npos ||
        lm.find("disk i/o error") != std::string::npos)
        throw rt::Error(rt::ErrProviderFailure, msg, kSource);
    // The driver's own codes (SQLite's result codes) never reach a window as
    // they are: they would read as the run time's numbers (5, 13 ...).
    const int code = int(d.native) & 0xff;  // the primary code of an extended one
    if (code == 5 || code == 6 || lm.find("database is locked") != std::string::npos ||
        lm.find("database table is locked") != std::string::npos)
        throw rt::Error(rt::ErrDbBusy, rt::standard_description(rt::ErrDbBusy), kSource);
    if (code == 8 || lm.find("readonly database") != std::string::npos ||
        lm.find("read-only") != std::string::npos)
        throw rt::Error(rt::ErrDbReadOnly, rt::standard_description(rt::ErrDbReadOnly), kSource);
    if (code == 13 || lm.find("disk is full") != std::string::npos)
        throw rt::Error(rt::ErrDbDiskFull, rt::standard_description(rt::ErrDbDiskFull), kSource);
    if (code == 19 || lm.find("constraint failed") != std::string::npos)
        throw rt::Error(rt::ErrDbRule, with_field(rt::standard_description(rt::ErrDbRule), named_field(msg)),
                        kSource);
    throw rt::Error(d.native ? rt::ErrDbCommand : rt::ErrProviderFailure, msg, kSource);
}

Value::Kind kind_of(SQLSMALLINT sqltype, const std::string& type_name) {
    std::string t = lower(type_name);
    switch (sqltype) {
    case SQL_TINYINT: case SQL_SMALLINT: case SQL_INTEGER: case SQL_BIGINT: case SQL_BIT:
        return Value::Kind::Integer;
    case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE: case SQL_NUMERIC: case SQL_DECIMAL:
        return Value::Kind::Real;
    case SQL_TYPE_DATE: case SQL_DATE: case SQL_TYPE_TIMESTAMP: case SQL_TIMESTAMP:
        return Value::Kind::Date;
    case SQL_TYPE_TIME: case SQL_TIME:
        return Value::Kind::Time;
    default:
        break;
    }
    if (t == "money" || t == "amount" || t == "qty") return Value::Kind::Real;
    return Value::Kind::Text;
}

}  // namespace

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

void StatementCache::keep(std::unique_ptr<StatementHandle> s) {
    if (by_sql.count(s->sql)) return;  // one kept a statement is enough
    kept.push_front(std::move(s));
    by_sql.emplace(kept.front()->sql, kept.begin());
    if (kept.size() > kKept) {
        by_sql.erase(kept.back()->sql);
        kept.pop_back();
    }
}

namespace {
constexpr std::size_t kColumnBuffer = 256;

// The SQLite driver keeps a statement compiled between runs only when it
// reads (its text starts as a query does): a write is compiled again at
// every run, with every trigger it fires, which costs more than the write
// itself. A write that starts with a WITH clause goes the way of a read, so
// a data-changing statement is given one that names nothing it uses.
constexpr std::string_view kKeptWrite = "WITH kept_write(k) AS (SELECT 1) ";

bool changes_data(std::string_view sql) {
    std::size_t at = 0;
    while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
    std::size_t end = at;
    while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end]))) ++end;
    const std::string word = lower(sql.substr(at, end - at));
    return word == "insert" || word == "update" || word == "delete" || word == "replace";
}

// Gives a handle back to the cache of the connection it came from, when that
// connection is still open and the handle can run again as it is. A handle
// of a statement without parameters is kept only when its result was read
// to the end (or it had none): the driver resumes a result left half read
// when the same handle runs again without new parameters.
void give_back(std::unique_ptr<StatementHandle>& s, bool read_whole) {
    if (!s) return;
    auto home = s->home.lock();
    if (home && s->h && !s->sql.empty() && (s->with_params || read_whole) &&
        SQL_SUCCEEDED(SQLFreeStmt(s->h, SQL_CLOSE)))
        home->keep(std::move(s));
    s.reset();
}
}  // namespace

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

Connection::Connection() : impl_(std::make_unique<Impl>()) {}
Connection::~Connection() { end_open_reads(); }

void Connection::end_open_reads() {
    for (Recordset* rs : open_reads_) {
        rs->conn_ = nullptr;
        rs->ended_ = true;
        rs->row_.clear();
    }
    open_reads_.clear();
}

namespace {
// True when the connection's main database is a file (the SQLite driver
// falls back to one without a file when it cannot open the one it names).
bool opened_a_file(SQLHDBC dbc) {
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h))) return true;
    bool file = true;
    const char* sql = "SELECT file FROM pragma_database_list WHERE name = 'main'";
    if (SQL_SUCCEEDED(SQLExecDirect(h, (SQLCHAR*)sql, SQL_NTS)) && SQL_SUCCEEDED(SQLFetch(h))) {
        char name[4096] = {0};
        SQLLEN len = 0;
        if (SQL_SUCCEEDED(SQLGetData(h, 1, SQL_C_CHAR, name, sizeof name, &len)))
            file = len != SQL_NULL_DATA && len > 0 && name[0] != '\0';
    }
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return file;
}

// Whether the connection may write: a statement that would write and
// writes nothing (a delete of no row from the first table) is run. Only a
// refusal for want of rights (a read-only file, a folder where the log
// cannot be made) or a file that cannot be opened answers no; a database
// another till is writing is busy, not read-only. (The driver lets a BEGIN
// pass on a database it may only read: the write itself is asked.)
bool may_write(SQLHDBC dbc) {
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h))) return true;
    const auto refused = [h] {
        const Diag d = read_diag(SQL_HANDLE_STMT, h);
        const int code = int(d.native) & 0xff;
        const std::string lm = lower(d.message);
        return code == 8 || code == 14 || lm.find("readonly") != std::string::npos ||
               lm.find("read-only") != std::string::npos || lm.find("unable to open") != std::string::npos;
    };
    // (a log the driver may not make refuses already this read)
    const char* first = "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                        "AND sql NOT LIKE 'CREATE VIRTUAL%' ORDER BY rowid LIMIT 1";
    bool ok = true;
    std::string table;
    if (!SQL_SUCCEEDED(SQLExecDirect(h, (SQLCHAR*)first, SQL_NTS))) {
        ok = !refused();
    } else if (SQL_SUCCEEDED(SQLFetch(h))) {
        char name[512] = {0};
        SQLLEN len = 0;
        if (SQL_SUCCEEDED(SQLGetData(h, 1, SQL_C_CHAR, name, sizeof name, &len)) && len > 0) table = name;
    }
    SQLFreeStmt(h, SQL_CLOSE);
    if (ok && !table.empty()) {
        const std::string probe = "DELETE FROM main." + sqlite::quote_name(table) + " WHERE 0";
        if (!SQL_SUCCEEDED(SQLExecDirect(h, (SQLCHAR*)probe.c_str(), SQL_NTS))) ok = !refused();
    }
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return ok;
}

// The file a connection string names: its Database, or its data source's.
std::string database_of(const std::string& cs, const std::string& dsn) {
    const std::string l = lower(cs);
    if (auto at = l.find("database="); at != std::string::npos)
        return cs.substr(at + 9, cs.find(';', at) == std::string::npos ? std::string::npos : cs.find(';', at) - at - 9);
    return dsn.empty() ? std::string() : dsn_database(user_odbc_ini(), dsn);
}
}  // namespace

void Connection::open(const std::string& cs) {
    if (impl_->open)
        throw rt::Error(3705, "Operation is not allowed when the object is open.",
                        "ADODB.Connection");
    if (!impl_->env) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &impl_->env);
        SQLSetEnvAttr(impl_->env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    }
    if (!impl_->dbc) SQLAllocHandle(SQL_HANDLE_DBC, impl_->env, &impl_->dbc);
    use_user_odbc_ini();
    SQLCHAR out[1024];
    SQLSMALLINT outlen = 0;
    auto driver_connect = [&](const std::string& text) {
#if defined(__SANITIZE_ADDRESS__)
        // the SQLite ODBC driver keeps copies of its options that it never
        // frees, in libraries unloaded before a leak report could name them
        // (platform/rt/sanitizers.h)
        __lsan::ScopedDisabler driver_allocations;
#endif
        return SQLDriverConnect(impl_->dbc, nullptr, (SQLCHAR*)text.c_str(), SQL_NTS, out, sizeof out, &outlen,
                                SQL_DRIVER_NOPROMPT);
    };
    // A database another program keeps locked answers "busy" within about
    // two seconds instead of holding the window for the data source's
    // timeout: the SQLite driver takes its busy timeout from the connection
    // string. A source the user's odbc.ini names with that driver gets it in
    // its one connect; any other SQLite source is connected once more with it.
    const bool has_timeout = cs.find("Timeout=") != std::string::npos;
    const std::string dsn_name = [&] {
        auto at = cs.find("DSN=");
        return at == std::string::npos ? std::string() : cs.substr(at + 4, cs.find(';', at) - at - 4);
    }();
    const std::string with_timeout = cs + ";Timeout=" + std::to_string(kBusyTimeoutMs);
    const bool known_sqlite = !has_timeout && !dsn_name.empty() &&
                              lower(dsn_driver(user_odbc_ini(), dsn_name)).find("sqlite") != std::string::npos;
    SQLRETURN r = driver_connect(known_sqlite ? with_timeout : cs);
    if (!SQL_SUCCEEDED(r)) {
        Diag d = read_diag(SQL_HANDLE_DBC, impl_->dbc);
        throw rt::Error(rt::ErrProviderFailure,
                        d.message.empty() ? "Data source name not found" : d.message, kSource);
    }
    impl_->open = true;
    failed_ = false;
    depth_ = 0;
    SQLCHAR driver[128] = {0};
    SQLSMALLINT driver_len = 0;
    const bool sqlite = SQL_SUCCEEDED(SQLGetInfo(impl_->dbc, SQL_DRIVER_NAME, driver, sizeof driver, &driver_len)) &&
                        lower(reinterpret_cast<char*>(driver)).find("sqlite") != std::string::npos;
    if (sqlite && !has_timeout && !known_sqlite) {
        SQLDisconnect(impl_->dbc);
        impl_->open = false;
        r = driver_connect(with_timeout);
        if (!SQL_SUCCEEDED(r)) {
            Diag d = read_diag(SQL_HANDLE_DBC, impl_->dbc);
            throw rt::Error(rt::ErrProviderFailure,
                            d.message.empty() ? "Data source name not found" : d.message, kSource);
        }
        impl_->open = true;
    }
    sqlite_ = sqlite;
    checkpoint_due_ = false;
    if (sqlite) {
        // each commit synced to the disk before it returns, whatever the
        // data source's own lines say (a section written by hand or before
        // the program set SyncPragma runs NORMAL): a printed receipt is a
        // stored sale after a power cut; a page cache of kPageCacheKb: the
        // reports read the same pages of the large tables again and again
        // (10 MB: the whole invoice list of a million lines stays under
        // 90 MB, for a tenth more time than with 16 MB);
        // the log copied at idle time (checkpoint()), inside a commit only
        // when it grows past kLogPagesAtMost pages
        SQLHSTMT h = SQL_NULL_HSTMT;
        if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, impl_->dbc, &h))) {
            for (const std::string& pragma :
                 {std::string("PRAGMA synchronous = FULL"),
                  "PRAGMA cache_size = -" + std::to_string(kPageCacheKb),
                  "PRAGMA wal_autocheckpoint = " + std::to_string(kLogPagesAtMost)}) {
                SQLExecDirect(h, (SQLCHAR*)pragma.c_str(), SQL_NTS);
                SQLFreeStmt(h, SQL_CLOSE);
            }
            SQLFreeHandle(SQL_HANDLE_STMT, h);
        }
    }
    if (sqlite && (!opened_a_file(impl_->dbc) || !may_write(impl_->dbc))) {
        // The SQLite driver answers a file it cannot open for writing (a
        // read-only file or folder) or cannot read with an empty database of
        // its own: the shop would look empty ("no such table"); a file it
        // opens for reading alone would refuse the first sale. Said plainly,
        // before any window reads or writes.
        const std::string file = database_of(cs, dsn_name);
        SQLDisconnect(impl_->dbc);
        impl_->open = false;
        if (!file.empty() && ::access(file.c_str(), R_OK) == 0)
            throw rt::Error(rt::ErrDbReadOnly, rt::standard_description(rt::ErrDbReadOnly), kSource);
        throw rt::Error(rt::ErrProviderFailure, "The database cannot be read: " + file, kSource);
    }
    auto p = cs.find("DSN=");
    dsn_ = p == std::string::npos ? cs : cs.substr(p + 4, cs.find(';', p) - p - 4);
}

void Connection::close() {
    if (!impl_->open) return;
    // A read still open cannot go on without its statement: it is ended,
    // and says so when it is used. A read already taken whole keeps its rows.
    end_open_reads();
    if (depth_ > 0) {
        SQLEndTran(SQL_HANDLE_DBC, impl_->dbc, SQL_ROLLBACK);
        SQLSetConnectAttr(impl_->dbc, SQL_ATTR_AUTOCOMMIT, (SQLPOINTER)SQL_AUTOCOMMIT_ON, 0);
        depth_ = 0;
    }
    impl_->drop_statements();
    SQLDisconnect(impl_->dbc);
    impl_->open = false;
    dsn_.clear();
}

int Connection::state() const { return impl_->open ? 1 : 0; }
void* Connection::native_handle() const { return impl_->dbc; }

std::unique_ptr<StatementHandle> Connection::run(std::string_view sql, const Params& p,
                                                 StatementHandle* reuse) {
    if (!impl_->open)
        throw rt::Error(3709,
                        "The connection cannot be used to perform this operation. It is either "
                        "closed or invalid in this context.",
                        "ADODB.Connection");
    std::unique_ptr<StatementHandle> own;
    StatementHandle* s = reuse;
    // (with bound values only: the driver runs a statement without any
    // when its first row is fetched, not when it is executed)
    const bool kept_write = sqlite_ && !p.empty() && changes_data(sql);
    if (depth_ == 0 && !open_reads_.empty() && changes_data(sql)) close_open_reads();
    if (!s) {
        std::string text = kept_write ? std::string(kKeptWrite) + std::string(sql) : std::string(sql);
        own = impl_->cache->take(text);
        if (!own) {
            own = std::make_unique<StatementHandle>();
            if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, impl_->dbc, &own->h)))
                raise_diag(SQL_HANDLE_DBC, impl_->dbc, "statement");
            if (!SQL_SUCCEEDED(SQLPrepare(own->h, (SQLCHAR*)text.c_str(), SQL_NTS)))
                raise_diag(SQL_HANDLE_STMT, own->h, "prepare");
            own->sql = std::move(text);
            own->home = impl_->cache;
            impl_->live->handles.insert(own.get());
            own->live = impl_->live;
        }
        s = own.get();
        SQLFreeStmt(s->h, SQL_RESET_PARAMS);
        s->with_params = !p.empty();
    } else {
        SQLFreeStmt(s->h, SQL_CLOSE);
        SQLFreeStmt(s->h, SQL_RESET_PARAMS);
    }
    s->texts.assign(p.size(), {});
    s->lens.assign(p.size(), 0);
    s->ints.assign(p.size(), 0);
    s->reals.assign(p.size(), 0);
    for (std::size_t i = 0; i < p.size(); ++i) {
        SQLUSMALLINT n = SQLUSMALLINT(i + 1);
        SQLRETURN r;
        if (std::holds_alternative<std::nullptr_t>(p[i])) {
            s->lens[i] = SQL_NULL_DATA;
            r = SQLBindParameter(s->h, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                                 &s->lens[i]);
        } else if (auto t = std::get_if<std::string>(&p[i])) {
            s->texts[i] = *t;
            s->lens[i] = SQLLEN(t->size());
            r = SQLBindParameter(s->h, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                 std::max<SQLULEN>(1, t->size()), 0, s->texts[i].data(),
                                 SQLLEN(t->size()), &s->lens[i]);
        } else if (auto v = std::get_if<std::int64_t>(&p[i])) {
            s->ints[i] = *v;
            r = SQLBindParameter(s->h, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                 &s->ints[i], 0, nullptr);
        } else {
            s->reals[i] = std::get<double>(p[i]);
            r = SQLBindParameter(s->h, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                                 &s->reals[i], 0, nullptr);
        }
        if (!SQL_SUCCEEDED(r)) raise_diag(SQL_HANDLE_STMT, s->h, "bind");
    }
    SQLRETURN r = SQLExecute(s->h);
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) {
        try {
            raise_diag(SQL_HANDLE_STMT, s->h, "execute");
        } catch (const rt::Error& e) {
            if (depth_ > 0 && !failed_) {
                failed_ = true;
                failure_ = e.description;
            }
            throw;
        }
    }
    SQLLEN rows = 0;
    if (kept_write) {
        // the driver counts no rows of a write run as a read
        auto count = run("SELECT changes()", {});
        if (SQL_SUCCEEDED(SQLFetch(count->h))) {
            SQLBIGINT n = 0;
            if (SQL_SUCCEEDED(SQLGetData(count->h, 1, SQL_C_SBIGINT, &n, 0, nullptr))) rows = SQLLEN(n);
        }
        give_back(count, SQLFetch(count->h) == SQL_NO_DATA);  // its one row read: kept for the next write
        last_rows_ = rows;
    } else if (SQL_SUCCEEDED(SQLRowCount(s->h, &rows))) {
        last_rows_ = rows;
    }
    return own;
}

void Connection::execute(std::string_view sql, const Params& p) {
    auto s = run(sql, p);
    SQLSMALLINT cols = 0;
    SQLNumResultCols(s->h, &cols);
    give_back(s, cols == 0);
    if (depth_ == 0) written();  // a write of its own, committed as it ran
}

void Connection::written() {
    if (checkpoint_due_ || !sqlite_ || !after_write_) return;
    checkpoint_due_ = true;
    after_write_();
}

void Connection::set_after_write(std::function<void()> idle_work) { after_write_ = std::move(idle_work); }

bool Connection::checkpoint() {
    if (!impl_->open || !sqlite_) return false;
    checkpoint_due_ = false;
    if (depth_ > 0) return false;  // its commit asks again
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, impl_->dbc, &h))) return false;
    // one row: blocked (1 when another connection was copying), pages in
    // the log, pages copied
    bool whole = false;
    if (SQL_SUCCEEDED(SQLExecDirect(h, (SQLCHAR*)"PRAGMA wal_checkpoint(PASSIVE)", SQL_NTS)) &&
        SQL_SUCCEEDED(SQLFetch(h))) {
        SQLBIGINT blocked = 1, log = -1, copied = -2;
        SQLGetData(h, 1, SQL_C_SBIGINT, &blocked, 0, nullptr);
        SQLGetData(h, 2, SQL_C_SBIGINT, &log, 0, nullptr);
        SQLGetData(h, 3, SQL_C_SBIGINT, &copied, 0, nullptr);
        whole = blocked == 0 && log == copied;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return whole;
}

std::optional<std::int64_t> Connection::data_version() {
    if (!impl_->open || !sqlite_) return std::nullopt;
    // through the statement cache, compiled once; with a bound value, as the
    // driver compiles a statement without any again at every run
    try {
        Recordset rs = query("SELECT data_version FROM pragma_data_version WHERE ? = 1", params(1));
        if (rs.eof()) return std::nullopt;
        const Value v = rs.field(std::size_t(0));
        rs.move_next();  // read to its end: the compiled statement is kept for the next ask
        if (v.is_null()) return std::nullopt;
        return v.integer();
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

namespace {
// The result's columns: names, kinds and their bound buffers, once for a
// statement however often it runs.
void describe(StatementHandle& s) {
    if (s.described) return;
    SQLSMALLINT cols = 0;
    SQLNumResultCols(s.h, &cols);
    s.names.clear();
    s.lowered.clear();
    s.kinds.clear();
    for (SQLSMALLINT c = 1; c <= cols; ++c) {
        SQLCHAR name[256] = {0};
        SQLSMALLINT nlen = 0, type = 0, dec = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeCol(s.h, c, name, sizeof name, &nlen, &type, &size, &dec, &nullable);
        SQLCHAR tname[128] = {0};
        SQLSMALLINT tlen = 0;
        SQLColAttribute(s.h, c, SQL_DESC_TYPE_NAME, tname, sizeof tname, &tlen, nullptr);
        std::string n = reinterpret_cast<char*>(name);
        // "table.column" names come back bare
        auto dot = n.rfind('.');
        if (dot != std::string::npos) n = n.substr(dot + 1);
        s.lowered.push_back(lower(n));
        s.names.push_back(std::move(n));
        s.kinds.push_back(kind_of(type, reinterpret_cast<char*>(tname)));
    }
    s.column_data.assign(std::size_t(cols) * kColumnBuffer, 0);
    s.column_lens.assign(std::size_t(cols), 0);
    for (SQLSMALLINT c = 0; c < cols; ++c)
        SQLBindCol(s.h, SQLUSMALLINT(c + 1), SQL_C_CHAR, s.column_data.data() + std::size_t(c) * kColumnBuffer,
                   SQLLEN(kColumnBuffer), &s.column_lens[std::size_t(c)]);
    s.described = true;
}
}  // namespace

Recordset Connection::query(std::string_view sql, const Params& p) {
    Recordset rs;
    rs.stmt_ = run(sql, p);
    rs.start(this);
    return rs;
}

namespace {
// The statement with its values written in place of its markers; nothing
// when a value has no literal or the markers and values do not match.
std::optional<std::string> with_literals(std::string_view sql, const Params& p) {
    std::string out;
    out.reserve(sql.size() + 16 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            // a quoted text or name is copied as it is ('it''s' is two quoted pieces)
            const char close = c == '[' ? ']' : c;
            std::size_t j = sql.find(close, i + 1);
            if (j == std::string_view::npos) j = sql.size() - 1;
            out.append(sql.substr(i, j - i + 1));
            i = j;
            continue;
        }
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            std::size_t j = sql.find('\n', i);
            if (j == std::string_view::npos) j = sql.size() - 1;
            out.append(sql.substr(i, j - i + 1));
            i = j;
            continue;
        }
        if (c != '?') {
            out += c;
            continue;
        }
        if (k >= p.size()) return std::nullopt;
        const std::optional<std::string> value = sqlite::literal(p[k++]);
        if (!value) return std::nullopt;
        out += *value;
    }
    if (k != p.size()) return std::nullopt;
    return out;
}
}  // namespace

Recordset Connection::query_long(std::string_view sql, const Params& p) {
    const std::optional<std::string> text = p.empty() ? std::nullopt : with_literals(sql, p);
    if (!text) return query(sql, p);
    Recordset rs;
    rs.stmt_ = run(*text, {});
    rs.stmt_->home.reset();  // compiled for this read alone: never kept
    rs.start(this);
    return rs;
}

Recordset Connection::query_first(std::string_view sql, const Params& p) {
    Params limited = p;
    limited.emplace_back(std::int64_t(1));
    std::string text(sql);
    text += " LIMIT ?";
    return query(text, limited);
}

Statement Connection::prepare(std::string_view sql) { return Statement(*this, std::string(sql)); }

void Connection::close_open_reads() {
    // each read leaves the list as it takes its rest
    while (!open_reads_.empty()) open_reads_.back()->take_rest();
}

void Connection::begin() {
    if (depth_ == 0 && !open_reads_.empty()) close_open_reads();
    if (depth_++ == 0) {
        failed_ = false;
        failure_.clear();
        SQLRETURN r = SQLSetConnectAttr(impl_->dbc, SQL_ATTR_AUTOCOMMIT,
                                        (SQLPOINTER)SQL_AUTOCOMMIT_OFF, 0);
        if (!SQL_SUCCEEDED(r)) {
            depth_ = 0;
            raise_diag(SQL_HANDLE_DBC, impl_->dbc, "begin");
        }
    }
}

void Connection::commit() {
    if (depth_ <= 0) return;
    if (--depth_ > 0) return;
    bool doomed = failed_;
    std::string why = failure_;
    failed_ = false;
    failure_.clear();
    SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, impl_->dbc, doomed ? SQL_ROLLBACK : SQL_COMMIT);
    if (!SQL_SUCCEEDED(r)) {
        // nothing of it stays: a failed commit is rolled back too
        try {
            raise_diag(SQL_HANDLE_DBC, impl_->dbc, "commit");
        } catch (...) {
            SQLEndTran(SQL_HANDLE_DBC, impl_->dbc, SQL_ROLLBACK);
            SQLSetConnectAttr(impl_->dbc, SQL_ATTR_AUTOCOMMIT, (SQLPOINTER)SQL_AUTOCOMMIT_ON, 0);
            throw;
        }
    }
    SQLSetConnectAttr(impl_->dbc, SQL_ATTR_AUTOCOMMIT, (SQLPOINTER)SQL_AUTOCOMMIT_ON, 0);
    if (!doomed) written();
    if (doomed)
        throw rt::Error(rt::ErrTransactionAborted,
                        "Nothing was saved: " + (why.empty() ? std::string("a part of the save was not completed") : why),
                        kSource);
}

void Connection::rollback() {
    if (depth_ <= 0) return;
    if (--depth_ > 0) {
        if (!failed_) {
            failed_ = true;
            failure_ = "a part of the save was not completed";
        }
        return;
    }
    SQLEndTran(SQL_HANDLE_DBC, impl_->dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(impl_->dbc, SQL_ATTR_AUTOCOMMIT, (SQLPOINTER)SQL_AUTOCOMMIT_ON, 0);
    failed_ = false;
    failure_.clear();
}

// ---- Recordset ----

Recordset::Recordset(Recordset&& o) noexcept
    : stmt_(std::move(o.stmt_)), row_(std::move(o.row_)), rest_(std::move(o.rest_)), next_(o.next_),
      taken_(o.taken_), eof_(o.eof_), whole_(o.whole_), ended_(o.ended_), conn_(o.conn_) {
    if (conn_) std::replace(conn_->open_reads_.begin(), conn_->open_reads_.end(), &o, this);
    o.conn_ = nullptr;
    o.eof_ = true;
    o.ended_ = false;
}
Recordset& Recordset::operator=(Recordset&& o) noexcept {
    if (this != &o) {
        close();
        stmt_ = std::move(o.stmt_);
        row_ = std::move(o.row_);
        rest_ = std::move(o.rest_);
        next_ = o.next_;
        taken_ = o.taken_;
        eof_ = o.eof_;
        whole_ = o.whole_;
        ended_ = o.ended_;
        conn_ = o.conn_;
        if (conn_) std::replace(conn_->open_reads_.begin(), conn_->open_reads_.end(), &o, this);
        o.conn_ = nullptr;
        o.eof_ = true;
        o.ended_ = false;
    }
    return *this;
}
Recordset::~Recordset() {
    try {
        close();
    } catch (...) {
    }
}

void Recordset::track(bool open) {
    if (!conn_) return;
    auto& reads = conn_->open_reads_;
    reads.erase(std::remove(reads.begin(), reads.end(), this), reads.end());
    if (open) reads.push_back(this);
    else conn_ = nullptr;
}

void Recordset::take_rest() {
    track(false);
    if (!stmt_ || taken_) return;
    std::vector<Value> row;
    while (fetch_row(row)) rest_.push_back(std::move(row));
    SQLFreeStmt(stmt_->h, SQL_CLOSE);
    taken_ = true;
}

const std::vector<std::string>& Recordset::column_names() const {
    static const std::vector<std::string> none;
    return stmt_ ? stmt_->names : none;
}
std::size_t Recordset::column_count() const { return stmt_ ? stmt_->names.size() : 0; }

void Recordset::start(Connection* c) {
    describe(*stmt_);
    eof_ = false;
    whole_ = false;
    fetch();
    if (!eof_ && c) {
        conn_ = c;
        track(true);
    }
}

void Recordset::fetch() {
    row_.clear();
    if (!stmt_ || eof_) { eof_ = true; return; }
    if (taken_) {
        if (next_ < rest_.size()) {
            row_ = std::move(rest_[next_++]);
            return;
        }
        rest_.clear();
        eof_ = whole_ = true;
        return;
    }
    if (!fetch_row(row_)) {
        eof_ = whole_ = true;
        track(false);
    }
}

bool Recordset::fetch_row(std::vector<Value>& into) {
    into.clear();
    StatementHandle& s = *stmt_;
    if (s.ended || ended_) raise_ended();
    const std::size_t cols = s.names.size();
    if (cols == 0) return false;
    SQLRETURN r = SQLFetch(s.h);
    if (r == SQL_NO_DATA) return false;
    if (!SQL_SUCCEEDED(r)) raise_diag(SQL_HANDLE_STMT, s.h, "fetch");
    into.reserve(cols);
    for (std::size_t c = 0; c < cols; ++c) {
        const SQLLEN len = s.column_lens[c];
        if (len == SQL_NULL_DATA) {
            into.emplace_back();
            continue;
        }
        std::string data;
        if (len >= 0 && std::size_t(len) < kColumnBuffer) {
            data.assign(s.column_data.data() + c * kColumnBuffer, std::size_t(len));
        } else {
            // longer than its buffer: read whole
            char buf[4096];
            SQLLEN ind = 0;
            for (;;) {
                SQLRETURN g = SQLGetData(s.h, SQLUSMALLINT(c + 1), SQL_C_CHAR, buf, sizeof buf, &ind);
                if (g == SQL_NO_DATA) break;
                if (!SQL_SUCCEEDED(g)) raise_diag(SQL_HANDLE_STMT, s.h, "read");
                if (ind == SQL_NULL_DATA) break;
                std::size_t got = (ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof buf)) ? sizeof buf - 1 : std::size_t(ind);
                data.append(buf, got);
                if (g == SQL_SUCCESS) break;
            }
        }
        into.push_back(Value::from_stored(std::move(data), s.kinds[c]));
    }
    return true;
}

std::size_t Recordset::column(std::string_view name) const {
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    if (stmt_) {
        const auto& lowered = stmt_->lowered;
        for (std::size_t i = 0; i < lowered.size(); ++i)
            if (same_name(name, lowered[i])) return i;
    }
    throw rt::Error(3265, "Item cannot be found in the collection corresponding to the requested "
                          "name or ordinal.", "ADODB.Fields");
}

bool Recordset::has_column(std::string_view name) const {
    if (!stmt_) return false;
    for (auto& c : stmt_->lowered) if (same_name(name, c)) return true;
    return false;
}

Value Recordset::field(std::string_view name) const { return field(column(name)); }

void Recordset::raise_ended() const {
    throw rt::Error(kErrReadEnded,
                    "The read was ended: its connection to the database was closed while it was open",
                    "ADODB.Recordset");
}

Value Recordset::field(std::size_t index) const {
    if (ended_) raise_ended();
    if (eof_ || index >= row_.size()) rt::raise(rt::ErrNoCurrentRecord, "ADODB.Field");
    return row_[index];
}

void Recordset::move_next() {
    if (ended_) raise_ended();
    if (eof_) rt::raise(rt::ErrNoCurrentRecord, "ADODB.Recordset");
    fetch();
}

void Recordset::close() {
    track(false);
    ended_ = false;
    give_back(stmt_, whole_ || taken_);
    row_.clear();
    rest_.clear();
    next_ = 0;
    taken_ = false;
    eof_ = true;
}

// ---- Statement ----

Statement::Statement(Connection& c, std::string sql) : conn_(&c), sql_(std::move(sql)) {}
Statement::Statement(Statement&&) noexcept = default;
Statement::~Statement() = default;

void Statement::execute(const Params& p) {
    if (stmt_ && stmt_->ended) stmt_.reset();  // its connection was closed since: prepared again
    if (!stmt_) {
        stmt_ = conn_->run(sql_, p);
        stmt_->home.reset();  // this statement's own from now on
    } else {
        conn_->run(sql_, p, stmt_.get());
    }
}

Recordset Statement::query(const Params& p) {
    // a read borrows a handle: it lives as long as the caller walks it
    Recordset rs;
    rs.stmt_ = conn_->run(sql_, p);
    rs.start(conn_);
    return rs;
}

Connection& program_connection() {
    static Connection c;
    return c;
}

Param param(const rt::Date& d) { return rt::format_date(d, "yyyy/mm/dd"); }
Param param(const rt::Time& t) { return rt::format_time(t, "hh:mm:ss"); }
Param param(const rt::Currency& c) { return c.text(); }

}  // namespace db
