// Transactions (nested; a part that fails dooms the whole), the connection
// made sure of after a fault in one, and the copy of the log into the
// database file after writes.
#include <sql.h>
#include <sqlext.h>

#include "platform/db/connection.h"
#include "platform/db/driver_errors.h"
#include "platform/db/statement_handle.h"
#include "platform/rt/error.h"

namespace db {

using detail::kSource;
using detail::raise_diag;

void Connection::close_open_reads() {
    // each read leaves the list as it takes its rest
    while (!open_reads_.empty()) open_reads_.back()->take_rest();
}

namespace {

// One statement run on the connection's own handle, outside the statement
// cache: whether it ran, and the driver's words when it did not.
struct Outcome {
    bool ok = false;
    std::string message;
};
Outcome run_direct(SQLHDBC dbc, const char* sql) {
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h))) return {false, "no statement"};
    Outcome o;
    o.ok = SQL_SUCCEEDED(SQLExecDirect(h, (SQLCHAR*)sql, SQL_NTS));
    if (!o.ok) o.message = detail::lower(detail::read_diag(SQL_HANDLE_STMT, h).message);
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return o;
}

bool autocommit(SQLHDBC dbc, bool on) {
    return SQL_SUCCEEDED(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT,
                                           (SQLPOINTER)(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0));
}

// The engine's answer to a BEGIN while a transaction is open.
bool says_open(const Outcome& o) { return !o.ok && o.message.find("within a transaction") != std::string::npos; }

}  // namespace

void Connection::raise_lost() const {
    throw rt::Error(rt::ErrProviderFailure, lost_, kSource);
}

void Connection::begin() {
    if (!lost_.empty()) raise_lost();
    if (depth_ == 0 && !open_reads_.empty()) close_open_reads();
    if (depth_++ == 0) {
        failed_ = false;
        failure_.clear();
        if (!autocommit(impl_->dbc, false)) {
            depth_ = 0;
            raise_diag(SQL_HANDLE_DBC, impl_->dbc, "begin");
        }
    }
}

void Connection::commit() {
    if (depth_ <= 0) return;
    if (--depth_ > 0) return;
    const bool doomed = failed_;
    const std::string why = failure_;
    failed_ = false;
    failure_.clear();
    if (doomed) {
        end_by_rollback();
        throw rt::Error(rt::ErrTransactionAborted,
                        "Nothing was saved: " + (why.empty() ? std::string("a part of the save was not completed") : why),
                        kSource);
    }
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, impl_->dbc, SQL_COMMIT))) {
        // nothing of it stays: a failed commit is rolled back too (the
        // engine may have done so already), and the connection is as sound
        // as before the transaction
        const rt::Error e = detail::diag_error(SQL_HANDLE_DBC, impl_->dbc, "commit");
        end_by_rollback();
        throw e;
    }
    // stored; back to autocommit (a driver that refuses that is made sure
    // of as after a fault, and the commit stands: a connection that cannot
    // be opened again says so at its next use, not here)
    if (!autocommit(impl_->dbc, true) && !rolled_back_for_sure()) {
        try {
            reopen();
        } catch (const rt::Error&) {
        }
    }
    written();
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
    failed_ = false;
    failure_.clear();
    end_by_rollback();
}

void Connection::statement_failed(const std::string& why) {
    if (depth_ <= 0 || !lost_.empty() || !impl_->open) return;
    if (!failed_) {
        failed_ = true;
        failure_ = why;
    }
    // The rest of the doomed transaction must not be written: its
    // statements run in a transaction of the engine whatever the engine did
    // with the failure (a full disk or an I/O error ends the transaction
    // there and then: each statement after would commit on its own).
    if (!sqlite_) return;  // a server keeps its transaction until it is ended
    // A BEGIN finds the transaction open (the engine kept it), or starts
    // one: the engine had ended it while the driver still takes it for open
    // (rolled_back_for_sure() says why), and the rest is held in the new
    // one, which a second BEGIN must then find open.
    const Outcome first = run_direct(impl_->dbc, "BEGIN");
    if (says_open(first)) return;
    if (first.ok && says_open(run_direct(impl_->dbc, "BEGIN"))) return;
    reopen();
}

void Connection::end_by_rollback() {
    if (!impl_->open) return;
    if (!rolled_back_for_sure()) reopen();
}

bool Connection::rolled_back_for_sure() {
    SQLHDBC dbc = impl_->dbc;
    if (!sqlite_) {
        const bool rolled = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK));
        return autocommit(dbc, true) && rolled;
    }
    // The SQLite driver keeps a flag of its own for "in a transaction",
    // cleared only by a commit or rollback of its that succeeds; in manual
    // commit it begins a transaction before a statement when the flag is
    // clear. The engine ends a transaction by itself on a full disk and some
    // I/O errors; the driver's ROLLBACK then fails ("no transaction is
    // active"), its flag stays set, it begins no transaction any more and
    // every later statement commits on its own. A BEGIN run first makes
    // both hold one (it fails, harmlessly, when one is open), so that the
    // driver's rollback ends it for both.
    if (!autocommit(dbc, false)) return false;
    run_direct(dbc, "BEGIN");
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK))) return false;
    if (!autocommit(dbc, true)) return false;
    // the engine in autocommit, as the driver now believes: a BEGIN of its
    // own starts a transaction, a ROLLBACK ends it
    return run_direct(dbc, "BEGIN").ok && run_direct(dbc, "ROLLBACK").ok;
}

void Connection::reopen() {
    const int depth = depth_;
    const bool failed = failed_;
    const std::string failure = failure_;
    const std::string with = opened_with_;
    close();
    try {
        open(with);
        if (depth > 0 && !autocommit(impl_->dbc, false)) raise_diag(SQL_HANDLE_DBC, impl_->dbc, "begin");
    } catch (const rt::Error& e) {
        if (impl_->open) close();
        lost_ = "The connection to the database was lost and could not be made again: " + e.description;
        raise_lost();
    }
    depth_ = depth;
    failed_ = failed;
    failure_ = failure;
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

}  // namespace db
