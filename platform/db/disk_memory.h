#pragma once
// The program's one memory of the disks it saw the shop's folders on: the
// mount points of the disks the shop's file and folders were on (disk.h),
// and the file system each backup folder was on (platform/server's
// backup_disk.h). One small file of the user's, beside the user's odbc.ini
// (~/.tavrin-disk-memory):
//
//   tavrin disk memory 1
//   disk	/media/usb
//   backup	2049	1	/media/usb	/media/usb/backups
//   end
//
// ("backup", the device number, 1 where that was another disk than the
// database's, the mount point of its disk ("" where it was the PC's root),
// the folder; fields apart by a tab, a tab, a new line or a backslash in a
// path written as the mount table writes it, \011, \012, \134).
//
// Every change is made under one lock (on the memory's folder, held while
// it is read and written again: two programs that each add a disk keep
// both) and written through a file of its own, synced to the disk before it
// takes the memory's name, the folder synced after: a power cut leaves the
// old memory or the new, whole.
//
// A memory that is not whole (no first line, no "end", a line that is not
// understood: a disk fault, a hand's edit) is never read as "no disk": it
// is set aside as ~/.tavrin-disk-memory.damaged (.2, .3 ...), what could be
// read of it is kept as the memory, and disk_memory_trouble() says so until
// the set-aside file is removed. A memory that cannot be read or written
// is said there too, with its file and the fix; the shop goes on.
//
// The two files older versions kept (~/.tavrin-disks, one mount point a
// line, and ~/.tavrin-backup-disks, "<device> <0|1> <folder>") are taken
// over by the first read where there is no memory yet (read as the memory
// where it cannot be written), and kept: a disk or a backup folder's disk
// learnt later is written into them too, while either is there, so that an
// older version run again on this home knows it; what is forgotten stays
// in them. This version reads the memory alone.
#include <functional>
#include <string>
#include <vector>

namespace db {

// A backup folder as a backup (or the settings' Backup tab) last saw it.
struct BackupFolderSeen {
    std::string folder;             // its path as real_path gives it
    unsigned long long device = 0;  // the file system it was on
    bool apart = false;             // another than the database's
    std::string mount_point;        // that file system's mount point ("" where unknown or the root)
    bool operator==(const BackupFolderSeen&) const = default;
};

struct DiskMemory {
    std::vector<std::string> disks;  // mount points, real_path's form
    std::vector<BackupFolderSeen> backup_folders;
    bool operator==(const DiskMemory&) const = default;
};

// ~/.tavrin-disk-memory: beside the user's odbc.ini (user_odbc_ini).
std::string disk_memory_file();
// The files of older versions, taken over once.
std::string older_disks_file();         // ~/.tavrin-disks
std::string older_backup_disks_file();  // ~/.tavrin-backup-disks

// The memory as it is now (a damaged one set aside first, under the lock).
DiskMemory disk_memory();
// Changes the memory under its lock: `change` is given the memory as it is
// now (as another program may have left it) and changes it; where that
// changed it (or older files are taken over, or a damaged memory set
// aside) it is written anew. False where it could not be written (said by
// disk_memory_trouble from then on in this program).
bool change_disk_memory(const std::function<void(DiskMemory&)>& change);

// What keeps the memory from being read or kept, in the shop's words with
// its file and the fix; "" when nothing does:
// - its file is a folder, or one this user may not read;
// - its folder may not be written by this user;
// - a write of it failed in this program (a full disk);
// - a damaged memory was set aside (the set-aside file is still there).
std::string disk_memory_trouble();

// Whether the memory can be kept now, for a check that changes nothing
// else (tavrin-setup --check): the memory there written anew as it is,
// under its lock; where there is none yet, a file of its own written and
// synced where it would be, then removed. False where it cannot be (a full
// disk, a file or folder the system keeps from being changed), said by
// disk_memory_trouble from then on in this program.
bool try_keeping_disk_memory();

// For a test that stops the writer: run after the new file is synced,
// before it takes the memory's name.
void before_disk_memory_rename(std::function<void()> hook);

// Writes a small file of the user's anew: its lines through a file of its
// own, owner-only, synced, then renamed over it and the folder synced, so
// a program reading meanwhile finds the old text or the new, and a power
// cut leaves one of them whole. False, and the file as it was, where it
// cannot be written (errno says why).
bool keep_lines(const std::string& file, const std::vector<std::string>& lines);

// The first free name of `file` + ".damaged" (".damaged.2" ...), where a
// damaged file of the program's own is set aside.
std::string set_aside_name(const std::string& file);

}  // namespace db
