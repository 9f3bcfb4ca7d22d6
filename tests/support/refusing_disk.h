#pragma once
// A disk that stops taking writes under the shop's database and takes them
// again: the engine's own calls that write a file, or open one for writing,
// answer as the operating system answers on a file system remounted
// read-only after an error (EROFS: writes and opens for writing refused),
// on a disk that fails its writes (EIO), or on one that fails everything
// (EIO for every open, read and write), for the files of one folder. The
// engine then reports the failure through the driver as it would on such a
// disk.
#include <string>

namespace testing_support {

class RefusingDisk {
public:
    enum class How { ReadOnly, Failing, Broken };
    // The files under `folder` (the shop's data folder); writes taken until
    // refuse().
    explicit RefusingDisk(std::string folder);
    ~RefusingDisk();  // writes taken again, the engine's own calls back
    RefusingDisk(const RefusingDisk&) = delete;
    RefusingDisk& operator=(const RefusingDisk&) = delete;

    void refuse(How how);
    void take_writes();
};

}  // namespace testing_support
