// Opening and closing the connection: the driver's connect, the settings
// every open makes on a SQLite shop, the checks that the shop's file is
// there and may be written.
#include "platform/db/connection.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/rt/address_sanitizer.h"
#if defined(TAVRIN_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/disk.h"
#include "platform/db/driver_errors.h"
#include "platform/db/sqlite_dialect.h"
#include "platform/db/statement_handle.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"

namespace fs = std::filesystem;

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
// The first column of the first row of a statement run on its own handle;
// none when it could not be run (with the driver's report in `failed`, when
// given) or gave no row.
std::optional<std::string> first_text(SQLHDBC dbc, const char* sql, Diag* failed = nullptr) {
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h))) return std::nullopt;
    std::optional<std::string> text;
    if (!SQL_SUCCEEDED(SQLExecDirect(h, (SQLCHAR*)sql, SQL_NTS))) {
        if (failed) *failed = read_diag(SQL_HANDLE_STMT, h);
    } else if (SQL_SUCCEEDED(SQLFetch(h))) {
        char value[4096] = {0};
        SQLLEN len = 0;
        if (SQL_SUCCEEDED(SQLGetData(h, 1, SQL_C_CHAR, value, sizeof value, &len)))
            text = len == SQL_NULL_DATA ? std::string() : std::string(value);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return text;
}

// The file of the connection's main database, as the engine names it ("" when
// it has none: the SQLite driver falls back to a database without a file
// when it cannot open the one it names); none when it could not be asked
// (why in `failed`).
std::optional<std::string> main_file(SQLHDBC dbc, Diag& failed) {
    return first_text(dbc, "SELECT file FROM pragma_database_list WHERE name = 'main'", &failed);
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

// The file a connection string names: its Database, or its data source's
// (in the user's odbc.ini or the PC's).
std::string database_of(const std::string& cs, const std::string& dsn) {
    const std::string l = lower(cs);
    if (auto at = l.find("database="); at != std::string::npos)
        return cs.substr(at + 9, cs.find(';', at) == std::string::npos ? std::string::npos : cs.find(';', at) - at - 9);
    return dsn.empty() ? std::string() : sqlite_source_file(dsn);
}

// An open refused after the driver's connect.
[[noreturn]] void disconnect_and_raise(SQLHDBC dbc, bool& open, const rt::Error& e) {
    SQLDisconnect(dbc);
    open = false;
    throw e;
}

// Why the shop's file does not open, in the shop's words; "" when the file
// is there and may be read (the driver's own words then tell).
std::string why_not_opened(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        switch (errno) {
        case ENOENT:
            return "it is not there. " + missing_database_fix();
        case ENOTDIR:
            return "a part of its path is not a folder";
        case EACCES:
            return "this user may not reach its folder";
        default:
            return std::string("it cannot be found (") + std::strerror(errno) + ")";
        }
    }
    if (S_ISDIR(st.st_mode)) return "it is a folder, not a database";
    if (::access(file.c_str(), R_OK) != 0) return "this user may not read it";
    return "";
}

// A user of this computer by name ("uid 1001" when it has none).
std::string user_name(uid_t uid) {
    char buf[4096];
    passwd pw {};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &pw, buf, sizeof buf, &found) == 0 && found && found->pw_name) return found->pw_name;
    return "uid " + std::to_string(uid);
}

// Why this user may not read the shop's file `file` (the file itself, not
// a link to it), in the shop's words, as why_not_writable says why it may
// not be written: the sentence after "The shop's database <file> cannot be
// read", with what to do (another user's file: give it to this one, or run
// the program as its owner; this user's own: make it readable), closed by
// `again`. None when the file may be read, or is not there.
std::optional<std::string> why_not_readable(const std::string& file, const std::string& again) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
    if (::faccessat(AT_FDCWD, file.c_str(), R_OK, AT_EACCESS) == 0) return std::nullopt;
    const std::string me = user_name(::geteuid());
    const std::string by_me = " by user \"" + me + "\": ";
    if (st.st_uid != ::geteuid()) {
        const std::string owner = user_name(st.st_uid);
        return by_me + "the file belongs to user \"" + owner + "\". Give it to user \"" + me + "\" (sudo chown " + me +
               " " + file + "), or run the program as \"" + owner + "\"" + again;
    }
    return by_me + "the file is not readable. Make it readable (chmod u+rw " + file + ")" + again;
}

// Why this user may not write the shop's file `file` (the file itself, not
// a link to it), in the shop's words: the sentence after "The shop's
// database <file> cannot be written", with what to do. Its disk mounted
// read-only; the file, its log or its log's index another user's (a
// program once started with sudo) or read-only; its folder, where the log
// is made at every open, not this user's to write; else the disk itself
// refused the engine's write.
std::string why_not_writable(const std::string& file, const std::string& again = kStartTheProgramAgain) {
    const std::string me = user_name(::geteuid());
    const std::string by_me = " by user \"" + me + "\": ";
    const auto mounted_read_only = [&] {
        return ": its disk is mounted read-only. Mount that disk for writing" + again;
    };
    struct statvfs disk {};
    if (::statvfs(file.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY)) return mounted_read_only();
    // the file, then its log and the log's index: what of them this user
    // may not write, another user's first
    std::string others, owner, paths, read_only, read_only_paths;
    for (const char* side : {"", "-wal", "-shm"}) {
        const std::string path = file + side;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) continue;
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) continue;
        if (errno == EROFS) return mounted_read_only();
        const std::string what = *side == 0 ? std::string("the file")
                                 : std::string(side) == "-wal" ? "its log " + path
                                                                : "its log's index " + path;
        if (st.st_uid != ::geteuid()) {
            if (owner.empty()) owner = user_name(st.st_uid);
            others += (others.empty() ? "" : ", ") + what;
            paths += " " + path;
        } else {
            // (the engine makes the log and its index with the file's mode:
            // a read-only file's are read-only too)
            read_only += (read_only.empty() ? "" : ", ") + what;
            read_only_paths += " " + path;
        }
    }
    if (!others.empty())
        return by_me + others + (others.find(", ") == std::string::npos ? " belongs" : " belong") + " to user \"" +
               owner + "\". Give " + (paths.find(' ', 1) == std::string::npos ? "it" : "them") + " to user \"" + me +
               "\" (sudo chown " + me + paths + "), or run the program as \"" + owner + "\"" + again;
    if (!read_only.empty()) {
        const bool one = read_only_paths.find(' ', 1) == std::string::npos;
        return by_me + read_only + (one ? " is read-only. Make it writable" : " are read-only. Make them writable") +
               " (chmod u+w" + read_only_paths + ")" + again;
    }
    const std::string folder = [&] {
        const std::size_t slash = file.rfind('/');
        return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : file.substr(0, slash);
    }();
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0) {
        if (errno == EROFS) return mounted_read_only();
        if (errno == EACCES || errno == EPERM) {
            struct stat st {};
            const std::string holder = ::stat(folder.c_str(), &st) == 0 ? user_name(st.st_uid) : std::string();
            return by_me + "its folder " + folder +
                   " may not be written by that user, and the database makes its log there. Give that user the "
                   "right to write it" +
                   (holder.empty() || holder == me ? std::string()
                                                   : " (or run the program as its owner, \"" + holder + "\")") +
                   again;
        }
    }
    return ": the disk it is on refuses to write it. Start the program again once the disk takes writes (have the "
           "disk checked if it goes on).";
}

// The shop's file there and readable, but not to be written: said with the
// cause and what to do, under the number of a read-only database (a
// connection opened again under a running program says so as a save the
// disk refused, and the program goes on).
rt::Error not_writable(const std::string& named) {
    const std::string file = real_database_file(named);
    // no room for its log: said as a save says a full disk
    if (const std::optional<std::string> full = full_disk(file))
        return rt::Error(rt::ErrDbDiskFull,
                         "The shop's database " + file + " cannot be written: " + full_disk_words(*full) +
                             ". Make room on that disk" + kStartTheProgramAgain,
                         kSource);
    return rt::Error(rt::ErrDbReadOnly, "The shop's database " + file + " cannot be written" + why_not_writable(file),
                     kSource);
}

// The shop's file there but not to be read by this user: said with whose
// it is and what to do (closed by `again`); none when it may be read (or is
// not there).
std::optional<rt::Error> not_readable(const std::string& named, const std::string& again = kStartTheProgramAgain) {
    const std::string file = real_database_file(named);
    const std::optional<std::string> why = why_not_readable(file, again);
    if (!why) return std::nullopt;
    return rt::Error(rt::ErrProviderFailure, "The shop's database " + file + " cannot be read" + *why, kSource);
}

// A connect the driver refused, in words naming the data source or its file.
rt::Error not_opened(const std::string& file, const std::string& dsn, const Diag& d) {
    const std::string driver = bare_words(d.message);
    if (file.empty()) {
        const std::string source = dsn.empty() ? std::string("the database") : "the data source \"" + dsn + "\"";
        return rt::Error(rt::ErrProviderFailure,
                         "The program cannot open " + source + ": " + (driver.empty() ? "it is not defined" : driver),
                         kSource);
    }
    if (std::optional<rt::Error> unopenable = unopenable_database(file)) return *unopenable;
    const std::string why = why_not_opened(file);
    return rt::Error(rt::ErrProviderFailure,
                     "The shop's database " + file + " cannot be opened: " +
                         (!why.empty() ? why : driver.empty() ? std::string("the driver refused it") : driver),
                     kSource);
}
}  // namespace

std::optional<std::string> folder_not_entered(const std::string& path, const std::string& again) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) p = path;
    p = p.lexically_normal();
    // from the root down: the first folder this user may not pass through
    fs::path at;
    for (const fs::path& part : p.parent_path()) {
        at /= part;
        struct stat st {};
        if (::stat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
        if (::faccessat(AT_FDCWD, at.c_str(), X_OK, AT_EACCESS) == 0) continue;
        if (errno != EACCES && errno != EPERM) return std::nullopt;
        const std::string me = user_name(::geteuid()), folder = at.string();
        if (st.st_uid != ::geteuid()) {
            const std::string owner = user_name(st.st_uid);
            return " by user \"" + me + "\": the folder " + folder + " on its path belongs to user \"" + owner +
                   "\", who lets no other user enter it. Let that user in (sudo chmod o+x " + folder +
                   ") or give the folder to user \"" + me + "\" (sudo chown " + me + " " + folder +
                   "), or run the program as \"" + owner + "\"" + again;
        }
        return " by user \"" + me + "\": the folder " + folder + " on its path may not be entered. Make it enterable "
               "(chmod u+x " + folder + ")" + again;
    }
    return std::nullopt;
}

std::optional<std::string> folder_not_written(const std::string& file, const std::string& again) {
    std::error_code ec;
    fs::path at = fs::absolute(file, ec);
    if (ec) at = file;
    at = at.lexically_normal().parent_path();
    struct stat st {};
    while (::stat(at.c_str(), &st) != 0 && errno == ENOENT && at.has_relative_path()) at = at.parent_path();
    if (!S_ISDIR(st.st_mode) || ::faccessat(AT_FDCWD, at.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return std::nullopt;
    if (errno != EACCES && errno != EPERM) return std::nullopt;
    const std::string me = user_name(::geteuid()), folder = at.string();
    if (st.st_uid != ::geteuid())
        return " by user \"" + me + "\": the folder " + folder + " on its path belongs to user \"" +
               user_name(st.st_uid) + "\", who lets no other user write in it. Give it to user \"" + me +
               "\" (sudo chown " + me + " " + folder + ")" + again;
    return " by user \"" + me + "\": the folder " + folder + " on its path may not be written. Make it writable "
           "(chmod u+w " + folder + ")" + again;
}

std::optional<rt::Error> unwritable_database(const std::string& named, const std::string& again) {
    const std::string file = real_database_file(named);
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
    const auto may_write = [](const std::string& path) {
        struct stat side {};
        return ::stat(path.c_str(), &side) != 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
    };
    const std::string folder = fs::path(file).parent_path().string();
    if (may_write(file) && may_write(file + "-wal") && may_write(file + "-shm") && may_write(folder))
        return std::nullopt;
    return rt::Error(rt::ErrDbReadOnly, "The shop's database " + file + " cannot be written" +
                                            why_not_writable(file, again),
                     kSource);
}

std::optional<rt::Error> unopenable_database(const std::string& named, const std::string& again) {
    if (std::optional<rt::Error> unreadable = not_readable(named, again)) return unreadable;
    struct stat st {};
    if (::stat(named.c_str(), &st) == 0) return std::nullopt;
    // a folder on its path this user may not enter
    if (errno == EACCES)
        if (const std::optional<std::string> why = folder_not_entered(named, again))
            return rt::Error(rt::ErrProviderFailure, "The shop's database " + named + " cannot be reached" + *why,
                             kSource);
    if (errno != ENOENT) return std::nullopt;
    // not there because the disk it is on is away: that disk is named
    if (const std::optional<DiskAway> away =
            disk_away(fs::path(real_database_file(named)).parent_path().string()))
        return rt::Error(rt::ErrProviderFailure,
                         "The shop's database " + named + " cannot be opened: " + disk_away_words(*away, "it") +
                             ". " + disk_away_fix(*away) + again,
                         kSource);
    // a folder of its path not there: the disk or folder that holds it is
    // away (never one to make, nor a restore to advise)
    if (const std::string gone = missing_folder(real_database_file(named)); !gone.empty())
        return rt::Error(rt::ErrProviderFailure,
                         "The shop's database " + named + " cannot be opened: " + missing_folder_words(gone) + again,
                         kSource);
    return rt::Error(rt::ErrProviderFailure, "The shop's database " + named + " cannot be opened: " + why_not_opened(named),
                     kSource);
}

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
#if defined(TAVRIN_ADDRESS_SANITIZER)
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
    const bool known_sqlite = !has_timeout && !dsn_name.empty() && sqlite_driver(dsn_driver(user_odbc_ini(), dsn_name));
    SQLRETURN r = driver_connect(known_sqlite ? with_timeout : cs);
    if (!SQL_SUCCEEDED(r)) throw not_opened(database_of(cs, dsn_name), dsn_name, read_diag(SQL_HANDLE_DBC, impl_->dbc));
    impl_->open = true;
    failed_ = false;
    failure_.clear();
    depth_ = 0;
    lost_.reset();
    seen_.clear();
    opened_with_ = cs;
    SQLCHAR driver[128] = {0};
    SQLSMALLINT driver_len = 0;
    const bool sqlite = SQL_SUCCEEDED(SQLGetInfo(impl_->dbc, SQL_DRIVER_NAME, driver, sizeof driver, &driver_len)) &&
                        lower(reinterpret_cast<char*>(driver)).find("sqlite") != std::string::npos;
    if (sqlite && !has_timeout && !known_sqlite) {
        SQLDisconnect(impl_->dbc);
        impl_->open = false;
        r = driver_connect(with_timeout);
        if (!SQL_SUCCEEDED(r))
            throw not_opened(database_of(cs, dsn_name), dsn_name, read_diag(SQL_HANDLE_DBC, impl_->dbc));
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
    std::optional<std::string> file;
    Diag unanswered;
    if (sqlite) file = main_file(impl_->dbc, unanswered);
    const auto refuse = [this](const rt::Error& e) { disconnect_and_raise(impl_->dbc, impl_->open, e); };
    if (sqlite && !file) {
        const std::string named = database_of(cs, dsn_name);
        // a file it may read whose first read failed for want of writing
        // (the log and its index cannot be made or opened for writing)
        if (!named.empty() && write_refusal(unanswered) != WriteRefusal::None &&
            ::access(named.c_str(), R_OK) == 0)
            refuse(not_writable(named));
        // a connection that cannot say which file it opened cannot be
        // checked at a save either
        refuse(rt::Error(rt::ErrProviderFailure,
                         "The shop's database " + (named.empty() ? std::string("file") : named) +
                             " did not answer which file it is",
                         kSource));
    }
    if (sqlite && (!file || file->empty() || !may_write(impl_->dbc))) {
        // The SQLite driver answers a file it cannot open for writing (a
        // read-only file or folder) or cannot read with an empty database of
        // its own: the shop would look empty ("no such table"); a file it
        // opens for reading alone would refuse the first sale. Said plainly,
        // before any window reads or writes.
        const std::string named = file && !file->empty() ? *file : database_of(cs, dsn_name);
        if (!named.empty() && ::access(named.c_str(), R_OK) == 0) refuse(not_writable(named));
        if (!named.empty())
            if (std::optional<rt::Error> unreadable = not_readable(named)) refuse(*unreadable);
        const std::string why = named.empty() ? std::string() : why_not_opened(named);
        refuse(rt::Error(rt::ErrProviderFailure,
                         "The shop's database " + (named.empty() ? std::string("file") : named) + " cannot be read" +
                             (why.empty() ? std::string() : ": " + why),
                         kSource));
    }
    file_ = sqlite && file ? *file : std::string();
    if (sqlite) {
        try {
            note_files(file_, database_of(cs, dsn_name));
        } catch (const rt::Error& e) {
            refuse(e);
        }
    }
    auto p = cs.find("DSN=");
    dsn_ = p == std::string::npos ? cs : cs.substr(p + 4, cs.find(';', p) - p - 4);
    assert_state();
}

void Connection::note_files(const std::string& file, const std::string& named) {
    seen_.clear();
    // In write-ahead-log mode the log and its index belong to the file as
    // much as the file itself: a commit goes into the log, and another
    // program finds it there only through the index at the file's path.
    const std::optional<std::string> mode = first_text(impl_->dbc, "PRAGMA journal_mode");
    std::vector<std::string> paths{file};
    if (mode && lower(*mode) == "wal") {
        paths.push_back(file + "-wal");
        paths.push_back(file + "-shm");
    }
    for (const std::string& path : paths) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            // the file itself is there (it was just opened); a log the
            // engine has not made is not checked
            if (path == file)
                throw rt::Error(rt::ErrProviderFailure,
                                "The shop's database " + file + " cannot be opened: " + why_not_opened(file), kSource);
            continue;
        }
        seen_.push_back({path, std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)});
    }
    // A data source that names the file through a link (or a linked
    // folder), which the engine follows to the file: the name must go on
    // leading to the very file opened, so a link pointed at another file
    // refuses a save as the file replaced does.
    if (!named.empty() && named != file && !seen_.empty())
        seen_.push_back({named, seen_.front().device, seen_.front().inode});
}

std::optional<rt::Error> Connection::replaced_file() const {
    for (const SeenFile& f : seen_) {
        struct stat st {};
        if (::stat(f.path.c_str(), &st) == 0) {
            if (std::uint64_t(st.st_dev) == f.device && std::uint64_t(st.st_ino) == f.inode) continue;
        } else if (errno != ENOENT && errno != ENOTDIR) {
            // a check that could not be made is not passed
            return not_written(std::string("it could not be checked (") + std::strerror(errno) + ")");
        }
        return rt::Error(ErrDbFileReplaced,
                         "The shop's database file was replaced while the program was open: nothing was saved. "
                         "Close the program and start it again.",
                         kSource);
    }
    return std::nullopt;
}

void Connection::refuse_replaced_file() const {
    if (std::optional<rt::Error> e = replaced_file()) throw *e;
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
