#pragma once
// The settings window: shop details, users and rights, next document
// numbers, cost-code letters, non-inventory items, tax and printers, general
// and backup options, one tab each. Loaded hidden, it is also the settings
// cache: other windows read the shop name, address and telephone
// (`txtNAME`, `txtadd1`, `txtadd2`, `txttno`) and the POS printer (`cmbpos`)
// from its controls. Exit unloads it; the next read loads it again from the
// tables as they are then.
//
// Each tab is a part of its own (setting_<tab>.h); the window is composed of
// them, so every control is reached as frmsetting().<name>.
#include "form/settings/setting_audit.h"
#include "form/settings/setting_backup.h"
#include "form/settings/setting_cost.h"
#include "form/settings/setting_frame.h"
#include "form/settings/setting_general.h"
#include "form/settings/setting_nonitem.h"
#include "form/settings/setting_number.h"
#include "form/settings/setting_shop.h"
#include "form/settings/setting_tax.h"
#include "form/settings/setting_users.h"

class frmsetting final : public SettingFrame,
                         public SettingShopTab,
                         public SettingAuditTab,
                         public SettingUsersTab,
                         public SettingNumberTab,
                         public SettingCostTab,
                         public SettingNonItemTab,
                         public SettingTaxTab,
                         public SettingGeneralTab,
                         public SettingBackupTab {
public:
    frmsetting();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void sstab_Click();
    void cmdexit_Click();
};
TAVRIN_FORM(frmsetting)
