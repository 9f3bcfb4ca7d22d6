// The item entry window: rights, the entry chain and pending list, Cancel,
// the batch save and Exit.
#include "platform/rt/shown.h"
#include "platform/ui/number_box.h"
#include "form/core/frmmen.h"
#include "form/masters/frmnew_item.h"
#include "masters_support.h"
#include "support/typed_pasted.h"

using namespace testing_support;

namespace {

class NewItemTest : public masters_test::MastersTest {
protected:
    void SetUp() override {
        MastersTest::SetUp();
        rights("Admin", "3 - Save");
        login();
    }
    class frmnew_item& open() {
        auto& f = frmnew_item();
        f.Show();
        settle();
        return f;
    }
    static void enter_item(class frmnew_item& f, const std::string& name, const std::string& rol = "5",
                           const std::string& ro = "10", const std::string& cost = "2",
                           const std::string& sell = "3") {
        type(f.txtnew_item, name);
        enter(f);
        type(f.txtrol_qty, rol);
        enter(f);
        type(f.txtro_qty, ro);
        enter(f);
        type(f.txtcost_rate, cost);
        enter(f);
        type(f.txtsell_rate, sell);
        enter(f);
    }
    std::vector<std::string> pending_codes(class frmnew_item& f) {
        std::vector<std::string> out;
        for (int i = 1; i <= f.lvnew_item.Count(); ++i) out.push_back(f.lvnew_item.Item(i).Text());
        return out;
    }
};

TEST_F(NewItemTest, SaveRightFollowsTheNewestRightsRow) {
    struct Case {
        const char* level;  // nullptr: no rights row for the user
        bool enabled;
    };
    for (const Case& c : {Case{"2 - Display", false}, Case{nullptr, false}, Case{"3 - Save", true}}) {
        database::conn().exec("DELETE FROM pre_dis");
        if (c.level) rights("Admin", c.level, 7);
        auto& f = open();
        EXPECT_EQ(f.cmdsave.Enabled(), c.enabled) << (c.level ? c.level : "no row");
        focus(f.txtrol_qty);
        focus(f.txtnew_item);
        EXPECT_EQ(f.cmdsave.Enabled(), c.enabled) << (c.level ? c.level : "no row") << " after the name box";
        f.Unload();
        settle();
    }
}

TEST_F(NewItemTest, ThreeItemsArePendingUnderConsecutiveCodes) {
    starts("00101", "00001");
    auto& f = open();
    EXPECT_EQ(f.txtitem_code.Text(), "00101");
    EXPECT_EQ(f.ActiveControl(), &f.txtnew_item);
    enter_item(f, "Soap");
    enter_item(f, "Salt");
    enter_item(f, "Rice");
    EXPECT_EQ(pending_codes(f), (std::vector<std::string>{"  00101", "  00102", "  00103"}));
    EXPECT_EQ(f.txtitem_code.Text(), "00104");
    EXPECT_EQ(f.labcount.Caption(), "3");
    auto row = f.lvnew_item.Item(1);
    EXPECT_EQ(row.SubItem(1), "  Soap");
    EXPECT_EQ(row.SubItem(2), "5     ");
    EXPECT_EQ(row.SubItem(4), "2.00 ");
    EXPECT_EQ(row.SubItem(5), "3.00 ");
    EXPECT_EQ(f.txtnew_item.Text(), "");
    EXPECT_EQ(f.txtcost_rate.Text(), "0.00");
    EXPECT_EQ(f.ActiveControl(), &f.txtnew_item);
    EXPECT_EQ(count("new_item1"), 0);
}

TEST_F(NewItemTest, MissingOrMalformedEntriesAddNothing) {
    auto& f = open();
    // An empty name: the name turns red, the key still reaches the sell box.
    type(f.txtsell_rate, "7");
    EXPECT_EQ(f.txtnew_item.BackColor(), ui::vbRed);
    EXPECT_EQ(f.txtsell_rate.Text(), "7");
    enter(f);
    EXPECT_EQ(f.lvnew_item.Count(), 0);
    EXPECT_EQ(f.txtitem_code.Text(), "00101");
    type(f.txtnew_item, "S");
    EXPECT_EQ(f.txtnew_item.BackColor(), ui::vbWhite);

    // A letter is refused visibly, alone (so is a second point); a text
    // that is no figure (set from code) is refused by Enter.
    focus(f.txtrol_qty);
    EXPECT_EQ(typed_refusals(f.txtrol_qty, "1a..2"), 2);
    EXPECT_EQ(f.txtrol_qty.Text(), "1.2");
    f.txtrol_qty.setText("1..2");
    type(f.txtsell_rate, "4");
    enter(f);
    EXPECT_TRUE(ui::refused(f.txtrol_qty));
    EXPECT_NE(last_box_text().find("\"1..2\" is refused"), std::string::npos) << last_box_text();
    EXPECT_EQ(f.lvnew_item.Count(), 0);
    EXPECT_EQ(f.txtitem_code.Text(), "00101");

    // Leaving the cost box empty leaves "0.00" on red; typing whitens it.
    focus(f.txtcost_rate);
    focus(f.txtro_qty);
    EXPECT_EQ(f.txtcost_rate.Text(), "0.00");
    EXPECT_EQ(f.txtcost_rate.BackColor(), ui::vbRed);
    type(f.txtcost_rate, "1");
    EXPECT_EQ(f.txtcost_rate.BackColor(), ui::vbWhite);
}

// An item is not listed or saved without its price: an empty sell rate is
// asked for (it was saved as 0 without a word); a red one is named.
TEST_F(NewItemTest, AnEmptyOrRefusedSellRateIsAskedForNotSavedAsNought) {
    auto& f = open();
    enter_item(f, "Soap", "5", "10", "2", "");
    EXPECT_EQ(f.lvnew_item.Count(), 0);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Enter the Sell Rate of the item"}));
    EXPECT_EQ(f.ActiveControl(), &f.txtsell_rate);
    // refused: Enter names the box and adds nothing
    ui::clear_shown_boxes();
    type(f.txtsell_rate, "3x");
    enter(f);
    EXPECT_EQ(f.lvnew_item.Count(), 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().back().text.rfind("Sell Rate: \"x\" was refused", 0), 0u) << boxes().back().text;
    click(f.cmdsave);
    EXPECT_EQ(count("new_item1"), 0);
    // the price given, the item is listed and saved with it
    key(f.txtsell_rate, ui::vbKeyBack);  // the refused key taken back
    key(f.txtsell_rate, ui::vbKeyBack);
    type(f.txtsell_rate, "4");
    enter(f);
    ASSERT_EQ(f.lvnew_item.Count(), 1);
    click(f.cmdsave);
    EXPECT_EQ(value("select Sell_rate from new_item1"), "4");
}

// Typed and pasted figures the item columns cannot hold never reach the
// pending list or the database (20 digits were saved as 1.2e19, 400 as inf,
// letters in the cost as 0).
TEST_F(NewItemTest, FiguresTheBoxesCannotHoldAreRefusedAsTypedPastedAndSaved) {
    auto& f = open();
    struct Case {
        ui::TextBox* box;
        std::string input;
        std::string left;  // the box's text afterwards
    };
    const std::string twenty(20, '9'), four_hundred(400, '9');
    const Case cases[] = {
        {&f.txtrol_qty, twenty, "9999999"},     {&f.txtro_qty, four_hundred, "9999999"},
        {&f.txtcost_rate, twenty, "999999999"}, {&f.txtsell_rate, "1e308", "1308"},
        {&f.txtcost_rate, "12abc", "12"},       {&f.txtrol_qty, "-5", "5"},
        {&f.txtsell_rate, "12,50", "12.50"},
    };
    for (const Case& c : cases) {
        c.box->setText("");
        type(*c.box, c.input);
        // done with the box: a figure typed with a grouping mark is judged
        // whole there (a box already red stays as it is)
        if (!ui::refused(*c.box)) ui::refused_entry({c.box});
        EXPECT_EQ(rt::as_c(c.box->Text()), c.left) << c.box->Name() << " typed " << c.input.substr(0, 25);
        for (const std::string& pasted : {twenty, four_hundred, std::string("12,50"), std::string("1e308"),
                                          std::string("100abc"), std::string("-5"), std::string("\xd9\xa3")})
            typed_as_pasted(*c.box, pasted);
    }
    // a pending row whose figure is none of its kind is refused at the save
    for (ui::TextBox* b : {&f.txtrol_qty, &f.txtro_qty, &f.txtcost_rate, &f.txtsell_rate}) b->setText("");
    enter_item(f, "Soap");
    enter_item(f, "Salt");
    ASSERT_EQ(f.lvnew_item.Count(), 2);
    f.lvnew_item.Item(2).setSubItem(5, "12345678901234567890 ");
    click(f.cmdsave);
    EXPECT_EQ(f.lvnew_item.BackColor(), ui::vbRed);
    EXPECT_EQ(f.lvnew_item.Count(), 2);
    EXPECT_EQ(count("new_item1"), 0);
    EXPECT_EQ(count("stock1"), 0);
    f.lvnew_item.Item(2).setSubItem(5, "3.00 ");
    click(f.cmdsave);
    EXPECT_EQ(column("select Item_code || '|' || Sell_rate || '|' || Cost_rate from new_item1 order by srno"),
              (std::vector<std::string>{"00101|3|2", "00102|3|2"}));
}

TEST_F(NewItemTest, EditingAPendingRowKeepsItsCode) {
    auto& f = open();
    enter_item(f, "Soap");
    enter_item(f, "Salt");
    enter_item(f, "Rice");
    dbl_click_item(f.lvnew_item, 2);
    EXPECT_EQ(f.txtitem_code.Text(), "00102");
    EXPECT_EQ(f.txtnew_item.Text(), "Salt");
    EXPECT_FALSE(f.lvnew_item.Enabled());
    EXPECT_FALSE(f.cmdcancel.Enabled());
    type(f.txtnew_item, " Rock");
    focus(f.txtsell_rate);
    f.txtsell_rate.setText("");
    type(f.txtsell_rate, "9");
    enter(f);
    EXPECT_EQ(f.lvnew_item.Item(2).Text(), "  00102");
    EXPECT_EQ(f.lvnew_item.Item(2).SubItem(1), "  Salt Rock");
    EXPECT_EQ(f.lvnew_item.Item(2).SubItem(5), "9.00 ");
    EXPECT_EQ(f.lvnew_item.Count(), 3);
    EXPECT_EQ(f.txtitem_code.Text(), "00104");
    EXPECT_TRUE(f.cmdcancel.Enabled());
    EXPECT_TRUE(f.lvnew_item.Enabled());
}

// A sell rate left shows its figure as the cost rate beside it shows its
// own ("###,###.00", the desktop's marks), typed plain or grouped, on
// either desktop; the "0.00" the window writes stays as it is.
TEST_F(NewItemTest, TheSellRateLeftShowsItsFigureAsTheCostRateDoes) {
    const char was = rt::desktop_decimal_mark();
    const std::string was_group = rt::desktop_group_mark();
    struct Back {
        char mark;
        std::string group;
        ~Back() { rt::set_desktop_decimal_mark(mark, group); }
    } back{was, was_group};
    struct Case {
        char mark;
        const char *group, *cost, *sell;
    };
    for (const Case& c : {Case{'.', ",", "1234.5", "1999.99"}, Case{'.', ",", "1,234.5", "1,999.99"},
                          Case{',', ".", "1234,5", "1999,99"}, Case{',', ".", "1.234,5", "1.999,99"}}) {
        SCOPED_TRACE(std::string(1, c.mark) + " " + c.sell);
        rt::set_desktop_decimal_mark(c.mark, c.group);
        auto& f = open();
        type(f.txtnew_item, "Soap");
        enter(f);
        focus(f.txtcost_rate);
        type(f.txtcost_rate, c.cost);
        enter(f);
        ASSERT_EQ(f.ActiveControl(), &f.txtsell_rate);
        type(f.txtsell_rate, c.sell);
        focus(f.txtro_qty);
        EXPECT_EQ(f.txtcost_rate.Text(), rt::as_shown("1,234.50"));
        EXPECT_EQ(f.txtsell_rate.Text(), rt::as_shown("1,999.99"));
        EXPECT_FALSE(ui::refused(f.txtsell_rate));
        // the item added, the boxes show "0.00" again as the focus leaves
        focus(f.txtsell_rate);
        enter(f);
        EXPECT_EQ(f.lvnew_item.Count(), 1);
        EXPECT_EQ(f.ActiveControl(), &f.txtnew_item);
        EXPECT_EQ(f.txtsell_rate.Text(), rt::as_shown("0.00"));
        f.Unload();
        settle();
    }
}

// The pending list is drawn from the items the window keeps, and the save
// is handed those, never a figure read back from a cell: a row whose cell
// shows another figure than its item is refused, red, with nothing
// written; a double click takes the item back into the boxes, not the
// cell, and the row put back is saved with its item's figures.
TEST_F(NewItemTest, WhatIsSavedIsThePendingItemsNeverACellReadBack) {
    auto& f = open();
    enter_item(f, "Soap", "2.125", "10", "2", "3");
    EXPECT_EQ(f.lvnew_item.Item(1).SubItem(2), rt::as_shown("2.125") + "     ");
    f.lvnew_item.Item(1).setSubItem(4, rt::as_shown("2.50") + " ");
    click(f.cmdsave);
    EXPECT_EQ(f.lvnew_item.BackColor(), ui::vbRed);
    EXPECT_EQ(count("new_item1") + count("stock1"), 0);
    dbl_click_item(f.lvnew_item, 1);
    EXPECT_EQ(f.txtrol_qty.Text(), rt::as_shown("2.125"));
    EXPECT_EQ(f.txtcost_rate.Text(), rt::as_shown("2.00"));
    focus(f.txtsell_rate);
    enter(f);
    EXPECT_EQ(f.lvnew_item.Item(1).SubItem(4), rt::as_shown("2.00") + " ");
    click(f.cmdsave);
    EXPECT_EQ(column("select Item_code || '|' || ROL_Qty || '|' || Ro_Qty || '|' || Cost_rate || '|' || Sell_rate "
                     "from new_item1 order by srno"),
              (std::vector<std::string>{"00101|2.125|10|2|3"}));
}

TEST_F(NewItemTest, CancelEmptiesTheListAndProposesAgain) {
    auto& f = open();
    enter_item(f, "Soap");
    enter_item(f, "Salt");
    click(f.cmdcancel);
    EXPECT_EQ(f.lvnew_item.Count(), 0);
    EXPECT_EQ(f.labcount.Caption(), "0");
    EXPECT_EQ(f.txtitem_code.Text(), "00101");
}

TEST_F(NewItemTest, SaveWritesEveryRowTopToBottom) {
    starts("00101", "00001");
    add_item("5", "Bag");  // a non-inventory item: not listed, not counted
    auto& f = open();
    EXPECT_EQ(f.lvitem.Count(), 0);
    EXPECT_EQ(f.labcount1.Caption(), "0");
    enter_item(f, "Ann's soap", "", "", "0.00", "12.5");
    enter_item(f, "Salt", "3", "6", "1234.5", "1500");
    f.lvnew_item.Item(2).setSelected(true);  // the selected row does not lead
    click(f.cmdsave);
    const std::string today = rt::format_date(rt::today(), "yyyy/mm/dd");
    EXPECT_EQ(column("SELECT Item_code || '|' || New_item || '|' || ROL_Qty || '|' || Ro_Qty || '|' || Cost_rate "
                     "|| '|' || Sell_rate || '|' || lock || '|' || [user] || '|' || [Date] FROM new_item1 "
                     "WHERE srno > 1 ORDER BY srno"),
              (std::vector<std::string>{"00101|Ann's soap|0|0|0|12.5|0|Admin|" + today,
                                        "00102|Salt|3|6|1234.5|1500|0|Admin|" + today}));
    EXPECT_EQ(column("SELECT Item_code || '|' || new_item || '|' || Qty || '|' || lochs || '|' || sell_price || '|' "
                     "|| cost_price FROM stock1 WHERE Item_code <> '5' ORDER BY srno"),
              (std::vector<std::string>{"00101|Ann's soap|0|0|12.5|0", "00102|Salt|0|0|1500|1234.5"}));
    EXPECT_EQ(f.lvnew_item.Count(), 0);
    EXPECT_EQ(f.labcount.Caption(), "0");
    EXPECT_EQ(f.lvitem.Count(), 2);
    EXPECT_EQ(f.labcount1.Caption(), "2");
    EXPECT_EQ(f.txtitem_code.Text(), "00103");
    EXPECT_FALSE(f.cmdsave.Enabled());
    f.Unload();
    settle();
    EXPECT_EQ(frmnew_item().txtitem_code.Text(), "00103");
}

TEST_F(NewItemTest, AFailedRowLeavesNoRowOfTheBatch) {
    database::conn().exec("CREATE TRIGGER fail_second BEFORE INSERT ON stock1 WHEN NEW.Item_code = '00102' "
                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    auto& f = open();
    enter_item(f, "Soap");
    enter_item(f, "Salt");
    answers({ui::Ok});
    click(f.cmdsave);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(count("new_item1"), 0);
    EXPECT_EQ(count("stock1"), 0);
    EXPECT_EQ(pending_codes(f), (std::vector<std::string>{"  00101", "  00102"}));
    EXPECT_EQ(f.labcount.Caption(), "2");
    EXPECT_TRUE(f.cmdsave.Enabled());
}

TEST_F(NewItemTest, SaveWithNothingEnteredFlagsTheList) {
    auto& f = open();
    click(f.cmdsave);
    EXPECT_EQ(f.lvnew_item.BackColor(), ui::vbRed);
    EXPECT_EQ(count("new_item1"), 0);
    enter_item(f, "Soap");
    EXPECT_EQ(f.lvnew_item.BackColor(), ui::RGB(142, 248, 249));
}

TEST_F(NewItemTest, ExitWithPendingRowsAsks) {
    auto& f = open();
    enter_item(f, "Soap");
    frmmen().setEnabled(false);
    answers({ui::No});
    click(f.cmdexit);
    ASSERT_TRUE(frmnew_item_loaded());
    EXPECT_EQ(f.lvnew_item.Count(), 1);
    EXPECT_EQ(box_list(), (std::vector<std::string>{"Do You Want To Exit? |Exit"}));
    EXPECT_EQ(boxes().back().style, ui::YesNo + ui::Exclamation);
    answers({ui::Yes});
    click(f.cmdexit);
    EXPECT_FALSE(frmnew_item_loaded());
    EXPECT_TRUE(frmmen().Enabled());
    EXPECT_EQ(count("new_item1"), 0);
}

TEST_F(NewItemTest, TheMainWindowOpensIt) {
    bool opened = false;
    when_modal("frmnew_item", [&](ui::Form& f) {
        opened = true;
        EXPECT_EQ(static_cast<class frmnew_item&>(f).txtitem_code.Text(), "00101");
        click(static_cast<class frmnew_item&>(f).cmdexit);
    });
    click(frmmen().cmdinventry);
    EXPECT_TRUE(opened);
}

}  // namespace
