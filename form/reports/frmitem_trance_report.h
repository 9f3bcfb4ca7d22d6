#pragma once
// The item transaction window: every purchase, purchase return, sale and
// sales return of one item in a date range after its brought-forward line,
// totals of a column on a header click, the printed list and the item's
// cost batches.
#include <array>

#include "form/domain/item_movements.h"
#include "form/common/report_layout.h"
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmitem_trance_report final : public ui::Form, public report_layout::DateRow {
public:
    frmitem_trance_report();

    ui::Label labname{this, "labname"};
    ui::Label labitem_trancection1{this, "labitem_trancection1", "Item Transaction Report"};
    ui::Image imgten{this, "imgten"};
    ui::Image imgtrn1{this, "imgtrn1"};
    ui::CommandButton cmdSet{this, "cmdSet", "Set"};
    ui::DTPicker dtchack{this, "dtchack"};
    ui::Label labpp{this, "labpp", "1"};
    ui::ListView lvtitm_trancection{this, "lvtitm_trancection"};
    ui::ListView lvbf{this, "lvbf"};
    ui::Label labtotal{this, "labtotal", "Total"};
    ui::Label labtotal_c{this, "labtotal_c"};
    ui::Label labtotal_value{this, "labtotal_value"};
    ui::Label labcode{this, "labcode", "Item"};
    ui::TextBox txtcode{this, "txtcode"};
    ui::Label labbfsih1{this, "labbfsih1", "B/F SIH Qty"};
    ui::Label labbfsih{this, "labbfsih"};
    ui::Label labbfdate1{this, "labbfdate1", "B/F Date"};
    ui::Label labbfdate{this, "labbfdate"};
    ui::Label labbfavrgcost1{this, "labbfavrgcost1", "B/F Avrg cost"};
    ui::Label labbfavrgcost{this, "labbfavrgcost"};
    ui::CommandButton cmditem_seach{this, "cmditem_seach"};
    ui::CommandButton cmditem_history{this, "cmditem_history"};
    ui::CommandButton cmdprint_last{this, "cmdprint_last"};
    ui::CommandButton cmdprint{this, "cmdprint"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};
    ui::Label labsr{this, "labsr"};
    ui::Label labsrr{this, "labsrr"};
    ui::Label labpr{this, "labpr"};
    ui::Label labprr{this, "labprr"};
    ui::Label labsq{this, "labsq"};
    ui::Label labsrq{this, "labsrq"};
    ui::Label labpq{this, "labpq"};
    ui::Label labprq{this, "labprq"};
    ui::Label labbac{this, "labbac"};
    ui::Label labac{this, "labac"};
    ui::Label labstc{this, "labstc"};
    ui::TextBox txtcha{this, "txtcha"};
    ui::Timer tt{this, "tt", 1000};
    report::ReportEngine cr1;
    report::ReportEngine cr2;

    // Fills the list, the brought-forward line and the hidden totals for
    // the code and range on the window.
    void item_find();

private:
    void Form_Load() override;
    void Form_Activated() override;
    void layout();
    void cmdSet_Click();
    void txtcode_LostFocus();
    void txtcode_KeyPress(int& key_ascii);
    void labpp_Change();
    bool stale_ = false;  // the range changed since the list was built (labpp written "1")
    void cmditem_seach_Click();
    void cmditem_history_Click();
    void cmdtra_Click();
    void lvtitm_trancection_ColumnClick(int column);
    void cmdprint_Click();
    void cmdprint_last_Click();
    // The first character of the user's newest print right for this window
    // when it is a digit, else 0 (no row, or a value that cannot be read).
    char print_right() const;
    // Both report buttons need a readable right other than "2".
    bool may_print() const;
    // the columns of the listed movements that left out a figure they could
    // not read (their header totals say so)
    std::array<bool, item_movements::ColumnCount> unknown_{};
    // the listed movements as values, row by row, which a header's total
    // and the print take (never a cell read back), and for each its cells
    // empty for a figure that could not be read, which the print says
    // "unknown"
    std::vector<item_movements::Line> lines_;
    std::vector<std::array<bool, item_movements::ColumnCount>> unknown_cells_;
};
TAVRIN_FORM(frmitem_trance_report)
