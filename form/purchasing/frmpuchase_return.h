#pragma once
// The purchase-return window: goods go back to one supplier against the
// purchases (cost batches) that brought them. Each line is held to what is
// left of its batch and to the stock in hand; saving posts the return
// through posting::post_purchase_return (batch and stock fall) in one
// transaction and can print it.
#include "form/common/return_window.h"
#include "platform/db/value.h"

class frmpuchase_return final : public ReturnWindow {
public:
    frmpuchase_return();

    // the shared body's controls under this window's names
    ui::Label& labpuchase_return1 = labnumber1;
    ui::Label& labpuchase_return = labnumber;
    ui::Timer& Timer1 = clock;
    ui::Label& labsupplier1 = labparty1;
    ui::Label& labsupplier = labparty;
    ui::ListView& lvpuchase_return = lvlines;
    ui::Label& labpur_supply = labdocument;
    ui::TextBox& TXTPUR_SUPPY = txtdocument;
    ui::CommandButton& cmdsuplier_history = cmdparty_history;
    ui::CommandButton& cmdpuchase_history = cmddocument_history;
    ui::CommandButton& cmdpuchase_rtn_history = cmdreturn_history;
    ui::ListView& lvpur = lvpick;

    // the frame of the adjustment box
    ui::TextBox labreturn2{this, "labreturn2"};

private:
    void Form_Load() override;
    ui::Control& adjustment_frame() override { return labreturn2; }
    void place_own() override;

    // line entry
    void txtitemcode_Change();
    void txtitemcode_GotFocus();
    void txtitemcode_KeyPress(int& key_ascii);
    void txtitemcode_LostFocus();
    void list_purchases(const std::string& code, int most);
    void TXTPUR_SUPPY_Change();
    void TXTPUR_SUPPY_KeyPress(int& key_ascii);
    void lvpur_Click();
    void TXTRTN_QTY_GotFocus();
    void TXTRTN_QTY_KeyPress(int& key_ascii);
    void add_line();
    void open_item_search() override;
    void show_batch(const std::string& code, const std::string& purchase);
    void show_rate(const std::string& code, const std::string& purchase, const db::Value& stored);
    // The entry row's figures emptied, their labels with them.
    void clear_entry_figures();

    // The figures of the line being entered, kept beside the labels that
    // show them (none while a label shows none): the line's checks and its
    // row take these, never a caption read back.
    struct EntryFigures {
        rt::Currency batch_left;                // what the purchase's batches of the item hold (TXTRTN_QTY's proposal)
        std::optional<rt::Currency> in_hand;    // LABSIH_QTY: the stock in hand
        std::optional<rt::Currency> average;    // LABAVG_QTY: the average cost of the item's batches
        std::optional<rt::Currency> last;       // lablast_COSE: the cost of its newest purchase line
    } entry_;

    // The return's supplier: the supplier of its first line's purchase
    // (posting::purchase_supplier), held from the line on; empty while no
    // line is listed. The header shows it while the return has lines, the
    // save hands it over; no caption is read back for it.
    std::string supplier_;
    // The supplier the header shows, by its code (the history button takes
    // it): its code, name and address shown.
    std::string shown_supplier_;
    void show_supplier(const std::string& code);

    // totals and adjustment
    void lavtotal_return_amount_Change();
    void adjustment_open(bool open);
    void labreturn_KeyPress(int& key_ascii);
    void labreturn_LostFocus();
    std::optional<rt::Currency> adjustment_within(rt::Currency total);
    void refuse_adjustment(rt::Currency total);

    // saving and commands
    void save(bool print, const std::string& shown) override;
    void cmdcancel_Click();
};
TAVRIN_FORM(frmpuchase_return)
