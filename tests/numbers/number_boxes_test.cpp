// The walk over every number box of the windows: each input, typed and
// pasted, then the saves of its window; typing and pasting end alike.
//
// Shape. kRows is a table of {window, box, kind, shop, drive, written}. One
// test per row puts every input into the box, typed and then pasted, each on
// the same shop made afresh (the tables emptied, sale_test::SaleTest's usual
// shop and the row's `shop` written again, every window unloaded, logged in
// as Admin with every right). `drive(t, put)` opens the window, brings it to
// where the box takes its figure, calls `put(box)` once, presses the saves
// of the window as a user does (answering the windows' questions, closing
// modal windows it opened), and returns the figure the box held just before
// the save (none when it held none). The driver's `put` selects the box's
// whole text and types or pastes one input (or deletes, for the empty box),
// then checks that the box holds an entry of its kind, took each key of
// the input or refused it alone, showing each refusal at its key (a locked
// box, such as a party's proposed code, keeps its text unmarked). After the drive the
// driver checks:
//   - no message box shows a run-time error ("Error: 6Overflow",
//     "Error: 13Type mismatch", any "Error: <number>...");
//   - every number column of every table holds a finite number within the
//     bounds (or nothing);
//   - the figures the row's `written` query finds that the drive changed or
//     added are the one the box held before the save.
// The typed and the pasted input end alike where no key was refused: the
// same figure, the same refusal, the same stored figures; a paste refused
// whole is refused typed too, at a key at least; 12,50 and 12.50 store 12.50 in a money
// box. A figure typed key by key as a desktop shows it (grouped: "1,234.50"
// on a point desktop, "1.234,50" on a comma desktop) is taken as its paste
// is, and judged whole when the drive presses Enter or saves: a lone
// "1,234" is refused there, red, with nothing stored.
// Last the row's `good` figure is typed, and the save must store it: the
// drive reaches the save.
// To add a window: add its rows (a drive per way of reaching its boxes).
#include <cmath>
#include <functional>
#include <optional>

#include "form/masters/frmSupplier.h"
#include "form/masters/frmcustem.h"
#include "form/masters/frmnew_item.h"
#include "form/purchasing/frmPurchase_Supply.h"
#include "form/purchasing/frmpuchase_return.h"
#include "form/returns/frmsell_return.h"
#include "form/domain/shop.h"
#include "form/sales/frmmoney.h"
#include "form/sales/frmseles.h"
#include "form/settings/frmsetting.h"
#include "form/stock/frmitem_inventry.h"
#include "platform/rt/number_keys.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"
#include "platform/ui/number_box.h"
#include "support/typed_pasted.h"
#include "sales/sale_support.h"

using namespace testing_support;
using namespace sale_test;
using rt::Currency;
using rt::NumberKind;

namespace {

class NumberWalk;
using Put = std::function<void(ui::Control&)>;

struct Row {
    const char* window;
    const char* box;
    NumberKind kind;
    std::function<void(NumberWalk&)> shop;  // what the window needs besides the usual shop
    std::function<std::optional<Currency>(NumberWalk&, const Put&)> drive;
    const char* written;  // the stored figures
    const char* good;     // a figure the box takes and the save stores
    int code_digits = 0;  // a code box's digits
};

const Row& row_of(int);

class NumberWalk : public SaleTest, public ::testing::WithParamInterface<int> {
public:
    void exec(const std::string& sql) { database::conn().execute(sql); }
    // The sale window open for customer 00001.
    class ::frmseles& sale_window() {
        auto& sale = open_sale();
        pick(sale.cmbcode, "00001");
        ui::clear_shown_boxes();
        return sale;
    }
    // The sale's saves hand the sale to the cash-tender window.
    // as the settings window's save does: the option stored, the shop read again
    void cash_window() {
        exec("UPDATE setting_genaral SET sele_money = 'YES'");
        shop::reread_shop();
    }
    void supplier(const std::string& code, const std::string& name) {
        database::conn().exec(
            "INSERT INTO supplier1 (supplier_code, supplier_name, address, cite) VALUES (?, ?, '', '')", code, name);
    }

protected:
    void SetUp() override {
        SaleTest::SetUp();
        prepare();
    }

    // The usual shop with every right of Admin, a shop name and a printer,
    // and what the row's window needs.
    void prepare() {
        usual_shop();
        exec("UPDATE pre_dis SET sr = '3 - Save', pur = '3 - Save', purr = '3 - Save', ni = '3 - Save', "
             "nc = '3 - Save', ns = '3 - Save', ri = '3 - Save', sett = '3 - Save'");
        exec("UPDATE pre_print SET sr = '1 - Yes', pur = '1 - Yes', pr = '1 - Yes', ri = '1 - Yes'");
        exec("INSERT INTO pre_edit (srno, username, ri) VALUES (1, 'Admin', '1 - Yes')");
        exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) "
             "VALUES ('1', 'Corner Shop', '1 Main St', 'Town', '0123', '', '', '')");
        if (row_of(GetParam()).shop) row_of(GetParam()).shop(*this);
        login();
    }

    // The same shop again for the next input: every window unloaded but the
    // main window (a third of the walk's time went on making it again, for
    // the same user and rights), every table emptied and filled as at the
    // start, the user logged in again.
    void fresh_shop() {
        ui::reset_forms_but(&frmmen());
        expect_scripts_used();
        for (const std::string& t : column("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))
            exec("DELETE FROM [" + t + "]");
        prepare();
        ui::clear_shown_boxes();
    }

    // Every number column of every table: nothing, or a finite number below
    // the largest amount. One read over all of them, made once (the walk
    // changes no table's columns): a read per column cost a third of the walk.
    std::vector<std::string> bad_figures() {
        static std::string every_column;
        if (every_column.empty()) {
            for (const std::string& t : column("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))
                for (const std::string& c : column("SELECT name FROM pragma_table_info('" + t +
                                                   "') WHERE upper(type) IN ('NUMERIC', 'REAL', 'DOUBLE', 'FLOAT', 'MONEY')")) {
                    const std::string q = "[" + c + "]";
                    if (!every_column.empty()) every_column += " UNION ALL ";
                    every_column += "SELECT '" + t + "." + c + " = ' || quote(" + q + ") FROM [" + t + "] WHERE " + q +
                                    " IS NOT NULL AND NOT (" + q + " = '' AND typeof(" + q +
                                    ") = 'text') AND NOT (typeof(" + q + ") IN ('integer', 'real') AND abs(" + q +
                                    ") < 1e13)";
                }
            EXPECT_FALSE(every_column.empty()) << "no number column found";
        }
        return column(every_column);
    }

    // What one input left: the box's text and whether it showed a refusal
    // right after the input, and the figures the save stored.
    struct Outcome {
        std::string held;
        std::optional<Currency> figure;  // the box's figure right after the input
        std::string reason;              // why it showed red right after the input
        int max_length = 0;              // the characters the box holds (0: its kind's)
        bool refused = false;            // red after the input, or named red at Enter or a save
        int refused_keys = 0;            // typed: the keys the box refused alone on the way, each shown
        std::vector<std::string> stored;
        std::string shown;  // the figure as the window showed it: its list's cell, or the box
    };
    Outcome walk_one(const std::string& input, bool pasted);
};

std::optional<Currency> number_of(ui::Control& c) {
    if (auto* t = dynamic_cast<ui::TextBox*>(&c)) return t->Number();
    if (auto* b = dynamic_cast<ui::ComboBox*>(&c)) return b->Number();
    return std::nullopt;
}
std::string text_of(ui::Control& c) {
    if (auto* t = dynamic_cast<ui::TextBox*>(&c)) return t->Text();
    if (auto* b = dynamic_cast<ui::ComboBox*>(&c)) return b->Text();
    return "";
}

// The text of the last figure a drive read from a list ("" when it read the
// box instead): what the window showed of the figure.
std::string g_listed;

// A figure as a window shows it in a list or a box ("1,250.00 ", "5     ",
// "1.250,00 " on a comma desktop).
std::optional<Currency> shown_figure(const std::string& shown) {
    g_listed = rt::trim(shown);
    const std::string text = rt::as_c(shown);
    if (auto q = rt::read_number(text, rt::number_rule(NumberKind::SignedQuantity))) return q;
    return rt::read_number(text, rt::number_rule(NumberKind::Money));
}

// Puts a good figure into a box the walk does not test, over its text.
void fill(ui::TextBox& box, const std::string& text) {
    focus(box);
    key(box, ui::vbKeyHome);
    key(box, ui::vbKeyEnd, ui::vbShiftMask);
    type(box, text);
}

// One box of a chain of boxes the window walks with Enter: the walked box
// gets the input, the others a good figure; returns the walked box.
ui::TextBox* enter_chain(ui::Form& f, const std::vector<std::pair<ui::TextBox*, const char*>>& chain,
                         const char* walked, const Put& put) {
    ui::TextBox* hit = nullptr;
    for (auto [box, good] : chain) {
        if (box->Name() == walked) {
            put(*box);
            hit = box;
        } else {
            fill(*box, good);
        }
        enter(f);
    }
    return hit;
}

// ---- the drives -----------------------------------------------------------------
// A stock item's quantity, then Save.
std::optional<Currency> sale_quantity(NumberWalk& t, const Put& put) {
    auto& f = t.sale_window();
    type(f.txtitemcode, "00120");
    enter(f);
    put(f.txtsell_qty);
    enter(f);
    auto shown = f.lvseles.Count() ? shown_figure(f.lvseles.Item(1).SubItem(2)) : std::nullopt;
    click(f.cmdsave);
    return shown;
}

// A non-inventory line's rate (quantity 1), then Save.
std::optional<Currency> sale_rate(NumberWalk& t, const Put& put) {
    auto& f = t.sale_window();
    type(f.txtitemcode, "45");
    enter(f);
    enter(f);  // the quantity 1 stands; on to the rate
    put(f.txtsell_rate);
    auto shown = f.txtsell_rate.Number();
    enter(f);
    click(f.cmdsave);
    return shown;
}

// The discount on a sale of 2 x 10.00 (gross 22.00 with the tax), then Save.
std::optional<Currency> sale_discount(NumberWalk& t, const Put& put) {
    auto& f = t.sale_window();
    type(f.txtitemcode, "00120");
    enter(f);
    type(f.txtsell_qty, "2");
    enter(f);
    put(f.lablass_discount);
    enter(f);  // on to a save button: the net follows the discount
    auto shown = f.lablass_discount.Number();
    click(f.cmdsave);
    return shown.value_or(Currency());
}

// The cash tender of a sale of 10.00 (11.00 with the tax): the cash box or
// a count of notes, then its Save (and Cancel when the window stays).
std::optional<Currency> tender(NumberWalk& t, const Put& put, const char* box) {
    t.cash_window();
    auto& f = t.sale_window();
    type(f.txtitemcode, "00120");
    enter(f);
    enter(f);
    std::optional<Currency> shown;
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        ui::Control& c = *m.control(box);
        put(c);
        shown = number_of(c);
        click(m.cmdsave);
        if (frmmoney_loaded() && frmmoney().Visible()) click(frmmoney().cmdcancel);
    });
    click(f.cmdsave);
    return shown;
}


// ---- goods received: item 101, quantity, cost and sell rate with Enter, Save

std::optional<Currency> received(NumberWalk&, const Put& put, const char* box) {
    auto& f = frmPurchase_Supply();
    f.Show();
    settle();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    ui::TextBox* hit = enter_chain(
        f, {{&f.txtpurchese_qty, "2"}, {&f.txtpurchese_cost, "5"}, {&f.txtsell_rate, "60"}}, box, put);
    // the figure as the listed line shows it; none when no line was listed
    std::optional<Currency> shown;
    if (f.lvpuchase.Count())
        shown = shown_figure(f.lvpuchase.Item(1).SubItem(hit == &f.txtpurchese_qty    ? 3
                                                         : hit == &f.txtpurchese_cost ? 4
                                                                                      : 7));
    click(f.cmdsave);
    return shown;
}

void received_shop(NumberWalk& t) { t.supplier("00012", "Acme Traders"); }

// ---- purchase return: item 101 of purchase 00001, quantity, adjustment, Save

void bought_shop(NumberWalk& t) {
    t.supplier("00012", "Acme Traders");
    t.exec("INSERT INTO purchase (purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost, sell_cost, "
           "Total_amount, total_qty, sih, avg, [date], [time], [user]) VALUES ('00001', '00012', '101', 'X', 5, 50, "
           "100, 250, 5, 0, 0, '2026/12/01', '09:00:00', 'Admin')");
    t.exec("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
           "VALUES ('00001', '101', 5, 50, 100)");
}

// Item code, Enter (the newest purchase or invoice of it proposed), Enter
// (what is still returnable proposed), the quantity, Enter; for the
// adjustment then its box, left for the code box; then Save.
template <class W>
std::optional<Currency> return_drive(W& f, ui::ListView& lines, const Put& put, bool adjustment) {
    f.Show();
    settle();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    enter(f);
    std::optional<Currency> shown;
    if (adjustment) {
        fill(f.TXTRTN_QTY, "2");
        enter(f);
        focus(f.labreturn);
        put(f.labreturn);
        focus(f.txtitemcode);
        shown = f.labreturn.Number().value_or(Currency());
    } else {
        put(f.TXTRTN_QTY);
        enter(f);
        if (lines.Count()) shown = shown_figure(lines.Item(1).SubItem(3));
    }
    click(f.cmdsave);
    return shown;
}

std::optional<Currency> purchase_return(NumberWalk&, const Put& put, bool adjustment) {
    auto& f = frmpuchase_return();
    return return_drive(f, f.lvpuchase_return, put, adjustment);
}

// ---- sales return: item 101 of invoice 00050 (5 at 100.00), quantity, adjustment, Save

void sold_shop(NumberWalk& t) {
    t.exec("INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, less_discount, "
           "tex_amount, gross_sell, net_sale_amount, report, wfrom, [date], [time]) VALUES ('00050', '00120', '101', "
           "5, 100, 500, 0, 0, 500, 500, '1', 'sales1_print', '2026/12/01', '10:00:00')");
    t.exec("INSERT INTO purchase (purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost, sell_cost, "
           "Total_amount, total_qty, sih, avg, [date], [time], [user]) VALUES ('00001', '00001', '101', 'X', 5, 50, "
           "100, 250, 5, 0, 0, '2026/11/01', '09:00:00', 'Admin')");
    t.exec("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
           "VALUES ('00001', '101', 0, 50, 100)");
}

std::optional<Currency> sales_return(NumberWalk&, const Put& put, bool adjustment) {
    auto& f = frmsell_return();
    return return_drive(f, f.lvseles_return, put, adjustment);
}

// ---- New Item: a name, then ROL, RO, cost and sell rate with Enter, Save

std::optional<Currency> new_item(NumberWalk&, const Put& put, const char* box) {
    auto& f = frmnew_item();
    f.Show();
    settle();
    type(f.txtnew_item, "Walk");
    enter(f);
    ui::TextBox* hit = enter_chain(
        f, {{&f.txtrol_qty, "5"}, {&f.txtro_qty, "10"}, {&f.txtcost_rate, "2"}, {&f.txtsell_rate, "30"}}, box, put);
    std::optional<Currency> shown;
    if (f.lvnew_item.Count())
        shown = shown_figure(f.lvnew_item.Item(1).SubItem(hit == &f.txtrol_qty    ? 2
                                                          : hit == &f.txtro_qty   ? 3
                                                          : hit == &f.txtcost_rate ? 4
                                                                                   : 5));
    click(f.cmdsave);
    return shown;
}

// ---- inventory: the quick edit of item 101 (a double click on its row), Save

std::optional<Currency> quick_edit(NumberWalk&, const Put& put, bool sell) {
    auto& f = shown(frmitem_inventry());
    settle();
    int row = 0;
    for (int i = 1; i <= f.lvitem_i.Count(); ++i)
        if (f.lvitem_i.Item(i).Text() == "101") row = i;
    EXPECT_NE(row, 0) << "item 101 is not listed";
    if (!row) return std::nullopt;
    dbl_click_item(f.lvitem_i, row);
    ui::TextBox& box = sell ? f.txtsell_rete : f.txtsih;
    put(box);
    const auto shown = box.Number();
    click(f.cmdsave);
    return shown;
}

// ---- customers and suppliers: the proposed code, a name with Enter through the row, Save

template <class W>
std::optional<Currency> party(W& f, ui::TextBox& code, ui::TextBox& name, const Put& put) {
    f.Show();
    settle();
    put(code);
    const auto shown = code.Number();
    type(name, "Walk");
    for (int i = 0; i < 4; ++i) enter(f);  // name, address, city, telephone
    click(f.cmdsave);
    return shown;
}

// ---- settings: a non-inventory item (code 7, a name, cost, sell price) and
// the start numbers

class frmsetting& settings_tab(int page) {
    auto& f = shown(frmsetting());
    f.sstab.setTab(page);
    settle();
    return f;
}

std::optional<Currency> non_item_price(NumberWalk&, const Put& put, const char* box) {
    auto& f = settings_tab(SettingFrame::PageNonItem);
    f.txtitem_code.setText("");
    type(f.txtitem_code, "7");
    enter(f);
    type(f, "Walk");
    enter(f);
    ui::TextBox* hit = enter_chain(f, {{&f.txtcost_price, "4"}, {&f.txtsell_price, "6"}}, box, put);
    std::optional<Currency> shown;
    if (f.lvnon_item1.Count()) shown = shown_figure(f.lvnon_item1.Item(1).SubItem(hit == &f.txtcost_price ? 2 : 3));
    click(f.cmdsave_non);
    return shown;
}

std::optional<Currency> start_number(NumberWalk&, const Put& put, const char* box) {
    auto& f = settings_tab(SettingFrame::PageNumbers);
    std::optional<Currency> shown;
    for (auto [b, good] : {std::pair<ui::TextBox*, const char*>{&f.txtsales_invoice, "00002"},
                           {&f.txtsales_return, "00002"},
                           {&f.txtpuchesesupply, "00002"},
                           {&f.txtpucheses_retun, "00002"},
                           {&f.txtinventry, "00102"},
                           {&f.txtcustomer_code, "00002"},
                           {&f.txtsupplyer_code, "00002"}}) {
        if (b->Name() == box) {
            put(*b);
            shown = b->Number();
        } else {
            fill(*b, good);
        }
    }
    click(f.cmdsaven);
    return shown;
}

const Row kRows[] = {
    {"frmseles", "txtsell_qty", NumberKind::SignedQuantity, nullptr, sale_quantity,
     "SELECT sale_qty FROM sale_invoice WHERE item = '00120'", "3"},
    {"frmseles", "txtsell_rate", NumberKind::Money, nullptr, sale_rate,
     "SELECT amount FROM sale_invoice WHERE item = '45'", "7"},
    {"frmseles", "lablass_discount", NumberKind::Money, nullptr, sale_discount,
     "SELECT less_discount FROM sale_invoice", "1"},
    {"frmmoney", "txtcash", NumberKind::Money, nullptr,
     [](NumberWalk& t, const Put& p) { return tender(t, p, "txtcash"); }, "SELECT cash FROM seles_money", "20"},
    {"frmmoney", "cmb500", NumberKind::Count, nullptr,
     [](NumberWalk& t, const Put& p) { return tender(t, p, "cmb500"); }, "SELECT [500] FROM seles_money", "1"},
    {"frmPurchase_Supply", "txtpurchese_qty", NumberKind::SignedQuantity, received_shop,
     [](NumberWalk& t, const Put& p) { return received(t, p, "txtpurchese_qty"); },
     "SELECT pur_qty FROM purchase WHERE item_code = '101'", "3"},
    {"frmPurchase_Supply", "txtpurchese_cost", NumberKind::Money, received_shop,
     [](NumberWalk& t, const Put& p) { return received(t, p, "txtpurchese_cost"); },
     "SELECT pur_cost FROM purchase WHERE item_code = '101'", "40"},
    {"frmPurchase_Supply", "txtsell_rate", NumberKind::Money, received_shop,
     [](NumberWalk& t, const Put& p) { return received(t, p, "txtsell_rate"); },
     "SELECT sell_cost FROM purchase WHERE item_code = '101'", "70"},
    {"frmpuchase_return", "TXTRTN_QTY", NumberKind::Quantity, bought_shop,
     [](NumberWalk& t, const Put& p) { return purchase_return(t, p, false); }, "SELECT rtn_qty FROM puchase_return", "1"},
    {"frmpuchase_return", "labreturn", NumberKind::Money, bought_shop,
     [](NumberWalk& t, const Put& p) { return purchase_return(t, p, true); },
     "SELECT returnmoney FROM puchase_return", "5"},
    {"frmsell_return", "TXTRTN_QTY", NumberKind::Quantity, sold_shop,
     [](NumberWalk& t, const Put& p) { return sales_return(t, p, false); }, "SELECT rtn_qty FROM seles_return", "1"},
    {"frmsell_return", "labreturn", NumberKind::Money, sold_shop,
     [](NumberWalk& t, const Put& p) { return sales_return(t, p, true); }, "SELECT Adjustment FROM seles_return", "5"},
    {"frmnew_item", "txtrol_qty", NumberKind::Quantity, nullptr,
     [](NumberWalk& t, const Put& p) { return new_item(t, p, "txtrol_qty"); },
     "SELECT ROL_Qty FROM new_item1 WHERE New_item = 'Walk'", "4"},
    {"frmnew_item", "txtro_qty", NumberKind::Quantity, nullptr,
     [](NumberWalk& t, const Put& p) { return new_item(t, p, "txtro_qty"); },
     "SELECT Ro_Qty FROM new_item1 WHERE New_item = 'Walk'", "8"},
    {"frmnew_item", "txtcost_rate", NumberKind::Money, nullptr,
     [](NumberWalk& t, const Put& p) { return new_item(t, p, "txtcost_rate"); },
     "SELECT Cost_rate FROM new_item1 WHERE New_item = 'Walk'", "1.5"},
    {"frmnew_item", "txtsell_rate", NumberKind::Money, nullptr,
     [](NumberWalk& t, const Put& p) { return new_item(t, p, "txtsell_rate"); },
     "SELECT Sell_rate FROM new_item1 WHERE New_item = 'Walk'", "3.5"},
    {"frmitem_inventry", "txtsell_rete", NumberKind::Money, nullptr,
     [](NumberWalk& t, const Put& p) { return quick_edit(t, p, true); },
     "SELECT Sell_rate FROM new_item1 WHERE Item_code = '101'", "99"},
    {"frmitem_inventry", "txtsih", NumberKind::Quantity, nullptr,
     [](NumberWalk& t, const Put& p) { return quick_edit(t, p, false); },
     "SELECT ROL_Qty FROM new_item1 WHERE Item_code = '101'", "3"},
    {"frmcustem", "txtcus_code", NumberKind::Code, nullptr,
     [](NumberWalk&, const Put& p) {
         auto& f = frmcustem();
         return party(f, f.txtcus_code, f.txtnew_customer, p);
     },
     "SELECT custem_code FROM new_custem1 WHERE newcustem = 'Walk'", "5", 14},
    {"frmSupplier", "txtsup_code", NumberKind::Code, nullptr,
     [](NumberWalk&, const Put& p) {
         auto& f = frmSupplier();
         return party(f, f.txtsup_code, f.txtnew_Supplier, p);
     },
     "SELECT supplier_code FROM supplier1 WHERE supplier_name = 'Walk'", "5", 14},
    {"frmsetting", "txtcost_price", NumberKind::Money, nullptr,
     [](NumberWalk& t, const Put& p) { return non_item_price(t, p, "txtcost_price"); },
     "SELECT cost_price FROM non_item WHERE item_code = '7'", "4.25"},
    {"frmsetting", "txtsell_price", NumberKind::Money, nullptr,
     [](NumberWalk& t, const Put& p) { return non_item_price(t, p, "txtsell_price"); },
     "SELECT sell_price FROM non_item WHERE item_code = '7'", "6.5"},
    {"frmsetting", "txtsales_invoice", NumberKind::Code, nullptr,
     [](NumberWalk& t, const Put& p) { return start_number(t, p, "txtsales_invoice"); },
     "SELECT [Sales Invoice] FROM setting_numer", "00003", 9},
    {"frmsetting", "txtsales_return", NumberKind::Code, nullptr,
     [](NumberWalk& t, const Put& p) { return start_number(t, p, "txtsales_return"); },
     "SELECT [Sales Return] FROM setting_numer", "00003", 9},
    {"frmsetting", "txtpuchesesupply", NumberKind::Code, nullptr,
     [](NumberWalk& t, const Put& p) { return start_number(t, p, "txtpuchesesupply"); },
     "SELECT [Purcheses Supply] FROM setting_numer", "00003", 9},
    {"frmsetting", "txtpucheses_retun", NumberKind::Code, nullptr,
     [](NumberWalk& t, const Put& p) { return start_number(t, p, "txtpucheses_retun"); },
     "SELECT [Purcheses Return] FROM setting_numer", "00003", 9},
    {"frmsetting", "txtinventry", NumberKind::Code, nullptr,
     [](NumberWalk& t, const Put& p) { return start_number(t, p, "txtinventry"); },
     "SELECT [Inventry Item] FROM setting_numer", "00103", 9},
    {"frmsetting", "txtcustomer_code", NumberKind::Code, nullptr,
     [](NumberWalk& t, const Put& p) { return start_number(t, p, "txtcustomer_code"); },
     "SELECT [Customer Code] FROM setting_numer", "00003", 9},
    {"frmsetting", "txtsupplyer_code", NumberKind::Code, nullptr,
     [](NumberWalk& t, const Put& p) { return start_number(t, p, "txtsupplyer_code"); },
     "SELECT [Supplyer Code] FROM setting_numer", "00003", 9},
};

const Row& row_of(int i) { return kRows[i]; }

const std::string kInputs[] = {"12,50", "12.50", "1,234.50", "1.234,50", "1 234,50", "1,234", "1e308", "100abc", "-5",
                               "12345678901234567890", std::string(400, '9'), "\xd9\xa3", ""};

// A figure written with grouped digits: a paste of it is the figure whole.
bool grouped(const std::string& input) { return input == "1,234.50" || input == "1.234,50" || input == "1 234,50"; }

// The figures a query finds that were not there before: the rows past the
// old ones, or those that changed.
std::vector<std::string> changed(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i >= before.size() || after[i] != before[i]) out.push_back(after[i]);
    return out;
}

NumberWalk::Outcome NumberWalk::walk_one(const std::string& input, bool pasted) {
    const Row& row = kRows[GetParam()];
    const rt::NumberRule rule = rt::number_rule(row.kind, row.code_digits);
    const std::vector<std::string> before = column(row.written);
    ui::clear_shown_boxes();
    bool put_ran = false;
    Outcome out;
    Put put = [&](ui::Control& box) {
        put_ran = true;
        EXPECT_EQ(box.Name(), row.box);
        const std::string was = text_of(box);
        const auto* text_box = dynamic_cast<const ui::TextBox*>(&box);
        const bool locked = text_box && text_box->Locked();
        focus(box);
        key(box, ui::vbKeyHome);
        key(box, ui::vbKeyEnd, ui::vbShiftMask);
        if (input.empty()) key(box, ui::vbKeyDelete);
        else if (pasted) paste(box, input);
        else if (locked) type(box, input);
        else out.refused_keys = typed_refusals(box, input);
        out.held = text_of(box);
        out.refused = ui::refused(box);
        out.reason = ui::refusal_reason(box);
        out.figure = number_of(box);
        if (const auto* t = dynamic_cast<const ui::TextBox*>(&box)) out.max_length = t->MaxLength();
        // the box shows its figure with the desktop's marks, as typed
        const std::string held = rt::as_c(out.held);
        EXPECT_TRUE(rt::typed_entry_ok(held, rule)) << "the box holds '" << out.held << "'";
        if (input.empty()) return;
        if (locked) {
            // a locked box (a party's proposed code) takes no key at all: its
            // text stands, typed or pasted over alike, with nothing to refuse
            EXPECT_EQ(out.held, was);
            EXPECT_FALSE(out.refused);
            return;
        }
        if (pasted) {
            // a paste is taken whole, as the figure it stands for, or refused
            // whole: the box as it was, red, with the reason
            const rt::Pasted p = rt::read_paste(input, rule);
            const auto* tb = dynamic_cast<const ui::TextBox*>(&box);
            const bool fits = !tb || tb->MaxLength() == 0 || int(p.entry.size()) <= tb->MaxLength();
            if (p.taken() && fits) {
                EXPECT_EQ(held, p.entry) << "the paste of '" << input << "'";
                EXPECT_FALSE(out.refused);
            } else {
                EXPECT_EQ(out.held, was) << "a refused paste of '" << input << "' changed the box";
                EXPECT_TRUE(out.refused) << "'" << input << "' refused unmarked";
                if (!p.taken()) {
                    EXPECT_EQ(ui::refusal_reason(box), p.refusal);
                }
            }
            return;
        }
        // each key is taken or refused alone, in order: the box holds the
        // input less its refused keys, as typed (or the text it had, every
        // key refused), and a key less was refused visibly at its key
        EXPECT_TRUE(out.held == was || kept_in_order(out.held, input))
            << "the box holds '" << out.held << "' for '" << input << "' over '" << was << "'";
        EXPECT_TRUE(out.held == input || out.refused || out.refused_keys > 0)
            << "'" << input << "' left '" << out.held << "' unmarked";
    };
    g_listed.clear();
    const std::optional<Currency> shown = row.drive(*this, put);
    out.shown = g_listed.empty() ? out.held : g_listed;
    EXPECT_TRUE(put_ran);
    for (const auto& b : boxes()) EXPECT_NE(b.text.rfind("Error: ", 0), 0u) << b.text;
    EXPECT_EQ(bad_figures(), std::vector<std::string>{});
    out.stored = changed(before, column(row.written));
    // a figure typed with grouping marks is judged whole at Enter or the
    // save: refused there, the window named the red box
    bool named_red = false;
    for (const auto& b : boxes()) named_red = named_red || b.text.find("while the box is red") != std::string::npos;
    if (!pasted && named_red) out.refused = true;
    // a box showing a refused entry is neither added nor saved, and the
    // window said so when the drive pressed Enter or saved
    if (out.refused) {
        EXPECT_EQ(out.stored, std::vector<std::string>{}) << "stored from a red box";
        bool said = false;
        for (const auto& b : boxes()) said = said || b.text.find("while the box is red") != std::string::npos;
        EXPECT_TRUE(said) << "nothing said which box is red";
    }
    for (const std::string& v : out.stored) {
        EXPECT_TRUE(shown.has_value()) << "stored " << v << " where the box showed no figure";
        if (shown) {
            EXPECT_EQ(Currency::parse(v.empty() ? "0" : v), *shown);
        }
    }
    return out;
}

// One row: every input typed, then pasted, each on the shop made afresh;
// both end alike. Twelve and a half with a comma or a point is 12.50 in a
// box with decimals and is stored so in a money box. Last a good figure,
// which the save stores.
TEST_P(NumberWalk, ABadFigureIsRefusedAndNothingUnshownIsStored) {
    const Row& row = kRows[GetParam()];
    const bool decimals = rt::number_rule(row.kind, row.code_digits).decimals > 0;
    bool first = true;
    for (const std::string& input : kInputs) {
        Outcome ends[2];
        for (bool pasted : {false, true}) {
            SCOPED_TRACE((pasted ? "pasted '" : "typed '") + input.substr(0, 24) + "'");
            if (!first) fresh_shop();
            first = false;
            ends[pasted] = walk_one(input, pasted);
        }
        SCOPED_TRACE(std::string(1, '\'').append(input.substr(0, 24)).append("' typed and pasted"));
        // typed and pasted end alike: the same figure stored, or refused
        // visibly; a refused paste is refused typed too, at a key at least
        // (typing cannot take a grouped figure whole: the key that would
        // make it another figure is refused)
        if (ends[1].refused) {
            EXPECT_TRUE(ends[0].refused || ends[0].refused_keys > 0);
        }
        if (!ends[0].refused && ends[0].refused_keys == 0 && !ends[1].refused) {
            EXPECT_EQ(ends[0].figure, ends[1].figure);
            EXPECT_EQ(ends[0].stored, ends[1].stored);
        }
        if (grouped(input) && decimals) {
            EXPECT_TRUE(ends[0].refused || ends[0].refused_keys > 0 || ends[0].figure == Currency::parse("1234.50"))
                << ends[0].held;
            // typed as this desktop shows it, the figure is taken where the
            // box holds its characters (its grouping marks are not counted)
            const int figure_chars = int(rt::read_paste(input, rt::number_rule(row.kind, row.code_digits)).entry.size());
            if ((input == "1,234.50" || input == rt::as_shown("1,234.50")) &&
                (ends[0].max_length == 0 || ends[0].max_length >= figure_chars)) {
                EXPECT_FALSE(ends[0].refused) << ends[0].reason;
            }
            // what is stored is what the box showed before the save (above)
            if (row.kind == NumberKind::Money) {
                EXPECT_EQ(ends[1].held, "1234.50");
            }
        }
        if (decimals && (input == "12,50" || input == "12.50")) {
            EXPECT_EQ(ends[0].held, input);
            EXPECT_EQ(ends[0].figure, Currency::parse("12.50"));
            EXPECT_FALSE(ends[0].refused);
            if (row.kind == NumberKind::Money) {
                EXPECT_NE(ends[0].stored, std::vector<std::string>{}) << "12.50 was not stored";
                for (const std::string& v : ends[0].stored) EXPECT_EQ(Currency::parse(v), Currency::parse("12.5"));
            }
        }
    }
    // the drive reaches the save: a good figure is stored as the box showed it
    SCOPED_TRACE(std::string("typed '") + row.good + "'");
    fresh_shop();
    EXPECT_NE(walk_one(row.good, false).stored, std::vector<std::string>{});
}
// On a desktop whose decimal mark is the comma, a figure with decimals
// typed as its user writes it ("12,75", a quantity "2,5") is stored as on
// any desktop, and the window shows it so; typing back what the window
// showed (its list's cell, or the box) is taken and stores the same figure.
TEST_P(NumberWalk, OnACommaDesktopWhatIsShownIsTypedBack) {
    const Row& row = kRows[GetParam()];
    struct Back {
        ~Back() { rt::set_desktop_decimal_mark('.'); }
    } back;
    rt::set_desktop_decimal_mark(',', ".");
    const rt::NumberRule rule = rt::number_rule(row.kind, row.code_digits);
    const std::string input = row.kind == NumberKind::Money     ? "12,75"
                              : row.kind == NumberKind::Percent ? "12,5"
                              : rule.decimals > 0               ? "2,5"
                                                                : row.good;
    const Outcome first = walk_one(input, false);
    EXPECT_FALSE(first.refused) << input << ": " << first.held;
    ASSERT_NE(first.stored, std::vector<std::string>{}) << input << " was not stored";
    if (rule.decimals > 0) {
        for (const std::string& v : first.stored)
            EXPECT_EQ(Currency::parse(v), Currency::parse(rt::as_c(input))) << v;
        EXPECT_NE(first.shown.find(','), std::string::npos) << "shown '" << first.shown << "'";
    }
    SCOPED_TRACE("typed back as shown: '" + first.shown + "'");
    fresh_shop();
    const Outcome again = walk_one(first.shown, false);
    EXPECT_FALSE(again.refused) << again.held;
    EXPECT_EQ(again.stored, first.stored);
}

// On a comma desktop a figure typed key by key as the desktop shows it,
// grouped ("1.234,5"), is taken as its paste would be (what the window
// stores of it is the figure the box held, or nothing where the window
// takes no such figure: stock, a return's total); a lone "1.234" is
// refused when the drive presses Enter or saves, and a comma typed is the
// point there, so a decimal too many is refused at its key, the refusal
// naming the figure as typed.
TEST_P(NumberWalk, OnACommaDesktopAFigureTypedAsShownIsTakenWhole) {
    const Row& row = kRows[GetParam()];
    const rt::NumberRule rule = rt::number_rule(row.kind, row.code_digits);
    if (rule.decimals == 0) GTEST_SKIP() << "a box of whole numbers takes no separator";
    struct Back {
        ~Back() { rt::set_desktop_decimal_mark('.'); }
    } back;
    rt::set_desktop_decimal_mark(',', ".");
    {
        SCOPED_TRACE("typed '1.234,5'");
        const Outcome grouped = walk_one("1.234,5", false);
        // the grouping mark is not counted against the box's characters
        if (grouped.max_length == 0 || grouped.max_length >= int(rt::read_paste("1.234,5", rule).entry.size())) {
            EXPECT_EQ(grouped.figure, Currency::parse("1234.5")) << grouped.reason;
            EXPECT_EQ(grouped.reason, "");
        }
    }
    {
        SCOPED_TRACE("typed '1.234'");
        fresh_shop();
        const Outcome lone = walk_one("1.234", false);
        EXPECT_TRUE(lone.refused);
        EXPECT_EQ(lone.stored, std::vector<std::string>{});
        bool said = false;
        for (const auto& b : boxes()) said = said || b.text.find("it could be 1234 or 1,234") != std::string::npos;
        EXPECT_TRUE(said) << "the ambiguity was not named";
    }
    {
        const std::string too_many = rule.decimals == 2 ? "0,995" : "0,9995";
        SCOPED_TRACE("typed '" + too_many + "'");
        fresh_shop();
        const Outcome decimals = walk_one(too_many, false);
        EXPECT_TRUE(decimals.refused);
        // named as typed, not as the box still shows it ("0,99")
        EXPECT_EQ(decimals.reason, "\"" + too_many + "\" was refused: it has more than " +
                                       (rule.decimals == 2 ? "two" : "three") + " decimals");
        EXPECT_EQ(decimals.stored, std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBox, NumberWalk, ::testing::Range(0, int(std::size(kRows))),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(kRows[i.param].window) + "_" + kRows[i.param].box;
                         });

}  // namespace
