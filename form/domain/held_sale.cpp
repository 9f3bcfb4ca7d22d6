#include "form/domain/held_sale.h"

#include "form/domain/doc_number.h"
#include "form/domain/document_figures.h"
#include "form/domain/refusal.h"
#include "form/domain/sale_posting.h"
#include "form/domain/shop.h"
#include "platform/rt/error.h"
#include "platform/rt/text.h"

namespace held_sale {

namespace {

// A figure as shown by the totals: "#,###.00" and one blank.
std::string shown(rt::Currency v) { return rt::format_number(v, "#,###.00") + " "; }

refusal::SaveRefused refused(std::string message) {
    return refusal::SaveRefused(refusal::RefusalKind::Invalid, std::move(message));
}


void delete_rows(db::Connection& c, const std::string& till, const std::vector<std::int64_t>& rows) {
    for (std::int64_t srno : rows) c.exec("DELETE FROM tempry_save_sales WHERE srno = ? AND till = ?", srno, till);
}

}  // namespace

void hold_sale(db::Connection& c, const HeldSale& sale, const std::string& till, const std::string& user,
               const std::vector<std::int64_t>& replacing) {
    if (sale.lines.empty()) throw refused("The sale has no lines: nothing was held");
    const auto discount = document_figures::listed_figure(sale.discount);
    if (!discount || *discount < rt::Currency()) throw refused("Discount Amount Not Vailed");
    std::vector<sale_posting::SaleLine> lines;
    for (const HeldLine& l : sale.lines) lines.push_back({l.code, l.qty, l.rate, l.avg, l.last});
    db::Transaction t(c);
    // the turn first, as a document save takes it: the rule is then read as
    // the save before this one left it, and another till's short write is
    // waited for, never met half-way as a busy database
    doc_number::wait_turn(c);
    // the figures by the rule in force when the sale is held
    const shop::TaxRule rule = shop::read_tax_rule(c);
    const auto figures = sale_posting::sale_figures(lines, *discount, rule);
    if (!figures) throw refused("The sale is too large to be held");
    if (figures->net < rt::Currency()) throw refused("Discount Amount Not Vailed");
    const std::string total = shown(figures->total), gross = shown(figures->gross), net = shown(figures->net),
                      rate = rule.rate.text();
    delete_rows(c, till, replacing);
    auto insert = c.prepare(
        "INSERT INTO tempry_save_sales (seles_inv, code, custem, addere, item_code, item_name, seles_qty, "
        "seles_rate, amount, avrg, last_cost, tota_sele_amt, tex, gorss, discoun, net_amount, till, user_name) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const HeldLine& l : sale.lines)
        insert.run(sale.number, sale.customer, sale.name, sale.address, l.code, l.name, l.qty, l.rate, l.amount, l.avg,
                   l.last, total, rate, gross, sale.discount, net, till, user);
    t.commit();
}

std::optional<Held> held_sale(db::Connection& c, const std::string& till, const std::string& user) {
    sale_posting::claim_unowned_held(c, till, user);
    auto rs = sale_posting::read_held(c, till);
    if (rs.eof()) return std::nullopt;
    Held held;
    const auto text = [&rs](const char* field) { return rs.field(field).text_or(""); };
    for (; !rs.eof(); rs.move_next()) {
        held.rows.push_back(db::own_whole_number(rs.field("srno")));
        // every row repeats the header: the last one read gives it
        held.sale.number = text("seles_inv");
        held.sale.customer = text("code");
        held.sale.name = text("custem");
        held.sale.address = text("addere");
        held.sale.discount = text("discoun");
        held.sale.lines.push_back({text("Item_code"), text("item_name"), text("seles_qty"), text("seles_rate"),
                                   text("amount"), text("avrg"), text("last_cost")});
    }
    return held;
}

void cancel_held(db::Connection& c, const std::string& till, const std::vector<std::int64_t>& rows) {
    db::Transaction t(c);
    doc_number::wait_turn(c);
    delete_rows(c, till, rows);
    t.commit();
}

}  // namespace held_sale
