#pragma once
// Copies of the shop's database kept whole beside it (before an upgrade,
// before a restore), and what an interrupted copy or restore left behind.
#include <string>

namespace db {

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

// Removes from a folder many share (the temporary folder, where a restore
// puts a backup together while the shop's folder is still to be made) the
// restore work folders of this user's that a process which ended left
// (.restore.<process>.XXXXXX): a copy of a whole shop each. Called at every
// restore.
void remove_interrupted_restores(const std::string& folder);

// `base` when neither it nor a log of it exists, else base.2, base.3 ...
std::string unused_name(const std::string& base);

// Flushes a file, or a folder's entries, to the disk. False when it fails.
bool sync_path(const std::string& path);

}  // namespace db
