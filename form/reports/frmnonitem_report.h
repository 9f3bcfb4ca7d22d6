#pragma once
// The non-inventory items report: what each non-inventory item (codes 1 to
// 100) sold on one day, with the day's total, stepped a day at a time or
// picked, and previewed. Opened from the day end window.
#include "form/reports/day_window.h"
#include "platform/report/engine.h"

class frmnonitem_report final : public DayWindow {
public:
    frmnonitem_report();

    ui::ListView lvnon{this, "lvnon"};
    ui::Label labtotal1{this, "labtotal1", "Total"};
    ui::Label labtotal{this, "labtotal"};
    // The invoices of no day, which no day's list holds; empty when none.
    ui::Label lableft_out{this, "lableft_out"};
    ui::Timer tim{this, "tim", 1000, true};

    // Lists the working date's non-inventory sales and their total.
    void item_f();

    // The day's preview.
    report::ReportEngine crnon;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void list_day() override { item_f(); }
    void cmdprint_Click();
};
TAVRIN_FORM(frmnonitem_report)
