/*
 * Builds the shell that the settings tabs share and gives them common answers to a save. A tab's
 * save handler asks save_allowed() first, then reports through say_saved() or say_refused(), while
 * choose_stored() fills its drop-down boxes from stored values.
 */
#include "form/settings/setting_frame.h"

#include "form/common/permission.h"
#include "form/domain/rights.h"
#include "form/domain/session.h"

#include "form/common/connection_and_errors.h"

namespace {

// Indexed by page number, so the order must match SettingFrame::Page and the count must match the
// constructor's loop of eight.
const char* const kTabCaptions[] = {
    "Company Details", "Security", "Next Transaction Number", "Charcter set for Cost Code",
    "Non Inventry items", "Tax and Printer Set", "General", "Backup",
};

}  // namespace

SettingFrame::SettingFrame() : Form("frmsetting") {
    setCaption("Settings");
    Move(0, 0, 15360, 11020);
    labsettind.Place(250, 100, 14360, 500, ui::look::Heading.sized(16).centred());
    sstab.Move(250, 650, 14860, 10020);
    for (int i = 0; i < 8; ++i) sstab.setTabCaption(i, kTabCaptions[i]);
    cmdexit.Move(13400, 9915, 1458, 755);
    cmdexit.setToolTipText("Exit");
    labsaved.Place(0, 0, 2400, 495, ui::look::Heading.right().in(ui::RGB(0, 128, 0)));
    labsaved.setVisible(false);
}

void SettingFrame::say_saved() {
    labsaved.setCaption("saved");
    labsaved.setVisible(true);
}

void SettingFrame::clear_saved() {
    labsaved.setVisible(false);
    labsaved.setCaption("");
}

void SettingFrame::say_refused(const rt::Error& refusal) {
    ui::msgbox(refusal.description, ui::OkOnly + ui::Exclamation, "Message");
}

bool SettingFrame::save_allowed() {
    return permitted(rights::may_save_settings(session::current()));
}

void choose_stored(ui::ComboBox& box, const std::string& stored) {
    // A box that takes typing counts as offering anything, so the search is skipped; a pick-only
    // YES/NO list given "MAYBE" ends at index -1.
    bool offered = box.Style() != ui::vbComboDropdownList;
    for (int i = 0; !offered && i < box.ListCount(); ++i) offered = box.List(i) == stored;
    // a stored answer the pick-list does not offer (another tool wrote it) is
    // shown as none chosen, like an empty one: the owner picks one to save
    if (stored.empty() || !offered)
        box.setListIndex(-1);
    else
        box.setText(stored);
}

// Derived parts build their controls on page_, so it must be set here, before their members; the
// frame must outlive the part.
SettingPart::SettingPart(SettingFrame& frame, int page) : frame_(frame), page_(frame.sstab.page(page)) {}
