// Pictures of the sales-return window with a few lines, for docs/screens:
//   TAVRIN_SCREENS_DIR=$PWD/docs/screens QT_QPA_PLATFORM=offscreen build/tests/test_sales --gtest_filter=ReturnScreens.*
#include <cstdlib>

#include "form/core/frmmen.h"
#include "form/returns/frmsell_return.h"
#include "platform/ui/screenshot.h"
#include "return_support.h"

using namespace testing_support;
using namespace returns_test;

namespace {

// Both tests start from the same seeded shop. No picture is compared with a stored one; the check
// is that each screenshot call succeeds.
class ReturnScreens : public ReturnsTest {
protected:
    // An unset and an empty directory both skip here, before the base class connects, so an
    // ordinary run does no work. Seeding must follow ReturnsTest::SetUp(), which opens the
    // database.
    void SetUp() override {
        const char* d = std::getenv("TAVRIN_SCREENS_DIR");
        if (!d || !*d) GTEST_SKIP() << "TAVRIN_SCREENS_DIR not set";
        out_ = d;
        ReturnsTest::SetUp();
        ui::set_screen_size(1366, 768);
        numbers("00034");
        customer("001", "Walk-in");
        customer("002", "Joe Perera", "12 Lake Road, Kandy");
        item("101", "Soap bar 100 g", "12");
        item("102", "Rice 5 kg", "4");
        // One invoice of two lines: both rows repeat the invoice's total of 1000 and discount of
        // 50, so each stores a net of 950.
        sold("00042", "002", "101", "5", "250", "1000", "50");
        sold("00042", "002", "102", "2", "1250", "1000", "50");
        bought("00001", "101", "10", "180", "6");
        bought("00002", "102", "10", "1100", "3");
        rights("3 - Save", "1 - Yes");
        login();
    }
    // EXPECT rather than ASSERT, so a picture that fails does not stop the next one in the same
    // test.
    void shoot(const std::string& form, const std::string& file) {
        std::string error;
        EXPECT_TRUE(ui::screenshot(form, out_ + "/" + file, error)) << error;
    }
    std::string out_;
};

TEST_F(ReturnScreens, SalesReturn) {
    auto& f = frmsell_return();
    f.Show();
    settle();
    // The first entry names std::pair so that the list's type can be deduced. Both quantities stay
    // below what 00042 sold (5 and 2).
    for (auto [code, qty] : {std::pair{"101", "2"}, {"102", "1"}}) {
        focus(f.txtitemcode);
        type(f.txtitemcode, code);
        enter(f);
        enter(f);
        f.TXTRTN_QTY.setText(qty);
        enter(f);
    }
    // A third entry is left unfinished, so the picture shows the input fields filled as well.
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    shoot("frmsell_return", "frmsell_return.png");
}

}  // namespace

namespace {

TEST_F(ReturnScreens, SalesHistories) {
    for (auto [no, cus, day] : {std::tuple{"00043", "001", "2026/12/02"}, {"00044", "002", "2026/12/05"},
                                {"00045", "002", "2026/12/08"}})
        sold(no, cus, "101", "2", "250", "500", "20");
    // sold() does not write total_qty, so this must run after the last call to it.
    exec("UPDATE sale_invoice SET total_qty = sale_qty");
    database::conn().exec(
        "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, net_amount, "
        "total_qty, [date], [time]) VALUES ('00034', '101', '00042', 2, '002', 476, 2, '2026/12/09', "
        "'11:20:00'), ('00035', '101', '00044', 1, '002', 238, 1, '2026/12/10', '15:05:00')");
    shoot("frmseles_invoice_histry", "frmseles_invoice_histry.png");
    shoot("frmseles_rtn_histry", "frmseles_rtn_histry.png");
}

}  // namespace
