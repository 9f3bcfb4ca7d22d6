/*
 * Lists stock items in one of three views, numbered 1 to 3, and prints what was listed. The Set
 * button, Enter in the code box and a pick in the supplier search all end in show(), which has
 * reorder::build compute the rows and totals and then fills the list. show() leaves the view
 * number in labcha and a copy of the rows in listed_rows_; printing works from these two, so a
 * listing must come first, and Form_Load makes one. layout() takes the window's size from the main
 * window, and the right to print is read again at load, activation and click.
 */
#include "form/stock/frmreoder_item.h"

#include <cctype>

#include "form/common/permission.h"
#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/amounts.h"
#include "form/domain/master_rows.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/common/report_layout.h"
#include "form/domain/rights.h"
#include "form/common/masters_common.h"
#include "form/stock/reorder.h"
#include "platform/rt/shown.h"
#include "platform/db/connection.h"
#include "platform/db/stored_figures.h"
#include "platform/rt/text.h"
#include "platform/report/request.h"
#include "platform/report/scratch.h"

TAVRIN_FORM_DEFINE(frmreoder_item)

namespace {

struct ReorderColumn {
    const char* header;
    int align;
    float parts;  // width: parts * W / 11 + plus
    float plus;
};
// The parts add up to 11, the divisor used in layout(). With a list 14960 wide one part is 1360,
// so Item gets 2 * 1360 - 350 = 2370 and the columns together take 14610. The order is that of the
// cells in reorder::Row, cell 0 being the first column; moving a column here means changing the
// cell indexes in show() and in the print, and the column numbers under the totals. Zero parts
// keep "g" at no width.
const ReorderColumn reorder_columns[10] = {
    {"Item Code", ui::lvwColumnLeft, 1, 0},       {"Item", ui::lvwColumnLeft, 2, -350},
    {"Last Supplier", ui::lvwColumnCenter, 2, 0}, {"SIH Qty", ui::lvwColumnRight, 1, 0},
    {"Last Pur Date", ui::lvwColumnCenter, 1, 0}, {"Last Pur Qty", ui::lvwColumnRight, 1, 0},
    {"Last Pur Rate", ui::lvwColumnRight, 1, 0},  {"Ro Qtr", ui::lvwColumnRight, 1, 0},
    {"Amount", ui::lvwColumnRight, 1, 0},         {"g", ui::lvwColumnLeft, 0, 0},
};

using report_layout::cell;

// The captions on pink; the totals on amber under their columns.
constexpr ui::Look kCaption = ui::Look{}.on(ui::RGB(238, 188, 241));
constexpr ui::Look kTotal = ui::Look{}.on(ui::RGB(255, 203, 153));

// The searches on violet, like the Set button.
constexpr int kViolet = ui::RGB(222, 142, 249);

// The picture buttons: tip, picture and colour.
const report_layout::PictureButton<class frmreoder_item> reorder_buttons[] = {
    {&frmreoder_item::cmdsuppli_seach, "Supplier Search", "supplier_searchb", kViolet},
    {&frmreoder_item::cmdsupply_histoy, "Supplier History", "supplierb", kViolet},
    {&frmreoder_item::cmditem_histry, "Item History", "itemb", kViolet},
    {&frmreoder_item::cmdprint, "Print", "printb"},
    {&frmreoder_item::cmdexit, "Exit", "exitb", ui::vbRed},
};

}  // namespace

frmreoder_item::frmreoder_item() : Form("frmreoder_item") {
    setCaption("Re Order Items");
    Move(0, 0, 15360, 10000);
    setBackColor(ui::RGB(253, 245, 118));
    labname.Place(200, 200, 7000, 495, ui::look::Title);
    labreoder_item1.Place(0, 0, 7000, 900, ui::Look{}.on(ui::RGB(0, 255, 255)));
    labreoder_item.Place(0, 0, 6900, 495, ui::look::Subject.on(ui::RGB(0, 255, 255)));
    for (ui::Image* i : {&imgre, &imgre1}) {
        i->Move(0, 0, 300, 300);
        i->setVisible(false);
    }
    report_layout::size_clock(clock(), tim);
    report_layout::colour_clock(clock());
    labrenge_item.Place(0, 0, 1200, 315, kCaption);
    labfrange.Move(0, 0, 1500, 315);
    labto_i.Place(0, 0, 400, 315, kCaption.centred());
    lablrange.Move(0, 0, 1500, 315);
    cmdSet.Place(0, 0, 700, 315, ui::Look{}.on(kViolet));
    report_layout::dress_list(lvreoder, false);
    // These widths are provisional; layout() sets the real ones once the window has its size.
    for (const ReorderColumn& c : reorder_columns) lvreoder.AddColumn(c.header, c.parts ? 1200 : 0, c.align);
    lvsupply.AddColumn("suppli", 1500);
    lvsupply.setVisible(false);
    // the totals' row two lines high: a total marked "(incomplete)" has its
    // mark under its figure, a figure wider than its column shrinks
    labtotal.Place(0, 0, 1500, 600, ui::look::Caption.on(kTotal.back));
    for (ui::Label* l : {&labsih, &lablast_pur_qtr, &lablast_pur_rate, &labro_qty, &labamount}) {
        l->Place(0, 0, 1200, 600, kTotal.right());
        l->setOneLine(true);
        l->setLines(2);
    }
    for (ui::Label* l : {&labcode, &labsupply, &labon_of_item1, &labon_of_supply1}) l->Place(0, 0, 1500, 315, kCaption);
    txtcode.Move(0, 0, 1500, 375);
    txtsupply.Move(0, 0, 3500, 375);
    labon_of_item.Move(0, 0, 1500, 375);
    labon_of_suppy.Move(0, 0, 1500, 375);
    report_layout::size_buttons(*this, reorder_buttons);
    cmdprint.setEnabled(false);
    labcha.setVisible(false);
    labb.setVisible(false);
    cmdtra.setVisible(false);
    // the cover box lies out of sight until the item history stretches it
    txtcha.Move(0, 0, 0, 0);

    cmdSet.on_Click([this] { find_item(); });
    cmdsuppli_seach.on_Click([this] { supplier_search(); });
    // Key 112 is F1.
    txtcode.on_KeyDown([this](int& key, int) {
        if (key == 112) supplier_search();
    });
    // Key 13 is Enter, and zeroing it swallows the keystroke. An empty box goes back to view 1,
    // any other text lists view 3.
    txtcode.on_KeyPress([this](int& key) {
        if (key != 13) return;
        key = 0;
        if (txtcode.Text().empty()) item_home();
        else find_suppli1();
    });
    // A change can come from typing or from code that sets the text. Only while labb holds "1",
    // which supplier_search() puts there, does it list at once; otherwise typed text waits for
    // Enter, so the list is not rebuilt at each letter.
    txtcode.on_Change([this] {
        if (labb.Caption() == "1") find_suppli1();
    });
    cmdsupply_histoy.on_Click([] { masters::show_by_name("frmsuppl_histry", "Supplier History"); });
    cmditem_histry.on_Click([] { report_layout::item_history("3"); });
    cmdprint.on_Click(this, &frmreoder_item::cmdprint_Click);
    cmdexit.on_Click([this] { Unload(); });
    // The button is invisible and serves as a signal: setting its value from code runs this click,
    // which restores the window, as supplier_search() does when it cannot open the search.
    cmdtra.on_Click([this] { report_layout::restore(*this); });
}

// Print follows the right in force at each activation.
void frmreoder_item::Form_Activated() { cmdprint.setEnabled(may_print()); }

// The first listing is made before the item codes go into the range boxes, so it does not depend
// on a range picked there. layout() runs ahead of it, so the columns already have their final
// widths when the rows arrive.
void frmreoder_item::Form_Load() {
    layout();
    item_home();
    show_shop_name(labname);
    report_layout::show_clock(clock());
    for (const master_rows::Item& item : master_rows::items(database::conn())) {
        labfrange.AddItem(item.code);
        lablrange.AddItem(item.code);
    }
    // Print needs a right other than "2"; no row shows "no data" and the load goes on.
    if (!rights::newest(session::current(), "pre_print", "rroi"))
        ui::msgbox("no data", ui::OkOnly, "message");
    cmdprint.setEnabled(may_print());
    report_layout::dress_buttons(*this, reorder_buttons);
}

// Works from both ends: the name and the clock row go down from the top; the buttons, entry boxes,
// their captions and the totals go up from the bottom; the list takes what is left between. Steps
// read the position or height of controls placed before them, so the order of the moves matters.
void frmreoder_item::layout() {
    ui::Form& m = main_window();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    auto right_of = [](const ui::Control& c, float gap) { return c.Left() + c.Width() + gap; };

    labname.Move(200, 200, W / 2 - 250, labname.Height());
    const float row = labname.Top() + labname.Height() + 100;
    // This panel is as high as the name row and the clock row together, with a gap of 100 after
    // each. The heading lies on top of it and is therefore brought to the front below.
    labreoder_item1.Move(W - 200 - labname.Width(), labname.Top(), labname.Width(),
                         labname.Height() + 100 + labdate1.Height() + 100);
    labreoder_item.Move(labreoder_item1.Left() + 50, labname.Top(), labname.Width() - 100, labreoder_item.Height());
    labreoder_item.ZOrder(0);
    report_layout::rightwards(labname.Left(), row,
                              {{labdate1, 0}, {labdate, 20}, {labtime1, 100}, {labtime, 20}, {labrenge_item, 200},
                               {labfrange, 100}, {labto_i, 100}, {lablrange, 100}, {cmdSet, 100}});

    cmdsuppli_seach.Move(200, H - 200 - cmdsuppli_seach.Height());
    report_layout::leftwards(W - 200, cmdsuppli_seach.Top(),
                             {{cmdexit, 0}, {cmdprint, 50}, {cmditem_histry, 300}, {cmdsupply_histoy, 50}});
    const float entry = cmdsuppli_seach.Top() - 100 - txtcode.Height();
    txtcode.Move(200, entry);
    txtsupply.Move(right_of(txtcode, 30), entry);
    // The supplier count is placed first and the item count is measured back from it. With the
    // widths set in the constructor, txtsupply runs from 1730 to 5230, the supplier count starts
    // at 7230 and the item count at 7230 - 50 - 1500 = 5680.
    labon_of_suppy.Move(right_of(txtsupply, 2000), entry);
    labon_of_item.Move(labon_of_suppy.Left() - 50 - labon_of_item.Width(), entry);
    labcode.Move(txtcode.Left(), entry - labcode.Height());
    labsupply.Move(txtsupply.Left(), entry - labsupply.Height());
    labon_of_item1.Move(labon_of_item.Left(), entry - labon_of_item1.Height());
    labon_of_supply1.Move(labon_of_suppy.Left(), entry - labon_of_supply1.Height());
    const float totals = labcode.Top() - 100 - labtotal.Height();

    const float top = row + labdate1.Height() + 100;
    // In a low window the rows from the bottom can meet those from the top; the height then stops
    // at 0 instead of going negative.
    lvreoder.Move(200, top, W - 400, std::max(0.0f, totals - 100 - top));
    const float part = lvreoder.Width() / 11;
    for (int i = 0; i < 10; ++i)
        lvreoder.setColumnWidth(i + 1, reorder_columns[i].parts ? reorder_columns[i].parts * part + reorder_columns[i].plus : 0);
    const float left = lvreoder.Left();
    labtotal.Move(left, totals, lvreoder.ColumnLeft(4), labtotal.Height());
    // Puts a total exactly under its column. Column numbers start at 1 here, and the widths must
    // already be set, since place and width are read back from the list.
    auto under = [&](ui::Label& l, int column) {
        l.Move(left + lvreoder.ColumnLeft(column), totals, lvreoder.ColumnWidth(column), l.Height());
    };
    under(labsih, 4);
    under(lablast_pur_qtr, 6);
    under(lablast_pur_rate, 7);
    under(labro_qty, 8);
    under(labamount, 9);
}

bool frmreoder_item::may_print() const { return report_layout::allows("pre_print", "rroi"); }

void frmreoder_item::item_home() { show(1); }
void frmreoder_item::find_item() { show(2); }
void frmreoder_item::find_suppli1() { show(3); }

// The view number is cast straight to reorder::View, so the numbers 1, 2 and 3 must keep matching
// its values. It is also kept as text in labcha, where the print reads it to choose the template
// and the heading.
void frmreoder_item::show(int view) {
    lvreoder.Clear();
    lvsupply.Clear();
    labcha.setCaption(std::to_string(view));
    const auto list = reorder::build(static_cast<reorder::View>(view), labfrange.Text(), lablrange.Text(),
                                     txtcode.Text());
    // The range is kept as it was at listing time, because the boxes can be changed afterwards
    // without listing again.
    if (view == 2) listed_range_ = labfrange.Text() + "   " + labto_i.Caption() + "   " + lablrange.Text();
    // the supplier's name comes from the rows listed: none, no name
    if (view == 3) txtsupply.setText("");
    // The print uses this copy and not the list's cells, which hold figures in their display form.
    listed_rows_ = list.rows;
    for (const reorder::Row& r : list.rows) {
        ui::ListItem row = lvreoder.Add(r.cells[0]);
        for (int c = 1; c <= 9; ++c)
            if (!r.cells[c].empty()) row.setSubItem(c, c <= 2 ? r.cells[c] : rt::as_shown(r.cells[c]));  // names as they are
        // An item without a purchase is shown in red (255 is pure red). The row's own colour
        // covers the first cell only, so the other visible cells are coloured one by one.
        if (!r.purchased) {
            row.setForeColor(255);
            for (int c = 1; c <= 8; ++c) row.setSubItemForeColor(c, 255);
        }
        // Each row overwrites the name, so the last one listed stays. That suits a listing of a
        // single supplier.
        if (view == 3) txtsupply.setText(r.supplier);
    }
    // The hidden supplier list starts with a blank entry. The count below is therefore taken from
    // list.suppliers: three suppliers make four entries here but show as 3.
    lvsupply.Add("");
    for (const std::string& s : list.suppliers) lvsupply.Add(s);
    labon_of_item.setCaption(std::to_string(lvreoder.Count()));
    labon_of_suppy.setCaption(std::to_string(list.suppliers.size()));
    labsih.setCaption(rt::as_shown(list.sih));
    lablast_pur_qtr.setCaption(rt::as_shown(list.last_pur_qty));
    lablast_pur_rate.setCaption(rt::as_shown(list.last_pur_rate));
    labro_qty.setCaption(rt::as_shown(list.ro_qty));
    labamount.setCaption(rt::as_shown(list.amount));
}

// Supplier search under caller "2": a pick writes txtcode, which lists that
// supplier's items once (labb "1"), then empties labb.
void frmreoder_item::supplier_search() {
    // The window is dimmed before the search is looked up, so the branch without a registered
    // search form has to restore it through cmdtra before it returns.
    dim_main();
    set_alpha(*this, win_alpha);
    if (!ui::form_registered("frmsupply_search")) {
        cmdtra.setValue(true);
        masters::show_by_name("frmsupply_search", "Supplier Search");
        return;
    }
    ui::Form& search = ui::form_by_name("frmsupply_search");
    // Both marks must be in place before Show: the search is modal, and the pick it writes to
    // txtcode is acted on only if labb already holds "1".
    masters::set_shown_text(search, "labcha", "2");
    labb.setCaption("1");
    search.Show(ui::vbModal);
}

// The listed rows into Report_reoder_qty (their values, as the list
// computed them), the template of the view, and the table emptied again,
// also when the run fails.
void frmreoder_item::cmdprint_Click() {
    // The right is asked again at the click, as the button's state dates from the last load or
    // activation and the right may have changed since.
    if (!cmdprint.Enabled() || !permitted(may_print())) return;
    const std::string view = labcha.Caption();
    const char* file = view == "1"   ? "D:\\tavrin\\Report\\Reoder_item.rpt"
                       : view == "2" ? "D:\\tavrin\\Report\\Reoder_item_ivn.rpt"
                       : view == "3" ? "D:\\tavrin\\Report\\Reoder_item_cus.rpt"
                                     : nullptr;
    // The scratch table has to stay in scope until the report has run, because the template's rows
    // are in it; leaving the function by any path ends it.
    report::ScratchTable scratch("Report_reoder_qty");
    // a figure the list could not read (a stock, quantity, rate or amount
    // left empty, or no figure) goes to paper as unknown, and the total of
    // amounts says it left it out; a last purchase never made stays empty
    const auto figure = [](const std::string& computed) {
        // A cell of blanks trims to empty and is treated like text that is no figure: both print
        // as the unknown mark, not as zero.
        const std::string text = rt::trim(computed);  // empty: a figure the list could not read
        const auto f = text.empty() ? std::nullopt : db::figure(text);
        return db::param(f ? f->text() : std::string(amounts::kUnknownFigure));
    };
    // The row number i starts at 1 and is stored as Srno, hence the i - 1 for the vector. The nine
    // values must follow the order of the column names; cell 7, the reorder quantity, has no
    // column in the table and is skipped, so cell 8 fills Amount.
    report_layout::insert_rows("INSERT INTO Report_reoder_qty (Srno, Item_Code, Item, Supplier, SIH_Qty, "
                               "Last_Pur_Date, Last_Pur_Qty, Last_Pur_Rate, Amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               listed_rows_.size(), [this, &figure](std::size_t i) {
                                   const reorder::Row& r = listed_rows_[i - 1];
                                   const std::string(&c)[10] = r.cells;  // figures in C form
                                   return db::Params{db::param(std::int64_t(i)), db::param(c[0]), cell(c[1]),
                                                     cell(c[2]), figure(c[3]), cell(c[4]),
                                                     r.purchased ? figure(c[5]) : db::Param(nullptr), figure(c[6]),
                                                     figure(c[8])};
                               });
    if (!file) return;
    cr2.report_file = file;
    cr2.formulas[0] = report::formula("fnaame", shop::current_shop()->name);
    // the heading names what was listed, not what the boxes hold since
    cr2.formulas[1] = report::formula("frange", view == "3"   ? txtsupply.Text()
                                                : view == "2" ? listed_range_
                                                              : labfrange.Text() + "   " + labto_i.Caption() + "   " +
                                                                    lablrange.Text());
    cr2.destination = report::Destination::Window;
    cr2.window_maximized = true;
    cr2.run_report();
}
