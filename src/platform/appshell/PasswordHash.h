#pragma once

#include <QString>

namespace orvex::appshell {

// Passwords are kept only as salted slow hashes (libsodium crypto_pwhash_str,
// Argon2id). The stored text carries its own salt and cost parameters.

// A new hash of the password; differs from call to call. Throws
// std::runtime_error when the library cannot hash (out of memory).
QString hashPassword(const QString& password);

// True when the password matches the stored hash. An empty or malformed
// stored value (no password set yet) never matches.
bool verifyPassword(const QString& password, const QString& storedHash);

// The cost of new hashes. Tests use the minimum so that they run quickly; the
// program always uses the interactive cost. Verifying reads the cost from the
// stored hash, so hashes of either cost verify.
enum class HashCost { Interactive, Minimum };
void setPasswordHashCost(HashCost cost);
HashCost passwordHashCost();

} // namespace orvex::appshell
