#pragma once
// Settings window: backup options tab (page 7 of sstab).
#include "form/settings/setting_frame.h"

class SettingBackupTab : public SettingPart {
public:
    explicit SettingBackupTab(SettingFrame& frame);
};
