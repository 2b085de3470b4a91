#pragma once

#include <QString>

namespace qf {

// The offline safeguard for resetting a password from the sign-in screen: a
// random key shown once at the end of setup. Only its Argon2id hash is kept,
// in settings.json, so the file alone does not let anyone reset an account.
class RecoveryKey final
{
public:
    // The settings key that holds the hash.
    static QString settingsKey();

    // 20 characters from a 32-letter alphabet without look-alikes (100 bits),
    // in four groups of five joined by "-": "ABCDE-FGHJK-LMNPQ-RSTUV".
    static QString generate();
    // What is compared: upper case, spaces and dashes removed, so a key typed
    // in lower case or without its dashes still counts.
    static QString normalized(const QString &typed);

    // Hash of the normalized key (slow by design; run it off the UI thread).
    static QString hash(const QString &key);
    // Whether the typed key matches a stored hash; a blank or non-hash stored
    // value matches nothing.
    static bool matches(const QString &typed, const QString &storedHash);

    // The hash stored in the settings file, empty when there is none.
    static QString storedHash();
    // Stores the hash of key in the settings file, keeping every other key.
    static void store(const QString &key);
    // Writes an already made hash into the settings file. Quick: a caller
    // hashes first (slow by design) and then reads and writes the settings in
    // one go, so a save of the settings made meanwhile is not written over.
    static void storeHash(const QString &keyHash);
};

} // namespace qf
