#pragma once
// The backup services under the backup windows and the sale counter. Each
// takes its inputs as parameters (folders, kept counts, names, the moments
// to log) and writes its rows on the connection it is given.
//
// Rules every service keeps:
// - A backup is done only when its file (or folder) exists and opens as a
//   database; only then are its log row written and old backups deleted.
// - Nothing is overwritten: a name that is taken gets a "_2", "_3" ... suffix.
// - A kept count of 0 (or empty) keeps every file.
// - Only backup files the program named itself are deleted; what a killed
//   backup left under the program's hidden names in a folder is removed by
//   the next backup into that folder.
// - Every file and folder a backup makes is owner-only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/rt/datetime.h"
#include "platform/rt/error.h"

namespace server {

struct Outcome {
    bool done = false;                  // the backup was made and checked
    bool logged = false;                // and its row of the backup log written
    std::string made;                   // file or folder made in the first backup folder
    std::vector<std::string> copies;    // copies made in the second backup folder
    std::vector<std::string> deleted;   // old backups removed
    std::vector<rt::Error> errors;      // every failure, in the order met
    // Each folder that did not take the backup or its copy, with the
    // system's error number of the failure there (os_error_of, files.h; 0
    // when none is known), in the order met.
    struct FolderFailure {
        std::string folder;
        int os_error = 0;
        // a folder on a disk that is away: that disk's mount point, and
        // whether /etc/fstab names it
        std::string disk = "";
        bool configured = false;
    };
    std::vector<FolderFailure> failed;
    // Each backup folder that took the backup or its copy (or was about to)
    // while on the disk the shop's database is on (backup_disk.h).
    std::vector<std::string> on_database_disk;
    bool ok() const { return done && errors.empty(); }
};

// One row of the backup log `backup_d`.
struct LogRow {
    std::string backup_w, backup_u, date, time, path, file_name, username;
};
void write_backup_log(db::Connection& c, const LogRow& row);

// The automatic daily backup, run by the main window's timer once the set
// time is reached and the option is on. Writes the counter row in
// `backup_coun` (bbb = tick time "hh:mm:ss", date = the tick's day), backs
// up into <folder>/<srno of that row>.dat, logs it (" Auto ", backup time,
// today, now, folder, file name without ".dat", user) and deletes the
// automatic backup `kept` numbers older. A missing folder fails before any
// row is written. Where `folder` is not set or could not take the backup
// (not there, on a disk that is away, read-only, full), it is made in
// `folder2` the same way (in `copies`, logged under folder2; nothing is
// deleted there). Where `folder` took it on the disk the shop's database
// is on, a copy goes into `folder2` too (in `copies`), as the per-invoice
// backup's does.
struct AutoBackup {
    std::string folder;        // first backup folder
    std::string kept;          // kept count as stored ("0" to "10")
    std::string backup_time;   // the configured time, "hh:mm:ss"
    std::string username;
    rt::DateTime tick;         // the moment of the timer tick
    std::string folder2;       // second backup folder
};
Outcome auto_backup(db::Connection& c, const AutoBackup& a);

// The backup after each saved invoice: <folder1>/<pending>.dat, logged
// (" sell ", " Auto ", the sale's date and time, folder1, pending - 1,
// user), copied into folder2, and the backup `kept` numbers older (same
// width as the pending number, "00116" for "00126" and 10) deleted from
// folder1. The copy in folder2 is never deleted. When folder1 is not set
// or cannot take the backup, it is made in folder2 directly (listed in
// `copies`, logged under folder2). A folder not set (empty) is passed over
// without an error.
struct InvoiceBackup {
    std::string folder1, folder2;
    std::string kept;             // kept count as stored
    std::string pending_number;   // the next invoice number shown, "00126"
    std::string username;
    rt::DateTime when;            // the sale window's date and time
};
Outcome invoice_backup(db::Connection& c, const InvoiceBackup& b);

// The manual backups of the backup window. `stamp` is the window's stamp
// of its load: the digits stamp for the online backup, the dashed stamp
// for the offline one. `when` is the date and time logged.
struct ManualBackup {
    std::string folder1, folder2;
    std::string stamp;
    std::string username;
    rt::DateTime when;
};
// Online: <folder1>/<stamp>.dat while the program runs, logged
// (" Backup ", " Backup2 ", ..., "tavrin_Data.MDF"), copied into folder2
// when one is set. Where folder1 is not set or cannot take it, it is made
// in folder2 directly (in `copies`, logged under folder2).
Outcome online_backup(db::Connection& c, const ManualBackup& b);
// Offline: stops the server, copies the data files into the new folders
// <folder1>/<stamp> and <folder2>/<stamp>, starts the server again and logs
// (" Backup ", " Backup1 ", ...). A failed copy does not stop the other copy
// or the restart; a folder not set is passed over. The connection is open
// again afterwards.
Outcome offline_backup(db::Connection& c, const ManualBackup& b);

// The exit-time copy: stops the server, copies the data files into the new
// folder <folder>/<stamp> (digits stamp), starts the server again and logs
// (" End ", " backup ", today, now, folder, "tavrin_Data.MDF", user). Where
// `folder` is not set or could not take the copy (not there, on a disk that
// is away, read-only, full), the copy goes into <folder2>/<stamp> instead
// (in `copies`, logged under folder2). Where `folder` is on the disk the
// shop's database is on, the copy goes into <folder2>/<stamp> as well (in
// `copies`). With no folder set nothing is made and nothing is reported.
struct ExitBackup {
    std::string folder;
    std::string stamp;
    std::string username;
    rt::DateTime when;
    std::string folder2;
};
Outcome exit_backup(db::Connection& c, const ExitBackup& b);

// What a backup missed, in the shop's words: each backup folder set that
// received no copy (`in1`, `in2` say which did), "folder 1 /media/usb is
// full, folder 2 /mnt/b is read-only". Why is taken from the system's
// error of the failure there (out.failed: folder_fault_words, files.h),
// else from a look at the folder (folder_trouble, `needed` the room a
// backup takes), else "did not take the backup". "" when every folder set
// received a copy.
std::string folders_missed(const std::string& folder1, bool in1, const std::string& folder2, bool in2,
                           const Outcome& out, std::uintmax_t needed);
// The ways out of each folder missed because its disk is away: "Mount the
// disk at /media/usb (plug it in), or, where that disk is gone for good,
// choose another folder (Settings, Backup) or have the program forget it
// (tavrin-setup --forget-disk /media/usb)" (a disk /etc/fstab names: mount
// it, or choose another folder); one sentence a disk, apart by ". "; ""
// when no folder was missed for that.
std::string away_ways_out(const Outcome& out);
// Whether a folder that received a copy (`in1`, `in2`) is on the disk the
// shop's database is on (out.on_database_disk).
bool on_database_disk(const std::string& folder1, bool in1, const std::string& folder2, bool in2, const Outcome& out);
// Where the copies went, to end a sentence: "backed up in folder 1",
// "backed up in folder 2 only" (`only`: a folder set got none), "backed up
// in folders 1 and 2"; a folder on the database's disk said so: "backed up
// in folder 1, on the same disk as the shop's database", "backed up in
// folders 1 and 2, folder 2 on the same disk as the shop's database" ("both
// on ..."). "" when no folder received one.
std::string copies_words(const std::string& folder1, bool in1, const std::string& folder2, bool in2,
                         const Outcome& out, bool only);
// The same as one sentence for a backup window (and the ways out of a disk
// away after it, away_ways_out): "Backup folder 1 /media/usb
// is read-only: backed up in folder 2 only", or, with no copy in any
// folder, "Backup folder 1 ..., folder 2 ...: no copy was made"; with a
// copy on the database's disk "Backed up in folder 1, on the same disk as
// the shop's database" (and "Backup folder 2 ... is full: backed up in
// folder 1 only, on the same disk as the shop's database"); "" when every
// folder set received a copy, none on the database's disk.
std::string missed_words(const std::string& folder1, bool in1, const std::string& folder2, bool in2,
                         const Outcome& out, std::uintmax_t needed);
// The room a whole backup of the connection's database takes: the size of
// its file (0 when unknown).
std::uintmax_t backup_room(db::Connection& c);

}  // namespace server
