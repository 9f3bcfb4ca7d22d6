#include "form/settings/setting_shop.h"

SettingShopTab::SettingShopTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageCompany) {}
