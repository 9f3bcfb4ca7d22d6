// A return undoes its sale: the units go back into the batches their line
// drew them from, the last drawn first, at their cost; a sale returned whole
// leaves the batches, the stock value and the gross profit as before it, in
// both tax modes, with and without a discount; the lists count every return
// once and the printed return's lines add up to its total.
#include <map>

#include "form/domain/database.h"
#include "form/domain/posting.h"
#include "form/domain/sale_posting.h"
#include "form/domain/sales_return.h"
#include "form/reports/doclist.h"
#include "form/reports/gross_profit.h"
#include "platform/report/document.h"
#include "platform/report/engine.h"
#include "platform/rt/rounding.h"
#include "platform/rt/shown.h"
#include "return_shop.h"
#include "sale_support.h"

using namespace testing_support;
using namespace sale_test;
using rt::Currency;
using Strings = std::vector<std::string>;

namespace {

using return_shop::cur;

class ReturnUndoesSale : public return_shop::ReturnShop {};

// The shop's case: Soap in two batches, the older sale returned whole after
// a newer one drew on the newer batch. Its units go back where they came
// from, at 10.00; the newer batch keeps what its own sale left.
TEST_F(ReturnUndoesSale, AnOlderSaleReturnedAfterANewerDeliveryWasDrawnOnGoesBackWhereItCameFrom) {
    buy("00010", "101", "4", "10");
    buy("00011", "101", "6", "12");
    const Currency before = stock_value();
    const std::string first = sell("101", "4");
    const std::string second = sell("101", "2");
    EXPECT_EQ(sale_cost(first).text(), "40");
    EXPECT_EQ(sale_cost(second).text(), "24");
    give_back(first, "101", "4");
    EXPECT_EQ(return_costs(), (Strings{"40"}));
    EXPECT_EQ(batches(), (Strings{"00010 4 @ 10", "00011 4 @ 12"}));
    EXPECT_EQ(in_hand(), "8");
    EXPECT_EQ(stock_value(), before - Currency(24));  // the newer sale's goods alone are gone
    ASSERT_TRUE(profit_of(first));
    EXPECT_EQ(profit_of(first)->text(), "0");
}

// Sequences over two and three batches: each step a delivery (b), a sale
// (s), a return of a sale's units (r) or a return to the supplier (p). At
// the end the batches stand as listed, and every sale returned whole gave
// back exactly what it cost.
struct Step {
    char what;
    std::string a, b, c;  // b: purchase, qty, cost; s: name, qty; r: sale, qty; p: purchase, qty, rate
};
struct Sequence {
    const char* name;
    std::vector<Step> steps;
    Strings batches;
    Strings return_costs;
};

TEST_F(ReturnUndoesSale, ReturnsInAndOutOfOrderInPartsAndAfterASupplierReturnPutUnitsBackWhereTheyWereDrawn) {
    const Sequence sequences[] = {
        // S1 draws A 3 and B 2 (54), S2 B 1 and C 2 (42); S1 comes back in
        // two parts around S2's return, the last drawn first
        {"three batches, parts, out of order",
         {{'b', "P1", "3", "10"}, {'b', "P2", "3", "12"}, {'b', "P3", "3", "15"},
          {'s', "S1", "5", ""}, {'s', "S2", "3", ""},
          {'r', "S1", "2", ""}, {'r', "S2", "3", ""}, {'r', "S1", "3", ""}},
         {"P1 3 @ 10", "P2 3 @ 12", "P3 3 @ 15"},
         {"24", "42", "30"}},
        // a newer sale returned before the older one
        {"two batches, newest sale back first",
         {{'b', "P1", "4", "10"}, {'b', "P2", "6", "12"}, {'s', "S1", "4", ""}, {'s', "S2", "2", ""},
          {'r', "S2", "2", ""}, {'r', "S1", "4", ""}},
         {"P1 4 @ 10", "P2 6 @ 12"},
         {"24", "40"}},
        // a third of a unit at a time: the cost given back adds up to the
        // sale's cost to the cent
        {"thirds of one batch",
         {{'b', "P1", "1", "10"}, {'s', "S1", "1", ""},
          {'r', "S1", "0.333", ""}, {'r', "S1", "0.333", ""}, {'r', "S1", "0.334", ""}},
         {"P1 1 @ 10"},
         {"3.33", "3.33", "3.34"}},
        // the batch went back to the supplier meanwhile: it takes back what
        // its purchase still leaves room for
        {"after a supplier return",
         {{'b', "P1", "5", "10"}, {'s', "S1", "2", ""}, {'p', "P1", "3", "10"}, {'r', "S1", "2", ""}},
         {"P1 2 @ 10"},
         {"20"}},
        // a delivery between the sale and its return is not touched
        {"a delivery after the sale",
         {{'b', "P1", "2", "10"}, {'s', "S1", "2", ""}, {'b', "P2", "5", "14"}, {'s', "S2", "1", ""}, {'r', "S1", "2", ""}},
         {"P1 2 @ 10", "P2 4 @ 14"},
         {"20"}},
    };
    for (const Sequence& q : sequences) {
        SCOPED_TRACE(q.name);
        // each sequence on its own deliveries: their numbers free again
        database::conn().exec("DELETE FROM doc_number WHERE number IN (SELECT purchse_code FROM purchase)");
        database::conn().exec("DELETE FROM stock_replas");
        database::conn().exec("DELETE FROM purchase");
        database::conn().exec("DELETE FROM puchase_return");
        database::conn().exec("DELETE FROM sales_rtn_cost");
        database::conn().exec("UPDATE stock1 SET Qty = 0");
        std::map<std::string, std::string> sale;  // by name: invoice
        std::map<std::string, Currency> back;     // by name: cost given back
        for (const Step& s : q.steps) {
            switch (s.what) {
            case 'b': buy(s.a, "101", s.b, s.c); break;
            case 's': sale[s.a] = sell("101", s.b); break;
            case 'r':
                give_back(sale.at(s.a), "101", s.b);
                back[s.a] += cur(value("SELECT total_cost FROM sales_rtn_cost ORDER BY srno DESC LIMIT 1"));
                break;
            case 'p': to_supplier(s.a, "101", s.b, s.c); break;
            }
        }
        EXPECT_EQ(batches(), q.batches);
        EXPECT_EQ(return_costs(), q.return_costs);
        for (const auto& [name, invoice] : sale)
            if (sales_return::returnable_qty(database::conn(), "101", invoice) == Currency()) {
                EXPECT_EQ(back[name], sale_cost(invoice)) << name;
            }
    }
}

// Two batch rows under one purchase number (opening stock loaded so): each
// unit goes back into its own row, the last drawn first, and gives back what
// it cost: 0.333 @ 10 and 0.167 @ 12 (5.334), 0.5 @ 12, 0.333 @ 12; the
// cents cumulative, 5.33 + 6.00 + 4.00 of the sale's 15.33.
TEST_F(ReturnUndoesSale, TwoBatchesUnderOnePurchaseNumberAreEachTheirOwn) {
    batch("101", "1", "12");
    batch("101", "1", "10");
    database::conn().exec("UPDATE stock1 SET Qty = 2 WHERE Item_code = '101'");
    const std::string invoice = sell("101", "1.333");
    EXPECT_EQ(sale_cost(invoice).text(), "15.33");
    EXPECT_EQ(batches(), (Strings{"00001 0 @ 12", "00001 0.667 @ 10"}));
    give_back(invoice, "101", "0.5");
    give_back(invoice, "101", "0.5");
    give_back(invoice, "101", "0.333");
    EXPECT_EQ(return_costs(), (Strings{"5.33", "6", "4"}));
    EXPECT_EQ(batches(), (Strings{"00001 1 @ 12", "00001 1 @ 10"}));
    EXPECT_EQ(in_hand(), "2");
}

// A return at a second till after a return at the first: each takes back
// its own units, and the two together undo the sale.
TEST_F(ReturnUndoesSale, TwoTillsReturningPartsOfOneSaleUndoItTogether) {
    buy("00010", "101", "3", "10");
    buy("00011", "101", "3", "12");
    const std::string invoice = sell("101", "5");  // 3 @ 10 and 2 @ 12: 54
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    give_back({{"101", invoice, cur("2"), Currency(), "", ""}}, "0", &other);
    give_back(invoice, "101", "3");
    EXPECT_EQ(batches(), (Strings{"00010 3 @ 10", "00011 3 @ 12"}));
    EXPECT_EQ(return_costs(), (Strings{"24", "30"}));  // 2 @ 12, then 3 @ 10
    EXPECT_EQ(in_hand(), "6");
}

// A batch gone since the sale (its row deleted): its units go into a batch
// of their own at the cost they went out at, and the stock is raised.
TEST_F(ReturnUndoesSale, UnitsABatchCanNoLongerTakeGoIntoABatchOfTheirOwn) {
    buy("00010", "101", "2", "10");
    buy("00011", "101", "4", "12");
    const std::string invoice = sell("101", "3");  // 2 @ 10 and 1 @ 12
    database::conn().exec("DELETE FROM stock_replas WHERE puchase_code = '00011'");
    give_back(invoice, "101", "3");
    EXPECT_EQ(batches(), (Strings{"00010 2 @ 10", "Rtn 00001 1 @ 12"}));
    EXPECT_EQ(return_costs(), (Strings{"32"}));        // what the sale's line cost
    EXPECT_EQ(in_hand(), "6");
}

// An item sold on two lines of one invoice comes back up to all it sold
// there, each line's paid share in turn.
TEST_F(ReturnUndoesSale, AnItemOnTwoLinesOfOneInvoiceComesBackUpToAllItSold) {
    buy("00010", "101", "5", "10");
    const std::string invoice = sell({{"101", "1", "25", "", ""}, {"101", "2", "20", "", ""}});
    EXPECT_EQ(sales_return::returnable_qty(database::conn(), "101", invoice).text(), "3");
    give_back(invoice, "101", "2");  // the first line whole and one of the second's
    EXPECT_EQ(value("SELECT rtn_amount FROM seles_return"), "45");
    give_back(invoice, "101", "1");
    EXPECT_EQ(column("SELECT rtn_amount FROM seles_return ORDER BY srno"), (Strings{"45", "20"}));
    EXPECT_EQ(sales_return::returnable_qty(database::conn(), "101", invoice).text(), "0");
    EXPECT_EQ(batches(), (Strings{"00010 5 @ 10"}));
    EXPECT_EQ(returned_cost(invoice), sale_cost(invoice));
    EXPECT_THROW(give_back(invoice, "101", "1"), refusal::SaveRefused);
}

// Lines stored past their invoice's total (another rule wrote them) never
// hand out more than the net.
TEST_F(ReturnUndoesSale, SharesNeverPassTheInvoicesNet) {
    database::conn().exec(
        "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, less_discount, "
        "tex_amount, gross_sell, net_sale_amount, [date], [time]) VALUES "
        "('09000', '00001', '101', 2, 10, 25, 0, 0, 25, 25, '2026/12/12', '10:00:00'), "
        "('09000', '00001', '102', 2, 10, 25, 0, 0, 25, 25, '2026/12/12', '10:00:00')");
    const auto soap = sales_return::sold_line(database::conn(), "101", "09000");
    const auto rice = sales_return::sold_line(database::conn(), "102", "09000");
    ASSERT_TRUE(soap && rice);
    EXPECT_EQ(soap->paid.text(), "20");
    EXPECT_EQ(rice->paid.text(), "5");
    EXPECT_EQ((soap->paid + rice->paid).text(), "25");
}

// The gross profit never counts tax: revenue is what was paid less its tax,
// in both modes; a return takes back its refund's share of it. Checked
// against a computation of its own over every tax mode, discount and return.
TEST_F(ReturnUndoesSale, TheGrossProfitCountsNoTaxInEitherModeAndAWholeReturnLeavesNone) {
    buy("00010", "101", "100", "10");
    struct Case {
        const char* mode;  // "1" on top, "0" included
        const char *rate, *discount, *returned;
    };
    const Case cases[] = {
        {"1", "10", "0", "0"}, {"1", "10", "2.75", "0"}, {"1", "10", "0", "1"}, {"1", "10", "2.75", "1"},
        {"1", "10", "2.75", "3"}, {"0", "7.5", "0", "0"}, {"0", "7.5", "2.75", "0"}, {"0", "7.5", "0", "1"},
        {"0", "7.5", "2.75", "1"}, {"0", "7.5", "2.75", "3"}, {"1", "10", "0", "3"}, {"0", "7.5", "0", "3"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.mode) + " " + k.rate + " less " + k.discount + " back " + k.returned);
        tax(k.mode, k.rate);
        const std::string invoice = sell({{"101", "3", "25", "", ""}}, k.discount);
        if (cur(k.returned) > Currency()) give_back(invoice, "101", k.returned);
        // its own computation, from the stored rows
        const Currency net = cur(value("SELECT net_sale_amount FROM sale_invoice WHERE sales_invoice = '" + invoice + "'"));
        const Currency tax_amount = cur(value("SELECT tex_amount FROM sale_invoice WHERE sales_invoice = '" + invoice + "'"));
        const Currency refund = cur(value("SELECT coalesce(sum(rtn_net), 0) FROM seles_return WHERE Sold_code = '" + invoice + "'"));
        const Currency revenue = net - tax_amount;
        const Currency back = rt::document_cents(refund * revenue / net);
        const Currency expected = (revenue - back) - (sale_cost(invoice) - returned_cost(invoice));
        ASSERT_TRUE(profit_of(invoice));
        EXPECT_EQ(*profit_of(invoice), expected);
        if (std::string(k.returned) == "3") {
            EXPECT_EQ(profit_of(invoice)->text(), "0");
        }
    }
}

TEST_F(ReturnUndoesSale, TheShopsFiguresTaxInPricesEarnsTheNetOfTaxAndTaxOnTopReturnedWholeEarnsNothing) {
    buy("00010", "101", "5", "10");
    tax("0", "7.5");
    const std::string included = sell("101", "1", "26.88");
    EXPECT_EQ(value("SELECT tex_amount FROM sale_invoice WHERE sales_invoice = '" + included + "'"), "1.88");
    EXPECT_EQ(profit_of(included)->text(), "15");
    tax("1", "10");
    const std::string on_top = sell({{"101", "1", "25", "", ""}}, "2.75");
    EXPECT_EQ(value("SELECT net_sale_amount FROM sale_invoice WHERE sales_invoice = '" + on_top + "'"), "24.75");
    give_back(on_top, "101", "1");
    EXPECT_EQ(value("SELECT net_amount FROM seles_return"), "24.75");
    EXPECT_EQ(profit_of(on_top)->text(), "0");
}

// The invoice list sums every return of an invoice (amount and quantity);
// the return list's invoice totals count each invoice once.
TEST_F(ReturnUndoesSale, TheListsCountEveryReturnOnceAndEachInvoiceOnce) {
    buy("00010", "101", "20", "10");
    const std::string invoice = sell("101", "7", "9");  // 63.00
    const std::string other = sell("101", "1", "5");
    give_back(invoice, "101", "1");
    give_back(invoice, "101", "3");
    give_back(invoice, "101", "3");
    give_back(other, "101", "1");
    for (const doclist::List list : {doclist::List::All, doclist::List::Pattern}) {
        doclist::Filter f;
        f.text = invoice;
        const auto r = doclist::walk(doclist::invoices(), list, f);
        ASSERT_FALSE(r.rows.empty());
        EXPECT_EQ(r.rows[0][10], "00001");  // the first return's number
        EXPECT_EQ(r.rows[0][12], list == doclist::List::All ? "63.00" : "63");
        EXPECT_EQ(r.rows[0][13], "7");
        EXPECT_EQ(r.totals[5], list == doclist::List::All ? "68.00" : "63.00");
        EXPECT_EQ(r.totals[6], list == doclist::List::All ? "8" : "7");
    }
    const auto returns = doclist::walk(doclist::sales_returns(), doclist::List::All, {});
    ASSERT_EQ(returns.rows.size(), 4u);
    EXPECT_EQ(returns.totals[4], "68.00");  // 63 + 5, each invoice once
    EXPECT_EQ(returns.totals[5], "8");
}

// The printed return: each line prints what it gave back, and the lines add
// up to the Total, whatever the rate a unit rounds to.
TEST_F(ReturnUndoesSale, ThePrintedReturnsLinesAddUpToItsTotal) {
    buy("00010", "101", "2000", "0.1");
    buy("00011", "102", "10", "1");
    const std::string invoice =
        sell({{"101", "1000", "0.35", "", ""}, {"102", "3", "116.67", "", ""}}, "17.51");
    give_back({{"101", invoice, cur("1000"), Currency(), "", ""}, {"102", invoice, cur("1"), Currency(), "", ""}});
    const Strings amounts = column("SELECT rtn_amount FROM seles_return ORDER BY srno");
    ASSERT_EQ(amounts.size(), 2u);
    report::ReportEngine slip;
    slip.report_file = "D:\\tavrin\\Report\\seles_Retun_add.rpt";
    slip.selection_formula = "{seles_return.seles_return_code} =\"00001\"";
    const std::string text = report::to_text(slip.build());
    const std::string total = value("SELECT Total_amount FROM seles_return");
    EXPECT_EQ(cur(amounts[0]) + cur(amounts[1]), cur(total));
    for (const std::string& a : amounts)
        EXPECT_NE(text.find(rt::shown_number(cur(a), "#,##0.00")), std::string::npos) << a << "\n" << text;
    EXPECT_EQ(text.find(" x "), std::string::npos) << text;  // no rate that would not add up
}

}  // namespace
