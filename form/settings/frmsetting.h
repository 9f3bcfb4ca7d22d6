#pragma once
// The settings window: shop details, users and rights, next document
// numbers, cost-code letters, non-inventory items, tax and printers, general
// and backup options, one tab each. Every save of the shop's settings makes
// the program read its shop again (form/domain/shop.h); no other window reads
// this window's controls.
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
