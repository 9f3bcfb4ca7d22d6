#include "form/domain/session_rows.h"

#include "platform/db/connection.h"

namespace session_rows {

namespace {
std::string date_of(const rt::DateTime& at) { return rt::format_date(at.date, "yyyy/mm/dd"); }
std::string time_of(const rt::DateTime& at) { return rt::format_time(at.time, "hh:mm:ss"); }
}  // namespace

// Each row is one statement on its own, outside any transaction: its first
// statement is its write, so it waits for another till's short write as a
// save that takes its turn does (doc_number::wait_turn), without moving the turn
// (a log row is no save: a backup taken before it stays the shop's whole
// state but for the logs).

void log_in(db::Connection& c, const std::string& user, const rt::DateTime& at) {
    c.exec("INSERT INTO in_out (username, in_out, [date], [time]) VALUES (?, 'in', ?, ?)", user, date_of(at),
           time_of(at));
}

void log_out(db::Connection& c, const std::string& user, const rt::DateTime& at) {
    c.exec("INSERT INTO in_out (username, in_out, [date], [time]) VALUES (?, 'Out', ?, ?)", user, date_of(at),
           time_of(at));
}

void log_action(db::Connection& c, const std::string& action, const rt::DateTime& at) {
    c.exec("INSERT INTO sec_log ([date], [time], name) VALUES (?, ?, ?)", date_of(at), time_of(at), action);
}

}  // namespace session_rows
