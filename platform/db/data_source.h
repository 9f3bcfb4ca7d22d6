#pragma once
// The ODBC data source of the shop's database: its section in an odbc.ini
// file, written, repaired and read, and which odbc.ini files count.
#include <string>

namespace db {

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

// The odbcinst.ini the driver manager reads its drivers from:
// $ODBCSYSINI/odbcinst.ini (/etc/odbcinst.ini when unset), $ODBCINSTINI
// naming the file in place of odbcinst.ini.
std::string drivers_ini();
// The library a data source's Driver line loads: the Driver line of the
// section of that name in drivers_ini(), else the line itself (a library
// named directly in odbc.ini, as the driver manager takes it).
std::string driver_library(const std::string& driver);
// Whether a Driver line loads the SQLite ODBC driver: told by the library
// it loads (driver_library; a path followed through its links to the file),
// whatever the driver's entry is named ("ShopDB" loading SQLite's library
// is SQLite's; "SQLite Server" loading another library is not).
bool sqlite_driver(const std::string& driver);

// The user's odbc.ini: $ODBCINI, else $HOME/.odbc.ini (the account's home
// when HOME is unset).
std::string user_odbc_ini();
// The PC's odbc.ini: $ODBCSYSINI/odbc.ini, else /etc/odbc.ini.
std::string system_odbc_ini();
// A data source as the driver manager finds it: its section in the user's
// odbc.ini, else in the PC's. Read from the files alone, so it also names
// the file of a database that no longer opens.
struct SourceDefinition {
    std::string ini;       // the odbc.ini that defines it; "" when neither does
    std::string driver;    // its Driver line
    std::string database;  // its Database line ("" when it has none)
    bool defined() const { return !ini.empty(); }
    bool sqlite() const;   // a source of the SQLite driver (sqlite_driver)
};
SourceDefinition source_definition(const std::string& dsn);
// The SQLite file a data source names (source_definition); "" for a source
// of another driver or one neither file defines.
std::string sqlite_source_file(const std::string& dsn);
// Sets ODBCINI to user_odbc_ini() when it is unset, so the driver manager
// reads the file the set-up command wrote even with HOME set elsewhere.
// Every connection does this before it opens.
void use_user_odbc_ini();

}  // namespace db
