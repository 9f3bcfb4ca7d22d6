#include "form/domain/shop.h"

#include <array>
#include <string>
#include <vector>

#include "form/domain/refusal.h"
#include "form/domain/settings_posting.h"
#include "platform/db/database.h"
#include "platform/rt/action.h"
#include "platform/rt/error.h"
#include "platform/rt/text.h"

namespace shop {

namespace {

// The program's shop as last read, and what it was read at.
struct Kept {
    std::shared_ptr<const Shop> shop;
    // the settings version when it was read; none: the data source keeps
    // none, and the shop is read at every use
    std::optional<std::int64_t> version;
    // the action in which the version was last asked (0: none)
    std::uint64_t checked_in = 0;
    // the connection's data source has no settings version (found at the
    // first ask after the connection was opened)
    bool without_version = false;
};
Kept g_kept;

// The one row of `settings_version`, by its key: the statement is kept
// compiled by the connection (a bound value), and its one row read to the
// end, so that it holds no read of the database open afterwards.
constexpr const char* kVersionSql = "SELECT version FROM settings_version WHERE srno = ?";

// The settings tables the shop is read from, each named once: a write of one
// moves the settings version (schema/014_settings_version.sql).
enum ShopTable { kDetails, kGeneral, kPrinters, kTax, kLetters };
constexpr std::array<const char*, 5> kShopTables = {"Setting_detals", "setting_genaral", "setting_print",
                                                    "setting_tax", "setting_Charcter"};
std::string from(ShopTable t) { return std::string(" from ") + kShopTables[t]; }

// The newest row of a settings history (the first row of `Setting_detals`).
template <class Fill>
void newest(db::Connection& c, const std::string& sql, Fill fill) {
    auto rs = c.read(sql);
    if (!rs.eof()) fill(rs);
}

// The tax part of the shop: the newest `setting_tax` row (a read kept
// compiled: every sale's posting makes it).
void read_tax(db::Connection& c, Shop& s) {
    static const std::string sql = "select total_tax, tax_vaile" + from(kTax) + " ORDER BY srno DESC";
    auto rs = c.read_first(sql);
    if (rs.eof()) return;
    s.tax_stored = true;
    s.tax_total = rs.field("total_tax").text_or("");
    s.tax_mode = rs.field("tax_vaile").text_or("");
}

}  // namespace

std::optional<CostLetters> read_cost_letters(db::Connection& c) {
    auto rs = c.read("select *" + from(kLetters) + " ORDER BY srno DESC");
    if (rs.eof()) return std::nullopt;
    CostLetters letters;
    bool any = false;
    for (int d = 0; d < 10; ++d) {
        // a letter left empty (NULL, as another tool may write it) is empty
        const db::Value v = rs.field(std::to_string(d));
        letters[std::size_t(d)] = v.is_null() ? std::string() : v.raw();
        any = any || !letters[std::size_t(d)]->empty();
    }
    // a row without any letter sets no cost code
    if (!any) return std::nullopt;
    return letters;
}

std::vector<std::string> shop_tables() { return {kShopTables.begin(), kShopTables.end()}; }

TaxRule tax_rule(const Shop& shop) {
    // no row, or a rate left empty (NULL, as another tool may write it):
    // the shop charges no tax
    if (!shop.tax_stored || rt::trim(shop.tax_total).empty()) return {};
    const auto rate = settings_posting::tax_total_rate(shop.tax_total);
    if (!rate) {
        const std::string stored = rt::trim(shop.tax_total);
        throw refusal::SaveRefused(refusal::RefusalKind::Missing,
                          "The shop's tax rate in the settings (Total Tax) is \"" + stored +
                              "\", which is no rate: save the tax again in the settings; no sale can be saved until then");
    }
    return {*rate, shop.tax_mode == "1"};
}

Shop read_shop(db::Connection& c) {
    Shop s;
    newest(c, "select *" + from(kDetails), [&](db::Recordset& rs) {
        s.code = rs.field("Code").text_or("");
        s.name = rs.field("Name").text_or("");
        s.address1 = rs.field("Address1").text_or("");
        s.address2 = rs.field("Address2").text_or("");
        s.phone = rs.field("T_No").text_or("");
        s.fax = rs.field("Fax").text_or("");
        s.email = rs.field("Email").text_or("");
        s.web = rs.field("web").text_or("");
    });
    newest(c, "select sele_money, line1, line2" + from(kGeneral) + " ORDER BY srno DESC", [&](db::Recordset& rs) {
        s.sales_through_cash_window = rs.field("sele_money").text_or("") == "YES";
        s.footer1 = rs.field("line1").text_or("");
        s.footer2 = rs.field("line2").text_or("");
    });
    newest(c, "select pos, report, cash" + from(kPrinters) + " ORDER BY srno DESC", [&](db::Recordset& rs) {
        s.pos_printer = rs.field("pos").text_or("");
        s.report_printer = rs.field("report").text_or("");
        s.cash_printer = rs.field("cash").text_or("");
    });
    read_tax(c, s);
    s.cost_letters = read_cost_letters(c);
    return s;
}

TaxRule read_tax_rule(db::Connection& c) {
    Shop tax;  // the tax part alone
    read_tax(c, tax);
    return tax_rule(tax);
}

std::optional<std::int64_t> read_settings_version(db::Connection& c) {
    db::Recordset rs = c.query(kVersionSql, db::params(1));
    if (rs.eof()) return std::nullopt;
    const db::Value v = rs.field(std::size_t(0));
    rs.move_next();
    if (v.is_null()) return std::nullopt;
    return db::own_whole_number(v);
}

namespace {
// The version through the program's connection; none (and none asked again
// until the connection is opened anew, db_connect) where the data source
// keeps none, and none while the connection is closed. A read that fails
// on a database that has the table is the failure of the action that asked
// (raised): the next action asks again.
std::optional<std::int64_t> program_settings_version(db::Connection& c) {
    if (g_kept.without_version || !c.is_open()) return std::nullopt;
    try {
        if (auto v = read_settings_version(c)) return v;
    } catch (const rt::Error&) {
        // no such table (a database of the shop's own server): the shop is
        // read at every use
        bool without_table = false;
        try {
            without_table = !db::has_table(c, "settings_version");
        } catch (const rt::Error&) {
        }
        if (!without_table) throw;
    }
    g_kept.without_version = true;
    return std::nullopt;
}
}  // namespace

std::shared_ptr<const Shop> current_shop() {
    const std::uint64_t action = rt::current_action();
    if (g_kept.shop && g_kept.version) {
        if (action != 0 && g_kept.checked_in == action) return g_kept.shop;
        if (program_settings_version(db::program_connection()) == g_kept.version) {
            g_kept.checked_in = action;
            return g_kept.shop;
        }
    }
    return reread_shop();
}

std::shared_ptr<const Shop> reread_shop() {
    db::Connection& c = db::program_connection();
    // the version first: a save that comes between is seen at the next ask
    const std::optional<std::int64_t> version = program_settings_version(c);
    auto shop = std::make_shared<const Shop>(read_shop(c));
    g_kept.shop = shop;
    g_kept.version = version;
    g_kept.checked_in = rt::current_action();
    return shop;
}

std::shared_ptr<const Shop> shop_as_read() { return g_kept.shop; }

void forget_shop() { g_kept = Kept{}; }

}  // namespace shop
