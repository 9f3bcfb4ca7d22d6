#pragma once
// Settings window: cost-code letters tab (page 3). One letter per decimal
// digit; windows that must not reveal a cost price show it as these letters.
// Kept as a history in `setting_Charcter` (newest row wins).
#include <array>

#include "form/domain/settings_posting.h"
#include "form/settings/setting_frame.h"

class SettingCostTab : public SettingPart {
public:
    explicit SettingCostTab(SettingFrame& frame);

    ui::Label labnum{page_, "labnum", "Number"};
    ui::Label labcha{page_, "labcha", "Charcter"};
    ui::Label lab0{page_, "lab0", "0"}, lab1{page_, "lab1", "1"}, lab2{page_, "lab2", "2"},
        lab3{page_, "lab3", "3"}, lab4{page_, "lab4", "4"}, lab5{page_, "lab5", "5"},
        lab6{page_, "lab6", "6"}, lab7{page_, "lab7", "7"}, lab8{page_, "lab8", "8"},
        lab9{page_, "lab9", "9"};
    // Box cmbN holds the letter of digit N; the user picks from A to Z or types.
    ui::ComboBox cmb0{page_, "cmb0"}, cmb1{page_, "cmb1"}, cmb2{page_, "cmb2"}, cmb3{page_, "cmb3"},
        cmb4{page_, "cmb4"}, cmb5{page_, "cmb5"}, cmb6{page_, "cmb6"}, cmb7{page_, "cmb7"},
        cmb8{page_, "cmb8"}, cmb9{page_, "cmb9"};
    // Hidden; a pick-only list like every drop-down box of the window but the
    // ten letter boxes.
    ui::ComboBox cmbe{page_, "cmbe", ui::vbComboDropdownList};
    // Hidden: row k holds the letter of digit k-1, or "0" while it has none.
    ui::ListView lv{page_, "lv"};
    ui::CommandButton cmbsave_charcter{page_, "cmbsave_charcter", "Save Char Code"};

    // Fills the lists of the ten boxes (and of cmbe) with "A" to "Z".
    void cart();
    // Refills the list of one box with "A" to "Z".
    void c0(), c1(), c2(), c3(), c4(), c5(), c6(), c7(), c8(), c9();

protected:
    void load();
    void tab_chosen();
    void place_buttons(const SaveButtonRow& row);

private:
    std::array<ui::ComboBox*, 10> boxes();
    std::array<ui::Label*, 10> digits();
    void refill(ui::ComboBox& box);
    void letter_picked(int digit);
    void cmbsave_charcter_Click();

    // The letters into the boxes and the hidden list; what a save compares
    // with.
    void show(const settings_posting::Letters& letters);
    settings_posting::Letters shown_letters();
    settings_posting::Letters stored_, shown_;
};
