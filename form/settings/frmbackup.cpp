#include "form/settings/frmbackup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/domain/session_rows.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/common/report_layout.h"
#include "form/settings/auto_backup.h"
#include "platform/server/backup.h"
#include "platform/server/files.h"
#include "platform/server/server.h"

TAVRIN_FORM_DEFINE(frmbackup)

namespace {
const int kBackColour = ui::RGB(243, 235, 107);
}  // namespace

frmbackup::frmbackup() : Form("frmbackup") {
    setCaption("");
    Move(0, 0, 14000, 9500);

    labname.Place(200, 200, 6700, 495, ui::look::Title);
    labdate1.Place(200, 800, 855, 315, ui::look::Caption.on(report_layout::kAmber));
    labdate.Place(1105, 800, 1455, 315, ui::look::Caption.on(report_layout::kPaleYellow));
    labtime1.Place(2660, 800, 855, 315, ui::look::Caption.on(report_layout::kAmber));
    labtime.Place(3565, 800, 1455, 315, ui::look::Caption.on(report_layout::kPaleYellow));

    dri.Move(200, 1215, 3615, 315);
    Dir.Move(3865, 1215, 3615, 4500);
    optbp1.Place(7600, 4000, 1815, 315, ui::Look{}.on(kBackColour));
    optbp2.Place(9615, 4000, 1815, 315, ui::Look{}.on(kBackColour));
    labbp1.Place(7600, 4600, 1455, 315, ui::Look{}.clear());
    labbp2.Place(7600, 5115, 1455, 315, ui::Look{}.clear());
    labbackup1.Place(9105, 4600, 4500, 315, ui::look::Value);
    labbackup2.Place(9105, 5115, 4500, 315, ui::look::Value);

    fra1.Place(200, 6100, 3615, 1335, ui::Look{}.on(kBackColour));
    CMDBACKUP.Place(240, 300, 3135, 555, ui::look::Caption);
    pb1.Move(240, 930, 3135, 255);
    fra2.Place(10200, 6100, 3615, 1335, ui::Look{}.on(kBackColour));
    cmdbackup1.Place(240, 300, 3135, 555, ui::look::Caption);
    pb2.Move(240, 930, 3135, 255);
    for (ui::ProgressBar* p : {&pb1, &pb2}) {
        p->setMin(0);
        p->setMax(100);
        p->setVisible(false);
    }

    cndprint.Move(10542, 7600, 1458, 755);
    cndprint.setToolTipText("Print");
    cmdexit.Move(12342, 7600, 1458, 755);
    cmdexit.setToolTipText("Exit");
    labmessage1.Place(200, 8700, 1455, 315, ui::look::Caption.clear());
    labmessage.Place(1705, 8700, 6000, 315, ui::look::Caption.clear().in(ui::vbRed));
    img.Move(9000, 200, 2700, 1350);
    img.setStretch(true);
    ui::PictureDesign design;
    design.text = "Backup";
    design.glyph = ui::Glyph::Save;
    img.setPicture(ui::draw_picture(design, 180, 90));

    for (ui::Label* l : {&labserver, &labdata, &labnow, &ff, &labend}) l->setVisible(false);

    CMDBACKUP.on_Click(this, &frmbackup::CMDBACKUP_Click);
    tb.on_Timer(this, &frmbackup::tb_Timer);
    cmdbackup1.on_Click(this, &frmbackup::cmdbackup1_Click);
    cndprint.on_Click(this, &frmbackup::cndprint_Click);
    dri.on_Change(this, &frmbackup::dri_Change);
    Dir.on_Change(this, &frmbackup::Dir_Change);
    labbackup1.on_Change(this, &frmbackup::labbackup1_Change);
    labmessage.on_Change(this, &frmbackup::labmessage_Change);
    tt.on_Timer(this, &frmbackup::tt_Timer);
    cmdexit.on_Click(this, &frmbackup::cmdexit_Click);
}

// Date, clock, shop name, colours and pictures; then the settings: both
// backup folders, the stamps of this moment, the server name and the data
// folder; last the lists are set to the first backup folder, which must
// exist.
void frmbackup::Form_Load() {
    const rt::DateTime now = rt::now();
    loaded_day_ = now.date;
    labdate.setCaption(rt::short_date(now.date));
    labtime.setCaption(rt::format_time(now.time, "hh:mm:ss"));
    show_shop_name(labname);

    setBackColor(kBackColour);
    cmdexit.setPicture(button_pictures().ListImages("exitb"));
    cndprint.setPicture(button_pictures().ListImages("printb"));
    optbp1.setValue(true);

    auto rs = database::conn().query("select * from setting_backup ORDER BY Srno DESC");
    if (rs.eof()) return;
    settings1_ = rs.field("Backup1").text_or();
    settings2_ = rs.field("Backup2").text_or();
    labbackup1.setCaption(settings1_);
    labbackup2.setCaption(settings2_);
    const server::Stamps st = server::stamps(now);
    labnow.setCaption(st.dashed);
    ff.setCaption(st.digits);
    labserver.setCaption(server::server_name());
    labdata.setCaption(rs.field("datapath").text_or());
    rs.close();
    point_lists_at_first_folder(true);
}

// Folder check: only a missing folder is said (when asked); the drive list
// follows the folder without moving the folder list. With no first folder
// set the lists start at the user's home folder, and nothing is said (the
// buttons say it).
void frmbackup::point_lists_at_first_folder(bool say_missing) {
    placing_ = true;
    try {
        const char* home = std::getenv("HOME");
        const bool set = backup_folder_set(labbackup1.Caption());
        Dir.setPath(set ? labbackup1.Caption() : home ? std::string(home) : "/");
        positioning_ = true;
        const std::string drive = drive_of_folder(dri, Dir.Path());
        if (!drive.empty()) dri.setDrive(drive);
        positioning_ = false;
    } catch (const rt::Error& e) {
        positioning_ = false;
        if (e.number == rt::ErrPathNotFound && backup_folder_set(labbackup1.Caption())) {
            if (say_missing) ui::msgbox("Backup path invaild", ui::OkOnly, "message");
            labbackup1.setBackColor(ui::vbRed);
        }
    }
    placing_ = false;
}

// The folders saved since the window read them (the window may have been
// loaded hidden hours before, for the automatic backup) take the place of
// the old ones; a folder the user picked here stays.
void frmbackup::follow_settings(bool say_missing) {
    auto rs = database::conn().read_first("select Backup1, Backup2 from setting_backup ORDER BY Srno DESC");
    if (rs.eof()) return;
    const std::string folder1 = rs.field("Backup1").text_or(), folder2 = rs.field("Backup2").text_or();
    rs.close();
    if (folder2 != settings2_) {
        settings2_ = folder2;
        if (!picked2_) labbackup2.setCaption(folder2);
    }
    if (folder1 != settings1_) {
        settings1_ = folder1;
        if (!picked1_) {
            labbackup1.setCaption(folder1);
            point_lists_at_first_folder(say_missing);
        }
    }
}

// Each opening (and each return to the window) shows the folders in force.
void frmbackup::Form_Activated() { follow_settings(true); }

// Size and place from the main window, then the controls by arithmetic on
// the window's size.
void frmbackup::Form_Activate() {
    ui::Form& main = main_window();
    Move(main.Left(), main.Top(), main.Width(), main.Height() - 500);
    const float w = Width(), h = Height();
    labname.Move(Left() + 200, Top() + 200, w / 2 - 300, labname.Height());
    labdate1.Move(labname.Left(), labname.Top() + labname.Height() + 100);
    labdate.Move(labdate1.Left() + labdate1.Width() + 50, labdate1.Top());
    labtime1.Move(labdate.Left() + labdate.Width() + 100, labdate.Top());
    labtime.Move(labtime1.Left() + labtime1.Width() + 50, labdate.Top());
    dri.Move(labname.Left(), labdate1.Top() + labdate1.Height() + 100);
    Dir.Move(dri.Left() + dri.Width() + 50, dri.Top());
    cmdexit.Move(w - cmdexit.Width() - 200, h - 200 - cmdexit.Height());
    cndprint.Move(cmdexit.Left() - cndprint.Width() - 200, cmdexit.Top());
    fra1.Move(labname.Left(), cmdexit.Top() - 100 - fra1.Height());
    fra2.Move(w - fra2.Width() - 200, fra1.Top());
    Dir.setHeight(fra1.Top() - Dir.Top() - 100);
    labbp2.setTop(Dir.Top() + Dir.Height() - labbp2.Height());
    labbp1.Move(Dir.Left() + Dir.Width() + 100, labbp2.Top() - labbp1.Height() - 200);
    labbp2.setLeft(labbp1.Left());
    labbackup1.Move(labbp1.Left() + labbp1.Width() + 50, labbp1.Top(),
                    w - (labbp1.Left() + labbp1.Width() + 250), labbackup1.Height());
    labbackup2.Move(labbackup1.Left(), labbp2.Top(), labbackup1.Width(), labbackup2.Height());
    optbp1.Move(labbp1.Left(), labbp1.Top() - optbp1.Height() - 300);
    optbp2.Move(optbp1.Left() + optbp1.Width() + 200, optbp1.Top());
    img.Move(w - img.Width() - 2000, labname.Top());
    labmessage1.Move(labname.Left(), h - labmessage1.Height() - 200);
    // the message as wide as the row leaves it: a folder's name fits on it
    labmessage.Move(labmessage1.Left() + labmessage1.Width() + 50, labmessage1.Top(),
                    std::max(labmessage.Width(), cndprint.Left() - 200 - (labmessage1.Left() + labmessage1.Width() + 50)),
                    labmessage.Height());
    labmessage_Change();
}

// The message as high as its words need (a folder missed with the ways out
// of a disk that is away takes three lines), growing upwards from its row.
void frmbackup::labmessage_Change() {
    constexpr float kLine = 315;
    const float width = std::max(1.0f, labmessage.Width());
    const int lines = std::clamp(int(std::ceil(labmessage.CaptionWidth(labmessage.Caption()) / width)), 1, 4);
    const float bottom = labmessage1.Top() + labmessage1.Height();
    labmessage.Move(labmessage.Left(), bottom - lines * kLine, labmessage.Width(), lines * kLine);
}

// "BACKUP 1": the user is logged out first (the data source is stopped for
// the copies); the copies run on the timer's count.
void frmbackup::CMDBACKUP_Click() {
    follow_settings(false);
    if (!backup_folder_set(labbackup1.Caption()) && !backup_folder_set(labbackup2.Caption())) {
        // nothing to copy into: nothing starts, the user stays logged in
        ui::msgbox(kNoBackupFolder, ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    const int colour = CMDBACKUP.BackColor();
    CMDBACKUP.setBackColor(ui::vbRed);
    CMDBACKUP.setEnabled(false);
    cmdexit.setEnabled(false);
    labend.setCaption("1");
    try {
        session_rows::log_out(database::conn(), session::current().user(), rt::now());
    } catch (const rt::Error&) {
        // Nothing has started: the window stays as it was.
        labend.setCaption("");
        CMDBACKUP.setBackColor(colour);
        CMDBACKUP.setEnabled(true);
        cmdexit.setEnabled(true);
        throw;
    }
    labmessage.setCaption("Server Off Start");
    offline_result_ = "Backup failed";
    pb1.setValue(0);
    tb.setEnabled(true);
    pb1.setVisible(true);
}

// Every 100 ms while "BACKUP 1" runs: the copies at 20, the end at 100.
void frmbackup::tb_Timer() {
    if (pb1.Value() >= 100) {
        tb.setEnabled(false);
        pb1.setVisible(false);
        cmdexit.setEnabled(true);
        labmessage.setCaption(offline_result_);
        return;
    }
    pb1.setValue(pb1.Value() + 1);
    if (pb1.Value() == 20) offline_copies();
}

// Stops the data source, copies its files into <folder>/<dashed stamp> of
// both backup folders, starts it again and logs the backup when the first
// copy is whole. Each failure is reported; the count goes on.
void frmbackup::offline_copies() {
    labmessage.setCaption("Backup 1 Start");
    take_stamps();
    server::ManualBackup job{labbackup1.Caption(), labbackup2.Caption(), labnow.Caption(),
                             session::current().user(), logged_moment()};
    const server::Outcome out = server::offline_backup(database::conn(), job);
    // a copy in either folder is a backup; a folder that got none is named
    // with why, as the sale's backup names it
    const bool in1 = out.done, in2 = !out.copies.empty();
    const std::string missed =
        server::missed_words(job.folder1, in1, job.folder2, in2, out, server::backup_room(database::conn()));
    offline_result_ = !in1 && !in2      ? (missed.empty() ? std::string("Backup failed") : missed)
                      : !out.logged     ? std::string("Backup failed to log")
                      : !missed.empty() ? missed
                                        : std::string("Backup completely");
    labmessage.setCaption(database::conn().is_open() ? "Server On" : "Server Off ");
    say_backup_missed(missed, out.errors);
}

// "BACKUP 2": the online backup into <first folder>/<digits stamp>.dat and
// its copy in the second folder (with only the second folder set, or the
// first not taking it, the backup goes there). Nothing is asked or
// reported by a box; the message says how it went, naming each folder that
// got no copy and why. A backup not made leaves the button to try again.
void frmbackup::cmdbackup1_Click() {
    follow_settings(false);
    const std::string folder1 = labbackup1.Caption(), folder2 = labbackup2.Caption();
    if (!backup_folder_set(folder1) && !backup_folder_set(folder2)) {
        labmessage.setCaption("No backup folder is set: Settings, Backup");
        return;
    }
    const int colour = cmdbackup1.BackColor();
    pb2.setValue(1);
    pb2.setVisible(true);
    pb2.setValue(pb2.Value() + pb2.Max() / 4);
    cmdbackup1.setBackColor(ui::vbRed);
    cmdbackup1.setEnabled(false);
    labmessage.setCaption("Backup Start");
    pb2.setValue(pb2.Value() + pb2.Max() / 4);
    labmessage.setCaption("backup Path 1 Start");
    server::Outcome out;
    try {
        take_stamps();
        server::ManualBackup job{folder1, folder2, ff.Caption(), session::current().user(), logged_moment()};
        out = server::online_backup(database::conn(), job);
    } catch (const rt::Error& e) {
        out.errors.push_back(e);
    }
    pb2.setValue(pb2.Value() + pb2.Max() / 4);
    // a folder that got no copy is named with why, as the sale's backup
    // names it; the copy goes into every folder that takes it
    const bool in1 = out.done, in2 = !out.copies.empty();
    const std::string missed =
        server::missed_words(folder1, in1, folder2, in2, out, server::backup_room(database::conn()));
    if (!in1 && !in2) {
        labmessage.setCaption(missed.empty() ? "Backup failed" : missed);
        cmdbackup1.setBackColor(colour);
        cmdbackup1.setEnabled(true);
    } else if (!out.logged) {
        labmessage.setCaption("backup failed to log");
    } else if (!missed.empty()) {
        labmessage.setCaption(missed);
    } else {
        labmessage.setCaption("backup completely");
    }
    pb2.setValue(pb2.Value() + pb2.Max() / 4 - 1);
    pb2.setVisible(false);
}

void frmbackup::cndprint_Click() {
    cr2.report_file = "D:\\tavrin\\Report\\backup_report.rpt";
    cr2.selection_formula = "";
    cr2.formulas.clear();
    cr2.destination = report::Destination::Window;
    cr2.window_maximized = true;
    cr2.run_report();
}

void frmbackup::dri_Change() {
    if (positioning_) return;
    Dir.setPath(dri.Drive());
    folder_chosen();
}

void frmbackup::Dir_Change() { folder_chosen(); }

// The user's folder for the chosen option, for this window's backups.
void frmbackup::folder_chosen() {
    if (placing_) return;
    if (optbp1.Value()) {
        labbackup1.setCaption(Dir.Path());
        picked1_ = true;
    } else {
        labbackup2.setCaption(Dir.Path());
        picked2_ = true;
    }
}

void frmbackup::labbackup1_Change() { labbackup1.setBackColor(ui::vbWhite); }

void frmbackup::tt_Timer() { labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss")); }

void frmbackup::cmdexit_Click() {
    if (labend.Caption() == "1") ui::end_program();
    set_backup_timer(true);
    Unload();
}

// A backup is named by the moment it is made, not by the window's load
// (which may have happened hours before, hidden, for the automatic backup).
void frmbackup::take_stamps() {
    const server::Stamps st = server::stamps(rt::now());
    labnow.setCaption(st.dashed);
    ff.setCaption(st.digits);
}

// The date of the load and the clock's time, as the log row records them
// (kept beside the labels that show them, never read back from them).
rt::DateTime frmbackup::logged_moment() const { return {loaded_day_, rt::now().time}; }
