/*
 * Reads the purchase and purchase-return tables for the history lists and sends one chosen
 * document to the report engine. each_document cuts ordered rows into documents, and
 * returns_against works out how much of a purchase went back, building its per-return sums in
 * memory before adding them up. For a preview, may_preview checks the user's right, the supplier
 * look-ups tell whether an address exists, and preview picks the report file from that answer.
 * Nothing is cached here: each look-up queries the shared connection again.
 */
#include "form/common/shop_print.h"
#include "form/purchasing/purchase_history.h"

#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/domain/rights.h"
#include "form/domain/master_rows.h"
#include "form/common/shown_time.h"
#include "form/common/windows.h"
#include "platform/rt/shown.h"
#include "platform/db/number_bounds.h"

namespace purchase_history {

// Compares each number with that of the row before it, so the rows must arrive with a document's
// lines together: 7, 7, 8, 7 makes three calls, not two. `last` starts unset rather than empty, so
// a first row with an empty number still opens a document.
void each_document(db::Recordset& rows, const std::string& number_column,
                   const std::function<void(const db::Recordset&)>& document) {
    std::optional<std::string> last;
    for (; !rows.eof(); rows.move_next()) {
        const std::string number = rows.field(number_column).text_or("");
        if (last && *last == number) continue;
        last = number;
        document(rows);
    }
}


// A return made against several purchases gives each the part of its net
// amount that its own lines make of the return's lines; a return against
// this purchase alone counts whole.
Returns returns_against(const std::string& purchase_number) {
    Returns r;
    // The inner select finds the returns that touch this purchase, and the outer one fetches all
    // their lines, including those from other purchases, because the share needs the whole return
    // as its divisor. The srno order keeps a return's lines together and puts the newest return
    // last.
    auto rs = database::conn().read(
        "select puchase_return_code, pur_supply, rtn_qty, Rtn_rate, net_amount from puchase_return "
        "where puchase_return_code in "
        "(select puchase_return_code from puchase_return where pur_supply = ?) ORDER BY srno",
        purchase_number);
    struct Document {
        std::string number;
        rt::Currency net, own, all;
        bool others = false;
    };
    std::vector<Document> documents;
    db::FigureTally unknown;  // a figure no reader can use leaves the returned amount unknown
    const auto figure_of = [](const db::Value& v) { return db::known_figure_or_zero(v); };
    for (; !rs.eof(); rs.move_next()) {
        const std::string number = rs.field("puchase_return_code").text_or("");
        // The net amount is taken from the return's first row alone; adding it per line would
        // count it once for every line.
        if (documents.empty() || documents.back().number != number) {
            documents.push_back({number, figure_of(rs.field("net_amount")), {}, {}, false});
        }
        Document& d = documents.back();
        const rt::Currency line = db::checked_times(figure_of(rs.field("rtn_qty")), figure_of(rs.field("Rtn_rate")));
        d.all = db::checked_plus(d.all, line);
        if (rs.field("pur_supply").text_or("") == purchase_number) d.own = db::checked_plus(d.own, line);
        else d.others = true;
    }
    for (const Document& d : documents) {
        ++r.count;
        r.last_number = d.number;
        // With a net of 90, own lines of 60 and all lines of 100, this purchase gets 90 x 60 / 100
        // = 54. A mixed return whose lines sum to zero adds nothing, which avoids dividing by
        // zero, yet it is still in the count.
        if (!d.others) r.net = db::checked_plus(r.net, d.net);
        else if (d.all != rt::Currency()) r.net = db::checked_plus(r.net, d.net * d.own / d.all);
    }
    r.known = !unknown.incomplete();
    return r;
}

std::string Returns::net_cell() const { return known ? rt::shown_number(net, "#,###.00") : std::string(); }

std::string supplier_name(const std::string& code) {
    const auto supplier = master_rows::supplier_by_code(database::conn(), code);
    return supplier ? supplier->name : std::string();
}

namespace {
// Three answers: no supplier gives nothing, a supplier with an empty address gives false, any
// other gives true.
std::optional<bool> has_address(const std::optional<master_rows::Party>& supplier) {
    if (!supplier) return std::nullopt;
    return !supplier->address.empty();
}
}  // namespace

std::optional<bool> supplier_has_address_by_code(const std::string& code) {
    return has_address(master_rows::supplier_by_code(database::conn(), code));
}

std::optional<bool> supplier_has_address_by_name(const std::string& name) {
    return has_address(master_rows::supplier_by_name(database::conn(), name));
}

std::string date_text(const db::Value& v) { return v.text_or(""); }

std::string time_text(const db::Value& v) { return shown_time::cell(v); }

bool may_preview(const std::string& column) {
    const auto right = rights::newest(session::current(), "pre_print", column);
    if (!right) {
        show_error(rt::Error(rt::ErrNoCurrentRecord, "No current record"));
        return false;
    }
    const std::string t = right->text_or("");
    // The first character alone decides: "1" and "12" allow, while "2", "25", an empty value and a
    // letter refuse.
    return !t.empty() && t[0] >= '0' && t[0] <= '9' && t[0] != '2';
}

std::string selection(Document kind, const std::string& number) {
    if (kind == Document::Purchase) return "{purchase.purchse_code} =" + report::quote(number, '"');
    return "{puchase_return.puchase_return_code}  =" + report::quote(number, '"');
}

void preview(report::ReportEngine& engine, const shop::Shop& shop, Document kind, const std::string& number,
             bool has_address) {
    // The engine is filled completely before run_report, which works from the file, selection and
    // heading set here.
    engine.destination = report::Destination::Window;
    engine.window_maximized = true;
    if (kind == Document::Purchase)
        engine.report_file = has_address ? "D:\\tavrin\\Report\\purchase.rpt" : "D:\\tavrin\\Report\\purchase_a.rpt";
    else
        engine.report_file =
            has_address ? "D:\\tavrin\\Report\\purchase_rtn.rpt" : "D:\\tavrin\\Report\\purchase_rtn1.rpt";
    engine.selection_formula = selection(kind, number);
    put_shop_heading(engine, shop);
    choose_shop_printer(engine, shop);
    engine.run_report();
}

}  // namespace purchase_history
