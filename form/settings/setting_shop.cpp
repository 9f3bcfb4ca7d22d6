#include "form/settings/setting_shop.h"

#include "form/common/main_window.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/refusal.h"
#include "form/domain/settings_posting.h"
#include "form/domain/shop.h"

SettingShopTab::SettingShopTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageCompany) {
    ui::Label* labels[] = {&labsd_code, &labsd_name, &labsd_add1, &labsd_add2,
                           &labsd_tno,  &labsd_fax,  &labsd_email, &labsd_web};
    ui::TextBox* boxes[] = {&txtcode, &txtNAME, &txtadd1, &txtadd2, &txttno, &txtfaxno, &txtemail, &txtweb};
    for (int i = 0; i < 8; ++i) {
        labels[i]->Move(2400, 700 + 650 * float(i), 2200, 375);
        boxes[i]->Move(4700, 660 + 650 * float(i), 6800, 375);
    }
    txtcode.setWidth(2200);
    cmdsave.Move(5280, 8500, 1695, 495);

    cmdsave.on_Click(this, &SettingShopTab::cmdsave_Click);
    txtNAME.on_Change(this, &SettingShopTab::txtNAME_Change);
    txtcode.on_Change(this, &SettingShopTab::txtcode_Change);
}

// The shop's row, when there is one: its values, the code locked, and the
// button turned to updating. A shop without a row starts with empty boxes;
// a column left empty (NULL, as another tool may write it) shows empty.
void SettingShopTab::load() { show(settings_posting::read_shop_details(database::conn())); }

void SettingShopTab::show(const std::optional<settings_posting::ShopDetails>& row) {
    stored_ = row;
    if (row) {
        txtcode.setText(row->code);
        txtcode.setEnabled(false);
        txtNAME.setText(row->name);
        txtadd1.setText(row->address1);
        txtadd2.setText(row->address2);
        txttno.setText(row->phone);
        txtfaxno.setText(row->fax);
        txtemail.setText(row->email);
        txtweb.setText(row->web);
        cmdsave.setCaption("Updata");
    }
    shown_ = boxes();
}

settings_posting::ShopDetails SettingShopTab::boxes() const {
    return {txtcode.Text(), txtNAME.Text(), txtadd1.Text(),  txtadd2.Text(),
            txttno.Text(),  txtfaxno.Text(), txtemail.Text(), txtweb.Text()};
}

void SettingShopTab::place_buttons(const SaveButtonRow& row) { cmdsave.Move(row.left, row.top); }

// A new row needs its code; a stored row keeps the code it has (even an
// empty one another tool left: the box is locked then). Only what the user
// changed is written; a field another till changed since it was shown
// refuses the save, and the boxes show the shop as it is now.
void SettingShopTab::cmdsave_Click() {
    if (txtcode.Enabled() && txtcode.Text().empty()) {
        txtcode.setBackColor(ui::vbRed);
        return;
    }
    if (txtNAME.Text().empty()) {
        txtNAME.setBackColor(ui::vbRed);
        return;
    }
    if (!frame_.save_allowed()) return;

    const settings_posting::ShopDetails now =
        stored_ ? settings_posting::edited(*stored_, shown_, boxes()) : boxes();
    settings_posting::ShopDetails saved;
    try {
        saved = settings_posting::save_shop_details(database::conn(), stored_, now);
    } catch (const refusal::SaveRefused& refused) {
        if (refused.kind != refusal::RefusalKind::Changed) throw;
        show(settings_posting::read_shop_details(database::conn()));
        shop::reread_shop();
        show_shop_name_on_main_window();
        frame_.say_refused(refused);
        return;
    }
    // the row exists now: the code is kept, a further save updates it; the
    // boxes show the row as saved (what was typed, and what another till
    // saved meanwhile in the other boxes)
    show(saved);
    shop::reread_shop();
    show_shop_name_on_main_window();
    frame_.say_saved();
}

void SettingShopTab::txtNAME_Change() { txtNAME.setBackColor(ui::vbWhite); }
void SettingShopTab::txtcode_Change() { txtcode.setBackColor(ui::vbWhite); }
