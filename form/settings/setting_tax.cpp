#include "form/settings/setting_tax.h"

SettingTaxTab::SettingTaxTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageTaxPrinter) {}
