// The shipped list and receipt templates on the rows their windows write:
// columns stay under their headings when a cell is empty, dates print as the
// screens show them, names print whole and the totals the windows show are
// printed too.
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "platform/report/engine.h"
#include "platform/report/formula.h"
#include "platform/report/receipt.h"
#include "platform/report/template.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"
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
bool has_text(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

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
    database::conn().execute(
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
    EXPECT_TRUE(has_text(line_with(text, "Soap"), "01/12/2026  05/12/2026")) << text;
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
        database::conn().execute(c.insert);
        const std::string text = run(c.template_name);
        const std::string row = line_with(text, "00001");
        EXPECT_TRUE(has_text(row, "05/12/2026")) << text;
        EXPECT_TRUE(has_text(row, c.wanted)) << text;
        EXPECT_FALSE(has_text(text, "2026/1")) << text;
    }
}

// Customer names print whole in the gross profit print, and the columns
// after them stay under their headings.
TEST_F(ListPrints, GrossProfitPrintsTheWholeCustomerName) {
    database::conn().execute(
        "INSERT INTO Report_Gross_frofit (srno, Invoice, Customer, [Date], Total_Amount, Tax_Amount, Gross_Amount, "
        "Discount, Net_Amoun, Sales_Returns, Total_Cost, Gross_Frofit) VALUES "
        "(1, '00001', 'Alexandra Fernando-Wickramasinghe', '2026/12/05', 1000, 0, 1000, 0, 1000, 0, 700, 300), "
        "(2, '00002', '', '2026/12/06', 20, 0, 20, 0, 20, 0, 0, 20)");
    for (const char* name : {"Gofit_report.rpt", "Gofit_report_date.rpt", "Gofit_report_inv.rpt"}) {
        SCOPED_TRACE(name);
        const std::string text = run(name);
        const std::string header = line_with(text, "Total Amt");
        const std::string first = line_with(text, "00001"), second = line_with(text, "00002");
        EXPECT_TRUE(has_text(first, "Alexandra Fernando-Wickramasinghe")) << text;
        EXPECT_EQ(first.find("05/12/2026"), header.find("Date")) << text;
        EXPECT_EQ(second.find("06/12/2026"), header.find("Date")) << text;
        EXPECT_EQ(first.size(), header.size()) << text;
        EXPECT_EQ(second.size(), header.size()) << text;
    }
}

// The non-inventory day report prints each item's amount and the day's total
// as the window shows them; stock items sold that day count in neither.
TEST_F(ListPrints, NonInventoryReportPrintsEachItemsAmountAndTheTotal) {
    database::conn().execute("INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES "
                   "('1', 'Carrier Bag', 1, 5.25), ('2', 'Gift Wrap', 50, 97)");
    database::conn().execute("INSERT INTO sale_invoice (sales_invoice, item, sale_qty, sale_rate, [date]) VALUES "
                   "('00001', '1', 2, 5.25, '2026/12/12'), ('00001', '00101', 1, 1000, '2026/12/12'), "
                   "('00002', '2', 1, 97, '2026/12/12'), ('00003', '1', 4, 5.25, '2026/12/11')");
    const std::string text = run("non_item.rpt", "{sale_invoice.date}  =date(2026,12,12)");
    const std::string bag = line_with(text, "Item quantity"), total = line_with(text, "Total");
    EXPECT_TRUE(has_text(bag, "Carrier Bag")) << text;
    EXPECT_TRUE(bag.ends_with(" 10.50")) << text;
    EXPECT_TRUE(total.ends_with(" 107.50")) << text;
    // the item's amount and the day's total stand under "Amount", the
    // item's quantity under "Qty"
    const std::string header = line_with(text, "Amount");
    EXPECT_EQ(total.size(), header.size()) << text;
    EXPECT_EQ(bag.size(), header.size()) << text;
    EXPECT_EQ(bag.substr(header.find("Qty"), 4), "  2 ") << text;
    EXPECT_FALSE(has_text(text, "1,000.00")) << text;
}

// Every print of a document's lines shows a quantity as it was entered and
// stored, with up to three decimals (1.234 and 1.005, never 1.23 and 1.01),
// so that a printed line adds up: quantity x rate = its amount to the cent,
// as stored. On both desktops, in its marks.
TEST_F(ListPrints, QuantitiesPrintAsEnteredAndTheLinesAddUp) {
    for (auto [code, name] : {std::pair{"00101", "Basmati Rice 5kg"}, {"00102", "Coconut Oil 1L"}})
        database::conn().exec("INSERT INTO new_item1 (Item_code, New_item) VALUES (?,?)", code, name);
    struct Line {
        const char* code;
        double qty, rate;
    };
    // 1.234 x 1,234.50 = 1,523.373 and 1.005 x 0.45 = 0.45225: 1,523.37 and .45
    for (const Line& l : {Line{"00101", 1.234, 1234.5}, Line{"00102", 1.005, 0.45}}) {
        database::conn().exec(
            "INSERT INTO purchase (purchse_code, suplier_code, item_code, pur_qty, pur_cost, sell_cost, Total_amount, "
            "total_qty, sih, [date], [time], [user]) VALUES ('00001', '00012', ?, ?, ?, ?, 1523.82, 2.239, 5, "
            "'2026/12/12', '10:30:05', 'Clerk')",
            l.code, l.qty, l.rate, l.rate);
        database::conn().exec(
            "INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, returnmoney, suppli_code, "
            "Rtn_rate, total_amount, total_qty, net_amount, sih, avg, [last], [date], [time], [user]) VALUES "
            "('00001', ?, '00001', ?, 0, '00012', ?, 1523.82, 2.239, 1523.82, 5, 1, 1, '2026/12/12', '10:30:05', "
            "'Clerk')",
            l.code, l.qty, l.rate);
        database::conn().exec(
            "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, ret_rate, "
            "Adjustment, net_amount, Total_amount, total_qty, sih, avg12, last12, [date], [time], [user]) VALUES "
            "('00001', ?, '00009', ?, '00007', ?, 0, 1523.82, 1523.82, 2.239, 5, 1, 1, '2026/12/12', '10:30:05', "
            "'Clerk')",
            l.code, l.qty, l.rate);
        database::conn().exec(
            "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, total_qty, "
            "net_sale_amount, avg_cost, last_cost, [date], [time], user_name) VALUES ('00001', '00007', ?, ?, ?, "
            "1523.82, 2.239, 1523.82, 2, 2, '2026/12/12', '10:30:05', 'Clerk')",
            l.code, l.qty, l.rate);
    }
    struct Print {
        const char* name;
        bool amounts;  // prints each line's amount
    };
    const Print prints[] = {{"purchase.rpt", true},       {"purchase_a.rpt", true},    {"pur_inv_cost.rpt", false},
                            {"Stock_detels_ful.rpt", false}, {"purchase_rtn.rpt", true}, {"purchase_rtn1.rpt", true},
                            {"pur_rtn_inv_cost.rpt", false}, {"seles_Retun.rpt", true}, {"seles_Retun_add.rpt", true},
                            {"Sel_rtn_cost.rpt", false},   {"sel_cost.rpt", true}};
    struct Desktop {
        char mark;
        const char* group;
    };
    for (const Desktop d : {Desktop{'.', ""}, Desktop{',', "."}}) {
        rt::set_desktop_decimal_mark(d.mark, d.group);
        struct Back {
            ~Back() { rt::set_desktop_decimal_mark('.'); }
        } back;
        for (const Print& p : prints) {
            SCOPED_TRACE(testing::Message() << p.name << " on the desktop of '" << d.mark << "'");
            const std::string text = run(p.name);
            // each figure as a token of its own, so "1.23" is not found in "1.234"
            const std::string blanked = std::string(" ").append(std::regex_replace(text, std::regex("[\n|]"), " ")).append(" ");
            auto has_token = [&](const char* c_form) {
                return has_text(blanked, std::string(" ").append(rt::as_shown(c_form)).append(" "));
            };
            for (const char* qty : {"1.234", "1.005", "2.239"}) EXPECT_TRUE(has_token(qty)) << qty << "\n" << text;
            for (const char* cut : {"1.23", "1.01", "2.24"}) EXPECT_FALSE(has_token(cut)) << cut << "\n" << text;
            if (p.amounts) {
                for (const char* amount : {"1,523.37", "0.45"}) EXPECT_TRUE(has_token(amount)) << amount << "\n" << text;
            }
        }
    }
}

// The non-blank runs of a printed line, as (first column, one past the last).
std::vector<std::pair<std::size_t, std::size_t>> runs(const std::string& line) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        out.emplace_back(at, end);
        at = end;
    }
    return out;
}
bool figure_text(const std::string& t) {
    return t.find_first_not_of("-0123456789,./") == std::string::npos && t.find_first_of("0123456789") != std::string::npos;
}

// A figure of nine digits and more (and the totals over it) stands in its
// column as a small one does: every figure of a row and of the totals ends
// where a heading ends, or (a date) starts where one starts, and the names
// print whole where the page has room for them.
TEST_F(ListPrints, NineDigitFiguresKeepEveryColumnUnderItsHeading) {
    const std::string name = "Wickramasinghe Brothers General St";  // 34 characters
    struct Case {
        const char* template_name;
        const char* heading;  // a word of the column headings
        std::string insert;   // a row of small figures (00001), one of nine digits (00002)
        const char* totals;   // a word of the totals line ("" when the print has none)
    };
    const Case cases[] = {
        {"inventy_item.rpt", "ROL Qty",
         "INSERT INTO report_inventy_item (srno, Code, Item, [SIH Qty], [Sell Rate], [Last Cost], [Avrg Cost], "
         "[Last Date Pur], [Last Date Sold], [Avrg Qty Sold PM], [SIH Cost Value], [ROL Qty]) VALUES "
         "(1, '00001', ?, 5, 80, 50, 50, '2026/12/01', '2026/12/05', 1, 250, 3), "
         "(2, '00002', ?, 123456789, 123456789, 123456789.5, 123456789, '2026/12/01', '2026/12/05', 0, 123456789, "
         "123456789)",
         "Items:"},
        {"seles_invoice_date.rpt", "Sales Rtn",
         "INSERT INTO report_seles_invoice (Srno, Invoice, Customer, [Date], Total_Amount, Tax_Amount, Gross_Amount, "
         "Discount, Net_Amount, Sales_Rtn_Amt) VALUES (1, '00001', ?, '2026/12/05', 10, 1, 11, 1, 10, 2), "
         "(2, '00002', ?, '2026/12/05', 123456789, 123456789, 123456789, 123456789, 123456789, 123456789)",
         "Invoices:"},
        {"puchase_date.rpt", "Rtn Qty",
         "INSERT INTO report_pur_supplier (srno, Pur_Supply, Supplier, [Date], Pur_Supply_Amt, Pur_Suppy_Qty, "
         "Pur_Return, Pur_Return_Date, Pur_Return_Amt, Pur_Return_Qty) VALUES "
         "(1, '00001', ?, '2026/12/05', 10, 1, '00003', '06/12/2026', 5, 1), "
         "(2, '00002', ?, '2026/12/05', 123456789, 123456789, '00004', '06/12/2026', 123456789, 123456789)",
         "Purchases:"},
        {"Gofit_report.rpt", "Sal Rtrn Amt",
         "INSERT INTO Report_Gross_frofit (srno, Invoice, Customer, [Date], Total_Amount, Tax_Amount, Gross_Amount, "
         "Discount, Net_Amoun, Sales_Returns, Total_Cost, Gross_Frofit) VALUES "
         "(1, '00001', ?, '2026/12/05', 10, 1, 11, 1, 10, 0, 7, 3), "
         "(2, '00002', ?, '2026/12/05', 123456789, 123456789, 123456789, 123456789, 123456789, 123456789, "
         "123456789, -123456789)",
         "Invoices:"},
        {"custam_report.rpt", "Avrg Sales PM",
         "INSERT INTO report_custam (srno, Code, Customer, Address, City, [Tel No], [Total Sales], [Avrg Sales PM], "
         "[Last Date Sold]) VALUES (1, '00001', ?, 'Temple Road', 'Kandy', '0812233445', 10, 1, '05/12/2026'), "
         "(2, '00002', ?, 'Temple Road', 'Kandy', '0812233445', 123456789, 123456789, '05/12/2026')",
         ""},
        {"supply_report.rpt", "Avrg Pur PM",
         "INSERT INTO report_supply (srno, Code, Supplier, Address, City, Tel_No, Total_Pur, Avrg_Pur_PM, "
         "Last_Date_Pur) VALUES (1, '00001', ?, 'Temple Road', 'Kandy', '0812233445', 10, 1, '05/12/2026'), "
         "(2, '00002', ?, 'Temple Road', 'Kandy', '0812233445', 123456789, 123456789, '05/12/2026')",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.template_name);
        database::conn().exec(c.insert, name, name);
        const std::string text = run(c.template_name);
        const std::string header = line_with(text, c.heading);
        ASSERT_FALSE(header.empty()) << text;
        std::vector<std::string> lines = {line_with(text, "00001"), line_with(text, "00002")};
        for (const std::string& line : lines) EXPECT_TRUE(has_text(line, name)) << text;
        if (*c.totals) lines.push_back(line_with(text, c.totals));
        std::set<std::size_t> starts, ends;
        for (const auto& [from, to] : runs(header)) {
            starts.insert(from);
            ends.insert(to);
        }
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const std::string& line = lines[l];
            for (const auto& [from, to] : runs(line)) {
                const std::string token = line.substr(from, to - from);
                // the totals line's count follows its word, under no heading
                if (!figure_text(token) || (l == 2 && token.size() < 4)) continue;
                EXPECT_TRUE(ends.count(to) || starts.count(from))
                    << token << " stands under no heading\n" << header << "\n" << line;
            }
        }
    }
    // the inventory's totals: the items, their stock and its value
    const std::string totals = line_with(run("inventy_item.rpt"), "Items:");
    EXPECT_TRUE(has_text(totals, "Items: 2 ")) << totals;
    EXPECT_TRUE(has_text(totals, " 123456794 ")) << totals;
    EXPECT_TRUE(totals.ends_with(" 123,457,039.00")) << totals;
}

// The inventory print totals the stock and its value as the list shows them;
// a stock or value the list could not read (printed "unknown") leaves its
// total marked.
TEST_F(ListPrints, InventoryTotalsSayWhenTheyLeftAFigureOut) {
    database::conn().execute(
        "INSERT INTO report_inventy_item (srno, Code, Item, [SIH Qty], [SIH Cost Value]) VALUES "
        "(1, '00101', 'Soap', 5, 250), (2, '00102', 'Rice', 'unknown', 'unknown'), (3, '00103', 'Tea', 'abc', 80)");
    const std::string text = run("inventy_item.rpt");
    const std::string totals = line_with(text, "Items:");
    EXPECT_TRUE(has_text(totals, " 5 (incomplete)")) << text;
    EXPECT_TRUE(has_text(totals, " 330.00 (incomplete)")) << text;
    EXPECT_TRUE(has_text(line_with(text, "Rice"), "unknown")) << text;
}

// A shop name longer than a heading's half-width line goes on over more
// lines, whole, on the 80 mm roll and on A4 alike.
TEST_F(ListPrints, ALongShopNameWrapsOntoMoreLinesWhole) {
    const std::string shop = "Wickramasinghe Brothers General Store and Pharmacy of Kandy";  // 59 characters
    database::conn().execute("INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, "
                   "net_sale_amount, total_qty, [date], [time], user_name) VALUES "
                   "('00001', '00007', '7', 1, 5, 5, 5, 1, '2026/12/12', '10:30:05', 'User1')");
    ReportEngine receipt;
    receipt.report_file = *receipt_template("1", ReceiptFamily::Counter);
    receipt.selection_formula = "{sale_invoice.sales_invoice} =" + quote("00001");
    receipt.formulas[0] = formula("com_name", shop);
    ReportEngine a4;
    a4.report_file = "D:\\tavrin\\Report\\non_item.rpt";
    a4.selection_formula = "{sale_invoice.date}  =date(2026,12,12)";
    a4.formulas[0] = formula("cname", shop);
    for (ReportEngine* e : {&receipt, &a4}) {
        SCOPED_TRACE(e->report_file);
        const std::string text = to_text(e->build());
        EXPECT_FALSE(has_text(text, "\u2026")) << text;
        const auto lines = lines_of(text);
        auto at = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return has_text(l, "Wickramasinghe"); });
        ASSERT_TRUE(at != lines.end()) << text;
        // the name's words, line after line, until they are all there
        std::string words;
        int used = 0;
        for (; at != lines.end() && words.size() < shop.size(); ++at, ++used)
            for (const auto& [from, to] : runs(*at)) words.append(words.empty() ? "" : " ").append(*at, from, to - from);
        EXPECT_EQ(words, shop) << text;
        EXPECT_GE(used, 2) << text;
    }
}

// A receipt names a non-inventory line as the cart did, from its own table,
// also when the item master has no row of it; stock lines keep their names.
TEST_F(ListPrints, AReceiptNamesANonInventoryLineAsTheCartDid) {
    database::conn().execute(
        "INSERT INTO non_item (item_code, item, cost_price, sell_price) VALUES ('7', 'Gift Wrap', 1, 5)");
    database::conn().execute("INSERT INTO new_item1 (Item_code, New_item) VALUES ('00101', 'Basmati Rice 5kg')");
    database::conn().execute(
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


// Every shipped template on rows of very large figures and very long names:
// each figure prints whole (its column grows or the page takes more
// columns), and each name prints whole, going on in its column on the lines
// after it, or (with too little room) cut with the mark.
class LargeFigures : public ReportTest {
protected:
    enum class Use { Figure, Count, Date, Time, Name };
    static std::string lower(std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    static std::string bare(const std::string& field) {
        const auto dot = field.find('.');
        return lower(dot == std::string::npos ? field : field.substr(dot + 1));
    }
    // How the template shows each field (a field shown as a figure anywhere is a figure).
    static std::map<std::string, Use> uses(const Template& t) {
        std::map<std::string, Use> out;
        auto note = [&](const std::string& name, Use u) {
            auto [it, fresh] = out.emplace(bare(name), u);
            if (!fresh && (u == Use::Count || (u == Use::Figure && it->second != Use::Count))) it->second = u;
        };
        for (const auto& b : t.bands)
            for (const auto& l : b.lines)
                for (const Picture* p : {&l.left, &l.right})
                    for (const auto& piece : *p) {
                        if (!piece.is_field) continue;
                        const std::string& f = piece.field.format;
                        note(piece.field.name, f.find("yy") != std::string::npos   ? Use::Date
                                               : f.find("hh") != std::string::npos ? Use::Time
                                               : !f.empty() || piece.field.align == '>' ? Use::Figure
                                                                                        : Use::Name);
                    }
        for (const auto& tot : t.totals)
            if (tot.is_sum) note(tot.field, Use::Figure);
        // a product of two large figures is more than a shop holds: a count times a figure
        for (const auto& c : t.calcs) {
            note(c.a, c.op == '*' ? Use::Count : Use::Figure);
            note(c.b, Use::Figure);
        }
        return out;
    }
    static std::string table_of(const std::string& name) {
        static const std::map<std::string, std::string> base = {
            {"new_item", "new_item1"}, {"new_custem", "new_custem1"}, {"stock_replas1", "stock_replas"}};
        auto it = base.find(lower(name));
        return it == base.end() ? name : it->second;
    }
    bool figure_column(const std::string& table, const std::string& col) {
        const std::string type =
            database::conn()
                .scalar("SELECT upper(type) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE", table, col)
                .text_or();
        return type == "NUMERIC" || type == "INTEGER" || type == "REAL" || type == "MONEY";
    }
    void add_row(const std::string& table, const std::map<std::string, Use>& use, const std::string& figure,
                 const std::map<std::string, std::string>& fixed, int srno) {
        // the longest text each column takes
        const std::string sql =
            database::conn().scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", table).text_or();
        auto longest = [&](const std::string& col) {
            std::smatch m;
            const std::regex limit("length\\(\\[?" + col + "\\]?\\) <= (\\d+)", std::regex::icase);
            return std::regex_search(sql, m, limit) ? std::min<std::size_t>(150, std::stoul(m[1])) : 150;
        };
        auto rs = database::conn().query("SELECT * FROM [" + table + "] WHERE 1=0");
        std::string cols, marks;
        db::Params values;
        for (const std::string& col : rs.column_names()) {
            const std::string c = lower(col);
            std::optional<std::string> v;
            if (auto f = fixed.find(c); f != fixed.end()) v = f->second;
            else if (c == "srno") v = std::to_string(srno);
            else if (auto u = use.find(c); u != use.end())
                v = u->second == Use::Count                                ? "2"
                    : u->second == Use::Figure || figure_column(table, col) ? figure
                    : u->second == Use::Date ? "2026/12/13"
                    : u->second == Use::Time ? "10:30:05"
                                             : name(longest(col));
            if (!v) continue;
            cols += (cols.empty() ? "[" : ", [") + col + "]";
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(*v);
        }
        rs.close();
        database::conn().execute("INSERT INTO [" + table + "] (" + cols + ") VALUES (" + marks + ")", values);
    }

public:
    // The characters of UTF-8 text, and the byte of its `col`th character.
    static std::size_t columns(const std::string& s) {
        return std::size_t(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    }
    static std::size_t byte_at(const std::string& s, std::size_t col) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < s.size(); ++i)
            if ((s[i] & 0xC0) != 0x80 && n++ == col) return i;
        return s.size();
    }
    // A name of `size` characters, its last one "Z".
    static std::string name(std::size_t size = 150) {
        std::string n = "Nm";
        while (n.size() + 1 < size) n += char('a' + n.size() % 25);
        return n + "Z";
    }
};

TEST_F(LargeFigures, EveryTemplatePrintsFiguresWholeAndMarksCutNames) {
    const std::vector<std::string> figures = {"1234567.89", "3000000942.25"};
    // the figures and their sum, as any format shows them
    const std::set<std::string> whole = {"1,234,567.89", "3,000,000,942.25", "3,001,235,510.14", "1234567.89",
                                         "3000000942.25", "3001235510.14", "1234568", "3000000942", "3001235510",
                                         "1,234,568", "3,000,000,942", "3,001,235,510"};
    const std::regex grouped(R"(-?\d{1,3}(,\d{3})*(\.\d\d)?|-?\d*(\.\d\d)?|-?\d{1,3}(,\d{3})*\.\d\d)");
    const std::string dir = std::string(TAVRIN_SOURCE_DIR "/report");
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".tpl") files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 40u);
    int checked = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const Template t = load_template(dir + "/" + file);
        if (t.source.empty()) continue;
        const auto use = uses(t);
        database::conn().execute("DELETE FROM [" + table_of(t.source) + "]");
        std::map<std::string, std::string> keys;
        for (const auto& l : t.lookups) {
            keys[bare(l.key)] = "K1";
            database::conn().execute("DELETE FROM [" + table_of(l.table) + "]");
            add_row(table_of(l.table), use, figures[1], {{lower(l.column), "K1"}}, 1);
        }
        for (std::size_t i = 0; i < figures.size(); ++i) add_row(table_of(t.source), use, figures[i], keys, int(i + 1));
        ReportEngine e;
        e.report_file = "D:\\tavrin\\Report\\" + file.substr(0, file.size() - 4) + ".rpt";
        int slot = 0;
        for (const auto& [f, def] : t.formulas) {
            auto u = use.find(lower(f));
            if (u != use.end() && u->second == Use::Figure) e.formulas[slot++] = formula(f, figures[1]);
            else if (u != use.end() && u->second == Use::Name) e.formulas[slot++] = formula(f, name());
        }
        std::string text;
        try {
            text = to_text(e.build());
        } catch (const std::exception& x) {
            ADD_FAILURE() << x.what();
            continue;
        }
        ++checked;
        const std::vector<std::string> lines = lines_of(text);
        for (std::size_t li = 0; li < lines.size(); ++li) {
            const std::string& line = lines[li];
            std::size_t at = 0;
            while (at < line.size()) {
                const std::size_t start = line.find_first_not_of(' ', at);
                if (start == std::string::npos) break;
                const std::size_t end = std::min(line.find(' ', start), line.size());
                const std::string token = line.substr(start, end - start);
                at = end;
                if (token.find_first_not_of("-0123456789,.") == std::string::npos && token.size() >= 4 &&
                    token.find_first_of("0123456789") != std::string::npos) {
                    const bool prefix = std::any_of(whole.begin(), whole.end(), [&](const std::string& w) {
                        return w != token && w.starts_with(token);
                    });
                    EXPECT_TRUE(whole.count(token) || (!prefix && std::regex_match(token, grouped)))
                        << "a figure with digits missing: " << token << "\n" << text;
                }
                const std::size_t n = token.find("Nmcdef");
                if (n != std::string::npos) {
                    // a name too long for its room goes on in its column on
                    // the lines after it
                    std::string whole_name = token.substr(n);
                    const std::size_t col = columns(line.substr(0, start + n));
                    for (std::size_t next = li + 1; next < lines.size() && !whole_name.ends_with("Z") &&
                                                     !whole_name.ends_with("\u2026");
                         ++next) {
                        const std::string& more = lines[next];
                        std::size_t b = byte_at(more, col);
                        if (b >= more.size() || more[b] == ' ' || (b > 0 && more[b - 1] != ' ')) {
                            // a centred heading goes on centred
                            b = more.find_first_not_of(' ');
                            if (b == std::string::npos) break;
                        }
                        whole_name += more.substr(b, std::min(more.find(' ', b), more.size()) - b);
                    }
                    if (whole_name.ends_with("Z"))
                        EXPECT_EQ(whole_name, name(columns(whole_name))) << "a name with letters missing\n" << text;
                    else
                        EXPECT_TRUE(whole_name.ends_with("\u2026"))
                            << "a name cut with no mark: " << whole_name << "\n" << text;
                }
            }
        }
    }
    EXPECT_GT(checked, 40);
}

}  // namespace
