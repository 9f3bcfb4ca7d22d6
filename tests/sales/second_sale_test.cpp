// The second sale window: opening over the sale window, entry, cart and
// totals, receipt layout, both saves, the cash hand-off and the failures
// that must leave the cart whole; and the customer boxes of both sale
// windows side by side.
#include <cctype>
#include <cstdlib>
#include <functional>
#include <optional>
#include <tuple>

#include <QApplication>
#include <QWidget>
#include <fstream>

#include "form/core/frmmen.h"
#include "form/masters/frmitem_search.h"
#include "form/sales/frmmoney.h"
#include "form/sales/frmseles.h"
#include "form/sales/frmseles_copy.h"
#include "platform/rt/shown.h"
#include "platform/ui/number_box.h"
#include "sale_support.h"

using namespace testing_support;
using namespace sale_test;
using Strings = std::vector<std::string>;

namespace {

class SecondSale : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        drawer_ = dir_.file("lpt1");
        std::ofstream(drawer_).flush();
        setenv("TAVRIN_LPT1", drawer_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("TAVRIN_LPT1");
        SaleTest::TearDown();
    }
    // The sale window with one line waiting, and the second window opened
    // over it as its second-sale button opens it (shown here so that the
    // test can drive it step by step).
    class ::frmseles_copy& open_second(const std::string& waiting = "00120") {
        auto& main = open_sale();
        if (!waiting.empty()) sell(waiting, "1");
        auto& f = frmseles_copy();
        f.labseles_invoice.setCaption(main.labseles_invoice.Caption());
        f.Show();
        settle();
        return f;
    }
    void sell2(const std::string& code, const std::string& qty) {
        auto& f = frmseles_copy();
        type(f.txtitemcode, code);
        enter(f);
        type(f.txtsell_qty, qty);
        enter(f);
    }
    Strings cart2() {
        Strings out;
        auto& f = frmseles_copy();
        for (int i = 1; i <= f.lvseles.Count(); ++i) out.push_back(f.lvseles.Item(i).Text() + "|" + f.lvseles.Item(i).SubItem(2));
        return out;
    }
    std::string drawer_bytes() {
        std::ifstream in(drawer_, std::ios::binary);
        std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string out;
        for (unsigned char c : b) {
            if (!out.empty()) out += ',';
            out += std::to_string(c);
        }
        return out;
    }
    std::string drawer_;
};

class SecondShop : public SecondSale {
protected:
    void SetUp() override {
        SecondSale::SetUp();
        usual_shop();
        login();
    }
};

// ---- opening and exit ---------------------------------------------------------

TEST_F(SecondShop, TheSecondSaleButtonOpensItOnlyOverAFullCartWithThePendingNumber) {
    invoice_row("00041");
    auto& main = open_sale();
    click(main.cmdsell);  // empty cart: nothing
    EXPECT_TRUE(ui::modal_log().empty());
    sell("00120", "1");
    main.labseles_invoice.setCaption("00077");  // the pending number, whatever the proposal
    std::string shown;
    when_modal("frmseles_copy", [&shown](ui::Form&) {
        shown = frmseles_copy().labseles_invoice.Caption();
        click(frmseles_copy().cmdexit);  // nothing in its cart: closes at once
    });
    click(main.cmdsell);
    EXPECT_EQ(ui::modal_log(), Strings{"frmseles_copy"});
    EXPECT_EQ(shown, "00077");
    EXPECT_EQ(main.labseles_invoice.Caption(), "00077");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

TEST_F(SecondShop, ExitWithLinesAsksAndYesHandsTheNumberBack) {
    auto& f = open_second();
    EXPECT_FALSE(f.labtime.Caption().empty());
    f.labseles_invoice.setCaption("00033");
    sell2("101", "1");
    answers({ui::No});
    click(f.cmdexit);
    EXPECT_FALSE(f.IsUnloaded());
    answers({ui::Yes});
    click(f.cmdexit);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text, "Do You Want To Exit? ");
    EXPECT_EQ(boxes()[0].title, "Exit");
    EXPECT_EQ(frmseles().labseles_invoice.Caption(), "00033");
    EXPECT_FALSE(frmseles_copy_loaded());
    EXPECT_EQ(frmseles().lvseles.Count(), 1);  // the waiting cart is untouched
}

struct SecondRightsCase {
    const char* display;
    const char* print;  // "" for no pre_print row
    bool save, save_print, no_data;
};
void PrintTo(const SecondRightsCase& c, std::ostream* os) {
    *os << c.display << " / " << (*c.print ? c.print : "none");
}
class SecondRights : public SecondSale, public ::testing::WithParamInterface<SecondRightsCase> {};

TEST_P(SecondRights, TheSavesFollowTheSaleRightsAndFailClosed) {
    const SecondRightsCase& c = GetParam();
    usual_shop();
    database::conn().execute("DELETE FROM pre_dis");
    database::conn().execute("DELETE FROM pre_print");
    rights("User1", c.display, c.print, 2);
    login("User1");
    if (c.no_data) answers({ui::Ok});
    auto& f = open_second();
    EXPECT_EQ(f.cmdsave.Enabled(), c.save);
    EXPECT_EQ(f.cmdsave_print.Enabled(), c.save_print);
    EXPECT_EQ(boxes().size(), c.no_data ? 1u : 0u) << last_box_text();
    if (c.no_data) {
        EXPECT_NE(boxes()[0].text.find("no data"), std::string::npos) << boxes()[0].text;
    }
    if (!c.save) {  // pressed from code all the same: nothing is written
        sell2("101", "1");
        f.cmdsave.setEnabled(true);
        click(f.cmdsave);
        EXPECT_EQ(count("sale_invoice"), 0);
        EXPECT_EQ(f.lvseles.Count(), 1);
    }
}
INSTANTIATE_TEST_SUITE_P(Opening, SecondRights,
                         ::testing::Values(SecondRightsCase{"2 - Display", "1 - Yes", false, false, false},
                                           SecondRightsCase{"3 - Save", "2 - No", true, false, false},
                                           SecondRightsCase{"3 - Save", "", false, false, true},
                                           SecondRightsCase{"3 - Save", "1 - Yes", true, true, false}));

// ---- entry --------------------------------------------------------------------------

TEST_F(SecondShop, CodesOfTheWaitingCartAreRefusedFromOneHundredOn) {
    stock_item("150", "Rice", "30", "9");
    non_item("99", "Stamp", "2");
    non_item("7", "Envelope", "1");
    auto& main = open_sale();
    sell("150", "1");
    main.lvseles.Add("99");  // a non-inventory line of the same number
    auto& f = frmseles_copy();
    f.Show();
    settle();
    answers({ui::Ok});
    type(f.txtitemcode, "150");
    enter(f);
    EXPECT_EQ(box_texts(), Strings{"Not Used This item"});
    EXPECT_EQ(f.txtitem.Caption(), "");
    type(f.txtitemcode, "99");
    enter(f);
    EXPECT_EQ(f.txtitem.Caption(), "Stamp");
    type(f.txtitemcode, "007");
    enter(f);
    EXPECT_EQ(f.txtitemcode.Text(), "7");
    EXPECT_EQ(f.txtitem.Caption(), "Envelope");
    EXPECT_TRUE(f.txtsell_rate.Enabled());
}

TEST_F(SecondSale, TaxIncludedRatesAndNoCostsCarriedOver) {
    usual_shop();
    database::conn().execute("DELETE FROM setting_tax");
    shop::reread_shop();
    tax("2", "10");
    stock_item("200", "Lamp", "200", "4");
    stock_item("300", "Bulb", "5", "4");
    purchase_line("300", "BA", "10");
    batch("300", "2", "10");
    login();
    auto& f = open_second();
    type(f.txtitemcode, "300");
    enter(f);
    EXPECT_EQ(f.labavg12.Caption(), "10.00");
    EXPECT_EQ(f.lablast12.Caption(), "10");
    EXPECT_EQ(f.labavg_cost.Caption(), "BA.AA");
    type(f.txtitemcode, "200");
    enter(f);
    EXPECT_EQ(f.txtsell_rate.Text(), "220.00");
    EXPECT_FALSE(f.txtsell_rate.Enabled());
    EXPECT_EQ(f.lablast12.Caption(), "0.00");
    EXPECT_EQ(f.labavg12.Caption(), "0.00");
    EXPECT_EQ(f.labavg_cost.Caption(), "");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// With the tax included in the prices, an item at 12.35 and 7.5 % sells at
// its rate with the tax to the cent (13.2762... is 13.28) in the second sale
// window as in the sale window: the rate box shows it as money, the line is
// added, and the two invoices store the same figures. A rate with the tax
// added on top is drawn as money too, on a point and on a comma desktop.
TEST_F(SecondSale, TheRateWithItsTaxIsSoldToTheCentAsTheSaleWindowSellsIt) {
    usual_shop();
    database::conn().execute("DELETE FROM setting_tax");
    shop::reread_shop();
    tax("2", "7.5");
    stock_item("103", "Pen", "12.35", "10");
    stock_item("104", "Ink", "123456789", "10");
    login();
    struct Case {
        char mark;
        const char *rate, *amount, *big;
    };
    for (const Case c : {Case{'.', "13.28", "26.56", "132,716,048.18"}, Case{',', "13,28", "26,56", "132.716.048,18"}}) {
        SCOPED_TRACE(std::string("decimal mark ") + c.mark);
        rt::set_desktop_decimal_mark(c.mark, c.mark == ',' ? "." : ",");
        database::conn().execute("DELETE FROM sale_invoice");
        auto& f = open_second();
        type(f.txtitemcode, "104");
        enter(f);
        EXPECT_EQ(f.txtsell_rate.Text(), c.big);  // 123,456,789 x 1.075
        type(f.txtitemcode, "103");
        enter(f);
        EXPECT_EQ(f.txtsell_rate.Text(), c.rate);
        EXPECT_FALSE(ui::refused(f.txtsell_rate)) << ui::refusal_reason(f.txtsell_rate);
        type(f.txtsell_qty, "2");
        enter(f);
        ASSERT_EQ(f.lvseles.Count(), 1);
        EXPECT_EQ(f.lvseles.Item(1).SubItem(3), c.rate);
        EXPECT_EQ(f.lvseles.Item(1).SubItem(4), c.amount);
        const std::string second_number = f.labseles_invoice.Caption();
        click(f.cmdsave);
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        ASSERT_FALSE(frmseles_copy_loaded());
        // the same item in the sale window, after its waiting line
        auto& main = frmseles();
        sell("103", "2");
        click(main.cmdsave);
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        const std::string figures =
            "SELECT sale_qty || '|' || sale_rate || '|' || amount || '|' || tex_amount || '|' || gross_sell || '|' || "
            "net_sale_amount FROM sale_invoice WHERE item = '103' AND sales_invoice = ";
        EXPECT_EQ(value(figures + "'" + second_number + "'"), "2|13.28|26.56|1.85|26.56|26.56");
        EXPECT_EQ(value(figures + "(SELECT max(sales_invoice) FROM sale_invoice)"), "2|13.28|37.31|2.6|37.31|37.31")
            << "the sale window's invoice holds its waiting line (10 with its tax: 10.75) as well";
        main.Unload();
        settle();
    }
    rt::set_desktop_decimal_mark('.');
}

// On a comma desktop the discount is typed as its user writes it and the
// net after it is shown so: 3 x 12,35 = 37,05 + 10 % = 40,76, less 1,50.
TEST_F(SecondShop, TheNetAfterADiscountIsShownWithTheCommaMark) {
    stock_item("103", "Pen", "12.35", "10");
    rt::set_desktop_decimal_mark(',', ".");
    auto& f = open_second();
    sell2("103", "3");
    EXPECT_EQ(f.labgross_sale_amount.Caption(), "40,76 ");
    focus(f.lablass_discount);
    type(f.lablass_discount, "1,50");
    focus(f.txtitemcode);
    EXPECT_EQ(f.lablass_discount.Text(), "1,50 ");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "39,26 ");
    const std::string number = f.labseles_invoice.Caption();
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(value("SELECT less_discount || '|' || net_sale_amount FROM sale_invoice WHERE sales_invoice = '" +
                    number + "'"),
              "1.5|39.26");
    rt::set_desktop_decimal_mark('.');
}

// A stored sell rate no reader can use is never sold at 0 in either sale
// window: the window says so, naming the item, and the code is typed again.
TEST_F(SecondSale, AStoredRateThatIsNoFigureIsNotSoldAtZero) {
    usual_shop();
    database::conn().execute("DELETE FROM setting_tax");
    shop::reread_shop();
    tax("2", "10");
    stock_item("200", "Lamp", "200", "4");
    write_unchecked("UPDATE new_item1 SET Sell_rate = 'abc' WHERE Item_code = '200'");
    login();
    auto& second = open_second();
    type(second.txtitemcode, "200");
    enter(second);
    const Strings said = {"There Is A Fault , Try Again\n\nThe sell rate of item 200 cannot be read"};
    EXPECT_EQ(box_texts(), said);
    EXPECT_EQ(second.txtsell_rate.Text(), "");
    EXPECT_EQ(second.txtitemcode.Text(), "");
    EXPECT_EQ(second.txtitem.Caption(), "");
    EXPECT_TRUE(second.txtitemcode.HasFocus());
    EXPECT_EQ(second.lvseles.Count(), 0);
    auto& main = frmseles();
    ui::clear_shown_boxes();
    second.Hide();
    focus(main.txtitemcode);
    type(main.txtitemcode, "200");
    enter(main);
    EXPECT_EQ(box_texts(), said);
    EXPECT_EQ(main.txtitemcode.Text(), "");
    EXPECT_EQ(main.txtitem.Caption(), "");
    EXPECT_TRUE(main.txtitemcode.HasFocus());
    EXPECT_EQ(main.lvseles.Count(), 1);  // the waiting customer's line alone
}

TEST_F(SecondShop, TheItemSearchAnswersCallerNineAndItsPickIsLookedUp) {
    auto& f = open_second();
    auto& main = frmseles();
    type(f.txtitemcode, "9");
    when_modal("frmitem_search", [](ui::Form&) {
        auto& search = frmitem_search();
        EXPECT_EQ(search.labcheck.Caption(), "9");
        EXPECT_EQ(frmseles_copy().txtitemcode.Text(), "");  // F1 empties the code box
        int row = 0;
        for (int i = 1; i <= search.lvitem_serch.Count(); ++i)
            if (search.lvitem_serch.Item(i).Text().find("101") != std::string::npos) row = i;
        ASSERT_GT(row, 0);
        dbl_click_item(search.lvitem_serch, row);
    });
    press(f, ui::vbKeyF1);
    EXPECT_EQ(f.txtitemcode.Text(), "101");
    EXPECT_EQ(f.txtitem.Caption(), " Soap");
    EXPECT_EQ(f.ActiveControl(), &f.txtsell_qty);
    EXPECT_EQ(f.txtsell_qty.Text(), "1");
    EXPECT_EQ(f.labitem_chack.Caption(), "1");  // from now on the code box keeps its entry
    EXPECT_EQ(f.Opacity(), 255);
    EXPECT_EQ(main.txtcc.Width(), 0);

    // the search button covers the sale window until the search restores it
    when_modal("frmitem_search", [&main](ui::Form&) {
        EXPECT_EQ(main.txtcc.Width(), main.Width());
        click(frmitem_search().cmdexit);
    });
    click(f.cmditem_seach);
    EXPECT_EQ(main.txtcc.Width(), 0);
    EXPECT_EQ(main.txtcc.Height(), 0);
    EXPECT_EQ(f.Opacity(), 255);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

TEST_F(SecondShop, ACodePickedShowsItsCustomerAndAnUnknownOneIsRefused) {
    auto& f = open_second();
    pick(f.cmbcode, "01245");
    EXPECT_EQ(f.cmbcustomer.Text(), "Bob");
    EXPECT_EQ(f.LABADDRESS.Caption(), " 4 Hill Rd   Village");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    f.cmbcode.AddItem("09999");
    pick(f.cmbcode, "09999");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Invalid Customer Code");
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(f.cmbcode.Text(), "");
}

TEST_F(SecondShop, CancelEmptiesTheCartButKeepsCustomerAndNumber) {
    auto& f = open_second();
    pick(f.cmbcode, "00120");
    sell2("101", "2");
    click(f.cmdcancel);
    EXPECT_EQ(f.lvseles.Count(), 0);
    EXPECT_EQ(f.labcon_qty.Caption(), "0");
    EXPECT_EQ(f.labtotal_sale_amount.Caption(), "");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "");
    EXPECT_EQ(f.cmbcode.Text(), "00120");
    EXPECT_EQ(f.labseles_invoice.Caption(), "00001");
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
}

// ---- cart and totals ------------------------------------------------------------------

TEST_F(SecondShop, CartTotalsStockChecksReEntryAndDiscount) {
    stock_item("400", "Kettle", "10", "50");
    stock_item("401", "Empty", "10", "0");
    stock_item("402", "Big", "1000", "5");
    auto& f = open_second();
    sell2("400", "10");
    EXPECT_EQ(f.labtotal_sale_amount.Caption(), "100.00 ");
    EXPECT_EQ(f.labtax_amount.Caption(), "10.00 ");
    EXPECT_EQ(f.labgross_sale_amount.Caption(), "110.00 ");

    answers({ui::Ok, ui::Ok});
    sell2("401", "1");
    sell2("402", "6");
    EXPECT_EQ(box_texts(), (Strings{"Stock Ziro", "Minimum Stock Qty ='5'"}));
    EXPECT_EQ(cart2(), Strings{"400|10"});

    for (const char* q : {"0", "-1"}) {
        sell2("402", q);
        EXPECT_EQ(cart2(), Strings{"400|10"}) << q;
        EXPECT_EQ(f.txtitemcode.BackColor(), ui::vbRed) << q;
    }

    sell2("402", "3");
    EXPECT_EQ(f.labcon_qty.Caption(), "13");
    answers({ui::Yes});
    sell2("402", "-5");
    EXPECT_EQ(cart2(), Strings{"400|10"});
    EXPECT_EQ(f.labcon_qty.Caption(), "10");

    sell2("402", "2");  // gross 100 + 2000 + tax
    database::conn().execute("DELETE FROM setting_tax");
    shop::reread_shop();
    f.labtax.setCaption("0");
    answers({ui::Yes});
    sell2("400", "-10");  // leaves 2 x 1000 = gross 2,000.00
    EXPECT_EQ(f.labgross_sale_amount.Caption(), "2,000.00 ");
    focus(f.lablass_discount);
    type(f.lablass_discount, "1500");
    focus(f.txtitemcode);
    EXPECT_EQ(f.lablass_discount.Text(), "1,500.00 ");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "500.00 ");
    EXPECT_EQ(box_texts().size(), 4u);
}

// ---- receipt layout ------------------------------------------------------------------

TEST_F(SecondSale, AddressFooterAndTaxGiveFifteenOrThirtyOneWithTheirTemplates) {
    usual_shop();
    database::conn().execute("DELETE FROM setting_genaral");
    shop::reread_shop();
    general("NO", "Thank you", "Come again");
    login();
    auto& f = open_second();
    sell2("101", "1");
    for (const auto& [customer, layout, file] :
         {std::tuple{"00120", "15", "seles15.rpt"}, std::tuple{"00001", "31", "selesa15.rpt"}}) {
        pick(f.cmbcode, customer);
        focus(f.cmdsave);
        EXPECT_EQ(f.labrepor_cc1.Caption(), layout);
        // no POS printer here: the error goes back to the save that reports it
        EXPECT_TRUE(f.report_all1().has_value());
        EXPECT_EQ(f.crsele.report_file, std::string("D:\\tavrin\\Report\\") + file);
        focus(f.txtitemcode);
    }
}

// ---- saves -----------------------------------------------------------------------------

TEST_F(SecondShop, DirectSaveTakesTheOldestBatchesFirstAndZeroesTheCostOfAnEmptiedLastBatch) {
    for (const auto& [qty, left, cost, batch_cost] :
         {std::tuple{"5", Strings{"0", "2"}, "54", "12"}, std::tuple{"8", Strings{"0", "0"}, "78", "0"}}) {
        database::conn().execute("DELETE FROM stock_replas");
        database::conn().execute("DELETE FROM cost_total");
        database::conn().execute("DELETE FROM stock1 WHERE Item_code = '500'");
        database::conn().execute("DELETE FROM new_item1 WHERE Item_code = '500'");
        stock_item("500", "Pan", "20", "10");
        batch("500", "3", "10");
        batch("500", "4", "12");
        auto& f = open_second();
        pick(f.cmbcode, "00120");
        sell2("500", qty);
        click(f.cmdsave);
        EXPECT_FALSE(frmseles_copy_loaded());
        EXPECT_EQ(column("SELECT pur_qty FROM stock_replas WHERE item_code = '500' ORDER BY srno"), left) << qty;
        EXPECT_EQ(column("SELECT totoa_pur || '|' || pur_cost FROM cost_total"),
                  Strings{std::string(cost) + "|" + batch_cost})
            << qty;
        frmseles().Unload();
        settle();
    }
    EXPECT_EQ(column("SELECT DISTINCT wfrom FROM sale_invoice"), Strings{"sales2_save"});
    EXPECT_EQ(drawer_bytes(), "");
}

TEST_F(SecondShop, NonInventoryOnlyWritesShortRowsAndAnEmptyCost) {
    invoice_row("00123");
    auto& f = open_second();
    EXPECT_EQ(f.labseles_invoice.Caption(), "00124");
    type(f.txtitemcode, "45");
    enter(f);
    type(f.txtsell_qty, "2");
    enter(f);
    enter(f);  // the rate box: the line
    ASSERT_EQ(f.lvseles.Count(), 1);
    EXPECT_EQ(f.labcon_qty.Caption(), "2");  // the invoice's quantity counts it
    click(f.cmdsave);
    EXPECT_EQ(column("SELECT sales_invoice || '|' || item || '|' || sih || '|' || total_qty FROM sale_invoice "
                     "WHERE wfrom <> ''"),
              Strings{"00124|45|0|2"});
    EXPECT_EQ(column("SELECT sales_no || '|' || totoa_pur || '|' || pur_qty || '|' || pur_cost FROM cost_total"),
              Strings{"00124|0|0|0"});  // the empty totals, as the numeric columns keep them
    EXPECT_EQ(frmseles().labseles_invoice.Caption(), "00125");
}

// Save And Print sends the drawer its kick only when the printer settings
// name a cash drawer, and says nothing of a drawer either way.
TEST_F(SecondShop, SaveAndPrintOpensTheDrawerAndHandsTheNextNumberBack) {
    struct Case {
        const char* drawer;  // the cash drawer in the newest printer settings ("" none)
        const char* sent;
        const char* number;  // the invoice written
        const char* next;    // the number the sale window shows after it
    };
    const Case cases[] = {{"Drawer", "27,112,0,13,10", "00124", "00125"}, {"", "", "00125", "00126"}};
    invoice_row("00123");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("drawer '") + c.drawer + "'");
        std::ofstream(drawer_).flush();
        database::conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES ('', '', ?)", c.drawer);
        shop::reread_shop();
        ui::clear_shown_boxes();
        auto& f = open_second();
        pick(f.cmbcode, "00120");
        sell2("101", "1");
        focus(f.cmdsave_print);
        answers({ui::Ok});  // no POS printer here
        click(f.cmdsave_print);
        EXPECT_EQ(drawer_bytes(), c.sent);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text.find("drawer"), std::string::npos) << boxes()[0].text;
        EXPECT_EQ(value(std::string("SELECT wfrom FROM sale_invoice WHERE sales_invoice = '") + c.number + "'"),
                  "sales2_print");
        EXPECT_EQ(frmseles().labseles_invoice.Caption(), c.next);
        EXPECT_FALSE(frmseles_copy_loaded());
        EXPECT_EQ(frmseles().lvseles.Count(), 1);
        frmseles().Unload();
        settle();
    }
}

// ---- failures -----------------------------------------------------------------------------

TEST_F(SecondShop, AnEmptyCustomerWritesNothingWithEitherButton) {
    auto& f = open_second();
    sell2("101", "2");
    f.cmbcode.setText("");
    for (ui::CommandButton* b : {&f.cmdsave, &f.cmdsave_print}) {
        click(*b);
        EXPECT_EQ(f.cmbcode.BackColor(), ui::vbRed);
        EXPECT_FALSE(f.IsUnloaded());
        EXPECT_TRUE(b->Enabled());
    }
    EXPECT_EQ(count("sale_invoice"), 0);
    EXPECT_EQ(cart2(), Strings{"101|2"});
    EXPECT_EQ(f.labcon_qty.Caption(), "2");
}

TEST_F(SecondShop, AFaultOnTheSecondLineLeavesNoInvoiceAndTheCartWhole) {
    stock_item("600", "Cup", "3", "9");
    auto& f = open_second();
    pick(f.cmbcode, "00120");
    sell2("101", "1");
    sell2("600", "2");
    database::conn().execute("DELETE FROM stock1 WHERE Item_code = '600'");
    answers({ui::Ok});
    click(f.cmdsave);
    EXPECT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(count("sale_invoice"), 0);
    EXPECT_EQ(count("cost_total"), 0);
    EXPECT_EQ(cart2(), (Strings{"101|1", "600|2"}));
    EXPECT_EQ(f.labcon_qty.Caption(), "3");
    EXPECT_TRUE(f.cmdsave.Enabled());
    EXPECT_FALSE(f.IsUnloaded());
}

TEST_F(SecondShop, TheCashWindowDecidesShortCashKeepsEverythingEnoughCashWritesAndCloses) {
    database::conn().execute("UPDATE setting_genaral SET sele_money = 'YES'");
    shop::reread_shop();
    auto& f = open_second();
    pick(f.cmbcode, "00120");
    sell2("101", "2");
    for (const char* cash : {"1", "1000"}) {
        when_modal("frmmoney", [this, cash](ui::Form&) {
            auto& m = frmmoney();
            EXPECT_EQ(m.tendering(), (CashSale{CashSale::From::SecondSaleWindow, false}));
            EXPECT_EQ(m.labto_item.Caption(), "1");
            EXPECT_EQ(m.labto_qty.Caption(), "2");
            EXPECT_EQ(m.labNet.Caption(), "220.00");  // this cart's net, not the waiting one
            type(m.txtcash, cash);
            click(m.cmdsave);
            // short cash is refused and the window stays until the cashier backs out
            if (std::string(cash) == "1") {
                EXPECT_EQ(last_box_text(), "Cash Is Less Than The Net Amount");
                click(m.cmdcancel);
            }
        });
        click(f.cmdsave);
        if (std::string(cash) == "1") {
            EXPECT_EQ(count("sale_invoice"), 0);
            EXPECT_EQ(cart2(), Strings{"101|2"});
            EXPECT_FALSE(f.IsUnloaded());
        }
    }
    EXPECT_EQ(value("SELECT wfrom FROM sale_invoice"), "sales2_money_save");
    EXPECT_FALSE(frmseles_copy_loaded());
    EXPECT_EQ(frmseles().labseles_invoice.Caption(), "00002");
    EXPECT_EQ(drawer_bytes(), "");
}

}  // namespace

namespace {

TEST_F(SecondShop, ADiscountAboveTheSaleIsRefusedAndNeverSaved) {
    auto& f = open_second();
    sell2("101", "1");  // 110.00 with the tax
    focus(f.lablass_discount);
    type(f.lablass_discount, "200");
    focus(f.txtitemcode);
    EXPECT_EQ(box_texts(), Strings{"Discount Amount Not Vailed"});
    EXPECT_EQ(f.lablass_discount.Text(), "");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "110.00 ");
    f.lablass_discount.setText("200");  // written without the focus passing: the save asks again
    ui::clear_shown_boxes();
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{"Discount Amount Not Vailed"});
    EXPECT_EQ(count("sale_invoice"), 0);
}

// Save clicked in the second window while another program writes: "The
// database is busy, try again", the cart whole, and the focus on Save, in
// the window and in the toolkit, so that Enter tries again and saves.
TEST_F(SecondShop, AfterABusySaveTheFocusIsOnSave) {
    auto& f = open_second();
    sell2("101", "1");
    f.window()->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), f.window());
    {
        WriteLock other(db_file_);
        click(f.cmdsave);
    }
    EXPECT_EQ(box_texts(), Strings{"The database is busy, try again"});
    EXPECT_EQ(cart2(), Strings{"101|1"});
    EXPECT_EQ(f.ActiveControl(), &f.cmdsave) << (f.ActiveControl() ? f.ActiveControl()->Name() : "none");
    EXPECT_EQ(QApplication::focusWidget(), f.cmdsave.widget());
    press(f, ui::vbKeyReturn);
    EXPECT_EQ(count("sale_invoice WHERE item = '101'"), 1);
}

// ---- the customer, in both sale windows ------------------------------------------------

// What the cashier does in a sale window's customer boxes before the line is
// added, the code, name and address the window then shows, and what Save
// then does: the customer the sale is stored under, or nothing stored and
// the box that says why, the wrong box red and the cart whole.
struct CustomerCase {
    const char* what;
    std::function<void(SaleWindow&)> steps;
    Strings shown;  // code, name, address
    std::string stored;  // cu_code; "" when Save stores nothing
    std::string says;    // the box at a refused Save
    const char* red;     // the box shown red after it
    // where the second window differs (it refuses a code of no customer
    // as the box is left, and empties it)
    std::optional<Strings> shown_in_second = std::nullopt;
    std::optional<std::string> says_in_second = std::nullopt;
};
void PrintTo(const CustomerCase& c, std::ostream* os) { *os << c.what; }

void type_name(SaleWindow& f, const std::string& name) {
    focus(f.cmbcustomer);
    f.cmbcustomer.setText("");
    type(f.cmbcustomer, name);
}
void type_code(SaleWindow& f, const std::string& code) {
    focus(f.cmbcode);
    f.cmbcode.setText("");
    type(f.cmbcode, code);
}

const std::string kNoOBrien = "No customer is named \"OBrien\": type the name as the customer list has it, or the "
                              "customer's code";
const std::string kNobody = "No customer is named \"Nobody Known\": type the name as the customer list has it, or "
                            "the customer's code";
const Strings kCash{"00001", "Cash Customer", "    "};
const Strings kMary{"00002", "Mary O'Hara", " 3 Bay Rd   Cove"};

const CustomerCase kCustomerCases[] = {
    {"a name of no customer typed, then Enter",
     [](SaleWindow& f) {
         type_name(f, "OBrien");
         enter(f);
         EXPECT_EQ(box_texts(), Strings{kNoOBrien});  // said at the box
         ui::clear_shown_boxes();
     },
     {"00001", "OBrien", "    "}, "", kNoOBrien, "cmbcustomer"},
    {"a name of no customer typed, then Tab",
     [](SaleWindow& f) {
         type_name(f, "Nobody Known");
         tab(f);
     },
     {"00001", "Nobody Known", "    "}, "", kNobody, "cmbcustomer"},
    {"a name of no customer set from outside", [](SaleWindow& f) { f.cmbcustomer.setText("Nobody Known"); },
     {"00001", "Nobody Known", "    "}, "", kNobody, "cmbcustomer"},
    {"a customer's name typed, then Enter",
     [](SaleWindow& f) {
         type_name(f, "Mary O'Hara");
         enter(f);
     },
     kMary, "00002", "", nullptr},
    {"a customer's name pasted, then Tab",
     [](SaleWindow& f) {
         focus(f.cmbcustomer);
         f.cmbcustomer.setText("");
         paste(f.cmbcustomer, "O'Brien \"Big\" Shop");
         tab(f);
     },
     {"00130", "O'Brien \"Big\" Shop", " 7 Quay   Port"}, "00130", "", nullptr},
    {"a code typed, then Enter",
     [](SaleWindow& f) {
         type_code(f, "00002");
         enter(f);
         EXPECT_EQ(f.cmbcustomer.Text(), "Mary O'Hara");  // before anything else
     },
     kMary, "00002", "", nullptr},
    {"a code of no customer typed after a customer's, then Enter",
     [](SaleWindow& f) {
         type_code(f, "00002");
         enter(f);
         type_code(f, "99999");
         enter(f);
     },
     {"99999", "", ""}, "", "Customer 99999 is not in the customer list", "cmbcode", Strings{"", "", ""},
     "No customer is chosen"},
    {"a code of no customer set from outside after a customer's",
     [](SaleWindow& f) {
         pick(f.cmbcode, "00002");
         focus(f.txtitemcode);
         f.cmbcode.setText("99999");
     },
     {"99999", "", ""}, "", "Customer 99999 is not in the customer list", "cmbcode"},
};

class SaleCustomer : public SecondShop,
                     public ::testing::WithParamInterface<std::tuple<bool, CustomerCase>> {};

TEST_P(SaleCustomer, TheSaleGoesToTheCustomerShownOrNowhere) {
    const auto& [second, c] = GetParam();
    customer("00002", "Mary O'Hara", "3 Bay Rd", "Cove");
    customer("00130", "O'Brien \"Big\" Shop", "7 Quay", "Port");
    SaleWindow& f = second ? static_cast<SaleWindow&>(open_second()) : open_sale();
    ASSERT_EQ((Strings{f.cmbcode.Text(), f.cmbcustomer.Text(), f.LABADDRESS.Caption()}), kCash);
    c.steps(f);
    EXPECT_EQ((Strings{f.cmbcode.Text(), f.cmbcustomer.Text(), f.LABADDRESS.Caption()}),
              second && c.shown_in_second ? *c.shown_in_second : c.shown);
    if (second) sell2("101", "1");
    else sell("101", "1");
    ASSERT_EQ(f.lvseles.Count(), 1);
    ui::clear_shown_boxes();
    click(f.cmdsave);
    if (!c.stored.empty()) {
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        EXPECT_EQ(column("SELECT DISTINCT cu_code FROM sale_invoice"), Strings{c.stored});
        return;
    }
    EXPECT_EQ(box_texts(), Strings{second && c.says_in_second ? *c.says_in_second : c.says});
    ASSERT_EQ(count("sale_invoice"), 0);  // (a saved second window is gone)
    EXPECT_EQ(f.lvseles.Count(), 1);  // the cart whole
    EXPECT_EQ(f.control(c.red)->BackColor(), ui::vbRed);
}

// Hold Sale (in the first window) puts the cart aside under the customer
// Save would store it under, or holds nothing, with Save's words.
class HeldCustomer : public SecondShop, public ::testing::WithParamInterface<CustomerCase> {};

TEST_P(HeldCustomer, HoldSaleHoldsTheCustomerShownOrNothing) {
    const CustomerCase& c = GetParam();
    customer("00002", "Mary O'Hara", "3 Bay Rd", "Cove");
    customer("00130", "O'Brien \"Big\" Shop", "7 Quay", "Port");
    auto& f = open_sale();
    c.steps(f);
    sell("101", "1");
    ASSERT_EQ(f.lvseles.Count(), 1);
    ui::clear_shown_boxes();
    click(f.cmdtemparly);
    if (!c.stored.empty()) {
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        EXPECT_EQ(column("SELECT DISTINCT code || '|' || custem FROM tempry_save_sales"),
                  Strings{c.stored + "|" + f.cmbcustomer.Text()});
        EXPECT_EQ(f.lvseles.Count(), 0);
        return;
    }
    EXPECT_EQ(box_texts(), Strings{c.says});
    EXPECT_EQ(count("tempry_save_sales"), 0);
    EXPECT_EQ(f.lvseles.Count(), 1);  // the cart whole, and the window still takes items
    EXPECT_TRUE(f.txtitemcode.Enabled());
    EXPECT_EQ(f.control(c.red)->BackColor(), ui::vbRed);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, HeldCustomer, ::testing::ValuesIn(kCustomerCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name + "_" + std::to_string(info.index);
});

INSTANTIATE_TEST_SUITE_P(BothWindows, SaleCustomer,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kCustomerCases)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param) ? "Second_" : "Main_";
                             for (const char* p = std::get<1>(info.param).what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name + "_" + std::to_string(info.index);
                         });

}  // namespace
