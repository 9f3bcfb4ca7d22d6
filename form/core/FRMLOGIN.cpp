/*
 * Shows the log-in window, checks the password against the stored one and starts the session
 * before the main window opens. Loading connects to the database, fills the user list and ends the
 * program when the system's short date is not written day, month, four-digit year. A log-in is
 * recorded first, then the session is started, and the main window's user label is filled from
 * that session. A timer keeps the shown clock running.
 */
#include "form/core/FRMLOGIN.h"

#include <QProcess>
#include <cstdlib>

#include "form/common/connection_and_errors.h"
#include "form/core/frmlog.h"
#include "form/core/frmmen.h"
#include "form/common/frmmen_pictures.h"
#include "form/domain/till.h"
#include "form/domain/session.h"
#include "form/domain/session_rows.h"
#include "platform/db/password.h"

TAVRIN_FORM_DEFINE(FRMLOGIN)

namespace {

// The separator of the system's short-date format ("/" when it has none).
std::string date_separator() {
    // The first character that is not a day, month or year letter: "dd-mm-yyyy" gives "-".
    for (char c : rt::short_date_format())
        if (c != 'd' && c != 'D' && c != 'm' && c != 'M' && c != 'y' && c != 'Y') return std::string(1, c);
    return "/";
}

// The control panel the date message points to: the program named in
// TAVRIN_CONTROL_PANEL, started directly; none when unset.
void start_control_panel() {
    const char* program = std::getenv("TAVRIN_CONTROL_PANEL");
    // Started detached so that it outlives this program, which Form_Load ends right afterwards.
    if (program && *program) QProcess::startDetached(QString::fromLocal8Bit(program), {});
}

// The same 3:2 shape as the 7200 x 4800 window, so stretching does not distort the picture.
constexpr int kPictureWidth = 480, kPictureHeight = 320;

}  // namespace

void draw_login_picture() { login_picture(kPictureWidth, kPictureHeight); }

FRMLOGIN::FRMLOGIN() : Form("FRMLOGIN") {
    setCaption(".");
    setBackColor(ui::RGB(236, 242, 250));
    Move(0, 0, 7200, 4800);
    Image1.Move(0, 0, 7200, 4800);
    Image1.setStretch(true);
    Image1.setPicture(login_picture(kPictureWidth, kPictureHeight));
    labhead.Place(2700, 300, 4000, 600, ui::look::Banner.sized(18));
    Label1.Place(2700, 1200, 1500, 315, ui::look::Caption.clear());
    cmbusername.Move(4250, 1150, 2500, 345);
    Label2.Place(2700, 1800, 1500, 315, ui::look::Caption.clear());
    txtpassword.Move(4250, 1750, 2500, 345);
    cmdlogin.Move(4250, 2500, 1200, 450);
    cmdend.Move(5550, 2500, 1200, 450);
    Label4.Place(4250, 3150, 2500, 300, ui::Look{}.clear().in(ui::RGB(0, 128, 0)));
    labdate.Place(2700, 4200, 2000, 300, ui::Look{}.clear());
    labtime.Place(5250, 4200, 1500, 300, ui::Look{}.clear().right());

    cmdlogin.on_Click(this, &FRMLOGIN::cmdlogin_Click);
    txtpassword.on_KeyPress(this, &FRMLOGIN::txtpassword_KeyPress);
    cmbusername.on_Click(this, &FRMLOGIN::cmbusername_Click);
    cmdend.on_Click(this, &FRMLOGIN::cmdend_Click);
    Label4.on_Click(this, &FRMLOGIN::Label4_Click);
    Label4.on_MouseMove(this, &FRMLOGIN::Label4_MouseMove);
    Image1.on_MouseMove(this, &FRMLOGIN::Image1_MouseMove);
    tt.on_Timer(this, &FRMLOGIN::tt_Timer);
}

void FRMLOGIN::Form_Load() {
    setLeft(ui::screen_width() / 2 - Width() / 2);
    setTop(ui::screen_height() / 2 - Height() / 2);
    // Must come before the read of setting_username below, which uses this connection.
    db_connect();
    // A fixed list, not read from the table: a name offered here may have no row, and its log-in
    // then fails.
    for (const char* name : {"Admin", "Master", "User1", "User2", "User3", "User4", "User5", "User6",
                             "User7", "User8", "User9"})
        cmbusername.AddItem(name);
    {
        // The row with the highest srno supplies the name first shown; an empty table leaves the
        // box blank. The inner block ends the record set's life here.
        auto rs = database::conn().read("select * from setting_username ORDER BY srno DESC");
        cmbusername.setText(rs.eof() ? std::string() : rs.field("UserName").text_or(""));
    }
    const rt::DateTime now = rt::now();
    const rt::Date load_date = now.date;
    labdate.setCaption(rt::format_date(load_date, rt::short_date_format()));
    labtime.setCaption(rt::format_time(now.time, "hh:mm:ss"));

    // The program expects day, month and four-digit year: the date written
    // that way must read exactly as the system writes it.
    const std::string sep = date_separator();
    // On 5 March 2024 a system form of m/d/yyyy shows "3/5/2024" against "05/03/2024" and is
    // refused, while dd-mm-yyyy passes, because the separator is taken from the system. Both texts
    // come from one load_date, so midnight cannot make them differ.
    if (rt::format_date(load_date, "dd" + sep + "mm" + sep + "yyyy") != labdate.Caption()) {
        ui::msgbox("To Set System Date DD/MM/YYYY Click ", ui::OkOnly, "tavrin");
        start_control_panel();
        ui::end_program();
    }
}

void FRMLOGIN::cmdlogin_Click() {
    auto rs = database::conn().read("select * from setting_username where username=?", cmbusername.Text());
    const db::Value stored = rs.field("password");  // no such user: 3021, "no data"
    // A NULL password matches nothing, not even an empty entry.
    const bool match = !stored.is_null() && db::verify_password(stored.raw(), txtpassword.Text());
    if (!match) {
        ui::msgbox("Invalid password", ui::OkOnly, "Password");
        txtpassword.setText("");
        txtpassword.SetFocus();
        return;
    }
    // Read before the record set is closed. The session gets the name as the table spells it, not
    // as the box shows it.
    const std::string stored_name = rs.field("username").text_or("");
    rs.close();
    // the moment of the press (the window's labels show when it opened and
    // the last tick of its clock: a log-in after midnight is of the new day)
    session_rows::log_in(database::conn(), cmbusername.Text(), rt::now());
    // Has to precede session::current() below, which supplies the main window's label.
    session::start(database::conn(), stored_name, till::till_name());
    frmmen().Show();
    frmmen().labusername.setCaption(session::current().user());
    Unload();
}

void FRMLOGIN::txtpassword_KeyPress(int& key_ascii) {
    // 13 is the Enter key, so it logs in like the button.
    if (key_ascii == 13) cmdlogin_Click();
}

void FRMLOGIN::cmbusername_Click() { txtpassword.SetFocus(); }

void FRMLOGIN::cmdend_Click() { ui::end_program(); }

void FRMLOGIN::Label4_Click() {
    frmlog().Show();
    frmlog().txtusername.setText(cmbusername.Text());
    // The name is carried over and locked, so the other window works on the user chosen here.
    frmlog().txtusername.setEnabled(false);
    frmlog().txtoldpw.SetFocus();
}

void FRMLOGIN::Label4_MouseMove(int, int, float, float) {
    Label4.setBackStyleOpaque(true);
    Label4.setBackColor(ui::vbRed);
}

// Image1 fills the window behind the label, so the pointer leaving the label moves over it, and
// that clears the red.
void FRMLOGIN::Image1_MouseMove(int, int, float, float) { Label4.setBackStyleOpaque(false); }

// Only the time is renewed; labdate keeps the day the window was loaded.
void FRMLOGIN::tt_Timer() { labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss")); }
