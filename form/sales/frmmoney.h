#pragma once
// The cash-tender window: a sale window opens it for its sale (tender(),
// the invoice number `labseles_invoice`, the hidden labels `labseles_no`,
// `labrepor_cc1`), the window shows the invoice number the cashier saw when
// pressing Save in the sale window (at its clock's tick the next free one,
// once another till took it), which its Save compares with the number the
// sale is stored under, and the sale's figures as its posting computes
// them (`labto_item`, `labto_qty`, `labNet`), the cashier types the cash or counts the notes and
// coins and sees the balance, and Save posts the sale of the window that
// opened it with its cash record (post_cash_sale: the posting computes the
// record's figures; this window hands over the cash, the counts and the net
// it showed). After any refusal the window shows the sale's figures as they
// are now, or closes and hands the sale back when its cart is empty (or a
// row of it shows no line: SaleWindow::cart_in_step marks it). Opened
// for no sale, Save only closes it.
#include <array>
#include <optional>

#include "form/common/number_at_press.h"
#include "form/domain/database.h"
#include "form/domain/sale_posting.h"
#include "platform/report/engine.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"
#include "platform/ui/ui.h"

// What the window is opened for: the cart of the sale window (`frmseles`)
// or of the second sale window (`frmseles_copy`), saved, or saved and
// printed with the drawer opened.
class SaleWindow;
struct CashSale {
    enum class From { SaleWindow, SecondSaleWindow };
    From from = From::SaleWindow;
    bool print = false;
    bool operator==(const CashSale&) const = default;
};

class frmmoney final : public ui::Form {
public:
    frmmoney();

    // The sale the window settles (set by the window that opens it): its
    // figures are shown.
    void tender(const CashSale& what);
    const std::optional<CashSale>& tendering() const { return tender_; }

    ui::Label Label2{this, "Label2", "Total Item"};
    ui::Label labto_item{this, "labto_item"};
    ui::Label Label6{this, "Label6", "Total Qty"};
    ui::Label labto_qty{this, "labto_qty"};
    ui::Label Label1{this, "Label1", "Net Sell Amount"};
    ui::Label labNet{this, "labNet"};
    ui::Label Label3{this, "Label3", "  Cash"};
    ui::TextBox txtcash{this, "txtcash"};
    ui::Label Label5{this, "Label5", "  Balance"};
    ui::Label labbalance{this, "labbalance"};
    ui::Label lablag{this, "lablag", ">>>>"};
    // the invoice number the sale is saved under, moved on at the clock's
    // tick when another till took it, or told when the save took another
    ui::Label labseles_invoice1{this, "labseles_invoice1", "  Invoice #"};
    ui::Label labseles_invoice{this, "labseles_invoice"};
    ui::Timer tt{this, "tt", 1000};
    ui::CommandButton cmdsave{this, "cmdsave", "Save  /  Save and Print"};
    ui::CommandButton cmdcancel{this, "cmdcancel", "Cancel"};

    // notes and coins
    ui::Frame Frame1{this, "Frame1", "Cash"};
    ui::Label lab5000{&Frame1, "lab5000", "5000"};
    ui::ComboBox cmb5000{&Frame1, "cmb5000"};
    ui::Label lab2000{&Frame1, "lab2000", "2000"};
    ui::ComboBox cmb2000{&Frame1, "cmb2000"};
    ui::Label lab1000{&Frame1, "lab1000", "1000"};
    ui::ComboBox cmb1000{&Frame1, "cmb1000"};
    ui::Label lab500{&Frame1, "lab500", "500"};
    ui::ComboBox cmb500{&Frame1, "cmb500"};
    ui::Label lab100{&Frame1, "lab100", "100"};
    ui::ComboBox cmb100{&Frame1, "cmb100"};
    ui::Label lab50{&Frame1, "lab50", "50"};
    ui::ComboBox cmb50{&Frame1, "cmb50"};
    ui::Label lab20{&Frame1, "lab20", "20"};
    ui::ComboBox cmb20{&Frame1, "cmb20"};
    ui::Label lab10{&Frame1, "lab10", "10"};
    ui::ComboBox cmb10{&Frame1, "cmb10"};
    ui::Label lab5{&Frame1, "lab5", "5"};
    ui::ComboBox cmb5{&Frame1, "cmb5"};
    ui::Label lab2{&Frame1, "lab2", "2"};
    ui::ComboBox cmb2{&Frame1, "cmb2"};
    ui::Label lab1{&Frame1, "lab1", "1"};
    ui::ComboBox cmb1{&Frame1, "cmb1"};
    ui::Label lab05{&Frame1, "lab05", "0.5"};
    ui::ComboBox cmb05{&Frame1, "cmb05"};

    // the hand-off (with labseles_invoice)
    ui::Label labseles_no{this, "labseles_no"};
    ui::Label labrepor_cc1{this, "labrepor_cc1"};

    report::ReportEngine crsele;

    // The drawer kick, only when the shop has a drawer set (a shop without
    // one is sent nothing and told nothing); the error when it failed.
    std::optional<rt::Error> OpenCash_Drawer();
    // Prints the cash-paid receipt of labseles_invoice with layout labrepor_cc1.
    std::optional<rt::Error> mprint_all();  // the error when the receipt was not printed

    static constexpr float kNarrow = 5895, kWide = 11760;

    // The window as its constructor leaves it, for the next sale: an
    // unloaded cash-tender window is used again, not made anew
    // (frmmoney_make_ahead). No handler of a change runs meanwhile.
    void clear_as_new();

private:
    struct Denomination {
        ui::Label* face;
        ui::ComboBox* box;
        rt::Currency face_value;  // what its label shows
    };
    // In the order of the cash record's columns: 5000 ... 0.5.
    std::array<Denomination, 12> denominations();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void txtcash_GotFocus();
    void txtcash_KeyPress(int& key_ascii);
    void txtcash_Change();
    void txtcash_LostFocus();
    void box_GotFocus(Denomination d);
    void box_Change(Denomination d);
    void lablag_Click();
    void cmdcancel_Click();
    void cmdsave_Click();
    void tt_Timer();
    // Save's checks and the write; true when the window is done (the sale
    // saved, or nothing to save), false when it stays.
    // `pressed_number`: the invoice number on the screen when Save was pressed.
    bool save_sale(const std::string& pressed_number);
    bool write_sale(const CashSale& what, const std::string& pressed_number);
    // The sale window whose sale this window settles.
    SaleWindow& source() const;
    // The sale's figures as its posting computes them now (by the shop in
    // force) and the balance of the cash against them; false, after closing
    // this window, when the sale has no line left to settle.
    bool show_sale();
    // The cash and counts as the cashier gave them.
    sale_posting::CashTender tendered();

    void place_window();

    std::optional<CashSale> tender_;
    // the sale's net as the window showed it in labNet (0 with no sale): the
    // balance and the short cash are reckoned with this value
    rt::Currency net_;
    // the balance shown in labbalance (none: empty), what the save hands over
    std::optional<rt::Currency> balance_;
    bool clearing_ = false;  // clear_as_new running
    int cash_back_ = 0, box_back_ = 0;  // the boxes' colours as made
    rt::Currency focus_cash;   // the cash when a denomination box took the focus
    rt::Currency focus_share;  // that box's count x face value then (0 when the cash was 0)
    // the invoice number on the screen when Save was pressed: what the save
    // compares with the number it was stored under
    NumberAtPress number_at_press_{[this] { return labseles_invoice.Caption(); }, {&cmdsave}};
    database::OtherSaves other_saves_;  // the clock's ask whether another till saved
};
TAVRIN_FORM(frmmoney)
// Makes the next cash-tender window now (not loaded; the next frmmoney()
// takes it), so that Save opens it without making it: the window of the
// last sale cleared (clear_as_new) when it is unloaded, else a new one.
// Nothing when it is loaded or made already.
void frmmoney_make_ahead();
