#include "data/database/db_context.h"

#include "base/async/user_message.h"
#include "base/platform/app_directories.h"
#include "data/database/schema.h"
#include "data/database/sql_functions.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace qf {
namespace detail {

void throwMissingField(const char *label, const char *column)
{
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

bool isNotADatabase(const SQLite::Exception &e)
{
    return (e.getErrorCode() & 0xff) == SQLITE_NOTADB || (e.getErrorCode() & 0xff) == SQLITE_CORRUPT;
}

} // namespace

DbContext::DbContext(AppDatabaseOptions options, std::function<void()> scheduleRefresh)
    : m_options(std::move(options))
    , m_scheduleRefresh(std::move(scheduleRefresh))
{}

DbContext::~DbContext()
{
    finalizeReadStatements();
}

void DbContext::finalizeReadStatements()
{
    for (sqlite3_stmt *statement : std::as_const(m_readStatements))
        sqlite3_finalize(statement);
    m_readStatements.clear();
}

void DbContext::keepReadStatement(const QString &sql, sqlite3_stmt *statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (!m_db || m_readStatements.size() >= kMostReadStatements || m_readStatements.contains(sql)) {
        sqlite3_finalize(statement);
        return;
    }
    m_readStatements.insert(sql, statement);
}

SQLite::Database &DbContext::db()
{
    if (!m_db)
        throw std::runtime_error("The database is not open.");
    return *m_db;
}

void DbContext::ensureOpen()
{
    if (m_db)
        return;
    try {
        open();
    } catch (...) {
        finalizeReadStatements();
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
        if (QFile::copy(legacyPath, m_databasePath))
            QFile::setPermissions(m_databasePath, QFile::ReadOwner | QFile::WriteOwner);
        else
            QFile::remove(m_databasePath);
    }

    // SQLite would create the file (and later its journal, which copies the
    // file's mode) honouring the umask, readable by everyone; the books are
    // the owner's alone.
    if (!QFileInfo::exists(m_databasePath)) {
        QFile file(m_databasePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            throw std::runtime_error(QStringLiteral("Could not create the database file %1: %2")
                                         .arg(m_databasePath, file.errorString())
                                         .toStdString());
    }

    // 3. The connection.
    try {
        // Only the database thread uses this connection, so SQLite's own
        // per-call locking is pure cost (it is taken for every column read).
        m_db = std::make_unique<SQLite::Database>(m_databasePath.toStdString(), SQLite::OPEN_READWRITE |
                                                                                    SQLite::OPEN_CREATE |
                                                                                    SQLite::OPEN_NOMUTEX);
    } catch (const SQLite::Exception &e) {
        throw std::runtime_error(QStringLiteral("Could not open the database file %1: %2")
                                     .arg(m_databasePath, userMessage(e))
                                     .toStdString());
    }
    sqlite3 *handle = m_db->getHandle();
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_set_authorizer(handle, &authorizer, this);
    sqlite3_update_hook(handle, &updateHook, this);
    sqlite3_rollback_hook(handle, &rollbackHook, this);
    registerSqlFunctions(handle);
    // The backups page reads the live file through its own handle.
    m_db->setBusyTimeout(5000);

    // 4. Check the file before anything writes to it.
    int version = 0;
    try {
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
    // Room for a large church's current year (its donations, their index and
    // the donors) so re-reading it after a write does not go back to the file
    // page by page. Pages are only taken as they are read.
    m_db->exec("PRAGMA cache_size = -65536");

    // 5. Create or upgrade, all or nothing.
    {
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
        SQLite::Transaction transaction(*m_db);
        schema::ensureExpensesTable(*this);
        schema::ensureExpenseBankDepositColumn(*this);
        schema::ensureIndexes(*this);
        transaction.commit();
    }
    m_touched.clear();
}

SqlStatement::SqlStatement(sqlite3 *db, const QString &sql)
    : m_db(db)
{
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        throw SQLite::Exception(db, rc);
    }
    if (!m_statement) // only white space or a comment
        throw SQLite::Exception("The statement is empty.");
}

SqlStatement::SqlStatement(sqlite3 *db, sqlite3_stmt *statement, DbContext *owner, QString sql)
    : m_db(db)
    , m_statement(statement)
    , m_owner(owner)
    , m_sql(std::move(sql))
{}

SqlStatement::SqlStatement(SqlStatement &&other) noexcept
    : m_db(other.m_db)
    , m_statement(std::exchange(other.m_statement, nullptr))
    , m_owner(std::exchange(other.m_owner, nullptr))
    , m_sql(std::move(other.m_sql))
    , m_repeatedTexts(std::move(other.m_repeatedTexts))
{}

SqlStatement::~SqlStatement()
{
    if (m_owner && m_statement)
        m_owner->keepReadStatement(m_sql, m_statement);
    else
        sqlite3_finalize(m_statement);
}

void SqlStatement::bindAll(const QVariantList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QVariant &value = arguments.at(i);
        const int index = i + 1;
        int rc = SQLITE_OK;
        if (!value.isValid() || value.isNull()) {
            rc = sqlite3_bind_null(m_statement, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(m_statement, index, value.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(m_statement, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_statement, index, value.toDouble());
                break;
            case QMetaType::QDateTime:
                rc = sqlite3_bind_int64(m_statement, index, value.toDateTime().toSecsSinceEpoch());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob64(m_statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                         SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = value.toString().toUtf8();
                rc = sqlite3_bind_text64(m_statement, index, text.constData(), sqlite3_uint64(text.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throw SQLite::Exception(m_db, rc);
    }
}

QString SqlStatement::text(int column) const
{
    constexpr qsizetype kMostRepeatedTexts = 16;
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const QByteArrayView bytes(data, sqlite3_column_bytes(m_statement, column));
    if (column < 0)
        return QString::fromUtf8(bytes);
    if (m_repeatedTexts.size() <= size_t(column))
        m_repeatedTexts.resize(size_t(column) + 1);
    RepeatedTexts &seen = m_repeatedTexts[size_t(column)];
    if (seen.varied)
        return QString::fromUtf8(bytes);
    for (qsizetype i = 0; i < seen.bytes.size(); ++i) {
        if (seen.bytes.at(i) == bytes)
            return seen.texts.at(i);
    }
    QString text = QString::fromUtf8(bytes);
    if (seen.bytes.size() < kMostRepeatedTexts) {
        seen.bytes.append(bytes.toByteArray());
        seen.texts.append(text);
    } else {
        seen.varied = true;
        seen.bytes.clear();
        seen.texts.clear();
    }
    return text;
}

void SqlStatement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

bool SqlStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw SQLite::Exception(m_db, rc);
}

SqlStatement DbContext::prepare(const QString &sql, const QVariantList &arguments)
{
    sqlite3 *handle = db().getHandle();
    // Kept statements would see a changed table only once stepped (SQLite
    // prepares them again then); their columns must be right before that.
    if (m_schemaChanged) {
        finalizeReadStatements();
        m_schemaChanged = false;
    }
    // Taken out while in use, so the same text running nested gets its own.
    if (sqlite3_stmt *kept = m_readStatements.take(sql)) {
        SqlStatement statement(handle, kept, this, sql);
        statement.bindAll(arguments);
        return statement;
    }
    SqlStatement statement(handle, sql);
    if (sqlite3_stmt_readonly(statement.m_statement)) {
        statement.m_owner = this;
        statement.m_sql = sql;
    }
    statement.bindAll(arguments);
    return statement;
}

int DbContext::execute(const QString &sql, const QVariantList &arguments)
{
    SqlStatement statement = prepare(sql, arguments);
    while (statement.step()) {
    }
    return sqlite3_changes(db().getHandle());
}

qint64 DbContext::scalarInt(const QString &sql, const QVariantList &arguments)
{
    SqlStatement statement = prepare(sql, arguments);
    if (!statement.step())
        return 0;
    return statement.int64(0);
}

QList<QVariantList> DbContext::selectRaw(const QString &sql, const QVariantList &arguments)
{
    SqlStatement statement = prepare(sql, arguments);
    QList<QVariantList> rows;
    while (statement.step()) {
        QVariantList row;
        const int columns = statement.columnCount();
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            switch (statement.columnType(i)) {
            case SQLITE_NULL:
                row << QVariant();
                break;
            case SQLITE_INTEGER:
                row << QVariant(qlonglong(statement.int64(i)));
                break;
            case SQLITE_FLOAT:
                row << QVariant(statement.real(i));
                break;
            case SQLITE_BLOB:
                row << QVariant(statement.blob(i));
                break;
            default:
                row << QVariant(statement.text(i));
                break;
            }
        }
        rows << row;
    }
    return rows;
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

DbTransaction::DbTransaction(DbContext &context)
    : m_context(context)
{
    sqlite3 *handle = context.db().getHandle();
    if (sqlite3_get_autocommit(handle)) {
        context.db().exec("BEGIN");
        return;
    }
    static std::atomic<int> next{0};
    m_savepoint = QStringLiteral("qf_nested_%1").arg(++next);
    context.db().exec(QStringLiteral("SAVEPOINT %1").arg(m_savepoint).toStdString());
}

DbTransaction::~DbTransaction()
{
    if (m_done)
        return;
    try {
        if (m_savepoint.isEmpty()) {
            m_context.db().exec("ROLLBACK"); // the rollback hook forgets what it touched
        } else {
            // Undoes only what was written inside; the outer transaction goes on.
            m_context.db().exec(QStringLiteral("ROLLBACK TO %1").arg(m_savepoint).toStdString());
            m_context.db().exec(QStringLiteral("RELEASE %1").arg(m_savepoint).toStdString());
        }
    } catch (...) {
        // A failed rollback leaves SQLite to roll back at the next statement.
    }
}

void DbTransaction::commit()
{
    if (m_savepoint.isEmpty())
        m_context.db().exec("COMMIT");
    else
        m_context.db().exec(QStringLiteral("RELEASE %1").arg(m_savepoint).toStdString());
    m_done = true;
}

} // namespace qf
