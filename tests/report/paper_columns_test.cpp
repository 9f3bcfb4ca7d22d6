// The list prints on paper with the longest names and the widest figures a
// shop keeps: read back from the printed PDF word by word (pdftotext -bbox)
// and placed on the report's grid, every figure stands under its heading
// and every name and address is there whole, going on over more lines in
// its column where it is longer than the column; the same holds for the
// laid-out text.
#include <cmath>
#include <sstream>
#include <map>
#include <regex>
#include <set>

#include <QProcess>

#include "platform/report/engine.h"
#include "platform/report/formula.h"
#include "platform/rt/shown.h"
#include "report_support.h"

using namespace report;
using report_tests::ReportTest;

namespace {

// A word of a printed line, by the grid columns it takes.
struct Word {
    std::size_t from = 0, to = 0;  // its first column, and one past its last
    std::string text;
};
// The printed lines, top to bottom, page after page.
using Rows = std::vector<std::vector<Word>>;

std::size_t columns(const std::string& s) {
    return std::size_t(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

Rows rows_of_text(const std::string& text) {
    Rows rows;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find_first_of("\n\f", at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        std::vector<Word> words;
        std::size_t i = 0;
        while ((i = line.find_first_not_of(' ', i)) != std::string::npos) {
            const std::size_t j = std::min(line.find(' ', i), line.size());
            words.push_back({columns(line.substr(0, i)), columns(line.substr(0, j)), line.substr(i, j - i)});
            i = j;
        }
        rows.push_back(std::move(words));
        at = end + 1;
    }
    return rows;
}

std::string unescaped(std::string s) {
    for (auto [from, to] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"},
                            {"&amp;", "&"}})
        for (std::size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, std::string(from).size(), to);
    return s;
}

// The words of a PDF as pdftotext -bbox finds them, each placed on the
// grid of `doc` by where it is drawn; empty when pdftotext fails.
Rows rows_of_pdf(const std::string& pdf, const Document& doc) {
    QProcess p;
    p.start("/usr/bin/pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(20000)) return {};
    const std::string html = p.readAllStandardOutput().toStdString();
    const double margin = doc.page.margin_mm * 72 / 25.4;
    const std::regex page_re(R"re(<page width="([0-9.]+)")re");
    const std::regex word_re(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    Rows rows;
    double cell = 0, y = -1;
    std::istringstream in(html);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, page_re)) {
            cell = (std::stod(m[1]) - 2 * margin) / doc.page.columns;
            y = -1;
            rows.emplace_back();
        } else if (std::regex_search(line, m, word_re) && cell > 0) {
            const double top = std::stod(m[2]);
            if (std::abs(top - y) > cell / 2) rows.emplace_back();
            y = top;
            rows.back().push_back({std::size_t(std::lround((std::stod(m[1]) - margin) / cell)),
                                   std::size_t(std::lround((std::stod(m[3]) - margin) / cell)), unescaped(m[4])});
        }
    }
    return rows;
}

bool figure(const std::string& t) {
    return t.size() >= 4 && t.find_first_not_of("-0123456789,.") == std::string::npos &&
           t.find_first_of("0123456789") != std::string::npos;
}

std::string shown(const std::vector<Word>& row) {
    std::string out;
    for (const Word& w : row) out += std::string(w.from - std::min(w.from, columns(out)), ' ') + w.text;
    return out;
}

std::vector<std::string> words_of(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

struct Case {
    const char* template_name;
    const char* selection;
    std::vector<std::string> inserts;  // each with the long names as ?1, ?2, ?3
    const char* heading;               // a word of the column headings
    std::vector<std::string> rows;     // a word of each line of figures (a row, the totals)
    std::vector<int> names;            // the long names it prints (1 to 3)
};

class PaperColumns : public ReportTest {
protected:
    // Checks one print, as laid out or as printed, and says what is wrong.
    static void check(const Rows& rows, const Case& c, const std::vector<std::string>& names, std::size_t page_columns,
                      const std::string& what) {
        SCOPED_TRACE(what);
        std::string all;
        for (const auto& r : rows) all += shown(r) + "\n";
        // nothing runs past the page's last column (off the paper)
        for (const auto& r : rows)
            for (const Word& w : r) EXPECT_LE(w.to, page_columns) << w.text << " runs past the page\n" << shown(r);
        auto row_with = [&](const std::string& word) -> const std::vector<Word>* {
            for (const auto& r : rows)
                for (const Word& w : r)
                    if (w.text == word) return &r;
            return nullptr;
        };
        const std::vector<Word>* heading = row_with(c.heading);
        ASSERT_TRUE(heading) << all;
        std::set<std::size_t> starts, ends;
        for (const Word& w : *heading) {
            starts.insert(w.from);
            ends.insert(w.to);
        }
        for (const std::string& marker : c.rows) {
            const std::vector<Word>* row = row_with(marker);
            ASSERT_TRUE(row) << marker << "\n" << all;
            for (const Word& w : *row)
                if (figure(w.text) && w.text != marker) {
                    EXPECT_TRUE(ends.count(w.to) || starts.count(w.from))
                        << w.text << " stands under no heading\n" << shown(*heading) << "\n" << shown(*row);
                }
        }
        EXPECT_EQ(all.find("\u2026"), std::string::npos) << "a name is cut\n" << all;
        // each name whole: its words one after the other, in its column
        // (at or right of its first word) on the line and the lines after it
        for (int n : c.names) {
            const std::vector<std::string> want = words_of(names[std::size_t(n - 1)]);
            std::size_t found = 0;
            for (std::size_t r = 0; r < rows.size() && found == 0; ++r)
                for (std::size_t i = 0; i < rows[r].size() && found == 0; ++i) {
                    if (rows[r][i].text != want[0]) continue;
                    const std::size_t col = rows[r][i].from;
                    std::size_t k = 0;
                    for (std::size_t rr = r; rr < rows.size() && k < want.size(); ++rr) {
                        const std::size_t before = k;
                        for (const Word& w : rows[rr])
                            if (w.from >= col && k < want.size() && w.text == want[k] && (rr > r || &w >= &rows[r][i]))
                                ++k;
                        if (k == before) break;
                    }
                    if (k == want.size()) found = 1;
                }
            EXPECT_EQ(found, 1u) << "not whole in its column: " << names[std::size_t(n - 1)] << "\n" << all;
        }
    }
};

namespace {

// pdftotext -layout's text of a PDF, "" when it fails.
std::string layout_of(const std::string& pdf) {
    QProcess p;
    p.start("/usr/bin/pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(20000)) return {};
    return p.readAllStandardOutput().toStdString();
}

// A word holds a letter of Hebrew or Arabic.
bool written_right_to_left(const std::string& word) {
    const QString w = QString::fromStdString(word);
    return std::any_of(w.begin(), w.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
}

// The row that holds `marker`.
const std::vector<Word>* row_of(const Rows& rows, const std::string& marker) {
    for (const auto& r : rows)
        for (const Word& w : r)
            if (w.text == marker) return &r;
    return nullptr;
}

}  // namespace

TEST_F(PaperColumns, LongNamesAndWideFiguresPrintWholeUnderTheirHeadings) {
    if (!report_tests::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs it)";
    // a 60-character item, a 44-character party and a 46-character address
    const std::vector<std::string> names = {"Basmati Rice Premium Long Grain Imported Five Kilogram Bag A",
                                            "Alexandra Fernando-Wickramasinghe & Sons Ltd",
                                            "No 123/4 Temple Road, off Peradeniya Rd, Kandy"};
    ASSERT_EQ(columns(names[0]), 60u);
    ASSERT_EQ(columns(names[1]), 44u);
    ASSERT_EQ(columns(names[2]), 46u);
    // a cost of nine digits, a line of ten, the largest line a document holds
    const Case cases[] = {
        {"inventy_item.rpt", "",
         {"INSERT INTO report_inventy_item (srno, Code, Item, [SIH Qty], [Sell Rate], [Last Cost], [Avrg Cost], "
          "[Last Date Pur], [Last Date Sold], [Avrg Qty Sold PM], [SIH Cost Value], [ROL Qty]) VALUES "
          "(1, '00001', ?1, 9999999.999, 987654321.98, 987654321.98, 987654321.98, '2026/12/01', '2026/12/05', 12, "
          "9876543210.12, 9999999.999), (2, '00002', 'Soap', 5, 80, 50, 50, '', '', 1, 250, 3)"},
         "ROL",
         {"00001", "00002", "Items:"},
         {1}},
        {"seles_invoice_date.rpt", "",
         {"INSERT INTO report_seles_invoice (Srno, Invoice, Customer, [Date], Total_Amount, Tax_Amount, Gross_Amount, "
          "Discount, Net_Amount, Sales_Rtn_Amt) VALUES (1, '00001', ?2, '2026/12/05', 999999999999.99, "
          "9876543210.12, 999999999999.99, 987654321.98, 999999999999.99, 9876543210.12), "
          "(2, '00002', 'Ann', '2026/12/05', 10, 1, 11, 1, 10, 2)"},
         "Rtn",
         {"00001", "00002", "Invoices:"},
         {2}},
        {"seles_rtn_date.rpt", "",
         {"INSERT INTO report_seles_Rtn (Srno, Sales_Rtn, Customer, [Date], Total_Refund_Am, Total_Rtn_Qty, Sales_Inv, "
          "Sales_Inv_Date, Sales_Inv_Amt, Sales_Inv_Qty) VALUES (1, '00001', ?2, '2026/12/05', 999999999999.99, "
          "9999999.999, '00009', '2026/11/30', 999999999999.99, 9999999.999)"},
         "Refund",
         {"00001", "Returns:"},
         {2}},
        {"pur_rtn_date.rpt", "",
         {"INSERT INTO Report_pur_ren (srno, Pur_Rtn, Supplier, [date], Total_refund_Amt, Total_rtn_qty, Pur_supply, "
          "Pur_sub_date, Pur_sub_Amt, Pur_sup_Qty) VALUES (1, '00001', ?2, '2026/12/05', 999999999999.99, "
          "9999999.999, '00009', '2026/11/30', 999999999999.99, 9999999.999)"},
         "Refund",
         {"00001", "Returns:"},
         {2}},
        {"puchase_date.rpt", "",
         {"INSERT INTO report_pur_supplier (srno, Pur_Supply, Supplier, [Date], Pur_Supply_Amt, Pur_Suppy_Qty, "
          "Pur_Return, Pur_Return_Date, Pur_Return_Amt, Pur_Return_Qty) VALUES (1, '00001', ?2, '2026/12/05', "
          "999999999999.99, 9999999.999, '00003', '06/12/2026', 9876543210.12, 9999999.999)"},
         "Rtn",
         {"00001", "Purchases:"},
         {2}},
        {"Gofit_report.rpt", "",
         {"INSERT INTO Report_Gross_frofit (srno, Invoice, Customer, [Date], Total_Amount, Tax_Amount, Gross_Amount, "
          "Discount, Net_Amoun, Sales_Returns, Total_Cost, Gross_Frofit) VALUES (1, '00001', ?2, '2026/12/05', "
          "999999999999.99, 9876543210.12, 999999999999.99, 987654321.98, 999999999999.99, 9876543210.12, "
          "999999999999.99, -999999999999.99)"},
         "Rtrn",
         {"00001", "Invoices:"},
         {2}},
        {"custam_report.rpt", "",
         {"INSERT INTO report_custam (srno, Code, Customer, Address, City, [Tel No], [Total Sales], [Avrg Sales PM], "
          "[Last Date Sold]) VALUES (1, '00001', ?2, ?3, 'Kandy', '0812233445', 9876543210.12, 987654321.98, "
          "'05/12/2026')"},
         "PM",
         {"00001"},
         {2, 3}},
        {"supply_report.rpt", "",
         {"INSERT INTO report_supply (srno, Code, Supplier, Address, City, Tel_No, Total_Pur, Avrg_Pur_PM, "
          "Last_Date_Pur) VALUES (1, '00001', ?2, ?3, 'Kandy', '0812233445', 9876543210.12, 987654321.98, "
          "'05/12/2026')"},
         "PM",
         {"00001"},
         {2, 3}},
        {"Reoder_item.rpt", "",
         {"INSERT INTO Report_reoder_qty (Srno, Item_Code, Item, Supplier, SIH_Qty, Last_Pur_Date, Last_Pur_Qty, "
          "Last_Pur_Rate, Amount) VALUES (1, '00101', ?1, ?2, 9999999.999, '05/12/2026', 9999999.999, "
          "987654321.98, 999999999999.99)"},
         "Amount",
         {"00101", "Items:"},
         {1, 2}},
        {"purchase_a.rpt", "{purchase.purchse_code} ='00001'",
         {"INSERT INTO new_item1 (Item_code, New_item) VALUES ('00101', ?1)",
          "INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00003', ?2)",
          "INSERT INTO purchase (purchse_code, suplier_code, item_code, pur_qty, pur_cost, Total_amount, total_qty, "
          "[date], [time], [user]) VALUES ('00001', '00003', '00101', 10, 987654321.98, 999999999999.99, 1010, "
          "'2026/12/01', '10:00:00', 'Admin'), ('00001', '00003', '00101', 1000, 999999999.99, 999999999999.99, "
          "1010, '2026/12/01', '10:00:00', 'Admin')"},
         "Cost",
         {"9,876,543,219.80", "999,999,999,990.00"},
         {1, 2}},
        {"month_report.rpt", "",
         {"INSERT INTO Report_Month (srno, [date], Sales, Sale_Rtn, Purchase, Pur_Rtn, Invoice, Sel_Rtn, Pur_inv, "
          "Pur_Rtn_inv, Sel_Qty, Sel_Rtn_Qty, Pur_Qty, Pur_Rtn_Qty, Tax_Amt, Disc_Given, Actual_Sales, Actual_Pur, "
          "SIH_Cost_Value) VALUES (1, '2026/12/01', 9876543210.12, 987654321.98, 9876543210.12, 987654321.98, 12345, "
          "12, 12, 12, 9999999.999, 12345, 12345, 12345, 987654321.98, 987654321.98, 9876543210.12, 9876543210.12, "
          "9876543210.12), (2, '2026/12/02', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17)"},
         "Value",
         {"01/12/2026", "02/12/2026", "Total"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.template_name);
        for (const std::string& sql : c.inserts) {
            // ?N is the Nth long name
            db::Params params;
            std::string text;
            for (std::size_t i = 0; i < sql.size(); ++i) {
                text += sql[i];
                if (sql[i] == '?') params.push_back(names[std::size_t(sql[++i] - '1')]);
            }
            database::conn().execute(text, params);
        }
        ReportEngine e;
        e.report_file = std::string("D:\\tavrin\\Report\\") + c.template_name;
        e.selection_formula = c.selection;
        e.formulas[0] = formula("fname", "Corner Shop");
        const Document doc = e.build();
        const std::size_t page_columns = std::size_t(doc.page.columns);
        check(rows_of_text(to_text(doc)), c, names, page_columns, "laid out");
        const std::string pdf = dir_.file(std::string(c.template_name) + ".pdf");
        write_pdf(doc, pdf);
        check(rows_of_pdf(pdf, doc), c, names, page_columns, "printed");
    }
}

// The invoice list with a customer named in 150 characters without a blank
// and every total marked as leaving a figure out (the window's captions):
// the name goes on over the lines after its row inside its own column, each
// figure of a row stands under its heading, and each marked total ends where
// its heading ends, apart from the total before it; laid out and on paper.
// A name in a script whose letters the grid's font does not draw a column
// wide (here Tamil, which joins its letters) keeps its columns on paper too,
// and so does a name written in digits: it reads as a number, but one of
// more digits than any figure holds, so it is a name, not a figure to
// widen its column for.
TEST_F(PaperColumns, ANameWithoutBlanksKeepsToItsColumnBesideMarkedTotals) {
    if (!report_tests::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs it)";
    const char* const totals[][2] = {{"t_amount", "1,250.00"}, {"t_tax", "12.50"},  {"t_gross", "1,262.50"},
                                     {"t_discount", "12.50"},  {"t_net", "1,250.00"}, {"t_returns", "705.00"}};
    for (const char* word : {"WickramasingheBrothersGeneralStoreKandy", "1234567890",
                             "\u0b95\u0ba3\u0bcd\u0b9f\u0bbf\u0bb5\u0ba3\u0bbf\u0b95\u0ba8\u0bbf\u0bb2\u0bc8\u0baf\u0bae\u0bcd"}) {
        // the word again and again, 150 characters (code points)
        const std::u32string letters = QString::fromUtf8(word).toStdU32String();
        std::u32string repeated;
        while (repeated.size() < 150) repeated += letters;
        const std::string name = QString::fromStdU32String(repeated.substr(0, 150)).toStdString();
        const bool latin = columns(name) == name.size();
        SCOPED_TRACE(std::string("a name of ") + word);
        database::conn().execute("DELETE FROM report_seles_invoice");
        database::conn().exec(
            "INSERT INTO report_seles_invoice (Srno, Invoice, Customer, [Date], Total_Amount, Tax_Amount, "
            "Gross_Amount, Discount, Net_Amount, Sales_Rtn_Amt) VALUES (1, '00001', ?, '2026/12/05', 'unknown', "
            "'unknown', 'unknown', 'unknown', 'unknown', 'unknown'), (2, '00002', 'Ann', '2026/12/05', 1250, 12.5, "
            "1262.5, 12.5, 1250, 705)",
            name);
        ReportEngine e;
        e.report_file = "D:\\tavrin\\Report\\seles_invoice_inv.rpt";
        e.formulas[0] = formula("fname", "Corner Shop");
        int f = 1;
        for (const auto& [total, figure] : totals)
            e.formulas[f++] = formula(total, rt::as_shown(figure) + " (incomplete)");
        const Document doc = e.build();
        const std::string pdf = dir_.file("invoices.pdf");
        write_pdf(doc, pdf);
        const Case c{"seles_invoice_inv.rpt", "", {}, "Rtn", {"00001", "00002"}, {}};
        for (const auto& [rows, what] : {std::pair{rows_of_text(to_text(doc)), "laid out"},
                                         std::pair{rows_of_pdf(pdf, doc), "printed"}}) {
            check(rows, c, {}, std::size_t(doc.page.columns), what);
            SCOPED_TRACE(what);
            std::string all;
            for (const auto& r : rows) all += shown(r) + "\n";
            const std::vector<Word>* heading = row_of(rows, "Rtn");
            ASSERT_TRUE(heading) << all;
            auto heading_word = [&](const std::string& text) {
                for (const Word& w : *heading)
                    if (w.text == text) return w;
                ADD_FAILURE() << "no heading " << text << "\n" << all;
                return Word{};
            };
            const Word customer = heading_word("Customer"), date = heading_word("Date");
            // the name: its pieces one under the other in the customer's
            // column, each ending before the date's (from its row to the
            // next row, which starts left of the name); read back whole
            // where pdftotext reads the letters as they were given (not
            // those of a script that joins them, which come back in their
            // drawn order, or not at all where no font has them)
            const bool exact = latin || std::string(what) == "laid out";
            std::string pieces;
            const auto first = std::find_if(rows.begin(), rows.end(), [](const std::vector<Word>& r) {
                return std::any_of(r.begin(), r.end(), [](const Word& w) { return w.text == "00001"; });
            });
            ASSERT_NE(first, rows.end()) << all;
            for (auto r = first; r != rows.end(); ++r) {
                if (r != first && (r->empty() || r->front().from < customer.from)) break;
                for (const Word& w : *r) {
                    if (w.from < customer.from || w.from >= date.from) continue;
                    if (exact) {
                        EXPECT_EQ(w.from, customer.from) << w.text << "\n" << all;
                    }
                    EXPECT_LT(w.to, date.from) << w.text << " runs into the date's column\n" << all;
                    pieces += w.text;
                }
            }
            if (exact) {
                EXPECT_EQ(pieces, name) << all;
            }
            // the totals: each figure with its mark, the mark ending under
            // the end of a heading, two blanks at least after the total
            // before it
            std::set<std::size_t> ends;
            for (const Word& w : *heading) ends.insert(w.to);
            const std::vector<Word>* line = row_of(rows, "Invoices:");
            ASSERT_TRUE(line) << all;
            std::vector<std::string> read;
            std::size_t last_end = 0;
            for (std::size_t i = 0; i + 1 < line->size(); ++i) {
                const Word &figure = (*line)[i], &mark = (*line)[i + 1];
                if (mark.text != "(incomplete)") continue;
                read.push_back(figure.text);
                EXPECT_TRUE(ends.count(mark.to)) << figure.text << " (incomplete) stands under no heading\n"
                                                 << shown(*heading) << "\n" << shown(*line);
                EXPECT_GE(figure.from, last_end + 2) << figure.text << " runs into the total before it\n"
                                                     << shown(*line);
                last_end = mark.to;
            }
            std::vector<std::string> want;
            for (const auto& t : totals) want.push_back(rt::as_shown(t[1]));
            EXPECT_EQ(read, want) << shown(*line);
        }
    }
}

}  // namespace

// A row whose party is named in a right-to-left script (Hebrew, Arabic)
// keeps its columns on paper: each cell is laid out on its own in the
// row's column order (the row number at the left edge, each figure under
// its heading, a minus before its figure), and the name reads right to left
// inside its own column.
TEST_F(PaperColumns, ARowNamedInARightToLeftScriptKeepsItsColumns) {
    if (!report_tests::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs it)";
    const std::vector<std::string> names = {"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd \u05d1\u05e2\"\u05de",
                                            "\u0645\u0624\u0633\u0633\u0629 \u0627\u0644\u0646\u0648\u0631"};
    const Case cases[] = {
        {"seles_invoice_date.rpt", "",
         {"INSERT INTO report_seles_invoice (Srno, Invoice, Customer, [Date], Total_Amount, Tax_Amount, Gross_Amount, "
          "Discount, Net_Amount, Sales_Rtn_Amt) VALUES (1, '00001', ?1, '2026/12/05', -250.50, 1.5, -249, 0, -249, "
          "10), (2, '00002', 'Ann', '2026/12/05', 10, 1, 11, 1, 10, 2)"},
         "Rtn",
         {"00001", "00002", "Invoices:"},
         {}},
        {"seles_rtn_date.rpt", "",
         {"INSERT INTO report_seles_Rtn (Srno, Sales_Rtn, Customer, [Date], Total_Refund_Am, Total_Rtn_Qty, Sales_Inv, "
          "Sales_Inv_Date, Sales_Inv_Amt, Sales_Inv_Qty) VALUES (1, '00001', ?1, '2026/12/05', -250.50, 2, '00009', "
          "'2026/11/30', 999.5, 3)"},
         "Refund",
         {"00001", "Returns:"},
         {}},
        {"puchase_date.rpt", "",
         {"INSERT INTO report_pur_supplier (srno, Pur_Supply, Supplier, [Date], Pur_Supply_Amt, Pur_Suppy_Qty, "
          "Pur_Return, Pur_Return_Date, Pur_Return_Amt, Pur_Return_Qty) VALUES (1, '00001', ?2, '2026/12/05', "
          "-250.50, 4, '00003', '06/12/2026', 12.25, 1)"},
         "Rtn",
         {"00001", "Purchases:"},
         {}},
        {"pur_rtn_date.rpt", "",
         {"INSERT INTO Report_pur_ren (srno, Pur_Rtn, Supplier, [date], Total_refund_Amt, Total_rtn_qty, Pur_supply, "
          "Pur_sub_date, Pur_sub_Amt, Pur_sup_Qty) VALUES (1, '00001', ?2, '2026/12/05', -250.50, 2, '00009', "
          "'2026/11/30', 999.5, 3)"},
         "Refund",
         {"00001", "Returns:"},
         {}},
        {"custam_report.rpt", "",
         {"INSERT INTO report_custam (srno, Code, Customer, Address, City, [Tel No], [Total Sales], [Avrg Sales PM], "
          "[Last Date Sold]) VALUES (1, '00001', ?1, ?2, 'Haifa', '0812233445', -250.50, 98.25, '05/12/2026')"},
         "PM",
         {"00001"},
         {}},
        {"supply_report.rpt", "",
         {"INSERT INTO report_supply (srno, Code, Supplier, Address, City, Tel_No, Total_Pur, Avrg_Pur_PM, "
          "Last_Date_Pur) VALUES (1, '00001', ?2, ?1, 'Amman', '0812233445', -250.50, 98.25, '05/12/2026')"},
         "PM",
         {"00001"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.template_name);
        for (const std::string& sql : c.inserts) {
            db::Params params;
            std::string text;
            for (std::size_t i = 0; i < sql.size(); ++i) {
                text += sql[i];
                if (sql[i] == '?') params.push_back(names[std::size_t(sql[++i] - '1')]);
            }
            database::conn().execute(text, params);
        }
        ReportEngine e;
        e.report_file = std::string("D:\\tavrin\\Report\\") + c.template_name;
        e.formulas[0] = formula("fname", "Corner Shop");
        const Document doc = e.build();
        const std::string pdf = dir_.file(std::string(c.template_name) + ".pdf");
        write_pdf(doc, pdf);
        const Rows laid_out = rows_of_text(to_text(doc)), printed = rows_of_pdf(pdf, doc);
        check(printed, c, names, std::size_t(doc.page.columns), "printed");
        // the row on paper is the laid-out row: every word that is not of
        // the name where it stands, the name's words in the name's columns
        const std::vector<Word>* text_row = row_of(laid_out, "00001");
        const std::vector<Word>* paper_row = row_of(printed, "00001");
        ASSERT_TRUE(text_row && paper_row);
        // the columns from the first to the last word in a right-to-left
        // script, and the words outside them
        auto split = [](const std::vector<Word>& row) {
            std::size_t from = 9999, to = 0;
            for (const Word& w : row)
                if (written_right_to_left(w.text)) {
                    from = std::min(from, w.from);
                    to = std::max(to, w.to);
                }
            std::vector<std::string> others;
            for (const Word& w : row)
                if (w.to <= from || w.from >= to) others.push_back(std::to_string(w.from) + " " + w.text);
            return std::make_tuple(others, from, to);
        };
        const auto [text_others, text_from, text_to] = split(*text_row);
        const auto [paper_others, paper_from, paper_to] = split(*paper_row);
        EXPECT_EQ(paper_others, text_others) << shown(*text_row) << "\n" << shown(*paper_row);
        EXPECT_EQ(paper_from, text_from);
        EXPECT_EQ(paper_to, text_to);
        // the row's number (or code) at the left edge
        EXPECT_EQ(text_others.front().rfind("0 ", 0), 0u) << text_others.front();
        // pdftotext reads the row as laid out, the name in its own order
        const std::string layout = layout_of(pdf);
        std::string line;
        for (std::istringstream in(layout); std::getline(in, line);)
            if (line.find("00001") != std::string::npos) break;
        EXPECT_EQ(line.find_first_not_of(' '), line.find(text_others.front().substr(2))) << line;
        EXPECT_NE(line.find(" -250.50 "), std::string::npos) << line;
        // (an Arabic letter read back in the form it was drawn in)
        const std::string read = QString::fromStdString(line).normalized(QString::NormalizationForm_KC).toStdString();
        EXPECT_TRUE(read.find(names[0]) != std::string::npos || read.find(names[1]) != std::string::npos) << line;
    }
}
// A nine-digit cost on the gross profit print and a nine-digit amount on
// the A4 purchase and purchase-return prints stand apart from the column
// before them as any column does: two blanks of their own besides the one
// between the fields, and pdftotext reads them apart.
TEST_F(PaperColumns, ANineDigitCostOrAmountStandsApartFromTheColumnBefore) {
    if (!report_tests::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs it)";
    database::conn().execute(
        "INSERT INTO Report_Gross_frofit (srno, Invoice, Customer, [Date], Total_Amount, Tax_Amount, Gross_Amount, "
        "Discount, Net_Amoun, Sales_Returns, Total_Cost, Gross_Frofit) VALUES (1, '00001', 'Ann', '2026/12/05', "
        "999999999.99, 0, 999999999.99, 0, 999999999.99, 999999999.99, 999989000.01, 10999.99)",
        {});
    database::conn().execute("INSERT INTO new_item1 (Item_code, New_item) VALUES ('00101', 'Soap')", {});
    database::conn().execute("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00003', 'Acme')", {});
    database::conn().execute(
        "INSERT INTO purchase (purchse_code, suplier_code, item_code, pur_qty, pur_cost, Total_amount, total_qty, "
        "[date], [time], [user]) VALUES ('00001', '00003', '00101', 1000001, 999.99, 999990999.99, 1000001, "
        "'2026/12/01', '10:00:00', 'Admin')",
        {});
    database::conn().execute(
        "INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, Rtn_rate, rtn_amount, "
        "suppli_code, total_amount, net_amount, [date], [time], [user]) VALUES ('00001', '00101', '00001', 1000000, "
        "999.99, 999989000.01, '00003', 999989000.01, 999989000.01, '2026/12/01', '10:00:00', 'Admin')",
        {});
    // the purchase list, a nine-digit amount after the date
    database::conn().execute(
        "INSERT INTO report_pur_supplier (srno, Pur_Supply, Supplier, [Date], Pur_Supply_Amt, Pur_Suppy_Qty) "
        "VALUES (1, '00001', 'Acme', '2026/12/01', 999990999.99, 1000001)",
        {});
    const struct {
        const char* template_name;
        const char* selection;
        const char* before;  // the figure of the column before
        const char* figure;  // the nine-digit one
    } cases[] = {
        {"Gofit_report.rpt", "", "999,999,999.99", "999,989,000.01"},
        {"Gofit_report_date.rpt", "", "999,999,999.99", "999,989,000.01"},
        {"Gofit_report_inv.rpt", "", "999,999,999.99", "999,989,000.01"},
        {"purchase.rpt", "{purchase.purchse_code} ='00001'", "999.99", "999,990,999.99"},
        {"purchase_a.rpt", "{purchase.purchse_code} ='00001'", "999.99", "999,990,999.99"},
        {"purchase_rtn.rpt", "{puchase_return.puchase_return_code} ='00001'", "999.99", "999,989,000.01"},
        {"purchase_rtn1.rpt", "{puchase_return.puchase_return_code} ='00001'", "999.99", "999,989,000.01"},
        {"puchase_date.rpt", "", "01/12/2026", "999,990,999.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.template_name);
        ReportEngine e;
        e.report_file = std::string("D:\\tavrin\\Report\\") + c.template_name;
        e.selection_formula = c.selection;
        e.formulas[0] = formula("fname", "Corner Shop");
        const Document doc = e.build();
        const std::string pdf = dir_.file(std::string(c.template_name) + ".pdf");
        write_pdf(doc, pdf);
        const std::string apart = rt::as_shown(c.before) + "   " + rt::as_shown(c.figure);
        EXPECT_NE(to_text(doc).find(apart), std::string::npos) << to_text(doc);
        const std::string read = layout_of(pdf);
        const auto escaped = [](const std::string& t) { return std::regex_replace(t, std::regex("[.]"), "[.]"); };
        EXPECT_TRUE(std::regex_search(
            read, std::regex(escaped(rt::as_shown(c.before)) + " {2,}" + escaped(rt::as_shown(c.figure)))))
            << read;
    }
}
