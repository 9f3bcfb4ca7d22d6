#pragma once
// Settings window: system audit reports, frame "Report" on the Security tab (page 1 of sstab).
#include "form/settings/setting_frame.h"

class SettingAuditTab : public SettingPart {
public:
    explicit SettingAuditTab(SettingFrame& frame);
};
