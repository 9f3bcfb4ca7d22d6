/*
 * Prepares and checks the folders and file names that backups use, and explains why a folder did
 * not take one. check_folder raises a FolderError with the system's error number, os_error_of
 * reads such a number back out of an error, and folder_fault_words puts it into words, while
 * folder_trouble examines the folder itself after a failure. The functions keep no state between
 * calls except a map of injected write faults, which fail_writes_in fills and injected_write_fault
 * reads.
 */
#include "platform/server/files.h"

#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/db/disk.h"
#include "platform/rt/error.h"

namespace fs = std::filesystem;

namespace server {

namespace {
const char* kFilesSource = "tavrin.server";
// Shared by folder_fault_words and folder_trouble, so both give the same phrase for a disk that is
// away.
const char* kDiskAwayWords = "is on a disk that is not mounted";

// The empty string is refused first because all_of is true for an empty range.
bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}
}  // namespace

Stamps stamps(const rt::DateTime& w) {
    const int parts[] = {w.date.year, w.date.month, w.date.day, w.time.hour, w.time.minute, w.time.second};
    Stamps s;
    for (int i = 0; i < 6; ++i) {
        if (i) s.dashed += '-';
        std::string part = std::to_string(parts[i]);
        // The year (i = 0) gets neither dash nor padding. Month 3 becomes "03" and is added as
        // "-03" to dashed and as "03" to digits.
        if (i && part.size() < 2) part = "0" + part;
        s.dashed += part;
        s.digits += part;
    }
    return s;
}

// An empty folder gives the bare name, which is then relative to the working directory.
std::string in_folder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool folder_exists(const std::string& path) {
    std::error_code ec;
    // The error_code form gives false instead of throwing when the path cannot be examined. A link
    // to a folder counts as a folder.
    return !path.empty() && fs::is_directory(path, ec);
}

void check_folder(const std::string& path) {
    // the mount point of a disk that is away is a folder of the PC's own
    // disk: nothing is written there
    if (!path.empty())
        if (const std::optional<db::DiskAway> away = db::use_folder(path))
            throw FolderError(rt::ErrPathNotFound, db::disk_away_words(*away), ENOMEDIUM, away->mount_point,
                              away->configured);
    if (folder_exists(path)) return;
    struct stat st {};
    // An empty path keeps ENOENT. If stat fails, its errno tells why; if it succeeds, something
    // other than a folder is there, hence ENOTDIR.
    int err = ENOENT;
    if (!path.empty()) err = ::stat(path.c_str(), &st) != 0 ? errno : ENOTDIR;
    throw FolderError(rt::ErrPathNotFound, "Path not found: " + path, err);
}

// The source is fixed here, so a FolderError thrown from server.cpp carries it too.
FolderError::FolderError(std::int32_t number, std::string description, int err, std::string disk_away,
                         bool in_fstab)
    : rt::Error(number, std::move(description), kFilesSource), os_error(err), disk(std::move(disk_away)),
      configured(in_fstab) {}

int os_error_of(const rt::Error& e) {
    // A FolderError's own number wins over the two translations below, even when it is 0.
    if (auto* f = dynamic_cast<const FolderError*>(&e)) return f->os_error;
    if (e.number == rt::ErrDbDiskFull) return ENOSPC;
    if (e.number == rt::ErrDbReadOnly) return EROFS;
    return 0;
}

std::string folder_fault_words(int os_error) {
    switch (os_error) {
    case ENOENT: case ENOTDIR: case ENODEV: case ENXIO: return "is not there";
    // EDQUOT is a used-up quota: the user can write no more although the disk may still have room.
    case ENOSPC: case EDQUOT: return "is full";
    case EROFS: return "is read-only";
    case EACCES: case EPERM: return "may not be written by this user";
    case ENOMEDIUM: return kDiskAwayWords;
    default: return "";
    }
}

namespace {

// The folders whose backup files fail (fail_writes_in), by their path as
// written without a trailing separator.
std::map<std::string, int>& injected_faults() {
    static std::map<std::string, int> faults;
    return faults;
}

std::string folder_key(const std::string& folder) {
    // Works on the text alone, so links are not resolved: "/bak//day/../" and "/bak" both give
    // "/bak". A lone "/" is kept by the size test below.
    std::string key = fs::path(folder).lexically_normal().string();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
}

}  // namespace

void fail_writes_in(const std::string& folder, int os_error) {
    // Zero erases the entry instead of storing it, so the map is empty again once each fault is
    // withdrawn.
    if (os_error == 0) injected_faults().erase(folder_key(folder));
    else injected_faults()[folder_key(folder)] = os_error;
}

int injected_write_fault(const std::string& folder) {
    const auto& faults = injected_faults();
    // With no faults set, the path need not be normalized at all.
    if (faults.empty()) return 0;
    const auto it = faults.find(folder_key(folder));
    return it == faults.end() ? 0 : it->second;
}

std::string folder_trouble(const std::string& folder, std::uintmax_t needed) {
    // A folder of only spaces and tabs counts as not set, like an empty one.
    if (folder.find_first_not_of(" \t") == std::string::npos) return "is not set";
    // Asked before folder_exists, because the mount point of an absent disk can itself be an
    // existing folder.
    if (db::disk_away(folder)) return kDiskAwayWords;
    if (!folder_exists(folder)) return "is not there";
    struct statvfs room {};
    // When statvfs fails, the read-only and free-room tests are skipped and only the access test
    // decides.
    const bool known = ::statvfs(folder.c_str(), &room) == 0;
    if ((known && (room.f_flag & ST_RDONLY)) || ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return "cannot be written";
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. 1000 blocks of 4096
    // bytes are 4096000 bytes, so a need of 5000000 is "is full"; exactly enough room passes. The
    // cast widens the number before it is multiplied.
    if (known && std::uintmax_t(room.f_bavail) * room.f_frsize < needed) return "is full";
    return "";
}

bool valid_folder_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 puts the NUL byte into the set; without it the string would end before that
    // byte.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string make_folder(const std::string& parent, const std::string& name) {
    if (!valid_folder_name(name))
        throw rt::Error(52, "Bad file name or number: " + name, kFilesSource);
    // Raises 76 before anything is made. The mkdir below creates one level only and itself refuses
    // a name that is taken in the meantime.
    check_folder(parent);
    std::string path = in_folder(parent, name);
    std::error_code ec;
    // owner-only, as the shop's data folder: backups hold every figure
    if (fs::exists(fs::symlink_status(path, ec)) || ::mkdir(path.c_str(), 0700) != 0)
        throw rt::Error(75, "Path/File access error: " + path, kFilesSource);
    return path;
}

// Tries the plain name, then "_2" up to "_9999", and raises 58 when all are taken. The path is not
// reserved, so whoever creates the file must still refuse an existing one.
std::string unique_path(const std::string& folder, const std::string& base, const std::string& ext) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::string name = n == 1 ? base + ext : base + "_" + std::to_string(n) + ext;
        std::string path = in_folder(folder, name);
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // taken.
        if (!fs::exists(fs::symlink_status(path, ec))) return path;
    }
    throw rt::Error(58, "File already exists: " + in_folder(folder, base + ext), kFilesSource);
}

std::vector<std::string> remove_backup_files(const std::string& folder, const std::string& name) {
    std::vector<std::string> removed;
    std::error_code ec;
    if (name.empty() || !valid_folder_name(name) || !fs::is_directory(folder, ec)) return removed;
    for (auto& entry : fs::directory_iterator(folder, ec)) {
        std::string file = entry.path().filename().string();
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".dat") != 0) continue;
        std::string stem = file.substr(0, file.size() - 4);
        // For the name "12", "12.dat" and "12_2.dat" match, while "123.dat", "12_.dat" and
        // "12_x.dat" do not.
        bool ours = stem == name ||
                    (stem.size() > name.size() + 1 && stem.compare(0, name.size(), name) == 0 &&
                     stem[name.size()] == '_' && all_digits(stem.substr(name.size() + 1)));
        // is_regular_file follows links, so links need their own test to be left alone.
        if (!ours || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        std::string path = entry.path().string();
        // remove gives false for a file that has already vanished, so that raises 75 too. Files
        // removed before the error stay removed.
        if (!fs::remove(entry.path(), ec) || ec)
            throw rt::Error(75, "Path/File access error: " + path, kFilesSource);
        removed.push_back(path);
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

std::vector<Drive> drives() {
    std::vector<Drive> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        Drive d;
        d.root = v.rootPath().toStdString();
        // A volume without a label is shown by its device.
        d.name = v.name().isEmpty() ? QString::fromUtf8(v.device()).toStdString() : v.name().toStdString();
        d.type = QString::fromUtf8(v.fileSystemType()).toStdString();
        d.read_only = v.isReadOnly();
        out.push_back(std::move(d));
    }
    // unique drops only neighbours, so the sort must come first. It also puts "/" ahead of the
    // longer mount points.
    std::sort(out.begin(), out.end(), [](const Drive& a, const Drive& b) { return a.root < b.root; });
    out.erase(std::unique(out.begin(), out.end(), [](const Drive& a, const Drive& b) { return a.root == b.root; }),
              out.end());
    return out;
}

}  // namespace server
