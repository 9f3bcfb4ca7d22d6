// Pictures of the report windows for docs/screens (not a test):
//   TAVRIN_SCREENS_DIR=$PWD/docs/screens QT_QPA_PLATFORM=offscreen
//     build/tests/test_reports --gtest_also_run_disabled_tests --gtest_filter='Screens.*'
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

#include "form/reports/frmday_end.h"
#include "form/reports/frmGross_Frofit_Report.h"
#include "form/reports/frmhouly.h"
#include "form/reports/frmothe_report.h"
#include "form/reports/frmmonth.h"
#include "form/reports/frmnonitem_report.h"
#include "reports_support.h"

using namespace testing_support;
using reports_test::ReportsTest;

namespace {

// Stores a shop with one busy day, 2026/12/10, and nine quieter days before it, so that the day,
// hourly and month windows all have figures to show in their pictures.
class Screens : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        open_corner_shop();
        const std::string d = "2026/12/10";
        // Lines with the same number are one document: they repeat its time and amounts and differ
        // in quantity, as with 00001 here and 00004 at the end.
        sale("00001", d, "08:12:00", "2", "1234.50", "61.73", "10.50");
        sale("00001", d, "08:12:00", "1", "1234.50", "61.73", "10.50");
        sale("00002", d, "11:40:00", "4", "350.00", "17.50", "");
        sale("00003", d, "15:05:00", "1.5", "89.99", "4.50", "2.00");
        sales_return("00001", d, "12:30:00", "1", "99.75");
        purchase("00001", d, "09:00:00", "24", "2400.00");
        purchase("00001", d, "09:00:00", "12", "2400.00");
        purchase_return("00001", d, "16:20:00", "2", "3", "150.00");
        purchase_return("00001", d, "16:20:00", "1", "3", "150.00");
        stock("101", "36", "45.5");
        // Days 1 to 9 give the numbers 00011 to 00019, clear of those used on the tenth. The date
        // is built with a fixed leading zero, so the loop must stay below 10. Day 3, for example,
        // sells a quantity of 4 for 395.50.
        for (int day = 1; day <= 9; ++day) {
            const std::string dd = "2026/12/0" + std::to_string(day);
            const std::string no = std::string(1, '1').append(std::to_string(day));
            sale("000" + no, dd, "10:00:00", std::to_string(day % 4 + 1), std::to_string(120 * day + 35) + ".50", "6.25",
                 day % 3 ? "0" : "5");
            // Days 4 and 8 get a return, days 3, 6 and 9 a purchase of 900, 1800 and 2700.
            if (day % 4 == 0) sales_return("000" + no, dd, "12:00:00", "1", "40");
            if (day % 3 == 0) purchase("000" + no, dd, "09:00:00", "12", std::to_string(300 * day));
            snapshot(dd, std::to_string(15000 + 150 * day));
        }
        database::conn().exec("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES "
                    "('1', 'Carrier bag', 0.05, 0.10), ('2', 'Gift wrap', 0.5, 1.5), ('3', 'Delivery', 2, 5)");
        // The items and rates of these three lines match codes 1, 3 and 2 of the non-inventory
        // items stored just before.
        sale("00004", d, "17:00:00", "3", "20.50", "0", "0", "1", "0.10");
        sale("00004", d, "17:00:00", "1", "20.50", "0", "0", "3", "5");
        sale("00004", d, "17:00:00", "2", "20.50", "0", "0", "2", "1.5");
    }
    void save(ui::Form& f, const std::string& name) {
        const char* dir = std::getenv("TAVRIN_SCREENS_DIR");
        // A failed ASSERT leaves only this method, so without the folder each call reports its own
        // failure and the test runs on.
        ASSERT_NE(dir, nullptr) << "set TAVRIN_SCREENS_DIR";
        f.Show();
        settle();
        // Qt takes the picture format from the file's ending, and save returns false when the file
        // cannot be written, for instance into a folder that does not exist.
        EXPECT_TRUE(f.window()->grab().save(QString::fromStdString(std::string(dir) + "/" + name)));
    }
};

// The DISABLED_ prefix keeps this out of ordinary runs. The first four pictures are taken before
// the sales are changed for the last two.
TEST_F(Screens, DISABLED_PeriodReports) {
    save(frmday_end(), "frmday_end.png");
    save(frmhouly(), "frmhouly.png");
    save(frmmonth(), "frmmonth.png");
    save(frmnonitem_report(), "frmnonitem_report.png");
    database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem, address) VALUES ('001', 'Walk-in', ''), "
                "('002', 'Joe''s Cafe', '1 Road')");
    database::conn().exec(
        "UPDATE sale_invoice SET amount = net_sale_amount + less_discount, gross_sell = net_sale_amount");
    database::conn().exec("UPDATE sale_invoice SET cu_code = '002' WHERE sales_invoice IN ('00002', '00013', '00016')");
    // Grouping gives one cost row per invoice however many lines it has; 00001 at 1234.50 gets a
    // cost of 864.15.
    database::conn().exec("INSERT INTO cost_total (sales_no, totoa_pur, pur_qty, pur_cost) SELECT sales_invoice, "
                "round(min(net_sale_amount) * 0.7, 2), 1, 1 FROM sale_invoice GROUP BY sales_invoice");
    database::conn().exec("UPDATE seles_return SET Sold_code = '00001'");
    save(frmGross_Frofit_Report(), "frmGross_Frofit_Report.png");
    save(frmothe_report(), "frmothe_report.png");
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

}  // namespace
