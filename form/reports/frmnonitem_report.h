#pragma once
// The non-inventory items report: what each non-inventory item (codes 1 to
// 100) sold on one day, with the day's total, stepped a day at a time or
// picked, and previewed. Opened from the day end window.
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmnonitem_report final : public ui::Form {
public:
    frmnonitem_report();

    ui::Label labname{this, "labname"};
    ui::Image img1{this, "img1"};
    ui::Label labdate1{this, "labdate1", " Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", " Time"};
    ui::Label labtime{this, "labtime"};
    ui::Label labdatename{this, "labdatename"};
    ui::Label labday_name{this, "labday_name"};
    ui::ListView lvnon{this, "lvnon"};
    ui::Label labtotal1{this, "labtotal1", "Total"};
    ui::Label labtotal{this, "labtotal"};
    ui::Label labdate_chan{this, "labdate_chan", "Date"};
    ui::DTPicker dtdate{this, "dtdate", ui::dtpShortDate};
    ui::DTPicker dtdd{this, "dtdd", ui::dtpShortDate};
    ui::CommandButton cmdlastday{this, "cmdlastday"};
    ui::CommandButton cmdtoday{this, "cmdtoday"};
    ui::CommandButton cmdreviweday{this, "cmdreviweday"};
    ui::CommandButton cmdprint{this, "cmdprint"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::Timer tim{this, "tim", 1000, true};

    // The day's preview.
    report::ReportEngine crnon;

    // Writes the weekday name of the working date into labday_name.
    void fday();
    // Lists the working date's non-inventory sales and their total.
    void item_f();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void move_to(const rt::Date& day);
    void labdatename_Change();
    void dtdate_Change();
    void cmdlastday_Click();
    void cmdreviweday_Click();
    void cmdtoday_Click();
    void cmdprint_Click();
    void cmdexit_Click();
    void tim_Timer();
};
TAVRIN_FORM(frmnonitem_report)
