#pragma once

#include "data/database/rows.h"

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
    // The entry for an action of the current user, dated now, for a store
    // write that records it in its own transaction (both or neither).
    static ActivityLogsCompanion entry(const QString &action, const QString &details, const QString &module);
    static ActivityLogsCompanion entry(const CurrentUserSession &session, const QString &action,
                                       const QString &details, const QString &module);
    // A separate entry, for what is not a database change (a file written,
    // a sign-in): logged after the effect succeeded.
    // Through appDatabase() and CurrentUserSession::instance().
    static QFuture<void> log(const QString &action, const QString &details, const QString &module);
    static QFuture<void> log(AppDatabase &database, const CurrentUserSession &session, const QString &action,
                             const QString &details, const QString &module);
};

} // namespace qf
