// Transactions (nested; a part that fails dooms the whole) and the copy of
// the log into the database file after writes.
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
