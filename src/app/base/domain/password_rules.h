#pragma once

#include <QString>

namespace qf::password_rules {

// Every place that sets a password (setup, reset, change password) asks for
// at least this many characters after trimming.
inline constexpr int kMinimumLength = 6;

inline QString tooShortMessage()
{
    return QStringLiteral("Password must be at least 6 characters.");
}

inline QString mismatchMessage()
{
    return QStringLiteral("Passwords do not match.");
}

} // namespace qf::password_rules
