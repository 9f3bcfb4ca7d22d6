// The purchase-return window: load (numbers, rights), line entry and its
// checks, totals and adjustment, saving and printing.
#include <array>
#include <sstream>

#include "form/core/frmmen.h"
#include "form/common/save_refused.h"
#include "form/domain/posting.h"
#include "platform/devices/printers.h"
#include "form/purchasing/frmpuchase_return.h"
#include "form/purchasing/frmsuppl_histry.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"
#include "purchasing_support.h"
#include "support/typed_pasted.h"

using namespace testing_support;
using namespace purchasing_test;

namespace {

class frmitem_search_rtn_standin final : public ui::Form {
public:
    frmitem_search_rtn_standin() : Form("frmitem_search") {}
    ui::Label labcheck{this, "labcheck"};
};
TAVRIN_FORM(frmitem_search_rtn_standin)
TAVRIN_FORM_DEFINE(frmitem_search_rtn_standin)

class PurchaseReturn : public PurchasingTest {
protected:
    void SetUp() override {
        PurchasingTest::SetUp();
        ui::register_form("frmitem_search", +[]() -> ui::Form& { return frmitem_search_rtn_standin(); },
                          &frmitem_search_rtn_standin_loaded);
        numbers("00001", "00001");
        supplier("00012", "Acme Traders", "12 Main Street", "Townsville");
        supplier("00100", "Best Goods", "", "");
        item("101", "Soap", "12", "5", "8");
        item("102", "Rice", "10", "40", "50");
        item("103", "Salt", "30", "3", "4");
        rights("3 - Save", "1 - Yes", "3 - Save", "1 - Yes");
    }

    // A purchase line of an item with its batch, `left` units still in it.
    void bought(const std::string& number, const std::string& supplier, const std::string& code,
                const std::string& left, const std::string& cost) {
        purchase_row(number, supplier, code, left, cost, cost, left);
        batch(number, code, left, cost);
    }

    class frmpuchase_return& open() {
        login();
        auto& f = frmpuchase_return();
        f.Show();
        settle();
        return f;
    }

    // Item code, Enter (lookup, purchase number proposed), optionally another
    // purchase number, Enter (batch remainder proposed), quantity, Enter.
    void add_line(class frmpuchase_return& f, const std::string& code, const std::string& qty,
                  const std::string& purchase = "") {
        focus(f.txtitemcode);
        type(f.txtitemcode, code);
        enter(f);
        if (!purchase.empty()) {
            f.TXTPUR_SUPPY.setText(purchase);
        }
        enter(f);
        if (!qty.empty()) type(f, qty);
        enter(f);
    }
};

// ---- load ---------------------------------------------------------------------------------------

struct ReturnNumberCase {
    std::string start, newest, shown;
};
class PurchaseReturnNumbers : public PurchaseReturn, public ::testing::WithParamInterface<ReturnNumberCase> {};

TEST_P(PurchaseReturnNumbers, ProposesTheNextReturnNumber) {
    const ReturnNumberCase& c = GetParam();
    exec("DELETE FROM setting_numer");
    numbers("00001", c.start);
    if (!c.newest.empty())
        database::conn().exec("INSERT INTO puchase_return (puchase_return_code, itemcode) VALUES (?, '101')", c.newest);
    EXPECT_EQ(open().labpuchase_return.Caption(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, PurchaseReturnNumbers,
                         ::testing::Values(ReturnNumberCase{"00100", "", "00100"},
                                           ReturnNumberCase{"00100", "00123", "00124"},
                                           ReturnNumberCase{"00500", "00123", "00500"},
                                           ReturnNumberCase{"1", "099", "100"},
                                           ReturnNumberCase{"1", "32767", "32768"}));

struct ReturnRightsCase {
    std::string purr, pr;
    bool save, save_print;
};
class PurchaseReturnRights : public PurchaseReturn, public ::testing::WithParamInterface<ReturnRightsCase> {};

TEST_P(PurchaseReturnRights, SavesFollowTheRights) {
    const ReturnRightsCase& c = GetParam();
    rights("3 - Save", "1 - Yes", c.purr, c.pr);
    auto& f = open();
    EXPECT_EQ(f.cmdsave.Enabled(), c.save);
    EXPECT_EQ(f.cmdsave_print.Enabled(), c.save_print);
    EXPECT_TRUE(boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, PurchaseReturnRights,
                         ::testing::Values(ReturnRightsCase{"3 - Save", "1 - Yes", true, true},
                                           ReturnRightsCase{"2 - Display", "1 - Yes", false, false},
                                           ReturnRightsCase{"3 - Save", "2 - No", true, false}));

TEST_F(PurchaseReturn, WithoutAPrintRightsRowNoDataAndNoSave) {
    exec("DELETE FROM pre_print");
    auto& f = open();
    EXPECT_EQ(box_texts(), (Strings{"no data"}));
    EXPECT_FALSE(f.cmdsave.Enabled());
    EXPECT_FALSE(f.cmdsave_print.Enabled());
    EXPECT_EQ(f.labpuchase_return.Caption(), "00001");  // the load went on
}

TEST_F(PurchaseReturn, LoadShowsTheFirstSupplierTheDateAndTheTimeAtOnce) {
    auto& f = open();
    EXPECT_EQ(f.labcode.Caption(), " 00012");
    EXPECT_EQ(f.labsupplier.Caption(), " Acme Traders");
    EXPECT_EQ(f.LABADDRESS.Caption(), " 12 Main Street");
    EXPECT_EQ(f.labdate.Caption(), "12/12/2026");
    EXPECT_EQ(f.labtime.Caption(), "10:30:00");
    EXPECT_EQ(f.labname.Caption(), "Corner Shop");
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
}

// ---- line entry ---------------------------------------------------------------------------------

TEST_F(PurchaseReturn, LookupOffersTheFiveNewestPurchasesAndProposesTheNewestsRemainder) {
    for (int i = 1; i <= 7; ++i) bought("0000" + std::to_string(i), "00012", "101", std::to_string(i), "5");
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    EXPECT_EQ(f.txtitem.Caption(), " Soap");
    EXPECT_EQ(f.TXTPUR_SUPPY.Text(), "00007");
    EXPECT_EQ(f.TXTRTN_QTY.Text(), "7");
    EXPECT_EQ(f.TXTRTN_RATE.Caption(), "5.00");  // money, as every cost is drawn
    EXPECT_EQ(f.lablast_COSE.Caption(), "5.00");
    EXPECT_EQ(f.LABSIH_QTY.Caption(), "12");
    EXPECT_EQ(f.LABAVG_QTY.Caption(), "5.00");
    EXPECT_EQ(f.labcode.Caption(), " 00012");
    EXPECT_TRUE(f.lvpur.Visible());
    ASSERT_EQ(f.lvpur.Count(), 5);
    EXPECT_EQ(f.lvpur.Item(1).Text(), "00007");
    EXPECT_EQ(f.lvpur.Item(5).Text(), "00003");
    EXPECT_EQ(f.ActiveControl(), &f.TXTPUR_SUPPY);
    key(f.TXTPUR_SUPPY, ui::vbKeyEnd);
    type(f.TXTPUR_SUPPY, "x");
    EXPECT_EQ(f.lvpur.Count(), 7);
    EXPECT_EQ(f.TXTPUR_SUPPY.Text(), "00007");  // the letter is dropped
    // a double-click takes an earlier purchase and its remainder
    dbl_click_item(f.lvpur, 6);
    EXPECT_EQ(f.TXTPUR_SUPPY.Text(), "00002");
    EXPECT_EQ(f.ActiveControl(), &f.TXTRTN_QTY);
    EXPECT_EQ(f.TXTRTN_QTY.Text(), "2");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PurchaseReturn, UnknownAndNeverPurchasedItemsAreRefused) {
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "999");
    enter(f);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Not Valid");
    EXPECT_EQ(boxes()[0].title, "Item Code");
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
    EXPECT_EQ(f.txtitemcode.Text(), "");
    type(f.txtitemcode, "102");
    enter(f);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, "Not Valid Purchase No");
    EXPECT_EQ(boxes()[1].title, "Massege");
    EXPECT_EQ(f.txtitemcode.Text(), "");
    EXPECT_FALSE(f.lvpur.Visible());
}

TEST_F(PurchaseReturn, ACodePickedInTheItemSearchIsLookedUp) {
    bought("00001", "00012", "101", "4", "5");
    auto& f = open();
    when_modal("frmitem_search", [&](ui::Form& s) {
        EXPECT_EQ(static_cast<ui::Label*>(s.control("labcheck"))->Caption(), "3");
        f.cmdtra.setVisible(true);
        f.cmdtra.setValue(true);
        f.cmdtra.setVisible(false);
        f.txtitemcode.setText("101");
        s.Unload();
        f.txtitemcode.SetFocus();
        f.TXTPUR_SUPPY.SetFocus();
    });
    click(f.cmditem_seach);
    EXPECT_EQ(f.txtitemcode.Text(), "101");
    EXPECT_EQ(f.txtitem.Caption(), " Soap");
    EXPECT_EQ(f.TXTPUR_SUPPY.Text(), "00001");
    EXPECT_EQ(f.labcc.Caption(), "");
}

TEST_F(PurchaseReturn, ALineIsHeldToItsBatchRemainderOnEveryLine) {
    bought("00001", "00012", "101", "4", "5");
    bought("00002", "00012", "102", "3", "40");
    auto& f = open();
    add_line(f, "101", "5");
    EXPECT_EQ(box_texts(), (Strings{"Puchased Qty ='4'"}));
    EXPECT_EQ(boxes()[0].title, "Limite For Puchase Qty");
    EXPECT_EQ(f.TXTRTN_QTY.BackColor(), ui::vbRed);
    EXPECT_EQ(f.lvpuchase_return.Count(), 0);
    f.TXTRTN_QTY.setText("4");
    enter(f);
    ASSERT_EQ(f.lvpuchase_return.Count(), 1);
    ui::ListItem line = f.lvpuchase_return.Item(1);
    EXPECT_EQ((Strings{line.Text(), line.SubItem(1), line.SubItem(2), line.SubItem(3), line.SubItem(4),
                       line.SubItem(5), line.SubItem(6), line.SubItem(7)}),
              (Strings{"101", " Soap", "00001", "4", "5.00", "20.00", "5.00", "5.00"}));
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
    // the second line too
    add_line(f, "102", "3.5");
    EXPECT_EQ(box_texts().back(), "Puchased Qty ='3'");
    f.TXTRTN_QTY.setText("2.5");
    enter(f);
    EXPECT_EQ(f.lvpuchase_return.Count(), 2);
    EXPECT_EQ(f.labtotal_return_qty.Caption(), "6.5");
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "120.00 ");
    EXPECT_EQ(f.labnet_amount.Caption(), "120.00 ");
}

TEST_F(PurchaseReturn, StockRepeatsSuppliersAndQuantitiesAreChecked) {
    bought("00001", "00012", "101", "40", "5");   // more left in the batch than in stock (12)
    bought("00002", "00100", "102", "5", "40");
    bought("00003", "00012", "103", "5", "3");
    auto& f = open();
    add_line(f, "101", "13");
    EXPECT_EQ(box_texts(), (Strings{"SIH Qty Over"}));
    EXPECT_EQ(f.TXTRTN_QTY.BackColor(), ui::vbRed);
    f.TXTRTN_QTY.setText("");
    enter(f);
    EXPECT_EQ(box_texts().back(), "Not Valid");
    EXPECT_EQ(boxes().back().title, "message");
    f.TXTRTN_QTY.setText("0");
    enter(f);
    EXPECT_EQ(box_texts().back(), "Not Valid");
    f.TXTRTN_QTY.setText("2");
    enter(f);
    ASSERT_EQ(f.lvpuchase_return.Count(), 1);

    add_line(f, "101", "1");
    EXPECT_EQ(box_texts().back(), "Before Enter");
    EXPECT_EQ(f.lvpuchase_return.Count(), 1);

    add_line(f, "102", "1");
    EXPECT_EQ(box_texts().back(), "Custem IS Different");
    EXPECT_EQ(boxes().back().title, "Custem Message");
    EXPECT_EQ(f.lvpuchase_return.Count(), 1);

    add_line(f, "103", "1");
    EXPECT_EQ(f.lvpuchase_return.Count(), 2);
}

// A return goes back to the supplier of its first line's purchase, and the
// header shows that one: looking up an item bought from another supplier,
// and having its line refused, leave the header, the supplier history and
// the save on the return's supplier (the looked-up line is never listed).
TEST_F(PurchaseReturn, TheHeaderShowsAndTheSaveTakesTheSupplierOfTheFirstLine) {
    bought("00001", "00012", "101", "4", "5");
    bought("00002", "00100", "102", "3", "40");
    auto& f = open();
    const auto header = [&f] {
        return Strings{f.labcode.Caption(), f.labsupplier.Caption(), f.LABADDRESS.Caption()};
    };
    const Strings acme{" 00012", " Acme Traders", " 12 Main Street"};
    add_line(f, "101", "2");
    ASSERT_EQ(f.lvpuchase_return.Count(), 1);
    EXPECT_EQ(header(), acme);
    // Best Goods' purchase looked up: proposed, the header stays
    focus(f.txtitemcode);
    type(f.txtitemcode, "102");
    enter(f);
    EXPECT_EQ(f.TXTPUR_SUPPY.Text(), "00002");
    EXPECT_EQ(header(), acme);
    // its line refused, the header stays
    enter(f);
    type(f, "1");
    enter(f);
    EXPECT_EQ(box_texts(), Strings{"Custem IS Different"});
    EXPECT_EQ(f.lvpuchase_return.Count(), 1);
    EXPECT_EQ(header(), acme);
    when_modal("frmsuppl_histry", [](ui::Form& w) {
        EXPECT_EQ(static_cast<class frmsuppl_histry&>(w).txtsuppl_code.Text(), "00012");
        w.Unload();
    });
    click(f.cmdsuplier_history);
    EXPECT_EQ(ui::modal_log(), Strings{"frmsuppl_histry"});
    ui::clear_shown_boxes();
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("select suppli_code || '|' || itemcode || '|' || pur_supply || '|' || rtn_qty from puchase_return"),
              Strings{"00012|101|00001|2"});
    EXPECT_EQ(header(), (Strings{"", "", ""}));
    // the next return's first line sets its supplier again
    add_line(f, "102", "1");
    EXPECT_EQ(header(), (Strings{" 00100", " Best Goods", " "}));
    click(f.cmdsave);
    EXPECT_EQ(value("select suppli_code from puchase_return where itemcode = '102'"), "00100");
}

// The rate box shows the cost of the units a return from the purchase
// would send back (the quantity proposed, what its batches hold): Soap on
// two lines of purchase 00012, 2 @ 20 all sold and 3 @ 22 left, shows
// 22.00, at the lookup, after a pick and in the quantity box; 1 @ 20 left
// shows both costs, 20.00 / 22.00, the units that leave first first.
TEST_F(PurchaseReturn, TheRateBoxShowsTheCostOfTheUnitsThatWouldLeave) {
    purchase_row("00012", "00012", "101", "2", "20", "106", "5");
    batch("00012", "101", "0", "20");
    purchase_row("00012", "00012", "101", "3", "22", "106", "5");
    batch("00012", "101", "3", "22");
    bought("00013", "00012", "101", "1", "5");
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    EXPECT_EQ(f.TXTPUR_SUPPY.Text(), "00013");
    EXPECT_EQ(f.TXTRTN_RATE.Caption(), "5.00");
    dbl_click_item(f.lvpur, 2);
    EXPECT_EQ(f.TXTPUR_SUPPY.Text(), "00012");
    EXPECT_EQ(f.TXTRTN_QTY.Text(), "3");
    EXPECT_EQ(f.TXTRTN_RATE.Caption(), "22.00");
    f.lvpur.setVisible(true);
    click_item(f.lvpur, 2);
    EXPECT_EQ(f.TXTRTN_RATE.Caption(), "22.00");
    exec("UPDATE stock_replas SET pur_qty = 1 WHERE puchase_code = '00012' AND pur_cost = 20");
    focus(f.TXTPUR_SUPPY);
    focus(f.TXTRTN_QTY);
    EXPECT_EQ(f.TXTRTN_RATE.Caption(), "20.00 / 22.00");
    EXPECT_EQ(f.TXTRTN_QTY.Text(), "4");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// The pick list names each purchase of the item once, newest first, also
// one that holds the item on two lines.
TEST_F(PurchaseReturn, ThePickListNamesEachPurchaseOnce) {
    bought("00007", "00012", "101", "1", "5");
    bought("00008", "00012", "101", "1", "5");
    purchase_row("00009", "00012", "101", "2", "20", "106", "5");
    batch("00009", "101", "2", "20");
    purchase_row("00009", "00012", "101", "3", "22", "106", "5");
    batch("00009", "101", "3", "22");
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    const auto listed = [&f] {
        Strings out;
        for (int i = 1; i <= f.lvpur.Count(); ++i) out.push_back(f.lvpur.Item(i).Text());
        return out;
    };
    EXPECT_EQ(listed(), (Strings{"00009", "00008", "00007"}));
    key(f.TXTPUR_SUPPY, ui::vbKeyEnd);
    type(f.TXTPUR_SUPPY, "x");  // the longer list, as a key in the box opens it
    EXPECT_EQ(listed(), (Strings{"00009", "00008", "00007"}));
}

TEST_F(PurchaseReturn, LargeBatchesStillGiveAnAverage) {
    bought("00001", "00012", "101", "20000", "5");
    bought("00002", "00012", "101", "20000", "7");
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    EXPECT_EQ(f.LABAVG_QTY.Caption(), "6.00");
    EXPECT_TRUE(boxes().empty());
}

// ---- totals and adjustment ------------------------------------------------------------------------

TEST_F(PurchaseReturn, TheAdjustmentComesOffTheTotal) {
    bought("00001", "00012", "101", "10", "125");
    auto& f = open();
    // no total yet: the box takes nothing but looks like its frame
    EXPECT_TRUE(f.labreturn.Locked());
    EXPECT_FALSE(f.labreturn.TabStop());
    EXPECT_TRUE(f.labreturn.Enabled());
    EXPECT_EQ(f.labreturn.BackColor(), f.labreturn2.BackColor());
    focus(f.labreturn);
    type(f.labreturn, "5");
    focus(f.txtitemcode);
    EXPECT_EQ(f.labreturn.Text(), "");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    add_line(f, "101", "10");
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "1,250.00 ");
    EXPECT_EQ(f.labnet_amount.Caption(), "1,250.00 ");
    ASSERT_FALSE(f.labreturn.Locked());
    EXPECT_TRUE(f.labreturn.TabStop());
    focus(f.labreturn);
    type(f.labreturn, "50");
    focus(f.txtitemcode);
    EXPECT_EQ(f.labnet_amount.Caption(), "1,200.00 ");
    EXPECT_EQ(f.labreturn.Text(), "50.00 ");
    focus(f.labreturn);
    f.labreturn.setText("1250");
    focus(f.txtitemcode);
    EXPECT_EQ(box_texts(), (Strings{"Adjustment Amount Not Vailed"}));
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(f.labreturn.Text(), "");
    EXPECT_EQ(f.labnet_amount.Caption(), "1,250.00 ");
    // cancel empties the figures and closes the adjustment again
    click(f.cmdcancel);
    EXPECT_EQ(f.lvpuchase_return.Count(), 0);
    EXPECT_EQ(f.labnet_amount.Caption(), "");
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "");
    EXPECT_EQ(f.labsupplier.Caption(), "");
    EXPECT_TRUE(f.labreturn.Locked());
}

// "-5" typed over the proposed quantity leaves "5" with the minus said, as
// a letter is: the box red with why, Enter saying it and adding no line;
// Backspace ends it and the quantity then typed is added.
TEST_F(PurchaseReturn, AMinusTypedIntoTheReturnQuantityIsSaid) {
    bought("00001", "00012", "101", "10", "5");
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    enter(f);
    ASSERT_EQ(f.ActiveControl(), &f.TXTRTN_QTY);
    ASSERT_EQ(f.lvpuchase_return.Count(), 0);
    type(f, "-5");
    EXPECT_EQ(f.TXTRTN_QTY.Text(), "5");
    EXPECT_TRUE(ui::refused(f.TXTRTN_QTY));
    enter(f);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0].rfind("Rtn Qty: \"-\" was refused", 0), 0u) << box_texts()[0];
    EXPECT_EQ(f.lvpuchase_return.Count(), 0);
    ui::clear_shown_boxes();
    key(f.TXTRTN_QTY, ui::vbKeyBack);
    type(f, "4");
    enter(f);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    ASSERT_EQ(f.lvpuchase_return.Count(), 1);
    EXPECT_EQ(f.lvpuchase_return.Item(1).SubItem(3), "4");
}

// Figures no return can hold: a quantity or adjustment that is no figure is
// refused as pasted, an adjustment given from code that is no figure or takes
// the whole return is refused again at the save with nothing written, and a
// quantity x rate past the largest amount adds no line.
TEST_F(PurchaseReturn, FiguresNoReturnCanHoldAreRefused) {
    item("104", "Gold", "9999999", "999999999.99", "999999999.99");
    bought("00001", "00012", "101", "10", "125");
    bought("00002", "00012", "104", "9999999", "999999999.99");
    auto& f = open();
    const std::string bad[] = {"12,50", "1e308", "100abc", "-5", std::string(20, '9'), std::string(400, '9'),
                               "\xd9\xa3"};
    for (const std::string& pasted : bad) typed_as_pasted(f.TXTRTN_QTY, pasted);
    add_line(f, "101", "10");
    ASSERT_EQ(f.lavtotal_return_amount.Caption(), "1,250.00 ");
    for (const std::string& pasted : bad) typed_as_pasted(f.labreturn, pasted);
    focus(f.txtitemcode);
    tick(f, "Timer1");
    // the whole return or more: the window's words, the box emptied; no
    // figure at all: the box named and red, its text left to correct
    struct Given { const char* text; const char* said; const char* left; };
    for (const Given g : {Given{"1250", "Adjustment Amount Not Vailed", ""},
                          {"1300", "Adjustment Amount Not Vailed", ""},
                          {"abc", "Adjustment: \"abc\" is refused", "abc"},
                          {"1e308", "Adjustment: \"1e308\" is refused", "1e308"}}) {
        ui::clear_shown_boxes();
        focus(f.txtitemcode);  // a refusal by name put the focus in the box
        f.labreturn.setText(g.text);
        click(f.cmdsave);
        ASSERT_EQ(boxes().size(), 1u) << g.text;
        EXPECT_EQ(box_texts()[0].rfind(g.said, 0), 0u) << g.text << ": " << box_texts()[0];
        EXPECT_EQ(f.labreturn.Text(), g.left) << g.text;
        EXPECT_EQ(f.labnet_amount.Caption(), "1,250.00 ") << g.text;
        EXPECT_EQ(count("puchase_return"), 0) << g.text;
        EXPECT_EQ(f.lvpuchase_return.Count(), 1) << g.text;
    }
    f.labreturn.setText("");
    ui::clear_shown_boxes();
    add_line(f, "104", "9999999");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(f.lvpuchase_return.Count(), 1);
    EXPECT_EQ(f.TXTRTN_QTY.BackColor(), ui::vbRed);
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "1,250.00 ");
    // "12,50" given whole is read as it would be typed or pasted: 12.50 off
    focus(f.labreturn);
    f.labreturn.setText("12,50");
    focus(f.txtitemcode);
    EXPECT_EQ(f.labnet_amount.Caption(), "1,237.50 ");
    click(f.cmdsave);
    EXPECT_EQ(column("SELECT returnmoney FROM puchase_return"), Strings{"12.5"}) << last_box_text();
}

// ---- saving --------------------------------------------------------------------------------------

TEST_F(PurchaseReturn, SaveWritesEveryLineLowersBatchesAndStock) {
    bought("00001", "00012", "101", "10", "5");
    bought("00002", "00012", "102", "6", "40");
    bought("00003", "00012", "103", "8", "3");
    batch("00001", "101", "9", "5");  // a second batch row of the same purchase and item stays
    database::conn().exec("INSERT INTO puchase_return (puchase_return_code, itemcode) VALUES ('00011', '101')");
    auto& f = open();
    EXPECT_EQ(f.labpuchase_return.Caption(), "00012");
    add_line(f, "101", "4");
    add_line(f, "102", "2.5");
    add_line(f, "103", "1");
    focus(f.labreturn);
    type(f.labreturn, "3");
    focus(f.txtitemcode);
    tick(f, "Timer1");
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(column("select puchase_return_code || '|' || itemcode || '|' || pur_supply || '|' || rtn_qty || '|' || "
                     "returnmoney || '|' || suppli_code || '|' || Rtn_rate || '|' || total_amount || '|' || total_qty "
                     "|| '|' || net_amount || '|' || sih || '|' || avg || '|' || [last] || '|' || [date] || '|' || "
                     "[time] || '|' || [user] from puchase_return where puchase_return_code = '00012' ORDER BY srno"),
              (Strings{"00012|101|00001|4|3|00012|5|123|7.5|120|12|5|5|2026/12/12|10:30:00|Clerk",
                       "00012|102|00002|2.5|3|00012|40|123|7.5|120|10|40|40|2026/12/12|10:30:00|Clerk",
                       "00012|103|00003|1|3|00012|3|123|7.5|120|30|3|3|2026/12/12|10:30:00|Clerk"}));
    EXPECT_EQ(column("select pur_qty from stock_replas ORDER BY srno"), (Strings{"6", "3.5", "7", "9"}));
    EXPECT_EQ(column("select Qty from stock1 ORDER BY srno"), (Strings{"8", "7.5", "29"}));
    EXPECT_EQ(f.lvpuchase_return.Count(), 0);
    EXPECT_EQ(f.labpuchase_return.Caption(), "00013");
    EXPECT_EQ(f.labcode.Caption(), "");
    EXPECT_EQ(f.labsupplier.Caption(), "");
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "");
    EXPECT_EQ(f.labtotal_return_qty.Caption(), "");
    EXPECT_EQ(f.labnet_amount.Caption(), "");
}

// A purchase line returned in parts gives back no more than it cost: 3 at
// 0.01 cost 0.03; 1.5 went back before (0.02), so the other 1.5 gives back
// 0.01, shown in the line and stored as the posting computes it.
TEST_F(PurchaseReturn, TheLastPartOfAPurchaseLineGivesBackWhatIsLeftOfItsAmount) {
    bought("00001", "00012", "101", "1.5", "0.01");
    exec("UPDATE purchase SET pur_qty = 3 WHERE purchse_code = '00001'");
    exec("INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, total_amount) "
         "VALUES ('00011', '101', '00001', 1.5, 0.02)");
    auto& f = open();
    add_line(f, "101", "1.5");
    ASSERT_EQ(f.lvpuchase_return.Count(), 1);
    EXPECT_EQ(f.lvpuchase_return.Item(1).SubItem(5), ".01");  // "#,###.00", as the list draws amounts
    EXPECT_EQ(f.labnet_amount.Caption(), ".01 ");
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(value("select Rtn_rate || '|' || total_amount || '|' || net_amount from puchase_return "
                    "where puchase_return_code = '00012'"),
              "0.01|0.01|0.01");
}

// What a return sends back is rounded to the cent once, from the exact
// value of its units: 1.333 @ 1.0015 (1.3349995) is 1.33, never 1.34 by way
// of 1.335; 1.5 @ 0.35 and 1.5 @ 0.17 leaving at once are 0.53 + 0.25, the
// 0.78 the batches lost, never 0.53 + 0.26; sent back in two returns the
// purchase is credited the 0.78 it cost. The rate box shows each cost the
// units leave at.
TEST_F(PurchaseReturn, WhatGoesBackIsRoundedOnceAndAPurchaseSentBackWholeIsCreditedWhatItCost) {
    struct Case {
        const char* name;
        std::vector<std::array<const char*, 2>> bought;  // the purchase's lines: qty, cost
        const char* rate;                                // the rate box
        Strings returns;                                 // each return's quantity
        Strings stored;                                  // every row's quantity | rate | amount | its total
        const char* credited;
    } cases[] = {
        {"a cost to four decimals", {{"1.333", "1.0015"}}, "1.00", {"1.333"}, {"1.333|1.0015|1.33|1.33"}, "1.33"},
        {"two costs in one return", {{"1.5", "0.35"}, {"1.5", "0.17"}}, ".35 / .17", {"3"},
         {"1.5|0.35|0.53|0.78", "1.5|0.17|0.25|0.78"}, "0.78"},
        {"two costs in two returns", {{"1.5", "0.35"}, {"1.5", "0.17"}}, ".35 / .17", {"1.5", "1.5"},
         {"1.5|0.35|0.53|0.53", "1.5|0.17|0.25|0.25"}, "0.78"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"purchase", "stock_replas", "puchase_return", "doc_number"})
            exec(std::string("DELETE FROM ") + table);
        for (const auto& [qty, cost] : c.bought) {
            purchase_row("00001", "00012", "103", qty, cost, "0", "3");
            batch("00001", "103", qty, cost);
        }
        auto& f = open();
        focus(f.txtitemcode);
        type(f.txtitemcode, "103");
        enter(f);
        EXPECT_EQ(f.TXTRTN_RATE.Caption(), c.rate);
        for (const std::string& qty : c.returns) {
            add_line(f, "103", qty);
            click(f.cmdsave);
            EXPECT_TRUE(boxes().empty()) << last_box_text();
        }
        EXPECT_EQ(column("select rtn_qty || '|' || Rtn_rate || '|' || rtn_amount || '|' || total_amount "
                         "from puchase_return ORDER BY srno"),
                  c.stored);
        EXPECT_EQ(value("select sum(rtn_amount) from puchase_return"), c.credited);
        f.Unload();
        settle();
    }
}

// A purchase stored with one item on two lines, each with its batch (older
// or imported data: goods received makes one line of an item): a return
// from it takes up to what both lines left, the oldest batch first, the next
// only for what it does not hold, each unit at its batch's cost: the window
// lists, and the return stores, one line for each cost, each line's
// quantity x rate its amount; a later return gives back the rest of the
// second line's cost.
TEST_F(PurchaseReturn, AnItemOnTwoLinesOfAPurchaseGoesBackUpToBothLinesAtTheirCosts) {
    purchase_row("00001", "00012", "101", "4", "5", "56", "10");
    batch("00001", "101", "4", "5");
    purchase_row("00001", "00012", "101", "6", "6", "56", "10");
    batch("00001", "101", "6", "6");
    auto& f = open();
    add_line(f, "101", "11");
    EXPECT_EQ(box_texts(), (Strings{"Puchased Qty ='10'"}));
    ui::clear_shown_boxes();
    f.TXTRTN_QTY.setText("7");
    enter(f);
    ASSERT_EQ(f.lvpuchase_return.Count(), 2);
    auto cells = [&f](int i) {
        ui::ListItem l = f.lvpuchase_return.Item(i);
        return Strings{l.Text(), l.SubItem(2), l.SubItem(3), l.SubItem(4), l.SubItem(5)};
    };
    EXPECT_EQ(cells(1), (Strings{"101", "00001", "4", "5.00", "20.00"}));
    EXPECT_EQ(cells(2), (Strings{"101", "00001", "3", "6.00", "18.00"}));
    EXPECT_EQ(f.labtotal_return_qty.Caption(), "7");
    EXPECT_EQ(f.labnet_amount.Caption(), "38.00 ");
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("select rtn_qty || '|' || Rtn_rate || '|' || total_amount || '|' || total_qty || '|' || "
                     "net_amount || '|' || sih from puchase_return where puchase_return_code = '00001' ORDER BY srno"),
              (Strings{"4|5|38|7|38|12", "3|6|38|7|38|8"}));
    EXPECT_EQ(column("select pur_qty from stock_replas ORDER BY srno"), (Strings{"0", "3"}));
    EXPECT_EQ(value("select Qty from stock1 where Item_code = '101'"), "5");
    // what is left of the purchase: the second line's other 3, at its cost
    add_line(f, "101", "4");
    EXPECT_EQ(box_texts(), (Strings{"Puchased Qty ='3'"}));
    ui::clear_shown_boxes();
    f.TXTRTN_QTY.setText("3");
    enter(f);
    ASSERT_EQ(f.lvpuchase_return.Count(), 1);
    EXPECT_EQ(cells(1), (Strings{"101", "00001", "3", "6.00", "18.00"}));
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(value("select sum(rtn_qty * Rtn_rate) from puchase_return"), "56");  // what the two lines cost
    EXPECT_EQ(column("select pur_qty from stock_replas ORDER BY srno"), (Strings{"0", "0"}));
}

// The same purchase, 7 listed as 4 @ 5 and 3 @ 6, while another till sends
// 6 of it back: the save is refused naming what can still go back of the
// purchase (4), as the entry would, not what the first listed line left of
// it for the second; the lines stay.
TEST_F(PurchaseReturn, AReturnShortAfterAnotherTillsNamesWhatCanStillGoBack) {
    purchase_row("00001", "00012", "101", "4", "5", "56", "10");
    batch("00001", "101", "4", "5");
    purchase_row("00001", "00012", "101", "6", "6", "56", "10");
    batch("00001", "101", "6", "6");
    auto& f = open();
    add_line(f, "101", "7");
    ASSERT_EQ(f.lvpuchase_return.Count(), 2);
    posting::ReturnHeader other;
    other.number = "00007";
    other.supplier = "00012";
    other.date = {2026, 12, 12};
    other.time = {10, 31, 0};
    other.user = "Admin";
    ASSERT_EQ(posting::post_purchase_return(database::conn(), other,
                                            {{"101", "00001", rt::Currency(6), rt::Currency(5), "", ""}}),
              "00007");
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), (Strings{"Puchased Qty ='4'"}));
    EXPECT_EQ(boxes()[0].title, "Limite For Puchase Qty");
    EXPECT_EQ(column("select puchase_return_code from puchase_return"), (Strings{"00007", "00007"}));
    EXPECT_EQ(column("select pur_qty from stock_replas ORDER BY srno"), (Strings{"0", "4"}));
    EXPECT_EQ(f.lvpuchase_return.Count(), 2);
}

// Purchase 00012 holds Soap on two lines, 2 @ 20 and 3 @ 22, and a sale drew
// 1 @ 20: 4 sent back leave the batches as 1 @ 20 and 3 @ 22. The window
// lists those two lines, the return stores them (each line's quantity x
// rate its amount, 86.00 in all, what the batches lost) and the print
// prints them, its lines adding up to its total.
TEST_F(PurchaseReturn, UnitsLeavingBatchesOfTwoCostsGoBackLineByLineOnScreenInTheRowsAndOnPaper) {
    purchase_row("00012", "00012", "101", "2", "20", "106", "5");
    batch("00012", "101", "1", "20");  // the sale's unit gone
    purchase_row("00012", "00012", "101", "3", "22", "106", "5");
    batch("00012", "101", "3", "22");
    exec("UPDATE stock1 SET Qty = 4 WHERE Item_code = '101'");
    auto& f = open();
    add_line(f, "101", "");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    ASSERT_EQ(f.lvpuchase_return.Count(), 2);
    auto cells = [&f](int i) {
        ui::ListItem l = f.lvpuchase_return.Item(i);
        return Strings{l.SubItem(3), l.SubItem(4), l.SubItem(5)};
    };
    EXPECT_EQ(cells(1), (Strings{"1", "20.00", "20.00"}));
    EXPECT_EQ(cells(2), (Strings{"3", "22.00", "66.00"}));
    EXPECT_EQ(f.labtotal_return_qty.Caption(), "4");
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "86.00 ");
    click(f.cmdsave_print);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("select rtn_qty || '|' || Rtn_rate || '|' || total_amount || '|' || net_amount "
                     "from puchase_return ORDER BY srno"),
              (Strings{"1|20|86|86", "3|22|86|86"}));
    EXPECT_EQ(column("select pur_qty from stock_replas ORDER BY srno"), (Strings{"0", "0"}));
    const std::string doc = report::to_text(f.crsele.build());
    rt::Currency printed;
    int lines = 0;
    for (std::size_t at = doc.find(" Soap "); at != std::string::npos; at = doc.find(" Soap ", at + 1), ++lines) {
        const std::string line = doc.substr(at, doc.find('\n', at) - at);
        std::istringstream words(line);
        std::string name, purchase, qty, rate, amount;
        words >> name >> purchase >> qty >> rate >> amount;
        EXPECT_EQ(rt::Currency::parse(qty) * rt::Currency::parse(rate), rt::Currency::parse(amount)) << line;
        printed += rt::Currency::parse(amount);
    }
    EXPECT_EQ(lines, 2) << doc;
    EXPECT_EQ(printed.text(), "86") << doc;
    EXPECT_NE(doc.find("Total amount: 86.00"), std::string::npos) << doc;
}

// A purchase whose supplier row was deleted: the return goes to that
// supplier's code (not the window's first supplier), shown without a name.
// A return goes back to its purchase's supplier; when that supplier's row is
// gone the return names it and is refused at the save, its lines kept.
TEST_F(PurchaseReturn, AReturnWhosePurchasesSupplierIsGoneIsRefusedNamingIt) {
    bought("00001", "00100", "101", "10", "5");
    exec("DELETE FROM supplier1 WHERE supplier_code = '00100'");
    auto& f = open();
    add_line(f, "101", "4");
    EXPECT_EQ(f.labcode.Caption(), " 00100");
    EXPECT_EQ(f.labsupplier.Caption(), "");
    ASSERT_EQ(f.lvpuchase_return.Count(), 1);
    const std::string stock = value("select Qty from stock1 where Item_code = '101'");
    const std::string batch = value("select pur_qty from stock_replas where puchase_code = '00001'");
    click(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text + "|" + boxes()[0].title, "Supplier 00100 is not in the supplier list|Message");
    EXPECT_EQ(count("puchase_return"), 0);
    EXPECT_EQ(value("select pur_qty from stock_replas where puchase_code = '00001'"), batch);
    EXPECT_EQ(value("select Qty from stock1 where Item_code = '101'"), stock);
    EXPECT_EQ(f.lvpuchase_return.Count(), 1);
}

// An item whose stock row is gone has no stock in hand to return from. The
// entry says so by name and takes no line; a line entered before the row
// went is refused at the save the same way, and nothing is written.
TEST_F(PurchaseReturn, AnItemWithoutItsStockRowIsRefusedByNameAtEntryAndAtTheSave) {
    bought("00001", "00012", "101", "10", "5");
    bought("00002", "00012", "102", "6", "40");
    exec("DELETE FROM stock1 WHERE Item_code = '102'");
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "102");
    enter(f);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text + "|" + boxes()[0].title, "Item 102 has no stock row|Message");
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
    EXPECT_EQ(f.TXTPUR_SUPPY.Text(), "");
    EXPECT_EQ(f.LABSIH_QTY.Caption(), "");
    EXPECT_FALSE(f.lvpur.Visible());

    ui::clear_shown_boxes();
    add_line(f, "101", "4");
    ASSERT_EQ(f.lvpuchase_return.Count(), 1);
    exec("DELETE FROM stock1 WHERE Item_code = '101'");
    click(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text + "|" + boxes()[0].title, "Item 101 has no stock row|Message");
    EXPECT_EQ(count("puchase_return"), 0);
    EXPECT_EQ(column("select pur_qty from stock_replas ORDER BY srno"), (Strings{"10", "6"}));
    EXPECT_EQ(f.lvpuchase_return.Count(), 1);  // the line stays
}

TEST_F(PurchaseReturn, AFailureOnTheThirdLineWritesNothing) {
    bought("00001", "00012", "101", "10", "5");
    bought("00002", "00012", "102", "6", "40");
    bought("00003", "00012", "103", "8", "3");
    auto& f = open();
    add_line(f, "101", "4");
    add_line(f, "102", "2");
    // the line of an earlier save goes when the cart changes and when a save is refused
    show_saved_as(f, "Saved as purchase return 00007");
    add_line(f, "103", "1");
    EXPECT_EQ(f.labsaved.Caption(), "");
    show_saved_as(f, "Saved as purchase return 00007");
    exec("CREATE TRIGGER refuse BEFORE INSERT ON puchase_return WHEN NEW.itemcode = '103' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    click(f.cmdsave);
    EXPECT_EQ(f.labsaved.Caption(), "");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Show Error");
    EXPECT_EQ(count("puchase_return"), 0);
    EXPECT_EQ(column("select pur_qty from stock_replas ORDER BY srno"), (Strings{"10", "6", "8"}));
    EXPECT_EQ(column("select Qty from stock1 ORDER BY srno"), (Strings{"12", "10", "30"}));
    EXPECT_EQ(f.lvpuchase_return.Count(), 3);
    EXPECT_EQ(f.labpuchase_return.Caption(), "00001");
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "103.00 ");
}

// The net follows the lines' total, not the total's label: a label rewritten
// behind the window is drawn again from the lines. A cell changed behind the
// window stops the save (the row selected, the list red) until it shows its
// line again; a row whose place moved (the row above it taken off, as a tool
// reaching the list could) is still its line, and the save stores the lines
// the list shows, by their values.
TEST_F(PurchaseReturn, TheNetAndTheSaveTakeTheLinesNotTheTotalsLabelOrTheCells) {
    bought("00001", "00012", "101", "10", "5");
    bought("00002", "00012", "102", "6", "40");
    auto& f = open();
    add_line(f, "101", "4");
    add_line(f, "102", "2.5");
    focus(f.labreturn);
    type(f.labreturn, "3");
    focus(f.txtitemcode);
    ASSERT_EQ(f.labnet_amount.Caption(), "117.00 ");
    f.lavtotal_return_amount.setCaption("500.00 ");
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "120.00 ");
    EXPECT_EQ(f.labnet_amount.Caption(), "117.00 ");

    const std::string qty = f.lvpuchase_return.Item(1).SubItem(3);
    f.lvpuchase_return.Item(1).setSubItem(3, "9");
    click(f.cmdsave);
    EXPECT_EQ(f.lvpuchase_return.BackColor(), ui::vbRed);
    EXPECT_TRUE(f.lvpuchase_return.Item(1).Selected());
    EXPECT_EQ(count("puchase_return"), 0);
    f.lvpuchase_return.Item(1).setSubItem(3, qty);
    f.lvpuchase_return.Remove(1);
    // the net shown is the two lines': said, and the net of the line left
    // shown, which the next save takes
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{"The net amount shown (117.00) is not this return's net by its lines and the "
                                   "settings in force (97.00): nothing was saved; check the figures and save again."});
    EXPECT_EQ(count("puchase_return"), 0);
    EXPECT_EQ(f.labnet_amount.Caption(), "97.00 ");
    ui::clear_shown_boxes();
    f.labnet_amount.setCaption("117.00 ");  // a label written by another program is not read back
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("select itemcode || '|' || rtn_qty || '|' || net_amount from puchase_return"),
              Strings{"102|2.5|97"});
    EXPECT_EQ(column("select pur_qty from stock_replas ORDER BY srno"), (Strings{"10", "3.5"}));
}

TEST_F(PurchaseReturn, SaveAndPrintPrintsTheReturnAndTheNumberMovesOnEvenIfThePrinterFails) {
    bought("00001", "00100", "101", "10", "5");
    bought("00002", "00012", "102", "6", "40");
    database::conn().exec("INSERT INTO puchase_return (puchase_return_code, itemcode) VALUES ('00011', '101')");
    auto& f = open();
    add_line(f, "101", "4");
    click(f.cmdsave_print);
    EXPECT_EQ(count("puchase_return"), 2);
    EXPECT_EQ(f.crsele.report_file, "D:\\tavrin\\Report\\purchase_rtn1.rpt");
    EXPECT_EQ(f.crsele.selection_formula, "{puchase_return.puchase_return_code}  =\"00012\"");
    EXPECT_EQ(f.crsele.formulas.items(),
              (Strings{"com_name='Corner Shop'", "com_add='1 Main St'", "con_cite='Town'", "com_tel='0123'"}));
    EXPECT_EQ(f.crsele.destination, report::Destination::Printer);
    EXPECT_EQ(f.labpuchase_return.Caption(), "00013");  // with or without a printer
    const std::string doc = report::to_text(f.crsele.build());
    EXPECT_NE(doc.find("Best Goods"), std::string::npos) << doc;

    add_line(f, "102", "1");
    click(f.cmdsave_print);
    EXPECT_EQ(f.crsele.report_file, "D:\\tavrin\\Report\\purchase_rtn.rpt");
    EXPECT_EQ(f.crsele.selection_formula, "{puchase_return.puchase_return_code}  =\"00013\"");
    EXPECT_EQ(f.labpuchase_return.Caption(), "00014");
    EXPECT_EQ(boxes().size(), 0u);

    // without its POS printer the box names the return as saved and the
    // printer that is missing
    devices::set_installed_printers(std::vector<devices::Printer>{});
    add_line(f, "102", "1");
    answers({ui::Ok});
    click(f.cmdsave_print);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Purchase return 00014 is saved; the receipt was not printed: the POS printer "
                               "POS-58 is not installed");
}

// A purchase line sent back in parts: each part gives back what is left of
// the line's amount, to the cent, and the slip prints each row's amount as
// the window listed it and the return stores it, so that its rows add up
// to its total. 3 kg of rice at 0.35 (1.05) sent back as 1.5 and 1.5: 0.53
// then 0.52, not 1.5 x 0.35 = 0.53 again; 1 unit at 0.01 in halves: 0.01
// then 0.00. A row stored before rows kept their amount prints quantity x
// rate.
TEST_F(PurchaseReturn, TheSlipPrintsEachRowsAmountAsTheWindowListedIt) {
    struct Case {
        const char *purchase, *code, *name, *bought, *cost, *half, *first, *second;
        Strings stored;
    };
    for (const Case& c : {Case{"00001", "102", "Rice", "3", "0.35", "1.5", ".53", ".52", {"0.53", "0.52"}},
                          Case{"00002", "101", "Soap", "1", "0.01", "0.5", ".01", ".00", {"0.01", "0"}}}) {
        SCOPED_TRACE(c.name);
        bought(c.purchase, "00012", c.code, c.bought, c.cost);
        auto& f = open();
        std::vector<std::string> rows;  // the slips' rows of the item
        for (const char* listed : {c.first, c.second}) {
            report::clear_printed_jobs();
            add_line(f, c.code, c.half);
            ASSERT_EQ(f.lvpuchase_return.Count(), 1);
            EXPECT_EQ(f.lvpuchase_return.Item(1).SubItem(5), listed);
            click(f.cmdsave_print);
            EXPECT_TRUE(boxes().empty()) << last_box_text();
            ASSERT_EQ(report::printed_jobs().size(), 1u);
            const std::string& doc = report::printed_jobs()[0].text;
            const auto at = doc.find(std::string(" ") + c.name + " ");
            ASSERT_NE(at, std::string::npos) << doc;
            const std::string row = doc.substr(at, doc.find('\n', at) - at);
            rows.push_back(row.substr(row.find_last_not_of(' ') - 3, 4));
            const std::string total = value("select total_amount from puchase_return ORDER BY srno DESC LIMIT 1");
            EXPECT_NE(doc.find("Total amount: " + rt::format_number(rt::Currency::parse(total), "#,##0.00")),
                      std::string::npos)
                << doc;
            EXPECT_EQ(rt::Currency::parse(rows.back()).text(), total) << doc;
        }
        EXPECT_EQ(rows, (Strings{std::string("0") + c.first, std::string("0") + c.second}));
        EXPECT_EQ(column(std::string("select rtn_amount from puchase_return where itemcode = '") + c.code +
                         "' ORDER BY srno"),
                  c.stored);
        f.Unload();
        settle();
    }
    // the soap's second row as stored before rows kept their amount
    exec("UPDATE puchase_return SET rtn_amount = NULL");
    auto& f = open();
    f.crsele.report_file = "D:\\tavrin\\Report\\purchase_rtn.rpt";
    f.crsele.selection_formula = "{puchase_return.puchase_return_code} = '" +
                                 value("select puchase_return_code from puchase_return ORDER BY srno DESC LIMIT 1") +
                                 "'";
    const std::string doc = report::to_text(f.crsele.build());
    const auto at = doc.find(" Soap ");
    ASSERT_NE(at, std::string::npos) << doc;
    const std::string row = doc.substr(at, doc.find('\n', at) - at);
    EXPECT_EQ(row.substr(row.find_last_not_of(' ') - 3, 4), "0.01") << doc;  // 0.5 x 0.01, to the cent
}

// Each printed line shows its own amount (quantity times rate), not the
// return's adjustment; the footer shows the adjustment.
TEST_F(PurchaseReturn, PrintedLinesShowTheirAmounts) {
    for (const char* supplier : {"00100", "00012"}) {  // without and with an address
        SCOPED_TRACE(supplier);
        exec("DELETE FROM purchase");
        exec("DELETE FROM stock_replas");
        bought("00001", supplier, "101", "10", "5");
        bought("00002", supplier, "102", "6", "40");
        auto& f = open();
        add_line(f, "101", "4");
        add_line(f, "102", "2.5");
        focus(f.labreturn);
        type(f.labreturn, "3");
        focus(f.txtitemcode);
        click(f.cmdsave_print);
        const std::string doc = report::to_text(f.crsele.build());
        auto line_of = [&doc](const std::string& name) {
            const auto at = doc.find(name);
            if (at == std::string::npos) return std::string();
            const auto start = doc.rfind('\n', at) + 1;
            return doc.substr(start, doc.find('\n', at) - start);
        };
        const std::string soap = line_of("Soap"), rice = line_of("Rice");
        EXPECT_EQ(soap.substr(soap.find_last_not_of(' ') - 4, 5), "20.00") << doc;
        EXPECT_EQ(rice.substr(rice.find_last_not_of(' ') - 5, 6), "100.00") << doc;
        EXPECT_NE(doc.find("Adjustment: 3.00"), std::string::npos) << doc;
        EXPECT_NE(doc.find("Net amount: 117.00"), std::string::npos) << doc;
        f.Unload();
        settle();
    }
}

// On a comma desktop: the rate box and column draw the purchase's cost as
// money with the desktop's marks and the line takes it exactly; a return of
// 1,234 at 1.234,50 and 1,005 at 0,45 is stored and printed as entered, each
// printed line adding up as stored.
TEST_F(PurchaseReturn, OnACommaDesktopTheRateIsMoneyAndThePrintKeepsTheQuantities) {
    bought("00001", "00012", "101", "10", "1234.5");
    bought("00002", "00012", "102", "6", "0.45");
    rt::set_desktop_decimal_mark(',', ".");
    struct Back {
        ~Back() { rt::set_desktop_decimal_mark('.'); }
    } back;
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    EXPECT_EQ(f.TXTRTN_RATE.Caption(), "1.234,50");
    EXPECT_EQ(f.lablast_COSE.Caption(), "1.234,50");
    enter(f);
    type(f, "1,234");
    enter(f);
    add_line(f, "102", "1,005");
    ASSERT_EQ(f.lvpuchase_return.Count(), 2);
    auto cells = [&f](int i) {
        ui::ListItem l = f.lvpuchase_return.Item(i);
        return Strings{l.SubItem(3), l.SubItem(4), l.SubItem(5)};
    };
    EXPECT_EQ(cells(1), (Strings{"1,234", "1.234,50", "1.523,37"}));
    EXPECT_EQ(cells(2), (Strings{"1,005", ",45", ",45"}));
    EXPECT_EQ(f.labtotal_return_qty.Caption(), "2,239");
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "1.523,82 ");
    click(f.cmdsave_print);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("select rtn_qty || '|' || Rtn_rate || '|' || total_amount || '|' || total_qty from puchase_return "
                     "ORDER BY srno"),
              (Strings{"1.234|1234.5|1523.82|2.239", "1.005|0.45|1523.82|2.239"}));
    const std::string doc = report::to_text(f.crsele.build());
    for (const char* part : {" 1,234 ", " 1.234,50 ", " 1.523,37", " 1,005 ", " 0,45 ", "Total quantity: 2,239 "})
        EXPECT_NE(doc.find(part), std::string::npos) << part << "\n" << doc;
}

TEST_F(PurchaseReturn, ASaveIsRefusedWhileItsButtonIsDisabled) {
    rights("3 - Save", "1 - Yes", "2 - Display", "1 - Yes");
    bought("00001", "00012", "101", "10", "5");
    auto& f = open();
    add_line(f, "101", "4");
    f.cmdsave.setValue(true);
    f.cmdsave_print.setValue(true);
    EXPECT_EQ(count("puchase_return"), 0);
    EXPECT_EQ(f.lvpuchase_return.Count(), 1);
}

TEST_F(PurchaseReturn, ExitClosesWithoutAQuestion) {
    bought("00001", "00012", "101", "10", "5");
    auto& f = open();
    add_line(f, "101", "4");
    click(f.cmdexit);
    EXPECT_FALSE(frmpuchase_return_loaded());
    EXPECT_EQ(count("puchase_return"), 0);
    EXPECT_TRUE(boxes().empty());
}

// The stock in hand is read again at the save: another till that sold or
// counted the stock down since the line was entered has the save refused
// whole with the entry's own message, and the lines stay.
TEST_F(PurchaseReturn, TheStockIsCheckedAgainAtTheSave) {
    bought("00001", "00012", "101", "10", "5");
    bought("00002", "00012", "102", "6", "40");
    auto& f = open();
    add_line(f, "102", "2");
    add_line(f, "101", "4");
    exec("UPDATE stock1 SET Qty = '3' WHERE Item_code = '101'");  // another till, after the entry
    click(f.cmdsave);
    ASSERT_EQ(box_texts(), Strings{"SIH Qty Over"});
    EXPECT_EQ(count("puchase_return"), 0);
    EXPECT_EQ(column("select pur_qty from stock_replas ORDER BY srno"), (Strings{"10", "6"}));
    EXPECT_EQ(column("select Qty from stock1 ORDER BY srno"), (Strings{"3", "10", "30"}));
    EXPECT_EQ(f.lvpuchase_return.Count(), 2);
}

// While another program writes, one press of Save says once that the
// database is busy; nothing is written and the lines stay.
TEST_F(PurchaseReturn, UnderAnotherProgramsWriteOneSaveSaysBusyOnce) {
    bought("00001", "00012", "101", "10", "5");
    auto& f = open();
    add_line(f, "101", "4");
    {
        WriteLock other(db_file_);
        click(f.cmdsave);
    }
    EXPECT_EQ(box_texts(), Strings{"The database is busy, try again"});
    EXPECT_EQ(count("puchase_return"), 0);
    EXPECT_EQ(f.lvpuchase_return.Count(), 1);
}

}  // namespace
