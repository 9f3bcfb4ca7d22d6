#pragma once
// The item entry window: new stock items are typed one per row of entry
// boxes, collected under proposed codes in the pending list `lvnew_item`,
// and written together by Save (one `new_item1` and one `stock1` row each,
// the whole batch in one transaction). The stored stock items stand above
// in `lvitem`.
#include "form/domain/database.h"
#include "form/masters/entry_top.h"
#include "platform/ui/ui.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/rt/number.h"

class frmnew_item final : public ui::Form, public masters::EntryTop {
public:
    frmnew_item();

    ui::ListView lvitem{this, "lvitem"};
    ui::ListView lvnew_item{this, "lvnew_item"};

    ui::Label labitem_cde{this, "labitem_cde", "  Code"};
    ui::Label labnew_item{this, "labnew_item", "New Item"};
    ui::Label labrol_qty{this, "labrol_qty", "ROL Qty"};
    ui::Label labro_qty{this, "labro_qty", "RO Qty"};
    ui::Label labcost_rate{this, "labcost_rate", "Cost Rate"};
    ui::Label labsell_rate{this, "labsell_rate", "Sell Rate"};

    ui::TextBox txtitem_code{this, "txtitem_code"};
    ui::TextBox txtnew_item1{this, "txtnew_item1"};
    ui::TextBox txtnew_item{this, "txtnew_item"};
    ui::TextBox txtrol_qty{this, "txtrol_qty"};
    ui::TextBox txtro_qty{this, "txtro_qty"};
    ui::TextBox txtcost_rate{this, "txtcost_rate"};
    ui::TextBox txtsell_rate{this, "txtsell_rate"};

    ui::Label labitemcount{this, "labitemcount", "Item Qty"};
    ui::Label labcount1{this, "labcount1"};
    ui::Label labnew_item_count{this, "labnew_item_count", "New Item Qty"};
    ui::Label labcount{this, "labcount"};

    ui::CommandButton cmdsave{this, "cmdsave"};
    ui::CommandButton cmdcancel{this, "cmdcancel"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::CommandButton cmditem_seach{this, "cmditem_seach"};
    ui::CommandButton cmditem_history{this, "cmditem_history"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};

    ui::Timer time1{this, "time1", 1000};
    ui::Label sno{this, "sno"};
    ui::Label ino{this, "ino"};
    ui::Label labset{this, "labset"};
    ui::TextBox txtcha{this, "txtcha"};

    // Refills the stored stock items and their counter.
    void displysub();

private:
    rt::Date shown_day_ = rt::today();  // the day the date label was given
    void Form_Load() override;
    void layout();
    bool save_right() const;
    void propose_code();
    void refresh_code();
    std::vector<std::string> pending_codes() const;
    void Form_Activated() override;
    bool off_after_save_ = false;  // Save off from a save until the next item is begun
    void open_item_search();

    void txtnew_item_GotFocus();
    void txtnew_item_KeyPress(int& key_ascii);
    void txtrol_qty_KeyPress(int& key_ascii);
    void txtro_qty_KeyPress(int& key_ascii);
    void txtcost_rate_KeyPress(int& key_ascii);
    void txtcost_rate_GotFocus();
    void txtcost_rate_LostFocus();
    void txtsell_rate_KeyPress(int& key_ascii);
    void txtsell_rate_GotFocus();
    void txtsell_rate_LostFocus();
    void entry_KeyDown(int& key_code, int shift);
    void lvnew_item_DblClick();
    void labcount_Change();
    void cmdsave_Click();
    void cmdcancel_Click();
    void cmdexit_Click();
    void cmditem_history_Click();
    void cmdtra_Click();
    void time1_Timer();

    ui::ListItem editing_;  // the pending row taken back into the boxes

    // A pending item as values, from the boxes when Enter added or put it
    // back: its row is drawn from it and the save is handed it, never a
    // figure read back from a drawn cell. A figure is none where its box
    // was left empty.
    struct Pending {
        std::string code, name;
        std::optional<rt::Currency> rol, ro, cost, sell;
    };
    // by code (trimmed; one row per code)
    std::map<std::string, Pending> pending_;
    // The row's text and sub-items 1 to 5 as the pending list shows them.
    static std::vector<std::string> cells(const Pending& item);
    // The pending item a row is drawn from, if its row shows it cell for cell.
    const Pending* in_step(const ui::ListItem& row) const;
    void clear_pending();
    database::OtherSaves other_saves_;  // the clock's ask whether another till saved
};
TAVRIN_FORM(frmnew_item)
