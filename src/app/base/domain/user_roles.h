#pragma once

#include <QString>
#include <QStringList>

namespace qf::user_roles {

// The role names kept in a user's row. They are the stored values, so they
// never change wording; roles are compared exactly (letter case counts).
inline QString admin()
{
    return QStringLiteral("Admin");
}

inline QString treasurer()
{
    return QStringLiteral("Treasurer");
}

inline QString dataEntry()
{
    return QStringLiteral("Data Entry");
}

// Every role a user can be given, in the order they are offered.
inline QStringList all()
{
    return {admin(), treasurer(), dataEntry()};
}

// The role of nobody signed in: shown as such, and it opens what any role
// the program does not know opens.
inline QString noUser()
{
    return QStringLiteral("Unknown Role");
}

} // namespace qf::user_roles
