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
    conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty) VALUES ('00102', 'Tea again', 99)");  // the first row counts
    open_main();
    EXPECT_EQ(listed(), (std::vector<std::string>{"00102|Tea|5|3|-2", "00111|Oil|2|0|-2", "00112|Soap|1|2.5|1.5"}));
}

}  // namespace
