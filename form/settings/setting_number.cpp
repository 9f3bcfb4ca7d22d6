#include "form/settings/setting_number.h"

SettingNumberTab::SettingNumberTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageNumbers) {}
