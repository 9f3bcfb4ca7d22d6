#pragma once
// Settings window: users and passwords, frame "Creact User" on the Security
// tab (page 1 of sstab). Each of the eleven fixed user names has at most one
// row of `setting_username` (password hash, person's name). Choosing a user
// with a row shows his name for a change; choosing one without a row creates
// him (password typed twice) and leads straight into the rights editor.
// Passwords are kept only as hashes and never shown.
#include <optional>
#include <string>

#include "form/settings/setting_frame.h"

class SettingUsersTab : public SettingPart {
public:
    explicit SettingUsersTab(SettingFrame& frame);

    ui::Frame frauser{page_, "frauser", "Creact User"};
    ui::Label labusr_username{&frauser, "labusr_username", "User Name"};
    ui::ComboBox cmbusername{&frauser, "cmbusername", ui::vbComboDropdownList};
    ui::Label labusr_passward{&frauser, "labusr_passward", "Passward"};
    ui::TextBox txtpassward{&frauser, "txtpassward", ui::Password};
    ui::Label labusr_passward1{&frauser, "labusr_passward1", "Repeat Password "};
    ui::TextBox txtpassward1{&frauser, "txtpassward1", ui::Password};
    ui::Label labusr_name{&frauser, "labusr_name", "Name"};
    ui::TextBox txtusername{&frauser, "txtusername"};
    // Its caption is the tab's state: "Save" creates the chosen user, any
    // other caption ("updata") changes his name.
    ui::CommandButton cmdsaves{&frauser, "cmdsaves", "Save Securiy"};
    ui::CommandButton cmdPramition{&frauser, "cmdPramition", "Permission"};

    // What the password boxes show for a user who has a row: never the
    // stored value.
    static constexpr const char* kPasswordMask = "********";

protected:
    void load();

private:
    void cmbusername_Click();
    void cmdsaves_Click();
    void cmdPramition_Click();
    void txtpassward1_Change();
    void txtusername_Change();

    void change_state(const std::string& name);
    void create_state();
    // The chosen user's row: his name for a change, or the create state.
    void show_user(const std::string& user);

    // The person's name shown for the chosen user; none while the tab shows
    // him without a row.
    std::optional<std::string> shown_name_;
};
