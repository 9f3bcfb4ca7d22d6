#pragma once
// The stock-unbalance list: every stock item whose quantity in `stock1`
// differs from what its cost batches in `stock_replas` still hold. The main
// window loads it hidden at start-up and shows its warning button when the
// list has rows.
#include "platform/ui/ui.h"

class frmunbalance final : public ui::Form {
public:
    frmunbalance();

    ui::Label labname{this, "labname"};
    ui::Label labunbalance{this, "labunbalance", "Stock Unbalance"};
    ui::ListView lvunbalance{this, "lvunbalance"};
    ui::CommandButton cmdexit{this, "cmdexit"};

private:
    void Form_Load() override;
    void Form_Resize() override;
    void cmdexit_Click();
};
TAVRIN_FORM(frmunbalance)
