#include "form/settings/setting_backup.h"

SettingBackupTab::SettingBackupTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageBackup) {}
