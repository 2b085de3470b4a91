#pragma once

#include <QString>

namespace qf {

// The password rule: users.password holds an Argon2id hash in PHC string form
// ("$argon2id$v=19$m=…,t=…,p=…$salt$hash", libsodium's interactive limits).
// A stored value without that form is an older clear value, compared
// directly and marked for replacement. Passwords never reach a log or message.
class PasswordHasher final
{
public:
    struct Verification {
        bool matched = false;
        // The stored value should be replaced by hash(password) once the
        // password matched: a clear value, or a hash with outdated limits.
        bool needsRehash = false;
    };

    // A new salted hash. Throws std::runtime_error when hashing fails (out of memory).
    static QString hash(const QString &password);
    static Verification verify(const QString &password, const QString &stored);
    // Whether a stored value has the hash form (as opposed to a clear value).
    static bool isHash(const QString &stored);
};

} // namespace qf
