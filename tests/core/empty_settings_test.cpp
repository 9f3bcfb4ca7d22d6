// A settings row another tool wrote with empty (NULL) columns is read as
// empty wherever the program reads it: the login, the main window and its
// clocks, every tab of the settings window and the exit go on without an
// error box.
#include "core_support.h"
#include "form/core/FRMLOGIN.h"
#include "form/core/frmmen.h"
#include "form/settings/frmsetting.h"

using namespace testing_support;
using core_test::CoreTest;
using core_test::ends_program;

namespace {

struct EmptyRow {
    const char* what;
    const char* sql;  // statements separated by ';'
    // the boxes the day shows: none but what the shop is told anyway
    std::vector<std::string> boxes;
};
void PrintTo(const EmptyRow& r, std::ostream* os) { *os << r.what; }

const char* const kSetPrinter = "Please Set Printe Setting\nin Settings, on the Tax and Printer Set tab (Save Print)";

class EmptySettingsTest : public CoreTest, public ::testing::WithParamInterface<EmptyRow> {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        set_shop("Corner Shop");
        set_pos_printer("POS-80");
        add_user("Admin", "Secret1");
    }
    // The main window's clocks for a while: the automatic backup's every
    // second, the two blinking ones.
    static void clocks(int seconds) {
        for (int s = 0; s < seconds; ++s) {
            tick(frmmen(), "timbackup");
            tick(frmmen(), "Timer1");
            tick(frmmen(), "timpb");
        }
    }
};

TEST_P(EmptySettingsTest, TheDayGoesOnWithoutAnErrorBox) {
    const EmptyRow& row = GetParam();
    // one statement at a time
    std::string sql = row.sql;
    for (std::size_t end; !sql.empty(); sql = end == std::string::npos ? "" : sql.substr(end + 1)) {
        end = sql.find(';');
        conn().execute(sql.substr(0, end));
    }

    auto& login = FRMLOGIN();
    login.Show();
    login.cmbusername.setText("Admin");
    type(login.txtpassword, "Secret1");
    enter(login);
    ASSERT_TRUE(frmmen_loaded()) << ::testing::PrintToString(box_texts());
    clocks(40);

    // every tab of the settings window, then Exit
    when_modal("frmsetting", [](ui::Form&) {
        auto& f = frmsetting();
        for (int page = SettingFrame::PageCompany; page <= SettingFrame::PageBackup; ++page) {
            f.sstab.setTab(page);
            settle();
        }
        click(f.cmdexit);
    });
    click(frmmen().labsetting);
    clocks(5);

    EXPECT_TRUE(ends_program([] { click(frmmen().cmdexit); }));
    EXPECT_EQ(box_texts(), row.boxes);
    EXPECT_EQ(value("SELECT group_concat(in_out) FROM in_out"), "in,Out");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, EmptySettingsTest,
    ::testing::Values(
        EmptyRow{"BackupAllEmpty", "INSERT INTO setting_backup DEFAULT VALUES", {}},
        EmptyRow{"BackupOnWithoutATime",
                 "INSERT INTO setting_backup (Backup1, backup2, ens_ask, sell_inv, file_qty, datapath, Auto_bak, "
                 "auto_time, Auto_file) VALUES ('/nowhere', '', '2 - No', '2 - No', '0', '', '1 - Yes', NULL, '1')",
                 {}},
        EmptyRow{"BackupAnswersEmptyTimeLater",
                 "INSERT INTO setting_backup (Backup1, auto_time) VALUES ('/nowhere', '23:59:00')", {}},
        EmptyRow{"ShopDetailsAllEmpty", "DELETE FROM Setting_detals; INSERT INTO Setting_detals DEFAULT VALUES", {}},
        EmptyRow{"GeneralAllEmpty", "INSERT INTO setting_genaral DEFAULT VALUES", {}},
        EmptyRow{"PrintersAllEmpty", "INSERT INTO setting_print DEFAULT VALUES", {kSetPrinter}},
        EmptyRow{"TaxAllEmpty", "INSERT INTO setting_tax DEFAULT VALUES", {}},
        EmptyRow{"LettersAllEmpty", "INSERT INTO setting_Charcter DEFAULT VALUES", {}},
        EmptyRow{"NumbersAllEmpty", "INSERT INTO setting_numer DEFAULT VALUES", {}},
        EmptyRow{"UsersWithEmptyRows",
                 "INSERT INTO setting_username (username) VALUES ('User1'); "
                 "INSERT INTO setting_username DEFAULT VALUES",
                 {}},
        EmptyRow{"EveryTableAtOnce",
                 "DELETE FROM Setting_detals; INSERT INTO Setting_detals DEFAULT VALUES; "
                 "INSERT INTO setting_backup DEFAULT VALUES; INSERT INTO setting_genaral DEFAULT VALUES; "
                 "INSERT INTO setting_print DEFAULT VALUES; INSERT INTO setting_tax DEFAULT VALUES; "
                 "INSERT INTO setting_Charcter DEFAULT VALUES; INSERT INTO setting_numer DEFAULT VALUES; "
                 "INSERT INTO setting_username DEFAULT VALUES",
                 {kSetPrinter}}),
    [](const ::testing::TestParamInfo<EmptyRow>& info) { return std::string(info.param.what); });

}  // namespace
