// The shipped list and receipt templates on the rows their windows write:
// columns stay under their headings when a cell is empty, dates print as the
// screens show them, names print whole and the totals the windows show are
// printed too.
#include "platform/report/engine.h"
#include "platform/report/formula.h"
#include "platform/report/receipt.h"
#include "report_support.h"

using namespace report;
using report_tests::ReportTest;

namespace {

using Strings = std::vector<std::string>;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        out.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}
// The first line holding `part` ("" when none does).
std::string line_with(const std::string& text, const std::string& part) {
    for (const std::string& l : lines_of(text))
        if (l.find(part) != std::string::npos) return l;
    return "";
}
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ListPrints : public ReportTest {
protected:
    std::string run(const std::string& name, const std::string& selection = "") {
        ReportEngine e;
        e.report_file = "D:\\tavrin\\Report\\" + name;
        e.selection_formula = selection;
        e.formulas[0] = formula("fname", "Corner Shop");
        return to_text(e.build());
    }
};

// An item never bought or sold has no dates: its later figures still stand
// under their headings, as those of an item with both dates.
TEST_F(ListPrints, InventoryFiguresStayUnderTheirHeadingsWithoutDates) {
    conn().execute(
        "INSERT INTO report_inventy_item (srno, Code, Item, [SIH Qty], [Sell Rate], [Last Cost], [Avrg Cost], "
        "[Last Date Pur], [Last Date Sold], [Avrg Qty Sold PM], [SIH Cost Value], [ROL Qty]) VALUES "
        "(1, '00101', 'Soap', '5', '80', '50', '50', '2026/12/01', '2026/12/05', '1', '250', '3'), "
        "(2, '00102', 'Never Moved', '0', '80', '', '', '', '', '0', '', '7'), "
        "(3, '00103', 'Bought Only', '4', '30', '20', '20', '2026/12/02', '', '1', '80', '2')");
    const std::string text = run("inventy_item.rpt");
    const std::string header = line_with(text, "ROL Qty");
    ASSERT_FALSE(header.empty()) << text;
    const std::size_t lock_at = header.find("Lock"), rol_end = header.size();
    struct Case {
        const char* item;
        const char* lock;
        const char* rol;
    };
    for (const Case& c : {Case{"Soap", "1", "3"}, Case{"Never Moved", "0", "7"}, Case{"Bought Only", "1", "2"}}) {
        SCOPED_TRACE(c.item);
        const std::string line = line_with(text, c.item);
        ASSERT_FALSE(line.empty()) << text;
        EXPECT_EQ(line.size(), rol_end) << "\n" << header << "\n" << line;
        EXPECT_EQ(line.substr(line.size() - 1), c.rol);
        // the lock flag stands right-aligned in the four columns of "Lock"
        ASSERT_GE(line.size(), lock_at + 4);
        EXPECT_EQ(line.substr(lock_at, 4), std::string("   ") + c.lock) << "\n" << header << "\n" << line;
    }
    EXPECT_TRUE(has(line_with(text, "Soap"), "01/12/2026  05/12/2026")) << text;
}

// The document lists print their dates as the screens show them.
TEST_F(ListPrints, DocumentListsPrintDatesAsTheScreenShowsThem) {
    struct Case {
        const char* template_name;
        const char* insert;
        const char* wanted;  // the dates of the row, as printed
    };
    const Case cases[] = {
        {"seles_invoice_date.rpt",
         "INSERT INTO report_seles_invoice (Srno, Invoice, Customer, [Date], Total_Amount) "
         "VALUES (1, '00001', 'Ann', '2026/12/05', 10)",
         "05/12/2026"},
        {"puchase_date.rpt",
         "INSERT INTO report_pur_supplier (srno, Pur_Supply, Supplier, [Date], Pur_Supply_Amt) "
         "VALUES (1, '00001', 'Acme', '2026/12/05', 10)",
         "05/12/2026"},
        {"seles_rtn_date.rpt",
         "INSERT INTO report_seles_Rtn (Srno, Sales_Rtn, Customer, [Date], Sales_Inv, Sales_Inv_Date) "
         "VALUES (1, '00001', 'Ann', '2026/12/05', '00009', '2026/11/30')",
         "30/11/2026"},
        {"pur_rtn_date.rpt",
         "INSERT INTO Report_pur_ren (srno, Pur_Rtn, Supplier, [date], Pur_supply, Pur_sub_date) "
         "VALUES (1, '00001', 'Acme', '2026/12/05', '00009', '2026/11/30')",
         "30/11/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.template_name);
        conn().execute(c.insert);
        const std::string text = run(c.template_name);
        const std::string row = line_with(text, "00001");
        EXPECT_TRUE(has(row, "05/12/2026")) << text;
        EXPECT_TRUE(has(row, c.wanted)) << text;
        EXPECT_FALSE(has(text, "2026/1")) << text;
    }
}

// Customer names print whole in the gross profit print, and the columns
// after them stay under their headings.
TEST_F(ListPrints, GrossProfitPrintsTheWholeCustomerName) {
    conn().execute(
        "INSERT INTO Report_Gross_frofit (srno, Invoice, Customer, [Date], Total_Amount, Tax_Amount, Gross_Amount, "
        "Discount, Net_Amoun, Sales_Returns, Total_Cost, Gross_Frofit) VALUES "
        "(1, '00001', 'Alexandra Fernando-Wickramasinghe', '2026/12/05', 1000, 0, 1000, 0, 1000, 0, 700, 300), "
        "(2, '00002', '', '2026/12/06', 20, 0, 20, 0, 20, 0, 0, 20)");
    for (const char* name : {"Gofit_report.rpt", "Gofit_report_date.rpt", "Gofit_report_inv.rpt"}) {
        SCOPED_TRACE(name);
        const std::string text = run(name);
        const std::string header = line_with(text, "Total Amt");
        const std::string first = line_with(text, "00001"), second = line_with(text, "00002");
        EXPECT_TRUE(has(first, "Alexandra Fernando-Wickramasinghe")) << text;
        EXPECT_EQ(first.find("05/12/2026"), header.find("Date")) << text;
        EXPECT_EQ(second.find("06/12/2026"), header.find("Date")) << text;
        EXPECT_EQ(first.size(), header.size()) << text;
        EXPECT_EQ(second.size(), header.size()) << text;
    }
}

// The non-inventory day report prints each item's amount and the day's total
// as the window shows them; stock items sold that day count in neither.
TEST_F(ListPrints, NonInventoryReportPrintsEachItemsAmountAndTheTotal) {
    conn().execute("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES "
                   "('1', 'Carrier Bag', 1, 5.25), ('2', 'Gift Wrap', 50, 97)");
    conn().execute("INSERT INTO sale_invoice (sales_invoice, item, sale_qty, sale_rate, [date]) VALUES "
                   "('00001', '1', 2, 5.25, '2026/12/12'), ('00001', '00101', 1, 1000, '2026/12/12'), "
                   "('00002', '2', 1, 97, '2026/12/12'), ('00003', '1', 4, 5.25, '2026/12/11')");
    const std::string text = run("non_item.rpt", "{sale_invoice.date}  =date(2026,12,12)");
    const std::string bag = line_with(text, "Item quantity"), total = line_with(text, "Total");
    EXPECT_TRUE(has(bag, "Carrier Bag")) << text;
    EXPECT_TRUE(bag.ends_with(" 10.50")) << text;
    EXPECT_TRUE(total.ends_with(" 107.50")) << text;
    EXPECT_EQ(total.size(), line_with(text, "Amount").size()) << text;
    EXPECT_FALSE(has(text, "1,000.00")) << text;
}

// A receipt names a non-inventory line as the cart did, from its own table,
// also when the item master has no row of it; stock lines keep their names.
TEST_F(ListPrints, AReceiptNamesANonInventoryLineAsTheCartDid) {
    conn().execute("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES ('7', 'Gift Wrap', 1, 5)");
    conn().execute("INSERT INTO new_item1 (Item_code, New_item) VALUES ('00101', 'Basmati Rice 5kg')");
    conn().execute(
        "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, net_sale_amount, "
        "total_qty, [date], [time], user_name) VALUES "
        "('00001', '00007', '00101', 1, 1250, 1260, 1260, 3, '2026/12/12', '10:30:05', 'User1'), "
        "('00001', '00007', '7', 2, 5, 1260, 1260, 3, '2026/12/12', '10:30:05', 'User1')");
    for (const std::string layout : {"1", "16", "17"}) {
        SCOPED_TRACE(layout);
        ReportEngine e;
        e.report_file = *receipt_template(layout, ReceiptFamily::Counter);
        e.selection_formula = "{sale_invoice.sales_invoice} =" + quote("00001");
        const std::string text = to_text(e.build());
        EXPECT_EQ(line_with(text, "Wrap"), "7 Gift Wrap") << text;
        EXPECT_EQ(line_with(text, "Basmati"), "00101 Basmati Rice 5kg") << text;
    }
}

}  // namespace
