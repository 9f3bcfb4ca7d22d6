#pragma once
// Where a backup folder lies: the drive list entry that holds it; and what
// the backup windows say when no backup folder is set, or a folder cannot
// be used.
#include <string>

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

// A backup's failure in words: a folder that is not there is named ("Backup
// folder /media/usb is not there: no backup was made in it", or "... no
// backup was made" when `none_made`, no other folder having one); "" for
// any other failure, which is reported as it stands.
std::string backup_failure_words(const rt::Error& e, bool none_made = false);

// Reports one failure of a backup: the words above in a box, or the error.
void say_backup_failure(const rt::Error& e);

// The folder picker's words for a folder that is not there: "Folder
// /media/usb is not there".
std::string folder_gone(const std::string& folder);
// Why the folder `name` could not be made inside `parent`, looked at after
// the attempt failed, naming the folder: a name that would leave `parent`,
// `parent` not there, the folder there already, `parent` on a read-only
// disk, the user not allowed to write in `parent`, its disk full; "" when
// none of these explains it.
std::string new_folder_trouble(const std::string& parent, const std::string& name);
