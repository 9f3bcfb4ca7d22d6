#include "form/domain/settings_posting_rows.h"

#include "form/domain/refusal.h"
#include "platform/rt/text.h"

namespace settings_posting {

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

bool same(Same how, const std::string& a, const std::string& b) {
    if (how == Same::Rate) {
        const auto x = tax_rate(a), y = tax_rate(b);
        if (x && y) return *x == *y;
        return rt::trim(a) == rt::trim(b);
    }
    return a == b;
}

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
                const std::vector<std::pair<const char*, db::Param>>& extra) {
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

}  // namespace settings_posting
