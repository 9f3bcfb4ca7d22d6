#include "form/purchasing/frmpuchase_return.h"

#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/common/save_refused.h"
#include "form/domain/doc_number.h"
#include "form/domain/master_rows.h"
#include "form/domain/posting.h"
#include "form/domain/return_cost.h"
#include "form/domain/stock_item.h"
#include "form/purchasing/purchase_history.h"
#include "form/common/windows.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"
#include "platform/ui/number_box.h"

TAVRIN_FORM_DEFINE(frmpuchase_return)

namespace {

using purchasing_windows::kEntryColour;
using return_window::money;

// A purchase's stored cost as the window shows money ("#,###.00" with the
// desktop's marks), the rate a line takes read back from it exactly; a cost
// that is no figure as it is stored, none as nothing.
std::string cost_shown(const db::Value& cost) {
    if (cost.is_null()) return "";
    const auto f = db::known_figure(cost);
    return f ? money(*f) : rt::as_shown(cost.text_or(""));
}

const char* const kHistoryTips[] = {"Supplier History", "Purchase History", "Purchase Return History"};

// The entry row and the list's columns in eighths, the item's name taking
// three; the earlier purchases over the purchase box, an eighth wide.
std::array<float, 6> entry_widths(float name_width) {
    const float u = name_width / 8;
    return {u, 3 * u, u, u, u, u};
}

std::array<float, 8> column_widths(float w) { return {w / 8, w * 3 / 8, w / 8, w / 8 - 30, w / 8, w / 8, 0, 0}; }

void place_pick_list(ui::ListView& pick, const ui::TextBox& purchase, float name_width, float) {
    pick.Move(purchase.Left(), std::max(0.0f, purchase.Top() - 2055), name_width / 8, 2055);
    pick.setColumnWidth(1, pick.Width() - 100);
}

const ReturnWindowDesign kDesign{
    .name = "frmpuchase_return",
    .caption = "Purchase Return",
    .picture = "Purchase Return",
    .number_names = {"labpuchase_return1", "labpuchase_return"},
    .number_caption = " Pur Supply",
    .timer = "Timer1",
    .party_names = {"labsupplier1", "labsupplier"},
    .party_caption = " Supplier",
    .code_caption = " Code",
    .lines_name = "lvpuchase_return",
    .item_caption = " Item Name",
    .document_names = {"labpur_supply", "TXTPUR_SUPPY"},
    .document_caption = "Pur Supply",
    .total_caption = "Total Return Amount",
    .net_caption = "Net Amount",
    .history_names = {"cmdsuplier_history", "cmdpuchase_history", "cmdpuchase_rtn_history"},
    .history_tips = {kHistoryTips[0], kHistoryTips[1], kHistoryTips[2]},
    .history_pictures = {"supplierb", "purchaseb", "purchasertnb"},
    .pick_name = "lvpur",
    .pick_header = "Last Pur Inv",
    .layout = {.picture_extra = 100,
               .buttons_lift = 200,
               .save_gap = 100,
               .print_gap = 200,
               .party_gap = 100,
               .list_gap = 200},
    .colours = {.window = ui::RGB(160, 240, 240),
                .caption = ui::RGB(255, 204, 0),
                .net = ui::RGB(245, 239, 151),
                .entry_caption = -1},
    .entry_widths = entry_widths,
    .column_widths = column_widths,
    .place_pick_list = place_pick_list,
    .kind = doc_number::Kind::PurchaseReturn,
    .print = {.file = "D:\\tavrin\\Report\\purchase_rtn.rpt",
              .file_without_address = "D:\\tavrin\\Report\\purchase_rtn1.rpt",
              .formula =
                  [](const std::string& number) {
                      return purchase_history::selection(purchase_history::Document::PurchaseReturn, number);
                  }},
    .rights = {"purr", "pr"},
};

}  // namespace

frmpuchase_return::frmpuchase_return() : ReturnWindow(kDesign) {
    labccc.Move(-2000, 0, 1000, 375);
    txtitemcode.setMaxLength(9);
    labreturn2.Place(0, 0, kByLayout, 615, ui::Look{}.on(kEntryColour));
    labreturn2.setLocked(true);
    labreturn2.setTabStop(false);
    labreturn.setHeight(345);

    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &txtitemcode, &TXTPUR_SUPPY, &TXTRTN_QTY, &cmdpuchase_rtn_history, &cmdpuchase_history,
             &cmdsuplier_history, &cmdexit, &cmdcancel, &cmdsave, &lvpuchase_return, &cmditem_seach, &lvpur,
             &labreturn, &labreturn2, &cmdsave_print, &cmdtra})
        c->setTabIndex(tab++);

    txtitemcode.on_Change(this, &frmpuchase_return::txtitemcode_Change);
    txtitemcode.on_GotFocus(this, &frmpuchase_return::txtitemcode_GotFocus);
    txtitemcode.on_KeyPress(this, &frmpuchase_return::txtitemcode_KeyPress);
    txtitemcode.on_LostFocus(this, &frmpuchase_return::txtitemcode_LostFocus);
    TXTPUR_SUPPY.on_Change(this, &frmpuchase_return::TXTPUR_SUPPY_Change);
    TXTPUR_SUPPY.on_GotFocus([this] { sel_text(TXTPUR_SUPPY); });
    TXTPUR_SUPPY.on_KeyPress(this, &frmpuchase_return::TXTPUR_SUPPY_KeyPress);
    lvpur.on_Click(this, &frmpuchase_return::lvpur_Click);
    TXTRTN_QTY.on_Change([this] { TXTRTN_QTY.setBackColor(kEntryColour); });
    TXTRTN_QTY.on_GotFocus(this, &frmpuchase_return::TXTRTN_QTY_GotFocus);
    TXTRTN_QTY.on_KeyPress(this, &frmpuchase_return::TXTRTN_QTY_KeyPress);
    lavtotal_return_amount.on_Change(this, &frmpuchase_return::lavtotal_return_amount_Change);
    labnet_amount.on_Change([this] {
        if (rt::as_c(labnet_amount.Caption()) == ".00 ") labnet_amount.setCaption("");
    });
    labreturn.on_GotFocus([this] {
        if (rt::as_c(labreturn.Text()) == "0.00") labreturn.setText("");
        else sel_text(labreturn);
    });
    labreturn.on_KeyPress(this, &frmpuchase_return::labreturn_KeyPress);
    labreturn.on_LostFocus(this, &frmpuchase_return::labreturn_LostFocus);

    cmdcancel.on_Click(this, &frmpuchase_return::cmdcancel_Click);
    purchasing_windows::open_histories_on({&cmdsuplier_history, &cmdpuchase_history, &cmdpuchase_rtn_history},
                                          [this] { return shown_supplier_; });
}

// ---- opening ---------------------------------------------------------------------------

void frmpuchase_return::Form_Load() {
    ReturnWindow::Form_Load();
    show_shop_name(labname);

    apply_rights();

    // Without a number to propose the window cannot book a return: it says
    // so and closes.
    try {
        labpuchase_return.setCaption(doc_number::next_number(database::conn(), doc_number::Kind::PurchaseReturn));
    } catch (const rt::Error& e) {
        show_error(e);
        Unload();
        return;
    }
    if (const auto first = master_rows::first_supplier(database::conn())) show_supplier(first->code);
    show_clock();
    labreturn.setText("");
    adjustment_open(false);  // no total yet
    show_pictures();
}

// The supplier's code, name and address; a code whose row is gone shows
// without a name, an empty one empties the three.
void frmpuchase_return::show_supplier(const std::string& code) {
    shown_supplier_ = rt::trim(code);
    labcode.setCaption(shown_supplier_.empty() ? "" : ' ' + shown_supplier_);
    const auto supplier = shown_supplier_.empty()
                              ? std::nullopt
                              : master_rows::supplier_by_code(database::conn(), shown_supplier_);
    labsupplier.setCaption(supplier ? ' ' + supplier->name : "");
    LABADDRESS.setCaption(supplier ? ' ' + supplier->address : "");
}

// ---- layout ------------------------------------------------------------------------------

// The adjustment box inside its frame; the last-cost boxes over the
// average-cost ones where the two columns touch.
void frmpuchase_return::place_own() {
    labreturn.Move(labreturn2.Left() + 30, labreturn2.Top() + 240, labreturn2.Width() - 60, labreturn.Height());
    labreturn.ZOrder(0);
    for (ui::Label* l : {&lablast_cost1, &lablast_COSE2, &lablast_COSE}) l->ZOrder(0);
}

// ---- line entry ------------------------------------------------------------------------------

void frmpuchase_return::txtitemcode_Change() {
    txtitemcode.setBackColor(kEntryColour);
    txtitem.setCaption("");
    clear_entry_figures();
}

void frmpuchase_return::clear_entry_figures() {
    entry_ = {};
    for (ui::Label* l : {&TXTRTN_RATE, &LABSIH_QTY, &lablast_COSE, &LABAVG_QTY}) l->setCaption("");
}

void frmpuchase_return::txtitemcode_GotFocus() {
    if (pick_arriving()) return;
    lvpur.setVisible(false);
    txtitemcode.setText("");
    TXTPUR_SUPPY.setText("");
    TXTRTN_QTY.setText("");
    txtitem.setCaption("");
    clear_entry_figures();
}

void frmpuchase_return::open_item_search() { purchasing_windows::open_item_search(*this, &labcc, "3"); }

void frmpuchase_return::txtitemcode_KeyPress(int& key_ascii) {
    const int k = key_ascii;
    if (k == ui::vbKeyReturn) {
        key_ascii = 0;
        if (!txtitemcode.Text().empty()) TXTPUR_SUPPY.SetFocus();
        else if (cmdsave.Enabled() && cmdsave_print.Enabled()) cmdsave_print.SetFocus();
        else if (cmdsave.Enabled()) cmdsave.SetFocus();
        else cmdexit.SetFocus();
        return;
    }
    if ((k >= '0' && k <= '9') || k == 8 || k == 9 || k == '.') return;
    key_ascii = 0;
}

// What is left of a purchase's batches of the item, all of them (a purchase
// stored with the item on several lines has a batch of each): what a return
// from it may take.
void frmpuchase_return::show_batch(const std::string& code, const std::string& purchase) {
    auto b = database::conn().read(
        "select pur_qty from stock_replas where item_code = ? and puchase_code = ? ORDER BY srno", code, purchase);
    entry_.batch_left = rt::Currency();
    if (b.eof()) {
        TXTRTN_QTY.setText("");  // no batch: "no data"
        return;
    }
    const std::string first = b.field("pur_qty").text_or("");
    rt::Currency left;
    int batches = 0;
    for (; !b.eof(); b.move_next(), ++batches) {
        const auto sum = rt::checked_sum(left, db::known_figure(b.field("pur_qty")).value_or(rt::Currency()));
        if (sum) left = *sum;
    }
    entry_.batch_left = left;
    // one batch shows as stored, as it always did
    TXTRTN_QTY.setText(batches == 1 ? rt::as_shown(first) : rt::shown_text(left));
}

// The rate box: the costs of the units a return of what the purchase's
// batches hold sends back (the quantity the window proposes), by the
// posting's own rule (posting::leaving_costs), "20.00 / 22.00" where they
// leave batches at two costs; the purchase line's cost `stored` where its
// batches hold none.
void frmpuchase_return::show_rate(const std::string& code, const std::string& purchase, const db::Value& stored) {
    std::string shown;
    for (const rt::Currency& cost : posting::leaving_costs(database::conn(), code, purchase))
        shown += (shown.empty() ? "" : " / ") + money(cost);
    TXTRTN_RATE.setCaption(shown.empty() ? cost_shown(stored) : shown);
}

void frmpuchase_return::txtitemcode_LostFocus() {
    labcc.setCaption("");
    const std::string code = txtitemcode.Text();
    if (code.empty()) return;
    lvpur.setVisible(true);
    {
        const auto item = master_rows::item_by_code(database::conn(), code);
        if (!item) {
            lvpur.Clear();
            lvpur.setVisible(false);
            ui::msgbox("Not Valid", ui::OkOnly + ui::Exclamation, "Item Code");
            txtitemcode.SetFocus();
            return;
        }
        txtitem.setCaption(' ' + item->name);
    }
    auto bought = database::conn().read(
        "select purchse_code, pur_cost from purchase where item_code = ? ORDER BY srno DESC", code);
    if (bought.eof()) {
        bought.close();
        lvpur.Clear();
        lvpur.setVisible(false);
        ui::msgbox("Not Valid Purchase No", ui::OkOnly + ui::Information, "Massege");
        txtitemcode.SetFocus();
        txtitemcode.setText("");
        return;
    }
    // An item whose stock row is gone has no stock in hand to return from:
    // said plainly, and the entry starts again.
    const auto sih = posting::stock_in_hand(code);
    if (!sih) {
        bought.close();
        lvpur.Clear();
        lvpur.setVisible(false);
        show_error(refusal::missing_row(refusal::no_stock_row(code)));
        txtitem.setCaption("");
        txtitemcode.SetFocus();
        return;
    }
    TXTPUR_SUPPY.setText(bought.field("purchse_code").text_or(""));
    const std::string cost = cost_shown(bought.field("pur_cost"));
    show_rate(code, TXTPUR_SUPPY.Text(), bought.field("pur_cost"));
    lablast_COSE.setCaption(cost);
    entry_.last = db::known_figure(bought.field("pur_cost"));
    show_batch(code, TXTPUR_SUPPY.Text());
    entry_.in_hand = *sih;
    LABSIH_QTY.setCaption(rt::shown_text(*sih));
    bought.close();
    list_purchases(code, 5);
    TXTPUR_SUPPY.SetFocus();
    // Average cost over the batches that still hold stock, summed exactly;
    // with no units left it stays empty.
    entry_.average = posting::batch_totals(code).average();
    LABAVG_QTY.setCaption(entry_.average ? rt::shown_number(*entry_.average, "#.00") : "");
}

// The newest `most` purchases of the item, newest first, each once (a
// purchase with the item on several lines too).
void frmpuchase_return::list_purchases(const std::string& code, int most) {
    lvpur.Clear();
    auto rs = database::conn().read(
        "select purchse_code from purchase where item_code = ? GROUP BY purchse_code ORDER BY max(srno) DESC LIMIT ?",
        code, most);
    for (; !rs.eof(); rs.move_next()) lvpur.Add(rs.field("purchse_code").text_or(""));
}

// A purchase of the item: before the return has a line, the header shows
// the supplier it would go back to; after, the return's own.
void frmpuchase_return::TXTPUR_SUPPY_Change() {
    const auto supplier = posting::purchase_supplier(database::conn(), txtitemcode.Text(), TXTPUR_SUPPY.Text());
    if (!supplier) return;
    if (lines().empty()) show_supplier(*supplier);
    TXTPUR_SUPPY.setBackColor(kEntryColour);
}

void frmpuchase_return::TXTPUR_SUPPY_KeyPress(int& key_ascii) {
    if (txtitem.Caption().empty()) return;
    const int k = key_ascii;
    if (k == ui::vbKeyReturn) {
        key_ascii = 0;
        TXTRTN_QTY.SetFocus();
        return;
    }
    lvpur.setVisible(true);
    list_purchases(txtitemcode.Text(), 100);
    lvpur.setColumnWidth(1, lvpur.Width() - 400);
    if ((k >= '0' && k <= '9') || k == 8 || k == 9 || k == '.') return;
    key_ascii = 0;
}

void frmpuchase_return::lvpur_Click() {
    ui::ListItem picked = lvpur.SelectedItem();
    if (lvpur.Count() == 0 || !picked) return;
    const std::string code = txtitemcode.Text();
    auto rs = database::conn().read(
        "select purchse_code, pur_cost from purchase where item_code = ? and purchse_code = ? "
        "ORDER BY srno",
        code, picked.Text());
    if (rs.eof()) rt::raise(rt::ErrNoCurrentRecord, "No such purchase of item " + code, "tavrin");
    const std::string number = rs.field("purchse_code").text_or("");
    const db::Value cost = rs.field("pur_cost");
    rs.close();
    TXTPUR_SUPPY.setText(number);
    show_rate(code, number, cost);
    show_batch(code, TXTPUR_SUPPY.Text());
    TXTPUR_SUPPY.SetFocus();
}

void frmpuchase_return::TXTRTN_QTY_GotFocus() {
    const std::string number = TXTPUR_SUPPY.Text();
    if (number.empty()) {
        entry_.batch_left = rt::Currency();  // no purchase: nothing to send back
    } else {
        auto rs = database::conn().read(
            "select purchse_code, pur_cost from purchase where item_code = ? AND purchse_code = ? "
            "ORDER BY srno",
            txtitemcode.Text(), number);
        if (rs.eof()) {
            rs.close();
            ui::msgbox("Not Valid", ui::OkOnly + ui::Exclamation, "Message");
            txtitemcode.setText("");
        } else if (rs.field("purchse_code").text_or("") == number) {
            const db::Value cost = rs.field("pur_cost");
            rs.close();
            show_rate(txtitemcode.Text(), number, cost);
            show_batch(txtitemcode.Text(), number);
        }
    }
    sel_text(TXTRTN_QTY);
    lvpur.setVisible(false);
}

void frmpuchase_return::TXTRTN_QTY_KeyPress(int& key_ascii) {
    const int k = key_ascii;
    if (k == ui::vbKeyReturn) {
        key_ascii = 0;
        add_line();
        return;
    }
    if ((k >= '0' && k <= '9') || k == 8 || k == 9 || k == '.') return;
    key_ascii = 0;
}

// Enter in the quantity box: the checks, then the line and the totals.
void frmpuchase_return::add_line() {
    const std::string code = txtitemcode.Text();
    if (code.empty()) {
        txtitemcode.setBackColor(ui::vbRed);
        return;
    }
    if (ui::ListItem same = line_row(code)) {
        same.setSelected(true);
        ui::msgbox("Before Enter", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    const std::string qty_text = TXTRTN_QTY.Text();
    const auto qty_n = TXTRTN_QTY.Number();
    if (!qty_n || *qty_n == rt::Currency()) {
        ui::msgbox("Not Valid", ui::OkOnly + ui::Exclamation, "message");
        return;
    }
    const rt::Currency qty = *qty_n;
    if (qty > entry_.batch_left) {
        TXTRTN_QTY.setBackColor(ui::vbRed);
        ui::msgbox("Puchased Qty ='" + rt::shown_text(entry_.batch_left) + "'" +
                       return_cost::units_in_return_batches(database::conn(), code, TXTPUR_SUPPY.Text()),
                   ui::OkOnly + ui::Exclamation, "Limite For Puchase Qty");
        return;
    }
    if (entry_.in_hand.value_or(rt::Currency()) < qty) {  // none: no stock
        ui::msgbox("SIH Qty Over", ui::OkOnly + ui::Exclamation, "Message");
        TXTRTN_QTY.setBackColor(ui::vbRed);
        return;
    }
    // a return goes back to one supplier, its first line's: a line of
    // another supplier's purchase is refused, the header left on the
    // return's
    const std::string supplier =
        posting::purchase_supplier(database::conn(), code, TXTPUR_SUPPY.Text()).value_or("");
    const bool first_line = lines().empty();
    if (!first_line && stock_item::code_key(rt::trim(supplier)) != stock_item::code_key(rt::trim(supplier_))) {
        ui::msgbox("Custem IS Different", ui::OkOnly + ui::Exclamation, "Custem Message");
        return;
    }
    // the lines as the posting stores them: the units at the cost of the
    // batches they leave, one line for each cost, after what went back of
    // that purchase before
    const auto parts = posting::return_parts(database::conn(), code, TXTPUR_SUPPY.Text(), qty);
    std::vector<EntryPart> rows;
    for (const posting::ReturnPart& p : parts.value_or(std::vector<posting::ReturnPart>{}))
        rows.push_back({parts->size() == 1 ? qty_text : rt::shown_text(p.qty), p.qty, money(p.rate), p.rate, p.amount});
    if (!parts) rows.push_back({qty_text, qty, "", rt::Currency(), std::nullopt});  // past what a return holds
    const std::array<std::string, 2> costs{entry_.average ? rt::format_number(*entry_.average, "#.00") : "",
                                           entry_.last ? rt::format_number(*entry_.last, "#,###.00") : ""};
    if (!add_checked_lines(rows, costs)) {
        TXTRTN_QTY.setBackColor(ui::vbRed);
        return;
    }
    if (first_line) {
        supplier_ = supplier;
        show_supplier(supplier_);
    }
    clear_entry_row();
    clear_entry_figures();
    lvpur.setVisible(false);
}

// ---- totals and adjustment ---------------------------------------------------------------------

// The net from the lines' total (the total label only tells whether a
// total is shown), less the adjustment.
void frmpuchase_return::lavtotal_return_amount_Change() {
    if (const auto a = labreturn.Number()) labreturn.setText(rt::shown_number(*a, "#.00") + " ");
    const rt::Currency adjustment = return_window::adjustment(labreturn);
    const bool blank = rt::trim(lavtotal_return_amount.Caption()).empty();
    const rt::Currency total = blank ? rt::Currency() : lines_total();
    adjustment_open(!blank);
    show_net_amount(total - adjustment);
    if (blank) return;
    const std::string shown = money(total) + " ";
    if (shown != lavtotal_return_amount.Caption()) lavtotal_return_amount.setCaption(shown);  // runs this rule once more, which stops here
}

// Without a total there is nothing to take an adjustment off: the box takes
// no typing and no Tab stop, but keeps the colour of its frame.
void frmpuchase_return::adjustment_open(bool open) {
    labreturn.setLocked(!open);
    labreturn.setTabStop(open);
}

void frmpuchase_return::labreturn_KeyPress(int& key_ascii) {
    if (key_ascii != ui::vbKeyReturn) return;
    key_ascii = 0;
    to_save_or_exit();
}

// The adjustment read through its box (an empty box is none taken off), or
// none when the box holds no figure or one of the whole total or more.
std::optional<rt::Currency> frmpuchase_return::adjustment_within(rt::Currency total) {
    if (rt::trim(labreturn.Text()).empty()) return rt::Currency();
    const auto a = labreturn.Number();
    if (!a || *a >= total) return std::nullopt;
    return a;
}

void frmpuchase_return::labreturn_LostFocus() {
    if (ui::refused(labreturn)) return;  // a refused entry is left as it shows, red, for the save to name
    if (rt::trim(lavtotal_return_amount.Caption()).empty()) return;  // nothing to adjust yet
    const rt::Currency total = lines_total();
    if (const auto adjustment = adjustment_within(total)) {
        show_net_amount(total - *adjustment);
        const std::string shown = money(*adjustment) + " ";
        labreturn.setText(rt::as_c(shown) == ".00 " ? "" : shown);
        return;
    }
    refuse_adjustment(total);
}

void frmpuchase_return::refuse_adjustment(rt::Currency total) {
    ui::msgbox("Adjustment Amount Not Vailed", ui::OkOnly, "Message");
    labreturn.setText("");
    show_net_amount(total);  // the emptied box takes nothing off
}

// ---- saving -----------------------------------------------------------------------------------

void frmpuchase_return::save(bool print, const std::string& shown) {
    if (lvpuchase_return.Count() == 0) return;
    show_saved_as(*this, "");  // a refused save leaves no line of an earlier one
    lvpuchase_return.Item(1).setSelected(true);

    posting::ReturnHeader h;
    h.number = shown;
    h.supplier = supplier_;  // checked by the posting against the lines' purchases
    const rt::Currency total = lines_total();
    // the adjustment is read again: one that is no figure, or takes the whole
    // return, is refused and nothing is written
    const auto adjustment = adjustment_within(total);
    if (!adjustment) {
        refuse_adjustment(total);
        return;
    }
    h.adjustment = *adjustment;
    h.shown_net = shown_net();  // as shown, kept beside its label: checked by the posting, which computes the figures
    stamp(h);
    // whole or not at all; the lines stay on failure, and the totals show
    // what a save again computes from them, the net following the total
    // (as the sale windows do)
    std::string saved;
    try {
        saved = posting::post_purchase_return(h, listed_lines<posting::ReturnLine>());
    } catch (const rt::Error&) {
        show_line_totals();
        throw;
    }
    const auto print_failure = show_saved(h.number, saved, print);
    supplier_.clear();
    show_supplier("");
    clear_totals();
    show_not_printed(doc_number::document_name(doc_number::Kind::PurchaseReturn, saved), print_failure);
}

// ---- commands ----------------------------------------------------------------------------------

void frmpuchase_return::cmdcancel_Click() {
    clear_lines();
    show_saved_as(*this, "");
    supplier_.clear();
    show_supplier("");
    clear_totals();
    txtitemcode.SetFocus();
}

