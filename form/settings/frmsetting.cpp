#include "form/settings/frmsetting.h"

#include "form/common/main_window.h"
#include "form/common/connection_and_errors.h"

TAVRIN_FORM_DEFINE(frmsetting)

frmsetting::frmsetting()
    : SettingShopTab(static_cast<SettingFrame&>(*this)),
      SettingAuditTab(static_cast<SettingFrame&>(*this)),
      SettingUsersTab(static_cast<SettingFrame&>(*this)),
      SettingNumberTab(static_cast<SettingFrame&>(*this)),
      SettingCostTab(static_cast<SettingFrame&>(*this)),
      SettingNonItemTab(static_cast<SettingFrame&>(*this)),
      SettingTaxTab(static_cast<SettingFrame&>(*this)),
      SettingGeneralTab(static_cast<SettingFrame&>(*this)),
      SettingBackupTab(static_cast<SettingFrame&>(*this)) {
    sstab.on_Click(this, &frmsetting::sstab_Click);
    cmdexit.on_Click(this, &frmsetting::cmdexit_Click);
}

// The whole load, tab by tab in this order. A failure ends the load there
// (the error goes to the reporter); what was filled before stays. A part
// that must go on after a failure of its own guards it itself.
void frmsetting::Form_Load() {
    db_connect();
    SettingUsersTab::load();    // the user list
    SettingShopTab::load();     // shop details
    SettingNumberTab::load();   // next document numbers
    SettingCostTab::load();     // letter lists, stored letters, the hidden letter list
    SettingAuditTab::load();    // report buttons, dates, item list
    SettingNonItemTab::load();  // saved non-inventory items, next code
    SettingBackupTab::load();   // lists of the backup page
    SettingTaxTab::load();      // tax rates and printers
    cmdexit.setPicture(button_pictures().ListImages("exitb"));
}

// Size and place from the main window; every tab's save button at the same
// place, bottom centre-left, Exit at the bottom right.
void frmsetting::Form_Resize() {
    ui::Form& main = main_window();
    Move(main.Left(), main.Top(), main.Width(), main.Height() - 500);
    const float w = Width();
    const float h = Height();
    sstab.setWidth(w - 500);
    sstab.setHeight(h - 1000);
    labsettind.setWidth(w - 1000);
    cmdexit.setLeft(w - cmdexit.Width() - 500);

    SaveButtonRow row;
    row.left = w / 2 - cmdsave.Width() - 1000;
    row.cancel_left = row.left + cmdsaven.Width() + 500;
    cmdexit.setTop(sstab.Height() + labsettind.Height() - cmdexit.Height());
    row.top = cmdexit.Top() - cmdsave.Height() - 200;
    labsaved.Move(cmdexit.Left() - 200 - labsaved.Width(), cmdexit.Top() + (cmdexit.Height() - labsaved.Height()) / 2);

    SettingShopTab::place_buttons(row);
    SettingAuditTab::place_buttons(row);
    SettingUsersTab::place_buttons(row);
    SettingNumberTab::place_buttons(row);
    SettingCostTab::place_buttons(row);
    SettingNonItemTab::place_buttons(row);
    SettingTaxTab::place_buttons(row);
    SettingGeneralTab::place_buttons(row);
    SettingBackupTab::place_buttons(row);
}

// A tab chosen: its page's own work, then the footer-line rule of the
// General page on every choice (the Backup page loads after it).
void frmsetting::sstab_Click() {
    clear_saved();
    switch (sstab.Tab()) {
    case PageCompany: SettingShopTab::tab_chosen(); break;
    case PageSecurity:
        SettingAuditTab::tab_chosen();
        SettingUsersTab::tab_chosen();
        break;
    case PageNumbers: SettingNumberTab::tab_chosen(); break;
    case PageCostCode: SettingCostTab::tab_chosen(); break;
    case PageNonItem: SettingNonItemTab::tab_chosen(); break;
    case PageTaxPrinter: SettingTaxTab::tab_chosen(); break;
    case PageGeneral: SettingGeneralTab::tab_chosen(); break;
    default: break;
    }
    SettingGeneralTab::footer_rule();
    if (sstab.Tab() == PageBackup) SettingBackupTab::tab_chosen();
}

void frmsetting::cmdexit_Click() {
    enable_main();
    set_backup_timer(true);
    Unload();
}
