// What reaches a window while something of the program's own is over it,
// and when a window follows rules changed elsewhere: a report's preview
// covers the windows as a message box does, and a window follows rights
// another till changed once the rules' clock sees the change.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <filesystem>
#include <fstream>

#include "form/domain/database.h"
#include "platform/db/database.h"
#include "platform/report/engine.h"
#include "support/ui_harness.h"
#include "tests/ui/frmtest.h"

using namespace testing_support;

// A window whose Save follows a right, read at each activation.
class frmrulestest final : public ui::Form {
public:
    frmrulestest() : Form("frmrulestest") {
        Move(0, 0, 4000, 3000);
        cmdsave.Move(120, 120, 1200, 495);
        txtnote.Move(120, 900, 1500, 315);
    }
    ui::CommandButton cmdsave{this, "cmdsave", "Save"};
    ui::TextBox txtnote{this, "txtnote"};
    bool may_save = false;  // the right in force
    int followed = 0;       // Form_Activated ran

private:
    void Form_Activated() override {
        ++followed;
        cmdsave.setEnabled(may_save);
    }
};
TAVRIN_FORM(frmrulestest)
TAVRIN_FORM_DEFINE(frmrulestest)

namespace {

class CoverAndRules : public UiTest {
protected:
    // A report shown in its preview from a handler, as a window's Print does.
    QWidget* preview(report::ReportEngine& e) {
        const std::string folder = db::report_dir();
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/cover.tpl") << "title Covering\n";
        e.report_file = "D:\\tavrin\\Report\\cover.rpt";
        e.destination = report::Destination::Window;
        ui::run_handler([&] { e.run_report(); });
        return e.preview_window();
    }
};

// A text set into a box as a screen reader sets it.
void set_text_from_outside(ui::Control& box, const QString& text) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box.widget());
    ASSERT_TRUE(a);
    a->setText(QAccessible::Value, text);
}

// While a report's preview shows, the windows under it take no press,
// toggle, click, key or text from outside, as under a message box; its own
// handlers still reach them; closed, the windows take them again. Over a
// window shown modally (a history over a sale window) the same.
TEST_F(CoverAndRules, AWindowUnderItsPreviewTakesNoPressNorText) {
    auto& f = frmtest();
    f.Show();
    f.txtcode.setText("12");
    report::ReportEngine e;
    QWidget* pv = preview(e);
    ASSERT_NE(pv, nullptr);
    ASSERT_TRUE(pv->isVisible());
    f.log.clear();
    const std::size_t shown = boxes().size();
    act(f.cmdsave, "Press");  // would ask "Do You Want To Save"
    act(f.chkprint, "Toggle");
    click(f.chkprint);
    click(f.cmdopen);  // would show a dialog no test scripted
    key(f.txtcode, '5');
    set_text_from_outside(f.txtcode, "77");
    EXPECT_EQ(f.log, std::vector<std::string>{});
    EXPECT_EQ(boxes().size(), shown);
    EXPECT_EQ(f.chkprint.Value(), ui::vbUnchecked);
    EXPECT_EQ(f.txtcode.Text(), "12");
    EXPECT_EQ(static_cast<QLineEdit*>(f.txtcode.widget())->text(), "12");
    f.txtcode.setText("13");  // the program's own code writes there
    EXPECT_EQ(f.txtcode.Text(), "13");
    // the preview closed, the window takes them again
    pv->close();
    act(f.chkprint, "Toggle");
    EXPECT_EQ(f.chkprint.Value(), ui::vbChecked);
    set_text_from_outside(f.txtcode, "14");
    EXPECT_EQ(f.txtcode.Text(), "14");

    // a preview over a window shown modally covers it too
    report::ReportEngine e2;
    when_modal("frmtestdlg", [&](ui::Form& dlg) {
        QWidget* over = preview(e2);
        ASSERT_TRUE(over && over->isVisible());
        f.log.clear();
        act(frmtestdlg().cmdok, "Press");   // would press the window's button and close the dialog
        act(frmtestdlg().cmdexit, "Press");  // would close the dialog
        set_text_from_outside(frmtestdlg().txtanswer, "42");
        EXPECT_TRUE(dlg.Visible());
        EXPECT_EQ(frmtestdlg().txtanswer.Text(), "");
        EXPECT_EQ(f.log, std::vector<std::string>{});
        over->close();
        click(frmtestdlg().cmdexit);
    });
    click(f.cmdopen);
    EXPECT_EQ(ui::modal_log(), std::vector<std::string>{"frmtestdlg"});
}

// A preview closed hands the activation back to the window it covered, as
// a window of the program's does, with or without a window manager, and
// the window's rules are read again. A click into a box of a window that
// is not the active one (the user coming back from another program with
// no window manager) gives the box the focus, and keeps it as the window
// becomes the active one: the keys typed go into the box, not to the
// button that had the focus, whose right is set again at the activation.
TEST_F(CoverAndRules, AClosedPreviewHandsTheActivationBackAndAClickIntoAnInactiveWindowFocuses) {
    auto& f = frmrulestest();
    f.may_save = true;
    f.Show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), f.window());
    auto takes_the_keys = [&](const char* after) {
        SCOPED_TRACE(after);
        focus(f.cmdsave);
        ASSERT_EQ(f.ActiveControl(), &f.cmdsave);
        QWidget* box = f.txtnote.widget();
        real_click(box, QPoint(4, box->height() / 2));
        // the window system makes the window clicked the active one
        f.window()->activateWindow();
        QApplication::processEvents();
        settle();
        EXPECT_EQ(QApplication::activeWindow(), f.window());
        EXPECT_EQ(f.ActiveControl(), &f.txtnote);
        EXPECT_EQ(QApplication::focusWidget(), box);
    };

    report::ReportEngine e;
    QWidget* pv = preview(e);
    ASSERT_TRUE(pv && pv->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), pv);
    const int followed = f.followed;
    pv->close();
    QApplication::processEvents();
    settle();
    EXPECT_EQ(QApplication::activeWindow(), f.window());
    EXPECT_EQ(f.followed, followed + 1);
    takes_the_keys("the preview closed");

    QWidget other;  // another program's window
    other.setGeometry(600, 600, 200, 100);
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &other);
    takes_the_keys("another program's window active");
}

// The rules' clock: while nothing changed elsewhere a tick runs nothing;
// once another program changed the shop, the active window follows the
// rules in force again (Form_Activated) without the user leaving it. A
// window covered meanwhile is not asked for until the cover goes.
TEST_F(CoverAndRules, TheActiveWindowFollowsRulesChangedElsewhereAtTheClocksNextTick) {
    auto& f = frmrulestest();
    f.Show();
    ASSERT_FALSE(f.cmdsave.Enabled());
    ASSERT_EQ(f.followed, 1);
    int asked = 0;
    bool moved = false;
    const auto program_clock = ui::follow_rules([&] {
        ++asked;
        return moved;
    });
    EXPECT_FALSE(ui::rules_clock_tick());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(f.followed, 1);
    // another till gives the right back
    f.may_save = true;
    moved = true;
    EXPECT_TRUE(ui::rules_clock_tick());
    EXPECT_EQ(f.followed, 2);
    EXPECT_TRUE(f.cmdsave.Enabled());
    // and takes it away while a preview covers the window: asked once it is closed
    f.may_save = false;
    {
        report::ReportEngine e;
        QWidget* pv = preview(e);
        ASSERT_TRUE(pv && pv->isVisible());
        EXPECT_FALSE(ui::rules_clock_tick());
        EXPECT_EQ(asked, 2);
        pv->close();
    }
    EXPECT_TRUE(ui::rules_clock_tick());
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(f.cmdsave.Enabled());
    ui::follow_rules(program_clock);
}

// The program's clock (follow_other_tills, as the program installs it)
// sees another till's save, and not this program's own.
TEST_F(CoverAndRules, TheProgramsClockSeesAnotherTillsSaveOnly) {
    connect();
    auto& f = frmrulestest();
    f.Show();
    ui::rules_clock_tick();  // what the clock saw before this shop
    const int before = f.followed;
    EXPECT_FALSE(ui::rules_clock_tick());
    database::conn().exec("INSERT INTO pre_dis (Srno, se, username) VALUES (1, '3 - Save', 'Admin')");
    EXPECT_FALSE(ui::rules_clock_tick());
    EXPECT_EQ(f.followed, before);
    db::Connection other_till;
    other_till.open("DSN=" + database::dsn_name);
    other_till.exec("INSERT INTO pre_dis (Srno, se, username) VALUES (2, '3 - Save', 'Admin')");
    EXPECT_TRUE(ui::rules_clock_tick());
    EXPECT_EQ(f.followed, before + 1);
    EXPECT_FALSE(ui::rules_clock_tick());
}

}  // namespace
