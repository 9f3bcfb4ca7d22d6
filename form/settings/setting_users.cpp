#include "form/settings/setting_users.h"

#include "form/common/connection_and_errors.h"
#include "form/domain/refusal.h"
#include "form/domain/session.h"
#include "form/domain/settings_posting.h"
#include "form/settings/frmpermission.h"

namespace {

const char* const kLoginUsers[] = {"Admin", "Master", "User1", "User2", "User3", "User4",
                              "User5", "User6", "User7", "User8", "User9"};

}  // namespace

SettingUsersTab::SettingUsersTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageSecurity) {
    frauser.Move(7600, 700, 6700, 4700);
    ui::Control* labels[] = {&labusr_username, &labusr_passward, &labusr_passward1, &labusr_name};
    ui::Control* boxes[] = {&cmbusername, &txtpassward, &txtpassward1, &txtusername};
    for (int i = 0; i < 4; ++i) {
        labels[i]->Move(300, 500 + 700 * float(i), 2000, 375);
        boxes[i]->Move(2400, 460 + 700 * float(i), 3900, 375);
    }
    cmdsaves.Move(2400, 3500, 1695, 495);
    cmdPramition.Move(4605, 3500, 1695, 495);
    cmdPramition.setEnabled(false);

    cmbusername.on_Click(this, &SettingUsersTab::cmbusername_Click);
    cmdsaves.on_Click(this, &SettingUsersTab::cmdsaves_Click);
    cmdPramition.on_Click(this, &SettingUsersTab::cmdPramition_Click);
    txtpassward1.on_Change(this, &SettingUsersTab::txtpassward1_Change);
    txtusername.on_Change(this, &SettingUsersTab::txtusername_Change);
}

// The eleven user names, none chosen.
void SettingUsersTab::load() {
    for (const char* u : kLoginUsers) cmbusername.AddItem(u);
}

// A user was picked: his row puts the tab into the change state, no row into
// the create state. Only "Admin" may open the row of "Admin"; anybody else
// is sent back to his own name.
void SettingUsersTab::cmbusername_Click() {
    const std::string chosen = cmbusername.Text();
    const std::string me = session::current().user();
    if (me != "Admin" && chosen == "Admin") {
        ui::msgbox("Not In Use", ui::OkOnly + ui::Exclamation, "Message");
        for (int i = 0; i < cmbusername.ListCount(); ++i) {
            if (cmbusername.List(i) == me) {
                cmbusername.setListIndex(i);  // its Click loads that user
                return;
            }
        }
        cmbusername.setListIndex(-1);  // a name outside the list: no user chosen
        return;
    }

    show_user(chosen);
}

void SettingUsersTab::show_user(const std::string& user) {
    auto rs = database::conn().read("select username, name from setting_username where username=?", user);
    if (rs.eof()) {
        create_state();
        return;
    }
    const db::Value name = rs.field("name");
    change_state(name.text_or(""));
}

void SettingUsersTab::change_state(const std::string& name) {
    shown_name_ = name;
    txtpassward.setText(kPasswordMask);
    txtpassward1.setText(kPasswordMask);
    txtusername.setText(name);
    txtpassward.setEnabled(false);
    txtpassward1.setEnabled(false);
    cmdsaves.setCaption("updata");
    cmdPramition.setEnabled(true);
}

void SettingUsersTab::create_state() {
    shown_name_.reset();
    txtpassward.setEnabled(true);
    txtpassward1.setEnabled(true);
    txtpassward.setText("");
    txtpassward1.setText("");
    txtusername.setText("");
    cmdsaves.setCaption("Save");
    cmdPramition.setEnabled(false);
}

// Creates the chosen user, or changes the person's name of a user who has a
// row. A new user's password is stored as a hash in `password` and
// `password1`; the rights editor then opens for him and can be left only
// after his rights are saved.
void SettingUsersTab::cmdsaves_Click() {
    if (txtusername.Text().empty()) {
        txtusername.setBackColor(ui::vbRed);
        return;
    }
    const std::string user = cmbusername.Text();
    if (user.empty()) return;
    const bool create = cmdsaves.Caption() == "Save";
    if (create && txtpassward.Text() != txtpassward1.Text()) {
        ui::msgbox("Diference Password", ui::OkOnly + ui::Exclamation, "Password");
        txtpassward1.setBackColor(ui::vbRed);
        return;
    }
    if (!frame_.save_allowed()) return;

    // A user never gets a second row: a second save after creating him
    // changes his name only. One made, or whose name was changed, at another
    // till since the tab showed him is refused, and the tab shows him as he
    // is now.
    settings_posting::UserSaved saved;
    try {
        saved = settings_posting::save_user(database::conn(), user, shown_name_, txtusername.Text(),
                                            create ? std::optional<std::string>(txtpassward.Text()) : std::nullopt);
    } catch (const refusal::SaveRefused& refused) {
        if (refused.kind != refusal::RefusalKind::Changed) throw;
        show_user(user);
        frame_.say_refused(refused);
        return;
    }
    shown_name_ = txtusername.Text();
    txtpassward.setText("");
    txtpassward1.setText("");
    txtusername.setText("");
    frame_.say_saved();
    if (saved != settings_posting::UserSaved::Created) return;
    cmdPramition.setEnabled(true);
    frmpermission().cmdend.setEnabled(false);  // loads the editor for this user
    frmpermission().Show(ui::vbModal);
}

void SettingUsersTab::cmdPramition_Click() { frmpermission().Show(ui::vbModal); }

// A change undoes the red marking of a refused save (a box never marked keeps
// its own look, so a disabled box still looks disabled).
void SettingUsersTab::txtpassward1_Change() {
    if (txtpassward1.BackColor() == ui::vbRed) txtpassward1.setBackColor(ui::vbWhite);
}
void SettingUsersTab::txtusername_Change() {
    if (txtusername.BackColor() == ui::vbRed) txtusername.setBackColor(ui::vbWhite);
}
