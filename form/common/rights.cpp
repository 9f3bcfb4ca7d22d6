/*
 * Turns the rights tables into yes or no answers for one user: may the settings be saved, and may
 * a document be saved or printed. The answers rest on newest, which takes the user's row with the
 * highest Srno, and on the first character of the value found there.
 */
#include "form/common/rights.h"

#include <cctype>

#include "form/common/Module1.h"

namespace rights {

namespace {
bool is_rights_table(const std::string& t) { return t == "pre_dis" || t == "pre_print" || t == "pre_edit"; }

// Column names come from the program's own tables of windows, never from a
// user; still, only plain names are put into the statement.
bool plain_name(const std::string& c) {
    if (c.empty()) return false;
    for (char ch : c)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) return false;
    return true;
}
}  // namespace

std::optional<db::Value> newest(const std::string& table, const std::string& column,
                                const std::string& user) {
    // Table and column become part of the statement's text, where a parameter cannot stand, so
    // both are checked first; the user name is bound.
    if (!is_rights_table(table) || !plain_name(column))
        throw rt::Error(5, "Invalid procedure call or argument", "rights");
    auto rs = conn().read("select [" + column + "] from " + table + " where username=? ORDER BY Srno DESC",
                          user);
    // No row gives nullopt, while a row holding NULL gives a null Value; callers treat the two
    // differently.
    if (rs.eof()) return std::nullopt;
    return rs.field(std::size_t(0));
}

bool nobody_has_rights() { return conn().scalar("select count(*) from pre_dis").val() == 0; }

bool settings_without_rights(const std::string& user) {
    return user == "Admin" || nobody_has_rights();
}

bool may_save_settings(const std::string& user) {
    auto sett = newest("pre_dis", "sett", user);
    // The exception for Admin counts only without a row; once Admin has one, its value decides.
    if (!sett) return settings_without_rights(user);
    const std::string right = sett->is_null() ? std::string() : sett->text();
    return !right.empty() && right[0] == '3';
}

namespace {
char first(const std::optional<db::Value>& v) {
    if (!v || v->is_null()) return 0;
    const std::string t = v->text();
    return t.empty() ? 0 : t[0];
}
}  // namespace

Document document(const std::optional<db::Value>& shown, const std::optional<db::Value>& print) {
    Document d;
    d.rows = shown.has_value() && print.has_value();
    d.save = first(shown) == '3';
    const char p = first(print);
    // Printing needs the save right too: "3" with "1" allows both, "3" with "2" only saving.
    d.print = d.save && p >= '0' && p <= '9' && p != '2';
    return d;
}

Document document(const std::string& display_column, const std::string& print_column, const std::string& user) {
    return document(newest("pre_dis", display_column, user), newest("pre_print", print_column, user));
}

}  // namespace rights
