// Where the shop's data lives, and the schema folder's numbered steps: a new
// database built from them, an older one brought up to date, the version
// the open connection's database is at.
#include "platform/db/database.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/connection.h"
#include "platform/db/disk.h"
#include "platform/db/sqlite_file.h"
#include "platform/rt/error.h"

#ifndef TAVRIN_SHIPPED_FROM_BIN
// Path from the program's own folder to the shipped files; a build may define another. shipped_dir
// joins it to the program's folder, so a program in /usr/bin looks in /usr/share/tavrin.
#define TAVRIN_SHIPPED_FROM_BIN "../share/tavrin"
#endif

namespace fs = std::filesystem;

namespace db {

using detail::Db;

// An empty TAVRIN_ROOT counts as unset. The environment is read at each call, so data_dir,
// database_file and report_dir follow a change made while the program runs. Without HOME the root
// falls under /tmp.
std::string root_dir() {
    if (const char* r = std::getenv("TAVRIN_ROOT"); r && *r) return r;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "/tmp") + "/.local/share/tavrin";
}
std::string data_dir() { return root_dir() + "/data"; }

// Ignores TAVRIN_ROOT, unlike data_dir. A HOME that is unset or not absolute gives "", which
// own_home_folder takes as no folder of ours.
std::string home_data_dir() {
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') return "";
    return (fs::path(home) / ".local/share/tavrin/data").lexically_normal().string();
}

// Compares paths as text, links not followed. With HOME=/home/ann, /home/ann/.local is above the
// data folder and inside the home, so true; /home/ann fails the second test, and
// /home/ann/Documents fails the first.
bool own_home_folder(const std::string& folder) {
    const char* home = std::getenv("HOME");
    const std::string own = home_data_dir();
    if (own.empty()) return false;
    const std::string at = fs::path(folder).lexically_normal().string();
    const std::string base = fs::path(home).lexically_normal().string();
    // the data folder or one above it, inside the home folder (never the
    // home folder itself)
    const auto inside = [](const std::string& path, const std::string& top) {
        // The character after the prefix must be a slash, or /home/ann2 would count as inside
        // /home/ann. The size test is strict: a folder is not inside itself.
        return path.size() > top.size() && path.compare(0, top.size(), top) == 0 &&
               (top.back() == '/' || path[top.size()] == '/');
    };
    return (at == own || inside(own, at)) && inside(at, base);
}
std::string database_file() { return data_dir() + "/tavrin.db"; }

std::string shop_database_file(const std::string& dsn) {
    const SourceDefinition source = source_definition(dsn);
    // Only a data source that neither odbc.ini defines falls back to the default file. One that is
    // defined but unusable is refused below, so that a check or restore does not work on a file
    // the shop does not use.
    if (!source.defined()) return database_file();
    const std::string cannot_tell =
        "the file the data source \"" + dsn + "\" opens cannot be told: its section in " + source.ini;
    if (!source.sqlite())
        throw rt::Error(rt::ErrProviderFailure,
                        cannot_tell + " names the driver \"" + source.driver +
                            "\", a database server's, not a file of SQLite; that server's own tools back it up, "
                            "restore and check it",
                        "tavrin");
    if (source.database.empty())
        throw rt::Error(rt::ErrProviderFailure,
                        cannot_tell + " has no Database line naming the shop's file; add one (Database=/path/to/the.db)",
                        "tavrin");
    // (a relative name is taken from the folder the program is started in,
    // as the driver takes it)
    std::error_code ec;
    const fs::path file = fs::absolute(source.database, ec);
    // If the current folder cannot be told, the name goes back as it was written.
    return ec ? source.database : file.string();
}
std::string missing_database_fix() {
    return "If it is on a disk that is not mounted now, mount that disk (plug it in) and start the program again: "
           "the shop is as it was. Only where the file itself is lost, its disk mounted, put the newest backup back "
           "there (tavrin-setup --restore BACKUP).";
}
std::string report_dir() { return root_dir() + "/Report"; }

std::string real_database_file(const std::string& file) {
    std::error_code ec;
    fs::path p = fs::absolute(file, ec);
    if (ec) p = file;
    // (a loop of links is left where the system gives up on it too)
    for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
        // Links are followed by hand because weakly_canonical keeps a link with no target as it is
        // named, while callers need the name it points to.
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        // A relative target counts from the link's own folder: /a/shop.db leading to ../b/x.db
        // becomes /a/../b/x.db, tidied after the loop.
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    // the folders' links too; a last part that is not there stays as named
    const fs::path seen = fs::weakly_canonical(p, ec);
    return (ec ? p.lexically_normal() : seen).string();
}

std::string shipped_dir() {
    std::error_code ec;
    const fs::path bin = fs::read_symlink("/proc/self/exe", ec).parent_path();
    // installed: share/tavrin beside bin/; in the build folder: the copy the
    // build makes beside the program
    const fs::path installed = (bin / TAVRIN_SHIPPED_FROM_BIN).lexically_normal();
    const fs::path built = bin / "share" / "tavrin";
    // The build folder's copy is used only when the installed folder is missing. With neither
    // there, the installed path is returned, so the refusal in schema_files names the place where
    // an installation belongs.
    if (!fs::is_directory(installed, ec) && fs::is_directory(built, ec)) return built.string();
    return installed.string();
}

std::string schema_dir() {
    if (const char* s = std::getenv("TAVRIN_SCHEMA_DIR"); s && *s) return s;
    return shipped_dir() + "/schema";
}

namespace {

// The schema folder cannot be used: said for the shop, with the fix.
[[noreturn]] void refuse_schema(int number, const std::string& what, const std::string& fix) {
    throw rt::Error(number,
                    what + ": the program cannot tell whether the shop's database is up to date, and does not "
                           "work on it. " + fix,
                    "tavrin");
}
std::string reinstall() { return "Install the program again."; }
std::string give_access(const std::string& dir) {
    return "Give the shop's user read access to the folder and its files (sudo chmod -R a+rX " + dir +
           "), or install the program again.";
}

std::string folder_said(const std::string& dir) { return "The program's schema folder " + dir; }

// Why a file or folder could not be opened, in the shop's words.
std::string cannot_open(int err) {
    // Takes errno values from open, read and readdir, and also the ELOOP that schema_files sets
    // itself for a link without a target.
    switch (err) {
    case ENOENT:
        return "is not there";
    case ENOTDIR:
        return "is not a folder";
    case ELOOP:
        return "is a link that leads nowhere";
    case EACCES:
    case EPERM:
        return "cannot be read by this user";
    default:
        return "cannot be read";
    }
}

}  // namespace

std::vector<SchemaFile> schema_files(const std::string& dir) {
    if (dir.empty()) refuse_schema(rt::ErrPathNotFound, "The program has no schema folder", reinstall());
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) {
        // errno is saved first, as building the message strings may change it.
        const int err = errno;
        // A folder that is missing needs a new installation; one that is there but cannot be
        // opened needs its permissions mended, so the two get different fixes.
        if (err == ENOENT || err == ENOTDIR)
            refuse_schema(rt::ErrPathNotFound, folder_said(dir) + " " + cannot_open(err), reinstall());
        refuse_schema(75, folder_said(dir) + " " + cannot_open(err), give_access(dir));
    }
    std::vector<SchemaFile> files;
    // readdir returns null both at the end and on failure, and only errno tells them apart. It is
    // therefore cleared before the loop and after a numbered file has been handled, since those
    // calls may set it.
    errno = 0;
    while (const dirent* e = ::readdir(folder)) {
        const std::string name = e->d_name;
        // NNN_name.sql: the number first, above 0
        if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".sql") != 0 ||
            !std::isdigit(static_cast<unsigned char>(name[0])))
            continue;
        // The name ends in ".sql", so a character that is no digit is always found. For
        // 014_settings_version.sql this is 3, and the number becomes 14.
        const std::size_t digits = name.find_first_not_of("0123456789");
        // Nine digits, at most 999999999, still fit an int; longer ones could overflow in atoi.
        if (digits > 9) continue;  // a number no schema reaches
        const int number = std::atoi(name.substr(0, digits).c_str());
        // 000_name.sql gives 0 and is left out: version 0 is what SQLite reports for a file whose
        // version was never set, and apply starts from it.
        if (number > 0) files.push_back({number, dir + "/" + name});
        errno = 0;
    }
    const int listing = errno;
    ::closedir(folder);
    if (listing != 0) refuse_schema(75, folder_said(dir) + " " + cannot_open(listing), give_access(dir));
    // Equal numbers are ordered by path, which puts them side by side for the check below and
    // keeps the message's order the same whatever order the folder lists them in.
    std::sort(files.begin(), files.end(), [](const SchemaFile& a, const SchemaFile& b) {
        return a.number < b.number || (a.number == b.number && a.path < b.path);
    });
    // Callers rely on this: newest_schema_version and upgrade call back() on the result without
    // asking whether it is empty.
    if (files.empty()) refuse_schema(rt::ErrPathNotFound, folder_said(dir) + " holds no schema files", reinstall());
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Numbers are compared, not names, so 14_a.sql and 014_b.sql clash. A database records
        // just one version number, which could not tell which of the two had been applied.
        if (i > 0 && files[i].number == files[i - 1].number)
            refuse_schema(75,
                          folder_said(dir) + " holds two schema files numbered " + std::to_string(files[i].number) +
                              " (" + fs::path(files[i - 1].path).filename().string() + ", " +
                              fs::path(files[i].path).filename().string() + ")",
                          reinstall());
        // each one readable now: a file found unreadable halfway through an
        // upgrade would end it after its copy was made
        const int fd = ::open(files[i].path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat st {};
        // 0 means a regular file that opens. EISDIR stands here for whatever else is not a regular
        // file, a pipe or device included; O_NONBLOCK keeps the open from waiting on a pipe
        // without a writer.
        int err = fd < 0 ? errno : ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EISDIR;
        if (fd >= 0) ::close(fd);
        // Opening a link whose target is missing fails with ENOENT, as if the name itself were
        // absent. lstat looks at the link itself, so the message can say which of the two it is.
        if (err == ENOENT && ::lstat(files[i].path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) err = ELOOP;
        if (err != 0)
            refuse_schema(75,
                          "The schema file " + files[i].path + " " +
                              (err == EISDIR ? std::string("is not a file") : cannot_open(err)),
                          give_access(dir));
    }
    return files;
}

std::string schema_text(const SchemaFile& file) {
    const int fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        refuse_schema(75, "The schema file " + file.path + " " + cannot_open(err),
                      give_access(fs::path(file.path).parent_path().string()));
    }
    std::string text;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, std::size_t(n));
    // Saved before close, which may set errno itself.
    const int err = n < 0 ? errno : 0;
    ::close(fd);
    if (n < 0)
        refuse_schema(75, "The schema file " + file.path + " " + cannot_open(err),
                      give_access(fs::path(file.path).parent_path().string()));
    return text;
}

namespace {

// Applies the files numbered above `from`, each in a transaction of its own
// that also sets the version it makes.
int apply(Db& db, const std::vector<SchemaFile>& files, int from) {
    int applied = 0;
    for (const SchemaFile& f : files) {
        if (f.number <= from) continue;
        // Read before BEGIN, so a file that cannot be read leaves no transaction open.
        const std::string sql = schema_text(f);
        db.exec("BEGIN");
        try {
            db.exec(sql);
            // The version is set inside the step's own transaction, so the tables and the number
            // change together. If file 7 fails, the database stays at version 6 with files 1 to 6
            // applied; create_database then deletes the whole file.
            db.exec("PRAGMA user_version = " + std::to_string(f.number));
            db.exec("COMMIT");
        } catch (rt::Error& e) {
            db.exec("ROLLBACK");
            throw rt::Error(e.number, fs::path(f.path).filename().string() + ": " + e.description, e.source);
        }
        ++applied;
    }
    return applied;
}

}  // namespace

void create_database(const std::string& file, const std::string& schema) {
    std::error_code seen;
    // A failed look counts as not there; the exclusive open below then decides.
    if (fs::exists(file, seen))
        throw rt::Error(58, "File already exists: " + file, "tavrin");
    // Read before anything is made, so a refused schema folder leaves neither a folder nor an
    // empty database behind.
    const std::vector<SchemaFile> files = schema_files(schema);
    const fs::path folder = fs::path(file).parent_path();
    // create_directories returns true only when it made something, so a folder that was already
    // there keeps its permissions. Of several folders made at once, only the last is narrowed to
    // its owner.
    if (!folder.empty()) {
        // the shop's data is its owner's alone
        if (fs::create_directories(folder))
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    }
    // O_EXCL makes the check and the creation one step, so a file that appeared since the exists
    // test is refused, not overwritten. The mode is given here so that the file is owner-only from
    // its first moment, before the engine opens it.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) throw rt::Error(58, "File already exists: " + file, "tavrin");
        throw rt::Error(75, "Path/File access error: " + file, "tavrin");
    }
    ::close(fd);
    try {
        Db db(file, true);
        // Set before apply begins a transaction, because SQLite cannot switch to a write-ahead log
        // inside one.
        db.exec("PRAGMA journal_mode = WAL");
        apply(db, files, 0);
    } catch (...) {
        // The Db object is already destroyed when this handler runs. The log and index beside the
        // file go too, or a later database of that name would meet them. Removal errors are
        // ignored so that the first failure is the one reported.
        std::error_code ec;
        fs::remove(file, ec);
        fs::remove(file + "-wal", ec);
        fs::remove(file + "-shm", ec);
        throw;
    }
}

int newest_schema_version(const std::string& schema) { return schema_files(schema).back().number; }

namespace {
SchemaUpgrade upgrade(const std::string& file, const std::string& schema, CopyFirst copy);
}  // namespace

SchemaUpgrade upgrade_database(const std::string& file, const std::string& schema, CopyFirst copy) {
    try {
        return upgrade(file, schema, copy);
    } catch (const rt::Error& e) {
        // a disk without room fails the engine's first write in words of
        // its own ("disk I/O error"): said as a save says a full disk
        const bool engine_write = e.description.find("disk I/O error") != std::string::npos ||
                                  e.description.find("database or disk is full") != std::string::npos;
        // Only the engine's words for a failed write go on to the disk check; other errors, such
        // as a newer database, pass unchanged.
        if (!engine_write) throw;
        // The link is followed first, because the disk that matters is the one holding the real
        // file. full_disk answers only when less than 1 MiB is free there.
        const std::optional<std::string> full = full_disk(real_database_file(file));
        // With room left, the write failed for another reason, and the engine's own words say
        // more.
        if (!full) throw;
        throw rt::Error(rt::ErrDbDiskFull,
                        "The shop's database " + file + " could not be brought up to date: " + full_disk_words(*full) +
                            ". Nothing in it was changed; make room on that disk, then start the program again (or "
                            "run tavrin-setup --if-missing).",
                        "tavrin");
    }
}

namespace {
SchemaUpgrade upgrade(const std::string& file, const std::string& schema, CopyFirst copy) {
    const std::vector<SchemaFile> files = schema_files(schema);
    const int newest = files.back().number;
    Db db(file, false);
    SchemaUpgrade done;
    // Both start equal, so changed() is false on each early return.
    done.from = done.to = db.user_version();
    // Used twice: on the first look, and again under the write lock, when another program may have
    // changed the version.
    const auto refuse_unknown = [&](int version) {
        if (version > newest)
            throw rt::Error(rt::ErrProviderFailure,
                            "The shop's database was made by a newer tavrin program: it is at version " +
                                std::to_string(version) + ", and this program knows versions up to " +
                                std::to_string(newest) +
                                ": this program cannot work on it. Install the newer program on this PC.",
                            "tavrin");
        if (version < 1)
            throw rt::Error(rt::ErrProviderFailure,
                            "The file " + file + " is not a shop database: it has no schema version.", "tavrin");
    };
    refuse_unknown(done.from);
    // An up-to-date database, the usual case at a start, returns here without a write lock or a
    // copy.
    if (done.from == newest) return done;
    // Every file to apply read before anything is copied or begun: a file
    // that cannot be read refuses the upgrade as the folder does.
    std::vector<std::pair<const SchemaFile*, std::string>> steps;
    // At version 10 with files up to 13, this holds the texts of 11, 12 and 13.
    for (const SchemaFile& f : files)
        if (f.number > done.from) steps.emplace_back(&f, schema_text(f));
    // The version is read again under the write lock: another program may
    // have brought it up meanwhile.
    const int from = done.from;
    try {
        // IMMEDIATE takes the write lock at once. A plain BEGIN would take it at the first write,
        // and another program could upgrade between the version check and that write.
        db.exec("BEGIN IMMEDIATE");
        done.from = done.to = db.user_version();
        refuse_unknown(done.from);
        if (done.from == newest) {
            db.exec("ROLLBACK");
            return done;
        }
        if (copy == CopyFirst::Yes) {
            // Through a connection of its own: it reads the database as
            // committed, which nobody can change while this one holds the
            // write lock.
            // beside the file itself, where the engine keeps its log, when
            // it is named through a link
            const std::string copy_to =
                unused_name(real_database_file(file) + ".version-" + std::to_string(done.from));
            // Made before the first step runs, so the copy holds the version its name gives.
            copy_database(file, copy_to);
            // Set only once the copy is complete; the handler below removes a copy only when this
            // is set.
            done.copy = copy_to;
        }
        for (const auto& [f, sql] : steps) {
            // Skips what another program applied before the lock was won: steps 11 to 13 were
            // read, the database is now at 12, so only 13 runs.
            if (f->number <= done.from) continue;
            try {
                db.exec(sql);
            } catch (const rt::Error& e) {
                // Rethrown to name the file; the outer handler then rolls back all the steps and
                // adds the versions.
                throw rt::Error(e.number,
                                "the schema file " + fs::path(f->path).filename().string() + " failed: " + e.description,
                                e.source);
            }
        }
        // Set once, in the same transaction as all the steps, so no version in between is ever
        // committed.
        db.exec("PRAGMA user_version = " + std::to_string(newest));
        db.exec("COMMIT");
    } catch (const rt::Error& e) {
        // There may be nothing to roll back, when BEGIN itself failed or SQLite has already ended
        // the transaction. That second error is dropped so that the first is reported.
        try {
            db.exec("ROLLBACK");
        } catch (const rt::Error&) {
        }
        if (!done.copy.empty()) {
            std::error_code ec;
            fs::remove(done.copy, ec);
        }
        // A refusal by refuse_unknown under the lock lands here too; its words are already
        // complete and must not be wrapped as a failed upgrade.
        if (done.from > newest || done.from < 1) throw;  // refused as it is
        // The engine's own description stays inside the new one, because upgrade_database searches
        // it for the words of a full disk.
        throw rt::Error(e.number,
                        "The shop's database could not be brought from version " + std::to_string(from) + " to " +
                            std::to_string(newest) + " (" + e.description + "). Nothing in it was changed.",
                        e.source);
    }
    // Reached only after COMMIT, so changed() is true only for an upgrade that is in the file.
    done.to = newest;
    return done;
}
}  // namespace

std::string upgraded_message(const SchemaUpgrade& done) {
    std::string text = "The shop's database was brought from version " + std::to_string(done.from) + " to " +
                       std::to_string(done.to);
    if (!done.copy.empty()) text += "\nThe database as it was is kept as " + done.copy;
    return text;
}
int schema_version(const std::string& file) {
    Db db(file, false);
    return db.user_version();
}

std::optional<ConnectedDatabase> connected_database(Connection& c) {
    if (!c.is_open()) return std::nullopt;
    SQLCHAR driver[128] = {0};
    SQLSMALLINT length = 0;
    // ODBC gives the file name of the driver's library here, so the answer does not hang on what
    // the data source or the driver's entry is called.
    if (!SQL_SUCCEEDED(SQLGetInfo(static_cast<SQLHDBC>(c.native_handle()), SQL_DRIVER_NAME, driver, sizeof driver,
                                  &length)))
        return std::nullopt;
    std::string name = reinterpret_cast<const char*>(driver);
    for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    if (name.find("sqlite") == std::string::npos) return std::nullopt;
    ConnectedDatabase seen;
    seen.file = c.scalar("SELECT file FROM pragma_database_list WHERE name = 'main'").text_or("");
    seen.version = int(c.scalar("SELECT user_version FROM pragma_user_version").integer());
    return seen;
}

bool has_table(Connection& c, const std::string& name) {
    if (!c.is_open()) throw rt::Error(3704, "Operation is not allowed when the object is closed.", "tavrin");
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(c.native_handle()), &h)))
        throw rt::Error(rt::ErrProviderFailure, "The database's tables could not be listed", "tavrin");
    // ('_' and '%' are patterns to the catalog: what it lists is compared
    // by name below)
    std::string pattern = name;
    // The null catalog, schema and type leave the listing open to all of them, so a view of that
    // name counts as well.
    const SQLRETURN listed = SQLTables(h, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(pattern.data()), SQL_NTS,
                                       nullptr, 0);
    bool found = false;
    SQLRETURN r = listed;
    // Reads to the end even after a match, so r afterwards tells a finished listing from one that
    // broke off.
    while (SQL_SUCCEEDED(r) && SQL_SUCCEEDED(r = SQLFetch(h))) {
        // Column 3 of the SQLTables result is the table's name.
        char table[512] = {0};
        SQLLEN length = 0;
        if (SQL_SUCCEEDED(SQLGetData(h, 3, SQL_C_CHAR, table, sizeof table, &length)) && length != SQL_NULL_DATA) {
            // Compared without regard to case. As a pattern, shop_log also lists shopXlog, which
            // this comparison turns away.
            std::string a = table, b = name;
            for (char& ch : a) ch = char(std::tolower(static_cast<unsigned char>(ch)));
            for (char& ch : b) ch = char(std::tolower(static_cast<unsigned char>(ch)));
            if (a == b) found = true;
        }
    }
    // Freed before the outcome is judged, so the throw below does not leak the handle.
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    // A listing that failed or broke off raises even if the name was seen, so false means the
    // catalog was read through without it.
    if (!SQL_SUCCEEDED(listed) || (r != SQL_NO_DATA && !SQL_SUCCEEDED(r)))
        throw rt::Error(rt::ErrProviderFailure, "The database's tables could not be listed", "tavrin");
    return found;
}

// Opens no transaction here: statements that must succeed or fail together need their own BEGIN
// and COMMIT in the text.
void exec_file_sql(const std::string& file, const std::string& sql) {
    Db db(file, false);
    db.exec(sql);
}
}  // namespace db
