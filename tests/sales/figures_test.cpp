// Figures at the counter: what the sale window and the cash tender do with
// a figure they cannot hold, a line too large to compute and a discount
// above the sale. Nothing is answered with a run-time error, no line joins
// the cart half-computed, no net goes below zero.
#include "form/sales/frmmoney.h"
#include "form/sales/frmseles.h"
#include "form/sales/sale_cart.h"
#include "platform/rt/shown.h"
#include "platform/ui/number_box.h"
#include "sale_support.h"

using namespace testing_support;
using namespace sale_test;
using Strings = std::vector<std::string>;

namespace {

class CounterFigures : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();
        login();
    }
    static void select_all(ui::Control& c) {
        focus(c);
        key(c, ui::vbKeyHome);
        key(c, ui::vbKeyEnd, ui::vbShiftMask);
    }
    Strings error_boxes() {
        Strings out;
        for (const auto& b : boxes())
            if (b.text.rfind("Error: ", 0) == 0) out.push_back(b.text);
        return out;
    }
};

// The rate a line takes from an item's stored sell rate, read by the one
// rule of stored figures, its tax added exactly where prices include it and
// rounded once to the cent, as both sale windows show and sell it.
TEST(SaleRate, TheStoredRateWithItsTaxToTheCentOrNone) {
    struct Case { const char* stored; const char* rate; bool on_top; std::optional<rt::Currency> want; };
    const Case cases[] = {
        {"200", "10", false, rt::Currency::parse("220")},
        {"200", "10", true, rt::Currency::parse("200")},
        {"1,250.50 ", "12.5", false, rt::Currency::parse("1406.81")},  // 1406.8125
        {"0.10", "12.5", false, rt::Currency::parse("0.11")},          // 0.1125
        {"12.35", "7.5", false, rt::Currency::parse("13.28")},         // 13.27625
        {"0.10", "15", false, rt::Currency::parse("0.12")},            // 0.115, half away from zero
        {"0.30", "0.0001", false, rt::Currency::parse("0.30")},        // 0.3000003: rounded once, exactly
        {"12.345", "10", true, rt::Currency::parse("12.35")},          // a stored rate of more decimals
        {"", "10", false, rt::Currency()},
        {"abc", "10", false, std::nullopt},
        {"1e20", "10", true, std::nullopt},
        {"999999999999.99", "100", false, std::nullopt},  // past the largest amount
    };
    for (const Case& c : cases)
        EXPECT_EQ(sale_rate(c.stored, shop::TaxRule{rt::Currency::parse(c.rate), c.on_top}), c.want)
            << c.stored << " at " << c.rate;
}

TEST_F(CounterFigures, ADiscountTheBoxCannotHoldIsNeverStored) {
    // typed, the box keeps the first nine digits and shows the refusal;
    // pasted, the figure is refused whole. Enter in the red box names it and
    // the save stores nothing. A point alone is no figure: left with Enter
    // or Tab, the box shows the discount the sale uses, none (a point that
    // stayed had every save refused for it)
    struct Case { const char* input; bool pasted; const char* held; int leave; bool refused = false; };
    for (Case c : {Case{"12345678901234567890", false, "123456789", ui::vbKeyReturn, true},
                   {"12345678901234567890", true, "", ui::vbKeyReturn, true}, {".", false, ".", ui::vbKeyReturn},
                   {".", false, ".", ui::vbKeyTab}}) {
        SCOPED_TRACE(std::string(c.pasted ? "pasted " : "typed ") + c.input + (c.leave == ui::vbKeyTab ? ", Tab" : ""));
        auto& f = open_sale();
        pick(f.cmbcode, "00001");
        sell("00120", "2");  // 20.00, 22.00 with the tax
        focus(f.lablass_discount);
        if (c.pasted) paste(f.lablass_discount, c.input);
        else type(f.lablass_discount, c.input);
        EXPECT_EQ(f.lablass_discount.Text(), c.held);
        EXPECT_EQ(ui::refused(f.lablass_discount), c.refused);
        press(f, c.leave);
        if (c.refused) {
            EXPECT_EQ(f.lablass_discount.Text(), c.held);
            ASSERT_FALSE(boxes().empty());
            EXPECT_EQ(boxes().back().text.rfind("Discount: ", 0), 0u) << boxes().back().text;
            click(f.cmdsave);
            EXPECT_EQ(error_boxes(), Strings{});
            EXPECT_EQ(count("sale_invoice"), 0);
            f.Unload();
            ui::clear_shown_boxes();
            continue;
        }
        EXPECT_EQ(f.lablass_discount.Text(), "");
        EXPECT_EQ(f.labnet_sale_amount.Caption(), "22.00 ");
        click(f.cmdsave);
        EXPECT_EQ(error_boxes(), Strings{});
        EXPECT_EQ(column("SELECT less_discount || '|' || net_sale_amount FROM sale_invoice"), Strings{"0|22"});
        f.Unload();
        database::conn().execute("DELETE FROM sale_invoice");
        ui::clear_shown_boxes();
    }
}

TEST_F(CounterFigures, ADiscountAboveTheSaleIsRefusedAsAnAdjustmentIs) {
    auto& f = open_sale();
    pick(f.cmbcode, "00001");
    type(f.txtitemcode, "45");  // a carrier bag of 5.00 five times: 25.00, 27.50 with the tax
    enter(f);
    type(f.txtsell_qty, "5");
    enter(f);
    enter(f);
    ASSERT_EQ(f.labgross_sale_amount.Caption(), "27.50 ");
    focus(f.lablass_discount);
    type(f.lablass_discount, "30");
    enter(f);
    EXPECT_EQ(box_texts(), Strings{"Discount Amount Not Vailed"});
    EXPECT_EQ(f.lablass_discount.Text(), "");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "27.50 ");
    // a discount equal to the sale leaves a net of nothing, which is allowed
    focus(f.lablass_discount);
    type(f.lablass_discount, "27.50");
    enter(f);
    EXPECT_EQ(f.lablass_discount.Text(), "27.50 ");
    click(f.cmdsave);
    EXPECT_EQ(value("SELECT less_discount FROM sale_invoice"), "27.5");
    EXPECT_EQ(value("SELECT net_sale_amount + 0 FROM sale_invoice"), "0");
}

TEST_F(CounterFigures, TheSaveRefusesADiscountAboveTheSaleWhateverTheBoxWasGiven) {
    auto& f = open_sale();
    pick(f.cmbcode, "00001");
    sell("00120", "1");  // 11.00 with the tax
    f.lablass_discount.setText("30");  // written without the focus passing
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{"Discount Amount Not Vailed"});
    EXPECT_EQ(count("sale_invoice"), 0);
    EXPECT_EQ(f.lvseles.Count(), 1);
    f.lablass_discount.setText("1,2");  // no figure at all
    click(f.cmdsave);
    EXPECT_EQ(count("sale_invoice"), 0);
}

TEST_F(CounterFigures, ALineTooLargeToComputeNeverJoinsTheCart) {
    database::conn().execute("UPDATE setting_tax SET tax_vaile = '2'");  // prices include the tax: gross = total
    shop::reread_shop();
    auto& f = open_sale();
    pick(f.cmbcode, "00001");
    struct Case { const char* qty; const char* rate; int lines; };
    // 9,999,999 x 999,999,999 is past any amount; 1,000 x 999,999,999.99 is
    // the largest line; a second one would take the total past it
    for (Case c : {Case{"99999999999999", "999999999999999", 0}, Case{"1000", "999999999.99", 1},
                   Case{"1000", "999999999.99", 1}}) {
        SCOPED_TRACE(std::string(c.qty) + " x " + c.rate);
        select_all(f.txtitemcode);
        type(f.txtitemcode, "45");
        enter(f);
        type(f.txtsell_qty, c.qty);
        enter(f);
        select_all(f.txtsell_rate);
        type(f.txtsell_rate, c.rate);
        enter(f);
        EXPECT_EQ(f.lvseles.Count(), c.lines);
        EXPECT_EQ(error_boxes(), Strings{});
    }
    // the refused line leaves the item code red and the cart as it was
    EXPECT_EQ(f.txtitemcode.BackColor(), ui::vbRed);
    EXPECT_EQ(cart(1, 4), "999,999,999,990.00");
    click(f.cmdsave);
    EXPECT_EQ(error_boxes(), Strings{});
    EXPECT_EQ(column("SELECT sale_qty || '|' || amount FROM sale_invoice"), Strings{"1000|999999999990"});
}

// With the sales settled in the cash window, whose Cash box takes at most
// 999,999,999.99, the cart takes no line that would take the net past it:
// said in words, the line not added (or left as it was), so that every sale
// on screen can be paid; one that reaches it exactly is paid and stored.
TEST_F(CounterFigures, WithTheCashWindowNoLineTakesTheNetPastWhatItsCashBoxTakes) {
    database::conn().execute("UPDATE setting_tax SET tax_vaile = '2'");  // prices include the tax: net = total
    shop::reread_shop();
    general("YES");
    stock_item("00130", "Gold bar", "500000000", "10");  // sold at 550,000,000.00 with its tax
    auto& f = open_sale();
    pick(f.cmbcode, "00001");
    const std::string refused = "This line would take the sale's net to ";
    const std::string past = ", more than the cash window takes (999,999,999.99): the line is not added";
    struct Case {
        const char* what;
        const char* code;
        const char* qty;
        const char* rate;  // typed for a non-inventory item, "" for a stock item
        Strings cart;      // the codes and quantities after the line
        std::string said;  // "" for nothing
    };
    const Case cases[] = {
        {"a stock line within", "00130", "1", "", {"00130|1"}, ""},
        {"the same item again, past it", "00130", "1", "", {"00130|1"}, refused + "1,100,000,000.00" + past},
        {"a line reaching it exactly", "45", "1", "449999999.99", {"00130|1", "45|1"}, ""},
        {"a cent more", "45", "1", "0.01", {"00130|1", "45|1"}, refused + "1,000,000,000.00" + past},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::clear_shown_boxes();
        if (c.code == std::string("00130") && f.lvseles.Count() > 0) answers({ui::Yes});  // Re Enter
        select_all(f.txtitemcode);
        type(f.txtitemcode, c.code);
        enter(f);
        type(f.txtsell_qty, c.qty);
        enter(f);
        if (*c.rate) {
            select_all(f.txtsell_rate);
            type(f.txtsell_rate, c.rate);
            enter(f);
        }
        Strings cart;
        for (int i = 1; i <= f.lvseles.Count(); ++i)
            cart.push_back(f.lvseles.Item(i).Text() + "|" + f.lvseles.Item(i).SubItem(2));
        EXPECT_EQ(cart, c.cart);
        Strings said;
        for (const auto& b : boxes())
            if (b.text != "Do You Want To Re Enter") said.push_back(b.text);
        EXPECT_EQ(said, c.said.empty() ? Strings{} : Strings{c.said});
        EXPECT_EQ(f.txtitemcode.BackColor() == ui::vbRed, !c.said.empty());
        EXPECT_EQ(error_boxes(), Strings{});
    }
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "999,999,999.99 ");
    when_modal("frmmoney", [&](ui::Form&) {
        type(frmmoney().txtcash, "999999999.99");
        click(frmmoney().cmdsave);
    });
    click(f.cmdsave);
    EXPECT_EQ(error_boxes(), Strings{});
    EXPECT_EQ(value("SELECT DISTINCT net_sale_amount FROM sale_invoice"), "999999999.99");
    EXPECT_EQ(column("SELECT cash || '|' || balance FROM seles_money"), Strings{"999999999.99|0"});
}

// A cart built while the sales were saved directly (its net past what the
// cash window takes), saved once they go through the cash window: said in
// words, nothing saved, the cart kept, no cash window opened.
TEST_F(CounterFigures, ASaleTheCashBoxCannotTakeIsNotHandedToTheCashWindow) {
    database::conn().execute("UPDATE setting_tax SET tax_vaile = '2'");
    shop::reread_shop();
    auto& f = open_sale();
    pick(f.cmbcode, "00001");
    for (const char* rate : {"999999.99", "999999.99"}) {
        select_all(f.txtitemcode);
        type(f.txtitemcode, "45");
        enter(f);
        type(f.txtsell_qty, "1000");
        enter(f);
        select_all(f.txtsell_rate);
        type(f.txtsell_rate, rate);
        enter(f);
    }
    ASSERT_EQ(f.lvseles.Count(), 2);
    general("YES");
    ui::clear_shown_boxes();
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{"The sale's net of 1,999,999,980.00 is more than the cash window takes "
                                   "(999,999,999.99): nothing was saved"});
    EXPECT_FALSE(frmmoney_loaded());
    EXPECT_EQ(f.lvseles.Count(), 2);
    EXPECT_EQ(count("sale_invoice"), 0);
}

TEST_F(CounterFigures, TheCashTenderTakesOnlyAFigure) {
    general("YES");
    auto& f = open_sale();
    pick(f.cmbcode, "00001");
    sell("00120", "1");  // 11.00 with the tax
    // typed, each refused key is refused alone (the box red at it) and the
    // keys after it go in; pasted, a text that is no figure is refused
    // whole and the box stays empty
    struct Case { const char* input; bool pasted; const char* held; const char* balance; };
    const Case cases[] = {
        {"100abc", false, "100", "89.00"}, {"100abc", true, "", "-11.00"},
        {"12345678901234567890", false, "123456789", "123,456,778.00"},
        {"12345678901234567890", true, "", "-11.00"},
        {"1e308", false, "1308", "1,297.00"}, {"1e308", true, "", "-11.00"},
        {"12,50", false, "12.50", "1.50"}, {"12,50", true, "12.50", "1.50"},
        {"1,234.50", true, "1234.50", "1,223.50"},
    };
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        for (const Case& c : cases) {
            m.txtcash.setText("");
            if (c.pasted) paste(m.txtcash, c.input);
            else type(m.txtcash, c.input);
            // done with the box: a figure typed with a grouping mark is
            // judged whole there (a box already red stays as it is)
            if (!ui::refused(m.txtcash)) ui::refused_entry({&m.txtcash});
            EXPECT_EQ(rt::as_c(m.txtcash.Text()), c.held) << c.input;
            EXPECT_EQ(m.labbalance.Caption(), c.balance) << c.input;
        }
        // a red cash box is named and not saved; written again, it is
        m.txtcash.setText("");
        type(m.txtcash, "100abc");
        click(m.cmdsave);
        EXPECT_EQ(count("seles_money"), 0);
        ASSERT_FALSE(boxes().empty());
        EXPECT_EQ(boxes().back().text.rfind("Cash: ", 0), 0u) << boxes().back().text;
        select_all(m.txtcash);
        type(m.txtcash, "100");
        click(m.cmdsave);
    });
    click(f.cmdsave);
    EXPECT_EQ(error_boxes(), Strings{});
    EXPECT_EQ(column("SELECT cash || '|' || balance FROM seles_money"), Strings{"100|89"});
}

}  // namespace
