// Every receipt adds up: the layout a sale is stored and printed with shows
// a Tax line exactly when the sale stores a tax and a Discount line exactly
// when it stores a discount, whatever the window showed when its button took
// the focus; printed, printed through the cash window and reprinted, the
// figures are the stored ones and add up (Total + Tax = Gross, Gross -
// Discount = NET AMOUNT; with the tax in the prices Total - Discount = NET
// AMOUNT, the tax named as included).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>

#include "form/common/invoice_reprint.h"
#include "form/domain/document_figures.h"
#include "form/domain/held_sale.h"
#include "form/domain/receipt_layout.h"
#include "form/domain/sale_posting.h"
#include "form/domain/shop.h"
#include "form/sales/frmmoney.h"
#include "form/sales/frmseles.h"
#include "form/sales/frmseles_copy.h"
#include "form/sales/sale_counter.h"
#include "platform/devices/printers.h"
#include "platform/report/engine.h"
#include "platform/rt/text.h"
#include "sale_support.h"

using namespace testing_support;
using namespace sale_test;
using rt::Currency;
using Strings = std::vector<std::string>;

namespace {

// The figures at the foot of a printed receipt, by the words before them
// ("Total", "Tax", "Tax included", "Gross", "Discount", "NET AMOUNT", "Cash",
// "Balance"); a line printed twice is a fault of its own.
struct Foot {
    std::map<std::string, Currency> figures;
    Strings problems;
    bool has(const std::string& w) const { return figures.count(w) > 0; }
    Currency at(const std::string& w) const { return has(w) ? figures.at(w) : Currency(); }
};

Foot foot_of(const std::string& text) {
    Foot f;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string line = rt::trim(text.substr(from, end - from));
        from = end + 1;
        for (const char* word : {"Tax included", "Total", "Tax", "Gross", "Discount", "NET AMOUNT", "Cash", "Balance"}) {
            const std::string w = word;
            if (line.rfind(w + " ", 0) != 0) continue;
            const std::string figure = rt::trim(line.substr(w.size()));
            if (figure.find(' ') != std::string::npos) break;  // words, not a figure ("Tax included" read as "Tax")
            if (f.has(w)) f.problems.push_back(w + " printed twice");
            try {
                f.figures[w] = Currency::parse(figure);
            } catch (const rt::Error&) {
                f.problems.push_back(w + " printed as '" + figure + "'");
            }
            break;
        }
    }
    return f;
}

// What is wrong with a printed receipt against the figures its invoice
// stores ("" when nothing): the sums, the lines shown, the figures.
std::string judge(const std::string& text, Currency total, Currency tax, Currency gross, Currency discount,
                  Currency net) {
    const Foot f = foot_of(text);
    Strings p = f.problems;
    const bool on_top = f.has("Tax"), included = f.has("Tax included");
    if (!f.has("Total") || !f.has("NET AMOUNT")) p.push_back("no Total or no NET AMOUNT");
    if (on_top && included) p.push_back("the tax printed both on top and included");
    if (on_top != f.has("Gross")) p.push_back("a Tax line without a Gross line, or the other way");
    if (on_top && f.at("Total") + f.at("Tax") != f.at("Gross")) p.push_back("Total + Tax is not Gross");
    const Currency before_discount = on_top ? f.at("Gross") : f.at("Total");
    if (before_discount - f.at("Discount") != f.at("NET AMOUNT")) p.push_back("less the discount is not NET AMOUNT");
    if (f.has("Cash") && f.at("Cash") - f.at("NET AMOUNT") != f.at("Balance")) p.push_back("Cash - NET is not Balance");
    // a line for each figure the invoice carries, and only then
    if ((on_top || included) != (tax != Currency())) p.push_back("a Tax line for a tax of " + tax.text());
    if (f.has("Discount") != (discount != Currency())) p.push_back("a Discount line for a discount of " + discount.text());
    // the stored figures, as stored
    if (f.at("Total") != total) p.push_back("Total " + f.at("Total").text() + ", stored " + total.text());
    if (f.at(on_top ? "Tax" : "Tax included") != tax) p.push_back("Tax, stored " + tax.text());
    if (on_top && f.at("Gross") != gross) p.push_back("Gross, stored " + gross.text());
    if (f.at("Discount") != discount) p.push_back("Discount, stored " + discount.text());
    if (f.at("NET AMOUNT") != net) p.push_back("NET AMOUNT, stored " + net.text());
    std::string out;
    for (const std::string& s : p) out += s + "\n";
    return out;
}

// The amounts a receipt prints for its lines ("1.234 x 2.50 ... 3.09"), in
// their order.
std::vector<Currency> printed_line_amounts(const std::string& text) {
    std::vector<Currency> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string line = rt::trim(text.substr(from, end - from));
        from = end + 1;
        const std::string last = line.substr(line.rfind(' ') + 1);
        if (line.find(" x ") == std::string::npos || !rt::is_numeric(last)) continue;  // the heading
        out.push_back(Currency::parse(last));
    }
    return out;
}

class Receipts : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        rights("Admin", "3 - Save", "1 - Yes");
        start_number("00001");
        customer("00120", "Alice", "12 Main St", "Town");
        stock_item("00102", "Lamp", "123456789", "100000");
        database::conn().execute("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-80', 'POS-80', '')");
        general("NO", "Thank you", "Come again");
        devices::set_installed_printers(std::vector<devices::Printer>{{"POS-80", "Generic", "usb://pos"}});
        drawer_ = dir_.file("lpt1");
        std::ofstream(drawer_).flush();
        setenv("TAVRIN_LPT1", drawer_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("TAVRIN_LPT1");
        SaleTest::TearDown();
    }
    // The stored figures of an invoice against a receipt's text.
    std::string judge_stored(const std::string& number, const std::string& text) {
        const auto at = [&](const char* column) {
            return Currency::parse(value(std::string("SELECT ") + column +
                                         " FROM sale_invoice WHERE sales_invoice = '" + number + "'"));
        };
        return judge(text, at("amount"), at("tex_amount"), at("gross_sell"), at("less_discount"),
                     at("net_sale_amount"));
    }
    std::string drawer_;
};

// The tax rules a sale is made under, and the discounts.
struct Rule {
    const char* what;
    const char* mode;  // setting_tax.tax_vaile: "1" on top of the prices
    const char* rate;
};
const Rule kRules[] = {{"no tax", "1", "0"}, {"10 % on top", "1", "10"}, {"10 % in the prices", "2", "10"}};
const char* const kDiscounts[] = {"0", "8"};

// Each block of four layouts (address or none, by the footer lines) under
// each rule and discount: every one of the 32 layouts is stored, printed on
// the counter's and the cash window's templates and reprinted from both
// families, and each receipt is the invoice's and adds up. The window's own
// tax and discount parts are set against the figures, as a window that
// computed them before a tax saved at another till would have them.
TEST_F(Receipts, EveryLayoutPrintsAndReprintsTheStoredFiguresAddingUp) {
    std::set<std::string> stored_layouts;
    int sale = 0;
    for (int block = 0; block < 8; ++block) {
        for (const Rule& rule : kRules) {
            for (const char* discount : kDiscounts) {
                ++sale;
                char number_text[16];
                std::snprintf(number_text, sizeof number_text, "%05d", sale);
                const std::string number = number_text;
                tax(rule.mode, rule.rate);
                const bool taxed = std::string(rule.rate) != "0";
                const bool discounted = std::string(discount) != "0";
                // the window showed the other way round
                const int shown = 4 * block + 2 * int(!taxed) + int(!discounted) + 1;
                const std::string expected = std::to_string(4 * block + 2 * int(taxed) + int(discounted) + 1);
                SCOPED_TRACE(std::string(rule.what) + ", discount " + discount + ", window layout " +
                             std::to_string(shown));
                sale_posting::SaleDocument d;
                d.number = number;
                d.customer = "00120";
                d.discount = discount;
                d.layout = std::to_string(shown);
                d.tag = "sales1_money_print";
                d.user = "Admin";
                d.date = {2026, 12, 12};
                d.time = {10, 0, sale % 60};
                d.lines = {{"00102", "2", "123,456,789.00", "", ""}};
                sale_posting::CashTender cash;
                cash.cash = Currency::parse("300000000");
                sale_posting::CashSalePosted posted;
                {
                    db::Transaction t(database::conn());
                    posted = sale_posting::post_cash_sale(database::conn(), d, cash);
                    t.commit();
                }
                EXPECT_EQ(posted.sale.layout, expected);
                EXPECT_EQ(column("SELECT DISTINCT report FROM sale_invoice WHERE sales_invoice = '" + number + "'"),
                          Strings{expected});
                stored_layouts.insert(expected);

                // printed with the layout the posting stored, as the windows print
                // it, and reprinted from the rows
                const std::string layout = posted.sale.layout;
                const std::string stored = value("SELECT report FROM sale_invoice WHERE sales_invoice = '" + number + "'");
                const auto shop = shop::current_shop();
                report::clear_printed_jobs();
                report::ReportEngine counter, cash_window, reprint;
                print_receipt(counter, *shop, layout, number, report::ReceiptFamily::Counter);
                print_receipt(cash_window, *shop, layout, number, report::ReceiptFamily::CashTender);
                masters::sel_prport(reprint, *shop, stored, number);
                masters::mon_report(reprint, *shop, stored, number);
                ASSERT_EQ(report::printed_jobs().size(), 4u);
                const auto& jobs = report::printed_jobs();
                EXPECT_EQ(jobs[0].report_file, *report::receipt_template(expected, report::ReceiptFamily::Counter));
                EXPECT_EQ(jobs[1].report_file, *report::receipt_template(expected, report::ReceiptFamily::CashTender));
                for (const auto& job : jobs) EXPECT_EQ(judge_stored(number, job.text), "") << job.text;
                // the cash window's receipt and its reprint: the cash and the balance
                EXPECT_NE(foot_of(jobs[1].text).figures.count("Balance"), 0u) << jobs[1].text;
                EXPECT_EQ(jobs[2].text, jobs[0].text);
                EXPECT_EQ(jobs[3].text, jobs[1].text);
            }
        }
    }
    EXPECT_EQ(stored_layouts.size(), 32u);
}

// An invoice stored before its layout followed its figures (a tax saved at
// another till after the window computed "no tax"): its reprint takes the
// Tax and Gross lines of the figures it stores, and adds up.
TEST_F(Receipts, AReprintFollowsTheStoredFiguresNotAStaleLayout) {
    struct Case {
        const char* stored_layout;
        const char* tax;
        const char* gross;
        const char* discount;
        const char* net;
        const char* counter_file;
    };
    const Case cases[] = {
        // the sale of the tax switch: layout 14 (no tax) with its tax stored
        {"14", "24691357.8", "271604935.8", "8", "271604927.8", "seles"},
        // a layout saying tax and discount over a sale of neither
        {"32", "0", "246913578", "0", "246913578", "selesa13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored_layout);
        database::conn().execute("DELETE FROM sale_invoice");
        database::conn().exec("INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, "
                    "less_discount, tex_amount, gross_sell, total_qty, net_sale_amount, report, wfrom, [date], [time], "
                    "user_name) VALUES ('00007', '00120', '00102', 2, 123456789, 246913578, ?, ?, ?, 2, ?, ?, "
                    "'sales2_money_print', '2026/12/12', '10:00:00', 'Admin')",
                    c.discount, c.tax, c.gross, c.net, c.stored_layout);
        report::clear_printed_jobs();
        report::ReportEngine engine;
        masters::sel_prport(engine, *shop::current_shop(), c.stored_layout, "00007");
        ASSERT_EQ(report::printed_jobs().size(), 1u);
        EXPECT_EQ(report::printed_jobs()[0].report_file, std::string("D:\\tavrin\\Report\\") + c.counter_file + ".rpt");
        EXPECT_EQ(judge_stored("00007", report::printed_jobs()[0].text), "") << report::printed_jobs()[0].text;
    }
}

// The sale of the tax switch, through the second sale window and the cash
// window: the tax is off when the window shows the sale (layout 14: address,
// both footer lines, a discount, no tax); another till turns on 10 % while
// the cash window is open. Its Save is refused and shows the sale's net by
// the tax in force; the next Save stores the sale with its tax and the
// layout of a taxed, discounted sale, and the receipt and its reprint print
// Total / Tax / Gross / Discount / NET AMOUNT that add up.
TEST_F(Receipts, TheTaxSwitchSaleThroughTheCashWindowPrintsAReceiptThatAddsUp) {
    general("YES", "Thank you", "Come again");
    tax("1", "0");
    customer("00001", "Cash Customer");
    stock_item("00103", "Cup", "5", "100");
    login();
    auto& main = open_sale();
    type(main.txtitemcode, "00103");
    enter(main);
    type(main.txtsell_qty, "1");
    enter(main);  // a line waiting in the sale window
    ASSERT_EQ(main.lvseles.Count(), 1) << last_box_text();
    auto& f = frmseles_copy();
    f.labseles_invoice.setCaption(main.labseles_invoice.Caption());
    f.Show();
    settle();
    pick(f.cmbcode, "00120");
    type(f.txtitemcode, "00102");
    enter(f);
    type(f.txtsell_qty, "2");
    enter(f);
    ASSERT_EQ(f.lvseles.Count(), 1) << last_box_text();
    type(f.lablass_discount, "8");
    focus(f.cmdsave_print);
    EXPECT_EQ(f.labrepor_cc1.Caption(), "14");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "246,913,570.00 ");
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        other.exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES ('1', '', '', '', '10')");
        type(m.txtcash, "300000000");
        click(m.cmdsave);
        ASSERT_TRUE(frmmoney_loaded());
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text.rfind("The net amount shown", 0), 0u) << boxes()[0].text;
        EXPECT_EQ(m.labNet.Caption(), "271,604,927.80");
        EXPECT_EQ(count("sale_invoice"), 0);
        ui::clear_shown_boxes();
        click(m.cmdsave);
        EXPECT_FALSE(frmmoney_loaded()) << last_box_text();
    });
    click(f.cmdsave_print);
    EXPECT_EQ(box_texts(), Strings{});
    const std::string number = value("SELECT DISTINCT sales_invoice FROM sale_invoice");
    EXPECT_EQ(column("SELECT DISTINCT report || '|' || amount || '|' || tex_amount || '|' || gross_sell || '|' || "
                     "less_discount || '|' || net_sale_amount FROM sale_invoice"),
              Strings{"16|246913578|24691357.8|271604935.8|8|271604927.8"});
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    const report::PrintJob receipt = report::printed_jobs()[0];
    EXPECT_EQ(receipt.report_file, "D:\\tavrin\\Report\\selesm16.rpt");
    EXPECT_EQ(judge_stored(number, receipt.text), "") << receipt.text;
    const Foot printed = foot_of(receipt.text);
    EXPECT_EQ((Strings{printed.at("Total").text(), printed.at("Tax").text(), printed.at("Gross").text(),
                       printed.at("Discount").text(), printed.at("NET AMOUNT").text()}),
              (Strings{"246913578", "24691357.8", "271604935.8", "8", "271604927.8"}));
    // the reprint, from the layout the rows store
    report::clear_printed_jobs();
    report::ReportEngine engine;
    masters::mon_report(engine, *shop::current_shop(), value("SELECT DISTINCT report FROM sale_invoice"), number);
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    EXPECT_EQ(report::printed_jobs()[0].text, receipt.text);
}

// The sale window's own Save And Print stores and prints the layout of the
// figures stored: a discount of 0 (the box showing ".00") prints no Discount
// line; the tax in the prices is named as included.
TEST_F(Receipts, TheSaleWindowPrintsTheLayoutOfItsStoredFigures) {
    tax("2", "10");
    customer("00001", "Cash Customer");
    login();
    auto& f = open_sale();
    pick(f.cmbcode, "00120");
    type(f.txtitemcode, "00102");
    enter(f);
    type(f.txtsell_qty, "1");
    enter(f);
    type(f.lablass_discount, "0");
    focus(f.cmdsave_print);  // the discount box shows ".00 ": a discount part in the window's layout
    EXPECT_EQ(f.lablass_discount.Text(), ".00 ");
    EXPECT_EQ(f.labrepor_cc1.Caption(), "16");
    click(f.cmdsave_print);
    EXPECT_EQ(box_texts(), Strings{});
    EXPECT_EQ(value("SELECT DISTINCT report FROM sale_invoice"), "15");
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    EXPECT_EQ(report::printed_jobs()[0].report_file, "D:\\tavrin\\Report\\seles15.rpt");
    EXPECT_EQ(judge_stored("00001", report::printed_jobs()[0].text), "") << report::printed_jobs()[0].text;
    EXPECT_NE(report::printed_jobs()[0].text.find("Tax included"), std::string::npos);
}

// Many carts, made at random but the same at every run: quantities of three
// decimals, rates of cents and of four decimals (a price with its tax in
// it), large and small, tax on top and in the prices at several rates,
// discounts up to the whole gross. Every sale stores figures to the cent
// that add up (Total + Tax = Gross on top, Gross = Total when the prices
// hold the tax, Gross - Discount = Net), its tax within half a cent of
// the exact tax, its lines' amounts as the receipt prints them summing to
// its Total; its receipt prints the stored figures, adding up; the same cart
// held shows the same figures.
TEST_F(Receipts, RandomCartsAddUpInTheRowsOnTheReceiptAndWhenHeld) {
    const Strings codes = {"00301", "00302", "00303", "00304", "00305", "00306"};
    for (const std::string& code : codes) stock_item(code, "Item " + code, "1", "9999999");
    const Rule rules[] = {{"", "1", "0"},     {"", "1", "10"},    {"", "1", "7.5"},      {"", "1", "17.5"},
                          {"", "1", "12.3456"}, {"", "1", "100"},   {"", "1", "250"},      {"", "2", "10"},
                          {"", "2", "17.5"},  {"", "2", "0.01"},  {"", "2", "33.3333"}, {"", "2", "300"}};
    std::mt19937_64 random(20260412);
    const auto pick = [&random](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    for (int sale = 1; sale <= 120; ++sale) {
        const Rule& rule = rules[pick(0, std::int64_t(std::size(rules)) - 1)];
        tax(rule.mode, rule.rate);
        const shop::TaxRule in_force = shop::tax_rule(*shop::current_shop());
        sale_posting::SaleDocument d;
        char number_text[16];
        std::snprintf(number_text, sizeof number_text, "%05d", sale);
        d.number = number_text;
        d.customer = "00120";
        d.layout = "13";
        d.tag = "sales1_save";
        d.user = "Admin";
        d.date = {2026, 12, 12};
        d.time = {10, sale % 60, 0};
        const int lines = int(pick(1, int(codes.size())));
        for (int i = 0; i < lines; ++i) {
            // now and then a nine-digit rate, on a quantity under ten
            const bool large = pick(0, 9) == 0;
            const Currency qty = Currency::from_raw(pick(1, large ? 9'999 : 99'999) * 10);
            const Currency rate = large            ? Currency::from_raw(pick(1, 99'999'999'999) * 100)
                                  : pick(0, 1) == 0 ? Currency::from_raw(pick(1, 9'999'999) * 100)
                                                    : Currency::from_raw(pick(1, 9'999'999));
            d.lines.push_back({codes[std::size_t(i)], qty.text(), rate.text(), "", ""});
        }
        const auto before_discount = sale_posting::sale_figures(d.lines, Currency(), in_force);
        ASSERT_TRUE(before_discount);
        const Currency discount =
            pick(0, 2) == 0 ? Currency() : Currency::from_raw(pick(0, before_discount->gross.raw() / 100) * 100);
        d.discount = discount.text();
        const bool cash = sale % 2 == 0;
        SCOPED_TRACE("sale " + d.number + " at " + rule.rate + (*rule.mode == '1' ? " % on top" : " % included") +
                     ", discount " + d.discount + (cash ? ", cash" : ""));
        sale_posting::SaleCost posted;
        if (cash) {
            sale_posting::CashTender t;
            t.cash = before_discount->gross - discount + Currency::from_raw(pick(0, 1'000'000));
            posted = sale_posting::post_cash_sale(database::conn(), d, t).sale;
        } else {
            posted = sale_posting::post_sale(database::conn(), d);
        }
        const auto stored = [&](const char* name) {
            const Strings v = column("SELECT DISTINCT " + std::string(name) +
                                     " FROM sale_invoice WHERE sales_invoice = '" + d.number + "'");
            return v.size() == 1 ? Currency::parse(v[0]) : Currency::from_raw(-1);
        };
        const Currency total = stored("amount"), tax_amount = stored("tex_amount"), gross = stored("gross_sell"),
                       net = stored("net_sale_amount");
        EXPECT_EQ(stored("less_discount"), discount);
        for (const Currency f : {total, tax_amount, gross, net}) EXPECT_EQ(f.raw() % 100, 0) << f.text();
        EXPECT_EQ(in_force.on_top ? total + tax_amount : total, gross);
        EXPECT_EQ(gross - discount, net);
        EXPECT_FALSE(net < Currency());
        // the tax within half a cent of total x rate / 100 (on top) or
        // total x rate / (100 + rate) (in the prices)
        const __int128 exact_times = __int128(total.raw()) * in_force.rate.raw();
        const __int128 base = in_force.on_top ? 1'000'000 : 1'000'000 + in_force.rate.raw();
        const __int128 off = __int128(tax_amount.raw()) * base - exact_times;
        EXPECT_LE(off < 0 ? -off : off, 50 * base) << "tax " << tax_amount.text() << " on " << total.text();
        EXPECT_EQ(posted.figures.net, net);

        // the lines, as the cart shows them and the receipt prints them
        report::clear_printed_jobs();
        report::ReportEngine engine;
        print_receipt(engine, *shop::current_shop(), posted.layout, d.number,
                      cash ? report::ReceiptFamily::CashTender : report::ReceiptFamily::Counter);
        ASSERT_EQ(report::printed_jobs().size(), 1u);
        const std::string& text = report::printed_jobs()[0].text;
        EXPECT_EQ(judge_stored(d.number, text), "") << text;
        const std::vector<Currency> printed = printed_line_amounts(text);
        ASSERT_EQ(printed.size(), d.lines.size()) << text;
        Currency sum;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            const auto shown =
                document_figures::line_amount(Currency::parse(d.lines[i].qty), Currency::parse(d.lines[i].rate));
            EXPECT_EQ(shown, printed[i]) << d.lines[i].qty << " x " << d.lines[i].rate;
            sum += printed[i];
        }
        EXPECT_EQ(sum, total) << text;

        // the same cart held: the figures it stores are the sale's
        held_sale::HeldSale held{d.number, d.customer, "Alice", "", d.discount, {}};
        for (const sale_posting::SaleLine& l : d.lines) held.lines.push_back({l.code, "", l.qty, l.rate, "", "", ""});
        held_sale::hold_sale(database::conn(), held, "T1", "Admin", {});
        const auto shown = [](Currency v) { return rt::format_number(v, "#,###.00") + " "; };
        EXPECT_EQ(column("SELECT DISTINCT tota_sele_amt || '|' || gorss || '|' || net_amount FROM tempry_save_sales"),
                  Strings{shown(total) + "|" + shown(gross) + "|" + shown(net)});
        database::conn().execute("DELETE FROM tempry_save_sales");
        if (HasFailure()) break;  // the first cart that does not add up is the one to read
    }
}

// The weighed bag: Bag 1.234 at 2.50 (its line shows 3.09), Soap 1.5 at 25,
// a discount of 1.25 and 10 % on top, sold through the sale window and
// through the cash window. The window shows, the rows store and the receipt
// prints Total 40.59, Tax 4.06, Gross 44.65, NET AMOUNT 43.40.
class WeighedBag : public Receipts, public ::testing::WithParamInterface<bool> {};

TEST_P(WeighedBag, AddsUpInTheWindowTheRowsAndOnTheReceipt) {
    const bool through_cash_window = GetParam();
    general(through_cash_window ? "YES" : "NO", "Thank you", "Come again");
    tax("1", "10");
    customer("00001", "Cash Customer");
    stock_item("00201", "Bag", "2.50", "100");
    stock_item("00202", "Soap", "25", "100");
    login();
    auto& f = open_sale();
    pick(f.cmbcode, "00120");
    sell("00201", "1.234");
    sell("00202", "1.5");
    ASSERT_EQ(f.lvseles.Count(), 2) << last_box_text();
    EXPECT_EQ((Strings{cart(1, 4), cart(2, 4)}), (Strings{"3.09", "37.50"}));
    type(f.lablass_discount, "1.25");
    focus(f.cmdsave_print);
    EXPECT_EQ((Strings{f.labtotal_sale_amount.Caption(), f.labtax_amount.Caption(), f.labgross_sale_amount.Caption(),
                       f.lablass_discount.Text(), f.labnet_sale_amount.Caption()}),
              (Strings{"40.59 ", "4.06 ", "44.65 ", "1.25 ", "43.40 "}));
    Strings cash_window;
    if (through_cash_window)
        when_modal("frmmoney", [&cash_window](ui::Form&) {
            auto& m = frmmoney();
            type(m.txtcash, "50");
            cash_window = {m.labNet.Caption(), m.labbalance.Caption()};
            click(m.cmdsave);
        });
    click(f.cmdsave_print);
    EXPECT_EQ(box_texts(), Strings{});
    if (through_cash_window) {
        EXPECT_EQ(cash_window, (Strings{"43.40", "6.60"}));
    }
    EXPECT_EQ(column("SELECT DISTINCT amount || '|' || tex_amount || '|' || gross_sell || '|' || less_discount || '|' || "
                     "net_sale_amount FROM sale_invoice"),
              Strings{"40.59|4.06|44.65|1.25|43.4"});
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    const std::string text = report::printed_jobs()[0].text;
    EXPECT_EQ(judge_stored("00001", text), "") << text;
    const Foot printed = foot_of(text);
    EXPECT_EQ((Strings{printed.at("Total").text(), printed.at("Tax").text(), printed.at("Gross").text(),
                       printed.at("Discount").text(), printed.at("NET AMOUNT").text()}),
              (Strings{"40.59", "4.06", "44.65", "1.25", "43.4"}));
    EXPECT_EQ(printed_line_amounts(text), (std::vector<Currency>{Currency::parse("3.09"), Currency::parse("37.5")}));
    if (through_cash_window) {
        EXPECT_EQ(printed.at("Balance"), Currency::parse("6.6")) << text;
    }
}

// A line is rounded once, from the exact product: 0.099 at 0.05 is
// 0.00495, which is .00 (rounded at four decimals first it would be 0.0050
// and then .01). The cart shows it, the rows store the total without it
// and the receipt prints it so.
TEST_F(Receipts, ALineIsRoundedOnceInTheCartTheRowsAndOnTheReceipt) {
    tax("1", "0");
    customer("00001", "Cash Customer");
    stock_item("00201", "Saffron", "0.05", "100");
    stock_item("00202", "Soap", "10", "100");
    login();
    auto& f = open_sale();
    pick(f.cmbcode, "00120");
    sell("00201", "0.099");
    sell("00202", "1");
    ASSERT_EQ(f.lvseles.Count(), 2) << last_box_text();
    EXPECT_EQ((Strings{cart(1, 4), cart(2, 4)}), (Strings{".00", "10.00"}));
    focus(f.cmdsave_print);
    EXPECT_EQ((Strings{f.labtotal_sale_amount.Caption(), f.labnet_sale_amount.Caption()}),
              (Strings{"10.00 ", "10.00 "}));
    click(f.cmdsave_print);
    EXPECT_EQ(box_texts(), Strings{});
    EXPECT_EQ(column("SELECT DISTINCT amount || '|' || net_sale_amount FROM sale_invoice"), Strings{"10|10"});
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    const std::string text = report::printed_jobs()[0].text;
    EXPECT_EQ(printed_line_amounts(text), (std::vector<Currency>{Currency(), Currency(10)})) << text;
    EXPECT_EQ(foot_of(text).at("Total"), Currency(10)) << text;
}

INSTANTIATE_TEST_SUITE_P(SaleWindowAndCashWindow, WeighedBag, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ThroughTheCashWindow" : "ThroughTheSaleWindow");
                         });

}  // namespace
