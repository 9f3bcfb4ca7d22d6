#pragma once
// A shop for the tests of sales returns through the postings alone: a
// customer, a supplier, Soap (101) and Rice (102), no tax; deliveries,
// sales, returns and returns to the supplier posted as the windows post
// them, on the shop's day (`day_`, 12/12/2026 unless a test moves it),
// each a moment after the one before.
#include <optional>
#include <string>
#include <vector>

#include "form/domain/database.h"
#include "form/domain/posting.h"
#include "form/domain/sale_posting.h"
#include "form/domain/sales_return.h"
#include "form/reports/gross_profit.h"
#include "sale_support.h"

namespace return_shop {

using Strings = std::vector<std::string>;

inline rt::Currency cur(const std::string& t) { return rt::Currency::parse(t); }

class ReturnShop : public sale_test::SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        rights("Admin", "3 - Save", "1 - Yes");
        start_number("00001");
        general("NO");
        tax("1", "0");
        customer("00001", "Cash Customer");
        database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Mills')");
        stock_item("101", "Soap", "25", "0");
        stock_item("102", "Rice", "10", "0");
    }

    rt::Time next_moment() {
        const int n = moment_++;
        return rt::Time{n / 3600 % 24, n / 60 % 60, n % 60};
    }
    // The documents from now on dated `day` from `at` on.
    void trade_on(const rt::Date& day, const rt::Time& at) {
        day_ = day;
        moment_ = at.seconds();
    }

    // A delivery: its batch of `qty` at `cost` a unit, the stock raised.
    void buy(const std::string& number, const std::string& code, const std::string& qty, const std::string& cost) {
        posting::PurchaseHeader h;
        h.number = number;
        h.supplier = "00001";
        h.date = day_;
        h.time = next_moment();
        h.user = "Admin";
        posting::post_purchase(database::conn(), h, {{code, "", cur(qty), cur(cost), cur("30"), ""}});
    }

    // A sale of its lines (code, quantity, rate), the discount taken off.
    std::string sell(const std::vector<sale_posting::SaleLine>& lines, const std::string& discount = "0") {
        sale_posting::SaleDocument d;
        d.number = "00001";  // the next free one is taken
        d.customer = "00001";
        d.discount = discount;
        d.layout = "16";
        d.tag = "sales1_save";
        d.user = "Admin";
        d.date = day_;
        d.time = next_moment();
        d.lines = lines;
        return sale_posting::post_sale(database::conn(), d).number;
    }
    std::string sell(const std::string& code, const std::string& qty, const std::string& rate = "25") {
        return sell({{code, qty, rate, "", ""}});
    }

    std::string give_back(const std::vector<sales_return::Line>& lines, const std::string& adjustment = "0",
                          db::Connection* c = nullptr) {
        sales_return::Header h;
        h.number = "00001";
        h.customer = "00001";
        h.adjustment = cur(adjustment);
        h.date = day_;
        h.time = next_moment();
        h.user = "Admin";
        return sales_return::post(c ? *c : database::conn(), h, lines);
    }
    std::string give_back(const std::string& invoice, const std::string& code, const std::string& qty) {
        return give_back({{code, invoice, cur(qty), rt::Currency(), "", ""}});
    }

    void to_supplier(const std::string& purchase, const std::string& code, const std::string& qty,
                     const std::string& rate) {
        posting::ReturnHeader h;
        h.number = "00001";
        h.supplier = "00001";
        h.date = day_;
        h.time = next_moment();
        h.user = "Admin";
        posting::post_purchase_return(database::conn(), h, {{code, purchase, cur(qty), cur(rate), "", ""}});
    }

    // Every batch of the item as "purchase qty @ cost", oldest first.
    Strings batches(const std::string& code = "101") {
        return column("SELECT puchase_code || ' ' || pur_qty || ' @ ' || pur_cost FROM stock_replas "
                      "WHERE item_code = '" + code + "' ORDER BY srno");
    }
    // What the batches of every item are worth, exactly.
    rt::Currency stock_value() {
        rt::Currency v;
        auto rs = database::conn().read("SELECT pur_qty, pur_cost FROM stock_replas ORDER BY srno");
        for (; !rs.eof(); rs.move_next()) v += rs.field("pur_qty").currency() * rs.field("pur_cost").currency();
        return v;
    }
    std::string in_hand(const std::string& code = "101") {
        return value("SELECT Qty FROM stock1 WHERE Item_code = '" + code + "'");
    }
    rt::Currency sale_cost(const std::string& invoice) {
        return cur(value("SELECT coalesce(totoa_pur, 0) FROM cost_total WHERE sales_no = '" + invoice + "'"));
    }
    rt::Currency returned_cost(const std::string& invoice) {
        return cur(value("SELECT coalesce(sum(total_cost), 0) FROM sales_rtn_cost WHERE sel_no = '" + invoice + "'"));
    }
    Strings return_costs() { return column("SELECT total_cost FROM sales_rtn_cost ORDER BY srno"); }
    std::optional<rt::Currency> profit_of(const std::string& invoice) {
        for (const auto& r : profit::invoices(profit::Select::InvoiceRange, invoice, invoice)) return r.gross_profit();
        return std::nullopt;
    }

    rt::Date day_{2026, 12, 12};
    int moment_ = 9 * 3600;
};

}  // namespace return_shop
