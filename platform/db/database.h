#pragma once
// Where the shop's data lives, how a new database file is built from the
// schema folder, and how the ODBC data source is registered.
#include <string>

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

// Build a new database from the schema folder's numbered SQL files
// (NNN_name.sql, applied in number order; the database's user_version is the
// highest number applied). The file is created owner-only (0600), and so is
// its folder (0700) when this makes it. Refuses (error 58, "File already exists") when the
// file exists: existing data is never replaced.
void create_database(const std::string& file, const std::string& schema = schema_dir());
// Apply the schema files numbered above the database's user_version.
// Returns how many were applied.
int upgrade_database(const std::string& file, const std::string& schema = schema_dir());
int schema_version(const std::string& file);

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
// Sets ODBCINI to user_odbc_ini() when it is unset, so the driver manager
// reads the file the set-up command wrote even with HOME set elsewhere.
// Every connection does this before it opens.
void use_user_odbc_ini();

// Run SQL text (several statements) on a database file directly, outside
// the ODBC connection: used to build and upgrade the schema.
void exec_file_sql(const std::string& file, const std::string& sql);

}  // namespace db
