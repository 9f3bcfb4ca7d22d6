// Pictures of the report windows for docs/screens (not a test):
//   TAVRIN_SCREENS_DIR=$PWD/docs/screens QT_QPA_PLATFORM=offscreen
//     build/tests/test_reports --gtest_also_run_disabled_tests --gtest_filter='Screens.*'
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

#include "form/reports/frmday_end.h"
#include "form/reports/frmhouly.h"
#include "reports_support.h"

using namespace testing_support;
using reports_test::ReportsTest;

namespace {

class Screens : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        set_shop("Corner Shop");
        set_pos_printer("POS-80");
        log_in();
        add_print_rights("Admin", 1);
        const std::string d = "2026/12/10";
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
    }
    void save(ui::Form& f, const std::string& name) {
        const char* dir = std::getenv("TAVRIN_SCREENS_DIR");
        ASSERT_NE(dir, nullptr) << "set TAVRIN_SCREENS_DIR";
        f.Show();
        settle();
        EXPECT_TRUE(f.window()->grab().save(QString::fromStdString(std::string(dir) + "/" + name)));
    }
};

TEST_F(Screens, DISABLED_DayEndAndHourly) {
    save(frmday_end(), "frmday_end.png");
    save(frmhouly(), "frmhouly.png");
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

}  // namespace
