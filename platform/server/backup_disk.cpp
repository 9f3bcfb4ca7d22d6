// Whether a backup folder is on the database's disk, and the file system
// each backup folder was remembered on.
#include "platform/server/backup_disk.h"

#include <functional>

#include <sys/stat.h>

#include "platform/db/disk.h"
#include "platform/db/disk_memory.h"

namespace server {

namespace {

std::vector<std::string>& stand_ins() {
    static std::vector<std::string> roots;
    return roots;
}

// The result points into `m`, so callers keep their copy of the memory in a local for as long as
// they use it. `key` must be a real path, the form in which entries are stored.
const db::BackupFolderSeen* seen_in(const db::DiskMemory& m, const std::string& key) {
    for (const db::BackupFolderSeen& b : m.backup_folders)
        if (b.folder == key) return &b;
    return nullptr;
}

DiskPlace place(const std::string& folder, const std::string& database, bool remember) {
    const std::optional<unsigned long long> mine = file_system_of(folder), its = file_system_of(database);
    if (!mine || !its) return DiskPlace::Unknown;
    const bool same = *mine == *its;
    const std::string key = db::real_path(folder);
    const db::DiskMemory memory = db::disk_memory();
    const db::BackupFolderSeen* found = seen_in(memory, key);
    // With the folder remembered apart on device 50 and now on the database's device 40, this
    // returns before the update below, so the entry for 50 stays and later calls still answer
    // DiskLeft.
    if (same && found && found->apart && found->device != *mine) return DiskPlace::DiskLeft;
    // `apart` should be the opposite of `same`, so equal values mean the entry is out of date. An
    // entry that still holds is not written again.
    if (remember && (!found || found->device != *mine || found->apart == same)) {
        std::string mount = db::mount_point_of(key);
        // An empty mount point makes backup_folder_disk fall back to the folder's own path.
        if (mount == "/") mount.clear();
        // (under the memory's lock, as another program may change it too)
        db::change_disk_memory([&](db::DiskMemory& m) {
            // Erasing before adding keeps one entry a folder, even if another program added one
            // since the read above.
            std::erase_if(m.backup_folders, [&](const db::BackupFolderSeen& b) { return b.folder == key; });
            m.backup_folders.push_back({key, *mine, !same, mount});
        });
    }
    return same ? DiskPlace::DatabaseDisk : DiskPlace::OwnDisk;
}

}  // namespace

std::optional<unsigned long long> file_system_of(const std::string& path) {
    if (!stand_ins().empty()) {
        // the nearest root above the path; one root is one file system
        // whatever else stands in with it
        const std::string real = db::real_path(path);
        // With roots /a and /a/b, the path /a/b/c counts as on /a/b, the longer match.
        const std::string* nearest = nullptr;
        for (const std::string& root : stand_ins())
            if (db::under(real, root) && (!nearest || root.size() > nearest->size())) nearest = &root;
        if (nearest) return (1ULL << 63) | std::hash<std::string>{}(*nearest);
    }
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<unsigned long long>(st.st_dev);
}

void set_stand_in_file_systems(std::vector<std::string> roots) {
    // Resolved here because file_system_of compares them with resolved paths.
    for (std::string& r : roots) r = db::real_path(r);
    stand_ins() = std::move(roots);
}

std::string backup_folder_disk(const std::string& folder) {
    const std::string key = db::real_path(folder);
    const db::DiskMemory memory = db::disk_memory();
    const db::BackupFolderSeen* found = seen_in(memory, key);
    return found && !found->mount_point.empty() ? found->mount_point : key;
}

DiskPlace place_of_backup_folder(const std::string& folder, const std::string& database) {
    return place(folder, database, true);
}

DiskPlace look_at_backup_folder(const std::string& folder, const std::string& database) {
    return place(folder, database, false);
}

}  // namespace server
