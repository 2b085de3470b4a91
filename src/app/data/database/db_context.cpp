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

// Opening the connection: the file, its checks, the schema. The statements
// are in db_context_statements.cpp, the change tracking that feeds the live
// queries in db_context_changes.cpp.

namespace qf {
namespace {

const QString kDatabaseFileName = QStringLiteral("quillmoor_finance.sqlite");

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
    trackChanges(handle);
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

} // namespace qf
