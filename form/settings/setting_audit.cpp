#include "form/settings/setting_audit.h"

SettingAuditTab::SettingAuditTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageSecurity) {}
