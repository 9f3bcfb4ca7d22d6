#include "form/settings/setting_cost.h"

#include "form/common/connection_and_errors.h"
#include "form/common/cost_code.h"
#include "form/domain/refusal.h"
#include "form/domain/settings_posting.h"
#include "form/domain/shop.h"
#include "platform/rt/datetime.h"

SettingCostTab::SettingCostTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageCostCode) {
    labnum.Place(5000, 600, 1500, 375, ui::look::Caption);
    labcha.Place(6500, 600, 1500, 375, ui::look::Caption);
    auto b = boxes();
    auto d = digits();
    for (int n = 0; n < 10; ++n) {
        d[std::size_t(n)]->Move(5000, 1140 + 560 * float(n), 1500, 375);
        d[std::size_t(n)]->setAlignment(ui::vbCenter);
        ui::ComboBox& box = *b[std::size_t(n)];
        box.Move(6500, 1100 + 560 * float(n), 1500, 375);
        box.on_Click([this, n] { letter_picked(n); });
    }
    cmbe.setVisible(false);
    lv.setVisible(false);
    lv.AddColumn("charcter", 1440);
    cmbsave_charcter.Move(5280, 8500, 1695, 495);
    cmbsave_charcter.on_Click(this, &SettingCostTab::cmbsave_charcter_Click);
}

std::array<ui::ComboBox*, 10> SettingCostTab::boxes() {
    return {&cmb0, &cmb1, &cmb2, &cmb3, &cmb4, &cmb5, &cmb6, &cmb7, &cmb8, &cmb9};
}
std::array<ui::Label*, 10> SettingCostTab::digits() {
    return {&lab0, &lab1, &lab2, &lab3, &lab4, &lab5, &lab6, &lab7, &lab8, &lab9};
}

void SettingCostTab::cart() {
    try {
        for (char c = 'A'; c <= 'Z'; ++c) cmb0.AddItem(std::string(1, c));
        for (ui::ComboBox* box : {&cmb1, &cmb2, &cmb3, &cmb4, &cmb5, &cmb6, &cmb7, &cmb8, &cmb9, &cmbe})
            for (int i = 0; i <= 25; ++i) box->AddItem(cmb0.List(i));
    } catch (...) {
        show_error();
    }
}

void SettingCostTab::refill(ui::ComboBox& box) {
    box.Clear();
    for (char c = 'A'; c <= 'Z'; ++c) box.AddItem(std::string(1, c));
}
void SettingCostTab::c0() { refill(cmb0); }
void SettingCostTab::c1() { refill(cmb1); }
void SettingCostTab::c2() { refill(cmb2); }
void SettingCostTab::c3() { refill(cmb3); }
void SettingCostTab::c4() { refill(cmb4); }
void SettingCostTab::c5() { refill(cmb5); }
void SettingCostTab::c6() { refill(cmb6); }
void SettingCostTab::c7() { refill(cmb7); }
void SettingCostTab::c8() { refill(cmb8); }
void SettingCostTab::c9() { refill(cmb9); }

// The letter lists, the newest stored letters, and the hidden list in step
// with the boxes.
void SettingCostTab::load() {
    cart();
    for (int n = 0; n < 10; ++n) lv.Add("");
    show(settings_posting::read_cost_letters(database::conn()));
}

// A digit without its letter (NULL) shows an empty box.
void SettingCostTab::show(const settings_posting::Letters& letters) {
    stored_ = letters;
    auto b = boxes();
    for (std::size_t n = 0; n < 10; ++n) {
        b[n]->setText(letters[n]);
        lv.Item(int(n) + 1).setText(b[n]->Text());
    }
    shown_ = shown_letters();
}

settings_posting::Letters SettingCostTab::shown_letters() {
    settings_posting::Letters out;
    auto b = boxes();
    for (std::size_t n = 0; n < 10; ++n) out[n] = b[n]->Text();
    return out;
}

// The letters start at the middle of the page, the digits end there.
void SettingCostTab::tab_chosen() {
    labcha.setLeft(frame_.sstab.Width() / 2);
    for (ui::ComboBox* box : boxes()) box->setLeft(labcha.Left());
    labnum.setLeft(labcha.Left() - labnum.Width());
    for (ui::Label* digit : digits()) digit->setLeft(labnum.Left());
}

void SettingCostTab::place_buttons(const SaveButtonRow& row) { cmbsave_charcter.Move(row.left, row.top); }

// A letter stands for one digit only: picking a letter that another digit
// holds takes it from that digit, whose box is emptied.
void SettingCostTab::letter_picked(int digit) {
    ui::ComboBox& box = *boxes()[std::size_t(digit)];
    const std::string letter = box.Text();
    const int own = digit + 1;
    for (int r = 1; r <= lv.Count(); ++r) {
        if (lv.Item(r).Text() != letter) continue;
        if (r != own) {
            boxes()[std::size_t(r - 1)]->setText("");
            lv.Item(r).setText("0");
        }
        break;
    }
    lv.Item(own).setText(box.Text());
}

namespace {
// A digit's letter is one letter of the alphabet, as its list offers them.
bool is_letter(const std::string& text) {
    return text.size() == 1 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}
}  // namespace

// Every digit needs its letter: a box left empty (its letter moved to
// another digit) or never picked would code that digit as nothing. Only
// the letters the user changed are written; a digit whose letter another
// till changed since it was shown refuses the save, and the tab shows the
// letters as they are now.
void SettingCostTab::cmbsave_charcter_Click() {
    if (!frame_.save_allowed()) return;
    const settings_posting::Letters letters = shown_letters();
    settings_posting::Letters saved;
    try {
        saved = settings_posting::save_cost_letters(database::conn(), stored_,
                                                    settings_posting::edited(stored_, shown_, letters), rt::now());
    } catch (const refusal::SaveRefused& refused) {
        if (refused.kind == refusal::RefusalKind::Changed) {
            show(settings_posting::read_cost_letters(database::conn()));
            shop::reread_shop();
            frame_.say_refused(refused);
            return;
        }
        frame_.say_refused(refused);
        // the first digit without a letter of its own takes the focus
        auto b = boxes();
        for (int n = 0; n < 10; ++n) {
            if (is_letter(letters[std::size_t(n)])) continue;
            b[std::size_t(n)]->SetFocus();
            break;
        }
        return;
    }
    show(saved);
    shop::reread_shop();
    for (ui::ComboBox* box : boxes()) box->setEnabled(false);
    cmbsave_charcter.setEnabled(false);
    frame_.say_saved();
}
