// The hand-backs and the item search pick into the real sale and goods-received windows.
#include "form/core/frmmen.h"
#include "form/common/Misc.h"
#include "form/masters/frmcustem.h"
#include "form/masters/frmCustomer_Search.h"
#include "form/masters/frmSupplier.h"
#include "form/reports/frmGross_Frofit_Report.h"
#include "form/masters/frmitem_search.h"
#include "form/purchasing/frmPurchase_Supply.h"
#include "form/sales/frmseles.h"
#include "masters_support.h"

using namespace testing_support;

namespace {

class RealWindows : public masters_test::MastersTest {};

TEST_F(RealWindows, SavedCustomerReachesTheSaleWindow) {
    rights("Admin", "3 - Save");
    database::conn().exec("INSERT INTO pre_print (srno, se, username) VALUES (1, '3 - Print', 'Admin')");
    starts("00101", "00001");
    database::conn().exec("INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack) "
                "VALUES ('1', '00001', 'Cash', '', '', '', 0)");
    login();
    auto& sale = frmseles();
    sale.Show();
    settle();
    // The later counts build on this one stored customer, so the test stops if the list differs.
    // The message adds the text of the last box, which may tell why the window did not fill.
    ASSERT_EQ(sale.cmbcode.ListCount(), 1) << (boxes().empty() ? "" : boxes().back().text);

    frmcustem().labchack.setCaption("1");
    auto& f = frmcustem();
    f.Show();
    settle();
    type(f.txtnew_customer, "Ann's Shop");
    enter(f);
    type(f.txtaddress, "Main St");
    // Three Enters follow the address: one leaves it, one passes the empty city, and one in the
    // empty telephone box takes the party into the pending list.
    enter(f);
    enter(f);
    enter(f);
    click(f.cmdsave);
    click(f.cmdexit);
    EXPECT_EQ(sale.cmbcode.Text(), "00002");
    EXPECT_EQ(sale.cmbcustomer.Text(), "Ann's Shop");
    EXPECT_EQ(sale.LABADDRESS.Caption(), " Main St");
    // One stored and one new customer make two. A list filled again without being cleared would
    // show more.
    EXPECT_EQ(sale.cmbcode.ListCount(), 2);
    EXPECT_EQ(sale.cmbcustomer.ListCount(), 2);
    EXPECT_EQ(sale.ActiveControl(), &sale.txtitemcode);
}

}  // namespace

namespace {

TEST_F(RealWindows, ItemSearchPickReachesTheSaleWindow) {
    rights("Admin", "3 - Save");
    database::conn().exec("INSERT INTO pre_print (srno, se, username) VALUES (1, '1 - Yes', 'Admin')");
    starts("00101", "00001");
    database::conn().exec("INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack) "
                "VALUES ('1', '00001', 'Cash', '', '', '', 0)");
    add_item("00120", "Rice");
    // add_item stores a quantity of 0, so the stock is raised to give the sale window something to
    // sell.
    database::conn().exec("UPDATE stock1 SET Qty = 10");
    login();
    auto& sale = frmseles();
    sale.Show();
    settle();
    // The handler has to be in place before F1 is pressed, because it runs inside that key call
    // while the search window is open. The caption 4 is the caller code set by the sale window.
    when_modal("frmitem_search", [](ui::Form&) {
        EXPECT_EQ(frmitem_search().labcheck.Caption(), "4");
        dbl_click_item(frmitem_search().lvitem_serch, 1);
    });
    focus(sale.txtitemcode);
    key(sale.txtitemcode, ui::vbKeyF1);
    EXPECT_FALSE(frmitem_search_loaded());
    EXPECT_EQ(sale.txtitemcode.Text(), "00120");
    EXPECT_EQ(sale.ActiveControl(), &sale.txtsell_qty);
    // Opacity is back at 255 once the pick has closed the search.
    EXPECT_EQ(win_alpha, 255);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

}  // namespace

namespace {

TEST_F(RealWindows, SavedSupplierReachesTheGoodsReceivedWindow) {
    rights("Admin", "3 - Save");
    database::conn().exec("INSERT INTO pre_print (srno, pur, pr, username) VALUES (1, '1 - Yes', '1 - Yes', 'Admin')");
    starts("00101", "00001");
    // Gives the ten digit columns the letters A to J in order, 0 as A up to 9 as J.
    database::conn().exec("INSERT INTO setting_Charcter ([0],[1],[2],[3],[4],[5],[6],[7],[8],[9],[date],[time]) "
                "VALUES ('A','B','C','D','E','F','G','H','I','J','2026/01/01','09:00:00')");
    database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack) "
                "VALUES ('00001', 'Old Mill', 'Harbour Rd', 'Port', '', '0')");
    login();
    auto& pur = frmPurchase_Supply();
    pur.Show();
    settle();
    ASSERT_EQ(pur.cmbcode.ListCount(), 1) << (boxes().empty() ? "" : boxes().back().text);
    frmSupplier().labchack.setCaption("1");
    auto& f = frmSupplier();
    f.Show();
    settle();
    type(f.txtnew_Supplier, "Acme");
    enter(f);
    type(f.txtaddress, "Dock 4");
    // As with the customer, the three Enters leave the address, pass the empty city and take the
    // party from the empty telephone box.
    enter(f);
    enter(f);
    enter(f);
    click(f.cmdsave);
    click(f.cmdexit);
    EXPECT_FALSE(frmSupplier_loaded());
    EXPECT_EQ(pur.cmbcode.Text(), "00002");
    EXPECT_EQ(pur.cmbsupplier.Text(), "Acme");
    EXPECT_EQ(pur.cmbaddress.Caption(), "  Dock 4");
    EXPECT_EQ(pur.cmbcode.ListCount(), 2);
    EXPECT_EQ(pur.cmbsupplier.ListCount(), 2);
    EXPECT_EQ(pur.ActiveControl(), &pur.txtitemcode);
}

}  // namespace

namespace {

TEST_F(RealWindows, CustomerPickReachesTheGrossProfitReport) {
    rights("Admin", "3 - Save");
    // The doubled quote is SQL escaping; the stored name is Ann's Shop, as the report must show
    // it.
    database::conn().exec("INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack) "
                "VALUES ('12', '00012', 'Ann''s Shop', '', '', '', 0)");
    login();
    auto& r = frmGross_Frofit_Report();
    r.Show();
    settle();
    // The report passes caller code 2 to the customer search. While the search is open the alpha
    // is 100, and it must return to 255 after the pick, both in win_alpha and on the report window
    // itself.
    when_modal("frmCustomer_Search", [](ui::Form&) {
        EXPECT_EQ(frmCustomer_Search().labchack.Caption(), "2");
        EXPECT_EQ(win_alpha, 100);
        dbl_click_item(frmCustomer_Search().lvcustem, 1);
    });
    click(r.cmdcustem);
    EXPECT_FALSE(frmCustomer_Search_loaded());
    EXPECT_EQ(r.labcustam.Caption(), "00012");
    EXPECT_EQ(r.txtCustomer.Caption(), "Ann's Shop");
    EXPECT_EQ(win_alpha, 255);
    EXPECT_EQ(r.Opacity(), 255);
}

}  // namespace
