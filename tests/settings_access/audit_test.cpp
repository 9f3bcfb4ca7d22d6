// The system audit reports of the Security tab: the request each button
// hands its report engine, the date labels, and who gets the buttons.
#include "access_fixture.h"

#include "form/domain/session.h"

#include <QWidget>

#include <filesystem>

#include "platform/report/document.h"

using namespace testing_support;
using namespace access_tests;

namespace {

class AuditTest : public AccessTest {
protected:
    class frmsetting& open(const std::string& user = "Admin") {
        login(user);
        reopen();
        choose_tab(SettingFrame::PageSecurity);
        return frmsetting();
    }
    class frmsetting& s() { return frmsetting(); }
    std::vector<ui::CommandButton*> buttons() { return {&s().cmdbefore, &s().cmdafter, &s().cmdfifo, &s().cmdinout}; }
};

TEST_F(AuditTest, EachButtonRunsItsReport) {
    database::conn().execute("INSERT INTO new_item1 (Item_code, New_item) VALUES ('00101', 'Rice'), ('00102', 'Salt')");
    database::conn().execute("INSERT INTO purchase (purchse_code, item_code, pur_qty, pur_cost, [date], [time]) VALUES "
                   "('P1', '00102', 4, 2.5, '2026/12/01', '09:00:00'), ('P2', '00101', 9, 1, '2026/12/02', '09:00:00')");
    database::conn().execute(
        "INSERT INTO in_out (username, in_out, [date], [time]) VALUES ('Admin', 'in', '2026/11/30', "
        "'08:00:00'), ('Ann', 'in', '2026/12/03', '08:00:00'), ('Bob', 'Out', '2026/12/20', '18:00:00')");
    open();
    EXPECT_EQ(s().cmbfifo.ListCount(), 2);
    EXPECT_EQ(s().cmbfifo.Text(), "00101");
    pick(s().cmbfifo, "00102");
    pick_date(s().dtfdate, {{2026, 12, 1}, {}});
    pick_date(s().dtldate, {{2026, 12, 12}, {}});

    struct Case {
        ui::CommandButton* button;
        report::ReportEngine* engine;
        const char* file;
        const char* selection;
        Strings formulas;
        const char* shows;  // a text of the laid-out report
    };
    const Case cases[] = {
        {&s().cmdbefore, &s().crsec, "D:\\tavrin\\Report\\sys_before.rpt", "", {}, "Stock Value Snapshots"},
        {&s().cmdafter, &s().crsec, "D:\\tavrin\\Report\\sec_after.rpt", "", {}, "Actions While"},
        {&s().cmdfifo, &s().crfifo, "D:\\tavrin\\Report\\Stock_detels_ful.rpt", "{purchase.item_code} = '00102'",
         {"item='00102'"}, "P1"},
        {&s().cmdinout, &s().crinout, "D:\\tavrin\\Report\\in_out.rpt",
         "{in_out.date} in date(2026,12,01)to date(2026,12,12)", {"fdate='2026/12/01'", "ldate='2026/12/12'"},
         "From 2026/12/01 To 2026/12/12"},
    };
    for (const Case& c : cases) {
        click(*c.button);
        EXPECT_TRUE(boxes().empty()) << c.file << ": " << last_box_text();
        EXPECT_EQ(c.engine->report_file, c.file);
        EXPECT_EQ(c.engine->selection_formula, c.selection) << c.file;
        EXPECT_EQ(c.engine->formulas.items(), c.formulas) << c.file;
        EXPECT_EQ(c.engine->destination, report::Destination::Window);
        EXPECT_TRUE(c.engine->window_maximized);
        EXPECT_EQ(c.engine->printer_device, "");
        EXPECT_TRUE(c.button->Enabled()) << c.file;
        ASSERT_NE(c.engine->preview_window(), nullptr);
        EXPECT_TRUE(c.engine->preview_window()->isVisible());
        const std::string text = report::to_text(c.engine->build());
        EXPECT_NE(text.find(c.shows), std::string::npos) << text;
        close_previews();  // the user closes it to go on
    }
    // The selections pick what they name.
    const std::string fifo = report::to_text(s().crfifo.build());
    EXPECT_EQ(fifo.find("P2"), std::string::npos) << fifo;
    const std::string inout = report::to_text(s().crinout.build());
    EXPECT_NE(inout.find("Ann"), std::string::npos) << inout;
    EXPECT_EQ(inout.find("Bob"), std::string::npos) << inout;
    EXPECT_EQ(inout.find("Admin"), std::string::npos) << inout;
}

// Either picker rewrites both hidden labels.
TEST_F(AuditTest, DateLabels) {
    open();
    EXPECT_EQ(s().labfdate.Caption(), "2026,12,12");
    EXPECT_EQ(s().labldate.Caption(), "2026,12,12");
    EXPECT_FALSE(s().labfdate.Visible());
    pick_date(s().dtldate, {{2027, 2, 3}, {}});
    EXPECT_EQ(s().labfdate.Caption(), "2026,12,12");
    EXPECT_EQ(s().labldate.Caption(), "2027,02,03");
    pick_date(s().dtfdate, {{2027, 3, 1}, {}});  // later than the last: passed as it is
    EXPECT_EQ(s().labfdate.Caption(), "2027,03,01");
    EXPECT_EQ(s().labldate.Caption(), "2027,02,03");
}

// The in-out report selects the dates the pickers hold: the hidden labels
// show them, and are never read back (a picker set from code runs no Change,
// and a label may be written by another program).
TEST_F(AuditTest, TheInOutReportSelectsThePickersDatesNotTheLabels) {
    open();
    s().dtfdate.setValue(rt::Date{2026, 11, 2});
    s().labldate.setCaption("1999,01,01");
    click(s().cmdinout);
    EXPECT_EQ(s().crinout.selection_formula, "{in_out.date} in date(2026,11,02)to date(2026,12,12)");
    close_previews();
}

// Nothing in the item list: the selection compares with an empty code.
TEST_F(AuditTest, EmptyItemList) {
    open();
    EXPECT_EQ(s().cmbfifo.ListCount(), 0);
    EXPECT_EQ(s().txtcost_price.Text(), "0.00") << "the load went on past the item list";
    click(s().cmdfifo);
    EXPECT_EQ(s().crfifo.selection_formula, "{purchase.item_code} = ''");
}

// A run that fails is reported and leaves its button disabled.
TEST_F(AuditTest, FailedRunKeepsTheButtonDisabled) {
    open();
    std::filesystem::remove(dir_.path() + "/Report/in_out.tpl");
    click(s().cmdinout);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_FALSE(s().cmdinout.Enabled());
    EXPECT_TRUE(s().cmdbefore.Enabled());
}

// Names beginning "Use" lose the buttons when the window is shown, also at
// the first opening after start-up (its load saw no user yet).
TEST_F(AuditTest, UseNamesDoNotGetTheReports) {
    struct Case {
        const char* user;
        bool enabled;
    };
    for (const Case c : {Case{"User1", false}, Case{"Admin", true}, Case{"Master", true}, Case{"user2", true}}) {
        ui::reset_forms();
        session::end();  // the program starts again: nobody logged in yet
        login(c.user);  // the settings window was loaded before the name was known
        when_modal("frmsetting", [&](ui::Form&) {
            for (ui::CommandButton* b : buttons()) EXPECT_EQ(b->Enabled(), c.enabled) << c.user << " " << b->Name();
            click(frmsetting().cmdexit);
        });
        frmsetting().Show(ui::vbModal);
        settle();
        // Loaded again with the name known.
        for (ui::CommandButton* b : buttons()) EXPECT_EQ(b->Enabled(), c.enabled) << c.user << " " << b->Name();
        EXPECT_FALSE(buttons()[0]->picture().empty());
    }
    // Pressed from code, a barred user's button does nothing.
    login("User1");
    reopen();
    s().cmdbefore.setValue(true);
    EXPECT_EQ(s().crsec.report_file, "");
}

}  // namespace
