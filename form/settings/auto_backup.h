#pragma once
// Where a backup folder lies: the drive list entry that holds it.
#include <string>

namespace ui {
class DriveListBox;
}

// The entry of a drive list (a mounted file system) that holds `path`: the
// longest mount point the path lies under; "" when none does.
std::string drive_of_folder(const ui::DriveListBox& dri, const std::string& path);
