#pragma once
// The inventory window: every stock item with its stock in hand, prices,
// costs, last purchase and sale, stock value and reorder level; locks and
// quick edits, a code filter, a code range and the printed list.
#include <unordered_map>

#include "form/common/lock_boxes.h"
#include "form/common/report_layout.h"
#include "form/stock/inventory.h"
#include "form/domain/master_edit.h"
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmitem_inventry final : public ui::Form {
public:
    frmitem_inventry();

    ui::Label labname{this, "labname"};
    ui::Label labiten_inventry{this, "labiten_inventry"};
    ui::Label labitem_invntry1{this, "labitem_invntry1", "Inventry Items Report"};
    ui::Image imgpc{this, "imgpc"};
    ui::Image imginvetntry{this, "imginvetntry"};
    ui::Label labdate1{this, "labdate1", " Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", " Time"};
    ui::Label labtime{this, "labtime"};
    ui::Label labrange{this, "labrange", " Range"};
    ui::Label labfrange{this, "labfrange"};
    ui::Label labto{this, "labto", "To"};
    ui::Label lablrange{this, "lablrange"};
    ui::ListView lvitem_i{this, "lvitem_i"};
    ui::Frame fmeedit{this, "fmeedit"};
    ui::CommandButton cmdsave{&fmeedit, "cmdsave"};
    ui::TextBox txtitem_name{&fmeedit, "txtitem_name"};
    ui::TextBox txtsell_rete{&fmeedit, "txtsell_rete"};
    ui::TextBox txtsih{&fmeedit, "txtsih"};
    ui::Label labitem_c{&fmeedit, "labitem_c"};
    ui::Label labtotal_item1{this, "labtotal_item1", "Total Items"};
    ui::Label labtotal_item{this, "labtotal_item"};
    ui::Label labactive_item1{this, "labactive_item1", "Active Items"};
    ui::Label labactive_item{this, "labactive_item"};
    ui::Label lablocked_item1{this, "lablocked_item1", "Locked Items"};
    ui::Label lablocked_item{this, "lablocked_item"};
    ui::Label labreoder_iten1{this, "labreoder_iten1", "Re Order Items"};
    ui::Label labreoder_iten{this, "labreoder_iten"};
    ui::Label labreoder_value1{this, "labreoder_value1", "Re Order Value"};
    ui::Label labreoder_value{this, "labreoder_value"};
    ui::Label labsig_cost1{this, "labsig_cost1", "SIH Cost Value"};
    ui::Label labsih_cost{this, "labsih_cost"};
    ui::Label labitm{this, "labitm", "Item"};
    ui::TextBox txtitem{this, "txtitem"};
    ui::CommandButton cmditem_serch{this, "cmditem_serch"};
    ui::CommandButton cmditem_history{this, "cmditem_history"};
    ui::CommandButton cmditem_Range{this, "cmditem_Range"};
    ui::CommandButton cmdprint{this, "cmdprint"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};
    ui::TextBox txtcha{this, "txtcha"};
    ui::Label labre{this, "labre"};
    ui::Timer tt{this, "tt", 1000};
    report::ReportEngine cr1;
    // The name, sell rate and reorder level of the row in the quick edit as
    // the list read them when it was double-clicked.
    master_edit::ItemShown edit_shown;
    // What the list read of each row it shows, by code: its name and figures
    // as values and its lock flag. The cells are for the eye (figures in the
    // desktop's marks); a save is handed these.
    std::unordered_map<std::string, master_edit::ItemShown> listed_items;
    lock_boxes::Listed listed_flags;
    // How the list was listed: the print reads those items again and
    // writes their values for the rows that show as the window shows them
    // (50,000 items are not held twice).
    struct Listing {
        bool listed = false;
        inventory::Listing which = inventory::Listing::All;
        std::string filter, from, to;
    } listing;

    // Every stock item; the items whose code holds the filter text; the
    // items from labfrange to lablrange.
    void cc();
    void cc_short();
    void item_renge();

private:
    void Form_Load() override;
    void Form_Activated() override;
    void layout();
    void cmdsave_Click();
    void lvitem_i_DblClick();
    void cmdprint_Click();
    void cmditem_Range_Click();
    void lablrange_Change();
    void txtitem_KeyDown(int& key_code, int shift);
    void cmditem_serch_Click();
    void cmditem_history_Click();
    void cmdtra_Click();
    bool allowed(const char* table) const;
    // The quick edit of a listed row: its code, its figures in the boxes and
    // what the list read of it (kept for the save to compare).
    void edit_row(ui::ListItem row);
    // The figures the quick edit's boxes were given (a box still showing its
    // text hands back the listed value).
    std::string edit_sell_text_, edit_rol_text_;
    void clear_listed();
    report_layout::Clock clock() { return {labdate1, labdate, labtime1, labtime}; }
};
TAVRIN_FORM(frmitem_inventry)
