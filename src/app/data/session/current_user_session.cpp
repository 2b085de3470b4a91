/*
 * Holds one process-wide user and announces each assignment.
 */
#include "data/session/current_user_session.h"

namespace qf {

CurrentUserSession &CurrentUserSession::instance()
{
    static CurrentUserSession *session = new CurrentUserSession();
    return *session;
}

void CurrentUserSession::setCurrentUser(const std::optional<User> &user)
{
    // Assigned before the signal, so slots calling currentUser() see the new value; setting an
    // equal user signals too.
    m_currentUser = user;
    Q_EMIT currentUserChanged();
}

QString CurrentUserSession::fullName() const
{
    const QString name = m_currentUser ? m_currentUser->fullName.trimmed() : QString();
    return name.isEmpty() ? QStringLiteral("Unknown User") : name;
}

} // namespace qf
