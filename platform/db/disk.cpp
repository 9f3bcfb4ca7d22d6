// Whether a folder is on a disk that is away: /etc/fstab, the mount table
// and the mount points remembered.
#include "platform/db/disk.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/db/data_source.h"
#include "platform/db/disk_memory.h"

namespace fs = std::filesystem;

namespace db {

namespace {

std::optional<MountFacts>& injected() {
    static std::optional<MountFacts> facts;
    return facts;
}

std::optional<std::string>& injected_fstab() {
    static std::optional<std::string> file;
    return file;
}

// A path as the mount table writes it: "\040" for a blank, and so on.
std::string unescaped(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isdigit(static_cast<unsigned char>(s[i + 2])) && std::isdigit(static_cast<unsigned char>(s[i + 3]))) {
            out += char((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

// The folder's path without links, absolute (a part that is not there is
// kept as named).
std::string real_path(const std::string& folder) {
    std::error_code ec;
    fs::path p = fs::absolute(folder, ec);
    if (ec) p = folder;
    const fs::path seen = fs::weakly_canonical(p, ec);
    std::string s = (ec ? p.lexically_normal() : seen.lexically_normal()).string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// Whether `path` is the mount point `mount` or lies under it.
bool under(const std::string& path, const std::string& mount) {
    if (mount == "/") return true;
    return path.compare(0, mount.size(), mount) == 0 && (path.size() == mount.size() || path[mount.size()] == '/');
}

namespace {

bool listed(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A mount point as given (by hand, on the command line) as the folder it
// names: a "/", a blank or a carriage return after it is not part of it.
std::string given_mount(std::string line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    while (line.size() > 1 && line.back() == '/') line.pop_back();
    return line;
}

std::vector<std::string> remembered() { return disk_memory().disks; }

// The mount point of the file system the folder is on now.
std::string mount_of(const std::string& real, const MountFacts& facts) {
    std::string best = "/";
    for (const std::string& m : facts.mounted)
        if (m.size() > best.size() && under(real, m)) best = m;
    return best;
}

std::optional<DiskAway> away_in(const std::string& folder, const std::string& real, const MountFacts& facts,
                                 const std::vector<std::string>& known) {
    std::optional<DiskAway> found;
    const auto look = [&](const std::string& m) {
        if (m == "/" || !under(real, m) || listed(facts.mounted, m)) return;
        // the one nearest the root: that disk is mounted first
        if (found && found->mount_point.size() <= m.size()) return;
        found = DiskAway{folder, m, listed(facts.configured, m)};
    };
    for (const std::string& m : facts.configured) look(m);
    for (const std::string& m : known) look(m);
    return found;
}

}  // namespace

MountFacts mount_facts() {
    if (injected()) return *injected();
    MountFacts facts;
    {
        std::ifstream in("/proc/self/mountinfo");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string id, parent, device, root, mount;
            if (fields >> id >> parent >> device >> root >> mount) facts.mounted.push_back(unescaped(mount));
        }
    }
    std::ifstream in(injected_fstab() ? *injected_fstab() : std::string("/etc/fstab"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, mount, type;
        if (!(fields >> device >> mount >> type) || device[0] == '#') continue;
        mount = unescaped(mount);
        if (mount.empty() || mount[0] != '/' || type == "swap") continue;
        while (mount.size() > 1 && mount.back() == '/') mount.pop_back();
        facts.configured.push_back(mount);
    }
    return facts;
}

void set_mount_facts(std::optional<MountFacts> facts) { injected() = std::move(facts); }
void set_fstab_file(std::optional<std::string> file) { injected_fstab() = std::move(file); }

std::string disks_file() { return disk_memory_file(); }

std::optional<DiskAway> disk_away(const std::string& folder) {
    return away_in(folder, real_path(folder), mount_facts(), remembered());
}

std::optional<DiskAway> configured_disk_away(const std::string& folder) {
    return away_in(folder, real_path(folder), mount_facts(), {});
}

std::optional<DiskAway> use_folder(const std::string& folder) {
    const MountFacts facts = mount_facts();
    const std::string real = real_path(folder);
    std::vector<std::string> known = remembered();
    if (auto away = away_in(folder, real, facts, known)) return away;
    // a disk /etc/fstab names is known by it: remembered, it would outlive
    // its line there (a reinstall, the home folder taken to another PC), so
    // it is not kept, nor one remembered before that fstab names now
    const auto in_fstab = [&](const std::string& m) { return listed(facts.configured, m); };
    const std::string mount = mount_of(real, facts);
    const bool add = mount != "/" && !in_fstab(mount) && !listed(known, mount);
    if (!add && std::none_of(known.begin(), known.end(), in_fstab)) return std::nullopt;
    // (as another program may have left it meanwhile)
    change_disk_memory([&](DiskMemory& m) {
        std::vector<std::string> kept;
        for (const std::string& d : m.disks)
            if (!in_fstab(d)) kept.push_back(d);
        if (add && !listed(kept, mount)) kept.push_back(mount);
        m.disks = kept;
    });
    return std::nullopt;
}

bool forget_disks_above(const std::string& folder) {
    const MountFacts facts = mount_facts();
    const std::string real = real_path(folder);
    const std::string mount = mount_of(real, facts);
    return change_disk_memory([&](DiskMemory& m) {
        std::vector<std::string> kept;
        for (const std::string& d : m.disks)
            if (!under(real, d) || listed(facts.mounted, d)) kept.push_back(d);
        if (mount != "/" && !listed(facts.configured, mount) && !listed(kept, mount)) kept.push_back(mount);
        m.disks = kept;
    });
}

ForgottenDisk forget_disk(const std::string& mount_point) {
    const std::string given = given_mount(mount_point), real = real_path(given);
    ForgottenDisk forgotten;
    // (the PC's own root is no disk the program remembers)
    if (given.empty() || real == "/") return forgotten;
    const bool written = change_disk_memory([&](DiskMemory& m) {
        forgotten = {};
        std::vector<std::string> kept;
        for (const std::string& d : m.disks) {
            if (d == real || d == given) forgotten.disk = true;
            else kept.push_back(d);
        }
        m.disks = kept;
        // every backup folder seen on that disk: under its mount point, or
        // seen on a disk mounted there
        std::vector<BackupFolderSeen> folders;
        for (const BackupFolderSeen& b : m.backup_folders) {
            if (under(b.folder, real) || under(b.folder, given) || b.mount_point == real || b.mount_point == given)
                forgotten.backup_folders.push_back(b.folder);
            else
                folders.push_back(b);
        }
        m.backup_folders = folders;
    });
    forgotten.written = written;
    return forgotten;
}

std::vector<std::string> remembered_disks() { return remembered(); }

std::string mount_point_of(const std::string& folder) { return mount_of(real_path(folder), mount_facts()); }

std::string missing_folder(const std::string& file) {
    std::error_code ec;
    fs::path p = fs::absolute(file, ec);
    if (ec) p = file;
    fs::path at;
    for (const fs::path& part : p.lexically_normal().parent_path()) {
        at /= part;
        struct stat st {};
        if (::stat(at.c_str(), &st) != 0 && (errno == ENOENT)) return at.string();
    }
    return "";
}

std::optional<std::string> full_disk(const std::string& path) {
    constexpr std::uintmax_t kRoomToWork = 1024 * 1024;
    const std::string real = real_path(path);
    fs::path at = real;
    struct statvfs room {};
    while (::statvfs(at.c_str(), &room) != 0) {
        if (errno != ENOENT || !at.has_relative_path()) return std::nullopt;
        at = at.parent_path();
    }
    const std::uintmax_t left = std::uintmax_t(room.f_bavail) * room.f_frsize;
    if (left >= kRoomToWork) return std::nullopt;
    return mount_of(real, mount_facts());
}

std::string full_disk_words(const std::string& mount_point) {
    return "its disk (mounted at " + mount_point + ") is full";
}

std::string missing_folder_words(const std::string& folder) {
    return "the folder " + folder + " on its path is not there (a disk not mounted, or a folder moved or deleted). "
           "Make that disk or folder reachable again";
}

std::string disk_away_words(const DiskAway& away, const std::string& subject) {
    return (subject.empty() ? away.folder : subject) + " is on a disk that is not mounted: nothing is mounted at " + away.mount_point +
           ", where that disk belongs" + (away.configured ? " (as /etc/fstab says)" : "");
}

std::string disk_away_fix(const DiskAway& away) {
    const std::string mount = "Mount that disk at " + away.mount_point + " (plug it in)";
    if (away.configured) return mount;
    // a disk the program remembered may be gone for good: the way out that
    // keeps the shop as it is
    return mount + ", or, where no disk belongs there any more, have the program forget it (" + disks_file() +
           " remembers it): tavrin-setup --forget-disk " + away.mount_point;
}

}  // namespace db
