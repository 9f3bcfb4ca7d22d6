#pragma once
// The goods-received window: one purchase (number, supplier, item lines)
// is built up here and saved, saved and printed, or parked. Saving posts
// the lines through posting::post_purchase (stock up, one cost batch per
// line); a parked purchase comes back the next time the window is shown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "form/purchasing/purchase_lines.h"
#include "form/purchasing/supplier_choice.h"
#include "form/common/cost_code.h"
#include "form/common/listed_lines.h"
#include "form/common/number_at_press.h"
#include "form/domain/database.h"
#include "form/domain/rights.h"
#include "platform/report/engine.h"
#include "platform/ui/ui.h"

class frmPurchase_Supply final : public ui::Form {
public:
    frmPurchase_Supply();

    // header
    ui::Label labname{this, "labname"};
    ui::Image img1{this, "img1"};
    ui::Label labpuchase_supplier1{this, "labpuchase_supplier1", " Purchase Supply"};
    ui::Label labpuchase_supplier{this, "labpuchase_supplier"};
    // "Saved as purchase 00007" after a save that took another number
    ui::Label labsaved{this, "labsaved"};
    ui::Label labdate1{this, "labdate1", "Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", "Time"};
    ui::Label labtime{this, "labtime"};
    ui::Timer tt{this, "tt", 1000};

    // supplier
    ui::Label labcode{this, "labcode", " Code "};
    ui::ComboBox cmbcode{this, "cmbcode"};
    ui::Label labsupplier{this, "labsupplier", " Supplier"};
    ui::ComboBox cmbsupplier{this, "cmbsupplier"};
    ui::Label LABADDRESS{this, "LABADDRESS", " Address"};
    ui::Label cmbaddress{this, "cmbaddress"};
    ui::Label labnew_c{this, "labnew_c", "New"};
    ui::Label labse{this, "labse"};  // hidden; the row the arrow keys reached is kept by suppliers_

    // item entry
    ui::Label labitem_code{this, "labitem_code", "Item Code"};
    ui::TextBox txtitemcode{this, "txtitemcode"};
    ui::Label labitem{this, "labitem", "  Item Name"};
    ui::Label txtitem{this, "txtitem"};
    // over the captions' band: why the cost and sell rate of an item already
    // listed cannot be typed ("00101 is already on the list at 10.50; its
    // cost is kept"); empty otherwise
    ui::Label labkept{this, "labkept"};
    ui::Label labpurchase_qty{this, "labpurchase_qty", "Pur Qty"};
    ui::TextBox txtpurchese_qty{this, "txtpurchese_qty"};
    ui::Label labpuchese_cost{this, "labpuchese_cost", "Pur Cost"};
    ui::TextBox txtpurchese_cost{this, "txtpurchese_cost"};
    ui::Label labsell_cost{this, "labsell_cost", "Sell Rate"};
    ui::TextBox txtsell_rate{this, "txtsell_rate"};
    ui::Label labsih_qty1{this, "labsih_qty1", "SIH Qty"};
    ui::Label labsih_qty2{this, "labsih_qty2"};
    ui::Label LABSIH_QTY{this, "LABSIH_QTY"};
    ui::Label labavrg_cost1{this, "labavrg_cost1", "Avrg Cost"};
    ui::Label labavrg_cost2{this, "labavrg_cost2"};
    ui::Label labavrg_cost{this, "labavrg_cost"};

    // lines and totals
    ui::ListView lvpuchase{this, "lvpuchase"};
    ui::Label labtotal_puchase_qty1{this, "labtotal_puchase_qty1", "Total Purchase Qty "};
    ui::Label labtotal_puchase_qty{this, "labtotal_puchase_qty"};
    ui::Label labtotal_puchase1{this, "labtotal_puchase1", "Total Purchase Amt"};
    ui::Label labtotal_puchase{this, "labtotal_puchase"};
    ui::Label labcc{this, "labcc"};
    ui::Label labty{this, "labty"};
    ui::Label labtt{this, "labtt"};
    ui::Label labtem{this, "labtem"};
    ui::Label Label1{this, "Label1"};

    // commands
    ui::CommandButton cmdsave{this, "cmdsave"};
    ui::CommandButton cmdsave_print{this, "cmdsave_print"};
    ui::CommandButton cmdTemporary_save{this, "cmdTemporary_save"};
    ui::CommandButton cmdcancel{this, "cmdcancel"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::CommandButton cmditem_seach{this, "cmditem_seach"};
    ui::CommandButton cmdsuplier_history{this, "cmdsuplier_history"};
    ui::CommandButton cmdpuchase_history{this, "cmdpuchase_history"};
    ui::CommandButton cmdpuchase_rtn_history{this, "cmdpuchase_rtn_history"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};

    // supplier type-ahead lists (over the lines list, so declared after it)
    ui::ListView lvcode{this, "lvcode"};
    ui::ListView lvSupplier{this, "lvSupplier"};

    report::ReportEngine crsele;

    // Does nothing; kept as the window's public procedure.
    void costcode() {}

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Activated() override;
    // The save and print rights of goods received, read now.
    static rights::Document rights_now();
    // The save, print and park buttons by the rights read now (and what the
    // window did: a purchase parked here, or another parked at this till).
    void apply_rights(const rights::Document& r);
    void Form_Resize() override;

    // opening
    void first_supplier();

    // item entry
    void txtitemcode_GotFocus();
    void txtitemcode_KeyPress(int& key_ascii);
    void txtitemcode_LostFocus();
    void txtsell_rate_KeyPress(int& key_ascii);
    void enter_line();
    // Both totals from the lines; the amount kept beside its label
    // (show_total: none shows nothing), the one a save hands over.
    void show_totals();
    void show_total(std::optional<rt::Currency> amount);
    std::optional<rt::Currency> shown_total_;
    // The item's average cost shown (C form, "0.00" before its first
    // batch, "" for no item), kept beside its label for the line entered.
    void show_average(const std::string& c_form);
    std::string average_;
    void clear_entry();
    // The cost and sell-rate boxes read-only, looking so and saying why,
    // while the item of the entry has a line (its prices are kept); open
    // again without one.
    void keep_prices(const ui::ListItem& line);
    // What the user typed into the kept cost and sell-rate boxes since each
    // took the focus (the boxes take none of it): another price typed there
    // is said at Enter, never dropped by the merge.
    std::string typed_cost_, typed_sell_;

    // The lines as values (one line per item code): each row of lvpuchase
    // is drawn from its line and is the line it shows (listed_lines), and
    // what is totalled, saved and parked is taken from here, never read
    // back from a cell. A row that shows no line stops the save and the park.
    listed_lines::Lines<purchasing::ReceivedLine> lines_{lvpuchase};
    using Shown = listed_lines::Lines<purchasing::ReceivedLine>::Shown;
    // The line of item `code` the list shows; none (an invalid row) when none.
    Shown line_of(const std::string& code);
    // The line a row shows; none for a row that shows none.
    const purchasing::ReceivedLine* line_value(const ui::ListItem& row);
    // A line's row: its code, then the cells it is drawn with (sub-items 1 to 7).
    static listed_lines::Cells cells(const purchasing::ReceivedLine& line);
    void clear_lines();

    // saving, parking, commands
    // Save or Save And Print pressed: the rights read now, then the save.
    void press_save(ui::CommandButton& button, bool print);
    // `shown`: the purchase number on the screen when the button was pressed.
    void save(bool print, const std::string& shown);
    void cmdTemporary_save_Click();
    void cmdcancel_Click();
    void cmdexit_Click();

    bool shown_before_ = false;
    rt::Date shown_day_ = rt::today();  // the day the date label shows: the purchase's
    bool parked_ = false;         // parked: nothing more is saved or parked here
    bool other_parked_ = false;   // another purchase is parked at this till
    // the parked-purchase rows on screen (deleted with the save, a new park
    // or a cancel)
    std::vector<std::int64_t> parked_rows_;
    bool discard_parked_rows();
    KeptCostLetters kept_letters_;  // the cost letters, kept between lines
    SupplierChoice suppliers_{cmbcode, cmbsupplier, cmbaddress, lvcode, lvSupplier, txtitemcode};
    NumberAtPress number_at_press_{[this] { return labpuchase_supplier.Caption(); }, {&cmdsave, &cmdsave_print}};
    database::OtherSaves other_saves_;  // the clock's ask whether another till saved
    // The number shown read again: the first free purchase number from it
    // on, the one a save would take now.
    void refresh_number();
};
TAVRIN_FORM(frmPurchase_Supply)
