#include "platform/db/shop.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/damage.h"
#include "platform/db/disk.h"
#include "platform/db/disk_memory.h"
#include "platform/db/data_source.h"
#include "platform/db/number_bounds.h"
#include "platform/db/password.h"
#include "platform/db/reset_password.h"
#include "platform/db/restore.h"
#include "platform/db/shop_gate.h"
#include "platform/rt/datetime.h"
#include "platform/rt/error.h"

namespace fs = std::filesystem;

namespace db {

namespace {

// The first rights save of Admin, column by column as the rights editor
// writes them.
struct Right {
    const char* column;
    const char* text;
};

const Right kDisplay[] = {
    {"se", "3 - Save"},      {"sr", "3 - Save"},      {"pur", "3 - Save"},    {"purr", "3 - Save"},
    {"ni", "3 - Save"},      {"nc", "3 - Save"},      {"ns", "3 - Save"},     {"rde", "2 - Display"},
    {"rme", "2 - Display"},  {"ri", "2 - Display"},   {"rc", "2 - Display"},  {"rs", "2 - Display"},
    {"rsel", "2 - Display"}, {"rsr", "2 - Display"},  {"rpur", "2 - Display"}, {"rpr", "2 - Display"},
    {"rroi", "2 - Display"}, {"rit", "2 - Display"},  {"rgp", "2 - Display"}, {"sett", "3 - Save"},
    {"back", "2 - Display"},
};
const Right kPrint[] = {
    {"se", "1 - Yes "},   {"sr", "1 - Yes"},  {"pur", "1 - Yes"},  {"pr", "1 - Yes"},
    {"rde", "1 - Yes"},   {"rme", "1 - Yes"}, {"ri", "1 - Yes"},   {"rc", "1 - Yes"},
    {"rs", "1 - Yes"},    {"rsel", "1 - Yes"}, {"rse", "1 - Yes"}, {"rpur", "1 - Yes"},
    {"rpr", "1 - Yes"},   {"rroi", "1 - Yes"}, {"rit", "1 - Yes"}, {"rgp", "1 - Yes"},
};
const Right kEdit[] = {{"ri", "1 - Yes"}, {"rc", "1 - Yes"}, {"rs", "1 - Yes"}};

class File {
public:
    explicit File(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &h_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            std::string m = h_ ? sqlite3_errmsg(h_) : "cannot open";
            sqlite3_close(h_);
            h_ = nullptr;
            throw rt::Error(rt::ErrProviderFailure, m + ": " + path);
        }
        sqlite3_busy_timeout(h_, 5000);
    }
    ~File() { sqlite3_close(h_); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    void exec(const std::string& sql) {
        char* e = nullptr;
        if (sqlite3_exec(h_, sql.c_str(), nullptr, nullptr, &e) != SQLITE_OK) {
            std::string m = e ? e : "error";
            sqlite3_free(e);
            throw rt::Error(rt::ErrProviderFailure, m);
        }
    }
    // One statement with its values bound as texts.
    void exec(const std::string& sql, const std::vector<std::string>& values) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw rt::Error(rt::ErrProviderFailure, sqlite3_errmsg(h_));
        for (std::size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(st, int(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
        int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw rt::Error(rt::ErrProviderFailure, sqlite3_errmsg(h_));
    }

private:
    sqlite3* h_ = nullptr;
};

void insert_rights(File& f, const char* table, const char* srno_column, const Right* rights,
                   std::size_t n, const std::string& date) {
    std::string cols = std::string(srno_column), marks = "?";
    std::vector<std::string> values{"1"};
    for (std::size_t i = 0; i < n; ++i) {
        cols += std::string(", ") + rights[i].column;
        marks += ", ?";
        values.emplace_back(rights[i].text);
    }
    cols += ", [date], username";
    marks += ", ?, ?";
    values.push_back(date);
    values.emplace_back("Admin");
    f.exec(std::string("INSERT INTO ") + table + " (" + cols + ") VALUES (" + marks + ")", values);
}

void remove_database(const std::string& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file + suffix, ec);
}

}  // namespace

void create_shop(const std::string& file, const std::string& admin_password, const std::string& schema) {
    if (admin_password.empty())
        throw rt::Error(rt::ErrInvalidProcedureCall, "The password of Admin must not be empty");
    create_database(file, schema);  // refuses an existing file
    try {
        std::string hash = hash_password(admin_password);
        std::string today = rt::format_date(rt::today(), "yyyy/mm/dd");
        File f(file);
        f.exec("BEGIN");
        f.exec("INSERT INTO setting_username (username, password, password1, name) VALUES (?, ?, ?, ?)",
               {"Admin", hash, hash, "Admin"});
        insert_rights(f, "pre_dis", "Srno", kDisplay, std::size(kDisplay), today);
        insert_rights(f, "pre_print", "srno", kPrint, std::size(kPrint), today);
        insert_rights(f, "pre_edit", "srno", kEdit, std::size(kEdit), today);
        // the start numbers the windows count from until the shop saves its own
        f.exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], "
               "[Purcheses Return], [Inventry Item], [Customer Code], [Supplyer Code]) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               {"00001", "00001", "00001", "00001", "00101", "00001", "00001"});
        f.exec("COMMIT");
    } catch (...) {
        remove_database(file);
        throw;
    }
}

namespace {
// The check reads the shop through connections that may only read: on a
// shop in write-ahead-log mode SQLite makes its log and the log's index
// beside the file for them, and such a connection leaves both when it
// closes. Where neither was there before the check, they are closed at its
// end by a connection that may write, which SQLite lets remove them as the
// last program on the shop does (not while another program has the shop
// open; a log the check made is empty, so nothing is written into the
// file).
class CheckLeavesNoLog {
public:
    explicit CheckLeavesNoLog(const std::string& file) : file_(real_database_file(file)) {
        std::error_code ec;
        had_ = fs::exists(file_ + "-wal", ec) || fs::exists(file_ + "-shm", ec);
    }
    ~CheckLeavesNoLog() {
        std::error_code ec;
        if (had_ || (!fs::exists(file_ + "-wal", ec) && !fs::exists(file_ + "-shm", ec))) return;
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(file_.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(h, 1000);
            // (the log is opened at a read's start: a damaged page met after
            // that is no matter here)
            sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        }
        sqlite3_close(h);
    }
    CheckLeavesNoLog(const CheckLeavesNoLog&) = delete;
    CheckLeavesNoLog& operator=(const CheckLeavesNoLog&) = delete;

private:
    std::string file_;
    bool had_ = false;
};

// A file that is not there (its status is a missing shop's), not one this
// user cannot reach.
bool not_there(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}
}  // namespace

int check_command(std::ostream& out, std::ostream& err) {
    // the file the program opens, through its data source
    std::string file;
    try {
        file = shop_database_file();
    } catch (const rt::Error& e) {
        err << "tavrin-setup: " << e.description << "; nothing was checked\n";
        return 2;
    }
    // not there (a disk unplugged), or another user's file this user may
    // not read (a copy made with sudo), in the program's words; only a file
    // that is not there has the status of a missing database
    if (const std::optional<rt::Error> unopenable = unopenable_database(file, kRunSetUpAgain)) {
        err << "tavrin-setup: " << unopenable->description << " Nothing was checked.\n";
        return not_there(file) ? 2 : 1;
    }
    std::error_code seen;
    if (!fs::exists(file, seen)) {
        err << "tavrin-setup: there is no database at " << file << "\n";
        return 2;
    }
    const CheckLeavesNoLog no_log_left(file);
    // a file on the PC's own disk under the mount point of a disk that is
    // away: the status of a missing shop, as every other command has it
    if (const std::optional<DiskAway> away = disk_away(fs::path(real_database_file(file)).parent_path().string())) {
        err << "tavrin-setup: " << disk_away_words(*away, "The shop's database " + file) << ". "
            << disk_away_fix(*away) << kRunSetUpAgain << " Nothing was checked.\n";
        return 2;
    }
    // a file this user may read but not write (another user's, or in a
    // folder of another user's, where its log cannot be made): a read that
    // fails for it is said as the program says it, with the fix
    const std::optional<rt::Error> unwritable = unwritable_database(file, kRunSetUpAgain);
    const auto said_unwritable = [&] {
        if (!unwritable) return false;
        err << "tavrin-setup: " << unwritable->description << " Nothing was checked.\n";
        return true;
    };
    if (const std::string why = database_damage(file); !why.empty()) {
        if (said_unwritable()) return 1;
        err << "tavrin-setup: " << damaged_database_message(file, why) << "\n";
        return 2;
    }
    // a database of another version than the program's is named first: an
    // older one is brought up to date by the program's next start
    bool older = false;
    try {
        const int version = schema_version(file), newest = newest_schema_version();
        if (version < 1) {
            err << "tavrin-setup: the file " << file << " has no schema version: it is not a shop database, and "
                << "the program refuses to work on it\n";
            return 2;
        }
        if (version > newest) {
            err << "tavrin-setup: the database is at version " << version << ", newer than this program's "
                << newest << ": this program cannot check it; the newer program can\n";
            return 2;
        }
        if (version < newest) {
            older = true;
            err << "tavrin-setup: the database is at version " << version << ", older than this program's " << newest
                << ": the program brings it up to date at its next start (or run tavrin-setup --if-missing)\n";
        }
    } catch (const rt::Error& e) {
        if (said_unwritable()) return 1;
        err << "tavrin-setup: " << e.description << "\n";
        return 2;
    }
    try {
        const auto found = stored_unusable(file);
        std::vector<UnusableRow> bad;
        std::size_t dated = 0, other_notes = 0;
        for (const auto& b : found) {
            out << b.table << "\tsrno " << b.srno << "\t" << b.key << "\t" << b.column << "\t" << b.value;
            if (!b.why.empty()) out << "\t" << b.why;
            out << "\n";
            if (b.other_form) ++dated;
            else if (b.note) ++other_notes;
            else bad.push_back(b);
        }
        // a note names what is no fault: a date read as it should be, a
        // figure nothing reads
        if (dated > 0)
            out << "tavrin-setup: " << dated << " date(s) or time(s) listed above are stored in another form than "
                << "the program's and read as the day or time named beside them, in every report and list (a note: "
                   "nothing is wrong with them)\n";
        if (other_notes > 0)
            out << "tavrin-setup: " << other_notes << (dated > 0 ? " other" : "")
                << " value(s) listed above as \"(a note)\" are left empty where nothing reads them: no window, "
                   "list, report or posting depends on them (nothing is wrong with them)\n";
        if (bad.empty() && older) return 1;
        if (bad.empty()) {
            out << "tavrin-setup: every stored figure is within bounds, every flag 0 or 1, every price to the cent "
                   "(a batch's unit cost to four decimals), every stock what its batches hold, every stock item its "
                   "stock row, every sale of stock its cost row and its draw rows that cost row, every return of "
                   "stock its cost row and no invoice's returns more than its cost row (nor, all it sold back, less), "
                   "every non-inventory item "
                   "its item-master row, every document's party and items there and the figures its lists read "
                   "filled, every document line dated with a day and a time the program reads, every customer, "
                   "supplier and "
                   "item named, every setting in force filled\n";
            return 0;
        }
        std::set<std::pair<std::string, long long>> rows;
        for (const auto& b : bad) rows.emplace(b.table, b.srno);
        err << "tavrin-setup: " << bad.size() << " value(s) in " << rows.size()
            << " stored row(s) listed above: the program cannot use them, or reads them as empty; nothing was "
               "changed\n";
        return 1;
    } catch (const rt::Error& e) {
        if (said_unwritable()) return 1;
        if (says_damaged(e.description))
            err << "tavrin-setup: " << damaged_database_message(file, e.description) << "\n";
        else
            err << "tavrin-setup: " << e.description << "\n";
        return 2;
    }
}


int forget_disk_command(const std::string& mount_point, std::ostream& out, std::ostream& err) {
    if (const std::string refused = forget_refusal(mount_point); !refused.empty()) {
        err << "tavrin-setup: " << refused << "\n";
        return 1;
    }
    const ForgottenDisk forgotten = forget_disk(mount_point);
    if (forgotten.any() && forgotten.written) {
        out << "tavrin-setup: forgot the disk at " << mount_point << " (" << disks_file() << ")";
        if (!forgotten.backup_folders.empty()) {
            out << (forgotten.disk ? ", and the backup folder" : ": the backup folder")
                << (forgotten.backup_folders.size() == 1 ? " " : "s ");
            for (std::size_t i = 0; i < forgotten.backup_folders.size(); ++i)
                out << (i ? ", " : "") << forgotten.backup_folders[i];
            out << " seen on it";
        }
        out << ": a folder under it that is there is used as a folder of this PC's own disk"
            << (forgotten.backup_folders.empty() ? "" : ", and a backup goes into it again") << "\n";
        return 0;
    }
    if (forgotten.any()) {
        err << "tavrin-setup: the disk at " << mount_point << " was not forgotten: " << disk_memory_trouble()
            << ".\n";
        return 1;
    }
    const std::vector<std::string> known = remembered_disks();
    std::string listed;
    for (const std::string& m : known) listed += (listed.empty() ? "" : ", ") + m;
    err << "tavrin-setup: no disk at " << mount_point << " is remembered (" << disks_file() << ": "
        << (listed.empty() ? std::string("none") : listed) << "), nor a backup folder on it; nothing was changed";
    std::string bare = mount_point;
    while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
    const std::vector<std::string> configured = mount_facts().configured;
    if (std::find(configured.begin(), configured.end(), bare) != configured.end())
        err << ". /etc/fstab names that disk: the program takes it for away while nothing is mounted there, until "
               "its line there is taken out";
    err << "\n";
    return 1;
}

namespace {
int run_setup_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
}  // namespace

// Every command says, after its own words, what keeps the program's memory
// of the disks from being read or kept, and goes on; --check, which tries
// whether it can be kept (a full disk, a file the system keeps from being
// changed), counts it as a fault found.
int setup_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int status = run_setup_command(args, out, err);
    const bool help = std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "-h" || a == "--help"; });
    if (help) return status;
    if (!args.empty() && args[0] == "--check" && args.size() == 1) try_keeping_disk_memory();
    if (const std::string trouble = disk_memory_trouble(); !trouble.empty()) {
        err << "tavrin-setup: " << trouble << ".\n";
        if (!args.empty() && args[0] == "--check" && status == 0) status = 1;
    }
    return status;
}

namespace {

int run_setup_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool if_missing = false, new_shop = false, new_disk = false;
    if (!args.empty() && args[0] == "--reset-password") {
        if (args.size() != 2 || args[1].empty()) {
            err << "tavrin-setup: usage: tavrin-setup --reset-password USER\n";
            return 2;
        }
        return reset_password_command(args[1], out, err);
    }
    if (!args.empty() && args[0] == "--restore") {
        const bool new_disk = args.size() == 3 && args[2] == "--new-disk";
        if ((args.size() != 2 && !new_disk) || args[1].empty()) {
            err << "tavrin-setup: usage: tavrin-setup --restore BACKUP [--new-disk]  (a .dat file or an offline "
                   "backup folder)\n";
            return 2;
        }
        return restore_command(args[1], out, err, schema_dir(), {}, new_disk ? RestoreDisk::New : RestoreDisk::AsBefore);
    }
    if (!args.empty() && args[0] == "--forget-disk") {
        if (args.size() != 2 || args[1].empty()) {
            err << "tavrin-setup: usage: tavrin-setup --forget-disk MOUNT-POINT\n";
            return 2;
        }
        return forget_disk_command(args[1], out, err);
    }
    if (!args.empty() && args[0] == "--check") {
        if (args.size() != 1) {
            err << "tavrin-setup: usage: tavrin-setup --check\n";
            return 2;
        }
        return check_command(out, err);
    }
    for (const auto& a : args) {
        if (a == "--if-missing") {
            if_missing = true;
        } else if (a == "--new-shop") {
            new_shop = true;
        } else if (a == "--new-disk") {
            new_disk = true;
        } else if (a == "-h" || a == "--help") {
            out << "usage: tavrin-setup [--if-missing | --new-shop] [--new-disk] | --check |\n"
                   "                     --restore BACKUP [--new-disk] | --reset-password USER |\n"
                   "                     --forget-disk MOUNT-POINT\n"
                   "Creates the shop database in $TAVRIN_ROOT/data (default ~/.local/share/tavrin/data),\n"
                   "registers the ODBC data source \"tavrin\" and creates the user \"Admin\" with the\n"
                   "password in TAVRIN_ADMIN_PASSWORD, or a generated one that is printed once.\n"
                   "Once the data source names a file, a file that is not there is a missing shop: nothing\n"
                   "is created (exit status 2). Nothing is created or written in a folder whose disk is\n"
                   "not mounted, nor in a $TAVRIN_ROOT folder that is not there (it may be a disk that is\n"
                   "not mounted; exit status 2); the usual data folder in the home is made where missing,\n"
                   "and the data folder in a $TAVRIN_ROOT that is there.\n"
                   "  --new-disk    the shop's folder is truly new, on purpose (a new disk): the folders of\n"
                   "                its path that are not there are made, and a disk the program remembers\n"
                   "                above it is forgotten (a disk /etc/fstab names must be mounted)\n"
                   "  --if-missing  an existing database is no error: it is kept, and the schema changes\n"
                   "                it has not had yet are applied to it in one go, after a copy of it\n"
                   "                (the program also does this at its start)\n"
                   "  --new-shop    a new, empty shop in the data folder where the data source names a\n"
                   "                file that is not there; the data source then names the new shop.\n"
                   "                The usual data folder in the home (~/.local/share/tavrin/data) is\n"
                   "                made where missing; a folder of $TAVRIN_ROOT/data that is not there\n"
                   "                is refused: it may be on a disk that is not mounted\n"
                   "  --reset-password USER  sets a new password for USER of the existing database,\n"
                   "                typed twice on the terminal (or taken from TAVRIN_ADMIN_PASSWORD)\n"
                   "  --forget-disk MOUNT-POINT  the disk that was mounted there is gone for good (the shop's\n"
                   "                folder or a backup folder under it is on this PC's own disk now): the\n"
                   "                program forgets it for the shop's folder and every backup folder seen on\n"
                   "                it, and no longer takes them for folders of a disk that is not mounted;\n"
                   "                nothing else changes (refused while a disk is mounted there)\n"
                   "  --check       lists the stored rows of the database the data source \"tavrin\" opens\n"
                   "                that the program cannot use (figures out of bounds,\n"
                   "                flags not 0 or 1, prices past the cent, negative stock or stock its\n"
                   "                batches do not hold, documents without their party or item, a\n"
                   "                name or a document line's date left empty (NULL), settings\n"
                   "                in force with an empty (NULL) column, read as empty, an automatic\n"
                   "                backup time that is no time) with table, row, column and value,\n"
                   "                and changes nothing; exit status 1 when any, or when the program's\n"
                   "                memory of the disks (~/.tavrin-disk-memory) cannot be kept\n"
                   "  --restore BACKUP  puts a backup back as the shop's database, the file the data source\n"
                   "                \"tavrin\" opens: a .dat file or an offline backup folder (holding\n"
                   "                tavrin_Data.MDF). The backup is checked and brought up to this program's\n"
                   "                schema first; the database it replaces is kept beside it, whole, as\n"
                   "                <its name>.before-restore (tavrin.db.before-restore).\n"
                   "                Says first on which disk the copy lands. Refused (exit status 2) while\n"
                   "                a tavrin program has the database open, where the disk the shop's\n"
                   "                folder was on is not mounted, and where the file's folder is an empty\n"
                   "                folder that may be the mount point of a disk not mounted\n"
                   "    --new-disk  the shop's folder is on another disk than before, on purpose: the\n"
                   "                restore puts the shop there, making its folder where it is not there,\n"
                   "                or into it where it is empty (a disk /etc/fstab names must be mounted).\n"
                   "                Without it a folder of the file's path that is not there is a disk or\n"
                   "                folder away (exit status 2)\n";
            return 0;
        } else {
            err << "tavrin-setup: unknown argument '" << a << "' (usage: tavrin-setup [--if-missing | --new-shop] "
                   "[--new-disk] | --check | --restore BACKUP [--new-disk] | --reset-password USER | --forget-disk "
                   "MOUNT-POINT)\n";
            return 2;
        }
    }
    if (if_missing && new_shop) {
        err << "tavrin-setup: --if-missing and --new-shop are two commands: give one\n";
        return 2;
    }
    // The file the program opens: the one its data source names, which may
    // be anywhere (a shop moved to a disk of its choosing), else the data
    // folder's. Once the source names a file, that file is the shop: where
    // it is not there (its disk unplugged) nothing is made in its place; a
    // new shop over it is a command of its own (--new-shop).
    const SourceDefinition source = source_definition("tavrin");
    if (source.defined() && !source.sqlite()) {
        const std::string said = "the data source \"tavrin\" (" + source.ini + ") names the driver \"" +
                                 source.driver + "\", a database server's: the shop's database is the server's";
        if (if_missing) {
            out << "tavrin-setup: " << said << "; nothing was done\n";
            return 0;
        }
        err << "tavrin-setup: " << said << "; nothing was changed.\n";
        return 1;
    }
    std::string file = database_file();
    std::string named;  // the file the source names ("" where it names none yet)
    if (source.defined()) {
        try {
            named = shop_database_file();
        } catch (const rt::Error& e) {
            err << "tavrin-setup: " << e.description << "; nothing was changed.\n";
            return 2;
        }
        if (!new_shop) file = named;
    }
    try {
        // a file the source names that this user cannot reach or read
        // (another user's, under a folder of another user's) is said as the
        // program says it, with whose it is and the fix
        if (!named.empty() && !not_there(named))
            if (const std::optional<rt::Error> unopenable = unopenable_database(named, kRunSetUpAgain)) {
                err << "tavrin-setup: " << unopenable->description << " Nothing was changed.\n";
                return 1;
            }
        if (named.empty())
            if (const std::optional<std::string> why = folder_not_entered(data_dir() + "/", kRunSetUpAgain)) {
                err << "tavrin-setup: The shop's folder " << data_dir() << " cannot be reached" << *why
                    << " Nothing was created.\n";
                return 1;
            }
        std::error_code seen;
        const bool there = fs::exists(named, seen);
        if (!named.empty() && new_shop && there) {
            err << "tavrin-setup: the data source \"tavrin\" (" << source.ini << ") names " << named
                << ", which is there: --new-shop makes a shop only where the data source's file is not there; "
                   "nothing was changed.\n";
            return 1;
        }
        if (!named.empty() && !new_shop && !there) {
            // said as the program says it at its start
            const std::optional<rt::Error> gone = unopenable_database(named, kRunSetUpAgain);
            err << "tavrin-setup: "
                << (gone ? gone->description : "The shop's database " + named + " is not there.")
                << " Nothing was created.";
            // (a new shop goes into the data folder: where the gate lets
            // --new-shop make it)
            if (!shop_gate({data_dir(), database_file()}))
                err << " To start a new, empty shop in " << data_dir() << " instead: tavrin-setup --new-shop";
            err << "\n";
            return 2;
        }
        // Where the shop may be written, decided once for every command
        // (shop_gate.h) before anything is made, remembered or forgotten:
        // not where a disk is away, nor into a folder that is not there
        // (it may be a disk that is away), but for the program's own data
        // folder in the home and, for a first shop, the data folder in a
        // TAVRIN_ROOT that is there; --new-disk says a folder is truly new.
        const std::string folder = fs::path(real_database_file(file)).parent_path().string();
        if (const std::optional<GateRefusal> refused = shop_gate({folder, file, named.empty(), new_disk})) {
            if (refused->away) {
                err << "tavrin-setup: " << disk_away_words(*refused->away, "The shop's folder " + folder)
                    << "; nothing was created or changed. " << disk_away_fix(*refused->away)
                    << ", then run tavrin-setup again.\n";
                return 2;
            }
            const std::string command = new_shop ? "--new-shop " : if_missing ? "--if-missing " : "";
            err << "tavrin-setup: " << (new_shop ? "The new shop " : "The shop's database ") << file
                << " is not made: " << missing_folder_words(refused->missing) << kRunSetUpAgain
                << " (A folder that is truly new, on purpose: tavrin-setup " << command << "--new-disk.)"
                << " Nothing was created.\n";
            return 2;
        }
        // The disk the shop's folder is on remembered as it is used; a shop
        // put on another disk on purpose has the disks remembered above it
        // forgotten. Said where that cannot be done, nothing written.
        const auto take_folder = [&] {
            if (new_disk) {
                if (forget_disks_above(folder)) return true;
                err << "tavrin-setup: the disks remembered above " << folder
                    << " could not be forgotten; nothing was created or changed.\n";
                return false;
            }
            const std::optional<DiskAway> away = use_folder(folder);
            if (!away) return true;
            err << "tavrin-setup: " << disk_away_words(*away, "The shop's folder " + folder)
                << "; nothing was created or changed. " << disk_away_fix(*away) << ", then run tavrin-setup again.\n";
            return false;
        };
        if (fs::exists(file, seen)) {
            if (!if_missing) {
                err << "tavrin-setup: a database already exists at " << file
                    << "; nothing was changed.\n";
                return 1;
            }
            if (const std::optional<rt::Error> unreadable = unopenable_database(file, kRunSetUpAgain)) {
                err << "tavrin-setup: " << unreadable->description << " Nothing was changed.\n";
                return 1;
            }
            // one this user may not write: the program does not start on it
            if (const std::optional<rt::Error> unwritable = unwritable_database(file, kRunSetUpAgain)) {
                err << "tavrin-setup: " << unwritable->description << " Nothing was changed.\n";
                return 1;
            }
            if (!take_folder()) return 2;
            // (a kept copy is made beside the file a link leads to)
            remove_interrupted_copies(fs::path(real_database_file(file)).parent_path().string());
            const SchemaUpgrade done = upgrade_database(file);
            out << "tavrin-setup: database exists: " << file << "\n";
            if (done.changed()) {
                std::string said = upgraded_message(done);
                for (std::size_t at = 0; (at = said.find('\n', at)) != std::string::npos; at += 15)
                    said.replace(at, 1, "\ntavrin-setup: ");
                out << "tavrin-setup: " << said << "\n";
            }
            // a lost data source is registered again; an old one learns to
            // fetch rows as they are read and to sync each commit (one the
            // PC's odbc.ini defines is left to it)
            const std::string ini = user_odbc_ini();
            if (source.defined() && source.ini != ini) return 0;
            switch (ensure_dsn(ini, "tavrin", file)) {
            case DsnRepair::Registered:
                out << "tavrin-setup: data source \"tavrin\" registered again in " << ini << "\n";
                break;
            case DsnRepair::Updated:
                out << "tavrin-setup: data source \"tavrin\" in " << ini << " now reads rows as they are fetched and syncs each commit (StepAPI=1, SyncPragma=FULL)\n";
                break;
            case DsnRepair::Kept:
                break;
            }
            return 0;
        }
        if (const std::optional<std::string> why = folder_not_written(file, kRunSetUpAgain)) {
            err << "tavrin-setup: The shop's database " << file << " cannot be made" << *why << " Nothing was created.\n";
            return 1;
        }
        if (!take_folder()) return 2;
        const char* given = std::getenv("TAVRIN_ADMIN_PASSWORD");
        std::string password = given && *given ? given : generate_password();
        create_shop(file, password);
        // the data folder is its owner's alone, like the database in it
        fs::permissions(fs::path(file).parent_path(), fs::perms::owner_all, fs::perm_options::replace);
        const std::string ini = user_odbc_ini();
        register_dsn(ini, "tavrin", file);
        out << "tavrin-setup: created the shop database " << file << "\n"
            << "tavrin-setup: data source \"tavrin\" registered in " << ini
            << (named.empty() || named == file ? std::string() : " (it named " + named + " before)") << "\n";
        if (!(given && *given))
            out << "tavrin-setup: the password of Admin is " << password
                << " (shown only this once; note it down)\n";
        return 0;
    } catch (const rt::Error& e) {
        err << "tavrin-setup: " << e.description << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "tavrin-setup: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

}  // namespace db
