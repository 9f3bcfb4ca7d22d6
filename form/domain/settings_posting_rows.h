#pragma once
// What the sources of settings_posting share, and no other module includes:
// a settings kind as rows of a table (its layout, its fields as texts and
// back), the row in force, this till's changes put into it, the refusals,
// and the save of a kind kept as a row per save. The saves themselves are
// by subject: settings_posting.cpp (the shop's details, general options,
// printers, cost-code letters, start numbers, backup options),
// settings_posting_tax.cpp, settings_posting_users.cpp (users, passwords,
// rights) and settings_posting_non_items.cpp.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/domain/doc_number.h"
#include "form/domain/settings_posting.h"
#include "platform/db/connection.h"
#include "platform/rt/number_rule.h"

namespace settings_posting {

// A save refused in `words`: what it holds breaks a rule (Invalid), or
// another till changed what it would change (Changed).
[[noreturn]] void refuse(std::string words);
[[noreturn]] void refuse_changed(std::string words);

// Nothing but blanks.
bool blank(const std::string& text);

// Characters of a UTF-8 text (a footer line's length as the user counts it).
std::size_t characters(const std::string& text);

// A rate: three integer digits, four decimals, 0 to 100.
const rt::NumberRule& rate_rule();

// A price: a money figure, an empty one 0.
std::optional<rt::Currency> price(const std::string& text);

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

bool same(Same how, const std::string& a, const std::string& b);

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

std::string bracketed(const char* column);

// The row in force as stored, none when the table has no row.
std::optional<Texts> row_in_force(db::Connection& c, const Layout& l);

// The row in force with this till's changes put in: every field whose value
// `now` changed from `was`, where the value stored now is still `was` (or
// already what this till wants). A field changed here that another till
// changed since refuses the save, naming it.
Texts put_changes(const Layout& l, const Texts& was, const Texts& now, const Texts& current);

// The rules of the row about to be stored (`check` raises as the rules of
// `now` do). `now` passed them, so a row that breaks one holds a value
// another till stored since the window read the row: refused naming the
// first such field.
void check_merged(const Layout& l, const Texts& was, const Texts& current, const std::function<void()>& check);

// A new row of the table: the fields, then the `extra` columns.
void insert_row(db::Connection& c, const Layout& l, const Texts& values,
                const std::vector<std::pair<const char*, db::Param>>& extra = {});

// The fields of `merged` that differ from `current` written in place; nothing
// when none does.
void update_changed(db::Connection& c, const Layout& l, const Texts& current, const Texts& merged,
                    const std::string& where);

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

}  // namespace settings_posting
