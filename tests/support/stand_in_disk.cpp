#include "support/stand_in_disk.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/db/disk.h"

namespace fs = std::filesystem;

namespace testing_support {

namespace {
std::vector<StandInDisk*>& living() {
    static std::vector<StandInDisk*> disks;
    return disks;
}
}  // namespace

StandInDisk::StandInDisk(std::string mount_point, bool in_fstab)
    : mount_point_(std::move(mount_point)), aside_(mount_point_ + ".away"), in_fstab_(in_fstab) {
    fs::create_directories(mount_point_);
    living().push_back(this);
    publish();
}

StandInDisk::~StandInDisk() {
    std::erase(living(), this);
    publish();
}

void StandInDisk::unmount() {
    if (!mounted_) return;
    fs::rename(mount_point_, aside_);
    fs::create_directory(mount_point_);
    mounted_ = false;
    publish();
}

void StandInDisk::mount() {
    if (mounted_) return;
    // what was written on the PC's disk under it is hidden by the disk:
    // kept beside it, <mount point>.hidden, for a test to find
    if (fs::is_empty(mount_point_)) fs::remove(mount_point_);
    else fs::rename(mount_point_, mount_point_ + ".hidden");
    fs::rename(aside_, mount_point_);
    mounted_ = true;
    publish();
}

void StandInDisk::publish() {
    if (living().empty()) {
        db::set_mount_facts(std::nullopt);
        return;
    }
    // the system's own mounts (the test's folder may be on one), and the
    // stand-ins
    db::set_mount_facts(std::nullopt);
    db::MountFacts facts = db::mount_facts();
    for (const StandInDisk* d : living()) {
        if (d->mounted_) facts.mounted.push_back(fs::weakly_canonical(d->mount_point_).string());
        if (d->in_fstab_) facts.configured.push_back(fs::weakly_canonical(d->mount_point_).string());
    }
    db::set_mount_facts(facts);
}

}  // namespace testing_support
