#pragma once
// Where a backup folder lies: the drive list entry that holds it; and what
// the backup windows say when no backup folder is set, or a folder cannot
// be used.
#include <string>
#include <vector>

namespace rt {
struct Error;
}

namespace ui {
class DriveListBox;
}

// The entry of a drive list (a mounted file system) that holds `path`: the
// longest mount point the path lies under; "" when none does.
std::string drive_of_folder(const ui::DriveListBox& dri, const std::string& path);

// A backup folder as the settings store it names a folder (blanks do not).
bool backup_folder_set(const std::string& folder);

// A backup asked for while neither backup folder is set: nothing was made.
inline constexpr const char* kNoBackupFolder =
    "No backup folder is set (Backup Path 1 or Backup Path 2): no backup was made";

// Reports one failure of a backup: the error as it stands.
void say_backup_failure(const rt::Error& e);

// Reports what a backup did not do, in boxes: `missed`, the folders that
// got no copy in the per-invoice backup's words (server::missed_words; ""
// when every folder set got one), then each failure that is not one of a
// folder's (a data source that could not be stopped, a log row not
// written). A folder's own failures are what `missed` says.
void say_backup_missed(const std::string& missed, const std::vector<rt::Error>& errors);

// The folder picker's words for a folder that is not there: "Folder
// /media/usb is not there".
std::string folder_gone(const std::string& folder);
// Why the folder `name` could not be made inside `parent`, looked at after
// the attempt failed, naming the folder: a name that would leave `parent`,
// `parent` not there, the folder there already, `parent` on a read-only
// disk, the user not allowed to write in `parent`, its disk full; "" when
// none of these explains it.
std::string new_folder_trouble(const std::string& parent, const std::string& name);
