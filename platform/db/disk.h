#pragma once
// Whether a folder the program writes into (the shop's, a backup folder) is
// on a disk that is away. A disk that is not mounted leaves its mount point
// as a plain folder of the PC's own disk: whatever is written there is
// hidden once the disk is mounted again, and the disk never gets it.
//
// A folder is on a disk that is away when a mount point at or above it has
// nothing mounted on it now, where that mount point is
// - one the PC's /etc/fstab names (a disk configured there), or
// - one the program saw a folder of the shop on before: every folder it is
//   asked about that is not away has the mount point of the file system it
//   is on remembered (its disk's), in the file disks_file(), unless
//   /etc/fstab names it (fstab tells that disk already, and a memory of it
//   would outlive its line there). A disk mounted by hand leaves no trace
//   once it is away; the memory tells it.
// An existing shop's folders are taken as they are at their first use: the
// disk they are on then is the one remembered.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/disk_memory.h"

namespace db {

// What the check reads of the system: the mount points of the file systems
// mounted now (/proc/self/mountinfo) and those /etc/fstab names.
struct MountFacts {
    std::vector<std::string> mounted;
    std::vector<std::string> configured;
};
MountFacts mount_facts();
// For tests: the facts the checks read from now on in place of the
// system's (none: the system's again).
void set_mount_facts(std::optional<MountFacts> facts);
// For tests: the file read in place of /etc/fstab from now on (none:
// /etc/fstab again), with the system's mount table.
void set_fstab_file(std::optional<std::string> file);

// The mount points remembered are kept in the program's one memory of the
// disks (disk_memory.h: ~/.tavrin-disk-memory beside the user's odbc.ini),
// with the disks the backup folders were seen on. Programs that add to it
// at once keep each other's changes.
std::string disks_file();  // disk_memory_file()
// The mount points remembered now.
std::vector<std::string> remembered_disks();
// A disk gone for good (tavrin-setup --forget-disk): its mount point is no
// longer remembered, nor is any backup folder seen on it (under that mount
// point, or on a disk mounted there): each such folder is taken as it is
// at its next use.
struct ForgottenDisk {
    bool disk = false;                        // the mount point was remembered
    std::vector<std::string> backup_folders;  // the backup folders forgotten with it
    bool written = true;                      // false: the memory could not be written
    bool any() const { return disk || !backup_folders.empty(); }
};
ForgottenDisk forget_disk(const std::string& mount_point);

// A folder on a disk that is away: the folder asked about and the mount
// point its disk belongs at, where nothing is mounted now.
struct DiskAway {
    std::string folder;
    std::string mount_point;
    bool configured = false;  // /etc/fstab names that mount point
};
// The folder's disk away, or none. Remembers nothing.
std::optional<DiskAway> disk_away(const std::string& folder);
// The folder's disk away where /etc/fstab names it (a disk only remembered
// passed over), or none: what a shop moved to another disk on purpose
// still waits for. Remembers nothing.
std::optional<DiskAway> configured_disk_away(const std::string& folder);
// The same, and where the folder's disk is not away the mount point of the
// file system it is on now (of the nearest folder of its path that is
// there) is remembered. Called before the program writes into a folder
// (for the shop's folders, once the shop gate, shop_gate.h, let it).
std::optional<DiskAway> use_folder(const std::string& folder);
// A shop moved to another disk on purpose (tavrin-setup --restore --new-disk):
// the remembered mount points at or above `folder` are forgotten, and the
// disk it is on now remembered. One that /etc/fstab names stays. False
// where the memory could not be written (nothing forgotten).
bool forget_disks_above(const std::string& folder);

// The folder's path without links, absolute, with no trailing separator
// (a part that is not there is kept as named): how a folder is compared
// with a mount point or remembered.
std::string real_path(const std::string& folder);
// Whether `path` is the mount point `mount` or lies under it (both as
// real_path gives them).
bool under(const std::string& path, const std::string& mount);

// The mount point of the file system a folder is on now (of the nearest
// folder of its path that is there): "/" for the PC's root.
std::string mount_point_of(const std::string& folder);

// The first folder on the path to `file` that is not there ("" when the
// file's folder is there): where the data source names a file, a disk or
// folder that is away, never one to make.
std::string missing_folder(const std::string& file);
// "the folder <folder> on its path is not there (a disk not mounted, or a
// folder moved or deleted). Make that disk or folder reachable again"
std::string missing_folder_words(const std::string& folder);

// The mount point of the disk that holds `path` (the nearest folder of its
// path that is there) where that disk is full: less room left on it for
// this user than a start or an upgrade of the shop's database needs to
// write its log and its copy (a megabyte); none where it has that room.
// Asked after a write failed, to say why.
std::optional<std::string> full_disk(const std::string& path);
// "its disk (mounted at <mount point>) is full", as a save says it.
std::string full_disk_words(const std::string& mount_point);

// "<folder> is on a disk that is not mounted: nothing is mounted at <mount
// point>, where that disk belongs" (" (as /etc/fstab says)" after it for a
// disk configured there); `subject` in place of the folder when given.
std::string disk_away_words(const DiskAway& away, const std::string& subject = "");
// What to do: "Mount that disk at <mount point> (plug it in)"; for a disk
// only remembered (it may be gone for good), with the memory named and the
// command that forgets it (tavrin-setup --forget-disk <mount point>).
std::string disk_away_fix(const DiskAway& away);

}  // namespace db
