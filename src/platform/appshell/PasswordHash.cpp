/*
 * Hashes passwords with libsodium and checks them against stored hashes; both paths first
 * initialise the library and encode the password as UTF-8, which must stay the same in both or
 * existing hashes stop matching.
 */
#include "PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace orvex::appshell {

namespace {

void initSodium()
{
    // Runs once, on first use; a failure is remembered, so later calls throw too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

HashCost g_cost = HashCost::Interactive;

} // namespace

void setPasswordHashCost(HashCost cost) { g_cost = cost; }

HashCost passwordHashCost() { return g_cost; }

QString hashPassword(const QString& password)
{
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          g_cost == HashCost::Minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          g_cost == HashCost::Minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("the password could not be hashed");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& password, const QString& storedHash)
{
    // STRBYTES counts the closing zero byte, so a text of that length or more cannot be a hash and
    // is refused before the library is called.
    if (storedHash.isEmpty() || storedHash.size() >= int(crypto_pwhash_STRBYTES))
        return false;
    initSodium();
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size()))
        == 0;
}

} // namespace orvex::appshell
