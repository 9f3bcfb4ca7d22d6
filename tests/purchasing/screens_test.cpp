// Pictures of the purchasing windows with a few rows, for docs/screens:
//   TAVRIN_SCREENS_DIR=$PWD/docs/screens QT_QPA_PLATFORM=offscreen build/tests/test_purchasing --gtest_filter=PurchasingScreens.*
#include <cstdlib>

#include "form/core/frmmen.h"
#include "form/purchasing/frmPurchase_Supply.h"
#include "form/purchasing/frmpuchase_return.h"
#include "form/purchasing/frmpuchasse_histry.h"
#include "form/purchasing/frmpurchase_return_histry.h"
#include "form/purchasing/frmsuppl_histry.h"
#include "platform/ui/screenshot.h"
#include "purchasing_support.h"

using namespace testing_support;
using namespace purchasing_test;

namespace {

// Runs only when an output directory is given. SetUp stores the shared shop data and logs in, then
// each test adds its own rows, drives the windows and saves pictures through shoot().
class PurchasingScreens : public PurchasingTest {
protected:
    void SetUp() override {
        const char* d = std::getenv("TAVRIN_SCREENS_DIR");
        // The skip returns from SetUp before the base SetUp, and the test body does not run.
        // GoogleTest still calls TearDown, so that must cope with a setup that never happened.
        if (!d || !*d) GTEST_SKIP() << "TAVRIN_SCREENS_DIR not set";
        out_ = d;
        PurchasingTest::SetUp();
        ui::set_screen_size(1366, 768);
        numbers("00001");
        letters();
        supplier("00012", "Acme Traders", "12 Main Street", "Townsville");
        supplier("00100", "Best Goods", "", "");
        for (auto [code, name] : {std::pair{"101", "Soap bar 100 g"}, {"102", "Rice 5 kg"}, {"103", "Salt 1 kg"}})
            item(code, name, "12", "5", "8");
        // Item 101 gets two batches at different costs, 5 and 7, while 102 and 103 have stock but
        // no batch.
        batch("00001", "101", "10", "5");
        batch("00002", "101", "30", "7");
        // Stored under the default user_, "Clerk", which is also the name login() uses by default.
        rights("3 - Save", "1 - Yes");
        login();
    }
    void shoot(const std::string& form, const std::string& file) {
        std::string error;
        // A failed picture is reported with its error text but does not stop the test, so later
        // pictures are still taken.
        EXPECT_TRUE(ui::screenshot(form, out_ + "/" + file, error)) << error;
    }
    std::string out_;
};

TEST_F(PurchasingScreens, GoodsReceived) {
    auto& f = frmPurchase_Supply();
    f.Show();
    settle();
    // Only the code is typed into a named field. The other values go to whatever has the focus, so
    // their order must follow the way Enter moves through the window.
    for (auto [code, qty, cost, sell] : {std::tuple{"101", "24", "1250", "1400"}, {"102", "2.5", "40", "52"}}) {
        focus(f.txtitemcode);
        type(f.txtitemcode, code);
        enter(f);
        type(f, qty);
        enter(f);
        type(f, cost);
        enter(f);
        type(f, sell);
        enter(f);
    }
    // A third code is entered without a quantity, so the picture also shows an entry in progress.
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    tick(f, "tt");
    shoot("frmPurchase_Supply", "frmPurchase_Supply.png");
}

TEST_F(PurchasingScreens, Histories) {
    const char* days[] = {"2026/12/01", "2026/12/03", "2026/12/05", "2026/12/08", "2026/12/11"};
    for (int i = 0; i < 5; ++i) {
        const std::string n = "0002" + std::to_string(i);
        // Even i gives supplier 00012, odd i 00100, so purchases 00020, 00022 and 00024 belong to
        // 00012.
        const std::string sup = i % 2 ? "00100" : "00012";
        // Two lines share one purchase number and repeat its totals: 10 + 90 = 100 pieces, and 100
        // x 12.50 = 1,250.00.
        purchase_row(n, sup, "101", "10", "12.50", "1,250.00", "100", days[i], "09:1" + std::to_string(i) + ":00");
        purchase_row(n, sup, "102", "90", "12.50", "1,250.00", "100", days[i], "09:1" + std::to_string(i) + ":00");
    }
    // Each return names a purchase of the same supplier with an earlier date: 00003 returns goods
    // from 00020, bought on 12/01, on 12/04. The tuple holds supplier before purchase, but the
    // insert binds purchase first.
    for (auto [n, sup, pur, day] : {std::tuple{"00003", "00012", "00020", "2026/12/04"},
                                    {"00004", "00012", "00022", "2026/12/09"},
                                    {"00005", "00100", "00023", "2026/12/10"}})
        database::conn().exec(
            "INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, returnmoney, "
            "suppli_code, Rtn_rate, total_amount, total_qty, net_amount, sih, avg, [last], [date], [time], "
            "[user]) VALUES (?, '101', ?, 2, 25, ?, 12.5, 25, 2, 20.5, 10, 12.5, 12.5, ?, '15:20:00', 'Clerk')",
            n, pur, sup, day);
    frmpuchasse_histry().Show();
    settle();
    shoot("frmpuchasse_histry", "frmpuchasse_histry.png");
    frmpurchase_return_histry().Show();
    settle();
    shoot("frmpurchase_return_histry", "frmpurchase_return_histry.png");
    // The supplier is set before Show(), so the window already has the code when it opens.
    frmsuppl_histry().txtsuppl_code.setText("00012");
    frmsuppl_histry().Show();
    settle();
    shoot("frmsuppl_histry", "frmsuppl_histry.png");
}

TEST_F(PurchasingScreens, PurchaseReturn) {
    numbers("00001", "00001");
    purchase_row("00020", "00012", "101", "10", "5", "50", "10");
    // The batch carries the purchase's number and holds 8 of the 10 bought, enough for the 3
    // returned below.
    batch("00020", "101", "8", "5");
    purchase_row("00021", "00012", "102", "20", "12.5", "250", "20");
    batch("00021", "102", "20", "12.5");
    rights("3 - Save", "1 - Yes", "3 - Save", "1 - Yes");
    auto& f = frmpuchase_return();
    f.Show();
    settle();
    for (auto [code, qty] : {std::pair{"101", "3"}, {"102", "2.5"}}) {
        focus(f.txtitemcode);
        type(f.txtitemcode, code);
        enter(f);
        // This window takes a second Enter between code and quantity, unlike the goods received
        // entry above.
        enter(f);
        type(f, qty);
        enter(f);
    }
    focus(f.labreturn);
    type(f.labreturn, "1.25");
    // Again a code without a quantity, left open for the picture after the two finished rows.
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    shoot("frmpuchase_return", "frmpuchase_return.png");
}

}  // namespace
