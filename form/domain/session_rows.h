#pragma once
// The rows a session leaves behind it: the "in" row of a log-in and the
// "Out" row of a log-out (`in_out`), and the action log (`sec_log`), one row
// per action of the main window while the stock-value warning shows.
#include <string>

#include "platform/rt/datetime.h"

namespace db { class Connection; }

namespace session_rows {

// `user` logged in (the name as he typed it) at `at`.
void log_in(db::Connection& c, const std::string& user, const rt::DateTime& at);
// `user` logged out at `at` (the exit, a backup that stops the data source,
// a new version started).
void log_out(db::Connection& c, const std::string& user, const rt::DateTime& at);
// One action of the main window (its name, "Sales Invoice" ...) at `at`.
void log_action(db::Connection& c, const std::string& action, const rt::DateTime& at);

}  // namespace session_rows
