#include "form/stock/frmunbalance.h"

#include "form/domain/stock_item.h"
#include "form/common/connection_and_errors.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/common/masters_common.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/shown.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"

#include <string>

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

BatchSum batch_sum(const std::string& code) {
    BatchSum sum;
    auto rs = database::conn().read("select pur_qty from stock_replas where item_code=? ORDER BY srno", code);
    for (; !rs.eof() && !sum.unusable; rs.move_next()) {
        const auto q = db::known_figure(rs.field("pur_qty"));
        if (!q) {
            sum.unusable = true;
            break;
        }
        try {
            sum.qty = sum.qty + *q;
        } catch (const rt::Error&) {
            sum.unusable = true;
        }
    }
    return sum;
}

// A stored quantity the database can add exactly as the program reads it:
// a number within the quantities' bound (and not below `lowest`, when one
// is given) that is a whole number of ten-thousandths (the few parts of a
// million a double adds aside). A whole number stored as one is exact as it
// stands: only its range is tested (most quantities a shop stores are).
std::string exact_quantity_sql(const std::string& column, const char* lowest = "-1e10") {
    const std::string range = column + (std::string(lowest) == "0" ? " >= 0" : " > " + std::string(lowest)) +
                              " AND " + column + " < 1e10";
    return "(CASE typeof(" + column + ") WHEN 'integer' THEN " + range + " WHEN 'real' THEN " + range +
           " AND abs(" + column + " * 10000 - round(" + column + " * 10000)) < 0.01 ELSE 0 END)";
}

std::string units_sql(const std::string& column) { return "CAST(round(" + column + " * 10000) AS INTEGER)"; }

// The list's one read. Codes match as the rest of the program matches them
// (the columns compare without case). Per item in item order: its code and
// name, its first stock row and quantity, and what its batches hold in
// ten-thousandths when every batch holds an exact quantity of 0 or more
// (otherwise nothing: the batches are read and added one by one). The
// items left out are only those the list cannot show: codes of digits alone
// that are not stock items, and stock items whose stock equals their
// batches exactly; every other item comes to the loop below, which decides
// as it did when it read every stock row.
//
// Each batch is tested once (min() of its test: 1 when every batch passed,
// none when there is no batch) and its ten-thousandths added when it is in
// range, so that no figure stored before the database checked its figures
// makes the sum overflow; when every batch passed, every one is added. The
// batches' quantities are read from the index on code and quantity alone.
std::string unbalance_sql() {
    const std::string held = "(SELECT CASE WHEN coalesce(min(" + exact_quantity_sql("b.pur_qty", "0") +
                             "), 1) THEN coalesce(sum(CASE WHEN b.pur_qty >= 0 AND b.pur_qty < 1e10 THEN " +
                             units_sql("b.pur_qty") +
                             " END), 0) END FROM stock_replas b WHERE b.item_code = n.Item_code)";
    const std::string digits_only = "(n.Item_code <> '' AND n.Item_code NOT GLOB '*[^0-9]*')";
    return "SELECT n.Item_code, n.New_item, s.srno AS stock_row, s.Qty, " + held +
           " AS held FROM new_item1 n LEFT JOIN stock1 s ON s.srno = (SELECT min(s2.srno) FROM stock1 s2 WHERE "
           "s2.Item_code = n.Item_code) WHERE NOT coalesce(" + digits_only + " AND (CAST(n.Item_code AS NUMERIC) <= " +
           std::to_string(stock_item::kLastNonStockCode) + " OR (" + exact_quantity_sql("s.Qty") + " AND " +
           units_sql("s.Qty") + " = " + held + ")), 0) ORDER BY n.srno";
}

}  // namespace

// One set-based read answers the list (unbalance_sql); per item, as
// before: the first stock row of its code (none: listed with its stock
// unknown), the exact sum of its batches, listed only when the two differ.
void frmunbalance::Form_Load() {
    cmdexit.setPicture(button_pictures().ListImages("exitb"));
    show_shop_name(labname);
    auto items = database::conn().read(unbalance_sql());
    for (; !items.eof(); items.move_next()) {
        // a code as the list's read chose it (an empty or lettered one
        // another tool stored is no stock item's)
        const std::string code = items.field("Item_code").text_or("");
        if (!stock_item::is_stock_code(code)) continue;
        const std::string name = items.field("New_item").text_or("");
        const db::Value held_units = items.field("held");
        const BatchSum held_sum =
            held_units.is_null() ? batch_sum(code) : BatchSum{rt::Currency::from_raw(db::own_whole_number(held_units))};
        const bool unusable = held_sum.unusable;
        const rt::Currency held = held_sum.qty;
        if (items.field("stock_row").is_null()) {
            // no stock row: its stock in hand is unknown, listed with the
            // stock cell empty, and the list goes on
            ui::ListItem row = lvunbalance.Add(code);
            row.setSubItem(1, name);
            row.setSubItem(3, unusable ? "" : rt::shown_text(held));
            continue;
        }
        const db::Value stored = items.field("Qty");
        const std::string qty = rt::as_shown(stored.text_or(""));
        // Quantities are compared exactly, as decimal numbers. A figure no
        // sum can use lists the item with what is stored and no balance,
        // and the list goes on.
        const auto stock_qty = db::known_figure(stored);
        if (unusable || !stock_qty) {
            ui::ListItem row = lvunbalance.Add(code);
            row.setSubItem(1, name);
            row.setSubItem(2, qty);
            row.setSubItem(3, unusable ? "" : rt::shown_text(held));
            continue;
        }
        const std::string held_text = rt::shown_text(held);
        const rt::Currency balance = held - *stock_qty;
        if (balance == rt::Currency()) continue;
        ui::ListItem row = lvunbalance.Add(code);
        row.setSubItem(1, name);
        row.setSubItem(2, qty);
        row.setSubItem(3, held_text);
        row.setSubItem(4, rt::shown_text(balance));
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
