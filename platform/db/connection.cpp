#include "platform/db/connection.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/db/database.h"
#include "platform/rt/error.h"

namespace db {

namespace {

const char* kSource = "Microsoft OLE DB Provider for ODBC Drivers";
// The SQLite driver waits for a lock about twice the timeout it is given
// (measured: 1500 ms gave 3 s, 2000 ms 4 s), so 1000 ms answers "busy" after
// the two seconds the data source promises.
constexpr int kBusyTimeoutMs = 1000;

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
    // its bound (schema/010_number_checks.sql)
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

struct StatementHandle {
    SQLHSTMT h = SQL_NULL_HSTMT;
    std::vector<std::string> texts;  // bound parameter buffers
    std::vector<SQLLEN> lens;
    std::vector<std::int64_t> ints;
    std::vector<double> reals;
    ~StatementHandle() {
        if (h) SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
};

struct Connection::Impl {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool open = false;
    ~Impl() {
        if (open) SQLDisconnect(dbc);
        if (dbc) SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        if (env) SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
};

Connection::Connection() : impl_(std::make_unique<Impl>()) {}
Connection::~Connection() = default;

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
    SQLRETURN r = driver_connect(cs);
    if (!SQL_SUCCEEDED(r)) {
        Diag d = read_diag(SQL_HANDLE_DBC, impl_->dbc);
        throw rt::Error(rt::ErrProviderFailure,
                        d.message.empty() ? "Data source name not found" : d.message, kSource);
    }
    impl_->open = true;
    failed_ = false;
    depth_ = 0;
    // A database another program keeps locked answers "busy" within about
    // two seconds instead of holding the window for the data source's
    // timeout: the SQLite driver takes its busy timeout from the connection
    // string, so it is connected once more with it.
    SQLCHAR driver[128] = {0};
    SQLSMALLINT driver_len = 0;
    if (cs.find("Timeout=") == std::string::npos &&
        SQL_SUCCEEDED(SQLGetInfo(impl_->dbc, SQL_DRIVER_NAME, driver, sizeof driver, &driver_len)) &&
        lower(reinterpret_cast<char*>(driver)).find("sqlite") != std::string::npos) {
        SQLDisconnect(impl_->dbc);
        impl_->open = false;
        const std::string with_timeout = cs + ";Timeout=" + std::to_string(kBusyTimeoutMs);
        r = driver_connect(with_timeout);
        if (!SQL_SUCCEEDED(r)) {
            Diag d = read_diag(SQL_HANDLE_DBC, impl_->dbc);
            throw rt::Error(rt::ErrProviderFailure,
                            d.message.empty() ? "Data source name not found" : d.message, kSource);
        }
        impl_->open = true;
    }
    auto p = cs.find("DSN=");
    dsn_ = p == std::string::npos ? cs : cs.substr(p + 4, cs.find(';', p) - p - 4);
}

void Connection::close() {
    if (!impl_->open) return;
    if (depth_ > 0) {
        SQLEndTran(SQL_HANDLE_DBC, impl_->dbc, SQL_ROLLBACK);
        SQLSetConnectAttr(impl_->dbc, SQL_ATTR_AUTOCOMMIT, (SQLPOINTER)SQL_AUTOCOMMIT_ON, 0);
        depth_ = 0;
    }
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
    if (!s) {
        own = std::make_unique<StatementHandle>();
        s = own.get();
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, impl_->dbc, &s->h)))
            raise_diag(SQL_HANDLE_DBC, impl_->dbc, "statement");
        std::string text(sql);
        if (!SQL_SUCCEEDED(SQLPrepare(s->h, (SQLCHAR*)text.c_str(), SQL_NTS)))
            raise_diag(SQL_HANDLE_STMT, s->h, "prepare");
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
    if (SQL_SUCCEEDED(SQLRowCount(s->h, &rows))) last_rows_ = rows;
    return own;
}

void Connection::execute(std::string_view sql, const Params& p) {
    auto s = run(sql, p);
}

namespace {
void describe(Recordset& rs, SQLHSTMT h, std::vector<std::string>& names,
              std::vector<Value::Kind>& kinds) {
    SQLSMALLINT cols = 0;
    SQLNumResultCols(h, &cols);
    (void)rs;
    names.clear();
    kinds.clear();
    for (SQLSMALLINT c = 1; c <= cols; ++c) {
        SQLCHAR name[256] = {0};
        SQLSMALLINT nlen = 0, type = 0, dec = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeCol(h, c, name, sizeof name, &nlen, &type, &size, &dec, &nullable);
        SQLCHAR tname[128] = {0};
        SQLSMALLINT tlen = 0;
        SQLColAttribute(h, c, SQL_DESC_TYPE_NAME, tname, sizeof tname, &tlen, nullptr);
        std::string n = reinterpret_cast<char*>(name);
        // "table.column" names come back bare
        auto dot = n.rfind('.');
        if (dot != std::string::npos) n = n.substr(dot + 1);
        names.push_back(n);
        kinds.push_back(kind_of(type, reinterpret_cast<char*>(tname)));
    }
}
}  // namespace

Recordset Connection::query(std::string_view sql, const Params& p) {
    Recordset rs;
    rs.stmt_ = run(sql, p);
    describe(rs, rs.stmt_->h, rs.names_, rs.kinds_);
    rs.eof_ = false;
    rs.fetch();
    return rs;
}

Statement Connection::prepare(std::string_view sql) { return Statement(*this, std::string(sql)); }

void Connection::begin() {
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

Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

void Recordset::fetch() {
    row_.clear();
    if (!stmt_ || eof_) { eof_ = true; return; }
    SQLRETURN r = SQLFetch(stmt_->h);
    if (r == SQL_NO_DATA || names_.empty()) { eof_ = true; return; }
    if (!SQL_SUCCEEDED(r)) raise_diag(SQL_HANDLE_STMT, stmt_->h, "fetch");
    row_.reserve(names_.size());
    for (std::size_t c = 0; c < names_.size(); ++c) {
        std::string data;
        char buf[4096];
        SQLLEN ind = 0;
        bool null = false;
        for (;;) {
            SQLRETURN g = SQLGetData(stmt_->h, SQLUSMALLINT(c + 1), SQL_C_CHAR, buf, sizeof buf, &ind);
            if (g == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(g)) raise_diag(SQL_HANDLE_STMT, stmt_->h, "read");
            if (ind == SQL_NULL_DATA) { null = true; break; }
            std::size_t got = (ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof buf)) ? sizeof buf - 1 : std::size_t(ind);
            data.append(buf, got);
            if (g == SQL_SUCCESS) break;
        }
        row_.push_back(null ? Value{} : Value::from_stored(std::move(data), kinds_[c]));
    }
}

bool Recordset::has_column(std::string_view name) const {
    std::string n = lower(name);
    for (auto& c : names_) if (same_name(c, n)) return true;
    return false;
}

Value Recordset::field(std::string_view name) const {
    std::string n = lower(name);
    if (n.size() > 2 && n.front() == '[' && n.back() == ']') n = n.substr(1, n.size() - 2);
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (same_name(names_[i], n)) return field(i);
    }
    throw rt::Error(3265, "Item cannot be found in the collection corresponding to the requested "
                          "name or ordinal.", "ADODB.Fields");
}

Value Recordset::field(std::size_t index) const {
    if (eof_ || index >= row_.size()) rt::raise(rt::ErrNoCurrentRecord, "ADODB.Field");
    return row_[index];
}

void Recordset::move_next() {
    if (eof_) rt::raise(rt::ErrNoCurrentRecord, "ADODB.Recordset");
    fetch();
}

void Recordset::close() {
    stmt_.reset();
    row_.clear();
    eof_ = true;
}

// ---- Statement ----

Statement::Statement(Connection& c, std::string sql) : conn_(&c), sql_(std::move(sql)) {}
Statement::Statement(Statement&&) noexcept = default;
Statement::~Statement() = default;

void Statement::execute(const Params& p) {
    if (!stmt_) stmt_ = conn_->run(sql_, p);
    else conn_->run(sql_, p, stmt_.get());
}

Recordset Statement::query(const Params& p) {
    // a read keeps its own handle: it lives as long as the caller walks it
    Recordset rs;
    rs.stmt_ = conn_->run(sql_, p);
    describe(rs, rs.stmt_->h, rs.names_, rs.kinds_);
    rs.eof_ = false;
    rs.fetch();
    return rs;
}

Connection& program_connection() {
    static Connection c;
    return c;
}

Param param(const rt::Date& d) { return rt::format_date(d, "yyyy/mm/dd"); }
Param param(const rt::Time& t) { return rt::format_time(t, "hh:mm:ss"); }
Param param(const rt::Currency& c) { return c.text(); }

std::string quote(std::string_view text) {
    std::string r = "'";
    for (char c : text) {
        if (c == '\'') r += "''";
        else r.push_back(c);
    }
    r += "'";
    return r;
}

}  // namespace db
