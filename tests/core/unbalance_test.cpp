// The stock-unbalance list the main window loads at start-up, on the cases
// its reads by code must keep: exact sums, emptied batches, an item without
// batches, the first of two stock rows (more in snapshot_test.cpp).
#include "core_support.h"
#include "form/core/frmmen.h"
#include "form/stock/frmunbalance.h"

using namespace testing_support;
using core_test::CoreTest;

namespace {

class UnbalanceListTest : public CoreTest {
protected:
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        auto& lv = frmunbalance().lvunbalance;
        for (int i = 1; i <= lv.Count(); ++i) {
            ui::ListItem it = lv.Item(i);
            out.push_back(it.Text() + "|" + it.SubItem(1) + "|" + it.SubItem(2) + "|" + it.SubItem(3) + "|" +
                          it.SubItem(4));
        }
        return out;
    }
};

TEST_F(UnbalanceListTest, ListsEachItemWhoseBatchesDifferFromItsStockInItemOrder) {
    add_stock("00105", "Rice", "7");  // batches 3 + 4: balanced
    add_batch("00105", "3");
    add_batch("00105", "4");
    add_stock("00102", "Tea", "5");  // one batch short
    add_batch("00102", "3");
    add_stock("00110", "Salt", "0.3");  // 0.1 + 0.2 is exactly 0.3
    add_batch("00110", "0.1");
    add_batch("00110", "0.2");
    add_stock("00111", "Oil", "2");  // no batch at all
    add_stock("00112", "Soap", "1");  // more in the batches, an emptied one among them
    add_batch("00112", "0");
    add_batch("00112", "2.5");
    add_stock("45", "Bag", "9");  // not a stock item
    database::conn().exec(
        "INSERT INTO stock1 (Item_code, new_item, Qty) VALUES ('00102', 'Tea again', 99)");  // the first row counts
    open_main();
    EXPECT_EQ(listed(), (std::vector<std::string>{"00102|Tea|5|3|-2", "00111|Oil|2|0|-2", "00112|Soap|1|2.5|1.5"}));
}

// Batches the database cannot add up exactly (a fifth decimal, a negative
// batch, a text or a figure past the bound stored before the database
// checked its figures) leave the item to the batches read one by one, so
// the list is what reading every batch gives; the read adding the others
// neither overflows nor stops on them.
TEST_F(UnbalanceListTest, BatchesTheDatabaseCannotAddAreReadOneByOne) {
    add_stock("00120", "Flour", "5");  // a batch of text: the sum unknown
    add_batch("00120", "5");
    add_batch("00120", "1");
    add_stock("00121", "Milk", "3");  // -2 + 5: balanced
    add_batch("00121", "-2");
    add_batch("00121", "5");
    add_stock("00122", "Beans", "1");  // a fifth decimal rounds away: balanced
    add_batch("00122", "1");
    add_batch("00122", "0.00001");
    add_stock("00124", "Rice", "2");  // two batches past every bound
    add_batch("00124", "2");
    add_batch("00124", "3");
    add_batch("00124", "4");
    add_stock("00125", "Salt", "1.5");  // exact decimals in every batch: short by 0.0001
    add_batch("00125", "1.2");
    add_batch("00125", "0.2999");
    write_unchecked("UPDATE stock_replas SET pur_qty = 'abc' WHERE item_code = '00120' AND pur_qty = 1;"
                    "UPDATE stock_replas SET pur_qty = 1e20 WHERE item_code = '00124' AND pur_qty = 3;"
                    "UPDATE stock_replas SET pur_qty = 5e19 WHERE item_code = '00124' AND pur_qty = 4");
    open_main();
    EXPECT_EQ(listed(), (std::vector<std::string>{"00120|Flour|5||", "00124|Rice|2||", "00125|Salt|1.5|1.4999|-0.0001"}));
}

// A code or a stock another tool left empty (NULL) or lettered stops no
// log-in: an item whose code is no stock item's is not listed, one whose
// stock is empty is listed with its stock cell empty.
TEST_F(UnbalanceListTest, ACodeOrStockLeftEmptyOrLetteredStopsNoLogIn) {
    database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, lock) VALUES (NULL, 'Nameless', '0'), "
                          "('abc', 'Lettered', '0'), ('', 'Blank', '0')");
    add_stock("00130", "Tea", "2");
    add_batch("00130", "2");
    database::conn().exec("UPDATE stock1 SET Qty = NULL WHERE Item_code = '00130'");
    open_main();
    for (const auto& t : box_texts()) EXPECT_EQ(t.rfind("Error", 0), std::string::npos) << t;
    EXPECT_EQ(listed(), (std::vector<std::string>{"00130|Tea||2|"}));
}

}  // namespace
