// The inventory's print writes the values of the items it lists, read again
// as they were listed, never a date or figure read back from a cell.
#include "form/stock/frmitem_inventry.h"
#include "inventory_support.h"
#include "platform/report/engine.h"

using inventory_test::Inventory;
using namespace testing_support;

namespace {
using Strings = std::vector<std::string>;
}  // namespace

// An item's last purchase dated in a form no reading of dates reads, and one
// in another form it reads: the list shows the first as stored and the
// print writes it so (a time "1:05 PM" went to paper as 01/01/1900, read by
// the run time's lenient reader), the second as the day it names.
TEST_F(Inventory, ALastDateIsPrintedAsTheListShowsIt) {
    item("00101", "Soap");
    item("00102", "Tea");
    item("00103", "Salt");
    purchase("00001", "00101", "6", "2024/03/05");
    purchase("00002", "00102", "6", "2024/03/05");
    purchase("00003", "00103", "6", "2024/03/05");
    write_unchecked("UPDATE purchase SET [date] = '1:05 PM' WHERE item_code = '00101';"
                    "UPDATE purchase SET [date] = '31/02/2026' WHERE item_code = '00102';"
                    "UPDATE purchase SET [date] = '2024-03-06 10:00' WHERE item_code = '00103'");
    database::conn().execute("CREATE TABLE seen (pur)");
    database::conn().execute(
        "CREATE TRIGGER copy BEFORE DELETE ON report_inventy_item BEGIN INSERT INTO seen VALUES (OLD.[Last Date Pur]); END");
    login();
    auto& f = shown(frmitem_inventry());
    ASSERT_EQ(f.lvitem_i.Count(), 3);
    EXPECT_EQ(f.lvitem_i.Item(1).SubItem(6), "1:05 PM");
    EXPECT_EQ(f.lvitem_i.Item(2).SubItem(6), "31/02/2026");
    report::clear_printed_jobs();
    click(f.cmdprint);
    close_previews();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("SELECT pur FROM seen"), (Strings{"1:05 PM", "31/02/2026", "2024/03/06"}));
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    const std::string& paper = report::printed_jobs()[0].text;
    EXPECT_NE(paper.find("1:05 PM"), std::string::npos) << paper;
    EXPECT_NE(paper.find("06/03/2024"), std::string::npos) << paper;
    EXPECT_EQ(paper.find("01/01/1900"), std::string::npos) << paper;
}

// An item changed at another till after the list was shown no longer shows
// as its row: the print says so and prints nothing.
TEST_F(Inventory, APrintOfAListAnItemChangedSinceSaysSo) {
    item("00101", "Soap");
    login();
    auto& f = shown(frmitem_inventry());
    database::conn().exec("UPDATE new_item1 SET Sell_rate = 13 WHERE Item_code = '00101'");
    report::clear_printed_jobs();
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(last_box_text(), "The list changed after it was shown: list it again, then print");
    EXPECT_TRUE(report::printed_jobs().empty());
    EXPECT_EQ(count("report_inventy_item"), 0);
}
