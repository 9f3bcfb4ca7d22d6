/*
 * Shows stock rows in a list that narrows as the user types, and passes the chosen code and name
 * on through the lookup helpers. Loading the window and each change in either box run a fresh
 * query, and `fill` rebuilds the list from its result. A double click or Enter on the list, or
 * Enter in the code box, ends in `select_item`. The caption of the hidden `labcheck` goes with
 * both the pick and the exit, so it must be set before either happens.
 */
#include "form/masters/frmitem_search.h"

#include <algorithm>

#include "form/common/connection_and_errors.h"
#include "form/common/main_window.h"
#include "form/common/lookup.h"
#include "form/common/masters_common.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"

TAVRIN_FORM_DEFINE(frmitem_search)

frmitem_search::frmitem_search() : Form("frmitem_search") {
    setCaption("Item Search");
    Move(0, 0, 12000, 9000);
    labname.Place(200, 200, 11600, 495, ui::look::Heading.sized(18).centred());
    lvitem_serch.Move(200, 800, 11600, 5000);
    lvitem_serch.setFullRowSelect(true);
    lvitem_serch.AddColumn("Item Code", 1440, ui::lvwColumnLeft);
    lvitem_serch.AddColumn("Item Name", 1440, ui::lvwColumnLeft);
    lvitem_serch.AddColumn("SIH Qty", 1440, ui::lvwColumnRight);
    lvitem_serch.AddColumn("Sell Rate", 1440, ui::lvwColumnRight);
    lvitem_serch.AddColumn("Last Cost", 1440, ui::lvwColumnRight);
    fraFilter.Move(200, 6000, 8000, 1215);
    const ui::Look caption = ui::look::Caption.sized(11).on(ui::RGB(43, 158, 103));
    const ui::Look box = ui::look::Caption.sized(11).on(ui::RGB(175, 248, 135));
    labcode.Place(120, 240, 1500, 375, caption);
    txtcode.Place(120, 615, 1500, 435, box);
    labitem.Place(1620, 240, 4000, 375, caption);
    txtitem.Place(1620, 615, 4000, 435, box);
    imgs1.Move(5620, 615, 435, 435);
    cmdexit.Move(10342, 6000, 1458, 755);
    cmdexit.setToolTipText("Exit");
    labcheck.setVisible(false);
    txtcode.setTabIndex(0);
    txtitem.setTabIndex(1);
    lvitem_serch.setTabIndex(2);
    cmdexit.setTabIndex(3);

    // Assigning the text from code also counts as a change on such boxes, so each assignment costs
    // a query as typing does.
    txtcode.on_Change([this] { filter(); });
    txtitem.on_Change([this] { filter(); });
    txtcode.on_KeyPress(this, &frmitem_search::txtcode_KeyPress);
    lvitem_serch.on_DblClick([this] { select_item(); });
    lvitem_serch.on_KeyPress([this](int& k) {
        if (k == 13) select_item();
    });
    cmdexit.on_Click(this, &frmitem_search::cmdexit_Click);
}

void frmitem_search::Form_Load() {
    ui::Form& m = main_window();
    Move(m.Left() + 1000, m.Top() + 800, 12000, std::max(4000.0f, m.Height() - 2000));
    const float H = ScaleHeight(), W = ScaleWidth();
    labname.Move(200, 200);
    fraFilter.Move(labname.Left(), H - fraFilter.Height() - 500);
    cmdexit.setTop(H - cmdexit.Height() - 500);
    // The list takes the height between the title and the filter frame, with 100 free on either
    // side. The floor of 600 guards against a low window.
    const float list_h = std::max(600.0f, fraFilter.Top() - (labname.Top() + labname.Height() + 100) - 100);
    lvitem_serch.Move(labname.Left(), labname.Top() + labname.Height() + 100, W - 400, list_h);
    cmdexit.setLeft(lvitem_serch.Left() + lvitem_serch.Width() - cmdexit.Width());
    labname.setWidth(lvitem_serch.Width());
    const float L = lvitem_serch.Width();
    // The shares add up to seven sevenths less 400. With L at 11200 the columns are 1400, 5100,
    // 1100, 1600 and 1600, in all 10800. The first two widths also size the code and name boxes
    // below.
    const float cols[] = {L / 7 - 200, 3 * L / 7 + 300, L / 7 - 500, L / 7, L / 7};
    for (int c = 1; c <= 5; ++c) lvitem_serch.setColumnWidth(c, cols[c - 1]);
    imgt.Move(labname.Left() + labname.Width() / 4, labname.Top() - 210, 700, labname.Height() + 470);
    imgs.Move(labname.Left() + 3 * labname.Width() / 4 - 450, labname.Top() - 120, 700, labname.Height() + 80);
    labcode.setWidth(cols[0]);
    labitem.setWidth(cols[1]);
    txtcode.setWidth(labcode.Width());
    // Each position here builds on the one before: the code caption's width places the name
    // caption, which places the name box and then the image beside it. Keep this order when
    // changing a width.
    labitem.setLeft(labcode.Left() + labcode.Width());
    txtitem.Move(labitem.Left(), txtitem.Top(), labitem.Width(), txtitem.Height());
    imgs1.Move(txtitem.Left() + txtitem.Width(), txtitem.Top(), imgs1.Width(), txtitem.Height());
    fraFilter.setWidth(labcode.Width() + labitem.Width() + imgs1.Width() + 400);

    item_search();
    setBackColor(ui::RGB(247, 249, 61));
    fraFilter.setBackColor(ui::RGB(247, 249, 61));
    cmdexit.setPicture(button_pictures().ListImages("exitb"));
    imgt.setStretch(true);
    imgt.setPicture(button_pictures().ListImages("Item_searchb"));
}

void frmitem_search::fill(const std::vector<master_rows::StockRow>& rows) {
    lvitem_serch.Clear();
    for (const master_rows::StockRow& r : rows) {
        // The spaces around the cells are only for show, so whoever reads a cell back has to trim
        // it, as `select_item` does.
        ui::ListItem row = lvitem_serch.Add("    " + r.code);
        row.setSubItem(1, "  " + r.name);
        row.setSubItem(2, rt::as_shown(r.qty.text_or()) + "    ");
        // the rates as the item window shows its own
        row.setSubItem(3, masters::format_text(rt::as_shown(r.sell_price.text_or()), "#,###.00") + "  ");
        row.setSubItem(4, masters::format_text(rt::as_shown(r.cost_price.text_or()), "#,###.00") + "  ");
    }
    // The first match is selected after each refill, so Enter in the code box picks the top row
    // without a visit to the list.
    if (lvitem_serch.Count() > 0) lvitem_serch.Item(1).setSelected(true);
}

void frmitem_search::item_search() { fill(master_rows::stock_rows(database::conn())); }

// Both boxes narrow the list; what is typed is matched literally.
void frmitem_search::filter() {
    fill(master_rows::stock_rows(database::conn(), {rt::trim(txtcode.Text()), rt::trim(txtitem.Text())}));
}

void frmitem_search::txtcode_KeyPress(int& key_ascii) {
    if (key_ascii == 13) {
        key_ascii = 0;
        if (lvitem_serch.Count() > 0) select_item();
        return;
    }
    // Codes are typed as digits, so only those, backspace (8) and tab (9) pass; any other key is
    // set to 0 and lost. The name box has no such limit.
    if (key_ascii == 8 || key_ascii == 9 || (key_ascii >= '0' && key_ascii <= '9')) return;
    key_ascii = 0;
}

// An empty list picks nothing: no press, no write.
void frmitem_search::select_item() {
    ui::ListItem row = lvitem_serch.SelectedItem();
    if (lvitem_serch.Count() == 0 || !row) return;
    // The code comes from the row text and the name from subitem 1, both without their padding: "
    // 1001" is handed over as "1001".
    lookup::pick(*this, lookup::item_search(), labcheck.Caption(), rt::trim(row.Text()),
                 rt::trim(row.SubItem(1)));
}

void frmitem_search::cmdexit_Click() {
    // The button is off while the exit is passed on, so a second press cannot start it again.
    // Unloading comes last, since `labcheck` on this window is still read before it.
    cmdexit.setEnabled(false);
    lookup::press_exit(lookup::item_search(), labcheck.Caption());
    cmdexit.setEnabled(true);
    Unload();
}
