#pragma once

#include "data/database/rows.h"

#include <QObject>

#include <optional>

namespace qf {

// The signed-in user of this run. Nothing else is kept: no token, no
// time-out, nothing stored; the program forgets the user when it ends.
// Used from the UI thread only.
class CurrentUserSession final : public QObject
{
    Q_OBJECT
public:
    static CurrentUserSession &instance();

    const std::optional<User> &currentUser() const { return m_currentUser; }
    void setCurrentUser(const std::optional<User> &user);

    // The current user's full name, trimmed; "Unknown User" when there is no
    // user or the name is blank.
    QString fullName() const;

Q_SIGNALS:
    void currentUserChanged();

private:
    CurrentUserSession() = default;
    std::optional<User> m_currentUser;
};

} // namespace qf
