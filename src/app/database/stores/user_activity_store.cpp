/*
 * Keeps user accounts and the activity log. Simple reads and writes go through Table, while
 * operations that must report a missing account or change several accounts together run their own
 * lambda on the DbContext. Password hashes are swapped only where the stored value is still the
 * expected one.
 */
#include "database/stores/user_activity_store.h"

#include "database/stores/table.h"

#include <SQLiteCpp/Transaction.h>

namespace qf {
namespace {

const QString kByFullName = QStringLiteral("ORDER BY full_name ASC");

} // namespace

QFuture<QList<User>> UserActivityStore::getAllUsers() const
{
    return Table<User>(m_db).select(kByFullName);
}

LiveQuery<QList<User>> *UserActivityStore::watchUsers(QObject *owner) const
{
    return Table<User>(m_db).watch(owner, kByFullName);
}

QFuture<std::optional<User>> UserActivityStore::getUserByUsername(const QString &username) const
{
    // Only the wanted name is trimmed; the stored one is compared as it is, so a name saved with
    // outer spaces would not be found.
    const QString wanted = username.trimmed();
    return m_db.run<std::optional<User>>([wanted](DbContext &c) -> std::optional<User> {
        const QList<User> rows = c.selectRows<User>(QStringLiteral("WHERE username = ?"), {wanted});
        if (rows.isEmpty())
            return std::nullopt;
        return rows.first();
    });
}

QFuture<int> UserActivityStore::countUsers() const
{
    return m_db.run<int>([](DbContext &c) {
        return int(c.scalarInt(QStringLiteral("SELECT COUNT(*) FROM %1").arg(detail::tableName<User>())));
    });
}

QFuture<RowId> UserActivityStore::insertUser(const UsersCompanion &user) const
{
    return Table<User>(m_db).insert(user);
}

QFuture<void> UserActivityStore::updateUser(const User &user) const
{
    return m_db.run<void>([user](DbContext &c) {
        // A false result means that no row has this id. Throwing turns it into a failed future,
        // which a caller can't mistake for success as it could an ignored bool.
        if (!c.replace(user))
            throw std::runtime_error("This account no longer exists.");
    });
}

QFuture<int> UserActivityStore::deleteUser(RowId id) const
{
    return Table<User>(m_db).remove(id);
}

QFuture<int> UserActivityStore::updatePasswordHashes(const QList<PasswordHashChange> &changes) const
{
    return m_db.run<int>([changes](DbContext &c) {
        // If a statement throws, the transaction's destructor rolls back the changes made so far.
        SQLite::Transaction transaction(c.db());
        int changed = 0;
        for (const PasswordHashChange &change : changes) {
            // The old password in the condition makes a stale change touch no row and add 0. With
            // three changes, one of them stale, the result is 2.
            changed +=
                c.execute(QStringLiteral("UPDATE users SET password = ? WHERE id = ? AND password = ?"),
                          {change.hash, change.userId, change.previous});
        }
        transaction.commit();
        return changed;
    });
}

QFuture<RowId> UserActivityStore::insertActivityLog(const ActivityLogsCompanion &entry) const
{
    return Table<ActivityLog>(m_db).insert(entry);
}

LiveQuery<QList<ActivityLog>> *UserActivityStore::watchActivityLogs(QObject *owner) const
{
    return Table<ActivityLog>(m_db).watch(owner, QStringLiteral("ORDER BY created_at DESC"));
}

} // namespace qf
