#include "form/stock/frmunbalance.h"

#include "form/domain/stock_item.h"
#include "form/common/Module1.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/common/masters_common.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"

#include <string>
#include <unordered_map>

TAVRIN_FORM_DEFINE(frmunbalance)

frmunbalance::frmunbalance() : Form("frmunbalance") {
    setCaption("Stock Unbalance");
    setBackColor(ui::RGB(193, 230, 184));
    Move(0, 0, 15000, 9000);
    labname.Place(200, 200, 7250, 495, ui::look::Title);
    labunbalance.Place(7550, 200, 7250, 495, ui::look::Subject.clear());
    lvunbalance.Move(200, 900, 14600, 6500);
    lvunbalance.setGridLines(true);
    lvunbalance.setFullRowSelect(true);
    lvunbalance.AddColumn("Item Code", 1500, ui::lvwColumnLeft);
    lvunbalance.AddColumn("Item Name", 4500, ui::lvwColumnLeft);
    lvunbalance.AddColumn("Stock Qty", 1500, ui::lvwColumnCenter);
    lvunbalance.AddColumn("Fifo Qty", 1500, ui::lvwColumnCenter);
    lvunbalance.AddColumn("Balance", 1500, ui::lvwColumnCenter);
    cmdexit.Move(13342, 8045, 1458, 755);
    cmdexit.setToolTipText("Exit");
    cmdexit.on_Click(this, &frmunbalance::cmdexit_Click);
}

namespace {

// What the cost batches of one item still hold, added exactly in row order;
// a batch quantity no sum can use (a row stored before the database checked
// its figures) leaves the item's sum unknown.
struct BatchSum {
    rt::Currency qty;
    bool unusable = false;
};

}  // namespace

// Three reads for the whole list (items, stock rows, batches), joined here
// by code: a shop with tens of thousands of items loads it in one pass
// instead of two statements per item. Per item, as before: the first stock
// row of its code (none: 3021), the exact sum of its batches, listed only
// when the two differ.
void frmunbalance::Form_Load() {
    cmdexit.setPicture(button_pictures().ListImages("exitb"));
    show_shop_name(labname);
    std::unordered_map<std::string, db::Value> stock;
    {
        auto rs = conn().read("select Item_code, Qty from stock1 ORDER BY srno");
        for (; !rs.eof(); rs.move_next()) stock.emplace(masters::code_key(rs.field("Item_code").text_or("")), rs.field("Qty"));
    }
    std::unordered_map<std::string, BatchSum> fifo;
    {
        auto rs = conn().read("select item_code, pur_qty from stock_replas ORDER BY srno");
        for (; !rs.eof(); rs.move_next()) {
            BatchSum& sum = fifo[masters::code_key(rs.field("item_code").text_or(""))];
            if (sum.unusable) continue;
            const auto q = db::figure(rs.field("pur_qty"));
            if (q) {
                try {
                    sum.qty = sum.qty + *q;
                } catch (const rt::Error&) {
                    sum.unusable = true;
                }
            } else {
                sum.unusable = true;
            }
        }
    }
    auto items = conn().read("select Item_code, New_item from new_item1 ORDER BY srno");
    for (; !items.eof(); items.move_next()) {
        const std::string code = items.field("Item_code").text();
        if (!items::is_stock_number(rt::cdbl(code))) continue;
        const std::string name = items.field("New_item").text_or("");
        const auto in_stock = stock.find(masters::code_key(code));
        if (in_stock == stock.end()) {
            // no stock row: 3021, the item's row begun
            ui::ListItem row = lvunbalance.Add(code);
            row.setSubItem(1, name);
            rt::raise(rt::ErrNoCurrentRecord);
        }
        const std::string qty = in_stock->second.text();
        rt::Currency held;
        bool unusable = false;
        if (const auto f = fifo.find(masters::code_key(code)); f != fifo.end()) {
            unusable = f->second.unusable;
            held = f->second.qty;
        }
        // Quantities are compared exactly, as decimal numbers. A figure no
        // sum can use lists the item with what is stored and no balance,
        // and the list goes on.
        const auto stock_qty = db::figure(in_stock->second);
        if (unusable || !stock_qty) {
            ui::ListItem row = lvunbalance.Add(code);
            row.setSubItem(1, name);
            row.setSubItem(2, qty);
            row.setSubItem(3, unusable ? "" : held.text());
            continue;
        }
        const std::string held_text = held.text();
        const rt::Currency balance = held - *stock_qty;
        if (balance == rt::Currency()) continue;
        ui::ListItem row = lvunbalance.Add(code);
        row.setSubItem(1, name);
        row.setSubItem(2, qty);
        row.setSubItem(3, held_text);
        row.setSubItem(4, balance.text());
    }
}

void frmunbalance::Form_Resize() {
    ui::Form& m = main_window();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    labname.Move(Left() + 200, Top() + 200, W / 2 - 250, labname.Height());
    labunbalance.Move(W - labname.Width() - 200, labname.Top(), labname.Width(), labunbalance.Height());
    cmdexit.Move(W - cmdexit.Width() - 200, H - cmdexit.Height() - 200);
    const float top = labname.Top() + labname.Height() + 200;
    lvunbalance.Move(labname.Left(), top, W - 400, std::max(0.0f, cmdexit.Top() - top - 200));
    const float widths[] = {1500, 4500, 1500, 1500, 1500};
    for (int col = 1; col <= 5; ++col) lvunbalance.setColumnWidth(col, widths[col - 1]);
}

void frmunbalance::cmdexit_Click() { Unload(); }
