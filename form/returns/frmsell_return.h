#pragma once
// The sales-return window: a customer brings goods back against the invoice
// that sold them. Each line names the item, the sold invoice and the
// quantity, held to what is still returnable on that invoice, at a rate that
// carries the invoice's discount or tax; saving posts the return through
// sales_return::post (rows, stock, cost batches, cost rows) in one
// transaction and can print it on the POS printer.
#include "form/common/return_window.h"
#include "form/common/cost_code.h"

class frmsell_return final : public ReturnWindow {
public:
    frmsell_return();

    // the shared body's controls under this window's names
    ui::Label& labsell_return1 = labnumber1;
    ui::Label& labsell_return = labnumber;
    ui::Timer& tt = clock;
    ui::Label& labcustemr1 = labparty1;
    ui::Label& labcustem = labparty;
    ui::ListView& lvseles_return = lvlines;
    ui::Label& LABseles_SUPPLY = labdocument;
    ui::TextBox& TXTseles_SUPPY = txtdocument;
    ui::CommandButton& cmdcustemr_history = cmdparty_history;
    ui::CommandButton& cmdseles_history = cmddocument_history;
    ui::CommandButton& cmdSeles_rtn_history = cmdreturn_history;
    ui::ListView& lvsel = lvpick;

    ui::Image imgse{this, "imgse"};
    // the costs the line being entered carries
    ui::Label lablast12{this, "lablast12"};
    ui::Label labavg12{this, "labavg12"};

    // The limit of the line being entered, set when the quantity box gets
    // the focus.
    rt::Currency returnable_qty;

    // Puts the return rate of the current item and sold invoice into
    // TXTRTN_RATE.
    void fseles_rtn_rate();

private:
    void Form_Load() override;
    void propose_number();

    // item and sold invoice
    void txtitemcode_Change();
    void txtitemcode_GotFocus();
    void txtitemcode_KeyPress(int& key_ascii);
    void txtitemcode_LostFocus();
    void open_item_search() override;
    void fill_sold_list(int keep, float less);
    // The item's average cost in the cost-code letters (LABAVG_QTY), from
    // its value.
    void show_average_cost(rt::Currency average);
    // The average and last cost a line of the item carries (C form, for
    // showing only), kept beside the hidden labels that show them.
    void show_line_costs(const std::string& avg, const std::string& last);
    struct LineCosts {
        std::string avg = "0.00", last = "0.00";
    } line_costs_;
    // 0.00 for none, else "#,###.00 "
    std::string net_text(rt::Currency net) const override;
    void TXTseles_SUPPY_KeyPress(int& key_ascii);
    void TXTseles_SUPPY_GotFocus();
    void TXTseles_SUPPY_Change();
    void labcode_Change();
    void lvsel_Click();

    // quantity, rate and totals
    void TXTRTN_QTY_GotFocus();
    void TXTRTN_QTY_KeyPress(int& key_ascii);
    void add_line();
    void labreturn_GotFocus();
    void labreturn_KeyPress(int& key_ascii);
    void labreturn_LostFocus();
    bool adjustment_refused();
    void show_net();

    // saving and commands
    void save(bool print, const std::string& shown) override;
    void default_customer();
    void cmdcancel_Click();
    void cmdcustemr_history_Click();
    void open_history(ui::CommandButton& button, const char* name, const char* title);

    KeptCostLetters kept_letters_;  // the cost letters, kept between lookups
};
TAVRIN_FORM(frmsell_return)
