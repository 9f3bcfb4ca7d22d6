#pragma once
// A disk that fills up and has room again, for the shop's database: its
// files are written through a layer of the engine's file access that
// answers every write "disk full" while the disk is full, as a file system
// without room does. A save's rows go to the disk at its commit, so a
// commit then fails and the engine ends the transaction by itself, as on a
// real full disk.
#include <string>

namespace testing_support {

class FullDisk {
public:
    // The layer is the engine's default from now on, for this process and
    // the children it forks; conn() is opened again through it when open.
    FullDisk();
    ~FullDisk();  // room again
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void fill();
    void make_room();
};

// What a save that found the disk of the shop's file `db_file` full says:
// the file, its disk, nothing saved, room to be made (the disk written
// "<disk>"; with_disk_named turns the disk a text names into that).
std::string full_disk_words(const std::string& db_file);
// `said` with the disk it names ("(mounted at /dev/shm)") written
// "(mounted at <disk>)", when that folder holds `db_file`; else as it is.
std::string with_disk_named(std::string said, const std::string& db_file);

}  // namespace testing_support
