// Invoices another tool dated in other forms than the program's own: each
// on the day it names in every report and list, one no form reads on none;
// tavrin-setup --check names the others with their day and that one as a
// fault.
#include <sstream>

#include "form/domain/item_movements.h"
#include "form/reports/doclist.h"
#include "form/reports/frmCustomers_Report.h"
#include "form/reports/gross_profit.h"
#include "form/reports/period_figures.h"
#include "platform/db/shop.h"
#include "platform/db/stored_check.h"
#include "reports_support.h"

using reports_test::ReportsTest;

namespace {

class OtherForms : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem) VALUES ('001', 'Walk-in')");
        // 5 December, five forms of another tool and the program's own
        sale("00001", "2026-12-05", "9:05", "1", "1");
        sale("00002", "5/12/2026", "12:00:00", "1", "2");
        sale("00003", "2026-12-05 12:00:00", "13:00", "1", "4");
        sale("00004", "05/12/2026 13:00", "14:00:00", "1", "8");
        sale("00005", "2026/12/05 14:00:00", "16:30", "1", "512");
        sale("00006", "2026/12/05", "11:00:00", "1", "16");
        // the day after, a date no form reads, and the day before stored last
        sale("00007", "6/12/2026", "10:00:00", "1", "1024");
        sale("00008", "05.12.2026", "10:00:00", "1", "2048");
        sale("00009", "2026-12-04", "18:00:00", "1", "4096");
    }
};

std::vector<std::string> numbers_of(const doclist::Result& r) {
    std::vector<std::string> out;
    for (const auto& row : r.rows) out.push_back(row[0]);
    return out;
}

}  // namespace

TEST_F(OtherForms, EachInvoiceIsOnItsDayInEveryReportAndList) {
    const rt::Date fifth{2026, 12, 5};
    const std::vector<std::string> of_the_fifth = {"00001", "00002", "00003", "00004", "00005", "00006"};

    // the day end and the hourly report: the six, each in the hours of its time
    const period::DayFigures day = period::day_figures(fifth);
    EXPECT_EQ(day.sales.count, 6);
    EXPECT_EQ(day.sales.amount.text(), "543");
    std::vector<std::string> hours;
    for (const period::Totals& t : period::by_slot(period::Docs::Sales, fifth).per_slot)
        hours.push_back(t.amount.text());
    EXPECT_EQ(hours, (std::vector<std::string>{"0", "0", "1", "16", "6", "8", "512", "0", "0"}));

    // the month end: each day its own, the date no form reads on none
    std::vector<std::string> december;
    rt::Currency month;
    for (const period::PeriodDay& d : period::period_days({2026, 12, 1}, {2026, 12, 31})) {
        month = month + d.figures.sales.amount;
        if (d.figures.sales.count) december.push_back(std::to_string(d.date.day) + ": " + d.figures.sales.amount.text());
    }
    EXPECT_EQ(december, (std::vector<std::string>{"4: 4096", "5: 543", "6: 1024"}));
    EXPECT_EQ(month.text(), "5663");

    // the gross profit of the day, each invoice dated 5 December
    std::vector<std::string> profit;
    for (const profit::InvoiceProfit& r : profit::invoices(profit::Select::DateRange, "2026/12/05", "2026/12/05"))
        profit.push_back(r.invoice + (r.date == fifth ? "" : " not on the fifth"));
    EXPECT_EQ(profit, of_the_fifth);

    // the invoice list's range of that day, and of one day
    EXPECT_EQ(numbers_of(doclist::walk(doclist::invoices(), doclist::List::DateRange, {.from = fifth, .to = fifth})),
              of_the_fifth);
    EXPECT_EQ(numbers_of(doclist::walk(doclist::invoices(), doclist::List::Date, {.from = fifth})), of_the_fifth);

    // the item's transactions of the day, each dated 5 December, in the
    // order of their times; the day after brings forward the last of them
    const auto moved = item_movements::item_movements("101", fifth, fifth);
    std::vector<std::string> lines;
    for (const auto& l : moved.lines) lines.push_back(l[item_movements::Date] + " " + l[item_movements::SalesInv]);
    EXPECT_EQ(lines, (std::vector<std::string>{"05/12/2026 00001", "05/12/2026 00006", "05/12/2026 00002",
                                               "05/12/2026 00003", "05/12/2026 00004", "05/12/2026 00005"}));
    EXPECT_EQ(moved.bf_date, "04/12/2026");
    EXPECT_EQ(item_movements::item_movements("101", {2026, 12, 7}, {2026, 12, 31}).bf_date, "06/12/2026");

    // the customers report: the last sale on the latest day, not the row
    // stored last
    const auto parties = party::party_list(frmCustomers_Report().twin, {2026, 12, 1}, {2026, 12, 31});
    ASSERT_EQ(parties.size(), 1u);
    EXPECT_EQ(parties[0].last_date, "06/12/2026");
    EXPECT_EQ(parties[0].turnover.text(), "5663");
}

// The check names each date in another form with the day it reads as, a
// note that leaves the check passed; the date no form reads is a fault.
TEST_F(OtherForms, TheCheckNamesEachOtherFormWithItsDay) {
    // (a bag of the non-inventory list sold: nothing else for the check to name)
    database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, lock) VALUES ('5', 'Bag', '0')");
    database::conn().exec("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES ('5', 'Bag', 0, 0)");
    database::conn().exec("UPDATE sale_invoice SET item = '5'");
    std::string listed;
    for (const db::UnusableRow& r : db::stored_unusable(db::shop_database_file()))
        if (r.table == "sale_invoice" && r.column == "date")
            listed += (r.note ? "note " : "fault ") + r.key + " " + r.value + ": " + r.why + "\n";
    EXPECT_EQ(listed,
              "note sales_invoice 00001 2026-12-05: another form than the program's: read as 2026/12/05\n"
              "note sales_invoice 00002 5/12/2026: another form than the program's: read as 2026/12/05\n"
              "note sales_invoice 00003 2026-12-05 12:00:00: another form than the program's: read as 2026/12/05\n"
              "note sales_invoice 00004 05/12/2026 13:00: another form than the program's: read as 2026/12/05\n"
              "note sales_invoice 00005 2026/12/05 14:00:00: another form than the program's: read as 2026/12/05\n"
              "note sales_invoice 00007 6/12/2026: another form than the program's: read as 2026/12/06\n"
              "fault sales_invoice 00008 05.12.2026: no date any form reads: in no day's report or range\n"
              "note sales_invoice 00009 2026-12-04: another form than the program's: read as 2026/12/04\n");
    std::ostringstream out, err;
    EXPECT_EQ(db::check_command(out, err), 1) << err.str();
    EXPECT_NE(out.str().find("sale_invoice\tsrno 8\tsales_invoice 00008\tdate\t05.12.2026\tno date any form reads"),
              std::string::npos)
        << out.str();
    // a note alone is no fault
    database::conn().exec("UPDATE sale_invoice SET [date] = '2026/12/05' WHERE sales_invoice = '00008'");
    std::ostringstream out2, err2;
    EXPECT_EQ(db::check_command(out2, err2), 0) << out2.str() << err2.str();
    EXPECT_NE(out2.str().find("sale_invoice\tsrno 2\tsales_invoice 00002\tdate\t5/12/2026\tanother form than the "
                              "program's: read as 2026/12/05\n"),
              std::string::npos)
        << out2.str();
    EXPECT_NE(out2.str().find(" date(s) or time(s) listed above are stored in another form"), std::string::npos)
        << out2.str();
}
