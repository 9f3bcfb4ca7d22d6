/*
 * Finds the mounted file system a folder lies on, and turns failures of a backup or of a new
 * folder into words for the user. Nothing is kept between calls. The reasons for a folder not made
 * are read from the disk at the time of asking, not from the failed attempt's error.
 */
#include "form/settings/auto_backup.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "form/common/connection_and_errors.h"
#include "platform/db/disk.h"
#include "platform/rt/error.h"
#include "platform/server/files.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"

std::string drive_of_folder(const ui::DriveListBox& dri, const std::string& path) {
    std::string best;
    for (int i = 0; i < dri.ListCount(); ++i) {
        const std::string root = dri.List(i);
        if (root.empty() || root.size() <= best.size()) continue;
        // Root "/media/usb" holds "/media/usb/shop" but not "/media/usb2": the character after the
        // root must be a slash, unless the root ends in one, as "/" does.
        const bool under = path == root ||
                           (path.compare(0, root.size(), root) == 0 &&
                            (root.back() == '/' || (path.size() > root.size() && path[root.size()] == '/')));
        if (under) best = root;
    }
    return best;
}

bool backup_folder_set(const std::string& folder) { return folder.find_first_not_of(" \t") != std::string::npos; }

void say_backup_failure(const rt::Error& e) { show_error(e); }

void say_backup_missed(const std::string& missed, const std::vector<rt::Error>& errors) {
    if (!missed.empty()) ui::msgbox(missed, ui::OkOnly + ui::Exclamation, "Message");
    for (const rt::Error& e : errors) {
        // a folder not there or away, not to be written, full, a copy that
        // did not open: said in `missed`
        const bool a_folders = e.number == rt::ErrPathNotFound || e.number == 75 || e.number == 58 ||
                               server::os_error_of(e) != 0;
        // With `missed` empty no box has named a folder, so a folder's own error is shown too.
        if (missed.empty() || !a_folders) say_backup_failure(e);
    }
}

std::string folder_gone(const std::string& folder) { return "Folder " + folder + " is not there"; }

std::string new_folder_trouble(const std::string& parent, const std::string& name) {
    if (!server::valid_folder_name(name))
        return "\"" + name + "\" cannot be the name of a folder: type a name without / or \\, other than . or ..";
    const std::string path = server::in_folder(parent, name);
    if (const std::optional<db::DiskAway> away = db::disk_away(parent))
        return "Folder " + path + " was not made: " + db::disk_away_words(*away, parent);
    if (!server::folder_exists(parent)) return folder_gone(parent) + ": no folder was made in it";
    std::error_code ec;
    // The link itself is looked at, so a dangling one also counts as holding the name.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return "Folder " + path + " was not made: " + parent + " holds a folder or file of that name already";
    const std::string not_made = "Folder " + path + " was not made: ";
    struct statvfs room {};
    // When this fails `room` stays zeroed, and its 0 free blocks must not read as a full disk.
    const bool known = ::statvfs(parent.c_str(), &room) == 0;
    // Asked before the access check, which fails on a read-only disk too and would blame the
    // user's rights.
    if (known && (room.f_flag & ST_RDONLY)) return not_made + parent + " is on a read-only disk";
    if (::faccessat(AT_FDCWD, parent.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return not_made + "you are not allowed to write in " + parent;
    if (known && room.f_bavail == 0) return not_made + "the disk of " + parent + " is full";
    return "";
}
