#pragma once
// Where the set-up command (a first shop, --if-missing, --new-shop), a
// restore and the program's start may write the shop: one decision, asked
// by each of them before it writes, makes or forgets anything, whether a
// data source names a file yet or not.
//
// A folder is refused where
// - it is under the mount point of a disk that is away (disk.h: one
//   /etc/fstab names, or one a folder of the shop was seen on, with nothing
//   mounted there now);
// - a folder of its path is not there, but for the program's own default
//   data folder under the home (and the folders above it there), and, where
//   the command makes a shop of its own there, a folder below a
//   TAVRIN_ROOT that is there: a TAVRIN_ROOT that is not there may be a
//   disk that is not mounted, and is never made;
// - for a restore, it is an empty folder without the shop's file that is no
//   mount point now (the mount point of a disk not mounted looks just so),
//   but for the program's own data folder in the home.
// A folder that is truly new, or a shop moved to another disk on purpose,
// says so (--new-disk): every folder of its path may be made, and a disk
// only remembered above it is taken as gone; a disk /etc/fstab names is
// still refused while nothing is mounted there (mounted, it would hide the
// shop).
#include <optional>
#include <string>

#include "platform/db/disk.h"

namespace db {

// A folder a command writes the shop into: the database's folder (a set-up
// command, a restore), or at the start also the report templates' folder.
struct ShopFolder {
    std::string folder;
    std::string file;         // the shop's database file in it ("" for the templates' folder)
    bool below_root = false;  // a folder below a TAVRIN_ROOT that is there may be made
    bool new_disk = false;    // --new-disk
    bool restore = false;     // an empty folder without the file is doubtful
};

// Why a folder is refused.
struct GateRefusal {
    enum class Why { DiskAway, FolderMissing, FolderEmpty };
    Why why = Why::DiskAway;
    std::optional<DiskAway> away;  // DiskAway: the disk and its mount point
    std::string missing;           // FolderMissing: the first folder of the path not there
    std::string mount_point;       // FolderEmpty: the mount point of the disk it is on
};

// The decision; none where the command may write there. Reads the mount
// table, /etc/fstab and the memory of the disks; changes nothing.
std::optional<GateRefusal> shop_gate(const ShopFolder& asked);

// The start's question, before anything is made: the folder of the shop's
// database `file` (the one the data source names, there) and the report
// templates' folder (report_dir, made where missing below a TAVRIN_ROOT
// that is there). "" where the start may go on; else what the start says,
// the folder and the way out named.
std::string start_refusal(const std::string& file);

// --forget-disk's question, before anything is forgotten: a disk mounted at
// `mount_point` now is not gone (forgotten, it would no longer be known
// once it is unplugged). "" where it may be forgotten; else why not, with
// the way out.
std::string forget_refusal(const std::string& mount_point);

}  // namespace db
