#pragma once
// The reorder window: the items due to be ordered again with their last
// purchase and supplier, for all items, an item-code range or one supplier,
// and the printed list.
#include <string>
#include <vector>

#include "form/common/report_layout.h"
#include "form/stock/reorder.h"
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmreoder_item final : public ui::Form {
public:
    frmreoder_item();

    ui::Label labname{this, "labname"};
    ui::Label labreoder_item1{this, "labreoder_item1"};
    ui::Label labreoder_item{this, "labreoder_item", "Re Order Items Report"};
    ui::Image imgre{this, "imgre"};
    ui::Image imgre1{this, "imgre1"};
    ui::Label labdate1{this, "labdate1", " Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", " Time"};
    ui::Label labtime{this, "labtime"};
    ui::Timer tim{this, "tim", 1000};
    ui::Label labrenge_item{this, "labrenge_item", " Range Item"};
    ui::ComboBox labfrange{this, "labfrange"};
    ui::Label labto_i{this, "labto_i", "To"};
    ui::ComboBox lablrange{this, "lablrange"};
    ui::CommandButton cmdSet{this, "cmdSet", "Set"};
    ui::ListView lvreoder{this, "lvreoder"};
    ui::ListView lvsupply{this, "lvsupply"};
    ui::Label labtotal{this, "labtotal", "Total"};
    ui::Label labsih{this, "labsih"};
    ui::Label lablast_pur_qtr{this, "lablast_pur_qtr"};
    ui::Label lablast_pur_rate{this, "lablast_pur_rate"};
    ui::Label labro_qty{this, "labro_qty"};
    ui::Label labamount{this, "labamount"};
    ui::Label labcode{this, "labcode", "Code"};
    ui::TextBox txtcode{this, "txtcode"};
    ui::Label labsupply{this, "labsupply", "Supplier"};
    ui::TextBox txtsupply{this, "txtsupply"};
    ui::Label labon_of_item1{this, "labon_of_item1", "No of Items"};
    ui::Label labon_of_item{this, "labon_of_item"};
    ui::Label labon_of_supply1{this, "labon_of_supply1", "No of Supplly"};
    ui::Label labon_of_suppy{this, "labon_of_suppy"};
    ui::CommandButton cmdsuppli_seach{this, "cmdsuppli_seach"};
    ui::CommandButton cmdsupply_histoy{this, "cmdsupply_histoy"};
    ui::CommandButton cmditem_histry{this, "cmditem_histry"};
    ui::CommandButton cmdprint{this, "cmdprint"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::Label labcha{this, "labcha"};
    ui::Label labb{this, "labb"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};
    ui::TextBox txtcha{this, "txtcha"};
    report::ReportEngine cr2;

    // All items due; those of the code range; those last bought from the
    // supplier in txtcode.
    void item_home();
    void find_item();
    void find_suppli1();

private:
    void Form_Load() override;
    void Form_Activated() override;
    void layout();
    void show(int view);
    void supplier_search();
    void cmdprint_Click();
    bool may_print() const;
    std::string listed_range_;  // the code range the range view last listed
    // the rows the list shows, as values in its order: what the print
    // writes (never a cell read back)
    std::vector<reorder::Row> listed_rows_;
    report_layout::Clock clock() { return {labdate1, labdate, labtime1, labtime}; }
};
TAVRIN_FORM(frmreoder_item)
