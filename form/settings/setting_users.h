#pragma once
// Settings window: users and passwords, frame "Creact User" on the Security tab (page 1 of sstab).
#include "form/settings/setting_frame.h"

class SettingUsersTab : public SettingPart {
public:
    explicit SettingUsersTab(SettingFrame& frame);
};
