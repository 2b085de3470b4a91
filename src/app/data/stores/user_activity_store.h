#pragma once

#include "data/database/database_provider.h"

#include <optional>

namespace qf {

// One stored password replaced by its hash, only while it still holds
// `previous` (a sign-in may have replaced it meanwhile).
struct PasswordHashChange {
    RowId userId = 0;
    QString previous;
    QString hash;
};

// The columns of one account an administrator changes; a column left empty
// keeps its stored value (a blank password field keeps the old password).
struct UserAccountChange {
    RowId id = 0;
    std::optional<QString> fullName;
    std::optional<QString> username;
    std::optional<OptionalText> email;
    std::optional<QString> role;
    std::optional<QString> passwordHash;
    std::optional<bool> active;
};

// One log entry as a list reads it: no user id, and the time as whole seconds
// since 1970 UTC, so a page of entries costs no time-zone work until a row is
// drawn.
struct ActivityLogListEntry {
    RowId id = 0;
    qint64 createdAt = 0;
    OptionalText userName;
    OptionalText userRole;
    QString module;
    QString action;
    OptionalText details;
};

// User accounts and the activity log that records what they did.
class UserActivityStore final
{
public:
    explicit UserActivityStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    // By full name.
    QFuture<QList<User>> getAllUsers() const;
    LiveQuery<QList<User>> *watchUsers(QObject *owner) const;
    // The account with this exact (trimmed) username.
    QFuture<std::optional<User>> getUserByUsername(const QString &username) const;
    QFuture<int> countUsers() const;
    QFuture<RowId> insertUser(const UsersCompanion &user) const;
    // Fails with "This account no longer exists." when no row has its id, so
    // nobody is told a change was saved that was not.
    QFuture<void> updateUser(const User &user, Activity activity = {}) const;
    QFuture<int> deleteUser(RowId id) const;
    // The administrator's writes. Each runs in one transaction and refuses,
    // leaving everything as it was, a username that another account holds in
    // any letter case ("The username \"x\" is already in use.") and a change
    // that would leave no active "Admin" account ("At least one active
    // administrator is required."). Updates resolve to the stored row. An
    // activity entry given is stored in the same transaction.
    QFuture<RowId> addUserAccount(const UsersCompanion &user, Activity activity = {}) const;
    QFuture<User> changeUserAccount(const UserAccountChange &change, Activity activity = {}) const;
    QFuture<void> removeUserAccount(RowId id, Activity activity = {}) const;
    // All in one transaction; resolves to the number of accounts changed.
    QFuture<int> updatePasswordHashes(const QList<PasswordHashChange> &changes) const;

    // Sets only the password of one account, so a stale copy of the row can
    // never undo a rename made meanwhile. Fails with "This account no longer
    // exists." when no row has the id.
    QFuture<void> updateUserPassword(RowId id, const QString &hash, Activity activity = {}) const;

    QFuture<RowId> insertActivityLog(const ActivityLogsCompanion &entry) const;
    // Newest first.
    LiveQuery<QList<ActivityLog>> *watchActivityLogs(QObject *owner) const;
    // At most `limit` entries, newest first (ties by id, newest first),
    // starting after `after` when given: one page of the log.
    QFuture<QList<ActivityLog>> getActivityLogPage(const std::optional<ActivityLog> &after, int limit) const;
    // The same page (same order, same cursor by time and id) read for a list.
    QFuture<QList<ActivityLogListEntry>>
    getActivityLogListPage(const std::optional<ActivityLogListEntry> &after, int limit) const;
    // Entries with an id above `id`, newest first: what was added since.
    QFuture<QList<ActivityLog>> getActivityLogsAfterId(RowId id) const;
    // The highest entry id (0 when empty), re-delivered after every write to
    // the log: tells a page that something was added, cheaply.
    LiveQuery<RowId> *watchLatestActivityLogId(QObject *owner) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
