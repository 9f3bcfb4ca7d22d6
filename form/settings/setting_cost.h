#pragma once
// Settings window: cost-code letters tab (page 3 of sstab).
#include "form/settings/setting_frame.h"

class SettingCostTab : public SettingPart {
public:
    explicit SettingCostTab(SettingFrame& frame);
};
