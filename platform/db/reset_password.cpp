/*
 * Changes a user's password by opening the shop's SQLite file directly. The command settles the
 * file first, then the user, then the password, and only then calls reset_password, whose single
 * UPDATE is the one write to the database. The helpers raise rt::Error, which the command turns
 * into a message and an exit status.
 */
#include "platform/db/reset_password.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/disk.h"
#include "platform/db/password.h"
#include "platform/rt/error.h"

namespace fs = std::filesystem;

namespace db {

namespace {

// Closes on every way out, also after a failed open, which can still leave a handle to close.
// Declare it before any Stmt that uses it: locals are destroyed in reverse order, and
// sqlite3_close refuses while a statement is not finalized.
struct Handle {
    sqlite3* h = nullptr;
    ~Handle() { sqlite3_close(h); }
};
struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

// Takes the text from the handle while it is still open; the unwinding that the throw starts
// closes it.
[[noreturn]] void fail(sqlite3* h, const std::string& what) {
    throw rt::Error(rt::ErrProviderFailure, what + ": " + (h ? sqlite3_errmsg(h) : "cannot open"), "tavrin-setup");
}

// Opens the shop database `file` (53 when there is none).
void open_shop(Handle& db, const std::string& file, int flags) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw rt::Error(rt::ErrFileNotFound, "No shop database at " + file, "tavrin-setup");
    // The callers' flags leave out SQLITE_OPEN_CREATE, so a file that vanishes after the check
    // above is not made anew as an empty database.
    if (sqlite3_open_v2(file.c_str(), &db.h, flags, nullptr) != SQLITE_OK) fail(db.h, file);
    // Waits up to five seconds for a lock held by a running program before giving up as busy.
    sqlite3_busy_timeout(db.h, 5000);
}

// The user's name as stored (found ignoring case); 3021 when there is none.
std::string stored_user(sqlite3* h, const std::string& user) {
    Stmt st;
    // Preparing fails where the table or a column is missing, which is how another SQLite file is
    // noticed. The query folds no case itself: that rests on the column's collation. Of several
    // matches the lowest srno is taken.
    if (sqlite3_prepare_v2(h, "SELECT username FROM setting_username WHERE username = ? ORDER BY srno", -1, &st.s,
                           nullptr) != SQLITE_OK)
        fail(h, "This is not a shop database");
    sqlite3_bind_text(st.s, 1, user.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st.s) != SQLITE_ROW)
        throw rt::Error(rt::ErrNoCurrentRecord, "The shop has no user \"" + user + "\"", "tavrin-setup");
    auto* t = sqlite3_column_text(st.s, 0);
    // The text belongs to the statement, so it is copied into the result before `st` is finalized.
    return t ? reinterpret_cast<const char*>(t) : user;
}

}  // namespace

std::string shop_user(const std::string& file, const std::string& user) {
    Handle db;
    open_shop(db, file, SQLITE_OPEN_READONLY);
    return stored_user(db.h, user);
}

std::string reset_password(const std::string& file, const std::string& user, const std::string& password) {
    if (password.empty()) throw rt::Error(rt::ErrInvalidProcedureCall, "The new password must not be empty", "tavrin-setup");
    Handle db;
    open_shop(db, file, SQLITE_OPEN_READWRITE);
    const std::string stored = stored_user(db.h, user);
    // Hashing is slow on purpose and is done before the UPDATE starts, so no write lock is held
    // meanwhile.
    const std::string hash = hash_password(password);
    Stmt up;
    // Both columns get the same hash. With no transaction opened, the statement commits by itself,
    // so both change or neither does.
    if (sqlite3_prepare_v2(db.h, "UPDATE setting_username SET password = ?, password1 = ? WHERE username = ?", -1,
                           &up.s, nullptr) != SQLITE_OK)
        fail(db.h, "Cannot change the password");
    sqlite3_bind_text(up.s, 1, hash.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(up.s, 2, hash.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(up.s, 3, stored.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(up.s) != SQLITE_DONE) fail(db.h, "Cannot change the password");
    return stored;
}

std::optional<std::string> prompt_password_on_terminal(const std::string& prompt) {
    // The terminal itself rather than standard input, so the question also works when input or
    // output is redirected.
    const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    termios old{};
    const bool tty = ::tcgetattr(fd, &old) == 0;
    if (tty) {
        termios quiet = old;
        // ECHO off hides what is typed; ECHONL still shows the Enter, so the next output starts on
        // a new line.
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    (void)!::write(fd, prompt.data(), prompt.size());
    std::string line;
    // Tells an ended input from a bare Enter: Enter alone gives an empty string, the end of input
    // with nothing typed gives nullopt. Text cut off by the end of input is still returned.
    bool ended = true;
    char ch;
    while (::read(fd, &ch, 1) == 1) {
        if (ch == '\n') {
            ended = false;
            break;
        }
        line.push_back(ch);
    }
    // The settings belong to the terminal, not to this descriptor, and would outlast the program
    // with echo off.
    if (tty) ::tcsetattr(fd, TCSAFLUSH, &old);
    ::close(fd);
    if (ended && line.empty()) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

int reset_password_command(const std::string& user, std::ostream& out, std::ostream& err,
                           const PasswordPrompt& prompt) {
    try {
        // the file the program opens (the one its data source names)
        const std::string file = shop_database_file();
        // not there (a disk unplugged: the status of the other commands), or
        // another user's file this user may not read, in the program's words
        if (const std::optional<rt::Error> unopenable = unopenable_database(file, kRunSetUpAgain)) {
            err << "tavrin-setup: " << unopenable->description << " Nothing was changed.\n";
            struct stat st {};
            // Status 2 is kept for a file that is not there, including a path through something
            // that is no folder; one that exists but cannot be opened gives 1.
            return ::stat(file.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR) ? 2 : 1;
        }
        // a file under the mount point of a disk that is away is not the
        // shop's: nothing is written there
        if (const std::optional<DiskAway> away = use_folder(fs::path(real_database_file(file)).parent_path().string())) {
            err << "tavrin-setup: " << disk_away_words(*away, "The shop's database " + file)
                << "; nothing was changed. " << disk_away_fix(*away) << ", then run tavrin-setup again.\n";
            return 2;
        }
        // a file this user may read but not write: whose it is, the fix
        if (const std::optional<rt::Error> unwritable = unwritable_database(file, kRunSetUpAgain)) {
            err << "tavrin-setup: " << unwritable->description << " Nothing was changed.\n";
            return 1;
        }
        // a user the shop does not have is said before any password is asked
        shop_user(file, user);
        std::string password;
        // A variable set to nothing counts as not set, and the password is asked for.
        if (const char* given = std::getenv("TAVRIN_ADMIN_PASSWORD"); given && *given) {
            password = given;
        } else {
            auto first = prompt("New password for " + user + ": ");
            if (!first) {
                err << "tavrin-setup: no terminal to ask for the password; set TAVRIN_ADMIN_PASSWORD\n";
                return 1;
            }
            auto second = prompt("The same password again: ");
            // An input that ends at the second question counts as a mismatch. Two empty answers
            // match, but reset_password then refuses the empty password.
            if (!second || *second != *first) {
                err << "tavrin-setup: the two passwords differ; nothing was changed.\n";
                return 1;
            }
            password = *first;
        }
        // Looks the user up again on its own writable connection and returns the stored spelling,
        // which the message shows instead of what was typed.
        const std::string stored = reset_password(file, user, password);
        out << "tavrin-setup: the password of " << stored << " was changed in " << file << "\n";
        return 0;
    } catch (const rt::Error& e) {
        err << "tavrin-setup: " << e.description << "; nothing was changed.\n";
        return 1;
    }
}

}  // namespace db
