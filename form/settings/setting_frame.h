#pragma once
// The frame of the settings window and the base of its tab parts.
//
// The settings window is composed of one part per tab (setting_<tab>.h).
// SettingFrame is built first: the window itself with its title label, the
// tab control and the Exit button. Each part is then built on top of it and
// places its controls on its own page of `sstab`. See README.md.
#include <string>

#include "platform/rt/error.h"
#include "platform/ui/ui.h"

// The window: title, tab control with its eight pages, Exit button.
class SettingFrame : public ui::Form {
public:
    SettingFrame();

    ui::Label labsettind{this, "labsettind", "Settings"};
    ui::TabStrip sstab{this, "sstab"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::Label labsaved{this, "labsaved"};  // "saved" after a tab's save

    // Pages of `sstab`, by index.
    enum Page : int {
        PageCompany = 0, PageSecurity = 1, PageNumbers = 2, PageCostCode = 3,
        PageNonItem = 4, PageTaxPrinter = 5, PageGeneral = 6, PageBackup = 7,
    };

    // Every save of the window asks this first. True when the logged-in user
    // may save settings: the user's newest rights row says "3 - Save" for
    // the settings; without any row of his own only "Admin", or anybody
    // while nobody has rights rows yet (first set-up). Otherwise the message
    // "No Permission" is shown and the answer is false.
    bool save_allowed();
    // A tab's save went through: "saved" beside the Exit button until another
    // tab is chosen or the user saves again.
    void say_saved();
    void clear_saved();
    // A save the shop refused (its words), in the box the tabs' own checks
    // use: "Message", with the exclamation mark.
    void say_refused(const rt::Error& refusal);
};

// A stored value into a pick-only list: an empty one (NULL read as empty)
// or one the list does not offer (another tool wrote it) leaves the list
// without a choice (its Click runs), with no error; an offered one is chosen
// as setText chooses it.
void choose_stored(ui::ComboBox& box, const std::string& stored);

// Where Form_Resize puts the save buttons of the tabs: every save button at
// (`left`, `top`) unless its tab keeps its own left, a cancel button beside
// the save button at `cancel_left`.
struct SaveButtonRow {
    float left = 0;
    float top = 0;
    float cancel_left = 0;
};

// Base of a tab part. The hooks do nothing here; a part declares the ones it
// needs under the same names and the window calls them (qualified by the
// part's class) at the right moment:
//   load()          while the window loads, in the order of the tabs' steps
//   tab_chosen()    when the user chooses the part's page
//   place_buttons() on every resize of the window
class SettingPart {
public:
    SettingPart(SettingFrame& frame, int page);
    SettingPart(const SettingPart&) = delete;
    SettingPart& operator=(const SettingPart&) = delete;

protected:
    void load() {}
    void tab_chosen() {}
    void place_buttons(const SaveButtonRow&) {}

    SettingFrame& frame_;
    ui::Container* page_;  // the part's page of sstab
};

