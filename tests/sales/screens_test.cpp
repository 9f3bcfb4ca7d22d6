// Pictures of the sale window for docs/screens/, made only when
// TAVRIN_SCREENS_DIR names a folder:
//   TAVRIN_SCREENS_DIR=$PWD/docs/screens build/tests/test_sales --gtest_filter=SaleScreens.*
#include <cstdlib>

#include "form/core/frmmen.h"
#include "form/sales/frmmoney.h"
#include "form/sales/frmseles.h"
#include "form/sales/frmseles_copy.h"
#include "platform/ui/screenshot.h"
#include "sale_support.h"

using namespace testing_support;

namespace sale_test {

// Each test fills a window through the same boxes a cashier uses, then saves its picture under a
// fixed file name, so a new run writes to the same paths.
class SaleScreens : public SaleTest {
protected:
    void SetUp() override {
        const char* d = std::getenv("TAVRIN_SCREENS_DIR");
        // An empty value counts as unset. The skip returns before the base fixture is set up, and
        // the test body does not run.
        if (!d || !*d) GTEST_SKIP() << "TAVRIN_SCREENS_DIR not set";
        out_ = d;
        SaleTest::SetUp();
        ui::set_screen_size(1366, 768);
        usual_shop();
        general("NO", "Thank you, come again", "");
        purchase_line("101", "JB", "91");
        batch("101", "5", "91");
        database::conn().execute("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) "
                       "VALUES ('1', 'Corner Shop', 'Main Street 1', 'Town', '0123 456', '', '', '')");
        login();
    }
    // A failed picture is reported with its error text but does not stop the test, so later
    // pictures are still tried.
    void shoot(const std::string& form, const std::string& file) {
        std::string error;
        EXPECT_TRUE(ui::screenshot(form, out_ + "/" + file, error)) << error;
    }
    std::string out_;
};

TEST_F(SaleScreens, SaleWindow) {
    // A fixed clock keeps the date and time drawn in the picture the same from run to run.
    rt::set_clock(rt::DateTime{{2026, 12, 12}, {10, 24, 5}});
    auto& f = open_sale();
    tick(f, "tt");
    pick(f.cmbcode, "00120");
    sell("101", "2");
    type(f.txtitemcode, "45");
    enter(f);
    type(f.txtsell_qty, "3");
    enter(f);
    // Item 45 needs this second Enter: the first only moves on to the rate box, the second adds
    // the line.
    enter(f);
    sell("00120", "1.5");
    // Looked up but given no quantity, so the picture shows an entry in progress below the
    // finished lines.
    type(f.txtitemcode, "101");
    enter(f);
    shoot("frmseles", "frmseles.png");

    auto& m = frmmoney();
    // as the sale window hands its sale over: its number and its figures
    m.labseles_invoice.setCaption(f.labseles_invoice.Caption());
    m.tender({});
    m.Show();
    settle();
    click(m.lablag);
    focus(m.cmb1000);
    pick(m.cmb1000, "1");
    focus(m.cmb500);
    pick(m.cmb500, "1");
    shoot("frmmoney", "frmmoney.png");
}

TEST_F(SaleScreens, SecondSaleWindow) {
    rt::set_clock(rt::DateTime{{2026, 12, 12}, {10, 24, 5}});
    auto& main = open_sale();
    // The second window opens over a waiting cart, so the sale window needs a line first.
    sell("00120", "1");
    auto& f = frmseles_copy();
    f.labseles_invoice.setCaption(main.labseles_invoice.Caption());
    f.Show();
    settle();
    pick(f.cmbcode, "01245");
    for (const auto& [code, qty] : {std::pair{"101", "2"}}) {
        type(f.txtitemcode, code);
        enter(f);
        type(f.txtsell_qty, qty);
        enter(f);
    }
    type(f.txtitemcode, "45");
    enter(f);
    type(f.txtsell_qty, "3");
    enter(f);
    enter(f);
    type(f.txtitemcode, "101");
    enter(f);
    shoot("frmseles_copy", "frmseles_copy.png");
}

}  // namespace sale_test
