#include "form/stock/frmunbalance.h"

#include "form/core/Module1.h"
#include "form/core/frmmen.h"
#include "platform/rt/number.h"

TAVRIN_FORM_DEFINE(frmunbalance)

frmunbalance::frmunbalance() : Form("frmunbalance") {
    setCaption("Stock Unbalance");
    setBackColor(ui::RGB(193, 230, 184));
    Move(0, 0, 15000, 9000);
    labname.Place(200, 200, 7250, 495, ui::look::Title);
    labunbalance.Move(7550, 200, 7250, 495);
    labunbalance.setBackStyleOpaque(false);
    labunbalance.setAlignment(ui::vbRightJustify);
    labunbalance.setFontSize(16);
    labunbalance.setFontBold(true);
    labunbalance.setForeColor(ui::RGB(22, 52, 112));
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

void frmunbalance::Form_Load() {
    cmdexit.setPicture(frmmen().imlist.ListImages("exitb"));
    labname.setCaption(frmmen().labname.Caption());
    auto items = conn().read("select * from new_item1 ORDER BY srno");
    std::int32_t rows = 0;
    for (; !items.eof(); items.move_next()) {
        const std::string code = items.field("Item_code").text();
        if (!(rt::cdbl(code) > 100)) continue;  // codes up to 100 are not stock items
        ui::ListItem row = lvunbalance.Add(code);
        ++rows;
        row.setSubItem(1, items.field("New_item").text_or(""));
        {
            auto stock = conn().read("select * from stock1 where Item_code=?", code);
            row.setSubItem(2, stock.field("qty").text());  // no stock row: 3021
        }
        rt::Currency fifo;
        {
            auto batches = conn().read("select * from stock_replas where item_code=?", code);
            for (; !batches.eof(); batches.move_next()) fifo += batches.field("pur_qty").currency();
        }
        row.setSubItem(3, fifo.text());
        // Quantities are compared exactly, as decimal numbers.
        const rt::Currency balance = rt::Currency::parse(row.SubItem(3)) - rt::Currency::parse(row.SubItem(2));
        row.setSubItem(4, balance.text());
        if (balance == rt::Currency()) {
            lvunbalance.Remove(rows);
            --rows;
        }
    }
}

void frmunbalance::Form_Resize() {
    auto& m = frmmen();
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
