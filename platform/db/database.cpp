#include "platform/db/database.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstring>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/connection.h"
#include "platform/rt/error.h"
#include "platform/rt/text.h"

#ifndef TAVRIN_SHIPPED_FROM_BIN
#define TAVRIN_SHIPPED_FROM_BIN "../share/tavrin"
#endif

namespace fs = std::filesystem;

namespace db {

std::string root_dir() {
    if (const char* r = std::getenv("TAVRIN_ROOT"); r && *r) return r;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "/tmp") + "/.local/share/tavrin";
}
std::string data_dir() { return root_dir() + "/data"; }
std::string database_file() { return data_dir() + "/tavrin.db"; }
std::string report_dir() { return root_dir() + "/Report"; }

std::string shipped_dir() {
    std::error_code ec;
    const fs::path bin = fs::read_symlink("/proc/self/exe", ec).parent_path();
    // installed: share/tavrin beside bin/; in the build folder: the copy the
    // build makes beside the program
    const fs::path installed = (bin / TAVRIN_SHIPPED_FROM_BIN).lexically_normal();
    const fs::path built = bin / "share" / "tavrin";
    if (!fs::is_directory(installed, ec) && fs::is_directory(built, ec)) return built.string();
    return installed.string();
}

std::string schema_dir() {
    if (const char* s = std::getenv("TAVRIN_SCHEMA_DIR"); s && *s) return s;
    return shipped_dir() + "/schema";
}

namespace {

// What a copy is called while it is written: <name>.partial-<process>.
constexpr char kPartial[] = ".partial-";

// Whether process `pid` of this computer still runs.
bool alive(long pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

// The process number a leftover copy's name ends in after `key`, followed
// by nothing or by the ending of a log beside it (-wal, -shm, -journal); 0
// when it has none.
long process_in(const std::string& name, const std::string& key) {
    const std::size_t at = name.rfind(key);
    if (at == std::string::npos) return 0;
    const std::size_t from = at + key.size();
    const std::size_t to = std::min(name.find_first_not_of("0123456789", from), name.size());
    if (to == from || to - from > 9) return 0;
    const std::string rest = name.substr(to);
    if (!rest.empty() && rest != "-wal" && rest != "-shm" && rest != "-journal") return 0;
    return std::atol(name.substr(from, to - from).c_str());
}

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
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            refuse_schema(rt::ErrPathNotFound, folder_said(dir) + " " + cannot_open(err), reinstall());
        refuse_schema(75, folder_said(dir) + " " + cannot_open(err), give_access(dir));
    }
    std::vector<SchemaFile> files;
    errno = 0;
    while (const dirent* e = ::readdir(folder)) {
        const std::string name = e->d_name;
        // NNN_name.sql: the number first, above 0
        if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".sql") != 0 ||
            !std::isdigit(static_cast<unsigned char>(name[0])))
            continue;
        const std::size_t digits = name.find_first_not_of("0123456789");
        if (digits > 9) continue;  // a number no schema reaches
        const int number = std::atoi(name.substr(0, digits).c_str());
        if (number > 0) files.push_back({number, dir + "/" + name});
        errno = 0;
    }
    const int listing = errno;
    ::closedir(folder);
    if (listing != 0) refuse_schema(75, folder_said(dir) + " " + cannot_open(listing), give_access(dir));
    std::sort(files.begin(), files.end(), [](const SchemaFile& a, const SchemaFile& b) {
        return a.number < b.number || (a.number == b.number && a.path < b.path);
    });
    if (files.empty()) refuse_schema(rt::ErrPathNotFound, folder_said(dir) + " holds no schema files", reinstall());
    for (std::size_t i = 0; i < files.size(); ++i) {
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
        int err = fd < 0 ? errno : ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EISDIR;
        if (fd >= 0) ::close(fd);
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
    const int err = n < 0 ? errno : 0;
    ::close(fd);
    if (n < 0)
        refuse_schema(75, "The schema file " + file.path + " " + cannot_open(err),
                      give_access(fs::path(file.path).parent_path().string()));
    return text;
}

namespace {

struct Db {
    sqlite3* h = nullptr;
    explicit Db(const std::string& file, bool create) {
        int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(file.c_str(), &h, flags, nullptr) != SQLITE_OK) {
            std::string m = h ? sqlite3_errmsg(h) : "cannot open";
            sqlite3_close(h);
            throw rt::Error(rt::ErrProviderFailure, m + ": " + file, "tavrin");
        }
        sqlite3_busy_timeout(h, 5000);
    }
    ~Db() { sqlite3_close(h); }
    void exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string m = err ? err : "error";
            sqlite3_free(err);
            throw rt::Error(rt::ErrProviderFailure, m, "tavrin");
        }
    }
    int user_version() {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(h, "PRAGMA user_version", -1, &st, nullptr);
        int v = 0;
        if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW) throw rt::Error(rt::ErrProviderFailure, sqlite3_errmsg(h), "tavrin");
        return v;
    }
};

int apply(Db& db, const std::vector<SchemaFile>& files, int from) {
    int applied = 0;
    for (const SchemaFile& f : files) {
        if (f.number <= from) continue;
        const std::string sql = schema_text(f);
        db.exec("BEGIN");
        try {
            db.exec(sql);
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

// A name for the copy being written to `to`: beside it, naming the process
// that writes it (remove_interrupted_copies keeps a live one's).
std::string partial_name(const std::string& to) { return to + kPartial + std::to_string(::getpid()); }

// Gives the whole copy `from` the name `to`, never over a file of that name.
bool rename_unless_taken(const std::string& from, const std::string& to, int& err) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    err = errno;
    if (err != EINVAL && err != ENOSYS) return false;
    // a file system without that rename: a second name, then the first one gone
    if (::link(from.c_str(), to.c_str()) != 0) {
        err = errno;
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

// Copies the open database `from` whole into the new file `to` (see
// copy_database): written under a name of its own, on the disk, then
// renamed, so that `to` is either the whole copy or not there.
void copy_open_database(sqlite3* from, const std::string& to) {
    std::error_code ec;
    if (fs::exists(to, ec) || fs::is_symlink(to, ec)) throw rt::Error(58, "File already exists: " + to, "tavrin");
    const std::string partial = partial_name(to);
    const auto remove_partial = [&partial] {
        std::error_code ignored;
        for (const char* end : {"", "-wal", "-shm", "-journal"}) fs::remove(partial + end, ignored);
    };
    remove_partial();  // a copy a process of the same number left
    int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw rt::Error(75, "Path/File access error: " + partial, "tavrin");
    ::close(fd);
    std::string failed;
    {
        Db copy(partial, false);
        sqlite3_backup* b = sqlite3_backup_init(copy.h, "main", from, "main");
        if (!b) {
            failed = sqlite3_errmsg(copy.h);
        } else {
            const int rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE) failed = sqlite3_errstr(rc);
        }
        // one file: a copy of a database with a log is marked as one
        if (failed.empty()) {
            try {
                copy.exec("PRAGMA journal_mode = DELETE");
            } catch (const rt::Error& e) {
                failed = e.description;
            }
        }
    }
    if (failed.empty() && !sync_path(partial)) failed = "it could not be written to the disk";
    int err = 0;
    if (failed.empty() && !rename_unless_taken(partial, to, err)) {
        if (err == EEXIST) {
            remove_partial();
            throw rt::Error(58, "File already exists: " + to, "tavrin");
        }
        failed = "it could not be given its name";
    }
    if (failed.empty()) {
        // the name on the disk too
        const std::string folder = fs::path(to).parent_path().string();
        if (!sync_path(folder.empty() ? "." : folder)) failed = "it could not be written to the disk";
        if (!failed.empty()) fs::remove(to, ec);
    }
    if (!failed.empty()) {
        remove_partial();
        throw rt::Error(75, "Could not copy the database into " + to + ": " + failed, "tavrin");
    }
}

}  // namespace

void create_database(const std::string& file, const std::string& schema) {
    std::error_code seen;
    if (fs::exists(file, seen))
        throw rt::Error(58, "File already exists: " + file, "tavrin");
    const std::vector<SchemaFile> files = schema_files(schema);
    const fs::path folder = fs::path(file).parent_path();
    if (!folder.empty()) {
        // the shop's data is its owner's alone
        if (fs::create_directories(folder))
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    }
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) throw rt::Error(58, "File already exists: " + file, "tavrin");
        throw rt::Error(75, "Path/File access error: " + file, "tavrin");
    }
    ::close(fd);
    try {
        Db db(file, true);
        db.exec("PRAGMA journal_mode = WAL");
        apply(db, files, 0);
    } catch (...) {
        std::error_code ec;
        fs::remove(file, ec);
        fs::remove(file + "-wal", ec);
        fs::remove(file + "-shm", ec);
        throw;
    }
}

int newest_schema_version(const std::string& schema) { return schema_files(schema).back().number; }

SchemaUpgrade upgrade_database(const std::string& file, const std::string& schema, CopyFirst copy) {
    const std::vector<SchemaFile> files = schema_files(schema);
    const int newest = files.back().number;
    Db db(file, false);
    SchemaUpgrade done;
    done.from = done.to = db.user_version();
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
    if (done.from == newest) return done;
    // Every file to apply read before anything is copied or begun: a file
    // that cannot be read refuses the upgrade as the folder does.
    std::vector<std::pair<const SchemaFile*, std::string>> steps;
    for (const SchemaFile& f : files)
        if (f.number > done.from) steps.emplace_back(&f, schema_text(f));
    // The version is read again under the write lock: another program may
    // have brought it up meanwhile.
    const int from = done.from;
    try {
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
            const std::string copy_to = unused_name(file + ".version-" + std::to_string(done.from));
            copy_database(file, copy_to);
            done.copy = copy_to;
        }
        for (const auto& [f, sql] : steps) {
            if (f->number <= done.from) continue;
            try {
                db.exec(sql);
            } catch (const rt::Error& e) {
                throw rt::Error(e.number,
                                "the schema file " + fs::path(f->path).filename().string() + " failed: " + e.description,
                                e.source);
            }
        }
        db.exec("PRAGMA user_version = " + std::to_string(newest));
        db.exec("COMMIT");
    } catch (const rt::Error& e) {
        try {
            db.exec("ROLLBACK");
        } catch (const rt::Error&) {
        }
        if (!done.copy.empty()) {
            std::error_code ec;
            fs::remove(done.copy, ec);
        }
        if (done.from > newest || done.from < 1) throw;  // refused as it is
        throw rt::Error(e.number,
                        "The shop's database could not be brought from version " + std::to_string(from) + " to " +
                            std::to_string(newest) + " (" + e.description + "). Nothing in it was changed.",
                        e.source);
    }
    done.to = newest;
    return done;
}

std::string upgraded_message(const SchemaUpgrade& done) {
    std::string text = "The shop's database was brought from version " + std::to_string(done.from) + " to " +
                       std::to_string(done.to);
    if (!done.copy.empty()) text += "\nThe database as it was is kept as " + done.copy;
    return text;
}

void copy_database(const std::string& from, const std::string& to) {
    Db db(from, false);
    copy_open_database(db.h, to);
}

void remove_interrupted_copies(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        if (name.rfind(kRestoreWork, 0) == 0 && it->symlink_status(kind).type() == fs::file_type::directory) {
            // .restore.<process>.XXXXXX; one without its process (an older
            // program's) was left all the same
            const std::string rest = name.substr(std::strlen(kRestoreWork));
            const std::size_t dot = rest.find('.');
            const bool numbered = dot != std::string::npos && dot > 0 && dot <= 9 &&
                                  rest.find_first_not_of("0123456789") == dot;
            if (numbered && alive(std::atol(rest.substr(0, dot).c_str()))) continue;
            std::error_code gone;
            fs::remove_all(it->path(), gone);
            continue;
        }
        const long pid = process_in(name, kPartial);
        if (pid > 0 && !alive(pid)) {
            std::error_code gone;
            fs::remove(it->path(), gone);
        }
    }
}

std::string unused_name(const std::string& base) {
    std::error_code ec;
    std::string name = base;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec) || fs::exists(name + "-journal", ec); ++n)
        name = base + "." + std::to_string(n);
    return name;
}

bool sync_path(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

int schema_version(const std::string& file) {
    Db db(file, false);
    return db.user_version();
}

std::optional<ConnectedDatabase> connected_database(Connection& c) {
    if (!c.is_open()) return std::nullopt;
    SQLCHAR driver[128] = {0};
    SQLSMALLINT length = 0;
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
    const SQLRETURN listed = SQLTables(h, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(pattern.data()), SQL_NTS,
                                       nullptr, 0);
    bool found = false;
    SQLRETURN r = listed;
    while (SQL_SUCCEEDED(r) && SQL_SUCCEEDED(r = SQLFetch(h))) {
        char table[512] = {0};
        SQLLEN length = 0;
        if (SQL_SUCCEEDED(SQLGetData(h, 3, SQL_C_CHAR, table, sizeof table, &length)) && length != SQL_NULL_DATA) {
            std::string a = table, b = name;
            for (char& ch : a) ch = char(std::tolower(static_cast<unsigned char>(ch)));
            for (char& ch : b) ch = char(std::tolower(static_cast<unsigned char>(ch)));
            if (a == b) found = true;
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    if (!SQL_SUCCEEDED(listed) || (r != SQL_NO_DATA && !SQL_SUCCEEDED(r)))
        throw rt::Error(rt::ErrProviderFailure, "The database's tables could not be listed", "tavrin");
    return found;
}

void exec_file_sql(const std::string& file, const std::string& sql) {
    Db db(file, false);
    db.exec(sql);
}

std::string user_odbc_ini() {
    if (const char* p = std::getenv("ODBCINI"); p && *p) return p;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.odbc.ini";
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return std::string(pw->pw_dir) + "/.odbc.ini";
    return "/tmp/.odbc.ini";
}

std::string system_odbc_ini() {
    if (const char* p = std::getenv("ODBCSYSINI"); p && *p) return std::string(p) + "/odbc.ini";
    return "/etc/odbc.ini";
}

std::string sqlite_source_file(const std::string& dsn) {
    for (const std::string& ini : {user_odbc_ini(), system_odbc_ini()}) {
        std::string driver = dsn_driver(ini, dsn);
        if (driver.empty()) continue;  // not defined here: the next file
        for (char& c : driver) c = char(std::tolower(static_cast<unsigned char>(c)));
        return driver.find("sqlite") == std::string::npos ? std::string() : dsn_database(ini, dsn);
    }
    return "";
}

void use_user_odbc_ini() {
    // The driver manager finds the user's file through ODBCINI, else through
    // the account's home in the password database, which is not $HOME when
    // HOME is set elsewhere (sudo without -H, containers). Name the file the
    // set-up command writes, so both read the same one.
    const char* p = std::getenv("ODBCINI");
    if (!(p && *p)) setenv("ODBCINI", user_odbc_ini().c_str(), 1);
}

namespace {

std::string lower_text(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "[name]" of a section line ("" for other lines); names compare ignoring case
// as the driver manager compares them.
std::string section_of(const std::string& line) {
    std::string t = rt::strip_white_space(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return "";
    return lower_text(rt::strip_white_space(t.substr(1, t.size() - 2)));
}

// The key of a "key = value" line, lower case ("" for others).
std::string key_of(const std::string& line) {
    std::string t = rt::strip_white_space(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') return "";
    auto eq = t.find('=');
    return eq == std::string::npos ? "" : lower_text(rt::strip_white_space(t.substr(0, eq)));
}

std::string value_of(const std::string& line) {
    auto eq = line.find('=');
    return eq == std::string::npos ? "" : rt::strip_white_space(line.substr(eq + 1));
}

std::vector<std::string> read_lines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Replaces the file by writing a temporary one beside it and renaming it over
// the old: a crash leaves either the old file or the new one, never half of
// one. A new file is readable by its owner only; an existing one keeps its
// permissions.
void replace_file(const std::string& file, const std::vector<std::string>& lines) {
    fs::path target = file;
    std::error_code ec;
    if (fs::is_symlink(target, ec)) target = fs::weakly_canonical(target, ec);
    if (!target.parent_path().empty()) fs::create_directories(target.parent_path());
    auto mode = fs::perms::owner_read | fs::perms::owner_write;
    if (auto st = fs::status(target, ec); !ec && fs::exists(st)) mode = st.permissions();
    std::string tmp = target.string() + ".tmp-" + std::to_string(getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw rt::Error(75, "Path/File access error: " + tmp, "tavrin");
    std::string text;
    for (auto& l : lines) text += l + "\n";
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) ok = false;
        else done += std::size_t(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        fs::permissions(tmp, mode, ec);
        ok = ::rename(tmp.c_str(), target.c_str()) == 0;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        throw rt::Error(75, "Path/File access error: " + file, "tavrin");
    }
}

// What an existing SQLite section must say (ensure_dsn): rows fetched as
// they are read, each commit synced to the disk.
constexpr std::pair<const char*, const char*> kRequiredSettings[] = {{"StepAPI", "1"}, {"SyncPragma", "FULL"}};

std::vector<std::string> dsn_section(const std::string& dsn, const std::string& db_file) {
    return {"[" + dsn + "]",
            "Description=tavrin shop database",
            "Driver=SQLite3",
            "Database=" + db_file,
            // a busy database answers within about two seconds
            "Timeout=2000",
            // rows are fetched as they are read: the first row of a large
            // result costs one row, not the whole result
            "StepAPI=1",
            // column names come back bare ("srno", not "sale_invoice.srno")
            "LongNames=0",
            // a missing database file is an error, not a new empty database
            "NoCreat=1",
            "FKSupport=0",
            "JournalMode=WAL",
            // a commit is on the disk when it returns: a receipt printed
            // after it names a sale a power cut cannot take back
            "SyncPragma=FULL"};
}

}  // namespace

namespace {
std::string dsn_line(const std::string& ini_file, const std::string& dsn, const std::string& key) {
    const std::string want = lower_text(dsn);
    bool inside = false;
    for (auto& line : read_lines(ini_file)) {
        if (std::string sec = section_of(line); !sec.empty()) {
            inside = sec == want;
            continue;
        }
        if (inside && key_of(line) == key) return value_of(line);
    }
    return "";
}
}  // namespace

std::string dsn_driver(const std::string& ini_file, const std::string& dsn) {
    return dsn_line(ini_file, dsn, "driver");
}

std::string dsn_database(const std::string& ini_file, const std::string& dsn) {
    return dsn_line(ini_file, dsn, "database");
}

void register_dsn(const std::string& ini_file, const std::string& dsn, const std::string& db_file) {
    // keep the other sections of the file as they are
    std::vector<std::string> kept;
    bool skip = false;
    for (auto& line : read_lines(ini_file)) {
        if (std::string sec = section_of(line); !sec.empty()) skip = sec == lower_text(dsn);
        if (!skip) kept.push_back(line);
    }
    while (!kept.empty() && rt::strip_white_space(kept.back()).empty()) kept.pop_back();
    if (!kept.empty()) kept.emplace_back();
    for (auto& l : dsn_section(dsn, db_file)) kept.push_back(l);
    replace_file(ini_file, kept);
}

DsnRepair ensure_dsn(const std::string& ini_file, const std::string& dsn, const std::string& db_file) {
    std::vector<std::string> lines = read_lines(ini_file);
    const std::string want = lower_text(dsn);
    std::size_t begin = lines.size(), end = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string sec = section_of(lines[i]);
        if (sec.empty()) continue;
        if (begin < lines.size()) { end = i; break; }
        if (sec == want) begin = i;
    }
    if (begin == lines.size()) {
        register_dsn(ini_file, dsn, db_file);
        return DsnRepair::Registered;
    }
    // an existing section is the shop's: only the SQLite driver's read mode
    // and its sync of each commit are set, every other line stays as it is
    bool sqlite = false;
    for (std::size_t i = begin + 1; i < end; ++i)
        if (key_of(lines[i]) == "driver") sqlite = lower_text(value_of(lines[i])).find("sqlite") != std::string::npos;
    if (!sqlite) return DsnRepair::Kept;
    bool changed = false;
    for (const auto& [key, value] : kRequiredSettings) {
        const std::string key_name = lower_text(key);
        std::size_t at = 0;
        for (std::size_t i = begin + 1; i < end; ++i)
            if (key_of(lines[i]) == key_name) at = i;
        const std::string line = std::string(key) + "=" + value;
        if (at) {
            if (lower_text(value_of(lines[at])) == lower_text(value)) continue;
            lines[at] = line;
        } else {
            at = end;
            while (at > begin + 1 && rt::strip_white_space(lines[at - 1]).empty()) --at;
            lines.insert(lines.begin() + std::ptrdiff_t(at), line);
            ++end;
        }
        changed = true;
    }
    if (!changed) return DsnRepair::Kept;
    replace_file(ini_file, lines);
    return DsnRepair::Updated;
}

}  // namespace db
