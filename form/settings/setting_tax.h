#pragma once
// Settings window: tax and printers tab (page 5 of sstab).
#include "form/settings/setting_frame.h"

class SettingTaxTab : public SettingPart {
public:
    explicit SettingTaxTab(SettingFrame& frame);
};
