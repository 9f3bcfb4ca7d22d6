#include "form/settings/setting_cost.h"

SettingCostTab::SettingCostTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageCostCode) {}
