/*
 * Hashes and checks passwords with libsodium's string form, where each hash carries its own salt
 * and cost. Functions that call the library go through init() first. The cost in g_cost applies
 * only to hashes made after it is set.
 */
#include "platform/db/password.h"

#include <sodium.h>

#include "platform/rt/error.h"

namespace db {

namespace {
void init() {
    // A local static, so sodium_init runs once even with several threads. It returns 1 when
    // already initialised, which counts as success; after a failure each later call throws again.
    static bool ok = sodium_init() >= 0;
    if (!ok) throw rt::Error(7, "Out of memory", "libsodium");
}
PasswordCost g_cost = PasswordCost::Interactive;
}  // namespace

void set_password_cost(PasswordCost cost) { g_cost = cost; }
PasswordCost password_cost() { return g_cost; }

std::string hash_password(const std::string& plain) {
    init();
    char out[crypto_pwhash_STRBYTES];
    const bool lowest = g_cost == PasswordCost::Lowest;
    const unsigned long long ops = lowest ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = lowest ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, plain.data(), plain.size(), ops, mem) != 0)
        throw rt::Error(7, "Out of memory", "libsodium");
    return out;
}

bool is_password_hash(const std::string& stored) {
    return stored.rfind("$argon2", 0) == 0;
}

bool verify_password(const std::string& stored, const std::string& plain) {
    init();
    if (!is_password_hash(stored)) return false;
    return crypto_pwhash_str_verify(stored.c_str(), plain.data(), plain.size()) == 0;
}

std::string generate_password(int length) {
    init();
    // The look-alikes I, O, l, o, 0 and 1 are absent. The size less 1 keeps the closing NUL from
    // being drawn.
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    std::string s;
    for (int i = 0; i < length; ++i) s.push_back(alphabet[randombytes_uniform(sizeof alphabet - 1)]);
    return s;
}

}  // namespace db
