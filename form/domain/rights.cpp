/*
 * Turns the session user's stored rights into yes-or-no answers: each check fetches a value
 * through newest and tests its leading character, so a missing value matches no level.
 */
#include "form/domain/rights.h"

#include <cctype>

#include "form/domain/database.h"
#include "form/domain/session.h"

namespace rights {

std::optional<db::Value> newest(const session::Session& s, const std::string& table, const std::string& column) {
    return s.right(table, column);
}

bool nobody_has_rights() { return db::own_whole_number(database::conn().scalar("select count(*) from pre_dis")) == 0; }

bool settings_without_rights(const std::string& user) {
    return user == "Admin" || nobody_has_rights();
}

// The fallback applies only when the row is missing: a row whose sett is empty refuses even
// "Admin".
bool may_save_settings(const session::Session& s) {
    auto sett = newest(s, "pre_dis", "sett");
    if (!sett) return settings_without_rights(s.user());
    const std::string right = sett->text_or("");
    return !right.empty() && right[0] == '3';
}

namespace {
// Gives 0, which equals no digit character, for no row and for empty text alike.
char first(const std::optional<db::Value>& v) {
    if (!v) return 0;
    const std::string t = v->text_or("");
    return t.empty() ? 0 : t[0];
}
}  // namespace

bool may_open(const session::Session& s, const std::string& display_column) {
    const char level = first(newest(s, "pre_dis", display_column));
    return level == '2' || level == '3';
}

// An empty value still counts towards rows, but not towards save or print. Shown "3 - Save" with
// print "2" gives save without print; with print "1" it gives both.
Document document(const std::optional<db::Value>& shown, const std::optional<db::Value>& print) {
    Document d;
    d.rows = shown.has_value() && print.has_value();
    d.save = first(shown) == '3';
    const char p = first(print);
    d.print = d.save && p >= '0' && p <= '9' && p != '2';
    return d;
}

Document document(const session::Session& s, const std::string& display_column, const std::string& print_column) {
    return document(newest(s, "pre_dis", display_column), newest(s, "pre_print", print_column));
}

}  // namespace rights
