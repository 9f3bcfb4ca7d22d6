#pragma once
// The item movement history: every purchase, purchase-return, sale and
// sales-return line of one item, oldest first, with the stock in hand stored
// on each line. Four windows open it (caller code in labcha1); its own item
// search covers the calling window with that window's cover box.
#include "platform/ui/ui.h"

class frmitem_histery final : public ui::Form {
public:
    frmitem_histery();

    ui::Label labname{this, "labname", "Item Transaction  History"};
    ui::Image img{this, "img"};
    ui::Image imgb{this, "imgb"};
    ui::ListView lvitem{this, "lvitem"};
    ui::Label labitem_code{this, "labitem_code", "  Code"};
    ui::TextBox txtitem_code{this, "txtitem_code"};
    ui::Label labitem{this, "labitem", "Item"};
    ui::Label labitem_name{this, "labitem_name"};
    ui::Image imgth{this, "imgth"};
    ui::CommandButton cmditem_seach{this, "cmditem_seach"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::Label labcha1{this, "labcha1"};
    ui::CommandButton cmdcha{this, "cmdcha", "Command1"};

private:
    void Form_Load() override;
    void build(bool by_enter);
    void txtitem_code_KeyPress(int& key_ascii);
    void txtitem_code_KeyDown(int& key_code, int shift);
    void cmditem_seach_Click();
    void cmdcha_Click();
    // The calling window's cover box, when the caller code names a loaded window.
    ui::Control* cover_box() const;
};
TAVRIN_FORM(frmitem_histery)
