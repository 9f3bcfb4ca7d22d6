// Pictures of the master windows for docs/screens/, made only when
// TAVRIN_SCREENS_DIR names a folder:
//   TAVRIN_SCREENS_DIR=$PWD/docs/screens build/tests/test_masters --gtest_filter=MasterScreens.*
#include <cstdlib>

#include "form/masters/frmSupplier.h"
#include "form/masters/frmcustem.h"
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

TEST_F(MasterScreens, CustomersAndSuppliers) {
    for (auto [code, name, address, city, phone] :
         {std::tuple{"00001", "Cash", "", "", ""}, {"00002", "Ann's Bakery", "12 Main Street", "Kandy", "081 222 3344"},
          {"00003", "Hotel Lakeview", "Lake Road", "Kandy", "081 555 1010"}})
        conn().exec("INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack) "
                    "VALUES ('1', ?, ?, ?, ?, ?, 0)",
                    code, name, address, city, phone);
    for (auto [code, name, address, city, phone] :
         {std::tuple{"00001", "Lanka Foods Ltd", "Dock 4", "Colombo", "011 234 5678"},
          {"00002", "Hill Tea Traders", "Estate Road", "Nuwara Eliya", "052 111 2222"}})
        conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack) "
                    "VALUES (?, ?, ?, ?, ?, '0')",
                    code, name, address, city, phone);
    auto& c = frmcustem();
    c.Show();
    settle();
    type(c.txtnew_customer, "Green Cafe");
    enter(c);
    type(c.txtaddress, "Temple Street");
    enter(c);
    type(c.txtcity, "Matale");
    enter(c);
    type(c.txttelephon_no, "066 222 9000");
    enter(c);
    type(c.txtnew_customer, "Sunil Perera");
    shoot("frmcustem", "frmcustem.png");
    auto& s = frmSupplier();
    s.Show();
    settle();
    type(s.txtnew_Supplier, "Coast Spices");
    enter(s);
    type(s.txtaddress, "Galle Road");
    enter(s);
    type(s.txtcity, "Galle");
    enter(s);
    enter(s);
    shoot("frmSupplier", "frmSupplier.png");
}

}  // namespace
