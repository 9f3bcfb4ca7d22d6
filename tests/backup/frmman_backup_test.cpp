// The exit-time backup window.
#include "backup_support.h"
#include "form/settings/frmman_backup.h"
#include "platform/server/server.h"

using namespace testing_support;

namespace backup_tests {

class ExitBackup : public BackupUi {
protected:
    void SetUp() override {
        BackupUi::SetUp();
        Options o = options();
        o.ens_ask = "1 - Yes";
        save_options(o);
    }
    const std::string digits_ = "20261212103000";
};

TEST_F(ExitBackup, LoadsTheFirstFolderAndStampAndCentresOnTheMainWindow) {
    frmman_backup().Show();
    class frmman_backup& f = frmman_backup();
    EXPECT_EQ(f.labpath.Caption(), bak1_);
    EXPECT_EQ(f.labnow.Caption(), digits_);
    EXPECT_EQ(f.Caption(), ".");
    EXPECT_EQ(f.Left(), main().Width() / 2 - f.Width() / 2);
    EXPECT_EQ(f.Top(), main().Height() / 2 - f.Height() / 2);
    EXPECT_TRUE(f.cmdyae.Enabled());
    EXPECT_FALSE(f.pb1.Visible());
}

TEST_F(ExitBackup, NoEndsTheProgramWithoutABackup) {
    frmman_backup().Show();
    EXPECT_THROW(click(frmman_backup().cmdno), ui::ProgramEnded);
    EXPECT_EQ(count("backup_d"), 0);
    EXPECT_TRUE(names(bak1_).empty());
}

// "YES": both buttons off at once; at 80 the data files are copied into
// <first folder>/<digits stamp> and logged; at 100 the program ends with
// the data source running.
TEST_F(ExitBackup, YesCopiesTheDataFilesAndEnds) {
    frmman_backup().Show();
    class frmman_backup& f = frmman_backup();
    click(f.cmdyae);
    EXPECT_FALSE(f.cmdyae.Enabled());
    EXPECT_FALSE(f.cmdno.Enabled());
    EXPECT_TRUE(f.pb1.Visible());
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(tick(f, "t1"));
    EXPECT_TRUE(names(bak1_).empty());
    ASSERT_TRUE(tick(f, "t1"));  // 80
    EXPECT_EQ(names(bak1_), std::vector<std::string>{digits_});
    EXPECT_EQ(probe_rows(bak1_ + "/" + digits_ + "/" + server::kDataFileName), probe_);
    EXPECT_TRUE(exists(bak1_ + "/" + digits_ + "/" + server::kLogFileName));
    EXPECT_EQ(log_rows(), (std::vector<std::string>{" End | backup |2026/12/12|10:30:00|" + bak1_ +
                                                     "|tavrin_Data.MDF|Admin"}));
    ASSERT_TRUE(tick(f, "t1"));  // 90
    EXPECT_FALSE(ui::program_ended());
    EXPECT_THROW(tick(f, "t1"), ui::ProgramEnded);
    EXPECT_TRUE(database::conn().is_open());
    EXPECT_TRUE(names(bak2_).empty());
    EXPECT_TRUE(boxes().empty());
}

// A first folder that is not there: the failure is said as the sale's
// backup says it, the copy goes into the second folder and is logged
// there, and the program still ends with the data source running.
TEST_F(ExitBackup, MissingFolderIsReportedAndTheProgramEnds) {
    database::conn().exec("UPDATE setting_backup SET Backup1 = ?", dir_.file("gone"));
    frmman_backup().Show();
    click(frmman_backup().cmdyae);
    for (int i = 0; i < 9; ++i) tick(frmman_backup(), "t1");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Backup folder 1 " + dir_.file("gone") + " is not there: backed up in folder 2 only");
    EXPECT_EQ(log_rows(), (std::vector<std::string>{" End | backup |2026/12/12|10:30:00|" + bak2_ +
                                                     "|tavrin_Data.MDF|Admin"}));
    EXPECT_EQ(names(bak2_), std::vector<std::string>{digits_});
    EXPECT_FALSE(exists(dir_.file("gone")));
    EXPECT_THROW(tick(frmman_backup(), "t1"), ui::ProgramEnded);
    EXPECT_TRUE(database::conn().is_open());
}

// Neither backup folder set: "YES" says so, makes and logs nothing, and the
// program ends as after the backup.
TEST_F(ExitBackup, WithoutABackupFolderYesSaysSoAndTheProgramEnds) {
    database::conn().exec("UPDATE setting_backup SET Backup1 = '', backup2 = ''");
    frmman_backup().Show();
    EXPECT_THROW(click(frmman_backup().cmdyae), ui::ProgramEnded);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "No backup folder is set (Backup Path 1 or Backup Path 2): no backup was made");
    EXPECT_EQ(count("backup_d"), 0);
    EXPECT_TRUE(database::conn().is_open());
}

// Only the second folder set: the copy goes there.
TEST_F(ExitBackup, WithOnlyTheSecondFolderSetTheCopyGoesThere) {
    database::conn().exec("UPDATE setting_backup SET Backup1 = ''");
    frmman_backup().Show();
    class frmman_backup& f = frmman_backup();
    click(f.cmdyae);
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(tick(f, "t1"));
    EXPECT_EQ(names(bak2_), std::vector<std::string>{digits_});
    EXPECT_EQ(probe_rows(bak2_ + "/" + digits_ + "/" + server::kDataFileName), probe_);
    EXPECT_EQ(value("select path from backup_d"), bak2_);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_THROW(tick(f, "t1"), ui::ProgramEnded);
}

}  // namespace backup_tests
