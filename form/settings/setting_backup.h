#pragma once
// Settings window: backup options tab (page 7 of sstab). Where backups go
// (two folders), where the data files lie, whether the exit asks for a
// backup, the backup after each invoice with its kept count, and the daily
// automatic backup (on or off, its time, its kept count). Stored in
// `setting_backup`, one row per save, the newest in force: a save puts the
// options the user changed into the row in force.
#include <string>

#include "form/domain/settings_posting.h"
#include "form/settings/setting_frame.h"

class SettingBackupTab : public SettingPart {
public:
    explicit SettingBackupTab(SettingFrame& frame);

    ui::Label lbk_backup1{page_, "lbk_backup1", "Backup Path 1"};
    ui::Label labbackup1{page_, "labbackup1"};
    ui::Label lbk_backup2{page_, "lbk_backup2", "Backup Path 2"};
    ui::Label labbackup2{page_, "labbackup2"};
    ui::Label lbk_data{page_, "lbk_data", "Database Path"};
    ui::Label labdata{page_, "labdata"};
    ui::OptionButton optbp1{page_, "optbp1", "Backup Path 1"};
    ui::OptionButton optbp2{page_, "optbp2", "Backup Path 2"};
    ui::OptionButton optdatebase{page_, "optdatebase", "Database path"};
    ui::DriveListBox dri1{page_, "dri1"};
    ui::DirListBox Dir1{page_, "Dir1"};
    ui::Label lbk_folder{page_, "lbk_folder", "Folder Name"};
    ui::TextBox txtnew_balder{page_, "txtnew_balder"};
    ui::CommandButton cmdnew_folder{page_, "cmdnew_folder", "New Folder"};
    ui::Label lbk_end_ask{page_, "lbk_end_ask", "End Ask Do You Wnat Backup"};
    ui::ComboBox cmbend_ask{page_, "cmbend_ask", ui::vbComboDropdownList};

    ui::Frame frasell{page_, "frasell", "sales inv Backup"};
    ui::Label lbk_sell{&frasell, "lbk_sell", "Do You Want Sell inv  1 by 1 Backup"};
    ui::ComboBox cmbsell{&frasell, "cmbsell", ui::vbComboDropdownList};
    ui::Frame fra1{&frasell, "fra1"};
    ui::Label lbk_file_qty{&fra1, "lbk_file_qty", "Keep Last Backup file QTY"};
    ui::ComboBox cmbfile_qty{&fra1, "cmbfile_qty", ui::vbComboDropdownList};

    ui::Frame fra2{page_, "fra2", "Automatical Backup"};
    ui::Label lbk_auto_backup{&fra2, "lbk_auto_backup", "Do You Want Automatical Backup"};
    ui::ComboBox cmbauto_backup{&fra2, "cmbauto_backup", ui::vbComboDropdownList};
    ui::Label lbk_backup_time{&fra2, "lbk_backup_time", "Backup Time"};
    ui::DTPicker cmbbackup_time{&fra2, "cmbbackup_time", ui::dtpTime};
    ui::Label lbk_auto_fileqty{&fra2, "lbk_auto_fileqty", "Keep Last Backup file QTY"};
    ui::ComboBox cmbauto_fileqty{&fra2, "cmbauto_fileqty", ui::vbComboDropdownList};

    ui::CommandButton cmdsave_backup{page_, "cmdsave_backup", "Save Backup"};
    // Says a backup path on the disk of the shop's database (or one that
    // was on a disk of its own at earlier backups and is on that disk now),
    // as the paths are shown and chosen; hidden while neither is.
    ui::Label labdisk{page_, "labdisk"};

    // The folder both backup paths show until another is chosen: the shop's
    // own folder (where its data folder lies).
    static std::string default_backup_folder();

protected:
    void load();
    void tab_chosen();
    void place_buttons(const SaveButtonRow& row);

private:
    void cmbsell_Click();
    void Dir1_Change();
    void dri1_Change();
    void cmdnew_folder_Click();
    void cmdsave_backup_Click();
    void folder_chosen();
    void say_disks();

    // The options into the boxes; what a save compares with.
    void show(const settings_posting::BackupOptions& o);
    settings_posting::BackupOptions boxes() const;
    settings_posting::BackupOptions stored_, shown_;

    bool positioning_ = false;  // the page sets the lists to the first folder
};
