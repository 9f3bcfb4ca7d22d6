// What the manager waits for: the period reports (day end of the busiest
// day, month end and gross profit of the last whole month), the inventory
// list of every item, the document lists (the invoices of a month; every
// sales return, purchase and purchase return), the customers report of a
// month and the busiest item's movements over a year.
//
// The real side drives the window as the tests drive it: the window is
// opened once (untimed) and each run is the user's action that lists the
// report (a date picked, Set clicked); where opening the window is the
// listing (inventory, the return and purchase lists) each run opens the
// window and closes it again. Printing is not part of these cases. The bare
// side runs, through platform/db, the statements that give the same rows
// and reads every row, and both sides return a figure the runner compares
// (a total or a row count).
#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/domain/till.h"
#include "form/core/frmmen.h"
#include "form/stock/frmpb.h"
#include "form/reports/frmCustomers_Report.h"
#include "form/reports/frmGross_Frofit_Report.h"
#include "form/reports/frmday_end.h"
#include "form/reports/frmitem_trance_report.h"
#include "form/reports/frmmonth.h"
#include "form/reports/frmpuchase_report.h"
#include "form/reports/frmpur_rtn_report.h"
#include "form/reports/frmsales_return_report.h"
#include "form/reports/frmseles_invoice_report.h"
#include "form/stock/frmitem_inventry.h"
#include "platform/db/stored_dates.h"
#include "platform/rt/number.h"
#include "platform/ui/detail.h"
#include "support/ui_harness.h"

using namespace testing_support;

namespace {

// ---- the shop's dates ---------------------------------------------------------

struct Dates {
    rt::Date busy_day;            // the day with the most invoice lines
    rt::Date month_first, month_last;  // the last whole month of the history
    rt::Date year_first, year_last;    // the last 365 days of the history
    std::string busy_item;        // the item with the most invoice lines
};

rt::Date ymd(const std::string& s) {
    return {std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2))};
}
std::string text(const rt::Date& d) { return rt::format_date(d, "yyyy/mm/dd"); }

// A range of days as the bare side reads it: every date of the benchmark
// shop is in the program's own form, read as text through the index of
// such rows (the program's statements read the rows in another form too,
// through theirs).
std::string own_days(const std::string& c) { return c + " >= ? AND " + c + " <= ? AND " + db::own_day_sql(c); }

const Dates& dates() {
    static Dates d = [] {
        Dates x;
        const rt::Date last = ymd(bench::history_last_day());
        // within the generated history: the counter cases before these save
        // invoices dated today
        // (through the index of the rows in the program's own form, which
        // hands them over in the order of their days: grouped without it,
        // the million lines were sorted in memory, 36 MB that the first
        // case of every run counted as its own)
        x.busy_day = ymd(database::conn()
                             .scalar("SELECT [date] FROM sale_invoice WHERE [date] <= ? AND " +
                                         db::own_day_sql("[date]") +
                                         " GROUP BY [date] ORDER BY count(*) DESC, [date] DESC LIMIT 1",
                                     bench::history_last_day())
                             .raw());
        int y = last.year, m = last.month - 1;
        if (m == 0) {
            m = 12;
            --y;
        }
        x.month_first = {y, m, 1};
        x.month_last = {y, m, rt::days_in_month(y, m)};
        x.year_first = last.add_days(-364);
        x.year_last = last;
        x.busy_item = database::conn()
                          .scalar(
                              "SELECT item FROM sale_invoice WHERE CAST(item AS REAL) > 100 AND [date] <= ? "
                              "GROUP BY item ORDER BY count(*) DESC, item LIMIT 1",
                              bench::history_last_day())
                          .text_or();
        std::printf("report dates: busy day %s, month %s to %s, year %s to %s, busiest item %s\n",
                    text(x.busy_day).c_str(), text(x.month_first).c_str(), text(x.month_last).c_str(),
                    text(x.year_first).c_str(), text(x.year_last).c_str(), x.busy_item.c_str());
        return x;
    }();
    return d;
}

// ---- helpers ----------------------------------------------------------------------

// The main window as after Admin's login.
void logged_in() {
    frmmen();
    session::start(database::conn(), "Admin", till::till_name());
    frmmen().labusername.setCaption("Admin");
    settle();
}

ui::ListView& list_view(ui::Form& f, const char* name) { return *static_cast<ui::ListView*>(f.control(name)); }

std::string units(const std::string& column) { return "CAST(round(" + column + " * 10000) AS INTEGER)"; }
rt::Currency from_units(const db::Value& v) {
    if (v.is_null() || v.raw().empty()) return {};
    return rt::Currency::from_raw(std::stoll(v.raw()));
}

// Reads every row of a statement; the number of rows.
template <class... P>
std::size_t read_all(const std::string& sql, const P&... p) {
    auto rs = database::conn().read_long(sql, p...);
    std::size_t n = 0;
    for (; !rs.eof(); rs.move_next()) {
        for (std::size_t c = 0; c < rs.column_count(); ++c) (void)rs.field(c);
        ++n;
    }
    return n;
}

// The period figures of one document table, grouped by day: documents
// (once each, from their first line) and the sum of their net amounts.
std::string by_day_sql(const char* table, const char* number, const char* amount) {
    return std::string("SELECT g.d, count(*), sum(") + units(std::string("f.") + amount) +
           "), sum(g.q) FROM (SELECT [date] AS d, min(srno) AS first, sum(1) AS q FROM " + table +
           " WHERE " + own_days("[date]") + " GROUP BY [date], " + number + ") g JOIN " + table +
           " f ON f.srno = g.first GROUP BY g.d";
}

// The sales amount of the days from..to through the four period statements
// and the snapshots.
rt::Currency bare_period(const rt::Date& from, const rt::Date& to) {
    rt::Currency sales;
    const std::string a = text(from), b = text(to);
    {
        auto rs = database::conn().read_long(by_day_sql("sale_invoice", "sales_invoice", "net_sale_amount"), a, b);
        for (; !rs.eof(); rs.move_next()) sales += from_units(rs.field(std::size_t(2)));
    }
    read_all(by_day_sql("seles_return", "seles_return_code", "net_amount"), a, b);
    read_all(by_day_sql("purchase", "purchse_code", "Total_amount"), a, b);
    read_all(by_day_sql("puchase_return", "puchase_return_code", "net_amount"), a, b);
    const std::size_t snapshots =
        read_all("SELECT [date], total_balan_volus FROM total_cost WHERE " + own_days("[date]") + " ORDER BY srno", a, b);
    // the day end of a day without a snapshot shows the live stock value
    if (from == to && snapshots == 0) read_all("SELECT Qty, cost_price FROM stock1 ORDER BY srno");
    return sales;
}

// The rows of a document list: each document's first line in the range (or
// all), its party's name and the first row of its linked document.
// `sums`: figures summed over every linked row `k` of a document, read
// after `link_cols`; with `once_by` (grouped only) over the first row of
// each group of linked rows alike in that column.
std::string doc_list_sql(const std::string& table, const std::string& number, const std::string& cols,
                         const std::string& party_field, const std::string& party_table, const std::string& party_key,
                         const std::string& party_name, const std::string& link_field, const std::string& link_table,
                         const std::string& link_key, std::string link_cols, const std::string& where,
                         bool grouped_link = false, const std::vector<std::string>& sums = {},
                         const std::string& once_by = "") {
    // the first linked row sought per document, and the sums for a document
    // that has one; or (every invoice: the returns are few beside them) each
    // key's first row and sums read once, in one pass
    std::string link;
    if (grouped_link) {
        std::string summed;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            summed += ", sum(" + sums[i] + ") AS s" + std::to_string(i);
            link_cols += ", g.s" + std::to_string(i);
        }
        const std::string rows = once_by.empty() ? link_table + " k"
                                                 : "(SELECT min(f.srno) AS first FROM " + link_table +
                                                       " f GROUP BY f." + link_key + ", f." + once_by + ") o JOIN " +
                                                       link_table + " k ON k.srno = o.first";
        link = " LEFT JOIN (SELECT k." + link_key + " AS code, min(k.srno) AS first_srno" + summed + " FROM " + rows +
               " GROUP BY k." + link_key + ") g ON g.code = d." + link_field + " LEFT JOIN " + link_table +
               " l ON l.srno = g.first_srno";
    } else {
        link = " LEFT JOIN " + link_table + " l ON l.srno = (SELECT min(k.srno) FROM " + link_table + " k WHERE k." +
               link_key + " = d." + link_field + ")";
        for (const std::string& e : sums)
            link_cols += ", CASE WHEN l.srno IS NOT NULL THEN (SELECT sum(" + e + ") FROM " + link_table +
                         " k WHERE k." + link_key + " = d." + link_field + ") END";
    }
    return "SELECT " + cols + ", p.name, " + link_cols + " FROM " + table + " d LEFT JOIN (SELECT q." + party_key +
        " AS code, min(q.srno), q." + party_name + " AS name FROM " + party_table + " q GROUP BY q." + party_key +
        ") p ON p.code = d." + party_field + link + " WHERE d.srno IN (SELECT min(x.srno) FROM " + table + " x " + where +
        " GROUP BY x." + number + ") ORDER BY d.srno";
}

std::size_t bare_doc_list(const std::string& table, const std::string& number, const std::string& cols,
                          const std::string& party_field, const std::string& party_table, const std::string& party_key,
                          const std::string& party_name, const std::string& link_field, const std::string& link_table,
                          const std::string& link_key, const std::string& link_cols, const std::string& where,
                          const db::Params& p, bool grouped_link = false, const std::vector<std::string>& sums = {},
                          const std::string& once_by = "") {
    auto rs = database::conn().query_long(doc_list_sql(table, number, cols, party_field, party_table, party_key,
                                                       party_name, link_field, link_table, link_key, link_cols, where,
                                                       grouped_link, sums, once_by),
                                          p);
    std::size_t n = 0;
    for (; !rs.eof(); rs.move_next()) {
        for (std::size_t c = 0; c < rs.column_count(); ++c) (void)rs.field(c);
        ++n;
    }
    return n;
}

// The invoice list: each invoice's first line, its customer, its first
// return and what every return of it gave back and took back, in
// ten-thousandths: each return line its share of its return's net (a line
// stored without it: its return's net, on the return's first line for the
// invoice) and its quantity.
const std::vector<std::string>& return_sums() {
    static const std::vector<std::string> sums{
        units("coalesce(k.rtn_net, CASE WHEN k.srno = (SELECT min(f.srno) FROM seles_return f WHERE "
              "f.seles_return_code = k.seles_return_code AND f.Sold_code = k.Sold_code) THEN k.net_amount END)"),
        units("k.rtn_qty")};
    return sums;
}

// What every supplier return of a purchase sent back, in ten-thousandths:
// each return's total and total quantity once, summed over its first line
// for the purchase (the lines read grouped by return, kSentBackOnceBy; a
// line of no return counts nothing).
const char* const kSentBackOnceBy = "puchase_return_code";
const std::vector<std::string>& sent_back_sums() {
    static const std::vector<std::string> sums{
        units("CASE WHEN k.puchase_return_code IS NOT NULL THEN k.Total_amount END"),
        units("CASE WHEN k.puchase_return_code IS NOT NULL THEN k.total_qty END")};
    return sums;
}

std::string invoice_list_sql(const std::string& where, bool every_invoice) {
    return doc_list_sql("sale_invoice", "sales_invoice",
                        "d.sales_invoice, d.[date], d.[time], d.amount, d.tex_amount, d.gross_sell, d.less_discount, "
                        "d.net_sale_amount",
                        "cu_code", "new_custem1", "custem_code", "newcustem", "sales_invoice", "seles_return",
                        "Sold_code", "l.seles_return_code, l.[date]", where, every_invoice, return_sums());
}

// Reads every row of the invoice list: the rows and the refunds' total, as
// the window's count and its return total show them.
std::string bare_invoice_list(const std::string& where, const db::Params& p, bool every_invoice) {
    auto rs = database::conn().query_long(invoice_list_sql(where, every_invoice), p);
    std::size_t n = 0;
    rt::Currency refunds;
    const std::size_t refunds_at = rs.column_count() - 2;
    for (; !rs.eof(); rs.move_next()) {
        for (std::size_t c = 0; c < rs.column_count(); ++c) (void)rs.field(c);
        refunds += from_units(rs.field(refunds_at));
        ++n;
    }
    return std::to_string(n) + " " + rt::format_number(refunds, "#,###.00");
}

// A list window whose opening lists every document: opened, its list
// filled to its end as the program fills it (its first rows in the load,
// the rest a step at a time from the event loop, the window painted
// between the steps), and closed.
// `total`, when given: a total label whose caption follows the count.
template <class Window>
std::string open_list(Window& (*window)(), const char* list, const char* total = nullptr) {
    logged_in();
    ui::fill_lists_from_event_loop_in_test_mode(true);
    auto& f = shown(window());
    ui::ListView& lv = list_view(f, list);
    while (lv.filling()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    ui::fill_lists_from_event_loop_in_test_mode(false);
    std::string rows = std::to_string(lv.Count());
    if (total) rows += " " + static_cast<ui::Label*>(f.control(total))->Caption();
    f.Unload();
    settle();
    return rows;
}

}  // namespace

TAVRIN_BENCH_CASES(reports) {
    // ---- day end of the busiest day ----
    {
        bench::Case c;
        c.name = "day_end";
        c.runs = 15;
        c.setup = [](bench::Context&) {
            dates();
            logged_in();
            shown(frmday_end());
        };
        c.before = [](bench::Context&) { frmday_end().dtdate.setValue(dates().busy_day.add_days(-1)); };
        c.real = [](bench::Context&) {
            auto& f = frmday_end();
            pick_date(f.dtdate, rt::DateTime{dates().busy_day, {}});
            return f.labs.Caption();
        };
        c.bare = [](bench::Context&) {
            return rt::format_number(bare_period(dates().busy_day, dates().busy_day), "#,###.00") + "  ";
        };
        c.teardown = [](bench::Context&) { frmday_end().Unload(); };
        bench::add(std::move(c));
    }
    // ---- month end of the last whole month ----
    {
        bench::Case c;
        c.name = "month_end";
        c.runs = 15;
        c.setup = [](bench::Context&) {
            dates();
            logged_in();
            shown(frmmonth());
        };
        c.real = [](bench::Context&) {
            auto& f = frmmonth();
            f.dtfdate.setValue(dates().month_first);
            f.dtldate.setValue(dates().month_last);
            click(f.cmdSet);
            return f.labs.Caption();
        };
        c.bare = [](bench::Context&) {
            return rt::format_number(bare_period(dates().month_first, dates().month_last), "#,###.00") + " ";
        };
        c.teardown = [](bench::Context&) { frmmonth().Unload(); };
        bench::add(std::move(c));
    }
    // ---- gross profit of the last whole month ----
    {
        bench::Case c;
        c.name = "gross_profit";
        c.runs = 15;
        c.setup = [](bench::Context&) {
            dates();
            logged_in();
            shown(frmGross_Frofit_Report());
        };
        c.real = [](bench::Context&) {
            auto& f = frmGross_Frofit_Report();
            pick_date(f.dtfrange, rt::DateTime{dates().month_first, {}});
            pick_date(f.dtlrange, rt::DateTime{dates().month_last, {}});
            click(f.cmdset_date);
            return std::to_string(f.lvgross.Count());
        };
        c.bare = [](bench::Context&) {
            // each invoice's first line, its customer, its returns (once per
            // return), their cost and its own cost row
            const std::string sql =
                "SELECT f.sales_invoice, f.cu_code, f.[date], f.amount, f.tex_amount, f.gross_sell, f.less_discount, "
                "f.net_sale_amount, (SELECT c.newcustem FROM new_custem1 c WHERE c.srno = (SELECT min(c2.srno) FROM "
                "new_custem1 c2 WHERE c2.custem_code = f.cu_code)), (SELECT sum(r.net_amount) FROM seles_return r "
                "WHERE r.srno IN (SELECT min(r2.srno) FROM seles_return r2 WHERE r2.Sold_code = f.sales_invoice "
                "GROUP BY r2.seles_return_code)), (SELECT sum(k.total_cost) FROM sales_rtn_cost k WHERE k.sel_no = "
                "f.sales_invoice), (SELECT t.totoa_pur FROM cost_total t WHERE t.srno = (SELECT min(t2.srno) FROM "
                "cost_total t2 WHERE t2.sales_no = f.sales_invoice)) FROM (SELECT min(srno) AS first FROM sale_invoice "
                "WHERE " + own_days("[date]") + " GROUP BY sales_invoice) g JOIN sale_invoice f ON f.srno = g.first "
                "ORDER BY g.first";
            return std::to_string(read_all(sql, text(dates().month_first), text(dates().month_last)));
        };
        c.teardown = [](bench::Context&) { frmGross_Frofit_Report().Unload(); };
        bench::add(std::move(c));
    }
    // ---- the inventory list of every item (the window lists them as it opens) ----
    {
        bench::Case c;
        c.name = "inventory";
        c.runs = 7;
        c.setup = [](bench::Context&) { logged_in(); };
        c.real = [](bench::Context&) {
            logged_in();
            auto& f = shown(frmitem_inventry());
            const std::string items = f.labtotal_item.Caption();
            f.Unload();
            if (frmpb_loaded()) frmpb().Unload();
            settle();
            return items;
        };
        c.bare = [](bench::Context&) {
            std::int64_t items = 0;
            auto rs = database::conn().read(
                "SELECT n.Item_code, n.New_item, n.Sell_rate, n.ROL_Qty, n.lock, s.Qty, p.pur_cost, p.[date], l.[date] "
                "FROM new_item1 n LEFT JOIN stock1 s ON s.srno = (SELECT min(s2.srno) FROM stock1 s2 WHERE "
                "s2.Item_code = n.Item_code) LEFT JOIN purchase p ON p.srno = (SELECT p2.srno FROM purchase p2 WHERE "
                "p2.item_code = n.Item_code ORDER BY p2.purchse_code DESC, p2.srno DESC LIMIT 1) LEFT JOIN "
                "sale_invoice l ON l.srno = (SELECT max(l2.srno) FROM sale_invoice l2 WHERE l2.item = n.Item_code) "
                "ORDER BY n.srno");
            for (; !rs.eof(); rs.move_next()) {
                for (std::size_t col = 0; col < rs.column_count(); ++col) (void)rs.field(col);
                if (rt::cdbl(rs.field(std::size_t(0)).text_or("0")) > 100) ++items;
            }
            read_all("SELECT item_code, pur_qty, pur_cost, sell_cost FROM stock_replas1");
            return std::to_string(items);
        };
        bench::add(std::move(c));
    }
    // ---- the invoices of the last whole month ----
    {
        bench::Case c;
        c.name = "invoice_list";
        c.runs = 15;
        c.setup = [](bench::Context&) {
            dates();
            logged_in();
            shown(frmseles_invoice_report());  // opening lists every invoice (see invoice_list_open_all)
        };
        c.real = [](bench::Context&) {
            auto& f = frmseles_invoice_report();
            f.dtfrange.setValue(dates().month_first);
            f.dtlrange.setValue(dates().month_last);
            click(f.cmbset);
            return std::to_string(f.lvseles_invoice_renge.Count()) + " " + f.labseles_retun_amount.Caption();
        };
        c.bare = [](bench::Context&) {
            return bare_invoice_list("WHERE " + own_days("x.[date]"),
                                     db::params(text(dates().month_first), text(dates().month_last)), false);
        };
        c.teardown = [](bench::Context&) { frmseles_invoice_report().Unload(); };
        bench::add(std::move(c));
    }
    // ---- opening the invoice list: every invoice of the shop ----
    {
        bench::Case c;
        c.name = "invoice_list_open_all";
        c.runs = 3;
        c.real = [](bench::Context&) {
            return open_list(&frmseles_invoice_report, "lvseles_invoice_renge", "labseles_retun_amount");
        };
        c.bare = [](bench::Context&) { return bare_invoice_list("", {}, true); };
        bench::add(std::move(c));
    }
    // ---- opening the invoice list: its first rows, ready to show ----
    {
        bench::Case c;
        c.name = "invoice_list_first_rows";
        c.runs = 7;
        // the window loaded with the rows it shows first (the rest follow
        // from the event loop); timed to the end of its load, the rest of
        // the fill and the closing untimed
        c.real = [](bench::Context& ctx) {
            logged_in();
            const auto t0 = std::chrono::steady_clock::now();
            auto& f = frmseles_invoice_report();
            ctx.measured_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            const std::string first = f.labfrange.Caption();
            f.Unload();
            settle();
            return first;
        };
        // the statement's first thousand rows
        c.bare = [](bench::Context&) {
            auto rs = database::conn().query_long(invoice_list_sql("", true));
            std::string first = rs.eof() ? std::string() : rs.field(std::size_t(0)).text();
            for (int n = 0; n < 1000 && !rs.eof(); ++n, rs.move_next())
                for (std::size_t col = 0; col < rs.column_count(); ++col) (void)rs.field(col);
            return first;
        };
        bench::add(std::move(c));
    }
    // ---- every sales return, purchase and purchase return (the windows list them as they open) ----
    {
        bench::Case c;
        c.name = "return_list";
        c.runs = 7;
        c.real = [](bench::Context&) { return open_list(&frmsales_return_report, "lvseles_return"); };
        c.bare = [](bench::Context&) {
            return std::to_string(bare_doc_list(
                "seles_return", "seles_return_code",
                "d.seles_return_code, d.[date], d.[time], d.Total_amount, d.Adjustment, d.net_amount, d.total_qty",
                "cus_code", "new_custem1", "custem_code", "newcustem", "Sold_code", "sale_invoice", "sales_invoice",
                "l.sales_invoice, l.[date], l.net_sale_amount, l.total_qty", "", {}));
        };
        bench::add(std::move(c));
    }
    {
        bench::Case c;
        c.name = "purchase_list";
        c.runs = 7;
        c.real = [](bench::Context&) { return open_list(&frmpuchase_report, "lvpuchase_report"); };
        c.bare = [](bench::Context&) {
            return std::to_string(bare_doc_list(
                "purchase", "purchse_code", "d.purchse_code, d.[date], d.[time], d.Total_amount, d.total_qty",
                "suplier_code", "supplier1", "supplier_code", "supplier_name", "purchse_code", "puchase_return",
                "pur_supply", "l.puchase_return_code, l.[date]", "", {}, true, sent_back_sums(), kSentBackOnceBy));
        };
        bench::add(std::move(c));
    }
    {
        bench::Case c;
        c.name = "purchase_return_list";
        c.runs = 7;
        c.real = [](bench::Context&) { return open_list(&frmpur_rtn_report, "lvpur_rtn"); };
        c.bare = [](bench::Context&) {
            return std::to_string(bare_doc_list(
                "puchase_return", "puchase_return_code",
                "d.puchase_return_code, d.[date], d.[time], d.Total_amount, d.returnmoney, d.net_amount, d.total_qty",
                "suppli_code", "supplier1", "supplier_code", "supplier_name", "pur_supply", "purchase", "purchse_code",
                "l.purchse_code, l.[date], l.Total_amount, l.total_qty", "", {}));
        };
        bench::add(std::move(c));
    }
    // ---- the customers report of the last whole month ----
    {
        bench::Case c;
        c.name = "customers_month";
        c.runs = 7;
        c.setup = [](bench::Context&) {
            dates();
            logged_in();
            shown(frmCustomers_Report());
        };
        c.real = [](bench::Context&) {
            auto& f = frmCustomers_Report();
            f.dtfrange.setValue(dates().month_first);
            f.dtlrange.setValue(dates().month_last);
            click(f.cmbset);
            return std::to_string(f.lvcustam.Count());
        };
        c.bare = [](bench::Context&) {
            // the customers, and the invoices of the month and of the twelve
            // months to its end, each by its first line (every invoice's
            // lines are one run in this shop)
            const std::size_t n = read_all("SELECT custem_code, newcustem, address, cite, telephone, chack FROM "
                                           "new_custem1 ORDER BY srno");
            const std::string docs =
                "SELECT g.party, g.first, f.net_sale_amount, f.[date] FROM (SELECT cu_code AS party, min(srno) AS "
                "first FROM sale_invoice WHERE " + own_days("[date]") + " GROUP BY sales_invoice, cu_code) g JOIN "
                "sale_invoice f ON f.srno = g.first";
            const rt::Date end = dates().month_last;
            read_all(docs, text(dates().month_first), text(end));
            read_all(docs, text(rt::Date{end.year - 1, end.month, end.day}), text(end));
            return std::to_string(n);
        };
        c.teardown = [](bench::Context&) { frmCustomers_Report().Unload(); };
        bench::add(std::move(c));
    }
    // ---- the busiest item's movements over a year ----
    {
        bench::Case c;
        c.name = "item_movements";
        c.runs = 15;
        c.setup = [](bench::Context&) {
            dates();
            logged_in();
            auto& f = shown(frmitem_trance_report());
            f.dtfrange.setValue(dates().year_first);
            f.dtlrange.setValue(dates().year_last);
            type(f.txtcode, dates().busy_item);
        };
        c.real = [](bench::Context&) {
            auto& f = frmitem_trance_report();
            click(f.cmdSet);
            return std::to_string(f.lvtitm_trancection.Count());
        };
        c.bare = [](bench::Context&) {
            const std::string code = dates().busy_item, a = text(dates().year_first), b = text(dates().year_last);
            std::size_t n = 0;
            const char* tables[][2] = {
                {"purchase", "item_code"}, {"puchase_return", "itemcode"}, {"sale_invoice", "item"},
                {"seles_return", "item_code"}};
            for (const auto& t : tables) {
                n += read_all(std::string("SELECT * FROM ") + t[0] + " WHERE " + t[1] +
                                  " = ? AND " + own_days("[date]") + " ORDER BY srno",
                              code, a, b);
                read_all(std::string("SELECT * FROM ") + t[0] + " WHERE " + t[1] + " = ? AND [date] < ? AND " +
                             db::own_day_sql("[date]") + " ORDER BY srno DESC LIMIT 1",
                         code, a);
            }
            return std::to_string(n);
        };
        c.teardown = [](bench::Context&) { frmitem_trance_report().Unload(); };
        bench::add(std::move(c));
    }
}
