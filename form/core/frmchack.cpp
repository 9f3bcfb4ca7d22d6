/*
 * Fills a list with the stock snapshot rows dated from today on and lets the user delete them one
 * at a time. The load puts each row on screen through `show`, which also keeps the row as it was
 * read in `listed`, and a delete hands that kept row back so that a change made elsewhere can be
 * noticed. The list and `listed` must therefore change together. The main window counts the rows
 * to decide on its warning, and emptying the list here hides it.
 */
#include "platform/rt/shown.h"
#include "form/core/frmchack.h"

#include "form/common/connection_and_errors.h"
#include "form/domain/refusal.h"
#include "form/domain/shop.h"
#include "form/domain/stock_snapshot.h"
#include "form/common/shop_print.h"
#include "form/core/frmmen.h"

TAVRIN_FORM_DEFINE(frmchack)

frmchack::frmchack() : Form("frmchack") {
    setCaption("Total Value");
    setBackColor(ui::RGB(193, 230, 184));
    Move(0, 0, 16500, 9480);
    labname.Place(200, 200, 7950, 495, ui::look::Title);
    labtotal_cost.Place(8350, 200, 7950, 495, ui::Look{}.on(ui::vbBlack));
    labdate.Place(200, 800, 600, 315, ui::look::Caption.clear());
    dtdate.Move(850, 780, 1800, 345);
    labtime.Place(3050, 800, 600, 315, ui::look::Caption.clear());
    dttime.Move(3700, 780, 1800, 345);
    lv.Move(200, 1300, 16100, 6800);
    lv.setGridLines(true);
    lv.setFullRowSelect(true);
    for (const char* h : {"Srno", "Date", "Total Qty", "Total Cost", "Tatal Sales Cost", "Total Value"})
        lv.AddColumn(h, 2600);
    cmdcancel.Move(12600, 8500, 1500, 450);
    cmdexit.Move(14600, 8500, 1500, 450);

    tt.on_Timer(this, &frmchack::tt_Timer);
    cmdcancel.on_Click(this, &frmchack::cmdcancel_Click);
    cmdexit.on_Click(this, &frmchack::cmdexit_Click);
}

void frmchack::Form_Load() {
    show_shop_name(labname);
    const rt::DateTime now = rt::now();
    dtdate.setValue(now.date);
    dttime.setValue(now.time);
    // The picker was set to today just above, so this reads from today on, with the date as
    // year-first text such as 2024/03/05. Picking another date later does not read the list again.
    for (const auto& row : stock_snapshot::rows_from(database::conn(), rt::format_date(dtdate.date(), "yyyy/mm/dd")))
        show(lv.Add(row.srno), row);
}

// The row's number is the item's own text, so the five figures go to sub-items 1 to 5, in the
// order of the constructor's headings. Writing `listed` again here lets a second try at deleting a
// changed row compare with what the user now sees.
void frmchack::show(ui::ListItem item, const stock_snapshot::ListedRow& row) {
    int i = 1;
    for (const std::string* v : {&row.date, &row.qty, &row.cost, &row.sell, &row.value})
        item.setSubItem(i++, rt::as_shown(*v));  // figures with the desktop's marks
    listed[row.srno] = row.row;
}

// The 500 twips left free keep the main window's bottom line in sight, as its labels start 475
// above the lower edge. Controls are placed from those already placed, so the order matters: at a
// width of 16500, Exit goes to 14800 and Cancel, measured from it, to 12800.
void frmchack::Form_Activate() {
    auto& m = frmmen();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    labname.Move(Left() + 200, Top() + 200, W / 2 - 300, labname.Height());
    labtotal_cost.setWidth(W / 2 - 300);
    labtotal_cost.setLeft(W - labtotal_cost.Width() - 200);
    labtotal_cost.setTop(labname.Top());
    labdate.Move(labname.Left(), labname.Top() + labname.Height() + 100);
    dtdate.Move(labdate.Left() + labdate.Width() + 50, labdate.Top());
    labtime.Move(dtdate.Left() + dtdate.Width() + 400, labdate.Top());
    dttime.Move(labtime.Left() + labtime.Width() + 50, labdate.Top());
    cmdexit.Move(W - cmdexit.Width() - 200, H - cmdexit.Height() - 200);
    cmdcancel.Move(cmdexit.Left() - cmdcancel.Width() - 500, cmdexit.Top());
    // In a very low window the space left for the list would come out negative, so it stops at
    // zero.
    lv.Move(labname.Left(), labdate.Top() + labdate.Height() + 100, W - 400,
            std::max(0.0f, cmdcancel.Top() - (labdate.Top() + labdate.Height() + 100) - 200));
    for (int col = 1; col <= 6; ++col) lv.setColumnWidth(col, lv.Width() / 6 - 50);
}

void frmchack::tt_Timer() { dttime.setValue(rt::now().time); }

void frmchack::cmdcancel_Click() {
    ui::ListItem item = lv.SelectedItem();
    if (!item) return;  // nothing listed, nothing selected: nothing to delete
    const std::string srno = item.Text();
    if (ui::msgbox("Are You Sure You Want To Delete The Record?", ui::YesNo + ui::Exclamation, "Delete") != ui::Yes)
        return;
    // a record already gone (deleted at another till) leaves the list too,
    // and the box says so; one changed at another till is shown as it now
    // stands, and the box says so
    auto drop = [&] {
        // The count is taken after the removal, so deleting the last row hides the warning, and
        // with it ends the main window's logging of menu actions.
        listed.erase(srno);
        lv.Remove(item.Index());
        if (lv.Count() == 0) frmmen().cmdtotal_value.setVisible(false);
    };
    try {
        stock_snapshot::delete_snapshot(database::conn(), srno, listed.at(srno));
    } catch (const refusal::SaveRefused& r) {
        if (r.kind != refusal::RefusalKind::Changed) {
            drop();
        } else if (const auto now = stock_snapshot::snapshot_row(database::conn(), srno)) {
            // If the row has gone since the refusal, there is nothing to show and the list stays
            // as it is.
            show(item, *now);
        }
        // Passes the refusal on to be reported, and also skips the `drop` below, which would take
        // a changed but still stored row off the list.
        throw;
    }
    drop();
}

void frmchack::cmdexit_Click() { Unload(); }
