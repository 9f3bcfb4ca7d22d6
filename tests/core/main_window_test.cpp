// The main window: its load, its layout for a screen width, the warning
// buttons and their timers, the menu with its rights check and action log,
// the exit and "New Version".
#include <QCoreApplication>
#include <QFile>
#include <filesystem>

#include "core_support.h"
#include "form/core/frmchack.h"
#include "form/core/frmmen.h"
#include "form/stock/frmpb.h"
#include "form/common/menu.h"
#include "form/stock/frmunbalance.h"
#include "platform/devices/printers.h"
#include "support/refusing_disk.h"

using namespace testing_support;
using core_test::CoreTest;
using core_test::ends_program;

namespace {

// The shop row and the receipt printer are in place before the window exists, because the main
// window reads them as it loads. With both set, a load shows no box, so a test that expects a box
// has to break one of them first.
class MainTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        set_shop("Corner Shop");
        set_pos_printer("POS-80");
    }
    // What the sale window needs to open without asking for set-up: a start
    // number and a customer.
    void ready_to_sell() {
        // The start numbers are text, and their leading zeros count. Without the customer row
        // below, the sale button opens the customer window before the sale window, which would
        // upset a test that expects just one window in the modal log.
        database::conn().execute("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], "
                       "[Purcheses Return], [Inventry Item], [Customer Code], [Supplyer Code]) "
                       "VALUES ('00001', '00001', '00001', '00001', '00101', '00001', '00001')");
        database::conn().execute("INSERT INTO new_custem1 (custem_code, newcustem) VALUES ('00001', 'Cash')");
    }
    // Each row is joined into one string, so a single comparison covers date, time and name. The
    // query has no ordering, and the tests expect the rows in the order they were written.
    std::vector<std::string> log_rows() { return column("select [date] || ' ' || [time] || ' ' || name from sec_log"); }
    // This reads in_out whole, not just its "Out" rows. A window opened by open_main has no "in"
    // row behind it, so a test may compare the result with exactly one log-out row.
    std::vector<std::string> out_rows() {
        return column("select username || '|' || in_out || '|' || [date] || '|' || [time] from in_out");
    }
};

// The lists are empty because no stock and no snapshots were added. The time in the caption comes
// from the test clock, not from the machine, so it can be compared exactly.
TEST_F(MainTest, LoadShowsTheShopAndHidesBothWarningsWhenTheListsAreEmpty) {
    open_main();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(frmmen().labname.Caption(), "Corner Shop");
    EXPECT_EQ(frmmen().BackColor(), ui::RGB(193, 230, 184));
    EXPECT_EQ(frmmen().labtime.Caption(), "10:30:00");
    EXPECT_FALSE(frmmen().cmdexit.picture().empty());
    EXPECT_FALSE(frmmen().cmdtotal_value.Visible());
    EXPECT_FALSE(frmmen().cmdunbalance.Visible());
    EXPECT_FALSE(frmmen().labmessage.Visible());
    // the blink timer stops itself at its first tick
    EXPECT_TRUE(tick(frmmen(), "Timer1"));
    // The timer was still running after the load. Its first tick finds no warning to blink and
    // turns it off, which is why tick gives true once and the timer is disabled afterwards.
    EXPECT_FALSE(frmmen().Timer1.Enabled());
}

// The details row that SetUp wrote is taken away again before the window opens. An empty name
// alone would not show that the load finished, so the test also looks for the two list windows the
// load brings up.
TEST_F(MainTest, ANewShopWithoutDetailsStillLoads) {
    database::conn().exec("DELETE FROM Setting_detals");
    open_main();
    EXPECT_EQ(frmmen().labname.Caption(), "");
    // the rest of the load ran: the audit and unbalance lists were read
    EXPECT_TRUE(frmchack_loaded());
    EXPECT_TRUE(frmunbalance_loaded());
    EXPECT_FALSE(frmmen().cmdtotal_value.Visible());
}

// The printer setting still names POS-80, but the machine now has no printers at all. The stock
// item gives the load something to value: the one total_cost row shows that the load went on to
// its later steps after the box.
TEST_F(MainTest, NoPosPrinterIsReportedAndTheLoadGoesOn) {
    devices::set_installed_printers(std::vector<devices::Printer>{});
    add_stock("101", "Tea", "1", "2");
    open_main();
    EXPECT_EQ(boxes_with_titles(), (std::vector<std::string>{"Please Set Printe Setting\nin Settings, on the Tax and Printer Set tab (Save Print)|tavrin"}));
    EXPECT_EQ(count("total_cost"), 1);
}

// A width in pixels and whether the program is expected to end instead of showing its main window.
struct WidthCase {
    int pixels;
    bool ends;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.pixels << "px"; }
class MainWidthTest : public MainTest, public ::testing::WithParamInterface<WidthCase> {};

// The screen size has to be set before frmmen() is first called, since that call loads the window
// and the load checks the width. At 934 pixels the screen is 14010 twips wide and passes; at 800
// it is 12000 and the message quotes that number.
TEST_P(MainWidthTest, TheWindowMustBeWiderThan14000Twips) {
    const WidthCase& c = GetParam();
    ui::set_screen_size(c.pixels, 700);
    EXPECT_EQ(ends_program([] { frmmen(); }), c.ends);
    if (c.ends) {
        EXPECT_EQ(boxes_with_titles(),
                  (std::vector<std::string>{"Please Chack Displary Resolution Setting '" +
                                            std::to_string(c.pixels * 15) + "'|message"}));
        // A refused screen leaves no snapshot behind.
        EXPECT_EQ(count("total_cost"), 0);
    } else {
        EXPECT_TRUE(boxes().empty());
    }
}

// At 15 twips a pixel 933 pixels are 13995 twips, the widest screen refused.
INSTANTIATE_TEST_SUITE_P(Widths, MainWidthTest,
                         ::testing::Values(WidthCase{800, true}, WidthCase{933, true}, WidthCase{934, false}));

class MainLayoutTest : public MainTest, public ::testing::WithParamInterface<int> {};

// The positions are checked as distances from the window's width and height, so one set of
// expectations serves every screen. At 1024 pixels W is 15360 twips: the shop name is 13870 wide,
// the settings column starts at 12360, the reports column at 9960 and the "new" column at 7500.
TEST_P(MainLayoutTest, ColumnsKeepTheirDistanceFromTheRightEdge) {
    ui::set_screen_size(GetParam(), 768);
    open_main();
    auto& m = frmmen();
    const float W = m.Width(), H = m.Height();
    EXPECT_FLOAT_EQ(W, GetParam() * 15.0f);
    EXPECT_FLOAT_EQ(m.labname.Width(), W - 1490);
    EXPECT_FLOAT_EQ(m.labsetting.Left(), W - 3000);
    // The exit button is aligned by its right edge with the settings button and, on the next line,
    // by its bottom edge with the last report button. Resizing any of these controls moves the
    // exit button too.
    EXPECT_FLOAT_EQ(m.cmdexit.Left() + m.cmdexit.Width(), m.labsetting.Left() + m.labsetting.Width());
    EXPECT_FLOAT_EQ(m.cmdexit.Top() + m.cmdexit.Height(), m.cmdgross_frofit.Top() + m.cmdgross_frofit.Height());
    // The controls are of different classes, so each pointer is cast to the common base to form
    // one list. The name is printed on failure, because the line number alone would not tell which
    // control is off.
    for (ui::Control* c : {static_cast<ui::Control*>(&m.labreport), static_cast<ui::Control*>(&m.cmddayend),
                           static_cast<ui::Control*>(&m.cmdmonth_end), static_cast<ui::Control*>(&m.cmdinventry_report),
                           static_cast<ui::Control*>(&m.cmdcustomers_report), static_cast<ui::Control*>(&m.cmdgross_frofit)})
        EXPECT_FLOAT_EQ(c->Left(), W - 5400) << c->Name();
    for (ui::Control* c : {static_cast<ui::Control*>(&m.labnew), static_cast<ui::Control*>(&m.cmdinventry),
                           static_cast<ui::Control*>(&m.cmdcustomer), static_cast<ui::Control*>(&m.cmdsupplier)})
        EXPECT_FLOAT_EQ(c->Left(), W - 7860) << c->Name();
    EXPECT_FLOAT_EQ(m.Picture1.Left(), 600);  // the Transactions column stays
    EXPECT_FLOAT_EQ(m.imgcustomer.Left(), m.cmdcustomers_report.Left() + m.cmdcustomers_report.Width());
    EXPECT_FLOAT_EQ(m.imgcustomer.Top(), m.cmdcustomers_report.Top() - 150);
    EXPECT_FLOAT_EQ(m.imggross.Top(), m.cmdgross_frofit.Top());
    EXPECT_FLOAT_EQ(m.imgm.Left(), (m.cmdsupplier.Left() - m.cmdpuchase_return.Left()) / 2);
    // The logo takes its width from the picture imgm, is kept square, and stands with its bottom
    // edge on the top of ll1. A change to imgm's width therefore changes the logo's height and top
    // as well.
    EXPECT_FLOAT_EQ(m.imglogo.Width(), m.imgm.Width());
    EXPECT_FLOAT_EQ(m.imglogo.Height(), m.imglogo.Width());
    EXPECT_FLOAT_EQ(m.imglogo.Top() + m.imglogo.Height(), m.ll1.Top());
    EXPECT_FLOAT_EQ(m.labusername.Top(), H - m.labusername.Height() - 100);
    EXPECT_FLOAT_EQ(m.cmdtotal_value.Left(), m.labusername.Left() + m.labusername.Width() + 200);
    EXPECT_FLOAT_EQ(m.CMDBACKUP.Left(), m.labsetting.Left());
    // The buttons under the backup button follow each other in steps of 575 twips, so the third
    // step puts this one 1725 below it.
    EXPECT_FLOAT_EQ(m.cmdabout.Top(), m.CMDBACKUP.Top() + 3 * (375 + 200));
    EXPECT_FLOAT_EQ(m.cmdunbalance.Left(), m.labmessage.Left() + m.labmessage.Width() + 100);
}

INSTANTIATE_TEST_SUITE_P(Screens, MainLayoutTest, ::testing::Values(1024, 1366, 1920));

// The order matters as well as the content, so the first, the twenty-first and the last key are
// checked. The count is asserted first, so that a shorter list stops the test before index 20 is
// read.
TEST_F(MainTest, TheImageListHoldsItsFortySixKeysInOrder) {
    auto& l = frmmen().imlist;
    ASSERT_EQ(l.Count(), 46);
    EXPECT_EQ(l.Keys().front(), "exitb");
    EXPECT_EQ(l.Keys()[20], "temparysaveb");
    EXPECT_EQ(l.Keys().back(), "tempory_save");
    EXPECT_EQ(l.ListImages("saveb").width_px(), 96);
    EXPECT_EQ(l.ListImages("saveb").height_px(), 48);
}

// ---- warnings -----------------------------------------------------------------

TEST_F(MainTest, AuditRowsShowTheBlinkingWarningUntilTheLastIsDeleted) {
    // Two snapshots are needed: after the first deletion one is left, and the warning must go when
    // the last one is deleted.
    add_snapshot("2026/12/12");
    add_snapshot("2026/12/20");
    open_main();
    auto& m = frmmen();
    ASSERT_TRUE(m.cmdtotal_value.Visible());
    EXPECT_EQ(m.cmdtotal_value.BackColor(), ui::vbRed);
    tick(m, "Timer1");
    EXPECT_EQ(m.cmdtotal_value.BackColor(), ui::vbBlue);
    // Red at the load, blue after one tick, red again after the second: each tick swaps the two
    // colours.
    tick(m, "Timer1");
    EXPECT_EQ(m.cmdtotal_value.BackColor(), ui::vbRed);

    when_modal("frmchack", [](ui::Form&) {
        for (int i = 0; i < 2; ++i) {
            // The top row is picked both times, since after the first deletion the remaining
            // snapshot moves up to row 1. The answer is queued before the click, because the click
            // asks its question and waits for a reply.
            click_item(frmchack().lv, 1);
            answers({ui::Yes});
            click(frmchack().cmdcancel);
        }
        click(frmchack().cmdexit);
    });
    // The script above runs inside this click, which returns once the list window has closed. The
    // press is logged because the warning was still showing when it was made.
    click(m.cmdtotal_value);
    EXPECT_EQ(log_rows(), (std::vector<std::string>{"2026/12/12 10:30:00 Total value"}));
    // The button is hidden as soon as the list closes empty. The blink timer is not stopped at
    // that moment; it turns itself off at its next tick.
    EXPECT_FALSE(m.cmdtotal_value.Visible());
    EXPECT_EQ(count("total_cost"), 0);
    tick(m, "Timer1");
    EXPECT_FALSE(m.Timer1.Enabled());
}

// A quantity without any goods received behind it is enough to put the item on the unbalance list.
// This button's press leaves no log row, since logging goes with the total value warning, which is
// not showing here.
TEST_F(MainTest, UnbalancedStockShowsItsButtonWhichShowsTheList) {
    add_stock("101", "Tea", "5");
    open_main();
    ASSERT_TRUE(frmmen().cmdunbalance.Visible());
    when_modal_close("frmunbalance");
    click(frmmen().cmdunbalance);
    EXPECT_EQ(ui::modal_log(), (std::vector<std::string>{"frmunbalance"}));
    EXPECT_TRUE(log_rows().empty());
}

TEST_F(MainTest, BackupMessageFlashesForThreeHundredTicksOnceARun) {
    open_main();
    auto& m = frmmen();
    // Sets the label and its timer by hand, so that the flashing can be tested without running a
    // backup.
    auto flash = [&] {
        m.labmessage.setCaption("Backup completely");
        m.labmessage.setVisible(true);
        m.timpb.setEnabled(true);
    };
    flash();
    tick(m, "timpb");
    EXPECT_EQ(m.labmessage.BackColor(), ui::vbBlue);
    // The count starts at 1 for the tick already made above. tick also gives true for the tick
    // that turns the timer off, so 301 stands for 300 flashes and the one that hides the message.
    int ticks = 1;
    while (tick(m, "timpb")) ++ticks;
    EXPECT_EQ(ticks, 301);
    EXPECT_FALSE(m.labmessage.Visible());
    // The tick count is kept for the whole run and does not start again, so a second message is
    // hidden at its first tick.
    flash();
    tick(m, "timpb");
    EXPECT_FALSE(m.labmessage.Visible());
    EXPECT_FALSE(m.timpb.Enabled());
    m.labmessage.setVisible(true);
    click(m.labmessage);
    EXPECT_FALSE(m.labmessage.Visible());
}

// A shop name saved at another till heads the main window at its next
// click, whatever the click does.
TEST_F(MainTest, AShopNameSavedAtAnotherTillHeadsTheWindowAtTheNextClick) {
    open_main();
    auto& m = frmmen();
    ASSERT_EQ(m.labname.Caption(), "Corner Shop");
    // A connection of its own to the same database plays the other till. The main window gets no
    // notice of the change and learns of it when it next reads the name.
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    other.exec("UPDATE Setting_detals SET Name = 'Ann''s Store'");
    EXPECT_EQ(m.labname.Caption(), "Corner Shop");  // nothing asked yet
    m.labmessage.setVisible(true);
    click(m.labmessage);
    EXPECT_FALSE(m.labmessage.Visible());  // the click did its own work too
    EXPECT_EQ(m.labname.Caption(), "Ann's Store");
}

// ---- the menu -----------------------------------------------------------------

ui::Control& menu_control(const char* name) { return *frmmen().control(name); }

// The test walks the menu's own table, so an entry added there with a right is covered without a
// change here. Entries with an empty right have no check to pass and are skipped.
TEST_F(MainTest, EveryGuardedButtonOpensItsWindowForADisplayRight) {
    add_rights("User1", 1, "2 - Display");
    ready_to_sell();
    // the goods-received window opens on a shop with a supplier
    database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Acme')");
    open_main("User1");
    for (const MenuEntry& e : menu_entries()) {
        if (!*e.right) continue;
        // The log is emptied for each button, so that the comparison below means this button
        // opened exactly one window, and the right one.
        ui::modal_log().clear();
        const bool inventory = std::string(e.control) == "cmdinventry_report";
        bool wait_shown = false;
        if (inventory)
            when_modal(e.window, [&](ui::Form& f) {
                // The please-wait box has to be looked at from inside the open window, because it
                // may be gone once the click returns. Whether it is loaded is asked first, so the
                // form is touched only when it exists.
                wait_shown = frmpb_loaded() && frmpb().Visible();
                close(f);
            });
        else
            when_modal_close(e.window);
        click(menu_control(e.control));
        EXPECT_EQ(ui::modal_log(), (std::vector<std::string>{e.window})) << e.control;
        if (inventory) {
            // the please-wait box stands while the window is open; after it,
            // it is gone or closes itself at its timer's next tick
            EXPECT_TRUE(wait_shown);
            EXPECT_TRUE(!frmpb_loaded() || frmpb().Timer1.Enabled());
        }
    }
    // the windows opened may have things of their own to say, but the menu
    // refused nothing
    for (const std::string& text : box_texts()) {
        // Other texts are let through, so only the three messages that would mean a closed or
        // missing menu entry are looked for.
        EXPECT_NE(text, "No Permission");
        EXPECT_NE(text, "Goto Setting");
        EXPECT_EQ(text.find("not built yet"), std::string::npos) << text;
    }
    EXPECT_TRUE(log_rows().empty());  // no warning, no log
    EXPECT_FALSE(frmmen().timbackup.Enabled());  // the Setting and Backup buttons turned it off
}

// A list window open over the main window: its menu and Exit pressed
// through the accessibility interface (a screen reader) do nothing. No
// window opens under the list, no "Form already displayed" error, and the
// program does not end with the list still up.
TEST_F(MainTest, UnderAListWindowTheMenuAndExitTakeNoPress) {
    add_rights("User1", 1, "2 - Display");
    ready_to_sell();
    open_main("User1");
    bool ended = false;
    when_modal("frmseles_invoice_report", [&](ui::Form& list) {
        // The presses are made from inside the list's script, while the list is still open.
        // Wrapping them in ends_program turns an exit into a result that can be checked after the
        // list has closed.
        ended = ends_program([&] {
            for (const char* name : {"cmdsales_invoices", "cmdsales_returns_report", "cmdabout", "cmdexit"})
                act(menu_control(name), "Press");
            // the pictures have no action of their own: a click, which the
            // mouse could not give them either
            click(frmmen().Picture1);
            click(frmmen().cmdcustomer);
        });
        EXPECT_TRUE(list.Visible());
        close(list);
    });
    click(frmmen().cmdsales_invoices);
    EXPECT_FALSE(ended);
    EXPECT_FALSE(ui::program_ended());
    EXPECT_EQ(ui::modal_log(), (std::vector<std::string>{"frmseles_invoice_report"}));
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    EXPECT_TRUE(out_rows().empty());  // nobody logged out
    // with the list closed the menu opens its windows again
    when_modal_close("frmsales_return_report");
    // The same kind of press now works, so the silence above came from the open list and not from
    // the way of pressing.
    act(frmmen().cmdsales_returns_report, "Press");
    EXPECT_EQ(ui::modal_log(), (std::vector<std::string>{"frmseles_invoice_report", "frmsales_return_report"}));
}

// The value of the sale right in the user's newest rights row, the value in an older row, and the
// message the press should give. An empty "older" means that the user has one row only.
struct RightCase {
    const char* newest;
    const char* older;
    const char* message;  // "" when the window opens
};
void PrintTo(const RightCase& c, std::ostream* os) { *os << '"' << c.newest << "\" over \"" << c.older << '"'; }
class MainRightsTest : public MainTest, public ::testing::WithParamInterface<RightCase> {};

TEST_P(MainRightsTest, TheNewestRowDecides) {
    const RightCase& c = GetParam();
    if (*c.older) add_rights("User2", 1, "2 - Display", "se", c.older);
    // The other rights stay at "2 - Display", so a refusal can come from the sale right alone. The
    // shop is made ready to sell in every case, so that an allowed press opens the sale window
    // itself.
    add_rights("User2", 2, "2 - Display", "se", c.newest);
    ready_to_sell();
    open_main("User2");
    if (!*c.message) when_modal_close("frmseles");
    click(frmmen().Picture1);
    if (*c.message) {
        EXPECT_EQ(box_texts(), (std::vector<std::string>{c.message}));
        EXPECT_TRUE(ui::modal_log().empty());
    } else {
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(ui::modal_log(), (std::vector<std::string>{"frmseles"}));
    }
}

// The first and third cases mirror each other: "1 - No Display" over "3 - Save" is refused, the
// reverse opens. A value that is not one of the known answers counts as no right, so "9 - All" is
// refused although its number is higher than 3.
INSTANTIATE_TEST_SUITE_P(
    Rights, MainRightsTest,
    ::testing::Values(RightCase{"1 - No Display", "3 - Save", "No Permission"}, RightCase{"2 - Display", "", ""},
                      RightCase{"3 - Save", "1 - No Display", ""}, RightCase{"", "", "No Permission"},
                      RightCase{"x", "", "No Permission"}, RightCase{"NULL", "", "No Permission"},
                      RightCase{"9 - All", "", "No Permission"}));

// An unreadable settings right opens nothing either.
TEST_F(MainTest, UnreadableSettingsRightOpensNothing) {
    for (const char* sett : {"", "NULL", "?"}) {
        SCOPED_TRACE(sett);
        // Rows from the round before are removed, so the row under test is the user's only one.
        // The boxes and the modal log are cleared after the load for the same reason: each round
        // is judged by its own click.
        database::conn().exec("DELETE FROM pre_dis");
        add_rights("User2", 1, "3 - Save", "sett", sett);
        open_main("User2");
        ui::clear_shown_boxes();
        ui::modal_log().clear();
        click(frmmen().labsetting);
        EXPECT_EQ(box_texts(), (std::vector<std::string>{"No Permission"}));
        EXPECT_TRUE(ui::modal_log().empty());
    }
}


TEST_F(MainTest, NoPermissionIsShownWithItsTitleAndIcon) {
    add_rights("User2", 1, "1 - No Display");
    open_main("User2");
    click(frmmen().cmdgross_frofit);
    // The count is asserted before the first box is read, since indexing an empty list would crash
    // the test instead of failing it.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "No Permission");
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(boxes()[0].icon(), ui::Exclamation);
}

// With no rights rows at all nobody could be allowed anything, so any user is led to the settings,
// where rights are given. User5 has no special standing here.
TEST_F(MainTest, WithoutRightsRowsAnybodyIsSentToTheSettingsAtFirstSetUp) {
    open_main("User5");
    when_modal_close("frmsetting");
    click(frmmen().cmdcustomer);
    EXPECT_EQ(boxes_with_titles(), (std::vector<std::string>{"Goto Setting|Message"}));
    EXPECT_EQ(ui::modal_log(), (std::vector<std::string>{"frmsetting"}));
    ui::clear_shown_boxes();
    when_modal_close("frmsetting");
    click(frmmen().labsetting);  // the Settings button opens without the message
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(ui::modal_log(), (std::vector<std::string>{"frmsetting", "frmsetting"}));
    // The automatic backup's timer is off once the settings window has been opened from its
    // button.
    EXPECT_FALSE(frmmen().timbackup.Enabled());
}

TEST_F(MainTest, OnceRightsExistAUserWithoutARowIsRefusedButAdminGoesToTheSettings) {
    // One row for another user is enough to end the first set-up state. From then on, a user
    // without a row is refused even at the Settings button.
    add_rights("User1", 1, "3 - Save");
    open_main("User5");
    click(frmmen().cmdcustomer);
    click(frmmen().labsetting);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"No Permission", "No Permission"}));
    EXPECT_TRUE(ui::modal_log().empty());
    // A refused press must leave the automatic backup running, in contrast to one that opens the
    // settings.
    EXPECT_TRUE(frmmen().timbackup.Enabled());

    ui::clear_shown_boxes();
    // The user changes while the main window stays open, so the rights check must look up the
    // current user at each press and not keep the one from the load.
    testing_support::start_session("Admin");
    when_modal_close("frmsetting");
    click(frmmen().cmdcustomer);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Goto Setting"}));
    EXPECT_EQ(ui::modal_log(), (std::vector<std::string>{"frmsetting"}));
}

TEST_F(MainTest, WhileTheWarningShowsEveryPressIsLoggedEvenARefusedOne) {
    add_snapshot("2026/12/25");
    add_rights("User2", 1, "2 - Display", "sr", "1 - No Display");
    open_main("User2");
    ASSERT_TRUE(frmmen().cmdtotal_value.Visible());
    // The clock is moved after the load, so the times in the log can only come from the presses.
    // Hour 9, minute 5 and second 7 also show the padding to two digits.
    rt::set_clock(rt::DateTime{{2026, 12, 12}, {9, 5, 7}});
    // the sale window of a shop without customers opens the customer window first
    for (const char* w : {"frmcustem", "frmseles", "frmseles_invoice_report", "frmdetel_qelm"}) when_modal_close(w);
    click(frmmen().Picture1);
    click(frmmen().Picture2);  // refused
    click(frmmen().cmdsales_invoices);
    click(frmmen().cmdabout);  // never logged
    // Four presses give three rows. The refused sales return is among them, so the log row does
    // not depend on the rights check letting the press through.
    EXPECT_EQ(log_rows(), (std::vector<std::string>{"2026/12/12 09:05:07 Sales Invoice", "2026/12/12 09:05:07 Sales Retun",
                                                    "2026/12/12 09:05:07 Sales Invoice Report"}));
}

TEST_F(MainTest, AWindowThatIsNotBuiltGivesANotice) {
    // The function is called directly, as no button leads to a window of this name. The notice is
    // built from the second argument, the title, and not from the window's name.
    show_menu_window("frmno_such_window", "Something");
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Something is not built yet"}));
}

// ---- exit and New Version -----------------------------------------------------

struct ExitCase {
    // A null pointer leaves the table without a row, which is different from a row that answers "2
    // - No", though both let the program end at once.
    const char* ens_ask;  // nullptr: no backup settings
    bool ends;
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << (c.ens_ask ? c.ens_ask : "no backup settings"); }
class MainExitTest : public MainTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(MainExitTest, WritesTheOutRowThenEndsOrOpensTheExitBackup) {
    const ExitCase& c = GetParam();
    if (c.ens_ask) database::conn().exec("INSERT INTO setting_backup (ens_ask) VALUES (?)", std::string(c.ens_ask));
    open_main("Master");
    // Set after the window has opened, so the time in the "Out" row shows that it was written at
    // the exit.
    rt::set_clock(rt::DateTime{{2026, 12, 12}, {18, 1, 2}});
    if (!c.ends) when_modal_close("frmman_backup");
    // When the exit backup is asked for, the click opens its window and the program goes on for
    // the time being. The "Out" row is expected in both cases, so it does not wait for the backup.
    EXPECT_EQ(ends_program([] { click(frmmen().cmdexit); }), c.ends);
    EXPECT_EQ(ui::program_end_status(), 0);  // an end the shop chose
    EXPECT_EQ(out_rows(), (std::vector<std::string>{"Master|Out|2026/12/12|18:01:02"}));
    EXPECT_EQ(ui::modal_log().size(), c.ends ? 0u : 1u);
    if (!c.ends) {
        EXPECT_EQ(ui::modal_log()[0], "frmman_backup");
    }
}

INSTANTIATE_TEST_SUITE_P(Backup, MainExitTest,
                         ::testing::Values(ExitCase{nullptr, true}, ExitCase{"1 - Yes", false}, ExitCase{"2 - No", true}));

// Exit on a disk that stopped taking writes: the log-out row cannot be
// written; that is said, and the program still ends, as the message asks.
TEST_F(MainTest, AnExitWhoseOutRowTheDiskRefusesSaysSoAndStillEnds) {
    // The exit backup is switched on so that the empty modal log below means something: the failed
    // write is what keeps its window away.
    database::conn().exec("INSERT INTO setting_backup (ens_ask) VALUES ('1 - Yes')");
    open_main("Master");
    testing_support::RefusingDisk disk(std::filesystem::path(db_file_).parent_path().string());
    // The disk refuses writes only from here on, because the load before it needs to write. It
    // takes them again before the first ASSERT, which could leave the test early.
    disk.refuse(testing_support::RefusingDisk::How::ReadOnly);
    EXPECT_TRUE(ends_program([] { click(frmmen().cmdexit); }));
    disk.take_writes();
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_NE(box_texts()[0].find("could not be written"), std::string::npos) << box_texts()[0];
    EXPECT_TRUE(ui::modal_log().empty());  // no exit backup of a shop it cannot write
    EXPECT_EQ(count("in_out WHERE in_out = 'Out'"), 0);
}

TEST_F(MainTest, NewVersionWithoutTheProgramDoesNothing) {
    // The program's folder is pointed at the test's own directory, where no file called "new"
    // exists. The check below makes sure of that, as a leftover file would be started.
    setenv("TAVRIN_PROGRAM_DIR", dir_.path().c_str(), 1);
    const QString program = QString::fromStdString(dir_.file("new"));
    ASSERT_FALSE(QFile::exists(program));
    open_main();
    EXPECT_FALSE(ends_program([] { click(frmmen().cmdverstion); }));
    // Nobody is logged out when there is nothing to start, so the check for the program comes
    // before the log-out row.
    EXPECT_EQ(count("in_out"), 0);
    EXPECT_TRUE(boxes().empty());
}

// A "new" program beside this one that does nothing.
QString place_new_program(const std::string& path) {
    const QString program = QString::fromStdString(path);
    QFile f(program);
    // A file that cannot be created gives an empty path, which the callers assert on before they
    // go further.
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write("#!/bin/sh\nexit 0\n");
    // The file is closed before it is started: its text must be on disk, and Linux refuses to run
    // a file that is still open for writing. The owner's execute permission is needed for the same
    // start.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program;
}

TEST_F(MainTest, NewVersionStartsTheProgramBesideItLogsOutAndEnds) {
    setenv("TAVRIN_PROGRAM_DIR", dir_.path().c_str(), 1);
    const QString program = place_new_program(dir_.file("new"));
    ASSERT_FALSE(program.isEmpty());
    open_main("User1");
    // The result is kept in a variable so that the program file is removed before any check is
    // made.
    const bool ended = ends_program([] { click(frmmen().cmdverstion); });
    QFile::remove(program);
    EXPECT_TRUE(ended);
    EXPECT_EQ(out_rows(), (std::vector<std::string>{"User1|Out|2026/12/12|10:30:00"}));
}

TEST_F(MainTest, NewVersionWhoseLogOutFailsSaysNothingAndTheProgramGoesOn) {
    setenv("TAVRIN_PROGRAM_DIR", dir_.path().c_str(), 1);
    const QString program = place_new_program(dir_.file("new"));
    ASSERT_FALSE(program.isEmpty());
    open_main("User1");
    // Dropped after the load, so that the window opens normally and the log-out is the step that
    // fails. Here a failed log-out keeps the program running without a box, whereas the Exit
    // button reports it and ends.
    database::conn().exec("DROP TABLE in_out");  // the log-out row cannot be written
    const bool ended = ends_program([] { click(frmmen().cmdverstion); });
    QFile::remove(program);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(frmmen_loaded());
}

}  // namespace
