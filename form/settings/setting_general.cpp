#include "form/settings/setting_general.h"

#include "form/common/connection_and_errors.h"
#include "form/domain/refusal.h"
#include "form/domain/settings_posting.h"
#include "form/domain/shop.h"

namespace {
constexpr std::size_t kLineMax = settings_posting::kFooterLineMax;

std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

SettingGeneralTab::SettingGeneralTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageGeneral) {
    fragenaral.Move(1500, 700, 11000, 4600);
    labgen_money.Move(400, 600, 5200, 375);
    cmbmoney.Move(5800, 560, 1500, 375);
    cmbmoney.AddItem("YES");
    cmbmoney.AddItem("NO");
    labgen_lines.Place(400, 1500, 10000, 375, ui::look::Caption);
    labgen_line1.Move(400, 2240, 1200, 375);
    txtline1.Move(1700, 2200, 6600, 375);
    labgen_line2.Move(400, 2940, 1200, 375);
    txtline2.Move(1700, 2900, 6600, 375);
    cmdsave_genaral.Move(5280, 8500, 1695, 495);

    // a choice made takes back the red of a save refused without one
    cmbmoney.on_Click([this] { cmbmoney.setBackColor(ui::vbWhite); });
    txtline1.on_Change(this, &SettingGeneralTab::footer_rule);
    txtline1.on_KeyPress([this](int& k) { line_KeyPress(txtline1, k); });
    txtline2.on_KeyPress([this](int& k) { line_KeyPress(txtline2, k); });
    cmdsave_genaral.on_Click(this, &SettingGeneralTab::cmdsave_genaral_Click);
}

// Each choice of the page shows the newest stored row, when there is one; a
// column left empty (NULL) shows empty (the list without a choice).
void SettingGeneralTab::tab_chosen() { show(settings_posting::read_general(database::conn())); }

void SettingGeneralTab::show(const settings_posting::GeneralOptions& g) {
    stored_ = g;
    choose_stored(cmbmoney, g.cash_window);
    txtline1.setText(g.footer1);
    txtline2.setText(g.footer2);
    shown_ = boxes();
}

settings_posting::GeneralOptions SettingGeneralTab::boxes() const {
    return {cmbmoney.Text(), txtline1.Text(), txtline2.Text()};
}

void SettingGeneralTab::place_buttons(const SaveButtonRow& row) { cmdsave_genaral.setTop(row.top); }

void SettingGeneralTab::footer_rule() { txtline2.setEnabled(!txtline1.Text().empty()); }

// At exactly 40 characters only Backspace is taken.
void SettingGeneralTab::line_KeyPress(ui::TextBox& box, int& key_ascii) {
    if (characters(box.Text()) == kLineMax && key_ascii != 8) key_ascii = 0;
}

// Without a choice of the cash window nothing is saved, and the save says
// so: the list turns red and takes the focus, and what was typed stays in
// the boxes to be saved once it is chosen. Only what the user changed is
// written; an option another till changed since it was shown refuses the
// save, and the page shows the options as they are now. After a save the
// page shows what is stored, read-only until the window is loaded again.
void SettingGeneralTab::cmdsave_genaral_Click() {
    if (!frame_.save_allowed()) return;
    try {
        show(settings_posting::save_general(database::conn(), stored_,
                                            settings_posting::edited(stored_, shown_, boxes())));
    } catch (const refusal::SaveRefused& refused) {
        if (refused.kind != refusal::RefusalKind::Changed) {
            // the options as they were typed stay; the refusal names what is missing
            if (refused.kind != refusal::RefusalKind::Invalid) throw;
            if (cmbmoney.Text().empty()) cmbmoney.setBackColor(ui::vbRed);
            frame_.say_refused(refused);
            if (cmbmoney.Text().empty()) cmbmoney.SetFocus();
            return;
        }
        show(settings_posting::read_general(database::conn()));
        shop::reread_shop();
        frame_.say_refused(refused);
        return;
    }
    shop::reread_shop();
    cmbmoney.setEnabled(false);
    txtline1.setEnabled(false);
    txtline2.setEnabled(false);
    cmdsave_genaral.setEnabled(false);
    frame_.say_saved();
}
