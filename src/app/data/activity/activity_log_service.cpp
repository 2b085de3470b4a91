/*
 * Turns a user action into an activity-log row and hands it to the store. The short overloads fill
 * in the shared session, and for log() the shared database, then call the long ones. Since log()
 * builds its row through entry(), a row logged on its own and one placed in another write get
 * their user fields and time the same way.
 */
#include "data/activity/activity_log_service.h"

#include "base/time/clock.h"
#include "data/session/current_user_session.h"
#include "data/stores/user_activity_store.h"

namespace qf {

QFuture<void> ActivityLogService::log(const QString &action, const QString &details, const QString &module)
{
    return log(appDatabase(), CurrentUserSession::instance(), action, details, module);
}

ActivityLogsCompanion ActivityLogService::entry(const QString &action, const QString &details,
                                                const QString &module)
{
    return entry(CurrentUserSession::instance(), action, details, module);
}

ActivityLogsCompanion ActivityLogService::entry(const CurrentUserSession &session, const QString &action,
                                                const QString &details, const QString &module)
{
    ActivityLogsCompanion entry;
    entry.action = action;
    entry.details = OptionalText(details);
    entry.module = module;
    if (const std::optional<User> &user = session.currentUser()) {
        entry.userId = std::optional<RowId>(user->id);
        entry.userName = OptionalText(session.fullName());
        entry.userRole = OptionalText(user->role);
    } else {
        entry.userId = std::optional<RowId>();
        entry.userName = OptionalText();
        entry.userRole = OptionalText();
    }
    entry.createdAt = Clock::now();
    return entry;
}

QFuture<void> ActivityLogService::log(AppDatabase &database, const CurrentUserSession &session,
                                      const QString &action, const QString &details, const QString &module)
{
    // The entry is built before log() returns, so it carries the user and time of the call even
    // when the insert runs later.
    return UserActivityStore(database)
        .insertActivityLog(entry(session, action, details, module))
        .then([](RowId) {});
}

} // namespace qf
