// Transactions (nested; a part that fails dooms the whole), the connection
// made sure of after a fault in one, and the copy of the log into the
// database file after writes.
#include <sql.h>
#include <sqlext.h>

#include <cassert>
#include <fstream>
#include <sstream>

#include "platform/db/connection.h"
#include "platform/db/database.h"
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
    assert(lost_);
    throw *lost_;
}

void Connection::open_again() {
    if (depth_ > 0) raise_lost();
    reopen();
}

void Connection::assert_state() const {
#ifndef NDEBUG
    assert(depth_ >= 0);
    // a doomed transaction is an open one, and says why it is doomed
    assert(!failed_ || depth_ > 0);
    assert(failed_ || failure_.empty());
    // a lost connection is closed; an open one is not lost
    assert(!lost_ || !impl_->open);
    // the driver commits each statement exactly when no transaction is open
    if (impl_->open) {
        SQLULEN on = SQL_AUTOCOMMIT_ON;
        if (SQL_SUCCEEDED(SQLGetConnectAttr(impl_->dbc, SQL_ATTR_AUTOCOMMIT, &on, 0, nullptr)))
            assert((depth_ == 0) == (on == SQL_AUTOCOMMIT_ON));
    }
#endif
}

void Connection::begin() {
    if (lost_) open_again();
    if (depth_ == 0 && !open_reads_.empty()) close_open_reads();
    if (depth_++ == 0) {
        failed_ = false;
        failure_.clear();
        if (!autocommit(impl_->dbc, false)) {
            depth_ = 0;
            raise_diag(SQL_HANDLE_DBC, impl_->dbc, "begin");
        }
    }
    assert_state();
}

void Connection::commit() {
    if (depth_ <= 0) return;
    if (--depth_ > 0) {
        assert_state();
        return;
    }
    const bool doomed = failed_;
    const std::string why = failure_;
    failed_ = false;
    failure_.clear();
    // the connection the transaction ran on is gone, and what it wrote
    // with it: nothing is stored
    if (lost_) raise_lost();
    if (doomed) {
        end_by_rollback();
        // the fault's own words may already say that nothing was saved
        const std::string said = why.empty() ? std::string("a part of the save was not completed") : why;
        throw rt::Error(rt::ErrTransactionAborted,
                        said.find("Nothing was saved") != std::string::npos ? said : "Nothing was saved: " + said,
                        kSource);
    }
    // The shop's file is checked here, before the commit, rather than at
    // the begin: a save is reported done exactly when its commit returns, so
    // this is the last moment that tells whether it goes into the file the
    // shop will open again (one replaced while the save ran is found too);
    // a begin writes nothing, and a check there would add nothing to this.
    try {
        refuse_replaced_file();
    } catch (const rt::Error&) {
        end_by_rollback();
        throw;
    }
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, impl_->dbc, SQL_COMMIT))) {
        // nothing of it stays: a failed commit is rolled back too (the
        // engine may have done so already), and the connection is as sound
        // as before the transaction
        const rt::Error e = fault(detail::read_diag(SQL_HANDLE_DBC, impl_->dbc), "commit", true);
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
    assert_state();
    written();
}

void Connection::rollback() {
    if (depth_ <= 0) return;
    if (--depth_ > 0) {
        if (!failed_) {
            failed_ = true;
            failure_ = "a part of the save was not completed";
        }
        assert_state();
        return;
    }
    failed_ = false;
    failure_.clear();
    end_by_rollback();
    assert_state();
}

void Connection::statement_failed(const std::string& why) {
    if (depth_ <= 0 || lost_ || !impl_->open) return;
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
    if (!says_open(first) && !(first.ok && says_open(run_direct(impl_->dbc, "BEGIN")))) reopen();
    assert_state();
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
        // the transaction it held (if any) goes on to its end, doomed: its
        // commit raises, nothing more of it runs
        lost_ = lost_error(e);
        depth_ = depth;
        failed_ = depth > 0;
        failure_ = failed_ ? (failed ? failure : lost_->description) : std::string();
        assert_state();
        raise_lost();
    }
    depth_ = depth;
    failed_ = failed;
    failure_ = failure;
    assert_state();
}

rt::Error Connection::lost_error(const rt::Error& open_failure) const {
    // the file is there and may be read, but not written: the disk turned
    // read-only; the next use opens it again
    if ((open_failure.number == rt::ErrDbReadOnly || open_failure.number == ErrDbNotWritten) && !file_.empty())
        return not_written("the file or its disk may only be read");
    return rt::Error(rt::ErrProviderFailure,
                     "The connection to the shop's database was lost and could not be made again: " +
                         open_failure.description,
                     kSource);
}

rt::Error Connection::not_written(const std::string& why) const {
    return rt::Error(ErrDbNotWritten,
                     "The shop's database " + file_ + " could not be written: " + why +
                         ". Nothing was saved; save again once the disk can be written.",
                     kSource);
}

namespace {

// The folder the disk holding `file` is mounted at, as the system lists
// its mounts (the longest that holds the file's real path; "" when none
// can be read).
std::string mount_point_of(const std::string& file) {
    const std::string real = real_database_file(file);
    std::ifstream mounts("/proc/self/mounts");
    std::string best, line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string device, listed;
        if (!(fields >> device >> listed)) continue;
        // (a blank, a tab or a backslash in the name is written in octal)
        std::string at;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            if (listed[i] == '\\' && i + 3 < listed.size()) {
                const std::string digits = listed.substr(i + 1, 3);
                if (digits.find_first_not_of("01234567") == std::string::npos) {
                    at += char(std::stoi(digits, nullptr, 8));
                    i += 3;
                    continue;
                }
            }
            at += listed[i];
        }
        const bool holds = at == "/" || real.rfind(at + "/", 0) == 0;
        if (holds && at.size() > best.size()) best = at;
    }
    return best;
}

}  // namespace

rt::Error Connection::disk_full() const {
    const std::string mounted = mount_point_of(file_);
    return rt::Error(rt::ErrDbDiskFull,
                     "The shop's database " + file_ + " could not be written: its disk" +
                         (mounted.empty() ? std::string() : " (mounted at " + mounted + ")") +
                         " is full. Nothing was saved; make room on that disk, then save again.",
                     kSource);
}

rt::Error Connection::fault(const detail::Diag& d, const char* what, bool writing) const {
    if (writing && sqlite_ && !file_.empty()) {
        const detail::WriteRefusal refusal = detail::write_refusal(d);
        // (in a rollback journal's mode the engine itself refuses to write
        // a file that was moved or deleted under it, as read-only)
        if (refusal != detail::WriteRefusal::None)
            if (std::optional<rt::Error> replaced = replaced_file()) return *replaced;
        switch (refusal) {
        case detail::WriteRefusal::Disk:
            return not_written("the disk refused to write it");
        case detail::WriteRefusal::ReadOnly:
            return not_written("the file or its disk may only be read");
        case detail::WriteRefusal::CannotOpen:
            return not_written("a file of it could not be opened for writing");
        case detail::WriteRefusal::None:
            break;
        }
    }
    rt::Error e = detail::diag_error(d, what);
    // a save that found no room names the file and its disk, as a save the
    // disk refused does (a read's full disk, such as a copy into another
    // file, keeps the plain words)
    if (e.number == rt::ErrDbDiskFull && writing && sqlite_ && !file_.empty()) return disk_full();
    if (e.number == rt::ErrProviderFailure && sqlite_ && !file_.empty())
        return rt::Error(rt::ErrProviderFailure,
                         "The shop's database " + file_ + " could not be used: " + detail::bare_words(e.description),
                         e.source);
    return e;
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
