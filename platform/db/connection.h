#pragma once
// The connection to the shop's database over ODBC: statements one at a time
// with bound parameters, forward-only reads, and transactions.
#include <cstdint>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/db/value.h"
#include "platform/rt/error.h"

namespace db {

// The data layer's own refusals of a save, beside rt's ErrDb* numbers (in
// the provider's range, never a number a window uses for its own errors);
// the description says it for the shop.
//
// The shop's database file at its path is not the file the connection
// opened any more (another file renamed over it, a copy put in its place,
// the file deleted): nothing was written, and no save is made into a file
// nobody will open again. The program must be started again.
inline constexpr std::int32_t ErrDbFileReplaced = -2147217842;
// The disk refused to write the database (a file system remounted
// read-only, an I/O error, a file that may not be written): nothing was
// saved, and the same save succeeds once the disk takes writes again.
inline constexpr std::int32_t ErrDbNotWritten = -2147217838;

namespace detail { struct Diag; }

// A value bound into a statement. Text typed by a user always travels as a
// parameter, never inside the SQL text.
using Param = std::variant<std::nullptr_t, std::string, std::int64_t, double>;
using Params = std::vector<Param>;

inline Param param(std::nullptr_t) { return nullptr; }
inline Param param(const std::string& s) { return s; }
inline Param param(std::string&& s) { return std::move(s); }
inline Param param(const char* s) { return std::string(s); }
inline Param param(std::string_view s) { return std::string(s); }
inline Param param(int v) { return std::int64_t(v); }
inline Param param(long v) { return std::int64_t(v); }
inline Param param(long long v) { return std::int64_t(v); }
inline Param param(double v) { return v; }
inline Param param(const Value& v) { return v.is_null() ? Param(nullptr) : Param(v.raw()); }
// Dates travel as "yyyy/mm/dd", times as "hh:mm:ss" (zero-padded, so they
// compare in calendar order), money as its exact decimal text ("1250.5").
Param param(const rt::Date& d);
Param param(const rt::Time& t);
Param param(const rt::Currency& c);
template <class... A>
Params params(A&&... a) { return Params{param(std::forward<A>(a))...}; }

class Connection;
struct StatementHandle;

// A forward-only read. Right after opening, the first row (if any) is the
// current row.
//
// A read left before its end (a list filled a few rows at a time, a first
// row looked at) keeps the database's state of its start for as long as its
// statement is open; a write on the same connection could then not begin
// once another program has committed ("database is locked"). So before its
// connection writes, an open read takes the rest of its rows into memory and
// closes its statement; it goes on from there, the rows as they were.
class Recordset {
public:
    Recordset() = default;
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    bool eof() const { return eof_; }
    // The current row's value of a column, found by name ignoring case.
    // No current row: error 3021. Unknown column: error 3265. The value
    // is the read's own until it moves on (keep a copy to hold it longer).
    const Value& field(std::string_view name) const;
    const Value& operator[](std::string_view name) const { return field(name); }
    const Value& field(std::size_t index) const;
    // The current row's values moved into `into` (what `into` held goes
    // to the read, which writes the next row over it): a long read keeps
    // its rows without copying each value. The current row has no values
    // after it until move_next.
    void take_row(std::vector<Value>& into);
    void move_next();
    void close();

    std::size_t column_count() const;
    const std::vector<std::string>& column_names() const;
    bool has_column(std::string_view name) const;
    // The position of a column found by name ignoring case (error 3265 when
    // there is none): a long read finds its columns once, then reads every
    // row by position.
    std::size_t column(std::string_view name) const;

private:
    friend class Connection;
    friend class Statement;
    void start(Connection* c);
    void fetch();
    bool fetch_row(std::vector<Value>& into);  // from the statement; false at its end
    void track(bool open);                     // in or out of its connection's open reads
    void take_rest();                          // the rest into memory, the statement closed
    std::unique_ptr<StatementHandle> stmt_;
    std::vector<Value> row_;
    std::vector<std::vector<Value>> rest_;  // the rows taken into memory, in order
    std::size_t next_ = 0;                  // the next of them
    bool taken_ = false;                    // reading from rest_
    bool eof_ = true;
    bool whole_ = false;  // read to its end
    bool ended_ = false;  // its connection was closed while it was open
    Connection* conn_ = nullptr;  // while open and not read whole
    [[noreturn]] void raise_ended() const;
};

// A statement prepared once and run many times (loops over cart lines).
class Statement {
public:
    Statement(Statement&&) noexcept;
    ~Statement();
    void execute(const Params& p = {});
    Recordset query(const Params& p = {});
    template <class... A> void run(A&&... a) { execute(params(std::forward<A>(a)...)); }

private:
    friend class Connection;
    Statement(Connection& c, std::string sql);
    Connection* conn_;
    std::string sql_;
    std::unique_ptr<StatementHandle> stmt_;
};

class Transaction;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "DSN=tavrin"; raises when already open or when the source is missing
    // or refuses (-2147467259).
    void open(const std::string& connection_string);
    // Ends every statement of the connection, then disconnects. A read
    // still open then is ended: its next field or move raises error 3704
    // (its rows are not there any more); a read already at its end, or one
    // whose rows were taken into memory, stays readable. A prepared
    // statement prepares itself again on the next open.
    void close();
    int state() const;  // 1 open, 0 closed
    bool is_open() const { return state() == 1; }

    void execute(std::string_view sql, const Params& p = {});
    Recordset query(std::string_view sql, const Params& p = {});
    // A read of many rows (a report, a long list). With this driver a
    // statement with parameters holds its whole result in memory before the
    // first row is read, one without steps through the rows as they are
    // read: the values are written into the statement's text (as literals,
    // text quoted) and the statement is compiled for this read alone. A value
    // that has no literal (a text holding a NUL, an infinite number) is bound
    // as usual.
    Recordset query_long(std::string_view sql, const Params& p = {});
    template <class... A> Recordset read_long(std::string_view sql, A&&... a) {
        return query_long(sql, params(std::forward<A>(a)...));
    }
    Statement prepare(std::string_view sql);
    template <class... A> void exec(std::string_view sql, A&&... a) {
        execute(sql, params(std::forward<A>(a)...));
    }
    template <class... A> Recordset read(std::string_view sql, A&&... a) {
        return query(sql, params(std::forward<A>(a)...));
    }
    // The first row of a read (at its end when there is none), for a read
    // whose other rows are not wanted: the statement is given a LIMIT of
    // one row (it has none of its own), bound, so that it stays compiled on
    // the connection as a read with parameters does (the driver compiles one
    // without any again at every run).
    Recordset query_first(std::string_view sql, const Params& p = {});
    template <class... A> Recordset read_first(std::string_view sql, A&&... a) {
        return query_first(sql, params(std::forward<A>(a)...));
    }
    // First column of the first row, or NULL when there is no row.
    template <class... A> Value scalar(std::string_view sql, A&&... a) {
        auto rs = query(sql, params(std::forward<A>(a)...));
        return rs.eof() ? Value{} : rs.field(std::size_t(0));
    }
    // Rows changed by the last execute.
    std::int64_t rows_affected() const { return last_rows_; }

    // Transactions nest: only the outermost commits or rolls back. A nested
    // one that is rolled back (or left without commit) dooms the outermost:
    // its commit then rolls everything back and raises
    // ErrTransactionAborted, naming what failed.
    //
    // A fault inside a transaction leaves the connection as it was before
    // the transaction: a statement that fails in it dooms it, and the
    // engine is made to hold a transaction for the rest of it (the engine
    // may have ended it by itself: a full disk, an I/O error); a commit that
    // fails, and every rollback, end it with the engine in autocommit and
    // no transaction open, as checked with the engine itself. Where that
    // cannot be made sure, the connection is closed and opened again (as
    // close() does: the reads open then are ended, the prepared statements
    // prepare themselves again); a connection that cannot be opened again
    // raises then (but for a commit that stored its transaction): a
    // transaction it held is over, and its commit raises; the next use
    // outside a transaction opens it again. What it raises says why:
    // ErrDbNotWritten where the file is there but may not be written (the
    // disk turned read-only), else -2147467259 naming the file and why it
    // does not open. A commit that returns has stored the whole
    // transaction; one that raises has stored none.
    //
    // A SQLite shop's file is checked before every commit (a write outside
    // a transaction runs in one of its own): the file at its path, at the
    // name its data source gives it (through a link), and its log and the
    // log's index, must be the very files the connection opened; else the
    // save is refused (ErrDbFileReplaced), since what it wrote would be in
    // a file nobody opens again. A save that wrote holds the database's
    // write lock at that check, as a restore does while it replaces the
    // file, so the two cannot interleave.
    //
    // A write the engine could not make (SQLite's I/O, read-only and
    // cannot-open failures of a statement that writes, of a statement
    // inside a transaction, of a commit) raises ErrDbNotWritten naming the
    // file; the connection stays as sound as before the transaction, and
    // the same save succeeds once the disk takes writes again.
    void begin();
    void commit();
    void rollback();
    bool in_transaction() const { return depth_ > 0; }

    // A SQLite shop keeps its changes in a write-ahead log beside the
    // database file; copying the log into the file (a checkpoint) costs tens
    // of milliseconds once the log has grown to a thousand pages. This
    // connection does not copy it inside the commit that takes it past that
    // size, as SQLite would: after a write, `idle_work` is called once (the
    // program posts a checkpoint() to run when it is idle, between
    // customers). A log that grows without the program ever going idle is
    // still copied inside a commit at kLogPagesAtMost pages.
    void set_after_write(std::function<void()> idle_work);
    // Copies what the log holds into the database file as far as no reader
    // holds it back, without waiting for any other connection; the next
    // write then starts the log again from its beginning. A connection in a
    // transaction copies nothing yet (the call comes again after its
    // commit). False when nothing was copied or not all of it.
    bool checkpoint();
    static constexpr int kLogPagesAtMost = 10000;

    // A number that changes when another connection (another till, another
    // program) has committed a change to the database since it was last
    // asked, and stays while only this connection writes: SQLite's
    // `PRAGMA data_version`, one row of one compiled statement, a few
    // microseconds. None when the data source keeps no such number (a
    // database server) or the connection is closed.
    std::optional<std::int64_t> data_version();

    // The raw ODBC connection handle (for operations of the server layer).
    void* native_handle() const;

    // The data-source name this connection was opened with ("" when closed).
    const std::string& dsn() const { return dsn_; }

private:
    friend class Statement;
    friend class Recordset;
    std::unique_ptr<StatementHandle> run(std::string_view sql, const Params& p,
                                         StatementHandle* reuse = nullptr);
    void written();
    // Whether `sql` is a write (of a SQLite shop) outside a transaction,
    // which execute() runs in a transaction of its own.
    bool write_of_its_own(std::string_view sql) const;
    // A statement of the open transaction failed (its error is being raised).
    void statement_failed(const std::string& why);
    // The error a driver's failure raises; `writing` when the statement
    // writes or runs inside a transaction, or for a commit.
    rt::Error fault(const detail::Diag& d, const char* what, bool writing) const;
    // A write refused by the disk, in the shop's words (`why`: what refused).
    rt::Error not_written(const std::string& why) const;
    // A write that found the shop's disk full, in the shop's words, under
    // rt::ErrDbDiskFull.
    rt::Error disk_full() const;
    // What a connection that could not be opened again after a fault raises.
    rt::Error lost_error(const rt::Error& open_failure) const;
    // At a use of a lost connection: opened again outside a transaction;
    // inside one, its error is raised (nothing more of it runs).
    void open_again();
    // At an open of a SQLite shop: its file, log and index as they are, and
    // the name its data source gives it (`named`) when that is another.
    void note_files(const std::string& file, const std::string& named);
    // ErrDbFileReplaced when the shop's files at their paths are not the
    // ones noted at the open (none when they are); raised by the second.
    std::optional<rt::Error> replaced_file() const;
    void refuse_replaced_file() const;
    // The transaction state's invariants, checked where it is produced
    // (debug builds).
    void assert_state() const;
    // The outermost transaction's end by a rollback, made sure of.
    void end_by_rollback();
    // Rolls back whatever the engine holds; whether the engine and the
    // driver then agree on no transaction open and autocommit on.
    bool rolled_back_for_sure();
    // Closed and opened again with the same connection string, the depth of
    // its transaction kept (a doomed one goes on in manual commit); raises
    // -2147467259 when it cannot be opened again.
    void reopen();
    [[noreturn]] void raise_lost() const;
    // Before a write: every open read takes its rest and closes its statement.
    void close_open_reads();
    // At a close: every open read is ended (and raises when it is used).
    void end_open_reads();
    std::vector<Recordset*> open_reads_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int depth_ = 0;
    bool failed_ = false;
    std::string failure_;  // why the open transaction cannot commit
    std::int64_t last_rows_ = 0;
    std::string dsn_;
    std::string opened_with_;  // the connection string of the last open
    // What it raises since it could not be opened again after a fault
    // (none while it is sound); never set while it is open.
    std::optional<rt::Error> lost_;
    bool sqlite_ = false;
    // The SQLite file of the last open ("" for a server), kept across a
    // close for the words of a later failure, and the files as they were
    // at the open (the database, in write-ahead-log mode its log and index).
    std::string file_;
    struct SeenFile {
        std::string path;
        std::uint64_t device = 0, inode = 0;
    };
    std::vector<SeenFile> seen_;
    std::function<void()> after_write_;
    bool checkpoint_due_ = false;  // written since the last checkpoint, idle work asked for
};

// Writes a document whole or not at all: commit() keeps it, leaving the
// scope without commit() rolls it back.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.begin(); }
    ~Transaction() {
        if (!done_) {
            try { c_.rollback(); } catch (...) {}
        }
    }
    void commit() { c_.commit(); done_ = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& c_;
    bool done_ = false;
};

// What closes the words of a fix the shop makes before trying again: the
// program's, and the set-up command's.
inline constexpr char kStartTheProgramAgain[] = ", then start the program again.";
inline constexpr char kRunSetUpAgain[] = ", then run tavrin-setup again.";
// Why the shop's file a data source names (`named`) cannot be opened by
// this user, as an open of a connection on it says it (-2147467259, the
// description for the shop): a file that is not there in its folder, with
// the way back (missing_database_fix); a folder of its path not there (a
// disk unplugged), naming that folder, with the disk or folder to make
// reachable again and `again` (no restore advised: it would make that
// folder anew); or
// one this user may not read (a link followed to its file), with whose file
// it is and what to do, `again` closing that. None when the file is there
// and may be read: what else keeps it from opening is for an open to say.
// A folder on the path to the file is one this user may not enter (a
// shop made by another user under a folder of its own): said as well,
// naming that folder, whose it is and the fix.
std::optional<rt::Error> unopenable_database(const std::string& named, const std::string& again = kStartTheProgramAgain);
// Why this user may not write the shop's file `named` (there and readable,
// a link followed to its file), as the program's start says it under the
// number of a read-only database: the file, its log or index another
// user's or read-only, its folder not this user's to write, its disk
// mounted read-only; whose it is and the fix, `again` closing it. None
// when the file and its folder may be written, or the file is not there.
std::optional<rt::Error> unwritable_database(const std::string& named, const std::string& again = kStartTheProgramAgain);
// The first folder on the path to `path` this user may not enter, said
// as the rest of a sentence about that path (" by user "anna": the folder
// /srv/locked on its path belongs to user "root", who lets no other user
// enter it. Let that user in (sudo chmod o+x /srv/locked) or give the folder
// to user "anna" (sudo chown anna /srv/locked), or run the program as
// "root"" and `again`); none when every folder on it may be entered.
std::optional<std::string> folder_not_entered(const std::string& path, const std::string& again = kStartTheProgramAgain);
// Where a new file `file` is to be made with the folders to it: the
// nearest folder of its path that is there, where this user may not write,
// said likewise (" by user "anna": the folder /srv/shop on its path belongs
// to user "root", who lets no other user write in it. Give it to user
// "anna" (sudo chown anna /srv/shop)" and `again`); none when it may be
// written.
std::optional<std::string> folder_not_written(const std::string& file, const std::string& again = kStartTheProgramAgain);

// The program's one connection to the shop's database (closed until the
// start-up opens it); the windows reach it as conn(), the report engine
// reads its rows through it.
Connection& program_connection();

}  // namespace db
