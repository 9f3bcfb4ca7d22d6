// Pictures of the master windows for docs/screens/, made only when
// TAVRIN_SCREENS_DIR names a folder:
//   TAVRIN_SCREENS_DIR=$PWD/docs/screens build/tests/test_masters --gtest_filter=MasterScreens.*
#include <cstdlib>

#include "form/masters/frmnew_item.h"
#include "masters_support.h"
#include "platform/ui/screenshot.h"

using namespace testing_support;

namespace {

class MasterScreens : public masters_test::MastersTest {
protected:
    void SetUp() override {
        const char* d = std::getenv("TAVRIN_SCREENS_DIR");
        if (!d || !*d) GTEST_SKIP() << "TAVRIN_SCREENS_DIR not set";
        out_ = d;
        MastersTest::SetUp();
        rights("Admin", "3 - Save");
        starts("00101", "00001");
        login();
    }
    void shoot(const std::string& form, const std::string& file) {
        std::string error;
        EXPECT_TRUE(ui::screenshot(form, out_ + "/" + file, error)) << error;
    }
    std::string out_;
};

TEST_F(MasterScreens, ItemEntry) {
    add_item("00101", "Sunlight soap 100 g");
    add_item("00102", "Table salt 1 kg");
    add_item("00103", "Basmati rice 5 kg");
    auto& f = frmnew_item();
    f.Show();
    settle();
    for (auto [name, cost, sell] : {std::tuple{"Coconut oil 1 l", "410", "450"}, {"Tea dust 400 g", "520", "575"}}) {
        type(f.txtnew_item, name);
        enter(f);
        type(f.txtrol_qty, "5");
        enter(f);
        type(f.txtro_qty, "20");
        enter(f);
        type(f.txtcost_rate, cost);
        enter(f);
        type(f.txtsell_rate, sell);
        enter(f);
    }
    type(f.txtnew_item, "Milk powder 400 g");
    shoot("frmnew_item", "frmnew_item.png");
}

}  // namespace
