// Running statements: the handles a connection keeps compiled, values bound
// as parameters, writes kept compiled, the long and first-row reads, and
// prepared statements.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/driver_errors.h"
#include "platform/db/sqlite_dialect.h"
#include "platform/db/statement_handle.h"
#include "platform/rt/error.h"

namespace db {

using detail::raise_diag;

namespace detail {

bool changes_data(std::string_view sql) {
    std::size_t at = 0;
    while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
    std::size_t end = at;
    while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end]))) ++end;
    const std::string word = lower(sql.substr(at, end - at));
    return word == "insert" || word == "update" || word == "delete" || word == "replace";
}

void give_back(std::unique_ptr<StatementHandle>& s, bool read_whole) {
    if (!s) return;
    auto home = s->home.lock();
    if (home && s->h && !s->sql.empty() && (s->with_params || read_whole) &&
        SQL_SUCCEEDED(SQLFreeStmt(s->h, SQL_CLOSE)))
        home->keep(std::move(s));
    s.reset();
}

namespace {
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

}  // namespace detail

using namespace detail;

void StatementCache::keep(std::unique_ptr<StatementHandle> s) {
    if (by_sql.count(s->sql)) return;  // one kept a statement is enough
    kept.push_front(std::move(s));
    by_sql.emplace(kept.front()->sql, kept.begin());
    if (kept.size() > kKept) {
        by_sql.erase(kept.back()->sql);
        kept.pop_back();
    }
}

std::unique_ptr<StatementHandle> Connection::run(std::string_view sql, const Params& p,
                                                 StatementHandle* reuse) {
    if (!impl_->open && lost_) open_again();
    if (!impl_->open)
        throw rt::Error(3709,
                        "The connection cannot be used to perform this operation. It is either "
                        "closed or invalid in this context.",
                        "ADODB.Connection");
    std::unique_ptr<StatementHandle> own;
    StatementHandle* s = reuse;
    // (with bound values only: the driver runs a statement without any
    // when its first row is fetched, not when it is executed)
    const bool writes = changes_data(sql);
    const bool kept_write = sqlite_ && !p.empty() && writes;
    // A failure at any step of a statement inside a transaction (its
    // handle, its compiling, a value bound, its run) dooms the transaction.
    const auto fail = [&](SQLSMALLINT type, SQLHANDLE h, const char* what) {
        const rt::Error e = fault(detail::read_diag(type, h), what, writes || depth_ > 0);
        statement_failed(e.description);
        throw e;
    };
    if (depth_ == 0 && writes) {
        // a write of its own commits as it runs: into the shop's file, or not at all
        refuse_replaced_file();
        if (!open_reads_.empty()) close_open_reads();
    }
    if (!s) {
        std::string text = kept_write ? std::string(kKeptWrite) + std::string(sql) : std::string(sql);
        own = impl_->cache->take(text);
        if (!own) {
            own = std::make_unique<StatementHandle>();
            if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, impl_->dbc, &own->h)))
                fail(SQL_HANDLE_DBC, impl_->dbc, "statement");
            if (!SQL_SUCCEEDED(SQLPrepare(own->h, (SQLCHAR*)text.c_str(), SQL_NTS)))
                fail(SQL_HANDLE_STMT, own->h, "prepare");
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
        if (!SQL_SUCCEEDED(r)) fail(SQL_HANDLE_STMT, s->h, "bind");
    }
    SQLRETURN r = SQLExecute(s->h);
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) fail(SQL_HANDLE_STMT, s->h, "execute");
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

bool Connection::write_of_its_own(std::string_view sql) const {
    // A write of its own runs in a transaction of its own, so that the
    // shop's file is checked at its commit, while the write holds the
    // database's write lock (checked before it, a restore could put another
    // file in place between the check and the write). A closed or lost
    // connection raises as before, with no transaction begun.
    return depth_ == 0 && sqlite_ && impl_->open && changes_data(sql);
}

void Connection::execute(std::string_view sql, const Params& p) {
    if (write_of_its_own(sql)) {
        Transaction t(*this);
        execute(sql, p);
        t.commit();
        return;
    }
    auto s = run(sql, p);
    SQLSMALLINT cols = 0;
    SQLNumResultCols(s->h, &cols);
    give_back(s, cols == 0);
    if (depth_ == 0) written();  // a write of its own, committed as it ran
}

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

// ---- Statement ----

Statement::Statement(Connection& c, std::string sql) : conn_(&c), sql_(std::move(sql)) {}
Statement::Statement(Statement&&) noexcept = default;
Statement::~Statement() = default;

void Statement::execute(const Params& p) {
    if (conn_->write_of_its_own(sql_)) {
        Transaction t(*conn_);
        execute(p);
        t.commit();
        return;
    }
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

}  // namespace db
