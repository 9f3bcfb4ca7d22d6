// Pictures of the purchasing windows with a few rows, for docs/screens:
//   TAVRIN_SCREENS_DIR=$PWD/docs/screens QT_QPA_PLATFORM=offscreen build/tests/test_purchasing --gtest_filter=PurchasingScreens.*
#include <cstdlib>

#include "form/core/frmmen.h"
#include "form/purchasing/frmPurchase_Supply.h"
#include "platform/ui/screenshot.h"
#include "purchasing_support.h"

using namespace testing_support;
using namespace purchasing_test;

namespace {

class PurchasingScreens : public PurchasingTest {
protected:
    void SetUp() override {
        const char* d = std::getenv("TAVRIN_SCREENS_DIR");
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
        batch("00001", "101", "10", "5");
        batch("00002", "101", "30", "7");
        rights("3 - Save", "1 - Yes");
        login();
    }
    void shoot(const std::string& form, const std::string& file) {
        std::string error;
        EXPECT_TRUE(ui::screenshot(form, out_ + "/" + file, error)) << error;
    }
    std::string out_;
};

TEST_F(PurchasingScreens, GoodsReceived) {
    auto& f = frmPurchase_Supply();
    f.Show();
    settle();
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
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    tick(f, "tt");
    shoot("frmPurchase_Supply", "frmPurchase_Supply.png");
}

}  // namespace
