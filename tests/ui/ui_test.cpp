// The window toolkit layer driven through the test harness on a test window.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/rt/error.h"
#include "support/ui_harness.h"
#include "platform/ui/control_as.h"
#include "platform/ui/list_rows.h"
#include "tests/ui/frmtest.h"

using namespace testing_support;

namespace {

class UiLayer : public UiTest {};

// The entries of the log that start with one of the prefixes, in order.
std::vector<std::string> only(const std::vector<std::string>& log, std::initializer_list<std::string> prefixes) {
    std::vector<std::string> out;
    for (auto& l : log)
        for (auto& p : prefixes)
            if (l.rfind(p, 0) == 0) { out.push_back(l); break; }
    return out;
}

int error_number(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number;
    }
    return 0;
}

TEST_F(UiLayer, TouchLoadsHiddenOnceAndUnloadGivesAFreshInstance) {
    EXPECT_FALSE(frmtest_loaded());
    auto& f = frmtest();
    EXPECT_TRUE(frmtest_loaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.log, std::vector<std::string>{"Form_Load"});
    EXPECT_EQ(&frmtest(), &f);
    f.labstatus.setCaption("x");
    f.Unload();
    EXPECT_FALSE(frmtest_loaded());
    EXPECT_EQ(frmtest().labstatus.Caption(), "");
    EXPECT_EQ(frmtest().log, std::vector<std::string>{"Form_Load"});
    EXPECT_EQ(&ui::form_by_name("frmtest"), &frmtest());
    EXPECT_EQ(error_number([] { ui::form_by_name("frmnothing"); }), 9);
}

TEST_F(UiLayer, AWindowMadeAheadIsNotLoadedUntilTouchedAndThenLoadsAsAFreshOne) {
    const int made = frmtest::made;
    frmtest_make_ahead();
    frmtest_make_ahead();  // one is enough
    EXPECT_EQ(frmtest::made, made + 1);
    EXPECT_FALSE(frmtest_loaded());
    EXPECT_TRUE(ui::loaded_forms().empty());

    auto& f = frmtest();  // takes the one made ahead and loads it
    EXPECT_EQ(frmtest::made, made + 1);
    EXPECT_EQ(f.log, std::vector<std::string>{"Form_Load"});
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(ui::loaded_forms(), std::vector<ui::Form*>{&f});
    frmtest_make_ahead();  // loaded: nothing is made
    EXPECT_EQ(frmtest::made, made + 1);

    f.labstatus.setCaption("x");
    f.Unload();
    frmtest_make_ahead();
    EXPECT_EQ(frmtest::made, made + 2);
    EXPECT_EQ(frmtest().labstatus.Caption(), "");
    EXPECT_EQ(frmtest::made, made + 2);

    frmtest().Unload();
    frmtest_make_ahead();
    ui::reset_forms();  // forgets the one made ahead too
    frmtest();
    EXPECT_EQ(frmtest::made, made + 4);
}

// A window used again: its unloaded instance, once no handler of it runs,
// becomes the one made ahead, cleared by the window's function and by the
// layer as a new one (not loaded, hidden, no focus anywhere); its next load
// and show run as a new window's. reset_forms deletes it.
TEST_F(UiLayer, AWindowUsedAgainIsClearedIntoTheOneMadeAheadAndLoadsAsANewOne) {
    frmtestdlg_reuse(true);
    struct Off {
        ~Off() { frmtestdlg_reuse(false); }
    } off;
    auto& d = frmtestdlg();
    d.window()->setProperty("used", true);
    d.Show();
    d.labcheck.setCaption("4");
    type(d.txtanswer, "yes");
    ASSERT_TRUE(d.txtanswer.HasFocus());
    click(d.cmdexit);  // unloads itself in its handler: used again once it has ended
    EXPECT_FALSE(frmtestdlg_loaded());

    auto& again = frmtestdlg();
    EXPECT_TRUE(again.window()->property("used").toBool());
    EXPECT_EQ(again.txtanswer.Text(), "");
    EXPECT_EQ(again.labcheck.Caption(), "");
    EXPECT_FALSE(again.Visible());
    EXPECT_EQ(again.ActiveControl(), nullptr);
    EXPECT_FALSE(again.txtanswer.HasFocus());
    EXPECT_EQ(only(frmtest().log, {"frmtestdlg"}),
              (std::vector<std::string>{"frmtestdlg Form_Load", "frmtestdlg Form_Load"}));
    again.Show();
    EXPECT_EQ(again.ActiveControl(), &again.txtanswer);  // its first show puts the focus where a new one's goes
    EXPECT_FALSE(again.cmdexit.HasFocus());

    ui::reset_forms();
    EXPECT_FALSE(frmtestdlg().window()->property("used").toBool());
    frmtestdlg_reuse(false);
    frmtestdlg().window()->setProperty("used", true);
    frmtestdlg().Unload();
    EXPECT_FALSE(frmtestdlg().window()->property("used").toBool());  // made anew again
}

// Made ahead, a window has its native window and its widgets' first move
// and resize events before it is needed, so that its show does less; it
// shows as a window made at its load does: the same steps, each widget
// where its load put it.
TEST_F(UiLayer, AWindowMadeAheadIsReadyToShowAndShowsAsOneMadeAtItsLoad) {
    struct Seen {
        std::vector<std::string> log;
        QRect status;
        bool created_before_show = false;
    };
    auto show = [](bool ahead) {
        Seen s;
        ui::reset_forms();
        if (ahead) frmtest_make_ahead();
        auto& f = frmtest();
        s.created_before_show = f.window()->testAttribute(Qt::WA_WState_Created);
        f.labstatus.Move(120, 240, 3000, 300);  // moved after it was made
        f.Show();
        s.log = f.log;
        s.status = f.labstatus.widget()->geometry();
        return s;
    };
    const Seen made_at_load = show(false), made_ahead = show(true);
    EXPECT_FALSE(made_at_load.created_before_show);
    EXPECT_TRUE(made_ahead.created_before_show);
    EXPECT_EQ(made_ahead.log, made_at_load.log);
    EXPECT_EQ(made_ahead.status, made_at_load.status);
    EXPECT_EQ(made_ahead.status.size(), QSize(200, 20));
}

// Code shared by windows finds a control by its name as the kind it uses;
// a missing name or another kind is error 424, not a crash.
TEST_F(UiLayer, AControlFoundByNameIsOfItsKindOrError424) {
    auto& f = frmtest();
    EXPECT_EQ(&ui::control_as<ui::TextBox>(f, "txtcode"), &f.txtcode);
    EXPECT_EQ(&ui::control_as<ui::ListView>(f, "lvcart"), &f.lvcart);
    for (const char* wrong : {"txtnone", "labtitle"}) {
        try {
            ui::control_as<ui::TextBox>(f, wrong);
            ADD_FAILURE() << wrong << " was found as a text box";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, 424);
            EXPECT_EQ(e.description, std::string("Object required: frmtest.") + wrong);
        }
    }
}

TEST_F(UiLayer, QueryUnloadCanCancelTheUnload) {
    frmtest().labstatus.setCaption("busy");
    frmtest().Unload();
    EXPECT_TRUE(frmtest_loaded());
    EXPECT_EQ(frmtest().log.back(), "Form_QueryUnload 1");
    frmtest().labstatus.setCaption("");
    frmtest().Unload();
    EXPECT_FALSE(frmtest_loaded());
}

TEST_F(UiLayer, FirstShowResizesActivatesAndFocusesTheFirstControl) {
    frmtest().Show();
    EXPECT_TRUE(frmtest().Visible());
    EXPECT_EQ(frmtest().log, (std::vector<std::string>{"Form_Load", "Form_Resize", "Form_Activate", "txtcode_GotFocus"}));
    EXPECT_EQ(frmtest().ActiveControl(), &frmtest().txtcode);
    // every window and control carries its name for accessibility tools
    EXPECT_EQ(frmtest().window()->objectName(), "frmtest");
    EXPECT_EQ(frmtest().window()->accessibleName(), "frmtest");
    for (ui::Control* c : frmtest().controls())
        if (c->widget()) {
            EXPECT_EQ(c->widget()->objectName().toStdString(), c->Name());
            EXPECT_EQ(c->widget()->accessibleName().toStdString(), c->Name());
        }
}

TEST_F(UiLayer, TypingDeliversKeyDownKeyPressChangePerKeyAndASwallowedKeyChangesNothing) {
    frmtest().Show();
    frmtest().log.clear();
    type(frmtest().txtcode, "1a2");
    EXPECT_EQ(frmtest().txtcode.Text(), "12");
    EXPECT_EQ(frmtest().log, (std::vector<std::string>{
                                 "txtcode_KeyDown 49", "txtcode_KeyPress 49", "txtcode_Change 1",
                                 "txtcode_KeyDown 65", "txtcode_KeyPress 97",
                                 "txtcode_KeyDown 50", "txtcode_KeyPress 50", "txtcode_Change 12"}));
    frmtest().log.clear();
    press(frmtest(), ui::vbKeyBack);
    EXPECT_EQ(frmtest().txtcode.Text(), "1");
    EXPECT_EQ(frmtest().log, (std::vector<std::string>{"txtcode_KeyDown 8", "txtcode_KeyPress 8", "txtcode_Change 1"}));
}

TEST_F(UiLayer, TextBoxChangesOnlyOnADifferentTextAndLabelOnEveryWrite) {
    auto& f = frmtest();
    f.txtcode.setText("7");
    f.txtcode.setText("7");
    f.labstatus.setCaption("a");
    f.labstatus.setCaption("a");
    EXPECT_EQ(only(f.log, {"txtcode_Change", "labstatus_Change"}),
              (std::vector<std::string>{"txtcode_Change 7", "labstatus_Change a", "labstatus_Change a"}));
}

TEST_F(UiLayer, MaxLengthAndPassword) {
    frmtest().Show();
    type(frmtest().txtpw, "secret-words");
    EXPECT_EQ(frmtest().txtpw.Text(), "secret-w");
    EXPECT_EQ(frmtest().txtpw.PasswordChar(), "*");
}

TEST_F(UiLayer, EnterChainMovesFocusLostBeforeGotAndFillsTheList) {
    auto& f = frmtest();
    f.Show();
    f.log.clear();
    type(f.txtcode, "101");
    enter(f);
    EXPECT_EQ(f.ActiveControl(), &f.txtqty);
    EXPECT_EQ(only(f.log, {"txtcode_LostFocus", "txtqty_GotFocus"}),
              (std::vector<std::string>{"txtcode_LostFocus", "txtqty_GotFocus"}));
    // the quantity box got "1" selected whole: typing replaces it
    EXPECT_EQ(f.txtqty.SelStart(), 0);
    EXPECT_EQ(f.txtqty.SelLength(), 1);
    type(f, "5");
    EXPECT_EQ(f.txtqty.Text(), "5");
    enter(f);
    ASSERT_EQ(f.lvcart.Count(), 1);
    EXPECT_EQ(f.lvcart.Item(1).Text(), "101");
    EXPECT_EQ(f.lvcart.Item(1).SubItem(1), "Item 101");
    EXPECT_EQ(f.lvcart.Item(1).SubItem(2), "5");
    EXPECT_EQ(f.ActiveControl(), &f.txtcode);
    EXPECT_EQ(f.txtcode.Text(), "");
}

TEST_F(UiLayer, ALostFocusHandlerThatTakesTheFocusBackWins) {
    auto& f = frmtest();
    f.Show();
    f.log.clear();
    type(f.txtcode, "999");
    enter(f);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Incorrect Item Code"});
    EXPECT_EQ(f.ActiveControl(), &f.txtcode);
    EXPECT_EQ(only(f.log, {"txtcode_LostFocus", "txtqty_", "txtcode_GotFocus"}),
              (std::vector<std::string>{"txtcode_LostFocus", "txtcode_GotFocus"}));
    // SetFocus on the control that has it runs nothing
    f.log.clear();
    f.txtcode.SetFocus();
    EXPECT_TRUE(f.log.empty());
}

TEST_F(UiLayer, TabFollowsTabOrderSkippingHiddenControlsAndOtherPages) {
    auto& f = frmtest();
    f.Show();
    std::vector<std::string> seen;
    for (int i = 0; i < 14; ++i) {
        tab(f);
        seen.push_back(f.ActiveControl()->Name());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"txtqty", "txtpw", "cmbpay", "cmbcust", "cmdsave", "cmdopen",
                                              "lvcart", "dtdate", "dttime", "optcash", "optcard", "chkprint",
                                              "sstab", "hs"}));
    tab(f);
    EXPECT_EQ(f.ActiveControl(), &f.txtcode);  // wraps round; cmdtra hidden, txtnote on page 1
    tab(f, true);
    EXPECT_EQ(f.ActiveControl(), &f.hs);
    f.sstab.setTab(1);  // the page's box joins the order, between the tabs and hs
    tab(f, true);
    EXPECT_EQ(f.ActiveControl(), &f.txtnote);
    f.txtqty.setTabIndex(100);  // TabIndex decides, not the order of creation
    f.txtcode.SetFocus();
    tab(f);
    EXPECT_EQ(f.ActiveControl(), &f.txtpw);
}

TEST_F(UiLayer, ButtonGetsFocusBeforeClickAndMessageBoxAnswersDecide) {
    struct Case { int answer; const char* status; };
    for (Case c : {Case{ui::Yes, "saved"}, Case{ui::No, "not saved"}}) {
        auto& f = frmtest();
        f.Show();
        f.log.clear();
        answers({c.answer});
        click(f.cmdsave);
        EXPECT_EQ(only(f.log, {"txtcode_LostFocus", "cmdsave_"}),
                  (std::vector<std::string>{"txtcode_LostFocus", "cmdsave_GotFocus", "cmdsave_Click"}));
        EXPECT_EQ(f.labstatus.Caption(), c.status);
        ASSERT_FALSE(boxes().empty());
        EXPECT_EQ(boxes().back().text, "Do You Want To Save");
        EXPECT_EQ(boxes().back().title, "Message");
        EXPECT_EQ(boxes().back().buttons(), ui::YesNo);
        EXPECT_EQ(boxes().back().icon(), ui::Question);
        f.Unload();
    }
    // setting Value presses the button without moving the focus
    frmtest().Show();
    frmtest().log.clear();
    answers({ui::Yes});
    frmtest().cmdsave.setValue(true);
    EXPECT_EQ(frmtest().log.front(), "cmdsave_Click");
    EXPECT_EQ(frmtest().ActiveControl(), &frmtest().txtcode);
}

TEST_F(UiLayer, EnterOnAFocusedButtonClicksIt) {
    auto& f = frmtest();
    f.Show();
    enter(f);  // empty code box: the focus goes to the save button
    EXPECT_EQ(f.ActiveControl(), &f.cmdsave);
    answers({ui::Yes});
    enter(f);
    EXPECT_EQ(f.labstatus.Caption(), "saved");
}

TEST_F(UiLayer, ComboBoxes) {
    auto& f = frmtest();
    f.Show();
    EXPECT_EQ(f.cmbpay.ListIndex(), -1);
    f.cmbpay.setText("card");  // an entry: selected, Click runs
    EXPECT_EQ(f.cmbpay.Text(), "Card");
    EXPECT_EQ(f.cmbpay.ListIndex(), 1);
    EXPECT_EQ(f.log.back(), "cmbpay_Click Card");
    EXPECT_EQ(error_number([&] { f.cmbpay.setText("Cheque"); }), 383);
    EXPECT_EQ(f.cmbpay.Text(), "Card");
    pick(f.cmbpay, "Credit");
    EXPECT_EQ(f.log.back(), "cmbpay_Click Credit");
    EXPECT_EQ(f.ActiveControl(), &f.cmbpay);
    f.cmbpay.setListIndex(0);
    EXPECT_EQ(f.log.back(), "cmbpay_Click Cash");
    EXPECT_EQ(error_number([&] { f.cmbpay.setListIndex(3); }), 380);
    // editable: typing and code both run Change; any text is allowed
    type(f.cmbcust, "Al");
    EXPECT_EQ(f.cmbcust.Text(), "Al");
    EXPECT_EQ(f.cmbcust.ListIndex(), -1);
    EXPECT_EQ(only(f.log, {"cmbcust_Change"}), (std::vector<std::string>{"cmbcust_Change A", "cmbcust_Change Al"}));
    f.cmbcust.setText("Bob");
    EXPECT_EQ(f.cmbcust.ListIndex(), 1);
    EXPECT_EQ(f.cmbcust.ListCount(), 2);
    EXPECT_EQ(f.cmbcust.List(0), "Anne");
}

TEST_F(UiLayer, ListViewFindSortCheckAndColours) {
    auto& f = frmtest();
    auto& lv = f.lvcart;
    EXPECT_FALSE(lv.SelectedItem().valid());
    for (auto [code, name, key] : {std::tuple{"305", "Soap", "b"}, {"101", "rice", "c"}, {"2001", "Tea", "a"}}) {
        auto it = lv.Add(code);
        it.setSubItem(1, name);
        it.setSubItem(3, key);
    }
    EXPECT_EQ(lv.Count(), 3);
    EXPECT_EQ(lv.SelectedItem().Text(), "305");  // the first row is selected
    EXPECT_EQ(lv.ColumnWidth(4), 0);
    EXPECT_EQ(lv.ColumnLeft(3), 4200);
    EXPECT_EQ(lv.ColumnAlignment(3), ui::lvwColumnRight);
    // find: whole text ignoring case, or its beginning
    struct Find { const char* text; int match; int index; };
    for (Find c : {Find{"101", ui::lvwWhole, 2}, {"10", ui::lvwWhole, 0}, {"10", ui::lvwPartial, 2},
                   {"2001", ui::lvwWhole, 3}, {"9", ui::lvwPartial, 0}}) {
        auto it = lv.FindItem(c.text, c.match);
        EXPECT_EQ(it.valid() ? it.Index() : 0, c.index) << c.text;
    }
    // sort by the hidden key column, then by the name (case ignored)
    lv.setSortKey(3);
    lv.setSorted(true);
    EXPECT_EQ(lv.Item(1).Text(), "2001");
    EXPECT_EQ(lv.Item(3).Text(), "101");
    f.Show();
    click_column(lv, 2);
    EXPECT_EQ(f.log.back(), "lvcart_ColumnClick 2");
    EXPECT_EQ(lv.Item(1).SubItem(1), "rice");
    EXPECT_EQ(lv.Item(2).SubItem(1), "Soap");
    // the user's tick runs ItemCheck; the handler colours the row red
    check(lv, 2);
    EXPECT_EQ(f.log.back(), "lvcart_ItemCheck 305 on");
    EXPECT_TRUE(lv.Item(2).Checked());
    EXPECT_EQ(lv.Item(2).ForeColor(), ui::vbRed);
    EXPECT_EQ(lv.Item(2).SubItemForeColor(3), ui::vbRed);
    EXPECT_EQ(lv.Item(1).ForeColor(), ui::vbBlack);
    // a coloured row keeps its colours and its other texts when a text changes
    lv.Item(2).setSubItem(1, "Soap bar");
    EXPECT_EQ(lv.Item(2).SubItem(1), "Soap bar");
    EXPECT_EQ(lv.Item(2).Text(), "305");
    EXPECT_EQ(lv.Item(2).SubItem(3), "b");
    EXPECT_EQ(lv.Item(2).SubItemForeColor(3), ui::vbRed);
    std::size_t n = f.log.size();
    lv.Item(1).setChecked(true);  // from code: no event
    EXPECT_EQ(f.log.size(), n);
    click_item(lv, 3);
    EXPECT_EQ(lv.SelectedItem().Index(), 3);
    lv.Remove(1);
    EXPECT_EQ(lv.Count(), 2);
    EXPECT_EQ(error_number([&] { lv.Item(3); }), 35600);
    EXPECT_EQ(error_number([&] { lv.Item(1).SubItem(4); }), 380);
    lv.Clear();
    EXPECT_EQ(lv.Count(), 0);
    EXPECT_EQ(error_number([&] { lv.SelectedItem().Text(); }), 91);
}

// A list's revision moves on with whatever may change what its rows read
// (a row added, removed or sorted, a cell's text, the list emptied, a
// column added, a fill run to its end), and with nothing that only reads
// the rows, selects, ticks or colours them: a reader keeping what it read
// of the rows reads them again when it moved.
TEST_F(UiLayer, AListsRevisionMovesOnWithWhatChangesItsRowsOnly) {
    auto& f = frmtest();
    auto& lv = f.lvcart;
    for (const char* code : {"305", "101", "2001"}) lv.Add(code, {"name " + std::string(code)});
    f.Show();
    struct Step {
        const char* what;
        std::function<void()> run;
        bool moves;
    };
    const std::vector<Step> steps = {
        {"read", [&] { (void)lv.Item(2).SubItem(1), (void)lv.FindItem("101"), (void)lv.Count(); }, false},
        {"select", [&] { lv.setSelectedItem(lv.Item(3)); }, false},
        {"user's click", [&] { click_item(lv, 2); }, false},
        {"tick", [&] { lv.Item(1).setChecked(true); }, false},
        {"colour", [&] { lv.Item(1).setForeColor(ui::vbRed), lv.Item(1).setSubItemForeColor(1, ui::vbRed); }, false},
        {"bold", [&] { lv.Item(2).setBold(true); }, false},
        {"brought into view", [&] { lv.Item(3).EnsureVisible(); }, false},
        {"row added", [&] { lv.Add("7"); }, true},
        {"row added with its cells", [&] { lv.Add("8", {"Tea"}); }, true},
        {"row added from its cells", [&] { lv.AddRow({"9", "Oil"}); }, true},
        {"text set", [&] { lv.Item(1).setText("306"); }, true},
        {"same text set", [&] { lv.Item(1).setText("306"); }, true},
        {"cell set", [&] { lv.Item(2).setSubItem(2, "4"); }, true},
        {"row removed", [&] { lv.Remove(1); }, true},
        {"sorted", [&] { lv.setSorted(true); }, true},
        {"sorted by another column", [&] { lv.setSortKey(1); }, true},
        {"user's sort", [&] { click_column(lv, 2); }, true},
        {"emptied", [&] { lv.Clear(); }, true},
        // the fill runs after this step has returned (each time from a
        // copy of itself): its count is its own, shared by the copies
        {"filled from the event loop",
         [&] {
             lv.fill_later([&lv, left = std::make_shared<int>(3)] {
                 lv.Add(std::string("x").append(std::to_string(*left)));
                 return --*left > 0;
             });
         },
         true},
        {"column added", [&] { lv.AddColumn("more", 500); }, true},
    };
    for (const Step& step : steps) {
        const unsigned before = lv.Revision();
        step.run();
        EXPECT_EQ(lv.Revision() != before, step.moves) << step.what;
        EXPECT_FALSE(lv.filling()) << step.what;  // a fill runs to its end before its revision is read
    }
    EXPECT_EQ(lv.Count(), 3);
}

// A row added with its cells reads as one added cell by cell: the same
// texts, unset cells empty, the first row selected, no event; more cells
// than columns is refused like a sub-item beyond the last column.
TEST_F(UiLayer, ListViewRowsAddedWithTheirCellsReadAsRowsFilledCellByCell) {
    auto& f = frmtest();
    auto& lv = f.lvcart;
    const int columns = lv.ColumnCount();
    ASSERT_GE(columns, 4);
    std::vector<std::string> cells(std::size_t(columns - 1));
    cells[0] = "Soap";
    cells[2] = "b";
    auto one = lv.Add("305");
    for (std::size_t c = 0; c < cells.size(); ++c)
        if (!cells[c].empty()) one.setSubItem(int(c + 1), cells[c]);
    const std::size_t events = f.log.size();
    auto two = lv.Add("305", cells);
    EXPECT_EQ(f.log.size(), events);
    EXPECT_EQ(lv.Count(), 2);
    EXPECT_EQ(lv.SelectedItem().Index(), 1);
    for (int c = 1; c < columns; ++c) EXPECT_EQ(two.SubItem(c), one.SubItem(c)) << c;
    EXPECT_EQ(two.SubItem(2), "");
    EXPECT_EQ(error_number([&] { lv.Add("9", std::vector<std::string>(std::size_t(columns), "x")); }), 380);
    EXPECT_EQ(lv.Count(), 2);
    // plain ASCII, Latin-1 letters, letters beyond Latin-1, and a row longer
    // than 127 characters read back as they were given
    const std::string wide(150, 'w');
    const std::vector<std::vector<std::string>> rows = {
        {"A-1", "Soap", "", "12.50"},
        {"B-2", "Caf\xc3\xa9 cr\xc3\xa8me", "", "\xc3\x9c"},
        {"C-3", "\xe2\x82\xb9 100", "\xd0\x96", ""},
        {"D-4", wide, "", wide + "x"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> sub(row.begin() + 1, row.end());
        sub.resize(std::size_t(columns - 1));
        auto added = lv.Add(row[0], sub);
        EXPECT_EQ(added.Text(), row[0]);
        for (int c = 1; c < columns; ++c) EXPECT_EQ(added.SubItem(c), sub[std::size_t(c - 1)]) << row[0] << " " << c;
    }
}

// A long list holds less: the texts of a repeating column once for all
// rows, a second cell the same as the first once, no empty cells at a row's
// end. What the rows give, find, sort by and change reads as given.
TEST_F(UiLayer, ListViewRowsHeldSmallReadAsGiven) {
    auto& f = frmtest();
    auto& lv = f.lvcart;
    const int columns = lv.ColumnCount();
    ASSERT_GE(columns, 4);
    lv.setRepeatingColumn(2);
    struct Given { std::string text, twin, name, last; };
    const std::vector<Given> given = {
        {"00003", "00003", "Cash Customer", ""}, {"00001", "00001", "Ann", "9.50"},
        {"00002", "x2", "Cash Customer", ""},    {"00004", "00004", "M\xc3\xbcller", ""},
        {"00005", "00005", "", ""},              {"00006", "", "Ann", ""},
    };
    auto cells = [&](const Given& g) {
        std::vector<std::string> sub(std::size_t(columns - 1));
        sub[0] = g.twin;
        sub[1] = g.name;
        sub[2] = g.last;
        return sub;
    };
    auto reads_as_given = [&](const std::string& when) {
        ASSERT_EQ(lv.Count(), int(given.size())) << when;
        for (const Given& g : given) {
            ui::ListItem row = lv.FindItem(g.text, ui::lvwWhole);
            ASSERT_TRUE(row.valid()) << when << " " << g.text;
            EXPECT_EQ(row.SubItem(1), g.twin) << when << " " << g.text;
            EXPECT_EQ(row.SubItem(2), g.name) << when << " " << g.text;
            EXPECT_EQ(row.SubItem(3), g.last) << when << " " << g.text;
            for (int c = 4; c < columns; ++c) EXPECT_EQ(row.SubItem(c), "") << when << " " << g.text;
        }
    };
    for (const Given& g : given) lv.Add(g.text, cells(g));
    reads_as_given("added");
    // sorted by the repeating column, case ignored, equal names in their order
    lv.setSortKey(2);
    lv.setSorted(true);
    std::vector<std::string> order;
    for (int i = 1; i <= lv.Count(); ++i) order.push_back(lv.Item(i).Text());
    EXPECT_EQ(order, (std::vector<std::string>{"00005", "00001", "00006", "00003", "00002", "00004"}));
    lv.setSorted(false);
    // a cell changed changes that cell alone
    lv.FindItem("00003", ui::lvwWhole).setSubItem(2, "Bob");
    lv.FindItem("00001", ui::lvwWhole).setText("00007");
    EXPECT_EQ(lv.FindItem("00007", ui::lvwWhole).SubItem(1), "00001");
    EXPECT_EQ(lv.FindItem("00002", ui::lvwWhole).SubItem(2), "Cash Customer");
    EXPECT_EQ(lv.FindItem("00003", ui::lvwWhole).SubItem(2), "Bob");
    EXPECT_EQ(lv.FindItem("00006", ui::lvwWhole).SubItem(2), "Ann");
    // emptied and filled again: the same texts read alike
    lv.Clear();
    for (const Given& g : given) lv.Add(g.text, cells(g));
    reads_as_given("filled again");
}

// A row written in figures, dates and times only is held in half bytes,
// the lengths of its short cells too: what such rows give, show, find and
// sort by reads as given beside rows held otherwise, also after a cell of
// one changed (longer, emptied) or was coloured.
TEST_F(UiLayer, ListViewRowsOfFiguresReadAsGiven) {
    auto& f = frmtest();
    ui::ListView lv{&f, "lvfigures"};
    for (const char* header : {"No", "No again", "Date", "Time", "Amount", "Note"}) lv.AddColumn(header, 1000);
    lv.setRepeatingColumn(2);
    std::vector<std::vector<std::string>> rows = {
        {"00001", "00001", "12/12/2023", " 08:00:00", "17,544.00", ""},  // the second cell as the first
        {"00002", "x", "12/12/2023", "", "-1.50", "3"},                 // a letter: a byte a character
        {"0123456789 ,.:/-", "", "", "", "", "1"},                        // every such character, 16 of them
        {"123456789012345", "1", "", "", "", "1"},                        // a cell of 15
        {"", "", "13/12/2023", "", "", "7"},                              // no first text
        {"9", "", "", "", "", ""},
        {"10", "10", "", "", "", ""},
        {std::string(70000, 'w'), "", "", "", "", "4"},  // larger than a slab of rows
        {"11", "", "14/12/2023", "", "", ""},
    };
    for (const auto& row : rows) lv.AddRow(row);
    auto* m = static_cast<QTreeView*>(lv.widget())->model();
    auto reads_as_given = [&](const std::string& when) {
        ASSERT_EQ(lv.Count(), int(rows.size())) << when;
        for (int i = 0; i < lv.Count(); ++i) {
            const auto& row = rows[std::size_t(i)];
            ui::ListItem item = lv.Item(i + 1);
            EXPECT_EQ(item.Text(), row[0]) << when << ", row " << i;
            for (int c = 1; c < int(row.size()); ++c)
                EXPECT_EQ(item.SubItem(c), row[std::size_t(c)]) << when << ", row " << i << ", column " << c;
            // what the view shows: a cell never given a text shows none
            for (int c = 0; c < int(row.size()); ++c) {
                const QVariant shown = m->index(i, c).data();
                if (c == 0 || !row[std::size_t(c)].empty()) {
                    EXPECT_EQ(shown.toString().toStdString(), row[std::size_t(c)]) << when << ", row " << i << ", column " << c;
                } else {
                    EXPECT_FALSE(shown.isValid()) << when << ", row " << i << ", column " << c;
                }
            }
            if (!row[0].empty()) {
                EXPECT_EQ(lv.FindItem(row[0]).Index(), i + 1) << when << ", row " << i;
            }
        }
    };
    reads_as_given("added");

    // a cell made longer than the row's block, a cell emptied, a row coloured
    // and then changed
    lv.Item(1).setSubItem(5, "a note longer than the row was");
    rows[0][5] = "a note longer than the row was";
    lv.Item(6).setSubItem(4, "123,456,789,012.00");
    rows[5][4] = "123,456,789,012.00";
    lv.Item(7).setForeColor(ui::vbRed);
    lv.Item(7).setSubItem(1, "11");
    rows[6][1] = "11";
    EXPECT_EQ(lv.Item(7).ForeColor(), ui::vbRed);
    reads_as_given("changed");
    lv.Item(4).setSubItem(1, "");  // given, empty: shown as an empty text
    EXPECT_EQ(lv.Item(4).SubItem(1), "");
    EXPECT_TRUE(m->index(3, 1).data().isValid());
    rows[3][1] = "";
    EXPECT_EQ(lv.Item(4).SubItem(5), "1");

    // sorted by a column of figures, ignoring case, equal texts in their order
    lv.setSortKey(0);
    lv.setSortOrder(ui::lvwDescending);
    lv.setSorted(true);
    std::vector<std::string> order, expected;
    for (int i = 1; i <= lv.Count(); ++i) order.push_back(lv.Item(i).Text());
    for (const auto& row : rows) expected.push_back(row[0]);
    std::stable_sort(expected.begin(), expected.end(), std::greater<>());
    EXPECT_EQ(order, expected);
}

// A long list filled from rows whose repeating column comes back after many
// other texts, row by row (Add) and whole rows (AddRow) alike, emptied and
// filled again from the memory the first one gave back, reads as given each
// time; what is kept for the next list stays within its bound.
TEST_F(UiLayer, ListViewLongListsFilledAgainReadAsGiven) {
    auto& f = frmtest();
    auto& lv = f.lvcart;
    const int columns = lv.ColumnCount();
    ASSERT_GE(columns, 4);
    lv.setRepeatingColumn(2);
    const std::vector<std::string> names = {"Cash Customer", "Ann", "Bob", "M\xc3\xbcller", "Cy", "Di", "Ed", ""};
    constexpr int kRows = 40000;
    auto row_of = [&](char mark, int i) {
        std::vector<std::string> cells(std::size_t(columns), "");
        cells[0] = mark + std::to_string(100000 + i);
        cells[1] = i % 3 == 0 ? cells[0] : std::string("t").append(std::to_string(i));
        cells[2] = names[std::size_t(i * 5 + i / 7) % names.size()];
        cells[3] = std::to_string(i) + ".50";
        return cells;
    };
    auto fill = [&](char mark) {
        for (int i = 0; i < kRows; ++i) {
            std::vector<std::string> cells = row_of(mark, i);
            if (i % 2 == 0) {
                lv.AddRow(cells);
            } else {
                const std::string text = cells[0];
                cells.erase(cells.begin());
                lv.Add(text, cells);
            }
        }
    };
    auto reads_as_given = [&](char mark) {
        ASSERT_EQ(lv.Count(), kRows) << mark;
        for (int i = 0; i < kRows; i += 997) {
            const std::vector<std::string> cells = row_of(mark, i);
            ui::ListItem item = lv.Item(i + 1);
            EXPECT_EQ(item.Text(), cells[0]) << mark << i;
            for (int c = 1; c < columns; ++c) EXPECT_EQ(item.SubItem(c), cells[std::size_t(c)]) << mark << i << " " << c;
        }
    };
    fill('A');
    reads_as_given('A');
    lv.Clear();
    const std::size_t kept = ui::kept_slab_bytes();
    EXPECT_GT(kept, 0u);
    EXPECT_LE(kept, std::size_t(16) << 20);
    fill('B');
    EXPECT_LT(ui::kept_slab_bytes(), kept);  // the new list took them
    reads_as_given('B');
    lv.Clear();
    EXPECT_LE(ui::kept_slab_bytes(), std::size_t(16) << 20);
    ui::give_back_kept_slabs();
    EXPECT_EQ(ui::kept_slab_bytes(), 0u);
    fill('C');
    reads_as_given('C');
}

TEST_F(UiLayer, TimersTickOnlyWhenTheTestSaysSoAndReadTheSetClock) {
    auto& f = frmtest();
    rt::set_clock(rt::DateTime{{2026, 12, 12}, {9, 5, 7}});
    EXPECT_TRUE(tick(f, "tt"));
    EXPECT_EQ(f.labclock.Caption(), "09:05:07");
    rt::advance_clock(60);
    for (int i = 0; i < 9; ++i) tick(f, "tt");
    EXPECT_EQ(f.labclock.Caption(), "09:06:07");
    EXPECT_EQ(f.pb.Value(), 10);
    EXPECT_TRUE(tick(f, "tt"));  // at the maximum the handler stops its timer
    EXPECT_FALSE(f.tt.Enabled());
    EXPECT_FALSE(tick(f, "tt"));
    EXPECT_EQ(error_number([&] { f.pb.setValue(11); }), 380);
    EXPECT_EQ(error_number([&] { f.pb.setValue(-1); }), 380);
}

TEST_F(UiLayer, DatePickers) {
    auto& f = frmtest();
    EXPECT_EQ(f.dtdate.Text(), "12/12/2026");
    f.log.clear();
    f.dtdate.setValue("15/03/2026");
    EXPECT_EQ(f.dtdate.Day(), 15);
    EXPECT_EQ(f.dtdate.Month(), 3);
    f.dtdate.setValue("2026/04/01");
    EXPECT_EQ(f.dtdate.Text(), "01/04/2026");
    EXPECT_EQ(error_number([&] { f.dtdate.setValue("31/02/2026"); }), 380);
    EXPECT_EQ(error_number([&] { f.dtdate.setValue("soon"); }), 13);
    EXPECT_EQ(f.dtdate.Text(), "01/04/2026");
    EXPECT_TRUE(f.log.empty());  // code runs no Change
    f.Show();
    pick_date(f.dtdate, {{2026, 5, 2}, {}});
    EXPECT_EQ(f.log.back(), "dtdate_Change 02/05/2026");
    f.dttime.setValue(rt::Time{7, 8, 9});
    EXPECT_EQ(f.dttime.Text(), "07:08:09");
}

// Typing into a date or time picker: digits fill the part the picker is on
// (a whole part moves to the next), a separator or the right arrow ends a
// part, up and down step it, left goes back; each change runs Change as a
// pick does. In keys: ^ up, v down, < left, > right, S the Shift key alone
// (pressed before ":" on most keyboards, as a real keyboard sends it).
TEST_F(UiLayer, DatePickersTakeTypedDatesAndArrowSteps) {
    struct Case {
        const char* format;  // the set short-date format, or "time"
        const char* start;
        const char* keys;
        std::vector<std::string> changes;  // the picker's text at each Change
    };
    const std::vector<Case> cases = {
        {"dd/mm/yyyy", "12/12/2026", "01102026", {"01/12/2026", "01/10/2026"}},
        {"dd/mm/yyyy", "12/12/2026", "1/2/2027", {"01/12/2026", "01/02/2026", "01/02/2027"}},
        {"dd/mm/yyyy", "31/12/2026", "^", {"01/01/2027"}},
        {"dd/mm/yyyy", "01/03/2026", "v", {"28/02/2026"}},
        {"dd/mm/yyyy", "31/03/2026", ">v", {"28/02/2026"}},
        {"dd/mm/yyyy", "15/06/2026", ">>^^", {"15/06/2027", "15/06/2028"}},
        {"dd/mm/yyyy", "15/02/2026", "31022028", {"31/12/2026", "28/02/2026", "29/02/2028"}},
        {"dd/mm/yyyy", "15/02/2026", "00", {}},                      // no day 0
        {"dd/mm/yyyy", "15/02/2026", ">13", {}},                      // no month 13
        {"dd/mm/yyyy", "15/02/2026", ">>^<^", {"15/02/2027", "15/03/2027"}},
        {"yyyy/mm/dd", "2026/12/12", "20261001", {"2026/10/12", "2026/10/01"}},
        {"time", "10:00:00", "0930", {"09:00:00", "09:30:00"}},
        {"time", "23:59:00", "^>^", {"00:59:00", "00:00:00"}},
        // a separator typed right after a whole part moved the picker on
        // stays in the part it moved to; a second one moves on
        {"time", "10:00:00", "16:02", {"16:00:00", "16:02:00"}},
        {"time", "10:00:00", "16:03:00", {"16:00:00", "16:03:00"}},
        {"time", "10:00:00", "9:5:7", {"09:00:00", "09:05:00", "09:05:07"}},
        {"time", "10:00:00", "16::30", {"16:00:00", "16:00:30"}},
        {"time", "10:00:00", "16S:02", {"16:00:00", "16:02:00"}},
        {"time", "10:00:00", "7S:45S:30", {"07:00:00", "07:45:00", "07:45:30"}},
        {"time", "10:00:00", "9S:5S:7", {"09:00:00", "09:05:00", "09:05:07"}},
        {"dd/mm/yyyy", "12/12/2026", "05/03/2027", {"05/12/2026", "05/03/2026", "05/03/2027"}},
        {"dd/mm/yyyy", "12/12/2026", "5/3/2027", {"05/12/2026", "05/03/2026", "05/03/2027"}},
        {"dd.mm.yyyy", "12.12.2026", "05.03.2027", {"05.12.2026", "05.03.2026", "05.03.2027"}},
        {"dd.mm.yyyy", "12.12.2026", "1.3.2027", {"01.12.2026", "01.03.2026", "01.03.2027"}},
        {"yyyy-mm-dd", "2026-12-12", "2027-05-03", {"2027-12-12", "2027-05-12", "2027-05-03"}},
    };
    auto& f = frmtest();
    f.Show();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.start + " " + c.keys);
        bool time = std::string(c.format) == "time";
        if (!time) rt::set_short_date_format(c.format);
        auto dt = std::make_unique<ui::DTPicker>(&f, ("dtpick" + std::to_string(++n)).c_str(),
                                                  time ? ui::dtpTime : ui::dtpShortDate);
        dt->Move(120, 6000, 1500, 315);
        dt->setValue(std::string(c.start));
        std::vector<std::string> changes;
        dt->on_Change([&] { changes.push_back(dt->Text()); });
        focus(*dt);
        for (char k : std::string(c.keys)) {
            switch (k) {
            case '^': key(*dt, ui::vbKeyUp); break;
            case 'v': key(*dt, ui::vbKeyDown); break;
            case '<': key(*dt, ui::vbKeyLeft); break;
            case '>': key(*dt, ui::vbKeyRight); break;
            case 'S': key(*dt, ui::vbKeyShift); break;
            default: type(*dt, std::string(1, k)); break;
            }
        }
        EXPECT_EQ(changes, c.changes);
        focus(f.txtcode);
        rt::set_short_date_format("dd/mm/yyyy");
    }
}

TEST_F(UiLayer, OptionsCheckBoxesTabsScrollBarAndPictures) {
    auto& f = frmtest();
    f.Show();
    EXPECT_TRUE(f.optcash.Value());
    click(f.optcard);
    EXPECT_TRUE(f.optcard.Value());
    EXPECT_FALSE(f.optcash.Value());
    EXPECT_EQ(f.log.back(), "optcard_Click");
    click(f.chkprint);
    EXPECT_EQ(f.chkprint.Value(), ui::vbChecked);
    EXPECT_EQ(f.log.back(), "chkprint_Click 1");
    click(f.picsale);
    EXPECT_EQ(f.log.back(), "picsale_Click");
    f.sstab.setTab(1);
    EXPECT_EQ(f.log.back(), "sstab_Click 1");
    EXPECT_EQ(f.sstab.Tabs(), 2);
    EXPECT_EQ(f.sstab.TabCaption(1), "Notes");
    f.hs.setValue(2);
    f.hs.setValue(2);
    EXPECT_EQ(only(f.log, {"hs_Change"}), std::vector<std::string>{"hs_Change 2"});
    EXPECT_EQ(error_number([&] { f.hs.setValue(3); }), 380);
    EXPECT_EQ(f.cmdsave.picture().width_px(), 96);
    EXPECT_EQ(f.cmdsave.picture().height_px(), 48);
    EXPECT_EQ(error_number([&] { f.imlist.ListImages("nokey"); }), 35601);
}

TEST_F(UiLayer, GeometryIsInTwipsAndMaximisedFillsTheScreen) {
    auto& f = frmtest();
    EXPECT_EQ(f.Width(), 9600);
    EXPECT_EQ(f.window()->width(), 640);
    f.txtcode.Move(150, 300, 1500, 315);
    EXPECT_EQ(f.txtcode.widget()->x(), 10);
    EXPECT_EQ(f.txtcode.Left(), 150);
    EXPECT_EQ(ui::screen_width(), 1280 * 15);
    f.setWindowState(ui::vbMaximized);
    EXPECT_EQ(f.Width(), 19200);
    EXPECT_EQ(f.Height(), 15360);
    f.Show();
    f.log.clear();
    f.setWidth(12000);
    EXPECT_EQ(f.log, std::vector<std::string>{"Form_Resize"});
    f.setBackColor(ui::RGB(1, 2, 3));
    EXPECT_EQ(f.BackColor(), 0x030201);
}

TEST_F(UiLayer, ModalWindowsRunTheirScriptAndUnloadSafelyInsideTheirOwnHandler) {
    auto& f = frmtest();
    f.Show();
    bool seen_dimmed = false;
    when_modal("frmtestdlg", [&](ui::Form&) {
        seen_dimmed = frmtest().Opacity() == 100;
        type(frmtestdlg().txtanswer, "paid");
        click(frmtestdlg().cmdok);  // restores the caller, writes back, unloads itself
    });
    click(f.cmdopen);
    EXPECT_TRUE(seen_dimmed);
    EXPECT_EQ(f.labstatus.Caption(), "paid");
    EXPECT_EQ(only(f.log, {"frmtestdlg", "cmdtra", "cmdopen"}),
              (std::vector<std::string>{"frmtestdlg Form_Load", "cmdtra_Click", "cmdopen_Click returned"}));
    EXPECT_FALSE(frmtestdlg_loaded());
    EXPECT_EQ(f.Opacity(), 255);
    EXPECT_EQ(ui::modal_log(), std::vector<std::string>{"frmtestdlg"});
    // F1 in the code box: the same dialog hands a code back
    when_modal("frmtestdlg", [](ui::Form&) {
        frmtestdlg().txtanswer.setText("205");
        click(frmtestdlg().cmdok);
    });
    f.txtcode.SetFocus();
    press(f, ui::vbKeyF1);
    EXPECT_EQ(f.txtcode.Text(), "205");
    // without a script the test fails (harness_test.cpp has the cases)
    EXPECT_NONFATAL_FAILURE(click(f.cmdopen), "frmtestdlg was shown modally with no script");
    EXPECT_FALSE(frmtestdlg().Visible());
}

TEST_F(UiLayer, AHandlerErrorGoesToTheReporterAndEndsOnlyThatHandler) {
    auto& f = frmtest();
    f.Show();
    f.cmdsave.on_Click([&] {
        f.labstatus.setCaption("before");
        f.pb.setValue(1000);
        f.labstatus.setCaption("after");
    });
    click(f.cmdsave);
    EXPECT_EQ(f.labstatus.Caption(), "before");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Error: 380Invalid property value");
    EXPECT_EQ(boxes()[0].title, "Show Error");
    // the program's end unwinds to the test
    f.cmdsave.on_Click([] { ui::end_program(); });
    EXPECT_THROW(f.cmdsave.user_click(), ui::ProgramEnded);
    EXPECT_TRUE(ui::program_ended());
}

TEST_F(UiLayer, AWindowRefusesToBeBuiltOutsideItsFunction) {
    EXPECT_EQ(error_number([] { class frmtest x; }), 5);
}

}  // namespace
