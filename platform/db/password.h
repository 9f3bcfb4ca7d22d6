#pragma once
// Passwords are kept as salted slow hashes, never in clear text.
#include <string>

namespace db {

// A self-describing hash ("$argon2id$...") of a password.
std::string hash_password(const std::string& plain);
// True when `plain` is the password of `stored`. A stored value that is not
// a hash never verifies.
bool verify_password(const std::string& stored, const std::string& plain);
bool is_password_hash(const std::string& stored);
// A new random password for the first "Admin" (letters and digits).
std::string generate_password(int length = 12);

}  // namespace db
