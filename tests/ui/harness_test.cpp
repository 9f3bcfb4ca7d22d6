// What the harness refuses: steps the program could not take (a modal window
// or a box with a choice nobody scripted, scripts never used, the user
// reaching a window that is not shown), and the activation the program gives
// a window when a modal window over it closes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "platform/rt/error.h"
#include "support/ui_harness.h"
#include "tests/ui/frmtest.h"

using namespace testing_support;

namespace {

class Harness : public UiTest {};

int error_number_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number;
    }
    return 0;
}

long logged_times(const std::vector<std::string>& log, const std::string& entry) {
    return std::count(log.begin(), log.end(), entry);
}

TEST_F(Harness, AModalWindowWithoutAScriptFailsTheTestAndIsClosed) {
    auto& f = frmtest();
    f.Show();
    EXPECT_NONFATAL_FAILURE(click(f.cmdopen), "frmtestdlg was shown modally with no script");
    // the caller went on as after a close: the dialog is not left on screen
    EXPECT_FALSE(frmtestdlg().Visible());
    ASSERT_GE(f.log.size(), 2u);
    EXPECT_EQ(f.log[f.log.size() - 2], "cmdopen_Click returned");
    EXPECT_EQ(f.log.back(), "Form_Activate");
}

TEST_F(Harness, AScriptThatLeavesTheModalWindowOpenFailsTheTest) {
    auto& f = frmtest();
    f.Show();
    when_modal("frmtestdlg", [](ui::Form&) { type(frmtestdlg().txtanswer, "x"); });
    EXPECT_NONFATAL_FAILURE(click(f.cmdopen), "frmtestdlg is still shown modally after its when_modal script");
    EXPECT_FALSE(frmtestdlg().Visible());
}

TEST_F(Harness, BoxesWithAChoiceNeedAScriptedAnswerThatIsOneOfTheirButtons) {
    auto& f = frmtest();
    f.Show();
    // Yes/No with nothing scripted
    EXPECT_NONFATAL_FAILURE(click(f.cmdsave), "\"Do You Want To Save\" (Yes/No) was shown with no scripted answer");
    // an answer the box has no button for
    answers({ui::Ok});
    EXPECT_NONFATAL_FAILURE(click(f.cmdsave), "got the scripted answer Ok, which is none of its buttons");
    // an OK-only box needs no script, but takes a scripted answer in its turn
    type(f.txtcode, "999");
    enter(f);
    EXPECT_EQ(boxes().back().text, "Incorrect Item Code");
    EXPECT_EQ(boxes().back().answer, ui::Ok);
    answers({ui::Ok, ui::No});
    enter(f);       // "Incorrect Item Code" again: takes Ok
    f.txtcode.setText("");
    click(f.cmdsave);  // takes No
    EXPECT_EQ(boxes().back().answer, ui::No);
    EXPECT_EQ(f.labstatus.Caption(), "not saved");
}

TEST_F(Harness, ScriptsLeftOverAtTheEndFailTheTest) {
    answers({ui::Yes, ui::No});
    EXPECT_NONFATAL_FAILURE(expect_scripts_used(), "scripted answers that no message box took: Yes, No");
    when_modal("frmtestdlg", [](ui::Form& f) { f.Unload(); });
    EXPECT_NONFATAL_FAILURE(expect_scripts_used(), "when_modal scripts of windows never shown modally: frmtestdlg");
    // used scripts leave nothing behind
    auto& f = frmtest();
    f.Show();
    answers({ui::No});
    click(f.cmdsave);
    EXPECT_EQ(f.labstatus.Caption(), "not saved");
    EXPECT_TRUE(ui::pending_answers().empty());
}

TEST_F(Harness, TheUserCannotReachAWindowThatIsNotShown) {
    auto& f = frmtest();  // loaded, never shown
    EXPECT_NONFATAL_FAILURE(click(f.cmdsave), "cmdsave belongs to frmtest, which is not shown");
    EXPECT_NONFATAL_FAILURE(type(f.txtcode, "1"), "not shown");
    EXPECT_EQ(f.txtcode.Text(), "");
    // SetFocus on a hidden window is error 5, as in the program
    EXPECT_EQ(error_number_of([&] { f.txtcode.SetFocus(); }), 5);
    f.Show();
    EXPECT_EQ(error_number_of([&] { f.txtqty.SetFocus(); }), 0);
    f.Hide();
    EXPECT_EQ(error_number_of([&] { f.txtcode.SetFocus(); }), 5);
    EXPECT_NONFATAL_FAILURE(click(f.cmdsave), "not shown");
}

TEST_F(Harness, TheCallerIsActivatedAgainWhenItsModalWindowClosesNotWhenABoxCloses) {
    auto& f = frmtest();
    f.Show();
    f.log.clear();
    when_modal("frmtestdlg", [](ui::Form&) { click(frmtestdlg().cmdexit); });
    click(f.cmdopen);
    // Form_Activate comes once the handler that showed the dialog has ended
    ASSERT_GE(f.log.size(), 2u);
    EXPECT_EQ(f.log[f.log.size() - 2], "cmdopen_Click returned");
    EXPECT_EQ(f.log.back(), "Form_Activate");
    EXPECT_EQ(logged_times(f.log, "Form_Activate"), 1);
    // a message box over the window activates nothing
    f.log.clear();
    answers({ui::Yes});
    click(f.cmdsave);
    EXPECT_EQ(logged_times(f.log, "Form_Activate"), 0);
    // a modal window shown from a test step directly: the same
    f.log.clear();
    when_modal("frmtestdlg", [](ui::Form& d) { d.Unload(); });
    frmtestdlg().Show(ui::vbModal);
    EXPECT_EQ(f.log, (std::vector<std::string>{"frmtestdlg Form_Load", "Form_Activate"}));
    // a second window shown over the first and then unloaded from the test
    f.log.clear();
    frmtestdlg().Show();
    frmtestdlg().Unload();
    EXPECT_EQ(logged_times(f.log, "Form_Activate"), 1);
}

// Every window but the one kept is forgotten; the kept one stays loaded as it
// was and is the active window again: a window shown over it and unloaded
// activates it as after its own Show.
TEST_F(Harness, AResetButOneWindowKeepsItLoadedAndActive) {
    auto& f = frmtest();
    f.Show();
    f.txtcode.setText("kept");
    frmtestdlg().Show();
    ui::reset_forms_but(&f);
    EXPECT_EQ(ui::loaded_forms(), std::vector<ui::Form*>{&f});
    EXPECT_FALSE(f.IsUnloaded());
    EXPECT_EQ(f.txtcode.Text(), "kept");
    f.log.clear();
    frmtestdlg().Show();
    frmtestdlg().Unload();
    EXPECT_EQ(logged_times(f.log, "Form_Activate"), 1);
    // a window not loaded is not kept
    ui::reset_forms_but(nullptr);
    EXPECT_EQ(ui::loaded_forms(), std::vector<ui::Form*>{});
}

// In the program the window system tells a window it is active again; its
// Form_Activate runs only when another window of the program was active.
TEST_F(Harness, TheProgramActivatesAWindowOnlyWhenAnotherOfItsWindowsWasActive) {
    auto& f = frmtest();
    f.Show();
    f.log.clear();
    auto activated = [&](ui::Form& w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w.window(), &e);
    };
    activated(f);  // right after Show, or back from a message box or another program
    EXPECT_EQ(logged_times(f.log, "Form_Activate"), 0);
    frmtestdlg().Show();
    activated(frmtestdlg());
    activated(f);  // the user comes back from the dialog
    EXPECT_EQ(logged_times(f.log, "Form_Activate"), 1);
}

// A window whose Save follows a rule that may change while it is open (a
// right granted at another till): Form_Activated reads it at every
// activation.
class frmruletest final : public ui::Form {
public:
    frmruletest() : Form("frmruletest") {
        Move(0, 0, 4000, 3000);
        cmdsave.Move(100, 100, 1200, 400);
        cmdopen.Move(100, 600, 1200, 400);
        cmdopen.on_Click([this] {
            frmtestdlg().Show(ui::vbModal);
            log.emplace_back("cmdopen_Click returned");
        });
        cmdsave.on_Click([this] {
            // the window system tells the window it is active while this
            // handler runs (a message box closed over it)
            QEvent e(QEvent::WindowActivate);
            QApplication::sendEvent(window(), &e);
            log.emplace_back("cmdsave_Click returned");
        });
    }
    static inline bool allowed = false;
    std::vector<std::string> log;
    ui::CommandButton cmdsave{this, "cmdsave", "Save"};
    ui::CommandButton cmdopen{this, "cmdopen", "Open"};

private:
    void Form_Activated() override {
        log.push_back("Form_Activated");
        cmdsave.setEnabled(allowed);
    }
    void Form_Activate() override { log.push_back("Form_Activate"); }
};
TAVRIN_FORM(frmruletest)
TAVRIN_FORM_DEFINE(frmruletest)

// Form_Activated runs at every activation: the show, a modal window closing
// over the window, the window system's word that the user came back (from a
// message box, another window or program), where Form_Activate runs only
// when another window of the program was active; never inside one of the
// window's handlers, but once it has ended.
TEST_F(Harness, FormActivatedRunsAtEveryActivationAndNeverInsideAHandler) {
    frmruletest::allowed = false;
    auto& f = frmruletest();
    f.Show();
    EXPECT_EQ(f.log, (std::vector<std::string>{"Form_Activated", "Form_Activate"}));
    EXPECT_FALSE(f.cmdsave.Enabled());
    // granted while the window is open: its button follows at the next activation
    frmruletest::allowed = true;
    f.log.clear();
    when_modal("frmtestdlg", [](ui::Form&) { click(frmtestdlg().cmdexit); });
    click(f.cmdopen);
    EXPECT_EQ(f.log, (std::vector<std::string>{"cmdopen_Click returned", "Form_Activated", "Form_Activate"}));
    EXPECT_TRUE(f.cmdsave.Enabled());
    // back from another program or a message box: Form_Activated alone
    frmruletest::allowed = false;
    f.log.clear();
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(f.window(), &e);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Form_Activated"}));
    EXPECT_FALSE(f.cmdsave.Enabled());
    // an activation during a handler of the window waits for it to end
    frmruletest::allowed = true;
    f.cmdsave.setEnabled(true);
    f.log.clear();
    click(f.cmdsave);
    EXPECT_EQ(f.log, (std::vector<std::string>{"cmdsave_Click returned", "Form_Activated"}));
    f.Unload();
}

// In the program a window shown modally runs its own loop: an activation
// while it is up (the user back from a message box or another program)
// runs Form_Activated then, as for a window shown modeless.
TEST_F(Harness, AWindowShownModallyFollowsItsActivationsInTheProgram) {
    ui::set_test_mode(false);
    struct Back {
        ~Back() { ui::set_test_mode(true); }
    } back;
    frmruletest::allowed = false;
    auto& f = frmruletest();
    std::vector<std::string> at_activation;  // what ran at the activation itself
    bool enabled = false;
    QTimer::singleShot(0, [&] {
        frmruletest::allowed = true;
        const std::size_t before = f.log.size();
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(f.window(), &e);
        at_activation.assign(f.log.begin() + std::ptrdiff_t(before), f.log.end());
        enabled = f.cmdsave.Enabled();
        f.Hide();
    });
    f.Show(ui::vbModal);
    EXPECT_EQ(at_activation, std::vector<std::string>{"Form_Activated"});
    EXPECT_TRUE(enabled);
    f.Unload();
}

// The program hands the activation back itself: when its active window is
// hidden or unloaded, the window shown before it becomes active and its
// Form_Activate runs, as in the tests above, whether or not a window manager
// would do it (without one, nothing of the program was active any more and
// the keys went nowhere).
TEST_F(Harness, TheProgramActivatesTheWindowShownBeforeOneThatCloses) {
    ui::set_test_mode(false);
    struct Back {
        ~Back() { ui::set_test_mode(true); }
    } back;
    auto& f = frmtest();
    f.Show();
    QApplication::processEvents();
    frmtestdlg().Show();
    QApplication::processEvents();
    f.log.clear();
    frmtestdlg().Unload();
    QApplication::processEvents();
    EXPECT_EQ(logged_times(f.log, "Form_Activate"), 1);
    EXPECT_TRUE(f.window()->isActiveWindow());
    // a second window shown and hidden again: the same
    frmtestdlg().Show();
    QApplication::processEvents();
    f.log.clear();
    frmtestdlg().Hide();
    QApplication::processEvents();
    EXPECT_EQ(logged_times(f.log, "Form_Activate"), 1);
}

}  // namespace
