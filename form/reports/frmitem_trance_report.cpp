#include "form/reports/frmitem_trance_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "form/common/permission.h"
#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/common/menu.h"
#include "form/common/report_layout.h"
#include "form/domain/rights.h"
#include "form/domain/amounts.h"
#include "form/domain/item_movements.h"
#include "platform/rt/shown.h"
#include "platform/db/connection.h"
#include "platform/report/request.h"
#include "platform/report/scratch.h"

TAVRIN_FORM_DEFINE(frmitem_trance_report)

namespace {

const int kGreen = ui::RGB(128, 255, 128);

struct ColumnDef {
    const char* header;
    float width;
    int align;
};
const ColumnDef columns[18] = {
    {"Date", 1500, ui::lvwColumnLeft},          {"Time", 1600, ui::lvwColumnCenter},
    {"Sales Inv #", 1300, ui::lvwColumnCenter}, {"Sales Rtn #", 1380, ui::lvwColumnCenter},
    {"Pur Sup #", 1300, ui::lvwColumnCenter},   {"Pur Rtn #", 1300, ui::lvwColumnCenter},
    {"Sell Rate", 1500, ui::lvwColumnRight},    {"Sales Rtn Rate", 1750, ui::lvwColumnRight},
    {"chack", 0, ui::lvwColumnLeft},            {"Pur Sup Rate", 1580, ui::lvwColumnRight},
    {"Pur Rtn Rate", 1500, ui::lvwColumnRight}, {"Sell Qty", 1500, ui::lvwColumnCenter},
    {"Sales Rtn Qty", 1600, ui::lvwColumnCenter}, {"Pur Sup Qty", 1500, ui::lvwColumnCenter},
    {"Pur Rtn Qty", 1500, ui::lvwColumnCenter}, {"Bal SIH Qty", 1500, ui::lvwColumnCenter},
    {"Avrg Cost", 1500, ui::lvwColumnRight},    {"SIH Cost Value", 1850, ui::lvwColumnRight},
};
const float kListDesignWidth = 14600;

// The picture buttons: tip and picture.
const report_layout::PictureButton<class frmitem_trance_report> buttons[] = {
    {&frmitem_trance_report::cmditem_seach, "Item Search", "Item_searchb"},
    {&frmitem_trance_report::cmditem_history, "Item History", "itemb"},
    {&frmitem_trance_report::cmdprint_last, "Stock Details", "lastqtyb"},
    {&frmitem_trance_report::cmdprint, "Print", "printb"},
    {&frmitem_trance_report::cmdexit, "Exit", "exitb"},
};

// A movement's date as the report table takes it: "yyyy/mm/dd", the day
// its moment key names ("yyyymmddhhmmss", none where no form of a date
// reads it); a date no form reads as the list shows it, as stored.
std::string movement_day(const item_movements::Line& line) {
    const std::string& key = line[item_movements::Key];
    if (key.size() < 8) return line[item_movements::Date];
    return key.substr(0, 4) + "/" + key.substr(4, 2) + "/" + key.substr(6, 2);
}

}  // namespace

frmitem_trance_report::frmitem_trance_report() : Form("frmitem_trance_report"), DateRow(this) {
    setCaption("Item Transactions");
    Move(0, 0, 15360, 10000);

    labname.Place(200, 200, 7000, 495, ui::look::Title);
    labitem_trancection1.Place(0, 0, 7000, 495, ui::look::Subject.clear());
    imgten.Move(0, 0, 300, 150);
    imgtrn1.Move(0, 0, 300, 150);
    report_layout::size_clock(clock_row(), tt);
    report_layout::size_range(range_row(cmdSet));
    dtchack.setVisible(false);
    labpp.setVisible(false);

    report_layout::dress_list(lvtitm_trancection, false);
    for (const ColumnDef& c : columns) lvtitm_trancection.AddColumn(c.header, c.width, c.align);
    for (const char* h : {"bfcode", "bfsifQty", "bfdate", "bfavg cot", "sort"}) lvbf.AddColumn(h, 1200);
    lvbf.setVisible(false);

    labtotal.Place(0, 0, 3000, 315, ui::look::Figure);
    labtotal_c.Move(0, 0, 2000, 315);
    labtotal_value.Place(0, 0, 2000, 315, ui::look::Caption);
    labcode.Move(0, 0, 1800, 315);
    txtcode.Place(0, 0, 1800, 375, ui::Look{}.on(kGreen));
    for (ui::Label* l : {&labbfsih1, &labbfdate1, &labbfavrgcost1}) l->Place(0, 0, 1600, 315, ui::look::Caption);
    for (ui::Label* l : {&labbfsih, &labbfdate, &labbfavrgcost}) l->Place(0, 0, 1600, 375, ui::look::Value);
    report_layout::size_buttons(*this, buttons);
    cmdprint.setEnabled(false);
    cmdtra.setVisible(false);
    for (ui::Label* l : {&labsr, &labsrr, &labpr, &labprr, &labsq, &labsrq, &labpq, &labprq, &labbac, &labac, &labstc})
        l->setVisible(false);
    // the cover box lies out of sight until the item history stretches it
    txtcha.Move(0, 0, 0, 0);

    cmdexit.on_Click([this] { Unload(); });
    cmdSet.on_Click(this, &frmitem_trance_report::cmdSet_Click);
    txtcode.on_LostFocus(this, &frmitem_trance_report::txtcode_LostFocus);
    txtcode.on_KeyPress(this, &frmitem_trance_report::txtcode_KeyPress);
    txtcode.on_Change([this] { txtcode.setBackColor(kGreen); });
    dtfrange.on_Change([this] { labpp.setCaption("1"); });
    dtlrange.on_Change([this] { labpp.setCaption("1"); });
    labpp.on_Change(this, &frmitem_trance_report::labpp_Change);
    cmditem_seach.on_Click(this, &frmitem_trance_report::cmditem_seach_Click);
    cmditem_history.on_Click(this, &frmitem_trance_report::cmditem_history_Click);
    cmdtra.on_Click(this, &frmitem_trance_report::cmdtra_Click);
    lvtitm_trancection.on_ColumnClick(this, &frmitem_trance_report::lvtitm_trancection_ColumnClick);
    cmdprint.on_Click(this, &frmitem_trance_report::cmdprint_Click);
    cmdprint_last.on_Click(this, &frmitem_trance_report::cmdprint_last_Click);
}

// Both report buttons follow the print right in force at each activation;
// Print, for a user whose right is "1", only while the list is the one the
// range asks for (labpp_Change).
void frmitem_trance_report::Form_Activated() {
    const bool allowed = may_print();
    cmdprint.setEnabled(allowed && (print_right() != '1' || !stale_));
    cmdprint_last.setEnabled(allowed);
}

void frmitem_trance_report::Form_Load() {
    layout();
    report_layout::show_clock(clock_row());
    show_shop_name(labname);

    // The range: the same day one month back (the previous month's last day
    // when it is shorter), to today.
    const rt::Date today = rt::today();
    dtlrange.setValue(today);
    if (today.month == 1) {
        dtfrange.setValue(rt::Date{today.year - 1, 12, today.day});
    } else {
        const int month = today.month - 1;
        dtchack.setValue(rt::Date{today.year, month, std::min(today.day, rt::days_in_month(today.year, month))});
        dtfrange.setValue(dtchack.date());
    }

    // Both report buttons need a print right; no row shows "no data" once.
    const char right = print_right();
    if (right == 0) {
        const auto v = rights::newest(session::current(), "pre_print", "rit");
        if (!v) ui::msgbox("no data", ui::OkOnly, "message");
    }
    const bool allowed = may_print();
    cmdprint.setEnabled(allowed);
    cmdprint_last.setEnabled(allowed);

    report_layout::colour_clock(clock_row());
    report_layout::dress_buttons(*this, buttons);
    setBackColor(ui::RGB(253, 245, 118));
}

// Everything is placed inside the window from its size (the main window's
// width, its height less 500).
void frmitem_trance_report::layout() {
    ui::Form& m = main_window();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    auto right_of = [](const ui::Control& c, float gap) { return c.Left() + c.Width() + gap; };

    labname.Move(200, 200, (W - 300) / 2, labname.Height());
    labitem_trancection1.Move(W - 200 - labname.Width(), labname.Top(), labname.Width(),
                              labitem_trancection1.Height());
    imgten.Move(labitem_trancection1.Left(), 0);
    imgtrn1.Move(W - imgtrn1.Width(), 0);

    const float row = labname.Top() + labname.Height() + 100;
    report_layout::rightwards(200, row, {{labdate1, 0}, {labdate, 50}, {labtime1, 200}, {labtime, 50}});
    report_layout::leftwards(W - 200, row, {{cmdSet, 0}, {dtlrange, 50}, {labto, 50}, {dtfrange, 50}, {labrange, 50}});

    report_layout::leftwards(W - 200, H - 200 - cmdexit.Height(), {{cmdexit, 0}, {cmdprint, 100}, {cmdprint_last, 100}});
    txtcode.Move(200, H - 200 - txtcode.Height());
    labcode.Move(200, txtcode.Top() - labcode.Height());

    // three brought-forward pairs and the two buttons share the free width:
    // 4g, pair, g, pair, g, pair, 4g, search, g, history, 4g
    const float start = txtcode.Left() + txtcode.Width();
    const float free = cmdprint_last.Left() - start;
    const float g = std::round((free - 2 * cmditem_history.Width() - 3 * labbfavrgcost.Width()) / 15);
    float x = labcode.Left() + labcode.Width() + 4 * g;
    const std::pair<ui::Label*, ui::Label*> pairs[] = {
        {&labbfsih1, &labbfsih}, {&labbfdate1, &labbfdate}, {&labbfavrgcost1, &labbfavrgcost}};
    for (const auto& [caption, value] : pairs) {
        caption->Move(x, labcode.Top());
        value->Move(x, txtcode.Top());
        x += labbfavrgcost.Width() + g;
    }
    x += 3 * g;
    cmditem_seach.Move(x, cmdexit.Top());
    cmditem_history.Move(right_of(cmditem_seach, g), cmdexit.Top());

    labtotal.Move(200, labcode.Top() - 100 - labtotal.Height(), kListDesignWidth / 2 - 400, labtotal.Height());
    labtotal_c.Move(right_of(labtotal, 200), labtotal.Top());
    // a column's total of ten digits marked incomplete whole on its line
    labtotal_value.Move(right_of(labtotal_c, 200), labtotal.Top(),
                        report_layout::marked_total_width(labtotal_value, "#,###.00", 2000), labtotal_value.Height());

    const float top = row + labdate1.Height() + 100;
    lvtitm_trancection.Move(200, top, W - 400, std::max(0.0f, labtotal.Top() - 100 - top));
    // each column of figures wide enough for the widest figure it shows
    // whole, in the list's font: a rate, cost or stock value of ten digits
    // (a stored rate may be past what a price box takes), a quantity
    for (int c = 0; c < item_movements::ColumnCount; ++c) {
        const char* widest = c == item_movements::SihCostValue ? "-9,999,999,999.99"
                             : item_movements::money_column(c) ? "9,999,999,999.99"
                             : item_movements::quantity_column(c) || c == item_movements::BalSih ? "-9999999.999"
                                                                                                 : nullptr;
        if (widest && columns[c].width > 0)
            lvtitm_trancection.setColumnWidth(
                c + 1, std::max(columns[c].width, std::ceil(lvtitm_trancection.CellWidth(widest))));
    }
}

char frmitem_trance_report::print_right() const {
    const auto v = rights::newest(session::current(), "pre_print", "rit");
    const std::string text = v ? v->text_or() : "";
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return 0;
    return text[0];
}

bool frmitem_trance_report::may_print() const { return report_layout::allows("pre_print", "rit"); }

void frmitem_trance_report::item_find() {
    const auto m = item_movements::item_movements(txtcode.Text(), dtfrange.date(), dtlrange.date());
    lvtitm_trancection.Clear();
    unknown_ = m.unknown;
    unknown_cells_ = m.unknown_cells;
    lines_ = m.lines;
    for (const item_movements::Line& line : m.lines) {
        ui::ListItem row = lvtitm_trancection.Add(line[0]);
        for (int c = 1; c < item_movements::ColumnCount; ++c)
            if (!line[c].empty()) row.setSubItem(c, rt::as_shown(line[c]));
    }
    lvbf.Clear();
    if (!m.bf_date.empty() || !m.bf_sih.empty()) {
        ui::ListItem bf = lvbf.Add("");
        bf.setSubItem(1, rt::as_shown(m.bf_sih));
        bf.setSubItem(2, m.bf_date);
        bf.setSubItem(3, rt::as_shown(m.bf_avg));
    }
    // the figures with the desktop's marks
    labbfsih.setCaption(rt::as_shown(m.bf_sih));
    labbfdate.setCaption(m.bf_date);
    labbfavrgcost.setCaption(rt::as_shown(m.bf_avg));
    labsr.setCaption(rt::as_shown(m.sell_rate));
    labsrr.setCaption(rt::as_shown(m.sales_rtn_rate));
    labpr.setCaption(rt::as_shown(m.pur_rate));
    labprr.setCaption(rt::as_shown(m.pur_rtn_rate));
    labsq.setCaption(rt::as_shown(m.sell_qty));
    labsrq.setCaption(rt::as_shown(m.sales_rtn_qty));
    labpq.setCaption(rt::as_shown(m.pur_qty));
    labprq.setCaption(rt::as_shown(m.pur_rtn_qty));
    labbac.setCaption(rt::as_shown(m.bal_sih));
    labac.setCaption(rt::as_shown(m.avg_cost));
    labstc.setCaption(rt::as_shown(m.stock_value));
}

void frmitem_trance_report::cmdSet_Click() {
    if (txtcode.Text().empty()) {
        txtcode.setBackColor(255);
        return;
    }
    labpp.setCaption("");
    item_find();
}

void frmitem_trance_report::txtcode_LostFocus() {
    labpp.setCaption("");
    item_find();
}

void frmitem_trance_report::txtcode_KeyPress(int& key_ascii) {
    if (key_ascii == 13) cmdexit.SetFocus();
}

// A user who may print gets Print only for a list built after the last
// change of the range; any other right leaves the button as it is.
void frmitem_trance_report::labpp_Change() {
    stale_ = !labpp.Caption().empty();
    if (print_right() != '1') return;
    cmdprint.setEnabled(labpp.Caption().empty());
}

void frmitem_trance_report::cmditem_seach_Click() { report_layout::item_search(*this, cmdtra, "8"); }
void frmitem_trance_report::cmditem_history_Click() { report_layout::item_history("4"); }
void frmitem_trance_report::cmdtra_Click() { report_layout::restore(*this); }

// A header click totals a money or quantity column over every row on the
// list; other columns (the hidden key among them) total nothing.
void frmitem_trance_report::lvtitm_trancection_ColumnClick(int column) {
    const int col = column - 1;
    const bool money = item_movements::money_column(col), qty = item_movements::quantity_column(col);
    if (!money && !qty) return;
    labtotal_c.setCaption(lvtitm_trancection.ColumnText(column));
    std::vector<std::string> cells;
    for (const item_movements::Line& line : lines_) cells.push_back(line[std::size_t(col)]);
    labtotal_value.setCaption(rt::as_shown(money ? item_movements::money_total(cells, unknown_[col])
                                                 : item_movements::quantity_total(cells, unknown_[col])));
}

// The listed movements into Report_item_trn (their values, as the list
// computed them), the preview with the totals, and the table emptied again,
// also when the run fails.
void frmitem_trance_report::cmdprint_Click() {
    if (!cmdprint.Enabled() || !permitted(may_print())) return;
    report::ScratchTable scratch("Report_item_trn");
    report_layout::insert_rows(
        "INSERT INTO Report_item_trn (srno, [Date], [time], Sales_Inv, Sales_Rtn, Pur_Sup, Pur_Rtn, Sell_Rate, "
        "Sales_Rtn_Rate, Pur_Sup_Rate, Pur_Rtn_Rate, Sell_Qty, Sales_Rtn_Qty, Pur_Sup_Qty, Pur_Rtn_Qty, "
        "Bal_SIH_Qty, Avrg_Cost, SIH_Cost_Value) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        lines_.size(), [this](std::size_t i) {
            const item_movements::Line& line = lines_[i - 1];
            db::Params p{db::param(std::int64_t(i)), db::param(movement_day(line)),
                         db::param(line[item_movements::Time])};
            // an empty cell stays empty in the report (no amount of 0); one
            // whose figure could not be read says "unknown"
            for (int s = 2; s < item_movements::ColumnCount; ++s) {
                if (s == item_movements::Key) continue;
                const std::string& value = line[std::size_t(s)];
                const bool unknown = value.empty() && i - 1 < unknown_cells_.size() && unknown_cells_[i - 1][s];
                p.push_back(unknown ? db::param(std::string(amounts::kUnknownFigure)) : report_layout::cell(value));
            }
            return p;
        });
    cr2.report_file = "D:\\tavrin\\Report\\Item_trnstion.rpt";
    const std::pair<const char*, const ui::Label*> values[] = {
        {"fsr", &labsr}, {"srr", &labsrr}, {"pr", &labpr},  {"prr", &labprr}, {"sq", &labsq},   {"srq", &labsrq},
        {"pq", &labpq},  {"prq", &labprq}, {"scq", &labbac}, {"ac", &labac},   {"stv", &labstc}};
    cr2.formulas[0] = report::formula("fname", shop::current_shop()->name);
    cr2.formulas[1] = report::formula("frange", rt::short_date(dtfrange.date()) + "   " + labto.Caption() + "   " +
                                                    rt::short_date(dtlrange.date()));
    int index = 2;
    for (const auto& [name, label] : values) cr2.formulas[index++] = report::formula(name, label->Caption());
    cr2.destination = report::Destination::Window;
    cr2.window_maximized = true;
    cr2.run_report();
}

// The cost batches still holding stock of the item in the code box.
void frmitem_trance_report::cmdprint_last_Click() {
    if (!cmdprint_last.Enabled() || !permitted(may_print())) return;
    if (txtcode.Text().empty()) return;
    cr1.report_file = "D:\\tavrin\\Report\\Stock_detels.rpt";
    cr1.selection_formula = "{stock_replas1.item_code} =" + report::quote(txtcode.Text());
    cr1.destination = report::Destination::Window;
    cr1.window_maximized = true;
    cr1.run_report();
}
