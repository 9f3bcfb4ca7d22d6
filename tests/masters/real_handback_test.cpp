// The customer hand-back into the real sale window.
#include "form/core/frmmen.h"
#include "form/core/Misc.h"
#include "form/masters/frmcustem.h"
#include "form/masters/frmitem_search.h"
#include "form/sales/frmseles.h"
#include "masters_support.h"

using namespace testing_support;

namespace {

class RealSaleHandBack : public masters_test::MastersTest {};

TEST_F(RealSaleHandBack, SavedCustomerReachesTheSaleWindow) {
    rights("Admin", "3 - Save");
    conn().exec("INSERT INTO pre_print (srno, se, username) VALUES (1, '3 - Print', 'Admin')");
    starts("00101", "00001");
    conn().exec("INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack) "
                "VALUES ('1', '00001', 'Cash', '', '', '', 0)");
    login();
    auto& sale = frmseles();
    sale.Show();
    settle();
    ASSERT_EQ(sale.cmbcode.ListCount(), 1) << (boxes().empty() ? "" : boxes().back().text);

    frmcustem().labchack.setCaption("1");
    auto& f = frmcustem();
    f.Show();
    settle();
    type(f.txtnew_customer, "Ann's Shop");
    enter(f);
    type(f.txtaddress, "Main St");
    enter(f);
    enter(f);
    enter(f);
    click(f.cmdsave);
    click(f.cmdexit);
    EXPECT_EQ(sale.cmbcode.Text(), "00002");
    EXPECT_EQ(sale.cmbcustomer.Text(), "Ann's Shop");
    EXPECT_EQ(sale.LABADDRESS.Caption(), " Main St");
    EXPECT_EQ(sale.cmbcode.ListCount(), 2);
    EXPECT_EQ(sale.cmbcustomer.ListCount(), 2);
    EXPECT_EQ(sale.ActiveControl(), &sale.txtitemcode);
}

}  // namespace

namespace {

TEST_F(RealSaleHandBack, ItemSearchPickReachesTheSaleWindow) {
    rights("Admin", "3 - Save");
    conn().exec("INSERT INTO pre_print (srno, se, username) VALUES (1, '1 - Yes', 'Admin')");
    starts("00101", "00001");
    conn().exec("INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack) "
                "VALUES ('1', '00001', 'Cash', '', '', '', 0)");
    add_item("00120", "Rice");
    conn().exec("UPDATE stock1 SET Qty = 10");
    login();
    auto& sale = frmseles();
    sale.Show();
    settle();
    when_modal("frmitem_search", [](ui::Form&) {
        EXPECT_EQ(frmitem_search().labcheck.Caption(), "4");
        dbl_click_item(frmitem_search().lvitem_serch, 1);
    });
    focus(sale.txtitemcode);
    key(sale.txtitemcode, ui::vbKeyF1);
    EXPECT_FALSE(frmitem_search_loaded());
    EXPECT_EQ(sale.txtitemcode.Text(), "00120");
    EXPECT_EQ(sale.ActiveControl(), &sale.txtsell_qty);
    EXPECT_EQ(win_alpha, 255);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

}  // namespace
