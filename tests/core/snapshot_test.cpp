// The daily stock-value snapshot, the audit window that deletes rows dated
// today or later, and the stock-unbalance list.
#include <map>

#include "core_support.h"
#include "form/core/frmchack.h"
#include "form/core/frmmen.h"
#include "form/domain/refusal.h"
#include "form/domain/stock_snapshot.h"
#include "form/stock/frmunbalance.h"
#include "platform/db/stored_figures.h"
#include "platform/rt/number_rule.h"
#include "support/short_write.h"

using namespace testing_support;
using core_test::CoreTest;

namespace {

class SnapshotTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        set_shop("Corner Shop");
    }
    // each row, a total stored empty (unknown) as an empty field
    std::vector<std::string> rows() {
        return column("select [date] || '|' || [time] || '|' || coalesce(total_qty, '') || '|' || "
                      "coalesce(tatal_cost1, '') || '|' || coalesce(total_sel_cost, '') || '|' || "
                      "coalesce(total_balan_volus, '') from total_cost order by srno");
    }
    void load_main() {
        open_main();
        ui::reset_forms();
    }
};

TEST_F(SnapshotTest, FirstLoadOfTheDayWritesYesterdaysTotalsOnce) {
    add_stock("101", "Tea", "2", "10.25", "12");
    add_stock("102", "Rice", "3", "1.5", "2.25");
    load_main();
    // the value rounds at every row: 20.5 -> 20, then 24.5 -> 24
    EXPECT_EQ(rows(), (std::vector<std::string>{"2026/12/11|10:30:00|5|11.75|14.25|24"}));
    rt::set_clock(rt::DateTime{{2026, 12, 12}, {15, 0, 0}});
    load_main();
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(SnapshotTest, AGapOfDaysGetsARowForYesterday) {
    add_stock("101", "Tea", "1", "3");
    add_snapshot("2026/12/09");
    load_main();
    EXPECT_EQ(column("select [date] from total_cost order by srno"),
              (std::vector<std::string>{"2026/12/09", "2026/12/11"}));
}

TEST_F(SnapshotTest, NoStockNoRow) {
    load_main();
    EXPECT_EQ(count("total_cost"), 0);
}

TEST_F(SnapshotTest, TheStockValueIsNotLimitedTo32Bits) {
    add_stock("101", "Gold", "100000", "50000");
    load_main();
    EXPECT_EQ(value("select total_balan_volus from total_cost"), "5000000000");
}

// A stock figure the totals cannot read (empty, as another tool leaves it;
// lettered; past what a figure holds) stops no log-in: each total that would
// leave it out is stored empty, unknown (the day end, the month end and the
// audit window show it so), never a sum of the other rows, and the others
// as summed. The live stock value the reports fall back on for a day
// without a snapshot leaves that row out and says so.
TEST_F(SnapshotTest, AFigureATotalCannotReadLeavesThatTotalEmptyAndTheLogInGoesOn) {
    struct Case {
        const char* column;  // of Rice's stock row
        const char* stored;
        const char* row;
        const char* live;  // the live stock value, and whether it left a row out
        bool left_out;
    };
    // Tea 2 @ 10.25 sells 12, Rice 3 @ 1.5 sells 2.25: 5, 11.75, 14.25, 24
    const Case cases[] = {
        {"Qty", "NULL", "2026/12/11|10:30:00||11.75|14.25|", "20.5", true},
        {"Qty", "'abc'", "2026/12/11|10:30:00||11.75|14.25|", "20.5", true},
        {"Qty", "'12abc'", "2026/12/11|10:30:00||11.75|14.25|", "20.5", true},
        {"Qty", "1e20", "2026/12/11|10:30:00||11.75|14.25|", "20.5", true},
        {"cost_price", "NULL", "2026/12/11|10:30:00|5||14.25|", "20.5", true},
        {"cost_price", "'1.5x'", "2026/12/11|10:30:00|5||14.25|", "20.5", true},
        {"sell_price", "NULL", "2026/12/11|10:30:00|5|11.75||24", "25", false},
        {"sell_price", "9e999", "2026/12/11|10:30:00|5|11.75||24", "25", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.column) + " " + k.stored);
        for (const char* table : {"stock1", "new_item1", "total_cost"})
            database::conn().exec(std::string("DELETE FROM ") + table);
        add_stock("101", "Tea", "2", "10.25", "12");
        add_stock("102", "Rice", "3", "1.5", "2.25");
        write_unchecked(std::string("UPDATE stock1 SET ") + k.column + " = " + k.stored + " WHERE Item_code = '102'");
        ui::clear_shown_boxes();
        load_main();
        for (const auto& t : box_texts()) EXPECT_EQ(t.rfind("Error", 0), std::string::npos) << t;
        EXPECT_EQ(rows(), (std::vector<std::string>{k.row}));
        db::FigureTally tally;
        const auto live = stock_snapshot::stock_value();
        ASSERT_TRUE(live);
        EXPECT_EQ(live->text(), k.live);
        EXPECT_EQ(tally.incomplete(), k.left_out);
    }
}

// Once yesterday's totals are written the log-in sums no stock: a stock row
// without a quantity or a price is not read, and no log-in stops on it.
TEST_F(SnapshotTest, AStockRowWithoutAFigureStopsNoLogInAfterTheDaysTotals) {
    for (const char* column : {"Qty", "cost_price", "sell_price"}) {
        SCOPED_TRACE(column);
        database::conn().exec("DELETE FROM stock1");
        database::conn().exec("DELETE FROM new_item1");
        database::conn().exec("DELETE FROM total_cost");
        add_stock("101", "Tea", "1", "3", "4");
        add_snapshot("2026/12/11", "3");
        ui::clear_shown_boxes();
        load_main();
        for (const auto& t : box_texts()) EXPECT_EQ(t.rfind("Error", 0), std::string::npos) << t;
        database::conn().exec(std::string("UPDATE stock1 SET ") + column + " = NULL");
        ui::clear_shown_boxes();
        load_main();
        for (const auto& t : box_texts()) EXPECT_EQ(t.rfind("Error", 0), std::string::npos) << t;
        EXPECT_EQ(rows(), (std::vector<std::string>{"2026/12/11|09:00:00|1|1|1|3"}));
    }
}

TEST_F(SnapshotTest, AStoredFigureNoSumCanUseIsLeftOutAndTheLogInGoesOn) {
    add_stock("101", "Tea", "2", "10.25", "12");
    add_stock("102", "Rice", "3", "1.5", "2.25");
    add_stock("103", "Salt", "1", "1", "1");
    write_unchecked("UPDATE stock1 SET Qty = 1e20 WHERE Item_code = '102';"
                    "UPDATE stock1 SET cost_price = 'abc', sell_price = 9e999 WHERE Item_code = '103'");
    open_main();
    for (const auto& t : box_texts()) EXPECT_EQ(t.rfind("Error", 0), std::string::npos) << t;
    EXPECT_TRUE(frmmen_loaded());
    // the stock-unbalance list holds every item without batches, the rice
    // with its quantity as stored
    ASSERT_TRUE(frmunbalance_loaded());
    auto& lv = frmunbalance().lvunbalance;
    ASSERT_EQ(lv.Count(), 3);
    EXPECT_EQ(lv.Item(2).Text(), "102");
    EXPECT_EQ(lv.Item(2).SubItem(4), "");
    EXPECT_EQ(lv.Item(3).SubItem(4), "-1");
    // the rice's quantity and the salt's prices unknown: every total left
    // one out, and is stored empty
    EXPECT_EQ(rows(), (std::vector<std::string>{"2026/12/11|10:30:00||||"}));
}

TEST_F(SnapshotTest, AClockSetBackListsTheLaterRowsAndStillWritesYesterday) {
    add_stock("101", "Tea", "1", "3");
    add_snapshot("2026/12/13", "30");  // written while the clock was ahead
    add_snapshot("2026/12/01", "10");
    open_main();
    EXPECT_EQ(column("select [date] from total_cost order by srno"),
              (std::vector<std::string>{"2026/12/13", "2026/12/01", "2026/12/11"}));
    auto& lv = frmchack().lv;
    ASSERT_EQ(lv.Count(), 1);
    EXPECT_EQ(lv.Item(1).SubItem(1), "13/12/2026");
    EXPECT_EQ(lv.Item(1).SubItem(5), "30");
    EXPECT_EQ(frmchack().labname.Caption(), "Corner Shop");
    EXPECT_TRUE(frmmen().cmdtotal_value.Visible());
}

// ---- the audit window ----------------------------------------------------------

class AuditTest : public SnapshotTest {
protected:
    void SetUp() override {
        SnapshotTest::SetUp();
        add_snapshot("2026/12/12", "11");
        add_snapshot("2026/12/30", "22");
        open_main();
        ui::clear_shown_boxes();
    }
    // The audit window as its button on the main window opens it (here
    // without blocking, so the test goes on step by step).
    class frmchack& shown() {
        frmchack().Show();
        return frmchack();
    }
};

TEST_F(AuditTest, ListsTodayAndLaterWithTheirFigures) {
    auto& w = frmchack();
    ASSERT_EQ(w.lv.Count(), 2);
    EXPECT_EQ(w.lv.ColumnCount(), 6);
    EXPECT_EQ(w.lv.ColumnText(1), "Srno");
    EXPECT_EQ(w.lv.ColumnText(5), "Tatal Sales Cost");
    EXPECT_EQ(w.lv.Item(1).Text(), "1");
    EXPECT_EQ(w.lv.Item(2).SubItem(5), "22");
    EXPECT_EQ(w.dtdate.date(), (rt::Date{2026, 12, 12}));
    rt::advance_clock(61);
    tick(w, "tt");
    EXPECT_EQ(w.dttime.time(), (rt::Time{10, 31, 1}));
}

TEST_F(AuditTest, ShownItTakesTheMainWindowsPlace) {
    frmmen().Move(0, 0, 18000, 10000);
    auto& w = shown();
    EXPECT_FLOAT_EQ(w.Width(), 18000);
    EXPECT_FLOAT_EQ(w.Height(), 9500);
    EXPECT_FLOAT_EQ(w.cmdexit.Left(), 18000 - w.cmdexit.Width() - 200);
    EXPECT_FLOAT_EQ(w.cmdcancel.Left(), w.cmdexit.Left() - w.cmdcancel.Width() - 500);
    EXPECT_FLOAT_EQ(w.lv.Width(), 18000 - 400);
    EXPECT_FLOAT_EQ(w.lv.ColumnWidth(1), (18000 - 400) / 6.0f - 50);
}

TEST_F(AuditTest, DeleteAsksFirstAndNoKeepsTheRow) {
    auto& w = shown();
    click_item(w.lv, 2);
    answers({ui::No});
    click(w.cmdcancel);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Are You Sure You Want To Delete The Record?");
    EXPECT_EQ(boxes()[0].title, "Delete");
    EXPECT_EQ(boxes()[0].style, ui::YesNo + ui::Exclamation);
    EXPECT_EQ(w.lv.Count(), 2);
    answers({ui::Yes});
    click(w.cmdcancel);
    EXPECT_EQ(w.lv.Count(), 1);
    EXPECT_EQ(column("select [date] from total_cost where [date] >= '2026/12/12' order by srno"),
              (std::vector<std::string>{"2026/12/12"}));
    EXPECT_TRUE(frmmen().cmdtotal_value.Visible());  // one row left
}

TEST_F(AuditTest, CancelOnAnEmptyListDeletesNothing) {
    auto& w = shown();
    answers({ui::Yes, ui::Yes});
    click(w.cmdcancel);
    click(w.cmdcancel);
    EXPECT_EQ(w.lv.Count(), 0);
    EXPECT_FALSE(frmmen().cmdtotal_value.Visible());
    add_snapshot("2026/12/31");
    ui::clear_shown_boxes();
    click(w.cmdcancel);
    EXPECT_TRUE(boxes().empty()) << last_box_text();  // nothing selected, nothing happens
    EXPECT_EQ(count("total_cost"), 1);
}

// A record deleted at another till after the list was read: the box names
// it, and it leaves the list all the same.
TEST_F(AuditTest, ARecordGoneSinceTheListWasReadIsNamedAndLeavesTheList) {
    auto& w = shown();
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    other.exec("DELETE FROM total_cost WHERE srno = 2");
    click_item(w.lv, 2);
    answers({ui::Yes});
    click(w.cmdcancel);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, "Stock-value record 2 is no longer there");
    EXPECT_EQ(boxes()[1].title, "Message");
    EXPECT_EQ(w.lv.Count(), 1);
    EXPECT_TRUE(frmmen().cmdtotal_value.Visible());
    other.exec("DELETE FROM total_cost WHERE srno = 1");
    click_item(w.lv, 1);
    answers({ui::Yes});
    click(w.cmdcancel);
    EXPECT_EQ(w.lv.Count(), 0);
    EXPECT_FALSE(frmmen().cmdtotal_value.Visible());
}

// A record changed at another till after the list was read: the box says
// so, nothing is deleted, and the list shows the record as it now stands;
// a second Delete over what is shown now deletes it.
TEST_F(AuditTest, ARecordChangedSinceTheListWasReadIsShownAsItNowStands) {
    auto& w = shown();
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    other.exec("UPDATE total_cost SET total_balan_volus = 33 WHERE srno = 2");
    click_item(w.lv, 2);
    answers({ui::Yes});
    click(w.cmdcancel);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text,
              "Stock-value record 2 was changed at another till: it is shown as it is now; make your change again");
    EXPECT_EQ(boxes()[1].title, "Message");
    EXPECT_EQ(count("total_cost"), 2);
    ASSERT_EQ(w.lv.Count(), 2);
    EXPECT_EQ(w.lv.Item(2).SubItem(5), "33");
    EXPECT_EQ(w.lv.Item(1).SubItem(5), "11");
    click_item(w.lv, 2);
    answers({ui::Yes});
    click(w.cmdcancel);
    EXPECT_EQ(boxes().size(), 3u) << last_box_text();
    EXPECT_EQ(column("select total_balan_volus from total_cost"), (std::vector<std::string>{"11"}));
    EXPECT_EQ(w.lv.Count(), 1);
}

// On a comma desktop the list draws its figures "1234,5"; a delete is
// handed the values the list read, so it goes through at the first press,
// and a record changed at another till is shown again in the comma form.
TEST_F(AuditTest, OnACommaDesktopTheFirstDeleteGoesThroughAndEveryRowStaysInTheCommaForm) {
    struct Mark {
        Mark() { rt::set_desktop_decimal_mark(',', "."); }
        ~Mark() { rt::set_desktop_decimal_mark('.'); }
    } mark;
    database::conn().exec("UPDATE total_cost SET total_qty = 2.49, tatal_cost1 = 1234.5, total_sel_cost = '12.75' "
                          "WHERE srno = 1");
    database::conn().exec("UPDATE total_cost SET total_qty = 0.5, total_balan_volus = 1234.5 WHERE srno = 2");
    frmchack().Unload();  // listed again when opened
    auto& w = shown();
    ASSERT_EQ(w.lv.Count(), 2);
    EXPECT_EQ(w.lv.Item(1).SubItem(2), "2,49");
    EXPECT_EQ(w.lv.Item(1).SubItem(3), "1234,5");
    EXPECT_EQ(w.lv.Item(2).SubItem(5), "1234,5");
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    other.exec("UPDATE total_cost SET total_balan_volus = 2345.25 WHERE srno = 2");
    click_item(w.lv, 2);
    answers({ui::Yes});
    click(w.cmdcancel);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text,
              "Stock-value record 2 was changed at another till: it is shown as it is now; make your change again");
    EXPECT_EQ(w.lv.Item(2).SubItem(5), "2345,25");
    EXPECT_EQ(w.lv.Item(2).SubItem(2), "0,5");
    // the row as it now stands, and the untouched one, each go at one press
    for (int row : {2, 1}) {
        click_item(w.lv, row);
        answers({ui::Yes});
        click(w.cmdcancel);
    }
    EXPECT_EQ(boxes().size(), 4u) << last_box_text();
    EXPECT_EQ(w.lv.Count(), 0);
    EXPECT_EQ(count("total_cost"), 0);
}

TEST_F(AuditTest, ExitClosesAndTheNextOpeningReadsTheTableAgain) {
    click(shown().cmdexit);
    EXPECT_FALSE(frmchack_loaded());
    database::conn().exec("DELETE FROM total_cost WHERE [date] = '2026/12/30'");
    EXPECT_EQ(frmchack().lv.Count(), 1);
}

// With no window: a record is deleted once, in a transaction of its own,
// when it still holds what the window listed; one that is gone, or changed
// at another till since it was listed, is named and kept as it is.
class SnapshotDelete : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        connect();
    }
};

TEST_F(SnapshotDelete, ASnapshotRowIsDeletedOnceOverWhatWasListed) {
    for (const char* d : {"2026/12/01", "2026/12/30", "2026/12/31", "2027/01/02"})
        database::conn().exec("INSERT INTO total_cost ([date], [time], total_qty, tatal_cost1, total_sel_cost, "
                    "total_balan_volus) VALUES (?, '10:00:00', 1, 1, 1, 1)",
                    d);
    // the rows as the audit window lists them
    std::map<std::string, stock_snapshot::SnapshotRow> listed;
    for (const char* srno : {"2", "3", "4"})
        listed[srno] = stock_snapshot::snapshot_row(database::conn(), srno).value().row;
    EXPECT_EQ(listed["2"].value, rt::Currency(1));
    EXPECT_EQ(listed["2"].date, rt::short_date(rt::Date{2026, 12, 30}));
    stock_snapshot::delete_snapshot(database::conn(), "2", listed["2"]);
    EXPECT_EQ(column("select srno || ' ' || [date] from total_cost order by srno"),
              (std::vector<std::string>{"1 2026/12/01", "3 2026/12/31", "4 2027/01/02"}));
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    other.exec("DELETE FROM total_cost WHERE srno = 3");
    other.exec("UPDATE total_cost SET total_balan_volus = 9 WHERE srno = 4");
    struct Case {
        const char* srno;
        stock_snapshot::SnapshotRow shown;
        refusal::RefusalKind kind;
        const char* words;
    } cases[] = {
        {"2", listed["2"], refusal::RefusalKind::Missing, "Stock-value record 2 is no longer there"},
        {"3", listed["3"], refusal::RefusalKind::Missing, "Stock-value record 3 is no longer there"},
        {"4", listed["4"], refusal::RefusalKind::Changed,
         "Stock-value record 4 was changed at another till: it is shown as it is now; make your change again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.srno);
        try {
            stock_snapshot::delete_snapshot(database::conn(), c.srno, c.shown);
            ADD_FAILURE() << "deleted";
        } catch (const refusal::SaveRefused& r) {
            EXPECT_EQ(r.kind, c.kind);
            EXPECT_EQ(r.description, c.words);
        }
        EXPECT_EQ(count("total_cost"), 2);
        EXPECT_FALSE(database::conn().in_transaction());
    }
    // the same figure written another way is no change
    other.exec("UPDATE total_cost SET total_balan_volus = '9.00' WHERE srno = 4");
    stock_snapshot::SnapshotRow now = listed["4"];
    now.value = rt::Currency(9);
    stock_snapshot::delete_snapshot(database::conn(), "4", now);
    EXPECT_EQ(count("total_cost"), 1);
    EXPECT_TRUE(ui::loaded_forms().empty());
}

// Another till writes at the moment this one deletes a record or records
// yesterday's stock value: this till waits for that write, and two tills
// logging in at once record one row for the day between them.
TEST_F(SnapshotDelete, TheSnapshotsWritesWaitForAnotherTillsShortWrite) {
    database::conn().close();
    watch_waits([&] { connect(); });
    rt::set_clock(rt::DateTime{{2026, 12, 12}, {10, 0, 0}});
    database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, lock) VALUES ('101', 'Tea', '0')");
    database::conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
                "VALUES ('101', 'Tea', 2, '0', 3, 1)");
    database::conn().exec(
        "INSERT INTO total_cost ([date], [time], total_qty, tatal_cost1, total_sel_cost, total_balan_volus) "
        "VALUES ('2026/12/30', '10:00:00', 1, 1, 1, 1)");
    {
        ShortWrite other(db_file_, "INSERT INTO sec_log (name) VALUES ('other till')");
        stock_snapshot::delete_snapshot(database::conn(), "1",
                                        stock_snapshot::snapshot_row(database::conn(), "1").value().row);
        EXPECT_TRUE(other.met());
    }
    EXPECT_EQ(count("total_cost"), 0);
    EXPECT_EQ(count("sec_log"), 1);
    {
        // the other till records the day as this one logs in
        ShortWrite other(db_file_, "INSERT INTO total_cost ([date], [time], total_qty, tatal_cost1, total_sel_cost, "
                                   "total_balan_volus) VALUES ('2026/12/11', '09:59:59', 2, 1, 3, 2)");
        stock_snapshot::stock_snapshot();
        EXPECT_TRUE(other.met());
    }
    EXPECT_EQ(column("select [date] || '|' || [time] from total_cost"),
              (std::vector<std::string>{"2026/12/11|09:59:59"}));
    EXPECT_FALSE(database::conn().in_transaction());
}

// ---- the stock-unbalance list ---------------------------------------------------

class UnbalanceTest : public SnapshotTest {};

TEST_F(UnbalanceTest, ListsStockItemsWhoseBatchesDoNotAddUpToTheirStock) {
    database::conn().exec(
        "INSERT INTO new_item1 (Item_code, New_item, lock) VALUES ('100', 'Bag', '0')");  // not a stock item
    add_stock("00101", "Tea", "7");
    add_batch("00101", "3");
    add_batch("00101", "4.5");
    add_stock("102", "Rice", "5");  // no batches
    add_stock("103", "Salt", "2");
    add_batch("103", "2");
    add_stock("104", "Sugar", "0");
    open_main();
    auto& lv = frmunbalance().lvunbalance;
    ASSERT_EQ(lv.Count(), 2);
    auto row = [&](int i) {
        auto it = lv.Item(i);
        return it.Text() + "|" + it.SubItem(1) + "|" + it.SubItem(2) + "|" + it.SubItem(3) + "|" + it.SubItem(4);
    };
    EXPECT_EQ(row(1), "00101|Tea|7|7.5|0.5");
    EXPECT_EQ(row(2), "102|Rice|5|0|-5");
    EXPECT_EQ(lv.ColumnText(4), "Fifo Qty");
    EXPECT_EQ(lv.ColumnAlignment(3), ui::lvwColumnCenter);
    EXPECT_TRUE(frmmen().cmdunbalance.Visible());
}

// A stock row gone (deleted by hand) blocks no log-in: the item is listed
// with its stock unknown (the cell empty, no balance) and the list goes on.
TEST_F(UnbalanceTest, AStockItemWithoutAStockRowIsListedAsUnknownAndTheListGoesOn) {
    add_stock("101", "Tea", "1");
    database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, lock) VALUES ('102', 'Rice', '0')");
    add_batch("102", "2");
    add_stock("103", "Salt", "4");
    open_main();
    for (const std::string& said : box_texts()) EXPECT_NE(said, "no data");
    auto& lv = frmunbalance().lvunbalance;
    ASSERT_EQ(lv.Count(), 3);
    EXPECT_EQ(lv.Item(1).Text(), "101");
    EXPECT_EQ(lv.Item(2).Text(), "102");
    EXPECT_EQ(lv.Item(2).SubItem(2), "");
    EXPECT_EQ(lv.Item(2).SubItem(3), "2");
    EXPECT_EQ(lv.Item(2).SubItem(4), "");
    EXPECT_EQ(lv.Item(3).Text(), "103");
    EXPECT_TRUE(frmmen().cmdunbalance.Visible());
}

TEST_F(UnbalanceTest, ShownItFillsTheMainWindowsPlaceAndExitCloses) {
    add_stock("101", "Tea", "1");
    open_main();
    frmmen().Move(0, 0, 18000, 10000);
    bool seen = false;
    when_modal("frmunbalance", [&](ui::Form&) {
        auto& w = frmunbalance();
        EXPECT_FLOAT_EQ(w.Width(), 18000);
        EXPECT_FLOAT_EQ(w.Height(), 9500);
        EXPECT_FLOAT_EQ(w.labunbalance.Left(), 18000 - w.labname.Width() - 200);
        EXPECT_FLOAT_EQ(w.lvunbalance.Width(), 18000 - 400);
        EXPECT_FALSE(w.cmdexit.picture().empty());
        seen = true;
        click(w.cmdexit);
    });
    click(frmmen().cmdunbalance);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(frmunbalance_loaded());
}

}  // namespace

