/*
 * Takes a user name, the old password and the new one twice, and leaves all the checking to
 * `settings_posting::change_password`. The save button only turns the outcome into a box, a red
 * field or cleared fields. A timer keeps the clock label going, while the date label is set once
 * at load.
 */
#include "form/core/frmlog.h"

#include "form/common/connection_and_errors.h"
#include "form/domain/settings_posting.h"

TAVRIN_FORM_DEFINE(frmlog)

frmlog::frmlog() : Form("frmlog") {
    setCaption(".");
    setBackColor(ui::RGB(236, 242, 250));
    Move(0, 0, 6600, 4950);
    labhead.Place(300, 200, 6000, 500, ui::look::Banner.sized(16));
    Frame1.Place(300, 800, 6000, 2500, ui::look::Value);
    float top = 250;
    // Positions count from the frame's corner, as these controls are its children. The rows start
    // at 250 and step by 540, so the last box stands at 1870 and ends at 2215, inside the frame's
    // height of 2500.
    for (auto [label, box] : {std::pair<ui::Label*, ui::TextBox*>{&Label1, &txtusername},
                              {&Label2, &txtoldpw}, {&Label3, &TXTPW}, {&Label5, &TXTPW1}}) {
        label->Place(250, top + 30, 2100, 315, ui::look::Caption.clear());
        box->Move(2500, top, 3200, 345);
        top += 540;
    }
    CMDADD.Move(2800, 3550, 1500, 450);
    cmdend.Move(4500, 3550, 1500, 450);
    lablogin.Place(300, 3620, 1200, 315, ui::look::Caption.on(ui::vbWhite).in(ui::RGB(255, 128, 0)).centred());
    labdate.Place(300, 4350, 2000, 300, ui::Look{}.clear());
    labtime.Place(4300, 4350, 2000, 300, ui::Look{}.clear().right());
    labse.setVisible(false);

    CMDADD.on_Click(this, &frmlog::CMDADD_Click);
    TXTPW.on_Change(this, &frmlog::TXTPW_Change);
    TXTPW1.on_Change(this, &frmlog::TXTPW1_Change);
    lablogin.on_Click(this, &frmlog::lablogin_Click);
    cmdend.on_Click(this, &frmlog::cmdend_Click);
    lablogin.on_MouseMove(this, &frmlog::lablogin_MouseMove);
    Frame1.on_MouseMove(this, &frmlog::Frame1_MouseMove);
    T1.on_Timer(this, &frmlog::T1_Timer);
}

void frmlog::Form_Load() {
    setLeft(ui::screen_width() / 2 - Width() / 2);
    setTop(ui::screen_height() / 2 - Height() / 2);
    db_connect();
    const rt::DateTime now = rt::now();
    labdate.setCaption(rt::format_date(now.date, rt::short_date_format()));
    labtime.setCaption(rt::format_time(now.time, "hh:mm:ss"));
}

void frmlog::CMDADD_Click() {
    using settings_posting::PasswordChange;
    // Each refusal returns before the fields are cleared, so the user can correct what was typed
    // and save again.
    switch (settings_posting::change_password(database::conn(), txtusername.Text(), txtoldpw.Text(), TXTPW.Text(),
                                              TXTPW1.Text())) {
    case PasswordChange::OldWrong:
        ui::msgbox("Check Your Old Password", ui::OkOnly, "tavrin");
        return;
    case PasswordChange::NewBlank:
        // A blank new password gets no box, only a red field, which turns white again at the next
        // change of its text.
        TXTPW.setBackColor(ui::vbRed);
        return;
    case PasswordChange::RepeatDiffers:
        ui::msgbox("Check Your Password", ui::OkOnly, "tavrin");
        return;
    case PasswordChange::Changed:
        break;
    }
    // Only a successful change comes here: the three passwords are wiped, while the user name
    // stays and the window remains open.
    TXTPW.setText("");
    TXTPW1.setText("");
    txtoldpw.setText("");
}

void frmlog::TXTPW_Change() {
    TXTPW.setBackColor(ui::vbWhite);
    auto rs = database::conn().read("select * from pass where username=?", labse.Caption());
    if (rs.eof()) return;
    CMDADD.setEnabled(rs.field("username").text_or("") != labse.Caption());
}

void frmlog::TXTPW1_Change() { TXTPW1.setBackColor(ui::vbWhite); }

// Closes this window alone, whereas `cmdend_Click` ends the whole program.
void frmlog::lablogin_Click() { Unload(); }

void frmlog::cmdend_Click() { ui::end_program(); }

void frmlog::lablogin_MouseMove(int, int, float, float) {
    lablogin.setBackColor(ui::vbRed);
    lablogin.setForeColor(ui::vbBlue);
}

// Undoes the link's highlight: the link lies outside the frame, so the pointer moving over the
// frame shows that it has left the link.
void frmlog::Frame1_MouseMove(int, int, float, float) {
    lablogin.setBackColor(ui::vbWhite);
    lablogin.setForeColor(ui::vbRed);
}

void frmlog::T1_Timer() { labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss")); }
