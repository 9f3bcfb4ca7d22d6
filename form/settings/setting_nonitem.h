#pragma once
// Settings window: non-inventory items tab (page 4 of sstab).
#include "form/settings/setting_frame.h"

class SettingNonItemTab : public SettingPart {
public:
    explicit SettingNonItemTab(SettingFrame& frame);
};
