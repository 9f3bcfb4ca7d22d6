#pragma once
// The audit window that lists the stock-value snapshot rows
// (form/domain/stock_snapshot.h) dated today or later, which exist only when
// the computer's date has gone back. While it lists any, the main window
// shows its warning "Total Value Error" and logs every menu action.
#include <map>

#include "form/domain/stock_snapshot.h"
#include "platform/ui/ui.h"

class frmchack final : public ui::Form {
public:
    frmchack();

    ui::Label labname{this, "labname"};
    ui::Label labtotal_cost{this, "labtotal_cost"};
    ui::Label labdate{this, "labdate", "Date"};
    ui::DTPicker dtdate{this, "dtdate", ui::dtpShortDate};
    ui::Label labtime{this, "labtime", "Time"};
    ui::DTPicker dttime{this, "dttime", ui::dtpTime};
    ui::ListView lv{this, "lv"};
    ui::CommandButton cmdcancel{this, "cmdcancel", "Cancel"};
    ui::CommandButton cmdexit{this, "cmdexit", "Exit"};
    ui::Timer tt{this, "tt", 1000, true};
    // What the list read of each row it shows, by its number (the cells are
    // for the eye, in the desktop's marks; a delete is handed these).
    std::map<std::string, stock_snapshot::SnapshotRow> listed;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void tt_Timer();
    void cmdcancel_Click();
    void cmdexit_Click();
    // A listed row's cells as the row now stands, and what it holds kept.
    void show(ui::ListItem item, const stock_snapshot::ListedRow& row);
};
TAVRIN_FORM(frmchack)
