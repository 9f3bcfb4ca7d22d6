#include "form/settings/setting_users.h"

SettingUsersTab::SettingUsersTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageSecurity) {}
