#pragma once
// A disk that fills up and has room again, for the shop's database: its
// files are written through a layer of the engine's file access that
// answers every write "disk full" while the disk is full, as a file system
// without room does. A save's rows go to the disk at its commit, so a
// commit then fails and the engine ends the transaction by itself, as on a
// real full disk.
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

}  // namespace testing_support
