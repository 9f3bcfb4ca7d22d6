// Pictures of the backup windows for docs/screens/, made only when
// TAVRIN_SCREENS_DIR names a folder:
//   TAVRIN_SCREENS_DIR=$PWD/docs/screens build/tests/test_backup --gtest_filter=BackupScreens.*
#include <cstdlib>

#include "backup_support.h"
#include "form/settings/frmbackup.h"
#include "form/settings/frmman_backup.h"
#include "form/settings/frmsetting.h"
#include "platform/ui/screenshot.h"

using namespace testing_support;

namespace backup_tests {

class BackupScreens : public BackupUi {
protected:
    // GTEST_SKIP returns from SetUp, so without a folder the base SetUp, and with it the stored
    // options, is never reached and the test body does not run. An empty value counts as unset.
    // googletest still calls TearDown after such a skip.
    void SetUp() override {
        const char* d = std::getenv("TAVRIN_SCREENS_DIR");
        if (!d || !*d) GTEST_SKIP() << "TAVRIN_SCREENS_DIR not set";
        out_ = d;
        BackupUi::SetUp();
        Options o = options();
        // The settings tab shows the frame holding the file_qty box only while this answer is yes,
        // so the picture needs it to show the 5.
        o.sell_inv = "1 - Yes";
        o.file_qty.assign(1, '5');  // one character: GCC 12 warns falsely on a one-letter literal here
        o.auto_file.assign(1, '7');
        save_options(o);
    }
    // A picture that fails is reported with its reason, but the test goes on to the next one.
    void shoot(const std::string& form, const std::string& file) {
        std::string error;
        EXPECT_TRUE(ui::screenshot(form, out_ + "/" + file, error)) << error;
    }
    std::string out_;
};

TEST_F(BackupScreens, Windows) {
    frmbackup().Show();
    click(frmbackup().cmdbackup1);
    shoot("frmbackup", "frmbackup.png");
    click(frmbackup().cmdexit);

    frmman_backup().Show();
    click(frmman_backup().cmdyae);
    // Each tick adds 10, so the bar stands at 30 in the picture, well before the files are copied
    // at 80.
    for (int i = 0; i < 3; ++i) tick(frmman_backup(), "t1");
    shoot("frmman_backup", "frmman_backup.png");

    frmsetting().Show();
    frmsetting().sstab.setTab(SettingFrame::PageBackup);
    settle();
    shoot("frmsetting", "setting_backup.png");
}

}  // namespace backup_tests
