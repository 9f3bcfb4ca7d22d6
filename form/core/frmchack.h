#pragma once
// The daily stock-value snapshot (`total_cost`) and the audit window that
// lists snapshot rows dated today or later, which exist only when the
// computer's date has gone back. While it lists any, the main window shows
// its warning "Total Value Error" and logs every menu action.
#include <optional>

#include "platform/rt/number.h"
#include "platform/ui/ui.h"

// Records the totals of the whole stock in `total_cost`, dated yesterday,
// unless the newest row up to yesterday is dated yesterday already. Nothing
// is written when there is no stock row.
void stock_snapshot();

// The live stock value at cost: quantity times cost of every stock row,
// summed exactly (the snapshot alone stores it whole), or nothing when there
// is no stock row.
std::optional<rt::Currency> stock_value();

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

private:
    void Form_Load() override;
    void Form_Activate() override;
    void tt_Timer();
    void cmdcancel_Click();
    void cmdexit_Click();
};
TAVRIN_FORM(frmchack)
