// Where a set-up command, a restore and the start may write the shop.
#include "platform/db/shop_gate.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/db/database.h"

namespace fs = std::filesystem;

namespace db {

namespace {

// Whether `folder` lies below the TAVRIN_ROOT named now, that root being
// there.
bool below_root_there(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(root_dir(), ec)) return false;
    const std::string root = real_path(root_dir()), at = real_path(folder);
    return at != root && under(at, root);
}

}  // namespace

std::optional<GateRefusal> shop_gate(const ShopFolder& asked) {
    // a disk away above it: with --new-disk, one only remembered is taken
    // as gone, one /etc/fstab names still belongs there
    if (std::optional<DiskAway> away = asked.new_disk ? configured_disk_away(asked.folder) : disk_away(asked.folder)) {
        GateRefusal refused;
        refused.away = std::move(away);
        return refused;
    }
    std::error_code ec;
    const std::string gone = missing_folder((fs::path(asked.folder) / "x").string());
    if (!gone.empty()) {
        if (asked.new_disk || own_home_folder(gone) || (asked.below_root && below_root_there(gone)))
            return std::nullopt;
        GateRefusal refused;
        refused.why = GateRefusal::Why::FolderMissing;
        refused.missing = gone;
        return refused;
    }
    // an empty folder that is no mount point now cannot be told from the
    // mount point of a disk that is not mounted (one mounted by hand, which
    // the program may never have seen)
    if (asked.restore && !asked.new_disk && !asked.file.empty() && !fs::exists(asked.file, ec) &&
        fs::is_empty(asked.folder, ec) && !ec && !own_home_folder(asked.folder)) {
        const std::string mount = mount_point_of(asked.folder);
        if (mount != real_path(asked.folder)) {
            GateRefusal refused;
            refused.why = GateRefusal::Why::FolderEmpty;
            refused.mount_point = mount;
            return refused;
        }
    }
    return std::nullopt;
}

std::string start_refusal(const std::string& file) {
    const ShopFolder folders[] = {
        {fs::path(real_database_file(file)).parent_path().string(), file},
        {report_dir(), "", true},
    };
    for (const ShopFolder& asked : folders) {
        const std::optional<GateRefusal> refused = shop_gate(asked);
        if (!refused) continue;
        if (refused->away)
            return disk_away_words(*refused->away, "The shop's folder " + asked.folder) +
                   ": nothing was opened or written there. " + disk_away_fix(*refused->away) +
                   ", then start the program again.";
        return "The shop's folder " + asked.folder + " is not made: " + missing_folder_words(refused->missing) +
               ", then start the program again. Nothing was opened or written there.";
    }
    return "";
}

std::string forget_refusal(const std::string& mount_point) {
    std::string given = mount_point;
    while (!given.empty() && std::isspace(static_cast<unsigned char>(given.back()))) given.pop_back();
    while (given.size() > 1 && given.back() == '/') given.pop_back();
    const std::string real = real_path(given);
    // (the PC's own root is no disk the program remembers: said so after)
    if (given.empty() || real == "/") return "";
    const std::vector<std::string> mounted = mount_facts().mounted;
    if (std::find(mounted.begin(), mounted.end(), real) == mounted.end()) return "";
    return "a disk is mounted at " + real + " now: it is not gone, and nothing was forgotten (forgotten, it would "
           "not be known as away once it is unplugged). Where no disk belongs there any more, unmount it first "
           "(umount " + real + "), then run tavrin-setup --forget-disk " + real + " again.";
}

}  // namespace db
