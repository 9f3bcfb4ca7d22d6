#include "form/settings/setting_shop.h"

#include "form/common/main_window.h"
#include "form/common/Module1.h"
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
void SettingShopTab::load() {
    auto rs = conn().read("select * from Setting_detals");
    if (rs.eof()) return;
    txtcode.setText(rs["Code"].text_or());
    txtcode.setEnabled(false);
    txtNAME.setText(rs["Name"].text_or());
    txtadd1.setText(rs["Address1"].text_or());
    txtadd2.setText(rs["Address2"].text_or());
    txttno.setText(rs["T_No"].text_or());
    txtfaxno.setText(rs["Fax"].text_or());
    txtemail.setText(rs["Email"].text_or());
    txtweb.setText(rs["web"].text_or());
    cmdsave.setCaption("Updata");
    rs.close();
}

void SettingShopTab::place_buttons(const SaveButtonRow& row) { cmdsave.Move(row.left, row.top); }

// A new row needs its code; a stored row keeps the code it has (even an
// empty one another tool left: the box is locked then).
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

    // the shop's one row: changed in place when it has one (also one made at
    // another till since this window was opened), else made with the code
    settings_posting::save_shop_details(conn(), {txtcode.Text(), txtNAME.Text(), txtadd1.Text(), txtadd2.Text(),
                                                 txttno.Text(), txtfaxno.Text(), txtemail.Text(), txtweb.Text()});
    // the row exists now: the code is kept, a further save updates it
    txtcode.setEnabled(false);
    cmdsave.setCaption("Updata");
    reread_shop();
    show_shop_name_on_main_window();
    // the boxes keep what was saved
    frame_.say_saved();
}

void SettingShopTab::txtNAME_Change() { txtNAME.setBackColor(ui::vbWhite); }
void SettingShopTab::txtcode_Change() { txtcode.setBackColor(ui::vbWhite); }
