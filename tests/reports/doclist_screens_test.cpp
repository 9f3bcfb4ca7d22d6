// Pictures of the document list windows for docs/screens/, made only when
// TAVRIN_SCREENS_DIR names a folder:
//   TAVRIN_SCREENS_DIR=$PWD/docs/screens build/tests/test_reports --gtest_filter=DocListScreens.*
#include <cstdlib>

#include "doclist_support.h"
#include "form/reports/frmpuchase_report.h"
#include "form/reports/frmpur_rtn_report.h"
#include "form/reports/frmsales_return_report.h"
#include "form/reports/frmseles_invo_range.h"
#include "form/reports/frmseles_invoice_report.h"
#include "platform/ui/screenshot.h"

using namespace testing_support;
using doclist_test::DocListTest;
using doclist_test::Line;

namespace {

// Stores a small shop's documents with the clock set to a fixed moment, opens the list windows
// over them and writes each window's picture into the folder the environment names. SetUp lays
// down the customers, suppliers, invoices and a few sales returns; the second test adds purchases,
// purchase returns and further sales returns before it shows its windows. The figures are fixed or
// worked out from the loop counter, so a repeated run stores the same documents. Both tests end by
// checking that no message box came up.
class DocListScreens : public DocListTest {
protected:
    void SetUp() override {
        const char* d = std::getenv("TAVRIN_SCREENS_DIR");
        // An empty value counts as unset. The skip returns before DocListTest::SetUp, and
        // GoogleTest then leaves out the test body but still calls TearDown, so TearDown must not
        // rely on anything made below.
        if (!d || !*d) GTEST_SKIP() << "TAVRIN_SCREENS_DIR not set";
        out_ = d;
        DocListTest::SetUp();
        open_main("Admin", "Corner Shop");
        print_right("Admin", "rsel", "1 - Yes");
        const char* suppliers[] = {"Lanka Foods", "Metro Traders", "Sun Distributors"};
        for (int c = 0; c < 3; ++c) add_supplier(std::string("S").append(std::to_string(c + 1)), suppliers[c]);
        rt::set_clock(rt::DateTime{{2026, 3, 20}, {10, 30, 0}});
        const char* names[] = {"Ann Perera", "Bob's Hardware", "City Cafe", "Dilan Silva"};
        for (int c = 0; c < 4; ++c) add_customer(std::string("C").append(std::to_string(c + 1)), names[c]);
        // The counter is also the day of March, so it cannot go past 31. Invoice 5 is numbered
        // 00005, belongs to C2, is dated 2026/03/05 and totals 335.50 (150 + 37 * 5, then ".50").
        for (int i = 1; i <= 24; ++i) {
            char number[8];
            std::snprintf(number, sizeof number, "%05d", i);
            const std::string amount = std::to_string(150 + 37 * i) + ".50";
            // One to three lines share a number and so make one document; its total and quantity
            // are repeated on each line, not split between them.
            for (int line = 0; line < 1 + i % 3; ++line)
                add(doclist::invoices(), Line{.number = number, .party = std::string(1, 'C').append(std::to_string(1 + i % 4)),
                                              .date = "2026/03/" + std::string(i < 10 ? "0" : "") + std::to_string(i),
                                              .amount = amount, .qty = std::to_string(1 + i % 5),
                                              .time = std::string(1, '1').append(std::to_string(i % 10)).append(":2").append(std::to_string(i % 6)).append(":05"),
                                              .extra = "12.25"});
            // Invoices 00007, 00014 and 00021 each get a return, tied to its invoice through link.
            if (i % 7 == 0)
                add(doclist::sales_returns(), Line{.number = std::string(1, 'R').append(std::to_string(i)), .party = "C1",
                                                   .date = "2026/03/20", .amount = "45.00", .qty = "1.5",
                                                   .link = number});
        }
    }
    void shoot(const std::string& form, const std::string& file) {
        std::string error;
        // A picture that fails is reported with its error text, and the test goes on to the next
        // one.
        EXPECT_TRUE(ui::screenshot(form, out_ + "/" + file, error)) << error;
    }
    std::string out_;
};

TEST_F(DocListScreens, InvoiceListAndRangeDialog) {
    frmseles_invoice_report().Show();
    settle();
    shoot("frmseles_invoice_report", "frmseles_invoice_report.png");
    // The dialog is not opened with Show here: its caption is set directly and the picture is
    // asked for by form name.
    frmseles_invo_range().labchack.setCaption("1");
    shoot("frmseles_invo_range", "frmseles_invo_range.png");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

TEST_F(DocListScreens, ReturnAndPurchaseLists) {
    // Purchase 4 is numbered 00004, comes from S2, totals 1120.00 and has one line; odd numbers
    // have two.
    for (int i = 1; i <= 18; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%05d", i);
        const std::string day = std::string(i < 10 ? "0" : "") + std::to_string(i);
        const std::string supplier = std::string("S").append(std::to_string(1 + i % 3));
        for (int line = 0; line < 1 + i % 2; ++line)
            add(doclist::purchases(), Line{.number = number, .party = supplier, .date = "2026/03/" + day,
                                           .amount = std::to_string(900 + 55 * i) + ".00",
                                           .qty = std::to_string(10 + i), .time = "09:3" + std::to_string(i % 10) + ":00"});
        if (i % 4 == 0) {
            add(doclist::purchase_returns(), Line{.number = "PR" + std::to_string(i), .party = supplier,
                                                  .date = "2026/03/" + day, .amount = "120.00", .qty = "2",
                                                  .link = number, .time = "15:10:00", .extra = "5.00"});
            // The link names an invoice stored by SetUp, so this counter must stay within its 24.
            // As i is a multiple of 4 here, the party is C1, the same customer SetUp gave that
            // invoice.
            add(doclist::sales_returns(), Line{.number = "SR" + std::to_string(i),
                                               .party = std::string("C").append(std::to_string(1 + i % 4)),
                                               .date = "2026/03/" + day, .amount = "45.50", .qty = "1",
                                               .link = number, .time = "16:45:00", .extra = "0"});
        }
    }
    for (const char* r : {"rse", "rpur", "rpr"}) print_right("Admin", r, "1 - Yes");
    frmsales_return_report().Show();
    settle();
    shoot("frmsales_return_report", "frmsales_return_report.png");
    frmpuchase_report().Show();
    settle();
    shoot("frmpuchase_report", "frmpuchase_report.png");
    frmpur_rtn_report().Show();
    settle();
    shoot("frmpur_rtn_report", "frmpur_rtn_report.png");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

}  // namespace
