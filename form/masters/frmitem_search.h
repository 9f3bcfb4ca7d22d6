#pragma once
// The item search: every stock row with its stock in hand, sell rate and
// last cost, narrowed by code and name as the user types; a pick hands the
// code to the caller named by `labcheck` (lookup protocol, lookup.h).
#include <vector>

#include "form/domain/master_rows.h"
#include "platform/ui/ui.h"

class frmitem_search final : public ui::Form {
public:
    frmitem_search();

    ui::Label labname{this, "labname", "Item Search"};
    ui::Image imgt{this, "imgt"};
    ui::Image imgs{this, "imgs"};
    ui::ListView lvitem_serch{this, "lvitem_serch"};
    ui::Frame fraFilter{this, "fraFilter", "Filter"};
    ui::Label labcode{&fraFilter, "labcode", "Item Code"};
    ui::TextBox txtcode{&fraFilter, "txtcode"};
    ui::Label labitem{&fraFilter, "labitem", "Item Name"};
    ui::TextBox txtitem{&fraFilter, "txtitem"};
    ui::Image imgs1{&fraFilter, "imgs1"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::Label labcheck{this, "labcheck"};

    // Every stock row, in the order the query gives them.
    void item_search();
    // The pick (lookup protocol).
    void select_item();

private:
    void Form_Load() override;
    void filter();
    void fill(const std::vector<master_rows::StockRow>& rows);
    void txtcode_KeyPress(int& key_ascii);
    void cmdexit_Click();
};
TAVRIN_FORM(frmitem_search)
