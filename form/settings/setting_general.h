#pragma once
// Settings window: general options tab (page 6). The cash-window switch and
// the two footer lines of the receipt, kept as a history in
// `setting_genaral` (newest row wins). The page is filled each time it is
// chosen, not by the window's load.
#include "form/domain/settings_posting.h"
#include "form/settings/setting_frame.h"

class SettingGeneralTab : public SettingPart {
public:
    explicit SettingGeneralTab(SettingFrame& frame);

    ui::Frame fragenaral{page_, "fragenaral", "Sell Invoice"};
    ui::Label labgen_money{&fragenaral, "labgen_money", "Do You Want To Cash Balance Form Show"};
    ui::ComboBox cmbmoney{&fragenaral, "cmbmoney", ui::vbComboDropdownList};
    ui::Label labgen_lines{&fragenaral, "labgen_lines",
                           "Greeting Messege for Invoice Print at Botum Lines (Max 40 characters)"};
    ui::Label labgen_line1{&fragenaral, "labgen_line1", "Line  1"};
    ui::TextBox txtline1{&fragenaral, "txtline1"};
    ui::Label labgen_line2{&fragenaral, "labgen_line2", "Line  2"};
    ui::TextBox txtline2{&fragenaral, "txtline2"};
    ui::CommandButton cmdsave_genaral{page_, "cmdsave_genaral", "Save General"};

protected:
    void tab_chosen();
    void place_buttons(const SaveButtonRow& row);
    // txtline2 is enabled only while txtline1 holds text; its text stays.
    void footer_rule();

private:
    void line_KeyPress(ui::TextBox& box, int& key_ascii);
    void cmdsave_genaral_Click();

    // The options into the boxes; what a save compares with.
    void show(const settings_posting::GeneralOptions& g);
    settings_posting::GeneralOptions boxes() const;
    settings_posting::GeneralOptions stored_, shown_;
};
