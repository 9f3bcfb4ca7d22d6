#pragma once
// The manual backup window. "BACKUP 1" logs the user out, stops the data
// source, copies its data files into a new time-stamped folder under each
// backup folder, starts it again and then lets Exit end the program.
// "BACKUP 2" backs the database up while it runs into a time-stamped ".dat"
// file in the first backup folder and copies it into the second. The
// folders can be pointed elsewhere for this window's backups only; the
// print button previews the backup log.
//
// Loaded hidden, the window also holds the server name (`labserver`) and the
// first backup folder (`labbackup1`) for the automatic backup. The folders
// follow the newest settings at each opening and each press (another till
// or the Backup tab may have changed them since the load), except a folder
// the user picked in this window.
#include <string>

#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmbackup final : public ui::Form {
public:
    frmbackup();

    ui::Label labname{this, "labname"};
    ui::Label labdate1{this, "labdate1", " Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", " Time"};
    ui::Label labtime{this, "labtime"};
    ui::DriveListBox dri{this, "dri"};
    ui::DirListBox Dir{this, "Dir"};
    ui::OptionButton optbp1{this, "optbp1", "Backup Path 1"};
    ui::OptionButton optbp2{this, "optbp2", "Backup Path 2"};
    ui::Label labbp1{this, "labbp1", "Backup Path 1"};
    ui::Label labbp2{this, "labbp2", "Backup Path 2"};
    ui::Label labbackup1{this, "labbackup1"};
    ui::Label labbackup2{this, "labbackup2"};
    ui::Frame fra1{this, "fra1"};
    ui::CommandButton CMDBACKUP{&fra1, "CMDBACKUP", "BACKUP 1"};
    ui::ProgressBar pb1{&fra1, "pb1"};
    ui::Frame fra2{this, "fra2"};
    ui::CommandButton cmdbackup1{&fra2, "cmdbackup1", "BACKUP 2"};
    ui::ProgressBar pb2{&fra2, "pb2"};
    ui::CommandButton cndprint{this, "cndprint"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::Label labmessage1{this, "labmessage1", "Message  :-"};
    ui::Label labmessage{this, "labmessage"};
    ui::Image img{this, "img"};
    ui::Timer tb{this, "tb", 100, false};
    ui::Timer tt{this, "tt", 1000, true};

    // hidden
    ui::Label labserver{this, "labserver"};
    ui::Label labdata{this, "labdata"};
    ui::Label labnow{this, "labnow"};
    ui::Label ff{this, "ff"};
    ui::Label labend{this, "labend"};

    report::ReportEngine cr2;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Activated() override;
    void CMDBACKUP_Click();
    void tb_Timer();
    void cmdbackup1_Click();
    void cndprint_Click();
    void dri_Change();
    void Dir_Change();
    void labbackup1_Change();
    void labmessage_Change();
    void tt_Timer();
    void cmdexit_Click();

    void offline_copies();
    void folder_chosen();
    void follow_settings(bool say_missing);
    void point_lists_at_first_folder(bool say_missing);
    rt::DateTime logged_moment() const;
    rt::Date loaded_day_ = rt::today();  // the day labdate shows
    void take_stamps();

    bool positioning_ = false;  // the load sets the lists to the first folder
    bool placing_ = false;      // the lists follow the first folder, not the user
    // the folders of the settings as last read, and whether the user picked
    // a folder of his own for this window
    std::string settings1_, settings2_;
    bool picked1_ = false, picked2_ = false;
    std::string offline_result_;  // the message "BACKUP 1" ends with
};
TAVRIN_FORM(frmbackup)
