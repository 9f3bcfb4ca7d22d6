#pragma once
// Settings window: shop details tab (page 0 of sstab).
#include "form/settings/setting_frame.h"

class SettingShopTab : public SettingPart {
public:
    explicit SettingShopTab(SettingFrame& frame);
    ui::CommandButton cmdsave{page_, "cmdsave", "Save"};
};
