#pragma once
// The day end window: the seventeen figures of one day (sales, returns,
// purchases, purchase returns as amounts, counts and quantities, tax,
// discount, the actual figures and the balance stock value), stepped a day
// at a time or picked, printed on the POS printer; it opens the hourly grid
// and the non-inventory items report.
#include <deque>

#include "form/reports/day_window.h"
#include "platform/report/engine.h"

class frmday_end final : public DayWindow {
public:
    frmday_end();

    ui::Frame fra1{this, "fra1"};
    ui::Label labhet_detal{&fra1, "labhet_detal", "Detials"};
    ui::Label labhet_amount{&fra1, "labhet_amount", "Amount"};
    // The figure labels, top to bottom; labno1..labno4 are separator rows.
    ui::Label labs{&fra1, "labs"};
    ui::Label labsr{&fra1, "labsr"};
    ui::Label labp{&fra1, "labp"};
    ui::Label labpr{&fra1, "labpr"};
    ui::Label labno1{&fra1, "labno1"};
    ui::Label labns{&fra1, "labns"};
    ui::Label labnsr{&fra1, "labnsr"};
    ui::Label labnp{&fra1, "labnp"};
    ui::Label labnpr{&fra1, "labnpr"};
    ui::Label labno2{&fra1, "labno2"};
    ui::Label labnsq{&fra1, "labnsq"};
    ui::Label labnsrq{&fra1, "labnsrq"};
    ui::Label labnpq{&fra1, "labnpq"};
    ui::Label labnprq{&fra1, "labnprq"};
    ui::Label labno3{&fra1, "labno3"};
    ui::Label labta{&fra1, "labta"};
    ui::Label labdg{&fra1, "labdg"};
    ui::Label labno4{&fra1, "labno4"};
    ui::Label labas{&fra1, "labas"};
    ui::Label labap{&fra1, "labap"};
    ui::Label labbsv{&fra1, "labbsv"};
    // The documents of no day, which no day's figures hold; empty when none.
    ui::Label lableft_out{&fra1, "lableft_out"};
    ui::CommandButton cmdhourly{this, "cmdhourly"};
    ui::CommandButton cmdnonitem{this, "cmdnonitem"};
    ui::Timer tt{this, "tt", 1000, true};

    // The day's print job (a printer job on the POS printer).
    report::ReportEngine crday;

    // Recomputes every figure for the day shown; reports its own failures.
    void loads();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void list_day() override { loads(); }
    void cmdprint_Click();

    std::deque<ui::Label> captions_;
};
TAVRIN_FORM(frmday_end)
