// Opening and closing the connection: the driver's connect, the settings
// every open makes on a SQLite shop, the checks that the shop's file is
// there and may be written.
#include "platform/db/connection.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <cstring>
#include <optional>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/db/database.h"
#include "platform/db/driver_errors.h"
#include "platform/db/sqlite_dialect.h"
#include "platform/db/statement_handle.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"

namespace db {

using namespace detail;

namespace {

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

}  // namespace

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
    lost_.clear();
    opened_with_ = cs;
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
        // when it grows past kLogPagesAtMost pages; the engine's temporary
        // files (a save's statement journal, a sort's or a grouping's
        // scratch) kept in memory: otherwise each save writes and deletes
        // one beside its commit, a few milliseconds of a save of ten lines
        SQLHSTMT h = SQL_NULL_HSTMT;
        if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, impl_->dbc, &h))) {
            for (const std::string& pragma :
                 {std::string("PRAGMA synchronous = FULL"),
                  "PRAGMA cache_size = -" + std::to_string(kPageCacheKb),
                  "PRAGMA wal_autocheckpoint = " + std::to_string(kLogPagesAtMost),
                  std::string("PRAGMA temp_store = MEMORY")}) {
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

Connection& program_connection() {
    static Connection c;
    return c;
}

Param param(const rt::Date& d) { return rt::format_date(d, "yyyy/mm/dd"); }
Param param(const rt::Time& t) { return rt::format_time(t, "hh:mm:ss"); }
Param param(const rt::Currency& c) { return c.text(); }

}  // namespace db
