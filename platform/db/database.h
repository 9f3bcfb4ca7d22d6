#pragma once
// Where the shop's data lives, how a new database file is built from the
// schema folder, and how the ODBC data source is registered.
#include <optional>
#include <string>
#include <vector>

namespace db {

// $TAVRIN_ROOT, or ~/.local/share/tavrin when unset.
std::string root_dir();
std::string data_dir();        // root/data
std::string database_file();   // root/data/tavrin.db
std::string report_dir();      // root/Report
// The folder of the files shipped with the program (schema/, report/), found
// from where the program itself is: share/tavrin beside its bin/ folder once
// installed, else share/tavrin beside the program in its build folder. Never
// the source tree, so a program copied or installed elsewhere finds its own.
std::string shipped_dir();
// The schema folder: $TAVRIN_SCHEMA_DIR, else the one shipped with the program.
std::string schema_dir();

// One numbered file of the schema folder.
struct SchemaFile {
    int number = 0;
    std::string path;
};
// The schema folder's numbered files, in number order: every file whose
// name starts with its number (above 0) and ends in ".sql"
// (014_settings_version.sql), the one list that building, upgrading and
// restoring a database apply. Each of them can be read. Refuses (an
// rt::Error whose description names the folder or file and the fix, for the
// shop) a folder that is not there, cannot be read or holds no such file, a
// file that cannot be read, and two files of one number: what the program
// cannot read, it does not work on.
std::vector<SchemaFile> schema_files(const std::string& schema = schema_dir());
// A schema file's text; refused like schema_files when it cannot be read.
std::string schema_text(const SchemaFile& file);

// Build a new database from the schema folder's numbered SQL files
// (schema_files, applied in number order; the database's user_version is the
// highest number applied). The file is created owner-only (0600), and so is
// its folder (0700) when this makes it. Refuses (error 58, "File already exists") when the
// file exists: existing data is never replaced.
void create_database(const std::string& file, const std::string& schema = schema_dir());
// The newest schema version the folder's files make (the highest number).
int newest_schema_version(const std::string& schema = schema_dir());

// What upgrade_database did: the database's version before and after (the
// same when it was up to date), and the copy of the file taken first ("" when
// none was taken).
struct SchemaUpgrade {
    int from = 0;
    int to = 0;
    std::string copy;
    bool changed() const { return from != to; }
};
enum class CopyFirst { Yes, No };
// Brings an existing database to the newest version of the schema folder:
// the files numbered above its user_version, all of them in one
// transaction, so a failure leaves it as it was. With CopyFirst::Yes the
// database as it was is first copied whole, owner-only, beside it
// (<file>.version-N, .2, .3 ... when that name is taken; removed again when
// the upgrade fails). Two programs starting at once on an old database bring
// it up once: the second finds it done. Refuses (an rt::Error whose
// description is for the shop) a database newer than the schema folder (the
// shop of a newer program) and one without a schema version; a schema file
// that fails is named.
SchemaUpgrade upgrade_database(const std::string& file, const std::string& schema = schema_dir(),
                               CopyFirst copy = CopyFirst::Yes);
int schema_version(const std::string& file);

class Connection;
// The SQLite database an open connection works on, as the connection itself
// sees it: its file and its schema version (user_version), whichever
// odbc.ini defines the data source (the user's own, or the PC's,
// /etc/odbc.ini). None for a data source of another driver (the shop's own
// database server). A failed read raises: a check that could not be made is
// not passed.
struct ConnectedDatabase {
    std::string file;
    int version = 0;
};
std::optional<ConnectedDatabase> connected_database(Connection& c);
// Whether the database of an open connection has a table of that name, as
// its driver's catalog lists it (any driver). A failed ask raises.
bool has_table(Connection& c, const std::string& name);

// What the shop is told when its database was brought up to date ("The
// shop's database was brought from version 10 to 13", with the copy).
std::string upgraded_message(const SchemaUpgrade& done);

// Copies the SQLite database `from` (what its log holds included) whole into
// the new file `to`: one file with no log beside it, owner-only, on the disk
// when this returns. Refuses (error 58) when `to` exists; a failure leaves no
// `to`. The copy is written under a name of its own beside `to`
// (<to>.partial-<process>), put on the disk and only then renamed `to`: an
// interrupted copy (a kill, a power cut) never leaves half a file under
// `to`.
void copy_database(const std::string& from, const std::string& to);

// The start of the name of a restore's work folder beside the database
// (.restore.<process>.XXXXXX).
inline constexpr char kRestoreWork[] = ".restore.";
// Removes from `folder` what an interrupted copy or restore left: a copy's
// file under its temporary name (with its log), a restore's work folder;
// not those of a process still running on this computer. Called at every
// start, restore and `tavrin-setup --if-missing`.
void remove_interrupted_copies(const std::string& folder);

// `base` when neither it nor a log of it exists, else base.2, base.3 ...
std::string unused_name(const std::string& base);

// Flushes a file, or a folder's entries, to the disk. False when it fails.
bool sync_path(const std::string& path);

// Write (or replace) the section of a data source in an odbc.ini file that
// points the SQLite ODBC driver at a database file (fetching rows as they are
// read, a busy timeout of about two seconds, bare column names, a
// write-ahead log and each commit synced to the disk before it returns). The other
// sections stay as they are; the file is replaced through a temporary file
// and a rename, and a new one is readable by its owner only.
void register_dsn(const std::string& ini_file, const std::string& dsn, const std::string& db_file);

// For an existing shop: a missing section is registered again
// (register_dsn); an existing SQLite section gets StepAPI=1 and
// SyncPragma=FULL where it lacks them or says otherwise, every other line of
// it untouched; a section of another driver is kept.
enum class DsnRepair { Kept, Updated, Registered };
DsnRepair ensure_dsn(const std::string& ini_file, const std::string& dsn, const std::string& db_file);

// The Driver line of a data source's section in an odbc.ini file ("" when
// the file has no such section or line).
std::string dsn_driver(const std::string& ini_file, const std::string& dsn);
// Its Database line (the SQLite file), "" likewise.
std::string dsn_database(const std::string& ini_file, const std::string& dsn);

// The user's odbc.ini: $ODBCINI, else $HOME/.odbc.ini (the account's home
// when HOME is unset).
std::string user_odbc_ini();
// The PC's odbc.ini: $ODBCSYSINI/odbc.ini, else /etc/odbc.ini.
std::string system_odbc_ini();
// The SQLite file a data source names, as the driver manager finds it: in
// the user's odbc.ini, else in the PC's; "" for a source of another driver
// or one neither file defines. Read from the files alone, so it also names
// the file of a database that no longer opens.
std::string sqlite_source_file(const std::string& dsn);
// Sets ODBCINI to user_odbc_ini() when it is unset, so the driver manager
// reads the file the set-up command wrote even with HOME set elsewhere.
// Every connection does this before it opens.
void use_user_odbc_ini();

// Run SQL text (several statements) on a database file directly, outside
// the ODBC connection: used to build and upgrade the schema.
void exec_file_sql(const std::string& file, const std::string& sql);

}  // namespace db
