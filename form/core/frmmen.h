#pragma once
#include <optional>

#include "platform/rt/datetime.h"
#include "platform/server/auto_backup_clock.h"
// The main window: the home of the running program. Its buttons and
// pictures are the menu; it shows the session's user (`labusername`),
// the shop name (`labname`), its geometry, the shared button pictures
// (`imlist`), the dimming overlay (`tpicha`) and the automatic-backup timer
// and labels.
#include "platform/ui/ui.h"

class frmmen final : public ui::Form {
public:
    frmmen();

    // shop name and column headings
    ui::Label labname{this, "labname"};
    ui::Label Label1{this, "Label1", "   Transactions"};
    ui::Label labnew{this, "labnew", "      New"};
    ui::Label labreport{this, "labreport", "     Reports"};
    ui::Label labsetting{this, "labsetting", "  Settings"};

    // pictures (decoration)
    ui::Label LLL{this, "LLL"};
    ui::Label ll1{this, "ll1"};
    ui::Image imglogo{this, "imglogo"};
    ui::Image imgm{this, "imgm"};
    ui::Image imgtrnsaction{this, "imgtrnsaction"};
    ui::Image imgnew{this, "imgnew"};
    ui::Image imgreport{this, "imgreport"};
    ui::Image imgsett{this, "imgsett"};
    ui::Image imgbackup{this, "imgbackup"};
    ui::Image imginv_item{this, "imginv_item"};
    ui::Image imgcustomer{this, "imgcustomer"};
    ui::Image imgsupply{this, "imgsupply"};
    ui::Image imgsales_inv{this, "imgsales_inv"};
    ui::Image imgsales_rtn{this, "imgsales_rtn"};
    ui::Image imgpur_sup{this, "imgpur_sup"};
    ui::Image imgpur_rtn{this, "imgpur_rtn"};
    ui::Image imgre_orde{this, "imgre_orde"};
    ui::Image imgitem_trn{this, "imgitem_trn"};
    ui::Image imggross{this, "imggross"};

    // Transactions column
    ui::PictureBox Picture1{this, "Picture1"};
    ui::PictureBox Picture2{this, "Picture2"};
    ui::PictureBox Picture3{this, "Picture3"};
    ui::PictureBox cmdpuchase_return{this, "cmdpuchase_return"};
    // New column
    ui::PictureBox cmdinventry{this, "cmdinventry"};
    ui::PictureBox cmdcustomer{this, "cmdcustomer"};
    ui::PictureBox cmdsupplier{this, "cmdsupplier"};
    // Reports column
    ui::CommandButton cmddayend{this, "cmddayend"};
    ui::CommandButton cmdmonth_end{this, "cmdmonth_end"};
    ui::CommandButton cmdinventry_report{this, "cmdinventry_report", "Inventry Items"};
    ui::CommandButton cmdcustomers_report{this, "cmdcustomers_report", "Customers"};
    ui::CommandButton cmdsuppliers_report{this, "cmdsuppliers_report", "Suppliers"};
    ui::CommandButton cmdsales_invoices{this, "cmdsales_invoices", "Sales Invoices"};
    ui::CommandButton cmdsales_returns_report{this, "cmdsales_returns_report", "Sales Returns"};
    ui::CommandButton cmdpuchase_supply_report{this, "cmdpuchase_supply_report", "Purchase Supply"};
    ui::CommandButton cmdpuchase_returns_report{this, "cmdpuchase_returns_report", "Purchase Returns"};
    ui::CommandButton cmdreorder{this, "cmdreorder", "Re Order Items"};
    ui::CommandButton cmditem_transactions{this, "cmditem_transactions", "Item Transactions"};
    ui::CommandButton cmdgross_frofit{this, "cmdgross_frofit", "Gross Frofit"};
    // Settings column
    ui::CommandButton CMDBACKUP{this, "CMDBACKUP", "Backup"};
    ui::CommandButton cmdreport{this, "cmdreport", "Transactions Copy"};
    ui::CommandButton cmdverstion{this, "cmdverstion", "New Version"};
    ui::CommandButton cmdabout{this, "cmdabout", "About us"};
    ui::CommandButton cmdexit{this, "cmdexit"};

    // bottom line
    ui::Label labusername1{this, "labusername1", "User Name"};
    ui::Label labusername{this, "labusername"};
    ui::CommandButton cmdtotal_value{this, "cmdtotal_value", "Total Value Error"};
    ui::Label labmessage{this, "labmessage"};
    ui::CommandButton cmdunbalance{this, "cmdunbalance", "Stock UnBalance"};

    // hidden members and timers
    ui::Label labtime{this, "labtime"};
    ui::Label labtime_backup{this, "labtime_backup"};
    ui::Label labcou{this, "labcou"};
    ui::ProgressBar pb1{this, "pb1"};
    ui::Timer timbackup{this, "timbackup", 1000, true};
    ui::Timer Timer1{this, "Timer1", 500, true};
    ui::Timer timpb{this, "timpb", 1000, false};
    ui::PictureBox tpicha{this, "tpicha"};

    // the shared button pictures, by key
    ui::ImageList imlist{this, "imlist", 96, 48};

    // The automatic backup's clock (when it is due, the pause after a
    // failed try, where the last one went), asked at each tick.
    server::AutoBackupClock backup_clock;
    // an automatic backup time that cannot be read, once it was said
    std::string unreadable_backup_time_said;

    // The automatic backup's message in `labmessage`, flashing (timpb). One
    // that `stays` is shown whole (the label grows to fit it, above the
    // bottom line where it is long) and stays after the flashing until it
    // is clicked, which forgets it as unseen (keep_unseen_backup_message).
    void say_backup(const std::string& text, bool stays);
    // The message that stays, said now as `text` without flashing again;
    // "": it goes, as when clicked.
    void restate_backup(const std::string& text);

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Timer1_Timer();
    void timpb_Timer();
    void labmessage_Click();

    // the menu
    void guarded_open(const char* control);
    void labsetting_Click();
    void CMDBACKUP_Click();
    void cmdtotal_value_Click();
    void cmdreport_Click();
    void cmdunbalance_Click();
    void cmdabout_Click();
    void cmdexit_Click();
    void cmdverstion_Click();

    void log_action(const char* action);
    void log_out();

    bool backup_message_stays_ = false;
    void fit_backup_message();
};
TAVRIN_FORM(frmmen)
