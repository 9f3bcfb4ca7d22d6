#include "form/domain/settings_posting.h"

#include <cassert>
#include <cctype>

#include "form/domain/doc_number.h"
#include "form/domain/refusal.h"
#include "platform/db/connection.h"
#include "platform/db/password.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/text.h"

namespace settings_posting {

namespace {

[[noreturn]] void refuse(std::string words) { throw SaveRefused(RefusalKind::Invalid, std::move(words)); }

bool blank(const std::string& text) { return rt::trim(text).empty(); }

// Characters of a UTF-8 text (a footer line's length as the user counts it).
std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

// A rate: three integer digits, four decimals, 0 to 100.
const rt::NumberRule& rate_rule() {
    static const rt::NumberRule rule = [] {
        rt::NumberRule r = rt::number_rule(rt::NumberKind::Percent);
        r.decimals = 4;
        return r;
    }();
    return rule;
}

}  // namespace

// ---- the shop's details ---------------------------------------------------

bool save_shop_details(db::Connection& c, const ShopDetails& d) {
    if (blank(d.name)) refuse("The shop's name is blank: type it, then save");
    db::Transaction tx(c);
    const bool has_row = !c.read_first("select srno from Setting_detals").eof();
    if (has_row) {
        // every row (a shop from before kept one only by convention): readers
        // take whichever comes first
        c.exec("UPDATE Setting_detals SET Name = ?, Address1 = ?, Address2 = ?, T_No = ?, Fax = ?, Email = ?, web = ?",
               d.name, d.address1, d.address2, d.phone, d.fax, d.email, d.web);
    } else {
        if (blank(d.code)) refuse("The shop's code is blank: type it, then save");
        c.exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               d.code, d.name, d.address1, d.address2, d.phone, d.fax, d.email, d.web);
    }
    tx.commit();
    return !has_row;
}

// ---- general options ------------------------------------------------------

void save_general(db::Connection& c, const GeneralOptions& g) {
    if (g.cash_window != "YES" && g.cash_window != "NO")
        refuse("Choose YES or NO for the cash window, then save");
    for (const std::string* line : {&g.footer1, &g.footer2})
        if (characters(*line) > kFooterLineMax)
            refuse("A footer line holds at most " + std::to_string(kFooterLineMax) + " characters");
    c.exec("INSERT INTO setting_genaral (sele_money, line1, line2) VALUES (?, ?, ?)", g.cash_window, g.footer1,
           g.footer2);
}

// ---- printers ---------------------------------------------------------------

void save_printers(db::Connection& c, const Printers& p) {
    if (blank(p.pos)) refuse("Choose the POS printer, then press Save Print");
    c.exec("INSERT INTO setting_print (pos, report, cash) VALUES (?, ?, ?)", p.pos, p.report, p.cash);
}

// ---- tax --------------------------------------------------------------------

std::optional<rt::Currency> tax_rate(const std::string& text) {
    const std::string t = rt::trim(text);
    if (t.empty()) return std::nullopt;
    return rt::read_number(t, rate_rule());
}

std::optional<rt::Currency> tax_total_rate(const std::string& text) {
    static const rt::NumberRule rule = [] {
        rt::NumberRule r = rate_rule();
        r.max = rt::Currency(300);  // three rates of 0 to 100
        return r;
    }();
    const std::string t = rt::trim(text);
    if (t.empty()) return std::nullopt;
    return rt::read_number(t, rule);
}

std::optional<rt::Currency> shown_tax_total(const std::array<std::string, 3>& rates) {
    rt::Currency total;
    for (const std::string& r : rates) {
        if (blank(r)) continue;
        const auto rate = tax_rate(r);
        if (!rate) return std::nullopt;
        total += *rate;
    }
    return total;
}

rt::Currency save_tax(db::Connection& c, const Tax& t) {
    rt::Currency total;
    std::array<std::string, 3> stored;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& text = t.rates[i];
        if (blank(text)) refuse(std::string("Choose the rate of ") + kTaxNames[i] + " (0 when the shop charges none)");
        const auto rate = tax_rate(text);
        if (!rate)
            refuse(std::string("The rate of ") + kTaxNames[i] + ", \"" + text +
                   "\", is not a percentage from 0 to 100");
        stored[i] = rate->text();
        total += *rate;
    }
    assert(total >= rt::Currency(0) && total <= rt::Currency(300) && "three rates of 0 to 100");
    c.exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES (?, ?, ?, ?, ?)",
           t.on_top ? 1 : 2, stored[0], stored[1], stored[2], total.text());
    return total;
}

// ---- cost-code letters ------------------------------------------------------

void save_cost_letters(db::Connection& c, const std::array<std::string, 10>& letters, const rt::DateTime& at) {
    for (std::size_t n = 0; n < 10; ++n) {
        const std::string& l = letters[n];
        if (l.size() != 1 || !((l[0] >= 'A' && l[0] <= 'Z') || (l[0] >= 'a' && l[0] <= 'z')))
            refuse("Pick a letter for the digit " + std::to_string(n));
        for (std::size_t m = 0; m < n; ++m)
            if ((letters[m][0] | 0x20) == (l[0] | 0x20))
                refuse("The letter " + l + " stands for the digits " + std::to_string(m) + " and " +
                       std::to_string(n) + ": pick another letter for one of them");
    }
    db::Params values;
    for (const std::string& l : letters) values.push_back(db::param(l));
    values.push_back(db::param(rt::format_date(at.date, "yyyy/mm/dd")));
    values.push_back(db::param(rt::format_time(at.time, "hh:mm:ss")));
    c.execute("INSERT INTO setting_Charcter([0],[1],[2],[3],[4],[5],[6],[7],[8],[9],[date],[time]) "
              "VALUES(?,?,?,?,?,?,?,?,?,?,?,?)",
              values);
}

// ---- start numbers ----------------------------------------------------------

namespace {
// 1 to 9 digits, as the document numbering counts on.
bool plain_number(const std::string& t) {
    return !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == std::string::npos;
}
}  // namespace

void save_start_numbers(db::Connection& c, const StartNumbers& n) {
    const std::pair<const char*, const std::string*> numbers[] = {
        {"Sales Invoice", &n.sales_invoice}, {"Sales Return", &n.sales_return},
        {"Purcheses Supply", &n.purchase},   {"Purcheses Return", &n.purchase_return},
        {"Inventry Item", &n.item},          {"Customer Code", &n.customer},
        {"Supplyer Code", &n.supplier}};
    for (const auto& [name, number] : numbers)
        if (!plain_number(*number))
            refuse(std::string("The start number of ") + name + ", \"" + *number + "\", must be 1 to 9 digits");
    if (!(rt::Currency::parse(n.item) > rt::Currency(100))) refuse(kItemStartTooLow);
    db::Transaction tx(c);
    const bool has_row = !c.read_first("select Srno from setting_numer").eof();
    c.exec(has_row ? "UPDATE setting_numer SET [Sales Invoice] = ?, [Sales Return] = ?, [Purcheses Supply] = ?, "
                     "[Purcheses Return] = ?, [Inventry Item] = ?, [Customer Code] = ?, [Supplyer Code] = ? "
                     "WHERE Srno = (SELECT max(Srno) FROM setting_numer)"
                   : "INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], "
                     "[Purcheses Return], [Inventry Item], [Customer Code], [Supplyer Code]) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
           n.sales_invoice, n.sales_return, n.purchase, n.purchase_return, n.item, n.customer, n.supplier);
    tx.commit();
}

// ---- backup options ---------------------------------------------------------

void save_backup_options(db::Connection& c, const BackupOptions& o) {
    c.exec("INSERT INTO setting_backup (Backup1, backup2, ens_ask, sell_inv, file_qty, datapath, Auto_bak, "
           "auto_time, Auto_file) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
           o.folder1, o.folder2, o.exit_backup, o.invoice_backup, o.invoice_kept, o.data_folder, o.auto_backup,
           o.auto_time, o.auto_kept);
}

// ---- users ------------------------------------------------------------------

UserSaved save_user(db::Connection& c, const std::string& user, const std::string& name,
                    const std::optional<std::string>& password) {
    if (blank(user)) refuse("Choose the user, then save");
    if (blank(name)) refuse("Type the user's name, then save");
    db::Transaction tx(c);
    // a user never gets a second row: one who has a row by now (made at
    // another till, or by the save before) gets his name changed only
    const bool exists = !c.read_first("select username from setting_username where username=?", user).eof();
    if (exists) {
        c.exec("UPDATE setting_username SET name=? where username=?", name, user);
    } else {
        if (!password) throw missing_row("User " + user + " is not in the user list");
        const std::string hash = db::hash_password(*password);
        c.exec("INSERT INTO setting_username (username, password, password1, name) VALUES (?, ?, ?, ?)", user, hash,
               hash, name);
    }
    tx.commit();
    return exists ? UserSaved::Renamed : UserSaved::Created;
}

PasswordChange change_password(db::Connection& c, const std::string& user, const std::string& old_password,
                               const std::string& new_password, const std::string& repeated) {
    db::Transaction tx(c);
    std::string stored;
    {
        // no such user: 3021; a NULL password is none and never matches
        auto rs = c.read_first("select password from setting_username where username=?", user);
        stored = rs.field("password").text_or();
    }
    if (!db::verify_password(stored, old_password)) return PasswordChange::OldWrong;
    if (new_password.empty()) return PasswordChange::NewBlank;
    if (repeated != new_password) return PasswordChange::RepeatDiffers;
    const std::string hash = db::hash_password(new_password);
    c.exec("UPDATE setting_username SET password=?, password1=? WHERE username=?", hash, hash, user);
    tx.commit();
    return PasswordChange::Changed;
}

// ---- rights -----------------------------------------------------------------

const char* words(RightsRefusal r) {
    switch (r) {
    case RightsRefusal::NotAllowed: return "No Permission";
    case RightsRefusal::Unchosen: return "Choose a right in every box";
    case RightsRefusal::AdminKeepsSaving: return "Admin must keep the Save right of Settings";
    }
    return "No Permission";
}

std::optional<RightsRefusal> rights_refusal(const std::string& by, const Rights& r) {
    // only Admin changes Admin; nobody raises his own rights
    if ((r.user == "Admin" && by != "Admin") || (r.user == by && by != "Admin")) return RightsRefusal::NotAllowed;
    for (const auto* group : {&r.display, &r.print, &r.edit})
        for (const Right& right : *group)
            if (blank(right.value)) return RightsRefusal::Unchosen;
    // the settings are saved by a user with "3 - Save" there; Admin keeps
    // it, so the shop always has someone who can
    if (r.user == "Admin") {
        bool keeps = false;
        for (const Right& right : r.display)
            if (right.column == "sett") keeps = right.value.substr(0, 1) == "3";
        if (!keeps) return RightsRefusal::AdminKeepsSaving;
    }
    return std::nullopt;
}

namespace {
void insert_rights(db::Connection& c, const char* table, const char* srno_column, long long srno,
                   const std::vector<Right>& rights, const Rights& r) {
    std::string columns = srno_column, marks = "?";
    db::Params values{db::param(srno)};
    for (const Right& right : rights) {
        columns += ", [" + right.column + "]";
        marks += ", ?";
        values.push_back(db::param(right.value));
    }
    columns += ", [date], username";
    marks += ", ?, ?";
    values.push_back(db::param(rt::format_date(r.date, "yyyy/mm/dd")));
    values.push_back(db::param(r.user));
    c.execute(std::string("INSERT INTO ") + table + " (" + columns + ") VALUES (" + marks + ")", values);
}

// Column names come from the rights editor's own table of boxes; still,
// only plain names go into the statement.
bool plain_name(const std::string& column) {
    if (column.empty()) return false;
    for (char ch : column)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) return false;
    return true;
}
}  // namespace

long long save_rights(db::Connection& c, const std::string& by, const Rights& r) {
    if (const auto refusal = rights_refusal(by, r)) refuse(words(*refusal));
    for (const auto* group : {&r.display, &r.print, &r.edit})
        for (const Right& right : *group)
            if (!plain_name(right.column)) throw rt::Error(5, "Invalid procedure call or argument", "rights");
    db::Transaction tx(c);
    docno::wait_turn(c);
    // the save number is taken here, so two tills never share one
    const db::Value last = c.scalar("select max(Srno) from pre_dis");
    const long long srno = (last.is_null() ? 0 : static_cast<long long>(rt::val(last.raw()))) + 1;
    insert_rights(c, "pre_dis", "Srno", srno, r.display, r);
    insert_rights(c, "pre_print", "srno", srno, r.print, r);
    insert_rights(c, "pre_edit", "srno", srno, r.edit, r);
    tx.commit();
    return srno;
}

// ---- non-inventory items ----------------------------------------------------

namespace {
// A price is a money figure; an empty one is 0.
bool is_price(const std::string& text) {
    return text.empty() || rt::read_number(text, rt::number_rule(rt::NumberKind::Money)).has_value();
}

// A code of the non-inventory items: a number above 0, at most 100.
bool non_item_code(const std::string& code) {
    if (!rt::is_numeric(code)) return false;
    const double v = rt::cdbl(code);
    return v > 0 && v <= 100;
}

void check(const NonItem& item) {
    if (!non_item_code(item.code)) refuse("The code \"" + item.code + "\" is no non-inventory code (1 to 100)");
    if (blank(item.name)) refuse("Item " + item.code + " has no name");
    if (!is_price(item.cost) || !is_price(item.sell))
        refuse("A price of item " + item.code + " is no money figure");
}

bool non_item_saved(db::Connection& c, const std::string& code) {
    return !c.read_first("select item_code from non_item where item_code=?", code).eof();
}

void update_item_row(db::Connection& c, const NonItem& item) {
    c.exec("UPDATE new_item1 SET New_item=?, Cost_rate=?, Sell_rate=? where Item_code=?", item.name, item.cost,
           item.sell, item.code);
}
}  // namespace

void save_non_items(db::Connection& c, const std::vector<NonItem>& items, const masters::SaveStamp& stamp) {
    for (const NonItem& item : items) check(item);
    db::Transaction tx(c);
    for (const NonItem& item : items) {
        if (non_item_saved(c, item.code)) {
            c.exec("UPDATE non_item SET item=?, cost_price=?, sell_price=? where item_code=?", item.name, item.cost,
                   item.sell, item.code);
            update_item_row(c, item);
            continue;
        }
        c.exec("INSERT INTO non_item (item_code, item, cost_price, sell_price, [user], [date], [time]) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               item.code, item.name, item.cost, item.sell, stamp.user, stamp.date, stamp.time);
        // a code deleted here and entered again keeps its one item row
        if (!c.read_first("select Item_code from new_item1 where Item_code=?", item.code).eof()) {
            update_item_row(c, item);
            continue;
        }
        c.exec("INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock, Sell_rate, [user], "
               "[Date], [time]) VALUES (?, ?, '0', '0', ?, '0', ?, ?, ?, ?)",
               item.code, item.name, item.cost, item.sell, stamp.user, stamp.date, stamp.time);
    }
    tx.commit();
}

void edit_non_item(db::Connection& c, const NonItem& item) {
    check(item);
    db::Transaction tx(c);
    c.exec("UPDATE non_item SET item=?, cost_price=?, sell_price=? where item_code=?", item.name, item.cost,
           item.sell, item.code);
    update_item_row(c, item);
    tx.commit();
}

void delete_non_item(db::Connection& c, const std::string& code) {
    c.exec("DELETE FROM non_item where item_code=?", code);
}

}  // namespace settings_posting
