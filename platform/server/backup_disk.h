#pragma once
// Whether a backup folder is on the disk the shop's database is on. A copy
// there goes with that disk if it fails, so every backup says so; and a
// folder that earlier backups found on a disk of its own and that is on
// the database's disk now is the empty folder a disk that is away leaves
// behind (a disk mounted by hand, which nothing else remembers): a backup
// into it fails as one into a disk that is away does.
//
// A disk is a file system: the device number the system gives a folder.
// What each backup folder was on (the device, whether apart from the
// database's, the mount point of that disk) is remembered in the program's
// one memory of the disks (platform/db/disk_memory.h), with the disks of
// the shop's folders; tavrin-setup --forget-disk forgets both.
#include <optional>
#include <string>
#include <vector>

namespace server {

// The file system `path` is on: its device number (none when it cannot be
// read, a path that is not there).
std::optional<unsigned long long> file_system_of(const std::string& path);

// For tests, which cannot count on mounting a disk: each of `roots` counts
// as the top of a file system of its own (a path is on the nearest one
// above it; the same root, the same file system, whenever set), every
// other path on the one the system says. None: the system's alone.
void set_stand_in_file_systems(std::vector<std::string> roots);

// The mount point of the disk a backup folder was remembered on, for the
// words of a folder that left it (the folder itself where it is not known).
std::string backup_folder_disk(const std::string& folder);

enum class DiskPlace {
    Unknown,        // a file system that cannot be read: nothing is said
    OwnDisk,        // another file system than the database's
    DatabaseDisk,   // the same as the database's
    DiskLeft,       // the database's now, where earlier backups found another
};
// Where `folder` is against the database file `database`. Remembers the
// folder's file system (except for DiskLeft, which changes nothing). A
// folder remembered apart that is on the database's disk now, on the same
// device it was remembered on, is the database that moved onto the
// folder's disk: DatabaseDisk.
DiskPlace place_of_backup_folder(const std::string& folder, const std::string& database);
// The same without remembering anything: what a folder being chosen is.
DiskPlace look_at_backup_folder(const std::string& folder, const std::string& database);

// ", on the same disk as the shop's database"
inline constexpr const char* kOnDatabaseDisk = ", on the same disk as the shop's database";

}  // namespace server
