#include "form/settings/setting_nonitem.h"

SettingNonItemTab::SettingNonItemTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageNonItem) {}
