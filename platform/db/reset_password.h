#pragma once
// Setting a new password for a user of an existing shop database, for the
// shop whose Admin password is lost ("tavrin-setup --reset-password USER").
// It works on the database file directly, so it grants nothing to whoever
// could not already change that file.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace db {

// Stores `password` for `user` (found ignoring case) in the database
// `file`, hashed as the login and change-password windows hash. Raises 53
// when the file is missing, 5 for an empty password and 3021 when the
// database has no such user. Returns the user's name as stored.
std::string reset_password(const std::string& file, const std::string& user, const std::string& password);
// The user's name as stored in the database `file`; raises as above for a
// missing file or user.
std::string shop_user(const std::string& file, const std::string& user);

// Reads a password from the terminal without echo; nothing when there is
// no terminal or the input ended.
using PasswordPrompt = std::function<std::optional<std::string>(const std::string& prompt)>;
std::optional<std::string> prompt_password_on_terminal(const std::string& prompt);

// The command: the new password comes from TAVRIN_ADMIN_PASSWORD when set,
// else it is asked twice through `prompt` and must match. Works on the file
// the data source names (shop_database_file). Returns the exit status (0
// done, 1 refused or failed, 2 when that file is not there); a file that
// is not there, or that this user may not read, is said as the program
// says it (unopenable_database).
int reset_password_command(const std::string& user, std::ostream& out, std::ostream& err,
                           const PasswordPrompt& prompt = prompt_password_on_terminal);

}  // namespace db
