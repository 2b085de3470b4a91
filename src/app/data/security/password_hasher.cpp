/*
 * Hashes and checks passwords with libsodium, initialised once before either operation. verify()
 * picks one of two comparisons by the form of the stored value, and reports the match and the need
 * for a new hash separately, so a caller must test both before replacing anything.
 */
#include "data/security/password_hasher.h"

#include <sodium.h>

#include <QByteArray>

#include <mutex>
#include <stdexcept>

namespace qf {
namespace {

void initSodium()
{
    static std::once_flag once;
    // If the lambda throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw std::runtime_error("The password library could not be initialised.");
    });
}

} // namespace

QString PasswordHasher::hash(const QString &password)
{
    initSodium();
    QByteArray clear = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(out, clear.constData(), static_cast<unsigned long long>(clear.size()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Wiped before rc is tested, so the failure path clears this copy too.
    sodium_memzero(clear.data(), static_cast<size_t>(clear.size()));
    if (rc != 0)
        throw std::runtime_error("The password could not be protected (out of memory).");
    // The text is null-terminated ASCII that carries its own salt and limits, so verify() needs
    // nothing else.
    return QString::fromLatin1(out);
}

bool PasswordHasher::isHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

PasswordHasher::Verification PasswordHasher::verify(const QString &password, const QString &stored)
{
    initSodium();
    Verification result;
    QByteArray clear = password.toUtf8();
    if (!isHash(stored)) {
        // An older clear value: compare in constant time, then ask for a hash.
        const QByteArray expected = stored.toUtf8();
        // sodium_memcmp() takes one length for both buffers, so the sizes must be equal first.
        result.matched =
            expected.size() == clear.size() &&
            sodium_memcmp(expected.constData(), clear.constData(), static_cast<size_t>(clear.size())) == 0;
        result.needsRehash = true;
    } else {
        const QByteArray storedBytes = stored.toLatin1();
        result.matched = crypto_pwhash_str_verify(storedBytes.constData(), clear.constData(),
                                                  static_cast<unsigned long long>(clear.size())) == 0;
        // Nonzero covers both differing limits and a string libsodium cannot parse (-1).
        result.needsRehash =
            crypto_pwhash_str_needs_rehash(storedBytes.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                           crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
    }
    sodium_memzero(clear.data(), static_cast<size_t>(clear.size()));
    return result;
}

} // namespace qf
