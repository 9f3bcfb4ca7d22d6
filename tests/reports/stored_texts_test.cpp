// Figures another tool wrote as text into the shop's tables ("1,250.00",
// "1,375.00 ", "abc"): every report reads a stored figure by the same rule.
// A text in a whole number form counts as the number the shop wrote, in
// the reports that sum in SQL (day end, month end, hourly) as in those that
// read row by row (gross profit, customers, the invoice list); a text that
// is no figure is left out and its totals say "(incomplete)", alike in
// every one.
#include "form/reports/frmCustomers_Report.h"
#include "form/reports/frmGross_Frofit_Report.h"
#include "form/reports/frmday_end.h"
#include "form/reports/frmhouly.h"
#include "form/reports/frmmonth.h"
#include "form/reports/frmnonitem_report.h"
#include "form/reports/frmpuchase_report.h"
#include "form/reports/frmseles_invoice_report.h"
#include "platform/report/engine.h"
#include "platform/rt/text.h"
#include "reports_support.h"

using namespace testing_support;
using reports_test::ReportsTest;

namespace {

class StoredTexts : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        open_corner_shop();
        database::conn().exec(
            "INSERT INTO new_custem1 (custem_code, newcustem, address, cite, telephone, chack) VALUES "
            "('00001', 'Ann', 'A Road', 'Town', '1', '0'), ('00002', 'Ben', 'B Road', 'Town', '2', '0')");
        database::conn().exec(
            "INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES ('5', 'Carrier bag', 0, 0)");
    }

    // A figure as a report shows it, its blanks and grouping left out, so
    // that the reports' own layouts compare: "1402.50", "40.00 (incomplete)".
    static std::string figure(const std::string& shown) {
        std::string out;
        for (char c : rt::trim(shown))
            if (c != ',') out += c;
        return out;
    }

    // The figure after "Total" on a printed report's totals line.
    static std::string printed_total(const std::string& paper) {
        std::size_t at = 0;
        while (at < paper.size()) {
            const std::size_t end = std::min(paper.find('\n', at), paper.size());
            const std::string line = paper.substr(at, end - at);
            if (rt::trim(line).rfind("Total", 0) == 0) return figure(rt::trim(line).substr(5));
            at = end + 1;
        }
        return "(no totals line)";
    }

    static std::string label(const char* window, const char* name) {
        return dynamic_cast<ui::Label&>(*ui::form_by_name(window).control(name)).Caption();
    }
};

}  // namespace

// Invoice 00001 (Ann's) as another tool stored it, beside Ben's invoice
// 00002 of 40 the program wrote; the day's sales, the invoice list's and
// the gross profit's totals and Ann's turnover in every report that shows
// them.
TEST_F(StoredTexts, EveryReportCountsAStoredTextAlike) {
    struct Case {
        const char* name;
        const char* amount;  // as SQL writes them into the row
        const char* gross;
        const char* net;
        const char* sales;  // the day's net sales, as every report shows them
        const char* anns;   // invoice 00001's net
        const char* total;  // the total amounts (amount)
        const char* gross_total;
        const char* rate;      // its line's rate (one of a non-inventory item)
        const char* rated;     // that line as the non-inventory report counts it
    };
    const Case cases[] = {
        {"numbers", "1250", "1375", "1362.5", "1402.50", "1362.50", "1250.00", "1375.00", "1250", "1250.00"},
        {"grouped texts", "'1,250.00'", "'1,375.00 '", "'1,362.50 '", "1402.50", "1362.50", "1250.00", "1375.00",
         "'1,250.00 '", "1250.00"},
        {"plain texts", "'1250'", "' 1375.00'", "'1362.50'", "1402.50", "1362.50", "1250.00", "1375.00", "'1250.00'",
         "1250.00"},
        {"no figures", "'abc'", "'1.375,00'", "'12,50'", "40.00 (incomplete)", ".00 (incomplete)",
         ".00 (incomplete)", ".00 (incomplete)", "'1,25'", ".00 (incomplete)"},
    };
    const std::string d = "2026/12/10";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        database::conn().exec("DELETE FROM sale_invoice");
        sale("00001", d, "09:00:00", "1", "0", "0", "0", "5", "0", "00001");
        sale("00002", d, "09:10:00", "2", "40", "0", "0", "00101", "20", "00002");
        write_unchecked("DROP TRIGGER IF EXISTS sale_invoice_numbers_update; UPDATE sale_invoice SET amount = " +
                        std::string(c.amount) + ", gross_sell = " + c.gross + ", net_sale_amount = " + c.net +
                        ", sale_rate = " + c.rate + " WHERE sales_invoice = '00001'");

        shown(frmday_end());
        EXPECT_EQ(figure(frmday_end().labs.Caption()), c.sales) << "day end";
        EXPECT_EQ(figure(frmday_end().labas.Caption()), c.sales) << "day end, actual sales";
        frmday_end().Unload();

        auto& month = shown(frmmonth());
        const ui::ListItem day = month.lvmonth.FindItem("10/12/2026");
        ASSERT_TRUE(day);
        EXPECT_EQ(figure(day.SubItem(2)), c.sales) << "month end, the day";
        EXPECT_EQ(figure(month.labs.Caption()), c.sales) << "month end, the total";
        month.Unload();

        shown(frmhouly());
        EXPECT_EQ(figure(frmhouly().cell("labs8a").Caption()), c.sales) << "hourly";
        frmhouly().Unload();

        auto& profit = shown(frmGross_Frofit_Report());
        EXPECT_EQ(figure(profit.labNetAmount.Caption()), c.sales) << "gross profit";
        EXPECT_EQ(figure(profit.labTotalAmount.Caption()), c.total) << "gross profit";
        EXPECT_EQ(figure(profit.labGrossAmount.Caption()), c.gross_total) << "gross profit";
        profit.Unload();

        auto& list = shown(frmseles_invoice_report());
        EXPECT_EQ(figure(label("frmseles_invoice_report", "labnet_inv_amount")), c.sales) << "invoice list";
        EXPECT_EQ(figure(label("frmseles_invoice_report", "labtotal_amount")), c.total) << "invoice list";
        EXPECT_EQ(figure(label("frmseles_invoice_report", "labgross_amount")), c.gross_total) << "invoice list";
        list.Unload();

        auto& nonitem = shown(frmnonitem_report());
        ASSERT_EQ(nonitem.lvnon.Count(), 1);
        EXPECT_EQ(figure(nonitem.lvnon.Item(1).SubItem(2)), c.rated) << "non-inventory items";
        EXPECT_EQ(figure(nonitem.labtotal.Caption()), c.rated) << "non-inventory items";
        report::clear_printed_jobs();
        click(nonitem.cmdprint);
        ASSERT_EQ(report::printed_jobs().size(), 1u);
        EXPECT_EQ(printed_total(report::printed_jobs()[0].text), c.rated) << "non-inventory items, on paper";
        nonitem.Unload();

        auto& customers = shown(frmCustomers_Report());
        std::string anns;
        for (int i = 1; i <= customers.lvcustam.Count(); ++i)
            if (rt::trim(customers.lvcustam.Item(i).SubItem(1)) == "Ann") anns = customers.lvcustam.Item(i).SubItem(5);
        EXPECT_EQ(figure(anns), c.anns) << "customers report";
        customers.Unload();
        settle();
    }
}

// A sales return of Ben's invoice, and a supplier return of two lines of
// purchase 00001, with their figures as another tool stored them: the day
// end, month end and hourly (which sum them in SQL) count them as the gross
// profit's refunds, the sales-return list, and the invoice and purchase
// lists' return columns do, in the list of every document (the returns read
// grouped) and in a list of some (sought document by document), the
// supplier return once.
TEST_F(StoredTexts, EveryReportCountsAReturnsStoredTextAlike) {
    struct Case {
        const char* name;
        const char* net;       // as SQL writes them into the rows
        const char* qty;
        const char* returned;  // as every report shows them
        const char* returned_qty;
        const char* cell;  // a list's return columns
        const char* qty_cell;
    };
    const Case cases[] = {
        {"a number", "1000", "2", "1000.00", "2", "1000.00", "2"},
        {"a grouped text", "'1,000.00 '", "'1,002 '", "1000.00", "1002", "1000.00", "1002"},
        {"no figure", "'abc'", "'x'", ".00 (incomplete)", "0 (incomplete)", "", ""},
    };
    const std::string d = "2026/12/10";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"sale_invoice", "seles_return", "purchase", "puchase_return"})
            database::conn().exec(std::string("DELETE FROM ") + table);
        sale("00002", d, "09:10:00", "2", "40", "0", "0", "00101", "20", "00002");
        sales_return("00001", d, "09:20:00", "1", "0", "00002", "00002");
        purchase("00001", d, "08:00:00", "5", "500");
        for (int line = 0; line < 2; ++line) purchase_return("00001", d, "12:00:00", "1", "1", "1");
        write_unchecked("DROP TRIGGER IF EXISTS seles_return_numbers_update; UPDATE seles_return SET net_amount = " +
                        std::string(c.net) + ", rtn_qty = " + c.qty + " WHERE seles_return_code = '00001';" +
                        "DROP TRIGGER IF EXISTS puchase_return_numbers_update; UPDATE puchase_return SET "
                        "total_amount = " + c.net + ", net_amount = " + c.net + ", total_qty = " + c.qty);

        shown(frmday_end());
        EXPECT_EQ(figure(frmday_end().labsr.Caption()), c.returned) << "day end";
        EXPECT_EQ(figure(frmday_end().labpr.Caption()), c.returned) << "day end, purchase returns";
        frmday_end().Unload();

        auto& month = shown(frmmonth());
        EXPECT_EQ(figure(month.labsr.Caption()), c.returned) << "month end";
        month.Unload();

        shown(frmhouly());
        EXPECT_EQ(figure(frmhouly().cell("labsr8a").Caption()), c.returned) << "hourly";
        frmhouly().Unload();

        auto& profit = shown(frmGross_Frofit_Report());
        EXPECT_EQ(figure(profit.labSalesReturnAmt.Caption()), c.returned) << "gross profit";
        profit.Unload();

        auto& list = ui::form_by_name("frmsales_return_report");
        list.Show();
        settle();
        EXPECT_EQ(figure(label("frmsales_return_report", "labnet_amount")), c.returned) << "sales-return list";
        list.Unload();
        settle();

        // a list's return columns beside its one document, and its return
        // totals in the list of every document and in a number-pattern list
        auto returns_in = [&](const char* name, ui::Form& f, ui::ListView& lv, int col, ui::TextBox& pattern,
                              ui::Label& amount, ui::Label& qty) {
            SCOPED_TRACE(name);
            ASSERT_EQ(lv.Count(), 1);
            EXPECT_EQ(figure(lv.Item(1).SubItem(col)), c.cell);
            EXPECT_EQ(figure(lv.Item(1).SubItem(col + 1)), c.qty_cell);
            for (const char* typed : {"", "0000"}) {
                if (*typed) type(pattern, typed);
                EXPECT_EQ(figure(amount.Caption()), c.returned) << typed;
                EXPECT_EQ(figure(qty.Caption()), c.returned_qty) << typed;
            }
            f.Unload();
        };
        auto& invoices = shown(frmseles_invoice_report());
        returns_in("invoice list", invoices, invoices.lvseles_invoice_renge, 12, invoices.txtseles_invoice,
                   invoices.labseles_retun_amount, invoices.labseles_retun_qty);
        auto& purchases = shown(frmpuchase_report());
        returns_in("purchase list", purchases, purchases.lvpuchase_report, 8, purchases.txtpur_sopply,
                   purchases.labpuchase_rtn_amount, purchases.labpuchase_rtn_qty);
        settle();
    }
}
