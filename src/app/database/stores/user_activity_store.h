#pragma once

#include "database/database_provider.h"

#include <optional>

namespace qf {

// One stored password replaced by its hash, only while it still holds
// `previous` (a sign-in may have replaced it meanwhile).
struct PasswordHashChange {
    RowId userId = 0;
    QString previous;
    QString hash;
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
    QFuture<void> updateUser(const User &user) const;
    QFuture<int> deleteUser(RowId id) const;
    // All in one transaction; resolves to the number of accounts changed.
    QFuture<int> updatePasswordHashes(const QList<PasswordHashChange> &changes) const;

    QFuture<RowId> insertActivityLog(const ActivityLogsCompanion &entry) const;
    // Newest first.
    LiveQuery<QList<ActivityLog>> *watchActivityLogs(QObject *owner) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
