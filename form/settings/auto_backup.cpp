#include "form/settings/auto_backup.h"

#include "platform/ui/controls.h"

std::string drive_of_folder(const ui::DriveListBox& dri, const std::string& path) {
    std::string best;
    for (int i = 0; i < dri.ListCount(); ++i) {
        const std::string root = dri.List(i);
        if (root.empty() || root.size() <= best.size()) continue;
        const bool under = path == root ||
                           (path.compare(0, root.size(), root) == 0 &&
                            (root.back() == '/' || (path.size() > root.size() && path[root.size()] == '/')));
        if (under) best = root;
    }
    return best;
}

bool backup_folder_set(const std::string& folder) { return folder.find_first_not_of(" \t") != std::string::npos; }
