#include "data/database/db_context.h"

#include <sqlite3.h>

// Which tables and rows each job wrote, heard from SQLite while statements are
// prepared and run, and announced to the live queries after each commit.

namespace qf {
namespace {

// Records every table a statement may write, at prepare time, including those
// written by triggers. Schema changes leave the rows of their table unknown.
// A DELETE without a WHERE clause may empty its table at once, without the
// update hook hearing of each row; SQLite resolves a DELETE's WHERE clause
// (reading its columns) straight after authorizing the DELETE, so a DELETE
// not followed by a read of its own table counts as one whose rows are unknown.
int authorizer(void *userData, int action, const char *first, const char *second, const char *, const char *)
{
    auto *context = static_cast<DbContext *>(userData);
    if (action == SQLITE_READ) {
        if (context->awaitsDeleteCondition())
            context->markConditionRead(QString::fromUtf8(first));
        return SQLITE_OK;
    }
    context->settlePendingDelete();
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
        context->markTouched(QString::fromUtf8(first));
        break;
    case SQLITE_DELETE:
        context->markDeletePrepared(QString::fromUtf8(first));
        break;
    case SQLITE_CREATE_TABLE:
    case SQLITE_DROP_TABLE:
        context->markRowsUnknown(QString::fromUtf8(first));
        context->markSchemaChanged();
        break;
    case SQLITE_ALTER_TABLE:
        context->markRowsUnknown(QString::fromUtf8(second));
        context->markSchemaChanged();
        break;
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_INDEX:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_DROP_TRIGGER:
        context->markSchemaChanged();
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

// Every row written to a rowid table, including by triggers. Our tables have
// no unique column but the users' name, so an INSERT OR REPLACE can only
// replace the row of its own id, which is reported as that id's insert.
void updateHook(void *userData, int, const char *, const char *table, sqlite3_int64 rowId)
{
    static_cast<DbContext *>(userData)->markRowTouched(QString::fromUtf8(table), rowId);
}

void rollbackHook(void *userData)
{
    static_cast<DbContext *>(userData)->forgetTouched();
}

} // namespace

void DbContext::trackChanges(sqlite3 *handle)
{
    sqlite3_set_authorizer(handle, &authorizer, this);
    sqlite3_update_hook(handle, &updateHook, this);
    sqlite3_rollback_hook(handle, &rollbackHook, this);
}

void TableChanges::merge(const TableChanges &other)
{
    if (tables.isEmpty()) {
        *this = other; // shares the sets
        return;
    }
    tables.unite(other.tables);
    unknownRows.unite(other.unknownRows);
    for (auto it = other.rows.cbegin(); it != other.rows.cend(); ++it) {
        if (unknownRows.contains(it.key()))
            continue;
        QSet<RowId> &ids = rows[it.key()];
        ids.unite(it.value());
        if (ids.size() > DbContext::kMostTrackedRows)
            unknownRows.insert(it.key());
    }
    for (const QString &table : std::as_const(unknownRows))
        rows.remove(table);
}

void DbContext::markTouched(const QString &table)
{
    if (!table.startsWith(QLatin1String("sqlite_")))
        m_touched.tables.insert(table);
}

void DbContext::markDeletePrepared(const QString &table)
{
    markTouched(table);
    if (!table.startsWith(QLatin1String("sqlite_")))
        m_deleteAwaitingCondition = table;
}

void DbContext::markConditionRead(const QString &table)
{
    if (table == m_deleteAwaitingCondition)
        m_deleteAwaitingCondition.clear(); // it has a WHERE clause: each row goes through the hook
    else
        settlePendingDelete();
}

void DbContext::settlePendingDelete()
{
    if (!m_deleteAwaitingCondition.isEmpty())
        markRowsUnknown(std::exchange(m_deleteAwaitingCondition, {}));
}

void DbContext::markRowTouched(const QString &table, RowId id)
{
    settlePendingDelete();
    if (table.startsWith(QLatin1String("sqlite_")))
        return;
    m_touched.tables.insert(table);
    if (m_touched.unknownRows.contains(table))
        return;
    QSet<RowId> &ids = m_touched.rows[table];
    ids.insert(id);
    if (ids.size() > kMostTrackedRows)
        markRowsUnknown(table);
}

void DbContext::markRowsUnknown(const QString &table)
{
    if (table.startsWith(QLatin1String("sqlite_")))
        return;
    m_touched.tables.insert(table);
    m_touched.unknownRows.insert(table);
    m_touched.rows.remove(table);
}

void DbContext::afterJob()
{
    settlePendingDelete();
    // A page that has gone leaves its subscriptions behind, and a keyed list
    // holds a year of rows for patching: they go after the next job (the next
    // page's first read), not at the next write, which may never come.
    for (auto it = m_subscriptions.begin(); it != m_subscriptions.end();) {
        if (it->second.channel->isCancelled()) {
            m_dirty.erase(it->first);
            it = m_subscriptions.erase(it);
            continue;
        }
        ++it;
    }
    if (!m_db || m_touched.tables.isEmpty())
        return;
    if (!sqlite3_get_autocommit(m_db->getHandle()))
        return; // still inside a transaction: announce after its commit
    const TableChanges touched = std::exchange(m_touched, {});
    for (auto &[id, subscription] : m_subscriptions)
        if (subscription.tables.intersects(touched.tables))
            m_dirty[id].merge(touched);
    if (!m_dirty.empty() && !m_refreshScheduled) {
        // Queued behind the jobs already waiting, so a burst of writes costs
        // one refresh per query.
        m_refreshScheduled = true;
        m_scheduleRefresh();
    }
}

void DbContext::addSubscription(const QStringList &tables, std::shared_ptr<detail::LiveChannelBase> channel,
                                Refresh refresh)
{
    Subscription subscription{QSet<QString>(tables.begin(), tables.end()), std::move(channel),
                              std::move(refresh)};
    const quint64 id = m_nextSubscription++;
    m_pendingChanges = nullptr;
    if (subscription.refresh(*this))
        m_subscriptions.emplace(id, std::move(subscription));
}

void DbContext::refreshDirty()
{
    m_refreshScheduled = false;
    const std::map<quint64, TableChanges> dirty = std::exchange(m_dirty, {});
    for (auto it = m_subscriptions.begin(); it != m_subscriptions.end();) {
        const auto changes = dirty.find(it->first);
        if (changes == dirty.end()) {
            ++it;
            continue;
        }
        m_pendingChanges = &changes->second;
        const bool alive = it->second.refresh(*this);
        m_pendingChanges = nullptr;
        if (!alive) {
            it = m_subscriptions.erase(it);
            continue;
        }
        ++it;
    }
}

} // namespace qf
