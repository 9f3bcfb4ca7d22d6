// The sales-return window: load (numbers, rights), item lookup and sold
// invoice, quantity, rate and totals, saving and printing.
#include <functional>

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "form/core/frmmen.h"
#include "form/domain/database.h"
#include "form/domain/doc_number.h"
#include "form/common/save_refused.h"
#include "platform/devices/printers.h"
#include "form/returns/frmsell_return.h"
#include "platform/report/document.h"
#include "platform/rt/number_rule.h"
#include "return_support.h"
#include "support/full_disk.h"
#include "support/typed_pasted.h"

using namespace testing_support;
using namespace returns_test;

namespace {

class SalesReturn : public ReturnsTest {
protected:
    void SetUp() override {
        ReturnsTest::SetUp();
        numbers("00001");
        customer("001", "Walk-in");
        customer("002", "Joe", "1 Road");
        customer("003", "Ann", "");
        item("101", "Soap", "7");
        item("102", "Rice", "3");
        rights("3 - Save", "1 - Yes");
    }

    class frmsell_return& open() {
        login();
        auto& f = frmsell_return();
        f.Show();
        settle();
        return f;
    }

    // Item code, Enter (lookup, newest invoice), optionally another invoice,
    // Enter (returnable quantity), quantity, Enter.
    void add_line(class frmsell_return& f, const std::string& code, const std::string& qty,
                  const std::string& invoice = "") {
        focus(f.txtitemcode);
        type(f.txtitemcode, code);
        enter(f);
        if (!invoice.empty()) f.TXTseles_SUPPY.setText(invoice);
        enter(f);
        if (!qty.empty()) type(f, qty);
        enter(f);
    }
};

// ---- load ---------------------------------------------------------------------------------------

struct ReturnNumberCase {
    std::string start, newest, shown;
};
class SalesReturnNumbers : public SalesReturn, public ::testing::WithParamInterface<ReturnNumberCase> {};

TEST_P(SalesReturnNumbers, ProposesTheNextReturnNumber) {
    const ReturnNumberCase& c = GetParam();
    exec("DELETE FROM setting_numer");
    numbers(c.start);
    if (!c.newest.empty())
        database::conn().exec("INSERT INTO seles_return (seles_return_code, item_code) VALUES (?, '101')", c.newest);
    EXPECT_EQ(open().labsell_return.Caption(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, SalesReturnNumbers,
                         ::testing::Values(ReturnNumberCase{"00050", "00034", "00050"},
                                           ReturnNumberCase{"00010", "00034", "00035"},
                                           ReturnNumberCase{"00001", "", "00001"},
                                           ReturnNumberCase{"00001", "00099", "00100"}));

struct ReturnRightsCase {
    std::string display, print;
    bool save, save_print;
};
class SalesReturnRights : public SalesReturn, public ::testing::WithParamInterface<ReturnRightsCase> {};

TEST_P(SalesReturnRights, SavesFollowTheRights) {
    const ReturnRightsCase& c = GetParam();
    rights(c.display, c.print);
    auto& f = open();
    EXPECT_EQ(f.cmdsave.Enabled(), c.save);
    EXPECT_EQ(f.cmdsave_print.Enabled(), c.save_print);
    EXPECT_TRUE(boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SalesReturnRights,
                         ::testing::Values(ReturnRightsCase{"3 - Save", "1 - Yes", true, true},
                                           ReturnRightsCase{"2 - Display", "1 - Yes", false, false},
                                           ReturnRightsCase{"3 - Save", "2 - No", true, false}));

TEST_F(SalesReturn, WithoutAPrintRightsRowNoDataBothSavesOffAndTheLoadGoesOn) {
    exec("DELETE FROM pre_print");
    auto& f = open();
    EXPECT_EQ(box_texts(), (Strings{"no data"}));
    EXPECT_FALSE(f.cmdsave.Enabled());
    EXPECT_FALSE(f.cmdsave_print.Enabled());
    EXPECT_EQ(f.labsell_return.Caption(), "00001");
    EXPECT_EQ(f.labcode.Caption(), " 001");
    // pressed from code, a disabled save writes nothing
    sold("00042", "001", "101", "5", "250", "1000");
    add_line(f, "101", "1");
    f.cmdsave.setValue(true);
    EXPECT_EQ(count("seles_return"), 0);
}

TEST_F(SalesReturn, LoadShowsTheDefaultCustomerTheDateAndTheTimeAtOnce) {
    auto& f = open();
    EXPECT_EQ(f.labcode.Caption(), " 001");
    EXPECT_EQ(f.labcustem.Caption(), " Walk-in");
    EXPECT_EQ(f.labdate.Caption(), rt::short_date(rt::today()));
    EXPECT_EQ(f.labtime.Caption(), rt::format_time(rt::now().time, "hh:mm:ss"));
    EXPECT_EQ(f.labname.Caption(), "Joe's Shop");
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
}

// ---- item and sold invoice ----------------------------------------------------------------------

TEST_F(SalesReturn, UnknownAndNeverSoldItemsAreRefused) {
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "999");
    enter(f);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "InValid Item No");
    EXPECT_EQ(boxes()[0].title, "Massege");
    EXPECT_EQ(f.txtitemcode.Text(), "");
    type(f.txtitemcode, "102");
    enter(f);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, "Not Valid Seles No");
    EXPECT_EQ(boxes()[1].title, "Massege");
    EXPECT_EQ(f.txtitemcode.Text(), "");
    EXPECT_FALSE(f.lvsel.Visible());
}

TEST_F(SalesReturn, LookupListsTheFiveNewestInvoicesAndATypedKeyListsThemAll) {
    for (int i = 1; i <= 8; ++i) sold("0000" + std::to_string(i), "002", "101", "1", "10", "10");
    bought("P1", "101", "10", "5", "10");
    bought("P2", "101", "30", "7", "30");
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    ASSERT_EQ(f.lvsel.Count(), 5);
    EXPECT_EQ(f.lvsel.Item(1).Text(), "00008");
    EXPECT_EQ(f.lvsel.Item(5).Text(), "00004");
    EXPECT_EQ(f.TXTseles_SUPPY.Text(), "00008");
    EXPECT_EQ(f.labcode.Caption(), " 002");
    EXPECT_EQ(f.LABADDRESS.Caption(), " 1 Road");
    EXPECT_EQ(f.txtitem.Caption(), " Soap");
    EXPECT_EQ(f.LABSIH_QTY.Caption(), "7");
    EXPECT_EQ(f.labavg12.Caption(), "6.50");
    EXPECT_EQ(f.LABAVG_QTY.Caption(), "G.FA");  // 6.50 in the letters A..J
    EXPECT_EQ(f.lablast12.Caption(), "7");
    type(f.TXTseles_SUPPY, "0");
    EXPECT_EQ(f.lvsel.Count(), 8);
}

TEST_F(SalesReturn, AnItemWithoutPurchasesCarriesNoCostsOfTheItemBefore) {
    sold("00001", "002", "101", "1", "10", "10");
    sold("00001", "002", "102", "1", "10", "10");
    bought("P1", "101", "10", "5", "10");
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    EXPECT_EQ(f.labavg12.Caption(), "5.00");
    focus(f.txtitemcode);
    type(f.txtitemcode, "102");
    enter(f);
    EXPECT_EQ(f.lablast_COSE.Caption(), "0.00");
    EXPECT_EQ(f.lablast12.Caption(), "0.00");
    EXPECT_EQ(f.labavg12.Caption(), "0.00");
}

// A line carries the costs the window kept beside the labels that show
// them, whatever the labels came to show (another program writing them).
TEST_F(SalesReturn, ALineCarriesTheCostsTheWindowKeptNeverALabelReadBack) {
    sold("00001", "002", "101", "1", "10", "10");
    bought("P1", "101", "10", "5", "10");
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    ASSERT_EQ(f.labavg12.Caption() + " " + f.lablast12.Caption(), "5.00 5");
    for (ui::Label* l : {&f.labavg12, &f.lablast12, &f.LABAVG_QTY}) l->setCaption("99.00");
    enter(f);
    type(f, "1");
    enter(f);
    ASSERT_EQ(f.lvseles_return.Count(), 1);
    EXPECT_EQ(f.lvseles_return.Item(1).SubItem(6) + " " + f.lvseles_return.Item(1).SubItem(7), "5.00 5");
}

// ---- quantity, rate and totals ------------------------------------------------------------------

TEST_F(SalesReturn, TheRateCarriesTheInvoicesDiscountOrTax) {
    sold("00001", "002", "101", "4", "250", "1000", "54");
    sold("00002", "002", "101", "4", "250", "1000", "50");
    sold("00003", "002", "101", "4", "250", "1000", "0", "30");
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    const std::pair<const char*, const char*> cases[] = {{"00001", "236.50"}, {"00002", "237.50"}, {"00003", "257.50"}};
    for (auto [invoice, rate] : cases) {
        f.TXTseles_SUPPY.setText(invoice);
        EXPECT_EQ(f.TXTRTN_RATE.Caption(), rate) << invoice;
    }
    f.TXTseles_SUPPY.setText("00099");
    EXPECT_EQ(f.TXTRTN_RATE.Caption(), "0.00");
}

// A sale made with the tax held in its prices (7.5 %: 1.005 at 129.00,
// amount 129.65, 9.05 of it tax, 129.65 paid): the window shows the rate and
// refund its posting stores, and the tax inside the rate is not added again.
TEST_F(SalesReturn, ATaxInclusiveSaleComesBackAtWhatWasPaid) {
    exec("INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, less_discount, "
         "tex_amount, gross_sell, net_sale_amount, report, wfrom, [date], [time]) VALUES "
         "('00042', '002', '101', 1.005, 129, 129.65, 0, 9.05, 129.65, 129.65, '1', 'sales1_save', '2026/12/01', "
         "'10:00:00')");
    exec("INSERT INTO cost_total (sales_no, totoa_pur, pur_qty) VALUES ('00042', 80.9, 1.005)");  // 1.005 x 80.50
    bought("P1", "101", "2", "80.5", "0.995");
    auto& f = open();
    add_line(f, "101", "1.005");
    ASSERT_EQ(f.lvseles_return.Count(), 1);
    const ui::ListItem line = f.lvseles_return.Item(1);
    EXPECT_EQ(line.SubItem(4), "129.00");
    EXPECT_EQ(line.SubItem(5), "129.65");
    EXPECT_EQ(f.labnet_amount.Caption(), "129.65 ");
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{});
    EXPECT_EQ(value("select ret_rate || '|' || Total_amount || '|' || net_amount from seles_return"),
              "129|129.65|129.65");
    EXPECT_EQ(value("select total_cost from sales_rtn_cost"), "80.9");  // what the sale booked
    // an older sale's units come back into the batch whose room holds what
    // they gave back to the cent (1.005 @ 80.50 is 80.9025), not into a
    // batch of their own
    EXPECT_EQ(batch("P1", "101"), "2");
    EXPECT_EQ(count("stock_replas"), 1);
}

TEST_F(SalesReturn, EveryLineIsHeldToWhatIsStillReturnableOnItsInvoice) {
    sold("00042", "002", "101", "5", "250", "1000", "50");
    sold("00042", "002", "102", "5", "100", "1000");
    database::conn().exec("INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty) VALUES "
                "('00001', '101', '00042', 2), ('00001', '102', '00042', 2)");
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    enter(f);
    EXPECT_EQ(f.TXTRTN_QTY.Text(), "3");
    type(f, "4");
    enter(f);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "SOld Qty    3");
    EXPECT_EQ(boxes()[0].title, "massege");
    EXPECT_EQ(f.lvseles_return.Count(), 0);
    f.TXTRTN_QTY.setText("1");
    enter(f);
    ASSERT_EQ(f.lvseles_return.Count(), 1);
    add_line(f, "102", "4");  // a later line too
    EXPECT_EQ(box_texts().back(), "SOld Qty    3");
    EXPECT_EQ(f.lvseles_return.Count(), 1);
}

TEST_F(SalesReturn, EmptyZeroNegativeOrWordyQuantitiesAreRefused) {
    sold("00042", "002", "101", "5", "250", "1000");
    auto& f = open();
    // a text set whole is read as a paste of it is: one that is no
    // quantity is refused by the box's name; "12,50" is 12.50, more than
    // was sold
    struct Case { const char* qty; const char* said; };
    for (const Case c : {Case{"", "Not Vaild Return Qty"}, {"0", "Not Vaild Return Qty"},
                         {"-1", "Rtn Qty: \"-1\" is refused: this box takes no minus sign"},
                         {"two", "Rtn Qty: \"two\" is refused: it is not a quantity"},
                         {"1e308", "Rtn Qty: \"1e308\" is refused: it is not a quantity"},
                         {"12,50", "SOld Qty    5"},
                         {"99999999999", "Rtn Qty: \"99999999999\" is refused: this box takes a quantity up to"}}) {
        focus(f.txtitemcode);
        type(f.txtitemcode, "101");
        enter(f);
        enter(f);
        f.TXTRTN_QTY.setText(c.qty);
        enter(f);
        EXPECT_EQ(box_texts().back().rfind(c.said, 0), 0u) << c.qty << ": " << box_texts().back();
    }
    EXPECT_EQ(f.lvseles_return.Count(), 0);
    // typed or pasted alike, the box takes such a text up to its first
    // refused character (a comma is the point)
    for (const std::string& bad : {std::string("1e308"), std::string("12,50"), std::string("100abc"),
                                   std::string("-5"), std::string(20, '9'), std::string("\xd9\xa3")}) {
        const std::string held = typed_as_pasted(f.TXTRTN_QTY, bad);
        EXPECT_TRUE(rt::number_entry_ok(held, rt::number_rule(rt::NumberKind::Quantity))) << held;
    }
}

TEST_F(SalesReturn, TotalsAdjustmentNetAndOneCustomerPerReturn) {
    sold("00042", "002", "101", "4", "250", "1000", "50");
    sold("00043", "003", "102", "5", "100", "1000");
    sold("00044", "002", "102", "5", "100", "1000");
    auto& f = open();
    add_line(f, "101", "2");
    ASSERT_EQ(f.lvseles_return.Count(), 1);
    ui::ListItem line = f.lvseles_return.Item(1);
    EXPECT_EQ(line.SubItem(4), "237.50");  // what was paid a unit, to the cent
    EXPECT_EQ(line.SubItem(5), "475.00");
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "475.00 ");
    EXPECT_EQ(f.labnet_amount.Caption(), "475.00 ");
    EXPECT_EQ(f.labtotal_return_qty.Caption(), "2");
    focus(f.labreturn);
    type(f.labreturn, "26");
    focus(f.txtitemcode);
    EXPECT_EQ(f.labnet_amount.Caption(), "449.00 ");
    EXPECT_EQ(f.labreturn.Text(), "26.00 ");

    add_line(f, "102", "1", "00043");
    EXPECT_EQ(box_texts().back(), "Custem IS Different");
    EXPECT_EQ(boxes().back().title, "Custem Message");
    EXPECT_EQ(f.lvseles_return.Count(), 1);
    add_line(f, "102", "1", "00044");
    EXPECT_EQ(f.lvseles_return.Count(), 2);
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "575.00 ");
    EXPECT_EQ(f.labnet_amount.Caption(), "549.00 ");

    click(f.cmdcancel);
    EXPECT_EQ(f.lvseles_return.Count(), 0);
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "");
    EXPECT_EQ(f.labccc.Caption(), "");
}

// The return is its lines as values beside the list: a cell changed behind
// the window stops the save (the row selected, the list red) until it shows
// its line again; a row whose place moved (the row above it taken off, as a
// tool reaching the list could) is still its line, and the save stores the
// lines the list shows, by their values.
TEST_F(SalesReturn, TheSaveTakesTheLinesTheListShowsByTheirValues) {
    sold("00042", "002", "101", "4", "250", "1000");
    sold("00044", "002", "102", "5", "100", "500");
    auto& f = open();
    add_line(f, "101", "2");
    add_line(f, "102", "1", "00044");
    ASSERT_EQ(f.lvseles_return.Count(), 2);
    const std::string qty = f.lvseles_return.Item(2).SubItem(3);
    f.lvseles_return.Item(2).setSubItem(3, "3");
    click(f.cmdsave);
    EXPECT_EQ(f.lvseles_return.BackColor(), ui::vbRed);
    EXPECT_TRUE(f.lvseles_return.Item(2).Selected());
    EXPECT_EQ(count("seles_return"), 0);
    f.lvseles_return.Item(2).setSubItem(3, qty);
    f.lvseles_return.Remove(1);
    add_line(f, "102", "1", "00044");
    EXPECT_EQ(box_texts().back(), "Not is Double Enter");
    EXPECT_EQ(f.lvseles_return.Count(), 1);
    // the net shown is the two lines': said, and the net of the line left
    // shown, which the next save takes
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), (Strings{"Not is Double Enter",
                                    "The net amount shown (600.00) is not this return's net by its lines and the "
                                    "settings in force (100.00): nothing was saved; check the figures and save again."}));
    EXPECT_EQ(count("seles_return"), 0);
    EXPECT_EQ(f.labnet_amount.Caption(), "100.00 ");
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "100.00 ");
    ui::clear_shown_boxes();
    f.labnet_amount.setCaption("600.00 ");  // a label written by another program is not read back
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("select item_code || '|' || Sold_code || '|' || rtn_qty || '|' || ret_rate from seles_return"),
              Strings{"102|00044|1|100"});
}

// An adjustment of the whole return or more is refused as the purchase
// return refuses it (an adjustment above the total was saved as a net of
// -5.00), when the box is left and again at the save.
TEST_F(SalesReturn, AnAdjustmentOfTheWholeReturnOrMoreIsRefused) {
    sold("00042", "002", "101", "4", "250", "1000", "50");
    auto& f = open();
    add_line(f, "101", "2");
    ASSERT_EQ(f.lavtotal_return_amount.Caption(), "475.00 ");
    for (const char* typed : {"475", "500", "999999999"}) {
        focus(f.labreturn);
        type(f.labreturn, typed);
        focus(f.txtitemcode);
        EXPECT_EQ(last_box_text(), "Adjustment Amount Not Vailed") << typed;
        EXPECT_EQ(boxes().back().title, "Message");
        EXPECT_EQ(f.labnet_amount.Caption(), "475.00 ") << typed;
        ui::clear_shown_boxes();
    }
    focus(f.labreturn);
    type(f.labreturn, "474.99");
    focus(f.txtitemcode);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(f.labnet_amount.Caption(), ".01 ");
    // given from code past the total: the save refuses and writes nothing
    f.labreturn.setText("480.00 ");
    f.labnet_amount.setCaption("-5.00 ");
    click(f.cmdsave);
    EXPECT_EQ(last_box_text(), "Adjustment Amount Not Vailed");
    EXPECT_EQ(count("seles_return"), 0);
    EXPECT_EQ(f.lvseles_return.Count(), 1);
}

// An adjustment typed before the first line stands until a line gives the
// total; when that line leaves nothing to refund, the adjustment is refused
// then (it showed a net of -25.00 until the save refused it).
TEST_F(SalesReturn, AnAdjustmentTypedBeforeAnyLineIsCheckedWhenTheLineIsAdded) {
    sold("00042", "002", "101", "4", "250", "1000", "50");
    struct Case {
        const char* typed;
        bool refused;
        const char* net;
    };
    for (const Case& c : {Case{"500", true, "475.00 "}, Case{"475", true, "475.00 "}, Case{"26", false, "449.00 "}}) {
        auto& f = open();
        focus(f.labreturn);
        type(f.labreturn, c.typed);
        focus(f.txtitemcode);
        EXPECT_TRUE(boxes().empty()) << c.typed << ": " << last_box_text();
        add_line(f, "101", "2");
        ASSERT_EQ(f.lavtotal_return_amount.Caption(), "475.00 ") << c.typed;
        EXPECT_EQ(box_texts(), c.refused ? Strings{"Adjustment Amount Not Vailed"} : Strings{}) << c.typed;
        EXPECT_EQ(f.labnet_amount.Caption(), c.net) << c.typed;
        EXPECT_EQ(f.labreturn.Text().empty(), c.refused) << c.typed;
        f.Unload();
        settle();
        ui::clear_shown_boxes();
    }
}

// ---- saving -------------------------------------------------------------------------------------

TEST_F(SalesReturn, SaveWritesTheReturnUnderItsOwnCustomerAndMovesOn) {
    numbers("00010");
    database::conn().exec("INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty) "
                "VALUES ('00034', '999', 'x', 0)");
    sold("00042", "002", "101", "4", "250", "1000", "50");
    exec("INSERT INTO cost_total (sales_no, totoa_pur, pur_qty) VALUES ('00042', 42, 4)");
    sold("00043", "003", "102", "5", "100", "1000");
    bought("P1", "101", "10", "10.5", "5");
    auto& f = open();
    ASSERT_EQ(f.labsell_return.Caption(), "00035");
    add_line(f, "101", "2");
    // a later lookup shows another customer; the return stays Joe's
    focus(f.txtitemcode);
    type(f.txtitemcode, "102");
    enter(f);
    EXPECT_EQ(f.labcode.Caption(), " 003");
    click(f.cmdsave);
    EXPECT_EQ(value("select cus_code || '|' || Sold_code || '|' || rtn_qty || '|' || ret_rate || '|' || Adjustment "
                    "|| '|' || sih from seles_return where seles_return_code = '00035'"),
              "002|00042|2|237.5|0|7");
    EXPECT_EQ(value("select total_cost from sales_rtn_cost"), "21");  // 2 of the 4 the sale booked 42 for
    EXPECT_EQ(value("select Qty from stock1 where Item_code = '101'"), "9");
    // 10.50 a unit, the cost of P1, whose purchase has room for them
    EXPECT_EQ(batch("P1", "101"), "7");
    EXPECT_EQ(batch("Rtn 00035", "101"), "none");
    EXPECT_EQ(f.labsell_return.Caption(), "00036");
    EXPECT_EQ(f.labcode.Caption(), " 001");
    EXPECT_EQ(f.labcustem.Caption(), " Walk-in");
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "");
    EXPECT_EQ(f.labnet_amount.Caption(), "");
    EXPECT_EQ(f.labtotal_return_qty.Caption(), "");
    EXPECT_EQ(f.lvseles_return.Count(), 0);
}

// Another till takes the number shown while the clerk presses Save, its
// clock ticking before the press is handled: the return is stored under the
// next number, and one box says so with the number that was taken.
TEST_F(SalesReturn, AReturnSavedUnderAnotherNumberNamesTheOneTaken) {
    sold("00042", "002", "101", "5", "250", "1000");
    auto& f = open();
    add_line(f, "101", "2");
    const std::string shown = f.labsell_return.Caption();
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    other.exec("INSERT INTO doc_number (kind, number) VALUES ('sales return', ?)", shown);
    const QPoint on_save = f.cmdsave.widget()->rect().center();
    real_press(f.cmdsave.widget(), on_save);
    tick(f, "tt");
    real_release(f.cmdsave.widget(), on_save);
    settle();
    const std::string next = doc_number::successor(shown);
    EXPECT_EQ(box_texts(), Strings{"Saved as sales return " + next + ": " + shown + " was taken at another till"});
    EXPECT_EQ(value("select rtn_qty from seles_return where seles_return_code = '" + next + "'"), "2");
    EXPECT_EQ(f.labsaved.Caption(), "Saved as sales return " + next);
}

// Another till saving returns at the same time: after a save the window
// shows the next free number, past the one the other till took meanwhile,
// and a plain save under it says nothing; a number the clock put up a
// moment before the press (another till took the one shown) was not seen,
// and the save under it names the one taken; one up for two seconds was.
TEST_F(SalesReturn, AfterASaveTheNextFreeNumberIsShownAndANumberPutUpAtThePressIsSaid) {
    sold("00042", "002", "101", "9", "250", "2250");
    auto& f = open();
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    const auto take = [&](const std::string& number) {
        other.exec("INSERT INTO doc_number (kind, number) VALUES ('sales return', ?)", number);
    };
    const auto save_one = [&](const std::function<void()>& before_press) {
        ui::clear_shown_boxes();
        add_line(f, "101", "1");
        before_press();
        click(f.cmdsave);
        return value("select max(seles_return_code) from seles_return");
    };
    const std::string first = f.labsell_return.Caption();
    const std::string after_first = doc_number::successor(first);
    EXPECT_EQ(save_one([&] { take(after_first); }), first);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    const std::string free_after = doc_number::successor(after_first);
    EXPECT_EQ(f.labsell_return.Caption(), free_after);
    EXPECT_EQ(save_one([] {}), free_after);
    EXPECT_TRUE(boxes().empty()) << "a plain save after this till's own: " << last_box_text();
    for (const int seconds_up : {1, 2}) {
        SCOPED_TRACE(std::to_string(seconds_up) + " s before the press");
        const std::string shown = f.labsell_return.Caption();
        const std::string next = doc_number::successor(shown);
        const std::string saved = save_one([&] {
            take(shown);
            tick(f, "tt");
            EXPECT_EQ(f.labsell_return.Caption(), next);
            rt::advance_clock(seconds_up);
        });
        EXPECT_EQ(saved, next);
        if (seconds_up == 1)
            EXPECT_EQ(box_texts(), Strings{"Saved as sales return " + next + ": " + shown + " was taken at another till"});
        else
            EXPECT_TRUE(boxes().empty()) << last_box_text();
    }
    // coming back to the window reads the number again
    const std::string shown = f.labsell_return.Caption();
    take(shown);
    QEvent activated(QEvent::WindowActivate);
    QApplication::sendEvent(f.window(), &activated);
    settle();
    EXPECT_EQ(f.labsell_return.Caption(), doc_number::successor(shown));
}

// An invoice whose customer row was deleted: the return still goes to that
// customer's code (not the window's first customer), shown without a name
// or address, and not beside the name of the customer shown before.
// A return belongs to its invoice's customer; when that customer's row is
// gone the return names it and is refused at the save, its lines kept.
TEST_F(SalesReturn, AReturnWhoseInvoicesCustomerIsGoneIsRefusedNamingIt) {
    sold("00042", "002", "101", "5", "250", "1000");
    bought("P1", "101", "10", "10.5", "5");
    exec("DELETE FROM new_custem1 WHERE custem_code = '002'");
    auto& f = open();
    ASSERT_EQ(f.labcode.Caption(), " 001");
    add_line(f, "101", "2");
    EXPECT_EQ(f.labcode.Caption(), " 002");
    EXPECT_EQ(f.labcustem.Caption(), " ");
    EXPECT_EQ(f.LABADDRESS.Caption(), " ");
    EXPECT_EQ(f.lvseles_return.Count(), 1);
    const std::string stock = value("select Qty from stock1 where Item_code = '101'");
    click(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text + "|" + boxes()[0].title, "Customer 002 is not in the customer list|Message");
    EXPECT_EQ(count("seles_return"), 0);
    EXPECT_EQ(count("sales_rtn_cost"), 0);
    EXPECT_EQ(value("select Qty from stock1 where Item_code = '101'"), stock);
    EXPECT_EQ(f.lvseles_return.Count(), 1);
}

TEST_F(SalesReturn, AFailedSaveKeepsEveryLineAndWritesNothing) {
    sold("00042", "002", "101", "5", "250", "1750");
    sold("00042", "002", "102", "5", "100", "1750");
    bought("P1", "101", "10", "5", "1");
    bought("P2", "102", "10", "5", "1");
    // the older invoice's rice goes back into its batch: that write fails
    exec("CREATE TRIGGER fail_rice BEFORE UPDATE ON stock_replas WHEN NEW.item_code = '102' "
         "BEGIN SELECT RAISE(ABORT, 'boom'); END");
    auto& f = open();
    add_line(f, "101", "1");
    // the line of an earlier save goes when the cart changes and when a save is refused
    show_saved_as(f, "Saved as sales return 00007");
    add_line(f, "102", "1");
    EXPECT_EQ(f.labsaved.Caption(), "");
    ASSERT_EQ(f.lvseles_return.Count(), 2);
    show_saved_as(f, "Saved as sales return 00007");
    ui::clear_shown_boxes();
    click(f.cmdsave);
    EXPECT_EQ(f.labsaved.Caption(), "");
    EXPECT_FALSE(f.labsaved.Visible());
    EXPECT_EQ(boxes().size(), 1u);  // the failure, through show_error
    EXPECT_EQ(count("seles_return"), 0);
    EXPECT_EQ(count("sales_rtn_cost"), 0);
    EXPECT_EQ(f.lvseles_return.Count(), 2);
    EXPECT_EQ(f.labsell_return.Caption(), "00001");
    EXPECT_EQ(f.lavtotal_return_amount.Caption(), "350.00 ");
}

TEST_F(SalesReturn, SaveAndPrintPrintsTheReturnOnThePosPrinter) {
    numbers("00034");
    sold("00042", "003", "101", "5", "250", "1000");
    bought("P1", "101", "10", "5", "1");
    auto& f = open();
    add_line(f, "101", "1");
    EXPECT_EQ(f.LABADDRESS.Caption(), " ");
    click(f.cmdsave_print);
    EXPECT_EQ(f.crsele.report_file, "D:\\tavrin\\Report\\seles_Retun_add.rpt");
    EXPECT_EQ(f.crsele.selection_formula, "{seles_return.seles_return_code} =\"00034\"");
    EXPECT_EQ(f.crsele.formulas.items(), (Strings{"com_name='Joe''s Shop'", "com_add='1 Main St'",
                                                  "con_cite='Town'", "com_tel='0123'"}));
    EXPECT_EQ(f.crsele.destination, report::Destination::Printer);
    EXPECT_EQ(f.crsele.printer_device, "POS-58");
    EXPECT_EQ(value("select Adjustment from seles_return"), "0");
    const std::string doc = report::to_text(f.crsele.build());
    EXPECT_NE(doc.find("Joe's Shop"), std::string::npos) << doc;
    EXPECT_NE(doc.find("00034"), std::string::npos) << doc;
    EXPECT_EQ(f.labsell_return.Caption(), "00035");

    // without its POS printer the return is saved, the box names the
    // printer, and the receipt goes to no other printer
    devices::set_installed_printers(std::vector<devices::Printer>{{"Office", "Laser", "ipp://office"}});
    report::clear_printed_jobs();
    add_line(f, "101", "1");
    answers({ui::Ok});
    click(f.cmdsave_print);
    EXPECT_EQ(box_texts(), (Strings{"Sales return 00035 is saved; the receipt was not printed: the POS printer "
                                    "POS-58 is not installed"}));
    EXPECT_TRUE(report::printed_jobs().empty());
    EXPECT_EQ(f.labsell_return.Caption(), "00036");
}

// While another program writes, one press of Save says once that the
// database is busy; nothing is written and the lines stay.
TEST_F(SalesReturn, UnderAnotherProgramsWriteOneSaveSaysBusyOnce) {
    sold("00042", "002", "101", "5", "250", "1000", "50");
    bought("P1", "101", "10", "10.5", "5");
    auto& f = open();
    add_line(f, "101", "2");
    ASSERT_EQ(f.lvseles_return.Count(), 1);
    ui::clear_shown_boxes();
    {
        WriteLock other(db_file_);
        click(f.cmdsave);
    }
    EXPECT_EQ(box_texts(), Strings{"The database is busy, try again"});
    EXPECT_EQ(count("seles_return"), 0);
    EXPECT_EQ(f.lvseles_return.Count(), 1);
}

// The disk fills as the clerk saves a return: the box names the shop's file
// and its disk as full, nothing written, the lines kept; with room again
// the same Save stores the return once and empties the list, and the next
// return saves plainly, without a restart.
TEST_F(SalesReturn, AfterAFullDiskTheSameSaveStoresTheReturnOnce) {
    sold("00042", "002", "101", "5", "250", "1000");
    bought("P1", "101", "10", "10.5", "5");
    FullDisk disk;
    auto& f = open();
    add_line(f, "101", "2");
    ASSERT_EQ(f.lvseles_return.Count(), 1);
    disk.fill();
    click(f.cmdsave);
    // the shop's file and its disk named, nothing saved, room to be made
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(with_disk_named(box_texts().front(), db_file_), full_disk_words(db_file_));
    EXPECT_EQ(count("seles_return") + count("sales_rtn_cost"), 0);
    EXPECT_EQ(f.lvseles_return.Count(), 1);
    EXPECT_EQ(f.labsell_return.Caption(), "00001");
    disk.make_room();
    ui::clear_shown_boxes();
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{});
    EXPECT_EQ(f.lvseles_return.Count(), 0);
    EXPECT_EQ(f.labsell_return.Caption(), "00002");
    add_line(f, "101", "1");
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{});
    EXPECT_EQ(column("select seles_return_code || ' ' || item_code || ' ' || rtn_qty from seles_return ORDER BY srno"),
              (Strings{"00001 101 2", "00002 101 1"}));
    EXPECT_EQ(value("select Qty from stock1 where Item_code = '101'"), "10");
}

}  // namespace
