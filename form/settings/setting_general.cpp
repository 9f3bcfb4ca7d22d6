#include "form/settings/setting_general.h"

SettingGeneralTab::SettingGeneralTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageGeneral) {}
