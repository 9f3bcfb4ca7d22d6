// The sale windows' item entry row: the item code looked up (a stock item
// or a non-inventory one), its name, rate, stock and costs shown, the
// quantity and rate boxes' keys.
#include "form/sales/sale_window.h"

#include "form/domain/master_rows.h"
#include "form/domain/stock_item.h"
#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/common/menu.h"
#include "form/common/masters_common.h"
#include "form/domain/shop.h"
#include "form/sales/sale_cart.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/error.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"

namespace {

bool is_digit_key(int k) { return k >= '0' && k <= '9'; }

}  // namespace

bool SaleWindow::figure_key(int& key, bool minus) {
    if (is_digit_key(key) || key == 8 || key == 9 || key == '.' || (minus && key == '-')) return false;
    const bool enter = key == 13;
    key = 0;
    return enter;
}

void SaleWindow::txtitemcode_KeyPress(int& key) {
    if (is_digit_key(key) || key == 8 || key == 9) return;
    if (key == 13) {
        key = 0;
        if (!txtitemcode.Text().empty()) txtsell_qty.SetFocus();
        else if (cmdsave_print.Enabled()) cmdsave_print.SetFocus();
        else cmdexit.SetFocus();
        return;
    }
    key = 0;
}

// F1 opens the item search over a dimmed main window.
void SaleWindow::txtitemcode_KeyDown(int& key, int) {
    if (key != ui::vbKeyF1) return;
    dim_main();
    set_alpha(*this, win_alpha);
    txtitemcode.setText("");
    open_item_search();
}

void SaleWindow::open_item_search() {
    labitem_chack.setCaption("1");
    if (!ui::form_registered("frmitem_search")) {
        item_search_missing();
        show_menu_window("frmitem_search", "Item Search");
        return;
    }
    ui::Form& search = ui::form_by_name("frmitem_search");
    if (auto* check = dynamic_cast<ui::Label*>(search.control("labcheck")))
        check->setCaption(design_.item_search_check);
    search.Show(ui::vbModal);
}

void SaleWindow::txtitemcode_GotFocus() {
    if (lvseles.Count() == 0) {
        labtotal_sale_amount.setCaption("");
        labtax_amount.setCaption("");
        labgross_sale_amount.setCaption("");
    }
    if (labitem_chack.Caption().empty()) clear_entry_row();
}

void SaleWindow::clear_entry_row() {
    txtitemcode.setText("");
    txtitem.setCaption("");
    txtsell_qty.setText("");
    txtsell_rate.setText("");
    LABSIH_QTY.setCaption("");
    stock_in_hand_.reset();
    lablast_cost.setCaption("");
    show_average_cost(std::nullopt);
}

void SaleWindow::txtitemcode_Change() {
    txtsell_rate.setText("");
    LABSIH_QTY.setCaption("");
    stock_in_hand_.reset();
    lablast_cost.setCaption("");
    show_average_cost(std::nullopt);
    txtitemcode.setBackColor(txtsell_qty.BackColor());
}

std::optional<std::string> SaleWindow::show_stock_item(const std::string& code) {
    txtsell_rate.setBackColor(LABSIH_QTY.BackColor());
    const auto item = master_rows::item_by_code(database::conn(), code);
    if (!item) return std::nullopt;
    txtitem.setCaption(' ' + item->name);
    return item->sell_rate.text_or("");
}

bool SaleWindow::show_sale_rate(const std::string& code, const std::string& stored) {
    // the stored rate read as every reader reads it; one that cannot be
    // used is never sold at 0
    const auto rate = sale_rate(stored, shop::tax_rule(*shop::current_shop()));
    if (!rate) {
        // the till's own words, then which item and which figure
        const std::string why = db::figure(stored) ? " is, with its tax, more than the largest amount a line can hold"
                                                   : " cannot be read";
        ui::msgbox("There Is A Fault , Try Again\n\nThe sell rate of item " + code + why, ui::OkOnly + ui::Exclamation,
                   "massege");
        // tried again from the code box, as an unknown code is
        clear_entry_row();
        txtitemcode.SetFocus();
        return false;
    }
    txtsell_rate.setText(rt::shown_number(*rate, "#,###.00"));
    txtsell_rate.setEnabled(false);
    return true;
}

// The stock in hand, the last purchase's cost and the average cost of the
// batches of a stock item.
bool SaleWindow::show_stock_and_costs(const std::string& code) {
    sale_posting::StockCosts s;
    try {
        s = sale_posting::stock_costs(code);
    } catch (const refusal::SaveRefused& unreadable) {
        show_error(unreadable);
        clear_entry_row();
        txtitemcode.SetFocus();
        return false;
    }
    LABSIH_QTY.setCaption(rt::as_shown(s.qty));
    stock_in_hand_ = db::figure(s.qty);  // read so by stock_costs: "" (no stock row) is 0
    if (!s.purchased) {  // no purchase yet: no cost to show or to carry into the line
        show_line_costs("0.00", "0.00");
        return true;
    }
    lablast_cost.setCaption(cost_code_shown(s.last_letters));  // the stored code with the desktop's marks
    // no batch, or nothing left in them: 0.00
    show_average_cost(s.avg.value_or(rt::Currency()));
    show_line_costs(s.avg ? rt::format_number(*s.avg, "#.00") : "0.00", s.last_cost);
    return true;
}

void SaleWindow::show_line_costs(const std::string& avg, const std::string& last) {
    line_costs_ = {avg, last};
    labavg12.setCaption(rt::as_shown(avg));
    lablast12.setCaption(rt::as_shown(last));
}

// A code leaving its box is looked up: a stock item, or a non-inventory one.
void SaleWindow::txtitemcode_LostFocus() {
    const std::string code = txtitemcode.Text();
    if (code.empty() || !before_lookup(code)) return;
    if (stock_item::is_stock_code(code)) lookup_stock_item(code);
    else lookup_non_item(code);
}

// A non-inventory item: its name and price, the rate open for another.
void SaleWindow::lookup_non_item(const std::string& code) {
    const bool padded = design_.lines.non_item_padded;
    txtsell_rate.setBackColor(lablass_discount.BackColor());
    txtsell_rate.setEnabled(true);
    const std::string n = rt::num_text(rt::val(code));
    txtitemcode.setText(n);
    const auto item = master_rows::non_item_by_code(database::conn(), n);
    if (!item) {
        ui::msgbox("Incorrect Item Code", ui::OkOnly + ui::Exclamation, "Message");
        if (padded) clear_entry_row();
        txtitemcode.SetFocus();
        return;
    }
    std::string caption = padded ? " " : "";
    caption += item->name;
    txtitem.setCaption(caption);
    // the item's price drawn as money, as a stock item's rate is; a stored
    // price that is no figure as it is stored
    const db::Value& price = item->sell_price;
    const auto figure = db::known_figure(price);
    txtsell_rate.setText(figure ? rt::shown_number(*figure, "#,###.00") : rt::as_shown(price.text_or("")));
    txtsell_qty.SetFocus();
}

void SaleWindow::txtsell_qty_GotFocus() {
    if (txtitemcode.Text().empty()) return;
    txtsell_qty.setText("1");
    sel_text(txtsell_qty);
}

void SaleWindow::txtsell_rate_GotFocus() { sel_text(txtsell_rate); }

void SaleWindow::txtsell_rate_KeyPress(int& key) {
    if (figure_key(key, false)) add_non_item_line();
}

// The average cost shown in the shop's cost code, "#,###.00" with the
// desktop's marks coded ("-" while the shop has no letters: put up before
// the window says so, so that no plain cost is on the screen meanwhile);
// nothing for none.
void SaleWindow::show_average_cost(std::optional<rt::Currency> average) {
    if (!average) {
        labavg_cost.setCaption("");
        return;
    }
    const std::string shown = rt::shown_number(*average, "#,###.00");
    if (kept_letters_.lacks_letters_for(shown)) labavg_cost.setCaption("-");
    labavg_cost.setCaption(kept_letters_.code_or(shown, "-"));
}
