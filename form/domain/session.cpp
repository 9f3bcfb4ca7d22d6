/*
 * Holds the program's one session in a static object and reads a user's rights through its
 * connection. start and end assign a whole Session over that object, so a reference from current()
 * stays valid and shows the new state. right queries the database at each call and caches nothing.
 */
#include "form/domain/session.h"

#include <cctype>

#include "platform/rt/error.h"

namespace session {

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

Session& held() {
    static Session s;
    return s;
}

}  // namespace

// Only a pointer to c is kept, so c must outlive the session.
Session::Session(db::Connection& c, std::string user, std::string till)
    : connection_(&c), user_(std::move(user)), till_(std::move(till)) {}

std::optional<db::Value> Session::right(const std::string& table, const std::string& column) const {
    // SQL parameters stand for values, not names, so both names are checked before they are joined
    // into the statement.
    if (!is_rights_table(table) || !plain_name(column))
        throw rt::Error(5, "Invalid procedure call or argument", "rights");
    if (!connection_) return std::nullopt;
    auto rs = connection_->read("select [" + column + "] from " + table + " where username=? ORDER BY Srno DESC",
                                user_);
    if (rs.eof()) return std::nullopt;
    return rs.field(std::size_t(0));
}

const Session& current() { return held(); }

void start(db::Connection& c, const std::string& user, const std::string& till) { held() = Session(c, user, till); }

void end() { held() = Session(); }

}  // namespace session
