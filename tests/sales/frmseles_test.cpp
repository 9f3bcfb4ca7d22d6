// The sale window: opening, item lookup, cart and totals, cost codes,
// customer choice, commands and layout.
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <functional>

#include "form/core/frmmen.h"
#include "form/masters/frmcustmer_histry.h"
#include "form/masters/frmitem_search.h"
#include "form/sales/frmseles.h"
#include "platform/ui/number_box.h"
#include "sale_support.h"

using namespace testing_support;
using namespace sale_test;
using Strings = std::vector<std::string>;

namespace {

// The customer entry window, built by another part of the program.
class frmcustem_standin final : public ui::Form {
public:
    frmcustem_standin() : Form("frmcustem") { Move(0, 0, 3000, 2000); }
};
TAVRIN_FORM(frmcustem_standin)
TAVRIN_FORM_DEFINE(frmcustem_standin)

class SaleWindowTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();
        login();
    }
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (const auto& b : boxes()) out.push_back(b.text + "|" + b.title);
        return out;
    }
};

// ---- opening ----------------------------------------------------------------

struct SaleRightsCase {
    const char* display;
    const char* print;  // "" for no pre_print row
    bool save, save_print;
};
void PrintTo(const SaleRightsCase& c, std::ostream* os) { *os << c.display << " / " << (*c.print ? c.print : "none"); }
class SaleWindowRights : public SaleTest, public ::testing::WithParamInterface<SaleRightsCase> {};

TEST_P(SaleWindowRights, TheSaveButtonsFollowTheRightsAndFailClosed) {
    const SaleRightsCase& c = GetParam();
    usual_shop();
    database::conn().execute("DELETE FROM pre_dis");
    database::conn().execute("DELETE FROM pre_print");
    rights("User1", c.display, c.print, 2);
    login("User1");
    auto& f = open_sale();
    EXPECT_EQ(f.cmdsave.Enabled(), c.save);
    EXPECT_EQ(f.cmdsave_print.Enabled(), c.save_print);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}
INSTANTIATE_TEST_SUITE_P(Opening, SaleWindowRights,
                         ::testing::Values(SaleRightsCase{"2 - Display", "1 - Yes", false, false},
                                           SaleRightsCase{"3 - Save", "2 - No", true, false},
                                           SaleRightsCase{"3 - Save", "", false, false},
                                           SaleRightsCase{"3 - Save", "1 - Yes", true, true}));

struct SaleNumberCase {
    const char* start;
    const char* newest;  // "" for no invoice
    const char* proposed;
};
class SaleNumbers : public SaleTest, public ::testing::WithParamInterface<SaleNumberCase> {};

TEST_P(SaleNumbers, ThePendingNumberUsesTheInvoiceForm) {
    const SaleNumberCase& c = GetParam();
    rights("Admin", "3 - Save", "1 - Yes");
    start_number(c.start);
    customer("00001", "Cash");
    if (*c.newest) invoice_row(c.newest);
    login();
    EXPECT_EQ(open_sale().labseles_invoice.Caption(), c.proposed);
}
INSTANTIATE_TEST_SUITE_P(Opening, SaleNumbers,
                         ::testing::Values(SaleNumberCase{"00001", "00099", "00100"}, SaleNumberCase{"1", "9", "10"},
                                           SaleNumberCase{"1", "32767", "32768"},
                                           SaleNumberCase{"00101", "00050", "00101"},
                                           SaleNumberCase{"00001", "", "00001"}));

TEST_F(SaleTest, WithoutACustomerTheCustomerWindowOpens) {
    rights("Admin", "3 - Save", "1 - Yes");
    database::conn().exec("UPDATE pre_dis SET nc = '3 - Save'");
    start_number("00001");
    login();
    ui::register_form("frmcustem", +[]() -> ui::Form& { return frmcustem_standin(); }, &frmcustem_standin_loaded);
    when_modal("frmcustem", [](ui::Form& c) { c.Unload(); });
    auto& f = open_sale();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Please Frist Create Customer");
    EXPECT_EQ(boxes()[0].title, "Customer Message");
    EXPECT_EQ(ui::modal_log(), (Strings{"frmcustem"}));
    EXPECT_EQ(f.cmbcode.ListCount(), 0);
    EXPECT_EQ(f.cmbcode.Text(), "");
}

// The customer made from the prompt is the sale's customer when the
// customer window closes.
TEST_F(SaleTest, TheCustomerMadeFromThePromptIsTaken) {
    rights("Admin", "3 - Save", "1 - Yes");
    database::conn().exec("UPDATE pre_dis SET nc = '2 - Display'");
    start_number("00001");
    login();
    ui::register_form("frmcustem", +[]() -> ui::Form& { return frmcustem_standin(); }, &frmcustem_standin_loaded);
    when_modal("frmcustem", [this](ui::Form& c) {
        customer("00001", "Cash Customer");
        c.Unload();
    });
    auto& f = open_sale();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(f.cmbcode.Text(), "00001");
    EXPECT_EQ(f.cmbcustomer.Text(), "Cash Customer");
    EXPECT_EQ(f.cmbcode.ListCount(), 1);
}

// The prompt opens the customer window only for a user the main menu would
// open it for: without that right he is told so and no window opens.
class SaleWithoutCustomerRight : public SaleTest, public ::testing::WithParamInterface<const char*> {};
TEST_P(SaleWithoutCustomerRight, NoCustomerWindowOpens) {
    rights("User1", "3 - Save", "1 - Yes");
    const std::string nc = GetParam();
    if (nc == "(null)") database::conn().exec("UPDATE pre_dis SET nc = NULL");
    else database::conn().exec("UPDATE pre_dis SET nc = ?", nc);
    start_number("00001");
    login("User1");
    ui::register_form("frmcustem", +[]() -> ui::Form& { return frmcustem_standin(); }, &frmcustem_standin_loaded);
    auto& f = open_sale();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text, "Please Frist Create Customer");
    EXPECT_EQ(boxes()[1].text, "No Permission");
    EXPECT_EQ(ui::modal_log(), Strings{});
    EXPECT_EQ(f.cmbcode.ListCount(), 0);
}
INSTANTIATE_TEST_SUITE_P(Prompt, SaleWithoutCustomerRight, ::testing::Values("1 - No Display", "", "(null)"));

TEST_F(SaleWindowTest, OpeningFillsHeaderCustomerAndLists) {
    rt::set_clock(rt::DateTime{{2026, 3, 4}, {10, 11, 12}});
    name_shop("Corner Shop");
    auto& f = open_sale();
    EXPECT_EQ(f.labname.Caption(), "Corner Shop");
    EXPECT_EQ(f.labdate.Caption(), "04/03/2026");
    EXPECT_EQ(f.labseles_invoice.Caption(), "00001");
    EXPECT_EQ(f.cmbcode.Text(), "00001");
    EXPECT_EQ(f.cmbcustomer.Text(), "Cash Customer");
    EXPECT_EQ(f.cmbcode.ListCount(), 3);
    EXPECT_EQ(f.cmbcustomer.List(1), "Alice");
    EXPECT_EQ(f.labrepot_cc.Caption(), "1");
    EXPECT_EQ(f.labtax_v.Caption(), "1");
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
    tick(f, "tt");
    EXPECT_EQ(f.labtime.Caption(), "10:11:12");
}

struct FooterCase {
    const char* line1;
    const char* line2;
    const char* code;
};

TEST_F(SaleTest, FooterLinesGiveTheFooterCode) {
    rights("Admin", "3 - Save", "1 - Yes");
    start_number("00001");
    customer("00001", "Cash");
    login();
    for (const FooterCase& c : {FooterCase{"Thank you", "", "3"}, FooterCase{"", "Come again", "2"},
                                FooterCase{"a", "b", "4"}, FooterCase{"", "", "1"}, FooterCase{"  ", "", "3"}}) {
        general("NO", c.line1, c.line2);
        EXPECT_EQ(open_sale().labrepot_cc.Caption(), c.code) << c.line1 << "|" << c.line2;
        frmseles().Unload();
        settle();
    }
}

void hold_row(const std::string& code, const std::string& qty, const std::string& rate, const std::string& amount) {
    database::conn().exec(
        "INSERT INTO tempry_save_sales (seles_inv, code, custem, addere, item_code, item_name, seles_qty, "
        "seles_rate, amount, avrg, last_cost, tota_sele_amt, tex, gorss, discoun, net_amount) "
        "VALUES ('00003', '00120', 'Alice', ' 12 Main St   Town', ?, 'x', ?, ?, ?, '9.00', '9', "
        "'260.00 ', '10', '286.00 ', '', '286.00 ')",
        code, qty, rate, amount);
}

TEST_F(SaleWindowTest, AHeldSaleComesBackUnderTheNewNumberWithTaxAndQuantity) {
    invoice_row("00007");
    hold_row("101", "2", "100.00", "200.00");
    hold_row("45", "3", "5.00", "15.00");
    hold_row("00120", "4.5", "10.00", "45.00");
    frmseles();  // a load that does not show the window restores nothing
    EXPECT_EQ(count("tempry_save_sales"), 3);
    auto& f = open_sale();
    EXPECT_EQ(cart_codes(), (Strings{"101", "45", "00120"}));
    EXPECT_EQ(f.labseles_invoice.Caption(), "00008");
    EXPECT_EQ(f.cmbcode.Text(), "00120");
    EXPECT_EQ(f.cmbcustomer.Text(), "Alice");
    EXPECT_EQ(f.LABADDRESS.Caption(), " 12 Main St   Town");
    EXPECT_EQ(f.labtotal_sale_amount.Caption(), "260.00 ");
    EXPECT_EQ(f.labtax_amount.Caption(), "26.00 ");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "286.00 ");
    EXPECT_EQ(f.labcon_qty.Caption(), "9.5");  // every line, the non-inventory one too
    EXPECT_EQ(count("tempry_save_sales"), 3);  // deleted only with the sale's save or a cancel
}

// The cart keeps its lines as values and draws them: a held rate finer than
// the cart's "#,###.00" comes back drawn to the cent, and is held again and
// saved as it is, never as the cell shows it (10.13 would make the line
// 20.26).
TEST_F(SaleWindowTest, ARateFinerThanTheCartShowsIsHeldAndSavedWhole) {
    hold_row("101", "2", "10.125", "20.25");
    auto& f = open_sale();
    ASSERT_EQ(cart_codes(), Strings{"101"});
    EXPECT_EQ(f.lvseles.Item(1).SubItem(3), "10.13");
    EXPECT_EQ(f.lvseles.Item(1).SubItem(4), "20.25");
    EXPECT_EQ(f.labtotal_sale_amount.Caption(), "20.25 ");
    click(f.cmdtemparly);  // held again in place of its rows
    EXPECT_EQ(column("SELECT seles_qty || '|' || seles_rate || '|' || amount FROM tempry_save_sales"),
              Strings{"2|10.125|20.25"});
    click(f.cmdexit);
    settle();
    auto& again = open_sale();
    ASSERT_EQ(cart_codes(), Strings{"101"});
    click(again.cmdsave);
    EXPECT_EQ(column("SELECT sale_qty || '|' || sale_rate || '|' || amount || '|' || net_sale_amount FROM sale_invoice"),
              Strings{"2|10.125|20.25|22.28"});
    EXPECT_EQ(count("tempry_save_sales"), 0);
}

// ---- item lookup ----------------------------------------------------------------

TEST_F(SaleWindowTest, LookupOfNonInventoryAndStockItems) {
    auto& f = open_sale();
    type(f.txtitemcode, "0100");
    enter(f);
    EXPECT_EQ(f.txtitemcode.Text(), "100");
    EXPECT_EQ(f.txtitem.Caption(), " Gift Wrap");
    EXPECT_EQ(f.txtsell_rate.Text(), "20.00");  // its price drawn as money
    EXPECT_TRUE(f.txtsell_rate.Enabled());
    EXPECT_EQ(f.ActiveControl(), &f.txtsell_qty);

    f.txtitemcode.SetFocus();
    type(f.txtitemcode, "101");
    enter(f);
    EXPECT_EQ(f.txtitem.Caption(), " Soap");
    EXPECT_EQ(f.txtsell_rate.Text(), "100.00");
    EXPECT_FALSE(f.txtsell_rate.Enabled());
    EXPECT_EQ(f.LABSIH_QTY.Caption(), "5");
    EXPECT_EQ(f.txtsell_qty.Text(), "1");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

TEST_F(SaleWindowTest, F1OpensTheItemSearchAndAPickIsLookedUp) {
    auto& f = open_sale();
    type(f.txtitemcode, "9");
    when_modal("frmitem_search", [](ui::Form&) {
        auto& search = frmitem_search();
        EXPECT_EQ(search.labcheck.Caption(), "4");
        EXPECT_EQ(frmseles().labitem_chack.Caption(), "1");
        EXPECT_EQ(frmseles().txtitemcode.Text(), "");  // F1 empties the code box
        int row = 0;
        for (int i = 1; i <= search.lvitem_serch.Count(); ++i)
            if (search.lvitem_serch.Item(i).Text().find("101") != std::string::npos) row = i;
        ASSERT_GT(row, 0);
        dbl_click_item(search.lvitem_serch, row);
    });
    press(f, ui::vbKeyF1);
    EXPECT_EQ(f.txtitemcode.Text(), "101");
    EXPECT_EQ(f.txtitem.Caption(), " Soap");
    EXPECT_EQ(f.LABSIH_QTY.Caption(), "5");
    EXPECT_EQ(f.ActiveControl(), &f.txtsell_qty);
    EXPECT_EQ(f.labitem_chack.Caption(), "");
    EXPECT_EQ(f.Opacity(), 255);  // the search undid the dimming
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

TEST_F(SaleTest, TheRateIncludesTheTaxInTheOtherMode) {
    usual_shop();
    tax("2", "15");
    login();
    auto& f = open_sale();
    type(f.txtitemcode, "101");
    enter(f);
    EXPECT_EQ(f.txtsell_rate.Text(), "115.00");
}

TEST_F(SaleWindowTest, UnknownCodesAndMissingStockRowsAreRefused) {
    database::conn().execute("INSERT INTO new_item1 (Item_code, New_item, Sell_rate) VALUES ('102', 'No Stock', 1)");
    auto& f = open_sale();
    for (const char* code : {"555", "77"}) {
        type(f.txtitemcode, code);
        enter(f);
        EXPECT_EQ(f.txtitemcode.Text(), "");
        EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
    }
    EXPECT_EQ(titles(), (Strings{"Incorrect Item Code|Message", "Incorrect Item Code|Message"}));
    ui::clear_shown_boxes();
    type(f.txtitemcode, "102");
    enter(f);
    EXPECT_EQ(titles(), (Strings{"Item 102 has no stock row: its stock cannot be read|Message"}));
    EXPECT_EQ(f.txtitemcode.Text(), "");
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
}

// The code of an item whose stock row is gone, left by a click into the
// quantity box: one message, the entry row empty and the focus back in the
// code box, where the keys go; the quantity box clicked shows no caret of
// its own, so the quantity the cashier types next is not taken for a code
// he did not mean ("Incorrect Item Code").
TEST_F(SaleWindowTest, AnItemWithoutStockLeftByAClickSaysOneMessageAndTheCaretIsWhereTheKeysGo) {
    database::conn().execute("INSERT INTO new_item1 (Item_code, New_item, Sell_rate) VALUES ('00102', 'No Stock', 1)");
    auto& f = open_sale();
    f.window()->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), f.window());
    // the dark pixels of the quantity box as drawn: its caret, when it shows one
    const auto caret_pixels = [&f] {
        const QImage drawn = f.txtsell_qty.widget()->grab().toImage();
        int dark = 0;
        for (int y = 3; y < drawn.height() - 3; ++y)
            for (int x = 3; x < drawn.width() - 3; ++x)
                if (qGray(drawn.pixel(x, y)) < 80) ++dark;
        return dark;
    };
    type(f.txtitemcode, "00102");
    real_click(f.txtsell_qty.widget(), f.txtsell_qty.widget()->rect().center());
    settle();
    EXPECT_EQ(titles(), (Strings{"Item 00102 has no stock row: its stock cannot be read|Message"}));
    EXPECT_EQ(f.txtitemcode.Text(), "");
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
    EXPECT_EQ(QApplication::focusWidget(), f.txtitemcode.widget());
    EXPECT_EQ(caret_pixels(), 0);
    // an item with its stock is sold from there as usual, with no other message
    type(f, "101");
    enter(f);
    type(f, "1");
    enter(f);
    EXPECT_EQ(titles(), (Strings{"Item 00102 has no stock row: its stock cannot be read|Message"}));
    EXPECT_EQ(cart_codes(), Strings{"101"});
}

TEST_F(SaleWindowTest, CostsShowAsLettersWithExactAverages) {
    purchase_line("101", "BC", "12");
    batch("101", "2", "10");
    batch("101", "1", "13");
    batch("101", "0.5", "12");
    auto& f = open_sale();
    type(f.txtitemcode, "101");
    enter(f);
    EXPECT_EQ(f.lablast_cost.Caption(), "BC");
    EXPECT_EQ(f.lablast12.Caption(), "12");
    EXPECT_EQ(f.labavg12.Caption(), "11.14");  // 39 / 3.5
    EXPECT_EQ(f.labavg_cost.Caption(), "BB.BE");

    // an item bought but with every batch sold shows 0.00; one never bought
    // carries no cost of the previous item into its line
    sell("101", "1");
    purchase_line("00120", "XY", "8");
    f.txtitemcode.SetFocus();
    type(f.txtitemcode, "00120");
    enter(f);
    EXPECT_EQ(f.labavg_cost.Caption(), ".AA");
    EXPECT_EQ(f.labavg12.Caption(), "0.00");
    database::conn().execute("DELETE FROM purchase WHERE item_code = '00120'");
    f.txtitemcode.SetFocus();
    type(f.txtitemcode, "00120");
    enter(f);
    EXPECT_EQ(f.lablast12.Caption(), "0.00");
    EXPECT_EQ(f.labavg12.Caption(), "0.00");
    EXPECT_EQ(f.labavg_cost.Caption(), "");

    // the average coded from its value, grouped as money; the cost a line
    // carries is the one kept beside its label, whatever the label shows
    purchase_line("00120", "BCDE", "1234.5");
    batch("00120", "2", "1234.5");
    f.txtitemcode.SetFocus();
    type(f.txtitemcode, "00120");
    enter(f);
    EXPECT_EQ(f.labavg_cost.Caption(), "B,CDE.FA");
    mouse_move(f.labavg_cost, 10, 10);
    EXPECT_EQ(f.labavg_cost.ToolTipText(), "B,CDE.FA");
    f.labavg12.setCaption("1.00");
    f.lablast12.setCaption("2.00");
    type(f.txtsell_qty, "1");
    enter(f);
    ASSERT_EQ(f.cart().back().code, "00120");
    EXPECT_EQ(f.cart().back().avg + " " + f.cart().back().last, "1234.50 1234.5");
}

// A shop that has saved no cost-code letters sells all the same: the average
// cost shows "-", and the window names the setting to save once, not at
// every lookup.
TEST_F(SaleWindowTest, WithoutCostLettersTheCostShowsADashAndTheWindowSaysSoOnce) {
    database::conn().execute("DELETE FROM setting_Charcter");
    shop::reread_shop();
    purchase_line("101", "", "10");
    batch("101", "2", "10");
    auto& f = open_sale();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    // behind the box the cost is already the dash: the plain cost is never
    // on the counter's screen
    std::vector<std::string> behind;
    ui::while_boxes_show([&](const std::string&) { behind.push_back(f.labavg_cost.Caption()); });
    type(f.txtitemcode, "101");
    enter(f);
    ui::while_boxes_show(nullptr);
    EXPECT_EQ(behind, Strings{"-"});
    EXPECT_EQ(f.labavg_cost.Caption(), "-");
    EXPECT_EQ(f.labavg12.Caption(), "10.00");
    EXPECT_EQ(f.ActiveControl(), &f.txtsell_qty);
    type(f.txtsell_qty, "2");
    enter(f);
    EXPECT_EQ(cart_codes(), Strings{"101"});
    EXPECT_EQ(cart(1, 2), "2");
    f.txtitemcode.SetFocus();
    type(f.txtitemcode, "101");  // a second lookup
    enter(f);
    EXPECT_EQ(f.labavg_cost.Caption(), "-");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("Charcter set for Cost Code"), std::string::npos) << boxes()[0].text;
}

// ---- cart and totals ----------------------------------------------------------

TEST_F(SaleWindowTest, StockIsCheckedAndLinesAreReEntered) {
    auto& f = open_sale();
    sell("101", "6");
    EXPECT_EQ(box_texts(), Strings{"Minimum Stock Qty ='5'"});
    EXPECT_TRUE(cart_codes().empty());
    EXPECT_EQ(f.txtsell_qty.Text(), "");
    EXPECT_EQ(f.ActiveControl(), &f.txtsell_qty);
    ui::clear_shown_boxes();

    f.txtitemcode.SetFocus();
    sell("101", "3");
    EXPECT_EQ(cart_codes(), Strings{"101"});
    EXPECT_EQ(cart(1, 2), "3");
    EXPECT_EQ(cart(1, 4), "300.00");
    EXPECT_EQ(f.labcon_qty.Caption(), "3");

    answers({ui::Yes});
    sell("101", "2");
    EXPECT_EQ(box_texts(), Strings{"Do You Want To Re Enter"});
    EXPECT_EQ(cart(1, 2), "5");
    EXPECT_EQ(f.labcon_qty.Caption(), "5");

    answers({ui::Yes});
    sell("101", "1");
    EXPECT_EQ(box_texts().back(), "Minimum Stock Qty ='5'");
    EXPECT_EQ(cart(1, 2), "5");

    f.txtitemcode.SetFocus();
    sell("00120", "2");
    answers({ui::Yes});
    sell("101", "-7");
    EXPECT_EQ(cart_codes(), Strings{"00120"});
    EXPECT_EQ(f.labcon_qty.Caption(), "2");  // 7 - 5 of the removed line
}

// The cart's figures are those of the lines its rows show, also when the
// list was changed behind the window after the cart was read and totalled:
// a row taken off, a cell changed (that row shows no line), the rows sorted,
// the list emptied, a row put in. A line added after it and a line taken
// up again count where they stand.
TEST_F(SaleWindowTest, TheCartsFiguresFollowItsRowsAfterAChangeBehindTheWindow) {
    stock_item("102", "Oil", "30", "10");
    stock_item("103", "Rice", "7", "10");
    struct Case {
        const char* what;
        std::function<void(ui::ListView&)> change;
        Strings codes;         // after Rice is added
        const char* total;     // after Rice is added
        bool oil_shown;        // Oil's line is still in the cart, asked about
        const char* total_after, *qty_after;  // after a second Oil
    };
    const std::vector<Case> cases = {
        {"a row taken off", [](ui::ListView& lv) { lv.Remove(2); }, {"101", "102", "103"}, "137.00 ", true,
         "167.00 ", "4"},
        {"a cell changed", [](ui::ListView& lv) { lv.Item(1).setSubItem(2, "9"); }, {"101", "00120", "102", "103"},
         "57.00 ", true, "87.00 ", "5"},
        {"emptied", [](ui::ListView& lv) { lv.Clear(); }, {"103"}, "7.00 ", false, "37.00 ", "2"},
        {"a row put in", [](ui::ListView& lv) { lv.Add("999", {"Ghost", "1", "1.00", "1.00"}); },
         {"101", "00120", "102", "999", "103"}, "157.00 ", true, "187.00 ", "6"},
        {"sorted",
         [](ui::ListView& lv) {
             lv.setSortOrder(ui::lvwDescending);
             lv.setSorted(true);
         },
         {"103", "102", "101", "00120"}, "157.00 ", true, "187.00 ", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = open_sale();
        sell("101", "1");
        sell("00120", "2");
        sell("102", "1");
        ASSERT_EQ(f.labtotal_sale_amount.Caption(), "150.00 ");
        ASSERT_EQ(f.labcon_qty.Caption(), "4");
        c.change(f.lvseles);
        sell("103", "1");
        EXPECT_EQ(cart_codes(), c.codes);
        EXPECT_EQ(f.labtotal_sale_amount.Caption(), c.total);
        ui::clear_shown_boxes();
        if (c.oil_shown) answers({ui::Yes});
        sell("102", "1");
        EXPECT_EQ(box_texts(), c.oil_shown ? Strings{"Do You Want To Re Enter"} : Strings{});
        EXPECT_EQ(f.labtotal_sale_amount.Caption(), c.total_after);
        EXPECT_EQ(f.labcon_qty.Caption(), c.qty_after);
        const auto oil = f.lvseles.FindItem("102");
        ASSERT_TRUE(oil.valid());
        EXPECT_EQ(oil.SubItem(4), c.oil_shown ? "60.00" : "30.00");
        f.lvseles.Clear();
        click(f.cmdexit);
    }
}

// Rates and amounts show with thousands separators; a line shown so keeps
// its figures when lines come after it, and a line taken up is shown so again.
TEST_F(SaleWindowTest, CartFiguresShowWithSeparatorsAsLinesAreAdded) {
    database::conn().execute("UPDATE stock1 SET Qty = 50 WHERE Item_code = '101'");
    database::conn().execute("UPDATE new_item1 SET Sell_rate = '1250' WHERE Item_code = '101'");
    auto& f = open_sale();
    sell("101", "12");
    EXPECT_EQ(cart(1, 3), "1,250.00");
    EXPECT_EQ(cart(1, 4), "15,000.00");
    sell("00120", "2");
    EXPECT_EQ(cart(1, 4), "15,000.00");
    EXPECT_EQ(cart(2, 3), "10.00");
    EXPECT_EQ(cart(2, 4), "20.00");
    answers({ui::Yes});
    sell("101", "3");
    EXPECT_EQ(cart(1, 2), "15");
    EXPECT_EQ(cart(1, 4), "18,750.00");
    EXPECT_EQ(f.labtotal_sale_amount.Caption(), "18,770.00 ");
}

// Totals of fifteen million are wider than their boxes: they are drawn
// smaller on one line, where a broken line showed only their last digits.
TEST_F(SaleWindowTest, ATotalWiderThanItsBoxStaysOnOneLine) {
    database::conn().execute("UPDATE stock1 SET Qty = 20000 WHERE Item_code = '101'");
    database::conn().execute("UPDATE new_item1 SET Sell_rate = '1234.50' WHERE Item_code = '101'");
    auto& f = open_sale();
    sell("101", "12345");
    EXPECT_EQ(cart(1, 4), "15,239,902.50");
    for (ui::Label* l : {&f.labtotal_sale_amount, &f.labtax_amount, &f.labgross_sale_amount, &f.labnet_sale_amount}) {
        SCOPED_TRACE(l->Name());
        EXPECT_TRUE(l->OneLine());
    }
    EXPECT_EQ(f.labtotal_sale_amount.Caption(), "15,239,902.50 ");
}

TEST_F(SaleWindowTest, StockFiveTakesFiveAndZeroStockIsRefused) {
    database::conn().execute("UPDATE stock1 SET Qty = 0 WHERE Item_code = '00120'");
    auto& f = open_sale();
    sell("101", "5");
    EXPECT_EQ(cart_codes(), Strings{"101"});
    sell("00120", "1");
    EXPECT_EQ(box_texts(), Strings{"Stock Ziro"});
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(cart_codes(), Strings{"101"});
    EXPECT_EQ(f.labcon_qty.Caption(), "5");
}

// A quantity of 0 or less turns the code red; a text that is no figure
// at all (set whole, as dictation sets it) is refused by the box's name.
TEST_F(SaleWindowTest, ANewLineNeedsAQuantityAboveZero) {
    auto& f = open_sale();
    for (const char* qty : {"-2", "abc", "0", "1..2"}) {
        f.txtitemcode.SetFocus();
        type(f.txtitemcode, "101");
        enter(f);
        f.txtsell_qty.setText(qty);
        enter(f);
        if (std::string(qty) == "abc" || std::string(qty) == "1..2") {
            EXPECT_TRUE(ui::refused(f.txtsell_qty)) << qty;
            EXPECT_EQ(box_texts().back().rfind(std::string("Sale Qty: \"") + qty + "\" is refused", 0), 0u)
                << box_texts().back();
        } else {
            EXPECT_EQ(f.txtitemcode.BackColor(), ui::vbRed) << qty;
        }
        EXPECT_TRUE(cart_codes().empty()) << qty;
    }
    type(f.txtitemcode, "");
    f.txtitemcode.SetFocus();
    type(f.txtitemcode, "45");
    enter(f);  // non-inventory: to the rate box
    f.txtsell_qty.setText("abc");
    f.txtsell_rate.SetFocus();
    enter(f);
    EXPECT_TRUE(cart_codes().empty());
    EXPECT_EQ(f.labcon_qty.Caption(), "");
}

TEST_F(SaleWindowTest, TaxOnTopGrossAndNet) {
    auto& f = open_sale();
    sell("101", "1");  // 100.00 at 10 % on top
    EXPECT_EQ(f.labtotal_sale_amount.Caption(), "100.00 ");
    EXPECT_EQ(f.labtax_amount.Caption(), "10.00 ");
    EXPECT_EQ(f.labgross_sale_amount.Caption(), "110.00 ");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "110.00 ");

    // a non-inventory line at its own rate, counted in the quantity
    type(f.txtitemcode, "45");
    enter(f);
    type(f.txtsell_qty, "2");
    enter(f);
    EXPECT_EQ(f.ActiveControl(), &f.txtsell_rate);
    enter(f);
    EXPECT_EQ(cart_codes(), (Strings{"101", "45"}));
    EXPECT_EQ(cart(2, 4), "10.00");
    EXPECT_EQ(f.labtotal_sale_amount.Caption(), "110.00 ");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "121.00 ");
    EXPECT_EQ(f.labcon_qty.Caption(), "3");
}

TEST_F(SaleTest, TaxIncludedAndAShownDiscountCountsWhole) {
    usual_shop();
    tax("2", "10");
    database::conn().execute("UPDATE stock1 SET Qty = 100 WHERE Item_code = '00120'");
    database::conn().execute("UPDATE new_item1 SET Sell_rate = 100 WHERE Item_code = '00120'");
    login();
    auto& f = open_sale();
    sell("00120", "1");  // 110.00 with the tax inside
    EXPECT_EQ(f.labtotal_sale_amount.Caption(), "110.00 ");
    EXPECT_EQ(f.labtax_amount.Caption(), "10.00 ");
    EXPECT_EQ(f.labgross_sale_amount.Caption(), "110.00 ");

    f.lablass_discount.setText("1,500.00 ");
    answers({ui::Yes});
    sell("00120", "19");  // 20 x 110 = 2,200.00
    EXPECT_EQ(f.labgross_sale_amount.Caption(), "2,200.00 ");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "700.00 ");

    // the discount box: a new discount gives the net at once
    focus(f.lablass_discount);
    f.lablass_discount.setText("200");
    f.txtitemcode.SetFocus();
    EXPECT_EQ(f.lablass_discount.Text(), "200.00 ");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "2,000.00 ");
    f.lablass_discount.SetFocus();
    f.lablass_discount.setText("1..2");  // no number: no discount, and the box shows none
    f.txtitemcode.SetFocus();
    EXPECT_EQ(f.lablass_discount.Text(), "");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "2,200.00 ");
}

// ---- customer -------------------------------------------------------------------

TEST_F(SaleWindowTest, TypeAheadListsAndEnterTakeTheFirstCustomer) {
    auto& f = open_sale();
    f.cmbcode.setText("");
    type(f.cmbcode, "12");
    ASSERT_TRUE(f.lvcode.Visible());
    ASSERT_EQ(f.lvcode.Count(), 2);
    EXPECT_EQ(f.lvcode.Item(1).Text(), "00120");
    EXPECT_EQ(f.lvcode.Item(2).Text(), "01245");
    enter(f);
    EXPECT_EQ(f.cmbcode.Text(), "00120");
    EXPECT_EQ(f.cmbcustomer.Text(), "Alice");
    EXPECT_EQ(f.LABADDRESS.Caption(), " 12 Main St   Town");
    EXPECT_FALSE(f.lvcode.Visible());
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);

    // typed text is found literally; Enter on an empty list does nothing
    f.cmbcode.SetFocus();
    f.cmbcode.setText("");
    type(f.cmbcode, "%");
    EXPECT_FALSE(f.lvcode.Visible());
    enter(f);
    EXPECT_EQ(f.cmbcode.Text(), "%");
    EXPECT_EQ(f.ActiveControl(), &f.cmbcode);

    // a name: the code follows
    f.cmbcustomer.SetFocus();
    f.cmbcustomer.setText("");
    type(f.cmbcustomer, "bo");
    ASSERT_EQ(f.lvcustomer.Count(), 1);
    enter(f);
    EXPECT_EQ(f.cmbcode.Text(), "01245");
    EXPECT_EQ(f.LABADDRESS.Caption(), " 4 Hill Rd   Village");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// Leaving a box by Tab closes its type-ahead list; it must not stay open
// over the cart.
TEST_F(SaleWindowTest, TabOutOfACustomerBoxClosesItsList) {
    auto& f = open_sale();
    f.cmbcode.SetFocus();
    f.cmbcode.setText("");
    type(f.cmbcode, "12");
    ASSERT_TRUE(f.lvcode.Visible());
    tab(f);
    EXPECT_FALSE(f.lvcode.Visible());
    EXPECT_EQ(f.cmbcode.Text(), "00120");
    EXPECT_EQ(f.cmbcustomer.Text(), "Alice");

    f.cmbcustomer.SetFocus();
    f.cmbcustomer.setText("");
    type(f.cmbcustomer, "o");  // no customer of that exact name
    ASSERT_TRUE(f.lvcustomer.Visible());
    tab(f);
    EXPECT_FALSE(f.lvcustomer.Visible());
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);

    // a click into the list still takes the entry clicked
    f.cmbcode.SetFocus();
    f.cmbcode.setText("");
    type(f.cmbcode, "12");
    click_item(f.lvcode, 2);
    EXPECT_EQ(f.cmbcode.Text(), "01245");
    EXPECT_FALSE(f.lvcode.Visible());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// A name clicked in the type-ahead list brings its code and address: the
// sale goes to the customer whose name is shown.
TEST_F(SaleWindowTest, ANameClickedInTheListBringsItsCode) {
    auto& f = open_sale();
    f.cmbcustomer.SetFocus();
    f.cmbcustomer.setText("");
    type(f.cmbcustomer, "b");
    ASSERT_EQ(f.lvcustomer.Count(), 1);
    click_item(f.lvcustomer, 1);
    EXPECT_EQ((Strings{f.cmbcode.Text(), f.cmbcustomer.Text(), f.LABADDRESS.Caption()}),
              (Strings{"01245", "Bob", " 4 Hill Rd   Village"}));
    EXPECT_FALSE(f.lvcustomer.Visible());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

TEST_F(SaleWindowTest, AnUnknownCodeFromTheListIsRefused) {
    auto& f = open_sale();
    f.cmbcode.AddItem("09999");
    pick(f.cmbcode, "01245");
    EXPECT_EQ(f.cmbcustomer.Text(), "Bob");
    pick(f.cmbcode, "09999");
    EXPECT_EQ(titles(), Strings{"Invalid Customer Code|Message"});
    EXPECT_EQ(f.cmbcode.Text(), "");
}

// ---- commands and layout ----------------------------------------------------------

TEST_F(SaleWindowTest, ExitAsksOnlyWithLinesAndCancelKeepsCustomerAndNumber) {
    auto& f = open_sale();
    sell("101", "2");
    pick(f.cmbcode, "00120");
    answers({ui::No});
    click(f.cmdexit);
    ASSERT_EQ(titles(), Strings{"Do You Want To Exit? |Exit"});
    EXPECT_EQ(boxes()[0].style, ui::YesNo + ui::Exclamation);
    EXPECT_TRUE(frmseles_loaded());

    click(f.cmdcancel);
    EXPECT_TRUE(cart_codes().empty());
    EXPECT_EQ(f.labcon_qty.Caption(), "0");
    EXPECT_EQ(f.cmbcode.Text(), "00120");
    EXPECT_EQ(f.labseles_invoice.Caption(), "00001");
    EXPECT_EQ(f.labtotal_sale_amount.Caption(), "");
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);

    click(f.cmdexit);  // an empty cart closes without a question
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_FALSE(frmseles_loaded());
}

TEST_F(SaleWindowTest, TheCustomerHistoryOpensWithTheCodeInTheBox) {
    auto& f = open_sale();
    pick(f.cmbcode, "00120");
    when_modal("frmcustmer_histry", [](ui::Form&) {
        EXPECT_EQ(frmcustmer_histry().txtcustam_code.Text(), "00120");
        EXPECT_FALSE(frmseles().cmdcustomer_history.Enabled());
        frmcustmer_histry().Unload();
    });
    click(f.cmdcustomer_history);
    EXPECT_TRUE(f.cmdcustomer_history.Enabled());
    EXPECT_EQ(ui::modal_log(), Strings{"frmcustmer_histry"});
}

TEST_F(SaleWindowTest, TheHistoryButtonsOpenTheSalesHistories) {
    auto& f = open_sale();
    when_modal("frmseles_invoice_histry", [](ui::Form& h) { h.Unload(); });
    click(f.cmdsales_invoice_history);
    when_modal("frmseles_rtn_histry", [](ui::Form& h) { h.Unload(); });
    click(f.cmdsales_return_history);
    EXPECT_EQ(ui::modal_log(), (Strings{"frmseles_invoice_histry", "frmseles_rtn_histry"}));
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_TRUE(f.cmdsales_invoice_history.Enabled());
    EXPECT_TRUE(f.cmdsales_return_history.Enabled());
    ui::clear_shown_boxes();
    click(f.cmdsell);  // an empty cart: nothing
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SaleWindowTest, TheTimeCaptionTellsTheStockLeftAndTheDateStays) {
    rt::set_clock(rt::DateTime{{2026, 3, 4}, {10, 0, 0}});
    auto& f = open_sale();
    click(f.labtime1);  // empty cart: nothing
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    sell("101", "3");
    click(f.labtime1);
    EXPECT_EQ(titles(), Strings{"Stock Qty After This Sale = 2|Message"});
    EXPECT_EQ(f.labdate.Caption(), "04/03/2026");
    EXPECT_EQ(f.sale_date(), (rt::Date{2026, 3, 4}));
}

class SaleLayout : public SaleWindowTest, public ::testing::WithParamInterface<float> {};

TEST_P(SaleLayout, TheButtonRowAndTheNameFollowTheMainWindow) {
    frmmen().Move(GetParam(), 300, 15360, 11520);
    auto& f = open_sale();
    EXPECT_FLOAT_EQ(f.Left(), GetParam());
    EXPECT_FLOAT_EQ(f.Width(), 15360);
    EXPECT_FLOAT_EQ(f.Height(), 11020);
    EXPECT_FLOAT_EQ(f.labname.Left(), 200);
    EXPECT_FLOAT_EQ(f.cmditem_seach.Left(), 200);
    const float b = f.cmdsave.Left() - f.cmdsave_print.Left() - f.cmdsave_print.Width();
    EXPECT_FLOAT_EQ(b, 3);
    EXPECT_FLOAT_EQ(f.cmdsave_print.Left() - f.cmdsell.Left() - f.cmdsell.Width(), 21);
    EXPECT_FLOAT_EQ(f.cmdexit.Left() + f.cmdexit.Width(), 15360 - 200);
    EXPECT_FLOAT_EQ(f.lvseles.ColumnWidth(6), 0);
    EXPECT_FLOAT_EQ(f.lvseles.ColumnWidth(7), 0);
    EXPECT_LT(f.lvseles.Top() + f.lvseles.Height(), f.txtitemcode.Top());
}
INSTANTIATE_TEST_SUITE_P(MainWindowAt, SaleLayout, ::testing::Values(0.0f, 1000.0f));

}  // namespace
