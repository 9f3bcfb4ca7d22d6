// The lookup protocol through the item, customer and supplier searches:
// every row of the code tables driven through stand-in callers, the restore
// sets, the filters and Exit.
#include "form/common/Misc.h"
#include "form/core/frmmen.h"
#include "form/masters/frmCustomer_Search.h"
#include "form/masters/frmcustem.h"
#include "form/masters/frmitem_search.h"
#include "form/masters/frmnew_item.h"
#include "form/masters/frmsupply_search.h"
#include "form/common/lookup.h"
#include "platform/rt/text.h"
#include "masters_support.h"
#include "standins.h"

using namespace testing_support;

namespace {

using Log = std::vector<std::string>;

// Three items are listed in code order: row 1 is 00120 Rice, row 2 is 00210 Brie, row 3 is 00300
// Salt. The tests pick and filter by these positions and letters.
class LookupTest : public masters_test::MastersTest {
protected:
    void SetUp() override {
        MastersTest::SetUp();
        register_caller_standins();
        rights("Admin", "3 - Save");
        login();
        add_item("00120", "Rice");
        add_item("00210", "Brie");
        add_item("00300", "Salt");
    }
    // A caller shown and dimmed as it is before it opens a search.
    CallerStandIn& caller(const std::string& name) {
        auto& c = standin(name);
        c.Show();
        settle();
        c.log.clear();
        dim_main();
        set_alpha(c, win_alpha);
        return c;
    }
    // The item search as the caller opens it, its row `row` double-clicked.
    void item_pick(const std::string& code, int row = 1) {
        // The code is put in labcheck before Show; it decides what the double-click writes and
        // where. Rows count from 1, so the default pick is 00120.
        frmitem_search().labcheck.setCaption(code);
        frmitem_search().Show();
        settle();
        dbl_click_item(frmitem_search().lvitem_serch, row);
    }
    // The caller's log without its own first box losing the focus.
    static Log moves(CallerStandIn& w) {
        // Drops "lost:txtstart" wherever it stands and keeps the order of the rest: press, change,
        // lost:txtstart, got is compared as press, change, got.
        Log out;
        for (const auto& e : w.log)
            if (e != "lost:txtstart") out.push_back(e);
        return out;
    }
    // The padding blanks are kept, so expected texts must carry them. An empty list gives an empty
    // vector.
    static std::vector<std::string> texts(ui::ListView& lv) {
        std::vector<std::string> out;
        for (int i = 1; i <= lv.Count(); ++i) out.push_back(lv.Item(i).Text());
        return out;
    }
};

// Each case compares the whole log, order included: the restore button, the code written, then the
// focus moves. Code 2 has the longest path, through the rate and cost boxes to the quantity, while
// code 7 writes its box and moves no focus.
TEST_F(LookupTest, ItemSearchRowsWriteTheirTargetAndMoveTheFocus) {
    struct Case {
        const char* code;
        const char* window;
        // An entry is the event and the control, with the new text after "=" for a change. One
        // event too many or out of order fails the case.
        Log expected;
    };
    const std::vector<Case> cases = {
        {"1", "frmitem_histery", {"press:cmdcha", "change:txtitem_code=00120", "got:txtitem_code"}},
        {"2", "frmPurchase_Supply",
         {"press:cmdtra", "change:txtitemcode=00120", "got:txtitemcode", "lost:txtitemcode", "got:txtsell_rate",
          "lost:txtsell_rate", "got:txtpurchese_cost", "lost:txtpurchese_cost", "got:txtpurchese_qty"}},
        {"3", "frmpuchase_return",
         {"press:cmdtra", "change:txtitemcode=00120", "got:txtitemcode", "lost:txtitemcode", "got:TXTPUR_SUPPY"}},
        {"4", "frmseles",
         {"press:cmdtra", "change:txtitemcode=00120", "got:txtitemcode", "lost:txtitemcode", "got:txtsell_qty"}},
        {"6", "frmsell_return", {"press:cmdtra", "change:txtitemcode=00120", "got:txtitemcode"}},
        {"7", "frmitem_inventry", {"press:cmdtra", "change:txtitem=00120"}},
        {"8", "frmitem_trance_report",
         {"press:cmdtra", "change:txtcode=00120", "got:txtcode", "lost:txtcode", "got:cmdprint"}},
        {"9", "frmseles_copy",
         {"press:cmdcc", "change:txtitemcode=00120", "got:txtitemcode", "lost:txtitemcode", "got:txtsell_qty"}},
    };
    for (const Case& c : cases) {
        auto& w = caller(c.window);
        item_pick(c.code);
        EXPECT_FALSE(frmitem_search_loaded()) << c.code;
        EXPECT_EQ(moves(w), c.expected) << c.code;
        // caller() dimmed both the shared value and the window itself, so both must be back at
        // 255.
        EXPECT_EQ(win_alpha, 255) << c.code;
        EXPECT_EQ(w.Opacity(), 255) << c.code;
        // A restore set presses the loaded windows it names, so a caller left open would take part
        // in the next case.
        w.Unload();
        settle();
    }
}

TEST_F(LookupTest, ItemSearchFocusEndsOnExitWhenPrintIsDisabled) {
    auto& w = caller("frmitem_trance_report");
    // In the table above, code 8 ends on cmdprint. With that button disabled the focus goes on to
    // cmdexit.
    w.at("cmdprint").setEnabled(false);
    item_pick("8");
    EXPECT_EQ(w.ActiveControl(), &w.at("cmdexit"));
}

TEST_F(LookupTest, ACodeThatIsNoRowWritesNothing) {
    // "4" is the row for frmseles, so " 4" and "04" show that the code is compared as text,
    // neither trimmed nor read as a number.
    for (const char* code : {" 4", "04", "", "5"}) {
        auto& sale = caller("frmseles");
        item_pick(code);
        ASSERT_TRUE(frmitem_search_loaded()) << code;  // stays open
        EXPECT_EQ(sale.log, (Log{"press:cmdtra"})) << code;  // the pick set only
        // The pick left the dialog open, so Exit has to close it before the next code is tried.
        click(frmitem_search().cmdexit);
        EXPECT_FALSE(frmitem_search_loaded());
        sale.Unload();
        settle();
    }
}

TEST_F(LookupTest, RestoreSetsReachOnlyLoadedWindows) {
    auto& sale = caller("frmseles");
    item_pick("4");
    EXPECT_EQ(sale.log.front(), "press:cmdtra");
    // The pick looked for these windows too. They must still be unloaded afterwards, since looking
    // for a window must not create it.
    for (const char* w : {"frmsell_return", "frmPurchase_Supply", "frmpuchase_return", "frmnew_item",
                          "frmitem_trance_report", "frmitem_histery"})
        EXPECT_EQ(lookup::loaded(w), nullptr) << w;
    EXPECT_FALSE(frmsell_return_standin_loaded());
    EXPECT_FALSE(frmnew_item_loaded());
    // Every loaded window of the pick set is pressed.
    auto& ret = caller("frmsell_return");
    item_pick("6");
    EXPECT_EQ(ret.log.front(), "press:cmdtra");
    // The sale window stayed loaded and its log was not emptied in between: one press is from the
    // pick under "4", the other from the pick under "6".
    EXPECT_EQ(std::count(sale.log.begin(), sale.log.end(), "press:cmdtra"), 2);
}

TEST_F(LookupTest, ExitPressesTheCallersOwnButton) {
    auto& sale = caller("frmseles");
    // A caption is needed here for its clearing to show up as a change to empty text. Setting it
    // is a change as well, so the log is emptied again below.
    static_cast<ui::Label&>(sale.at("labitem_chack")).setCaption("1");
    auto& ret = caller("frmsell_return");
    sale.log.clear();
    frmitem_search().labcheck.setCaption("4");
    frmitem_search().Show();
    click(frmitem_search().cmdexit);
    EXPECT_FALSE(frmitem_search_loaded());
    EXPECT_EQ(sale.log, (Log{"press:cmdtra", "change:labitem_chack="}));
    // frmsell_return is loaded too, and a pick would have pressed it. Exit goes by the code, and
    // "4" leads to frmseles alone.
    EXPECT_TRUE(ret.log.empty());
    // An empty code presses nothing and leaves the caller dimmed.
    dim_main();
    frmitem_search().Show();
    click(frmitem_search().cmdexit);
    // Still the two entries of the first Exit, so the second one added nothing.
    EXPECT_EQ(sale.log.size(), 2u);
    EXPECT_EQ(win_alpha, 100);
}

TEST_F(LookupTest, UnderFiveTheSearchIsOnlyAList) {
    auto& f = frmnew_item();
    f.Show();
    settle();
    // Kept to show at the end that neither the double-click nor Exit wrote over the code in the
    // entry window.
    const std::string proposal = f.txtitem_code.Text();
    answers({});
    // The handler is set before the key press, because F1 opens the search as a modal dialog. It
    // works inside the dialog and must end it with Exit.
    when_modal("frmitem_search", [](ui::Form& s) {
        // The word "class" is needed in the cast: the function frmitem_search() has the same name
        // and hides the type.
        EXPECT_EQ(static_cast<class frmitem_search&>(s).labcheck.Caption(), "5");
        EXPECT_EQ(win_alpha, 100);
        dbl_click_item(frmitem_search().lvitem_serch, 2);
        EXPECT_TRUE(frmitem_search_loaded());
        EXPECT_EQ(win_alpha, 255);  // the item window's restore button
        // Dimmed again so that the 255 checked after the dialog is the work of Exit and not left
        // over from the double-click.
        dim_main();
        click(frmitem_search().cmdexit);
    });
    key(f.txtnew_item, ui::vbKeyF1);
    EXPECT_FALSE(frmitem_search_loaded());
    EXPECT_EQ(win_alpha, 255);
    EXPECT_EQ(f.txtitem_code.Text(), proposal);
    EXPECT_EQ(f.txtnew_item.Text(), "");
}

TEST_F(LookupTest, ItemFilters) {
    auto& s = frmitem_search();
    s.Show();
    settle();
    EXPECT_EQ(texts(s.lvitem_serch), (std::vector<std::string>{"    00120", "    00210", "    00300"}));
    EXPECT_EQ(s.lvitem_serch.Item(1).SubItem(1), "  Rice");
    EXPECT_EQ(s.lvitem_serch.Item(1).SubItem(2), "0    ");
    // The letter and the point do not get into the box. The remaining "10" is found in 00210 but
    // not in 00120 or 00300.
    type(s.txtcode, "1a.0");
    EXPECT_EQ(s.txtcode.Text(), "10");
    EXPECT_EQ(texts(s.lvitem_serch), (std::vector<std::string>{"    00210"}));
    s.txtcode.setText("");
    // Found at the start of Rice and inside Brie, whatever the case. The code box was emptied
    // first so that the name filter is seen alone.
    type(s.txtitem, "ri");
    EXPECT_EQ(texts(s.lvitem_serch), (std::vector<std::string>{"    00120", "    00210"}));
    s.txtitem.setText("");
    EXPECT_EQ(s.lvitem_serch.Count(), 3);
    // Literal text: "%" and an apostrophe are letters like any other.
    type(s.txtitem, "%");
    // As a wildcard "%" would have listed all three items; no name holds the character itself.
    EXPECT_EQ(s.lvitem_serch.Count(), 0);
    s.txtitem.setText("Ann's");
    EXPECT_EQ(s.lvitem_serch.Count(), 0);
    EXPECT_TRUE(boxes().empty());
    // Enter in the code box on an empty list does nothing.
    key(s.txtcode, ui::vbKeyReturn);
    EXPECT_TRUE(frmitem_search_loaded());
}

class PartyLookupTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        starts("00101", "00001");
        // The second name holds an apostrophe and a percent sign, for the literal filters below.
        // The first element spells out std::pair so that the list's type can be deduced and the
        // plain braces after it convert.
        for (auto [code, name] : {std::pair{"00001", "Cash"}, {"00012", "Ann's 100% Shop"}, {"00020", "Bob"}})
            database::conn().exec(
                "INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack) "
                "VALUES ('1', ?, ?, 'Main St', 'Town', '1', 0)",
                code, name);
        for (auto [code, name] : {std::pair{"00001", "Lanka Foods"}, {"00007", "Hill Tea"}})
            database::conn().exec(
                "INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack) "
                "VALUES (?, ?, 'Dock', 'Port', '2', '0')",
                code, name);
    }
};

TEST_F(PartyLookupTest, CustomerSearchRows) {
    {
        // Code 2 writes two targets, the code to a label and then the name to a box. No focus
        // moves, so the log is compared as it is.
        auto& gross = caller("frmGross_Frofit_Report");
        frmCustomer_Search().labchack.setCaption("2");
        frmCustomer_Search().Show();
        settle();
        dbl_click_item(frmCustomer_Search().lvcustem, 2);
        EXPECT_FALSE(frmCustomer_Search_loaded());
        EXPECT_EQ(gross.log, (Log{"press:cmdtra", "change:labcustam=00012", "change:txtCustomer=Ann's 100% Shop"}));
        gross.Unload();
        settle();
    }
    for (const char* window : {"frmseles_invoice_report", "frmsales_return_report"}) {
        auto& w = caller(window);
        // Both reports name their box txtcustem, so one expected log serves codes 3 and 4.
        frmCustomer_Search().labchack.setCaption(std::string(window) == "frmseles_invoice_report" ? "3" : "4");
        frmCustomer_Search().Show();
        settle();
        dbl_click_item(frmCustomer_Search().lvcustem, 2);
        EXPECT_EQ(moves(w), (Log{"press:cmdtra", "change:txtcustem=00012", "got:txtcustem"})) << window;
        EXPECT_EQ(win_alpha, 255);
        w.Unload();
        settle();
    }
}

TEST_F(PartyLookupTest, CustomerSearchFromTheEntryWindowIsABrowseList) {
    auto& f = frmcustem();
    f.Show();
    settle();
    const std::string proposal = f.txtcus_code.Text();
    when_modal("frmCustomer_Search", [](ui::Form&) {
        auto& s = frmCustomer_Search();
        EXPECT_EQ(s.labchack.Caption(), "");
        EXPECT_EQ(s.lvcustem.Item(2).Text(), " 00012");
        EXPECT_EQ(s.lvcustem.Item(2).SubItem(1), " Ann's 100% Shop");
        EXPECT_EQ(win_alpha, 100);
        // Under the empty code this double-click closes the dialog by itself, with no Exit in the
        // handler. The item search stays open in the same case.
        dbl_click_item(s.lvcustem, 2);
    });
    click(f.cmdCustomer_seach);
    EXPECT_FALSE(frmCustomer_Search_loaded());
    EXPECT_EQ(win_alpha, 255);
    EXPECT_EQ(f.Opacity(), 255);
    EXPECT_EQ(f.txtcus_code.Text(), proposal);
    EXPECT_EQ(f.txtnew_customer.Text(), "");
}

TEST_F(PartyLookupTest, SupplierSearchRows) {
    auto& reorder = caller("frmreoder_item");
    // labb is shown and filled first so that the pick's clearing of it appears in the log, as the
    // last entry after the code is written.
    reorder.at("labb").setVisible(true);
    static_cast<ui::Label&>(reorder.at("labb")).setCaption("1");
    reorder.log.clear();
    auto& s = frmsupply_search();
    s.labcha.setCaption("2");
    s.Show();
    settle();
    EXPECT_EQ(s.lvSupplier.Item(2).Text(), "  00007");
    EXPECT_EQ(s.lvSupplier.Item(2).SubItem(1), "  Hill Tea");
    dbl_click_item(s.lvSupplier, 2);
    EXPECT_FALSE(frmsupply_search_loaded());
    EXPECT_EQ(reorder.log, (Log{"press:cmdtra", "change:txtcode=00007", "change:labb="}));
    for (const char* window : {"frmpuchase_report", "frmpur_rtn_report"}) {
        auto& w = caller(window);
        frmsupply_search().labcha.setCaption(std::string(window) == "frmpuchase_report" ? "3" : "4");
        frmsupply_search().Show();
        settle();
        dbl_click_item(frmsupply_search().lvSupplier, 1);
        EXPECT_EQ(moves(w), (Log{"press:cmdtra", "change:txtsupplier=00001", "got:txtsupplier"})) << window;
    }
    auto& hist = caller("frmsuppl_histry");
    frmsupply_search().labcha.setCaption("1");
    frmsupply_search().Show();
    settle();
    dbl_click_item(frmsupply_search().lvSupplier, 1);
    // Code 1 writes the box and nothing else: no button is pressed and no focus moves.
    EXPECT_EQ(hist.log, (Log{"change:txtsuppl_code=00001"}));
}

TEST_F(PartyLookupTest, PartyFiltersAreLiteral) {
    auto& c = frmCustomer_Search();
    c.Show();
    settle();
    // Unlike the item search's code box, this one keeps the point and the minus sign and drops
    // just the letter. No code contains "0.-1", so the list is empty.
    type(c.txtcode, "0a.-1");
    EXPECT_EQ(c.txtcode.Text(), "0.-1");
    EXPECT_EQ(c.lvcustem.Count(), 0);
    c.txtcode.setText("1");
    EXPECT_EQ(texts(c.lvcustem), (std::vector<std::string>{" 00001", " 00012"}));
    c.txtcode.setText("");
    type(c.txtcustem, "%");
    EXPECT_EQ(texts(c.lvcustem), (std::vector<std::string>{" 00012"}));
    c.txtcustem.setText("Ann's");
    EXPECT_EQ(texts(c.lvcustem), (std::vector<std::string>{" 00012"}));
    c.txtcustem.setText("_");
    // "_" as a wildcard would match any name with a character in it; taken literally it matches
    // none.
    EXPECT_EQ(c.lvcustem.Count(), 0);
    EXPECT_TRUE(boxes().empty());
    // An empty list picks nothing and keeps the dialog.
    c.labchack.setCaption("3");
    // The code is set to a valid row first, so it is the empty list that stops the pick.
    dbl_click(c.lvcustem);
    EXPECT_TRUE(frmCustomer_Search_loaded());
    auto& s = frmsupply_search();
    s.Show();
    settle();
    type(s.txtsupplier, "tea");
    EXPECT_EQ(texts(s.lvSupplier), (std::vector<std::string>{"  00007"}));
}

// Code 3 belongs to the invoice report, yet the profit report is pressed as well. The item
// search's Exit differs: it presses one caller. Windows of the set that are not loaded stay so.
TEST_F(PartyLookupTest, PartyExitPressesItsWholeSet) {
    auto& inv = caller("frmseles_invoice_report");
    auto& gross = caller("frmGross_Frofit_Report");
    inv.log.clear();
    frmCustomer_Search().labchack.setCaption("3");
    frmCustomer_Search().Show();
    click(frmCustomer_Search().cmdexit);
    EXPECT_FALSE(frmCustomer_Search_loaded());
    EXPECT_EQ(inv.log, (Log{"press:cmdtra"}));
    EXPECT_EQ(gross.log, (Log{"press:cmdtra"}));
    EXPECT_FALSE(frmcustem_loaded());
    EXPECT_FALSE(frmsales_return_report_standin_loaded());
}

}  // namespace

// The item search shows Sell Rate and Last Cost as the item window behind
// it shows its rates ("25.00", not "25"), with the desktop's marks; a
// figure no list can use stays as stored.
TEST_F(LookupTest, TheItemSearchShowsTheRatesAsTheItemWindowDoes) {
    // "stored" is spliced into the SQL as a literal, so the lettered figure brings its own quotes.
    struct Case {
        const char* stored;
        const char* point;  // as shown on a point desktop
        const char* comma;  // on a comma desktop
    };
    // Two decimals, grouped thousands and no zero before the mark: 1250.5 shows as "1,250.50" or
    // "1.250,50", and 0.5 as ".50" or ",50".
    const Case cases[] = {{"25", "25.00", "25,00"},
                          {"3.5", "3.50", "3,50"},
                          {"1250.5", "1,250.50", "1.250,50"},
                          {"0.5", ".50", ",50"},
                          {"'abc'", "abc", "abc"}};
    // The destructor puts the point back even when an ASSERT leaves the test early; otherwise
    // later tests would run with the comma.
    struct PointDesktopAfter {
        ~PointDesktopAfter() { rt::set_desktop_decimal_mark('.'); }
    } after;
    for (char mark : {'.', ','}) {
        rt::set_desktop_decimal_mark(mark);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.stored) + " " + mark);
            // The figure goes into both tables, as sell and cost alike, so the two windows start
            // from the same stored value and one expected text serves all four columns.
            write_unchecked(std::string("UPDATE stock1 SET sell_price = ") + c.stored + ", cost_price = " + c.stored +
                            " WHERE Item_code = '00120';UPDATE new_item1 SET Sell_rate = " + c.stored +
                            ", Cost_rate = " + c.stored + " WHERE Item_code = '00120'");
            const std::string expected = mark == '.' ? c.point : c.comma;
            auto& s = frmitem_search();
            s.Show();
            settle();
            ASSERT_EQ(s.lvitem_serch.Item(1).Text(), "    00120");
            EXPECT_EQ(s.lvitem_serch.Item(1).SubItem(3), expected + "  ");
            EXPECT_EQ(s.lvitem_serch.Item(1).SubItem(4), expected + "  ");
            // Unloaded so that the next round fills the list anew with its own figure and mark.
            s.Unload();
            auto& item = frmnew_item();
            item.Show();
            settle();
            // The two lists pad differently: this code is trimmed before comparing, and the rates
            // below carry no trailing blanks.
            ASSERT_EQ(rt::trim(item.lvitem.Item(1).Text()), "00120");
            EXPECT_EQ(item.lvitem.Item(1).SubItem(4), expected);  // Cost Rate
            EXPECT_EQ(item.lvitem.Item(1).SubItem(5), expected);  // Sell Rate
            item.Unload();
            settle();
        }
    }
}
