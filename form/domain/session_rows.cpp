#include "form/domain/session_rows.h"

#include "form/domain/doc_number.h"
#include "platform/db/connection.h"

namespace session_rows {

namespace {
std::string date_of(const rt::DateTime& at) { return rt::format_date(at.date, "yyyy/mm/dd"); }
std::string time_of(const rt::DateTime& at) { return rt::format_time(at.time, "hh:mm:ss"); }

// One row written after the save's turn, as every write of the shop takes
// it: another till's short write is waited for.
template <class... A> void write(db::Connection& c, const char* sql, const A&... values) {
    db::Transaction t(c);
    docno::wait_turn(c);
    c.exec(sql, values...);
    t.commit();
}
}  // namespace

void log_in(db::Connection& c, const std::string& user, const rt::DateTime& at) {
    write(c, "INSERT INTO in_out (username, in_out, [date], [time]) VALUES (?, 'in', ?, ?)", user, date_of(at),
          time_of(at));
}

void log_out(db::Connection& c, const std::string& user, const rt::DateTime& at) {
    write(c, "INSERT INTO in_out (username, in_out, [date], [time]) VALUES (?, 'Out', ?, ?)", user, date_of(at),
          time_of(at));
}

void log_action(db::Connection& c, const std::string& action, const rt::DateTime& at) {
    write(c, "INSERT INTO sec_log ([date], [time], name) VALUES (?, ?, ?)", date_of(at), time_of(at), action);
}

}  // namespace session_rows
