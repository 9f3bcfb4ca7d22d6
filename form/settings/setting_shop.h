#pragma once
// Settings window: shop details tab (page 0). The shop's one row of
// `Setting_detals`: code, name, address, telephone, fax, e-mail, web.
#include <optional>

#include "form/domain/settings_posting.h"
#include "form/settings/setting_frame.h"

class SettingShopTab : public SettingPart {
public:
    explicit SettingShopTab(SettingFrame& frame);

    ui::Label labsd_code{page_, "labsd_code", "Code No"};
    ui::TextBox txtcode{page_, "txtcode"};
    ui::Label labsd_name{page_, "labsd_name", "Name"};
    ui::TextBox txtNAME{page_, "txtNAME"};
    ui::Label labsd_add1{page_, "labsd_add1", "Address 1"};
    ui::TextBox txtadd1{page_, "txtadd1"};
    ui::Label labsd_add2{page_, "labsd_add2", "Address 2"};
    ui::TextBox txtadd2{page_, "txtadd2"};
    ui::Label labsd_tno{page_, "labsd_tno", "Telephon No"};
    ui::TextBox txttno{page_, "txttno"};
    ui::Label labsd_fax{page_, "labsd_fax", "Fax No"};
    ui::TextBox txtfaxno{page_, "txtfaxno"};
    ui::Label labsd_email{page_, "labsd_email", "E-Mail Address"};
    ui::TextBox txtemail{page_, "txtemail"};
    ui::Label labsd_web{page_, "labsd_web", "Web Address"};
    ui::TextBox txtweb{page_, "txtweb"};
    // "Save" while the shop has no row (a save inserts it), "Updata" once it
    // has one (a save updates it).
    ui::CommandButton cmdsave{page_, "cmdsave", "Save"};

protected:
    void load();
    void place_buttons(const SaveButtonRow& row);

private:
    void cmdsave_Click();
    void txtNAME_Change();
    void txtcode_Change();

    // The shop's row into the boxes (none: empty boxes, the code open);
    // what a save compares with.
    void show(const std::optional<settings_posting::ShopDetails>& row);
    settings_posting::ShopDetails boxes() const;
    std::optional<settings_posting::ShopDetails> stored_;  // the row shown, as read
    settings_posting::ShopDetails shown_;                  // the boxes as they showed it
};
