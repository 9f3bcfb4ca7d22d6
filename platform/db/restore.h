#pragma once
// Putting a backup of the shop's database back ("tavrin-setup --restore").
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/db/database.h"

namespace db {

// Restores `backup` as the shop's database, the file the data source opens
// (shop_database_file; refused in its words when that cannot be told), or
// the file it leads to when it is a link (real_database_file: the link stays a link, and
// the checks, the kept copy and the work folder are about that file and
// beside it, where the engine keeps its log). The backup is
// a ".dat" file (an automatic, per-invoice or manual online backup) or a
// folder of an offline backup (the manual "BACKUP 1" or the one at exit)
// holding tavrin_Data.MDF and, when there is one, its log tavrin_Log.LDF.
//
// Refused (status 1) before anything is touched when the `schema` folder
// cannot be read (schema_files). The backup is put together in a work
// folder beside the database (where that folder is still to be made: in
// one of this user's own under the temporary folder, copied beside the
// database once it is made) and checked before anything of the shop's is
// touched: it must open as a
// sound SQLite database (quick_check), carry a schema version from 1 up to
// the newest of the `schema` folder and have every table and view the
// schema files up to that version make; else status 1 and nothing is
// touched (no disk forgotten, no folder made). It is brought up to the
// newest version of the `schema` folder there (saying from which
// version); a failure refuses the restore, nothing touched.
// Where it may go is the shop gate's (shop_gate.h), asked before anything
// is touched: refused (status 2) when the folder of the database is not
// there (a disk unplugged), but for a user with no data source yet, whose
// data folder is made in the home or in a TAVRIN_ROOT that is there (never
// that root itself); nothing is made in its place. Refused (status 2)
// while any process of this user has the database or its log open, and
// where a program is saving into it, before any disk is forgotten or
// folder made. What an
// interrupted copy or restore left beside the database is removed
// (remove_interrupted_copies). The
// restored file is one file with its log written in, readable by its owner
// only, on the disk before it takes the database's place (its folder too,
// after). The database it replaces is kept beside it, whole (what its log
// held written in), as tavrin.db.before-restore (.2, .3 ... when that name is
// taken); a file SQLite cannot read at all is kept as it is, with its log as
// <that name>-wal. From before that copy until the restored file has its
// name the restore holds the replaced database's write lock: a program that
// opened the shop meanwhile waits at a save and then has it refused in words
// (the file it opened was replaced), or is refused as busy; a program still
// saving into it after five seconds refuses the restore (status 2).
// Says what it did on `out`, why it refused on `err`, every line starting
// "tavrin-setup: "; returns the status. `while_locked` (for a test) runs
// once the lock is held, before the copy is kept. A work folder a dead
// restore left in the temporary folder is removed
// (remove_interrupted_restores).
//
// Refused (status 2) before anything is made where the folder of the
// database is on a disk that is away (disk_away, disk.h: a disk /etc/fstab
// names, or the one the shop's folder was on before, not mounted), naming
// the folder and the disk. With RestoreDisk::New (--new-disk: the shop
// moves to another disk on purpose) the disks remembered there are
// forgotten, once nothing else refuses the restore (refused where the
// memory cannot be changed); a disk /etc/fstab names still has to be
// mounted.
enum class RestoreDisk { AsBefore, New };
int restore_command(const std::string& backup, std::ostream& out, std::ostream& err,
                    const std::string& schema = schema_dir(), const std::function<void()>& while_locked = {},
                    RestoreDisk disk = RestoreDisk::AsBefore);

}  // namespace db
