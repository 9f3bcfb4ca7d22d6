// Documents stored without a number, as another tool may leave them, counted
// alike by every list, report and print of the shop: the same lines are the
// same documents in the document lists, the day end, the hourly report, the
// month end, the gross profit, the customers and suppliers reports and the
// count of documents on no day.
#include <array>

#include "doclist_support.h"
#include "form/reports/frmCustomers_Report.h"
#include "form/reports/frmGross_Frofit_Report.h"
#include "form/reports/frmday_end.h"
#include "form/reports/frmhouly.h"
#include "form/reports/frmmonth.h"
#include "form/reports/frmothe_report.h"
#include "form/reports/frmsupply_report.h"
#include "form/reports/period_figures.h"
#include "platform/rt/text.h"
#include "reports_support.h"

using namespace testing_support;
using reports_test::ReportsTest;

namespace {

using AlikeKind = documents::Kind;

// A document of the day: `code` is an invoice's or a purchase's party, the
// document a return returns; "" for a number is a document stored without one.
struct AlikeDoc {
    AlikeKind kind;
    const char* number;
    const char* code;
    const char* time;
    const char* amount;
    int lines;
};

// Five documents of each kind: two numbered (of the returns one), the others
// without a number, among them two alike but for their moment and two alike
// but for their party or the document they return.
constexpr AlikeDoc kAlikeDay[] = {
    {AlikeKind::Sales, "00001", "001", "09:00:00", "100", 2},
    {AlikeKind::Sales, "00002", "002", "16:00:00", "50", 1},
    {AlikeKind::Sales, "", "001", "10:00:00", "20", 2},
    {AlikeKind::Sales, "", "001", "15:00:00", "30", 1},
    {AlikeKind::Sales, "", "002", "10:00:00", "40", 1},
    {AlikeKind::SalesReturns, "R0001", "00001", "09:30:00", "5", 1},
    {AlikeKind::SalesReturns, "", "00001", "12:00:00", "6", 2},
    {AlikeKind::SalesReturns, "", "00001", "13:00:00", "7", 1},
    {AlikeKind::SalesReturns, "", "00001", "14:00:00", "8", 1},
    {AlikeKind::SalesReturns, "", "00002", "14:00:00", "9", 1},
    {AlikeKind::Purchases, "00001", "001", "08:00:00", "1000", 2},
    {AlikeKind::Purchases, "00002", "002", "08:30:00", "500", 1},
    {AlikeKind::Purchases, "", "001", "10:00:00", "200", 2},
    {AlikeKind::Purchases, "", "001", "11:00:00", "300", 1},
    {AlikeKind::Purchases, "", "002", "10:00:00", "400", 1},
    {AlikeKind::PurchaseReturns, "PR001", "00001", "12:00:00", "10", 1},
    {AlikeKind::PurchaseReturns, "", "00001", "13:00:00", "11", 2},
    {AlikeKind::PurchaseReturns, "", "00001", "14:00:00", "12", 1},
    {AlikeKind::PurchaseReturns, "", "00001", "15:00:00", "13", 1},
    {AlikeKind::PurchaseReturns, "", "00002", "15:00:00", "14", 1},
};

class DocumentsCountedAlike : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        open_corner_shop();
        database::conn().exec("INSERT INTO pre_edit (srno, username, rc, rs) VALUES (1, 'Admin', '1', '1')");
        for (const char* code : {"001", "002"}) {
            database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem, chack) VALUES (?, 'C', '0')", code);
            database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name, chack) VALUES (?, 'S', '0')",
                                  code);
        }
        const std::string day = "2026/12/10";  // the day the clock shows
        for (const AlikeDoc& d : kAlikeDay)
            for (int i = 0; i < d.lines; ++i) {
                switch (d.kind) {
                case AlikeKind::Sales: sale(d.number, day, d.time, "1", d.amount, "0", "0", "101", "0", d.code); break;
                case AlikeKind::SalesReturns: sales_return(d.number, day, d.time, "1", d.amount, d.code); break;
                case AlikeKind::Purchases: purchase(d.number, day, d.time, "1", d.amount, d.code); break;
                case AlikeKind::PurchaseReturns:
                    purchase_return(d.number, day, d.time, "1", "1", d.amount, d.code);
                    break;
                }
            }
        // two invoices of two customers without a number and without a date
        sale("", "2000/01/01", "07:00:00", "1", "1", "0", "0", "101", "0", "001");
        sale("", "2000/01/01", "07:00:00", "1", "1", "0", "0", "101", "0", "002");
        write_unchecked("UPDATE sale_invoice SET [date] = NULL WHERE [date] = '2000/01/01'");
        for (AlikeKind k : kKinds) {
            const documents::Table t = documents::table(k);
            database::conn().exec(std::string("UPDATE ") + t.name + " SET " + t.number + " = NULL WHERE " + t.number +
                                  " = ''");
        }
        // what the prints write, kept as the windows write it
        database::conn().exec(
            "CREATE TEMP TABLE alike_month AS SELECT srno, [date], Invoice, Sel_Rtn, Pur_inv, Pur_Rtn_inv, Sales, "
            "Sale_Rtn, Purchase, Pur_Rtn FROM Report_Month WHERE 0");
        database::conn().exec(
            "CREATE TEMP TRIGGER alike_month_seen AFTER INSERT ON Report_Month BEGIN INSERT INTO alike_month VALUES "
            "(NEW.srno, NEW.[date], NEW.Invoice, NEW.Sel_Rtn, NEW.Pur_inv, NEW.Pur_Rtn_inv, NEW.Sales, NEW.Sale_Rtn, "
            "NEW.Purchase, NEW.Pur_Rtn); END");
        database::conn().exec("CREATE TEMP TABLE alike_profit (invoice, net)");
        database::conn().exec(
            "CREATE TEMP TRIGGER alike_profit_seen AFTER INSERT ON Report_Gross_frofit BEGIN INSERT INTO alike_profit "
            "VALUES (NEW.Invoice, NEW.Net_Amoun); END");
    }
    static constexpr std::array<AlikeKind, 4> kKinds = {AlikeKind::Sales, AlikeKind::SalesReturns, AlikeKind::Purchases,
                                                   AlikeKind::PurchaseReturns};
};

// A count and an amount as a window shows them, without the blanks after.
std::string alike_entry(const std::string& count, const std::string& amount) {
    return rt::trim(count) + " " + rt::trim(amount);
}

}  // namespace

// Five documents of each kind on the day, three or four of them stored
// without a number (two at two moments, two of two parties or returned
// documents at one): each list, report and print counts the five and sums
// each once (the period reports counted each kind's numberless lines as one
// document, or one per document returned, and the party reports each line
// as one).
TEST_F(DocumentsCountedAlike, EveryListReportAndPrintCountsTheSameDocuments) {
    const std::vector<std::string> expected{"5 240.00", "5 35.00", "5 2,400.00", "5 60.00"};
    const std::vector<std::string> counts{"5", "5", "5", "5"};
    // the document lists of the day
    {
        std::vector<std::string> listed;
        const doclist::Spec* specs[] = {&doclist::invoices(), &doclist::sales_returns(), &doclist::purchases(),
                                        &doclist::purchase_returns()};
        const char* amounts[] = {"net_sale_amount", "net_amount", "Total_amount", "net_amount"};
        for (int i = 0; i < 4; ++i) {
            const doclist::Result r = doclist::walk(*specs[i], doclist::List::Date, {.from = {2026, 12, 10}});
            ASSERT_FALSE(r.stopped);
            std::string amount;
            for (std::size_t t = 0; t < specs[i]->totals.size(); ++t) {
                const doclist::Total& total = specs[i]->totals[t];
                if (total.from == doclist::From::Doc && std::string(total.field) == amounts[i]) amount = r.totals[t];
            }
            listed.push_back(alike_entry(std::to_string(r.rows.size()), amount));
        }
        EXPECT_EQ(listed, expected) << "the document lists";
    }
    // the day end
    {
        auto& f = shown(frmday_end());
        EXPECT_EQ((std::vector<std::string>{alike_entry(f.labns.Caption(), f.labs.Caption()),
                                            alike_entry(f.labnsr.Caption(), f.labsr.Caption()),
                                            alike_entry(f.labnp.Caption(), f.labp.Caption()),
                                            alike_entry(f.labnpr.Caption(), f.labpr.Caption())}),
                  expected)
            << "the day end";
        EXPECT_EQ(f.lableft_out.Caption(), period::no_day_note(2));
    }
    // the hourly report, its slots together
    {
        auto& f = shown(frmhouly());
        std::vector<std::string> slotted;
        for (const char* prefix : {"labns", "labnsr", "labnp", "labnpr"}) {
            int n = 0;
            for (const period::Slot& s : period::time_slots()) {
                const std::string c = f.cell(prefix + std::string(s.suffix)).Caption();
                if (!rt::trim(c).empty()) n += std::stoi(c);
            }
            slotted.push_back(std::to_string(n));
        }
        EXPECT_EQ(slotted, counts) << "the hourly report";
    }
    // the month end, its day and its totals, and its print
    {
        auto& f = shown(frmmonth());
        ui::ListItem day = f.lvmonth.FindItem("10/12/2026");
        ASSERT_TRUE(day);
        std::vector<std::string> row, totals;
        const ui::Label* labels[][2] = {{&f.labns, &f.labs}, {&f.labnsr, &f.labsr}, {&f.labnp, &f.labp},
                                        {&f.labnpr, &f.labpr}};
        for (int i = 0; i < 4; ++i) {
            row.push_back(alike_entry(day.SubItem(6 + i), day.SubItem(2 + i)));
            totals.push_back(alike_entry(labels[i][0]->Caption(), labels[i][1]->Caption()));
        }
        EXPECT_EQ(row, expected) << "the month end's day";
        EXPECT_EQ(totals, expected) << "the month end's totals";
        EXPECT_EQ(f.lableft_out.Caption(), period::no_day_note(2));
        click(f.cmdprint);
        close_previews();
        EXPECT_EQ(column("SELECT Invoice || ' ' || Sales || '|' || Sel_Rtn || ' ' || Sale_Rtn || '|' || Pur_inv || ' ' "
                         "|| Purchase || '|' || Pur_Rtn_inv || ' ' || Pur_Rtn FROM alike_month WHERE [date] = "
                         "'2026/12/10'"),
                  std::vector<std::string>{"5 240|5 35|5 2400|5 60"})
            << "the month end's print";
    }
    // the gross profit of the month so far, and its print
    {
        auto& f = shown(frmGross_Frofit_Report());
        EXPECT_EQ(alike_entry(std::to_string(f.lvgross.Count()), f.labNetAmount.Caption()), expected[0]);
        EXPECT_EQ(f.lableft_out.Caption(), period::no_day_note(2, "invoice"));
        // no cost row can name an invoice without a number: its cost is
        // unknown, never nothing booked
        int unknown_costs = 0;
        for (int i = 1; i <= f.lvgross.Count(); ++i) unknown_costs += f.lvgross.Item(i).SubItem(9).empty() ? 1 : 0;
        EXPECT_EQ(unknown_costs, 3);
        EXPECT_TRUE(f.labTotalCost.Caption().ends_with("(incomplete)")) << f.labTotalCost.Caption();
        click(f.cmdprint);
        close_previews();
        EXPECT_EQ(value("SELECT count(*) || ' ' || sum(net) FROM alike_profit"), "5 240")
            << "the gross profit's print";
    }
    // the numbers a range is picked from: numbers alone (a document without
    // one was an empty entry, picked last as the gross profit's range end)
    {
        using Numbers = std::vector<std::string>;
        const auto listed = [](const ui::ComboBox& c) {
            Numbers out;
            for (int i = 0; i < c.ListCount(); ++i) out.push_back(c.List(i));
            return out;
        };
        EXPECT_EQ(doclist::numbers(doclist::invoices()), (Numbers{"00001", "00002"}));
        EXPECT_EQ(doclist::numbers(doclist::sales_returns()), Numbers{"R0001"});
        EXPECT_EQ(doclist::numbers(doclist::purchases()), (Numbers{"00001", "00002"}));
        EXPECT_EQ(doclist::numbers(doclist::purchase_returns()), Numbers{"PR001"});
        EXPECT_EQ(listed(frmGross_Frofit_Report().lablrange), (Numbers{"00001", "00002"}));
        EXPECT_EQ(frmGross_Frofit_Report().lablrange.Text(), "00002");
        auto& copies = shown(frmothe_report());
        EXPECT_EQ(listed(copies.cmbsale), (Numbers{"00002", "00001"}));
        EXPECT_EQ(listed(copies.cmbsales_rtn), Numbers{"R0001"});
        EXPECT_EQ(listed(copies.cmbpurchase), (Numbers{"00002", "00001"}));
        EXPECT_EQ(listed(copies.cmbpurchase_rtn), Numbers{"PR001"});
    }
    // the customers and suppliers reports: each document's amount once
    {
        const auto turnover = [](ui::ListView& lv, const char* code) {
            ui::ListItem row = lv.FindItem(code);
            return row ? row.SubItem(5) : std::string("no row");
        };
        auto& customers = shown(frmCustomers_Report());
        EXPECT_EQ(turnover(customers.lvcustam, "001"), "150.00");
        EXPECT_EQ(turnover(customers.lvcustam, "002"), "90.00");
        auto& suppliers = shown(frmsupply_report());
        EXPECT_EQ(turnover(suppliers.list, "001"), "1,500.00");
        EXPECT_EQ(turnover(suppliers.list, "002"), "900.00");
    }
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}
