#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>
// The month-end report: one row per day of a month or of a range of dates
// (sales, returns, purchases, purchase returns, their counts and
// quantities, tax, discount, the actual figures and the stock value at
// cost), the period's totals under the list, and a preview of it.
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmmonth final : public ui::Form {
public:
    frmmonth();

    ui::Label labname{this, "labname"};
    ui::Label labmonth{this, "labmonth", "Month End Report"};
    ui::Image imgmon{this, "imgmon"};
    ui::Image imgmon1{this, "imgmon1"};
    ui::Label labdate1{this, "labdate1", "Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", "Time"};
    ui::Label labtime{this, "labtime"};
    ui::Label labyears{this, "labyears"};
    ui::Label labtos{this, "labtos", "To"};
    ui::Label labmonths{this, "labmonths"};
    ui::Label labcha{this, "labcha"};
    ui::Label labmon{this, "labmon"};
    ui::Label labmon1{this, "labmon1"};
    ui::Label labcc{this, "labcc"};
    ui::ListView lvmonth{this, "lvmonth"};
    ui::Frame fra{this, "fra"};
    ui::Label labtotal{&fra, "labtotal", "Total"};
    ui::Label labs{&fra, "labs"};
    ui::Label labsr{&fra, "labsr"};
    ui::Label labp{&fra, "labp"};
    ui::Label labpr{&fra, "labpr"};
    ui::Label labns{&fra, "labns"};
    ui::Label labnsr{&fra, "labnsr"};
    ui::Label labnp{&fra, "labnp"};
    ui::Label labnpr{&fra, "labnpr"};
    ui::Label labqs{&fra, "labqs"};
    ui::Label labqsr{&fra, "labqsr"};
    ui::Label labqp{&fra, "labqp"};
    ui::Label labqpr{&fra, "labqpr"};
    ui::Label labta{&fra, "labta"};
    ui::Label labdg{&fra, "labdg"};
    ui::Label labas{&fra, "labas"};
    ui::Label labap{&fra, "labap"};
    ui::Label labscv{&fra, "labscv"};
    ui::HScrollBar hs{this, "hs"};
    // The documents of no day, which no listing holds; empty when none.
    ui::Label lableft_out{this, "lableft_out"};
    ui::Label labrenge{this, "labrenge", " Range"};
    ui::DTPicker dtfdate{this, "dtfdate", ui::dtpShortDate};
    ui::Label labto{this, "labto", "To"};
    ui::DTPicker dtldate{this, "dtldate", ui::dtpShortDate};
    ui::CommandButton cmdSet{this, "cmdSet", "Set"};
    ui::Label labyear{this, "labyear", "Year"};
    ui::ComboBox cmbyear{this, "cmbyear", ui::vbComboDropdownList};
    ui::Label labmonth_no1{this, "labmonth_no1", "Month"};
    ui::ComboBox cmbmonth{this, "cmbmonth", ui::vbComboDropdownList};
    ui::CommandButton cmdsetm{this, "cmdsetm", "Set"};
    ui::CommandButton cmdny{this, "cmdny"};
    ui::CommandButton cmdpy{this, "cmdpy"};
    ui::CommandButton cmdnm{this, "cmdnm"};
    ui::CommandButton cmdpm{this, "cmdpm"};
    ui::CommandButton cmdprint{this, "cmdprint"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::ProgressBar pg{this, "pg"};
    ui::DTPicker dtlv{this, "dtlv", ui::dtpShortDate};
    ui::Timer t{this, "t", 1000, true};

    // The month preview.
    report::ReportEngine crmonth;

    // Lists the days of the month in labmon of the year in cmbyear.
    void fmonth();
    // Lists the days from dtfdate to dtldate.
    void date_f();
    // The month view's header.
    void dates();

private:
    void Form_Load() override;
    void Form_Activated() override;
    void list(const rt::Date& from, const rt::Date& to, bool range);
    // Each column of figures as wide as the widest figure it may show whole
    // and as `shown` (by column: what the listing shows now needs), the list
    // as wide as its columns, the totals under them, the scroll bar to the
    // list's end.
    void place_columns(const std::map<int, float>& shown = {});
    std::vector<float> placed_;  // the columns' widths place_columns() last set
    // Each listed day as its print's table takes it, kept beside its row:
    // the day and its seventeen figures (the list's columns 2 to 18) in C
    // form, marked "(incomplete)" where the list marks them. The print
    // writes these, never a cell read back.
    struct ListedDay {
        rt::Date day;
        std::array<std::string, 17> figures;
    };
    std::vector<ListedDay> listed_;
    void cmbmonth_Click();
    void labmon1_Change();
    void show_month(int month);
    void show_step_month(int month);
    int month_ = 1;            // the month listed (labmon shows it)
    int step_month_ = 1;       // the month the arrows step from (labmon1)
    float list_left_ = 0;      // the list's place before any scroll (labcc)
    void cmdnm_Click();
    void cmdpm_Click();
    void cmdny_Click();
    void cmdpy_Click();
    void cmdsetm_Click();
    void cmdSet_Click();
    void hs_Change();
    void lvmonth_MouseMove(int button, int shift, float x, float y);
    void cmdprint_Click();
    void cmdexit_Click();
    void t_Timer();
    void step_year(int by);
    bool year_moved(int by);  // the year list moved on by `by`; false at its ends
};
TAVRIN_FORM(frmmonth)
