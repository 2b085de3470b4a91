#pragma once

#include <QFuture>
#include <QString>

namespace qf {

class AppDatabase;
class CurrentUserSession;

// Writes one activity-log entry per user action, attributed to the current
// user (user id, full name and role; all NULL without a user), created now.
// The returned future fails when the insert fails; callers treat that like a
// failure of their own action. Entries logged one after another are inserted
// in that order (one database queue).
class ActivityLogService final
{
public:
    // Through appDatabase() and CurrentUserSession::instance().
    static QFuture<void> log(const QString &action, const QString &details, const QString &module);
    static QFuture<void> log(AppDatabase &database, const CurrentUserSession &session, const QString &action,
                             const QString &details, const QString &module);
};

} // namespace qf
