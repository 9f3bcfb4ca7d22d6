#pragma once
// Settings window: non-inventory items tab (page 4 of sstab). Items with
// codes above 0 and at most 100 that have a name, a cost and a sell price
// but no stock. New items are typed into the entry row and collected in the
// pending list; "Save Npn Item" writes them into `non_item` and, as item
// master rows, into `new_item1`. A saved item is edited by typing its code
// again (or double-clicking its row) and deleted with the Delete key.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "form/domain/settings_posting.h"
#include "form/settings/setting_frame.h"
#include "platform/rt/number.h"

class SettingNonItemTab : public SettingPart {
public:
    explicit SettingNonItemTab(SettingFrame& frame);

    ui::ListView LVNON_ITEM{page_, "LVNON_ITEM"};    // the saved items
    ui::ListView lvnon_item1{page_, "lvnon_item1"};  // the pending items
    ui::Label labitem_code{page_, "labitem_code", "Item Code"};
    ui::Label labitem{page_, "labitem", "Item"};
    ui::Label labcose_price{page_, "labcose_price", "Cost price"};
    ui::Label labsell_price{page_, "labsell_price", "Sell Price"};
    ui::TextBox txtitem_code{page_, "txtitem_code"};
    ui::TextBox txtitem{page_, "txtitem"};
    ui::TextBox txtcost_price{page_, "txtcost_price"};
    ui::TextBox txtsell_price{page_, "txtsell_price"};
    ui::CommandButton cmdsave_non{page_, "cmdsave_non", "Save Npn Item"};
    ui::CommandButton cmdcancel{page_, "cmdcancel", "Cancel"};
    ui::Label labcurrent_counter{page_, "labcurrent_counter", "Current Non Item Qty"};
    ui::Label labcu1{page_, "labcu1"};
    ui::Label labcu2{page_, "labcu2", ">>>>"};
    ui::Label labcu3{page_, "labcu3", "100"};
    ui::ProgressBar PB{page_, "PB"};
    ui::Label labnew_counter1{page_, "labnew_counter1", "New Non Item Qty"};
    ui::Label labnew_counter{page_, "labnew_counter"};

    // Reloads the saved list from `non_item1` and highlights its last row.
    void fnon();

protected:
    void load();
    void tab_chosen();
    void place_buttons(const SaveButtonRow& row);

private:
    void txtitem_code_KeyPress(int& key_ascii);
    void txtitem_code_Change();
    void txtitem_code_GotFocus();
    void txtitem_code_LostFocus();
    void txtitem_KeyPress(int& key_ascii);
    void txtitem_Change();
    void txtitem_GotFocus();
    void txtcost_price_KeyPress(int& key_ascii);
    void txtcost_price_GotFocus();
    void txtcost_price_LostFocus();
    void txtsell_price_KeyPress(int& key_ascii);
    void txtsell_price_GotFocus();
    void txtsell_price_LostFocus();
    void cmdsave_non_Click();
    void cmdcancel_Click();
    void LVNON_ITEM_DblClick();
    void LVNON_ITEM_KeyDown(int& key_code, int shift);
    void labcu1_Change();

    void sell_entered();          // Enter in the sell box
    // The saved item of `code` into the entry row, for an edit; false (the
    // row as it was) when the code has none.
    bool load_entry(const std::string& code);
    // After a refusal for another till's change: the lists as they are now,
    // the pending items that were saved there since taken off the pending
    // list, and the entry row's item as it is now.
    void show_as_now();
    void propose_next_code(const ui::ListView& list);
    void show_columns(ui::ListView& list);
    void layout();  // the page laid out from the window's width

    // The saved item the entry row showed, as it read it from its row; none
    // while it shows none (a new code).
    std::optional<settings_posting::NonItem> entry_shown_;
    // Each saved item the list shows, as it read it from its row, by code
    // (the cells are for the eye; a delete is handed these).
    std::map<std::string, settings_posting::NonItem> listed_;

    // A pending item as values, from the entry row when Enter added it: its
    // row is drawn from it and the save is handed it, never a price read
    // back from a drawn cell.
    struct Pending {
        std::string code, name;
        rt::Currency cost, sell;
    };
    std::map<std::string, Pending> pending_;  // by code (one row per code)
    // The row's text and sub-items 1 to 3 as the pending list shows them.
    static std::vector<std::string> cells(const Pending& item);
    // The pending item a row is drawn from, if its row shows it cell for cell.
    const Pending* in_step(const ui::ListItem& row) const;
    void clear_pending();
};
