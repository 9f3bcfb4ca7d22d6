// Forward-only reads: rows fetched from a statement's bound columns, fields
// found by name ignoring case, the rest of an open read taken into memory
// before its connection writes.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>

#include "platform/db/connection.h"
#include "platform/db/driver_errors.h"
#include "platform/db/statement_handle.h"
#include "platform/rt/error.h"

namespace db {

using namespace detail;

namespace {

// "Operation is not allowed when the object is closed."
constexpr int kErrReadEnded = 3704;

// `name` equal to `lowered` (already lower case) ignoring case, without a
// copy: a report reads a dozen fields by name on each of thousands of rows.
bool same_name(std::string_view name, std::string_view lowered) {
    // Equal lengths also keep lowered[i] in range below.
    if (name.size() != lowered.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (char(std::tolower(static_cast<unsigned char>(name[i]))) != lowered[i]) return false;
    return true;
}

}  // namespace

Recordset::Recordset(Recordset&& o) noexcept
    : stmt_(std::move(o.stmt_)), row_(std::move(o.row_)), rest_(std::move(o.rest_)), next_(o.next_),
      taken_(o.taken_), eof_(o.eof_), whole_(o.whole_), ended_(o.ended_), conn_(o.conn_) {
    // The connection lists its open reads by address, so a move must put the new address in the
    // old one's place, or the list would point at a dead object.
    if (conn_) std::replace(conn_->open_reads_.begin(), conn_->open_reads_.end(), &o, this);
    o.conn_ = nullptr;
    o.eof_ = true;
    o.ended_ = false;
}
Recordset& Recordset::operator=(Recordset&& o) noexcept {
    if (this != &o) {
        // Gives back this object's own statement and takes it off its connection's list while
        // conn_ still names that connection.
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
    // An exception leaving a destructor would end the program, so a failed close is swallowed.
    try {
        close();
    } catch (...) {
    }
}

// Lists this read with its connection, or takes it off and forgets the connection, which makes a
// second track(false) do nothing. Erasing first keeps a read from being listed twice.
void Recordset::track(bool open) {
    if (!conn_) return;
    auto& reads = conn_->open_reads_;
    reads.erase(std::remove(reads.begin(), reads.end(), this), reads.end());
    if (open) reads.push_back(this);
    else conn_ = nullptr;
}

// Reads the remaining rows into rest_ and closes the cursor, leaving row_ as it is. Taken on row 1
// of 3, rest_ holds rows 2 and 3: field() still reads row 1, two calls of move_next serve the
// others and a third sets eof_. As track(false) drops conn_, a fetch that fails here is raised
// straight from its diagnostic.
void Recordset::take_rest() {
    track(false);
    if (!stmt_ || taken_) return;
    // fetch_row clears the vector before filling it, so the moved-from row can be used again.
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

// Fetches the first row at once, so the caller stands on a row or at the end. Only a read that
// found a row is listed with the connection; an empty one has nothing left to take.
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
    // After take_rest the cursor is closed, so rows come from memory and the statement is not
    // fetched from again.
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
        // whole_ records that the rows ran out, as opposed to a read closed midway; close() hands
        // this on to give_back.
        eof_ = whole_ = true;
        track(false);
    }
}

bool Recordset::fetch_row(std::vector<Value>& into) {
    into.clear();
    StatementHandle& s = *stmt_;
    // Asked before the handle is touched, since the connection it belonged to may be closed.
    if (s.ended || ended_) raise_ended();
    const std::size_t cols = s.names.size();
    if (cols == 0) return false;
    SQLRETURN r = SQLFetch(s.h);
    if (r == SQL_NO_DATA) return false;
    if (!SQL_SUCCEEDED(r)) {
        // (the driver runs a read without values at its first fetch)
        const detail::Diag d = detail::read_diag(SQL_HANDLE_STMT, s.h);
        if (!conn_) throw detail::diag_error(d, "fetch");
        const rt::Error e = conn_->fault(d, "fetch", conn_->in_transaction());
        conn_->statement_failed(e.description);
        throw e;
    }
    into.reserve(cols);
    for (std::size_t c = 0; c < cols; ++c) {
        const SQLLEN len = s.column_lens[c];
        if (len == SQL_NULL_DATA) {
            into.emplace_back();
            continue;
        }
        std::string data;
        // The length is the value's full one, and a terminating NUL needs a place too, so
        // kColumnBuffer - 1 bytes is the longest value taken from the bound buffer. A negative
        // length, such as SQL_NO_TOTAL, also goes to the reading in pieces.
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
                // The indicator tells what was left before this call, and a full piece gives one
                // byte to the NUL. A value of 10000 bytes comes as 4095 (10000 left), 4095 (5905
                // left) and 1810, the last with SQL_SUCCESS, which ends the loop.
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
    // "[code]" is looked up as "code"; a bare "[]" stays as it is. Where two columns share a name,
    // the first is found.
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
    // Compared as given: brackets are not taken off here.
    for (auto& c : stmt_->lowered) if (same_name(name, c)) return true;
    return false;
}

const Value& Recordset::field(std::string_view name) const { return field(column(name)); }

void Recordset::raise_ended() const {
    throw rt::Error(kErrReadEnded,
                    "The read was ended: its connection to the database was closed while it was open",
                    "ADODB.Recordset");
}

const Value& Recordset::field(std::size_t index) const {
    // Asked before eof_, so a read cut off by its connection is told apart from one that ran out
    // of rows.
    if (ended_) raise_ended();
    if (eof_ || index >= row_.size()) rt::raise(rt::ErrNoCurrentRecord, "ADODB.Field");
    return row_[index];
}

// Hands the current row over by swapping, without copying its values. What `into` held is dropped,
// and field() raises until move_next brings another row.
void Recordset::take_row(std::vector<Value>& into) {
    if (ended_) raise_ended();
    if (eof_) rt::raise(rt::ErrNoCurrentRecord, "ADODB.Field");
    into.swap(row_);
    row_.clear();
}

void Recordset::move_next() {
    if (ended_) raise_ended();
    if (eof_) rt::raise(rt::ErrNoCurrentRecord, "ADODB.Recordset");
    fetch();
}

void Recordset::close() {
    track(false);
    ended_ = false;
    // Tells give_back whether the cursor was read to its end or already closed by take_rest.
    give_back(stmt_, whole_ || taken_);
    row_.clear();
    rest_.clear();
    next_ = 0;
    taken_ = false;
    eof_ = true;
}

}  // namespace db
