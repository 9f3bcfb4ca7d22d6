#pragma once
// The hourly window: one day's sales, sales returns, purchases and purchase
// returns spread over nine two-hour slots, sixteen measure rows by nine slot
// columns of labels. A cell is named by its row's prefix and the slot's
// suffix (`labs6a`, `labnsq12p`); the purchase-return quantity of slot 2p is
// `labnprq2`. A slot's column is as wide as the widest caption it shows;
// where the window cannot show every column, the scroll bar under the grid
// steps through the slots, the row captions staying.
#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "form/reports/period_figures.h"
#include "platform/ui/ui.h"

class frmhouly final : public ui::Form {
public:
    frmhouly();

    ui::Label labname{this, "labname", "Hourly Transaction  Report"};
    ui::Label labdate1{this, "labdate1", "Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", "Time"};
    ui::Label labtime{this, "labtime"};
    ui::Frame fra1{this, "fra1"};
    ui::Label labdataf{this, "labdataf", "Date"};
    ui::DTPicker dtdate{this, "dtdate", ui::dtpShortDate};
    ui::CommandButton cmdtoday{this, "cmdtoday", "Today"};
    ui::CommandButton cmdyesterday{this, "cmdyesterday", "Yesterday"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::HScrollBar hs{this, "hs"};
    // What the hours leave out: the documents of the day whose time no form
    // reads, and those of no day; empty when nothing is left out.
    ui::Label lableft_out{this, "lableft_out"};
    ui::Timer tt{this, "tt", 1000, true};

    // A value cell or column head of the grid by its name ("labs6a",
    // "labhead6a"); error 35601 when the grid has no such label.
    ui::Label& cell(const std::string& name);
    // The name of the cell of a row prefix and a slot (0..8).
    static std::string cell_name(const std::string& prefix, int slot);

    // The grid fillers, in the order of a fill; each reports its own
    // failure and returns.
    void houly_load();
    void fseles_re();
    void fseles_p();
    void fpurcha_retun();
    void athural();
    // Says in lableft_out what the grid leaves out.
    void left_out();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void grid_fill();
    void cmdtoday_Click();
    void cmdyesterday_Click();
    void dtdate_Change();
    void cmdexit_Click();
    void tt_Timer();
    void hs_Change();
    // Each slot's column as wide as what it shows, then the columns placed
    // from the slot the scroll bar is on.
    void place_columns();
    void show_columns();
    // The head and the cells of a slot's column, top to bottom.
    std::vector<ui::Label*> column(int slot);
    // The width the slots' columns have: a frame as wide as the title, less
    // the row captions.
    float slots_room() const;
    // One of the three fillers of sales returns, purchases and purchase
    // returns: its amount, count and quantity rows.
    void fill_member(period::Docs docs, period::Qty qty, const char* amount, const char* count,
                     const char* quantity, std::array<period::Totals, period::kSlots>& kept);
    // The figures of the day by slot; the documents in no hour counted.
    period::DaySlots slots_of(period::Docs docs, period::Qty qty);
    // What each row of documents shows, kept for the actual rows (a row
    // whose filler failed shows nothing and keeps nothing).
    std::array<period::Totals, period::kSlots> sales_{}, sales_returns_{}, purchases_{}, purchase_returns_{};
    // How many documents of the day each filler found in no hour.
    std::int64_t no_time_ = 0;

    std::deque<ui::Label> grid_;  // heads, row captions and value cells
    std::map<std::string, ui::Label*> cells_;
    std::array<float, period::kSlots> widths_{};  // each slot's column, its gap after it included
};
TAVRIN_FORM(frmhouly)
