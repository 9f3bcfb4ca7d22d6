// Pictures of the master windows for docs/screens/, made only when
// TAVRIN_SCREENS_DIR names a folder:
//   TAVRIN_SCREENS_DIR=$PWD/docs/screens build/tests/test_masters --gtest_filter=MasterScreens.*
#include <cstdlib>

#include "form/masters/frmSupplier.h"
#include "form/masters/frmcustem.h"
#include "form/masters/frmCustomer_Search.h"
#include "form/masters/frmcustmer_histry.h"
#include "form/masters/frmitem_search.h"
#include "form/masters/frmnew_item.h"
#include "form/masters/frmsupply_search.h"
#include "masters_support.h"
#include "platform/ui/screenshot.h"

using namespace testing_support;

namespace {

class MasterScreens : public masters_test::MastersTest {
protected:
    void SetUp() override {
        const char* d = std::getenv("TAVRIN_SCREENS_DIR");
        // An unset and an empty variable both skip the test before any database or window is set
        // up. GoogleTest still calls TearDown after a skip, so code added there must not count on
        // the rest of SetUp having run.
        if (!d || !*d) GTEST_SKIP() << "TAVRIN_SCREENS_DIR not set";
        out_ = d;
        MastersTest::SetUp();
        // Rights and start numbers go in before the login, and they are the same for each picture.
        rights("Admin", "3 - Save");
        starts("00101", "00001");
        login();
    }
    void shoot(const std::string& form, const std::string& file) {
        std::string error;
        // A failed picture is reported with the text in error, but the test goes on to its next
        // window.
        EXPECT_TRUE(ui::screenshot(form, out_ + "/" + file, error)) << error;
    }
    std::string out_;
};

TEST_F(MasterScreens, ItemEntry) {
    // Three stored items fill the list, so the new entries below continue after 00103.
    add_item("00101", "Sunlight soap 100 g");
    add_item("00102", "Table salt 1 kg");
    add_item("00103", "Basmati rice 5 kg");
    auto& f = frmnew_item();
    f.Show();
    settle();
    // Only the first entry names std::tuple; the braced one after it takes the same type. Numbers
    // are given as text because they are typed into boxes.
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
    // This name is left without Enter, so the picture shows two finished entries and a third one
    // being typed.
    type(f.txtnew_item, "Milk powder 400 g");
    shoot("frmnew_item", "frmnew_item.png");
}

TEST_F(MasterScreens, CustomersAndSuppliers) {
    // The rows go straight into the table, so the windows find them stored when they open. Cash
    // has no address, city or telephone, which puts a row with blank columns into the picture.
    for (auto [code, name, address, city, phone] :
         {std::tuple{"00001", "Cash", "", "", ""}, {"00002", "Ann's Bakery", "12 Main Street", "Kandy", "081 222 3344"},
          {"00003", "Hotel Lakeview", "Lake Road", "Kandy", "081 555 1010"}})
        database::conn().exec(
            "INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack) "
            "VALUES ('1', ?, ?, ?, ?, ?, 0)",
            code, name, address, city, phone);
    for (auto [code, name, address, city, phone] :
         {std::tuple{"00001", "Lanka Foods Ltd", "Dock 4", "Colombo", "011 234 5678"},
          {"00002", "Hill Tea Traders", "Estate Road", "Nuwara Eliya", "052 111 2222"}})
        database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack) "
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
    // Green Cafe has been taken with the fourth Enter and is pending. The second name stays in its
    // box, so the picture shows a pending row and an open entry together.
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
    // The second Enter passes the empty telephone box and takes the supplier into the pending
    // list.
    enter(s);
    shoot("frmSupplier", "frmSupplier.png");
}

TEST_F(MasterScreens, SearchesAndHistory) {
    add_item("00101", "Sunlight soap 100 g");
    add_item("00102", "Table salt 1 kg");
    add_item("00103", "Basmati rice 5 kg");
    add_item("00110", "Rice flour 1 kg");
    for (auto [code, name, address, city] : {std::tuple{"00001", "Cash", "", ""},
                                             {"00002", "Ann's Bakery", "12 Main Street", "Kandy"},
                                             {"00003", "Hotel Lakeview", "Lake Road", "Kandy"}})
        database::conn().exec(
            "INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack) "
            "VALUES ('1', ?, ?, ?, ?, '081 222 3344', 0)",
            code, name, address, city);
    for (auto [code, name] : {std::pair{"00001", "Lanka Foods Ltd"}, {"00002", "Hill Tea Traders"}})
        database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack) "
                    "VALUES (?, ?, 'Dock 4', 'Colombo', '011 234 5678', '0')",
                    code, name);
    // Each invoice is written as two identical lines that both carry the amount, so 00041 holds
    // 1250 twice. The amount is bound for gross and net alike because tax and discount are 0.
    for (auto [inv, date, time, gross] : {std::tuple{"00041", "2026/12/01", "09:15:00", "1250"},
                                          {"00045", "2026/12/05", "17:40:12", "480.5"},
                                          {"00052", "2026/12/12", "10:02:45", "2300"}})
        for (int i = 0; i < 2; ++i)
            database::conn().exec(
                "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, gross_sell, tex_amount, "
                "less_discount, net_sale_amount, report, wfrom, [date], [time]) "
                "VALUES (?, '00002', '00101', 1, ?, 0, 0, ?, '1', 'sales1_print', ?, ?)",
                inv, gross, gross, date, time);
    // The return refers to invoice 00045 from the list above and is dated one day after that sale,
    // so the customer's history has a return to go with its sales.
    database::conn().exec("INSERT INTO seles_return (seles_return_code, Sold_code, item_code, net_amount, [date]) "
                "VALUES ('00003', '00045', '00101', 120.25, '2026/12/06')");
    auto& i = frmitem_search();
    i.Show();
    settle();
    // The letters "ri" occur in two of the four names if case is ignored, Basmati rice 5 kg and
    // Rice flour 1 kg, so the picture can show a narrowed list.
    type(i.txtitem, "ri");
    shoot("frmitem_search", "frmitem_search.png");
    // Each search window is unloaded once its picture is taken, before the next one opens.
    i.Unload();
    auto& c = frmCustomer_Search();
    c.Show();
    settle();
    shoot("frmCustomer_Search", "frmCustomer_Search.png");
    c.Unload();
    auto& s = frmsupply_search();
    s.Show();
    settle();
    shoot("frmsupply_search", "frmsupply_search.png");
    s.Unload();
    auto& h = frmcustmer_histry();
    // The customer code is set before Show, so the window has it when it appears. 00002 is the
    // customer to whom the invoices above belong.
    h.txtcustam_code.setText("00002");
    h.Show();
    settle();
    shoot("frmcustmer_histry", "frmcustmer_histry.png");
}

}  // namespace
