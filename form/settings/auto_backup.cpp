#include "form/settings/auto_backup.h"

#include "form/common/Module1.h"
#include "platform/rt/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"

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

std::string backup_failure_words(const rt::Error& e, bool none_made) {
    static const std::string kLead = "Path not found: ";
    if (e.number != rt::ErrPathNotFound || e.description.compare(0, kLead.size(), kLead) != 0) return "";
    return "Backup folder " + e.description.substr(kLead.size()) + " is not there: no backup was made" +
           (none_made ? "" : " in it");
}

void say_backup_failure(const rt::Error& e) {
    const std::string words = backup_failure_words(e);
    if (words.empty()) {
        show_error(e);
        return;
    }
    ui::msgbox(words, ui::OkOnly + ui::Exclamation, "Message");
}
