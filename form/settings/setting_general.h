#pragma once
// Settings window: general options tab (page 6 of sstab).
#include "form/settings/setting_frame.h"

class SettingGeneralTab : public SettingPart {
public:
    explicit SettingGeneralTab(SettingFrame& frame);

protected:
    // txtline2 is enabled only while txtline1 holds text.
    void footer_rule() {}
};
