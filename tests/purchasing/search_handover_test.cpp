// The real item and supplier searches hand their picks to the purchasing
// windows: the picked code survives into the look-up, the dimming ends.
#include "form/common/Misc.h"
#include "form/core/frmmen.h"
#include "form/masters/frmSupplier.h"
#include "form/masters/frmitem_search.h"
#include "form/masters/frmsupply_search.h"
#include "form/purchasing/frmPurchase_Supply.h"
#include "form/purchasing/frmpuchase_return.h"
#include "form/purchasing/frmsuppl_histry.h"
#include "purchasing_support.h"

using namespace testing_support;
using namespace purchasing_test;

namespace {

// Fixture with a small stock: two suppliers, two items and one purchase of Rice. Each test opens a
// purchasing window, queues a when_modal handler, then triggers the search; the handler acts as
// the user while the search is open, so it must be queued before the click or key that opens it.
class SearchHandover : public PurchasingTest {
protected:
    void SetUp() override {
        PurchasingTest::SetUp();
        // the real windows (other fixtures of this program stand in for them)
        ui::register_form("frmitem_search", +[]() -> ui::Form& { return frmitem_search(); }, &frmitem_search_loaded);
        // The lambda adapts the form's accessor to one returning ui::Form&, and the unary + turns
        // it into a plain function pointer.
        ui::register_form("frmsupply_search", +[]() -> ui::Form& { return frmsupply_search(); },
                          &frmsupply_search_loaded);
        ui::register_form("frmSupplier", +[]() -> ui::Form& { return frmSupplier(); }, &frmSupplier_loaded);
        numbers("00001", "00001");
        letters();
        supplier("00012", "Acme Traders", "12 Main Street", "Townsville");
        supplier("00100", "Best Goods", "", "");
        item("101", "Soap", "12", "5", "8");
        item("102", "Rice", "10", "40", "50");
        // Purchase 00003 is 6 of item 102 at 40, so 240 in total. The purchase return test expects
        // this number and quantity back in its boxes, so these rows and that test change together.
        purchase_row("00003", "00012", "102", "6", "40", "240", "6");
        batch("00003", "102", "6", "40");
        rights("3 - Save", "1 - Yes", "3 - Save", "1 - Yes");
        login();
    }
    // The user double-clicks the row of `code` in the item search.
    static void pick_item(ui::Form& s, const std::string& code) {
        // The word class is needed because a function of the same name hides the type.
        auto& search = static_cast<class frmitem_search&>(s);
        // Rows count from 1, so the loop includes Count(). The code may match anywhere in the row
        // text and the first match wins, so no seeded code should be part of another.
        for (int i = 1; i <= search.lvitem_serch.Count(); ++i)
            if (search.lvitem_serch.Item(i).Text().find(code) != std::string::npos) {
                // The pick is expected to close the search, so the helper returns at once and
                // leaves the list alone.
                dbl_click_item(search.lvitem_serch, i);
                return;
            }
        ADD_FAILURE() << code << " is not listed";
        // With nothing picked, unloading ends the modal search, so the test can go on and report
        // the failure.
        s.Unload();
    }
};

TEST_F(SearchHandover, TheSearchButtonOfTheGoodsReceivedWindowHandsOverItsPick) {
    auto& f = frmPurchase_Supply();
    f.Show();
    settle();
    when_modal("frmitem_search", [](ui::Form& s) {
        EXPECT_EQ(static_cast<class frmitem_search&>(s).labcheck.Caption(), "2");
        // The dimming is checked from inside the handler because it lasts only while the search is
        // open; after the click the value must be back at 255.
        EXPECT_EQ(win_alpha, 100);
        pick_item(s, "101");
    });
    click(f.cmditem_seach);
    EXPECT_FALSE(frmitem_search_loaded());
    EXPECT_EQ(win_alpha, 255);
    EXPECT_EQ(f.txtitemcode.Text(), "101");
    EXPECT_EQ(f.txtitem.Caption(), " Soap");
    // The 12 is the stock seeded for item 101, which shows that the look-up ran on the picked
    // code.
    EXPECT_EQ(f.LABSIH_QTY.Caption(), "12");
    EXPECT_EQ(f.ActiveControl(), &f.txtpurchese_qty);
    EXPECT_EQ(f.txtpurchese_qty.Text(), "1");
    EXPECT_EQ(f.labcc.Caption(), "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SearchHandover, F1InTheGoodsReceivedCodeBoxHandsOverItsPick) {
    auto& f = frmPurchase_Supply();
    f.Show();
    settle();
    focus(f.txtitemcode);
    // A leftover digit shows that the pick replaces the box's text: the result must be 102, not
    // 9102.
    type(f.txtitemcode, "9");
    when_modal("frmitem_search", [](ui::Form& s) { pick_item(s, "102"); });
    key(f.txtitemcode, ui::vbKeyF1);
    EXPECT_EQ(f.txtitemcode.Text(), "102");
    EXPECT_EQ(f.txtitem.Caption(), " Rice");
    EXPECT_EQ(f.labavrg_cost.Caption(), "40.00");
    EXPECT_EQ(f.ActiveControl(), &f.txtpurchese_qty);
}

TEST_F(SearchHandover, ThePurchaseReturnWindowLooksUpThePickedCode) {
    auto& r = frmpuchase_return();
    r.Show();
    settle();
    when_modal("frmitem_search", [](ui::Form& s) {
        EXPECT_EQ(static_cast<class frmitem_search&>(s).labcheck.Caption(), "3");
        pick_item(s, "102");
    });
    key(r.txtitemcode, ui::vbKeyF1);
    EXPECT_EQ(r.txtitemcode.Text(), "102");
    EXPECT_EQ(r.txtitem.Caption(), " Rice");
    EXPECT_EQ(r.TXTPUR_SUPPY.Text(), "00003");
    EXPECT_EQ(r.TXTRTN_QTY.Text(), "6");
    EXPECT_EQ(r.ActiveControl(), &r.TXTPUR_SUPPY);
    EXPECT_EQ(win_alpha, 255);
    // the next line starts empty again
    r.TXTRTN_QTY.SetFocus();
    // The digit goes to the window, not to a named box, so the quantity box must have the focus
    // first.
    type(r, "2");
    enter(r);
    EXPECT_EQ(r.lvpuchase_return.Count(), 1);
    EXPECT_EQ(r.txtitemcode.Text(), "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SearchHandover, TheSupplierSearchWritesTheSupplierHistorysCode) {
    auto& h = frmsuppl_histry();
    h.Show();
    settle();
    when_modal("frmsupply_search", [](ui::Form& s) {
        auto& search = static_cast<class frmsupply_search&>(s);
        EXPECT_EQ(search.lvSupplier.ToolTipText(), "Double Click Select");
        ASSERT_GE(search.lvSupplier.Count(), 2);
        // This picks by position: row 2 must be 00100, listed after 00012, so another seeded
        // supplier could shift it.
        dbl_click_item(search.lvSupplier, 2);
    });
    key(h.txtsuppl_code, ui::vbKeyF1);
    EXPECT_EQ(h.txtsuppl_code.Text(), "00100");
    EXPECT_FALSE(frmsupply_search_loaded());
}

}  // namespace
