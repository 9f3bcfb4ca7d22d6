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
// How dear a new hash is to make. Interactive (the program's, always): a
// login answers at once, yet a stolen table is slow to attack. Lowest:
// libsodium's least time and memory, for the test programs built with the
// sanitizers, whose few hundred hashes otherwise took 64 MB and a sixth of
// a second each; a hash says its own cost, so either verifies under the
// other.
enum class PasswordCost { Interactive, Lowest };
void set_password_cost(PasswordCost cost);
PasswordCost password_cost();
// A new random password for the first "Admin" (letters and digits).
std::string generate_password(int length = 12);

}  // namespace db
