/*
 * Opens the one SQLite connection, creates or upgrades its schema, runs statements on it, and
 * re-runs live queries after writes. ensureOpen must succeed before a statement can run, because
 * db() throws without a connection. SQLite callbacks collect the names of written tables in
 * m_touched; afterJob turns those names into dirty subscription ids once no transaction is open,
 * and refreshDirty re-runs these subscriptions. The callbacks hold a raw pointer to the context,
 * so it must stay at its address while the connection is open.
 */
#include "database/db_context.h"

#include "core/platform/app_directories.h"
#include "database/schema.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qf {
namespace detail {

void throwMissingField(const char *label, const char *column)
{
    // The two-argument arg() fills both places in one pass, so a percent sign inside the label is
    // not taken for a place marker. Label "donor" and column "name" give "Cannot save the donor:
    // the field name is required."
    throw std::runtime_error(QStringLiteral("Cannot save the %1: the field %2 is required.")
                                 .arg(QLatin1String(label), QLatin1String(column))
                                 .toStdString());
}

void throwInvalidDate(const char *label, const char *column)
{
    throw std::runtime_error(QStringLiteral("Cannot save the %1: the field %2 is not a valid date.")
                                 .arg(QLatin1String(label), QLatin1String(column))
                                 .toStdString());
}

} // namespace detail

namespace {

const QString kDatabaseFileName = QStringLiteral("quillmoor_finance.sqlite");

// Records every table a statement may write. The authorizer sees the tables at
// prepare time, including those written by triggers and the "DELETE FROM t;"
// that SQLite truncates without calling the update hook.
int authorizer(void *userData, int action, const char *first, const char *second, const char *, const char *)
{
    auto *context = static_cast<DbContext *>(userData);
    const char *table = nullptr;
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_DROP_TABLE:
        table = first;
        break;
    // For ALTER TABLE SQLite passes the database name first and the table name second, unlike the
    // actions above.
    case SQLITE_ALTER_TABLE:
        table = second;
        break;
    default:
        break;
    }
    if (table)
        context->markTouched(QString::fromUtf8(table));
    // The callback only observes: any other result would make SQLite refuse the statement or
    // ignore part of it.
    return SQLITE_OK;
}

// Catches writes by row while a statement runs. The authorizer is asked only at prepare time, so a
// prepared statement that is run again after afterJob emptied the set is noticed here.
void updateHook(void *userData, int, const char *, const char *table, sqlite3_int64)
{
    static_cast<DbContext *>(userData)->markTouched(QString::fromUtf8(table));
}

// Writes that were rolled back never reached the file, so their tables need no announcement.
void rollbackHook(void *userData)
{
    static_cast<DbContext *>(userData)->forgetTouched();
}

// The low byte of an extended SQLite result code is its primary code: SQLITE_CORRUPT_VTAB is 267,
// and 267 & 0xff is 11, SQLITE_CORRUPT.
bool isNotADatabase(const SQLite::Exception &e)
{
    return (e.getErrorCode() & 0xff) == SQLITE_NOTADB || (e.getErrorCode() & 0xff) == SQLITE_CORRUPT;
}

} // namespace

DbContext::DbContext(AppDatabaseOptions options, std::function<void()> scheduleRefresh)
    : m_options(std::move(options))
    , m_scheduleRefresh(std::move(scheduleRefresh))
{}

DbContext::~DbContext() = default;

SQLite::Database &DbContext::db()
{
    if (!m_db)
        throw std::runtime_error("The database is not open.");
    return *m_db;
}

// Does nothing when a connection exists. open() sets m_db before it has checked the file, so a
// failure must reset it; otherwise the next call would take a half-opened database for a ready
// one. After the reset the next call starts again from the beginning.
void DbContext::ensureOpen()
{
    if (m_db)
        return;
    try {
        open();
    } catch (...) {
        m_db.reset();
        m_touched.clear();
        throw;
    }
}

void DbContext::open()
{
    // 1. The internal folder (owner-only) and the two paths.
    m_databasePath = m_options.databasePath.isEmpty()
                         ? QDir(internalAppDirectory()).filePath(kDatabaseFileName)
                         : m_options.databasePath;
    const QString legacyPath = m_options.legacyDatabasePath.isEmpty()
                                   ? QDir(appDirectories().documents).filePath(kDatabaseFileName)
                                   : m_options.legacyDatabasePath;
    QDir().mkpath(QFileInfo(m_databasePath).absolutePath());

    // 2. Take over a database of an earlier version once; a failed copy just
    // means a new database is created.
    if (!QFileInfo::exists(m_databasePath) && QFileInfo::exists(legacyPath)) {
        // The old file is copied, not moved, so it stays where it was. Later openings find
        // m_databasePath present and skip this step.
        if (QFile::copy(legacyPath, m_databasePath))
            QFile::setPermissions(m_databasePath, QFile::ReadOwner | QFile::WriteOwner);
        else
            QFile::remove(m_databasePath);
    }

    // 3. The connection.
    try {
        // A missing file is created empty, and its user_version reads as 0, which step 5 takes as
        // the sign to create the tables.
        m_db = std::make_unique<SQLite::Database>(m_databasePath.toStdString(),
                                                  SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    } catch (const SQLite::Exception &e) {
        throw std::runtime_error(QStringLiteral("Could not open the database file %1: %2")
                                     .arg(m_databasePath, QString::fromUtf8(e.what()))
                                     .toStdString());
    }
    sqlite3 *handle = m_db->getHandle();
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // The hooks are set before the first statement is prepared; the names they gather during
    // opening are dropped at the end.
    sqlite3_set_authorizer(handle, &authorizer, this);
    sqlite3_update_hook(handle, &updateHook, this);
    sqlite3_rollback_hook(handle, &rollbackHook, this);
    // The backups page reads the live file through its own handle.
    m_db->setBusyTimeout(5000);

    // 4. Check the file before anything writes to it.
    int version = 0;
    try {
        // SQLite opens files lazily, so content that is no database shows up only at this first
        // read.
        scalarInt(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        version = int(scalarInt(QStringLiteral("PRAGMA user_version")));
    } catch (const SQLite::Exception &e) {
        if (isNotADatabase(e))
            throw std::runtime_error(
                QStringLiteral("The file %1 is not a Quillmoor Finance database (it is not a "
                               "readable SQLite database).")
                    .arg(m_databasePath)
                    .toStdString());
        throw;
    }
    if (version > AppDatabase::kSchemaVersion)
        throw std::runtime_error("This database was created by a newer version of Quillmoor Finance.");

    execute(QStringLiteral("PRAGMA trusted_schema = OFF"));
    // Rollback-journal mode keeps every committed change in the one file, so
    // a backup that copies the file never misses a write held in a WAL.
    m_db->exec("PRAGMA journal_mode = DELETE");

    // 5. Create or upgrade, all or nothing.
    {
        // Without commit() the destructor rolls back. The version number is part of the database
        // and changes in the same transaction, so a failed upgrade leaves both the old tables and
        // the old number, and the next opening tries again.
        SQLite::Transaction transaction(*m_db);
        if (version == 0) {
            schema::createAllTables(*this);
            schema::seedDefaultAdminUser(*this);
        } else if (version < AppDatabase::kSchemaVersion) {
            schema::upgrade(*this, version);
        }
        if (version != AppDatabase::kSchemaVersion)
            execute(QStringLiteral("PRAGMA user_version = %1").arg(AppDatabase::kSchemaVersion));
        transaction.commit();
    }

    // 6. Repairs run at every opening, then the indexes of the year queries.
    {
        // A separate transaction: if a repair fails, the upgrade committed above still stands.
        SQLite::Transaction transaction(*m_db);
        schema::ensureExpensesTable(*this);
        schema::ensureExpenseBankDepositColumn(*this);
        schema::ensureIndexes(*this);
        transaction.commit();
    }
    // Opening is not a change to announce, so the tables written above are forgotten.
    m_touched.clear();
}

// Binds by the type held in each variant; types without a case, such as QDate, are stored as text.
void DbContext::bindAll(SQLite::Statement &statement, const QVariantList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QVariant &value = arguments.at(i);
        // SQLite numbers parameters from 1, the list from 0.
        const int index = i + 1;
        if (!value.isValid() || value.isNull()) {
            statement.bind(index);
            continue;
        }
        switch (value.typeId()) {
        case QMetaType::Bool:
            statement.bind(index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
            statement.bind(index, static_cast<int64_t>(value.toLongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            statement.bind(index, value.toDouble());
            break;
        case QMetaType::QDateTime:
            // Dates are stored as whole seconds since 1970 UTC: 2 January 1970 00:00 UTC becomes
            // 86400. Range conditions on date columns compare these integers, so milliseconds are
            // lost.
            statement.bind(index, static_cast<int64_t>(value.toDateTime().toSecsSinceEpoch()));
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLiteCpp copies the blob here, so the local byte array may go out of scope before
            // the statement runs.
            statement.bind(index, bytes.constData(), int(bytes.size()));
            break;
        }
        default:
            statement.bind(index, value.toString().toStdString());
            break;
        }
    }
}

// Only binds, runs nothing; the caller steps the result while the connection is still open.
SQLite::Statement DbContext::prepare(const QString &sql, const QVariantList &arguments)
{
    SQLite::Statement statement(db(), sql.toStdString());
    bindAll(statement, arguments);
    return statement;
}

int DbContext::execute(const QString &sql, const QVariantList &arguments)
{
    SQLite::Statement statement = prepare(sql, arguments);
    while (statement.executeStep()) {
    }
    return sqlite3_changes(db().getHandle());
}

// Gives 0 for no row and for NULL as well, so a caller cannot tell these from a stored 0.
qint64 DbContext::scalarInt(const QString &sql, const QVariantList &arguments)
{
    SQLite::Statement statement = prepare(sql, arguments);
    if (!statement.executeStep())
        return 0;
    return statement.getColumn(0).getInt64();
}

QList<QVariantList> DbContext::selectRaw(const QString &sql, const QVariantList &arguments)
{
    SQLite::Statement statement = prepare(sql, arguments);
    QList<QVariantList> rows;
    while (statement.executeStep()) {
        QVariantList row;
        for (int i = 0; i < statement.getColumnCount(); ++i) {
            const SQLite::Column column = statement.getColumn(i);
            // The type comes from each stored value, not from the column's declaration, so one
            // column may yield different types. A date arrives as integer seconds.
            if (column.isNull())
                row << QVariant();
            else if (column.isInteger())
                row << QVariant(qlonglong(column.getInt64()));
            else if (column.isFloat())
                row << QVariant(column.getDouble());
            else if (column.isBlob())
                row << QVariant(QByteArray(static_cast<const char *>(column.getBlob()), column.getBytes()));
            else
                row << QVariant(detail::columnText(column));
        }
        rows << row;
    }
    return rows;
}

// Skips SQLite's own tables, such as sqlite_master, which a CREATE TABLE also writes. Being a set,
// m_touched keeps one entry however many rows change.
void DbContext::markTouched(const QString &table)
{
    if (!table.startsWith(QLatin1String("sqlite_")))
        m_touched.insert(table);
}

void DbContext::afterJob()
{
    if (!m_db || m_touched.isEmpty())
        return;
    // The names stay in m_touched here, so a later call after the commit still finds them, while a
    // rollback can discard them.
    if (!sqlite3_get_autocommit(m_db->getHandle()))
        return; // still inside a transaction: announce after its commit
    const QSet<QString> touched = std::exchange(m_touched, {});
    // Cancelled subscriptions are dropped during this walk, along with their dirty mark, so no
    // query is re-run for them.
    for (auto it = m_subscriptions.begin(); it != m_subscriptions.end();) {
        if (it->second.channel->isCancelled()) {
            m_dirty.remove(it->first);
            it = m_subscriptions.erase(it);
            continue;
        }
        if (it->second.tables.intersects(touched))
            m_dirty.insert(it->first);
        ++it;
    }
    if (!m_dirty.isEmpty() && !m_refreshScheduled) {
        // Queued behind the jobs already waiting, so a burst of writes costs
        // one re-run per query.
        m_refreshScheduled = true;
        m_scheduleRefresh();
    }
}

// Runs the query once at once; a false result means the subscription is not kept. Ids only count
// up, so a leftover dirty id cannot hit a newer subscription.
void DbContext::addSubscription(const QStringList &tables, std::shared_ptr<detail::LiveChannelBase> channel,
                                Refresh refresh)
{
    Subscription subscription{QSet<QString>(tables.begin(), tables.end()), std::move(channel),
                              std::move(refresh)};
    const quint64 id = m_nextSubscription++;
    if (subscription.refresh(*this))
        m_subscriptions.emplace(id, std::move(subscription));
}

void DbContext::refreshDirty()
{
    // The flag is cleared and the dirty set taken before the queries run, so that later writes can
    // mark ids and schedule another pass. A refresh that returns false ends its subscription.
    m_refreshScheduled = false;
    const QSet<quint64> dirty = std::exchange(m_dirty, {});
    for (auto it = m_subscriptions.begin(); it != m_subscriptions.end();) {
        if (dirty.contains(it->first) && !it->second.refresh(*this)) {
            it = m_subscriptions.erase(it);
            continue;
        }
        ++it;
    }
}

} // namespace qf
