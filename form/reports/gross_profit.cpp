#include "form/reports/gross_profit.h"

#include "form/common/connection_and_errors.h"
#include "form/reports/documents.h"
#include "form/reports/return_sums.h"
#include "form/reports/stored_sums.h"
#include "platform/db/number_bounds.h"
#include "platform/db/stored_dates.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/rounding.h"

namespace profit {

namespace {

// The sum of a column's figures: what SQL adds, and beside it (as
// `name`_left) what it leaves for the rule of stored figures to read.
std::string stored_sum(const std::string& column, const std::string& name) {
    return "sum(" + stored_sums::units_of(column) + ") AS " + name + ", group_concat(" +
           stored_sums::left_of(column) + ") AS " + name + "_left";
}

// A stored figure of the invoice: an empty one (NULL) is unknown, never 0.
InvoiceProfit::Figure figure_of(const db::Value& v) { return db::known_figure(v); }

InvoiceProfit::Figure sum_of(const db::Recordset& rs, const std::string& name) {
    return stored_sums::read_sum(rs.field(name), rs.field(name + "_left")).whole();
}

// A LIKE pattern that finds the typed text literally.
std::string contains(const std::string& text) {
    std::string p = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') p += '\\';
        p += c;
    }
    return p + "%";
}

}  // namespace

InvoiceProfit::Figure on_revenue_footing(InvoiceProfit::Figure refunds, InvoiceProfit::Figure net,
                                         InvoiceProfit::Figure tax) {
    if (refunds && *refunds == rt::Currency()) return refunds;
    if (!refunds || !net || !tax) return std::nullopt;
    if (!(*net > rt::Currency())) return rt::Currency();
    // in ten-thousandths, computed wide: refunds x revenue / net
    const __int128 product = __int128(refunds->raw()) * (*net - *tax).raw();
    const __int128 bound = __int128(rt::max_amount.raw()) * net->raw();
    if (product > bound || product < -bound) return std::nullopt;
    return rt::document_cents_of(product, net->raw());
}

std::vector<InvoiceProfit> invoices(Select how, const std::string& a, const std::string& b) {
    std::string where;
    db::Params p;
    switch (how) {
    case Select::InvoiceRange:
        where = "sales_invoice >= ? AND sales_invoice <= ?";
        p = db::params(a, b);
        break;
    case Select::DateRange: {
        const db::DayTerms days(database::conn(), "sale_invoice");
        where = days.between("[date]");
        p = days.others() ? db::params(a, b, a, b) : db::params(a, b);
        break;
    }
    case Select::Customer:
        where = "cu_code = ?";
        p = db::params(a);
        break;
    case Select::Number:
        where = "sales_invoice LIKE ? ESCAPE '\\'";
        p = db::params(contains(a));
        break;
    }
    // One row per invoice, from its first line: by its number (its index
    // serves the grouping), and where the choice may hold lines without a
    // number (a range or part of the numbers holds none), those by the rule
    // of which lines are one invoice (documents). The refunds of its
    // returns, each return line once (return_sums). The returns and their
    // costs are summed for the invoices chosen only (by the indexes on their
    // invoice numbers), not for every invoice of the shop.
    const bool numberless = how == Select::DateRange || how == Select::Customer;
    const std::string chosen =
        documents::each_document(documents::Kind::Sales, "sales_invoice AS n", where, "", numberless);
    if (numberless) {
        const db::Params again = p;
        p.insert(p.end(), again.begin(), again.end());
    }
    const std::string sql =
        "WITH g AS MATERIALIZED (" + chosen + ") "
        "SELECT f.sales_invoice AS inv, f.cu_code AS cu, f.[date] AS d, "
        "f.amount AS total, f.tex_amount AS tax, f.gross_sell AS gross, f.less_discount AS disc, "
        "f.net_sale_amount AS net, "
        "(SELECT c.newcustem FROM new_custem1 c WHERE c.srno = (SELECT min(c2.srno) FROM new_custem1 c2 "
        "WHERE c2.custem_code = f.cu_code)) AS customer, "
        "(SELECT count(*) FROM new_custem1 c3 WHERE c3.custem_code = f.cu_code) AS customers, "
        "r.returns, r.returns_left, k.returned_cost, k.returned_cost_left, t.srno AS cost_row, t.totoa_pur AS cost "
        "FROM g JOIN sale_invoice f ON f.srno = g.first "
        "LEFT JOIN cost_total t ON t.srno = (SELECT min(t2.srno) FROM cost_total t2 WHERE t2.sales_no = "
        "f.sales_invoice) "
        "LEFT JOIN (SELECT x.Sold_code AS inv, sum(" + return_sums::refund_units("x") + ") AS returns, group_concat(" +
        return_sums::refund_left("x") + ") AS returns_left FROM seles_return x "
        "WHERE x.Sold_code IN (SELECT n FROM g) GROUP BY x.Sold_code) r ON r.inv = f.sales_invoice "
        "LEFT JOIN (SELECT y.sel_no AS inv, " + stored_sum("y.total_cost", "returned_cost") + " FROM sales_rtn_cost y "
        "WHERE y.sel_no IN (SELECT n FROM g) GROUP BY y.sel_no) k ON k.inv = f.sales_invoice ORDER BY g.first";
    std::vector<InvoiceProfit> out;
    auto rs = database::conn().query_long(sql, p);
    for (; !rs.eof(); rs.move_next()) {
        InvoiceProfit r;
        r.invoice = rs.field("inv").text_or("");
        r.customer_code = rs.field("cu").text_or("");
        if (db::own_whole_number(rs.field("customers")) > 0) r.customer = rs.field("customer").text_or("");
        r.date = db::stored_date(rs.field("d"));
        r.total = figure_of(rs.field("total"));
        r.tax = figure_of(rs.field("tax"));
        r.gross = figure_of(rs.field("gross"));
        r.discount = figure_of(rs.field("disc"));
        r.net = figure_of(rs.field("net"));
        r.returns = on_revenue_footing(sum_of(rs, "returns"), r.net, r.tax);
        r.returned_cost = sum_of(rs, "returned_cost");
        // no cost row: nothing was booked (a sale of no stock); a row
        // whose figure is empty booked a cost nobody stored; an invoice
        // stored without its number has no row that could name it: its
        // cost is unknown
        if (rs.field("inv").is_null()) r.cost = std::nullopt;
        else r.cost = rs.field("cost_row").is_null() ? std::optional(rt::Currency()) : figure_of(rs.field("cost"));
        out.push_back(std::move(r));
    }
    return out;
}

InvoiceProfit::Figure InvoiceProfit::gross_profit() const {
    if (!net || !tax || !returns || !cost || !returned_cost) return std::nullopt;
    // each figure is below 1e13: the result is always held
    return (*net - *tax - *returns) - (*cost - *returned_cost);
}

void invoice_numbers(const std::function<void(const std::vector<std::string>&)>& batch) {
    constexpr std::size_t kBatch = 4096;
    std::vector<std::string> out;
    out.reserve(kBatch);
    auto rs = database::conn().read(
        "SELECT sales_invoice FROM sale_invoice WHERE sales_invoice IS NOT NULL GROUP BY sales_invoice "
        "ORDER BY min(srno)");
    for (; !rs.eof(); rs.move_next()) {
        out.push_back(rs.field(std::size_t(0)).text_or(""));
        if (out.size() == kBatch) {
            batch(out);
            out.clear();
        }
    }
    if (!out.empty()) batch(out);
}

}  // namespace profit
