#pragma once
// Folders, names and drives of the backups.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rt/datetime.h"
#include "platform/rt/error.h"

namespace server {

// A backup that failed in a folder, with the system's error number of the
// step that failed there (ENOENT or ENOTDIR for a folder that is not there,
// ENOSPC for a full disk, EROFS for a read-only one, EACCES or EPERM for no
// right to write; 0 when no such number is known).
struct FolderError : rt::Error {
    int os_error = 0;
    // for a folder on a disk that is away (ENOMEDIUM): the mount point of
    // that disk, and whether /etc/fstab names it
    std::string disk;
    bool configured = false;
    FolderError(std::int32_t number, std::string description, int os_error, std::string disk = "",
                bool configured = false);
};
// The system's error number a failure carries: a FolderError's, ENOSPC for
// the data layer's "The disk is full", EROFS for its "The database is
// read-only"; 0 for any other.
int os_error_of(const rt::Error& e);
// Why a folder did not take a backup, in the shop's words, from the
// system's error number of the failure there: "is not there", "is full",
// "is read-only", "may not be written by this user", "is on a disk that is
// not mounted" (ENOMEDIUM: check_folder found its disk away); "" for any
// other number (and for 0).
std::string folder_fault_words(int os_error);

// For tests: from now on every backup file this program starts to write in
// `folder` fails there as the system fails it with `os_error` (ENOSPC, EROFS,
// EACCES ...), until it is called again for that folder with 0. A full or
// read-only disk cannot be made for a test that may run as root.
void fail_writes_in(const std::string& folder, int os_error);
// The error a backup file started in `folder` fails with now (0: none).
int injected_write_fault(const std::string& folder);

// The time stamps of a backup: year, month, day, hour, minute and second,
// each but the year in two digits, joined by "-" (dashed:
// "2024-03-05-09-07-02") or by nothing (digits: "20240305090702"), so two
// moments never share a stamp and stamps sort in time order.
struct Stamps {
    std::string dashed;
    std::string digits;
};
Stamps stamps(const rt::DateTime& when);

// A path inside a folder ("/bak" + "12.dat" = "/bak/12.dat"; a trailing
// slash of the folder is not doubled).
std::string in_folder(const std::string& folder, const std::string& name);

bool folder_exists(const std::string& path);
// Raises 76 when `path` cannot take a backup: on a disk that is away (the
// mount point of a disk not mounted, or a folder under it: db::use_folder,
// which remembers the disk of a folder that is not away), a FolderError
// carrying ENOMEDIUM whose description names the folder and the disk; not
// an existing folder, "Path not found" (why: ENOENT, ENOTDIR for a file in
// its place ...). Every backup calls it before it writes into a folder.
void check_folder(const std::string& path);

// Why a backup could not go into `folder`, in the shop's words, looked at
// after it failed there: "is not set" (no folder given), "is not there"
// (gone, or a disk unplugged), "is on a disk that is not mounted" (its
// mount point there: db::disk_away), "cannot be written" (a read-only disk, or no
// right to write there), "is full" (less free room than `needed` bytes); ""
// when nothing about the folder explains the failure.
std::string folder_trouble(const std::string& folder, std::uintmax_t needed);

// A name the user may give a new folder: not empty, not "." or "..", no
// "/" or "\" (it cannot leave the folder it is made in).
bool valid_folder_name(const std::string& name);
// Makes the folder `name` inside `parent` and returns its path. A refused
// name raises 52 "Bad file name or number", a missing parent 76, a folder
// that exists already or cannot be made 75.
std::string make_folder(const std::string& parent, const std::string& name);

// The first free path for base + ext in `folder`: base + ext, else
// base + "_2" + ext, base + "_3" + ext ... Nothing existing is ever reused.
std::string unique_path(const std::string& folder, const std::string& base,
                        const std::string& ext = "");

// Removes from `folder` the backup files this program named `name`.dat
// (and `name`_2.dat ... given when the name was taken). Only plain files
// are removed; returns the paths removed. Raises when a removal fails.
std::vector<std::string> remove_backup_files(const std::string& folder, const std::string& name);

// A mounted file system, for the drive list.
struct Drive {
    std::string root;     // mount point, "/" first
    std::string name;     // volume label or device
    std::string type;     // file-system type
    bool read_only = false;
};
std::vector<Drive> drives();

}  // namespace server
