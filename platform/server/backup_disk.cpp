// Whether a backup folder is on the database's disk, and the file system
// each backup folder was remembered on.
#include "platform/server/backup_disk.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>

#include "platform/db/disk.h"

namespace fs = std::filesystem;

namespace server {

namespace {

std::vector<std::string>& stand_ins() {
    static std::vector<std::string> roots;
    return roots;
}

struct Remembered {
    unsigned long long device = 0;
    bool apart = false;
    std::string folder;
};

std::vector<Remembered> remembered() {
    std::vector<Remembered> out;
    std::ifstream in(backup_disks_file());
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        Remembered r;
        int apart = 0;
        if (!(fields >> r.device >> apart)) continue;
        std::getline(fields >> std::ws, r.folder);
        if (r.folder.empty() || r.folder[0] != '/') continue;
        r.apart = apart == 1;
        out.push_back(r);
    }
    return out;
}

// Writes the memory anew; one that cannot be written is left as it was:
// the backup goes on.
void keep(const std::vector<Remembered>& list) {
    std::vector<std::string> lines;
    for (const Remembered& r : list)
        lines.push_back(std::to_string(r.device) + ' ' + (r.apart ? '1' : '0') + ' ' + r.folder);
    db::keep_lines(backup_disks_file(), lines);
}

DiskPlace place(const std::string& folder, const std::string& database, bool remember) {
    const std::optional<unsigned long long> mine = file_system_of(folder), its = file_system_of(database);
    if (!mine || !its) return DiskPlace::Unknown;
    const bool same = *mine == *its;
    const std::string key = db::real_path(folder);
    std::vector<Remembered> list = remembered();
    auto found = list.end();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->folder == key) found = it;
    if (same && found != list.end() && found->apart && found->device != *mine) return DiskPlace::DiskLeft;
    if (remember && (found == list.end() || found->device != *mine || found->apart == same)) {
        if (found == list.end()) list.push_back({*mine, !same, key});
        else *found = {*mine, !same, key};
        keep(list);
    }
    return same ? DiskPlace::DatabaseDisk : DiskPlace::OwnDisk;
}

}  // namespace

std::optional<unsigned long long> file_system_of(const std::string& path) {
    if (!stand_ins().empty()) {
        // the nearest root above the path; one root is one file system
        // whatever else stands in with it
        const std::string real = db::real_path(path);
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
    for (std::string& r : roots) r = db::real_path(r);
    stand_ins() = std::move(roots);
}

std::string backup_disks_file() {
    return (fs::path(db::disks_file()).parent_path() / ".tavrin-backup-disks").string();
}

DiskPlace place_of_backup_folder(const std::string& folder, const std::string& database) {
    return place(folder, database, true);
}

DiskPlace look_at_backup_folder(const std::string& folder, const std::string& database) {
    return place(folder, database, false);
}

}  // namespace server
