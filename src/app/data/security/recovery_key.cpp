/*
 * Makes a random key, reduces typed keys to one canonical form and keeps only the hash of that
 * form, through PasswordHasher and SettingsFile. Hashing and matching both go through
 * normalized(), so a change to that rule can leave hashes already stored without a matching key.
 */
#include "data/security/recovery_key.h"

#include "data/security/password_hasher.h"
#include "data/settings/settings_file.h"

#include <sodium.h>

#include <stdexcept>

namespace qf {
namespace {

// No 0/O or 1/I, so a key copied by hand from paper reads back unambiguously.
constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int kLength = 20;
constexpr int kGroup = 5;

} // namespace

QString RecoveryKey::settingsKey()
{
    return QStringLiteral("passwordRecoveryKeyHash");
}

QString RecoveryKey::generate()
{
    if (sodium_init() < 0)
        throw std::runtime_error("The secure random generator is not available.");
    QString key;
    for (int i = 0; i < kLength; ++i) {
        // A dash goes in before characters 5, 10 and 15, never at the end: 20 letters and 3 dashes
        // make 23.
        if (i > 0 && i % kGroup == 0)
            key.append(QLatin1Char('-'));
        // 32 letters: uniform without rejection sampling.
        key.append(QLatin1Char(kAlphabet[randombytes_uniform(32)]));
    }
    return key;
}

QString RecoveryKey::normalized(const QString &typed)
{
    QString result;
    for (const QChar c : typed) {
        if (c.isSpace() || c == QLatin1Char('-'))
            continue;
        result.append(c.toUpper());
    }
    return result;
}

QString RecoveryKey::hash(const QString &key)
{
    return PasswordHasher::hash(normalized(key));
}

bool RecoveryKey::matches(const QString &typed, const QString &storedHash)
{
    const QString key = normalized(typed);
    // The hash test matters because verify() would compare any other stored text directly, as a
    // clear value.
    if (key.isEmpty() || !PasswordHasher::isHash(storedHash))
        return false;
    return PasswordHasher::verify(key, storedHash).matched;
}

QString RecoveryKey::storedHash()
{
    return SettingsFile::readText(settingsKey());
}

void RecoveryKey::store(const QString &key)
{
    storeHash(hash(key));
}

void RecoveryKey::storeHash(const QString &keyHash)
{
    OrganizationSettings settings = SettingsFile::read();
    settings.setText(settingsKey(), keyHash);
    SettingsFile::write(settings);
}

} // namespace qf
