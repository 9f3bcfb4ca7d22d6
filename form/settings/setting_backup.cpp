#include "form/settings/setting_backup.h"

#include <cstdlib>
#include <optional>

#include "form/common/connection_and_errors.h"
#include "form/domain/refusal.h"
#include "form/domain/settings_posting.h"
#include "form/settings/auto_backup.h"
#include "platform/db/database.h"
#include "platform/db/disk.h"
#include "platform/db/value.h"
#include "platform/rt/text.h"
#include "platform/server/backup_disk.h"
#include "platform/server/files.h"
#include "platform/server/server.h"

namespace {
const char* const kYesNo[] = {"1 - Yes", "2 - No"};
}

SettingBackupTab::SettingBackupTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageBackup) {
    lbk_backup1.Move(500, 600, 1800, 375);
    labbackup1.Move(2400, 600, 9000, 375);
    lbk_backup2.Move(500, 1080, 1800, 375);
    labbackup2.Move(2400, 1080, 9000, 375);
    lbk_data.Move(500, 1560, 1800, 375);
    labdata.Move(2400, 1560, 9000, 375);
    for (ui::Label* l : {&labbackup1, &labbackup2, &labdata}) l->setBackColor(ui::vbWhite);
    for (ui::Label* l : {&lbk_backup1, &lbk_backup2, &lbk_data, &lbk_folder, &lbk_end_ask})
        l->setFontBold(true);

    optbp1.Move(500, 2160, 1900, 315);
    optbp2.Move(2500, 2160, 1900, 315);
    optdatebase.Move(4500, 2160, 1900, 315);
    dri1.Move(500, 2640, 4200, 315);
    Dir1.Move(500, 3040, 4200, 3600);
    lbk_folder.Move(500, 6800, 1400, 375);
    txtnew_balder.Move(1950, 6760, 2750, 375);
    cmdnew_folder.Move(1950, 7240, 1500, 420);

    lbk_end_ask.Move(5200, 2640, 3900, 375);
    cmbend_ask.Move(9200, 2600, 1800, 375);

    frasell.Move(5200, 3200, 6400, 1800);
    lbk_sell.Move(200, 400, 3800, 375);
    cmbsell.Move(4100, 360, 1800, 375);
    fra1.Move(100, 900, 6100, 750);
    lbk_file_qty.Move(100, 260, 3800, 375);
    cmbfile_qty.Move(4000, 220, 1800, 375);

    fra2.Move(5200, 5200, 6400, 2000);
    lbk_auto_backup.Move(200, 400, 3800, 375);
    cmbauto_backup.Move(4100, 360, 1800, 375);
    lbk_backup_time.Move(200, 900, 3800, 375);
    cmbbackup_time.Move(4100, 860, 1800, 375);
    lbk_auto_fileqty.Move(200, 1400, 3800, 375);
    cmbauto_fileqty.Move(4100, 1360, 1800, 375);

    cmdsave_backup.Move(5280, 8500, 1695, 495);
    labdisk.Move(500, 7760, 4200, 1095);
    labdisk.setForeColor(ui::vbRed);
    labdisk.setVisible(false);

    cmbsell.on_Click(this, &SettingBackupTab::cmbsell_Click);
    Dir1.on_Change(this, &SettingBackupTab::Dir1_Change);
    dri1.on_Change(this, &SettingBackupTab::dri1_Change);
    cmdnew_folder.on_Click(this, &SettingBackupTab::cmdnew_folder_Click);
    cmdsave_backup.on_Click(this, &SettingBackupTab::cmdsave_backup_Click);
}

// Nothing is proposed: a backup beside the database (in the shop's own
// folder) goes with the disk it should outlive; the user picks the folders.
std::string SettingBackupTab::default_backup_folder() { return ""; }

// The window's load: "Backup Path 1" chosen, the entries of the lists.
void SettingBackupTab::load() {
    optbp1.setValue(true);
    for (ui::ComboBox* c : {&cmbend_ask, &cmbsell, &cmbauto_backup}) {
        c->Clear();
        for (const char* item : kYesNo) c->AddItem(item);
    }
    for (ui::ComboBox* c : {&cmbfile_qty, &cmbauto_fileqty}) {
        c->Clear();
        for (int i = 0; i <= 10; ++i) c->AddItem(std::to_string(i));
    }
}

// Each choice of the page shows the newest stored row (or the defaults),
// then points the drive and folder lists at the first backup folder.
void SettingBackupTab::tab_chosen() {
    show(settings_posting::read_backup_options(database::conn()));
    // The lists follow the first folder; nothing is copied into the boxes,
    // and a folder or drive that is not there leaves the lists as they are.
    positioning_ = true;
    try {
        // with no folder stored the lists start at the user's home folder
        const char* home = std::getenv("HOME");
        Dir1.setPath(!labbackup1.Caption().empty() ? labbackup1.Caption() : home ? std::string(home) : "/");
        const std::string drive = drive_of_folder(dri1, Dir1.Path());
        if (!drive.empty()) dri1.setDrive(drive);
    } catch (const rt::Error&) {
    }
    positioning_ = false;
}

// A column left empty (NULL, as another tool may write it) leaves its list
// without a choice; an empty time, or one that cannot be read as a time
// ("noon"), shows the default time.
void SettingBackupTab::show(const settings_posting::BackupOptions& o) {
    stored_ = o;
    labbackup1.setCaption(o.folder1);
    labbackup2.setCaption(o.folder2);
    choose_stored(cmbend_ask, o.exit_backup);
    choose_stored(cmbsell, o.invoice_backup);
    choose_stored(cmbfile_qty, o.invoice_kept);
    labdata.setCaption(o.data_folder);
    choose_stored(cmbauto_backup, o.auto_backup);
    rt::Time shown{12, 0, 0};
    if (const auto t = db::stored_time(db::Value::from_stored(o.auto_time, db::Value::Kind::Time))) shown = *t;
    cmbbackup_time.setValue(shown);
    choose_stored(cmbauto_fileqty, o.auto_kept);
    shown_ = boxes();
    say_disks();
}

// Looked at only: the disk a folder is on is remembered when it is saved.
void SettingBackupTab::say_disks() {
    std::string said;
    const std::string database = server::database_path(database::conn());
    const std::string folders[] = {labbackup1.Caption(), labbackup2.Caption()};
    for (int n = 0; n < 2; ++n) {
        if (!backup_folder_set(folders[n])) continue;
        const std::string path = "Backup Path " + std::to_string(n + 1);
        switch (server::look_at_backup_folder(folders[n], database)) {
        case server::DiskPlace::DatabaseDisk:
            said += (said.empty() ? "" : "\n") + path +
                    " is on the same disk as the shop's database: a backup there is lost with that disk. Choose "
                    "a folder on another disk.";
            break;
        case server::DiskPlace::DiskLeft:
            said += (said.empty() ? "" : "\n") + path +
                    " was on a disk of its own at earlier backups and is on the disk of the shop's database now: "
                    "that disk is not mounted. Mount it, or choose another folder.";
            break;
        default:
            break;
        }
    }
    labdisk.setCaption(said);
    labdisk.setVisible(!said.empty());
}

settings_posting::BackupOptions SettingBackupTab::boxes() const {
    return {labbackup1.Caption(), labbackup2.Caption(), cmbend_ask.Text(),     cmbsell.Text(),
            cmbfile_qty.Text(),   labdata.Caption(),    cmbauto_backup.Text(), cmbbackup_time.Text(),
            cmbauto_fileqty.Text()};
}

void SettingBackupTab::place_buttons(const SaveButtonRow& row) { cmdsave_backup.setTop(row.top); }

void SettingBackupTab::cmbsell_Click() { fra1.setVisible(cmbsell.Text() == "1 - Yes"); }

void SettingBackupTab::Dir1_Change() {
    if (!positioning_) folder_chosen();
}

// A drive that is not there any more (unplugged since the list was filled)
// is named; the lists stay where they were.
void SettingBackupTab::dri1_Change() {
    if (positioning_) return;
    try {
        Dir1.setPath(dri1.Drive());
    } catch (const rt::Error&) {
        if (server::folder_exists(dri1.Drive())) throw;
        ui::msgbox(folder_gone(dri1.Drive()), ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    folder_chosen();
}

// The folder list's path goes into the box of the chosen option.
void SettingBackupTab::folder_chosen() {
    if (optbp1.Value()) labbackup1.setCaption(Dir1.Path());
    if (optbp2.Value()) labbackup2.setCaption(Dir1.Path());
    if (optdatebase.Value()) labdata.setCaption(Dir1.Path());
    say_disks();
}

// A new folder inside the folder list's folder; the typed name cannot
// leave it. A folder that cannot be made is said in words: which folder,
// and why (see new_folder_trouble); the name stays in the box.
void SettingBackupTab::cmdnew_folder_Click() {
    if (txtnew_balder.Text().empty()) {
        txtnew_balder.setBackColor(ui::vbRed);
        return;
    }
    const std::string parent = Dir1.Path(), name = txtnew_balder.Text();
    try {
        server::make_folder(parent, name);
    } catch (const rt::Error& e) {
        const std::string words = new_folder_trouble(parent, name);
        if (words.empty()) throw;
        ui::msgbox(words, ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    txtnew_balder.setText("");
    Dir1.Refresh();
}

// Only the options the user changed are written; one another till changed
// since it was shown refuses the save, and the page shows the options as
// they are now.
void SettingBackupTab::cmdsave_backup_Click() {
    if (!frame_.save_allowed()) return;
    settings_posting::BackupOptions saved;
    try {
        saved = settings_posting::save_backup_options(database::conn(), stored_,
                                                      settings_posting::edited(stored_, shown_, boxes()));
    } catch (const refusal::SaveRefused& refused) {
        if (refused.kind != refusal::RefusalKind::Changed) throw;
        show(settings_posting::read_backup_options(database::conn()));
        frame_.say_refused(refused);
        return;
    }
    show(saved);
    frame_.say_saved();
    // saved all the same (the shop may choose its folders later), but said:
    // every backup writes into these folders
    if (rt::trim(saved.folder1).empty() && rt::trim(saved.folder2).empty())
        ui::msgbox("Saved without a backup folder: no backup will be made until a folder is set (Backup Path 1 "
                   "or Backup Path 2).",
                   ui::OkOnly + ui::Exclamation, "Message");
    // the disk each folder is on is remembered now: a backup later finds
    // it away when its mount point is left empty; one away already is said
    const std::string folders[] = {saved.folder1, saved.folder2};
    for (int n = 0; n < 2; ++n) {
        if (!backup_folder_set(folders[n])) continue;
        if (const std::optional<db::DiskAway> away = db::use_folder(folders[n]))
            ui::msgbox("Backup folder " + std::to_string(n + 1) + " " + db::disk_away_words(*away) +
                           ": no backup goes into it until that disk is mounted there.",
                       ui::OkOnly + ui::Exclamation, "Message");
        else
            server::place_of_backup_folder(folders[n], server::database_path(database::conn()));
    }
}
