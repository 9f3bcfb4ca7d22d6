#pragma once
// What the sale window and the second sale window have in common: the
// header, the customer boxes, the cart `lvseles`, the item entry row, the
// cost boxes, the totals column, the shared buttons and the hidden members
// the receipt, the saves and the cash-tender window read. It lays them out,
// dresses them and runs the steps both windows take alike; each window adds
// its own controls and the steps that differ. Its code is split by subject:
// sale_window.cpp (made, opened, laid out), sale_window_entry.cpp (the item
// entry row), sale_window_cart.cpp (the cart and totals) and
// sale_window_commands.cpp (commands, saves, receipt, cash window).
#include <optional>
#include <string>
#include <vector>

#include "form/common/cost_code.h"
#include "form/common/listed_lines.h"
#include "form/common/number_at_press.h"
#include "form/domain/database.h"
#include "form/domain/document_figures.h"
#include "form/sales/frmmoney.h"
#include "form/sales/sale_cart.h"
#include "platform/report/engine.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"
#include "platform/ui/ui.h"

class frmmoney;
namespace db { class Recordset; }
namespace master_rows { struct Party; }
namespace sale_posting { struct SaleDocument; }

// The texts and small ways in which the two sale windows differ.
struct SaleWindowDesign {
    const char* item_search_check;  // what the item search is told it serves
    // labCustomer, labitem and the captions of the totals column
    struct Captions {
        const char *customer, *item, *total, *tax, *gross, *net;
    } captions;
    // how the cart takes its lines
    struct Lines {
        const char* last_cost_column;  // header of the cart's hidden last-cost column
        const char* no_discount;       // the discount text the box empties on focus
        const char* non_item_cost;     // the costs a non-inventory line carries
        int reenter_style;             // buttons and icon of "Do You Want To Re Enter"
        bool name_trimmed;             // a line takes the item's name without its blanks
        bool rate_as_read;             // a line's rate is the figure read, not the text typed
        bool non_item_amount_pattern;  // a non-inventory line's amount in "#.00"
        bool quantity_cleared_last;    // after "Minimum Stock Qty" the box is emptied once focused
        bool non_item_padded;          // a non-inventory name shows after a blank; an unknown code empties the row
    } lines;
    struct Layout {
        float height;            // design height of the window
        float code_gap;          // between labcode and cmbcode, labCustomer and cmbcustomer
        float date_gap;          // between labdate1 and labdate
        float name_column_less;  // the cart's name column: 4/7 of the cart less this
        bool totals_gap_whole;   // the totals column's gaps in whole twips
    } layout;
};

class SaleWindow : public ui::Form {
public:
    // header
    ui::Label labname{this, "labname"};
    ui::Image img1{this, "img1"};
    ui::Label labseles_invoice1{this, "labseles_invoice1", " Sales Invoice #"};
    ui::Label labseles_invoice{this, "labseles_invoice"};
    ui::Label labdate1{this, "labdate1", "Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", "Time"};
    ui::Label labtime{this, "labtime"};

    // customer
    ui::Label labcode{this, "labcode", " Code "};
    ui::ComboBox cmbcode{this, "cmbcode"};
    ui::Label labCustomer{this, "labCustomer"};
    ui::ComboBox cmbcustomer{this, "cmbcustomer"};
    ui::Label labaddress1{this, "labaddress1", " Address"};
    ui::Label LABADDRESS{this, "LABADDRESS"};

    // the cart: it draws the lines kept as values (cart())
    ui::ListView lvseles{this, "lvseles"};

    // item entry row
    ui::Label labitem_code{this, "labitem_code", "Item Code"};
    ui::TextBox txtitemcode{this, "txtitemcode"};
    ui::Label labitem{this, "labitem"};
    ui::Label txtitem{this, "txtitem"};
    ui::Label labsale_qty{this, "labsale_qty", "Sale Qty"};
    ui::TextBox txtsell_qty{this, "txtsell_qty"};
    ui::Label labsale_rate{this, "labsale_rate", "Sale Rate"};
    ui::TextBox txtsell_rate{this, "txtsell_rate"};
    ui::Label labsih_qty1{this, "labsih_qty1", "SIH Qty"};
    ui::Label LABSIH_QTY{this, "LABSIH_QTY"};

    // cost boxes (cost-code letters)
    ui::Label lablast_cost1{this, "lablast_cost1", "Last Cost"};
    ui::Label labavg_cost1{this, "labavg_cost1", "Avrg Cost"};
    ui::Label lablast_cost{this, "lablast_cost"};
    ui::Label labavg_cost{this, "labavg_cost"};

    // totals column
    ui::Label labtotal_sale_amount1{this, "labtotal_sale_amount1"};
    ui::Label labtotal_sale_amount{this, "labtotal_sale_amount"};
    ui::Label labtax_amount1{this, "labtax_amount1"};
    ui::Label labtax_amount{this, "labtax_amount"};
    ui::Label labgross_sale_amount1{this, "labgross_sale_amount1"};
    ui::Label labgross_sale_amount{this, "labgross_sale_amount"};
    ui::Label lablass_discount1{this, "lablass_discount1", "Less : Discount"};
    ui::TextBox lablass_discount{this, "lablass_discount"};
    ui::Label labnet_sale_amount1{this, "labnet_sale_amount1"};
    ui::Label labnet_sale_amount{this, "labnet_sale_amount"};

    // buttons
    ui::CommandButton cmditem_seach{this, "cmditem_seach"};
    ui::CommandButton cmdcustomer_history{this, "cmdcustomer_history"};
    ui::CommandButton cmdsales_invoice_history{this, "cmdsales_invoice_history"};
    ui::CommandButton cmdsales_return_history{this, "cmdsales_return_history"};
    ui::CommandButton cmdsave_print{this, "cmdsave_print"};
    ui::CommandButton cmdsave{this, "cmdsave"};
    ui::CommandButton cmdcancel{this, "cmdcancel"};
    ui::CommandButton cmdexit{this, "cmdexit"};

    // hidden members
    ui::Label labavg12{this, "labavg12"};
    ui::Label lablast12{this, "lablast12"};
    // the quantity of every cart line, stock and non-inventory alike: the
    // invoice's stored total_qty, printed on its receipt
    ui::Label labcon_qty{this, "labcon_qty"};
    ui::Label labline1{this, "labline1"};
    ui::Label labline2{this, "labline2"};
    ui::Label labrepot_cc{this, "labrepot_cc"};
    ui::Label labtax{this, "labtax"};
    ui::Label labtax_v{this, "labtax_v"};
    ui::Label labrepor_cc1{this, "labrepor_cc1"};
    ui::Label labft{this, "labft"};
    ui::Label labfl{this, "labfl"};
    ui::Label labitem_chack{this, "labitem_chack"};
    ui::Timer tt{this, "tt", 1000, true};

    // the receipt printer's engine
    report::ReportEngine crsele;

    // labft := the tax label trimmed ("0.00" when empty); labfl := the
    // discount trimmed ("0.00" when empty).
    void tex_z();
    // The drawer pulse when the shop's printer settings name a cash drawer
    // (none is sent otherwise, and nothing said); the error when the drawer
    // could not be opened.
    std::optional<rt::Error> OpenCash_Drawer();

    // The totals computed again from the cart by the shop in force
    // (cart_totals), as the posting computes them, and shown; the rule they
    // were computed with is kept as the one the window shows.
    std::optional<CartTotals> show_totals();
    // The tax rule the shown totals were computed with: handed to the
    // posting, which refuses the sale when the rule in force is another.
    // None before the first totals.
    const std::optional<shop::TaxRule>& shown_tax() const { return shown_tax_; }
    // The net shown in labnet_sale_amount ("#,###.00 "; none: empty), kept
    // beside it: what a save hands the posting to be checked.
    void show_net(std::optional<rt::Currency> net);
    const std::optional<rt::Currency>& shown_net() const { return shown_net_; }
    // The date the window opened with, which its date label shows (kept
    // beside it, never read back): the saves write it, at the clock's time,
    // also after midnight.
    const rt::Date& sale_date() const { return sale_date_; }
    // The cart's lines as values, in the order the cart lists them
    // (CartLine): what the totals, the posting and a held sale are handed.
    // A row is the line it shows, wherever it stands (listed_lines): a line
    // whose row was taken off behind the window (a tool reaching the list)
    // is not in the cart, and an emptied cart holds none.
    std::vector<CartLine> cart();
    // Whether a line of the cart sells `code`.
    bool cart_has(const std::string& code);
    // The line a row of the cart shows; none for a row that shows no line.
    const CartLine* cart_line(const ui::ListItem& row);
    // False (the row selected, the cart red) when a row of the cart shows no
    // line of it (a cell changed or a row put in behind the window): no sale
    // is saved, held or handed to the cash window from such a cart.
    bool cart_in_step();
    // The cart emptied, its lines with it.
    void clear_cart();
    // Every line's rate and amount drawn from its values in "#,###.00".
    void draw_cart_figures();
    // The amounts (quantity x rate, to the cent) and the quantities of the
    // cart's lines summed (document_figures::LineSums); none when a figure
    // would pass the largest amount a document holds. Lines added at the
    // cart's end are added to the sum of the lines before.
    std::optional<document_figures::LineSums> cart_sums();

protected:
    SaleWindow(const char* name, const SaleWindowDesign& design);

    // opening
    void show_shop_and_date();
    void read_receipt_lines();
    void read_tax_setting();
    // The first customer shown, every code (and, with `names`, every name)
    // listed; false when there is no customer.
    bool show_first_customer(bool names);
    void paint_entry_boxes();
    void paint();

    // customer
    // The code box's customer's name and address shown beside it; false,
    // the name and address emptied, when its code is no customer's.
    bool show_code_customer();
    // The customer the name box names taken (Enter in the box, the box
    // left, a name picked): its code and address follow. A blank name, or
    // the name of the code's own customer, keeps the code's customer. A
    // name of no customer changes nothing else: the box turns red, the
    // words are said with `say`, and false is returned; a save refuses it.
    bool take_customer_name(bool say);
    // Just before a save: the customer the sale is stored under shown, its
    // code's name and address. False (said, the box at fault red, nothing
    // written, the cart as it was) when the code names no customer, or the
    // name box holds a name of none.
    bool show_customer_to_save();
    void cmbcode_Change();
    void cmbcustomer_Change();

    // item entry
    virtual void txtitemcode_KeyPress(int& key_ascii);
    void txtitemcode_KeyDown(int& key_code, int shift);
    virtual void txtitemcode_GotFocus();
    void txtitemcode_Change();
    void txtitemcode_LostFocus();
    // The window's own steps before a code is looked up; false when the
    // code is not looked up.
    virtual bool before_lookup(const std::string& code) = 0;
    virtual void lookup_stock_item(const std::string& code) = 0;
    void open_item_search();
    // No item search in the program: the dimmed windows come back.
    virtual void item_search_missing() = 0;
    void clear_entry_row();
    // A stock item's name shown and its sell rate as stored (empty when it
    // has none); none when the code is unknown.
    std::optional<std::string> show_stock_item(const std::string& code);
    // The rate box filled with the rate a line of a stock item whose stored
    // sell rate is `stored` takes (sale_rate: with its tax where the prices
    // include it, to the cent), drawn as money with the desktop's marks, and
    // closed to typing; false for a stored rate no line can be sold at:
    // said, naming the item, the entry row emptied and the code box focused.
    bool show_sale_rate(const std::string& code, const std::string& stored);
    // False (said in plain words, the entry row emptied) when the item's
    // stock cannot be read: no stock row, or a stock figure that is no number.
    bool show_stock_and_costs(const std::string& code);
    void lookup_non_item(const std::string& code);
    virtual void txtsell_qty_GotFocus();
    void txtsell_rate_GotFocus();
    virtual void txtsell_qty_KeyPress(int& key_ascii) = 0;
    void txtsell_rate_KeyPress(int& key_ascii);
    // The item's average cost in the cost-code letters (labavg_cost), from
    // its value.
    void show_average_cost(std::optional<rt::Currency> average);
    // The average and last cost a stock line of the item carries (C form,
    // for showing only), kept beside the labels that show them (labavg12,
    // lablast12): what a line entered takes.
    void show_line_costs(const std::string& avg, const std::string& last);
    struct LineCosts {
        std::string avg, last;
    } line_costs_;
    // Filters a figure box's keys (digits, backspace, tab, ".", and "-" with
    // `minus`); true for Enter, which is swallowed.
    bool figure_key(int& key, bool minus);

    // cart and totals
    // A line put into the cart: its values kept and its row drawn with
    // `cells` (the name, quantity, rate, amount, average and last cost as
    // the cart shows them).
    void add_cart_line(const CartLine& line, const std::vector<std::string>& cells);
    // labcon_qty: the quantity of all the cart's lines.
    void show_cart_quantity();
    void enter_stock_line();
    void add_stock_line();
    void reenter_stock_line(const listed_lines::Lines<CartLine>::Shown& asked);
    void ask_quantity_again();
    std::string line_name() const;
    void add_non_item_line();
    // With the sales settled in the cash-tender window, whose Cash box takes
    // a money figure (at most 999,999,999.99), a sale's net must stay within
    // it, or the sale could not be paid there. The cart with `line` added
    // (or in place of the shown line `replaced`) is checked, with the
    // discount shown; a net past it is refused in words and false returned.
    // True whenever the sales are not settled there.
    bool cash_window_takes(const sale_posting::SaleLine& line,
                           const listed_lines::Lines<CartLine>::Shown* replaced = nullptr);
    // The same for the cart as it is, before it is handed to the cash-tender
    // window ("nothing was saved").
    bool cash_window_can_settle();
    void lablass_discount_GotFocus();
    void lablass_discount_KeyPress(int& key_ascii);
    virtual void lablass_discount_LostFocus() = 0;
    void labtax_amount_Change();
    virtual void labnet_sale_amount_Change() = 0;

    // commands
    void open_customer_history();
    // The clock; after another till saved, the number shown is read again.
    void tt_Timer();
    // The number shown read again: the first invoice number free in the
    // shop from the one shown on (the proposal when none is shown), the one a
    // save would take now. One that cannot be read leaves the number shown.
    void refresh_number();

    // saves
    // Writes the sale in one go: the number it was saved under, or none
    // (shown) when nothing was written and the cart stays as it was.
    std::optional<std::string> write_sale(const sale_posting::SaleDocument& d);
    void layout_number();
    // The receipt of the invoice shown, printed with the layout in
    // labrepor_cc1 (after the print right, with `check_right`).
    // The receipt of the invoice shown; the error when it was not printed.
    std::optional<rt::Error> print_counter_receipt(bool check_right);
    // The cash-tender window filled with this sale, opened for the window
    // `from` (this one) to save or save and print it under `number`, the
    // invoice number the cashier saw when pressing Save here (that window
    // shows it, and its save compares it); none when the program has no
    // such window (the menu says so).
    class frmmoney* cash_window(CashSale::From from, bool print, const std::string& number);
    // With the sales going through the cash-tender window, its first window
    // is made once the till is idle (each one makes the next as it closes).
    void make_cash_window_ahead();
    // After a save that left the sale in the cart (refused, "The database is
    // busy", left in the cash window): the focus back on the control the
    // cashier pressed Save from (`was_in`, else the button `pressed`), in the
    // window and in the toolkit, so that the same key tries again.
    void back_where_pressed(ui::Control* was_in, ui::CommandButton& pressed);

    // layout
    void Form_Resize() override;
    virtual void place_buttons(double gap) = 0;
    virtual void place_cost_boxes(float top);
    virtual void place_own(float row1);

    // the back colour of the boxes the cashier types into
    static constexpr int kEntryColour = ui::RGB(175, 248, 135);

    const SaleWindowDesign& design_;
    bool may_save_ = false;
    bool may_print_ = false;
    KeptCostLetters kept_letters_;  // the cost letters, kept between lookups
    rt::Date sale_date_;
    std::optional<shop::TaxRule> shown_tax_;
    std::optional<rt::Currency> shown_net_;
    database::OtherSaves other_saves_;  // the clock's ask whether another till saved
    // the stock in hand of the item shown in LABSIH_QTY (none while none is
    // shown), as the stock row holds it
    std::optional<rt::Currency> stock_in_hand_;
    // the invoice number on the screen when Save or Save And Print was
    // pressed: what the save compares with the number it was stored under
    NumberAtPress number_at_press_{[this] { return labseles_invoice.Caption(); }, {&cmdsave, &cmdsave_print}};

private:
    listed_lines::Lines<CartLine> cart_{lvseles};  // the lines lvseles draws
    // cart_sums of the cart's first `lines` in order, and its edits() then
    struct CartSums {
        unsigned long edits;
        std::size_t lines;
        std::optional<document_figures::LineSums> sums;
    };
    std::optional<CartSums> cart_sums_;
};

// Helpers the two windows share.
namespace sale_window {
std::string user_name();
// " address   city" of a customer, as the address box shows it.
std::string address_line(const master_rows::Party& customer);
}  // namespace sale_window
