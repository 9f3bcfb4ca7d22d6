// The engine over a real database: receipts to text, PDF and PNG, the
// preview window, selections and totals, and the errors windows report.
#include <QImage>
#include <QWidget>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/devices/printers.h"
#include "platform/report/engine.h"
#include "platform/report/formula.h"
#include "platform/report/receipt.h"
#include "platform/report/template.h"
#include "platform/rt/number_rule.h"
#include "report_support.h"

using namespace report;
using report_tests::ReportTest;

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What report_all asks for the invoice 00001 on a given layout.
void receipt_request(ReportEngine& e, const std::string& layout, ReceiptFamily family = ReceiptFamily::Counter) {
    e.destination = Destination::Printer;
    e.report_file = *receipt_template(layout, family);
    e.selection_formula = "{sale_invoice.sales_invoice} =" + quote("00001");
    e.formulas[0] = formula("com_name", "Joe's Corner Shop");
    e.formulas[1] = formula("com_add", "45 Main Street");
    e.formulas[2] = formula("con_cite", "Colombo 3");
    e.formulas[3] = formula("com_tel", "011 234 5678");
    e.formulas[4] = formula("fgr1", "Goods once sold are not taken back");
    e.formulas[5] = formula("fgr2", "Thank you, come again!");
}

}  // namespace

class Receipt : public ReportTest {};

TEST_F(Receipt, ThreeLineInvoiceToTextHasEveryLineTheTotalsAndTheFooter) {
    add_sales();
    ReportEngine e;
    receipt_request(e, "16");
    Document doc = e.build();
    std::string text = to_text(doc);
    for (const char* part : {"Joe's Corner Shop", "45 Main Street", "Colombo 3", "Tel: 011 234 5678",
                             "Invoice: 00001", "Date: 12/12/2026", "Time: 10:30:05", "Ann O'Neil",
                             "12 Harbour Road", "00101 Basmati Rice 5kg", "2 x 1,250.00", "2,500.00",
                             "00102 Coconut Oil 1L", "450.00", "00103 Sugar 1kg", "225.00", "Items: 3",
                             "3,175.00", "158.75", "50.00", "NET AMOUNT", "3,283.75",
                             "Goods once sold are not taken back", "Thank you, come again!"})
        EXPECT_TRUE(has(text, part)) << part << "\n" << text;
    EXPECT_FALSE(has(text, "Tea Leaves")) << "the selection keeps invoice 00002 out";
    EXPECT_FALSE(has(text, "Balance")) << "a counter receipt shows no cash tendered";
    for (const auto& line : doc.pages.at(0).lines) EXPECT_LE(line.text.size(), 42u) << line.text;
}

// On a comma desktop the receipt carries the same figures in the desktop's
// form (a quantity 1,234, amounts 1.250,00) and every other text as it is:
// with the marks between digits turned back it is the point desktop's
// receipt, character for character.
TEST_F(Receipt, OnACommaDesktopEveryFigureIsPrintedWithItsMarks) {
    add_sales();
    database::conn().exec("UPDATE sale_invoice SET sale_qty = 1.234 WHERE item = '00103'");
    auto receipt = [&] {
        ReportEngine e;
        receipt_request(e, "16");
        return to_text(e.build());
    };
    const std::string point = receipt();
    rt::set_desktop_decimal_mark(',');
    struct Back {
        ~Back() { rt::set_desktop_decimal_mark('.'); }
    } back;
    const std::string comma = receipt();
    for (const char* part : {"2 x 1.250,00", "2.500,00", "1,234 x 225,00", "277,65", "3.175,00", "158,75",
                             "3.283,75", "Thank you, come again!", "Date: 12/12/2026", "Time: 10:30:05"})
        EXPECT_TRUE(has(comma, part)) << part << "\n" << comma;
    std::string back_to_point = comma;
    for (std::size_t i = 1; i + 1 < back_to_point.size(); ++i) {
        char& c = back_to_point[i];
        if ((c == '.' || c == ',') && std::isdigit(static_cast<unsigned char>(back_to_point[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(back_to_point[i + 1])))
            c = c == '.' ? ',' : '.';
    }
    EXPECT_EQ(back_to_point, point);
}

TEST_F(Receipt, EachLayoutShowsOnlyItsParts) {
    add_sales();
    struct Case {
        std::string layout;
        ReceiptFamily family;
        bool address, footer1, footer2, tax, discount, cash;
    };
    const Case cases[] = {
        {"1", ReceiptFamily::Counter, true, false, false, false, false, false},
        {"6", ReceiptFamily::Counter, true, false, true, false, true, false},
        {"11", ReceiptFamily::Counter, true, true, false, true, false, false},
        {"17", ReceiptFamily::Counter, false, false, false, false, false, false},
        {"32", ReceiptFamily::Counter, false, true, true, true, true, false},
        {"16", ReceiptFamily::CashTender, true, true, true, true, true, true},
        {"17", ReceiptFamily::CashTender, false, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout + (c.family == ReceiptFamily::Counter ? " counter" : " cash"));
        ReportEngine e;
        receipt_request(e, c.layout, c.family);
        std::string text = to_text(e.build());
        EXPECT_TRUE(has(text, "Ann O'Neil"));
        EXPECT_EQ(has(text, "12 Harbour Road"), c.address);
        EXPECT_EQ(has(text, "Goods once sold"), c.footer1);
        EXPECT_EQ(has(text, "Thank you"), c.footer2);
        EXPECT_EQ(has(text, "Tax"), c.tax);
        EXPECT_EQ(has(text, "Discount"), c.discount);
        EXPECT_EQ(has(text, "Balance") && has(text, "3,500.00") && has(text, "216.25"), c.cash);
        EXPECT_TRUE(has(text, "3,283.75"));
    }
}

TEST_F(Receipt, EveryReceiptNameResolvesToATemplate) {
    add_sales();
    for (int n = 1; n <= 32; ++n)
        for (auto family : {ReceiptFamily::Counter, ReceiptFamily::CashTender, ReceiptFamily::SecondSale}) {
            ReportEngine e;
            receipt_request(e, std::to_string(n), family);
            SCOPED_TRACE(e.report_file);
            EXPECT_NO_THROW(e.build());
        }
}

TEST_F(Receipt, ToPdfReadsBackWithPdftotext) {
    if (!report_tests::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs it)";
    add_sales();
    ReportEngine e;
    receipt_request(e, "16");
    std::string pdf = dir_.file("receipt.pdf");
    write_pdf(e.build(), pdf);
    std::string text = report_tests::pdf_text(pdf);
    for (const char* part : {"Joe's Corner Shop", "Invoice: 00001", "Basmati Rice 5kg", "Coconut Oil 1L",
                             "Sugar 1kg", "2,500.00", "3,175.00", "158.75", "3,283.75",
                             "Goods once sold are not taken back", "Thank you, come again!"})
        EXPECT_TRUE(has(text, part)) << part << "\n" << text;
}

TEST_F(Receipt, ToPngLooksLikeAReceiptRoll) {
    add_sales();
    ReportEngine e;
    receipt_request(e, "16", ReceiptFamily::CashTender);
    Document doc = e.build();
    std::string png = dir_.file("receipt.png");
    write_png(doc, png);
    QImage img(QString::fromStdString(png));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), int(80 * 203 / 25.4 + 0.5));
    EXPECT_GT(img.height(), img.width()) << "a roll is longer than wide";
    // something is printed: dark pixels on the white roll
    int dark = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) dark += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(dark, 1000);
    // TAVRIN_RECEIPT_PNG=docs/receipt.png keeps a copy to look at
    if (const char* keep = std::getenv("TAVRIN_RECEIPT_PNG")) write_png(doc, keep);
}

TEST_F(Receipt, PreviewOpensMaximisedAndTheEngineKeepsItsFields) {
    add_sales();
    ReportEngine e;
    receipt_request(e, "16");
    e.destination = Destination::Window;
    e.window_maximized = true;
    e.run_report();
    QWidget* w = e.preview_window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(w->objectName(), "report_preview");

    // a second run that sets only the selection reuses template and formulas
    e.selection_formula = "{sale_invoice.sales_invoice} ='00002'";
    e.run_report();
    EXPECT_EQ(e.preview_window(), w);
    std::string text = to_text(e.build());
    EXPECT_TRUE(has(text, "Tea Leaves 400g"));
    EXPECT_TRUE(has(text, "Joe's Corner Shop"));
    EXPECT_FALSE(has(text, "Basmati"));
}

class Engine : public ReportTest {};

TEST_F(Engine, FailuresReachTheErrorReporterAsErrors) {
    add_sales();
    struct Case {
        const char* what;
        std::string file, selection, formula;
        int number;
        std::string says;
    };
    write_template("bad_field.tpl", "source sale_invoice\n[detail]\nleft: {no_such_column}\n");
    write_template("bad_line.tpl", "source sale_invoice\n[detail]\nwobble: x\n");
    const Case cases[] = {
        {"missing template", "D:\\tavrin\\Report\\nothere.rpt", "", "", 53, "nothere.tpl"},
        {"no template set", "", "", "", ErrNoTemplate, "No report file"},
        {"unknown field in the template", "D:\\tavrin\\Report\\bad_field.rpt", "", "", ErrUnknownField, "{no_such_column}"},
        {"unknown field in the selection", "D:\\tavrin\\Report\\seles.rpt", "{sale_invoice.nope} ='1'", "",
         ErrUnknownField, "sale_invoice.nope"},
        {"selection on another table", "D:\\tavrin\\Report\\seles.rpt", "{purchase.item_code} ='1'", "",
         ErrUnknownField, "purchase.item_code"},
        {"bad selection", "D:\\tavrin\\Report\\seles.rpt", "{sale_invoice.sales_invoice} = 00001", "", ErrBadFormula,
         "00001"},
        {"bad formula", "D:\\tavrin\\Report\\seles.rpt", "", "com_name='Joe's'", ErrBadFormula, "Joe's"},
        {"bad template line", "D:\\tavrin\\Report\\bad_line.rpt", "", "", ErrTemplate, "line 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::clear_shown_boxes();
        ReportEngine e;
        e.report_file = c.file;
        e.selection_formula = c.selection;
        if (!c.formula.empty()) e.formulas[0] = c.formula;
        ui::run_handler([&] { e.run_report(); });
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].title, "Show Error");
        EXPECT_TRUE(has(boxes()[0].text, "Error: " + std::to_string(c.number))) << boxes()[0].text;
        EXPECT_TRUE(has(boxes()[0].text, c.says)) << boxes()[0].text;
        EXPECT_EQ(e.preview_window(), nullptr);
    }
}

TEST_F(Engine, TemplateNamesMapIntoTheReportFolderIgnoringCase) {
    write_template("Sel_rtn_cost.tpl", "title x\n");
    EXPECT_EQ(template_path("D:\\tavrin\\Report\\Sel_rtn_cost.rpt"), report_dir() + "/Sel_rtn_cost.tpl");
    EXPECT_EQ(template_path("D:\\tavrin\\Report\\sel_RTN_cost.rpt"), report_dir() + "/Sel_rtn_cost.tpl");
    EXPECT_EQ(template_path("D:\\tavrin\\Report\\seles.rpt"), report_dir() + "/seles.tpl");
    EXPECT_EQ(template_path(report_dir() + "/seles.tpl"), report_dir() + "/seles.tpl");
}

TEST_F(Engine, SelectionsFilterDatesAndTextWithGroupsAndRunningTotals) {
    // a list report of sales by day over a month, for one customer
    write_template("by_day.tpl", R"(title Sales by day
page a4
source sale_invoice order date, srno
formula fname
group date
total day_qty = sum sale_qty per date
total day_lines = count per date
total all_qty = sum sale_qty
total all_lines = count
total days = count once date
total first_qty = sum sale_qty once date
[report header]
center: {fname}
[group header date]
left: Day {date:dd/mm/yyyy}
[detail]
left:   {item:<6}{sale_qty:>6 0.00}
[group footer date]
left:   day {day_lines} lines {day_qty:0.00}
[report footer]
left: month {all_lines} lines {all_qty:#,##0.00}
left: on {days} days, first lines {first_qty:0.00}
)");
    auto add = [&](const char* cu, const char* date, const char* item, double qty) {
        database::conn().exec(
            "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, [date]) VALUES ('1',?,?,?,?)", cu, item,
            qty, date);
    };
    add("O'Brien", "2026/01/01", "A", 1);
    add("O'Brien", "2026/01/01", "B", 2.5);
    add("O'Brien", "2026/01/31", "C", 4);
    add("Other", "2026/01/15", "D", 100);
    add("O'Brien", "2026/02/01", "E", 8);
    add("O'Brien", "2025/12/31", "F", 16);

    ReportEngine e;
    e.report_file = "D:\\tavrin\\Report\\by_day.rpt";
    e.formulas[0] = formula("fname", "Ann's Store");
    e.selection_formula = "{sale_invoice.date} in date(2026,01,01)to date(2026,01,31) and {sale_invoice.cu_code} = " +
                          quote("O'Brien");
    std::string text = to_text(e.build());
    EXPECT_TRUE(has(text, "Ann's Store"));
    EXPECT_TRUE(has(text, "Day 01/01/2026\n  A       1.00\n  B       2.50\n  day 2 lines 3.50\n")) << text;
    EXPECT_TRUE(has(text, "Day 31/01/2026\n  C       4.00\n  day 1 lines 4.00\n")) << text;
    EXPECT_TRUE(has(text, "month 3 lines 7.50")) << text;
    // a value counted once: each day by its first line
    EXPECT_TRUE(has(text, "on 2 days, first lines 5.00")) << text;
    for (const char* out : {"D ", "E ", "F "}) EXPECT_FALSE(has(text, std::string("  ") + out)) << out;

    e.selection_formula = "{sale_invoice.date}  =date(2026,01,15)";
    text = to_text(e.build());
    EXPECT_TRUE(has(text, "month 1 lines 100.00")) << text;
}

// A calc product is a document line's amount, rounded once to the cent from
// the exact product as the line was listed (0.099 x 0.05 = 0.00495 prints
// 0.00, never 0.0050 and then 0.01), shown and summed so: the printed lines
// add up to the printed total.
TEST_F(Engine, ACalcProductIsALinesAmountRoundedOnce) {
    write_template("lines.tpl", R"(source sale_invoice order srno
calc line_amount = sale_qty * sale_rate
total lines = sum line_amount
[detail]
left: {item} {line_amount:#,##0.0000}
[report footer]
left: total {lines:#,##0.0000}
)");
    auto add = [&](const char* item, const char* qty, const char* rate) {
        database::conn().exec("INSERT INTO sale_invoice (sales_invoice, item, sale_qty, sale_rate) VALUES ('1',?,?,?)",
                              item, qty, rate);
    };
    add("A", "0.099", "0.05");
    add("B", "1.5", "0.35");
    add("C", "1.5", "0.17");
    ReportEngine e;
    e.report_file = "D:\\tavrin\\Report\\lines.rpt";
    const std::string text = to_text(e.build());
    EXPECT_TRUE(has(text, "A 0.0000\nB 0.5300\nC 0.2600\ntotal 0.7900\n")) << text;
}

// A template over the shop's own rows (`empty unknown`) reads a figure left
// empty (NULL) as unknown: its field and every calc over it print
// "unknown", and each total over it says "(incomplete)". Without it (a
// window's list copied for a print) an empty cell is nothing: empty, its
// calc over 0, its totals whole.
TEST_F(Engine, AnEmptyFigureIsUnknownWhereTheTemplateSaysSo) {
    const std::string body = R"(source sale_invoice order srno
calc line_amount = sale_qty * sale_rate
total qty = sum sale_qty
total amount = sum line_amount
[detail]
left: {item} [{sale_rate:#,##0.00}] [{line_amount:#,##0.00}]
[report footer]
left: total {qty} {amount:#,##0.00}
)";
    write_template("shop_rows.tpl", "empty unknown\n" + body);
    write_template("list_rows.tpl", body);
    database::conn().exec("INSERT INTO sale_invoice (sales_invoice, item, sale_qty, sale_rate) VALUES "
                          "('1', 'A', 2, 1.5), ('1', 'B', 1, NULL), ('1', 'C', NULL, 4)");
    auto text = [](const char* name) {
        ReportEngine e;
        e.report_file = std::string("D:\\tavrin\\Report\\") + name;
        return to_text(e.build());
    };
    const std::string shop = text("shop_rows.rpt"), list = text("list_rows.rpt");
    EXPECT_TRUE(has(shop, "A [1.50] [3.00]\nB [unknown] [unknown]\nC [4.00] [unknown]\n"
                          "total 3 (incomplete) 3.00 (incomplete)\n"))
        << shop;
    EXPECT_TRUE(has(list, "A [1.50] [3.00]\nB [] [0.00]\nC [4.00] [0.00]\ntotal 3 3.00\n")) << list;
}

// A stored date or time in a field of a date's or a time's pattern is read
// by the one reading of stored dates and times, as every list reads it:
// one in another form that reading reads prints as the day or time it
// names, a text it does not read prints as stored in the pattern's width
// ("1:05 PM" printed as 13:05:00, "7:5" as 07:05:00, while the lists showed
// them as stored).
TEST_F(Engine, AStoredDateOrTimeIsReadByTheOneReadingAndOneItCannotPrintsAsStored) {
    write_template("moments.tpl", "source sale_invoice order srno\n[detail]\nleft: [{date:dd/mm/yyyy}] [{time:hh:mm:ss}]\n");
    write_unchecked("INSERT INTO sale_invoice (sales_invoice, item, [date], [time]) VALUES "
                    "('1', 'A', '2024-03-20', '7:05'), ('2', 'B', '31/02/2026', '1:05 PM'), "
                    "('3', 'C', '12/2026', '7:5'), ('4', 'D', '2024/03/20 13:05', '25:00')");
    ReportEngine e;
    e.report_file = "D:\\tavrin\\Report\\moments.rpt";
    const std::string text = to_text(e.build());
    EXPECT_TRUE(has(text, "[20/03/2024] [07:05:00]\n[31/02/2026] [1:05 PM ]\n[12/2026   ] [7:5     ]\n"
                        "[20/03/2024] [25:00   ]\n"))
        << text;
}

TEST_F(Engine, SheetsArePagedWithHeaderAndFooterOnEveryPage) {
    write_template("long.tpl", R"(page a4
source sale_invoice order srno
[page header]
left: Long list
rule
[detail]
left: {item}
[page footer]
right: Page {page}
)");
    for (int i = 0; i < 150; ++i)
        database::conn().exec("INSERT INTO sale_invoice (sales_invoice, item) VALUES ('1', ?)",
                              "item" + std::to_string(i));
    ReportEngine e;
    e.report_file = "long";
    Document doc = e.build();
    ASSERT_GE(doc.pages.size(), 3u);
    int items = 0;
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        const auto& lines = doc.pages[p].lines;
        EXPECT_EQ(lines.front().text, "Long list");
        EXPECT_TRUE(has(lines.back().text, "Page " + std::to_string(p + 1))) << lines.back().text;
        for (const auto& l : lines) items += l.text.rfind("item", 0) == 0;
    }
    EXPECT_EQ(items, 150);
    EXPECT_EQ(to_text(doc).find("\f") != std::string::npos, true);
}

// Page 1 opens with the report header, then the page header; the later
// pages have the page header only. A roll is one page, in the same order.
TEST_F(Engine, TheReportHeaderOpensPageOneAboveThePageHeader) {
    for (int i = 0; i < 150; ++i)
        database::conn().exec("INSERT INTO sale_invoice (sales_invoice, item) VALUES ('1', ?)",
                              "item" + std::to_string(i));
    for (const char* page : {"a4", "roll80"}) {
        SCOPED_TRACE(page);
        write_template("headed.tpl", std::string("page ") + page + R"(
source sale_invoice order srno
[report header]
left: Stock list
[page header]
left: Item
[detail]
left: {item}
)");
        ReportEngine e;
        e.report_file = "headed";
        Document doc = e.build();
        ASSERT_GE(doc.pages.size(), 1u);
        const auto& first = doc.pages[0].lines;
        ASSERT_GE(first.size(), 3u);
        EXPECT_EQ(first[0].text, "Stock list");
        EXPECT_EQ(first[1].text, "Item");
        EXPECT_EQ(first[2].text, "item0");
        for (std::size_t p = 1; p < doc.pages.size(); ++p) {
            EXPECT_EQ(doc.pages[p].lines.front().text, "Item") << "page " << p + 1;
            for (const auto& l : doc.pages[p].lines) EXPECT_NE(l.text, "Stock list") << "page " << p + 1;
        }
        if (std::string(page) == "a4") {
            EXPECT_GE(doc.pages.size(), 3u);
        }
    }
}

// In tests every run is recorded (template, selection, formulas, where it
// went, the document as text) and nothing reaches a printer; the printer is
// chosen from the installed printers the test set.
TEST_F(Receipt, EveryPrintJobIsRecordedWithItsPrinterAndText) {
    add_sales();
    devices::set_installed_printers(std::vector<devices::Printer>{{"POS-80", "Generic", "usb://pos"},
                                                                  {"Office", "Laser", "ipp://office"}});
    struct Case { const char* device; const char* goes_to; } cases[] = {
        {"Office", "Office"}, {"POS-80", "POS-80"}, {"office", "POS-80"}, {"", "POS-80"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        clear_printed_jobs();
        ReportEngine e;
        receipt_request(e, "16");
        e.printer_device = c.device;
        e.run_report();
        ASSERT_EQ(printed_jobs().size(), 1u);
        const PrintJob& job = printed_jobs()[0];
        EXPECT_EQ(job.printer, c.goes_to);
        EXPECT_EQ(job.destination, Destination::Printer);
        EXPECT_EQ(job.report_file, e.report_file);
        EXPECT_EQ(job.template_file, template_path(e.report_file));
        EXPECT_EQ(job.selection_formula, "{sale_invoice.sales_invoice} ='00001'");
        ASSERT_EQ(job.formulas.size(), 6u);
        EXPECT_EQ(job.formulas[0], "com_name='Joe''s Corner Shop'");
        EXPECT_TRUE(has(job.text, "Joe's Corner Shop")) << job.text;
        EXPECT_TRUE(has(job.text, "Basmati")) << job.text;
        EXPECT_FALSE(has(job.text, "Tea Leaves")) << job.text;
    }

    // a preview is recorded too, with no printer
    clear_printed_jobs();
    ReportEngine preview;
    receipt_request(preview, "16");
    preview.destination = Destination::Window;
    preview.run_report();
    ASSERT_EQ(printed_jobs().size(), 1u);
    EXPECT_EQ(printed_jobs()[0].destination, Destination::Window);
    EXPECT_EQ(printed_jobs()[0].printer, "");

    // with no printer installed the run fails as in the program, and nothing
    // counts as printed
    devices::set_installed_printers(std::vector<devices::Printer>{});
    clear_printed_jobs();
    ReportEngine none;
    receipt_request(none, "16");
    ui::script_answers({ui::Ok});
    ui::run_handler([&] { none.run_report(); });
    EXPECT_TRUE(printed_jobs().empty());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(has(boxes()[0].text, "No printer is installed")) << boxes()[0].text;
    devices::set_installed_printers(std::nullopt);
}

TEST_F(Engine, AReportOfFormulasOnlyReadsNoRows) {
    write_template("day.tpl", R"(page roll80
formula com_name
formula se = '0'
formula FNAME
[report header]
center: {com_name}
split: Sales || {se:#,##0.00}
split: Day || {FNAME}
)");
    ReportEngine e;
    e.report_file = "D:\\tavrin\\Report\\Day.rpt";
    e.formulas[0] = formula("com_name", "Joe's");
    e.formulas[1] = formula("se", "1,234.50  ");
    e.formulas[2] = formula("FNAME", "12/12/2026");
    e.formulas[3] = formula("not_in_this_template", "kept from an earlier run");
    std::string text = to_text(e.build());
    EXPECT_TRUE(has(text, "Joe's"));
    EXPECT_TRUE(has(text, "1,234.50"));
    EXPECT_TRUE(has(text, "12/12/2026"));
}

// A window hands its totals to the paper as it shows them (its desktop's
// marks, its own format, marked when they left a figure out): a field in a
// figure's format prints that figure in the field's format, the mark after
// it, on a point and on a comma desktop alike.
TEST_F(Engine, AFormulaInAFiguresFormatPrintsTheFigureAWindowShows) {
    write_template("totals.tpl", R"(page a4
formula a
formula b
formula c
[report header]
left: [{a:>20 #,##0.00}] [{b:>24 #,##0.00}] [{c:>10 #,##0.00}]
)");
    struct Back {
        ~Back() { rt::set_desktop_decimal_mark('.'); }
    } back;
    for (char mark : {'.', ','}) {
        SCOPED_TRACE(mark);
        rt::set_desktop_decimal_mark(mark);
        ReportEngine e;
        e.report_file = "D:\\tavrin\\Report\\totals.rpt";
        const bool comma = mark == ',';
        e.formulas[0] = formula("a", comma ? ",50 " : ".50 ");
        e.formulas[1] = formula("b", comma ? "1.234,56 (incomplete)" : "1,234.56 (incomplete)");
        e.formulas[2] = formula("c", "");
        const std::string text = to_text(e.build());
        EXPECT_TRUE(has(text, comma ? "[                0,50]" : "[                0.50]")) << text;
        EXPECT_TRUE(has(text, comma ? "[   1.234,56 (incomplete)]" : "[   1,234.56 (incomplete)]")) << text;
        EXPECT_TRUE(has(text, "[          ]")) << text;
    }
}
