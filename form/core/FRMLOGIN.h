#pragma once
// The login window: checks the system's short-date format, proposes the
// user created last, verifies the password against its stored hash, records
// the "in" row of `in_out`, starts the user's session (replacing the one
// before) and opens the main window, which shows the user.
#include "platform/rt/datetime.h"
#include "platform/ui/ui.h"

// The login window's background drawn ahead (the splash has it drawn while
// the data source opens), so that the window shows sooner when it opens.
void draw_login_picture();

class FRMLOGIN final : public ui::Form {
public:
    FRMLOGIN();

    ui::Image Image1{this, "Image1"};
    ui::Label labhead{this, "labhead", "Log In"};
    ui::Label Label1{this, "Label1", "User Name"};
    ui::ComboBox cmbusername{this, "cmbusername"};
    ui::Label Label2{this, "Label2", "Pass Word"};
    ui::TextBox txtpassword{this, "txtpassword", ui::Password};
    ui::CommandButton cmdlogin{this, "cmdlogin", "LOG IN"};
    ui::CommandButton cmdend{this, "cmdend", "CLOSE"};
    ui::Label Label4{this, "Label4", "Change Password"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime{this, "labtime"};
    ui::Timer tt{this, "tt", 1000, true};

private:
    void Form_Load() override;
    void cmdlogin_Click();
    void txtpassword_KeyPress(int& key_ascii);
    void cmbusername_Click();
    void cmdend_Click();
    void Label4_Click();
    void Label4_MouseMove(int button, int shift, float x, float y);
    void Image1_MouseMove(int button, int shift, float x, float y);
    void tt_Timer();
};
TAVRIN_FORM(FRMLOGIN)
