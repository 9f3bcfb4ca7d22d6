#include "form/domain/shop.h"

#include <chrono>

#include "platform/rt/action.h"



namespace {

std::optional<Shop> g_shop;
// The connection's data version when the shop was read (none where the data
// source keeps none: the shop is then read at every use).
std::optional<std::int64_t> g_read_at;
// The action in which the data version was last asked, and when: within one
// action (an event's handlers) it is asked once, for at most kCheckedFor.
std::uint64_t g_checked_in = 0;
std::chrono::steady_clock::time_point g_checked_at;
constexpr std::chrono::milliseconds kCheckedFor{250};

bool checked_in_this_action() {
    return g_checked_in != 0 && g_checked_in == rt::current_action() &&
           std::chrono::steady_clock::now() - g_checked_at < kCheckedFor;
}

void mark_checked() {
    g_checked_in = rt::current_action();
    g_checked_at = std::chrono::steady_clock::now();
}

// The newest row of a settings history (the first row of `Setting_detals`).
template <class Fill>
void newest(db::Connection& c, const std::string& sql, Fill fill) {
    auto rs = c.read(sql);
    if (!rs.eof()) fill(rs);
}

}  // namespace

std::optional<CostLetters> read_cost_letters(db::Connection& c) {
    auto rs = c.read("select * from setting_Charcter ORDER BY srno DESC");
    if (rs.eof()) return std::nullopt;
    CostLetters letters;
    for (int d = 0; d < 10; ++d) {
        const db::Value v = rs.field(std::to_string(d));
        if (!v.is_null()) letters[std::size_t(d)] = v.raw();
    }
    return letters;
}

TaxRule tax_rule(const Shop& shop) {
    return {rt::Currency::from_double(rt::val(shop.tax_total)), shop.tax_mode == "1"};
}

Shop read_shop(db::Connection& c) {
    Shop s;
    newest(c, "select * from Setting_detals", [&](db::Recordset& rs) {
        s.code = rs.field("Code").text_or("");
        s.name = rs.field("Name").text_or("");
        s.address1 = rs.field("Address1").text_or("");
        s.address2 = rs.field("Address2").text_or("");
        s.phone = rs.field("T_No").text_or("");
        s.fax = rs.field("Fax").text_or("");
        s.email = rs.field("Email").text_or("");
        s.web = rs.field("web").text_or("");
    });
    newest(c, "select sele_money, line1, line2 from setting_genaral ORDER BY srno DESC", [&](db::Recordset& rs) {
        s.sales_through_cash_window = rs.field("sele_money").text_or("") == "YES";
        s.footer1 = rs.field("line1").text_or("");
        s.footer2 = rs.field("line2").text_or("");
    });
    newest(c, "select pos, report, cash from setting_print ORDER BY srno DESC", [&](db::Recordset& rs) {
        s.pos_printer = rs.field("pos").text_or("");
        s.report_printer = rs.field("report").text_or("");
        s.cash_printer = rs.field("cash").text_or("");
    });
    newest(c, "select total_tax, tax_vaile from setting_tax ORDER BY srno DESC", [&](db::Recordset& rs) {
        s.tax_total = rs.field("total_tax").text_or("");
        s.tax_mode = rs.field("tax_vaile").text_or("");
    });
    s.cost_letters = read_cost_letters(c);
    return s;
}

const Shop& current_shop() {
    if (g_shop && g_read_at && checked_in_this_action()) return *g_shop;
    if (!g_shop || !g_read_at || db::program_connection().data_version() != g_read_at) return reread_shop();
    mark_checked();
    return *g_shop;
}

const Shop& reread_shop() {
    db::Connection& c = db::program_connection();
    // the version first: a save that comes between is seen at the next use
    g_read_at = c.data_version();
    g_checked_in = 0;
    g_shop = read_shop(c);
    mark_checked();
    return *g_shop;
}

void reread_cost_letters() {
    if (!g_shop) {
        reread_shop();
        return;
    }
    g_shop->cost_letters = read_cost_letters(db::program_connection());
}

void forget_shop() {
    g_shop.reset();
    g_read_at.reset();
    g_checked_in = 0;
}
