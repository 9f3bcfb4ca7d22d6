#pragma once
// Database server operations on the embedded database: a full backup into
// one file while the program runs, and stopping / starting the data source
// so that its data files can be copied whole.
//
// The data files. The shop's database is one SQLite file (tavrin.db) with,
// in WAL mode, a write-ahead log beside it (tavrin.db-wal). An offline copy
// stores them under the names the backup log and the backup windows use:
//   tavrin_Data.MDF   the database file, checkpointed, so it holds every
//                     committed row by itself;
//   tavrin_Log.LDF    the write-ahead log as it stood during the copy (empty
//                     after the checkpoint; kept so that a copy is always the
//                     pair and a restore can replay it when it is not empty).
// Restoring: tavrin_Data.MDF becomes tavrin.db and a non-empty
// tavrin_Log.LDF becomes tavrin.db-wal (scripts/restore-backup does this).
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace server {

inline constexpr const char* kDataFileName = "tavrin_Data.MDF";
inline constexpr const char* kLogFileName = "tavrin_Log.LDF";

// The name of the machine the database runs on ("(local)" when unknown).
std::string server_name();

// Writes a consistent copy of the whole database, taken through the open
// connection while the program runs, into `file` (a new file: an existing
// one raises 58 and is left alone). The copy is done only when the file
// exists and opens as a sound database; otherwise the unfinished file is
// removed and the error raised (76 when the folder does not exist).
void full_backup(db::Connection& c, const std::string& file);

// Backups are the shop's data: their files are made owner-only (0600) and
// their folders too (0700).
// A free hidden name beside `final_path` for a file or folder in the making
// (".12.dat.part", ".12.dat.part_2" ...): whatever a killed backup leaves
// under such a name cannot be taken for a backup.
std::string temp_path_for(const std::string& final_path);
// Gives a finished file or folder its final name, never over an existing
// one (58 then, and `temp` is left for the caller to remove).
void publish(const std::string& temp, const std::string& final_path);
// A checked full backup into the new hidden file `temp` (see full_backup);
// on failure nothing of it is left.
void backup_into_temp(db::Connection& c, const std::string& temp);
// Removes a file in the making with the journal or log files SQLite may
// have left beside it.
void remove_unfinished(const std::string& temp);
// Removes what a killed backup left in `folder` under the hidden names of
// temp_path_for: files ".<name>.part[_<n>]" with their "-journal", "-wal"
// and "-shm" files, and folders of that name holding only the data files.
// Only leftovers untouched for `idle_seconds` go (a backup that another
// program is making right now keeps writing its file); nothing else in the
// folder is touched, no error is raised. Returns the paths removed.
std::vector<std::string> remove_leftovers(const std::string& folder, int idle_seconds = 600);

// While one lives, every file and folder this program makes is owner-only,
// also those that SQLite makes for itself beside a backup in the making
// (its journal). The previous file-mode mask comes back at its end.
class OwnerOnlyFiles {
public:
    OwnerOnlyFiles();
    ~OwnerOnlyFiles();
    OwnerOnlyFiles(const OwnerOnlyFiles&) = delete;
    OwnerOnlyFiles& operator=(const OwnerOnlyFiles&) = delete;
private:
    unsigned old_mask_;
};

// True when `file` opens as an SQLite database that passes a quick
// integrity check and holds at least one table. Nothing is written beside it.
bool opens_as_database(const std::string& file);

// The database file the connection works on (from the open connection;
// the configured database file when the connection is closed).
std::string database_path(db::Connection& c);

// Stops the data source: closes the connection, writes the log into the
// database file and holds the database's write lock, so that no one can
// change the data files until start_server(). Raises 70 when another
// program keeps the database busy; the connection stays closed then, and
// start_server() must still be called.
void stop_server(db::Connection& c);
// Lets go of the lock and opens the connection again on the data source it
// had before stop_server() (it stays closed when it was closed then).
void start_server(db::Connection& c);
bool server_stopped();

// While the server is stopped: copies the data files into the existing,
// empty `folder` as tavrin_Data.MDF and tavrin_Log.LDF (never over an
// existing file) and checks that the copied database opens. Raises on
// failure (70 when the server is not stopped).
void copy_data_files(const std::string& folder);

}  // namespace server
