/*
 * Stores user accounts and the activity log. Plain reads and writes go straight through the
 * generic table wrapper, while adding, changing and removing an account run as a job with its own
 * transaction that checks the rules around the write and commits at the end. A rule that fails
 * throws before the commit, so the change is dropped. The log is read newest first, as a live list
 * or in pages that continue from the last entry already shown, and a watched highest id tells when
 * newer entries can be fetched.
 */
#include "data/stores/user_activity_store.h"

#include "base/domain/user_roles.h"
#include "data/stores/table.h"

#include <algorithm>

namespace qf {
namespace {

const QString kByFullName = QStringLiteral("ORDER BY full_name ASC");

// The comparison ignores the case of ASCII letters, so "Anna" is refused while "anna" exists.
// `ownId` keeps an account from colliding with itself and is 0 for a new one. Callers run this in
// the transaction of their write, so that the name cannot be taken in between.
void refuseTakenUsername(DbContext &c, const QString &username, RowId ownId)
{
    const qint64 taken = c.scalarInt(
        QStringLiteral("SELECT COUNT(*) FROM users WHERE username = ? COLLATE NOCASE AND id <> ?"),
        {username, ownId});
    if (taken > 0)
        throw std::runtime_error(
            QStringLiteral("The username \"%1\" is already in use.").arg(username).toStdString());
}

// Checked after the change, inside its transaction, so two windows can never
// each remove "the other" administrator.
void requireActiveAdmin(DbContext &c)
{
    // Looks at the resulting table and not at the kind of change, so one test covers a lost role,
    // a deactivation and a deletion.
    if (c.scalarInt(QStringLiteral("SELECT COUNT(*) FROM users WHERE role = ? AND active <> 0"),
                    {user_roles::admin()}) == 0)
        throw std::runtime_error("At least one active administrator is required.");
}

} // namespace

QFuture<QList<User>> UserActivityStore::getAllUsers() const
{
    // The wrapper may be a temporary: its jobs capture the query text and the arguments, not the
    // wrapper itself.
    return Table<User>(m_db).select(kByFullName);
}

LiveQuery<QList<User>> *UserActivityStore::watchUsers(QObject *owner) const
{
    return Table<User>(m_db).watch(owner, kByFullName);
}

QFuture<std::optional<User>> UserActivityStore::getUserByUsername(const QString &username) const
{
    const QString wanted = username.trimmed();
    return m_db.run<std::optional<User>>([wanted](DbContext &c) -> std::optional<User> {
        // No NOCASE here, unlike the test for taken names: the lookup follows the column's own
        // comparison.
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

QFuture<void> UserActivityStore::updateUser(const User &user, Activity activity) const
{
    return m_db.run<void>(
        [user](DbContext &c) {
            // The future carries no value, so a missing row is reported by throwing and not by the
            // false that replace returns.
            if (!c.replace(user))
                throw std::runtime_error("This account no longer exists.");
        },
        std::move(activity));
}

QFuture<int> UserActivityStore::deleteUser(RowId id) const
{
    // Gives 0 for an unknown id, where removeUserAccount throws.
    return Table<User>(m_db).remove(id);
}

QFuture<RowId> UserActivityStore::addUserAccount(const UsersCompanion &user, Activity activity) const
{
    return m_db.run<RowId>(
        [user](DbContext &c) {
            DbTransaction transaction(c);
            // A form without a username is checked as if it were empty.
            refuseTakenUsername(c, user.username.present() ? user.username.value() : QString(), 0);
            const RowId id = c.insert<User>(user);
            transaction.commit();
            return id;
        },
        std::move(activity));
}

QFuture<User> UserActivityStore::changeUserAccount(const UserAccountChange &change, Activity activity) const
{
    return m_db.run<User>(
        [change](DbContext &c) {
            DbTransaction transaction(c);
            QStringList columns;
            QVariantList values;
            // Adds a column and its value together, so the placeholders and the bound values stay
            // in the same order. Column names go into the SQL text and come from the literals
            // below; the values are bound.
            const auto set = [&](const char *column, const QVariant &value) {
                columns.append(QStringLiteral("%1 = ?").arg(QLatin1String(column)));
                values.append(value);
            };
            if (change.fullName)
                set("full_name", *change.fullName);
            // Checked only when the name is part of the change. Since the account's own id is left
            // out, "anna" may become "Anna".
            if (change.username) {
                refuseTakenUsername(c, *change.username, change.id);
                set("username", *change.username);
            }
            // Two layers of optional: an empty outer one leaves the address alone, an empty inner
            // one clears it to NULL.
            if (change.email)
                set("email", change.email->has_value() ? QVariant(**change.email) : QVariant());
            if (change.role)
                set("role", *change.role);
            if (change.passwordHash)
                set("password", *change.passwordHash);
            if (change.active)
                set("active", *change.active ? 1 : 0);
            // The id must come last, for the WHERE. Changing the role and deactivating account 7
            // gives "role = ?, active = ?" with the values role, 0, 7.
            values.append(change.id);
            // A change without fields still needs a valid statement. Setting the id to itself
            // alters nothing, yet the row count still shows whether the account exists.
            const QString assignments =
                columns.isEmpty() ? QStringLiteral("id = id") : columns.join(QStringLiteral(", "));
            if (c.execute(QStringLiteral("UPDATE users SET %1 WHERE id = ?").arg(assignments), values) == 0)
                throw std::runtime_error("This account no longer exists.");
            // Has to follow the update, because it judges the new state; a throw here abandons the
            // change.
            requireActiveAdmin(c);
            // Read before the commit, so the result is the row this change produced. It cannot be
            // empty, as the update has just matched this id.
            const QList<User> rows = c.selectRows<User>(QStringLiteral("WHERE id = ?"), {change.id});
            transaction.commit();
            return rows.first();
        },
        std::move(activity));
}

QFuture<void> UserActivityStore::removeUserAccount(RowId id, Activity activity) const
{
    return m_db.run<void>(
        [id](DbContext &c) {
            DbTransaction transaction(c);
            if (c.removeById<User>(id) == 0)
                throw std::runtime_error("This account no longer exists.");
            // The row is already deleted at this point, so removing the last active administrator
            // fails here and is not committed.
            requireActiveAdmin(c);
            transaction.commit();
        },
        std::move(activity));
}

QFuture<int> UserActivityStore::updatePasswordHashes(const QList<PasswordHashChange> &changes) const
{
    return m_db.run<int>([changes](DbContext &c) {
        DbTransaction transaction(c);
        int changed = 0;
        for (const PasswordHashChange &change : changes) {
            // Replaces a hash only while the stored one is still the one the caller saw. A
            // password changed in the meantime is kept and adds 0, so three changes with one such
            // account return 2.
            changed +=
                c.execute(QStringLiteral("UPDATE users SET password = ? WHERE id = ? AND password = ?"),
                          {change.hash, change.userId, change.previous});
        }
        transaction.commit();
        return changed;
    });
}

QFuture<void> UserActivityStore::updateUserPassword(RowId id, const QString &hash, Activity activity) const
{
    return m_db.run<void>(
        [id, hash](DbContext &c) {
            // Matching no row is an error here, unlike in updatePasswordHashes, which just counts.
            if (c.execute(QStringLiteral("UPDATE users SET password = ? WHERE id = ?"), {hash, id}) == 0)
                throw std::runtime_error("This account no longer exists.");
        },
        std::move(activity));
}

QFuture<RowId> UserActivityStore::insertActivityLog(const ActivityLogsCompanion &entry) const
{
    return Table<ActivityLog>(m_db).insert(entry);
}

LiveQuery<QList<ActivityLog>> *UserActivityStore::watchActivityLogs(QObject *owner) const
{
    return Table<ActivityLog>(m_db).watch(owner, QStringLiteral("ORDER BY created_at DESC"));
}

// Pages by position in the order and not by offset, so entries added at the top between two calls
// neither repeat nor shift rows. `after` is the last entry of the previous page; without it the
// newest page is returned.
QFuture<QList<ActivityLog>> UserActivityStore::getActivityLogPage(const std::optional<ActivityLog> &after,
                                                                  int limit) const
{
    if (!after) {
        return Table<ActivityLog>(m_db).select(QStringLiteral("ORDER BY created_at DESC, id DESC LIMIT ?"),
                                               {limit});
    }
    // The cursor has to be in whole seconds, the unit compared with the column. After the entry
    // (1000, 42), the rows (1000, 41) and (999, 90) follow, while (1000, 43) does not; the id
    // settles equal times.
    const qint64 time = after->createdAt.toSecsSinceEpoch();
    // The row-value comparison walks the (created_at, id) index from the cursor.
    return Table<ActivityLog>(m_db).select(
        QStringLiteral("WHERE (created_at, id) < (?, ?) ORDER BY created_at DESC, id DESC LIMIT ?"),
        {time, after->id, limit});
}

QFuture<QList<ActivityLogListEntry>>
UserActivityStore::getActivityLogListPage(const std::optional<ActivityLogListEntry> &after, int limit) const
{
    return m_db.run<QList<ActivityLogListEntry>>([after, limit](DbContext &c) {
        // Fixed texts, so the prepared statements are found again among the
        // kept ones; the row-value comparison walks the (created_at, id) index
        // from the cursor.
        static const QString newest =
            QStringLiteral("SELECT id, created_at, user_name, user_role, module, action, details "
                           "FROM activity_logs ORDER BY created_at DESC, id DESC LIMIT ?");
        static const QString older =
            QStringLiteral("SELECT id, created_at, user_name, user_role, module, action, details "
                           "FROM activity_logs WHERE (created_at, id) < (?, ?) "
                           "ORDER BY created_at DESC, id DESC LIMIT ?");
        // The list entry keeps its time as the stored integer, so it is bound as it is, without
        // the conversion getActivityLogPage needs.
        SqlStatement statement =
            after ? c.prepare(older, {after->createdAt, after->id, limit}) : c.prepare(newest, {limit});
        // Keeps NULL apart from an empty text.
        const auto optionalText = [&statement](int column) {
            return statement.isNull(column) ? OptionalText() : OptionalText(statement.text(column));
        };
        QList<ActivityLogListEntry> entries;
        // SQLite takes a negative LIMIT as no limit, so such a call reads all rows and merely
        // reserves nothing.
        entries.reserve(std::max(limit, 0));
        while (statement.step()) {
            // The reference is used within this pass only; the next emplace_back may move the
            // entries.
            ActivityLogListEntry &entry = entries.emplace_back();
            entry.id = statement.int64(0);
            entry.createdAt = statement.int64(1);
            entry.userName = optionalText(2);
            entry.userRole = optionalText(3);
            entry.module = statement.text(4);
            entry.action = statement.text(5);
            entry.details = optionalText(6);
        }
        return entries;
    });
}

// Fetches what was added since an id the caller already has: with 120 known and 123 the newest, it
// returns the entries above 120. An id of 0 returns the whole log.
QFuture<QList<ActivityLog>> UserActivityStore::getActivityLogsAfterId(RowId id) const
{
    // The unary + keeps SQLite from walking the whole (created_at, id) index
    // for its order: the few new rows come from the id range and are sorted.
    return Table<ActivityLog>(m_db).select(QStringLiteral("WHERE id > ? ORDER BY +created_at DESC, id DESC"),
                                           {id});
}

LiveQuery<RowId> *UserActivityStore::watchLatestActivityLogId(QObject *owner) const
{
    return m_db.watch<RowId>(owner, {detail::tableName<ActivityLog>()}, [](DbContext &c) {
        // MAX over an empty table is NULL; 0 stands in for it and works as a starting id for
        // getActivityLogsAfterId. Watching one number avoids reloading the log after each new
        // entry.
        return RowId(c.scalarInt(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM activity_logs")));
    });
}

} // namespace qf
