#include "form/stock/frmitem_inventry.h"

#include <algorithm>
#include <cctype>

#include "form/common/permission.h"
#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/stock/frmpb.h"
#include "form/common/listed_lines.h"
#include "form/common/lock_boxes.h"
#include "form/common/menu.h"
#include "form/common/report_layout.h"
#include "form/domain/rights.h"
#include "form/domain/amounts.h"
#include "form/domain/master_edit.h"
#include "form/domain/refusal.h"
#include "form/stock/frmitemrenge.h"
#include "form/stock/inventory.h"
#include "platform/rt/error.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"
#include "platform/db/connection.h"
#include "platform/db/number_bounds.h"
#include "platform/report/request.h"
#include "platform/report/scratch.h"
#include "platform/ui/number_box.h"

TAVRIN_FORM_DEFINE(frmitem_inventry)

namespace {

// Digits, Backspace and Tab only.
void digits_only(int& key) {
    if (!((key >= '0' && key <= '9') || key == 8 || key == 9)) key = 0;
}

struct ColumnDef {
    const char* header;
    int align;
    float parts;  // width: parts * W / 13 + plus
    float plus;
};
// (the Sell Rate and ROL Qty columns as wide as their edit boxes need for
// the largest figure each takes)
const ColumnDef columns[12] = {
    {"Item Code", ui::lvwColumnLeft, 1, -100},       {"Item", ui::lvwColumnLeft, 3, -650},
    {"SIH Qty", ui::lvwColumnCenter, 1, -380},       {"Sell Rate", ui::lvwColumnRight, 1, 10},
    {"Last Cost", ui::lvwColumnRight, 1, -50},       {"Avrg Cost", ui::lvwColumnRight, 1, -200},
    {"Last Date Pur", ui::lvwColumnCenter, 1, 180},  {"Last Date Sold", ui::lvwColumnCenter, 1, 250},
    {"chack", ui::lvwColumnLeft, 0, 0},              {"Avrg Q. Sold PM", ui::lvwColumnCenter, 1, 320},
    {"SIH Cost Value", ui::lvwColumnRight, 1, 280},  {"ROL Qty", ui::lvwColumnCenter, 1, -60},
};

using report_layout::cell;

// The range's ends and the counts under the list, on pink.
constexpr ui::Look kFigure = ui::Look{}.on(ui::RGB(253, 187, 224));

// The picture buttons: tip and picture.
const report_layout::PictureButton<class frmitem_inventry> buttons[] = {
    {&frmitem_inventry::cmdsave, "Save", "saver"},
    {&frmitem_inventry::cmditem_serch, "Item Search", "Item_searchb"},
    {&frmitem_inventry::cmditem_history, "Item History", "itemb"},
    {&frmitem_inventry::cmditem_Range, "Item Range", "itemrangeb"},
    {&frmitem_inventry::cmdprint, "Print", "printb"},
    {&frmitem_inventry::cmdexit, "Exit", "exitb"},
};

}  // namespace

frmitem_inventry::frmitem_inventry() : Form("frmitem_inventry") {
    setCaption("Inventry Items");
    setBackColor(ui::RGB(193, 230, 184));
    Move(0, 0, 15360, 10000);

    labname.Place(200, 200, 7000, 495, ui::look::Title);
    labiten_inventry.Place(0, 0, 7000, 495, ui::Look{}.on(ui::RGB(22, 52, 112)));
    labitem_invntry1.Place(0, 0, 6900, 495, ui::look::Subject.in(ui::vbWhite).clear());
    imgpc.Move(0, 0, 300, 150);
    imginvetntry.Move(0, 0, 300, 150);
    imgpc.setVisible(false);
    imginvetntry.setVisible(false);
    report_layout::size_clock(clock(), tt);
    labrange.Move(0, 0, 800, 315);
    labfrange.Place(0, 0, 1300, 315, kFigure);
    lablrange.Place(0, 0, 1300, 315, kFigure);
    labto.Place(0, 0, 400, 315, ui::Look{}.centred());

    report_layout::dress_list(lvitem_i, true);
    lvitem_i.setBackColor(ui::RGB(247, 245, 204));
    for (const ColumnDef& c : columns) lvitem_i.AddColumn(c.header, c.parts ? 1000 : 0, c.align);

    fmeedit.Move(0, 0, 14000, 1100);
    cmdsave.Move(0, 220);
    for (ui::TextBox* b : {&txtitem_name, &txtsell_rete, &txtsih}) b->Move(0, 440, 1500, 315);
    labitem_c.setVisible(false);

    for (ui::Label* l : {&labtotal_item1, &labactive_item1, &lablocked_item1, &labreoder_iten1, &labreoder_value1,
                         &labsig_cost1})
        l->Place(0, 0, 1800, 315, ui::look::Caption);
    for (ui::Label* l : {&labtotal_item, &labactive_item, &lablocked_item, &labreoder_iten, &labreoder_value,
                         &labsih_cost})
        l->Place(0, 0, 1800, 315, kFigure);
    labitm.Move(0, 0, 1500, 315);
    txtitem.Move(0, 0, 1800, 375);  // room for the fourteen digits it takes
    report_layout::size_buttons(*this, buttons);
    cmdtra.setVisible(false);
    // the cover box lies out of sight until the item history stretches it
    txtcha.Move(0, 0, 0, 0);
    labre.setVisible(false);
    // both report and save buttons wait for the user's rights
    cmdprint.setEnabled(false);
    cmdsave.setEnabled(false);

    cmdexit.on_Click([this] { Unload(); });
    cmdsave.on_Click(this, &frmitem_inventry::cmdsave_Click);
    lvitem_i.on_DblClick(this, &frmitem_inventry::lvitem_i_DblClick);
    cmdprint.on_Click(this, &frmitem_inventry::cmdprint_Click);
    cmditem_Range.on_Click(this, &frmitem_inventry::cmditem_Range_Click);
    lablrange.on_Change(this, &frmitem_inventry::lablrange_Change);
    txtitem.on_Change([this] { cc_short(); });
    txtitem.on_KeyDown(this, &frmitem_inventry::txtitem_KeyDown);
    txtitem.on_KeyPress(digits_only);
    txtitem.setNumberKind(rt::NumberKind::Code, 14);  // digits only, refused visibly
    ui::setFigureName(txtitem, labitm.Caption());
    // the quick edit's figures take what their kinds hold, decimals too, as
    // New Item does
    txtsell_rete.setNumberKind(rt::NumberKind::Money);
    txtsih.setNumberKind(rt::NumberKind::Quantity);
    ui::setFigureName(txtsell_rete, "Sell Rate");
    ui::setFigureName(txtsih, "ROL Qty");
    cmditem_serch.on_Click(this, &frmitem_inventry::cmditem_serch_Click);
    cmditem_history.on_Click(this, &frmitem_inventry::cmditem_history_Click);
    cmdtra.on_Click(this, &frmitem_inventry::cmdtra_Click);
}

// Print and Save follow the rights in force at each activation (a press
// reads them again).
void frmitem_inventry::Form_Activated() {
    cmdprint.setEnabled(allowed("pre_print"));
    cmdsave.setEnabled(allowed("pre_edit"));
}

void frmitem_inventry::Form_Load() {
    layout();
    // Print and Save need a right other than "2"; a missing or unreadable
    // row shows "no data" once and the load goes on.
    const bool print = allowed("pre_print"), save = allowed("pre_edit");
    cmdprint.setEnabled(print);
    cmdsave.setEnabled(save);
    if (!print || !save) {
        const auto p = rights::newest(session::current(), "pre_print", "ri"),
                   e = rights::newest(session::current(), "pre_edit", "ri");
        auto unreadable = [](const std::optional<db::Value>& v) {
            const std::string t = v ? v->text_or() : "";
            return t.empty() || !std::isdigit(static_cast<unsigned char>(t[0]));
        };
        if (unreadable(p) || unreadable(e)) ui::msgbox("no data", ui::OkOnly, "message");
    }
    show_shop_name(labname);
    report_layout::show_clock(clock());
    cc();
    report_layout::dress_buttons(*this, buttons);
}

// Placed inside the window from the main window's size.
void frmitem_inventry::layout() {
    ui::Form& m = main_window();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    auto right_of = [](const ui::Control& c, float gap) { return c.Left() + c.Width() + gap; };

    labname.Move(200, 200, W / 2 - 150, labname.Height());
    // the band ends 200 from the right edge and leaves 150 between it and
    // the shop-name bar
    const float band = W - 200 - 150 - labname.Left() - labname.Width();
    labiten_inventry.Move(W - 200 - band, labname.Top(), band, labname.Height());
    labitem_invntry1.Move(labiten_inventry.Left() + 50, labname.Top(), band - 100, labitem_invntry1.Height());
    imgpc.Move(labiten_inventry.Left() - 1000, labiten_inventry.Top() - 300);
    imginvetntry.Move(labiten_inventry.Left() + band - 1000, labiten_inventry.Top() - 300);

    const float row = labname.Top() + labname.Height() + 150;
    report_layout::rightwards(labname.Left(), row,
                              {{labdate1, 0}, {labdate, 20}, {labtime1, 300}, {labtime, 20}, {labrange, 300},
                               {labfrange, 20}, {labto, 0}, {lablrange, 0}});

    auto bottom = [&](ui::Control& c) { return H - c.Height() - 200; };
    txtitem.Move(labname.Left(), bottom(txtitem));
    labitm.Move(labname.Left(), txtitem.Top() - labitm.Height());
    cmditem_serch.Move(right_of(txtitem, 200), bottom(cmditem_serch));
    report_layout::leftwards(W - 200, bottom(cmdexit),
                             {{cmdexit, 0}, {cmdprint, 50}, {cmditem_Range, 300}, {cmditem_history, 50}});

    const std::pair<ui::Label*, ui::Label*> totals[] = {
        {&labtotal_item1, &labtotal_item},     {&labactive_item1, &labactive_item},
        {&lablocked_item1, &lablocked_item},   {&labreoder_iten1, &labreoder_iten},
        {&labreoder_value1, &labreoder_value}, {&labsig_cost1, &labsih_cost}};
    if (W <= 15400)
        for (const auto& [caption, value] : totals) {
            caption->setWidth(1380);
            value->setWidth(1380);
        }
    // the figures' totals as wide as one of ten digits marked incomplete
    for (ui::Label* l : {&labreoder_iten, &labreoder_value, &labsih_cost})
        l->setWidth(report_layout::marked_total_width(*l, "", l->Width()));
    float x = labname.Left();
    for (const auto& [caption, value] : totals) {
        caption->setWidth(value->Width());
        value->Move(x, labitm.Top() - 100 - value->Height());
        caption->Move(x, value->Top() - caption->Height());
        x = right_of(*caption, 200);
    }
    fmeedit.Move(labname.Left(), labtotal_item1.Top() - 150 - fmeedit.Height(), W - 400, fmeedit.Height());
    const float top = row + labdate1.Height() + 150;
    lvitem_i.Move(labname.Left(), top, W - 400, std::max(0.0f, fmeedit.Top() - 150 - top));

    const float part = lvitem_i.Width() / 13;
    for (int i = 0; i < 12; ++i)
        lvitem_i.setColumnWidth(i + 1, columns[i].parts ? columns[i].parts * part + columns[i].plus : 0);
    const std::pair<ui::TextBox*, int> boxes[] = {{&txtitem_name, 2}, {&txtsell_rete, 4}, {&txtsih, 12}};
    for (const auto& [box, column] : boxes)
        box->Move(lvitem_i.ColumnLeft(column), box->Top(), lvitem_i.ColumnWidth(column), box->Height());
    cmdsave.Move(lvitem_i.ColumnLeft(1), cmdsave.Top());
}

bool frmitem_inventry::allowed(const char* table) const { return report_layout::allows(table, "ri"); }

namespace {

// The sub-items of an item's row (11 of them, their room kept), the
// figures with the desktop's marks.
void inventory_cells(const inventory::Row& r, std::vector<std::string>& cells) {
    cells.resize(11);
    cells[0].assign(r.name);
    rt::put_shown(cells[1], r.sih);
    rt::put_shown(cells[2], r.sell_rate);
    rt::put_shown(cells[3], r.last_cost);
    rt::put_shown(cells[4], r.avg_cost);
    cells[5].assign(r.last_pur);
    cells[6].assign(r.last_sold);
    rt::put_shown(cells[7], r.avg_sell);
    cells[8].assign(r.lock);
    rt::put_shown(cells[9], r.value);
    rt::put_shown(cells[10], r.rol);
}

// A figure of an item as its print takes it: in C form, "unknown" for one
// no reader can use or none (the stock and its value are totalled on paper,
// and such a total says it left it out); `unknown_when_none` false: NULL
// for none, a stored text that is no figure as it is.
db::Param inventory_figure(const std::string& stored, bool unknown_when_none) {
    const auto f = db::figure(stored);
    if (f && !rt::trim(stored).empty()) return db::param(f->text());
    if (unknown_when_none) return db::param(std::string(amounts::kUnknownFigure));
    return cell(stored);
}

// Fills the list from a listing; marks locked rows; writes the totals.
struct Filler {
    class frmitem_inventry& f;
    std::vector<std::string> cells = std::vector<std::string>(11);  // a row's, their room kept for the next
    void row(const inventory::Row& r) {
        const std::optional<bool> flag = db::flag(r.lock);
        f.listed_items[r.code] = {r.name, listed::read(r.sell_rate), listed::read(r.rol)};
        f.listed_flags[r.code] = flag;
        inventory_cells(r, cells);
        ui::ListItem it = f.lvitem_i.Add(r.code, cells);
        const bool locked = flag.value_or(false);
        it.setChecked(locked);
        if (locked) {
            it.setForeColor(255);
            for (int c = 1; c < 12; ++c) it.setSubItemForeColor(c, 255);
        }
    }
    void totals(const inventory::Totals& t) {
        f.labsih_cost.setCaption(rt::as_shown(t.stock_value));
        f.labreoder_value.setCaption(rt::as_shown(t.reorder_value));
        f.labreoder_iten.setCaption(rt::as_shown(t.reorder_items));
        // a flag that is neither 0 nor 1 leaves both counts incomplete
        f.labactive_item.setCaption(t.items ? amounts::marked(std::to_string(t.active), t.unknown_flags > 0) : "");
        f.lablocked_item.setCaption(t.items ? amounts::marked(std::to_string(t.locked), t.unknown_flags > 0) : "");
        f.labtotal_item.setCaption(std::to_string(t.items));
    }
};

}  // namespace

// Every stock item, with the please-wait box counting them; the box closes
// itself a second after the listing ends, also when it failed.
void frmitem_inventry::cc() {
    lvitem_i.Clear();
    clear_listed();
    auto& box = frmpb();
    struct Close {
        ~Close() {
            try { frmpb().Timer1.setEnabled(true); } catch (...) {}
        }
    } close;
    const std::int64_t n = inventory::item_count();
    listed_items.reserve(std::size_t(std::max<std::int64_t>(n, 0)));
    listed_flags.reserve(std::size_t(std::max<std::int64_t>(n, 0)));
    box.pb1.setMax(float(n + 1));
    box.lablast.setCaption(std::to_string(n));
    box.pb1.setValue(0);
    box.labfrist.setCaption("0");
    Filler fill{*this};
    // The box shows the count every 256 items and where the listing ends,
    // also when it fails: nothing is painted while the list fills, and
    // setting a caption for each of tens of thousands of items cost more
    // than the item itself.
    struct Count {
        std::int64_t done = 0, shown = 0;
        void show() {
            if (shown == done) return;
            shown = done;
            auto& b = frmpb();
            b.pb1.setValue(std::min(b.pb1.Max(), float(done)));
            b.labfrist.setCaption(std::to_string(done));
        }
        ~Count() {
            try { show(); } catch (...) {}
        }
    } count;
    listing = {.listed = true, .which = inventory::Listing::All, .filter = {}, .from = {}, .to = {}};
    const auto t = inventory::build(inventory::Listing::All, "", "", "", [&](const inventory::Row& r) {
        fill.row(r);
        if (++count.done % 256 == 0) count.show();
    });
    count.show();
    if (!t.first_code.empty()) labfrange.setCaption(t.first_code);
    lablrange.setCaption(t.last_code);
    fill.totals(t);
}

void frmitem_inventry::cc_short() {
    Filler fill{*this};
    lvitem_i.Clear();
    clear_listed();
    listing = {.listed = true, .which = inventory::Listing::Filter, .filter = txtitem.Text(), .from = {}, .to = {}};
    const auto t = inventory::build(inventory::Listing::Filter, txtitem.Text(), "", "",
                                    [&](const inventory::Row& r) { fill.row(r); });
    fill.totals(t);
}

// A range that lists nothing (reversed, or beyond every code) leaves the
// totals of an empty list, never those of the list before.
void frmitem_inventry::item_renge() {
    lvitem_i.Clear();
    clear_listed();
    Filler fill{*this};
    const std::string from = labfrange.Caption(), to = lablrange.Caption();
    inventory::Totals t;
    listing = {.listed = true, .which = inventory::Listing::Range, .filter = {}, .from = from, .to = to};
    try {
        t = inventory::build(inventory::Listing::Range, "", from, to, [&](const inventory::Row& r) { fill.row(r); });
    } catch (...) {
        lvitem_i.Clear();
        clear_listed();
        fill.totals(inventory::Totals{});
        throw;
    }
    labfrange.setCaption(t.first_code);
    lablrange.setCaption(t.last_code);
    fill.totals(t);
}

void frmitem_inventry::clear_listed() {
    listed_items.clear();
    listed_flags.clear();
}

// The lock boxes the user changed and a quick edit, saved together, each
// over what the list showed; then the full list again (the code box keeps
// its text). A refused save (an item gone, or changed at another till since
// the list was read) shows its box over the list as the shop now holds it:
// the boxes the user changed on other rows stay as he left them, and the
// quick edit keeps its boxes unless its item changed meanwhile, which it
// then shows as it now stands.
void frmitem_inventry::cmdsave_Click() {
    if (!cmdsave.Enabled() || !permitted(allowed("pre_edit"))) return;
    if (ui::refused_entry(*this)) return;
    const std::vector<master_edit::Lock> locks = lock_boxes::changed(lvitem_i, listed_flags);
    std::optional<master_edit::ItemEdit> edit;
    bool refused = false;
    if (!labitem_c.Caption().empty()) {
        const std::string name = txtitem_name.Text();
        // a box still showing what it was given hands back the figure the
        // list read (a stored text that is no figure stays as it is); one
        // the user changed is read through the number rule, whatever the
        // box was given from code
        auto figure = [](ui::TextBox& box, const std::string& given, const listed::Figure& was) {
            return box.Text() == given ? was : box.Number();
        };
        const listed::Figure sell = figure(txtsell_rete, edit_sell_text_, edit_shown.sell),
                             rol = figure(txtsih, edit_rol_text_, edit_shown.rol);
        if (name.empty() || (!sell && txtsell_rete.Text() != edit_sell_text_) ||
            (!rol && txtsih.Text() != edit_rol_text_))
            refused = true;
        else edit = master_edit::ItemEdit{labitem_c.Caption(), edit_shown, name, sell, rol};
    }
    try {
        master_edit::save_item_changes(database::conn(), locks, edit);
    } catch (const refusal::SaveRefused&) {
        cc();
        lock_boxes::tick_again(lvitem_i, listed_flags, locks);
        if (ui::ListItem row = labitem_c.Caption().empty() ? ui::ListItem() : lvitem_i.FindItem(labitem_c.Caption()))
            if (listed_items[row.Text()] != edit_shown) edit_row(row);
        throw;
    }
    if (refused) ui::msgbox("Not Edit Item Please Try Again", ui::OkOnly + ui::Exclamation, "message");
    if (edit) {
        txtitem_name.setText("");
        txtsell_rete.setText("");
        txtsih.setText("");
        labitem_c.setCaption("");
        edit_shown = {};
        edit_sell_text_.clear();
        edit_rol_text_.clear();
    }
    cc();
}

void frmitem_inventry::lvitem_i_DblClick() {
    ui::ListItem row = lvitem_i.SelectedItem();
    if (!row) return;
    edit_row(row);
}

void frmitem_inventry::edit_row(ui::ListItem row) {
    labitem_c.setCaption(row.Text());
    edit_shown = listed_items[row.Text()];
    // the boxes show the figures as the list draws them; a stored text that
    // is no figure (lettered by a hand edit) leaves its box empty, and a box
    // left so keeps that text as it is
    edit_sell_text_ = edit_shown.sell ? row.SubItem(3) : "";
    edit_rol_text_ = edit_shown.rol ? row.SubItem(11) : "";
    txtitem_name.setText(edit_shown.name);
    txtsell_rete.setText(edit_sell_text_);
    txtsih.setText(edit_rol_text_);
}

// The listed items into report_inventy_item, the preview, and the table
// emptied again, also when the run fails. The items are read again as they
// were listed, and each row's values written (never a cell read back):
// where a row no longer shows as the window shows it (an item, a purchase
// or a sale saved meanwhile), that is said and nothing is printed.
void frmitem_inventry::cmdprint_Click() {
    if (!cmdprint.Enabled() || !permitted(allowed("pre_print"))) return;
    report::ScratchTable scratch("report_inventy_item");
    const int n = lvitem_i.Count();
    bool as_shown = true;
    {
        auto& c = database::conn();
        db::Transaction tx(c);
        auto insert = c.prepare(
            "INSERT INTO report_inventy_item (srno, Code, Item, [SIH Qty], [Sell Rate], [Last Cost], [Avrg Cost], "
            "[Last Date Pur], [Last Date Sold], [Avrg Qty Sold PM], [SIH Cost Value], [ROL Qty]) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        int i = 0;
        std::vector<std::string> cells;
        auto print = [&](const inventory::Row& r) {
            if (!as_shown) return;
            inventory_cells(r, cells);
            cells.insert(cells.begin(), r.code);
            if (++i > n || !listed_lines::shows(lvitem_i.Item(i), cells)) {
                as_shown = false;
                return;
            }
            // (the lock flag goes under "Avrg Qty Sold PM", as the list's
            // column of that name shows it)
            insert.execute({db::param(i), db::param(r.code), cell(r.name), inventory_figure(r.sih, true),
                            inventory_figure(r.sell_rate, false), inventory_figure(r.last_cost, false),
                            inventory_figure(r.avg_cost, false), cell(r.pur_day), cell(r.sold_day), cell(r.lock),
                            inventory_figure(r.value, true), inventory_figure(r.rol, false)});
        };
        try {
            if (listing.listed) inventory::build(listing.which, listing.filter, listing.from, listing.to, print);
        } catch (const rt::Error& e) {
            if (e.number != rt::ErrNoCurrentRecord) throw;  // a range that holds no item now
            as_shown = false;
        }
        if (i != n) as_shown = false;
        if (as_shown) tx.commit();
    }
    if (!as_shown) {
        report_layout::say_list_changed();
        return;
    }
    cr1.report_file = "D:\\tavrin\\Report\\inventy_item.rpt";
    cr1.formulas[0] = report::formula("fcname", shop::current_shop()->name);
    cr1.formulas[1] =
        report::formula("frange", labfrange.Caption() + "   " + labto.Caption() + "   " + lablrange.Caption());
    cr1.destination = report::Destination::Window;
    cr1.window_maximized = true;
    cr1.run_report();
}

void frmitem_inventry::cmditem_Range_Click() {
    dim_main();
    set_alpha(*this, win_alpha);
    labre.setCaption("1");
    frmitemrenge().Show(ui::vbModal);
}

// A range chosen in the range dialog is listed once, when its last code is
// written; the listings' own writes of the label start nothing.
void frmitem_inventry::lablrange_Change() {
    if (labre.Caption() != "1") return;
    labre.setCaption("");
    item_renge();
}

void frmitem_inventry::txtitem_KeyDown(int& key_code, int) {
    if (key_code == 112) cmditem_serch_Click();
}

void frmitem_inventry::cmditem_serch_Click() { report_layout::item_search(*this, cmdtra, "7"); }
void frmitem_inventry::cmditem_history_Click() { report_layout::item_history("1"); }
void frmitem_inventry::cmdtra_Click() { report_layout::restore(*this); }
