#pragma once
// The supplier boxes of goods received: the code and name boxes with their
// type-ahead lists and the address shown beside them. Typing lists the
// suppliers whose code or name holds the text (arrow keys walk the code
// list from the row they last reached, kept here); Enter or a click takes
// one and the focus goes on to the item code.
#include "form/domain/master_rows.h"
#include "platform/ui/ui.h"

class SupplierChoice {
public:
    SupplierChoice(ui::ComboBox& code, ui::ComboBox& name, ui::Label& address, ui::ListView& codes,
                   ui::ListView& names, ui::TextBox& next);

    // Every supplier's code and name into the boxes' lists.
    void load();
    // The first supplier into the boxes; false when there is none.
    bool show_first();
    // The type-ahead lists under their boxes, as wide as they are.
    void place_lists();
    // A supplier into the boxes.
    void show(const master_rows::Party& supplier);
    // The supplier of the code (name) shown into the other boxes; false
    // when there is none.
    bool fill_by_code();
    bool fill_by_name();

private:
    void code_KeyUp(int& key_code, int shift);
    void code_KeyDown(int& key_code, int shift);
    void code_KeyPress(int& key_ascii);
    void code_LostFocus();
    void code_Click();
    void name_KeyUp(int& key_code, int shift);
    void name_KeyPress(int& key_ascii);
    void name_Click();
    void codes_Click();
    void names_Click();

    ui::ComboBox& code_;
    ui::ComboBox& name_;
    ui::Label& address_;
    ui::ListView& codes_;
    ui::ListView& names_;
    ui::TextBox& next_;
    // the row of the code list the arrow keys last reached (0: none since
    // the window opened)
    long long walked_ = 0;
};
