/*
 * Declares a window of four entry fields inside a frame, with the save, exit and log-in controls
 * and the clock outside it. The handlers are private and are tied to the controls' events in the
 * constructor.
 */
#pragma once
// The change-password window, opened from the login window's link: the old
// password is checked against the stored hash and the new one is stored
// hashed.
#include "platform/ui/ui.h"

class frmlog final : public ui::Form {
public:
    frmlog();

    ui::Label labhead{this, "labhead", "Change Password"};
    // Must stay declared before the labels and boxes below that take its address as their parent,
    // since members are constructed in the order of declaration.
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1", "User Name"};
    ui::TextBox txtusername{&Frame1, "txtusername"};
    ui::Label Label2{&Frame1, "Label2", "Old Pass Word"};
    ui::TextBox txtoldpw{&Frame1, "txtoldpw", ui::Password};
    ui::Label Label3{&Frame1, "Label3", "Password"};
    ui::TextBox TXTPW{&Frame1, "TXTPW", ui::Password};
    ui::Label Label5{&Frame1, "Label5", "Repeat Password "};
    ui::TextBox TXTPW1{&Frame1, "TXTPW1", ui::Password};
    ui::CommandButton CMDADD{this, "CMDADD", "SAVE"};
    ui::CommandButton cmdend{this, "cmdend", "Exit"};
    ui::Label lablogin{this, "lablogin", "Log In"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime{this, "labtime"};
    ui::Label labse{this, "labse"};
    // Enabled from construction, so the clock label is renewed without the load having to start
    // it.
    ui::Timer T1{this, "T1", 1000, true};

private:
    void Form_Load() override;
    void CMDADD_Click();
    void TXTPW_Change();
    void TXTPW1_Change();
    void lablogin_Click();
    void cmdend_Click();
    void lablogin_MouseMove(int button, int shift, float x, float y);
    void Frame1_MouseMove(int button, int shift, float x, float y);
    void T1_Timer();
};
TAVRIN_FORM(frmlog)
