// The sale window's Save when the shop's file cannot take the sale: a disk
// that turned read-only or fails its writes, the shop's file replaced or
// deleted under the running program. The cart stays, the program goes on,
// and no sale is reported saved that the shop does not have.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "form/sales/frmseles.h"
#include "platform/db/database.h"
#include "platform/ui/program.h"
#include "sale_support.h"
#include "support/refusing_disk.h"

using namespace testing_support;
using namespace sale_test;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

class SaleDiskFault : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();
        login();
    }
    Strings stored_lines() {
        return column("SELECT sales_invoice || ' ' || item || ' ' || sale_qty FROM sale_invoice ORDER BY srno");
    }
};

// The disk stops taking writes as the cashier saves: said in words naming
// the shop's file, nothing written, the cart and its number kept, the
// program running; once the disk takes writes the same Save stores the
// sale once, and the next sale saves plainly, without a restart.
TEST_F(SaleDiskFault, ARefusedWriteKeepsTheCartAndTheSameSaveStoresTheSaleOnce) {
    RefusingDisk disk(dir_.file("data"));
    const std::string said = "The shop's database " + db_file_ +
                             " could not be written: the disk refused to write it. Nothing was saved; save again "
                             "once the disk can be written.";
    auto& f = open_sale();
    for (const RefusingDisk::How how : {RefusingDisk::How::ReadOnly, RefusingDisk::How::Failing}) {
        SCOPED_TRACE(how == RefusingDisk::How::ReadOnly ? "read-only" : "failing");
        sell("101", "1");
        sell("00120", "2");
        const std::string number = f.labseles_invoice.Caption();
        disk.refuse(how);
        ui::clear_shown_boxes();
        answers({ui::Ok});
        click(f.cmdsave);
        EXPECT_EQ(box_texts(), Strings{said});
        EXPECT_FALSE(ui::program_ended());
        EXPECT_EQ(cart_codes(), (Strings{"101", "00120"}));
        EXPECT_EQ(f.labseles_invoice.Caption(), number);
        disk.take_writes();
        EXPECT_EQ(count("sale_invoice WHERE sales_invoice = '" + number + "'"), 0);
        ui::clear_shown_boxes();
        click(f.cmdsave);
        EXPECT_EQ(box_texts(), Strings{});
        EXPECT_TRUE(cart_codes().empty());
    }
    sell("101", "1");
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{});
    EXPECT_EQ(stored_lines(), (Strings{"00001 101 1", "00001 00120 2", "00002 101 1", "00002 00120 2", "00003 101 1"}));
}

// The shop's file replaced under the running program (a copy renamed over
// it, the file deleted): Save says so and that nothing was saved, the cart
// stays, the program goes on; the shop's file at its path, opened again,
// has the sale saved before and not the refused one.
TEST_F(SaleDiskFault, ASaveIntoAReplacedFileIsRefusedAndTheCartKept) {
    const std::string kept = dir_.file("kept.db");
    struct Case {
        const char* what;
        std::function<void()> replace, put_back;
    };
    const Case cases[] = {
        {"a copy renamed over it",
         [&] {
             db::copy_database(db_file_, kept);
             fs::rename(kept, db_file_);
         },
         [] {}},
        {"the file deleted",
         [&] {
             db::copy_database(db_file_, kept);
             fs::remove(db_file_);
         },
         [&] { fs::rename(kept, db_file_); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = open_sale();
        sell("101", "1");
        click(f.cmdsave);  // saved before the file was replaced
        const Strings saved = stored_lines();
        sell("00120", "2");
        c.replace();
        ui::clear_shown_boxes();
        answers({ui::Ok});
        click(f.cmdsave);
        EXPECT_EQ(box_texts(), Strings{"The shop's database file was replaced while the program was open: nothing "
                                       "was saved. Close the program and start it again."});
        EXPECT_FALSE(ui::program_ended());
        EXPECT_EQ(cart_codes(), Strings{"00120"});
        // the program started again
        ui::reset_forms();
        database::conn().close();
        c.put_back();
        login();
        EXPECT_EQ(stored_lines(), saved);
    }
}

}  // namespace
