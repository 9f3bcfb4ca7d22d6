// The customer hand-back into the real sale window.
#include "form/core/frmmen.h"
#include "form/masters/frmcustem.h"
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
