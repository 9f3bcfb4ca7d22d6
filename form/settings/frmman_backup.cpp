#include "form/settings/frmman_backup.h"

#include <algorithm>

#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/settings/auto_backup.h"
#include "platform/server/backup.h"
#include "platform/server/files.h"
#include "platform/server/server.h"

TAVRIN_FORM_DEFINE(frmman_backup)

frmman_backup::frmman_backup() : Form("frmman_backup") {
    setCaption(".");
    setBackColor(ui::RGB(192, 192, 255));
    Move(0, 0, 5400, 2700);
    Label1.Place(300, 300, 4800, 495, ui::look::Heading.clear().centred());
    cmdyae.Move(600, 1050, 1815, 555);
    cmdno.Move(2985, 1050, 1815, 555);
    for (ui::CommandButton* b : {&cmdyae, &cmdno}) b->setFontBold(true);
    pb1.Move(300, 1850, 4800, 255);
    pb1.setMin(0);
    pb1.setMax(100);
    pb1.setVisible(false);
    for (ui::Label* l : {&labpath, &labpathd, &labnow, &labserver}) l->setVisible(false);

    cmdyae.on_Click(this, &frmman_backup::cmdyae_Click);
    cmdno.on_Click(this, &frmman_backup::cmdno_Click);
    t1.on_Timer(this, &frmman_backup::t1_Timer);
}

void frmman_backup::Form_Load() {
    auto rs = database::conn().query("select * from setting_backup ORDER BY srno DESC");
    // the first backup folder; the second when only that one is set
    const std::string first = rs.field("Backup1").text_or(), second = rs.field("Backup2").text_or();
    labpath.setCaption(backup_folder_set(first) ? first : second);
    // where the first cannot take the copy, the second does
    folder2_ = backup_folder_set(first) ? second : std::string();
    labpathd.setCaption(rs.field("datapath").text_or());
    rs.close();
    labserver.setCaption(server::server_name());
    labnow.setCaption(server::stamps(rt::now()).digits);
}

// Centred on the main window's size (not its position).
void frmman_backup::Form_Resize() {
    ui::Form& main = main_window();
    setLeft(main.Width() / 2 - Width() / 2);
    setTop(main.Height() / 2 - Height() / 2);
}

void frmman_backup::cmdno_Click() { ui::end_program(); }

// No way back from here: the copy runs on the timer's count and the
// program ends after it. With no backup folder set there is nothing to
// copy into: that is said, and the program ends.
void frmman_backup::cmdyae_Click() {
    cmdyae.setEnabled(false);
    cmdno.setEnabled(false);
    if (!backup_folder_set(labpath.Caption())) {
        ui::msgbox(kNoBackupFolder, ui::OkOnly + ui::Exclamation, "Message");
        ui::end_program();
        return;
    }
    pb1.setValue(0);
    pb1.setVisible(true);
    t1.setEnabled(true);
}

// Every 500 ms after "YES": the copy at 80, the end at 100. A folder that
// got no copy is named with why (the copy goes into the second folder
// where the first cannot take it); the program ends all the same, with
// the data source running.
void frmman_backup::t1_Timer() {
    pb1.setValue(std::min(pb1.Max(), pb1.Value() + 10));
    if (pb1.Value() >= 100) {
        pb1.setVisible(false);
        t1.setEnabled(false);
        ui::end_program();
    }
    if (pb1.Value() == 80) {
        server::ExitBackup job{labpath.Caption(), labnow.Caption(), session::current().user(), rt::now(), folder2_};
        const server::Outcome out = server::exit_backup(database::conn(), job);
        // (the second folder is asked where the first did not take it, or
        // took it on the database's disk)
        const bool asked2 = !out.copies.empty() || std::any_of(out.failed.begin(), out.failed.end(), [&](const auto& f) {
                                return f.folder == job.folder2;
                            });
        say_backup_missed(server::missed_words(job.folder, out.done, asked2 ? job.folder2 : "", !out.copies.empty(),
                                               out, server::backup_room(database::conn())),
                          out.errors);
    }
}
