#pragma once
// Settings window: next document numbers tab (page 2 of sstab).
#include "form/settings/setting_frame.h"

class SettingNumberTab : public SettingPart {
public:
    explicit SettingNumberTab(SettingFrame& frame);
    ui::CommandButton cmdsaven{page_, "cmdsaven", "Save Tra No"};
};
