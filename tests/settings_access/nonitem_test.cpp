// The non-inventory items tab: the code rules, the entry row, the pending
// list, saving, editing and deleting saved items, and the used-codes gauge.
#include "platform/ui/number_box.h"
#include "access_fixture.h"

#include "form/domain/settings_posting.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"

using namespace testing_support;
using namespace access_tests;

namespace {

class NonItemTest : public AccessTest {
protected:
    class frmsetting& open(const std::string& user = "Admin") {
        login(user);
        reopen();
        choose_tab(SettingFrame::PageNonItem);
        return frmsetting();
    }
    class frmsetting& s() { return frmsetting(); }
    // Types a code into the code box and presses Enter.
    void enter_code(const std::string& code) {
        s().txtitem_code.setText("");
        type(s().txtitem_code, code);
        enter(s());
    }
    // The whole entry row, Enter after each box.
    void add_item(const std::string& code, const std::string& name, const std::string& cost,
                  const std::string& sell) {
        enter_code(code);
        type(s(), name);
        enter(s());
        if (!cost.empty()) type(s(), cost);
        enter(s());
        if (!sell.empty()) type(s(), sell);
        enter(s());
    }
    Strings row(ui::ListView& lv, int i) {
        ui::ListItem it = lv.Item(i);
        return {it.Text(), it.SubItem(1), it.SubItem(2), it.SubItem(3)};
    }
    void store(const std::string& code, const std::string& name, const std::string& cost, const std::string& sell) {
        database::conn().exec("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES (?, ?, ?, ?)",
                              code, name, cost, sell);
        database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, Cost_rate, Sell_rate) VALUES (?, ?, ?, ?)",
                              code, name, cost, sell);
    }
};

// ---- the code box -------------------------------------------------------------

TEST_F(NonItemTest, CodesAboveZeroUpToOneHundred) {
    struct Case {
        const char* code;
        bool accepted;
    };
    const Case cases[] = {{"0", false}, {"101", false}, {"100.5", false}, {"00", false},
                          {"100", true}, {"0.5", true},  {"2.5", true},   {"1", true}};
    open();
    for (const Case& c : cases) {
        ui::clear_shown_boxes();
        enter_code(c.code);
        if (c.accepted) {
            EXPECT_TRUE(boxes().empty()) << c.code << ": " << last_box_text();
            EXPECT_EQ(s().txtitem_code.Text(), c.code);
            EXPECT_TRUE(s().txtitem.HasFocus()) << c.code;
        } else {
            ASSERT_EQ(boxes().size(), 1u) << c.code;
            EXPECT_EQ(boxes()[0].text, "Not Valued");
            EXPECT_EQ(boxes()[0].title, "Message");
            EXPECT_EQ(boxes()[0].icon(), ui::Exclamation);
            EXPECT_EQ(s().txtitem_code.Text(), "") << c.code;
            EXPECT_TRUE(s().txtitem_code.HasFocus()) << c.code;
        }
    }
}

// Only digits and the point reach the code and price boxes.
TEST_F(NonItemTest, KeyFilters) {
    open();
    s().txtitem_code.setText("");
    type(s().txtitem_code, "a5-b.5 ");
    EXPECT_EQ(s().txtitem_code.Text(), "5.5");
    focus(s().txtcost_price);
    EXPECT_EQ(typed_refusals(s().txtcost_price, "1x2,5"), 1);  // the x refused alone, said
    EXPECT_EQ(s().txtcost_price.Text(), "12,5");
    s().txtcost_price.setText("");
    type(s().txtcost_price, "12,5");  // the comma is the point, shown as typed
    EXPECT_EQ(s().txtcost_price.Text(), "12,5");
    EXPECT_EQ(s().txtcost_price.Number(), rt::Currency::parse("12.5"));
    focus(s().txtitem);
    type(s().txtitem, "Tea, hot!");
    EXPECT_EQ(s().txtitem.Text(), "Tea, hot!");
}

// A code that is no number is reported and stays in the box; it never
// reaches the pending list.
TEST_F(NonItemTest, CodeThatIsNoNumber) {
    open();
    enter_code("1.2.3");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("13"), std::string::npos) << boxes()[0].text;
    EXPECT_EQ(s().txtitem_code.Text(), "1.2.3");

    ui::clear_shown_boxes();
    type(s().txtitem, "Bag");
    focus(s().txtsell_price);
    enter(s());
    EXPECT_EQ(box_texts(), Strings{"Not Valued"});
    EXPECT_EQ(s().lvnon_item1.Count(), 0);
}

// ---- the entry row --------------------------------------------------------------

TEST_F(NonItemTest, CostFormattedOnLeaving) {
    const std::pair<const char*, const char*> cases[] = {
        {"12.5", "12.50"}, {"0.5", ".50"}, {"7", "7.00"}, {"", "0.00"}, {"1.2.3", "1.23"}};  // a second point is refused as typed, alone
    open();
    for (auto [typed, shown] : cases) {
        focus(s().txtcost_price);
        EXPECT_EQ(s().txtcost_price.Text(), "") << "0.00 is emptied on entering";
        type(s().txtcost_price, typed);
        focus(s().txtsell_price);
        EXPECT_EQ(s().txtcost_price.Text(), shown) << typed;
        s().txtcost_price.setText("0.00");
    }
}

// A new code goes into the pending list; the box proposes the next code.
TEST_F(NonItemTest, AppendingProposesTheNextCode) {
    const std::pair<const char*, const char*> cases[] = {{"5", "6"}, {"2.5", "3.5"}, {"100", "101"}};
    open();
    int n = 0;
    for (auto [code, next] : cases) {
        add_item(code, std::string("Item ") + code, "12.5", "20");
        ++n;
        ASSERT_EQ(s().lvnon_item1.Count(), n);
        EXPECT_EQ(row(s().lvnon_item1, n), (Strings{code, std::string("Item ") + code, "12.50", "20.00"}));
        EXPECT_TRUE(s().lvnon_item1.Item(n).Selected());
        EXPECT_EQ(s().labnew_counter.Caption(), std::to_string(n));
        EXPECT_EQ(s().txtitem_code.Text(), next);
        EXPECT_TRUE(s().txtitem_code.HasFocus());
        EXPECT_EQ(s().txtitem.Text(), "");
        EXPECT_EQ(s().txtcost_price.Text(), "0.00");
        EXPECT_EQ(s().txtsell_price.Text(), "0.00");
    }
    // 101, proposed after 100, is refused once the box is left.
    enter(s());
    EXPECT_EQ(box_texts(), Strings{"Not Valued"});
    EXPECT_EQ(count("non_item"), 0);
}

TEST_F(NonItemTest, EmptySellAndMissingCodeOrName) {
    open();
    add_item("3", "Bag", "", "");
    EXPECT_EQ(row(s().lvnon_item1, 1), (Strings{"3", "Bag", "0.00", "0.00"}));

    // Enter in the sell box with an empty name, then an empty code: red.
    focus(s().txtitem);
    focus(s().txtsell_price);
    s().txtitem.setText("");
    enter(s());
    EXPECT_EQ(s().txtitem.BackColor(), ui::vbRed);
    type(s().txtitem, "X");
    EXPECT_EQ(s().txtitem.BackColor(), ui::vbWhite);
    s().txtitem_code.setText("");
    focus(s().txtsell_price);
    enter(s());
    EXPECT_EQ(s().txtitem_code.BackColor(), ui::vbRed);
    EXPECT_EQ(s().lvnon_item1.Count(), 1);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// A code is pending once only: Enter in the code box says "Before Enter",
// and so does Enter in the sell box when the code box was left otherwise.
TEST_F(NonItemTest, PendingCodeIsNotAddedTwice) {
    open();
    add_item("5", "Bag", "1", "2");
    add_item("6", "Box", "1", "2");
    enter_code("5");
    EXPECT_EQ(box_texts(), Strings{"Before Enter"});
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_TRUE(s().lvnon_item1.Item(1).Selected());
    EXPECT_EQ(s().txtitem_code.Text(), "");

    ui::clear_shown_boxes();
    s().txtitem_code.setText("");
    type(s().txtitem_code, "5");
    focus(s().txtitem);  // left with the mouse: no pending check yet
    type(s().txtitem, "Bag again");
    focus(s().txtsell_price);
    enter(s());
    EXPECT_EQ(box_texts(), Strings{"Before Enter"});
    EXPECT_EQ(s().lvnon_item1.Count(), 2);
    EXPECT_EQ(s().txtitem.Text(), "Bag again") << "what was typed stays";
}

TEST_F(NonItemTest, CancelEmptiesThePendingList) {
    open();
    add_item("1", "Bag", "1", "2");
    add_item("2", "Box", "1", "2");
    click(s().cmdcancel);
    EXPECT_EQ(s().lvnon_item1.Count(), 0);
    EXPECT_EQ(s().labnew_counter.Caption(), "0");
    EXPECT_EQ(count("non_item"), 0);
}

// ---- saving ---------------------------------------------------------------------

TEST_F(NonItemTest, SaveWritesEveryPendingItem) {
    store("1", "Old", "1", "1");
    open();
    EXPECT_EQ(s().labcu1.Caption(), "1");
    EXPECT_EQ(s().txtitem_code.Text(), "2");
    add_item("2", "Bag", "1.5", "2");
    add_item("3", "Box", "", "");
    add_item("4", "Tin", "3", "4.25");
    click(s().cmdsave_non);

    EXPECT_EQ(rows("SELECT item_code || '|' || item || '|' || cost_price || '|' || sell_price || '|' || [user] || '|' "
                   "|| [date] || ' ' || [time] FROM non_item WHERE srno > 1 ORDER BY srno"),
              (Strings{"2|Bag|1.5|2|Admin|2026/12/12 10:30:00", "3|Box|0|0|Admin|2026/12/12 10:30:00",
                       "4|Tin|3|4.25|Admin|2026/12/12 10:30:00"}));
    EXPECT_EQ(rows("SELECT Item_code || '|' || New_item || '|' || ROL_Qty || '|' || Ro_Qty || '|' || Cost_rate || '|' "
                   "|| lock || '|' || Sell_rate || '|' || [user] FROM new_item1 WHERE srno > 1 ORDER BY srno"),
              (Strings{"2|Bag|0|0|1.5|0|2|Admin", "3|Box|0|0|0|0|0|Admin", "4|Tin|0|0|3|0|4.25|Admin"}));
    EXPECT_EQ(s().lvnon_item1.Count(), 0);
    EXPECT_EQ(s().labnew_counter.Caption(), "0");
    EXPECT_EQ(s().LVNON_ITEM.Count(), 4);
    EXPECT_EQ(row(s().LVNON_ITEM, 4), (Strings{"4", "Tin", "3.00", "4.25"}));
    EXPECT_TRUE(s().LVNON_ITEM.Item(4).Selected());
    EXPECT_EQ(s().labcu1.Caption(), "4");
    EXPECT_EQ(s().PB.Value(), 4);
    EXPECT_EQ(s().txtitem_code.Text(), "5");
    EXPECT_TRUE(boxes().empty()) << last_box_text();

    // Nothing pending: nothing written, the last saved code proposed again.
    s().txtitem_code.setText("");
    click(s().cmdsave_non);
    EXPECT_EQ(count("non_item"), 4);
    EXPECT_EQ(s().txtitem_code.Text(), "5");
}

// The pending list is drawn from the items the tab keeps, and the save is
// handed those, never a price read back from a cell: a row whose cell shows
// another figure than its item is refused, red, with nothing written; shown
// as its item again, the item's prices are saved.
TEST_F(NonItemTest, WhatIsSavedIsThePendingItemsNeverACellReadBack) {
    open();
    add_item("2", "Bag", "1.5", "2");
    add_item("3", "Box", "3", "4.25");
    ASSERT_EQ(s().lvnon_item1.Count(), 2);
    EXPECT_EQ(row(s().lvnon_item1, 1), (Strings{"2", "Bag", rt::as_shown("1.50"), rt::as_shown("2.00")}));
    s().lvnon_item1.Item(2).setSubItem(3, rt::as_shown("9.00"));
    click(s().cmdsave_non);
    EXPECT_EQ(s().lvnon_item1.BackColor(), ui::vbRed);
    EXPECT_TRUE(s().lvnon_item1.Item(2).Selected());
    EXPECT_EQ(count("non_item"), 0);
    s().lvnon_item1.Item(2).setSubItem(3, rt::as_shown("4.25"));
    click(s().cmdsave_non);
    EXPECT_EQ(rows("SELECT item_code || '|' || cost_price || '|' || sell_price FROM non_item ORDER BY srno"),
              (Strings{"2|1.5|2", "3|3|4.25"}));
}

TEST_F(NonItemTest, SaveNeedsTheSettingsSaveRight) {
    give_sett("Master", "2 - Display", 1);
    open("Master");
    add_item("7", "Bag", "1", "2");
    click(s().cmdsave_non);
    EXPECT_EQ(box_texts(), Strings{"No Permission"});
    EXPECT_EQ(count("non_item"), 0);
    EXPECT_EQ(count("new_item1"), 0);
    EXPECT_EQ(s().lvnon_item1.Count(), 1) << "the pending item is kept";
}

// ---- saved items --------------------------------------------------------------

// Typing a saved code loads the item; Enter in the sell box changes it in
// both tables (an empty sell box writes 0.00).
TEST_F(NonItemTest, EditOfASavedItem) {
    store("5", "Bag", "1.5", "2");
    store("8", "Box", "1", "1");
    open();
    enter_code("5");
    EXPECT_EQ(s().txtitem.Text(), "Bag");
    EXPECT_EQ(s().txtcost_price.Text(), "1.50");
    EXPECT_EQ(s().txtsell_price.Text(), "2.00");
    EXPECT_TRUE(s().LVNON_ITEM.Item(1).Selected());

    s().txtitem.setText("Paper bag");
    focus(s().txtcost_price);
    type(s().txtcost_price, "0.5");
    focus(s().txtsell_price);
    key(s().txtsell_price, ui::vbKeyBack);  // the whole text was selected
    EXPECT_EQ(s().txtsell_price.Text(), "");
    enter(s());

    EXPECT_EQ(rows("SELECT item || '|' || cost_price || '|' || sell_price FROM non_item WHERE item_code = '5'"),
              Strings{"Paper bag|0.5|0"});
    EXPECT_EQ(rows("SELECT New_item || '|' || Cost_rate || '|' || Sell_rate FROM new_item1 WHERE Item_code = '5'"),
              Strings{"Paper bag|0.5|0"});
    EXPECT_EQ(count("non_item"), 2);
    EXPECT_EQ(s().lvnon_item1.Count(), 0);
    EXPECT_EQ(row(s().LVNON_ITEM, 1), (Strings{"5", "Paper bag", "0.50", "0.00"}));
    EXPECT_EQ(s().txtitem_code.Text(), "9");
    EXPECT_TRUE(s().txtitem_code.HasFocus());
}

// A price stored past what a figure holds (an infinity, 1e20, as another
// tool may leave it) loads as stored, as a lettered one does: no error,
// nothing read through a double.
TEST_F(NonItemTest, APriceNoFigureHoldsLoadsAsStored) {
    store("5", "Bag", "1.5", "2");
    write_unchecked("UPDATE non_item SET cost_price = 9e999, sell_price = 1e20 WHERE item_code = '5'");
    open();
    enter_code("5");
    for (const auto& t : box_texts()) EXPECT_NE(t.rfind("Error", 0), 0u) << t;
    EXPECT_EQ(s().txtitem.Text(), "Bag");
    EXPECT_EQ((Strings{s().txtcost_price.Text(), s().txtsell_price.Text()}), (Strings{"Inf", "1E+20"}));
}

// The code is compared as text: 05 is not the saved 5.
TEST_F(NonItemTest, SameValueWrittenOtherwiseIsANewCode) {
    store("5", "Bag", "1", "1");
    open();
    add_item("05", "Other bag", "1", "1");
    EXPECT_EQ(s().lvnon_item1.Count(), 1);
    EXPECT_EQ(rows("SELECT item FROM non_item"), Strings{"Bag"});
}

TEST_F(NonItemTest, DoubleClickLoadsTheSavedItem) {
    store("5", "Bag", "1.5", "2");
    open();
    dbl_click_item(s().LVNON_ITEM, 1);
    EXPECT_EQ((Strings{s().txtitem_code.Text(), s().txtitem.Text(), s().txtcost_price.Text(),
                       s().txtsell_price.Text()}),
              (Strings{"5", "Bag", "1.50", "2.00"}));
}

// Delete asks first; the item-master row stays.
TEST_F(NonItemTest, DeleteKeyAsksThenRemovesTheItem) {
    store("5", "Bag", "1", "1");
    store("6", "Box", "1", "1");
    open();
    click_item(s().LVNON_ITEM, 1);
    answers({ui::No});
    key(s().LVNON_ITEM, ui::vbKeyDelete);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Are You Sure You Want to Delete The Item Code  '5'");
    EXPECT_EQ(boxes()[0].title, "Delete Message");
    EXPECT_EQ(boxes()[0].buttons(), ui::YesNo);
    EXPECT_EQ(boxes()[0].icon(), ui::Exclamation);
    EXPECT_EQ(count("non_item"), 2);

    click_item(s().LVNON_ITEM, 1);
    answers({ui::Yes});
    key(s().LVNON_ITEM, ui::vbKeyDelete);
    EXPECT_EQ(rows("SELECT item_code FROM non_item"), Strings{"6"});
    EXPECT_EQ(count("new_item1"), 2);
    EXPECT_EQ(s().LVNON_ITEM.Count(), 1);
    EXPECT_EQ(s().labcu1.Caption(), "1");
}

// On a comma desktop the tab draws the prices "2,49"; an edit and a delete
// are handed the item as the tab read it from its row, so a name-only edit
// keeps the prices as stored and a delete goes through at the first press.
TEST_F(NonItemTest, OnACommaDesktopAnEditAndADeleteOfItemsWithCents) {
    store("5", "Bag", "2.49", "3.5");
    store("6", "Box", "1234.5", "0.75");
    rt::set_desktop_decimal_mark(',', ".");
    struct Point {
        ~Point() { rt::set_desktop_decimal_mark('.'); }
    } point;
    open();
    EXPECT_EQ(row(s().LVNON_ITEM, 2), (Strings{"6", "Box", "1234,50", "0,75"}));
    enter_code("5");
    EXPECT_EQ(s().txtcost_price.Text(), "2,49");
    s().txtitem.setText("Paper bag");
    focus(s().txtsell_price);
    enter(s());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(rows("SELECT item || '|' || cost_price || '|' || sell_price FROM non_item WHERE item_code = '5'"),
              Strings{"Paper bag|2.49|3.5"});
    click_item(s().LVNON_ITEM, 2);
    answers({ui::Yes});
    key(s().LVNON_ITEM, ui::vbKeyDelete);
    EXPECT_EQ(boxes().size(), 1u) << last_box_text();
    EXPECT_EQ(rows("SELECT item_code FROM non_item"), Strings{"5"});
}

// ---- two tills -------------------------------------------------------------------

namespace sp = settings_posting;

// The entry row's edit writes what was changed from what it showed, so
// another till's new name stays under this till's new price. A price
// another till changed since it was shown, an item it changed before this
// till deleted it, a code it saved while it was pending here: each refuses
// the save naming the item, nothing is written, and the lists and the entry
// row show the items as they are now; the change made again is saved.
TEST_F(NonItemTest, AnotherTillsChangesAreKeptOrTheItemNamed) {
    store("5", "Bag", "1", "2");
    store("6", "Box", "3", "4");
    db::Connection other;
    other.open("DSN=tavrin");
    auto at_other = [&](const sp::NonItem& now) { sp::edit_non_item(other, sp::read_non_item(other, now.code), now); };
    open();
    enter_code("5");
    at_other({"5", "Paper bag", "1", "2"});
    focus(s().txtsell_price);
    type(s().txtsell_price, "2.5");
    enter(s());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(rows("SELECT item || '|' || cost_price || '|' || sell_price FROM non_item WHERE item_code = '5'"),
              Strings{"Paper bag|1|2.5"});
    EXPECT_EQ(row(s().LVNON_ITEM, 1), (Strings{"5", "Paper bag", "1.00", "2.50"}));

    enter_code("5");
    at_other({"5", "Paper bag", "1", "3"});
    focus(s().txtsell_price);
    type(s().txtsell_price, "2.75");
    enter(s());
    EXPECT_EQ(box_texts(), Strings{sp::non_item_changed_elsewhere("5")});
    EXPECT_EQ(rows("SELECT sell_price FROM non_item WHERE item_code = '5'"), Strings{"3"});
    EXPECT_EQ(rows("SELECT Sell_rate FROM new_item1 WHERE Item_code = '5'"), Strings{"3"});
    EXPECT_EQ((Strings{s().txtitem_code.Text(), s().txtitem.Text(), s().txtsell_price.Text()}),
              (Strings{"5", "Paper bag", "3.00"}));
    EXPECT_EQ(row(s().LVNON_ITEM, 1), (Strings{"5", "Paper bag", "1.00", "3.00"}));
    ui::clear_shown_boxes();
    key(s().txtsell_price, ui::vbKeyHome);  // the focus stayed: the shown price typed over
    key(s().txtsell_price, ui::vbKeyEnd, ui::vbShiftMask);
    type(s().txtsell_price, "2.75");
    enter(s());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(rows("SELECT sell_price FROM non_item WHERE item_code = '5'"), Strings{"2.75"});

    // deleted as the list showed it before another till renamed it
    at_other({"6", "Tin box", "3", "4"});
    click_item(s().LVNON_ITEM, 2);
    answers({ui::Yes});
    key(s().LVNON_ITEM, ui::vbKeyDelete);
    EXPECT_EQ(box_texts(), (Strings{"Are You Sure You Want to Delete The Item Code  '6'",
                                    sp::non_item_changed_elsewhere("6")}));
    EXPECT_EQ(count("non_item"), 2);
    EXPECT_EQ(row(s().LVNON_ITEM, 2), (Strings{"6", "Tin box", "3.00", "4.00"}));

    // a pending code saved at another till: the rest stays pending
    ui::clear_shown_boxes();
    add_item("7", "Cup", "1", "1");
    add_item("8", "Mug", "2", "2");
    sp::save_non_items(other, {{"7", "Glass", "5.00", "5.00"}}, {"Master", "2026/12/12", "10:00:00"});
    click(s().cmdsave_non);
    EXPECT_EQ(box_texts(), Strings{sp::non_item_changed_elsewhere("7")});
    EXPECT_EQ(rows("SELECT item FROM non_item WHERE item_code IN ('7', '8')"), Strings{"Glass"});
    ASSERT_EQ(s().lvnon_item1.Count(), 1);
    EXPECT_EQ(row(s().lvnon_item1, 1), (Strings{"8", "Mug", "2.00", "2.00"}));
    EXPECT_EQ(s().labnew_counter.Caption(), "1");
    EXPECT_EQ(s().LVNON_ITEM.Count(), 3);
    EXPECT_EQ(s().labcu1.Caption(), "3");
    EXPECT_EQ(s().txtitem_code.Text(), "9");  // the code proposed stays
    ui::clear_shown_boxes();
    click(s().cmdsave_non);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(rows("SELECT item FROM non_item WHERE item_code = '8'"), Strings{"Mug"});
}

// ---- load and gauge --------------------------------------------------------------

TEST_F(NonItemTest, LoadProposesTheCodeAfterTheLastSaved) {
    open();
    EXPECT_EQ(s().labcu1.Caption(), "0");
    EXPECT_EQ(s().txtitem_code.Text(), "");
    EXPECT_EQ(s().txtcost_price.Text(), "0.00");

    store("3", "Bag", "1", "1");
    store("007", "Box", "1", "1");
    reopen();
    EXPECT_EQ(s().labcu1.Caption(), "2");
    EXPECT_EQ(s().PB.Value(), 2);
    EXPECT_EQ(s().txtitem_code.Text(), "8");
    EXPECT_TRUE(s().LVNON_ITEM.Item(2).Selected());
}

// More saved rows than the bar holds (decimal codes make it possible): the
// count is shown, the bar stops at its end.
TEST_F(NonItemTest, GaugeStopsAtItsEnd) {
    for (int i = 1; i <= 105; ++i)
        database::conn().exec("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES (?, 'x', 1, 1)",
                              rt::num_text(i * 0.5));
    open();
    EXPECT_EQ(s().labcu1.Caption(), "105");
    EXPECT_EQ(s().PB.Value(), 100);
    EXPECT_EQ(s().txtitem_code.Text(), "53.5");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// Choosing the tab lays it out from the window's width.
TEST_F(NonItemTest, LayoutFollowsTheWindowWidth) {
    open();
    EXPECT_TRUE(s().txtitem_code.HasFocus());
    const float w = s().LVNON_ITEM.Width();
    EXPECT_EQ(w, s().Width() >= 15500 ? 11500 : 10000);
    EXPECT_EQ(s().lvnon_item1.Width(), w);
    EXPECT_FLOAT_EQ(s().LVNON_ITEM.ColumnWidth(2), w / 6 * 3 - 400);
    EXPECT_FLOAT_EQ(s().txtitem.Width(), w / 6 * 3 - 400);
    EXPECT_FLOAT_EQ(s().txtitem_code.Top(), s().lvnon_item1.Top() + s().lvnon_item1.Height() +
                                                 s().labitem_code.Height());
    EXPECT_FLOAT_EQ(s().labcurrent_counter.Left(), s().LVNON_ITEM.Left() + w + 200);
}

}  // namespace
