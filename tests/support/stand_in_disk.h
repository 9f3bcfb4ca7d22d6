#pragma once
// A disk a test mounts and unmounts without mount(2), which a test cannot
// count on: the mount table the disk checks read (db::set_mount_facts)
// lists its mount point while it is mounted. Unmounted, what it holds is
// moved aside and its mount point left an empty folder, as a real disk
// leaves it; mounted again, it holds it again. /etc/fstab may name it.
// While any stand-in lives, the checks see the system's mounts and the
// stand-ins mounted (and those configured); the system's alone after.
#include <string>

namespace testing_support {

class StandInDisk {
public:
    explicit StandInDisk(std::string mount_point, bool in_fstab = false);  // made empty, mounted
    ~StandInDisk();
    StandInDisk(const StandInDisk&) = delete;
    StandInDisk& operator=(const StandInDisk&) = delete;

    const std::string& mount_point() const { return mount_point_; }
    void unmount();
    void mount();

private:
    std::string mount_point_, aside_;
    bool in_fstab_ = false, mounted_ = true;
    static void publish();
};

}  // namespace testing_support
