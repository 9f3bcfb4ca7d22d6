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
// The schema folder: $TAVRIN_SCHEMA_DIR, else the one shipped with the build.
std::string schema_dir();

// Build a new database from the schema folder's numbered SQL files
// (NNN_name.sql, applied in number order; the database's user_version is the
// highest number applied). Refuses (error 58, "File already exists") when the
// file exists: existing data is never replaced.
void create_database(const std::string& file, const std::string& schema = schema_dir());
// Apply the schema files numbered above the database's user_version.
// Returns how many were applied.
int upgrade_database(const std::string& file, const std::string& schema = schema_dir());
int schema_version(const std::string& file);

// Write (or replace) the section of a data source in an odbc.ini file that
// points the SQLite ODBC driver at a database file.
void register_dsn(const std::string& ini_file, const std::string& dsn, const std::string& db_file);
// The user's odbc.ini: $ODBCINI, else ~/.odbc.ini.
std::string user_odbc_ini();

// Run SQL text (several statements) on a database file directly, outside
// the ODBC connection: used to build and upgrade the schema.
void exec_file_sql(const std::string& file, const std::string& sql);

}  // namespace db
