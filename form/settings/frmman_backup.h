#pragma once
// The exit-time backup: shown by the main window's exit when the backup
// options ask for it. "NO" ends the program. "YES" stops the data source,
// copies its data files into a new folder (the digits stamp of the load)
// under the first backup folder (the second when only that one is set),
// starts it again, logs the backup and ends the program; with no backup
// folder set it says so and ends the program. Once "YES" is pressed
// neither button can be pressed again.
#include "platform/ui/ui.h"

class frmman_backup final : public ui::Form {
public:
    frmman_backup();

    ui::Label Label1{this, "Label1", " Do You Want Backup"};
    ui::CommandButton cmdyae{this, "cmdyae", "YES"};
    ui::CommandButton cmdno{this, "cmdno", "NO"};
    ui::ProgressBar pb1{this, "pb1"};
    ui::Timer t1{this, "t1", 500, false};

    // hidden
    ui::Label labpath{this, "labpath"};
    ui::Label labpathd{this, "labpathd"};
    ui::Label labnow{this, "labnow"};
    ui::Label labserver{this, "labserver"};

private:
    void Form_Load() override;
    void Form_Resize() override;
    void cmdyae_Click();
    void cmdno_Click();
    void t1_Timer();

    std::string folder2_;  // the second backup folder, where the first is set
};
TAVRIN_FORM(frmman_backup)
