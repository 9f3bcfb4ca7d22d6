#include "form/domain/settings_posting.h"

#include <cassert>
#include <cctype>
#include <functional>

#include "form/domain/doc_number.h"
#include "form/domain/refusal.h"
#include "platform/db/connection.h"
#include "platform/db/password.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/text.h"

namespace settings_posting {

namespace {

[[noreturn]] void refuse(std::string words) {
    throw refusal::SaveRefused(refusal::RefusalKind::Invalid, std::move(words));
}
[[noreturn]] void refuse_changed(std::string words) {
    throw refusal::SaveRefused(refusal::RefusalKind::Changed, std::move(words));
}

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

// A price: a money figure, an empty one 0.
std::optional<rt::Currency> price(const std::string& text) {
    if (text.empty()) return rt::Currency();
    return rt::read_number(text, rt::number_rule(rt::NumberKind::Money));
}

// ---- the fields of a settings row ---------------------------------------------
//
// A settings kind as rows of a table: its columns, in the order of the kind's
// fields, each with the words that name it to the user and how two values
// of it compare. The values travel as texts (a NULL as "").

using Texts = std::vector<std::string>;

enum class Same {
    Text,  // the same text
    Rate,  // the same percentage (5 and "5.0"), else the same trimmed text
};

bool same(Same how, const std::string& a, const std::string& b) {
    if (how == Same::Rate) {
        const auto x = tax_rate(a), y = tax_rate(b);
        if (x && y) return *x == *y;
        return rt::trim(a) == rt::trim(b);
    }
    return a == b;
}

struct Field {
    const char* column;
    std::string name;
    Same how = Same::Text;
};

struct Layout {
    const char* table;
    const char* newest_first;  // the ORDER BY that puts the row in force first
    std::vector<Field> fields;
};

std::string bracketed(const char* column) { return std::string("[") + column + "]"; }

// The row in force as stored, none when the table has no row.
std::optional<Texts> row_in_force(db::Connection& c, const Layout& l) {
    std::string list;
    for (const Field& f : l.fields) list += (list.empty() ? "" : ", ") + bracketed(f.column);
    auto rs = c.read_first("SELECT " + list + " FROM " + l.table + " ORDER BY " + l.newest_first);
    if (rs.eof()) return std::nullopt;
    Texts out;
    for (const Field& f : l.fields) out.push_back(rs.field(f.column).raw());
    return out;
}

// The row in force with this till's changes put in: every field whose value
// `now` changed from `was`, where the value stored now is still `was` (or
// already what this till wants). A field changed here that another till
// changed since refuses the save, naming it.
Texts put_changes(const Layout& l, const Texts& was, const Texts& now, const Texts& current) {
    Texts out = current;
    for (std::size_t i = 0; i < l.fields.size(); ++i) {
        const Same how = l.fields[i].how;
        if (same(how, now[i], was[i])) continue;
        if (!same(how, current[i], was[i]) && !same(how, current[i], now[i]))
            refuse_changed(changed_elsewhere(l.fields[i].name));
        out[i] = now[i];
    }
    return out;
}

// The rules of the row about to be stored (`check` raises as the rules of
// `now` do). `now` passed them, so a row that breaks one holds a value
// another till stored since the window read the row: refused naming the
// first such field.
void check_merged(const Layout& l, const Texts& was, const Texts& current, const std::function<void()>& check) {
    try {
        check();
    } catch (const refusal::SaveRefused&) {
        for (std::size_t i = 0; i < l.fields.size(); ++i)
            if (!same(l.fields[i].how, current[i], was[i])) refuse_changed(changed_elsewhere(l.fields[i].name));
        throw;
    }
}

// A new row of the table: the fields, then the `extra` columns.
void insert_row(db::Connection& c, const Layout& l, const Texts& values,
                const std::vector<std::pair<const char*, db::Param>>& extra = {}) {
    std::string columns, marks;
    db::Params params;
    for (std::size_t i = 0; i < l.fields.size(); ++i) {
        columns += (i ? ", " : "") + bracketed(l.fields[i].column);
        marks += i ? ", ?" : "?";
        params.push_back(db::param(values[i]));
    }
    for (const auto& [column, value] : extra) {
        columns += ", " + bracketed(column);
        marks += ", ?";
        params.push_back(value);
    }
    c.execute(std::string("INSERT INTO ") + l.table + " (" + columns + ") VALUES (" + marks + ")", params);
}

// The fields of `merged` that differ from `current` written in place; nothing
// when none does.
void update_changed(db::Connection& c, const Layout& l, const Texts& current, const Texts& merged,
                    const std::string& where) {
    std::string set;
    db::Params params;
    for (std::size_t i = 0; i < l.fields.size(); ++i) {
        if (merged[i] == current[i]) continue;
        set += (set.empty() ? "" : ", ") + bracketed(l.fields[i].column) + " = ?";
        params.push_back(db::param(merged[i]));
    }
    if (set.empty()) return;
    c.execute(std::string("UPDATE ") + l.table + " SET " + set + where, params);
}

// Each settings kind: its layout, and its fields as texts and back.
template <class T>
struct Kind;

template <>
struct Kind<ShopDetails> {
    static const Layout& layout() {
        static const Layout l{"Setting_detals",
                              "srno",
                              {{"Code", "The shop's code"},
                               {"Name", "The shop's name"},
                               {"Address1", "Address 1"},
                               {"Address2", "Address 2"},
                               {"T_No", "The telephone number"},
                               {"Fax", "The fax number"},
                               {"Email", "The e-mail address"},
                               {"web", "The web address"}}};
        return l;
    }
    static Texts texts(const ShopDetails& d) {
        return {d.code, d.name, d.address1, d.address2, d.phone, d.fax, d.email, d.web};
    }
    static ShopDetails from(const Texts& t) { return {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]}; }
};

template <>
struct Kind<GeneralOptions> {
    static const Layout& layout() {
        static const Layout l{"setting_genaral",
                              "srno DESC",
                              {{"sele_money", "The cash window option"},
                               {"line1", "Footer line 1"},
                               {"line2", "Footer line 2"}}};
        return l;
    }
    static Texts texts(const GeneralOptions& g) { return {g.cash_window, g.footer1, g.footer2}; }
    static GeneralOptions from(const Texts& t) { return {t[0], t[1], t[2]}; }
};

template <>
struct Kind<Printers> {
    static const Layout& layout() {
        static const Layout l{"setting_print",
                              "srno DESC",
                              {{"pos", "The POS printer"}, {"report", "The report printer"}, {"cash", "The cash drawer"}}};
        return l;
    }
    static Texts texts(const Printers& p) { return {p.pos, p.report, p.cash}; }
    static Printers from(const Texts& t) { return {t[0], t[1], t[2]}; }
};

template <>
struct Kind<Tax> {
    static const Layout& layout() {
        static const Layout l{"setting_tax",
                              "srno DESC",
                              {{"tax_vaile", "The way the tax is charged"},
                               {"tax1", kTaxNames[0], Same::Rate},
                               {"tax2", kTaxNames[1], Same::Rate},
                               {"tax3", kTaxNames[2], Same::Rate}}};
        return l;
    }
    static Texts texts(const Tax& t) {
        const char* mode = t.mode == TaxMode::OnTop ? "1" : t.mode == TaxMode::Included ? "2" : "";
        return {mode, t.rates[0], t.rates[1], t.rates[2]};
    }
    static Tax from(const Texts& t) {
        const TaxMode mode = t[0] == "1" ? TaxMode::OnTop : t[0] == "2" ? TaxMode::Included : TaxMode::Unchosen;
        return {mode, {t[1], t[2], t[3]}};
    }
};

template <>
struct Kind<Letters> {
    static const Layout& layout() {
        static const Layout l = [] {
            static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
            Layout out{"setting_Charcter", "srno DESC", {}};
            for (const char* d : digits) out.fields.push_back({d, std::string("The letter of the digit ") + d});
            return out;
        }();
        return l;
    }
    static Texts texts(const Letters& l) { return Texts(l.begin(), l.end()); }
    static Letters from(const Texts& t) {
        Letters out;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = t[i];
        return out;
    }
};

template <>
struct Kind<StartNumbers> {
    static const Layout& layout() {
        static const Layout l = [] {
            static const char* const columns[] = {"Sales Invoice", "Sales Return",  "Purcheses Supply", "Purcheses Return",
                                                  "Inventry Item", "Customer Code", "Supplyer Code"};
            Layout out{"setting_numer", "Srno DESC", {}};
            for (const char* c : columns) out.fields.push_back({c, std::string("The start number of ") + c});
            return out;
        }();
        return l;
    }
    static Texts texts(const StartNumbers& n) {
        return {n.sales_invoice, n.sales_return, n.purchase, n.purchase_return, n.item, n.customer, n.supplier};
    }
    static StartNumbers from(const Texts& t) { return {t[0], t[1], t[2], t[3], t[4], t[5], t[6]}; }
};

template <>
struct Kind<BackupOptions> {
    static const Layout& layout() {
        static const Layout l{"setting_backup",
                              "Srno DESC",
                              {{"Backup1", "Backup Path 1"},
                               {"backup2", "Backup Path 2"},
                               {"ens_ask", "The backup offered at the log-out"},
                               {"sell_inv", "The backup after each sale"},
                               {"file_qty", "The number of sale backups kept"},
                               {"datapath", "The database path"},
                               {"Auto_bak", "The automatic backup"},
                               {"auto_time", "The time of the automatic backup"},
                               {"Auto_file", "The number of automatic backups kept"}}};
        return l;
    }
    static Texts texts(const BackupOptions& o) {
        return {o.folder1,     o.folder2, o.exit_backup, o.invoice_backup, o.invoice_kept,
                o.data_folder, o.auto_backup, o.auto_time, o.auto_kept};
    }
    static BackupOptions from(const Texts& t) { return {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]}; }
};

template <class T>
const Layout& layout_of() {
    return Kind<T>::layout();
}
template <class T>
Texts texts_of(const T& v) {
    return Kind<T>::texts(v);
}

// The row in force, or `none` (the kind's values while it has no row).
template <class T>
T read_or(db::Connection& c, const T& none) {
    const auto row = row_in_force(c, layout_of<T>());
    return row ? Kind<T>::from(*row) : none;
}

// A save of a kind kept as a row per save: `check` (the kind's rules) on
// what the window shows, then, in one transaction after the turn, the row
// in force (read by `read`) with this till's changes put in, checked again
// and inserted as the newest row (with the `extra` columns). Gives it.
template <class T>
T save_newest(db::Connection& c, const T& was, const T& now, const std::function<void(const T&)>& check,
              const std::function<T(db::Connection&)>& read,
              const std::function<void(const Texts&)>& insert) {
    check(now);
    const Layout& l = layout_of<T>();
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    const Texts current = texts_of(read(c));
    const Texts before = texts_of(was);
    const Texts merged = put_changes(l, before, texts_of(now), current);
    const T saved = Kind<T>::from(merged);
    check_merged(l, before, current, [&] { check(saved); });
    insert(merged);
    tx.commit();
    return saved;
}

}  // namespace

std::string changed_elsewhere(const std::string& what) {
    return what + " was changed at another till: it is shown as it is now; make your change again";
}

template <class T>
T edited(const T& stored, const T& shown, const T& now) {
    const Texts s = texts_of(stored), w = texts_of(shown);
    Texts out = texts_of(now);
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] == w[i]) out[i] = s[i];
    return Kind<T>::from(out);
}
template ShopDetails edited(const ShopDetails&, const ShopDetails&, const ShopDetails&);
template GeneralOptions edited(const GeneralOptions&, const GeneralOptions&, const GeneralOptions&);
template Printers edited(const Printers&, const Printers&, const Printers&);
template Tax edited(const Tax&, const Tax&, const Tax&);
template Letters edited(const Letters&, const Letters&, const Letters&);
template StartNumbers edited(const StartNumbers&, const StartNumbers&, const StartNumbers&);
template BackupOptions edited(const BackupOptions&, const BackupOptions&, const BackupOptions&);

// ---- the shop's details ---------------------------------------------------

std::optional<ShopDetails> read_shop_details(db::Connection& c) {
    const auto row = row_in_force(c, layout_of<ShopDetails>());
    if (!row) return std::nullopt;
    return Kind<ShopDetails>::from(*row);
}

ShopDetails save_shop_details(db::Connection& c, const std::optional<ShopDetails>& was, const ShopDetails& now) {
    if (blank(now.name)) refuse("The shop's name is blank: type it, then save");
    const Layout& l = layout_of<ShopDetails>();
    const Texts empty(l.fields.size());
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    const auto row = row_in_force(c, l);
    const Texts current = row ? *row : empty;
    const Texts before = was ? texts_of(*was) : empty;
    Texts merged = put_changes(l, before, texts_of(now), current);
    if (row) merged[0] = current[0];  // a stored row keeps its code
    check_merged(l, before, current, [&] {
        if (blank(merged[1])) refuse("The shop's name is blank: type it, then save");
    });
    if (row) {
        // every row (a shop from before kept one only by convention): readers
        // take whichever comes first
        update_changed(c, l, current, merged, "");
    } else {
        if (blank(merged[0])) refuse("The shop's code is blank: type it, then save");
        insert_row(c, l, merged);
    }
    tx.commit();
    return Kind<ShopDetails>::from(merged);
}

// ---- general options ------------------------------------------------------

GeneralOptions read_general(db::Connection& c) { return read_or(c, GeneralOptions{}); }

GeneralOptions save_general(db::Connection& c, const GeneralOptions& was, const GeneralOptions& now) {
    return save_newest<GeneralOptions>(
        c, was, now,
        [](const GeneralOptions& g) {
            if (g.cash_window != "YES" && g.cash_window != "NO")
                refuse("Choose YES or NO for the cash window, then save");
            for (const std::string* line : {&g.footer1, &g.footer2})
                if (characters(*line) > kFooterLineMax)
                    refuse("A footer line holds at most " + std::to_string(kFooterLineMax) + " characters");
        },
        read_general, [&](const Texts& row) { insert_row(c, layout_of<GeneralOptions>(), row); });
}

// ---- printers ---------------------------------------------------------------

Printers read_printers(db::Connection& c) { return read_or(c, Printers{}); }

Printers save_printers(db::Connection& c, const Printers& was, const Printers& now) {
    return save_newest<Printers>(
        c, was, now,
        [](const Printers& p) {
            if (blank(p.pos)) refuse("Choose the POS printer, then press Save Print");
        },
        read_printers, [&](const Texts& row) { insert_row(c, layout_of<Printers>(), row); });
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

Tax read_tax(db::Connection& c) {
    auto row = row_in_force(c, layout_of<Tax>());
    if (!row) return {};
    // any stored mode but 1, an empty one too, is "included", as every sale
    // reads it
    (*row)[0] = rt::val((*row)[0]) == 1 ? "1" : "2";
    return Kind<Tax>::from(*row);
}

namespace {
void check_tax(const Tax& t) {
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& text = t.rates[i];
        if (blank(text)) refuse(std::string("Choose the rate of ") + kTaxNames[i] + " (0 when the shop charges none)");
        if (!tax_rate(text))
            refuse(std::string("The rate of ") + kTaxNames[i] + ", \"" + text + "\", is not a percentage from 0 to 100");
    }
    if (t.mode == TaxMode::Unchosen) refuse(kTaxModeUnchosen);
}
}  // namespace

Tax save_tax(db::Connection& c, const Tax& was, const Tax& now) {
    Tax stored;
    save_newest<Tax>(c, was, now, check_tax, read_tax, [&](const Texts& row) {
        const Tax t = Kind<Tax>::from(row);
        rt::Currency total;
        stored.mode = t.mode;
        for (std::size_t i = 0; i < 3; ++i) {
            const rt::Currency rate = *tax_rate(t.rates[i]);
            stored.rates[i] = rate.text();
            total += rate;
        }
        assert(total >= rt::Currency(0) && total <= rt::Currency(300) && "three rates of 0 to 100");
        c.exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES (?, ?, ?, ?, ?)",
               t.mode == TaxMode::OnTop ? 1 : 2, stored.rates[0], stored.rates[1], stored.rates[2], total.text());
    });
    return stored;
}

// ---- cost-code letters ------------------------------------------------------

Letters read_cost_letters(db::Connection& c) { return read_or(c, Letters{}); }

Letters save_cost_letters(db::Connection& c, const Letters& was, const Letters& now, const rt::DateTime& at) {
    return save_newest<Letters>(
        c, was, now,
        [](const Letters& letters) {
            for (std::size_t n = 0; n < 10; ++n) {
                const std::string& l = letters[n];
                if (l.size() != 1 || !((l[0] >= 'A' && l[0] <= 'Z') || (l[0] >= 'a' && l[0] <= 'z')))
                    refuse("Pick a letter for the digit " + std::to_string(n));
                for (std::size_t m = 0; m < n; ++m)
                    if ((letters[m][0] | 0x20) == (l[0] | 0x20))
                        refuse("The letter " + l + " stands for the digits " + std::to_string(m) + " and " +
                               std::to_string(n) + ": pick another letter for one of them");
            }
        },
        read_cost_letters,
        [&](const Texts& row) {
            insert_row(c, layout_of<Letters>(), row,
                       {{"date", db::param(rt::format_date(at.date, "yyyy/mm/dd"))},
                        {"time", db::param(rt::format_time(at.time, "hh:mm:ss"))}});
        });
}

// ---- start numbers ----------------------------------------------------------

namespace {
// 1 to 9 digits, as the document numbering counts on.
bool plain_number(const std::string& t) {
    return !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == std::string::npos;
}

void check_numbers(const StartNumbers& n) {
    const Layout& l = layout_of<StartNumbers>();
    const Texts numbers = texts_of(n);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (!plain_number(numbers[i]))
            refuse(l.fields[i].name + ", \"" + numbers[i] + "\", must be 1 to 9 digits");
    if (!(rt::Currency::parse(n.item) > rt::Currency(100))) refuse(kItemStartTooLow);
}
}  // namespace

StartNumbers read_start_numbers(db::Connection& c) { return read_or(c, StartNumbers{}); }

StartNumbers save_start_numbers(db::Connection& c, const StartNumbers& was, const StartNumbers& now) {
    check_numbers(now);
    const Layout& l = layout_of<StartNumbers>();
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    const auto row = row_in_force(c, l);
    const Texts current = row ? *row : Texts(l.fields.size());
    const Texts before = texts_of(was);
    const Texts merged = put_changes(l, before, texts_of(now), current);
    const StartNumbers saved = Kind<StartNumbers>::from(merged);
    check_merged(l, before, current, [&] { check_numbers(saved); });
    // the numbers in force are the newest row's: it is changed in place
    if (row)
        update_changed(c, l, current, merged, " WHERE Srno = (SELECT max(Srno) FROM setting_numer)");
    else
        insert_row(c, l, merged);
    tx.commit();
    return saved;
}

// ---- backup options ---------------------------------------------------------

BackupOptions read_backup_options(db::Connection& c) {
    return read_or(c, BackupOptions{"", "", "2 - No", "2 - No", "0", "", "2 - No", "12:00:00", "0"});
}

BackupOptions save_backup_options(db::Connection& c, const BackupOptions& was, const BackupOptions& now) {
    return save_newest<BackupOptions>(
        c, was, now, [](const BackupOptions&) {}, read_backup_options,
        [&](const Texts& row) { insert_row(c, layout_of<BackupOptions>(), row); });
}

// ---- users ------------------------------------------------------------------

UserSaved save_user(db::Connection& c, const std::string& user, const std::optional<std::string>& shown,
                    const std::string& name, const std::optional<std::string>& password) {
    if (blank(user)) refuse("Choose the user, then save");
    if (blank(name)) refuse("Type the user's name, then save");
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    // a user never gets a second row
    auto rs = c.read_first("select username, name from setting_username where username=?", user);
    if (!rs.eof()) {
        const std::string stored = rs.field("name").raw();
        rs.close();
        // made, or his name changed, at another till since the tab showed him
        if (!shown || (stored != *shown && stored != name)) refuse_changed(changed_elsewhere("User " + user));
        if (name != *shown && name != stored) c.exec("UPDATE setting_username SET name=? where username=?", name, user);
        tx.commit();
        return UserSaved::Renamed;
    }
    rs.close();
    if (!password) throw refusal::missing_row("User " + user + " is not in the user list");
    const std::string hash = db::hash_password(*password);
    c.exec("INSERT INTO setting_username (username, password, password1, name) VALUES (?, ?, ?, ?)", user, hash, hash,
           name);
    tx.commit();
    return UserSaved::Created;
}

PasswordChange change_password(db::Connection& c, const std::string& user, const std::string& old_password,
                               const std::string& new_password, const std::string& repeated) {
    db::Transaction tx(c);
    doc_number::wait_turn(c);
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

std::string rights_changed_elsewhere(const std::string& user) {
    return "The rights of " + user + " were changed at another till: they are shown as they are now; make your "
           "change again";
}

namespace {
// The three tables of rights, with the column of their save number and what
// a user without a row there has.
struct RightsTable {
    const char* table;
    const char* srno_column;
    std::vector<Right> Rights::*group;
};
const RightsTable kRightsTables[] = {
    {"pre_dis", "Srno", &Rights::display}, {"pre_print", "srno", &Rights::print}, {"pre_edit", "srno", &Rights::edit}};

// Column names come from the rights editor's own table of boxes; still,
// only plain names go into the statement.
bool plain_name(const std::string& column) {
    if (column.empty()) return false;
    for (char ch : column)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) return false;
    return true;
}

void check_columns(const Rights& r) {
    for (const auto* group : {&r.display, &r.print, &r.edit})
        for (const Right& right : *group)
            if (!plain_name(right.column)) throw rt::Error(5, "Invalid procedure call or argument", "rights");
}

void insert_rights(db::Connection& c, const RightsTable& t, long long srno, const Rights& r) {
    std::string columns = t.srno_column, marks = "?";
    db::Params values{db::param(srno)};
    for (const Right& right : r.*t.group) {
        columns += ", [" + right.column + "]";
        marks += ", ?";
        values.push_back(db::param(right.value));
    }
    columns += ", [date], username";
    marks += ", ?, ?";
    values.push_back(db::param(rt::format_date(r.date, "yyyy/mm/dd")));
    values.push_back(db::param(r.user));
    c.execute(std::string("INSERT INTO ") + t.table + " (" + columns + ") VALUES (" + marks + ")", values);
}
}  // namespace

Rights read_rights(db::Connection& c, const Rights& columns) {
    check_columns(columns);
    Rights out = columns;
    for (const RightsTable& t : kRightsTables) {
        std::vector<Right>& group = out.*t.group;
        auto rs = c.read_first(std::string("select * from ") + t.table + " where username=? ORDER BY Srno DESC",
                               columns.user);
        for (Right& right : group) {
            if (rs.eof())
                right.value = &group == &out.display ? (right.column == "back" ? "2 - Display" : kNoDisplay)
                                                     : kNoPrintOrEdit;
            else
                right.value = rs.field(right.column).raw();
        }
    }
    return out;
}

Rights edited(const Rights& stored, const Rights& shown, const Rights& now) {
    Rights out = now;
    for (const RightsTable& t : kRightsTables) {
        std::vector<Right>& group = out.*t.group;
        const std::vector<Right>& s = stored.*t.group;
        const std::vector<Right>& w = shown.*t.group;
        for (std::size_t i = 0; i < group.size() && i < s.size() && i < w.size(); ++i)
            if (group[i].value == w[i].value) group[i].value = s[i].value;
    }
    return out;
}

long long save_rights(db::Connection& c, const std::string& by, const Rights& was, const Rights& now) {
    if (const auto refusal = rights_refusal(by, now)) refuse(words(*refusal));
    check_columns(now);
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    const Rights current = read_rights(c, now);
    Rights merged = current;
    merged.date = now.date;
    bool elsewhere = false;  // a right another till changed since `was` was read
    for (const RightsTable& t : kRightsTables) {
        const std::vector<Right>& n = now.*t.group;
        const std::vector<Right>& w = was.*t.group;
        const std::vector<Right>& cur = current.*t.group;
        std::vector<Right>& m = merged.*t.group;
        for (std::size_t i = 0; i < n.size(); ++i) {
            const std::string before = i < w.size() && w[i].column == n[i].column ? w[i].value : cur[i].value;
            if (cur[i].value != before) elsewhere = true;
            if (n[i].value == before) continue;
            if (cur[i].value != before && cur[i].value != n[i].value)
                refuse_changed(rights_changed_elsewhere(now.user));
            m[i].value = n[i].value;
        }
    }
    // the rows as stored pass the rules the rights shown passed; one that
    // does not holds another till's change
    if (const auto refusal = rights_refusal(by, merged)) {
        if (elsewhere) refuse_changed(rights_changed_elsewhere(now.user));
        refuse(words(*refusal));
    }
    // the save number is taken here, so two tills never share one
    const db::Value last = c.scalar("select max(Srno) from pre_dis");
    const long long srno = (last.is_null() ? 0 : static_cast<long long>(rt::val(last.raw()))) + 1;
    for (const RightsTable& t : kRightsTables) insert_rights(c, t, srno, merged);
    tx.commit();
    return srno;
}

// ---- non-inventory items ----------------------------------------------------

namespace {
// A code of the non-inventory items: a number above 0, at most 100.
bool non_item_code(const std::string& code) {
    if (!rt::is_numeric(code)) return false;
    const double v = rt::cdbl(code);
    return v > 0 && v <= 100;
}

void check(const NonItem& item) {
    if (!non_item_code(item.code)) refuse("The code \"" + item.code + "\" is no non-inventory code (1 to 100)");
    if (blank(item.name)) refuse("Item " + item.code + " has no name");
    if (!price(item.cost) || !price(item.sell)) refuse("A price of item " + item.code + " is no money figure");
}

bool same_price(const std::string& a, const std::string& b) {
    const auto x = price(a), y = price(b);
    if (x && y) return *x == *y;
    return a == b;
}

// The three fields of an item: the column of `non_item`, the column of
// `new_item1`, and whether two values are the same.
struct ItemField {
    const char* non_item_column;
    const char* item_column;
    std::string NonItem::*value;
    bool is_price;
};
const ItemField kItemFields[] = {{"item", "New_item", &NonItem::name, false},
                                 {"cost_price", "Cost_rate", &NonItem::cost, true},
                                 {"sell_price", "Sell_rate", &NonItem::sell, true}};

bool same_field(const ItemField& f, const NonItem& a, const NonItem& b) {
    return f.is_price ? same_price(a.*f.value, b.*f.value) : a.*f.value == b.*f.value;
}

void update_item_row(db::Connection& c, const NonItem& item) {
    c.exec("UPDATE new_item1 SET New_item=?, Cost_rate=?, Sell_rate=? where Item_code=?", item.name, item.cost,
           item.sell, item.code);
}
}  // namespace

std::optional<NonItem> read_non_item(db::Connection& c, const std::string& code) {
    auto rs = c.read_first("select item, cost_price, sell_price from non_item where item_code=? ORDER BY srno", code);
    if (rs.eof()) return std::nullopt;
    return NonItem{code, rs.field("item").raw(), rs.field("cost_price").raw(), rs.field("sell_price").raw()};
}

std::string non_item_changed_elsewhere(const std::string& code) {
    return changed_elsewhere("Non-inventory item " + code);
}

void save_non_items(db::Connection& c, const std::vector<NonItem>& items, const master_posting::SaveStamp& stamp) {
    for (const NonItem& item : items) check(item);
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    for (const NonItem& item : items) {
        // entered here as a new item: one saved at another till since is
        // not written over
        if (read_non_item(c, item.code)) refuse_changed(non_item_changed_elsewhere(item.code));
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

void edit_non_item(db::Connection& c, const std::optional<NonItem>& was, const NonItem& now) {
    check(now);
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    const std::optional<NonItem> current = read_non_item(c, now.code);
    // saved, or taken off, at another till since the tab showed it
    if (!was || !current || was->code != now.code) refuse_changed(non_item_changed_elsewhere(now.code));
    std::string set_non_item, set_item;
    db::Params values;
    for (const ItemField& f : kItemFields) {
        if (same_field(f, now, *was)) continue;
        if (!same_field(f, *current, *was) && !same_field(f, *current, now))
            refuse_changed(non_item_changed_elsewhere(now.code));
        set_non_item += std::string(set_non_item.empty() ? "" : ", ") + f.non_item_column + "=?";
        set_item += std::string(set_item.empty() ? "" : ", ") + f.item_column + "=?";
        values.push_back(db::param(now.*f.value));
    }
    if (!values.empty()) {
        values.push_back(db::param(now.code));
        c.execute("UPDATE non_item SET " + set_non_item + " where item_code=?", values);
        c.execute("UPDATE new_item1 SET " + set_item + " where Item_code=?", values);
    }
    tx.commit();
}

void delete_non_item(db::Connection& c, const NonItem& shown) {
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    const std::optional<NonItem> current = read_non_item(c, shown.code);
    if (!current) refuse_changed(non_item_changed_elsewhere(shown.code));
    for (const ItemField& f : kItemFields)
        if (!same_field(f, *current, shown)) refuse_changed(non_item_changed_elsewhere(shown.code));
    c.exec("DELETE FROM non_item where item_code=?", shown.code);
    tx.commit();
}

}  // namespace settings_posting
