#include "form/reports/gross_profit.h"

#include "form/core/Module1.h"

namespace profit {

namespace {

std::string units(const std::string& column) { return "CAST(round(" + column + " * 10000) AS INTEGER)"; }

rt::Currency currency_of(const db::Value& v) {
    if (v.is_null() || v.raw().empty()) return {};
    return rt::Currency::from_raw(std::stoll(v.raw()));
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

rt::Currency on_total_footing(rt::Currency returned, rt::Currency total, rt::Currency gross) {
    if (gross == rt::Currency() || gross == total) return returned;
    const rt::Currency hundred(100);
    return (returned * total / gross * hundred).round_whole() / hundred;
}

std::vector<InvoiceProfit> invoices(Select how, const std::string& a, const std::string& b) {
    std::string where;
    db::Params p;
    switch (how) {
    case Select::InvoiceRange:
        where = "sales_invoice >= ? AND sales_invoice <= ?";
        p = db::params(a, b);
        break;
    case Select::DateRange:
        where = "[date] >= ? AND [date] <= ?";
        p = db::params(a, b);
        break;
    case Select::Customer:
        where = "cu_code = ?";
        p = db::params(a);
        break;
    case Select::Number:
        where = "sales_invoice LIKE ? ESCAPE '\\'";
        p = db::params(contains(a));
        break;
    }
    // One row per invoice, from its first line; a return's net amount is
    // taken from its own first line, once per return document.
    const std::string sql =
        "SELECT f.sales_invoice AS inv, f.cu_code AS cu, f.[date] AS d, "
        "" + units("f.amount") + " AS total, " + units("f.tex_amount") + " AS tax, " + units("f.gross_sell") +
        " AS gross, " + units("f.less_discount") + " AS disc, " + units("f.net_sale_amount") + " AS net, "
        "(SELECT c.newcustem FROM new_custem1 c WHERE c.srno = (SELECT min(c2.srno) FROM new_custem1 c2 "
        "WHERE c2.custem_code = f.cu_code)) AS customer, "
        "(SELECT count(*) FROM new_custem1 c3 WHERE c3.custem_code = f.cu_code) AS customers, "
        "(SELECT sum(" + units("r.net_amount") + ") FROM seles_return r WHERE r.srno IN (SELECT min(r2.srno) FROM "
        "seles_return r2 WHERE r2.Sold_code = f.sales_invoice GROUP BY r2.seles_return_code)) AS returns, "
        "(SELECT sum(" + units("k.total_cost") + ") FROM sales_rtn_cost k WHERE k.sel_no = f.sales_invoice) "
        "AS returned_cost, "
        "(SELECT " + units("t.totoa_pur") + " FROM cost_total t WHERE t.srno = (SELECT min(t2.srno) FROM cost_total "
        "t2 WHERE t2.sales_no = f.sales_invoice)) AS cost "
        "FROM (SELECT sales_invoice AS n, min(srno) AS first FROM sale_invoice WHERE " + where +
        " GROUP BY sales_invoice) g JOIN sale_invoice f ON f.srno = g.first ORDER BY g.first";
    std::vector<InvoiceProfit> out;
    auto rs = conn().query_long(sql, p);
    for (; !rs.eof(); rs.move_next()) {
        InvoiceProfit r;
        r.invoice = rs.field("inv").text_or("");
        r.customer_code = rs.field("cu").text_or("");
        if (std::stoll(rs.field("customers").raw()) > 0) r.customer = rs.field("customer").text_or("");
        if (auto dt = rt::parse_datetime(rs.field("d").raw())) r.date = dt->date;
        r.total = currency_of(rs.field("total"));
        r.tax = currency_of(rs.field("tax"));
        r.gross = currency_of(rs.field("gross"));
        r.discount = currency_of(rs.field("disc"));
        r.net = currency_of(rs.field("net"));
        r.returns = on_total_footing(currency_of(rs.field("returns")), r.total, r.gross);
        r.returned_cost = currency_of(rs.field("returned_cost"));
        r.cost = currency_of(rs.field("cost"));
        out.push_back(std::move(r));
    }
    return out;
}

void invoice_numbers(const std::function<void(const std::vector<std::string>&)>& batch) {
    constexpr std::size_t kBatch = 4096;
    std::vector<std::string> out;
    out.reserve(kBatch);
    auto rs = conn().read("SELECT sales_invoice FROM sale_invoice GROUP BY sales_invoice ORDER BY min(srno)");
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
