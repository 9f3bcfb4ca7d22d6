// The users, their passwords and their rights.
#include "form/domain/settings_posting.h"

#include <cctype>

#include "form/domain/doc_number.h"
#include "form/domain/refusal.h"
#include "form/domain/settings_posting_rows.h"
#include "platform/db/connection.h"
#include "platform/db/password.h"
#include "platform/rt/text.h"

namespace settings_posting {

// ---- users ------------------------------------------------------------------

UserSaved save_user(db::Connection& c, const std::string& user, const std::optional<std::string>& shown,
                    const std::string& name, const std::optional<std::string>& password) {
    // The row found decides the outcome: an existing user is renamed and `password` is ignored, a
    // missing one is created and needs it.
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
        // `shown` holds a value here, as the test above threw otherwise. When the name is
        // unchanged or already stored nothing is written, yet the answer is still Renamed.
        if (name != *shown && name != stored) c.exec("UPDATE setting_username SET name=? where username=?", name, user);
        tx.commit();
        return UserSaved::Renamed;
    }
    rs.close();
    if (!password) throw refusal::missing_row("User " + user + " is not in the user list");
    // One hash goes into both password columns, and change_password keeps them equal in the same
    // way.
    const std::string hash = db::hash_password(*password);
    c.exec("INSERT INTO setting_username (username, password, password1, name) VALUES (?, ?, ?, ?)", user, hash, hash,
           name);
    tx.commit();
    return UserSaved::Created;
}

// The old password is tested first, so a wrong one is reported before anything about the new one.
// The three early returns leave before the update, with nothing written.
PasswordChange change_password(db::Connection& c, const std::string& user, const std::string& old_password,
                               const std::string& new_password, const std::string& repeated) {
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    // Copied out so that the recordset ends with its block, before the update runs.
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

// Gives the first reason against the change, or none. save_rights asks twice, for the rights as
// typed and again for the merged ones. Admin editing his own rights passes the first test and then
// meets the rule on Settings below.
std::optional<RightsRefusal> rights_refusal(const std::string& by, const Rights& r) {
    // only Admin changes Admin; nobody raises his own rights
    if ((r.user == "Admin" && by != "Admin") || (r.user == by && by != "Admin")) return RightsRefusal::NotAllowed;
    for (const auto* group : {&r.display, &r.print, &r.edit})
        for (const Right& right : *group)
            if (blank(right.value)) return RightsRefusal::Unchosen;
    // the settings are saved by a user with "3 - Save" there; Admin keeps
    // it, so the shop always has someone who can
    if (r.user == "Admin") {
        // Starts false, so a list without a "sett" right is refused as well. Only the first
        // character counts: "3 - Save" passes, "2 - Display" does not.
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
    // An empty name would otherwise pass, as the loop has nothing to reject.
    if (column.empty()) return false;
    for (char ch : column)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) return false;
    return true;
}

// Runs before any statement is built from the names, in read_rights and save_rights alike; a
// column name cannot be bound as a parameter.
void check_columns(const Rights& r) {
    for (const auto* group : {&r.display, &r.print, &r.edit})
        for (const Right& right : *group)
            if (!plain_name(right.column)) throw rt::Error(5, "Invalid procedure call or argument", "rights");
}

// Columns, marks and values must grow in step, since the values are bound by position: the save
// number first, then the rights, the date and the user.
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

// `columns` supplies the user and the list of rights to read; its values are all replaced. The row
// with the highest save number is the one in force.
Rights read_rights(db::Connection& c, const Rights& columns) {
    check_columns(columns);
    Rights out = columns;
    for (const RightsTable& t : kRightsTables) {
        std::vector<Right>& group = out.*t.group;
        auto rs = c.read_first(std::string("select * from ") + t.table + " where username=? ORDER BY Srno DESC",
                               columns.user);
        for (Right& right : group) {
            // Without a row the defaults depend on the table: display rights get kNoDisplay,
            // except "back", which stays displayable, and print and edit rights get
            // kNoPrintOrEdit.
            if (rs.eof())
                right.value = &group == &out.display ? (right.column == "back" ? "2 - Display" : kNoDisplay)
                                                     : kNoPrintOrEdit;
            else
                right.value = rs.field(right.column).raw();
        }
    }
    return out;
}

// Carries the user's unsaved edits over onto freshly read rights. A box still as `shown` takes the
// stored value, an edited one keeps its own: shown "1", now "1" and stored "3" give "3", but now
// "2" stays "2".
Rights edited(const Rights& stored, const Rights& shown, const Rights& now) {
    Rights out = now;
    for (const RightsTable& t : kRightsTables) {
        std::vector<Right>& group = out.*t.group;
        const std::vector<Right>& s = stored.*t.group;
        const std::vector<Right>& w = shown.*t.group;
        // Rights are paired by position, so the three must list their columns in the same order;
        // the bounds stop at the shortest list.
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
    // Read after the turn and with the columns of `now`, so that `current`, `merged` and `now`
    // share their indexes in the loop below.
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
            // Where `was` has no matching column at this position, the stored value serves as the
            // base, so the right cannot count as changed elsewhere.
            const std::string before = i < w.size() && w[i].column == n[i].column ? w[i].value : cur[i].value;
            // Noted even for a right this till left alone: it does not refuse by itself, but
            // decides the wording if the merged rights break a rule.
            if (cur[i].value != before) elsewhere = true;
            if (n[i].value == before) continue;
            // Both tills changed this right, which is fine only if they chose the same value. From
            // "1", a stored "3" against "2" here is refused, while "3" on both sides goes through.
            if (cur[i].value != before && cur[i].value != n[i].value)
                refuse_changed(rights_changed_elsewhere(now.user));
            m[i].value = n[i].value;
        }
    }
    // the rows as stored pass the rules the rights shown passed; one that
    // does not holds another till's change
    if (const auto refusal = rights_refusal(by, merged)) {
        // `now` passed the same rules above, so a change from another till is the likelier cause
        // and the user is told to look again.
        if (elsewhere) refuse_changed(rights_changed_elsewhere(now.user));
        refuse(words(*refusal));
    }
    // the save number is taken here, so two tills never share one
    const db::Value last = c.scalar("select max(Srno) from pre_dis");
    const long long srno = db::own_whole_number(last) + 1;  // none yet: 1
    // One number, taken from pre_dis, marks the rows of all three tables. Rows are added rather
    // than updated; the new ones come into force because read_rights takes the highest number.
    for (const RightsTable& t : kRightsTables) insert_rights(c, t, srno, merged);
    tx.commit();
    return srno;
}

}  // namespace settings_posting
