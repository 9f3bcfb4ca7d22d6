// A sale on a desktop whose decimal mark is the comma: the boxes take the
// figures as its user writes them, and the cart, the totals, the cash window
// and the receipt show them so (a quantity 1,234, an amount 153,09); what is
// stored is the same as on any desktop.
#include "form/domain/shop.h"
#include "form/sales/frmmoney.h"
#include "form/sales/frmseles.h"
#include "platform/devices/printers.h"
#include "platform/report/engine.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"
#include "platform/ui/number_box.h"
#include "sale_support.h"

using namespace testing_support;
using namespace sale_test;
using rt::Currency;

namespace {

class CommaDesktop : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();
        general("YES");  // the cash window at each sale
        devices::set_installed_printers(std::vector<devices::Printer>{{"POS-80", "Generic", "usb://pos"}});
        database::conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-80', '', '')");
        shop::reread_shop();
        login();
        rt::set_desktop_decimal_mark(',', ".");
    }
    void TearDown() override {
        rt::set_desktop_decimal_mark('.');
        SaleTest::TearDown();
    }
    static Currency stored(const std::string& figure) { return Currency::parse(figure); }
};

// True when every figure in the text is written with a comma for its
// decimals: no point stands before exactly two or three final digits.
bool comma_form(const std::string& shown) {
    const std::string t = shown.substr(0, shown.find_last_not_of(' ') + 1);
    const auto comma = t.rfind(',');
    return t.find('.') == std::string::npos || (comma != std::string::npos && t.rfind('.') < comma);
}

// A carrier bag of 1,234 at 2,50 and soap 1,5, a discount of 1,25, cash 200
// through the cash window, saved and printed.
TEST_F(CommaDesktop, ASaleShowsAndPrintsItsFiguresWithTheDesktopsMarks) {
    auto& f = open_sale();
    type(f.txtitemcode, "45");  // the carrier bag, sold by a typed rate
    enter(f);
    type(f.txtsell_qty, "1,234");
    EXPECT_EQ(f.txtsell_qty.Text(), "1,234");
    enter(f);
    type(f.txtsell_rate, "2,50");
    enter(f);
    sell("101", "1,5");
    ASSERT_EQ(f.lvseles.Count(), 2);
    EXPECT_EQ(cart(1, 2), "1,234");
    EXPECT_EQ(cart(1, 3), "2,50");
    EXPECT_EQ(cart(2, 2), "1,5");
    EXPECT_EQ(cart(2, 3), "100,00");  // the tax goes on top of the total
    focus(f.lablass_discount);
    type(f.lablass_discount, "1,25");
    enter(f);
    for (ui::Label* total : {&f.labtotal_sale_amount, &f.labtax_amount, &f.labgross_sale_amount,
                             &f.labnet_sale_amount})
        EXPECT_TRUE(comma_form(total->Caption()) && total->Caption().find(',') != std::string::npos)
            << total->Name() << " '" << total->Caption() << "'";
    const std::string net_shown = f.labnet_sale_amount.Caption();
    std::string tender_net, balance;
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        tender_net = m.labNet.Caption();
        type(m.txtcash, "200");
        balance = m.labbalance.Caption();
        click(m.cmdsave);
    });
    click(f.cmdsave_print);
    expect_scripts_used();

    // stored as on any desktop
    EXPECT_EQ(stored(value("SELECT sale_qty FROM sale_invoice WHERE item = '45'")), stored("1.234"));
    EXPECT_EQ(stored(value("SELECT sale_rate FROM sale_invoice WHERE item = '45'")), stored("2.5"));
    EXPECT_EQ(stored(value("SELECT sale_qty FROM sale_invoice WHERE item = '101'")), stored("1.5"));
    EXPECT_EQ(stored(value("SELECT less_discount FROM sale_invoice WHERE item = '101'")), stored("1.25"));
    EXPECT_EQ(stored(value("SELECT cash FROM seles_money")), Currency(200));
    const Currency net = stored(value("SELECT net_sale_amount FROM sale_invoice WHERE item = '101'"));
    const Currency change = stored(value("SELECT balance FROM seles_money"));
    // shown as the desktop writes them: the net in the sale and the cash
    // window, the change as the cashier typed the cash
    EXPECT_EQ(net_shown, rt::shown_number(net, "#,###.00") + " ");
    EXPECT_EQ(tender_net, rt::shown_number(net, "#,###.00"));
    EXPECT_EQ(balance, rt::shown_number(change, "#,###.00"));
    EXPECT_NE(balance.find(','), std::string::npos) << balance;

    // the receipt carries the same figures in the comma form
    ASSERT_FALSE(report::printed_jobs().empty());
    const std::string receipt = report::printed_jobs().back().text;
    for (const std::string& part : {std::string("1,234 x 2,50"), std::string("1,5 x 100,00"),
                                    rt::shown_number(net, "#,##0.00"), rt::shown_number(Currency(200), "#,##0.00"),
                                    rt::shown_number(change, "#,##0.00"), std::string("1,25")})
        EXPECT_NE(receipt.find(part), std::string::npos) << part << "\n" << receipt;
}

// The cash box draws money as the net and the balance are, with the
// desktop's marks: counted notes and coins, and a large cash typed and left;
// each is read back as the figure it shows and stored so.
TEST_F(CommaDesktop, TheCashBoxDrawsTheCashAsMoney) {
    auto& f = open_sale();
    type(f.txtitemcode, "45");  // the carrier bag, sold by a typed rate
    enter(f);
    type(f.txtsell_qty, "7");
    enter(f);
    type(f.txtsell_rate, "123456789");
    enter(f);
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        EXPECT_TRUE(comma_form(m.labNet.Caption())) << m.labNet.Caption();  // 864.197.523,00 and its tax
        click(m.lablag);
        focus(m.cmb5000);
        pick(m.cmb5000, "3");
        EXPECT_EQ(m.txtcash.Text(), "15.000,00");
        focus(m.cmb05);  // the cash read back as it shows
        pick(m.cmb05, "3");
        EXPECT_EQ(m.txtcash.Text(), "15.001,50");
        focus(m.txtcash);
        type(m.txtcash, "999999999");
        enter(m);
        EXPECT_EQ(m.txtcash.Text(), "999.999.999,00");
        EXPECT_TRUE(comma_form(m.labbalance.Caption())) << m.labbalance.Caption();
        click(m.cmdsave);
    });
    click(f.cmdsave);
    expect_scripts_used();
    EXPECT_EQ(stored(value("SELECT cash FROM seles_money")), stored("999999999"));
}

// A quantity the screen shows is taken back as it is shown: 1,234 is a
// quantity of 1.234, and 1.234, which this desktop writes for 1234, is
// refused as it could be either when Enter judges what was typed.
TEST_F(CommaDesktop, WhatTheCartShowsIsTypedBackAsTheSameFigure) {
    auto& f = open_sale();
    sell("00120", "1,234");
    ASSERT_EQ(f.lvseles.Count(), 1);
    const std::string shown = cart(1, 2);
    EXPECT_EQ(shown, "1,234");
    type(f.txtitemcode, "00120");
    enter(f);
    answers({ui::Yes});  // "Do You Want To Re Enter": the quantity added to the line
    type(f.txtsell_qty, shown);
    EXPECT_FALSE(ui::refused(f.txtsell_qty)) << ui::refusal_reason(f.txtsell_qty);
    enter(f);
    EXPECT_EQ(cart(1, 2), "2,468");
    type(f.txtitemcode, "00120");
    enter(f);
    type(f.txtsell_qty, "1.234");
    enter(f);  // says which box is red, and adds nothing
    EXPECT_EQ(cart(1, 2), "2,468");
    EXPECT_TRUE(ui::refused(f.txtsell_qty));
    EXPECT_NE(ui::refusal_reason(f.txtsell_qty).find("could be 1234 or 1,234"), std::string::npos)
        << ui::refusal_reason(f.txtsell_qty);
}

}  // namespace
