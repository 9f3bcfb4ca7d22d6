#include "form/core/frmchack.h"

#include "form/core/Module1.h"
#include "form/core/frmmen.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"

TAVRIN_FORM_DEFINE(frmchack)

namespace {
struct StockTotals {
    rt::Currency qty, cost, sell, value, exact_value;
};
// Quantities and prices are summed exactly; the stock value adds each row's
// quantity times cost and rounds the running total to a whole number (halves
// to even) at every row, as the snapshot stores it; `exact_value` is the same
// sum unrounded. Nothing when the stock view has no row. A figure no
// sum can use (a row stored before the database checked its figures) is
// left out of the sums rather than stopping the log-in.
// A NULL still raises error 94, as it always did.
rt::Currency read(const db::Value& v) {
    if (v.is_null()) return v.currency();
    return db::figure_or_zero(v);
}
std::optional<StockTotals> stock_totals() {
    // only the three columns summed: the stock view has a row per item
    auto stock = conn().read("select qty, cost_price, sell_price from stock");
    if (stock.eof()) return std::nullopt;
    StockTotals t;
    for (; !stock.eof(); stock.move_next()) {
        const rt::Currency qty = read(stock.field("qty"));
        const rt::Currency cost = read(stock.field("cost_price"));
        t.qty = db::checked_plus(t.qty, qty);
        t.cost = db::checked_plus(t.cost, cost);
        t.sell = db::checked_plus(t.sell, read(stock.field("sell_price")));
        t.value = db::checked_plus(t.value, db::checked_times(qty, cost)).round_whole();
        t.exact_value = db::checked_plus(t.exact_value, db::checked_times(qty, cost));
    }
    return t;
}
}  // namespace

std::optional<rt::Currency> stock_value() {
    auto t = stock_totals();
    if (!t) return std::nullopt;
    return t->exact_value;
}

void stock_snapshot() {
    const rt::DateTime now = rt::now();
    const std::string yesterday = rt::format_date(now.date.add_days(-1), "yyyy/mm/dd");
    const auto totals = stock_totals();
    if (!totals) return;
    const rt::Currency q = totals->qty, c = totals->cost, s = totals->sell, v = totals->value;
    auto last = conn().read("select * from total_cost where [date] <= ? ORDER BY [date] DESC", yesterday);
    const bool have_yesterday = !last.eof() && last.field("date").date() == now.date.add_days(-1);
    last.close();
    if (have_yesterday) return;
    try {
        conn().exec(
            "INSERT INTO total_cost ([date], [time], total_qty, tatal_cost1, total_sel_cost, total_balan_volus) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            yesterday, rt::format_time(now.time, "hh:mm:ss"), q.text(), c.text(), s.text(), v.text());
    } catch (const rt::Error& e) {
        // totals past what the snapshot holds: no snapshot that day, and the
        // log-in goes on
        if (e.number != rt::ErrDbBadNumber) throw;
    }
}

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
    auto rs = conn().read("select * from total_cost where [date] >= ? ORDER BY srno",
                          rt::format_date(dtdate.date(), "yyyy/mm/dd"));
    for (; !rs.eof(); rs.move_next()) {
        ui::ListItem item = lv.Add(rs.field("srno").text());
        int i = 1;
        for (const char* col : {"date", "total_qty", "tatal_cost1", "total_sel_cost", "total_balan_volus"})
            item.setSubItem(i++, rs.field(col).text_or(""));
    }
}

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
    conn().exec("DELETE FROM total_cost WHERE srno = ?", srno);
    lv.Remove(item.Index());
    if (lv.Count() == 0) frmmen().cmdtotal_value.setVisible(false);
}

void frmchack::cmdexit_Click() { Unload(); }
