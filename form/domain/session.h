#pragma once
// Who is using the program: the user who logged in, the till this program
// is, and where his rights are read. The program holds one session: the
// login starts it, a second login replaces it, the log-out clears it.
// Windows read it through session::current() and show what it holds;
// postings and rights checks take it (or the user it names) as an argument,
// so they run with no window loaded.
#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/value.h"

namespace session {

class Session {
public:
    // Nobody logged in: no user, no till, no rights.
    Session() = default;
    // `user` at `till`; his rights are read from c.
    Session(db::Connection& c, std::string user, std::string till);

    const std::string& user() const { return user_; }
    const std::string& till() const { return till_; }
    bool logged_in() const { return !user_.empty(); }

    // The value of `column` in the user's newest row (by Srno) of the rights
    // table `table` (pre_dis, pre_print or pre_edit), or nothing when he has
    // no row there or nobody is logged in. A NULL value comes back as a NULL
    // Value. Any other table, or a column name that is not a plain name,
    // raises error 5.
    std::optional<db::Value> right(const std::string& table, const std::string& column) const;

private:
    db::Connection* connection_ = nullptr;
    std::string user_, till_;
};

// The program's session, for reading.
const Session& current();

// Changing the program's session: only the login and the log-out (and a
// test's set-up) do.
// `user` logged in at `till`: his session replaces the one before.
void start(db::Connection& c, const std::string& user, const std::string& till);
// The log-out: nobody is logged in afterwards.
void end();

}  // namespace session
