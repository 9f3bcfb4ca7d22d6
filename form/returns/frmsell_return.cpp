/*
 * Takes in goods a customer brings back, line by line, and posts them as one sales return. The
 * item code leads to the invoices that sold it, the chosen invoice gives the rate and the
 * customer, and Enter in the quantity box has add_line() check and list the line. save() hands the
 * header and the listed lines to sales_return::post(). The controls and the list handling come
 * from the base ReturnWindow, shaped by kDesign. Two pieces of state tie the steps together:
 * labccc keeps the customer the listed lines belong to, line_costs_ the costs of the item in the
 * entry row.
 */
#include "form/returns/frmsell_return.h"

#include <algorithm>
#include <optional>

#include "form/domain/stock_item.h"
#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/common/save_refused.h"
#include "form/domain/doc_number.h"
#include "form/domain/master_rows.h"
#include "form/common/masters_common.h"
#include "platform/rt/shown.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/text.h"
#include "form/domain/posting.h"
#include "form/common/windows.h"
#include "form/domain/sales_return.h"
#include "platform/ui/number_box.h"

TAVRIN_FORM_DEFINE(frmsell_return)

namespace {

using purchasing_windows::kEntryColour;
using return_window::money;

const char* const kHistoryTips[] = {"Customer History", "Sales Invoice History", "Sales Return History"};

// The entry row and the list's columns: fixed widths, the item's name taking
// the rest; the sold invoices over the invoice box, 1300 wide; the quantity
// as wide as the largest quantity it takes (9,999,999.999) needs.
std::array<float, 6> entry_widths(float name_width) {
    // The fixed widths come to 9100, so a width of 15000 leaves 5900 for the name and the row
    // fills it exactly. Below 10600 the name stays at 1500 and the row becomes wider than the
    // width given.
    return {1600, std::max(1500.0f, name_width - 9100), 1300, 1900, 2000, 2300};
}

// The fixed columns take 8800 and 9100 is set aside, which leaves 300 free: at 12000 the name gets
// 2900 and the columns end at 11700. The last two columns have no width, so their contents are in
// the list without being seen.
std::array<float, 8> column_widths(float w) { return {1600, std::max(1000.0f, w - 9100), 1300, 1900, 2000, 2000, 0, 0}; }

// The list stands on the upper edge of the invoice box and grows upwards, to 2055 at most and
// never above list_top. With the box at 7000 and list_top at 1500 it runs from 4945 to 7000; with
// the box at 2500 it is only 1000 high. The unnamed parameter is there because the design calls
// for this signature.
void place_pick_list(ui::ListView& pick, const ui::TextBox& invoice, float, float list_top) {
    const float height = std::min(2055.0f, std::max(0.0f, invoice.Top() - list_top));
    pick.Move(invoice.Left(), invoice.Top() - height, 1300, height);
    pick.setColumnWidth(1, pick.Width() - 20);
}

// What sets this window apart for the shared base class: control names, captions, colours, layout
// functions, document kind, report files and rights. The designated initialisers have to stay in
// the order in which the struct declares its fields.
const ReturnWindowDesign kDesign{
    .name = "frmsell_return",
    .caption = "Sales Return",
    .picture = "Sales Return",
    .number_names = {"labsell_return1", "labsell_return"},
    .number_caption = " Seles Return",
    .timer = "tt",
    .party_names = {"labcustemr1", "labcustem"},
    .party_caption = "  Customer",
    .code_caption = " Code ",
    .lines_name = "lvseles_return",
    .item_caption = "  Item Name",
    .document_names = {"LABseles_SUPPLY", "TXTseles_SUPPY"},
    .document_caption = "Sold Inv",
    .total_caption = "Total Return Amt",
    .net_caption = "Net Amt",
    .history_names = {"cmdcustemr_history", "cmdseles_history", "cmdSeles_rtn_history"},
    .history_tips = {kHistoryTips[0], kHistoryTips[1], kHistoryTips[2]},
    .history_pictures = {"customerb", "salesinvb", "salesrtnb"},
    .pick_name = "lvsel",
    .pick_header = "Last Inv",
    .layout = {.picture_extra = 50,
               .buttons_lift = 500,
               .save_gap = 200,
               .print_gap = 100,
               .party_gap = 200,
               .list_gap = 100},
    .colours = {.window = ui::RGB(160, 240, 239),
                .caption = ui::RGB(255, 201, 1),
                .net = ui::RGB(249, 153, 60),
                .entry_caption = ui::vbWhite},
    .entry_widths = entry_widths,
    .column_widths = column_widths,
    .place_pick_list = place_pick_list,
    .kind = doc_number::Kind::SalesReturn,
    .print = {.file = "D:\\tavrin\\Report\\seles_Retun.rpt",
              .file_without_address = "D:\\tavrin\\Report\\seles_Retun_add.rpt",
              .formula =
                  [](const std::string& number) {
                      return "{seles_return.seles_return_code} =" + report::quote(number, '"');
                  }},
    .rights = {"sr", "sr"},
};

}  // namespace

frmsell_return::frmsell_return() : ReturnWindow(kDesign) {
    // labavg12 and lablast12 are filled by show_line_costs() but stay hidden; they mirror the
    // costs that go with the next line.
    imgse.setVisible(false);
    lablast12.setVisible(false);
    labavg12.setVisible(false);
    txtitem.setLook(ui::look::Caption);
    labreturn.setHeight(375);
    lvsel.setToolTipText("Double Click For Select");

    // The place in this list is the tab number; it leads from the item through invoice, quantity
    // and adjustment to the save buttons.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &txtitemcode, &TXTseles_SUPPY, &TXTRTN_QTY, &labreturn, &cmdsave_print, &cmdsave, &cmdcancel, &cmdexit,
             &cmditem_seach, &cmdcustemr_history, &cmdseles_history, &cmdSeles_rtn_history, &lvseles_return, &lvsel,
             &cmdtra})
        c->setTabIndex(tab++);

    txtitemcode.on_Change(this, &frmsell_return::txtitemcode_Change);
    txtitemcode.on_GotFocus(this, &frmsell_return::txtitemcode_GotFocus);
    txtitemcode.on_KeyPress(this, &frmsell_return::txtitemcode_KeyPress);
    txtitemcode.on_LostFocus(this, &frmsell_return::txtitemcode_LostFocus);
    // The tooltip is taken from the caption at the moment the mouse moves, as the two cost labels
    // change with each item.
    LABAVG_QTY.on_MouseMove([this](int, int, float, float) { LABAVG_QTY.setToolTipText(LABAVG_QTY.Caption()); });
    lablast_COSE.on_MouseMove([this](int, int, float, float) { lablast_COSE.setToolTipText(lablast_COSE.Caption()); });
    TXTseles_SUPPY.on_KeyPress(this, &frmsell_return::TXTseles_SUPPY_KeyPress);
    TXTseles_SUPPY.on_GotFocus(this, &frmsell_return::TXTseles_SUPPY_GotFocus);
    TXTseles_SUPPY.on_Change(this, &frmsell_return::TXTseles_SUPPY_Change);
    // Also runs when the code is set by the program, and the window counts on that:
    // TXTseles_SUPPY_Change() sets only the code and leaves name and address to this handler.
    labcode.on_Change(this, &frmsell_return::labcode_Change);
    lvsel.on_Click(this, &frmsell_return::lvsel_Click);
    TXTRTN_QTY.on_GotFocus(this, &frmsell_return::TXTRTN_QTY_GotFocus);
    TXTRTN_QTY.on_KeyPress(this, &frmsell_return::TXTRTN_QTY_KeyPress);
    labreturn.on_GotFocus(this, &frmsell_return::labreturn_GotFocus);
    labreturn.on_KeyPress(this, &frmsell_return::labreturn_KeyPress);
    labreturn.on_LostFocus(this, &frmsell_return::labreturn_LostFocus);

    cmdcancel.on_Click(this, &frmsell_return::cmdcancel_Click);
    cmdcustemr_history.on_Click(this, &frmsell_return::cmdcustemr_history_Click);
    cmdseles_history.on_Click(
        [this] { open_history(cmdseles_history, "frmseles_invoice_histry", "Sales Invoice History"); });
    cmdSeles_rtn_history.on_Click(
        [this] { open_history(cmdSeles_rtn_history, "frmseles_rtn_histry", "Sales Return History"); });
}

// ---- opening ----------------------------------------------------------------------------------

void frmsell_return::Form_Load() {
    ReturnWindow::Form_Load();
    show_clock();
    show_shop_name(labname);

    apply_rights();

    // Failing to get a number does not keep the window from opening. The empty caption is the sign
    // by which save() knows it has to call propose_number() again.
    try {
        propose_number();
    } catch (const rt::Error& e) {
        labsell_return.setCaption("");  // the save tries again and says why it cannot
        show_error(e);
    }
    if (const auto first = master_rows::first_customer(database::conn())) {
        labcode.setCaption(" " + first->code);
        labcustem.setCaption(" " + first->name);
    }
    show_pictures();
}

// Only a proposal for display: post() returns the number the return was saved under, and save()
// names the document by that one.
void frmsell_return::propose_number() {
    labsell_return.setCaption(doc_number::next_number(database::conn(), doc_number::Kind::SalesReturn));
}

// ---- item and sold invoice ---------------------------------------------------------------------

void frmsell_return::txtitemcode_Change() {
    // Everything shown beside the code belongs to the former item, so each edit of the code
    // empties it; txtitemcode_LostFocus() fills it again.
    txtitemcode.setBackColor(kEntryColour);
    txtitem.setCaption("");
    TXTseles_SUPPY.setText("");
    lvsel.Clear();
    lvsel.setVisible(false);
    // Comes after the invoice box is emptied, because that box's Change handler shows a rate of
    // 0.00 for an invoice it cannot find.
    for (ui::Label* l : {&TXTRTN_RATE, &LABSIH_QTY, &lablast_COSE, &LABAVG_QTY}) l->setCaption("");
}

// Entering the code box starts the entry row afresh, code and quantity included. While
// pick_arriving() is true nothing is touched, so that what the row holds at that moment survives
// the change of focus.
void frmsell_return::txtitemcode_GotFocus() {
    if (pick_arriving()) return;
    txtitem.setCaption("");
    TXTseles_SUPPY.setText("");
    lvsel.Clear();
    lvsel.setVisible(false);
    txtitemcode.setText("");
    for (ui::Label* l : {&TXTRTN_RATE, &LABSIH_QTY, &lablast_COSE, &LABAVG_QTY}) l->setCaption("");
    TXTRTN_QTY.setText("");
}

void frmsell_return::open_item_search() {
    // Without a registered search form the call goes by name instead, and neither the dimming nor
    // the marks below are set.
    if (!ui::form_registered("frmitem_search")) {
        masters::show_by_name("frmitem_search", "Item Search");
        return;
    }
    dim_main();
    set_alpha(*this, win_alpha);
    labcc.setCaption("1");
    ui::Form& search = ui::form_by_name("frmitem_search");
    // Both marks have to be set before Show(): a modal form returns from it only when it is
    // closed.
    purchasing_windows::set_caption(search, "labcheck", "6");
    search.Show(ui::vbModal);
}

// Enter with a code moves on to the invoice box, and it is leaving this box that starts the
// lookup. Enter with no code means that no further line follows. Setting the key to 0 keeps the
// Enter from being processed further.
void frmsell_return::txtitemcode_KeyPress(int& key_ascii) {
    if (key_ascii != ui::vbKeyReturn) return;
    key_ascii = 0;
    if (!txtitemcode.Text().empty()) TXTseles_SUPPY.SetFocus();
    else to_save_or_exit();
}

// The invoices that sold the item, newest first, at most `keep` of them.
void frmsell_return::fill_sold_list(int keep, float less) {
    // Callers choose the length and the column margin: 5 rows and 20 after the item lookup, 100
    // rows and 250 while an invoice number is typed. The count is tested before each row is added.
    lvsel.setVisible(true);
    lvsel.setColumnWidth(1, lvsel.Width() - less);
    lvsel.Clear();
    auto rs = database::conn().read("select sales_invoice from sale_invoice where item = ? ORDER BY srno DESC",
                                    txtitemcode.Text());
    for (; !rs.eof() && lvsel.Count() < keep; rs.move_next()) lvsel.Add(rs.field("sales_invoice").text_or(""));
}

// Looks the item up in steps that each may end it: name, any sale at all, sold invoices, stock,
// costs. The code is copied first, because the failing branches empty the box it came from.
void frmsell_return::txtitemcode_LostFocus() {
    const std::string code = txtitemcode.Text();
    if (code.empty()) return;
    // no line carries the costs of the item looked up before
    show_line_costs("0.00", "0.00");
    std::optional<std::string> name;
    if (const auto item = master_rows::item_by_code(database::conn(), code)) name = item->name;
    // A code with the form of a stock code is not sought among the non-inventory items: if the
    // stock has no such item, the code is invalid.
    if (!name && !stock_item::is_stock_code(code)) {
        // the non-inventory items are kept with the settings
        if (const auto non = master_rows::non_item_by_code(database::conn(), code)) name = non->name;
    }
    if (!name) {
        // Emptying the box also makes a second loss of focus harmless, since this handler returns
        // at once for an empty code.
        ui::msgbox("InValid Item No", ui::OkOnly + ui::Exclamation, "Massege");
        txtitemcode.SetFocus();
        txtitemcode.setText("");
        return;
    }
    txtitem.setCaption(" " + *name);
    {
        auto sold = database::conn().read("select srno from sale_invoice where item = ? ORDER BY srno DESC", code);
        if (sold.eof()) {
            // Closed by hand, as the recordset would otherwise stay open for as long as the
            // message waits for an answer.
            sold.close();
            ui::msgbox("Not Valid Seles No", ui::OkOnly + ui::Exclamation, "Massege");
            txtitemcode.setText("");
            return;
        }
    }
    fill_sold_list(5, 20);
    // Takes the row the list reports as selected after filling. Setting the text lets
    // TXTseles_SUPPY_Change() bring in the rate and the customer of that invoice.
    if (ui::ListItem newest = lvsel.SelectedItem()) TXTseles_SUPPY.setText(newest.Text());

    const auto sih = posting::stock_in_hand(code);
    // By now a non-inventory item has its name, invoice and rate; its line costs stay at the 0.00
    // set at the start.
    if (!sih) return;  // a non-inventory item: no stock, no costs
    LABSIH_QTY.setCaption(rt::shown_text(*sih));
    {
        auto last = database::conn().read(
            "select cost_code, pur_cost from purchase where item_code = ? ORDER BY srno DESC", code);
        if (last.eof()) {
            lablast_COSE.setCaption(rt::as_shown("0.00"));
        } else {
            lablast_COSE.setCaption(cost_code_shown(last.field("cost_code").text_or("")));
            // show_line_costs() sets both costs, so the average is passed back unchanged here; the
            // call for the average further down does the same with the last cost.
            show_line_costs(line_costs_.avg, last.field("pur_cost").text_or("0"));
        }
    }
    // Batches adding up to no units count as no batch.
    const auto average = posting::batch_totals(code).average();
    // With no average the label gets a zero amount, while the line cost is left at 0.00. An
    // average of 12.5 goes to the line as "12.50".
    show_average_cost(average.value_or(rt::Currency()));
    if (average) show_line_costs(rt::format_number(*average, "#.00"), line_costs_.last);
}

// The net amount as shown: "#,###.00 ", zero as "0.00".
std::string frmsell_return::net_text(rt::Currency v) const {
    return v == rt::Currency() ? rt::as_shown("0.00") : money(v) + " ";
}

// The average cost in the shop's letters, its "#.00" text with the
// desktop's marks coded ("-" while the shop has none: put up before the
// window says so).
void frmsell_return::show_average_cost(rt::Currency average) {
    if (!kept_letters_.has_letters()) LABAVG_QTY.setCaption("-");
    LABAVG_QTY.setCaption(kept_letters_.code_or(rt::shown_number(average, "#.00"), "-"));
}

// line_costs_ is the value that counts, as add_line() passes it on with the new line; the two
// labels only show it. Each lookup resets it, so a line cannot pick up the costs of another item.
void frmsell_return::show_line_costs(const std::string& avg, const std::string& last) {
    line_costs_ = {avg, last};
    labavg12.setCaption(rt::as_shown(avg));
    lablast12.setCaption(rt::as_shown(last));
}

// Without an item there is nothing to search, so the code box turns red. Enter goes on to the
// quantity; any other key opens the longer list, which depends on the item alone and not on the
// characters typed.
void frmsell_return::TXTseles_SUPPY_KeyPress(int& key_ascii) {
    TXTseles_SUPPY.setBackColor(kEntryColour);
    if (txtitemcode.Text().empty()) {
        txtitemcode.setBackColor(ui::vbRed);
        return;
    }
    if (key_ascii == ui::vbKeyReturn) {
        key_ascii = 0;
        TXTRTN_QTY.SetFocus();
        return;
    }
    fill_sold_list(100, 250);
}

// Puts up the whole quantity sold, which TXTRTN_QTY_GotFocus() replaces with the returnable one:
// where the two functions give 10 and 6, the box shows 10 now and 6 once the focus moves on. The
// rate is asked for only after the invoice is known to hold the item, because fseles_rtn_rate()
// raises an error otherwise.
void frmsell_return::TXTseles_SUPPY_GotFocus() {
    sel_text(TXTseles_SUPPY);
    if (TXTseles_SUPPY.Text().empty()) return;
    const std::string code = txtitemcode.Text(), invoice = TXTseles_SUPPY.Text();
    if (const auto sold = sales_return::sold_qty(database::conn(), code, invoice)) {
        TXTRTN_QTY.setText(rt::shown_text(*sold));
        fseles_rtn_rate();
    }
}

void frmsell_return::TXTseles_SUPPY_Change() {
    const std::string code = txtitemcode.Text(), invoice = TXTseles_SUPPY.Text();
    std::string customer;
    {
        auto rs = database::conn().read(
            "select cu_code from sale_invoice where item = ? and sales_invoice = ? ORDER BY srno", code, invoice);
        if (rs.eof()) {
            TXTRTN_RATE.setCaption(rt::as_shown("0.00"));
            return;
        }
        customer = rs.field("cu_code").text_or("");
    }
    fseles_rtn_rate();
    // The return goes to the customer of the invoice its goods came from:
    // that code is shown (and saved) even when the customer's row is gone.
    labcode.setCaption(" " + customer);  // its Change shows the name
}

// The name and address of the customer shown: blank when the row is gone.
void frmsell_return::labcode_Change() {
    std::string n, a;
    // The caption carries a leading space for display, which has to be trimmed off before the
    // lookup.
    if (const auto customer = master_rows::customer_by_code(database::conn(), rt::trim(labcode.Caption()))) {
        n = customer->name;
        a = customer->address;
    }
    // no row: no other customer's name beside the code
    labcustem.setCaption(" " + n);
    LABADDRESS.setCaption(" " + a);
}

// The invoice text is set first, because the quantity and the rate below are read for whatever
// that box holds. The listed invoices all contain the item, so the rate can be asked for directly.
void frmsell_return::lvsel_Click() {
    ui::ListItem picked = lvsel.SelectedItem();
    if (lvsel.Count() == 0 || !picked) return;
    TXTseles_SUPPY.setText(picked.Text());
    TXTRTN_QTY.setText(
        rt::shown_text(sales_return::returnable_qty(database::conn(), txtitemcode.Text(), TXTseles_SUPPY.Text())));
    fseles_rtn_rate();
}

// ---- quantity, rate and totals -----------------------------------------------------------------

void frmsell_return::fseles_rtn_rate() {
    const auto rate = sales_return::invoice_rate(database::conn(), txtitemcode.Text(), TXTseles_SUPPY.Text());
    // A missing line is an error here and not a rate of zero; callers make sure beforehand that
    // the invoice holds the item.
    if (!rate) rt::raise(rt::ErrNoCurrentRecord, "No such invoice line", "tavrin");
    TXTRTN_RATE.setCaption(money(*rate));
}

// Settles the invoice before a quantity is typed. If it holds the item, the returnable quantity is
// offered; if not, the box turns red and the selected row of the pick list is tried in its place.
void frmsell_return::TXTRTN_QTY_GotFocus() {
    const std::string code = txtitemcode.Text();
    if (!code.empty()) {
        const std::string invoice = TXTseles_SUPPY.Text();
        if (!sales_return::sold_qty(database::conn(), code, invoice)) {
            ui::msgbox("Not valid Seles Invoice No", ui::OkOnly + ui::Information, "Massege");
            TXTseles_SUPPY.setBackColor(ui::vbRed);
            // Moving the focus to the invoice box and back lets both boxes take up the replaced
            // invoice. This pass stops here, so the steps below are left to the new entry into the
            // quantity box.
            if (ui::ListItem row = lvsel.SelectedItem(); row && lvsel.Count() > 0) {
                TXTseles_SUPPY.setText(row.Text());
                TXTseles_SUPPY.SetFocus();
                TXTRTN_QTY.SetFocus();
                return;
            }
        } else {
            TXTRTN_QTY.setText(rt::shown_text(sales_return::returnable_qty(database::conn(), code, invoice)));
        }
    }
    sel_text(TXTRTN_QTY);
    lvsel.setVisible(false);
    // Keeps the quantity offered on entry, before the user changes it. This is the window's
    // member, not the function of the same name in sales_return.
    returnable_qty = TXTRTN_QTY.Number().value_or(rt::Currency());  // an empty box: nothing
}

void frmsell_return::TXTRTN_QTY_KeyPress(int& key_ascii) {
    if (key_ascii != ui::vbKeyReturn) return;
    key_ascii = 0;
    add_line();
}

// Enter in the quantity box: the checks, then the line and the totals.
void frmsell_return::add_line() {
    // The checks run from the entry itself to the database: code, quantity above zero, item not
    // yet listed, quantity still returnable, same customer. Until all have passed the list is
    // unchanged, and a refused entry stays in its boxes to be corrected.
    const std::string code = txtitemcode.Text();
    if (code.empty()) return;
    const std::string qty_text = rt::trim(TXTRTN_QTY.Text());
    const auto qty_n = TXTRTN_QTY.Number();
    if (!qty_n || *qty_n <= rt::Currency()) {
        ui::msgbox("Not Vaild Return Qty", ui::OkOnly, "message");
        return;
    }
    const rt::Currency qty = *qty_n;
    // An item may stand in the list once, even if a second line would name another invoice. That
    // is why the returnable quantity below, read from the database, needs no deduction for lines
    // already listed.
    if (line_row(code)) {
        ui::msgbox("Not is Double Enter", ui::OkOnly + ui::Information, "massege");
        return;
    }
    // every line is held to what is still returnable on its invoice
    const rt::Currency left = sales_return::returnable_qty(database::conn(), code, TXTseles_SUPPY.Text());
    // The full remainder is allowed: with 6 left, 6 passes and 6.001 is refused.
    if (qty > left) {
        ui::msgbox("SOld Qty    " + rt::shown_text(left), ui::OkOnly + ui::Information, "massege");
        return;
    }
    // The first line decides the customer of the whole return. Should that line still be refused
    // below, the list is empty and the next attempt simply overwrites labccc.
    if (lvseles_return.Count() == 0) {
        labccc.setCaption(labcode.Caption());
    } else if (rt::trim(labccc.Caption()) != rt::trim(labcode.Caption())) {
        ui::msgbox("Custem IS Different", ui::OkOnly + ui::Exclamation, "Custem Message");
        return;
    }
    // the rate and refund as the posting computes them from the invoice
    const auto refund = sales_return::line_refund(database::conn(), code, TXTseles_SUPPY.Text(), qty);
    if (!refund) rt::raise(rt::ErrNoCurrentRecord, "No such invoice line", "tavrin");
    // The rate goes along twice, as shown text and as the exact figure. An empty result means that
    // the line was not added, so the entry row and the net amount are left as they are.
    const auto total = add_checked_line(qty_text, qty, money(refund->rate), refund->rate, refund->amount,
                                        {line_costs_.avg, line_costs_.last});
    if (!total) {
        ui::msgbox("Not Vaild Return Qty", ui::OkOnly, "message");
        return;
    }
    // A total of 500 with an adjustment of 20 shows a net amount of 480.
    show_net_amount(*total - return_window::adjustment(labreturn));
    clear_entry_row();
    returnable_qty = rt::Currency();
    // an adjustment typed before the first line is checked against the total it now has
    adjustment_refused();
}

// A zero is removed so that typing starts in an empty box; any other amount is selected for
// overwriting. The form with a trailing space is the one labreturn_LostFocus() writes.
void frmsell_return::labreturn_GotFocus() {
    const std::string t = rt::as_c(labreturn.Text());
    if (t == "0.00" || t == "0.00 ") labreturn.setText("");
    else sel_text(labreturn);
}

// An empty total caption means that there are no lines to reckon with, and the net amount is then
// left alone.
void frmsell_return::show_net() {
    if (rt::trim(lavtotal_return_amount.Caption()).empty()) return;
    show_net_amount(lines_total() - return_window::adjustment(labreturn));
}

// Shows the net amount at once and moves on; the check of the adjustment against the total follows
// when the box loses the focus.
void frmsell_return::labreturn_KeyPress(int& key_ascii) {
    if (key_ascii != ui::vbKeyReturn) return;
    key_ascii = 0;
    show_net();
    to_save_or_exit();
}

// An adjustment of the whole return or more would make the refund nothing
// or negative: refused as the purchase return refuses it.
bool frmsell_return::adjustment_refused() {
    if (rt::trim(lavtotal_return_amount.Caption()).empty()) return false;
    const rt::Currency total = lines_total();
    const auto a = labreturn.Number();
    // Against a total of 500, 499.99 passes and 500 is refused. An empty box and zero pass as no
    // adjustment, while text that gives no number is refused. Only save() acts on the result; the
    // other callers want just the message and the emptied box.
    if (rt::trim(labreturn.Text()).empty() || (a && (*a == rt::Currency() || *a < total))) return false;
    ui::msgbox("Adjustment Amount Not Vailed", ui::OkOnly, "Message");
    labreturn.setText("");
    show_net_amount(total);  // the emptied box takes nothing off
    return true;
}

void frmsell_return::labreturn_LostFocus() {
    if (ui::refused(labreturn)) return;  // a refused entry is left as it shows, red, for the save to name
    // Checked before the net amount is shown and before the text is read below, because a refusal
    // empties the box; the box then ends up showing 0.00.
    adjustment_refused();
    show_net();
    const std::string t = labreturn.Text();
    const rt::Currency a = labreturn.Number().value_or(rt::Currency());  // an empty box takes nothing off
    if (rt::trim(t).empty() || a == rt::Currency()) labreturn.setText(rt::as_shown("0.00 "));
    else if (!rt::trim(lavtotal_return_amount.Caption()).empty()) labreturn.setText(rt::shown_number(a, "#.00") + " ");
}

// ---- saving -------------------------------------------------------------------------------------

void frmsell_return::save(bool print, const std::string& shown) {
    // Without lines there is nothing to save, and neither the number nor an earlier message is
    // touched.
    if (lvseles_return.Count() == 0) return;
    show_saved_as(*this, "");  // a refused save leaves no line of an earlier one
    if (rt::trim(labsell_return.Caption()).empty()) propose_number();
    // the return belongs to the customer its lines were checked against
    if (!rt::trim(labccc.Caption()).empty() && rt::trim(labccc.Caption()) != rt::trim(labcode.Caption()))
        labcode.setCaption(' ' + rt::trim(labccc.Caption()));
    lvseles_return.Item(1).setSelected(true);

    sales_return::Header h;
    // A number passed in by the caller goes before the one in the caption; a blank one counts as
    // not given.
    h.number = rt::trim(shown).empty() ? labsell_return.Caption() : shown;
    h.customer = rt::trim(labcode.Caption());
    // Has to come before the adjustment is read: a refusal empties the box, and reading it
    // afterwards would post the return without the adjustment the user had typed.
    if (adjustment_refused()) return;  // checked again: nothing is written
    h.adjustment = return_window::adjustment(labreturn);
    // the net shown, kept beside its label, checked by the posting, which
    // computes the figures (a net shown as none is 0: not the return's net,
    // refused there)
    h.shown_net = shown_net();
    stamp(h);
    // whole or not at all; the lines stay on failure, and the totals show
    // what a save again computes from them (as the sale windows do)
    std::string saved;
    // On an error the list has not been cleared yet, so the user can correct and save again. The
    // error is passed on for the caller to report.
    try {
        saved = sales_return::post(database::conn(), h, listed_lines<sales_return::Line>());
    } catch (const rt::Error&) {
        show_line_totals();
        show_net();
        throw;
    }
    // From here on the return is saved, whatever the printer does. A print failure is therefore
    // kept and shown at the very end, when the window is ready for the next return.
    const auto print_failure = show_saved(h.number, saved, print);
    default_customer();
    clear_totals();
    if (!print) TXTRTN_QTY.setText("");
    // Frees the next return from this customer; its first line sets labccc anew.
    labccc.setCaption("");
    txtitemcode.SetFocus();
    show_not_printed(doc_number::document_name(doc_number::Kind::SalesReturn, saved), print_failure);
}

// Goes back to the first customer on file; with none, the customer shown stays.
void frmsell_return::default_customer() {
    const auto first = master_rows::first_customer(database::conn());
    if (!first) return;
    labcode.setCaption(" " + first->code);
    labcustem.setCaption(" " + first->name);
    LABADDRESS.setCaption(" " + first->address);
}

// ---- commands ----------------------------------------------------------------------------------

void frmsell_return::cmdcancel_Click() {
    // Drops the lines, the totals and their tie to a customer; nothing is written to the database.
    // The customer shown stays until another invoice is chosen.
    clear_lines();
    show_saved_as(*this, "");
    clear_totals();
    labccc.setCaption("");
    txtitemcode.SetFocus();
}

// The button is disabled while the history is open. A registered history form gets the current
// customer's code, without the caption's leading space, before it is shown; otherwise it is opened
// by name with no code passed.
void frmsell_return::cmdcustemr_history_Click() {
    cmdcustemr_history.setEnabled(false);
    if (ui::form_registered("frmcustmer_histry")) {
        ui::Form& history = ui::form_by_name("frmcustmer_histry");
        masters::set_shown_text(history, "txtcustam_code", rt::trim(labcode.Caption()));
        history.Show(ui::vbModal);
    } else {
        masters::show_by_name("frmcustmer_histry", "Customer History");
    }
    cmdcustemr_history.setEnabled(true);
}

// Shared by the two history buttons that pass nothing on to the window they open; the button is
// off until show_by_name() returns.
void frmsell_return::open_history(ui::CommandButton& button, const char* name, const char* title) {
    button.setEnabled(false);
    masters::show_by_name(name, title);
    button.setEnabled(true);
}
